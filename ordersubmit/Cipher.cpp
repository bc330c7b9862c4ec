#include <QStringList>
#include <array>
#include <optional>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Settings.h"
#include "ordersubmit/CipherTable.h"
#include "ordersubmit/OrderSubmit.h"

namespace Module1 {

namespace {

constexpr int kLastCode = 127;
constexpr int kColumns = 10;
constexpr char16_t kUncarried = u'?';

// The code the cipher carries for a character outside 1 to 127: the base letter of a letter
// with marks (its canonical decomposition is an ASCII letter followed by marks), else "?".
char16_t Carried(QChar c) {
    const QString parts = QString(c).normalized(QString::NormalizationForm_D);
    if (parts.isEmpty()) return kUncarried;
    const QChar base = parts.front();
    if (base.unicode() > kLastCode || !base.isLetter()) return kUncarried;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isMark()) return kUncarried;
    return base.unicode();
}

using Substitutes = std::array<std::array<int32_t, kColumns>, kLastCode>; // by code 1 to 127

// Whether a table can serve as the cipher's: every value 1 to 127, each column a permutation of
// them (so deciphering finds one row), and no line break in a cell that enciphering reads.
bool KeepsTheRules(const Substitutes& rows) {
    for (int column = 0; column < kColumns; ++column) {
        std::array<bool, kLastCode + 1> seen{};
        for (int code = 1; code <= kLastCode; ++code) {
            const int32_t value = rows[code - 1][column];
            if (value < 1 || value > kLastCode || seen[value]) return false;
            seen[value] = true;
            if (code % 10 == column && (value == 10 || value == 13)) return false;
        }
    }
    return true;
}

// The table of the CipherTable setting (the values row by row, blank-separated); nothing when
// the setting is absent or does not hold a table that keeps the rules.
std::optional<Substitutes> TableFromSetting() {
    const QStringList values = fw::Setting(QStringLiteral("CipherTable"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (values.size() != kLastCode * kColumns) return std::nullopt;
    Substitutes rows{};
    for (qsizetype i = 0; i < values.size(); ++i) {
        bool ok = false;
        const int value = values[i].toInt(&ok);
        if (!ok) return std::nullopt;
        rows[i / kColumns][i % kColumns] = value;
    }
    if (!KeepsTheRules(rows)) return std::nullopt;
    return rows;
}

Substitutes BuiltInTable() {
    Substitutes rows{};
    for (const ordersubmit::CipherRow& row : ordersubmit::kCipherRows) rows[row.code - 1] = row.substitutes;
    return rows;
}

} // namespace

void Load_Encryption_Fonts() {
    // The table is the cipher's only key, so it is a setting; the built-in table is its value
    // when the settings file holds none that keeps the rules.
    const Substitutes rows = TableFromSetting().value_or(BuiltInTable());
    fw::Table<int32_t>& table = *EncryptionFont;
    for (int code = 1; code <= kLastCode; ++code)
        for (int column = 1; column <= kColumns; ++column) table(code, column) = rows[code - 1][column - 1];
}

QByteArray EncryptData(const QString& text) {
    const fw::Table<int32_t>& table = *EncryptionFont;
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char16_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A character outside the Basic Multilingual Plane: one character, one pair.
            ++i;
            code = kUncarried;
        } else if (code == 0 || code > kLastCode) {
            code = Carried(c);
        }
        const int column = code % 10 + 1;
        result.append(char(97 + column));
        result.append(char(table(code, column)));
        fw::DoEvents();
    }
    return result;
}

QString DecryptData(const QByteArray& data) {
    const fw::Table<int32_t>& table = *EncryptionFont;
    QString result;
    result.reserve(data.size() / 2 + 1);
    char16_t lastFound = 0; // 0: nothing found yet
    for (qsizetype i = 0; i < data.size(); i += 2) {
        const int column = uchar(data[i]) - 97;
        // A tag outside "b" to "k" or a lone last byte is a pair that matches nothing.
        if (column >= 1 && column <= kColumns && i + 1 < data.size()) {
            const int substitute = uchar(data[i + 1]);
            for (int row = 1; row <= kLastCode; ++row) {
                if (table(row, column) == substitute) {
                    lastFound = char16_t(row);
                    break;
                }
                fw::DoEvents();
            }
        }
        if (lastFound != 0) result.append(QChar(lastFound));
        fw::DoEvents();
    }
    return result;
}

} // namespace Module1
