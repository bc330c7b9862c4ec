// Text fields, combo boxes and check boxes as a form drives them: which events the user's input
// and the program's own calls raise, the keys a key filter gets, and the text that reaches a
// filtered field by paste, drop or input method.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Text.h"
#include "framework/Window.h"

using fw::Chr;
using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Upper case alone is enough, because Filtered upper-cases the key before searching. Digits and
// the space are missing, so a name field refuses both "5" and " ".
const QString kNameSet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ-");
// The trailing space is part of the set: it lets the gap in "SW1A 1AA" be typed. The hyphen, which
// a name may have, is refused here.
const QString kCodeSet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ");

// A key filter as the order form has them: the key (upper-cased) must be in the set, or be one
// of backspace, tab, left and right; at the limit only those four act.
bool Filtered(const fw::TextField& field, const QString& key, const QString& set, int limit) {
    // Backspace and tab join the set so that the one search below finds them too. Left and right
    // are recognised by their codes instead, 28 and 29.
    const QString allowed = set + Chr(8) + Chr(9);
    const int code = fw::Asc(key);
    const bool cursor = code == 28 || code == 29;
    // True means swallow the key. A position of 0 means not found: "j" becomes "J" and is found in
    // the name set, while "5" is not, so it is refused there.
    if (fw::InStrExact(allowed, fw::Uppercase(key)) == 0 && !cursor) return true;
    // A limit of 0 switches this check off. With limit 8 and "SW1A 1AA" in the field, "b" is in
    // the set but is refused here, while backspace, tab, left and right still pass. The length is
    // read at each key, so the text must be up to date between two characters.
    if (limit > 0 && fw::Len(field.Text()) == limit && code != 8 && code != 9 && !cursor) return true;
    return false;
}

// A name field and a post-code field with key filters, a free field, a country list, an item
// tick box of the order form's size, and a button whose handler the test chooses.
class FormWindow : public fw::Window {
public:
    // Name and Code both append here, so a test that reads it must clear it first, as Prepare
    // does.
    QStringList keys;        // as the key filters got them
    QStringList textChanges; // the name field's text at each TextChange
    int changes = 0;         // of the country list
    // Holds its old value until the next Change, so it means something only when a Change has just
    // been counted.
    QString changedTo;       // the country's text when Change ran
    int actions = 0;         // of the tick box
    std::function<void()> onButton;

