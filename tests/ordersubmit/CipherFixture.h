#pragma once
// Module1's tables allocated and the cipher's table loaded, as the order form's Open leaves them.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <ostream>

#include "bank/Module1.h"
#include "ordersubmit/OrderSubmit.h"

// Failure messages show texts as text and byte strings byte by byte.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"';
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && b != '\\') {
            *out << c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            *out << escaped;
        }
    }
    *out << '"';
}

namespace ordersubmittest {

constexpr int kLastCode = 127;
constexpr int kColumns = 10;

class LoadedCipher : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::AllocateTables();
        Module1::Load_Encryption_Fonts();
    }
    void TearDown() override { Module1::ReleaseTables(); }

    static int Cell(int row, int column) { return Module1::EncryptionFont(row, column); }
    static QString Code(int code) { return QString(QChar(char16_t(code))); }
};

} // namespace ordersubmittest
