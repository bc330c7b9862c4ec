#pragma once
// The order submission's routines of Module1.

#include <QByteArray>
#include <QString>

namespace Module1 {

// ---- Order cipher -------------------------------------------------------------------------
// Each character becomes a pair: a tag "b" to "k" naming a column of EncryptionFont, then the
// character's substitute in that column. The table is the only key.

// Fills rows 1 to 127, columns 1 to 10 of EncryptionFont with the built-in table; row 0 and
// column 0 are left alone. Must run before either cipher routine.
void Load_Encryption_Fonts();

// Two bytes per character of the text. Codes 1 to 127 are carried as they are; an accented
// letter as its base letter ("é" as "e"), any other character as "?".
QByteArray EncryptData(const QString& text);

// The plain text of an enciphered text. A pair that matches nothing (a damaged text) gives the
// last character found again, or nothing before the first.
QString DecryptData(const QByteArray& data);

// ---- end of order cipher ------------------------------------------------------------------

} // namespace Module1
