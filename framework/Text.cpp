#include "framework/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fw {

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Shortest text that reads back to the same double; `fixed` forces plain digits.
QString DoubleText(double value, bool fixed) {
    char buffer[400];
    auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                        : std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Length in UTF-16 units of the code point that starts at `i`.
qsizetype CodePointLength(const QString& text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

// Full Unicode case folding ("ß" folds to "ss"), which Qt's own folding does not do.
QString FullFold(const QString& text) {
    if (text.isEmpty()) return text;
    // A code point folds to at most three.
    std::u16string out(size_t(text.size()) * 3, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                         reinterpret_cast<const UChar*>(text.utf16()),
                                         int32_t(text.size()), U_FOLD_CASE_DEFAULT, &error);
    if (U_FAILURE(error)) return text.toCaseFolded();
    return QString(reinterpret_cast<const QChar*>(out.data()), length);
}

// The folded text, and for each of its units the position in `text` of the character it came
// from, so a match in the folded text maps back even where folding changes a length.
struct Folded {
    QString text;
    std::vector<qsizetype> origin;   // per folded unit: index of the source character
    std::vector<bool> characterEnd;  // per folded unit: last unit of its source character's fold
};

Folded Fold(const QString& text) {
    Folded folded;
    folded.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = CodePointLength(text, i);
        QString piece = FullFold(text.mid(i, length));
        for (qsizetype k = 0; k < piece.size(); ++k) {
            folded.origin.push_back(i);
            folded.characterEnd.push_back(k + 1 == piece.size());
        }
        folded.text += piece;
        i += length;
    }
    return folded;
}

} // namespace

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;

    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    qsizetype digits = 0;
    // The power of ten where the first significant digit stands, roughly: the count of
    // significant digits before the point, or minus the zeros after it. Tells an overflow
    // from an underflow.
    qsizetype magnitude = 0;
    bool significant = false;
    while (i < n && IsAsciiDigit(text[i])) {
        number += char(text[i].unicode());
        if (text[i] != u'0')
            significant = true;
        if (significant)
            ++magnitude;
        ++digits;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            if (text[i] != u'0')
                significant = true;
            else if (!significant)
                --magnitude;
            number += char(text[i].unicode());
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return 0.0;

    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            negative = text[j] == u'-';
            ++j;
        }
        if (j < n && IsAsciiDigit(text[j])) {
            std::string exponentText = negative ? "-" : "";
            while (j < n && IsAsciiDigit(text[j])) {
                exponentText += char(text[j].unicode());
                ++j;
            }
            number += 'e';
            number += exponentText;
            exponent = std::strtol(exponentText.c_str(), nullptr, 10);
        }
    }

    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero, keeping the sign.
        bool negative = number.front() == '-';
        bool huge = double(magnitude) + double(exponent) > 0;
        double magnitude = huge ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

QString Str(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0"); // also -0
    if (value == std::trunc(value))
        return DoubleText(value, true);
    return DoubleText(value, false);
}

QString Format(double value, const QString& pattern) {
    if (std::isnan(value) || std::isinf(value))
        return Str(value);
    const qsizetype point = pattern.indexOf(u'.');
    const qsizetype width = (point < 0 ? pattern : pattern.left(point)).count(u'0');
    const qsizetype decimals = point < 0 ? 0 : pattern.mid(point + 1).count(u'0');

    // Rounded on the shortest decimal text of the value, so 2.675 gives 2.68 as it reads,
    // not 2.67 as its binary value lies.
    const QString text = DoubleText(std::fabs(value), true);
    const qsizetype textPoint = text.indexOf(u'.');
    QString digits = textPoint < 0 ? text : text.left(textPoint);
    const QString fraction = textPoint < 0 ? QString() : text.mid(textPoint + 1);
    digits += fraction.left(decimals).leftJustified(decimals, u'0');
    if (fraction.size() > decimals && fraction[decimals] >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(u'1');
    }

    QString whole = digits.left(digits.size() - decimals);
    if (whole.size() < width)
        whole = QString(width - whole.size(), u'0') + whole;
    QString result = decimals > 0 ? whole + u'.' + digits.right(decimals) : whole;
    // A value that rounds to zero has no sign.
    const bool negative = value < 0 && std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    return negative ? u'-' + result : result;
}

