// A burst of 1,000 key events (500 keys, each pressed and released) queued at once into a field
// with a key handler, as a fast typist or a typing tool makes them: from the posting to the last
// character in the field. Every key must arrive. Beside it the same burst into a bare Qt entry,
// whose own text layout costs most of the time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>

#include "bench/BenchMain.h"
#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

namespace {

class BurstWindow : public fw::Window {
public:
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }

protected:
    void Layout() override {
        ApplyWindowRecord(fw::RecordBuilder(fw::RecordClass::Window)
                              .Set("Width", 300).Set("Height", 60).Set("Visible", true).Build());
    }
    void CreateControls() override {
        auto& field = NewControl<fw::TextField>("Field");
        field.ApplyRecord(fw::RecordBuilder(fw::RecordClass::TextField)
                              .Set("Left", 10).Set("Top", 10).Set("Width", 280).Set("Height", 24).Build());
        // Letters only, as the name fields take them.
        field.KeyDown = [](fw::TextField&, const QString& key) { return !key.at(0).isLetter(); };
    }
};

// Stamped as a window system stamps its events: milliseconds of a clock of its own.
quint64 WindowSystemTime() {
    using namespace std::chrono;
    return quint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + 7'000'000;
}

constexpr int kKeys = 500;

// Posts the burst to `window` and times it until `entry` holds every key.
void TimeBursts(benchmark::State& state, QWidget& window, QLineEdit& entry) {
    for (auto _ : state) {
        entry.clear();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        const quint64 made = WindowSystemTime();
        for (int i = 0; i < kKeys; ++i) {
            const auto code = Qt::Key(Qt::Key_A + i % 26);
            const QString text(QChar(u'a' + i % 26));
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto* key = new QKeyEvent(type, code, Qt::NoModifier, text);
                key->setTimestamp(made);
                QCoreApplication::postEvent(window.windowHandle(), key);
            }
        }
        while (entry.text().size() < kKeys && timer.elapsed() < 5000) QCoreApplication::processEvents();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (entry.text().size() != kKeys) {
            state.SkipWithError("keys were lost");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_KeyBurst(benchmark::State& state) {
    // Closing it deletes it.
    BurstWindow& window = *new BurstWindow;
    window.Build();
    window.Field().SetFocus();
    QCoreApplication::processEvents();
    TimeBursts(state, window, *window.Field().Widget());
    window.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_KeyBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_KeyBurstBareEntry(benchmark::State& state) {
    QWidget window;
    auto* entry = new QLineEdit(&window);
    entry->setGeometry(10, 10, 280, 24);
    window.show();
    entry->setFocus();
    QCoreApplication::processEvents();
    TimeBursts(state, window, *entry);
}
BENCHMARK(BM_KeyBurstBareEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
