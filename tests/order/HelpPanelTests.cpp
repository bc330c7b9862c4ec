// The e-book delivery help: the help button opens it centred with its two headings bold and
// centred and the ten fields under it disabled, and closes it again.

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <vector>

#include "OrderFixture.h"
#include "framework/Settings.h"
#include "support/TempSettings.h"

namespace order_tests {
namespace {

// Drives the order form's help through its button and looks at the panel, its text formats and the
// fields around it. The control lists are built from the fixture's current window, and LookOf
// reads one line of the panel's document, so each test compares the state after an opening with
// that after a closing. The same button does both, so a test that leaves the help open turns its
// next press into a close.
class HelpPanelTest : public OpenOrderTest {
protected:
    // The list is built at each call because Open replaces the window, which would leave kept
    // pointers dangling. Only the first two billing fields belong here; Town2 and those after it
    // stay enabled.
    std::vector<fw::RectControl*> Covered() const {
        return {&w->HouseNumName(), &w->StreetName(), &w->Town(),          &w->County(),
                &w->PostCode(),     &w->Country(),    &w->KindleEmail(),   &w->SameAddress(),
                &w->HouseNumName2(), &w->StreetName2()};
    }
    std::vector<fw::RectControl*> LeftEnabled() const {
        return {&w->NameTitle(), &w->FirstName(),   &w->Surname(),     &w->Town2(),      &w->County2(),
                &w->PostCode2(), &w->Country2(),    &w->OrderCheck1(), &w->OrderCheck2(), &w->HelpButton(),
                &w->ONextButton(), &w->Image1()};
    }
    void ExpectEnabled(const std::vector<fw::RectControl*>& controls, bool enabled) {
        for (fw::RectControl* control : controls)
            EXPECT_EQ(control->Enabled(), enabled) << control->Name().toStdString();
    }
};

// A line of the help as shown: centred, and bold throughout.
struct LineLook {
    bool centred;
    bool bold;
};

LineLook LookOf(const fw::TextArea& panel, int line) {
    const QTextBlock block = panel.Document()->findBlockByNumber(line);
    // A block's length counts its paragraph separator, so an empty line has length 1. Without this
    // start value a line with no fragments would pass as bold, since the loop would never run.
    bool bold = block.length() > 1;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        bold = bold && it.fragment().charFormat().fontWeight() == QFont::Bold;
    return {bool(block.blockFormat().alignment() & Qt::AlignHCenter), bold};
}

TEST_F(HelpPanelTest, TwoClicksOpenAndCloseTheHelp) {
    w->Town().SetText(QStringLiteral("Leeds"));
    fw::TextArea& panel = w->InfoPanel();
    const QString text = panel.Text();

    Click(w->HelpButton());
    ASSERT_TRUE(panel.isVisible());
    // 629 less 416 is odd: the half goes away from zero.
    EXPECT_EQ(QPoint(panel.Left(), panel.Top()), QPoint(107, 250));
    // Line numbers count from 0, so the headings are the first and the eleventh line.
    for (int line : {0, 10}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(LookOf(panel, line).centred);
        EXPECT_TRUE(LookOf(panel, line).bold);
    }
    for (int line : {2, 9, 12, 13, 15}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(LookOf(panel, line).centred);
        EXPECT_FALSE(LookOf(panel, line).bold);
    }
    EXPECT_EQ(panel.SelLength(), 0) << "nothing stays selected";
    EXPECT_EQ(panel.Text(), text) << "the styling leaves the text alone";
    ExpectEnabled(Covered(), false);
    ExpectEnabled(LeftEnabled(), true);
    EXPECT_EQ(w->Town().Text(), QStringLiteral("Leeds"));

    Click(w->HelpButton());
    EXPECT_FALSE(panel.isVisible());
    ExpectEnabled(Covered(), true);
    ExpectEnabled(LeftEnabled(), true);
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));
}

TEST_F(HelpPanelTest, HelpIsCentredAgainAtEachOpening) {
    struct Case {
        const char* name;
        // The panel is 416 by 334. Width 631 leaves 215, half of it 107.5, giving 108; height 835
        // leaves 501, giving 251. Rounding halves to even would give 250 there.
        int width, height;
        QPoint place;
    } cases[] = {
        {"the open form", 629, 834, {107, 250}},
        {"an even difference", 630, 834, {107, 250}},
        {"a half upwards", 631, 835, {108, 251}},
        {"a wider form", 1000, 600, {292, 133}},
    };
    fw::TextArea& panel = w->InfoPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->SetWidth(c.width);
        w->SetHeight(c.height);
        ASSERT_EQ(QSize(w->Width(), w->Height()), QSize(c.width, c.height));
        // The handler is called directly, so the case does not depend on where the button lies in
        // the resized window.
        w->HelpButton_MouseDown(w->HelpButton(), 0, 0);
        EXPECT_EQ(QPoint(panel.Left(), panel.Top()), c.place);
        EXPECT_TRUE(LookOf(panel, 0).bold);
        EXPECT_TRUE(LookOf(panel, 10).bold);
        w->HelpButton_MouseDown(w->HelpButton(), 0, 0);
        // A panel still open here would be closed by the next case's first call, and every later
        // case would be out of step.
        ASSERT_FALSE(panel.Visible());
    }
}

TEST_F(HelpPanelTest, HelpWithoutTheSecondHeadingStylesTheFirstAlone) {
    fw::TextArea& panel = w->InfoPanel();
    QString text = panel.Text();
    text.replace(QStringLiteral("How to Allow Books From"), QStringLiteral("Allowing Books From"));
    panel.SetText(text);

    Click(w->HelpButton());
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(LookOf(panel, 0).bold);
    EXPECT_TRUE(LookOf(panel, 0).centred);
    EXPECT_FALSE(LookOf(panel, 10).bold);
    EXPECT_FALSE(LookOf(panel, 10).centred);
    ExpectEnabled(Covered(), false);
}

TEST_F(HelpPanelTest, HelpNamesTheApprovedSenderDomainOfTheSettings) {
    // Index 13 is the fourteenth line; value gives an empty string if the text is shorter, so the
    // comparison fails without a crash.
    const auto line14 = [this] { return w->InfoPanel().Text().split('\r').value(13); };
    EXPECT_EQ(line14(), QStringLiteral("2. Enter \"@") + fw::Settings::ApprovedSenderDomain() +
                            QStringLiteral("\" into the box which appears and clik \"Add Address\""));

    const TempSettings settings({{QStringLiteral("ApprovedSenderDomain"), QStringLiteral("books.example.net")}});
    // The form is opened anew while the temporary settings are in force, because the first window
    // was built before them.
    Open();
    EXPECT_EQ(line14(), QStringLiteral("2. Enter \"@books.example.net\" into the box which appears and clik "
                                       "\"Add Address\""));
}

} // namespace
} // namespace order_tests
