// What the design keys of the controls' records become, and the fonts that the design's
// family names map to.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "framework/ControlSupport.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Gives each test its own window, in which New creates a control and Make also applies a record to
// it. Tests hold the controls by reference, so no reference may be used once TearDown has
// destroyed the window.
class DesignKeysTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The window goes first, so that deletions it posts with deleteLater are already queued
        // when the next line carries them out. No event loop runs between tests to do that.
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The record is applied once the control is in the window. Setters that a test calls
    // afterwards therefore act on top of the record's values.
    template <class C>
    C& Make(const QByteArray& record) {
        auto& control = New<C>();
        control.ApplyRecord(record);
        return control;
    }
    template <class C>
    C& New() {
        return window_->NewControl<C>(QStringLiteral("Control"));
    }

private:
    std::unique_ptr<fw::Window> window_ = std::make_unique<fw::Window>();
};

// Compares the family that really draws the text, which QFontInfo reports, and not the one asked
// for. The expected families must be installed on the machine that runs the tests.
TEST(FontsTest, DesignFamiliesMapToInstalledFonts) {
    // The platform's own font supplies the expected values for "System" and for size 0, so the
    // test does not depend on how the desktop is set up.
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    struct Case {
        const char* name;
        QString family;
        QString resolved; // the installed family that draws it
        bool fixedPitch;
    };
    const Case cases[] = {
        {"Tahoma, from the metric-compatible font", "Tahoma", "Tahoma", false},
        {"Arial, as Liberation Sans of the same metrics", "Arial", "Liberation Sans", false},
        {"Fixedsys, monospaced", "Fixedsys", "DejaVu Sans Mono", true},
        {"System, the platform's general font", "System", QFontInfo(general).family(), QFontInfo(general).fixedPitch()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont font = fw::FontFor(c.family, 14, false);
        const QFontInfo drawn(font);
        EXPECT_EQ(drawn.family(), c.resolved);
        EXPECT_EQ(drawn.fixedPitch(), c.fixedPitch);
        EXPECT_EQ(font.pointSizeF(), 14);
        // No size: the toolkit's default size in that font.
        EXPECT_EQ(fw::FontFor(c.family, 0, false).pointSizeF(), general.pointSizeF());
    }
    EXPECT_TRUE(QFontInfo(fw::FontFor("Arial", 10, true)).bold());
}

// The ink of a label's caption: how much darker than the label's background it is, summed
// over the label.
double Ink(fw::Label& label) {
    // Grabbing renders the widget into an image, so the label need not be on the screen.
    const QImage image = label.grab().toImage();
    // The lightest grey found counts as the background, so the measure suits dark text on a
    // lighter ground.
    int background = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) background = std::max(background, qGray(image.pixel(x, y)));
    // A pixel adds between 0 and 1. On a background of 255 a black pixel adds 1 and a grey one of
    // 128 adds about 0.5, so smoothed edges count in part.
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += (background - qGray(image.pixel(x, y))) / 255.0;
    return ink;
}

