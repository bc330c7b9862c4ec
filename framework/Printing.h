#pragma once
// Printing: the printer dialog (replaceable by tests), a printer graphics context whose units
// are 1/72 inch on every page, and a printer that lays styled text out in blocks.

#include <QPainter>
#include <QTextBlock>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

class QPaintDevice;
class QPrinter;
class QTextDocument;

namespace fw {

// Raised when the printer will not start, will not start a page or reports an error.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A chosen printer with a painter on it. Positions and sizes are in 1/72 inch. The printer
// support is a module of its own (framework/Modules.h), loaded when printing first starts.
class PrinterGraphics {
public:
    virtual ~PrinterGraphics() = default;

    virtual QPainter& Painter() = 0;
    // The printer as a paint device, for layouts in its metrics.
    virtual QPaintDevice& Device() = 0;
    // Device pixels per unit.
    virtual double Scale() const = 0;

    // Starts the next page; throws PrintError when it cannot.
    virtual void NextPage() = 0;
    // Ends the job; throws PrintError when the printer reports a failure.
    virtual void Close() = 0;
    // Throws PrintError when the printer is in its error state.
    virtual void CheckState() const = 0;
};

// Starts printing on `printer`, which must outlive the graphics; throws PrintError when the
// printer will not begin.
std::unique_ptr<PrinterGraphics> StartPrinting(QPrinter& printer);

// Sets the printer up as the user chooses; false when the dialog was cancelled.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
// Replaces the dialog (an empty handler restores the real one); gives the previous one.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// Opens the printer dialog with no page setup and no parent window. nullptr when the user
// cancels; throws PrintError when the chosen printer will not start.
std::unique_ptr<PrinterGraphics> OpenPrinterDialog();

// Draws a styled text in blocks of a fixed width: each block takes the whole lines that fit
// its height and draws those lines only, so a line is never cut between two blocks and is
// printed once.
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
        QTextBlock block;
        int line; // in the block's layout
        QPointF origin; // of the block's layout
        double top;
        double bottom;
    };
    PrinterGraphics& graphics_;
    std::unique_ptr<QTextDocument> document_;
    QVector<LineSpan> lines_;
    qsizetype next_ = 0;
};

} // namespace fw