int32_t ToInt32(double value) {
    if (std::isnan(value))
        return 0;
    double rounded = std::round(value);
    if (rounded >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

int InStr(const QString& text, const QString& find) { return InStr(1, text, find); }

// An empty `find` gives 0: nothing is found, as for any text that does not occur.
int InStr(int start, const QString& text, const QString& find) {
    if (start < 1)
        start = 1;
    if (find.isEmpty() || start > text.size())
        return 0;
    const Folded folded = Fold(text);
    const QString needle = FullFold(find);

    // The first folded unit that comes from the start character or after it.
    qsizetype from = 0;
    while (from < folded.text.size() && folded.origin[from] < start - 1)
        ++from;

    for (qsizetype at = folded.text.indexOf(needle, from); at >= 0;
         at = folded.text.indexOf(needle, at + 1)) {
        // A match counts only when it begins and ends on whole source characters.
        bool startsWhole = at == 0 || folded.characterEnd[at - 1];
        bool endsWhole = folded.characterEnd[at + needle.size() - 1];
        if (startsWhole && endsWhole)
            return int(folded.origin[at] + 1);
    }
    return 0;
}

int InStrExact(const QString& text, const QString& find) {
    if (find.isEmpty())
        return 0;
    return int(text.indexOf(find, 0, Qt::CaseSensitive) + 1);
}

QString Left(const QString& text, int count) {
    if (count <= 0)
        return QString();
    return text.left(count);
}

QString Right(const QString& text, int count) {
    if (count <= 0)
        return QString();
    return text.right(count);
}

QString Mid(const QString& text, int start) {
    if (start < 1)
        start = 1;
    if (start > text.size())
        return QString();
    return text.mid(start - 1);
}

QString Mid(const QString& text, int start, int count) {
    if (count <= 0)
        return QString();
    if (start < 1)
        start = 1;
    if (start > text.size())
        return QString();
    return text.mid(start - 1, count);
}

int Len(const QString& text) { return int(text.size()); }

bool IsTrimmed(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsTrimmed(text[i]))
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    return text.left(end);
}

QString Trim(const QString& text) { return RTrim(LTrim(text)); }

namespace {

// Maps each code point on its own; a mapping that would change the text's length is not applied.
template <typename Map>
QString MapCase(const QString& text, Map map) {
    QString result = text;
    for (qsizetype i = 0; i < result.size();) {
        qsizetype length = CodePointLength(result, i);
        char32_t code = length == 2 ? QChar::surrogateToUcs4(result[i], result[i + 1]) : result[i].unicode();
        char32_t mapped = map(code);
        qsizetype mappedLength = QChar::requiresSurrogates(mapped) ? 2 : 1;
        if (mapped != code && mappedLength == length) {
            if (length == 2) {
                result[i] = QChar(QChar::highSurrogate(mapped));
                result[i + 1] = QChar(QChar::lowSurrogate(mapped));
            } else {
                result[i] = QChar(char16_t(mapped));
            }
        }
        i += length;
    }
    return result;
}

} // namespace

QString Uppercase(const QString& text) {
    return MapCase(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString Lowercase(const QString& text) {
    return MapCase(text, [](char32_t c) { return QChar::toLower(c); });
}

bool TextEquals(const QString& a, const QString& b) { return FullFold(a) == FullFold(b); }

// A code point outside Unicode's range gives the empty text.
QString Chr(int code) {
    if (code < 0 || code > 0x10FFFF)
        return QString();
    if (code <= 0xFFFF)
        return QString(QChar(char16_t(code)));
    const char32_t wide = char32_t(code);
    return QString::fromUcs4(&wide, 1);
}

int Asc(const QString& text) {
    if (text.isEmpty())
        return 0;
    if (CodePointLength(text, 0) == 2)
        return int(QChar::surrogateToUcs4(text[0], text[1]));
    return text[0].unicode();
}

} // namespace fw