// Draws each text in both faces and compares ink, line heights and widths. Bold has to look
// heavier without moving lines or growing much wider, or the captions would no longer fit the
// boxes laid out for them.
TEST_F(DesignKeysTest, ABoldCaptionDrawsHeavierInThePlainFacesMetrics) {
    // The bold headings of the order form, at their size, against the same text in the plain face.
    for (const char* text : {"Payment Card details", "Delivery address", "Please wait ... submitting"}) {
        SCOPED_TRACE(text);
        // Indexed by the bold flag: 0 holds the plain label, 1 the bold one.
        fw::Label* labels[2];
        for (bool bold : {false, true}) {
            auto& label = Make<fw::Label>(RecordBuilder(RecordClass::Label)
                                              .Set("Width", 400).Set("Height", 30).Set("Multiline", false)
                                              .Set("TextFont", "Tahoma").Set("Bold", bold).Build());
            label.SetTextSize(14);
            // Both labels get the same colour, box and size, so a difference in ink comes from the
            // face alone.
            label.SetTextColor(fw::Color{0, 0, 0});
            label.SetText(QString::fromUtf8(text));
            labels[bold] = &label;
        }
        // With a substitute font the measurements below would say nothing about this face, so the
        // test stops here.
        ASSERT_EQ(QFontInfo(labels[1]->Widget()->font()).family(), "Tahoma");
        const double plain = Ink(*labels[0]), bold = Ink(*labels[1]);
        // A label that drew nothing would make the ratio below a division by zero.
        ASSERT_GT(plain, 0);
        // With a plain ink of 100, bold needs at least 130.
        EXPECT_GE(bold / plain, 1.3) << "plain " << plain << ", bold " << bold;

        // Line for line and nearly letter for letter where the plain face stands.
        const QFontMetrics plainMetrics(labels[0]->Widget()->font()), boldMetrics(labels[1]->Widget()->font());
        // Equal line spacing and ascent keep the baselines of wrapped text in the same places in
        // both faces.
        EXPECT_EQ(boldMetrics.lineSpacing(), plainMetrics.lineSpacing());
        EXPECT_EQ(boldMetrics.ascent(), plainMetrics.ascent());
        const int plainWidth = plainMetrics.horizontalAdvance(QString::fromUtf8(text));
        const int boldWidth = boldMetrics.horizontalAdvance(QString::fromUtf8(text));
        EXPECT_GE(boldWidth, plainWidth);
        // A plain width of 100 pixels lets the bold text take from 100 to 115.
        EXPECT_LE(boldWidth, plainWidth * 1.15);
    }
    // The heading's first line still fits the order form's 163-pixel caption.
    EXPECT_LE(QFontMetrics(fw::FontFor("Tahoma", 14, true)).horizontalAdvance("Delivery address"), 163);
}

// Reaches the same label by two routes. The first gets its text from a record before the font, the
// second gets its text last, when box and font are final. Equal results show that the fitting uses
// the state at the end of the record and not the state at the moment its text was set.
TEST_F(DesignKeysTest, ALabelsRecordShowsTheCaptionFittedInTheRecordsFont) {
    // As the windows build a label: its size in code, then a record that sets the caption
    // before its font.
    const QString heading = QStringLiteral("Delivery address (paperback)");
    auto& built = New<fw::Label>();
    // The record below has no size key, so the 14 set here has to survive ApplyRecord.
    built.SetTextSize(14);
    built.ApplyRecord(RecordBuilder(RecordClass::Label)
                          .Set("Width", 163).Set("Height", 26).Set("Text", heading).Set("Multiline", true)
                          .Set("TextFont", "Tahoma").Set("Bold", true).Build());
    auto& set = New<fw::Label>();
    // These setters repeat the record's keys one by one; the text comes last so that it is fitted
    // to the final box and font.
    set.SetBounds(0, 0, 163, 26);
    set.SetMultiline(true);
    set.SetTextFont("Tahoma");
    set.SetBold(true);
    set.SetTextSize(14);
    set.SetText(heading);
    EXPECT_EQ(built.Widget()->font(), fw::FontFor("Tahoma", 14, true));
    EXPECT_EQ(built.Widget()->text(), set.Widget()->text());
    // If the heading fitted uncut, the two labels would agree whatever the order, and the
    // comparison above would prove nothing.
    EXPECT_NE(built.Widget()->text(), heading) << "cut to its box";

    // A record that fails part-way leaves the label taking changes at once.
    auto& failed = New<fw::Label>();
    // The window has no panel of this name, so the exception leaves ApplyRecord before it has
    // finished. Whatever the label holds back while a record is applied must be released on that
    // way out too.
    EXPECT_THROW(failed.ApplyRecord(RecordBuilder(RecordClass::Label)
                                        .Set("Width", 400).Set("Height", 26).Set("InitialParent", "NoSuchPanel")
                                        .Set("Text", "never").Build()),
                 fw::NilObjectException);
    failed.SetText(QStringLiteral("Shown"));
    // The widget is read straight after the setter, so a change that was still being held back
    // would show here.
    EXPECT_EQ(failed.Widget()->text(), QStringLiteral("Shown"));
    failed.SetBold(true);
    // The failed record gave neither family nor size, so the expected font is the default one with
    // bold added.
    EXPECT_EQ(failed.Widget()->font(), fw::FontFor(QString(), 0, true));
}