    // These accessors look a control up by the name given to NewControl in CreateControls; the two
    // strings have to be changed together.
    fw::TextField& Name() const { return Find<fw::TextField>("Name"); }
    fw::TextField& Code() const { return Find<fw::TextField>("Code"); }
    fw::TextField& Free() const { return Find<fw::TextField>("Free"); }
    fw::ComboBox& Country() const { return Find<fw::ComboBox>("Country"); }
    fw::CheckBox& Item() const { return Find<fw::CheckBox>("Item"); }
    fw::Canvas& Button() const { return Find<fw::Canvas>("Button"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 400).Set("Height", 200).Set("Visible", true).Build());
    }
    void CreateControls() override {
        // Returns the new field by reference so that a handler can be attached in the same
        // expression. The top doubles as the TabIndex, which gives 10, 40 and 70, rising down the
        // form.
        auto field = [this](const char* name, int top) -> fw::TextField& {
            auto& f = NewControl<fw::TextField>(name);
            f.ApplyRecord(RecordBuilder(RecordClass::TextField).Set("Left", 10).Set("Top", top).Set("Width", 200)
                              .Set("Height", 24).Set("TabIndex", top).Set("LimitText", 0).Build());
            return f;
        };
        field("Name", 10).KeyDown = [this](fw::TextField& f, const QString& key) {
            // Recorded before the filter decides, so refused keys are in the list as well. The
            // tests rely on this to tell a swallowed key from one that raised no KeyDown.
            keys << key;
            return Filtered(f, key, kNameSet, 0);
        };
        Name().TextChange = [this](fw::TextField& f) { textChanges << f.Text(); };
        field("Code", 40).KeyDown = [this](fw::TextField& f, const QString& key) {
            keys << key;
            return Filtered(f, key, kCodeSet, 8);
        };
        // Left without KeyDown and TextChange, as the field to compare the filtered ones with.
        field("Free", 70);
        auto& country = NewControl<fw::ComboBox>("Country");
        // A carriage return separates the rows, so France is row 1 and Germany row 2. AutoComplete
        // is off so that a typed "Ger" stays as typed instead of growing to "Germany".
        country.ApplyRecord(RecordBuilder(RecordClass::ComboBox).Set("Left", 10).Set("Top", 100).Set("Width", 200)
                                .Set("Height", 28).Set("InitialValue", "United Kingdom\rFrance\rGermany")
                                .Set("ListIndex", 0).Set("AutoComplete", false).Build());
        country.Change = [this](fw::ComboBox& c) {
            ++changes;
            changedTo = c.Text();
        };
        auto& item = NewControl<fw::CheckBox>("Item");
        // The box is only 17 wide, too narrow for its caption, which the last test depends on.
        item.ApplyRecord(RecordBuilder(RecordClass::CheckBox).Set("Left", 220).Set("Top", 10).Set("Width", 17)
                             .Set("Height", 18).Set("Caption", "Untitled").Set("TextFont", "Fixedsys")
                             .Set("State", 0).Set("Value", false).Build());
        item.Action = [this](fw::CheckBox&) { ++actions; };
        auto& button = NewControl<fw::Canvas>("Button");
        button.ApplyRecord(RecordBuilder(RecordClass::Canvas).Set("Left", 300).Set("Top", 10).Set("Width", 40)
                               .Set("Height", 40).Build());
        // Does nothing unless a test has set onButton; this is the hook through which InHandler
        // runs code inside an event handler.
        button.MouseDown = [this](fw::Canvas&, int, int) {
            if (onButton) onButton();
            return true;
        };
    }
};

// Builds a new form for each test, so handlers replaced or refusal rules set in one test do not
// reach the next.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<FormWindow>();
        window_->Build();
        // Key and focus checks need an active window. A failure here is fatal, so googletest skips
        // the test body instead of reporting a string of focus errors.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        window_->Close();
        window_.reset();
        QCoreApplication::processEvents();
        // Without a running event loop, processEvents leaves objects marked by deleteLater
        // waiting. Sending the DeferredDelete events by hand removes them before the next test
        // starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FormWindow& W() { return *window_; }

    // Runs `action` as the button's handler, with a click on the button.
    void InHandler(const std::function<void()>& action) {
        // The simulated click is delivered before mouseClick returns, so callers can read what the
        // action did straight afterwards. The handler is cleared again because actions capture the
        // caller's local variables by reference.
        W().onButton = action;
        QTest::mouseClick(&W().Button(), Qt::LeftButton);
        W().onButton = nullptr;
    }

    // Gives `field` the focus, its text and the caret at the end.
    void Prepare(fw::TextField& field, const QString& text) {
        // SetText can itself raise TextChange, so the two lists are cleared last; otherwise the
        // preparation would be counted as part of the test. The caret is placed after the text is
        // in, since its position refers to that text.
        field.SetText(text);
        field.SetFocus();
        field.Widget()->setCursorPosition(int(text.size()));
        W().keys.clear();
        W().textChanges.clear();
    }

private:
    std::unique_ptr<FormWindow> window_;
};

