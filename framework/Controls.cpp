/*
 * Implements the visible controls and the timer. Label, TextArea, TextField, ComboBox and CheckBox
 * fill themselves with a Qt child widget; Canvas, Line, Rectangle and RoundRectangle paint
 * themselves. Design records enter through ApplyRecord and go entry by entry to ApplyEntry, where
 * the most derived class takes its keys and hands the rest to its base. Input goes out through
 * std::function members run by RunHandler; a false result means the handler did not run, and the
 * caller drops the event, tries again or repaints later.
 */
#include "framework/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/Window.h"

namespace fw {

namespace {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

// std::get throws std::bad_variant_access if the entry holds another type. Such an entry ends
// ApplyRecord midway, with the entries before it already applied.
int IntOf(const PropertyEntry& e) { return std::get<int32_t>(e.value); }
bool BoolOf(const PropertyEntry& e) { return std::get<bool>(e.value); }
Color ColorOf(const PropertyEntry& e) { return std::get<Color>(e.value); }
const QString& TextOf(const PropertyEntry& e) { return std::get<QString>(e.value); }

// "Tahoma" falls back to a close sans-serif where it is not installed; "System" is the
// platform's general font.
QFont FontFor(const QString& family, double size, bool bold) {
    // The initialiser runs once, on the first call for a font, which must come after the
    // application object exists because QFontDatabase needs it.
    static const bool substitutions = [] {
        // A metric-compatible Tahoma ships with Debian's fonts-wine, outside fontconfig's paths.
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
                if (QFile::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        // Substitutes come into play only where no Tahoma is found, and Qt tries them in this
        // order.
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    (void)substitutions;
    QFont font;
    // An empty name or "System" in any case leaves the family of the application's default font.
    if (!family.isEmpty() && family.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(family);
    // Size 0 stands for the default size; Qt does not accept a point size of zero or less.
    if (size > 0) font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// Runs `handler` once no other handler runs: an event that must not be lost waits its turn.
void RunWhenFree(QObject* context, std::function<void()> handler) {
    // The handler never runs inside this call, only from the event loop: at the next turn when
    // nothing is running, otherwise after 10 ms. If it still cannot run then, the function arms
    // itself again. With `context` as the timer's receiver, a pending call dies with that object,
    // so the handler may capture it.
    QTimer::singleShot(HandlerRunning() ? 10 : 0, context, [context, handler = std::move(handler)] {
        if (!RunHandler(handler)) RunWhenFree(context, handler);
    });
}

Qt::Alignment AlignmentFor(int code) {
    switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

} // namespace

// ---- Control ----------------------------------------------------------------------------

void Control::ApplyRecord(const QByteArray& bytes) {
    const auto record = DecodeRecord(bytes);
    if (!record) throw std::invalid_argument("malformed property record");
    for (const PropertyEntry& entry : *record) {
        // Stored before it is applied, and whether or not a class knows the key, so RecordValue
        // can answer for both. A key that comes twice keeps the later value.
        recordValues_.insert(entry.key, entry.value);
        ApplyEntry(entry);
    }
}

// Gives nullptr for a key that no record has set. The pointer leads into recordValues_, so it
// should not be held while another record is applied.
const PropertyValue* Control::RecordValue(std::string_view key) const {
    auto it = recordValues_.constFind(QByteArray(key.data(), qsizetype(key.size())));
    return it == recordValues_.constEnd() ? nullptr : &it.value();
}

// The end of the chain: a key that no derived class took and that is not "Index" has no effect
// beyond its stored value.
void Control::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Index") SetIndex(IntOf(entry));
}

// ---- RectControl --------------------------------------------------------------------------

RectControl::RectControl(Window* window) : QWidget(window) {
    // Until a record or the code says otherwise a control is visible.
    QWidget::setVisible(true);
}

// Recursive through the parent's Left and Top. A button at x() 5 on a panel at x() 20, which lies
// on a panel at x() 300, gets the origin 320 and so the Left 325.
QPoint RectControl::WindowOrigin() const {
    return parentControl_ ? QPoint(parentControl_->Left(), parentControl_->Top()) : QPoint(0, 0);
}

int RectControl::Left() const { return x() + WindowOrigin().x(); }
int RectControl::Top() const { return y() + WindowOrigin().y(); }

// The reverse of Left: with an origin of 320, SetLeft(325) moves the widget to x 5 within its
// parent.
void RectControl::SetLeft(int left) { move(left - WindowOrigin().x(), y()); }
void RectControl::SetTop(int top) { move(x(), top - WindowOrigin().y()); }
void RectControl::SetWidth(int w) { resize(w, height()); }
void RectControl::SetHeight(int h) { resize(width(), h); }

void RectControl::SetBounds(int left, int top, int w, int h) {
    const QPoint origin = WindowOrigin();
    setGeometry(left - origin.x(), top - origin.y(), w, h);
}

// The flag is kept apart because Qt's isVisible also turns false when a parent is hidden.
void RectControl::SetVisible(bool visible) {
    visibleFlag_ = visible;
    QWidget::setVisible(visible);
}

void RectControl::Refresh() { repaint(); }

void RectControl::SetParentControl(RectControl* parent) {
    // These must be read while parentControl_ is still the old one; afterwards the same x() would
    // be counted from the new origin.
    const int left = Left(), top = Top();
    parentControl_ = parent;
    QWidget* host = parent ? static_cast<QWidget*>(parent) : static_cast<QWidget*>(OwnerWindow());
    setParent(host);
    // Runs after both parents have changed, so the kept window place is converted with the new
    // origin.
    SetLeft(left);
    SetTop(top);
    // setParent hides a widget; it keeps its own flag.
    QWidget::setVisible(visibleFlag_);
}

void RectControl::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Left") SetLeft(IntOf(entry));
    else if (k == "Top") SetTop(IntOf(entry));
    else if (k == "Width") SetWidth(IntOf(entry));
    else if (k == "Height") SetHeight(IntOf(entry));
    else if (k == "Visible") SetVisible(BoolOf(entry));
    else if (k == "Enabled") SetEnabled(BoolOf(entry));
    else if (k == "TabIndex") tabIndex_ = IntOf(entry);
    else if (k == "HelpTag") setToolTip(TextOf(entry));
    else if (k == "InitialParent") {
        const QString& name = TextOf(entry);
        RectControl* parent = nullptr;
        if (!name.isEmpty() && OwnerWindow()) {
            // The cast gives nullptr for a control without a place on the window, so a timer's
            // name is refused here too.
            parent = dynamic_cast<RectControl*>(OwnerWindow()->ControlByName(name));
            if (!parent) throw NilObjectException(("no parent control " + name).toStdString());
        }
        // An empty name leaves `parent` at nullptr, which puts the control on the window itself.
        SetParentControl(parent);
    } else Control::ApplyEntry(entry);
}

// ---- Graphics ------------------------------------------------------------------------------

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {}

// A one-pixel pen makes QPainter's outline one pixel larger than the size given, hence the minus
// one: at x 0 with width 10 the outline covers the columns 0 to 9. An empty or negative size draws
// nothing.
void Graphics::DrawRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    painter_.setPen(QPen(ToQColor(foreColor_), 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(x, y, w - 1, h - 1);
}

// A fill covers exactly the size given, so it needs no correction and matches the outer bounds of
// DrawRect.
void Graphics::FillRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    painter_.fillRect(x, y, w, h, ToQColor(foreColor_));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    painter_.setPen(QPen(ToQColor(foreColor_), 1));
    painter_.drawLine(x1, y1, x2, y2);
}

// ---- Canvas --------------------------------------------------------------------------------

Canvas::Canvas(Window* window) : RectControl(window) {}

// A null picture removes the backdrop. The repaint is only scheduled, so several changes in a row
// can share one.
void Canvas::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn at its own size from the top left corner, without scaling; the program's drawing then
    // goes over it.
    if (backdrop_) painter.drawImage(0, 0, backdrop_->Image());
    if (Paint) {
        // Lives on the stack for this one repaint, as the painter does, so a Paint handler must
        // not store it.
        Graphics g(painter, width(), height());
        // A paint that falls while a handler runs draws the backdrop only; the program's own
        // drawing follows once that handler has returned.
        if (!RunHandler([&] { Paint(*this, g); }))
            QTimer::singleShot(10, this, [this] { update(); });
    }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    // Without a handler the base class ignores the press, and Qt then offers it to the parent
    // widget.
    if (!MouseDown) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    RunHandler([&] { MouseDown(*this, p.x(), p.y()); });
    event->accept();
}

// ---- Label ---------------------------------------------------------------------------------

Label::Label(Window* window) : RectControl(window), label_(new QLabel(this)) {
    // Keeps text that looks like markup, such as "<b>", as the characters it consists of.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets a click pass the inner QLabel and reach this control, whose mousePressEvent sends it
    // on.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setWordWrap(false);
}

QString Label::Text() const { return label_->text(); }
void Label::SetText(const QString& text) { label_->setText(text); }

void Label::SetTextSize(double size) {
    textSize_ = size;
    label_->setFont(FontFor(TextFont(), size, Bold()));
}

void Label::SetTextColor(Color color) {
    textColor_ = color;
    // Works on a copy of the palette so that the label's other colours stay as they are.
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label_->setPalette(palette);
}

bool Label::Bold() const { return label_->font().bold(); }

void Label::SetBold(bool bold) {
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
}

void Label::SetTextAlign(int align) {
    textAlign_ = align;
    label_->setAlignment(AlignmentFor(align) | Qt::AlignTop);
}

bool Label::Multiline() const { return label_->wordWrap(); }
void Label::SetMultiline(bool multiline) { label_->setWordWrap(multiline); }

// The design's name is kept as a property because the font cannot give it back: for "System" the
// font holds the default family. Never set, it reads as an empty string, which FontFor treats like
// "System".
QString Label::TextFont() const { return label_->property("ortFamily").toString(); }

void Label::SetTextFont(const QString& family) {
    label_->setProperty("ortFamily", family);
    label_->setFont(FontFor(family, textSize_, Bold()));
}

void Label::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text" || k == "Caption") SetText(TextOf(entry));
    else if (k == "TextAlign") SetTextAlign(IntOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "Multiline") SetMultiline(BoolOf(entry));
    else if (k == "TextFont") SetTextFont(TextOf(entry));
    else if (k == "Bold") SetBold(BoolOf(entry));
    else if (k == "Italic") {
        // Changing a copy of the current font keeps its family, size and weight.
        QFont font = label_->font();
        font.setItalic(BoolOf(entry));
        label_->setFont(font);
    } else if (k == "Underline") {
        QFont font = label_->font();
        font.setUnderline(BoolOf(entry));
        label_->setFont(font);
    } else RectControl::ApplyEntry(entry);
}

void Label::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    label_->setGeometry(rect());
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Labels take no clicks of their own; the control below gets them.
    event->ignore();
}

// ---- Line ----------------------------------------------------------------------------------

Line::Line(Window* window) : RectControl(window) {
    // A slanting line's widget covers the whole box around it; without this it would take clicks
    // far from the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The ends are stored relative to the parent control and turned into window coordinates on
// reading, so they follow a panel that moves.
int Line::X1() const { return end1_.x() + (ParentControl() ? ParentControl()->Left() : 0); }
int Line::Y1() const { return end1_.y() + (ParentControl() ? ParentControl()->Top() : 0); }
int Line::X2() const { return end2_.x() + (ParentControl() ? ParentControl()->Left() : 0); }
int Line::Y2() const { return end2_.y() + (ParentControl() ? ParentControl()->Top() : 0); }

// Takes window coordinates. On a panel at (20, 30), the ends (25, 40) and (65, 40) are stored as
// (5, 10) and (45, 10). From here on placed_ lets a change of width lay the widget out again.
void Line::SetEnds(int x1, int y1, int x2, int y2) {
    const QPoint origin = ParentControl() ? QPoint(ParentControl()->Left(), ParentControl()->Top()) : QPoint();
    end1_ = QPoint(x1, y1) - origin;
    end2_ = QPoint(x2, y2) - origin;
    placed_ = true;
    Place();
}

void Line::Place() {
    // The widget covers the segment with room for its width; Left and Top stay at the first end.
    const int pad = std::max(1, borderWidth_);
    // A widget clips its own drawing, so the box needs the pad around it. The ends (5, 10) and
    // (45, 10) with width 3 give a box from (2, 7) to (48, 13). normalized() copes with ends given
    // right to left or bottom to top.
    const QRect box = QRect(end1_, end2_).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    update();
}

void Line::SetBorderWidth(int w) {
    borderWidth_ = w;
    // Before the ends are known there is nothing to place; SetEnds will use the stored width.
    if (placed_) Place();
}

void Line::SetLineColor(Color color) {
    lineColor_ = color;
    update();
}

void Line::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    // The nominal Left, Top, Width and Height play no part in the drawing: the ends do.
    if (k == "X1" || k == "X2" || k == "Y1" || k == "Y2") {
        // Each entry brings a single coordinate, so the other three are read back and set again
        // with it. The four keys may therefore come in any order.
        int x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
        const int v = IntOf(entry);
        if (k == "X1") x1 = v;
        else if (k == "X2") x2 = v;
        else if (k == "Y1") y1 = v;
        else y2 = v;
        SetEnds(x1, y1, x2, y2);
    } else if (k == "Left" || k == "Top" || k == "Width" || k == "Height") {
        // Taken here and dropped: passed on to RectControl, they would move or resize the widget
        // away from its ends.
        return;
    } else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "LineColor") SetLineColor(ColorOf(entry));
    else if (k == "InitialParent") {
        // Moving to another parent shifts the origin but not the stored ends. Reading them in
        // window coordinates first and setting them afterwards keeps the line where it was.
        const int x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
        RectControl::ApplyEntry(entry);
        SetEnds(x1, y1, x2, y2);
    } else RectControl::ApplyEntry(entry);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Flat caps stop the stroke at the ends themselves, and a width of 0 still draws one pixel.
    painter.setPen(QPen(ToQColor(lineColor_), std::max(1, borderWidth_), Qt::SolidLine, Qt::FlatCap));
    // The ends count from the parent, the painter from this widget: with the widget at (2, 7), the
    // end (5, 10) is drawn at (3, 3).
    const QPoint offset = -pos();
    painter.drawLine(end1_ + offset, end2_ + offset);
}

