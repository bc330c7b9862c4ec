// The next button's thirteen checks of page 1, each reported by its message, the page switch
// when all pass, and the cross that closes the form on either page; what the switch does to an
// open help, to the Tab key's round and to the cross's place on top.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <string>
#include <gtest/gtest.h>

#include "OrderFixture.h"
#include "support/ScrollView.h"

namespace order_tests {
namespace {

// What the user has put on page 1.
struct PageOne {
    // The defaults pass every check with nothing to spare: title 2 characters, first name 3,
    // surname 2, house 1, street 4, town 3, post code 6 with its space, country 4. A case that
    // shortens one of them by a character therefore fails that check alone.
    bool paperback = true;
    bool ebook = false;
    // Empty is accepted as long as the e-book is not ordered.
    QString kindle;
    QString title = QStringLiteral("Mr");
    QString first = QStringLiteral("Tom");
    QString surname = QStringLiteral("Ng");
    QString house = QStringLiteral("7");
    QString street = QStringLiteral("Mill");
    QString town = QStringLiteral("Ely");
    // No check covers the counties, so they pass both empty and filled.
    QString county;
    QString postCode = QStringLiteral("CB74 5");
    QString country = QStringLiteral("Chad");
    QString house2 = QStringLiteral("7");
    QString street2 = QStringLiteral("Mill");
    QString town2 = QStringLiteral("Ely");
    QString county2;
    QString postCode2 = QStringLiteral("CB74 5");
    QString country2 = QStringLiteral("Chad");
};

// Page 1 with the items given and every entry empty.
PageOne Blank(bool paperback, bool ebook) {
    PageOne p;
    p.paperback = paperback, p.ebook = ebook;
    // Every text member must be listed here. One left out would keep its passing default, and the
    // cases that rely on all later checks failing too would no longer prove which check comes
    // first.
    for (QString* text : {&p.kindle, &p.title, &p.first, &p.surname, &p.house, &p.street, &p.town, &p.county,
                          &p.postCode, &p.country, &p.house2, &p.street2, &p.town2, &p.county2, &p.postCode2,
                          &p.country2})
        text->clear();
    return p;
}

// Fills page 1, moves between the pages and asks which page or control is on view. The helpers
// assert fatally, which in GoogleTest leaves only the helper itself, so a caller that must not go
// on wraps the call in ASSERT_NO_FATAL_FAILURE.
class PageSwitchTest : public OpenOrderTest {
protected:
    // A row of the list is chosen by its text; any other text shows as typed.
    static void Choose(fw::ComboBox& box, const QString& text) {
        box.SetText(text);
        ASSERT_EQ(box.Text(), text);
    }
    void Tick(fw::CheckBox& box, bool ticked) {
        // A click turns the tick over, so a box that already has the wanted state must be left
        // alone.
        if (box.Value() != ticked) Click(box);
        ASSERT_EQ(box.Value(), ticked);
    }
    // SameAddress is not touched: the billing fields are set one by one, so a case can spoil a
    // billing entry while its delivery twin stays valid.
    void Fill(const PageOne& p) {
        Tick(w->OrderCheck1(), p.paperback);
        Tick(w->OrderCheck2(), p.ebook);
        w->KindleEmail().SetText(p.kindle);
        Choose(w->NameTitle(), p.title);
        w->FirstName().SetText(p.first);
        w->Surname().SetText(p.surname);
        w->HouseNumName().SetText(p.house);
        w->StreetName().SetText(p.street);
        w->Town().SetText(p.town);
        w->County().SetText(p.county);
        w->PostCode().SetText(p.postCode);
        Choose(w->Country(), p.country);
        w->HouseNumName2().SetText(p.house2);
        w->StreetName2().SetText(p.street2);
        w->Town2().SetText(p.town2);
        w->County2().SetText(p.county2);
        w->PostCode2().SetText(p.postCode2);
        Choose(w->Country2(), p.country2);
    }
    // Opens the form anew on page 1, or with page 1 filled and passed on the payment page.
    void OpenOnPage(bool paymentPage) {
        Open();
        if (!paymentPage) return;
        Fill(PageOne{});
        Click(w->ONextButton());
        // If page 1 did not pass, the caller would go on testing the wrong page, hence the fatal
        // check.
        ASSERT_FALSE(OnPageOne());
    }
    // All three signs must hold, so a false answer shows only that at least one has changed. The
    // exact places after the switch are checked in PassingClickPutsThePaymentPageInPageOnesPlace.
    bool OnPageOne() const {
        return w->OrderPanel1().Visible() && w->OrderPanel2().Left() == 639 && w->Submit().Left() == 1119;
    }
    // The name of the control that a point of the window shows, by the widgets' hit test.
    std::string NameAt(QPoint point) const {
        // In the window's own coordinates, also where the form shows in a scrolling view.
        for (QWidget* widget = w->Content()->childAt(point); widget; widget = widget->parentWidget())
            if (auto* control = dynamic_cast<fw::Control*>(widget)) return control->Name().toStdString();
        // Reached when no child lies at the point, or when neither the widget found nor its
        // parents are a control. The climb is needed because the hit may be a widget inside a
        // control.
        return "nothing";
    }
};

// The control that has the keyboard focus.
QString FocusName() {
    // The focus may sit on an inner widget, so the search climbs to the control that holds it.
    // With no focus at all the loop is skipped.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (auto* control = dynamic_cast<fw::Control*>(widget)) return control->Name();
    return QStringLiteral("nothing");
}

// The texts stand in the order of the page's checks. Title, first name and surname share kName, so
// a case for one of these must leave the other two valid to show which entry was refused.
const char* const kItem = "Please select and item to order";
const char* const kKindle = "Please a valid Kindle email address to deliver your eBook to";
const char* const kName = "Please enter a valid name";
const char* const kHouse = "Please enter valid delivery address house number or name";
const char* const kStreet = "Please enter a valid delivery address street name";
const char* const kTown = "Please enter a valid delivery address town";
const char* const kPostCode = "Please enter a valid delivery address post code";
const char* const kCountry = "Please enter a valid delivery address country";
const char* const kHouse2 = "Please enter valid billing address house number or name";
const char* const kStreet2 = "Please enter a valid billing address street name";
const char* const kTown2 = "Please enter a valid billing address town";
const char* const kPostCode2 = "Please enter a valid billing address post code";
const char* const kCountry2 = "Please enter a valid billing address country";

TEST_F(PageSwitchTest, FirstFailingCheckIsReportedAndPageOneStays) {
    struct Case {
        const char* name;
        // Changes a page that would otherwise pass. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*change)(PageOne&);
        const char* message; // nullptr: every check passes
    } cases[] = {
        {"the shortest entries that pass", [](PageOne&) {}, nullptr},
        {"no item, the rest empty", [](PageOne& p) { p = Blank(false, false); }, kItem},
        {"e-book, the rest empty", [](PageOne& p) { p = Blank(false, true); }, kKindle},
        {"paperback, the rest empty", [](PageOne& p) { p = Blank(true, false); }, kName},
        {"paperback alone needs no Kindle address", [](PageOne& p) { p.kindle.clear(); }, nullptr},
        {"Kindle address of six", [](PageOne& p) { p.ebook = true, p.kindle = "a@b.cd"; }, nullptr},
        {"Kindle address of five", [](PageOne& p) { p.ebook = true, p.kindle = "a@b.c"; }, kKindle},
        {"Kindle address without a full stop", [](PageOne& p) { p.ebook = true, p.kindle = "ann@kind"; }, kKindle},
        {"Kindle address without an at sign", [](PageOne& p) { p.ebook = true, p.kindle = "ann.kind"; }, kKindle},
        {"e-book alone with an address", [](PageOne& p) { p.paperback = false, p.ebook = true, p.kindle = "a@b.cd"; }, nullptr},
        {"no title", [](PageOne& p) { p.title.clear(); }, kName},
        {"a typed title of one", [](PageOne& p) { p.title = "D"; }, kName},
        {"a typed title of two", [](PageOne& p) { p.title = "Dr"; }, nullptr},
        {"first name of two", [](PageOne& p) { p.first = "Jo"; }, kName},
        {"surname of one", [](PageOne& p) { p.surname = "N"; }, kName},
        {"no house", [](PageOne& p) { p.house.clear(); }, kHouse},
        {"street of three", [](PageOne& p) { p.street = "Elm"; }, kStreet},
        {"town of two", [](PageOne& p) { p.town = "Ab"; }, kTown},
        {"post code of five", [](PageOne& p) { p.postCode = "CB745"; }, kPostCode},
        {"post code of four", [](PageOne& p) { p.postCode = "CB74"; }, kPostCode},
        {"no country", [](PageOne& p) { p.country.clear(); }, kCountry},
        {"a typed country of three", [](PageOne& p) { p.country = "UAE"; }, kCountry},
        {"no billing house", [](PageOne& p) { p.house2.clear(); }, kHouse2},
        {"billing street of three", [](PageOne& p) { p.street2 = "Elm"; }, kStreet2},
        {"billing town of two", [](PageOne& p) { p.town2 = "Ab"; }, kTown2},
        {"billing post code of five", [](PageOne& p) { p.postCode2 = "CB745"; }, kPostCode2},
        {"no billing country", [](PageOne& p) { p.country2.clear(); }, kCountry2},
        {"the earlier of two failures", [](PageOne& p) { p.street.clear(), p.town2.clear(); }, kStreet},
        {"counties filled", [](PageOne& p) { p.county = "Cambs", p.county2 = "Cambs"; }, nullptr},
        {"longer entries", [](PageOne& p) {
             // These entries go well past the minimum lengths and bring in a hyphen, a slash,
             // spaces and a comma, none of which may be refused.
             p.title = "Dame", p.first = "Annabel", p.surname = "Ng-Smith", p.house = "Flat 3/B";
             p.street = "High Street", p.postCode = "SW1A 1AA", p.country = "United Kingdom";
             p.country2 = "Congo, Democratic Republic of the";
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own form: a passing case leaves the payment page on view, and
        // entries stay after a refused one.
        Open();
        PageOne page;
        c.change(page);
        Fill(page);
        // The box must be scripted before the click, since it comes up while the click is handled.
        // Where nothing is scripted, a box that appears fails the test, which is how the passing
        // cases prove that no message came.
        if (c.message) boxes.Expect(c.message);
        Click(w->ONextButton());
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(OnPageOne(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(w->FirstName().Text(), page.first) << "entries are kept";
        }
    }
}

TEST_F(PageSwitchTest, PassingClickPutsThePaymentPageInPageOnesPlace) {
    Fill(PageOne{});
    // Taken before the click, to show afterwards that the item rows did not move with the page.
    const QPoint tick(w->OrderCheck1().Left(), w->OrderCheck1().Top());
    Click(w->ONextButton());

    EXPECT_FALSE(w->OrderPanel1().Visible());
    EXPECT_FALSE(w->FirstName().isVisible());
    EXPECT_TRUE(w->OrderPanel2().Visible());
    // The panel goes from left 639 to 20, which is 619 to the left, and Submit makes the same move
    // from 1119 to 500.
    EXPECT_EQ(QPoint(w->OrderPanel2().Left(), w->OrderPanel2().Top()), QPoint(20, 188));
    EXPECT_EQ(QPoint(w->CardType().Left(), w->CardType().Top()), QPoint(182, 232));
    EXPECT_EQ(QPoint(w->Check1().Left(), w->Check1().Top()), QPoint(31, 697));
    EXPECT_TRUE(w->CardNumber().isVisible());
    EXPECT_EQ(w->SubmitPanel().Left(), 31);
    EXPECT_EQ(w->Label1(28).Left(), 31);
    // The panel is put in its place by the switch but stays hidden.
    EXPECT_FALSE(w->SubmitPanel().Visible());
    EXPECT_EQ(QPoint(w->Submit().Left(), w->Submit().Top()), QPoint(500, 723));
    // The next button is neither moved, hidden nor disabled, so it shares its place with Submit
    // and only the stacking decides which of them gets a click.
    EXPECT_EQ(QPoint(w->ONextButton().Left(), w->ONextButton().Top()), QPoint(500, 723));
    EXPECT_TRUE(w->ONextButton().Visible());
    EXPECT_TRUE(w->ONextButton().Enabled());
    // The item rows stay where they are.
    EXPECT_EQ(QPoint(w->OrderCheck1().Left(), w->OrderCheck1().Top()), tick);
    EXPECT_TRUE(w->OrderCheck1().isVisible());
    EXPECT_EQ(w->Image1().Left(), 380);

    // Submit now takes the clicks where the next button stands.
    QWidget* hit = w->childAt(QPoint(550, 773));
    while (hit && !dynamic_cast<fw::Control*>(hit)) hit = hit->parentWidget();
    // The walk up ends at the nearest control, or at null when there is none, which fails the
    // comparison.
    EXPECT_EQ(hit, &w->Submit());

    // The handler run again with page 1 unchanged repeats the same settings.
    w->ONextButton_MouseDown(w->ONextButton(), 0, 0);
    // A click would now land on Submit, which is why the handler is called directly. The places
    // are set outright and not shifted, so a second run leaves the panel at 20 and does not take
    // off another 619.
    EXPECT_FALSE(w->OrderPanel1().Visible());
    EXPECT_EQ(QPoint(w->OrderPanel2().Left(), w->OrderPanel2().Top()), QPoint(20, 188));
    EXPECT_EQ(w->SubmitPanel().Left(), 31);
    EXPECT_EQ(w->Submit().Left(), 500);
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(PageSwitchTest, CrossClosesTheFormOnEitherPage) {
    for (bool paymentPage : {false, true}) {
        SCOPED_TRACE(paymentPage ? "payment page" : "page 1");
        ASSERT_NO_FATAL_FAILURE(OpenOnPage(paymentPage));
        // The guarded pointer turns null when the window is destroyed, while w would be left
        // dangling.
        QPointer<OrderWindow> old(w);
        Click(w->Image1());
        // The close waits for the click's handler to return; then the window goes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 1000));
        EXPECT_EQ(fw::ImplicitWindows::Get(QStringLiteral("Order.Order")), nullptr);

        // The closed window is gone, so w must point to the new one before OnPageOne reads it.
        w = &Order();
        EXPECT_TRUE(OnPageOne()) << "a new form opens on page 1";
    }
}

// A laptop's screen is lower than the form: the view scrolls to the buttons at its foot.
TEST_F(PageSwitchTest, OnALaptopScreenTheButtonsAreReachedByScrolling) {
    // The screen size must be in force before the form is opened again, as the fixture has already
    // opened one on the usual screen.
    ScreenOfSize laptop(1366, 768);
    Open();
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(w->frameGeometry()));
    // These are the form's own measures, which stay whole although the frame is cut to the screen.
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(629, 834));
    ASSERT_NE(ScrollView(*w), nullptr);
    // A point in the form's coordinates: the button starts at row 723, so 70 further down is row
    // 793, below a screen of 768 rows.
    const QPoint next(w->ONextButton().Left() + 50, w->ONextButton().Top() + 70);
    EXPECT_FALSE(w->rect().contains(ShownAt(*w, next))) << "out of view until scrolled";

    // Filling comes before any scrolling, because Click takes form coordinates as window
    // coordinates and would miss a tick box in a scrolled view.
    Fill(PageOne{});
    // The wheel turned over a country box scrolls the form and leaves the country as chosen.
    TurnWheel(*w, ShownAt(*w, QPoint(w->Country().Left() + 30, w->Country().Top() + 10)));
    EXPECT_GT(ScrollView(*w)->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w->Country().Text(), QStringLiteral("Chad"));
    ASSERT_TRUE(ScrollToEnd(*w));
    ASSERT_TRUE(w->rect().contains(ShownAt(*w, next)));
    // Click would aim at the unscrolled place, so the point is first translated to where the view
    // shows it.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, ShownAt(*w, next));
    EXPECT_FALSE(OnPageOne()) << "the next button took the click";

    // Submit stands where the next button was, and the cross beside it closes the form.
    QWidget* hit = w->childAt(ShownAt(*w, next));
    while (hit && !dynamic_cast<fw::Control*>(hit)) hit = hit->parentWidget();
    EXPECT_EQ(hit, &w->Submit());
    QPointer<OrderWindow> old(w);
    const QPoint cross(w->Image1().Left() + 50, w->Image1().Top() + 70);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, ShownAt(*w, cross));
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 1000));
    // The window has been deleted, so the fixture's pointer is cleared.
    w = nullptr;
}

// A netbook's screen is lower than the form: the next button is reached at the view's foot,
// and the payment page then shows from its top, not from where the view was.
TEST_F(PageSwitchTest, OnANetbookScreenThePaymentPageShowsFromItsTop) {
    ScreenOfSize netbook(1024, 600);
    Open();
    QScrollArea* view = ScrollView(*w);
    ASSERT_NE(view, nullptr);
    // Where the view shows the form, in the window's coordinates.
    const QRect shown(view->viewport()->mapTo(w, QPoint(0, 0)), view->viewport()->size());
    const auto inView = [&](const fw::RectControl& control) {
        const QRect place(ShownAt(*w, QPoint(control.Left(), control.Top())), QSize(control.Width(), control.Height()));
        return shown.contains(place);
    };
    Fill(PageOne{});
    // The last field typed in, at the foot of page 1.
    w->Country2().Widget()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ScrollToEnd(*w));
    const QPoint next(w->ONextButton().Left() + 50, w->ONextButton().Top() + 50);
    ASSERT_TRUE(shown.contains(ShownAt(*w, next)));
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, ShownAt(*w, next));
    ASSERT_FALSE(OnPageOne());

    const fw::Label& heading = w->OrderLabel(21);
    ASSERT_EQ(heading.Text(), QStringLiteral("Payment Card details"));
    EXPECT_EQ(ShownAt(*w, QPoint(w->OrderPanel2().Left(), w->OrderPanel2().Top())).y(), shown.top())
        << "the page's top at the view's top";
    // The focus that leaves page 1 for the payment page does not move the view either.
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusName() == "Check1"; }, 1000)) << FocusName().toStdString();
    QCoreApplication::processEvents();
    for (const fw::RectControl* control : std::initializer_list<const fw::RectControl*>{
             &heading, &w->OrderTotal(), &w->CardType(), &w->CardNumber(), &w->Terms(), &w->Check1()})
        EXPECT_TRUE(inView(*control)) << control->Name().toStdString();
    EXPECT_TRUE(shown.contains(ShownAt(*w, QPoint(w->Submit().Left() + 50, w->Submit().Top() + 20))))
        << "the top of Submit can be clicked without scrolling";
}

