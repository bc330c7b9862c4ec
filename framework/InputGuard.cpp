#include "framework/InputGuard.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <deque>
#include <functional>

#include "framework/Application.h"
#include "framework/Window.h"

namespace fw {

namespace {

// An event made this close after a handler's start counts as made before it, and one made in
// the millisecond of its end as made after it: the clocks agree to about a millisecond, and
// nobody answers a handler that fast.
constexpr int64_t kPrecision = 1;
// A wait this much longer than any handler's: the window system's clock was reset or wrapped.
constexpr int64_t kClockJump = 3'600'000;
// Finished handlers' times are kept this long, and this many at the most.
constexpr int64_t kSpanKept = 3'600'000;
constexpr size_t kSpansKept = 4096;

struct Span {
    int64_t begin;
    int64_t end;
};

struct GuardState {
    std::function<int64_t()> clock;
    // The window system's time less the input clock's, at its largest seen: an event is never
    // delivered before it is made, so the event that waited least tells it best.
    bool offsetKnown = false;
    int64_t offset = 0;
    bool running = false;
    int64_t runningSince = 0;
    std::deque<Span> spans; // finished handlers, oldest first
};

GuardState& State() {
    static GuardState state;
    return state;
}

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t InputClockNow() {
    const GuardState& s = State();
    return s.clock ? s.clock() : SteadyMilliseconds();
}

// When an event stamped `stamp` by the window system was made, on the input clock.
int64_t MadeAt(quint64 stamp, int64_t now) {
    GuardState& s = State();
    const int64_t lag = int64_t(stamp) - now;
    if (!s.offsetKnown || lag > s.offset || lag < s.offset - kClockJump) {
        s.offset = lag;
        s.offsetKnown = true;
    }
    return int64_t(stamp) - s.offset;
}

bool MadeDuringEarlierHandler(int64_t made) {
    const std::deque<Span>& spans = State().spans;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        if (made >= it->end) return false;
        if (made > it->begin + kPrecision) return true;
    }
    return false;
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget an event goes to: the receiver itself, the top-level widget of a window-system
// window, or the widget that owns a shortcut or an action.
QWidget* TargetWidget(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver);
    if (receiver->isWindowType()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == receiver) return top;
        return nullptr;
    }
    for (QObject* owner = receiver->parent(); owner; owner = owner->parent())
        if (owner->isWidgetType()) return static_cast<QWidget*>(owner);
    return nullptr;
}

// A program window's own widgets, and the popups (lists, menus) of its controls; not a message
// box or a dialog, even one whose parent is a program window.
bool InProgramWindow(QWidget* widget) {
    while (widget) {
        QWidget* top = widget->window();
        if (qobject_cast<Window*>(top)) return true;
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip) return false;
        widget = top->parentWidget();
    }
    return false;
}

class InputGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!IsUserInput(type) || !InProgramWindow(TargetWidget(receiver))) return false;
        const quint64 stamp = event->isInputEvent() ? static_cast<QInputEvent*>(event)->timestamp() : 0;
        const int64_t now = InputClockNow();
        const int64_t made = stamp ? MadeAt(stamp, now) : now;
        const GuardState& s = State();
        // Only a nested loop delivers input while a handler runs; input without a time of its
        // own is taken as made when it is delivered.
        const bool during = s.running ? !stamp || made > s.runningSince + kPrecision
                                      : stamp && MadeDuringEarlierHandler(made);
        if (!during && !s.running) return false;
        // A release still reaches Qt's own window, so that it forgets the pressed button; it goes
        // on to a control only as the press did.
        if (receiver->isWindowType() && type == QEvent::MouseButtonRelease) return false;
        // Accepted, so that no shortcut fires for the key either.
        if (type == QEvent::ShortcutOverride) event->accept();
        // Made before the running handler began: it comes after it, in order.
        else if (!during) QCoreApplication::postEvent(receiver, event->clone());
        return true;
    }
};

} // namespace

void InstallInputGuard() {
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedOn == app) return;
    app->installEventFilter(new InputGuard(app));
    installedOn = app;
}


void SetInputClock(std::function<int64_t()> clock) {
    GuardState& s = State();
    s.clock = std::move(clock);
    s.offsetKnown = false;
    s.spans.clear();
    s.runningSince = InputClockNow();
}

void HandlerBegins() {
    GuardState& s = State();
    s.running = true;
    s.runningSince = InputClockNow();
}

void HandlerEnds() {
    GuardState& s = State();
    s.running = false;
    const int64_t end = InputClockNow();
    // A handler shorter than the clocks' precision can have had no input made during it.
    if (end > s.runningSince + kPrecision) s.spans.push_back({s.runningSince, end});
    while (!s.spans.empty() && (s.spans.size() > kSpansKept || s.spans.front().end < end - kSpanKept))
        s.spans.pop_front();
}

namespace {

// Qt sends a deferred delete only from a notification level above the one that asked for it.
// The yield's work runs this many levels deeper than its caller, beyond any deletion asked for
// on the way to it.
constexpr int kDeleteLevels = 32;

class Deepener final : public QObject {
public:
    static QEvent::Type Type() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit Deepener(const std::function<void()>& work) : work_(work) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() != Type()) return QObject::event(event);
        if (++depth_ < kDeleteLevels) {
            QCoreApplication::sendEvent(this, event);
        } else {
            work_();
        }
        return true;
    }

private:
    const std::function<void()>& work_;
    int depth_ = 0;
};

} // namespace

void RunBeyondPendingDeletes(const std::function<void()>& work) {
    Deepener deepener(work);
    QEvent deeper(Deepener::Type());
    QCoreApplication::sendEvent(&deepener, &deeper);
}

} // namespace fw
