/*
 * Toggles a help text over the order form. The panel's own visibility is the only state: a press
 * either closes the open help, or centres the panel, styles its headings and shows it. Opening
 * disables the fields beneath and closing enables them, both through one list.
 */
#include "framework/Text.h"
#include "order/OrderWindow.h"

namespace {

// Counted from the start of the panel's text, so it must change with that heading's wording.
constexpr int kFirstHeadingLength = 37;
constexpr int kCentred = 2;

// The controls under the open help, which take no input while it covers them.
void EnableCoveredFields(OrderWindow& w, bool enabled) {
    for (fw::RectControl* control : std::initializer_list<fw::RectControl*>{
             &w.HouseNumName(), &w.StreetName(), &w.Town(), &w.County(), &w.PostCode(), &w.Country(),
             &w.KindleEmail(), &w.SameAddress(), &w.HouseNumName2(), &w.StreetName2()})
        control->SetEnabled(enabled);
}

// Centres and emboldens the selected heading.
void StyleHeading(fw::TextArea& panel, int start, int length) {
    panel.SetSelStart(start);
    panel.SetSelLength(length);
    panel.SetSelAlignment(kCentred);
    panel.SetSelBold(true);
}

} // namespace

void OrderWindow::CloseHelp() {
    InfoPanel().SetVisible(false);
    EnableCoveredFields(*this, true);
}

bool OrderWindow::HelpButton_MouseDown(fw::Canvas&, int, int) {
    fw::TextArea& panel = InfoPanel();
    if (panel.Visible()) {
        CloseHelp();
        return false;
    }

    const OrderWindow& form = Order();
    panel.SetLeft(fw::ToInt32((form.Width() - panel.Width()) / 2.0));
    panel.SetTop(fw::ToInt32((form.Height() - panel.Height()) / 2.0));

    StyleHeading(panel, 0, kFirstHeadingLength);
    const QString text = panel.Text();
    const int second = fw::InStr(text, QStringLiteral("How to Allow Books From"));
    if (second > 0) {
        // The heading runs to its line's end.
        const int lineEnd = fw::InStr(second, text, QStringLiteral("\r"));
        // Found positions count from 1, selections from 0: a heading at 40 whose line ends at 64
        // selects 24 characters from 39. Without a line end it runs to the text's last character.
        const int length = (lineEnd > 0 ? lineEnd : fw::Len(text) + 1) - second;
        StyleHeading(panel, second - 1, length);
    }
    // Leaves no heading selected when the panel appears.
    panel.SetSelLength(0);

    panel.SetVisible(true);
    EnableCoveredFields(*this, false);
    return false;
}