TEST_F(DesignKeysTest, LabelTextAlignCodes) {
    struct Case {
        const char* name;
        int code;
        Qt::Alignment across;
    };
    for (const Case& c : {Case{"0 left", 0, Qt::AlignLeft}, Case{"1 centred", 1, Qt::AlignHCenter},
                          Case{"2 right", 2, Qt::AlignRight}}) {
        SCOPED_TRACE(c.name);
        auto& label = Make<fw::Label>(RecordBuilder(RecordClass::Label).Set("TextAlign", c.code).Build());
        EXPECT_EQ(label.TextAlign(), c.code);
        // The mask drops the vertical flags, which the record's code does not decide.
        EXPECT_EQ(label.Widget()->alignment() & Qt::AlignHorizontal_Mask, c.across);
    }
}

// What a label shows of a caption too long for its box: at most the lines that the box holds,
// each within the width, the caption's words in order, on each line as many whole words as fit
// there; a word cut short, with the ellipsis, only where it alone is wider than the box.
::testing::AssertionResult ShowsWholeWordsThatFit(const QString& shown, const QString& caption,
                                                  const QFontMetrics& metrics, int width, int lineCount) {
    // The ellipsis is a single character, which is why chopping one character off a line below
    // leaves just the piece of the word.
    const QChar ellipsis(0x2026);
    // Runs of spaces do not count as empty words, so the comparison is by words and not by
    // spacing.
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    if (lines.size() > lineCount) return ::testing::AssertionFailure() << lines.size() << " lines";
    // Index of the first caption word not shown yet. It carries on from line to line, so a word
    // that is skipped, repeated or out of order is found wherever the line breaks fall.
    qsizetype next = 0;
    for (const QString& line : lines) {
        const std::string text = line.toStdString();
        if (metrics.horizontalAdvance(line) > width) return ::testing::AssertionFailure() << '"' << text << "\" is too wide";
        if (line.endsWith(ellipsis)) {
            // A cut word is refused for three reasons: the caption has no word left, the piece is
            // not the start of the next word, or the whole word would have fitted on a line. At
            // width 40, "Deliv…" passes only if "Delivery" alone is wider than 40. The first test
            // also guards the index used by the other two.
            if (next == words.size() || !words[next].startsWith(line.chopped(1)) ||
                metrics.horizontalAdvance(words[next]) <= width)
                return ::testing::AssertionFailure() << '"' << text << "\" cuts a word that fits";
            // A cut word counts as shown, so the next line must go on with the word after it.
            ++next;
            continue;
        }
        const QStringList shownWords = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Splitting an empty text still gives one empty line, so a label that shows nothing fails
        // here.
        if (shownWords.isEmpty()) return ::testing::AssertionFailure() << "an empty line";
        for (const QString& word : shownWords) {
            // Checking the index first keeps a line with more words than the caption from reading
            // past the list.
            if (next == words.size() || words[next] != word)
                return ::testing::AssertionFailure() << '"' << text << "\" is not the caption's next words";
            ++next;
        }
        // Each line must be filled as far as it goes. A line "Delivery" fails if "Delivery
        // address" is still within the width, even when "address" follows on the next line.
        if (next < words.size() && metrics.horizontalAdvance(line + QLatin1Char(' ') + words[next]) <= width)
            return ::testing::AssertionFailure() << '"' << text << "\" leaves out a word that fits";
    }
    return ::testing::AssertionSuccess();
}

