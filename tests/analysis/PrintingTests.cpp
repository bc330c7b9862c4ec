// Printing the report: the dialog's outcomes, the page count, a failing printer, and what
// each page draws.

#include <QFile>
#include <QPaintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <climits>
#include <vector>

#include "AnalysisFixture.h"
#include "framework/Controls.h"
#include "framework/Printing.h"

namespace analysis_tests {
namespace {

const QString kPrintFailed = QStringLiteral("An error occurred when trying to print this analysis");

class PrintingTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        ASSERT_TRUE(output_.isValid());
        previous_ = fw::SetPrintDialogHandler([this](QPrinter& printer) {
            ++dialogs_;
            if (!accept_) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target_);
            return true;
        });
        target_ = PdfPath();
    }
    void TearDown() override {
        fw::SetPrintDialogHandler(previous_);
        AnalysisTest::TearDown();
    }

    QString PdfPath() const { return output_.path() + "/report.pdf"; }

    // Prints a report of `lines` short lines and gives the number of pages printed.
    int PrintLines(int lines) {
        QStringList text;
        for (int i = 1; i <= lines; ++i) text.append(QStringLiteral("Line %1").arg(i));
        ::Test().AnalysisText1().SetText(text.join(kCRLF));
        return PrintAndCountPages();
    }

    int PrintAndCountPages() {
        QFile::remove(PdfPath());
        EXPECT_FALSE(::Test().PrintButton1_MouseDown(::Test().PrintButton1(), 0, 0));
        QFile file(PdfPath());
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }

    int dialogs_ = 0;
    bool accept_ = true;
    QString target_;

private:
    QTemporaryDir output_;
    fw::PrintDialogHandler previous_;
};

TEST_F(PrintingTest, AShortReportPrintsOnOnePage) {
    UseOwnQuestions(1);
    Analyse();
    EXPECT_EQ(PrintAndCountPages(), 1);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(PrintingTest, AReportFillingTwoBlocksExactlyPrintsTwoPagesAndNoBlankThird) {
    // The most lines that one block holds.
    int low = 1, high = 400;
    ASSERT_EQ(PrintLines(low), 1);
    ASSERT_GT(PrintLines(high), 1);
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (PrintLines(middle) == 1 ? low : high) = middle;
    }
    // 12-point lines in a block 10 inches high: a few dozen of them.
    EXPECT_GT(low, 30);
    EXPECT_LE(low, 60);
    EXPECT_EQ(PrintLines(2 * low), 2);
    EXPECT_EQ(PrintLines(2 * low + 1), 3);
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(PrintingTest, ACancelledDialogPrintsNothingAndSaysNothing) {
    accept_ = false;
    UseOwnQuestions(1);
    Analyse();
    const QString before = Report();
    // A real click on the button reaches the handler.
    QTest::mouseClick(&::Test().PrintButton1(), Qt::LeftButton);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_FALSE(QFile::exists(PdfPath()));
    EXPECT_TRUE(boxes_.isEmpty());
    EXPECT_EQ(Report(), before);
}

TEST_F(PrintingTest, APrinterThatWillNotStartShowsTheErrorOnce) {
    target_ = PdfPath() + "/no/such/folder/report.pdf";
    UseOwnQuestions(1);
    Analyse();
    const QString before = Report();
    EXPECT_FALSE(::Test().PrintButton1_MouseDown(::Test().PrintButton1(), 0, 0));
    EXPECT_EQ(boxes_, QStringList{kPrintFailed});
    EXPECT_EQ(Report(), before);
}

TEST_F(PrintingTest, AJobThatCannotBeWrittenOutShowsTheError) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no device that is always full";
    // The printer starts, but its output is full: once that shows, the next page will not start.
    target_ = QStringLiteral("/dev/full");
    PrintLines(1000);
    EXPECT_EQ(boxes_, QStringList{kPrintFailed});
}

// A printer whose pages record the text drawn on them, in device pixels at 1200 dpi.
class RecordingPrinter final : public fw::PrinterGraphics, private QPaintDevice, private QPaintEngine {
public:
    struct Drawn {
        int page;
        QString text;
        QFont font;
        double left, top, bottom; // of the glyphs' box, from the paper's corner
    };
    static constexpr int kDpi = 1200;

    RecordingPrinter() : QPaintEngine(QPaintEngine::AllFeatures) { painter_.begin(this); }
    ~RecordingPrinter() override { Close(); }

    const std::vector<Drawn>& Items() const { return items_; }
    int Pages() const { return page_ + 1; }
    // In device pixels, the rectangle of a block drawn at `left`, `top` with `width`, `height`.
    static QRectF Block(double left, double top, double width, double height) {
        const double scale = kDpi / 72.0;
        return {left * scale, top * scale, width * scale, height * scale};
    }

    QPainter& Painter() override { return painter_; }
    QPaintDevice& Device() override { return *this; }
    double Scale() const override { return kDpi / 72.0; }
    void NextPage() override { ++page_; }
    void Close() override {
        if (painter_.isActive()) painter_.end();
    }
    void CheckState() const override {}

private:
    // The paint device: a letter-sized page.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingPrinter*>(this); }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return 17 * kDpi / 2;
        case PdmHeight: return 11 * kDpi;
        case PdmWidthMM: return 216;
        case PdmHeightMM: return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