TEST_F(PageSwitchTest, TheSwitchClosesAnOpenHelpAndGivesItsFieldsBack) {
    Fill(PageOne{});
    Click(w->HelpButton());
    ASSERT_TRUE(w->InfoPanel().Visible());
    // Confirms that the help did disable a field; otherwise the checks for enabled fields below
    // would prove nothing.
    ASSERT_FALSE(w->Town().Enabled());

    Click(w->ONextButton());
    ASSERT_FALSE(OnPageOne());
    EXPECT_FALSE(w->InfoPanel().Visible());
    EXPECT_FALSE(w->InfoPanel().isVisible());
    for (fw::RectControl* field : std::initializer_list<fw::RectControl*>{
             &w->HouseNumName(), &w->StreetName(), &w->Town(), &w->County(), &w->PostCode(), &w->Country(),
             &w->KindleEmail(), &w->SameAddress(), &w->HouseNumName2(), &w->StreetName2()})
        EXPECT_TRUE(field->Enabled()) << field->Name().toStdString();
    // Where the help stood, the payment page shows and takes the clicks.
    for (fw::RectControl* field : std::initializer_list<fw::RectControl*>{
             &w->CardNumber(), &w->ExpiryDate(), &w->CVV(), &w->EmailAddress(), &w->Terms()}) {
        const QPoint centre(field->Left() + field->Width() / 2, field->Top() + field->Height() / 2);
        // A help panel still lying on top would be named here in place of the field.
        EXPECT_EQ(NameAt(centre), field->Name().toStdString());
    }
}

