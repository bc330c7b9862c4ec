#pragma once
// Runs a piece of a test in a child process whose files cannot grow past a few bytes, so that
// a write fails as it does on a full disk. The limit ends with the child and never reaches
// the other tests; the child shares the parent's files, so the parent checks what is left.

#include <functional>

// The value that `body` returns in the child (0 to 255), or -1 when the child could not be
// started, the limit could not be set, or the child ended any other way.
int RunOnAFullDisk(long long bytesLeft, const std::function<int()>& body);
