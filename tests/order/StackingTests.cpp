// What lies on top where the order form's moves put one control over another: Submit over
// the next button after the page switch, and the e-book help over page 1's fields.

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "OrderFixture.h"

namespace order_tests {
namespace {

// The control of the window that a point of its content shows, by the widgets' hit test.
fw::Control* ControlAt(const OrderWindow& w, QPoint point) {
    for (QWidget* widget = w.childAt(point); widget; widget = widget->parentWidget())
        if (auto* control = dynamic_cast<fw::Control*>(widget)) return control;
    return nullptr;
}

QPoint Centre(const fw::RectControl& c) { return QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2); }

std::string NameOf(const fw::Control* c) { return c ? c->Name().toStdString() : "nothing"; }

class OrderStackingTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        w = &Order();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    // The moves of the page switch, in their order.
    void SwitchPage() {
        w->OrderPanel1().SetVisible(false);
        w->OrderPanel2().SetLeft(w->OrderPanel1().Left());
        w->SubmitPanel().SetLeft(w->IMage2().Left());
        w->OrderPanel2().SetTop(w->OrderPanel1().Top());
        w->OrderPanel2().SetVisible(true);
        w->Submit().SetLeft(w->ONextButton().Left());
    }

    // Counts the presses that reach a canvas's bound handler, through the window system.
    int PressesAt(fw::Canvas& canvas, QPoint point) {
        const auto bound = canvas.MouseDown;
        int presses = 0;
        canvas.MouseDown = [&](fw::Canvas& c, int x, int y) {
            ++presses;
            return bound(c, x, y);
        };
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, point);
        canvas.MouseDown = bound;
        return presses;
    }

    OrderWindow* w = nullptr;
};

TEST_F(OrderStackingTest, OnPageOneTheNextButtonTakesTheClickAndSubmitIsOutOfReach) {
    const QPoint next = Centre(w->ONextButton());
    EXPECT_EQ(ControlAt(*w, next), &w->ONextButton()) << NameOf(ControlAt(*w, next));
    boxes.Expect("Please select and item to order"); // the blank form's first check
    EXPECT_EQ(PressesAt(w->ONextButton(), next), 1);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_FALSE(w->rect().contains(Centre(w->Submit()))) << "Submit lies beyond the shown width";
    EXPECT_EQ(ControlAt(*w, Centre(w->Image1())), &w->Image1());
}

TEST_F(OrderStackingTest, AfterThePageSwitchSubmitLiesOverTheNextButton) {
    SwitchPage();
    EXPECT_EQ(QRect(w->Submit().Left(), w->Submit().Top(), w->Submit().Width(), w->Submit().Height()),
              QRect(w->ONextButton().Left(), w->ONextButton().Top(), w->ONextButton().Width(),
                    w->ONextButton().Height()));
    const QPoint centre = Centre(w->Submit());
    ASSERT_EQ(centre, QPoint(550, 773));
    EXPECT_EQ(ControlAt(*w, centre), &w->Submit()) << NameOf(ControlAt(*w, centre));
    // Both clicks reach Submit, whose first check refuses the blank payment page.
    boxes.Expect("Please select a valid card payment type");
    boxes.Expect("Please select a valid card payment type");
    EXPECT_EQ(PressesAt(w->Submit(), centre), 1);
    EXPECT_EQ(PressesAt(w->ONextButton(), centre), 0) << "the next button lies under it";
    EXPECT_TRUE(boxes.AllShown());

    // The payment page is in view in page 1's place; its fields take the clicks there.
    EXPECT_EQ(QPoint(w->CardType().Left(), w->CardType().Top()), QPoint(182, 232));
    EXPECT_EQ(ControlAt(*w, Centre(w->CardNumber())), &w->CardNumber());
    EXPECT_EQ(ControlAt(*w, Centre(w->Check1())), &w->Check1());
    EXPECT_EQ(w->SubmitPanel().Left(), 31);
    EXPECT_FALSE(w->SubmitPanel().Visible());
}

TEST_F(OrderStackingTest, TheHelpShownOverPageOneLiesOverItsFields) {
    // Where the help button puts it: centred in the shown form.
    w->InfoPanel().SetLeft(106);
    w->InfoPanel().SetTop(250);
    w->InfoPanel().SetVisible(true);
    const QRect help(106, 250, 416, 334);
    for (fw::RectControl* field : std::initializer_list<fw::RectControl*>{
             &w->StreetName(), &w->Town(), &w->County(), &w->PostCode(), &w->Country(), &w->KindleEmail(),
             &w->HouseNumName2(), &w->StreetName2(), &w->SameAddress(), &w->OrderLabel(7)}) {
        const QRect place(field->Left(), field->Top(), field->Width(), field->Height());
        const QPoint inside = (place & help).center();
        ASSERT_TRUE(help.contains(inside)) << field->Name().toStdString();
        EXPECT_EQ(ControlAt(*w, inside), &w->InfoPanel()) << field->Name().toStdString() << " shows through";
    }
    EXPECT_EQ(ControlAt(*w, Centre(w->HelpButton())), &w->HelpButton()) << "the help button stays outside it";
    EXPECT_EQ(PressesAt(w->HelpButton(), Centre(w->HelpButton())), 1);
}

} // namespace
} // namespace order_tests
