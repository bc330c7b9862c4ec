#pragma once
// Controls over Qt widgets. A control's Left and Top are window coordinates, also on a panel;
// moving or hiding a panel carries its children, and each keeps its own visibility flag.
// Every handler runs through RunHandler (Application.h): none runs inside another.

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "framework/PropertyRecord.h"

class QLabel;
class QTextEdit;
class QTextDocument;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QPainter;

namespace fw {

class Window;

// A picture has identity: two backdrops are the same picture only when they are one object.
class Picture {
public:
    explicit Picture(QImage image) : image_(std::move(image)) {}
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

private:
    QImage image_;
};
using PicturePtr = std::shared_ptr<Picture>;

// Every control a window holds, timers included.
class Control {
public:
    virtual ~Control() = default;

    const QString& Name() const { return name_; }
    int32_t Index() const { return index_; }
    void SetIndex(int32_t index) { index_ = index; }
    // The window that holds the control.
    Window* OwnerWindow() const { return window_; }

    // Applies a design record. A record that does not decode is rejected whole: nothing is
    // applied and std::invalid_argument is thrown.
    void ApplyRecord(const QByteArray& record);
    // A value set by a record, also for keys that mean nothing here (kept and ignored).
    const PropertyValue* RecordValue(std::string_view key) const;

protected:
    // Applies one entry; the default keeps it and does nothing else.
    virtual void ApplyEntry(const PropertyEntry& entry);

private:
    friend class Window;
    QString name_;
    int32_t index_ = kNoIndex;
    Window* window_ = nullptr;
    QMap<QByteArray, PropertyValue> recordValues_;
};

// A control with a place on the window.
class RectControl : public QWidget, public Control {
    Q_OBJECT
public:
    explicit RectControl(Window* window);

    int Left() const;
    int Top() const;
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    // The control's own visibility flag (a child of a hidden panel keeps its own flag).
    bool Visible() const { return visibleFlag_; }
    void SetVisible(bool visible);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Repaints at once.
    void Refresh();

    // The control this one lies on; nullptr for the window.
    RectControl* ParentControl() const { return parentControl_; }
    // Puts the control on another control (nullptr: the window), keeping its window place.
    void SetParentControl(RectControl* parent);

    int TabIndex() const { return tabIndex_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;

private:
    QPoint WindowOrigin() const;

    RectControl* parentControl_ = nullptr;
    bool visibleFlag_ = true;
    int tabIndex_ = 0;
};

class Graphics {
public:
    Graphics(QPainter& painter, int width, int height);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color) { foreColor_ = color; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);

private:
    QPainter& painter_;
    int width_;
    int height_;
    Color foreColor_{0, 0, 0};
};

// Mouse-down handlers return true when they handled the click.
class Canvas : public RectControl {
    Q_OBJECT
public:
    explicit Canvas(Window* window);

    const PicturePtr& Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr picture);

    std::function<bool(Canvas&, int x, int y)> MouseDown;
    std::function<void(Canvas&, Graphics&)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PicturePtr backdrop_;
};

// Plain-text label; Caption and Text are the same.
class Label : public RectControl {
    Q_OBJECT
public:
    explicit Label(Window* window);

    QString Text() const;
    void SetText(const QString& text);
    QString Caption() const { return Text(); }
    void SetCaption(const QString& text) { SetText(text); }
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);
    bool Bold() const;
    void SetBold(bool bold);
    int TextAlign() const { return textAlign_; } // 0 default, 1 left, 2 centre, 3 right
    void SetTextAlign(int align);
    bool Multiline() const;
    void SetMultiline(bool multiline);
    QString TextFont() const;
    void SetTextFont(const QString& family);

    QLabel* Widget() const { return label_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
    double textSize_ = 0;
    int textUnit_ = 0;
    Color textColor_{0, 0, 0};
    int textAlign_ = 0;
};

class Line : public RectControl {
    Q_OBJECT
public:
    explicit Line(Window* window);

    // The two ends, in window coordinates.
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void SetEnds(int x1, int y1, int x2, int y2);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color LineColor() const { return lineColor_; }
    void SetLineColor(Color color);

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();
    // Ends relative to the parent's window origin, so that they move with the parent.
    QPoint end1_, end2_;
    bool placed_ = false;
    int borderWidth_ = 1;
    Color lineColor_{0, 0, 0};
};

