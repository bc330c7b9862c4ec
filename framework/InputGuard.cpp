#include "framework/InputGuard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QInputEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "framework/Application.h"
#include "framework/Window.h"

namespace fw {

namespace {

// Pointer input made this long into a handler is discarded: the window has looked frozen, and
// nothing clicked at it blindly may act once it wakes.
constexpr int64_t kFreeze = 1000;
// A wait this much longer than any handler's: the window system's clock was reset or wrapped.
constexpr int64_t kClockJump = 3'600'000;
// Past freezes are kept this long, and this many at the most.
constexpr int64_t kFreezeKept = 3'600'000;
constexpr size_t kFreezesKept = 4096;

struct Span {
    int64_t begin;
    int64_t end;
};

// Input that waits for the running handler to return.
struct Waiting {
    QPointer<QObject> receiver;
    std::unique_ptr<QMimeData> data; // a drop's own copy of what was dropped
    std::unique_ptr<QEvent> event;
};

class InputGuard;

struct GuardState {
    std::function<int64_t()> clock;
    // The window system's time less the input clock's, at its largest seen: an event is never
    // delivered before it is made, so the event that waited least tells it best.
    bool offsetKnown = false;
    int64_t offset = 0;

    bool running = false;
    bool yielded = false;
    // The running handler's freeze so far; none while a modal box or dialog of its own answers
    // the user.
    bool paused = false;
    int64_t freezeSince = 0;
    std::deque<Span> freezes; // finished ones of a second or more, oldest first

    // Whether the press that a release belongs to was discarded, by button; the same for a touch
    // and a tablet stroke.
    Qt::MouseButtons pressDiscarded;
    bool touchDiscarded = false;
    bool tabletDiscarded = false;

    QPointer<InputGuard> guard;
    std::deque<Waiting> waiting;
    bool deliveryPosted = false;
    const QEvent* delivering = nullptr;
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

// Input without a time of its own is taken as made when it is delivered.
int64_t MadeOf(const QEvent& event) {
    const int64_t now = InputClockNow();
    const quint64 stamp = event.isInputEvent() ? static_cast<const QInputEvent&>(event).timestamp() : 0;
    return stamp ? MadeAt(stamp, now) : now;
}

bool IntoFreeze(int64_t made) {
    const GuardState& s = State();
    if (s.running && !s.paused && made >= s.freezeSince + kFreeze) return true;
    for (auto it = s.freezes.rbegin(); it != s.freezes.rend(); ++it) {
        if (made >= it->end) return false;
        if (made >= it->begin + kFreeze) return true;
    }
    return false;
}

void BeginFreeze() {
    GuardState& s = State();
    s.paused = false;
    s.freezeSince = InputClockNow();
}

void EndFreeze() {
    GuardState& s = State();
    const int64_t end = InputClockNow();
    if (!s.paused && end - s.freezeSince >= kFreeze) s.freezes.push_back({s.freezeSince, end});
    s.paused = true;
    while (!s.freezes.empty() && (s.freezes.size() > kFreezesKept || s.freezes.front().end < end - kFreezeKept))
        s.freezes.pop_front();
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

enum class Verdict {
    Deliver,
    Discard,
    // Qt's own window still sees it, so that it forgets the pressed button; no control does.
    OnlyToTheWindow,
};

// Keys, text and drops are always delivered; pointer input made into a freeze is not, and a
// release, a touch's later points and a tablet stroke go as their press went.
Verdict Judge(QObject* receiver, QEvent& event) {
    GuardState& s = State();
    const auto verdict = [](bool discard) { return discard ? Verdict::Discard : Verdict::Deliver; };
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const bool discard = IntoFreeze(MadeOf(event));
        s.pressDiscarded.setFlag(static_cast<QMouseEvent&>(event).button(), discard);
        return verdict(discard);
    }
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent&>(event).button();
        if (!s.pressDiscarded.testFlag(button)) return Verdict::Deliver;
        if (receiver->isWindowType()) return Verdict::OnlyToTheWindow;
        s.pressDiscarded.setFlag(button, false);
        return Verdict::Discard;
    }
    case QEvent::TouchBegin:
        s.touchDiscarded = IntoFreeze(MadeOf(event));
        return verdict(s.touchDiscarded);
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return verdict(s.touchDiscarded);
    case QEvent::TabletPress:
        s.tabletDiscarded = IntoFreeze(MadeOf(event));
        return verdict(s.tabletDiscarded);
    case QEvent::TabletRelease:
        return verdict(s.tabletDiscarded);
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
        return verdict(IntoFreeze(MadeOf(event)));
    default:
        return Verdict::Deliver;
    }
}

std::unique_ptr<QMimeData> CopyOf(const QMimeData* data) {
    auto copy = std::make_unique<QMimeData>();
    if (data)
        for (const QString& format : data->formats()) copy->setData(format, data->data(format));
    return copy;
}

class InputGuard final : public QObject {
public:
    using QObject::QObject;
    ~InputGuard() override { State().waiting.clear(); }

