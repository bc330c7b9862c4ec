// Starting the test, ticking, laying out a page, and moving between pages under the
// ask-conditions.

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "app/App.h"
#include "framework/Application.h"
#include "questionnaire/PageFlow.h"
#include "support/FolderAtEveryYield.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScrollView.h"

namespace questionnaire_tests {
namespace {

using Ticks = std::vector<int>;

TEST_F(PageFlowTest, StartButtonOpensPageOne) {
    SetNow(QDateTime(QDate(2011, 3, 5), QTime(15, 0, 0)));
    Start();

    EXPECT_EQ(w->QPanel().Left(), 6);
    EXPECT_EQ(w->QPanel().Top(), 6);
    EXPECT_TRUE(w->QPanel().Visible());
    // The controls have different types, and a braced list in a loop needs a single one, hence the
    // casts to the common base.
    for (fw::RectControl* c : {static_cast<fw::RectControl*>(&w->Logo()), static_cast<fw::RectControl*>(&w->Details()),
                               static_cast<fw::RectControl*>(&w->Start_Button()),
                               static_cast<fw::RectControl*>(&w->Disclaimer()),
                               static_cast<fw::RectControl*>(&w->Copyright())})
        EXPECT_FALSE(c->Visible());
    EXPECT_EQ(Page(), "1");
    // Two different controls: w->Page() is the caption the user reads, while the fixture's Page()
    // reads PageNum, the bare number that the page moves start from.
    EXPECT_EQ(w->Page().Text(), "Question 1");
    EXPECT_TRUE(w->TimeLeft().Text().isEmpty());
    EXPECT_TRUE(w->TimeLeftTimer().Enabled());
    EXPECT_FALSE(w->PreviousButton().Visible());
    EXPECT_EQ(TickedBoxes(), Ticks{});
    // The clock of the click, not that of the first activation.
    EXPECT_EQ(Module1::StartTime, fw::Date(2011, 3, 5, 15, 0, 0).TotalSeconds());
}

// A netbook's screen is lower than the window: the view scrolls to the foot of the next button.
TEST_F(PageFlowTest, OnASmallScreenThePageIsReachedByScrolling) {
    // The small screen has to be in place before the window is built. SetUp already made one for
    // the usual screen, so that one is removed and w is taken anew.
    ScreenOfSize netbook(1024, 600);
    RemoveTestWindow();
    w = &::Test();
    w->Activate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The frame shrinks to fit the screen, yet the form still reports its full 620 by 660. The
    // difference is what has to be scrolled.
    EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(w->frameGeometry()));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(620, 660));
    ASSERT_NE(ScrollView(*w), nullptr);

    // A click through the window system where the window shows a point of a control now.
    auto click = [&](const fw::RectControl& control, int x, int y) {
        // Turns a point of the form into the place where the view shows it at this moment. A point
        // out of view sends no click and gives false, so the same call can fail before scrolling
        // and succeed after it.
        const QPoint shown = ShownAt(*w, QPoint(control.Left() + x, control.Top() + y));
        if (!w->rect().contains(shown)) return false;
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, shown);
        return true;
    };
    ASSERT_TRUE(click(w->Start_Button(), 100, 100));
    ASSERT_EQ(Page(), "1");
    ASSERT_TRUE(click(w->OptionTick(0), 25, 25));
    ASSERT_EQ(TickedBoxes(), Ticks{0});
    // The next button's lowest rows lie below the screen until the view scrolls.
    const int low = w->NextButton().Height() - 3;
    EXPECT_FALSE(click(w->NextButton(), 50, low));
    ASSERT_TRUE(ScrollToEnd(*w));
    ASSERT_TRUE(click(w->NextButton(), 50, low));
    EXPECT_EQ(Page(), "2");
}

// Row 400 lies beyond the bank: a free row to lay out any page on.
constexpr int kFreeRow = 400;

