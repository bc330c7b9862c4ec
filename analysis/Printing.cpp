// Printing the analysis report that the results panel shows.

#include <exception>

#include "framework/Application.h"
#include "framework/MsgBox.h"
#include "framework/Printing.h"
#include "questionnaire/TestWindow.h"

namespace {
constexpr double kBlockLeft = 25;
constexpr double kBlockTop = 60;
constexpr double kBlockWidth = 540;
constexpr double kBlockHeight = 720;
} // namespace

bool TestWindow::PrintButton1_MouseDown(fw::Canvas&, int, int) {
    try {
        const std::unique_ptr<fw::PrinterGraphics> graphics = fw::OpenPrinterDialog();
        if (!graphics) return false; // cancelled
        fw::StyledTextPrinter printer(*AnalysisText1().Document(), *graphics, kBlockWidth);
        while (!printer.EndOfText()) {
            printer.DrawBlock(kBlockLeft, kBlockTop, kBlockHeight);
            // A new page only while text remains: the last page is never blank.
            if (!printer.EndOfText()) graphics->NextPage();
            fw::DoEvents();
        }
        graphics->Close();
    } catch (const std::exception&) {
        fw::MsgBox(QStringLiteral("An error occurred when trying to print this analysis"));
    }
    return false;
}
