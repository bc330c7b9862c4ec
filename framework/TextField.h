#pragma once
// Single-line text entry.

#include <functional>

#include "framework/Control.h"
#include "framework/ControlSupport.h"

class QLineEdit;

namespace fw {

class LineEdit;

// Single-line text field. KeyDown gets each key (see KeyText in LineEdit.h for the codes of
// keys that type nothing) and returns true to swallow it: the field then neither inserts it nor
// acts on it. A field with a KeyDown handler takes text only through it: pasted, dropped and
// input-method text is offered to it one character at a time. TextChange follows every change
// of the text, the program's own SetText included (it runs at once, within the handler that
// made the change); KeyDown comes only for keys.
class TextField : public RectControl {
    Q_OBJECT
public:
    explicit TextField(Window* window);

    QString Text() const;
    // Never filtered; raises TextChange when the text changes.
    void SetText(const QString& text);
    double TextSize() const { return font_.size; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    QString TextFont() const { return font_.family; }
    int SelStart() const;
    void SetSelStart(int start);
    // 0: no limit.
    int LimitText() const;
    void SetLimitText(int limit);
    void SetFocus();
    // Characters the field refuses, in keys and in pasted or dropped text alike (after the
    // KeyDown handler, where there is one, has let a key pass).
    QString RefusedCharacters() const { return refused_; }
    void SetRefusedCharacters(const QString& characters) { refused_ = characters; }

    std::function<bool(TextField&, const QString& key)> KeyDown;
    std::function<void(TextField&, const QString& key)> KeyUp;
    // Waits while a handler runs.
    std::function<void(TextField&)> LostFocus;
    std::function<void(TextField&)> TextChange;

    QLineEdit* Widget() const;

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Admit(const QString& key);
    void SetColour(int role, Color color);

    LineEdit* edit_;
    FontDesign font_;
    int textUnit_ = 0;
    QString refused_;
    bool settingText_ = false;
};

} // namespace fw