// The first fields are written to the bank row; visible and infoButton are what the layout must
// make of them.
struct LayoutCase {
    const char* name;
    const char* answerType;
    std::array<const char*, 5> options;
    const char* reference;
    std::array<bool, 5> visible;
    bool infoButton;
};

TEST_F(PageFlowTest, ShowPageLaysOutTheRowsOfThePage) {
    // The answer type and the captions together decide the rows. Choice and all-that-apply pages
    // show each row with a caption, even past a gap: "A", "", "C" gives rows 0 and 2. Rating and
    // unknown types show none, although their captions are filled. The info button needs a
    // reference other than "" or "0".
    const LayoutCase cases[] = {
        {"two options", "Choice", {"Yes", "No", "", "", ""}, "119", {true, true, false, false, false}, true},
        {"gap at option 2", "Choice", {"A", "", "C", "", ""}, "*2,3", {true, false, true, false, false}, true},
        {"five, all that apply", "All that apply", {"A", "B", "C", "D", "E"}, "0", {true, true, true, true, true}, false},
        {"rating", "Rating", {"A", "B", "C", "D", "E"}, "", {false, false, false, false, false}, false},
        {"choice in another letter case", "cHOICE", {"Yes", "No", "", "", ""}, "", {true, true, false, false, false}, false},
        {"all that apply in capitals", "ALL THAT APPLY", {"A", "B", "C", "", ""}, "", {true, true, true, false, false}, false},
        {"rating in small letters", "rating", {"A", "B", "C", "D", "E"}, "", {false, false, false, false, false}, false},
        {"unknown type", "Other", {"A", "B", "", "", ""}, "", {false, false, false, false, false}, false},
    };
    Start();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Module1::Questions(kFreeRow, Module1::SectionHeading) = "Section";
        Module1::Questions(kFreeRow, Module1::QuestionText) = "Wording";
        Module1::Questions(kFreeRow, Module1::AnswerType) = c.answerType;
        Module1::Questions(kFreeRow, Module1::InfoReference) = c.reference;
        // Empty captions are written too, so a case with two options does not inherit the five of
        // the case before.
        for (int k = 1; k <= 5; ++k) Module1::OptionText(kFreeRow, k) = c.options[k - 1];
        // Left-overs of an earlier page must not show through.
        for (int i = 0; i <= 4; ++i) {
            w->OptionTick(i).SetBackdrop(w->Box_Ticked().Backdrop());
            w->OptionTick(i).SetVisible(true);
        }

        Module1::ShowPage(kFreeRow);

        EXPECT_EQ(w->Heading().Text(), "Section");
        EXPECT_EQ(w->Question().Text(), "Wording");
        EXPECT_EQ(w->Page().Text(), "Question 400");
        EXPECT_EQ(w->InfoButton().Visible(), c.infoButton);
        // The question gives up 105 of its width to make room for the info button.
        EXPECT_EQ(w->Question().Width(), c.infoButton ? 464 : 569);
        EXPECT_TRUE(w->PreviousButton().Visible());
        EXPECT_EQ(TickedBoxes(), Ticks{});
        for (int i = 0; i <= 4; ++i) {
            SCOPED_TRACE(i);
            // The caption is set on hidden rows as well, so a hidden row can still hold text, as
            // on a rating page.
            EXPECT_EQ(w->Option_Text(i).Text(), c.options[i]);
            EXPECT_EQ(w->OptionTick(i).Visible(), c.visible[i]);
            EXPECT_EQ(w->Option_Text(i).Visible(), c.visible[i]);
            // Rows are 60 apart and the text sits 13 below its box: row 2 has its box at 300 and
            // its text at 313. Hidden rows are not held to these places.
            if (c.visible[i]) {
                EXPECT_EQ(w->OptionTick(i).Left(), 66);
                EXPECT_EQ(w->OptionTick(i).Top(), 180 + 60 * i);
                EXPECT_EQ(w->Option_Text(i).Left(), 133);
                EXPECT_EQ(w->Option_Text(i).Top(), 193 + 60 * i);
            }
            // On a rating page the five boxes are hidden but still placed, side by side at one
            // height instead of one below another.
            if (fw::TextEquals(c.answerType, "Rating")) {
                EXPECT_EQ(w->OptionTick(i).Left(), (std::array{133, 200, 266, 333, 400})[i]);
                EXPECT_EQ(w->OptionTick(i).Top(), 226);
            }
        }
    }

    // The empty row after the last question.
    Module1::ShowPage(194);
    EXPECT_TRUE(w->Heading().Text().isEmpty());
    EXPECT_TRUE(w->Question().Text().isEmpty());
    EXPECT_EQ(w->Page().Text(), "Question 194");
    EXPECT_FALSE(w->InfoButton().Visible());
    EXPECT_TRUE(w->PreviousButton().Visible());
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(w->OptionTick(i).Visible()) << i;
}