// ---- Rectangle -----------------------------------------------------------------------------

Rectangle::Rectangle(Window* window) : RectControl(window) {
    // The rectangle is decoration only: mouse events go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rectangle::SetFillColor(Color color) {
    fillColor_ = color;
    update();
}

void Rectangle::SetBorderWidth(int w) {
    borderWidth_ = w;
    update();
}

void Rectangle::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "FillColor") SetFillColor(ColorOf(entry));
    else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "TopLeftColor") topLeftColor_ = ColorOf(entry);
    else if (k == "BottomRightColor") bottomRightColor_ = ColorOf(entry);
    else RectControl::ApplyEntry(entry);
}

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(fillColor_));
    // Each turn draws one ring, a pixel further in. In a control of 10 by 6 the second ring, i =
    // 1, has its right edge at 8 and its bottom at 4. The bottom and right lines come last, so the
    // top right and bottom left corners take the bottomRightColor_.
    for (int i = 0; i < borderWidth_; ++i) {
        const int r = width() - 1 - i, b = height() - 1 - i;
        painter.setPen(ToQColor(topLeftColor_));
        painter.drawLine(i, i, r, i);
        painter.drawLine(i, i, i, b);
        painter.setPen(ToQColor(bottomRightColor_));
        painter.drawLine(i, b, r, b);
        painter.drawLine(r, i, r, b);
    }
}

