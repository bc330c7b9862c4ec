#include "framework/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPrintDialog>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace fw {
namespace {

// The unit of the printer graphics context: a point.
constexpr double kUnitsPerInch = 72.0;

PrintDialogHandler& DialogHandler() {
    static PrintDialogHandler handler;
    return handler;
}

bool RealPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    if (!printer_) throw PrintError("no printer");
    // Positions count from the paper's corner, whatever margins the printer keeps.
    printer_->setFullPage(true);
    if (!painter_.begin(printer_.get())) throw PrintError("the printer will not start");
    CheckState();
}

PrinterGraphics::~PrinterGraphics() {
    if (painter_.isActive()) painter_.end();
}

double PrinterGraphics::Scale() const { return printer_->resolution() / kUnitsPerInch; }

void PrinterGraphics::CheckState() const {
    if (printer_->printerState() == QPrinter::Error) throw PrintError("the printer reports an error");
}

void PrinterGraphics::NextPage() {
    CheckState();
    if (!printer_->newPage()) throw PrintError("the printer will not start a page");
}

void PrinterGraphics::Close() {
    if (closed_) return;
    closed_ = true;
    CheckState();
    if (!painter_.end()) throw PrintError("the printer did not finish");
    CheckState();
}

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler) {
    PrintDialogHandler previous = std::move(DialogHandler());
    DialogHandler() = std::move(handler);
    return previous;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool chosen = DialogHandler() ? DialogHandler()(*printer) : RealPrintDialog(*printer);
    if (!chosen) return nullptr;
    return std::make_unique<PrinterGraphics>(std::move(printer));
}

StyledTextPrinter::StyledTextPrinter(const QTextDocument& document, PrinterGraphics& graphics, double width)
    : graphics_(graphics), document_(document.clone()) {
    document_->setDefaultFont(document.defaultFont());
    // Lay out with the printer's own metrics, so that point sizes keep their size on paper.
    document_->documentLayout()->setPaintDevice(&graphics_.Printer());
    document_->setDocumentMargin(0);
    document_->setTextWidth(width * graphics_.Scale());

    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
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
    qsizetype last = next_;
    while (last + 1 < lines_.size() && lines_[last + 1].bottom <= limit) ++last;
    const double end = lines_[last].bottom;

    QPainter& painter = graphics_.Painter();
    painter.save();
    painter.translate(left * scale, top * scale - start);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, start, document_->textWidth(), end - start);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(context.clip);
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
    next_ = last + 1;
    graphics_.CheckState();
}

} // namespace fw
