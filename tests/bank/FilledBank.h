#pragma once
// A freshly allocated and filled bank, read back through the tables as the program reads it.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <ostream>

#include "bank/Module1.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace banktest {

constexpr int kQuestions = 193;

struct SectionRange {
    const char* heading;
    int first;
    int last;
};

// The four sections as the questionnaire shows them.
inline constexpr SectionRange kSectionRanges[] = {
    {"Basic information", 1, 11},
    {"About you", 12, 42},
    {"Your partner", 43, 135},
    {"Your relationship", 136, 193},
};

class FilledBank : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::AllocateTables();
        Module1::FillBank();
    }
    void TearDown() override { Module1::ReleaseTables(); }

    static QString Cell(int q, int column) { return Module1::Questions(q, column); }
    static QString Caption(int q, int k) { return Module1::OptionText(q, k); }
    static int Weight(int q, int k) { return Module1::Weighting(q, k); }
    static QString Paragraph(int q, int k) { return Module1::ParagraphText(q, k); }

    // Options are numbered from 1 without gaps, so the count is the run of captions.
    static int OptionCount(int q) {
        int n = 0;
        while (n < 5 && !Caption(q, n + 1).isEmpty()) ++n;
        return n;
    }

    static void ForEachOption(const std::function<void(int q, int k)>& visit) {
        for (int q = 1; q <= kQuestions; ++q)
            for (int k = 1; k <= OptionCount(q); ++k) visit(q, k);
    }
};

} // namespace banktest
