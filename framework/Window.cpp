#include "framework/Window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "framework/Application.h"
#include "framework/InputGuard.h"
#include "framework/Text.h"

namespace fw {

namespace {
QMap<QString, Window*>& Implicit() {
    static QMap<QString, Window*> windows;
    return windows;
}
std::vector<Window*>& Open() {
    static std::vector<Window*> windows;
    return windows;
}

// The frame of the window that the window system showed last: until a window is shown its own
// frame is not known (an X11 window manager frames it only then), and the program's windows
// have frames alike.
QMargins& LastFrame() {
    static QMargins frame;
    return frame;
}

// What the window's controls lie on: the window's background under them.
class Surface final : public QWidget {
public:
    explicit Surface(Window* window) : QWidget(window), window_(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const Color back = window_->BackColor();
        painter.fillRect(rect(), QColor(back.r, back.g, back.b));
    }

private:
    Window* window_;
};

// Qt's rectangles overflow near the int limits: a position is held within what a widget can take.
int WindowPosition(int position) { return std::clamp(position, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

// Where a frame of `frame` goes: centred on the area, its top never above the area's.
QPoint CentredFrame(const QRect& area, QSize frame) {
    const int left = area.x() + ToInt32((double(area.width()) - frame.width()) / 2.0);
    const int top = area.y() + ToInt32((double(area.height()) - frame.height()) / 2.0);
    return QPoint(WindowPosition(left), WindowPosition(std::max(top, area.y())));
}

// The main screen less its panels and docks; a screen size that tests set stands for the
// whole of a screen of that size.
QRect AvailableArea() {
    const ScreenSize size = Screen(0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->size() == QSize(size.Width, size.Height)) return screen->availableGeometry();
    return QRect(0, 0, size.Width, size.Height);
}

// The room that a scroll bar of the view takes across.
int ScrollBarThickness(const QScrollArea& view) {
    return std::max(view.verticalScrollBar()->sizeHint().width(), view.horizontalScrollBar()->sizeHint().height());
}
} // namespace

WindowFit FitWindow(const QRect& area, QSize content, const QMargins& frame, int bar) {
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                     std::max(1, area.height() - frame.top() - frame.bottom()));
    WindowFit fit;
    fit.verticalBar = content.height() > room.height();
    fit.horizontalBar = content.width() > room.width();
    // A scroll bar takes room from the other side.
    if (fit.verticalBar && !fit.horizontalBar) fit.horizontalBar = content.width() + bar > room.width();
    if (fit.horizontalBar && !fit.verticalBar) fit.verticalBar = content.height() + bar > room.height();
    fit.size = QSize(std::min(content.width() + (fit.verticalBar ? bar : 0), room.width()),
                     std::min(content.height() + (fit.horizontalBar ? bar : 0), room.height()));
    fit.frameTopLeft = CentredFrame(area, fit.size.grownBy(frame));
    return fit;
}

QPoint KeepFrameInArea(const QRect& area, QPoint inside, const QMargins& frame) {
    return QPoint(std::max(inside.x(), area.x() + frame.left()), std::max(inside.y(), area.y() + frame.top()));
}

namespace ImplicitWindows {
Window* Get(const QString& className) { return Implicit().value(className, nullptr); }
void Set(const QString& className, Window* window) { Implicit().insert(className, window); }
void Remove(const QString& className, const Window* window) {
    auto it = Implicit().find(className);
    if (it != Implicit().end() && it.value() == window) Implicit().erase(it);
}
void Clear() { Implicit().clear(); }
} // namespace ImplicitWindows

std::vector<Window*> AllWindows() { return Open(); }

Window::Window() : QWidget(nullptr), content_(new Surface(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    content_->resize(size());
    Open().push_back(this);
}

Window::~Window() {
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    ImplicitWindows::Remove(objectName(), this);
}

void Window::Build() {
    Layout();
    CreateControls();
    {
        // A failing Open reaches the accessor, which unregisters the window.
        HandlerScope open;
        Event_Open();
    }
    // Shown after Open, never while it is built.
    if (designVisible_ && !closed_) Show();
}

int Window::Left() const { return geometry().x(); }
int Window::Top() const { return geometry().y(); }
int Window::Width() const { return content_->width(); }
int Window::Height() const { return content_->height(); }

void Window::SetLeft(int left) {
    positionSet_ = true;
    QRect g = geometry();
    g.moveLeft(WindowPosition(left));
    setGeometry(FrameInArea(g));
}

void Window::SetTop(int top) {
    positionSet_ = true;
    QRect g = geometry();
    g.moveTop(WindowPosition(top));
    setGeometry(FrameInArea(g));
}

QRect Window::FrameInArea(QRect inside) const {
    // Until the frame is known the title bar's height is not: the place is held once it is.
    if (frameKnown_) inside.moveTopLeft(KeepFrameInArea(AvailableArea(), inside.topLeft(), Frame()));
    return inside;
}

void Window::SetWidth(int w) { SetContentSize(QSize(w, Height())); }
void Window::SetHeight(int h) { SetContentSize(QSize(Width(), h)); }

void Window::SetContentSize(QSize size) {
    if (resizeable_) {
        // The user sizes such a window; its controls lie on the whole of it.
        resize(size);
        content_->resize(this->size());
        return;
    }
    content_->resize(size);
    if (placed_) FitToScreen();
    else setFixedSize(size);
}

void Window::Show() {
    if (closed_) return;
    // Placed at the first showing only; fitted to the screen at each.
    const bool place = !placed_ && placement_ == 0 && !positionSet_;
    placed_ = true;
    if (place) PlaceByDefault();
    else FitToScreen();
    // Brought to view as it is: only a minimised state is left. A window that was on screen
    // already is raised; one being mapped comes up on top anyway.
    const bool onScreen = isVisible();
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (onScreen) raise();
    activateWindow();
}

WindowFit Window::FitToScreen() {
    const QRect area = AvailableArea();
    assumedFrame_ = Frame();
    if (resizeable_) {
        WindowFit fit;
        fit.size = size();
        fit.frameTopLeft = CentredFrame(area, fit.size.grownBy(assumedFrame_));
        return fit;
    }
    const QSize content = content_->size();
    WindowFit fit = FitWindow(area, content, assumedFrame_, 0);
    if ((fit.horizontalBar || fit.verticalBar) && !scroller_) {
        // From now on the controls show in a view that scrolls.
        QWidget* focused = focusWidget();
        scroller_ = new QScrollArea(this);
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setGeometry(rect());
        scroller_->setWidget(content_);
        content_->setAutoFillBackground(false);
        scroller_->show();
        if (focused) focused->setFocus();
        // The wheel turned over a combo box scrolls the view, unless the box has the focus.
        for (Control* control : controls_)
            if (auto* box = dynamic_cast<ComboBox*>(control)) box->Widget()->installEventFilter(this);
    }
    if (scroller_) {
        fit = FitWindow(area, content, assumedFrame_, ScrollBarThickness(*scroller_));
        scroller_->setHorizontalScrollBarPolicy(fit.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scroller_->setVerticalScrollBarPolicy(fit.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    setFixedSize(fit.size);
    return fit;
}

void Window::ScrollIntoView(int left, int top, int width, int height) {
    if (!scroller_) return;
    const QSize view = scroller_->viewport()->size();
    // The end in view, then the start, so that the start wins where both cannot be.
    const auto bring = [](QScrollBar& bar, int start, int length, int room) {
        int value = bar.value();
        if (start + length > value + room) value = start + length - room;
        if (start < value) value = start;
        bar.setValue(value);
    };
    bring(*scroller_->horizontalScrollBar(), left, width, view.width());
    bring(*scroller_->verticalScrollBar(), top, height, view.height());
}

void Window::PlaceByDefault() {
    placedByDefault_ = true;
    // move() places the frame, so the title bar is what the top bound holds.
    const QPoint place = FitToScreen().frameTopLeft;
    move(place);
}

QMargins Window::Frame() const {
    const QWindow* handle = windowHandle();
    if (!frameKnown_ || !handle) return LastFrame();
    return handle->frameMargins();
}

void Window::FrameKnown() {
    frameKnown_ = true;
    const QMargins frame = Frame();
    LastFrame() = frame;
    // Fitted and placed for another frame: done again for this one, before the window is drawn.
    if (frame != assumedFrame_) {
        if (placedByDefault_ && !positionSet_) PlaceByDefault();
        else FitToScreen();
    }
    // A place that the program gave before the frame was known may put the title bar above
    // the area.
    const QRect kept = FrameInArea(geometry());
    if (kept != geometry()) setGeometry(kept);
}

void Window::Hide() { hide(); }

void Window::Close() {
    if (closed_) return;
    if (HandlerRunning()) {
        // Wait until the running handler has returned.
        AfterHandler<&Window::Close>(this);
        return;
    }
    RunClose();
}

void Window::RunClose() {
    closed_ = true;
    RunCloseEvent([this] { Event_Close(); });
    ImplicitWindows::Remove(objectName(), this);
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    hide();
    deleteLater();
    // Closing the last visible window ends the run.
    if (std::none_of(open.begin(), open.end(), [](Window* w) { return w->isVisible(); })) LastWindowClosed();
}

void CloseEveryWindowNow() {
    // A Close event may close another window: each one runs once.
    for (Window* window : AllWindows())
        if (!window->closed_) window->RunClose();
}

void Window::closeEvent(QCloseEvent* event) {
    // The close box: the window goes the same way as Close().
    event->ignore();
    Close();
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The frame is known once the window system has shown the window.
        if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
        // A screen whose free area changes refits the window to it.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::availableGeometryChanged, this, [this] {
                if (placed_ && !closed_) FitToScreen();
            });
        // The first Activate comes after Open, once the window is on screen, outside Qt's
        // own activation so that a modal box it shows stands over the window.
        QTimer::singleShot(0, this, [this] { Activate(); });
    }
}

void Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimised is still visible; hidden by the program, it may have been the last on view.
    if (!event->spontaneous()) WindowHidden();
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shownOnce_)
        QTimer::singleShot(0, this, [this] { Activate(); });
}

void Window::Activate() {
    if (closed_) return;
    if (HandlerRunning()) {
        // An activation that falls while a handler runs comes once the handler has returned.
        AfterHandler<&Window::Activate>(this);
        return;
    }
    RunHandler([this] { Event_Activate(); });
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (scroller_) scroller_->setGeometry(rect());
    else if (resizeable_) content_->resize(size());
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box && !box->hasFocus()) {
            // Passed on to the view, the box's choice kept.
            event->ignore();
            return true;
        }
    }
    if (!frameKnown_ && event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        FrameKnown();
    return QWidget::eventFilter(watched, event);
}

