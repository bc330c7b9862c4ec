#pragma once
// The order submission's routines of Module1.

#include <QByteArray>
#include <QString>
#include <cstdint>

class OrderWindow;

namespace fw {
class TCPSocket;
}

namespace Module1 {

// ---- Order cipher -------------------------------------------------------------------------
// Each character becomes a pair: a tag "b" to "k" naming a column of EncryptionFont, then the
// character's substitute in that column. The table is the only key.

// Fills rows 1 to 127, columns 1 to 10 of EncryptionFont with the table of the CipherTable
// setting, or the same table built in when the settings hold none that keeps the cipher's
// rules; row 0 and column 0 are left alone. Must run before either cipher routine.
void Load_Encryption_Fonts();

// Two bytes per character of the text. Codes 1 to 127 are carried as they are; an accented
// letter as its base letter ("é" as "e"), any other character as "?".
QByteArray EncryptData(const QString& text);

// The plain text of an enciphered text. A pair that matches nothing (a damaged text) gives the
// last character found again, or nothing before the first.
QString DecryptData(const QByteArray& data);

// ---- The order exchange with the order server ---------------------------------------------

// Sends the enciphered order record to the order server at the setting OrderServerAddress,
// trying the ports 6900 to 6919 in turn, and waits for a reply that holds "ACK". True only when
// the reply held "ACK" and the whole frame went out; the caller reports either outcome.
bool OrderExchange(fw::TCPSocket& socket, const QByteArray& encipheredRecord);

// For tests and benchmarks only: moves the twenty ports that OrderExchange tries to start at
// `firstPort`, so that they can run beside an order server on the same machine; 0 restores 6900.
void SetOrderPortsForTests(int32_t firstPort);

// ---- Saved customer details and the order -------------------------------------------------
// "Order.dat" in the Documents folder holds the customer's details as one enciphered line of
// "~"-ended fields; the order form's Close event writes it (owner-only), and its Open event
// restores it through RestoreSavedDetails.

// Restores the first 19 fields of "Order.dat" into the order form, stopping at the first field
// without its "~", then ticks SameAddress when the billing house, street and town equal the
// delivery ones. A missing or unreadable file, or no Documents folder, changes nothing.
void RestoreSavedDetails(OrderWindow& window);

// "KTE-", day, month, year, hour, minute, second (one reading of the clock), the card
// number's last four characters and a random part of seven digits.
QString OrderNumber(const QString& cardNumber);

} // namespace Module1
