// From the buy-now click to the order form on view: the handler (the form built from its
// design, its Open event run and the form shown), the events that follow until the form is on
// the screen, and its first drawing; the form is closed again between iterations. Once with no
// saved details, once with a saved "Order.dat" of a customer's realistic details, and once with
// an "Order.dat" of 100 MB whose one line holds those details and runs on past them.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWindow>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <vector>

#include "bank/Module1.h"
#include "bench/QuestionnaireBench.h"
#include "bench/Samples.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace {

// The customer's details as the form's close saves them: about 300 characters.
const char* const kSavedDetails =
    "Mrs~Annabel~Hollis-Whitcombe~The Old Rectory, Church End~Mill Lane East~Kettlesby~"
    "North Yorkshire~YO62 4HT~United Kingdom~Flat 3, Wellington House~14 Bank Street~Malton~"
    "North Yorkshire~YO17 7AA~"
    "United Kingdom~Visa~4929123456781234~12/2026~annabel.hollis-whitcombe@example.co.uk~"
    "ItemCharge~FREE~";

// Writes "Order.dat" with `details` enciphered, or removes it when there are none.
void PrepareSavedDetails(const char* details) {
    const fw::FolderItemPtr item = fw::SpecialFolder::Documents()->Child(QStringLiteral("Order.dat"));
    if (!details) {
        item->Delete();
        return;
    }
    Module1::Load_Encryption_Fonts();
    auto stream = fw::TextOutputStream::Create(item, fw::FileAccess::OwnerOnly);
    stream->WriteLineBytes(Module1::EncryptData(QString::fromUtf8(details)));
    stream->Close();
}

constexpr qint64 kLargeFileSize = 100LL << 20;

// A file of 100 MB beside "Order.dat", made once: the details enciphered, then enciphered
// letters on the same line up to the size, and the line end.
QString LargeSavedDetailsFile() {
    static const QString path = [] {
        const QString file = fw::SpecialFolder::Documents()->Child(QStringLiteral("Order-100MB.dat"))->Path();
        Module1::Load_Encryption_Fonts();
        const QByteArray details = Module1::EncryptData(QString::fromUtf8(kSavedDetails));
        const QByteArray letter = Module1::EncryptData(QStringLiteral("x"));
        QByteArray chunk;
        while (chunk.size() < (1 << 20)) chunk += letter;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return QString();
        if (out.write(details) != details.size()) return QString();
        for (qint64 size = details.size(); size < kLargeFileSize - 1;) {
            const QByteArray part = chunk.left(std::min<qint64>(chunk.size(), kLargeFileSize - 1 - size));
            if (out.write(part) != part.size()) return QString();
            size += part.size();
        }
        if (out.write("\n") != 1 || !out.flush()) return QString();
        return out.size() == kLargeFileSize ? file : QString();
    }();
    return path;
}

// "Order.dat" as the large file: a link to it, as the close of the iteration before replaced
// the name with a file of its own, or a copy where links cannot be made.
void PrepareLargeSavedDetails(benchmark::State& state) {
    const QString source = LargeSavedDetailsFile();
    if (source.isEmpty()) {
        state.SkipWithError("the large file could not be written");
        return;
    }
    const fw::FolderItemPtr item = fw::SpecialFolder::Documents()->Child(QStringLiteral("Order.dat"));
    item->Delete();
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(item->Path()).toStdString(), error);
    if (error && !QFile::copy(source, item->Path())) state.SkipWithError("Order.dat could not be made");
}

void OrderOpen(benchmark::State& state, const std::function<void()>& prepare) {
    // Day 219: no pre-order note.
    fw::SetClock([] { return QDateTime(QDate(2011, 8, 7), QTime(12, 0)); });
    TestWindow& w = Test();
    fw::RunHandler([&] { w.Start_Button_MouseDown(w.Start_Button(), 0, 0); });
    Samples samples;
    for (auto _ : state) {
        // The close of the iteration before saved the details of its form.
        prepare();
        fw::RunHandler([&] { w.InfoButton_MouseDown(w.InfoButton(), 0, 0); });
        if (!w.InfoPanel().Visible()) state.SkipWithError("the info panel did not open");

        QElapsedTimer timer;
        timer.start();
        fw::RunHandler([&] { w.Image3_MouseDown(w.Image3(), 0, 0); });
        OrderWindow& form = Order();
        while (!form.isVisible() || !form.windowHandle() || !form.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        // Drawn once in full, as the screen shows it.
        form.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        samples.Add(state, seconds);

        form.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    samples.Report(state);
    fw::SetClock({});
}

void BM_OrderOpen(benchmark::State& state) {
    OrderOpen(state, [] { PrepareSavedDetails(nullptr); });
}
void BM_OrderOpenWithSavedDetails(benchmark::State& state) {
    OrderOpen(state, [] { PrepareSavedDetails(kSavedDetails); });
}
void BM_OrderOpenWith100MBSavedDetails(benchmark::State& state) {
    OrderOpen(state, [&] { PrepareLargeSavedDetails(state); });
    fw::SpecialFolder::Documents()->Child(QStringLiteral("Order.dat"))->Delete();
}
BENCHMARK(BM_OrderOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OrderOpenWithSavedDetails)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OrderOpenWith100MBSavedDetails)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