bool Window::OnView(const QWidget* widget) const {
    // The control that holds the widget, in window coordinates, cut by the panels it lies on.
    const QWidget* holder = widget;
    while (holder && holder != this && !dynamic_cast<const RectControl*>(holder)) holder = holder->parentWidget();
    const auto* control = dynamic_cast<const RectControl*>(holder);
    if (!control) return true;
    QRect place(control->Left(), control->Top(), control->Width(), control->Height());
    for (const RectControl* panel = control->ParentControl(); panel; panel = panel->ParentControl())
        place &= QRect(panel->Left(), panel->Top(), panel->Width(), panel->Height());
    return place.intersects(QRect(0, 0, Width(), Height()));
}

QWidget* Window::NextFocusOnView(QWidget* current, bool next) const {
    // Qt's own walk of the focus chain, which also skips the controls that are not on view.
    const Qt::FocusPolicy wanted =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    QWidget* chosen = nullptr;
    for (QWidget* test = current->nextInFocusChain(); test && test != current; test = test->nextInFocusChain()) {
        QWidget* proxy = test->focusProxy();
        while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
        QWidget* taker = proxy ? proxy : test;
        const Qt::FocusPolicy policy = taker->isEnabled() ? taker->focusPolicy() : Qt::NoFocus;
        // A compound control is entered once: not again through its inner part.
        const bool inner = proxy && (next ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        if ((policy & wanted) != wanted || inner || test->window() != this || !test->isVisibleTo(this) ||
            !test->isEnabled() || taker == current || !OnView(test))
            continue;
        chosen = test;
        // Backwards, the last one found before coming round again.
        if (next) break;
    }
    return chosen;
}

void Window::SettleFocus() {
    QWidget* focus = focusWidget();
    if (!focus || focus == this || (focus->isVisibleTo(this) && focus->isEnabled())) return;
    if (QWidget* chosen = NextFocusOnView(focus, true)) chosen->setFocus(Qt::TabFocusReason);
    else focus->clearFocus();
}

bool Window::focusNextPrevChild(bool next) {
    QWidget* current = focusWidget() ? focusWidget() : this;
    if (current != this && !current->isVisibleTo(this) && HandlerRunning()) {
        // The control that held the focus has been hidden by a handler, which may yet bring
        // other controls into view: the focus moves on once it has returned.
        AfterHandler<&Window::SettleFocus>(this);
        return true;
    }
    QWidget* chosen = NextFocusOnView(current, next);
    if (!chosen) return false;
    chosen->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Window::AddControl(const QString& name, Control* control) {
    control->name_ = name;
    control->window_ = this;
    controls_.push_back(control);
    if (!dynamic_cast<QObject*>(control) || !dynamic_cast<QWidget*>(control))
        ownedControls_.emplace_back(control);
}

Control* Window::ControlByName(const QString& name) const {
    for (Control* control : controls_)
        if (control->Name() == name) return control;
    return nullptr;
}

Control* Window::ControlByNameIndex(const QString& name, int index) const {
    for (Control* control : controls_)
        if (control->Name() == name && control->Index() == index) return control;
    return nullptr;
}

void Window::ApplyWindowRecord(const QByteArray& bytes) {
    const auto record = DecodeRecord(bytes);
    if (!record) throw std::invalid_argument("malformed window record");
    int w = width(), h = height();
    int minW = 0, minH = 0, maxW = QWIDGETSIZE_MAX, maxH = QWIDGETSIZE_MAX;
    bool closeButton = true, minimizeButton = true, maximizeButton = true;
    for (const PropertyEntry& e : *record) {
        const QByteArray& k = e.key;
        if (k == "Placement") placement_ = std::get<int32_t>(e.value);
        else if (k == "Width") w = std::get<int32_t>(e.value);
        else if (k == "Height") h = std::get<int32_t>(e.value);
        else if (k == "MinWidth") minW = std::get<int32_t>(e.value);
        else if (k == "MinHeight") minH = std::get<int32_t>(e.value);
        else if (k == "MaxWidth") maxW = std::min<int>(std::get<int32_t>(e.value), QWIDGETSIZE_MAX);
        else if (k == "MaxHeight") maxH = std::min<int>(std::get<int32_t>(e.value), QWIDGETSIZE_MAX);
        else if (k == "BackColor") backColor_ = std::get<Color>(e.value);
        else if (k == "Title") setWindowTitle(std::get<QString>(e.value));
        else if (k == "Visible") designVisible_ = std::get<bool>(e.value);
        else if (k == "Resizeable") resizeable_ = std::get<bool>(e.value);
        else if (k == "CloseButton") closeButton = std::get<bool>(e.value);
        else if (k == "MinimizeButton") minimizeButton = std::get<bool>(e.value);
        else if (k == "MaximizeButton") maximizeButton = std::get<bool>(e.value);
        // Frame, Composite, FullScreen, MenuBarVisible, LiveResize, MacProcID and
        // HasBackColor mean nothing more here.
    }
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (closeButton) flags |= Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton && resizeable_) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (resizeable_) {
        setMinimumSize(minW, minH);
        setMaximumSize(maxW, maxH);
    }
    SetContentSize(QSize(w, h));
}

} // namespace fw
