#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CipherFixture.h"

namespace ordersubmittest {
namespace {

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
                EXPECT_NE(value, 10) << "row " << row;
                EXPECT_NE(value, 13) << "row " << row;
            }
        }
        // Each column is a permutation of 1 to 127, so a substitute names one row.
        EXPECT_EQ(values.size(), size_t(kLastCode));
    }
}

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

    Module1::EncryptionFont(65, 6) = 0;
    Module1::EncryptionFont(127, 10) = 0;
    Module1::Load_Encryption_Fonts();
    EXPECT_EQ(Snapshot(), once);
}

} // namespace
} // namespace ordersubmittest
