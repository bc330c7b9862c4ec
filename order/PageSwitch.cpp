#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"

namespace {

int Length(const fw::TextField& field) { return fw::Len(field.Text()); }
int Length(const fw::ComboBox& box) { return fw::Len(box.Text()); }

bool KindleAddressFails(const OrderWindow& w) {
    const QString address = w.KindleEmail().Text();
    return fw::InStr(address, QStringLiteral(".")) == 0 || fw::Len(address) < 6 ||
           fw::InStr(address, QStringLiteral("@")) == 0;
}

// The first page's checks in the order they run; the first that fails is the one reported.
struct PageCheck {
    bool (*fails)(const OrderWindow&);
    const char* message;
};

const PageCheck kPageChecks[] = {
    {[](const OrderWindow& w) { return !w.OrderCheck1().Value() && !w.OrderCheck2().Value(); },
     "Please select and item to order"},
    {[](const OrderWindow& w) { return w.OrderCheck2().Value() && KindleAddressFails(w); },
     "Please a valid Kindle email address to deliver your eBook to"},
    {[](const OrderWindow& w) {
         return Length(w.NameTitle()) < 2 || Length(w.FirstName()) < 3 || Length(w.Surname()) < 2;
     },
     "Please enter a valid name"},
    {[](const OrderWindow& w) { return Length(w.HouseNumName()) == 0; },
     "Please enter valid delivery address house number or name"},
    {[](const OrderWindow& w) { return Length(w.StreetName()) < 4; },
     "Please enter a valid delivery address street name"},
    {[](const OrderWindow& w) { return Length(w.Town()) < 3; }, "Please enter a valid delivery address town"},
    {[](const OrderWindow& w) { return Length(w.PostCode()) < 6; },
     "Please enter a valid delivery address post code"},
    {[](const OrderWindow& w) { return Length(w.Country()) < 4; },
     "Please enter a valid delivery address country"},
    {[](const OrderWindow& w) { return Length(w.HouseNumName2()) == 0; },
     "Please enter valid billing address house number or name"},
    {[](const OrderWindow& w) { return Length(w.StreetName2()) < 4; },
     "Please enter a valid billing address street name"},
    {[](const OrderWindow& w) { return Length(w.Town2()) < 3; }, "Please enter a valid billing address town"},
    {[](const OrderWindow& w) { return Length(w.PostCode2()) < 6; },
     "Please enter a valid billing address post code"},
    {[](const OrderWindow& w) { return Length(w.Country2()) < 4; },
     "Please enter a valid billing address country"},
};

} // namespace

bool OrderWindow::ONextButton_MouseDown(fw::Canvas&, int, int) {
    bool failed = false;
    for (const PageCheck& check : kPageChecks) {
        if (check.fails(*this)) {
            fw::MsgBox(QString::fromUtf8(check.message));
            failed = true;
            break;
        }
    }
    if (failed) return false;

    // The help belongs to page 1, where its button is: it goes with the page.
    if (InfoPanel().Visible()) CloseHelp();

    // The payment page takes page 1's place, and Submit the next button's.
    OrderPanel1().SetVisible(false);
    OrderPanel2().SetLeft(OrderPanel1().Left());
    SubmitPanel().SetLeft(IMage2().Left());
    OrderPanel2().SetTop(OrderPanel1().Top());
    OrderPanel2().SetVisible(true);
    Submit().SetLeft(ONextButton().Left());
    // The moved page reaches two rows lower than page 1, into the cross's top rows; the cross
    // stays over it.
    Image1().BringToFront();
    // On a screen lower than the form, the view was scrolled down to the next button: the
    // payment page shows from its top.
    const fw::Canvas& page = OrderPanel2();
    ScrollIntoView(page.Left(), page.Top(), page.Width(), page.Height());
    return false;
}

bool OrderWindow::Image1_MouseDown(fw::Canvas&, int, int) {
    // The Close event saves the customer's details.
    Order().Close();
    return false;
}
