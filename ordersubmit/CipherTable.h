#pragma once
// The order cipher's substitution table as data, one row per character code 1 to 127.

#include <array>
#include <cstdint>

namespace ordersubmit {

struct CipherRow {
    int code;
    std::array<int32_t, 10> substitutes; // columns 1 to 10
};

extern const std::array<CipherRow, 127> kCipherRows;

} // namespace ordersubmit
