// The processor time a type-ahead box takes while nothing happens: its window active, the box
// focused and offering rows. Each iteration runs the event loop for one second; the CPU column
// is the time the whole process used in it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "oTypeAheadBox.h"

namespace {

void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_FocusedBoxIdleSecond(benchmark::State& state) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* box = new Nimbletype::oTypeAheadBox(&host);
    layout->addWidget(box);
    INimbletypeTypeAheadBox& items = *box;
    for (const char* text : {"Oak", "oakum", "Cork"})
        items.AddItem(text);
    host.show();
    host.activateWindow();
    QApplication::setActiveWindow(&host);
    box->setFocus();
    box->SetText(QStringLiteral("o"));
    RunEventLoopFor(200);
    if (!box->ResultsWindow()->isVisible())
        state.SkipWithError("the box offers no rows");
    for (auto _ : state)
        RunEventLoopFor(1000);
}
BENCHMARK(BM_FocusedBoxIdleSecond)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
