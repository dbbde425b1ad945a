// Every total of a generated claim, and every schedule item priced, at growing schedules of
// time: the time should grow linearly with the number of items.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

namespace {

using namespace qx3;

// Pads pence below 10 with a leading zero: Rate(25, 3) gives "25.03", Rate(60, 0) gives "60.00"
// and Rate(4, 20) gives "4.20".
std::string Rate(int pounds, int pence) {
    return std::to_string(pounds) + "." + (pence < 10 ? "0" : "") + std::to_string(pence);
}

// A family claim with `items` schedule items spread over 50 fee earners in 5 groups, with
// enhancements, 4 counsel, 200 disbursements and 100 scheme items.
std::unique_ptr<clsQX3Form> GenerateClaim(int items) {
    // Held by a unique_ptr, so the cache in ClaimOf owns each claim until the process ends.
    auto claim = std::make_unique<clsQX3Form>();
    claim->SetFormType("Claim1A");
    for (int g = 0; g < 5; ++g) {
        const auto group = claim->AddFeeEarnerGroup();
        group->SetReference("G" + std::to_string(g));
        // Each group has its own rates: group 2 charges 60.35 an hour and 62.00 for advocacy.
        group->SetHourlyRate(Rate(40 + g * 10, 35));
        group->SetAdvocacyRate(Rate(60 + g, 0));
        group->SetCounselRate(Rate(30 + g, 50));
        group->SetTravelAndWaitingRate(Rate(25, g));
        group->SetCallsRate(Rate(3, 60 + g));
        group->SetLettersInRate(Rate(3, 60));
        group->SetLettersOutRate(Rate(4, 5 * g));
        // Groups 0, 2 and 4 are enhanced, and only group 1 enhances its communications.
        group->SetEnhance(g % 2 == 0);
        group->SetEnhanceComms(g == 1);
        group->SetEnhancementRate("12.5");
    }
    for (int f = 0; f < 50; ++f) {
        const auto feeEarner = claim->AddFeeEarner();
        feeEarner->SetReference("FE" + std::to_string(f));
        feeEarner->SetGroupUniqueID(claim->FeeEarnerGroup(f % 5 + 1)->UniqueID());
        // Counts cycle at different periods, so fee earners differ in their mix of calls and
        // letters.
        feeEarner->SetCalls(f % 7);
        feeEarner->SetLettersIn(f % 5);
        feeEarner->SetLettersOut(f % 3);
    }
    for (const char* rate : {"15", "33.33", "50"})
        claim->AddEnhancement()->SetRate(rate);
    const auto comms = claim->Communications();
    comms->SetEnhanceCalls(true);
    // Calls are enhanced by the first of the three enhancements added above, the one at 15.
    comms->SetCallsEnhancementUniqueID(claim->Enhancement(1)->UniqueID());
    for (int c = 0; c < 4; ++c)
        claim->AddCounsel()->SetAccountNumber("ACC" + std::to_string(c));
    for (int d = 0; d < 200; ++d) {
        const auto disbursement = claim->AddDisbursement();
        disbursement->SetAmount(Rate(d, d % 100));
        disbursement->SetVAT(Rate(d / 5, d % 100));
        // Counsel's disbursements are those with d % 3 == 0, while the counsel they name cycle
        // through all four with d % 4 + 1, so the two patterns do not line up.
        disbursement->SetCounsel(d % 3 == 0);
        disbursement->SetCounselUniqueID(claim->Counsel(d % 4 + 1)->UniqueID());
    }
    // Runs once, after every disbursement has its counsel flag.
    claim->SeparateCounselAndNonCounselDisbursements();
    for (int s = 0; s < 100; ++s) {
        const auto scheme = claim->AddFASItem();
        scheme->SetHearingUnits(s % 4 + 1);
        scheme->SetRateForUnits(Rate(100 + s, 45));
        scheme->SetBoltOnClaimed(s % 2 ? "33.33" : "");
        scheme->SetCourtBundlePayment("25.00");
        // Every tenth item (s = 0, 10, …, 90) has no VAT, so 10 of the 100 scheme items lack it.
        scheme->SetVATForFAS(s % 10 ? Rate(s, 50) : "");
    }

    // Schedule items are appended as elements and rendered once, as a claim file opens.
    const clsQX3ScheduleOfTimeItem blank;
    pugi::xml_node list = claim->XMLScheduleOfTimeItemsNode().node;
    for (int i = 0; i < items; ++i)
        list.append_copy(blank.XMLNode().node);
    // Rendered once, after every copy is in place; the loop below then reaches the items through
    // ScheduleOfTimeItem, which is indexed from 1.
    claim->RenderScheduleOfTimeItems();
    const char* codes[] = {"ACL", "DOT", "HDI", "ROP", "OOT", "AIC"};
    for (int i = 0; i < items; ++i) {
        const auto item = claim->ScheduleOfTimeItem(i + 1);
        item->SetOrderID(i + 1);
        item->SetFeeEarnerUniqueID(claim->FeeEarner(i % 50 + 1)->UniqueID());
        // The hour is the last digit of i and the minutes run from 10 to 59, so they always have
        // two digits: i = 123 gives "03:33".
        item->SetTTime("0" + std::to_string(i % 10) + ":" + std::to_string(10 + i % 50));
        item->SetCode(codes[i % 6]);
        // Flags at periods 4, 11, 13 and 3 give every combination of them across a large schedule.
        item->SetAdvocacy(i % 4 == 0);
        item->SetTravel(i % 11 == 0);
        item->SetWaiting(i % 13 == 0);
        item->SetIncludeInEnhancements(i % 3 == 0);
        item->SetEnhancementUniqueID(claim->Enhancement(i % 3 + 1)->UniqueID());
    }
    // Runs once every item's fields are set.
    claim->RenderScheduleOfTimeItemsForExport();
    return claim;
}

// One claim per size, built on first request and kept for the rest of the run, so generation is
// never timed and every benchmark at a size shares the same claim. It returns a non-const
// reference because BM_EveryTotal changes the claim.
clsQX3Form& ClaimOf(int items) {
    static std::map<int, std::unique_ptr<clsQX3Form>> claims;
    auto& claim = claims[items];
    if (!claim)
        claim = GenerateClaim(items);
    return *claim;
}

// The yardstick for the totals: one pass over the schedule reading what a column total needs of
// each item, its time, its column and its price.
void BM_OnePassReadingEveryItem(benchmark::State& state) {
    clsQX3Form& claim = ClaimOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const auto& item : *claim.ScheduleOfTimeItemsCollection()) {
            benchmark::DoNotOptimize(item->TTime());
            benchmark::DoNotOptimize(item->TimeColumn());
            benchmark::DoNotOptimize(item->Claim());
        }
    // Together with Complexity(benchmark::oN), this lets the library fit a linear curve over the
    // three sizes.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OnePassReadingEveryItem)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every figure the export of the form reads, each time just after a change to the claim, so
// nothing worked out before can be reused.
void BM_EveryTotal(benchmark::State& state) {
    clsQX3Form& claim = ClaimOf(static_cast<int>(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        // The notes alternate between two different strings, so each iteration's SetNotes gives
        // the claim a value unlike the last.
        claim.SetNotes((flip = !flip) ? "changed" : "changed again");
        for (std::int32_t column = 0; column < tcColumnCount; ++column) {
            benchmark::DoNotOptimize(GetColumnTotalTime(claim, column));
            benchmark::DoNotOptimize(GetColumnTotalMoney(claim, column));
        }
        benchmark::DoNotOptimize(GetColumnsGrandTotal(claim));
        benchmark::DoNotOptimize(GetAdvocacyTotal(claim));
        // Both ranks of each communication type, from calls through letters out.
        for (std::int32_t type = ctCalls; type <= ctLettersOut; ++type)
            for (std::int32_t n = 1; n <= 2; ++n) {
                benchmark::DoNotOptimize(GetCommsRate(claim, n, type));
                benchmark::DoNotOptimize(GetCommsCount(claim, n, type));
                benchmark::DoNotOptimize(GetCommsEnhancement(claim, n, type));
                benchmark::DoNotOptimize(GetCommsTotal(claim, n, type));
            }
        benchmark::DoNotOptimize(GetCommsGrandTotal(claim));
        benchmark::DoNotOptimize(GetNetProfitCosts(claim));
        benchmark::DoNotOptimize(GetCounselDisbursementsAmount(claim));
        benchmark::DoNotOptimize(GetCounselDisbursementsVAT(claim));
        benchmark::DoNotOptimize(GetNonCounselDisbursementsAmount(claim));
        benchmark::DoNotOptimize(GetNonCounselDisbursementsVAT(claim));
        benchmark::DoNotOptimize(GetExpertInvoicesNet(claim));
        benchmark::DoNotOptimize(GetExpertInvoicesVAT(claim));
        benchmark::DoNotOptimize(GetCounselFeesTotal(claim));
        // n runs to 6, past the 4 counsel the claim holds.
        for (std::int32_t n = 1; n <= 6; ++n) {
            benchmark::DoNotOptimize(GetCounselAccountNumber(claim, n));
            benchmark::DoNotOptimize(GetCounselTotal(claim, n));
        }
        benchmark::DoNotOptimize(GetFASTotal(claim));
        benchmark::DoNotOptimize(GetFASVATTotal(claim));
    }
    state.SetComplexityN(state.range(0));
    // Reports the schedule size beside each result.
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EveryTotal)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every computed member of every schedule item, as the preview reads them.
void BM_EveryItemPriced(benchmark::State& state) {
    clsQX3Form& claim = ClaimOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const auto& item : *claim.ScheduleOfTimeItemsCollection()) {
            benchmark::DoNotOptimize(item->FeeEarnerInitials());
            benchmark::DoNotOptimize(item->DDateSerial());
            benchmark::DoNotOptimize(item->TimeColumn());
            benchmark::DoNotOptimize(item->Rate());
            benchmark::DoNotOptimize(item->Claim());
        }
    state.SetComplexityN(state.range(0));
    // Makes the library report items priced per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EveryItemPriced)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

namespace {

// Every group's calls and letters counts, with as many groups as fee earners: the work should
// grow with the fee earners, not with groups times fee earners.
void BM_EveryGroupsCounts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    clsQX3Form claim;
    for (int g = 0; g < n; ++g)
        claim.AddFeeEarnerGroup();
    for (int f = 0; f < n; ++f) {
        const auto feeEarner = claim.AddFeeEarner();
        // Since f < n, f % n + 1 is f + 1, so each fee earner has a group of its own: f = 0
        // belongs to group 1.
        feeEarner->SetGroupUniqueID(claim.FeeEarnerGroup(f % n + 1)->UniqueID());
        feeEarner->SetCalls(f % 7);
    }
    for (auto _ : state)
        for (const auto& group : *claim.FeeEarnerGroupsCollection()) {
            benchmark::DoNotOptimize(group->Calls());
            benchmark::DoNotOptimize(group->LettersIn());
            benchmark::DoNotOptimize(group->LettersOut());
        }
    state.SetComplexityN(state.range(0));
}
// Complexity() without an argument lets the library choose the best-fitting curve from the two
// sizes.
BENCHMARK(BM_EveryGroupsCounts)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
