/*
 * Checks message boxes by two routes: real Qt boxes that a queued timer presses, and a scripted
 * handler that answers in their place. ShowAndPress blocks in MsgBox until its own timer closes
 * the box, then gives back the code along with a record of how the box looked. The scripted tests
 * put ScriptedMessageBoxes between MsgBox and the screen, so the call returns at once with the
 * next planned answer. Both routes share the one current handler, so a test that sets it has to
 * put the former one back.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "framework/MsgBox.h"
#include "support/ScriptedMessageBoxes.h"

using namespace fw;

namespace {

struct SeenBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
};

// Shows a real box and presses `press` on it once it is up.
int ShowAndPress(const QString& text, int buttons, QMessageBox::StandardButton press, SeenBox& seen) {
    QObject callbacks; // no press after the return, should no box have come up
    // MsgBox does not return until the box is answered, so the press has to be queued before the
    // call. The timer then fires inside the event loop that the box runs.
    QTimer::singleShot(0, &callbacks, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal message box is up";
            return;
        }
        // The box is recorded before the click, since the click ends it and its properties could
        // not be read afterwards.
        seen = {box->text(), box->icon(), box->standardButtons(), box->windowModality(), box->parentWidget()};
        box->button(press)->click();
    });
    // Zero picks the call with the text alone, so the default buttons and icon are exercised too.
    return buttons == 0 ? MsgBox(text) : MsgBox(text, buttons, QString());
}

TEST(MsgBoxTest, TheRealBoxesGiveTheirCodes) {
    SeenBox seen;
    EXPECT_EQ(ShowAndPress("Saved.", 0, QMessageBox::Ok, seen), kMsgBoxOK);
    EXPECT_EQ(seen.text, "Saved.");
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    // Modal to no window of Qt's: the handler guard blocks the program's windows behind it.
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_EQ(seen.parent, nullptr);

    EXPECT_EQ(ShowAndPress("Go on?", kMsgBoxYesNoQuestion, QMessageBox::Yes, seen), kMsgBoxYes);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ShowAndPress("Go on?", kMsgBoxYesNoQuestion, QMessageBox::No, seen), kMsgBoxNo);

    SeenBox plain;
    EXPECT_EQ(ShowAndPress("<b>1 < 2</b>", 0, QMessageBox::Ok, plain), kMsgBoxOK);
    EXPECT_EQ(plain.text, "<b>1 < 2</b>");
}

TEST(ScriptedMessageBoxesTest, AnswersInOrderAndRecords) {
    ScriptedMessageBoxes boxes;
    boxes.Expect("Please select an option then continue");
    boxes.Expect(QRegularExpression("^Do you want to resume"), kMsgBoxNo);
    EXPECT_FALSE(boxes.AllShown());
    EXPECT_EQ(MsgBox("Please select an option then continue"), kMsgBoxOK);
    EXPECT_EQ(MsgBox("Do you want to resume the test saved 2 days ago?", kMsgBoxYesNoQuestion, ""), kMsgBoxNo);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(boxes.Shown(), QStringList({"Please select an option then continue",
                                          "Do you want to resume the test saved 2 days ago?"}));
    EXPECT_EQ(boxes.Boxes()[1].buttons, kMsgBoxYesNoQuestion);
}

TEST(ScriptedMessageBoxesTest, FailsOnABoxNobodyExpected) {
    // The macro passes on exactly one non-fatal failure that contains the given text. The script
    // lives inside the block, so a failure reported by its destructor would count as well.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            MsgBox("Surprise");
        },
        "Surprise");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.Expect("Exactly this");
            MsgBox("Exactly this, and more");
        },
        "Exactly this");
    // The planned answer is Yes, but a box with the text alone offers OK, so the script must
    // refuse to give it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.Expect("Plain", kMsgBoxYes);
            MsgBox("Plain");
        },
        "cannot give the answer");
}

TEST(ScriptedMessageBoxesTest, RestoresThePreviousHandler) {
    QStringList outer;
    MessageBoxHandler before = SetMessageBoxHandler([&](const QString& text, int, const QString&) {
        outer << text;
        return kMsgBoxOK;
    });
    {
        ScriptedMessageBoxes boxes;
        boxes.Expect("inner");
        MsgBox("inner");
    }
    MsgBox("outer");
    EXPECT_EQ(outer, QStringList({"outer"}));
    // The lambda holds `outer` by reference, so it must be out of the handler's place before this
    // test returns.
    SetMessageBoxHandler(std::move(before));
}

} // namespace