// Inside a handler, the event a call raises runs before the call returns; outside one, as a
// handler of its own. A tick set by the program raises nothing either way.
TEST_F(ControlsTest, TheProgramsOwnChangesRaiseTheirEventsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(FormWindow&)> call;
        // The number of events each call should raise, counted from zero after the form has been
        // reset.
        int changes, textChanges, actions;
        const char* country; // the country's text afterwards
        int row;             // and its selected row
    };
    // Each case starts from United Kingdom at row 0 and an empty name. "germany" shows that a row
    // is matched without regard to case while the text stays as given: row 2, yet not "Germany".
    const Case cases[] = {
        {"a country's text that is a row", [](FormWindow& w) { w.Country().SetText("France"); }, 1, 0, 0, "France", 1},
        {"the same text again", [](FormWindow& w) { w.Country().SetText("United Kingdom"); }, 0, 0, 0, "United Kingdom", 0},
        {"a text in another case", [](FormWindow& w) { w.Country().SetText("germany"); }, 1, 0, 0, "germany", 2},
        {"a text that is no row", [](FormWindow& w) { w.Country().SetText("Narnia"); }, 1, 0, 0, "Narnia", -1},
        {"the empty text", [](FormWindow& w) { w.Country().SetText(""); }, 1, 0, 0, "", -1},
        {"a row", [](FormWindow& w) { w.Country().SetListIndex(2); }, 1, 0, 0, "Germany", 2},
        {"no row", [](FormWindow& w) { w.Country().SetListIndex(-1); }, 1, 0, 0, "", -1},
        {"the rows refilled",
         [](FormWindow& w) {
             // Emptying the list clears text and selection without a Change, and adding "United
             // Kingdom" back does not select it again, hence the empty text and row -1.
             w.Country().DeleteAllRows();
             w.Country().AddRow("Spain");
             w.Country().AddRow("United Kingdom");
         },
         0, 0, 0, "", -1},
        {"a field's text", [](FormWindow& w) { w.Name().SetText("anna5"); }, 0, 1, 0, "United Kingdom", 0},
        {"a field's text unchanged", [](FormWindow& w) { w.Name().SetText(""); }, 0, 0, 0, "United Kingdom", 0},
        {"a tick", [](FormWindow& w) { w.Item().SetValue(true); }, 0, 0, 0, "United Kingdom", 0},
    };
    for (const bool inHandler : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inHandler ? ", in a handler" : ", outside any handler"));
            // Puts rows, text and tick back to the starting state. These calls can raise events of
            // their own, so the counters are zeroed only after them.
            W().Country().DeleteAllRows();
            for (const char* row : {"United Kingdom", "France", "Germany"}) W().Country().AddRow(row);
            W().Country().SetListIndex(0);
            W().Name().SetText("");
            W().Item().SetValue(false);
            W().changes = W().actions = 0;
            W().textChanges.clear();
            W().keys.clear();

            // No case expects -1, so the checks below also fail if the call was not run at all,
            // for instance because the click missed the button.
            int changesSeen = -1, textChangesSeen = -1;
            auto call = [&] {
                c.call(W());
                // The counts are taken right after the call, still inside the handler. Reading
                // them only after InHandler would not show whether the event came at once or when
                // the handler had ended.
                changesSeen = W().changes;
                textChangesSeen = int(W().textChanges.size());
            };
            if (inHandler) InHandler(call);
            else call();
            EXPECT_EQ(changesSeen, c.changes) << "Change before the call returns";
            EXPECT_EQ(textChangesSeen, c.textChanges) << "TextChange before the call returns";
            // Counted a second time, so that an event raised again between the call's return and
            // this point is noticed.
            EXPECT_EQ(W().changes, c.changes);
            EXPECT_EQ(W().actions, c.actions);
            // changedTo may still hold the text of an earlier case or of the reset, so it is
            // compared only where a Change is expected.
            if (c.changes) {
                EXPECT_EQ(W().changedTo, QString(c.country)) << "Change sees the new text";
            }
            EXPECT_EQ(W().Country().Text(), QString(c.country));
            EXPECT_EQ(W().Country().ListIndex(), c.row);
            EXPECT_TRUE(W().keys.isEmpty()) << "the program's text raises no KeyDown";
            // The "5" in "anna5" is a character the name filter would refuse from the user; its
            // presence shows that SetText goes round the filter.
            EXPECT_EQ(W().Name().Text(), c.textChanges ? QStringLiteral("anna5") : QString()) << "and is not filtered";
        }
    }
    // The last case leaves three rows, 0 to 2, so 3 is the first index past the end. By contrast
    // -1 is accepted and means no row.
    EXPECT_THROW(W().Country().SetListIndex(3), std::out_of_range);
}

