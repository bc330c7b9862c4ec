/*
 * Checks the substitution table that the cipher reads: the rules its cells keep, which cells
 * loading writes, and when the CipherTable setting replaces the built-in values. The tests copy
 * the live table into a flat vector, edit that copy, turn it into setting text, load again and
 * compare a new copy with the expected one. The table is state shared through Module1, so it must
 * be allocated before loading and released after each test. A setting has to be in place before
 * the load that is meant to read it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <QStringList>

#include "CipherFixture.h"
#include "support/TempSettings.h"

namespace ordersubmittest {
namespace {

// Copies 128 rows of 11 cells, row after row, so a cell lies at row * 11 + column; cell (65, 6) is
// at 721. Row 0 and column 0 are included, so comparing two copies also reveals writes there.
std::vector<int> Snapshot() {
    std::vector<int> cells;
    for (int row = 0; row <= kLastCode; ++row)
        for (int column = 0; column <= kColumns; ++column) cells.push_back(Module1::EncryptionFont(row, column));
    return cells;
}

TEST_F(LoadedCipher, TheLoadedTableKeepsTheCiphersRules) {
    for (int column = 1; column <= kColumns; ++column) {
        SCOPED_TRACE(column);
        std::set<int> values;
        for (int row = 1; row <= kLastCode; ++row) {
            const int value = Cell(row, column);
            // Every substitute is a single 7-bit code, never 0.
            ASSERT_GE(value, 1) << "row " << row;
            ASSERT_LE(value, kLastCode) << "row " << row;
            values.insert(value);
            // The cell EncryptData reads for this code never gives a line break.
            if (row % 10 + 1 == column) {
                // A column that holds every value from 1 to 127 must hold 10 and 13 somewhere.
                // They may stand only in rows not read in that column: column 1 is read for codes
                // 10, 20 and so on up to 120.
                EXPECT_NE(value, 10) << "row " << row;
                EXPECT_NE(value, 13) << "row " << row;
            }
        }
        // Each column is a permutation of 1 to 127, so a substitute names one row.
        EXPECT_EQ(values.size(), size_t(kLastCode));
    }
}

// Does without the fixture because it has to see the table between allocation and loading. The
// checks are EXPECTs, so a failure still reaches the release at the end.
TEST(CipherTable, LoadingWritesRowsOneTo127InColumnsOneToTenOnly) {
    Module1::AllocateTables();
    for (int column = 0; column <= kColumns; ++column) EXPECT_EQ(Module1::EncryptionFont(0, column), 0);
    // A mark in row 0 and column 0 shows whether loading touches them.
    for (int column = 0; column <= kColumns; ++column) Module1::EncryptionFont(0, column) = -1;
    for (int row = 0; row <= kLastCode; ++row) Module1::EncryptionFont(row, 0) = -1;
    Module1::Load_Encryption_Fonts();
    for (int column = 0; column <= kColumns; ++column) EXPECT_EQ(Module1::EncryptionFont(0, column), -1) << column;
    for (int row = 0; row <= kLastCode; ++row) EXPECT_EQ(Module1::EncryptionFont(row, 0), -1) << row;
    for (int row = 1; row <= kLastCode; ++row)
        for (int column = 1; column <= kColumns; ++column)
            EXPECT_NE(Module1::EncryptionFont(row, column), -1) << row << "," << column;
    Module1::ReleaseTables();
}

TEST_F(LoadedCipher, LoadingAgainLeavesTheTableAsOneLoadAndRestoresAChangedCell) {
    const std::vector<int> once = Snapshot();
    for (int column = 0; column <= kColumns; ++column) EXPECT_EQ(Cell(0, column), 0) << column;
    for (int row = 0; row <= kLastCode; ++row) EXPECT_EQ(Cell(row, 0), 0) << row;

    Module1::Load_Encryption_Fonts();
    EXPECT_EQ(Snapshot(), once);

    // A zero cannot occur in a loaded cell, so both edits are real changes. The second one is the
    // last cell that loading writes.
    Module1::EncryptionFont(65, 6) = 0;
    Module1::EncryptionFont(127, 10) = 0;
    Module1::Load_Encryption_Fonts();
    EXPECT_EQ(Snapshot(), once);
}

// The cells of rows 1 to 127, columns 1 to 10 as the CipherTable setting holds them.
QString SettingText(const std::vector<int>& snapshot) {
    // Gives 1270 numbers, with the ten of row 1 first and one blank between neighbours; the cases
    // below cut and extend the text on that basis.
    QStringList values;
    for (int row = 1; row <= kLastCode; ++row)
        for (int column = 1; column <= kColumns; ++column)
            values << QString::number(snapshot[size_t(row * (kColumns + 1) + column)]);
    return values.join(QLatin1Char(' '));
}

// Refers into the copy passed in, not into the live table, and uses the same row * 11 + column
// layout as Snapshot.
int& CellOf(std::vector<int>& snapshot, int row, int column) { return snapshot[size_t(row * (kColumns + 1) + column)]; }

TEST_F(LoadedCipher, TheTableOfTheSettingIsTheOneLoaded) {
    // Rows 21 and 32 are not read in column 1, so swapping them there keeps the rules.
    std::vector<int> changed = Snapshot();
    // A swap within one column keeps it a permutation, and code 21 is read in column 2 and code 32
    // in column 3, so no line break can move into a read cell.
    std::swap(CellOf(changed, 21, 1), CellOf(changed, 32, 1));
    ASSERT_NE(changed, Snapshot());
    const TempSettings settings{{QStringLiteral("CipherTable"), SettingText(changed)}};
    Module1::Load_Encryption_Fonts();
    EXPECT_EQ(Snapshot(), changed);
}

TEST_F(LoadedCipher, ASettingThatBreaksTheRulesLeavesTheBuiltInTable) {
    const std::vector<int> builtIn = Snapshot();
    // Every edit starts from a fresh copy of the built-in table, so a case breaks only what its
    // own edit changes.
    auto edited = [&](auto edit) {
        std::vector<int> table = builtIn;
        edit(table);
        return SettingText(table);
    };
    const QString whole = SettingText(builtIn);
    const struct {
        const char* name;
        QString setting;
    } cases[] = {
        {"empty", QString()},
        {"a value too few", whole.left(whole.lastIndexOf(QLatin1Char(' ')))},
        {"a value too many", whole + QStringLiteral(" 5")},
        {"a word among the values", QString(whole).replace(0, 2, QStringLiteral("xx"))},
        {"a value of 0", edited([](std::vector<int>& t) { CellOf(t, 1, 1) = 0; })},
        {"a value of 128", edited([](std::vector<int>& t) { CellOf(t, 127, 10) = 128; })},
        {"a value twice in a column", edited([](std::vector<int>& t) { CellOf(t, 1, 5) = CellOf(t, 2, 5); })},
        // Row 20 is read in column 1: a line feed there would break an enciphered line.
        {"a line feed in a read cell", edited([](std::vector<int>& t) {
             // Swapping keeps the column a permutation, so the line break is the only rule broken.
             // If the 10 stood above row 20, the loop meets it again at row 20 and swaps that cell
             // with itself, which changes nothing.
             for (int row = 1; row <= kLastCode; ++row)
                 if (CellOf(t, row, 1) == 10) std::swap(CellOf(t, row, 1), CellOf(t, 20, 1));
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempSettings settings{{QStringLiteral("CipherTable"), c.setting}};
        Module1::EncryptionFont(65, 6) = 0; // shows that loading wrote the table again
        Module1::Load_Encryption_Fonts();
        EXPECT_EQ(Snapshot(), builtIn);
    }
}

} // namespace
} // namespace ordersubmittest
