#pragma once
// Printing: the printer dialog (replaceable by tests), a printer graphics context whose units
// are 1/72 inch on every page, and a printer that lays styled text out in blocks.

#include <QPrinter>
#include <QPainter>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

class QTextDocument;

namespace fw {

// Raised when the printer will not start, will not start a page or reports an error.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A chosen printer with a painter on it. Positions and sizes are in 1/72 inch.
class PrinterGraphics {
public:
    // Starts printing; throws PrintError when the printer will not begin.
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
    ~PrinterGraphics();
    PrinterGraphics(const PrinterGraphics&) = delete;
    PrinterGraphics& operator=(const PrinterGraphics&) = delete;

    QPainter& Painter() { return painter_; }
    QPrinter& Printer() { return *printer_; }
    // Device pixels per unit.
    double Scale() const;

    // Starts the next page; throws PrintError when it cannot.
    void NextPage();
    // Ends the job; throws PrintError when the printer reports a failure.
    void Close();
    // Throws PrintError when the printer is in its error state.
    void CheckState() const;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool closed_ = false;
};

// Sets the printer up as the user chooses; false when the dialog was cancelled.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
// Replaces the dialog (an empty handler restores the real one); gives the previous one.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// Opens the printer dialog with no page setup and no parent window. nullptr when the user
// cancels; throws PrintError when the chosen printer will not start.
std::unique_ptr<PrinterGraphics> OpenPrinterDialog();

// Draws a styled text in blocks of a fixed width: each block takes the whole lines that fit
// its height, so a line is never cut between two blocks.
class StyledTextPrinter {
public:
    // Lays out a copy of `document` for `graphics` at `width` units.
    StyledTextPrinter(const QTextDocument& document, PrinterGraphics& graphics, double width);
    ~StyledTextPrinter();

    bool EndOfText() const { return next_ >= lines_.size(); }
    // Draws the next block with its top left corner at (left, top), at most `height` high.
    // A single line taller than the block is drawn whole, so printing always ends.
    void DrawBlock(double left, double top, double height);

private:
    struct LineSpan {
        double top;
        double bottom;
    };
    PrinterGraphics& graphics_;
    std::unique_ptr<QTextDocument> document_;
    QVector<LineSpan> lines_;
    qsizetype next_ = 0;
};

} // namespace fw