TEST_F(PageFlowTest, TicksOneAnswerOnAChoicePageAndGatherThemOnAllThatApply) {
    Start();
    // The handler is called directly, so box 2 can be ticked although question 1 has two options.
    Tick(2);
    Tick(0);
    EXPECT_EQ(TickedBoxes(), Ticks{0});
    // Boxes count from 0 and stored options from 1, so box 0 is stored as "1".
    EXPECT_EQ(Module1::Questions(1, Module1::ChosenOption), "1");
    EXPECT_EQ(Module1::Questions(1, Module1::ChosenCaption), Module1::OptionText(1, 1));
    // A second tick on the same box keeps it; it is not a switch.
    Tick(0);
    EXPECT_EQ(TickedBoxes(), Ticks{0});

    Module1::Questions(1, Module1::AnswerType) = "All that apply";
    Module1::ShowPage(1);
    Tick(0);
    Tick(2);
    // Were a repeated tick to clear the box, only box 2 would remain. The stored option is that of
    // the latest tick, so it goes from "3" back to "1" while both boxes stay ticked.
    Tick(0);
    EXPECT_EQ(TickedBoxes(), (Ticks{0, 2}));
    EXPECT_EQ(Module1::Questions(1, Module1::ChosenOption), "1");

    // A rating takes one answer, as a choice does, whatever the letter case of its type.
    Module1::Questions(1, Module1::AnswerType) = "rating";
    Module1::ShowPage(1);
    Tick(0);
    Tick(2);
    EXPECT_EQ(TickedBoxes(), Ticks{2});
    EXPECT_EQ(Module1::Questions(1, Module1::ChosenOption), "3");
}

TEST_F(PageFlowTest, ATickBeforeAnyPageStoresNothing) {
    // The page state still reads its design text, which counts as 0.
    ASSERT_EQ(fw::Val(Page()), 0);
    // With a page number of 0, a careless store would land in row 0 of the bank, so that row is
    // the one checked.
    Tick(1);
    EXPECT_TRUE(Module1::Questions(0, Module1::ChosenOption).isEmpty());
    EXPECT_TRUE(Module1::Questions(0, Module1::ChosenCaption).isEmpty());
}

TEST_F(PageFlowTest, AskConditionForms) {
    // The stored answer that the "10:" conditions are compared with. The free row merely carries
    // the condition.
    Module1::Questions(10, Module1::ChosenOption) = "3";
    // A condition reads "question:option". An empty one, or one naming no question or question 0,
    // lets the page show. A question without an option, with another option, or not yet answered
    // hides it. Numbers beyond the bank, such as 501 and 99999, must come out as not met.
    const struct {
        const char* condition;
        bool shown;
    } cases[] = {
        {"", true},         {":3", true},      {"0:3", true},    {"10:3", true},  {"10:0031", true},
        {"10", false},      {"10:", false},    {"10:0", false},  {"10:x", false}, {"10:2", false},
        {"11:1", false},    {"501:1", false},  {"99999:3", false},
    };
    for (const auto& c : cases) {
        Module1::Questions(kFreeRow, Module1::AskCondition) = c.condition;
        EXPECT_EQ(Module1::AskConditionHolds(kFreeRow), c.shown) << c.condition;
    }
}