TEST_F(PageSwitchTest, TheCrossTakesTheClicksOnAllItsRowsOnBothPages) {
    for (bool paymentPage : {false, true}) {
        SCOPED_TRACE(paymentPage ? "payment page" : "page 1");
        // Each round ends by closing the form, so each starts with a new one.
        ASSERT_NO_FATAL_FAILURE(OpenOnPage(paymentPage));
        if (paymentPage) {
            // The panel starts at row 188 and is 537 high, so its last row is 724. It overlaps the
            // top of the button row, which is why the cross is probed closely at its first three
            // rows.
            ASSERT_EQ(w->OrderPanel2().Top() + w->OrderPanel2().Height(), 725) << "the page reaches row 724";
        }
        const fw::Canvas& cross = w->Image1();
        for (int row : {cross.Top(), cross.Top() + 1, cross.Top() + 2, cross.Top() + 50, cross.Top() + 100})
            for (int column : {cross.Left(), cross.Left() + 50, cross.Left() + 100}) {
                SCOPED_TRACE(testing::Message() << column << ", " << row);
                EXPECT_EQ(NameAt(QPoint(column, row)), "Image1");
            }
        // Row 723 is the top row of both buttons, so this shows which of the two lies above the
        // other.
        EXPECT_EQ(NameAt(QPoint(550, 723)), paymentPage ? "Submit" : "ONextButton");
        if (paymentPage) {
            EXPECT_EQ(NameAt(QPoint(w->Check1().Left() + 5, w->Check1().Top() + 5)), "Check1");
        }

        // A click on the top row closes the form.
        QPointer<OrderWindow> old(w);
        // The reference to the cross is used here for the last time, since the click destroys the
        // window that owns it.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, QPoint(cross.Left() + 50, cross.Top()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 1000));
    }
}