// Runs one long heading through boxes of several sizes. Where it fits, the widget must show it
// unchanged; elsewhere the helper above judges the words, and the ellipsis may appear just in the
// cases with a word wider than the box.
TEST_F(DesignKeysTest, ACaptionTooLongForItsLabelShowsTheWholeWordsThatFit) {
    const QString heading = QStringLiteral("Delivery address (paperback)");
    const QChar ellipsis(0x2026);
    struct Case {
        const char* name;
        bool multiline;
        int width, height;
        bool fits;
        bool wordCut; // a word alone wider than the box
    };
    const Case cases[] = {
        // The order form's bold heading: two lines' worth in a box one line high.
        {"wrapped caption higher than its box", true, 163, 26, false, false},
        {"wrapped caption that fits", true, 400, 26, true, false},
        {"one-line caption wider than its box", false, 120, 26, false, false},
        {"one-line caption that fits", false, 400, 26, true, false},
        {"box lower than one line", true, 80, 5, false, false},
        {"words wider than the box", true, 40, 80, false, true},
        {"one line, its first word wider than the box", false, 40, 26, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = Make<fw::Label>(RecordBuilder(RecordClass::Label)
                                          .Set("Width", c.width).Set("Height", c.height).Set("Multiline", c.multiline)
                                          .Set("TextFont", "Tahoma").Set("Bold", true).Build());
        label.SetTextSize(14);
        label.SetText(heading);
        // The program reads its captions back whole.
        EXPECT_EQ(label.Text(), heading);
        // The widget holds the text as fitted, while the label's own Text stays the whole caption.
        const QString shown = label.Widget()->text();
        if (c.fits) {
            EXPECT_EQ(shown, heading);
            continue;
        }
        // Measured in the widget's own font, so that the check uses the same widths as the
        // drawing.
        const QFontMetrics metrics(label.Widget()->font());
        // Part of a line does not count, but one line is allowed even in a box that is too low.
        // With a line spacing of 20, a height of 80 gives 4 lines, 26 gives 1, and 5 gives 0,
        // raised to 1.
        const int lineCount = c.multiline ? std::max(1, c.height / metrics.lineSpacing()) : 1;
        EXPECT_TRUE(ShowsWholeWordsThatFit(shown, heading, metrics, c.width, lineCount)) << shown.toStdString();
        EXPECT_EQ(shown.contains(ellipsis), c.wordCut) << shown.toStdString();
    }

    // The heading's two words fit its box, the third does not.
    auto& label = Make<fw::Label>(RecordBuilder(RecordClass::Label)
                                      .Set("Width", 163).Set("Height", 26).Set("Multiline", true)
                                      .Set("TextFont", "Tahoma").Set("Bold", true).Build());
    label.SetTextSize(14);
    label.SetText(heading);
    const QFontMetrics metrics(label.Widget()->font());
    // These two guards confirm that the font's widths put the break after the second word; the
    // exact text expected below holds only then.
    ASSERT_LE(metrics.horizontalAdvance(QStringLiteral("Delivery address")), 163);
    ASSERT_GT(metrics.horizontalAdvance(heading), 163);
    EXPECT_EQ(label.Widget()->text(), QStringLiteral("Delivery address"));
}

// A text area draws through its document, so the font is read from the document and not from the
// widget.
TEST_F(DesignKeysTest, ATextAreaShowsItsFontAndBackground) {
    // As the order form's help: Arial with no size, on a pale background.
    auto& area = Make<fw::TextArea>(RecordBuilder(RecordClass::TextArea)
                                        .Set("BackColor", fw::Color::FromRGB(0xD7FFFB)).Set("TextFont", "Arial")
                                        .Set("Text", "Help").Set("Alignment", 0).Build());
    // Replacing the text after the record must not reset the font that the record chose.
    area.SetText(QStringLiteral("More help"));
    const QFont font = area.Document()->defaultFont();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pointSizeF(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
    // The colour's bytes are taken red first: D7, FF, FB.
    EXPECT_EQ(area.Widget()->palette().color(QPalette::Base), QColor(0xD7, 0xFF, 0xFB));
    area.SetTextSize(10);
    // Setting a size changes the size alone; the family from the record has to stay.
    EXPECT_EQ(area.Document()->defaultFont().pointSizeF(), 10);
    EXPECT_EQ(QFontInfo(area.Document()->defaultFont()).family(), QStringLiteral("Liberation Sans"));
}

// In each case one function puts keys into an empty record and the other inspects the field built
// from it. A new key needs just another row.
TEST_F(DesignKeysTest, TextFieldKeys) {
    struct Case {
        const char* name;
        std::function<void(RecordBuilder&)> keys;
        std::function<bool(fw::TextField&)> holds;
    };
    // Longer than the 32767 characters that a QLineEdit takes by default, so "no limit" holds only
    // if the field raises the toolkit's own maximum.
    const QString longText(40000, QChar('7'));
    const Case cases[] = {
        {"LimitText 0 is no limit", [](RecordBuilder& r) { r.Set("LimitText", 0); },
         [&](fw::TextField& f) { f.SetText(longText); return f.Text() == longText && f.LimitText() == 0; }},
        {"LimitText 8", [](RecordBuilder& r) { r.Set("LimitText", 8); },
         [](fw::TextField& f) { return f.LimitText() == 8 && f.Widget()->maxLength() == 8; }},
        {"BackColor", [](RecordBuilder& r) { r.Set("BackColor", fw::Color::FromRGB(0x102030)); },
         [](fw::TextField& f) { return f.Widget()->palette().color(QPalette::Base) == QColor(0x10, 0x20, 0x30); }},
        {"TabStop false: no Tab stop", [](RecordBuilder& r) { r.Set("TabStop", false); },
         [](fw::TextField& f) { return f.Widget()->focusPolicy() == Qt::ClickFocus; }},
        {"Password", [](RecordBuilder& r) { r.Set("Password", true); },
         [](fw::TextField& f) { return f.Widget()->echoMode() == QLineEdit::Password; }},
        {"ReadOnly", [](RecordBuilder& r) { r.Set("ReadOnly", true); },
         [](fw::TextField& f) { return f.Widget()->isReadOnly(); }},
        {"Alignment 3 right", [](RecordBuilder& r) { r.Set("Alignment", 3); },
         [](fw::TextField& f) { return bool(f.Widget()->alignment() & Qt::AlignRight); }},
        {"font and styles", [](RecordBuilder& r) { r.Set("TextFont", "Tahoma").Set("Bold", true).Set("Italic", true); },
         [](fw::TextField& f) {
             const QFont font = f.Widget()->font();
             // Underline was not in the record, so it must stay off while the other two styles are
             // on.
             return f.TextFont() == "Tahoma" && font.bold() && font.italic() && !font.underline();
         }},
        {"kept and ignored", [](RecordBuilder& r) { r.Set("Mask", "##").Set("Format", "0.00").Set("DataField", "x"); },
         [](fw::TextField& f) { return f.Widget()->inputMask().isEmpty() && f.RecordValue("Mask") != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps the keys of one row out of the next.
        RecordBuilder record(RecordClass::TextField);
        c.keys(record);
        EXPECT_TRUE(c.holds(Make<fw::TextField>(record.Build())));
    }
}

// Checks keys that act together on one combo box, then both values of a check box.
TEST_F(DesignKeysTest, ComboBoxAndCheckBoxKeys) {
    auto& combo = Make<fw::ComboBox>(RecordBuilder(RecordClass::ComboBox)
                                         .Set("InitialValue", "Miss").Set("ListIndex", 0).Set("TextFont", "Tahoma")
                                         .Set("Underline", true).Set("AutoComplete", false).Set("TabStop", false).Build());
    EXPECT_EQ(combo.Text(), QStringLiteral("Miss"));
    // The initial value has to be the shown text and also count as the chosen entry 0.
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_TRUE(combo.Widget()->isEditable()) << "a list with an editable text";
    // Qt gives an editable combo box a completer of its own, so AutoComplete false has to remove
    // it.
    EXPECT_EQ(combo.Widget()->completer(), nullptr);
    EXPECT_TRUE(combo.Widget()->font().underline());
    // The control drops out of the Tab order but still takes the focus on a click.
    EXPECT_EQ(combo.Widget()->focusPolicy(), Qt::ClickFocus);

    auto& box = Make<fw::CheckBox>(RecordBuilder(RecordClass::CheckBox).Set("Value", true).Build());
    EXPECT_TRUE(box.Value());
    // State and Value say the same here, so the result does not depend on which of them is applied
    // last.
    auto& unticked = Make<fw::CheckBox>(RecordBuilder(RecordClass::CheckBox).Set("State", 0).Set("Value", false).Build());
    EXPECT_FALSE(unticked.Value());
}

} // namespace
