#include "framework/InputGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QInputEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// What waits for the running handler to return: input, a close request, or an action.
struct Waiting {
    enum class Kind { Input, Close, Action };
    Kind kind = Kind::Input;
    QPointer<QObject> receiver;      // input's receiver; an action's context
    QPointer<Window> window;         // the program window that the input was meant for
    bool spontaneous = false;        // came from the window system
    bool bound = false;              // an action that goes with its context
    const void* work = nullptr;      // what an action does
    std::unique_ptr<QMimeData> data; // a drop's own copy of what was dropped
    std::unique_ptr<QEvent> event;
    std::function<void()> action;
};

class InputGuard;

struct GuardState {
    std::function<int64_t()> clock;
    // The window system's time less the input clock's, at its largest seen: an event is never
    // delivered before it is made, so the event that waited least tells it best.
    bool offsetKnown = false;
    int64_t offset = 0;

    bool running = false;
    // The running handler's freeze so far; none while a modal box or dialog of its own answers
    // the user.
    bool paused = false;
    int64_t freezeSince = 0;
    std::deque<Span> freezes; // finished ones of a second or more, oldest first

    // The boxes and dialogs that the running handler has on screen, and when the last one went.
    std::vector<QPointer<QWidget>> boxes;
    int64_t boxClosedAt = INT64_MIN;

    // Whether the press that a release belongs to was discarded, by button; the same for a touch
    // and a tablet stroke.
    Qt::MouseButtons pressDiscarded;
    bool touchDiscarded = false;
    bool tabletDiscarded = false;

    QPointer<InputGuard> guard;
    std::deque<Waiting> waiting;
    bool deliveryPosted = false;
    const QEvent* delivering = nullptr;
    // When the run's end was asked for, on the input clock.
    int64_t endAt = 0;
    // A click from the window system that is delivered late still gives the focus, as Qt gives it
    // only to the window system's own events.
    bool focusOnClick = false;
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

bool BoxOnScreen() {
    GuardState& s = State();
    s.boxes.erase(std::remove(s.boxes.begin(), s.boxes.end(), nullptr), s.boxes.end());
    return !s.boxes.empty();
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

// Pointer input that no control may take: made into a freeze, or before a box of the handler
// had gone (the box answered what the person did; the windows behind it take nothing meanwhile).
bool PointerRefused(int64_t made) {
    const GuardState& s = State();
    if (s.running && BoxOnScreen()) return true;
    return made < s.boxClosedAt || IntoFreeze(made);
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

// Input that goes where the focus is: keys, input-method text and a menu asked for from the
// keyboard.
bool GoesToTheFocus(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return true;
    case QEvent::ContextMenu:
        return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    default:
        return false;
    }
}

bool TakesInput(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

// Keys and input-method text: what still reaches a field at the run's end.
bool IsTyped(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

// A text field's entry, which takes what was typed before the run's end through its key filter;
// no button, tick box or list does, since a key would act there.
bool TakesTypedInputAtTheEnd(const QWidget* widget) {
    const auto* entry = qobject_cast<const QLineEdit*>(widget);
    return entry && TakesInput(entry) && !entry->isReadOnly() && !qobject_cast<const QComboBox*>(entry->parentWidget());
}

bool IsPointer(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return IsPointer(type);
    }
}

// The widget an event goes to: the receiver itself, the top-level widget of a window-system
// window, or the widget that owns a shortcut or an action.
QWidget* TargetWidget(QObject* receiver) {
    if (!receiver) return nullptr;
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

// The program window of a widget of its own or of a popup (list, menu) of its controls; none for
// a message box or a dialog, even one whose parent is a program window.
Window* ProgramWindowOf(QWidget* widget) {
    while (widget) {
        QWidget* top = widget->window();
        if (auto* window = qobject_cast<Window*>(top)) return window;
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip) return nullptr;
        widget = top->parentWidget();
    }
    return nullptr;
}

enum class Verdict {
    Deliver,
    Discard,
    // Qt's own window still sees it, so that it forgets the pressed button; no control does.
    OnlyToTheWindow,
};

// Keys, text and drops are always delivered; pointer input that no control may take is not,
// and a release, a touch's later points and a tablet stroke go as their press went.
Verdict Judge(QObject* receiver, QEvent& event) {
    GuardState& s = State();
    const auto verdict = [](bool discard) { return discard ? Verdict::Discard : Verdict::Deliver; };
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const bool discard = PointerRefused(MadeOf(event));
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
        s.touchDiscarded = PointerRefused(MadeOf(event));
        return verdict(s.touchDiscarded);
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return verdict(s.touchDiscarded);
    case QEvent::TabletPress:
        s.tabletDiscarded = PointerRefused(MadeOf(event));
        return verdict(s.tabletDiscarded);
    case QEvent::TabletRelease:
        return verdict(s.tabletDiscarded);
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
        return verdict(PointerRefused(MadeOf(event)));
    default:
        return Verdict::Deliver;
    }
}

// Whether waiting pointer input goes with the box that has just appeared: all of it but a
// release whose press was delivered before; a press's later parts go as it went.
bool GoesWithTheBox(const QEvent& event) {
    GuardState& s = State();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        s.pressDiscarded.setFlag(static_cast<const QMouseEvent&>(event).button(), true);
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
        const bool discard = s.pressDiscarded.testFlag(button);
        s.pressDiscarded.setFlag(button, false);
        return discard;
    }
    case QEvent::TouchBegin:
        s.touchDiscarded = true;
        return true;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return s.touchDiscarded;
    case QEvent::TabletPress:
        s.tabletDiscarded = true;
        return true;
    case QEvent::TabletRelease:
        return s.tabletDiscarded;
    default:
        return IsPointer(event.type());
    }
}

