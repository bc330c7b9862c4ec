#pragma once
// The base of every control, and of the controls with a place on the window. A control's Left
// and Top are window coordinates, also on a panel; moving or hiding a panel carries its
// children, and each keeps its own visibility flag.

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>

#include "framework/PropertyRecord.h"

namespace fw {

class Window;

// A picture has identity: two backdrops are the same picture only when they are one object.
class Picture {
public:
    explicit Picture(QImage image) : image_(std::move(image)) {}
    // A picture kept as its file's bytes in `format` ("jpg", "gif", ...); its pixels are
    // decoded when they are first asked for, so a picture that is never drawn costs no decoding.
    Picture(QByteArray encoded, QByteArray format);
    const QImage& Image() const;
    int Width() const { return Image().width(); }
    int Height() const { return Image().height(); }

private:
    mutable QImage image_;
    mutable QByteArray encoded_;
    QByteArray format_;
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
    // Called before a record's first entry and after its last (also when an entry throws), so
    // that a control can do once what each entry would otherwise redo.
    virtual void BeginRecord() {}
    virtual void EndRecord() {}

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
    // A move made by the program raises the control over its siblings: a control moved over
    // another is the one that shows and takes the clicks there. Placing by the design record
    // and putting the control on another parent keep the stacking of creation.
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    // Raises the control over its siblings where it stays in place: over one that a move has
    // raised over it.
    void BringToFront() { raise(); }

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
    void PlaceLeft(int left);
    void PlaceTop(int top);

    RectControl* parentControl_ = nullptr;
    bool visibleFlag_ = true;
    int tabIndex_ = 0;
};

} // namespace fw
