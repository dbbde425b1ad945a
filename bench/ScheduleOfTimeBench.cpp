// The schedule of time window over a claim of 10,000 items: opening it (load, first draw and the
// paint that follows), and adding one item through its dialog (the dialog, Save, the grid's
// redraw and the bill's rebuild).
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ClaimSession.h"
#include "clsQX3Form.h"
#include "frmScheduleOfTime.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCustomButton.h"
#include "oTimeBox.h"

using namespace qx3;

namespace {

// The number of items the shared claim is built with; the add benchmark checks that the claim is
// back at this count after its rounds.
constexpr int kItems = 10000;

// Builds the claim on the first call only and installs it as the program session, so both
// benchmarks share one claim that is never freed.
ClaimSession& Session() {
    static ClaimSession* session = [] {
        auto* s = new ClaimSession;
        auto claim = std::make_shared<clsQX3Form>();
        claim->SetFormType("Claim1");
        const auto group = claim->AddFeeEarnerGroup();
        group->SetHourlyRate("60.00");
        const auto earner = claim->AddFeeEarner();
        earner->SetReference("JS");
        earner->SetGroupUniqueID(group->UniqueID());
        for (int i = 0; i < kItems; ++i) {
            const auto item = claim->AddScheduleOfTimeItem();
            item->SetFeeEarnerUniqueID(earner->UniqueID());
            // Day runs 1 to 28, month steps every 28 items and year every 336; item 30 gives
            // "03/02/10".
            item->SetdDate((i % 28 < 9 ? "0" : "") + std::to_string(1 + i % 28) + "/" +
                           (i / 28 % 12 < 9 ? "0" : "") + std::to_string(1 + i / 28 % 12) + "/" +
                           std::to_string(10 + i / 336 % 20));
            item->SetCode(i % 3 == 0 ? "ACT" : "DOT");
            item->SetDescription("Attendance on client to take instructions, item " +
                                 std::to_string(i));
            // Minutes run from 10 to 59, so the time always has two digits.
            item->SetTTime("00:" + std::to_string(10 + i % 50));
            item->SetAdvocacy(i % 2 == 0);
        }
        s->Replace(std::move(claim));
        SetProgramSession(s);
        return s;
    }();
    return *session;
}

void BM_OpenScheduleOfTime10000(benchmark::State& state) {
    Session();
    // Each round builds, shows and paints a new window, and its destruction at the end of the
    // round is timed too.
    for (auto _ : state) {
        frmScheduleOfTime window;
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenScheduleOfTime10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AddOneScheduleOfTimeItem10000(benchmark::State& state) {
    clsQX3Form& claim = Session().CurrentClaim();
    frmScheduleOfTime window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Add shows its dialog modally and does not return until it closes; this zero-delay timer
        // fires inside that modal loop, fills the time and presses Save.
        QTimer::singleShot(0, [] {
            auto* dialog =
                qobject_cast<frmScheduleOfTimeItemEdit*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->txtTime()->SetText("00:30");
            dialog->cmdSave()->click();
        });
        window.Add();
        QApplication::processEvents();
        state.PauseTiming();
        // Removes the last item, the one just added, outside the timed span, so every round starts
        // from kItems.
        claim.DeleteScheduleOfTimeItem(claim.ScheduleOfTimeItemsCollection()->Count());
        state.ResumeTiming();
    }
    // A round whose Save added nothing still deletes an item, which leaves the claim below kItems.
    if (claim.ScheduleOfTimeItemsCollection()->Count() != kItems)
        state.SkipWithError("the items added were not all saved");
}
BENCHMARK(BM_AddOneScheduleOfTimeItem10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