    // The paint engine: only the text is kept.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QPointF at = painter()->deviceTransform().map(baseline);
        items_.push_back({page_, item.text(), item.font(), at.x(), at.y() - item.ascent(), at.y() + item.descent()});
    }

    QPainter painter_;
    std::vector<Drawn> items_;
    int page_ = 0;
};

QString WithoutWhiteSpace(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Answers every question with the option that carries the longest paragraph.
void AnswerForTheLongestReport() {
    for (int q = 1; q <= Module1::NumQuestions; ++q) {
        int longest = 1;
        for (int i = 2; i <= 5; ++i)
            if (Module1::ParagraphText(q, i).size() > Module1::ParagraphText(q, longest).size()) longest = i;
        Module1::Questions(q, Module1::ChosenOption) = QString::number(longest);
    }
}

TEST_F(AnalysisTest, EachPageDrawsWholeLinesWithinItsBlockAndEveryLineOnce) {
    AnswerForTheLongestReport();
    Analyse();

    // Printed as the print button prints it.
    RecordingPrinter paper;
    fw::StyledTextPrinter printer(*::Test().AnalysisText1().Document(), paper, 540);
    while (!printer.EndOfText()) {
        printer.DrawBlock(25, 60, 720);
        if (!printer.EndOfText()) paper.NextPage();
    }
    paper.Close();

    // Paragraphs run on across several page ends.
    ASSERT_GE(paper.Pages(), 4);
    const QRectF block = RecordingPrinter::Block(25, 60, 540, 720);
    std::vector<int> itemsOnPage(paper.Pages());
    QString printed;
    for (const RecordingPrinter::Drawn& item : paper.Items()) {
        SCOPED_TRACE(testing::Message() << "page " << item.page + 1 << ": " << item.text.toStdString());
        ++itemsOnPage[item.page];
        printed += item.text;
        // Nothing of a line above or below the block shows, not even the tops of its letters.
        EXPECT_GE(item.top, block.top() - 0.5);
        EXPECT_LE(item.bottom, block.bottom() + 0.5);
        EXPECT_GE(item.left, block.left() - 0.5);
    }
    for (int page = 0; page < paper.Pages(); ++page) EXPECT_GT(itemsOnPage[page], 0) << "page " << page + 1;
    // Each line once, in order: the printed text is the report's text.
    EXPECT_EQ(WithoutWhiteSpace(printed), WithoutWhiteSpace(Report()));
    // With its styles: the heading comes first, bold and a point larger.
    ASSERT_FALSE(paper.Items().empty());
    const RecordingPrinter::Drawn& first = paper.Items().front();
    EXPECT_TRUE(Heading().startsWith(first.text.trimmed()));
    EXPECT_TRUE(first.font.bold());
    EXPECT_DOUBLE_EQ(first.font.pointSizeF(), ::Test().AnalysisText1().TextSize() + 1);
    EXPECT_FALSE(paper.Items().back().font.bold());
}

TEST(StyledTextPrinter, AParagraphAcrossTwoBlocksDrawsEachOfItsLinesInOne) {
    QTextDocument document;
    QFont font("Tahoma");
    font.setPointSizeF(12);
    document.setDefaultFont(font);
    const QString paragraph = QStringLiteral("Words that wrap. ").repeated(20);
    document.setPlainText("One\n" + paragraph + "\nLast");
    RecordingPrinter paper;
    // About 14 points a line: two lines a block, so the paragraph of several lines goes on
    // past the first block.
    fw::StyledTextPrinter lines(document, paper, 300);
    std::vector<QString> blocks;
    while (!lines.EndOfText() && blocks.size() < 20) {
        lines.DrawBlock(25, 60, 30);
        QString drawn;
        for (const RecordingPrinter::Drawn& item : paper.Items())
            if (item.page == int(blocks.size())) drawn += item.text;
        blocks.push_back(WithoutWhiteSpace(drawn));
        paper.NextPage();
    }
    ASSERT_GE(blocks.size(), 3u);
    const QString words = WithoutWhiteSpace(paragraph);
    EXPECT_TRUE(blocks[0].startsWith("One"));
    EXPECT_GT(blocks[0].size(), 3);
    EXPECT_LT(blocks[0].size(), 3 + words.size());
    EXPECT_EQ(blocks.back().right(4), "Last");
    QString all;
    for (const QString& block : blocks) all += block;
    EXPECT_EQ(all, "One" + words + "Last");
}

TEST(StyledTextPrinter, KeepsPointSizesOnPaperAndNeverSplitsALine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.path() + "/lines.pdf");
    const std::unique_ptr<fw::PrinterGraphics> started = fw::StartPrinting(printer);
    fw::PrinterGraphics& graphics = *started;

    QTextDocument document;
    QFont font("Tahoma");
    font.setPointSizeF(12);
    document.setDefaultFont(font);
    document.setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
    fw::StyledTextPrinter lines(document, graphics, 540);
    // A 12-point line is about 14 points high: two fit in 30, a third does not.
    lines.DrawBlock(25, 60, 30);
    EXPECT_FALSE(lines.EndOfText());
    lines.DrawBlock(25, 60, 30);
    EXPECT_TRUE(lines.EndOfText());

    // A block lower than one line still takes that line, so printing ends.
    fw::StyledTextPrinter tall(document, graphics, 540);
    for (int i = 0; i < 4; ++i) tall.DrawBlock(25, 60, 1);
    EXPECT_TRUE(tall.EndOfText());
    graphics.Close();
}

} // namespace
} // namespace analysis_tests
