// Printing the report: the dialog's outcomes, the page count and a failing printer.

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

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