// ---- RoundRectangle ------------------------------------------------------------------------

RoundRectangle::RoundRectangle(Window* window) : RectControl(window) {}

void RoundRectangle::SetFillColor(Color color) {
    fillColor_ = color;
    update();
}

void RoundRectangle::SetBorderWidth(int w) {
    borderWidth_ = w;
    update();
}

void RoundRectangle::SetBorderColor(Color color) {
    borderColor_ = color;
    update();
}

void RoundRectangle::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "FillColor") SetFillColor(ColorOf(entry));
    else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "BorderColor") SetBorderColor(ColorOf(entry));
    else if (k == "OvalWidth") ovalWidth_ = IntOf(entry);
    else if (k == "OvalHeight") ovalHeight_ = IntOf(entry);
    else RectControl::ApplyEntry(entry);
}

void RoundRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box shrinks by half the border: with width 4 it moves
    // in by 2, and the stroke's outer edge meets the control's edge instead of being cut off.
    const qreal half = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setBrush(ToQColor(fillColor_));
    // A QPen of width 0 would still draw a hairline, so no border needs NoPen.
    if (borderWidth_ > 0) painter.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    else painter.setPen(Qt::NoPen);
    // The design gives the corner oval's full width and height, Qt wants radii: an OvalWidth of 20
    // becomes 10.
    painter.drawRoundedRect(box, ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

void RoundRectangle::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MouseDown) RunHandler([&] { MouseDown(*this, p.x(), p.y()); });
    // Accepted with or without a handler: the press stays here instead of going to the parent, and
    // Qt sends the moves and the release that follow to this control.
    event->accept();
}