    static QEvent::Type DeliverType() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    static void PostDelivery() {
        GuardState& s = State();
        if (s.deliveryPosted || !s.guard) return;
        s.deliveryPosted = true;
        QCoreApplication::postEvent(s.guard, new QEvent(DeliverType()));
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != DeliverType()) return QObject::event(event);
        DeliverWaiting();
        return true;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        GuardState& s = State();
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
            NoteModal(receiver, type == QEvent::WindowBlocked);
            return false;
        }
        if (event == s.delivering || !IsUserInput(type) || !InProgramWindow(TargetWidget(receiver))) return false;
        if (type == QEvent::ShortcutOverride) {
            if (!s.running) return false;
            // Taken by the control, so that no shortcut fires inside the handler; the key waits.
            event->accept();
            return true;
        }
        switch (Judge(receiver, *event)) {
        case Verdict::Discard: return true;
        case Verdict::OnlyToTheWindow: return false;
        case Verdict::Deliver: break;
        }
        // Input waits while a handler runs, and behind input that is still waiting; what the
        // delivery of waiting input brings about goes on at once.
        if (!s.running && (s.waiting.empty() || s.delivering)) return false;
        // Qt's window keeps the drag's target for the drop; the control's drop waits.
        if (type == QEvent::Drop && receiver->isWindowType()) return false;
        Wait(receiver, *event);
        return true;
    }

private:
    static void NoteModal(QObject* receiver, bool blocked) {
        const GuardState& s = State();
        if (!s.running || !InProgramWindow(TargetWidget(receiver))) return;
        if (blocked) EndFreeze();
        else if (s.paused) BeginFreeze();
    }

    static void Wait(QObject* receiver, QEvent& event) {
        GuardState& s = State();
        Waiting waiting{receiver, nullptr, nullptr};
        if (event.type() == QEvent::Drop) {
            // The drag ends now, as a copy; what was dropped is kept for the control.
            auto& drop = static_cast<QDropEvent&>(event);
            waiting.data = CopyOf(drop.mimeData());
            waiting.event = std::make_unique<QDropEvent>(drop.position(), drop.possibleActions(), waiting.data.get(),
                                                         drop.buttons(), drop.modifiers());
            drop.setDropAction(Qt::CopyAction);
            drop.accept();
        } else {
            waiting.event.reset(event.clone());
        }
        s.waiting.push_back(std::move(waiting));
        if (!s.running) PostDelivery();
    }

    static void Deliver(QObject* receiver, QEvent& event) {
        GuardState& s = State();
        s.delivering = &event;
        QCoreApplication::sendEvent(receiver, &event);
        s.delivering = nullptr;
    }

    static void DeliverWaiting() {
        GuardState& s = State();
        s.deliveryPosted = false;
        while (!s.running && !s.waiting.empty()) {
            Waiting next = std::move(s.waiting.front());
            s.waiting.pop_front();
            if (!next.receiver) continue;
            if (next.event->type() == QEvent::Drop) {
                // Qt gives a drop only to the control that took the drag's entry.
                const auto& drop = static_cast<const QDropEvent&>(*next.event);
                QDragEnterEvent enter(drop.position().toPoint(), drop.possibleActions(), next.data.get(), drop.buttons(),
                                      drop.modifiers());
                Deliver(next.receiver, enter);
                if (!next.receiver || !enter.isAccepted()) continue;
            }
            Deliver(next.receiver, *next.event);
        }
    }
};

} // namespace

void InstallInputGuard() {
    GuardState& s = State();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (s.guard && s.guard->parent() == app)) return;
    s.guard = new InputGuard(app);
    app->installEventFilter(s.guard);
}

void SetInputClock(std::function<int64_t()> clock) {
    GuardState& s = State();
    s.clock = std::move(clock);
    s.offsetKnown = false;
    s.freezes.clear();
    s.freezeSince = InputClockNow();
}

void HandlerBegins() {
    State().running = true;
    BeginFreeze();
}

void HandlerEnds() {
    GuardState& s = State();
    EndFreeze();
    s.running = false;
    // Qt can hold back input that a yield skipped until something else wakes its loop.
    if (s.yielded)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    s.yielded = false;
    if (!s.waiting.empty()) InputGuard::PostDelivery();
}

void HandlerYields() { State().yielded = true; }

} // namespace fw
