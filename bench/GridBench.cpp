// The list grid over a schedule of time of 10,000 items: a first draw and a redraw, each with
// the paint that follows it.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "clsQX3Form.h"
#include "oSGrid.h"

using namespace qx3;

namespace {

constexpr int kItems = 10000;

clsQX3Form& Claim() {
    // Built on first call and kept for the whole run, so every benchmark draws the same 10,000
    // items without timing their creation.
    static clsQX3Form* claim = [] {
        auto* c = new clsQX3Form;
        const auto group = c->AddFeeEarnerGroup();
        group->SetHourlyRate("60.00");
        const auto earner = c->AddFeeEarner();
        earner->SetReference("JS");
        earner->SetGroupUniqueID(group->UniqueID());
        for (int i = 0; i < kItems; ++i) {
            const auto item = c->AddScheduleOfTimeItem();
            item->SetFeeEarnerUniqueID(earner->UniqueID());
            // Day, month and year cycle at different rates: i = 400 gives "9/3/11".
            item->SetdDate(std::to_string(1 + i % 28) + "/" + std::to_string(1 + i / 28 % 12) +
                           "/" + std::to_string(10 + i / 336 % 20));
            item->SetCode(i % 3 == 0 ? "A" : "D");
            item->SetDescription("Attendance on client to take instructions, item " +
                                 std::to_string(i));
            // Minutes from 6 to 55, written without a leading zero.
            item->SetTTime("0:" + std::to_string(6 + i % 50));
            item->SetAdvocacy(i % 2 == 0);
        }
        return c;
    }();
    return *claim;
}

// The schedule of time window's columns.
void SetUp(oSGrid& grid) {
    grid.SetOrderable(true);
    grid.AddColumn("Fee Earner", 2, 1, 15, "FeeEarnerReference");
    grid.AddColumn("Date", 2, 1, 15, "dDate");
    grid.AddColumn("DateSerial", 2, 1, 0, "DDateSerial", false, false, false, 0, true, 100, false);
    grid.AddColumn("Code", 2, 1, 10, "Code");
    grid.AddColumn("Time", 2, 1, 15, "TTime");
    for (const char* flag : {"Advocacy", "Counsel", "Travel", "Waiting", "IncludeInEnhancements"})
        grid.AddColumn(QString(flag).left(3), 2, 1, 9, flag);
    grid.SetItemCollection(Claim().ScheduleOfTimeItemsCollection());
}

void BM_GridDraw10000(benchmark::State& state) {
    Claim();
    for (auto _ : state) {
        // The grid is a child of a host made in each iteration, so it is destroyed with the host
        // when the iteration ends.
        QWidget host;
        host.resize(760, 420);
        auto* grid = new oSGrid(&host);
        grid->setGeometry(0, 0, 740, 400);
        host.show();
        SetUp(*grid);
        grid->Draw();
        // Delivers the paint events that the show and the draw queued, so the paint is timed with
        // them.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridDraw10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GridRedraw10000(benchmark::State& state) {
    QWidget host;
    host.resize(760, 420);
    auto* grid = new oSGrid(&host);
    grid->setGeometry(0, 0, 740, 400);
    host.show();
    SetUp(*grid);
    grid->Draw();
    // A row in the middle is selected before the timed loop begins.
    grid->SelectRow(5000);
    QApplication::processEvents();
    for (auto _ : state) {
        grid->Redraw(true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridRedraw10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with a wide text column, whose cells are measured for wrapping.
void BM_GridRedraw10000WithDescriptions(benchmark::State& state) {
    QWidget host;
    host.resize(760, 420);
    auto* grid = new oSGrid(&host);
    grid->setGeometry(0, 0, 740, 400);
    host.show();
    // Added before SetUp, so the description column comes first.
    grid->AddColumn("Description", 0, 0, 30, "Description");
    SetUp(*grid);
    grid->Draw();
    QApplication::processEvents();
    for (auto _ : state) {
        grid->Redraw(true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GridRedraw10000WithDescriptions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
