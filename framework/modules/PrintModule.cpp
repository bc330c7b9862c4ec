// The print module: the printer graphics context and the printer dialog over Qt's printer
// support.

#include <QPrintDialog>
#include <QPrinter>

#include "framework/Modules.h"
#include "framework/Printing.h"

namespace fw {

namespace {

// The unit of the printer graphics context: a point.
constexpr double kUnitsPerInch = 72.0;

class QtPrinterGraphics final : public PrinterGraphics {
public:
    // Starts printing on `printer`; `owned` is the same printer when the graphics own it.
    QtPrinterGraphics(QPrinter& printer, std::unique_ptr<QPrinter> owned) : owned_(std::move(owned)), printer_(printer) {
        // Positions count from the paper's corner, whatever margins the printer keeps.
        printer_.setFullPage(true);
        if (!painter_.begin(&printer_)) throw PrintError("the printer will not start");
        CheckState();
    }

    ~QtPrinterGraphics() override {
        if (painter_.isActive()) painter_.end();
    }

    QPainter& Painter() override { return painter_; }
    QPaintDevice& Device() override { return printer_; }
    double Scale() const override { return printer_.resolution() / kUnitsPerInch; }

    void NextPage() override {
        CheckState();
        if (!printer_.newPage()) throw PrintError("the printer will not start a page");
    }

    void Close() override {
        if (closed_) return;
        closed_ = true;
        CheckState();
        if (!painter_.end()) throw PrintError("the printer did not finish");
        CheckState();
    }

    void CheckState() const override {
        if (printer_.printerState() == QPrinter::Error) throw PrintError("the printer reports an error");
    }

private:
    std::unique_ptr<QPrinter> owned_;
    QPrinter& printer_;
    QPainter painter_;
    bool closed_ = false;
};

bool RealPrintDialog(QPrinter& printer) {
    // Blocks the program's windows through the handler guard, as the message boxes do.
    QPrintDialog dialog(&printer, nullptr);
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

class QtPrintModule final : public PrintModule {
public:
    std::unique_ptr<PrinterGraphics> StartPrinting(QPrinter& printer) const override {
        return std::make_unique<QtPrinterGraphics>(printer, nullptr);
    }

    std::unique_ptr<PrinterGraphics> OpenPrinterDialog(const std::function<bool(QPrinter&)>& dialog) const override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const bool chosen = dialog ? dialog(*printer) : RealPrintDialog(*printer);
        if (!chosen) return nullptr;
        QPrinter& chosenPrinter = *printer;
        return std::make_unique<QtPrinterGraphics>(chosenPrinter, std::move(printer));
    }
};

} // namespace

} // namespace fw

extern "C" Q_DECL_EXPORT const fw::PrintModule* ORT_PRINT_MODULE_ENTRY() {
    static const fw::QtPrintModule module;
    return &module;
}