void RoundRectangle::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Unless mouse tracking is on, Qt reports moves only while a button is held. A move that falls
    // during another handler is dropped, so a handler should work from the position it gets and
    // not count moves.
    if (MouseMove) RunHandler([&] { MouseMove(*this, p.x(), p.y()); });
}

void RoundRectangle::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MouseUp) RunHandler([&] { MouseUp(*this, p.x(), p.y()); });
}

// ---- TextArea ------------------------------------------------------------------------------

TextArea::TextArea(Window* window) : RectControl(window), edit_(new QTextEdit(this)) {
    // Text pasted from elsewhere comes in without its formatting.
    edit_->setAcceptRichText(false);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QTextDocument* TextArea::Document() const { return edit_->document(); }

void TextArea::SetText(const QString& text) {
    text_ = text;
    // The document has one paragraph end per CR LF, LF or lone CR; Text() keeps the original.
    QString plain = text;
    // The pairs must go first; replacing lone CRs first would turn each CR LF into two paragraph
    // ends.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QChar('\r'), QChar('\n'));
    QFont font = FontFor(QStringLiteral("Tahoma"), textSize_, false);
    edit_->document()->setDefaultFont(font);
    // Replaces the whole document, and with it any formatting set on parts of the old text. The
    // selection below starts over for the same reason: its positions counted in the old text.
    edit_->setPlainText(plain);
    selStart_ = 0;
    selLength_ = 0;
}

// Converts a position in text_ to one in the document, where a CR LF pair is a single step. In
// "a\r\nb" the position 3, before "b", becomes 2. A position between CR and LF also becomes 2,
// just past the paragraph end. Positions outside the text are clamped.
int TextArea::DocumentPosition(int textPosition) const {
    int pos = std::clamp(textPosition, 0, int(text_.size()));
    int doc = 0;
    for (int i = 0; i < pos; ++i) {
        if (text_[i] == QChar('\r') && i + 1 < text_.size() && text_[i + 1] == QChar('\n')) {
            if (i + 1 < pos) ++i; // the pair is one paragraph end
        }
        ++doc;
    }
    return doc;
}

// Start and length count characters of text_, and together never reach past its end: in a text of
// 10 with length 5, moving the start to 8 cuts the length to 2.
void TextArea::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, int(text_.size()));
    selLength_ = std::min(selLength_, int(text_.size()) - selStart_);
}

