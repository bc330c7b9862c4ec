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
    document_->setTextWidth(width * graphics_.Scale());

    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = origin.y() + line.y();
            lines_.append({block, i, origin, top, top + line.height()});
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

void StyledTextPrinter::DrawBlock(double left, double top, double height) {
    if (EndOfText()) return;
    const double scale = graphics_.Scale();
    const double start = lines_[next_].top;
    const double limit = start + height * scale;
    qsizetype last = next_;
    while (last + 1 < lines_.size() && lines_[last + 1].bottom <= limit) ++last;

    QPainter& painter = graphics_.Painter();
    painter.save();
    painter.translate(left * scale, top * scale - start);
    painter.setPen(Qt::black);
    // Only the block's own lines: of a paragraph that goes on to the next page nothing more is
    // drawn here, neither on the paper nor into the printed text.
    for (qsizetype i = next_; i <= last; ++i) {
        const LineSpan& span = lines_[i];
        span.block.layout()->lineAt(span.line).draw(&painter, span.origin);
    }
    painter.restore();
    next_ = last + 1;
    graphics_.CheckState();
}

} // namespace fw
