/*
 * Applies design records to controls and keeps their places in window coordinates. ApplyRecord
 * hands the entries, in record order, to the virtual ApplyEntry, where a class takes its own keys
 * and passes the rest to its base. WindowOrigin converts between window coordinates and Qt's
 * parent-relative ones; the Place methods only move, while the program's setters for position also
 * raise.
 */
#include "framework/Control.h"

#include <stdexcept>

#include "framework/ControlSupport.h"
#include "framework/Window.h"

namespace fw {

void Control::ApplyRecord(const QByteArray& bytes) {
    const auto record = DecodeRecord(bytes);
    if (!record) throw std::invalid_argument("malformed property record");
    struct RecordScope {
        Control& control;
        explicit RecordScope(Control& c) : control(c) { control.BeginRecord(); }
        ~RecordScope() { control.EndRecord(); }
    } scope(*this);
    for (const PropertyEntry& entry : *record) {
        // Stored before it is applied, so ApplyEntry can already find it through RecordValue. A
        // repeated key keeps its last value.
        recordValues_.insert(entry.key, entry.value);
        ApplyEntry(entry);
    }
}

// The pointer leads into the control's own map, so use it before another record is applied.
const PropertyValue* Control::RecordValue(std::string_view key) const {
    auto it = recordValues_.constFind(QByteArray(key.data(), qsizetype(key.size())));
    return it == recordValues_.constEnd() ? nullptr : &it.value();
}

void Control::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Index") SetIndex(IntOf(entry));
}

RectControl::RectControl(Window* window) : QWidget(window ? window->Content() : nullptr) {
    // Until a record or the code says otherwise a control is visible.
    QWidget::setVisible(true);
}

// Left() of the parent adds that parent's own origin, so nesting adds up: a child at x 10 on a
// panel at 100, itself on a panel at 50, has Left 160.
QPoint RectControl::WindowOrigin() const {
    return parentControl_ ? QPoint(parentControl_->Left(), parentControl_->Top()) : QPoint(0, 0);
}

int RectControl::Left() const { return x() + WindowOrigin().x(); }
int RectControl::Top() const { return y() + WindowOrigin().y(); }

void RectControl::PlaceLeft(int left) { move(left - WindowOrigin().x(), y()); }
void RectControl::PlaceTop(int top) { move(x(), top - WindowOrigin().y()); }

void RectControl::SetLeft(int left) {
    PlaceLeft(left);
    raise();
}

void RectControl::SetTop(int top) {
    PlaceTop(top);
    raise();
}

void RectControl::SetWidth(int w) { resize(w, height()); }
void RectControl::SetHeight(int h) { resize(width(), h); }

void RectControl::SetBounds(int left, int top, int w, int h) {
    const QPoint origin = WindowOrigin();
    setGeometry(left - origin.x(), top - origin.y(), w, h);
    raise();
}

void RectControl::SetVisible(bool visible) {
    visibleFlag_ = visible;
    QWidget::setVisible(visible);
}

void RectControl::Refresh() { repaint(); }

void RectControl::SetParentControl(RectControl* parent) {
    // Read before parentControl_ changes, because Left and Top depend on it.
    const int left = Left(), top = Top();
    parentControl_ = parent;
    QWidget* host = parent ? static_cast<QWidget*>(parent) : OwnerWindow() ? OwnerWindow()->Content() : nullptr;
    setParent(host);
    PlaceLeft(left);
    PlaceTop(top);
    // setParent hides a widget; it keeps its own flag.
    QWidget::setVisible(visibleFlag_);
}

void RectControl::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Left") PlaceLeft(IntOf(entry));
    else if (k == "Top") PlaceTop(IntOf(entry));
    else if (k == "Width") SetWidth(IntOf(entry));
    else if (k == "Height") SetHeight(IntOf(entry));
    else if (k == "Visible") SetVisible(BoolOf(entry));
    else if (k == "Enabled") SetEnabled(BoolOf(entry));
    else if (k == "TabIndex") tabIndex_ = IntOf(entry);
    else if (k == "HelpTag") setToolTip(TextOf(entry));
    else if (k == "InitialParent") {
        const QString& name = TextOf(entry);
        RectControl* parent = nullptr;
        if (!name.isEmpty() && OwnerWindow()) {
            // A control without a place on the window, such as a timer, fails the cast and is
            // refused as a parent.
            parent = dynamic_cast<RectControl*>(OwnerWindow()->ControlByName(name));
            if (!parent) throw NilObjectException(("no parent control " + name).toStdString());
        }
        // Since the window place is kept, Left and Top may stand before or after InitialParent in
        // the record.
        SetParentControl(parent);
    } else Control::ApplyEntry(entry);
}

} // namespace fw
