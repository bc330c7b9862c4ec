// Which control lies on top where two overlap: a control that the program moves over another
// is raised over it; places given by the design record keep the stacking of creation.

#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "framework/PropertyRecord.h"
#include "framework/Window.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Canvases in creation order; each click names the canvas that took it.
//   Mover   60, 150 (30 x 30)   later moved over Target
//   Target  10, 10  (30 x 30)
//   Early   100, 10 (30 x 30)   Late is placed on it by its record
//   Late    100, 10 (30 x 30)
//   Panel   150, 100 (100 x 80) with Inner at 160, 110 (30 x 30) on it
//   Sibling 20, 110 (30 x 30)   on the window, created after the panel
class StackWindow : public fw::Window {
public:
    QString clicked;

    fw::Canvas& Canvas(const char* name) const { return Find<fw::Canvas>(QString::fromUtf8(name)); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Placement", 0).Set("Width", 300).Set("Height", 200)
                              .Set("Title", "Stack").Set("Visible", true).Set("Resizeable", false).Build());
    }
    void CreateControls() override {
        Add("Mover", 60, 150, 30, 30, "");
        Add("Target", 10, 10, 30, 30, "");
        Add("Early", 100, 10, 30, 30, "");
        Add("Late", 100, 10, 30, 30, "");
        Add("Panel", 150, 100, 100, 80, "");
        Add("Inner", 160, 110, 30, 30, "Panel");
        Add("Sibling", 20, 110, 30, 30, "");
    }

private:
    void Add(const char* name, int left, int top, int width, int height, const char* parent) {
        auto& canvas = NewControl<fw::Canvas>(QString::fromUtf8(name));
        canvas.ApplyRecord(RecordBuilder(RecordClass::Canvas)
                               .Set("Name", name).Set("Index", fw::kNoIndex).Set("Left", left).Set("Top", top)
                               .Set("Width", width).Set("Height", height).Set("Visible", true)
                               .Set("InitialParent", parent).Build());
        canvas.MouseDown = [this](fw::Canvas& c, int, int) {
            clicked = c.Name();
            return true;
        };
    }
};

// The canvas that a point of the window's content shows, by the widgets' own hit test.
QString NameAt(const fw::Window& window, QPoint point) {
    for (QWidget* w = window.childAt(point); w; w = w->parentWidget())
        if (auto* control = dynamic_cast<fw::Control*>(w)) return control->Name();
    return QString();
}

TEST(Stacking, TheControlThatThePlaceShowsTakesTheClick) {
    struct Case {
        const char* name;
        std::function<void(StackWindow&)> moves;
        QPoint point;
        const char* expected;
    };
    const Case cases[] = {
        {"as created, the later of two placed by their records lies on top", [](StackWindow&) {},
         QPoint(115, 25), "Late"},
        {"moved by Left and Top over a control created after it", [](StackWindow& w) {
             w.Canvas("Mover").SetLeft(10);
             w.Canvas("Mover").SetTop(10);
         }, QPoint(25, 25), "Mover"},
        {"moved by Left alone", [](StackWindow& w) {
             w.Canvas("Mover").SetTop(150);
             w.Canvas("Target").SetTop(150);
             w.Canvas("Target").SetLeft(60);
             w.Canvas("Mover").SetLeft(60);
         }, QPoint(75, 165), "Mover"},
        {"moved by its bounds", [](StackWindow& w) { w.Canvas("Early").SetBounds(100, 10, 30, 30); },
         QPoint(115, 25), "Early"},
        {"a moved panel carries its children over a later sibling", [](StackWindow& w) {
             w.Canvas("Panel").SetLeft(10);
         }, QPoint(25, 125), "Inner"},
        {"of two moved controls the one moved last lies on top, also when it stays in place", [](StackWindow& w) {
             w.Canvas("Sibling").SetLeft(170);
             w.Canvas("Panel").SetTop(100);
         }, QPoint(185, 125), "Inner"},
        {"a resize is no move", [](StackWindow& w) {
             w.Canvas("Early").SetWidth(30);
             w.Canvas("Early").SetHeight(30);
         }, QPoint(115, 25), "Late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<StackWindow>();
        window->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        c.moves(*window);
        EXPECT_EQ(NameAt(*window, c.point), QString(c.expected));

        // A click sent through the window system lands on the same control.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, c.point);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->clicked, QString(c.expected));
    }
}

} // namespace