void TextArea::SetSelLength(int length) {
    // The limit depends on the current start, so a caller should set the start before the length.
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
}

namespace {
QTextCursor SelectionCursor(QTextDocument* doc, int from, int to) {
    QTextCursor cursor(doc);
    // characterCount includes the final paragraph end, so the last valid position is one less; an
    // empty document gives 0. The first call sets the anchor, and the second moves only the
    // cursor, which makes the selection.
    cursor.setPosition(std::min(from, doc->characterCount() - 1));
    cursor.setPosition(std::min(to, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    return cursor;
}
} // namespace

void TextArea::SetSelBold(bool bold) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // Merging touches only the weight; sizes set on parts of the selection stay.
    cursor.mergeCharFormat(format);
}

void TextArea::SetSelTextSize(double size) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextCharFormat format;
    format.setFontPointSize(size);
    cursor.mergeCharFormat(format);
}

void TextArea::SetSelAlignment(int alignment) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextBlockFormat format;
    // Alignment belongs to whole paragraphs, so every paragraph the selection touches changes,
    // even one selected only in part.
    format.setAlignment(AlignmentFor(alignment));
    cursor.mergeBlockFormat(format);
}

void TextArea::SetTextSize(double size) {
    textSize_ = size;
    // The default font reaches only text without a size of its own; parts sized by SetSelTextSize
    // keep theirs.
    edit_->document()->setDefaultFont(FontFor(QStringLiteral("Tahoma"), size, false));
}

void TextArea::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, ToQColor(color));
    edit_->setPalette(palette);
}

void TextArea::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text") SetText(TextOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "BackColor") {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Base, ToQColor(ColorOf(entry)));
        edit_->setPalette(palette);
    } else if (k == "ReadOnly") edit_->setReadOnly(BoolOf(entry));
    else if (k == "ScrollbarVertical")
        edit_->setVerticalScrollBarPolicy(BoolOf(entry) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (k == "ScrollbarHorizontal")
        edit_->setHorizontalScrollBarPolicy(BoolOf(entry) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (k == "Border") edit_->setFrameShape(BoolOf(entry) ? QFrame::StyledPanel : QFrame::NoFrame);
    else if (k == "TabStop") edit_->setFocusPolicy(BoolOf(entry) ? Qt::StrongFocus : Qt::ClickFocus);
    else RectControl::ApplyEntry(entry);
}

void TextArea::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    edit_->setGeometry(rect());
}

