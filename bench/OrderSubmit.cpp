// From the click on Submit to the success message, with an order server on this machine that
// answers "ACK" at once: the checks, the record, the order file, the wait panel, the exchange.
// The form is filled and on its payment page; it is shown again between iterations.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/AckServer.h"
#include "bench/QuestionnaireBench.h"
#include "bench/Samples.h"
#include "framework/Application.h"
#include "framework/MsgBox.h"
#include "order/OrderWindow.h"

namespace {

// Fills both pages in one pass. The click on ONextButton between them goes through the form's own
// handler, so page 1 is checked before the card fields are set. The caller tells success by
// OrderPanel1 being hidden afterwards.
void FillForm(OrderWindow& f) {
    f.OrderCheck1().SetValue(true);
    f.NameTitle().SetText("Mrs");
    f.FirstName().SetText("Ann");
    f.Surname().SetText("Hollis");
    f.HouseNumName().SetText("12");
    f.StreetName().SetText("Mill Lane");
    f.Town().SetText("Kettlesby");
    f.County().SetText("North Yorkshire");
    f.PostCode().SetText("YO62 4HT");
    f.Country().SetText("United Kingdom");
    f.HouseNumName2().SetText("12");
    f.StreetName2().SetText("Mill Lane");
    f.Town2().SetText("Kettlesby");
    f.PostCode2().SetText("YO62 4HT");
    f.Country2().SetText("United Kingdom");
    fw::RunHandler([&] { f.ONextButton_MouseDown(f.ONextButton(), 0, 0); });
    f.CardType().SetText("Visa");
    f.CardNumber().SetText("4929123456781234");
    f.ExpiryDate().SetText("12/2026");
    f.CVV().SetText("321");
    f.EmailAddress().SetText("ann@hollis.example");
    f.Check1().SetValue(true);
}

void BM_OrderSubmit(benchmark::State& state) {
    AckServer server;
    if (!server.Listening()) {
        state.SkipWithError("no port to listen on");
        return;
    }
    OrderWindow& f = Order();
    FillForm(f);
    if (f.OrderPanel1().Visible()) {
        state.SkipWithError("page 1 did not pass its checks");
        return;
    }

    QElapsedTimer timer;
    double toMessage = 0;
    bool placed = false;
    // Answers OK to each message box and reads the clock first, so the work that the Submit
    // handler does after the message is not counted. Each box overwrites both values: the last one
    // decides, and any text but the thank-you leaves `placed` false.
    const fw::MessageBoxHandler previous = fw::SetMessageBoxHandler([&](const QString& text, int, const QString&) {
        toMessage = timer.nsecsElapsed() / 1e9;
        placed = text.startsWith(QStringLiteral("Thank you for placing your order"));
        return fw::kMsgBoxOK;
    });
    Samples samples;
    for (auto _ : state) {
        // Shown, with its pending events processed, before the timer starts, so neither counts
        // towards the time.
        f.Show();
        QCoreApplication::processEvents();
        // Without this reset, a submit that brings up no box would pass on the success of the
        // iteration before.
        placed = false;
        timer.start();
        fw::RunHandler([&] { f.Submit_MouseDown(f.Submit(), 0, 0); });
        if (!placed) {
            state.SkipWithError("the order was not placed");
            // Leaves the loop only, not the function: the handler must still be put back and the
            // form closed.
            break;
        }
        samples.Add(state, toMessage);
    }
    // The lambda refers to locals of this function, so it must not stay installed after the
    // return.
    fw::SetMessageBoxHandler(previous);
    samples.Report(state);
    f.Close();
    // The deletion that the close posts is carried out here, with no event loop running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_OrderSubmit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