// Answers pages 1 to 4 with the first option and question 5 with `answer5`; leaves page 5
// answered and Next not yet clicked.
class ConditionTest : public PageFlowTest {
protected:
    // The argument is a box, counted from 0: box 0 is option 1, which meets question 6's condition
    // "5:1". A failed ASSERT here leaves only this helper, and the calling test runs on.
    void ToPageFive(int box5) {
        Start();
        for (int page = 1; page <= 4; ++page) Answer(0);
        ASSERT_EQ(Page(), "5");
        Tick(box5);
    }
};

TEST_F(ConditionTest, QuestionSixOnlyAfterTheFirstOptionOfQuestionFive) {
    // The tests on question 6 rest on this entry of the real bank, so a changed bank fails here
    // with a clear cause.
    ASSERT_EQ(Module1::Questions(6, Module1::AskCondition), "5:1");
    ToPageFive(0);
    Next();
    EXPECT_EQ(Page(), "6");
    EXPECT_EQ(Module1::PageNumber, 6);
    Answer(0);
    EXPECT_EQ(Page(), "7");
    Previous();
    EXPECT_EQ(Page(), "6");
    EXPECT_EQ(TickedBoxes(), Ticks{0});
}

TEST_F(ConditionTest, OtherAnswersPassQuestionSixOverBothWays) {
    ToPageFive(1);
    // Planted by hand, as the page is never shown in this run. It lets the check below tell
    // keeping an answer from clearing it.
    Module1::Questions(6, Module1::ChosenOption) = "2";
    Next();
    EXPECT_EQ(Page(), "7");
    EXPECT_EQ(w->Page().Text(), "Question 7");
    EXPECT_EQ(Module1::Questions(6, Module1::ChosenOption), "2") << "a page passed over keeps its answer";
    // Going back weighs the condition again: question 5 holds option 2, "5:1" fails, and page 6 is
    // passed over in this direction too.
    Previous();
    EXPECT_EQ(Page(), "5");
    EXPECT_EQ(TickedBoxes(), Ticks{1});
}

TEST_F(PageFlowTest, NextWithoutATickChangesNothing) {
    Start();
    Answer(0);
    ASSERT_EQ(Page(), "2");
    const QByteArray saved = ProgressBytes();
    ASSERT_FALSE(saved.isEmpty());
    const int bar = w->Progress_Bar().Width();
    // The clock moves on so that a save stamped with the present time would differ from the bytes
    // kept above.
    SetNow(QDateTime(QDate(2012, 1, 1), QTime(9, 0, 0)));

    // The panel is opened first because even a refused Next has to close it and bring the rows
    // back. The two assertions below make sure there is something to undo.
    Module1::Questions(2, Module1::InfoReference) = "119";
    Info();
    ASSERT_TRUE(w->InfoPanel().Visible());
    ASSERT_FALSE(w->OptionTick(0).Visible());
    boxes.Expect("Please select an option then continue");
    Next();

    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(Page(), "2");
    EXPECT_EQ(w->Page().Text(), "Question 2");
    EXPECT_TRUE(Module1::Questions(2, Module1::ChosenOption).isEmpty());
    EXPECT_EQ(w->Progress_Bar().Width(), bar);
    EXPECT_EQ(ProgressBytes(), saved);
    EXPECT_FALSE(w->InfoPanel().Visible());
    EXPECT_FALSE(w->RightShadow().Visible());
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(w->OptionTick(i).Visible(), !w->Option_Text(i).Text().isEmpty()) << i;
}

