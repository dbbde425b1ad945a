// A whole export of a long claim, every page included: 1,000 schedule items, 200 disbursements
// (half of them counsel's fees) and 100 scheme items, so that every table page runs over many
// continuation sheets before the sheets are joined. And the same length of claim with something
// in every section and list, the expert invoices and the additional information included; that
// claim, of either form, also at 10,000 and 100,000 items, with time and peak memory per item,
// which should stay level as the claim grows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ExportWordClaim.h"
#include "FullClaim.h"
#include "TempDir.h"
#include "clsQX3Form.h"

namespace {

// True when the run completed. Else the benchmark stops (a run that stops early measures
// nothing) and says why, so that it says what to mend.
bool Completed(benchmark::State& state, const qx3::ExportResult& result) {
    if (result.Complete())
        return true;
    std::string why = "the export did not complete";
    if (!result.problems.empty())
        why += ": " + std::to_string(result.problems.size()) +
               (result.problems.size() == 1 ? " problem: " : " problems, the first: ") +
               qx3::ProblemLine(result.problems.front());
    state.SkipWithError(why.c_str()); // the message is copied
    return false;
}

void FillLongClaim(qx3::clsQX3Form& claim) {
    const auto group = claim.AddFeeEarnerGroup();
    group->SetHourlyRate("150.00");
    group->SetAdvocacyRate("120.00");
    group->SetTravelAndWaitingRate("40.00");
    group->SetEnhance(true);
    group->SetEnhancementRate("10");
    const auto earner = claim.AddFeeEarner();
    earner->SetReference("JS");
    earner->SetGroupUniqueID(group->UniqueID());
    const auto counsel = claim.AddCounsel();
    counsel->SetName("Jane Smith");
    counsel->SetAccountNumber("1AB23");
    static const char* const codes[] = {"A1", "D2", "H3", "R4", "O5"};
    for (int i = 0; i < 1000; ++i) {
        const auto item = claim.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(earner->UniqueID());
        item->SetdDate("01/02/24");
        item->SetCode(codes[i % 5]);
        item->SetTravel(i % 7 == 0);
        item->SetAdvocacy(i % 3 == 0);
        item->SetTTime("01:15");
        item->SetDescription(i % 10 == 0 ? "Attendance on the client at court" : "");
    }
    for (int i = 0; i < 200; ++i) {
        const auto dib = claim.AddDisbursement();
        dib->SetCounsel(i % 2 == 0);
        dib->SetCounselUniqueID(counsel->UniqueID());
        dib->SetDateOfWork("03/04/24");
        dib->SetDescription("Disbursement " + std::to_string(i + 1));
        dib->SetAmount("1234.56");
        dib->SetVAT("246.91");
    }
    for (int i = 0; i < 100; ++i) {
        const auto item = claim.AddFASItem();
        item->SetdDate("05/06/24");
        item->SetLevelOfCourt("County Court");
        item->SetHearingUnits(3);
        item->SetRateForUnits("100.00");
        item->SetBoltOnClaimed(i % 4 == 0 ? "25" : "");
        item->SetBoltOnDescription(i % 4 == 0 ? "Complex issues" : "");
        item->SetExceptionalTravelDistance(i % 5 == 0 ? "40 miles" : "");
        item->SetVATForFAS("60.00");
    }
}

void ExportLongClaim(benchmark::State& state, const std::string& form) {
    qx3::test::TempDir folder;
    qx3::clsQX3Form claim;
    claim.SetFormType(form);
    claim.SetExportPath(folder.path());
    FillLongClaim(claim);
    for (auto _ : state)
        if (!Completed(state, qx3::ExportClaim(claim, QX3_TEMPLATES_DIR)))
            return;
}

void BM_ExportLongClaim1A(benchmark::State& state) {
    ExportLongClaim(state, "Claim1A");
}
BENCHMARK(BM_ExportLongClaim1A)->Unit(benchmark::kMillisecond);

void BM_ExportLongClaim1(benchmark::State& state) {
    ExportLongClaim(state, "Claim1");
}
BENCHMARK(BM_ExportLongClaim1)->Unit(benchmark::kMillisecond);

void ExportFullClaim(benchmark::State& state, const char* form) {
    qx3::test::TempDir folder;
    qx3::clsQX3Form claim;
    qx3::test::FillFullClaim(claim, form, 1000);
    claim.SetExportPath(folder.path());
    for (auto _ : state)
        if (!Completed(state, qx3::ExportClaim(claim, QX3_TEMPLATES_DIR)))
            return;
}

void BM_ExportFullClaim1Of1000Items(benchmark::State& state) {
    ExportFullClaim(state, "Claim1");
}
BENCHMARK(BM_ExportFullClaim1Of1000Items)->Unit(benchmark::kMillisecond);

void BM_ExportFullClaim1AOf1000Items(benchmark::State& state) {
    ExportFullClaim(state, "Claim1A");
}
BENCHMARK(BM_ExportFullClaim1AOf1000Items)->Unit(benchmark::kMillisecond);

// The process's resident set in kB: its peak so far (VmHWM) or now (VmRSS).
long ResidentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    return 0;
}

// Lets the peak start again from the present resident set, so each size is measured alone: the
// memory that earlier runs freed is first handed back, so that it is not counted again.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A claim of `items` schedule items and lists that grow with them, exported whole. Counters: the
// wall-clock time per item, the process's peak resident set during the export, and that peak
// less what was resident before (the claim itself), per item. Both should stay level as the
// claim grows.
void ExportScaling(benchmark::State& state, const char* form) {
    const int items = static_cast<int>(state.range(0));
    if (items >= 100000 && std::getenv("QX3_BENCH_LARGE") == nullptr) {
        state.SkipWithError("set QX3_BENCH_LARGE=1 to run the largest claim");
        return;
    }
    qx3::test::TempDir folder;
    qx3::clsQX3Form claim;
    qx3::test::FillFullClaim(claim, form, items);
    claim.SetExportPath(folder.path());
    ResetPeak();
    const long before = ResidentKb("VmRSS:");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const qx3::ExportResult result = qx3::ExportClaim(claim, QX3_TEMPLATES_DIR);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!Completed(state, result))
            return;
    }
    const long peak = ResidentKb("VmHWM:");
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_item"] = seconds * 1e3 / (runs * items);
    state.counters["peak_RSS_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_kB_per_item"] = static_cast<double>(peak - before) / items;
}

void BM_ExportFullClaim1Scaling(benchmark::State& state) {
    ExportScaling(state, "Claim1");
}
BENCHMARK(BM_ExportFullClaim1Scaling)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ExportFullClaim1AScaling(benchmark::State& state) {
    ExportScaling(state, "Claim1A");
}
BENCHMARK(BM_ExportFullClaim1AScaling)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
