#pragma once
// Text and number services. Positions count from 1; helpers stop at the text's ends.

#include <QString>
#include <cstdint>

namespace fw {

// The number that begins the text (leading blanks skipped), in the C locale; 0 when none.
double Val(const QString& text);

// Whole numbers give their digits; fractions the shortest text that reads back the same.
QString Str(double value);

// Patterns "0", "00", "0000" (any run of zeros), optionally with "." and decimal places
// ("0.00"): the value rounded half away from zero to that many decimals, its whole part
// zero-padded to the width before the point.
QString Format(double value, const QString& pattern);

// Rounds half away from zero and saturates at the 32-bit limits; NaN gives 0.
int32_t ToInt32(double value);

// First position (from 1) of `find` in `text` at or after `start`, ignoring case; 0 if none.
int InStr(const QString& text, const QString& find);
int InStr(int start, const QString& text, const QString& find);
// The same, but matching the bytes exactly.
int InStrExact(const QString& text, const QString& find);

QString Left(const QString& text, int count);
QString Right(const QString& text, int count);
QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int count);
int Len(const QString& text);

// Remove blanks, tabs, carriage returns and line feeds.
bool IsTrimmed(QChar c);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Trim(const QString& text);

// Per-character case change: the length never changes.
QString Uppercase(const QString& text);
QString Lowercase(const QString& text);

// Texts equal ignoring case (full case folding).
bool TextEquals(const QString& a, const QString& b);

QString Chr(int code);
int Asc(const QString& text);

} // namespace fw
