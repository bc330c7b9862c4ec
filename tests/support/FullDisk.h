#pragma once
// Runs a piece of a test while no file of the process can grow past a few bytes, so that a
// write fails as it does on a full disk. The piece runs in the test's own process, where Qt
// works as ever; the limit is lifted when it returns or throws, and never reaches other tests.
// Output of the test itself that goes to a file may be cut short while the limit holds.

#include <functional>

// The value that `body` returns, or -1 when the limit could not be set (the body does not run).
int RunOnAFullDisk(long long bytesLeft, const std::function<int()>& body);
