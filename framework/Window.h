#pragma once
// Windows: built from a design (Layout, CreateControls), then Open; shown after Open; first
// Activate after that. Reached through an implicit instance accessor per window class.
// A window with the default placement first appears with its whole frame centred on the
// screen's available area, its title bar never above the top of that area. A fixed-size window
// that the area cannot hold shows its content in a scrolling view, with a scroll bar for each
// side that does not fit; the program still sees the window's own size and coordinates.
// Once the window system has told the frame's size, no window's frame lies above or left of
// the area: a place the program gives that would put the title bar there is moved down or right.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "framework/Controls.h"
#include "framework/Table.h"

class QScrollArea;

namespace fw {

// How a window shows on a screen's available area: its content size where the area holds it
// (less the frame's margins), otherwise the room there is, with a scroll bar `bar` pixels thick
// on each side that does not fit; the whole frame centred, its top never above the area.
struct WindowFit {
    QSize size;        // the window's inside, scroll bars included
    QPoint frameTopLeft;
    bool horizontalBar = false;
    bool verticalBar = false;
};
WindowFit FitWindow(const QRect& area, QSize content, const QMargins& frame, int bar);
// Where a window's inside goes so that its frame lies within the area's left and top edges:
// `inside` moved right or down as far as that takes, never up or left.
QPoint KeepFrameInArea(const QRect& area, QPoint inside, const QMargins& frame);

class Window : public QWidget {
    Q_OBJECT
public:
    Window();
    ~Window() override;

    // Layout, CreateControls, Open; then shows the window when its design makes it visible.
    void Build();

    int Left() const;
    int Top() const;
    // The window's own size, the area that its controls lie on, also while it shows in a
    // scrolling view.
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    bool Visible() const { return isVisible(); }
    // Shows the window, brought to view: a minimised window is restored (its other states
    // kept), raised and given the focus.
    void Show();
    void Hide();
    // Closes the window: its Close event runs once and the window is destroyed later. A close
    // asked for while a handler runs waits until the handler returns.
    void Close();
    bool Closed() const { return closed_; }
    QString Title() const { return windowTitle(); }
    Color BackColor() const { return backColor_; }

    // Applies the window's own design record.
    void ApplyWindowRecord(const QByteArray& record);

    // Creates a control of class C and adds it under `name`.
    template <class C>
    C& NewControl(const QString& name) {
        auto* control = new C(this);
        AddControl(name, control);
        return *control;
    }
    void AddControl(const QString& name, Control* control);

    // Looks a control up by name (and index, for a control array); nullptr when absent.
    Control* ControlByName(const QString& name) const;
    Control* ControlByNameIndex(const QString& name, int index) const;
    // The same, checked: throws NilObjectException when absent, std::bad_cast for another class.
    template <class C>
    C& Find(const QString& name) const { return Cast<C>(ControlByName(name), name); }
    template <class C>
    C& Find(const QString& name, int index) const { return Cast<C>(ControlByNameIndex(name, index), name); }

    const std::vector<Control*>& Controls() const { return controls_; }

    // The widget that the window's controls lie on; at 0, 0 of the window unless scrolled.
    QWidget* Content() const { return content_; }
    // Scrolls a window that shows in a scrolling view the least that brings the area (window
    // coordinates) into view; an area larger than the view comes into view from its top left
    // corner. A window shown whole does not change.
    void ScrollIntoView(int left, int top, int width, int height);

    // Runs the Activate event as the event loop would.
    void Activate();

    // Moves the focus off a control that is hidden or disabled, on to the next one on view as
    // Tab would (or nowhere).
    void SettleFocus();

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Close() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab visit only the controls on view: shown, and lying at least in part
    // within the window's width and height and within every panel they lie on. When a handler
    // hides the control that has the focus, the focus moves on once the handler has returned.
    bool focusNextPrevChild(bool next) override;

private:
    friend void CloseEveryWindowNow();
    template <class C>
    static C& Cast(Control* control, const QString& name) {
        if (!control) throw NilObjectException(("no control " + name).toStdString());
        auto* cast = dynamic_cast<C*>(control);
        if (!cast) throw std::bad_cast();
        return *cast;
    }
    void RunClose();
    void SetContentSize(QSize size);
    // Sizes a fixed-size window to the screen's available area; gives where its frame goes.
    WindowFit FitToScreen();
    void PlaceByDefault();
    // A geometry for the window's inside, moved once the frame is known so that the frame lies
    // within the available area's left and top edges.
    QRect FrameInArea(QRect inside) const;
    // The frame's margins: the window's own once the window system has shown it, until then
    // those of the last window shown (0 before any).
    QMargins Frame() const;
    void FrameKnown();
    bool OnView(const QWidget* widget) const;
    QWidget* NextFocusOnView(QWidget* current, bool next) const;

    QWidget* content_;
    QScrollArea* scroller_ = nullptr;
    std::vector<Control*> controls_; // owned: widgets by Qt parenting, timers by this window
    std::vector<std::unique_ptr<Control>> ownedControls_;
    bool designVisible_ = false;
    bool resizeable_ = true;
    bool closed_ = false;
    bool shownOnce_ = false;
    // The default placement (Placement 0) centres a window at its first showing unless the
    // program has given it a Left or Top by then.
    int placement_ = 0;
    bool positionSet_ = false;
    bool placed_ = false;
    bool placedByDefault_ = false;
    // Whether the window system has shown the window, and so its frame is known; the frame
    // that the fit and the placement assumed until then.
    bool frameKnown_ = false;
    QMargins assumedFrame_;
    Color backColor_{255, 255, 255};
};

// Implicit instances: at most one window per class name, held from before its Open event
// until it closes.
namespace ImplicitWindows {
Window* Get(const QString& className);
void Set(const QString& className, Window* window);
// Removes the entry only when it is that very window.
void Remove(const QString& className, const Window* window);
void Clear();
} // namespace ImplicitWindows

// The accessor of a window class: the first use builds the window (and runs its Open event),
// later uses give the same window, hidden or not; after it closes, the next use builds anew.
// A window whose construction or Open throws is not left registered.
template <class W>
W& ImplicitInstance(const QString& className) {
    if (Window* existing = ImplicitWindows::Get(className)) return dynamic_cast<W&>(*existing);
    auto* window = new W();
    window->setObjectName(className);
    ImplicitWindows::Set(className, window);
    try {
        window->Build();
    } catch (...) {
        ImplicitWindows::Remove(className, window);
        delete window;
        throw;
    }
    return *window;
}

// Every window that is not yet closed, hidden ones too.
std::vector<Window*> AllWindows();

// For the run's end: closes every window left at once, each with its Close event, also inside
// the handler under a box or a yield at the end.
void CloseEveryWindowNow();

} // namespace fw