TEST_F(PageFlowTest, BackAndForthTicksTheStoredAnswersAgain) {
    Start();
    // Question 1 offers two options, question 2 five.
    Answer(1);
    Answer(3);
    ASSERT_EQ(Page(), "3");
    EXPECT_EQ(TickedBoxes(), Ticks{}) << "a page reached for the first time";

    Previous();
    EXPECT_EQ(Page(), "2");
    EXPECT_EQ(TickedBoxes(), Ticks{3});
    // The bar follows the page on view, not the furthest one reached: 1 on page 2 and 0 on page 1.
    EXPECT_EQ(w->Progress_Bar().Width(), 1);
    Previous();
    EXPECT_EQ(Page(), "1");
    EXPECT_EQ(TickedBoxes(), Ticks{1});
    EXPECT_FALSE(w->PreviousButton().Visible());
    EXPECT_EQ(w->Progress_Bar().Width(), 0);

    // No new tick is needed, because the ticks put back from the stored answers count as an
    // answer.
    Next();
    EXPECT_EQ(Page(), "2");
    EXPECT_EQ(TickedBoxes(), Ticks{3});
    Next();
    EXPECT_EQ(Page(), "3");
    EXPECT_EQ(TickedBoxes(), Ticks{});
}

TEST_F(PageFlowTest, AStoredAnswerNamingNoOptionOfThePageTicksNothing) {
    ASSERT_TRUE(Module1::OptionText(1, 3).isEmpty()) << "question 1 has two options";
    Start();
    Answer(0);
    // Beyond the boxes, beyond the page's two options, and below the first box once rounded.
    for (const char* answer : {"9", "3", "0.4"}) {
        SCOPED_TRACE(answer);
        // The refused Next leaves each round on page 1, so the number is set to 2 by hand to give
        // Previous a page to come back from.
        w->PageNum().SetText("2");
        // Written after page 1 was left, so that coming back has to read this value from the bank.
        Module1::Questions(1, Module1::ChosenOption) = answer;
        Previous();
        ASSERT_EQ(Page(), "1");
        EXPECT_EQ(TickedBoxes(), Ticks{});
        // Nothing on view is ticked, so Next asks for an answer.
        boxes.Expect("Please select an option then continue");
        Next();
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(Page(), "1");
    }
}

