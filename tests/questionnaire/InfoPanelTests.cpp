// The info panel: its two texts, its place and shadows, its frame, its closing by every road,
// and the buy-now picture's pre-order note.

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "order/OrderWindow.h"
#include "questionnaire/PageFlow.h"

namespace questionnaire_tests {
namespace {

// The tail of the starred forms' texts. It starts with a space because it follows straight on a
// closing quote or on "negatively". The plain page-number form ends without it.
const QString kAdvice = " to this question, you are strongly advised to read the book 'Orvanel - Sarnwick' for more guidance.";

class InfoPanelTest : public PageFlowTest {
protected:
    // Page 1 with our own options and reference, laid out afresh.
    void PageOne(const QString& reference, const std::array<const char*, 5>& options) {
        // Start comes first because it opens page 1 with the bank's own row. The row is then
        // overwritten, and ShowPage has to run again before the controls show the new captions.
        Start();
        Module1::Questions(1, Module1::InfoReference) = reference;
        for (int k = 1; k <= 5; ++k) Module1::OptionText(1, k) = options[k - 1];
        Module1::ShowPage(1);
    }
    // Counts captions from the top, so it fits only options without a gap: with 2, rows 0 and 1
    // must be back and row 2 must stay hidden. Rows 3 and 4 are not looked at, since the panel
    // covers just the first three.
    void ExpectClosedWithRows(int rowsWithCaption) {
        EXPECT_FALSE(w->InfoPanel().Visible());
        EXPECT_FALSE(w->RightShadow().Visible());
        EXPECT_FALSE(w->BottomShadow().Visible());
        for (int i = 0; i <= 2; ++i) {
            EXPECT_EQ(w->OptionTick(i).Visible(), i < rowsWithCaption) << i;
            EXPECT_EQ(w->Option_Text(i).Visible(), i < rowsWithCaption) << i;
        }
    }
};

TEST_F(InfoPanelTest, TextOfEachReferenceForm) {
    const std::array<const char*, 5> options = {"Yes", "Yes - just one", "Yes - one or two", "Three times",
                                                "Four or more times"};
    // The first number after the star decides between the two wordings. "*12,3" and "*9,1" both
    // give "negatively" although 3 and 1 are real options, because 12 and 9 are not. A trailing
    // comma adds nothing. That also explains the long case: "1,2,3,4,5,1" has eleven characters,
    // the cut leaves "1,2,3,4,5,", and five captions come out.
    const struct {
        const char* reference;
        QString text;
    } cases[] = {
        {"119", "You can find more information regarding this question in Orvanel on page 119."},
        {"*1", "If you answer 'Yes'" + kAdvice},
        {"*2,3,4", "If you answer 'Yes - just one' or 'Yes - one or two' or 'Three times'" + kAdvice},
        {"*4,5", "If you answer 'Three times' or 'Four or more times'" + kAdvice},
        {"*2,3", "If you answer 'Yes - just one' or 'Yes - one or two'" + kAdvice},
        {"*2,3,", "If you answer 'Yes - just one' or 'Yes - one or two'" + kAdvice},
        {"*", "If you answer negatively" + kAdvice},
        {"*0", "If you answer negatively" + kAdvice},
        {"*6", "If you answer negatively" + kAdvice},
        {"*12,3", "If you answer negatively" + kAdvice},
        {"*9,1", "If you answer negatively" + kAdvice},
        // Cut to ten characters after the star; a number naming no option gives ''.
        {"*1,2,3,4,5,1", "If you answer 'Yes' or 'Yes - just one' or 'Yes - one or two' or 'Three times' or "
                         "'Four or more times'" + kAdvice},
        {"*1,7", "If you answer 'Yes' or ''" + kAdvice},
    };
    // Laid out once with no reference. The loop changes the bank row without a new ShowPage, so
    // the text must be built from the row when the info button is clicked.
    PageOne("", options);
    for (const auto& c : cases) {
        Module1::Questions(1, Module1::InfoReference) = c.reference;
        Info();
        // The same click opens and closes the panel, so one case out of step would turn round the
        // meaning of each later click. Hence the fatal checks here and after the second click.
        ASSERT_TRUE(w->InfoPanel().Visible()) << c.reference;
        EXPECT_EQ(w->InfoText().Text(), c.text) << c.reference;
        Info();
        ASSERT_FALSE(w->InfoPanel().Visible());
    }
}

TEST_F(InfoPanelTest, OpensOverTheFirstRowsWithItsShadowsAndClosesByTheButton) {
    PageOne("119", {"Yes", "No", "", "", ""});
    // The second round shows that closing leaves nothing behind that would stop or shift the next
    // opening.
    for (int round = 0; round < 2; ++round) {
        Info();
        EXPECT_TRUE(w->InfoPanel().Visible());
        EXPECT_EQ(QPoint(w->InfoPanel().Left(), w->InfoPanel().Top()), QPoint(66, 166));
        EXPECT_EQ(QPoint(w->RightShadow().Left(), w->RightShadow().Top()), QPoint(519, 171));
        EXPECT_EQ(QPoint(w->BottomShadow().Left(), w->BottomShadow().Top()), QPoint(70, 346));
        EXPECT_TRUE(w->RightShadow().Visible());
        EXPECT_TRUE(w->BottomShadow().Visible());
        // The rows' boxes start at heights 180, 240 and 300, between the panel's top at 166 and
        // the lower shadow at 346, so they have to go while it is open. Row 3 starts at 360.
        for (int i = 0; i <= 2; ++i) EXPECT_FALSE(w->OptionTick(i).Visible()) << i;
        Info();
        ExpectClosedWithRows(2);
    }
}

TEST_F(InfoPanelTest, TickNextAndPreviousCloseIt) {
    enum Road { kTick, kNext, kPrevious };
    for (Road road : {kTick, kNext, kPrevious}) {
        SCOPED_TRACE(road);
        // The tick road stores an answer for question 2. If it stayed, page 2 would come back
        // ticked in the next round, and Next would move on instead of asking for an option.
        Module1::Questions(2, Module1::ChosenOption) = QString(); // left by the road before
        PageOne("119", {"A", "B", "C", "D", "E"});
        // Page 2 is needed because Previous must have a page to go back to.
        Answer(0);
        ASSERT_EQ(Page(), "2");
        Module1::Questions(2, Module1::InfoReference) = "119";
        Info();
        ASSERT_TRUE(w->InfoPanel().Visible());
        switch (road) {
        // Box 4 lies outside the hidden rows. The tick must count as well as close the panel,
        // which the check of the ticked boxes below confirms.
        case kTick: Tick(4); break;
        case kNext:
            boxes.Expect("Please select an option then continue");
            Next();
            break;
        case kPrevious: Previous(); break;
        }
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_FALSE(w->InfoPanel().Visible());
        EXPECT_FALSE(w->RightShadow().Visible());
        EXPECT_FALSE(w->BottomShadow().Visible());
        // Previous ends on page 1 and the other roads on page 2, so the rows expected back are
        // read from the captions on view, not from a fixed count.
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(w->OptionTick(i).Visible(), !w->Option_Text(i).Text().isEmpty()) << i;
        if (road == kTick) {
            EXPECT_EQ(TickedBoxes(), std::vector<int>{4});
        }
        EXPECT_EQ(Page(), road == kPrevious ? "1" : "2");
    }
}

TEST_F(InfoPanelTest, FrameIsGreyOnEveryEdge) {
    PageOne("119", {"A", "B", "", "", ""});
    Info();
    const QImage image = w->InfoPanel().grab().toImage();
    // qRgb sets the alpha byte to 0xFF. The comparisons mask it off with 0xFFFFFF, so just the
    // colour 8C8C8C counts, whatever alpha the grabbed image carries.
    const QRgb grey = qRgb(0x8C, 0x8C, 0x8C);
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (QPoint p : {QPoint(0, 90), QPoint(right, 90), QPoint(200, 0), QPoint(200, bottom)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFF, grey & 0xFFFFFF) << p.x() << "," << p.y();
    EXPECT_NE(image.pixel(3, 90) & 0xFFFFFF, grey & 0xFFFFFF) << "a frame, not a fill";
}

TEST_F(InfoPanelTest, BuyNowShowsThePreOrderNoteUntilDay218) {
    const QString first = "The Orvanel book will be available in the New Year.";
    const QString second = "You can place a pre-order now and you will receive it as soon as it is available.  "
                           "Your card will NOT be charged until the book is ready to despatch.";
    // The limit is a day of the year, not a calendar date. 6 August 2011 is day 212 + 6 = 218, and
    // in the leap year 2012 day 218 falls on 5 August. 7 August 2011 is day 219 and brings no
    // note.
    const struct {
        QDate date;
        const char* platform;
        QString note; // empty: no note
        QString crAfter;
    } cases[] = {
        {QDate(2011, 8, 6), "Linux", first + "\r\n\r\n" + second, "\r\n"},
        {QDate(2012, 8, 5), "Windows", first + "\r\n\r\n" + second, "\r\n"},
        {QDate(2011, 8, 6), "Mac", first + "\n\n" + second, "\n"},
        {QDate(2011, 8, 6), "MAC", first + "\n\n" + second, "\n"}, // names compare in any letter case
        {QDate(2011, 8, 7), "Linux", QString(), "unchanged"},
    };
    PageOne("119", {"A", "B", "", "", ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString() + " " + c.platform);
        SetNow(QDateTime(c.date, QTime(12, 0)));
        Module1::Platform = c.platform;
        // A marker value: the note's path must replace it with the platform's line break, and the
        // path without a note must leave it alone.
        Module1::CR = "unchanged";
        Info();
        if (!c.note.isEmpty()) boxes.Expect(c.note);
        w->Image3_MouseDown(w->Image3(), 0, 0);
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(Module1::CR, c.crAfter);
        ExpectClosedWithRows(2);
    }
}

TEST_F(InfoPanelTest, BuyNowShowsTheOrderFormAfterTheNote) {
    const struct {
        const char* name;
        QDate date;
        bool note;
    } cases[] = {
        {"day 218: the note, then the form", QDate(2011, 8, 6), true},
        {"day 219: the form without a note", QDate(2011, 8, 7), false},
    };
    PageOne("119", {"A", "B", "", "", ""});
    Module1::Platform = "Linux";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a first opening, so a form left by the case before is removed.
        delete fw::ImplicitWindows::Get(QStringLiteral("Order.Order"));
        SetNow(QDateTime(c.date, QTime(12, 0)));

        // Whether the form exists while the note is on view.
        bool formDuringNote = false;
        // Declared before the handler is installed because the lambda captures it by reference,
        // and it receives the earlier handler only when SetMessageBoxHandler returns. Each box is
        // passed on to it, so the scripted expectations still work.
        fw::MessageBoxHandler scripted;
        scripted = fw::SetMessageBoxHandler([&](const QString& text, int buttons, const QString& title) {
            formDuringNote = fw::ImplicitWindows::Get(QStringLiteral("Order.Order")) != nullptr;
            return scripted(text, buttons, title);
        });
        auto buyNow = [&] {
            Info();
            if (c.note) boxes.Expect(QRegularExpression("^The Orvanel book will be available in the New Year\\."));
            w->Image3_MouseDown(w->Image3(), 0, 0);
            EXPECT_TRUE(boxes.AllShown());
            ExpectClosedWithRows(2);
        };

        buyNow();
        // Checked after the first click only: on later clicks the form already exists while the
        // note is shown.
        EXPECT_FALSE(formDuringNote) << "the form comes after the note";
        OrderWindow& form = Order();
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.Width(), 629) << "its Open event ran";

        // Shown again, also once hidden or minimised: the same window, without a second Open
        // event, and on view.
        form.SetWidth(700);
        // The width of 700 is a marker. The Open event sets 629, so a second one would show in the
        // width.
        buyNow();
        form.Hide();
        buyNow();
        EXPECT_EQ(&Order(), &form);
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.Width(), 700);
        form.setWindowState(Qt::WindowMinimized);
        buyNow();
        EXPECT_EQ(&Order(), &form);
        EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
        // The window system activates a window in its own time, so this waits instead of asking
        // once.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(form.Width(), 700);
        // The lambda refers to locals of this round, so it must be taken out before they go out of
        // scope.
        fw::SetMessageBoxHandler(scripted);
    }
}

} // namespace
} // namespace questionnaire_tests
