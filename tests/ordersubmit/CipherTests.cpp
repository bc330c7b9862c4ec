/*
 * Checks that EncryptData and DecryptData undo each other and pins down the bytes between them.
 * Each character becomes two bytes: a tag from b to k for the last digit of its code, then the
 * substitute found in the table column that the tag names. Deciphering takes the bytes in pairs
 * and looks for the row holding the substitute, so both directions need the same loaded table,
 * which the fixture provides. Further tests cover characters outside codes 1 to 127 and byte pairs
 * that match no row.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <vector>

#include "CipherFixture.h"

namespace ordersubmittest {
namespace {

using Module1::DecryptData;
using Module1::EncryptData;

// Code 0 is left out because the cipher cannot carry it. The character with code c stands at index
// c - 1, which the pair offsets in a later test rely on.
QString AllCodes() {
    QString text;
    for (int code = 1; code <= kLastCode; ++code) text += QChar(char16_t(code));
    return text;
}

TEST_F(LoadedCipher, EveryCodeRoundTripsAloneAndInsideLongerTexts) {
    for (int code = 1; code <= kLastCode; ++code) {
        SCOPED_TRACE(code);
        const QString alone = Code(code);
        EXPECT_EQ(DecryptData(EncryptData(alone)), alone);
        // Puts the code next to itself, in the middle and at the very end, so that a result
        // depending on position or neighbours would show.
        const QString inside = "Ab" + alone + alone + "z~" + alone;
        EXPECT_EQ(DecryptData(EncryptData(inside)), inside);
    }
    QString reversed = AllCodes();
    std::reverse(reversed.begin(), reversed.end());
    const QString whole = AllCodes() + reversed + AllCodes();
    EXPECT_EQ(DecryptData(EncryptData(whole)), whole);
}

// The 254 characters must give 508 bytes. Code 65 has its pair at offset 128 in the first run of
// codes and at 382 in the second, and both must equal the pair it gives alone.
TEST_F(LoadedCipher, EachCharacterGivesItsTagAndOneSubstituteThatIsNoLineBreak) {
    const QString whole = AllCodes() + AllCodes();
    const QByteArray enciphered = EncryptData(whole);
    ASSERT_EQ(enciphered.size(), 2 * whole.size());
    for (int code = 1; code <= kLastCode; ++code) {
        SCOPED_TRACE(code);
        const QByteArray pair = EncryptData(Code(code));
        ASSERT_EQ(pair.size(), 2);
        EXPECT_EQ(pair[0], char(98 + code % 10));
        // Plain char may be signed, so without the cast a byte above 127 could show up as a
        // negative number.
        const int substitute = static_cast<unsigned char>(pair[1]);
        EXPECT_GE(substitute, 1);
        EXPECT_LE(substitute, kLastCode);
        EXPECT_NE(substitute, 10);
        EXPECT_NE(substitute, 13);
        // The same character gives the same pair wherever it stands.
        EXPECT_EQ(enciphered.mid(2 * (code - 1), 2), pair);
        EXPECT_EQ(enciphered.mid(2 * (code - 1 + kLastCode), 2), pair);
    }
    EXPECT_FALSE(enciphered.contains('\n'));
    EXPECT_FALSE(enciphered.contains('\r'));
}

// The tag is 98 plus the last digit, so 65 and 105 both give g. It fixes only the column; the
// substitute tells such characters apart.
TEST_F(LoadedCipher, TagsNameTheColumnOfTheCodesLastDigit) {
    struct Case {
        const char* name;
        const char* character;
        char tag;
    };
    const Case cases[] = {
        {"A, 65", "A", 'g'}, {"i, 105", "i", 'g'}, {"0, 48", "0", 'j'},  {"space, 32", " ", 'd'},
        {"~, 126", "~", 'h'}, {"2, 50", "2", 'b'},  {"P, 80", "P", 'b'}, {"d, 100", "d", 'b'},
    };
    for (const Case& c : cases) EXPECT_EQ(EncryptData(c.character)[0], c.tag) << c.name;
}

// Seven characters give the 14 bytes. The literal is split after \x0e because a following b would
// be read as another hex digit of the escape.
TEST_F(LoadedCipher, TheBuiltInTableGivesTheKnownEncipheredText) {
    // The party that reads the orders deciphers with this table: it must not change.
    const QByteArray expected("kaf\x10j@i\x0e" "bWcwjE", 14);
    EXPECT_EQ(EncryptData("Orvanel"), expected);
    EXPECT_EQ(DecryptData(expected), "Orvanel");
}

TEST_F(LoadedCipher, EmptyTextGivesEmptyText) {
    EXPECT_TRUE(EncryptData(QString()).isEmpty());
    EXPECT_TRUE(DecryptData(QByteArray()).isEmpty());
}

// A letter with accents falls back to its base letter, even through two marks. A character without
// such a base becomes one question mark, and a surrogate pair counts as one character, so "a?b"
// has three. A combining mark typed separately is not merged with the letter before it.
TEST_F(LoadedCipher, CharactersTheCipherCannotCarryBecomeTheirBaseLetterOrAQuestionMark) {
    struct Case {
        const char* name;
        QString text;
        QString carriedAs;
    };
    const Case cases[] = {
        {"accented small letter", QString::fromUtf8("é"), "e"},
        {"accented capital letter", QString::fromUtf8("É"), "E"},
        {"letter with two marks", QString::fromUtf8("ǖ"), "u"},
        {"accented letters inside a text", QString::fromUtf8("Crème brûlée, Ñandú"), "Creme brulee, Nandu"},
        {"pound sign", QString::fromUtf8("£"), "?"},
        {"euro sign", QString::fromUtf8("€ 5"), "? 5"},
        {"letter without a decomposition", QString::fromUtf8("ø ß"), "? ?"},
        {"Greek letter", QString::fromUtf8("Ω"), "?"},
        {"ligature", QString::fromUtf8("ﬁ"), "?"},
        {"combining mark alone", QString::fromUtf8("e\u0301"), "e?"},
        {"outside the Basic Multilingual Plane", QString::fromUtf8("a\U0001F600b"), "a?b"},
        {"two such characters", QString::fromUtf8("\U0001F600\U0001D11E"), "??"},
        {"lone high surrogate", QString(QChar(0xD83D)) + "x", "?x"},
        {"lone low surrogate", "x" + QString(QChar(0xDE00)), "x?"},
        {"code 0", QString(QChar(0)) + "A", "?A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray enciphered = EncryptData(c.text);
        // Comparing the enciphered bytes too shows that the replacement happens before
        // enciphering, not while deciphering.
        EXPECT_EQ(enciphered, EncryptData(c.carriedAs));
        EXPECT_EQ(DecryptData(enciphered), c.carriedAs);
    }
}

// A pair that matches no row yields the last character found in the same call, or nothing if none
// was found yet. In the last case three bad pairs follow x, giving xxxx before the y. Damage of
// two bytes keeps the later pairs aligned, so the text after it still deciphers.
TEST_F(LoadedCipher, DamagedEncipheredTextRepeatsTheLastFoundCharacter) {
    // The damage stands between the enciphered `before` and `after`.
    struct Case {
        const char* name;
        QString before;
        // Damage containing a zero byte is given with its length, because a plain C string would
        // end at that byte.
        QByteArray damage;
        QString after;
        QString plain;
    };
    const Case cases[] = {
        {"substitute above 127 after a found character", "A", "g\xC3", "", "AA"},
        {"substitute above 127 alone", "", "g\xC3", "", ""},
        {"substitute above 127 at the start", "", "g\xC3", "B", "B"},
        {"substitute 0", "A", QByteArray("g\0", 2), "B", "AAB"},
        {"tag a, whose column 0 holds zeros", "A", QByteArray("a\0", 2), "", "AA"},
        {"tag a at the start", "", QByteArray("a\0", 2), "B", "B"},
        {"tag l, past the last column", "AB", "l\x05", "", "ABB"},
        {"capital tag", "A", "G\x05", "", "AA"},
        {"tag above 127", "A", "\xE7\x05", "C", "AAC"},
        {"tag 0", "A", QByteArray("\0\x05", 2), "", "AA"},
        {"lone last byte", "AB", "g", "", "ABB"},
        {"lone byte alone", "", "k", "", ""},
        {"several damaged pairs in a row", "x", "a\x01z\x02\xFF\xFF", "y", "xxxxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecryptData(EncryptData(c.before) + c.damage + EncryptData(c.after)), c.plain);
    }
}

TEST_F(LoadedCipher, TheRoutinesKeepNothingBetweenCallsAndChangeNeitherTableNorSharedCounter) {
    std::vector<int> table;
    for (int row = 0; row <= kLastCode; ++row)
        for (int column = 0; column <= kColumns; ++column) table.push_back(Cell(row, column));
    // Set before any call, so that a routine using this variable as its own counter would leave
    // another value in it.
    Module1::N = 42;

    EXPECT_EQ(DecryptData(EncryptData("A")), "A");
    // The character found by the call before does not carry over into this one.
    EXPECT_EQ(DecryptData("g\xC3"), "");
    EXPECT_EQ(DecryptData(EncryptData(AllCodes())), AllCodes());

    EXPECT_EQ(Module1::N, 42);
    std::vector<int> after;
    for (int row = 0; row <= kLastCode; ++row)
        for (int column = 0; column <= kColumns; ++column) after.push_back(Cell(row, column));
    EXPECT_EQ(after, table);
}

} // namespace
} // namespace ordersubmittest
