/*
 * Starts print jobs through the printer module and draws styled text block by block. The
 * constructor lays out a copy of the document and records each line's top and bottom in device
 * pixels; DrawBlock then takes whole lines from next_ onwards until EndOfText. The graphics is
 * held by reference and must outlive the text printer.
 */
#include "framework/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "framework/Modules.h"

namespace fw {
namespace {

PrintDialogHandler& DialogHandler() {
    static PrintDialogHandler handler;
    return handler;
}

// The printer support: a module that cannot be loaded is a printer that will not start.
const PrintModule& Support() {
    try {
        return Printing();
    } catch (const std::exception& e) {
        throw PrintError(e.what());
    }
}

} // namespace

std::unique_ptr<PrinterGraphics> StartPrinting(QPrinter& printer) { return Support().StartPrinting(printer); }

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler) {
    PrintDialogHandler previous = std::move(DialogHandler());
    DialogHandler() = std::move(handler);
    return previous;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog() { return Support().OpenPrinterDialog(DialogHandler()); }

StyledTextPrinter::StyledTextPrinter(const QTextDocument& document, PrinterGraphics& graphics, double width)
    : graphics_(graphics), document_(document.clone()) {
    document_->setDefaultFont(document.defaultFont());
    // Lay out with the printer's own metrics, so that point sizes keep their size on paper.
    document_->documentLayout()->setPaintDevice(&graphics_.Device());
    document_->setDocumentMargin(0);
    // The layout works in device pixels: at scale 2, a width of 500 units becomes 1000.
    document_->setTextWidth(width * graphics_.Scale());

    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line's y counts from its own block, so the block's top is added to place it in the
            // document.
            const double top = blockRect.top() + line.y();
            lines_.append({top, top + line.height()});
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

void StyledTextPrinter::DrawBlock(double left, double top, double height) {
    if (EndOfText()) return;
    const double scale = graphics_.Scale();
    const double start = lines_[next_].top;
    const double limit = start + height * scale;
    // The line at next_ is taken without a height test, so each call moves forward. With lines of
    // 20 pixels, height 25 and scale 2, the limit lies 50 pixels down: two lines fit, and the
    // third, ending at 60, waits.
    qsizetype last = next_;
    while (last + 1 < lines_.size() && lines_[last + 1].bottom <= limit) ++last;
    const double end = lines_[last].bottom;

    QPainter& painter = graphics_.Painter();
    painter.save();
    painter.translate(left * scale, top * scale - start);
    QAbstractTextDocumentLayout::PaintContext context;
    // Drawing covers the whole document, so the clip keeps out the lines before and after this
    // block.
    context.clip = QRectF(0, start, document_->textWidth(), end - start);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(context.clip);
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
    // Advanced before the check, so a block counts as drawn even when CheckState throws.
    next_ = last + 1;
    graphics_.CheckState();
}

} // namespace fw