std::unique_ptr<QMimeData> CopyOf(const QMimeData* data) {
    auto copy = std::make_unique<QMimeData>();
    if (data)
        for (const QString& format : data->formats()) copy->setData(format, data->data(format));
    return copy;
}

bool ShouldSetFocus(QWidget* widget, Qt::FocusPolicy policy) {
    QWidget* proxy = widget;
    while (proxy->focusProxy()) proxy = proxy->focusProxy();
    if ((widget->focusPolicy() & policy) != policy) return false;
    return widget == proxy || (proxy->focusPolicy() & policy) == policy;
}

// The focus that a click or a wheel turn at `at` on `widget` gives, as Qt gives it for the
// window system's own input: to the nearest widget there that takes the focus that way.
void GiveFocusAsClicked(QWidget* widget, QPoint at, Qt::FocusPolicy policy) {
    for (QWidget* w = widget; w;) {
        if (w->isEnabled() && w->rect().contains(at) && ShouldSetFocus(w, policy)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) return;
        QWidget* taker = w->focusProxy() ? w->focusProxy() : w;
        if (taker->hasFocus()) return;
        at += w->pos();
        w = w->parentWidget();
    }
}

void GiveFocusFor(QWidget* widget, const QEvent& event) {
    const bool onRelease = QGuiApplication::styleHints()->setFocusOnTouchRelease();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!onRelease)
            GiveFocusAsClicked(widget, static_cast<const QMouseEvent&>(event).position().toPoint(), Qt::ClickFocus);
        break;
    case QEvent::MouseButtonRelease:
        if (onRelease)
            GiveFocusAsClicked(widget, static_cast<const QMouseEvent&>(event).position().toPoint(), Qt::ClickFocus);
        break;
    case QEvent::Wheel:
        GiveFocusAsClicked(widget, static_cast<const QWheelEvent&>(event).position().toPoint(), Qt::WheelFocus);
        break;
    default:
        break;
    }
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

    static void Queue(Waiting waiting) {
        GuardState& s = State();
        // Deferred work that already waits for its context is done once: a long handler's
        // repaints leave one entry, not one each.
        if (waiting.kind == Waiting::Kind::Action &&
            std::any_of(s.waiting.begin(), s.waiting.end(), [&](const Waiting& w) {
                return w.kind == Waiting::Kind::Action && w.work == waiting.work && w.bound == waiting.bound &&
                       w.receiver == waiting.receiver;
            }))
            return;
        s.waiting.push_back(std::move(waiting));
        if (!s.running) PostDelivery();
    }

    // Keys and text that waited go to the focus of the moment; at the run's end only to a text
    // field, which takes them through its key filter, and nothing else runs for them.
    static void ToTheFocus(Waiting& next) {
        QWidget* focus = FocusOfTheMoment(next.window);
        if (!focus) return;
        std::optional<HandingOverTypedInput> handingOver;
        if (RunEnding()) {
            if (!TakesTypedInputAtTheEnd(focus)) return;
            handingOver.emplace();
        }
        // A key goes through the window, which hands it to an open popup as Qt does.
        QWindow* handle = focus->window()->windowHandle();
        const QEvent::Type type = next.event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        Send(key && handle ? static_cast<QObject*>(handle) : focus, *next.event, next.spontaneous);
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
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous()) {
            NoteBox(receiver, type == QEvent::Show);
            return false;
        }
        if (type == QEvent::WindowActivate && s.running && qobject_cast<Window*>(receiver) && BoxOnScreen()) {
            // The windows behind a box do not keep the focus: it goes back to the box, as Qt gives it.
            s.boxes.back()->activateWindow();
            return false;
        }
        if (event == s.delivering) return false;
        if (type == QEvent::Close) return HoldClose(receiver, *event);
        if (!IsUserInput(type)) return false;
        QWidget* target = TargetWidget(receiver);
        Window* window = ProgramWindowOf(target);
        if (!window) return false;
        if (RunEnding()) return AtTheEnd(receiver, window, *event);
        // Its field was hidden or disabled since the drag came over it.
        if (type == QEvent::Drop && !receiver->isWindowType() && !TakesInput(target)) return Refuse(*event);
        if (s.delivering && !s.running) {
            if (s.focusOnClick && receiver->isWidgetType() && IsPointer(type)) {
                s.focusOnClick = false;
                GiveFocusFor(target, *event);
            }
            return false;
        }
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
        if (!MustWait()) {
            // Straight on, unless the window or the control has gone from view since the input
            // was made: hidden or closed by the handler that ran meanwhile, or by a close request
            // that waited and has just been carried out.
            if (receiver->isWindowType() || (!window->Closed() && target->isVisible())) return false;
            return Refuse(*event);
        }
        // Qt's window keeps the drag's target for the drop; the control's drop waits.
        if (type == QEvent::Drop && receiver->isWindowType()) return false;
        Hold(receiver, window, *event);
        return true;
    }

