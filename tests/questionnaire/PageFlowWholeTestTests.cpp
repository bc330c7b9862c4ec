// One whole test through the real window: started and answered by clicks where it proves the
// wiring, the rest through the handlers, finishing on the results panel.

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "PageFlowFixture.h"
#include "framework/Application.h"
#include "questionnaire/PageFlow.h"

namespace questionnaire_tests {
namespace {

int ShownOptions(const TestWindow& w) {
    int shown = 0;
    for (int i = 0; i <= 4; ++i)
        if (w.OptionTick(i).Visible()) ++shown;
    return shown;
}

// The answer given on each page: mostly spread over the options, with the first option of
// question 5 so that question 6 is asked.
int ScriptedBox(int page, int options) { return page == 5 ? 0 : (page * 7) % options; }

void SaveGrab(TestWindow& w, const QString& name) {
    const QString folder = qEnvironmentVariable("ORT_GRAB_DIR");
    if (!folder.isEmpty()) w.grab().save(QDir(folder).filePath(name + ".png"));
}

TEST_F(PageFlowTest, WholeTestThroughTheWindow) {
    w->Show();
    SaveGrab(*w, "start");
    QTest::mouseClick(&w->Start_Button(), Qt::LeftButton);
    ASSERT_EQ(Page(), "1");
    ASSERT_TRUE(w->TimeLeftTimer().Enabled());

    std::set<int> visited;
    int clicks = 0;
    while (w->QPanel().Visible()) {
        const int page = fw::ToInt32(fw::Val(Page()));
        ASSERT_TRUE(page >= 1 && page <= 193) << page;
        ASSERT_TRUE(visited.insert(page).second) << "page " << page << " shown twice";
        const int options = ShownOptions(*w);
        ASSERT_GT(options, 0) << page;
        const int box = ScriptedBox(page, options);
        if (page == 1) SaveGrab(*w, "page1");
        if (w->InfoButton().Visible() && visited.size() == 20) {
            Info();
            SaveGrab(*w, "info-panel");
        }
        if (clicks < 3 || page >= 192) {
            // Real clicks on the first pages and on the finishing one.
            QTest::mouseClick(&w->OptionTick(box), Qt::LeftButton);
            if (page == 2) SaveGrab(*w, "page2-ticked");
            QTest::mouseClick(&w->NextButton(), Qt::LeftButton);
            ++clicks;
        } else {
            Answer(box);
        }
        ASSERT_TRUE(boxes.Shown().isEmpty()) << boxes.Shown().join(" | ").toStdString();
    }
    SaveGrab(*w, "results");

    // Every page whose condition held at the end was shown, and no other.
    int conditionalShown = 0, passedOver = 0;
    for (int page = 1; page <= 193; ++page) {
        const bool asked = Module1::AskConditionHolds(page);
        EXPECT_EQ(visited.count(page) == 1, asked) << page;
        if (!Module1::Questions(page, Module1::AskCondition).isEmpty()) asked ? ++conditionalShown : ++passedOver;
    }
    EXPECT_GT(conditionalShown, 0);
    EXPECT_GT(passedOver, 0);
    EXPECT_EQ(visited.count(6), 1u);

    EXPECT_FALSE(w->QPanel().Visible());
    EXPECT_TRUE(w->ResultsPanel().Visible());
    EXPECT_EQ(QPoint(w->ResultsPanel().Left(), w->ResultsPanel().Top()), QPoint(6, 6));
    EXPECT_EQ(w->Page().Text(), "Finished");
    EXPECT_EQ(w->TimeLeft().Text(), "Analysing results");
    EXPECT_EQ(w->Progress_Bar().Width(), w->ProgressOutline().Width());
    for (int i = 0; i <= 7; ++i) EXPECT_FALSE(w->Animation(i).Visible()) << i;
    EXPECT_FALSE(w->TimeLeftTimer().Enabled());
    EXPECT_FALSE(w->AnimationTimer().Enabled());
    EXPECT_FALSE(QFile::exists(ProgressPath()));
    const QString analysis = fw::SpecialFolder::Documents()->Path() + "/Analysis.dat";
    ASSERT_TRUE(QFile::exists(analysis));
    QFile file(analysis);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().trimmed().endsWith(w->ResultPercent().Text().section('%', 1).toUtf8()));
}

} // namespace
} // namespace questionnaire_tests
