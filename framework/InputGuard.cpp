#include "framework/InputGuard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "framework/Application.h"
#include "framework/Window.h"

namespace fw {

namespace {

int gDropDepth = 0;
int gPaintDepth = 0;
bool gDraining = false;
bool gDrainPosted = false;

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
        const bool handlerRunning = HandlerRunning();
        if (!handlerRunning && gDropDepth == 0) return false;
        const QEvent::Type type = event->type();
        if (!IsUserInput(type)) return false;
        if (receiver->isWindowType()) {
            // A release still reaches Qt's own window, so that it forgets the pressed button; it
            // goes on to a control only when the press went there before.
            if (type == QEvent::MouseButtonRelease) return false;
        } else if (!handlerRunning && event->spontaneous()) {
            // Outside a handler only queued input is dropped: what comes through Qt's window or
            // was posted to a control. What is sent to a control directly goes through.
            return false;
        }
        if (!InProgramWindow(TargetWidget(receiver))) return false;
        // Accepted, so that no shortcut fires for the key either.
        if (type == QEvent::ShortcutOverride) event->accept();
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

bool DroppingInput() { return HandlerRunning() || gDropDepth > 0; }

InputDropScope::InputDropScope() {
    InstallInputGuard();
    ++gDropDepth;
}
InputDropScope::~InputDropScope() { --gDropDepth; }

PaintScope::PaintScope() { ++gPaintDepth; }
PaintScope::~PaintScope() { --gPaintDepth; }

void DrainQueuedInput() {
    if (gDraining || HandlerRunning()) return;
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !app) return;
    if (gPaintDepth > 0) {
        // Not from inside a paint: input keeps being dropped until the event loop drains soon after.
        if (gDrainPosted) return;
        gDrainPosted = true;
        ++gDropDepth;
        QMetaObject::invokeMethod(app, [] {
            --gDropDepth;
            gDrainPosted = false;
            DrainQueuedInput();
        }, Qt::QueuedConnection);
        return;
    }
    struct Draining {
        Draining() { gDraining = true; }
        ~Draining() { gDraining = false; }
    } draining;
    const InputDropScope drop;
    // Timers and sockets wait for the event loop; what a pass processes may queue more, so a
    // few passes, until nothing is left.
    const auto flags = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    for (int pass = 0; pass < 8 && dispatcher->processEvents(flags); ++pass) {
    }
}

} // namespace fw