TEST_F(PageSwitchTest, TabVisitsOnlyTheControlsOfThePageOnView) {
    // Tab and Shift+Tab pressed in the window: each control that takes the focus, from `first`
    // round to `first` again.
    const auto round = [this](QWidget* first, bool forward) {
        // The start is set by hand and recorded as the first name, so a complete round holds that
        // name twice, at the front and at the end.
        first->setFocus(Qt::OtherFocusReason);
        QStringList names{FocusName()};
        // The limit ends the loop if the focus never comes back to the start. Page 1 has 19 stops,
        // so 40 presses leave ample room.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(w->windowHandle(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::processEvents();
            names << FocusName();
            if (names.last() == names.first()) break;
        }
        return names;
    };
    // Because a round begins and ends with the same name, the reversed list is exactly what
    // Shift+Tab should give from the same start.
    const auto reversed = [](QStringList names) {
        std::reverse(names.begin(), names.end());
        return names;
    };

    const QStringList pageOne{"SameAddress", "NameTitle", "FirstName",   "Surname",       "HouseNumName",
                              "StreetName",  "Town",      "County",      "PostCode",      "Country",
                              "HouseNumName2", "StreetName2", "Town2",   "County2",       "PostCode2",
                              "Country2",    "KindleEmail", "OrderCheck1", "OrderCheck2", "SameAddress"};
    EXPECT_EQ(round(w->SameAddress().Widget(), true), pageOne);
    EXPECT_EQ(round(w->SameAddress().Widget(), false), reversed(pageOne));

    Fill(PageOne{});
    // The focus is put on a field that the switch is about to hide, so that it has to move.
    w->Country2().Widget()->setFocus(Qt::OtherFocusReason);
    Click(w->ONextButton());
    ASSERT_FALSE(OnPageOne());
    // The focus leaves the hidden page for the payment page's first stop.
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusName() == "Check1"; }, 1000)) << FocusName().toStdString();
    // The item boxes belong to both rounds, as their rows stay on view after the switch.
    const QStringList payment{"Check1", "CardType", "CardNumber", "ExpiryDate", "CVV",   "EmailAddress",
                              "Terms",  "OrderCheck1", "OrderCheck2", "Check1"};
    EXPECT_EQ(round(w->Check1().Widget(), true), payment);
    EXPECT_EQ(round(w->Check1().Widget(), false), reversed(payment));

    // What is typed after the Tab lands in the field on view.
    w->CVV().Widget()->setFocus(Qt::OtherFocusReason);
    // The keys go to the window and not to a given widget, so the text reaches whichever field the
    // Tab has really moved to.
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    for (char key : std::string("ann@example.com")) QTest::keyClick(w->windowHandle(), key);
    EXPECT_EQ(w->EmailAddress().Text(), QStringLiteral("ann@example.com"));
}

} // namespace
} // namespace order_tests
