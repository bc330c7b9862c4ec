#include "bank/Module1.h"
#include "framework/Application.h"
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

} // namespace

void Load_Encryption_Fonts() {
    fw::Table<int32_t>& table = *EncryptionFont;
    for (const ordersubmit::CipherRow& row : ordersubmit::kCipherRows)
        for (int column = 1; column <= kColumns; ++column)
            table(row.code, column) = row.substitutes[column - 1];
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