TEST_F(ControlsTest, AnEventRaisedInAHandlerThrowsToTheCallThatRaisedIt) {
    W().Country().Change = [](fw::ComboBox&) { throw std::runtime_error("no such country"); };
    bool caught = false, after = false;
    // The exception is caught inside the action, so it does not travel on through Qt's event
    // delivery, which is not made to pass exceptions.
    InHandler([&] {
        try {
            W().Country().SetText("France");
            after = true;
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    EXPECT_TRUE(caught);
    EXPECT_FALSE(after);
}

TEST_F(ControlsTest, TheUsersChoicesRaiseChangeAndAction) {
    fw::ComboBox& country = W().Country();
    country.Widget()->setFocus();
    QTest::keyClick(country.Widget(), Qt::Key_Down);
    EXPECT_EQ(country.Text(), QStringLiteral("France"));
    EXPECT_EQ(W().changes, 1) << "a row picked";

    // With everything selected, the first typed letter replaces "France". The texts are then "G",
    // "Ge" and "Ger", three changes on top of the one for the picked row, which makes 4.
    country.Widget()->lineEdit()->selectAll();
    QTest::keyClicks(country.Widget(), "Ger");
    EXPECT_EQ(country.Text(), QStringLiteral("Ger")) << "no completion";
    EXPECT_EQ(country.ListIndex(), -1);
    EXPECT_EQ(W().changes, 4) << "each typed change";
    QTest::keyClicks(country.Widget(), "many");
    EXPECT_EQ(country.ListIndex(), 2) << "typed text that is a row selects it";
    EXPECT_EQ(country.ListCount(), 3) << "typing adds no row";

    // A user's click raises Action, unlike SetValue, which changes the tick silently.
    QTest::mouseClick(W().Item().Widget(), Qt::LeftButton);
    EXPECT_TRUE(W().Item().Value());
    EXPECT_EQ(W().actions, 1);
}

// The codes of the keys that type nothing, and the keys that raise no KeyDown at all.
TEST_F(ControlsTest, KeyDownGetsEachKeyAsOneCharacter) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // No value means that KeyDown is not raised at all, which differs from a KeyDown whose key
        // is then swallowed.
        std::optional<QString> expected;
        char typed = 0; // a character typed as such, in place of the key
    };
    // Tab and shift-tab both arrive as 9, so a filter cannot tell them apart by the key it is
    // given.
    const Case cases[] = {
        {"a letter", Qt::Key_J, Qt::NoModifier, QStringLiteral("j")},
        {"a capital", Qt::Key_J, Qt::ShiftModifier, QStringLiteral("J"), 'J'},
        {"a pound sign", Qt::Key_sterling, Qt::NoModifier, QStringLiteral("£")},
        {"a digit", Qt::Key_5, Qt::NoModifier, QStringLiteral("5")},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, Chr(8)},
        {"tab", Qt::Key_Tab, Qt::NoModifier, Chr(9)},
        {"shift-tab", Qt::Key_Backtab, Qt::ShiftModifier, Chr(9)},
        {"cursor left", Qt::Key_Left, Qt::NoModifier, Chr(28)},
        {"cursor right", Qt::Key_Right, Qt::NoModifier, Chr(29)},
        {"cursor up", Qt::Key_Up, Qt::NoModifier, Chr(30)},
        {"delete", Qt::Key_Delete, Qt::NoModifier, Chr(127)},
        {"home", Qt::Key_Home, Qt::NoModifier, Chr(1)},
        {"return", Qt::Key_Return, Qt::NoModifier, Chr(13)},
        {"escape", Qt::Key_Escape, Qt::NoModifier, Chr(27)},
        {"a function key", Qt::Key_F5, Qt::NoModifier, Chr(16)},
        {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
        {"caps lock", Qt::Key_CapsLock, Qt::NoModifier, std::nullopt},
        {"select all", Qt::Key_A, Qt::ControlModifier, std::nullopt},
        {"copy", Qt::Key_C, Qt::ControlModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the field keeps its limit of 8 out of play, and taking the focus again matters
        // after the tab cases, which the filter lets move it away.
        Prepare(W().Code(), QString());
        if (c.typed) QTest::keyClick(W().Code().Widget(), c.typed, c.modifiers);
        else QTest::keyClick(W().Code().Widget(), c.key, c.modifiers);
        // Compares the whole list, so a key reported twice fails as well. Home, return and escape
        // are refused by this filter but still appear, being recorded first.
        EXPECT_EQ(W().keys, c.expected ? QStringList{*c.expected} : QStringList{});
    }
}

// A swallowed key does nothing at all; a key let through acts as usual.
TEST_F(ControlsTest, KeyDownTrueSwallowsTheKey) {
    struct Case {
        const char* name;
        // A pointer to the accessor, not a field, so that the table names the control and the loop
        // looks it up in the current window.
        fw::TextField& (FormWindow::*field)() const;
        QString text; // before the key, caret at the end
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString after;
        int caret;
        bool focusMoves;
    };
    // Eight characters with the space, exactly the limit given to the post-code filter.
    const QString code = QStringLiteral("SW1A 1AA");
    const Case cases[] = {
        {"a letter taken, as typed", &FormWindow::Name, "Jo", Qt::Key_H, Qt::NoModifier, "Joh", 3, false},
        {"a digit swallowed", &FormWindow::Name, "Jo", Qt::Key_5, Qt::NoModifier, "Jo", 2, false},
        {"the hyphen taken", &FormWindow::Name, "Jo", Qt::Key_Minus, Qt::NoModifier, "Jo-", 3, false},
        {"home swallowed, the caret stays", &FormWindow::Name, "Jo", Qt::Key_Home, Qt::NoModifier, "Jo", 2, false},
        {"at the limit a letter swallowed", &FormWindow::Code, code, Qt::Key_B, Qt::NoModifier, code, 8, false},
        {"at the limit backspace acts", &FormWindow::Code, code, Qt::Key_Backspace, Qt::NoModifier, "SW1A 1A", 7, false},
        {"at the limit left acts", &FormWindow::Code, code, Qt::Key_Left, Qt::NoModifier, code, 7, false},
        {"at the limit tab moves on", &FormWindow::Code, code, Qt::Key_Tab, Qt::NoModifier, code, 8, true},
        {"a field without a filter takes all", &FormWindow::Free, "Flat 3/B", Qt::Key_5, Qt::NoModifier, "Flat 3/B5", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::TextField& field = (W().*c.field)();
        Prepare(field, c.text);
        // Focus may arrive with a delay. Without this wait, a field not yet focused would look as
        // if the key had moved the focus away.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field.Widget()->hasFocus(); }, 2000));
        QTest::keyClick(field.Widget(), c.key, c.modifiers);
        EXPECT_EQ(field.Text(), c.after);
        EXPECT_EQ(field.SelStart(), c.caret);
        EXPECT_EQ(!field.Widget()->hasFocus(), c.focusMoves);
    }
    // A filter that swallows every key: tab keeps the focus, backspace deletes nothing.
    W().Name().KeyDown = [](fw::TextField&, const QString&) { return true; };
    // Tab and backspace are keys that Filtered lets through, so this handler is needed to show
    // that swallowing works for them too.
    Prepare(W().Name(), QStringLiteral("Jo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return W().Name().Widget()->hasFocus(); }, 2000));
    QTest::keyClick(W().Name().Widget(), Qt::Key_Tab);
    QTest::keyClick(W().Name().Widget(), Qt::Key_Backspace);
    EXPECT_TRUE(W().Name().Widget()->hasFocus());
    EXPECT_EQ(W().Name().Text(), QStringLiteral("Jo"));
}

// Text that comes another way than a key press is offered to the filter one character at a
// time; a field that only refuses some characters drops those; without either it all goes in.
TEST_F(ControlsTest, PastedDroppedAndComposedTextPassesTheFieldsRule) {
    using Route = std::function<void(QLineEdit&, const QString&)>;
    // Each route puts a text into a line edit in its own way; the same four checks then run for
    // all of them, so a new route needs only an entry here.
    const struct {
        const char* name;
        Route enter;
    } routes[] = {
        {"paste from the keyboard", [](QLineEdit& e, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keySequence(&e, QKeySequence::Paste);
         }},
        {"paste with shift-insert", [](QLineEdit& e, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"paste from the context menu", [](QLineEdit& e, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), e.mapToGlobal(QPoint(5, 5)));
             QCoreApplication::sendEvent(&e, &menuEvent);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             // A fatal check inside a lambda leaves only the lambda. The test goes on, and the
             // text checks that follow will fail too.
             ASSERT_NE(menu, nullptr);
             const QList<QAction*> actions = menu->actions();
             const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                 // The action's text may hold an ampersand marking its shortcut letter and a key
                 // sequence after the word, so the first is removed and only the beginning is
                 // compared.
                 return a->text().remove('&').startsWith(QStringLiteral("Paste"));
             });
             ASSERT_NE(paste, actions.end());
             (*paste)->trigger();
             // Triggering an action from code does not close its menu; left open, the popup would
             // still be active during the later routes.
             menu->close();
         }},
        {"a drop", [](QLineEdit& e, const QString& text) {
             QMimeData data;
             data.setText(text);
             // Close to the right edge, beyond the short text, so that the drop lands after the
             // last character as the expected results assume.
             const QPoint end(e.width() - 2, 5);
             const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
             QDragEnterEvent enter(end, actions, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&e, &enter);
             QDragMoveEvent move(end, actions, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&e, &move);
             QDropEvent drop(end, actions, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&e, &drop);
             // A source told that its text was moved would delete it, including the characters the
             // field has refused.
             EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the source keeps its text";
         }},
        {"an input-method commit", [](QLineEdit& e, const QString& text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QCoreApplication::sendEvent(&e, &commit);
         }},
    };
    // Chosen so that the rules differ: the name filter refuses "5" and "~", the code filter
    // refuses "-" and "~", and the refusal rule below drops only "~".
    const QString offered = QStringLiteral("ab5-c~");
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        {
            SCOPED_TRACE("the name field's filter");
            Prepare(W().Name(), QStringLiteral("Jo"));
            route.enter(*W().Name().Widget(), offered);
            // All six characters reach the filter, in order and one by one, including the two it
            // refuses.
            EXPECT_EQ(W().keys, (QStringList{"a", "b", "5", "-", "c", "~"}));
            EXPECT_EQ(W().Name().Text(), QStringLiteral("Joab-c"));
            EXPECT_EQ(W().textChanges.size(), 4) << "one change per character taken";
        }
        {
            SCOPED_TRACE("the post code's limit, per character");
            // Six characters, leaving room for two. "a" and "b" fill the field to 8, after which
            // "5" and "c", though in the set, are refused by the limit. A check made once for the
            // whole text would miss this.
            Prepare(W().Code(), QStringLiteral("SW1A 1"));
            route.enter(*W().Code().Widget(), offered);
            EXPECT_EQ(W().Code().Text(), QStringLiteral("SW1A 1ab"));
        }
        {
            SCOPED_TRACE("refused characters");
            W().Free().SetRefusedCharacters(QStringLiteral("~"));
            Prepare(W().Free(), QString());
            route.enter(*W().Free().Widget(), offered);
            EXPECT_EQ(W().Free().Text(), QStringLiteral("ab5-c"));
        }
        {
            SCOPED_TRACE("no rule");
            // The rule set just above would otherwise still hold in this block, as all routes
            // share the one form.
            W().Free().SetRefusedCharacters(QString());
            Prepare(W().Free(), QString());
            route.enter(*W().Free().Widget(), offered);
            EXPECT_EQ(W().Free().Text(), offered);
        }
    }
}

// A drag whose source proposes a move (as one from another program does unless asked otherwise)
// is told at every step that its text is copied: the rule may refuse part of it.
TEST_F(ControlsTest, AFilteredFieldTakesADraggedTextAsACopy) {
    Prepare(W().Name(), QString());
    QLineEdit& e = *W().Name().Widget();
    QMimeData data;
    data.setText(QStringLiteral("a5b"));
    const QPoint at(5, 5);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // The shift key makes Qt propose a move when both actions are offered; the assertion below
    // confirms that starting point, without which the copy checks would prove little.
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(&e, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&e, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&e, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The "5" is refused, so a source that took this for a move would have lost a character that
    // arrived nowhere.
    EXPECT_EQ(W().Name().Text(), QStringLiteral("ab"));
}

TEST_F(ControlsTest, PastedTextGoesInAtTheCaretOverTheSelection) {
    Prepare(W().Name(), QStringLiteral("ANNE"));
    // "l" replaces the selected "NN" and gives "AlE", "1" is refused, and "i" follows at the caret
    // to give "AliE", with the caret at 3. The selection must be used up by the first character
    // taken, not by each one.
    W().Name().Widget()->setSelection(1, 2); // "NN"
    QGuiApplication::clipboard()->setText(QStringLiteral("l1i"));
    QTest::keySequence(W().Name().Widget(), QKeySequence::Paste);
    EXPECT_EQ(W().Name().Text(), QStringLiteral("AliE"));
    EXPECT_EQ(W().Name().SelStart(), 3);
}

TEST_F(ControlsTest, TheComboBoxsTextRefusesCharacters) {
    fw::ComboBox& country = W().Country();
    country.SetRefusedCharacters(QStringLiteral("~"));
    country.Widget()->setFocus();
    country.Widget()->lineEdit()->selectAll();
    // Typing leaves "Fra" and the paste adds "nce", so both ways in drop the "~" and the result is
    // matched to row 1.
    QTest::keyClicks(country.Widget(), "Fr~a");
    QGuiApplication::clipboard()->setText(QStringLiteral("n~ce"));
    QTest::keySequence(country.Widget(), QKeySequence::Paste);
    EXPECT_EQ(country.Text(), QStringLiteral("France"));
    EXPECT_EQ(country.ListIndex(), 1);
    country.SetText(QStringLiteral("A~B"));
    EXPECT_EQ(country.Text(), QStringLiteral("A~B")) << "the program's text is not filtered";
}

TEST_F(ControlsTest, AnItemBoxTooSmallForItsCaptionShowsTheBoxAloneCentred) {
    fw::CheckBox& item = W().Item();
    EXPECT_EQ(item.Caption(), QStringLiteral("Untitled"));
    EXPECT_FALSE(item.CaptionShown());
    const QRect box = item.Widget()->geometry();
    EXPECT_TRUE(item.rect().contains(box));
    // One pixel of tolerance, because centres are whole numbers and a box of even width cannot sit
    // exactly in the middle of an odd one.
    EXPECT_LE(std::abs(box.center().x() - item.rect().center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - item.rect().center().y()), 1);

    // Once there is room for the caption, the inner widget takes the whole control instead of the
    // centred box alone.
    item.SetWidth(170);
    item.SetCaption(QStringLiteral("Paperback"));
    EXPECT_TRUE(item.CaptionShown());
    EXPECT_EQ(item.Widget()->text(), QStringLiteral("Paperback"));
    EXPECT_EQ(item.Widget()->geometry(), item.rect());
}

} // namespace
