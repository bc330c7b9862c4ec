/*
 * Pins down the text functions: numbers to and from text, rounding, searching, cutting, trimming,
 * case and character codes. The larger tests walk a table of inputs and results and name the
 * failing row in the message. Positions count from 1 in UTF-16 units, and a search that finds
 * nothing gives 0. The tests share no state, only the helper that decodes their literals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Text.h"

using namespace fw;

namespace {

// Decodes the literals as UTF-8, so that rows with ä, ß or 😀 reach the functions as those
// characters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(ValTest, ReadsTheNumberThatBeginsTheText) {
    // The number ends where the text stops fitting one: "12,5" gives 12 and "1.5.6" gives 1.5. An
    // exponent counts only with digits behind it, so "2e+" is 2. Leading blanks are skipped, but a
    // tab is not, and a blank after the sign gives 0.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},          {"abc", 0},        {"42", 42},           {"  42", 42},
        {"-7", -7},       {"+7", 7},         {"3.25", 3.25},       {".5", 0.5},
        {"-.5", -0.5},    {"5.", 5},         {"12,5", 12},         {"10:30", 10},
        {"1e3", 1000},    {"1E-2", 0.01},    {"2e+2", 200},        {"2e", 2},
        {"2e+", 2},       {"2ex", 2},        {"7 8", 7},           {"- 5", 0},
        {".", 0},         {"-", 0},          {"0012", 12},         {"1.5.6", 1.5},
        {"\t5", 0},       {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Val(U(c.text)), c.expected) << "Val(\"" << c.text << "\")";
}

// Beyond a double's range the value's own size decides, wherever its digits stand.
TEST(ValTest, OutOfRangeGoesToInfinityOrZeroByTheValuesSize) {
    const QString zeros(400, u'0');
    EXPECT_EQ(Val("0." + zeros + "1e10"), 0);    // 1e-391
    // The result may be a negative zero here, as -0.0 compares equal to 0.
    EXPECT_EQ(Val("-0." + zeros + "1e10"), 0);
    EXPECT_EQ(Val("1" + zeros + "e-10"), std::numeric_limits<double>::infinity()); // 1e390
    // This is -1e399, far beyond the largest double of about 1.8e308, and the infinity keeps the
    // sign.
    EXPECT_EQ(Val("-0.1e400"), -std::numeric_limits<double>::infinity());
}

TEST(ValTest, IgnoresNonAsciiDigits) {
    EXPECT_EQ(Val(U("\u0663")), 0); // Arabic-Indic three
    // The foreign digit ends the number just as a letter would, so the 4 before it still counts.
    EXPECT_EQ(Val(U("4\u0663")), 4);
}

TEST(StrTest, WholeNumbersAndShortestFractions) {
    // Whole numbers are written out without an exponent, even 1e20, and negative zero loses its
    // sign.
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {3.0, "3"},    {-0.0, "0"},     {0.0, "0"},   {-12, "-12"},     {1e20, "100000000000000000000"},
        {0.1, "0.1"},  {-2.5, "-2.5"},  {1.0 / 3, "0.3333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.value), U(c.expected)) << c.value;
    // Compares for exact equality, so Str must give enough digits for Val to reach the very same
    // double. The two small values check that this also holds far below 1.
    for (double value : {0.1, 1.0 / 3, 123.456, 1e-7, -9.99e-5})
        EXPECT_EQ(Val(Str(value)), value) << "round trip of " << Str(value).toStdString();
}

TEST(FormatTest, RoundsHalvesAwayFromZeroAndPads) {
    // Rounding halves to even would turn 0.5 and 2.5 into 0 and 2; here they become 1 and 3. The
    // zeros of a pattern set a least number of digits, not a width: 123 with "00" stays 123, and
    // the sign comes on top, so -5 with "0000" is -0005.
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0.5, "0", "1"},      {1.5, "0", "2"},     {2.5, "0", "3"},       {-0.5, "0", "-1"},
        {-2.5, "0", "-3"},    {0.49, "0", "0"},    {-0.4, "0", "0"},      {7, "00", "07"},
        {123, "00", "123"},   {5, "0000", "0005"}, {-5, "0000", "-0005"}, {59.5, "00", "60"},
        {0, "00", "00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, U(c.pattern)), U(c.expected)) << c.value << " with " << c.pattern;
}

// Decimals round on the value as it reads in its shortest text, halves away from zero.
TEST(FormatTest, DecimalPatternsRoundToTheirPlaces) {
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Rounding its shortest text "2.675" gives 2.68. A carry may lengthen the whole part, as
    // when 99.999 becomes 100.0, and a result of zero drops its minus sign.
    struct Case {
        const char* name;
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"zero gets its decimals", 0, "0.00", "0.00"},
        {"one decimal padded", 3.8, "0.00", "3.80"},
        {"exact places kept", 21.73, "0.00", "21.73"},
        {"a sum just below its decimals", 9.99 + 6.99, "0.00", "16.98"},
        {"a half reads as a half", 2.675, "0.00", "2.68"},
        {"below a half", 2.674, "0.00", "2.67"},
        {"negative half away from zero", -2.675, "0.00", "-2.68"},
        {"carry into the whole part", 9.995, "0.00", "10.00"},
        {"carry into a new digit", 99.999, "0.0", "100.0"},
        {"rounds to zero without a sign", -0.004, "0.00", "0.00"},
        {"whole part padded", 5.5, "000.0", "005.5"},
        {"tiny value", 1e-7, "0.00", "0.00"},
        {"large value", 123456789.125, "0.00", "123456789.13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, U(c.pattern)), U(c.expected)) << c.name;
}

TEST(ToInt32Test, RoundsHalvesAwayAndSaturates) {
    // In C++ converting a double outside int32_t's range is undefined, so 3e9 and the infinities
    // must be caught before the cast. NaN fails all comparisons with a limit and therefore needs
    // its own answer, 0.
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {0.5, 1},
        {1.5, 2},
        {2.5, 3},
        {-0.5, -1},
        {-2.5, -3},
        {2.49, 2},
        {-2.49, -2},
        {12.0, 12},
        {2147483647.0, INT32_MAX},
        {2147483647.4, INT32_MAX},
        {3e9, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-3e9, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
}

TEST(InStrTest, FindsIgnoringCaseAtTheEdges) {
    // The result counts from the beginning of the text, not from the start position: from 2, "AB"
    // is found in "abab" at 3. A start below 1 acts as 1, and one past the end finds nothing. In
    // "a😀B" the emoji takes two units, so the b is at 4.
    struct Case {
        int start;
        const char* text;
        const char* find;
        int expected;
    } cases[] = {
        {1, "Hello", "h", 1},         {1, "Hello", "LO", 4},       {1, "Hello", "hello", 1},
        {1, "Hello", "helloo", 0},    {1, "Hello", "x", 0},        {1, "", "x", 0},
        {2, "abab", "AB", 3},         {3, "abab", "ab", 3},        {4, "abab", "ab", 0},
        {5, "abab", "b", 0},          {0, "abab", "a", 1},         {-3, "abab", "b", 2},
        {1, "ÄÖÜ", "öü", 2},         {1, "Σίσυφος", "ΣΊΣ", 1},   {1, "xΣ", "ς", 2},
        {1, "a😀B", "b", 4},          {1, "a😀b", "😀", 2},
        // Full folding: "ß" is "ss", and a match never takes half of a character's fold.
        {1, "Straße", "STRASSE", 1},  {1, "großes", "SSES", 4},   {1, "Maß", "s", 0},
        // The empty text is found nowhere, not even in the empty text.
        {1, "abc", "", 0},            {1, "", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStr(c.start, U(c.text), U(c.find)), c.expected)
            << "InStr(" << c.start << ", \"" << c.text << "\", \"" << c.find << "\")";
    // Without a start position the search begins at the first character.
    EXPECT_EQ(InStr(U("Please select"), U("SELECT")), 8);
}

TEST(InStrTest, ExactMatchRespectsCase) {
    EXPECT_EQ(InStrExact(U("Hello"), U("h")), 0);
    EXPECT_EQ(InStrExact(U("Hello"), U("H")), 1);
    // The capital X at 2 is passed over; a search that ignored case would give 2.
    EXPECT_EQ(InStrExact(U("aXbx"), U("x")), 4);
    EXPECT_EQ(InStrExact(U("abc"), U("")), 0);
}

// Positions and lengths out of range are cut to fit instead of failing. A start below 1 becomes 1
// and the length stays whole, so Mid(text, -1, 2) gives two characters. A negative length gives
// the empty text.
TEST(SubstringTest, StopsAtTheTextsEnds) {
    const QString text = U("abcde");
    EXPECT_EQ(Left(text, 2), U("ab"));
    EXPECT_EQ(Left(text, 0), U(""));
    EXPECT_EQ(Left(text, -1), U(""));
    EXPECT_EQ(Left(text, 99), text);
    EXPECT_EQ(Right(text, 2), U("de"));
    EXPECT_EQ(Right(text, -1), U(""));
    EXPECT_EQ(Right(text, 99), text);
    EXPECT_EQ(Mid(text, 2), U("bcde"));
    EXPECT_EQ(Mid(text, 5), U("e"));
    EXPECT_EQ(Mid(text, 6), U(""));
    EXPECT_EQ(Mid(text, 0), text);
    EXPECT_EQ(Mid(text, 2, 2), U("bc"));
    EXPECT_EQ(Mid(text, 4, 99), U("de"));
    EXPECT_EQ(Mid(text, 6, 1), U(""));
    EXPECT_EQ(Mid(text, -1, 2), U("ab"));
    EXPECT_EQ(Mid(text, 2, -1), U(""));
    EXPECT_EQ(Len(text), 5);
    EXPECT_EQ(Len(U("")), 0);
}

TEST(TrimTest, RemovesBlanksTabsAndLineEndsOnly) {
    EXPECT_EQ(LTrim(U(" \t\r\n x \n")), U("x \n"));
    EXPECT_EQ(RTrim(U(" x \t\r\n")), U(" x"));
    EXPECT_EQ(Trim(U("\r\n x y \t")), U("x y"));
    // QString::trimmed would remove these as well, so it cannot replace Trim.
    EXPECT_EQ(Trim(U("\u00A0x\u00A0")), U("\u00A0x\u00A0")); // no-break spaces stay
    EXPECT_EQ(Trim(U(" \t ")), U(""));
}

// A character whose other case needs more than one character stays as it is, so positions found in
// the original still fit the result. QString::toUpper would not do, as it turns "straße" into
// "STRASSE". A surrogate pair is converted as one character.
TEST(CaseTest, PerCharacterWithoutChangingTheLength) {
    EXPECT_EQ(Uppercase(U("abc äö")), U("ABC ÄÖ"));
    EXPECT_EQ(Lowercase(U("ABC ÄÖ")), U("abc äö"));
    EXPECT_EQ(Uppercase(U("straße")), U("STRAßE")); // not "STRASSE"
    EXPECT_EQ(Uppercase(U("ﬁ")), U("ﬁ"));
    EXPECT_EQ(Uppercase(U("𐐨x")), U("𐐀X")); // Deseret, outside the basic plane
    EXPECT_EQ(Lowercase(U("𐐀")), U("𐐨"));
}

// Compares by full case folding, unlike Uppercase: "STRASSE" with 7 characters equals "straße"
// with 6. A shortcut that first compares the lengths would break this.
TEST(CaseTest, TextEqualsIgnoresCase) {
    EXPECT_TRUE(TextEquals(U("Yes"), U("yES")));
    EXPECT_TRUE(TextEquals(U("ΣΊΣΥΦΟΣ"), U("σίσυφος")));
    EXPECT_TRUE(TextEquals(U("STRASSE"), U("straße")));
    EXPECT_FALSE(TextEquals(U("Yes"), U("Yes ")));
    EXPECT_TRUE(TextEquals(U(""), U("")));
}

// Codes are whole Unicode code points: Chr(0x1F600) makes a string of two UTF-16 units, and Asc
// reads such a pair back as one code. Codes below 0 or above 0x10FFFF give the empty text.
TEST(CharacterCodeTest, ChrAndAsc) {
    EXPECT_EQ(Chr(13), QString(QChar(u'\r')));
    EXPECT_EQ(Chr(10), QString(QChar(u'\n')));
    EXPECT_EQ(Chr(65), U("A"));
    EXPECT_EQ(Chr(0x1F600), U("😀"));
    EXPECT_EQ(Chr(-1), U(""));
    EXPECT_EQ(Chr(0x110000), U(""));
    EXPECT_EQ(Asc(U("A")), 65);
    EXPECT_EQ(Asc(U("😀x")), 0x1F600);
    EXPECT_EQ(Asc(U("")), 0);
}

} // namespace
