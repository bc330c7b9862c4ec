// From the buy-now click to the order form on view: the handler (the form built from its
// design, its Open event run and the form shown), the events that follow until the form is on
// the screen, and its first drawing; the form is closed again between iterations. Once with no
// saved details, once with a saved "Order.dat" of a customer's realistic details.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bank/Module1.h"
#include "bench/QuestionnaireBench.h"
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

void OrderOpen(benchmark::State& state, const char* savedDetails) {
    // Day 219: no pre-order note.
    fw::SetClock([] { return QDateTime(QDate(2011, 8, 7), QTime(12, 0)); });
    TestWindow& w = Test();
    fw::RunHandler([&] { w.Start_Button_MouseDown(w.Start_Button(), 0, 0); });
    std::vector<double> samples;
    for (auto _ : state) {
        // The close of the iteration before saved the details of its form.
        PrepareSavedDetails(savedDetails);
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
        state.SetIterationTime(seconds);
        samples.push_back(seconds);

        form.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
    fw::SetClock({});
}

void BM_OrderOpen(benchmark::State& state) { OrderOpen(state, nullptr); }
void BM_OrderOpenWithSavedDetails(benchmark::State& state) { OrderOpen(state, kSavedDetails); }
BENCHMARK(BM_OrderOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OrderOpenWithSavedDetails)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
