// Text that enters a filtered field from inside another widget's event handling: a paste
// chosen in the field's own context menu, which closes itself in its mouse or key handling
// before the action runs, and a drop, which comes inside the drag's own loop. The field's key
// handler runs for each character there; nothing may free what is still on the stack (run
// under valgrind too, on a build without sanitizers).

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"
#include "support/ContextMenu.h"

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// A field whose key handler refuses digits and yields as the program's loops do.
class FilterWindow : public fw::Window {
public:
    int keys = 0;
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 300).Set("Height", 120).Set("Visible", true).Build());
    }
    void CreateControls() override {
        auto& field = NewControl<fw::TextField>("Field");
        field.ApplyRecord(RecordBuilder(RecordClass::TextField)
                              .Set("Left", 20).Set("Top", 20).Set("Width", 200).Set("Height", 24).Build());
        field.KeyDown = [this](fw::TextField&, const QString& key) {
            ++keys;
            fw::DoEvents();
            return key.at(0).isDigit();
        };
    }
};

void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class NestedLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<FilterWindow>();
        window_->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Flush();
    }
    void TearDown() override {
        window_->Close();
        window_.reset();
        Flush();
    }
    FilterWindow& W() { return *window_; }

private:
    std::unique_ptr<FilterWindow> window_;
};

TEST_F(NestedLoopTest, APasteChosenInTheContextMenuGoesThroughTheFilter) {
    struct Case {
        const char* name;
        std::function<void(QMenu& menu, QAction& paste)> choose;
    };
    const Case cases[] = {
        {"by the menu's release", [](QMenu& menu, QAction& paste) {
             QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               menu.actionGeometry(&paste).center());
         }},
        {"by the menu's key", [](QMenu& menu, QAction& paste) {
             menu.setActiveAction(&paste);
             QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().Field().SetText(QString());
        W().keys = 0;
        QGuiApplication::clipboard()->setText(QStringLiteral("ab1c"));
        QPointer<QMenu> menu = OpenContextMenu(*W().Field().Widget());
        ASSERT_TRUE(menu);
        QAction* paste = MenuItem(*menu, QStringLiteral("Paste"));
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        c.choose(*menu, *paste);
        Flush();
        EXPECT_EQ(W().Field().Text(), QStringLiteral("abc"));
        EXPECT_EQ(W().keys, 4) << "each character offered to the key handler";
        EXPECT_TRUE(menu.isNull()) << "the menu is gone once its handling is over";
    }
}

// A drag as the window system's drag code runs it: the source's mouse handling runs a loop of its
// own, and the drop reaches the field inside it. (The offscreen platform has no drag of its own.)
class DragSource final : public QWidget {
public:
    QWidget* target = nullptr;
    QPoint at;
    Qt::DropAction action = Qt::IgnoreAction;

protected:
    void mouseMoveEvent(QMouseEvent*) override {
        QMimeData data;
        data.setText(QStringLiteral("xy2z"));
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            if (drop.isAccepted()) action = drop.dropAction();
            loop.quit();
        });
        loop.exec();
    }
};

TEST_F(NestedLoopTest, ADropGoesThroughTheFilter) {
    W().Field().SetText(QString());
    DragSource source;
    source.resize(100, 40);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    QLineEdit* edit = W().Field().Widget();
    source.target = edit;
    source.at = edit->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 20), source.mapToGlobal(QPointF(50, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&source, &move);
    Flush();
    EXPECT_EQ(source.action, Qt::CopyAction) << "copied, never moved";
    EXPECT_EQ(W().Field().Text(), QStringLiteral("xyz"));
    EXPECT_EQ(W().keys, 4);
}

} // namespace