private:
    // User input once the run's end is asked for. Qt's own window still sees it (so that it
    // forgets a pressed button); no control takes any but the keys and text typed before the
    // end, which reach a text field through its key filter, in turn with what waits.
    static bool AtTheEnd(QObject* receiver, Window* window, QEvent& event) {
        if (receiver->isWindowType()) return false;
        if (event.type() == QEvent::ShortcutOverride) {
            // No shortcut acts; the key itself follows.
            event.accept();
            return true;
        }
        if (!IsTyped(event.type()) || MadeOf(event) >= State().endAt) return Refuse(event);
        if (MustWait()) {
            Hold(receiver, window, event);
            return true;
        }
        if (!TakesTypedInputAtTheEnd(TargetWidget(receiver))) return Refuse(event);
        const HandingOverTypedInput handingOver;
        Send(receiver, event, event.spontaneous());
        return true;
    }

    // A modal box or dialog of the running handler appears or goes. The pointer input made before
    // it goes with it; its time on screen is no freeze.
    static void NoteBox(QObject* receiver, bool shown) {
        if (!receiver->isWidgetType()) return;
        auto* widget = static_cast<QWidget*>(receiver);
        if (!widget->isWindow() || widget->windowModality() == Qt::NonModal || ProgramWindowOf(widget)) return;
        GuardState& s = State();
        const bool onScreen = BoxOnScreen();
        const auto known = std::find(s.boxes.begin(), s.boxes.end(), widget);
        if (shown) {
            if (known != s.boxes.end() || !s.running) return;
            s.boxes.emplace_back(widget);
            // The run decides whether the box may wait for an answer.
            HandlerBoxShown();
            if (onScreen) return;
            EndFreeze();
            auto& waiting = s.waiting;
            waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                         [](const Waiting& w) {
                                             return w.kind == Waiting::Kind::Input && GoesWithTheBox(*w.event);
                                         }),
                          waiting.end());
        } else if (known != s.boxes.end()) {
            s.boxes.erase(known);
            if (BoxOnScreen()) return;
            s.boxClosedAt = InputClockNow();
            if (s.running) BeginFreeze();
        }
    }

    // Whether input that arrives now waits: while a handler runs, and behind what still waits
    // from one; with no handler running that goes first, at once. What the delivery of waiting
    // input brings about goes on at once.
    static bool MustWait() {
        GuardState& s = State();
        if (s.running) return true;
        if (s.delivering || s.waiting.empty()) return false;
        DeliverWaiting();
        return s.running || !s.waiting.empty();
    }

    // Input that no control takes; a drop's source is told so.
    static bool Refuse(QEvent& event) {
        if (event.type() == QEvent::Drop) static_cast<QDropEvent&>(event).setDropAction(Qt::IgnoreAction);
        event.ignore();
        return true;
    }

    // The window system's close request (the close box, the window manager's close key) waits in
    // turn with the input made before it; the program's own Close waits for the handler itself.
    // A window hidden since still closes, as asked; once the run ends, the end closes every window.
    static bool HoldClose(QObject* receiver, QEvent& event) {
        if (!event.spontaneous() || !receiver->isWindowType()) return false;
        auto* window = qobject_cast<Window*>(TargetWidget(receiver));
        if (!window) return false;
        if (RunEnding()) return Refuse(event);
        if (!MustWait()) return false;
        Waiting waiting;
        waiting.kind = Waiting::Kind::Close;
        waiting.window = window;
        Queue(std::move(waiting));
        event.ignore();
        return true;
    }

    static void Hold(QObject* receiver, Window* window, QEvent& event) {
        Waiting waiting;
        waiting.receiver = receiver;
        waiting.window = window;
        waiting.spontaneous = event.spontaneous();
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
        Queue(std::move(waiting));
    }

    static void Send(QObject* receiver, QEvent& event, bool spontaneous) {
        GuardState& s = State();
        const QEvent* const outer = s.delivering;
        const bool outerFocus = s.focusOnClick;
        s.delivering = &event;
        s.focusOnClick = spontaneous && IsPointer(event.type());
        QCoreApplication::sendEvent(receiver, &event);
        s.delivering = outer;
        s.focusOnClick = outerFocus;
    }

    // Where keys go now: the focus of the active program window, or else of the window they were
    // made in; none when that window or its focus is hidden or disabled.
    static QWidget* FocusOfTheMoment(Window* madeIn) {
        Window* window = nullptr;
        if (QWindow* active = QGuiApplication::focusWindow()) window = ProgramWindowOf(TargetWidget(active));
        if (!window || !TakesInput(window)) window = madeIn;
        if (!window || window->Closed() || !TakesInput(window)) return nullptr;
        window->SettleFocus();
        QWidget* focus = window->focusWidget();
        if (!focus) focus = window;
        return TakesInput(focus) ? focus : nullptr;
    }

    static void Deliver(Waiting& next) {
        switch (next.kind) {
        case Waiting::Kind::Action:
            if (!next.bound || next.receiver) next.action();
            return;
        case Waiting::Kind::Close:
            // Once the run ends, the end closes every window.
            if (next.window && !RunEnding()) next.window->Close();
            return;
        case Waiting::Kind::Input: break;
        }
        QEvent& event = *next.event;
        // Once the run ends, of what waits from the person only what was typed goes on.
        if (RunEnding() && !IsTyped(event.type())) return;
        if (GoesToTheFocus(event)) {
            ToTheFocus(next);
            return;
        }
        if (!next.receiver || !TakesInput(TargetWidget(next.receiver))) return;
        if (event.type() == QEvent::Drop) {
            // Qt gives a drop only to the control that took the drag's entry.
            const auto& drop = static_cast<const QDropEvent&>(event);
            QDragEnterEvent enter(drop.position().toPoint(), drop.possibleActions(), next.data.get(), drop.buttons(),
                                  drop.modifiers());
            Send(next.receiver, enter, false);
            if (!next.receiver || !enter.isAccepted()) return;
        }
        Send(next.receiver, event, next.spontaneous);
    }

    static void DeliverWaiting() {
        GuardState& s = State();
        s.deliveryPosted = false;
        while (!s.running && !s.waiting.empty()) {
            Waiting next = std::move(s.waiting.front());
            s.waiting.pop_front();
            Deliver(next);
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
    s.boxClosedAt = INT64_MIN;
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
    s.boxes.clear();
    if (!s.waiting.empty()) InputGuard::PostDelivery();
}

void DeferUntilHandlerReturns(const QObject* context, const void* work, std::function<void()> action) {
    InstallInputGuard();
    Waiting waiting;
    waiting.kind = Waiting::Kind::Action;
    waiting.receiver = const_cast<QObject*>(context);
    waiting.bound = context != nullptr;
    waiting.work = work;
    waiting.action = std::move(action);
    InputGuard::Queue(std::move(waiting));
}

size_t WaitingForHandler() { return State().waiting.size(); }

bool HandlerBoxOnScreen() { return State().running && BoxOnScreen(); }

void NoteTheEnd() { State().endAt = InputClockNow(); }

void HandOverTypedInput() {
    GuardState& s = State();
    std::deque<Waiting> waiting;
    waiting.swap(s.waiting);
    for (Waiting& next : waiting)
        if (next.kind == Waiting::Kind::Input && IsTyped(next.event->type())) InputGuard::ToTheFocus(next);
}

} // namespace fw