// ---- TextField -----------------------------------------------------------------------------

TextField::TextField(Window* window) : RectControl(window), edit_(new QLineEdit(this)) {
    // Keys and focus go to the inner line edit, not to this control; the filter lets the control
    // see them first.
    edit_->installEventFilter(this);
    // textChanged follows SetText as well as typing. A change made while a handler runs raises no
    // TextChange, because RunHandler declines it.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (TextChange) RunHandler([this] { TextChange(*this); });
    });
}

QString TextField::Text() const { return edit_->text(); }
void TextField::SetText(const QString& text) { edit_->setText(text); }

void TextField::SetTextSize(double size) {
    textSize_ = size;
    edit_->setFont(FontFor(edit_->font().family(), size, edit_->font().bold()));
}

int TextField::SelStart() const { return edit_->cursorPosition(); }
void TextField::SetSelStart(int start) { edit_->setCursorPosition(start); }
// 32767 is QLineEdit's own default maximum and stands for no limit. A LimitText entry of 0 sets
// it, and reading it back gives 0 again.
int TextField::LimitText() const { return edit_->maxLength() == 32767 ? 0 : edit_->maxLength(); }
void TextField::SetFocus() { edit_->setFocus(); }

void TextField::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text") SetText(TextOf(entry));
    else if (k == "CueText") edit_->setPlaceholderText(TextOf(entry));
    else if (k == "Password") edit_->setEchoMode(BoolOf(entry) ? QLineEdit::Password : QLineEdit::Normal);
    else if (k == "ReadOnly") edit_->setReadOnly(BoolOf(entry));
    else if (k == "LimitText") edit_->setMaxLength(IntOf(entry) > 0 ? IntOf(entry) : 32767);
    else if (k == "TextFont") edit_->setFont(FontFor(TextOf(entry), textSize_, edit_->font().bold()));
    else if (k == "Border") edit_->setFrame(BoolOf(entry));
    else if (k == "TextColor") {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Text, ToQColor(ColorOf(entry)));
        edit_->setPalette(palette);
    } else if (k == "Alignment") edit_->setAlignment(AlignmentFor(IntOf(entry)) | Qt::AlignVCenter);
    else RectControl::ApplyEntry(entry);
}

void TextField::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    edit_->setGeometry(rect());
}

// Returning true keeps an event from the line edit. KeyDown can hold a key back that way, while
// KeyUp only watches and LostFocus is put off until it can run.
bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress && KeyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            QString text = key->text();
            // Filled in by the handler: true means that KeyDown has dealt with the key and the
            // line edit must not insert it.
            bool swallow = false;
            // A key that falls while another handler runs is dropped.
            if (!RunHandler([&] { swallow = KeyDown(*this, text); })) return true;
            return swallow;
        }
        if (event->type() == QEvent::KeyRelease && KeyUp) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // The result is not looked at: a release that falls during another handler raises no
            // KeyUp, but still goes on to the line edit.
            RunHandler([&] { KeyUp(*this, text); });
        }
        // Leaving the field often happens inside another handler, where RunHandler would decline;
        // RunWhenFree tries again until it gets through. The event itself goes on to the line edit
        // at once.
        if (event->type() == QEvent::FocusOut && LostFocus)
            RunWhenFree(this, [this] { LostFocus(*this); });
    }
    return RectControl::eventFilter(watched, event);
}

// ---- ComboBox ------------------------------------------------------------------------------

ComboBox::ComboBox(Window* window) : RectControl(window), combo_(new QComboBox(this)) {
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        if (Change) RunHandler([this] { Change(*this); });
    });
}

void ComboBox::AddRow(const QString& text) {
    // Adding the first row to an empty QComboBox selects it. Signals are held back while that
    // happens and the old index, -1 included, is restored, so no Change is raised.
    const QSignalBlocker block(combo_);
    const int index = combo_->currentIndex();
    combo_->addItem(text);
    combo_->setCurrentIndex(index);
}