TEST_F(PageFlowTest, LastPagesPassedOverFinishFromTheLastPageShown) {
    Start();
    Answer(0);
    ASSERT_TRUE(QFile::exists(ProgressPath()));
    // Question 1 was answered with its first option: both conditions fail.
    Module1::Questions(192, Module1::AskCondition) = "1:2";
    Module1::Questions(193, Module1::AskCondition) = "1:2";
    // Jumps over the pages between. PageNum is where the move starts from and ShowPage only lays
    // the page out, so both are needed.
    w->PageNum().SetText("191");
    Module1::ShowPage(191);
    Tick(0);
    Next();

    // Question 193 is the last, so passing over 192 and 193 ends on 194, the number that stands
    // for finished.
    EXPECT_EQ(Page(), "194");
    EXPECT_EQ(Module1::PageNumber, 194);
    EXPECT_TRUE(Module1::Questions(192, Module1::ChosenOption).isEmpty());
    EXPECT_EQ(w->Page().Text(), "Finished");
    EXPECT_EQ(w->TimeLeft().Text(), "Analysing results");
    EXPECT_TRUE(w->TimeLeft().Visible());
    EXPECT_EQ(w->Progress_Bar().Width(), 279);
    // The frames were stacked over the middle of the question panel, then hidden.
    for (int i = 0; i <= 7; ++i) {
        SCOPED_TRACE(i);
        // Centring gives 202.5 across and 208.5 down. Both fall on a half, so the expectation uses
        // the framework's own rounding instead of integer division.
        EXPECT_EQ(w->Animation(i).Left(), fw::ToInt32((605 - 200) / 2.0));
        EXPECT_EQ(w->Animation(i).Top(), fw::ToInt32((617 - 200) / 2.0));
        EXPECT_FALSE(w->Animation(i).Visible());
    }
    EXPECT_FALSE(w->AnimationTimer().Enabled());
    EXPECT_EQ(w->AnimationTimer().Period(), 100);
    EXPECT_FALSE(w->TimeLeftTimer().Enabled());
    EXPECT_FALSE(w->QPanel().Visible());
    EXPECT_EQ(QPoint(w->ResultsPanel().Left(), w->ResultsPanel().Top()), QPoint(6, 6));
    EXPECT_TRUE(w->ResultsPanel().Visible());
    // A finished test must not be offered for resuming, so its file goes. The check near the start
    // makes sure there was one.
    EXPECT_FALSE(QFile::exists(ProgressPath()));
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(PageFlowTest, ProgressFileAfterAFewPages) {
    Start();
    EXPECT_FALSE(QFile::exists(ProgressPath())) << "nothing is saved before the first page change";
    Answer(1);
    Answer(0);
    Answer(0);
    Previous();

    // Each question is written as number, colon, stored option and "~". Boxes 1, 0 and 0 become
    // options 2, 1 and 1. Unanswered questions keep their place with nothing after the colon, and
    // a second line gives day, month, year and time: 5 March 2011, 14:07:09.
    QByteArray expected = "1:2~2:1~3:1~";
    for (int q = 4; q <= 193; ++q) expected += QByteArray::number(q) + ":~";
    expected += "\n05032011140709\n";
    EXPECT_EQ(ProgressBytes(), expected);

    // After a resume unanswered questions hold "0" and are written so.
    Module1::Questions(7, Module1::ChosenOption) = "0";
    // Previous left page 3 on view with its answer ticked, so this moves on at once, and the page
    // change writes the file again.
    Next();
    EXPECT_TRUE(ProgressBytes().contains("~7:0~8:~"));
}

// While a page move yields, the Documents folder is as it was, the old progress file whole, and
// no file in it is open. The run can end inside a yield, and a file open there stays half made.
TEST_F(PageFlowTest, NoFileIsOpenWhileAPageMoveYields) {
    Start();
    Answer(0);
    const QByteArray saved = ProgressBytes();
    ASSERT_FALSE(saved.isEmpty());
    Tick(1);
    {
        const FolderAtEveryYield watch(fw::SpecialFolder::Documents()->Path());
        Next();
        EXPECT_GE(watch.Looks(), Module1::NumQuestions) << "every yield of the save was looked at";
        EXPECT_TRUE(watch.Differences().isEmpty()) << watch.Differences().join(", ").toStdString();
    }
    EXPECT_EQ(Page(), "3");
    EXPECT_NE(ProgressBytes(), saved);
    EXPECT_TRUE(ProgressBytes().startsWith("1:1~2:2~3:~"));
}

// The box that says that the progress cannot be saved in `folder`.
QRegularExpression UnsavedBox(const QString& folder) {
    return QRegularExpression(QStringLiteral("^Your progress cannot be saved in the folder \"") +
                              QRegularExpression::escape(QDir::toNativeSeparators(folder)) + QStringLiteral("\"\\. "));
}

class UnsavedProgressTest : public PageFlowTest {
protected:
    // Three moves on and one back, none of whose saves can succeed: the number of boxes shown
    // so far after each.
    std::vector<size_t> BoxesAfterEachMove() {
        std::vector<size_t> shown;
        for (int box : {0, 1, 0}) {
            Answer(box);
            shown.push_back(boxes.Shown().size());
        }
        Previous();
        shown.push_back(boxes.Shown().size());
        return shown;
    }
    const std::vector<size_t> onceAtTheFirst{1, 1, 1, 1};
};

TEST_F(UnsavedProgressTest, AReadOnlyEmptyDocumentsFolderIsSaidOnceAndTheTestGoesOn) {
    const QString documents = fw::SpecialFolder::Documents()->Path();
    Start();
    std::vector<size_t> shown;
    {
        const ReadOnlyFolder readOnly(documents);
        ASSERT_TRUE(readOnly.Refuses());
        boxes.Expect(UnsavedBox(documents));
        shown = BoxesAfterEachMove();
    }
    EXPECT_EQ(Page(), "3");
    ASSERT_EQ(shown, onceAtTheFirst);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(boxes.Boxes().front().buttons, 0) << "a plain box, with its OK button";
    EXPECT_EQ(Module1::Questions(3, Module1::ChosenOption), "1") << "the answers are kept in memory";
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(UnsavedProgressTest, ADocumentsFolderThatCannotBeHadIsNamedOnceAndTheSavedTestStays) {
    Start();
    Answer(0);
    const QByteArray saved = ProgressBytes();
    ASSERT_FALSE(saved.isEmpty());
    // A plain file where the folder would be made: the box names the folder that was tried.
    QTemporaryDir blocker;
    QFile plain(blocker.filePath("file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString oldDocuments = fw::SpecialFolder::Documents()->Path();
    const QString tried = blocker.filePath("file/Documents");
    fw::SetDocumentsFolder(tried);
    boxes.Expect(UnsavedBox(tried));
    const std::vector<size_t> shown = BoxesAfterEachMove();
    fw::SetDocumentsFolder(oldDocuments);

    EXPECT_EQ(shown, onceAtTheFirst);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(Page(), "4");
    EXPECT_EQ(ProgressBytes(), saved);
}

TEST_F(UnsavedProgressTest, AFullDiskIsSaidOnceAndKeepsTheSavedTest) {
    Start();
    Answer(0);
    const QByteArray saved = ProgressBytes();
    ASSERT_GT(saved.size(), 500);
    const QString documents = fw::SpecialFolder::Documents()->Path();
    boxes.Expect(UnsavedBox(documents));
    // The later page changes write into a disk with 100 bytes left.
    std::vector<size_t> shown;
    const int moved = RunOnAFullDisk(100, [&] {
        shown = BoxesAfterEachMove();
        return 0;
    });
    ASSERT_EQ(moved, 0);
    EXPECT_EQ(shown, onceAtTheFirst);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(Page(), "4");
    EXPECT_EQ(ProgressBytes(), saved);
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden), QStringList({"Progress.dat"}));
}

// A run is one start of the program: a later run whose progress cannot be saved says so again.
using UnsavedRunTest = QuestionnaireTest;

TEST_F(UnsavedRunTest, EachRunSaysItOnce) {
    const QString documents = fw::SpecialFolder::Documents()->Path();
    const ReadOnlyFolder readOnly(documents);
    ASSERT_TRUE(readOnly.Refuses());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ScriptedMessageBoxes boxes;
        boxes.Expect(UnsavedBox(documents));
        QString page;
        QObject callbacks; // ends the deferred clicks with the run, should the loop not have run them
        // The clicks once the first activation has returned: a timer may come inside its yields.
        std::function<void()> clicks = [&] {
            if (fw::HandlerRunning()) return QTimer::singleShot(1, &callbacks, clicks);
            TestWindow& w = ::Test();
            fw::RunHandler([&] { w.Start_Button_MouseDown(w.Start_Button(), 0, 0); });
            for (int i = 0; i < 2; ++i) {
                fw::RunHandler([&] { w.OptionTick_MouseDown(w.OptionTick(0), 0, 0); });
                fw::RunHandler([&] { w.NextButton_MouseDown(w.NextButton(), 0, 0); });
            }
            page = w.PageNum().Text();
            w.Close();
        };
        const int status = app::RunProgram([&] {
            app::MakeDefaultView();
            QTimer::singleShot(0, &callbacks, clicks);
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(page, "3");
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
}

} // namespace
} // namespace questionnaire_tests
