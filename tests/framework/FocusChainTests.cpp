// The Tab key's round through a window: it visits, in the order of the focus chain, only the
// controls on view, shown and lying at least in part inside the window and their panels.

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// A window of 300 by 200 with text fields, in creation order:
//   InView     10, 10
//   Beyond     320, 10          right of the window's width
//   Partly     250, 40          reaching past the window's right edge
//   Panel      10, 80 (200 x 60), a panel with Inside at 20, 90 and Clipped at 220, 90 on it
//   Hidden     a hidden panel at 10, 150 with Unseen on it
//   Disabled   150, 10
//   Below      10, 210          under the window's height
//   Last       150, 40
class FocusWindow : public fw::Window {
public:
    fw::TextField& Field(const char* name) const { return Find<fw::TextField>(QString::fromUtf8(name)); }
    fw::Canvas& Panel(const char* name) const { return Find<fw::Canvas>(QString::fromUtf8(name)); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Placement", 0).Set("Width", 300).Set("Height", 200)
                              .Set("Title", "Focus").Set("Visible", true).Set("Resizeable", false).Build());
    }
    void CreateControls() override {
        AddField("InView", 10, 10, "");
        AddField("Beyond", 320, 10, "");
        AddField("Partly", 250, 40, "");
        AddPanel("Panel", 10, 80, true);
        AddField("Inside", 20, 90, "Panel");
        AddField("Clipped", 220, 90, "Panel");
        AddPanel("HiddenPanel", 10, 150, false);
        AddField("Unseen", 20, 155, "HiddenPanel");
        AddField("Disabled", 150, 10, "").SetEnabled(false);
        AddField("Below", 10, 210, "");
        AddField("Last", 150, 40, "");
    }

private:
    fw::TextField& AddField(const char* name, int left, int top, const char* parent) {
        auto& field = NewControl<fw::TextField>(QString::fromUtf8(name));
        field.ApplyRecord(RecordBuilder(RecordClass::TextField)
                              .Set("Name", name).Set("Index", fw::kNoIndex).Set("Left", left).Set("Top", top)
                              .Set("Width", 80).Set("Height", 24).Set("Visible", true)
                              .Set("InitialParent", parent).Build());
        return field;
    }
    void AddPanel(const char* name, int left, int top, bool visible) {
        NewControl<fw::Canvas>(QString::fromUtf8(name))
            .ApplyRecord(RecordBuilder(RecordClass::Canvas)
                             .Set("Name", name).Set("Index", fw::kNoIndex).Set("Left", left).Set("Top", top)
                             .Set("Width", 200).Set("Height", 60).Set("Visible", visible)
                             .Set("InitialParent", "").Build());
    }
};

QString FocusName() {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (auto* control = dynamic_cast<fw::Control*>(widget)) return control->Name();
    return QStringLiteral("nothing");
}

// The fields that Tab (or Shift+Tab) pressed in the window reaches from InView round to it.
QStringList Round(FocusWindow& w, bool forward) {
    w.Field("InView").SetFocus();
    QStringList names{FocusName()};
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(w.windowHandle(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::processEvents();
        names << FocusName();
        if (names.last() == names.first()) break;
    }
    return names;
}

QStringList Reversed(QStringList names) {
    std::reverse(names.begin(), names.end());
    return names;
}

TEST(FocusChain, TabVisitsOnlyTheControlsOnView) {
    auto window = std::make_unique<FocusWindow>();
    window->Build();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FocusWindow& w = *window;

    const QStringList onView{"InView", "Partly", "Inside", "Last", "InView"};
    EXPECT_EQ(Round(w, true), onView);
    EXPECT_EQ(Round(w, false), Reversed(onView));

    // What comes into view joins the round in its place in the chain; what leaves it drops out.
    w.SetWidth(420);
    w.SetHeight(240);
    w.Panel("Panel").SetWidth(300);
    w.Panel("HiddenPanel").SetVisible(true);
    w.Field("Disabled").SetEnabled(true);
    w.Field("Last").SetVisible(false);
    const QStringList all{"InView", "Beyond", "Partly", "Inside", "Clipped", "Unseen", "Disabled", "Below", "InView"};
    EXPECT_EQ(Round(w, true), all);
    EXPECT_EQ(Round(w, false), Reversed(all));

    // A panel moved out of the window takes its fields out of the round.
    w.Panel("Panel").SetLeft(500);
    w.Panel("HiddenPanel").SetTop(300);
    EXPECT_EQ(Round(w, true), (QStringList{"InView", "Beyond", "Partly", "Disabled", "Below", "InView"}));
}

TEST(FocusChain, AHiddenFocusMovesOnToWhatIsOnViewOnceTheHandlerHasReturned) {
    auto window = std::make_unique<FocusWindow>();
    window->Build();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FocusWindow& w = *window;
    w.Field("InView").SetFocus();
    ASSERT_EQ(FocusName(), QStringLiteral("InView"));

    // The handler that hides the focus brings the next field of the chain into view after it.
    fw::RunHandler([&] {
        w.Field("InView").SetVisible(false);
        w.Field("Beyond").SetLeft(200);
    });
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusName() == QStringLiteral("Beyond"); }, 1000)) << FocusName().toStdString();

    // Outside a handler the focus moves on at once.
    w.Field("Beyond").SetVisible(false);
    EXPECT_EQ(FocusName(), QStringLiteral("Partly"));

    // With nothing else on view, no hidden field keeps it.
    fw::RunHandler([&] {
        for (const char* name : {"Partly", "Last"}) w.Field(name).SetVisible(false);
        w.Panel("Panel").SetVisible(false);
    });
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusName() == QStringLiteral("nothing"); }, 1000)) << FocusName().toStdString();
}

TEST(FocusChain, AWindowWithNothingElseOnViewKeepsTheFocus) {
    auto window = std::make_unique<FocusWindow>();
    window->Build();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FocusWindow& w = *window;
    for (const char* name : {"Partly", "Last"}) w.Field(name).SetVisible(false);
    w.Panel("Panel").SetVisible(false);
    EXPECT_EQ(Round(w, true), (QStringList{"InView", "InView"}));
    EXPECT_EQ(Round(w, false), (QStringList{"InView", "InView"}));
}

} // namespace