void ComboBox::DeleteAllRows() { combo_->clear(); }
int ComboBox::ListCount() const { return combo_->count(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }
void ComboBox::SetListIndex(int index) { combo_->setCurrentIndex(index); }
QString ComboBox::Text() const { return combo_->currentText(); }
QString ComboBox::List(int index) const {
    // Checked here because QComboBox would answer an unknown row with an empty string, which looks
    // like an empty row.
    if (index < 0 || index >= combo_->count()) throw std::out_of_range("combo box row out of range");
    return combo_->itemText(index);
}

void ComboBox::SetTextSize(double size) {
    textSize_ = size;
    combo_->setFont(FontFor(combo_->font().family(), size, false));
}

void ComboBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "InitialValue") {
        // Loading the design must not look like a choice by the user, so the signals are blocked
        // until the rows are in place.
        const QSignalBlocker block(combo_);
        combo_->clear();
        const QString& rows = TextOf(entry);
        if (!rows.isEmpty())
            for (const QString& row : rows.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
                combo_->addItem(row);
        // Undoes the selection of row 0 that came with the first added row.
        combo_->setCurrentIndex(-1);
    } else if (k == "ListIndex") {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(IntOf(entry));
    } else if (k == "TextFont") combo_->setFont(FontFor(TextOf(entry), textSize_, false));
    else RectControl::ApplyEntry(entry);
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    combo_->setGeometry(rect());
}

// ---- CheckBox ------------------------------------------------------------------------------

CheckBox::CheckBox(Window* window) : RectControl(window), box_(new QCheckBox(this)) {
    connect(box_, &QCheckBox::toggled, this, [this] {
        if (Action) RunHandler([this] { Action(*this); });
    });
}

bool CheckBox::Value() const { return box_->isChecked(); }
void CheckBox::SetValue(bool value) { box_->setChecked(value); }
QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::SetCaption(const QString& caption) { box_->setText(caption); }

void CheckBox::SetTextSize(double size) {
    textSize_ = size;
    box_->setFont(FontFor(box_->font().family(), size, false));
}

void CheckBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Caption") SetCaption(TextOf(entry));
    else if (k == "Value") {
        // With signals blocked, setting the design's value does not call Action.
        const QSignalBlocker block(box_);
        box_->setChecked(BoolOf(entry));
    } else if (k == "State") {
        const QSignalBlocker block(box_);
        // Only state 1 ticks the box; any other number clears it.
        box_->setChecked(IntOf(entry) == 1);
    } else if (k == "TextFont") box_->setFont(FontFor(TextOf(entry), textSize_, false));
    else RectControl::ApplyEntry(entry);
}

void CheckBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    box_->setGeometry(rect());
}

// ---- Timer ---------------------------------------------------------------------------------

Timer::Timer(Window* window) {
    (void)window;
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (mode_ == 1) {
            // Switched off before Fire, so that an Action that calls SetEnabled(true) starts the
            // timer again; done afterwards, this would undo it.
            enabled_ = false;
            Rearm();
        }
        Fire();
    });
}

void Timer::Fire() {
    // OwnerWindow is checked because a timer can exist before a window holds it. Once the window
    // is closed, ticks still under way do nothing.
    if (!Action || !OwnerWindow() || OwnerWindow()->Closed()) return;
    // A tick that falls while a handler runs is dropped.
    RunHandler([this] { Action(*this); });
}

// The one place that starts or stops the Qt timer; each setter stores its value and calls it. The
// timer runs only when it is enabled, its mode is not 0 and its period is above 0.
void Timer::Rearm() {
    if (enabled_ && mode_ != 0 && period_ > 0) {
        timer_.setSingleShot(mode_ == 1);
        // A timer already running with this period is left alone, so setting the same value again
        // does not put off the next tick: 400 ms into a period of 500, it still comes after 100
        // more.
        if (!timer_.isActive() || timer_.interval() != period_) timer_.start(period_);
    } else {
        timer_.stop();
    }
}

void Timer::SetMode(int mode) {
    mode_ = mode;
    Rearm();
}

void Timer::SetPeriod(int period) {
    period_ = period;
    Rearm();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching on restarts the count, so the first tick comes one period later.
    if (enabled) timer_.stop();
    Rearm();
}

// Mode and Period may come in either order, as each one makes Rearm look at both again.
void Timer::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Mode") SetMode(IntOf(entry));
    else if (entry.key == "Period") SetPeriod(IntOf(entry));
    else Control::ApplyEntry(entry);
}

} // namespace fw
