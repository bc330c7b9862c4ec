// The time-left estimate at its edges on a fixed clock, and the wait animation's frames.

#include <gtest/gtest.h>

#include "PageFlowFixture.h"

namespace questionnaire_tests {
namespace {

// The expected captions fit the seconds per page since the resumed page, times the pages left up
// to 193. Page 3 after 120 s gives 120 / 3 * 190 = 7600 s, or 127 minutes; page 52 resumed at 49
// after 60 s gives 20 * 141 = 2820 s, or 47. A result of exactly 480 minutes is still shown, and
// the rows above it expect an empty caption.
TEST_F(PageFlowTest, TimeLeftCaptions) {
    const struct {
        int page;
        double resumePage;
        double elapsed; // seconds since StartTime
        QString caption;
    } cases[] = {
        {3, 0, 120, "Approximately 127 minutes left"},
        {10, 0, 600, "Approximately 183 minutes left"},
        {183, 0, 1098, "Approximately 1 minute left"},
        {183, 0, 1098 * 1.4, "Approximately 1 minute left"}, // rounds to one
        {183, 0, 1098 * 1.5, "Approximately 2 minutes left"},
        {183, 0, 1098 * 0.999, "Less than a minute left"},
        {190, 0, 190, "Less than a minute left"},
        {73, 0, 17520, "Approximately 480 minutes left"},
        {73, 0, 17521, ""},
        {3, 0, 1000, ""},
        {52, 49, 60, "Approximately 47 minutes left"},
        {10, 0, -50, "Less than a minute left"}, // clock set back
        {193, 0, 100, "Finished"},
        {194, 0, 100, "Finished"},
    };
    Start();
    const double now = fw::Date().TotalSeconds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.elapsed);
        w->PageNum().SetText(QString::number(c.page));
        Module1::ResumePage = c.resumePage;
        Module1::StartTime = now - c.elapsed;
        // The marker tells a caption set to empty from one left untouched.
        w->TimeLeft().SetText("before");
        w->TimeLeft().SetVisible(false);
        w->TimeLeftTimer_Action(w->TimeLeftTimer());
        EXPECT_EQ(w->TimeLeft().Text(), c.caption);
        EXPECT_EQ(Module1::PageNumber, c.page);
        // Rows with an empty caption still expect the label to be shown.
        if (c.page < 193) {
            EXPECT_TRUE(w->TimeLeft().Visible());
        } else {
            EXPECT_FALSE(w->TimeLeft().Visible()) << "Finished leaves the visibility alone";
        }
    }

    // No estimate on pages 1 and 2, nor back before the resumed page.
    for (auto [page, resume] : {std::pair{2, 0.0}, std::pair{40, 49.0}}) {
        // StartTime keeps the last row's value, so an elapsed time is there and only the two page
        // numbers hold the estimate back.
        w->PageNum().SetText(QString::number(page));
        Module1::ResumePage = resume;
        w->TimeLeft().SetText("before");
        w->TimeLeftTimer_Action(w->TimeLeftTimer());
        EXPECT_EQ(w->TimeLeft().Text(), "before") << page;
        EXPECT_EQ(Module1::PageNumber, page);
    }
}

// A tick hides the lowest visible frame and shows the next, 7 wrapping to 0. With {2, 5} only the
// 2 moves.
TEST_F(PageFlowTest, AnimationMovesTheLowestVisibleFrameOn) {
    const struct {
        std::vector<int> before, after;
    } cases[] = {
        {{3}, {4}}, {{7}, {0}}, {{}, {}}, {{2, 5}, {3, 5}}, {{0}, {1}},
    };
    for (const auto& c : cases) {
        // Sets all eight frames, so that nothing carries over from the row before.
        for (int i = 0; i <= 7; ++i)
            w->Animation(i).SetVisible(std::find(c.before.begin(), c.before.end(), i) != c.before.end());
        w->AnimationTimer_Action(w->AnimationTimer());
        std::vector<int> visible;
        for (int i = 0; i <= 7; ++i)
            if (w->Animation(i).Visible()) visible.push_back(i);
        EXPECT_EQ(visible, c.after);
    }
}

} // namespace
} // namespace questionnaire_tests