class Rectangle : public RectControl {
    Q_OBJECT
public:
    explicit Rectangle(Window* window);

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color TopLeftColor() const { return topLeftColor_; }
    Color BottomRightColor() const { return bottomRightColor_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Color fillColor_{255, 255, 255};
    int borderWidth_ = 1;
    Color topLeftColor_{0, 0, 0};
    Color bottomRightColor_{0, 0, 0};
};

class RoundRectangle : public RectControl {
    Q_OBJECT
public:
    explicit RoundRectangle(Window* window);

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color BorderColor() const { return borderColor_; }
    void SetBorderColor(Color color);

    std::function<bool(RoundRectangle&, int x, int y)> MouseDown;
    std::function<void(RoundRectangle&, int x, int y)> MouseMove;
    std::function<void(RoundRectangle&, int x, int y)> MouseUp;

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Color fillColor_{255, 255, 255};
    int borderWidth_ = 1;
    Color borderColor_{0, 0, 0};
    int ovalWidth_ = 16;
    int ovalHeight_ = 16;
};

// Styled multi-line text. Text() gives back exactly the text that was set, CR LF included;
// selection positions count characters of that text from 0.
class TextArea : public RectControl {
    Q_OBJECT
public:
    explicit TextArea(Window* window);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    int SelStart() const { return selStart_; }
    void SetSelStart(int start);
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    // Styling of the selection.
    void SetSelBold(bool bold);
    void SetSelAlignment(int alignment); // 0 default, 1 left, 2 centre, 3 right
    void SetSelTextSize(double size);
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    double LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(double spacing) { lineSpacing_ = spacing; }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);

    // The styled document, as shown and as printed.
    QTextDocument* Document() const;
    QTextEdit* Widget() const { return edit_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int DocumentPosition(int textPosition) const;

    QTextEdit* edit_;
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    double textSize_ = 12;
    int textUnit_ = 0;
    double lineSpacing_ = 1.0;
    Color textColor_{0, 0, 0};
};

// Single-line text field. KeyDown returns true to swallow the key.
class TextField : public RectControl {
    Q_OBJECT
public:
    explicit TextField(Window* window);

    QString Text() const;
    void SetText(const QString& text);
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    int SelStart() const;
    void SetSelStart(int start);
    int LimitText() const;
    void SetFocus();

    std::function<bool(TextField&, const QString& key)> KeyDown;
    std::function<void(TextField&, const QString& key)> KeyUp;
    std::function<void(TextField&)> LostFocus;
    std::function<void(TextField&)> TextChange;

    QLineEdit* Widget() const { return edit_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

class ComboBox : public RectControl {
    Q_OBJECT
public:
    explicit ComboBox(Window* window);

    void AddRow(const QString& text);
    void DeleteAllRows();
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index);
    QString Text() const;
    QString List(int index) const;
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }

    std::function<void(ComboBox&)> Change;

    QComboBox* Widget() const { return combo_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QComboBox* combo_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

class CheckBox : public RectControl {
    Q_OBJECT
public:
    explicit CheckBox(Window* window);

    bool Value() const;
    void SetValue(bool value);
    QString Caption() const;
    void SetCaption(const QString& caption);
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }

    std::function<void(CheckBox&)> Action;

    QCheckBox* Widget() const { return box_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* box_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

// Repeating or one-shot timer. Mode 0 off, 1 once, 2 repeating; never fires while its period
// is 0 or its window is gone; a tick that falls while a handler runs is dropped.
class Timer : public QObject, public Control {
    Q_OBJECT
public:
    explicit Timer(Window* window);

    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Period() const { return period_; }
    void SetPeriod(int period);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void(Timer&)> Action;

    // Runs one tick as the event loop would (tests).
    void Fire();

protected:
    void ApplyEntry(const PropertyEntry& entry) override;

private:
    void Rearm();

    QTimer timer_;
    int mode_ = 2;
    int period_ = 1000;
    bool enabled_ = false;
};

} // namespace fw
