// The whole export of a long claim: every page of each form for a claim of 1,000 schedule of
// time items (with the disbursements, expert invoices, joint instructions and scheme items that
// grow with it), from the claim to the joined document.
#include <benchmark/benchmark.h>

#include "ExportWordClaim.h"
#include "FullClaim.h"
#include "TempDir.h"

namespace {

void ExportLongClaim(benchmark::State& state, const char* form) {
    qx3::test::TempDir folder;
    qx3::clsQX3Form claim;
    qx3::test::FillFullClaim(claim, form, 1000);
    claim.SetExportPath(folder.path());
    for (auto _ : state) {
        const qx3::ExportResult result = qx3::ExportClaim(claim, QX3_TEMPLATES_DIR);
        if (!result.Complete())
            state.SkipWithError("the export met problems");
    }
}

void BM_ExportClaim1Of1000Items(benchmark::State& state) {
    ExportLongClaim(state, "Claim1");
}
BENCHMARK(BM_ExportClaim1Of1000Items)->Unit(benchmark::kMillisecond);

void BM_ExportClaim1AOf1000Items(benchmark::State& state) {
    ExportLongClaim(state, "Claim1A");
}
BENCHMARK(BM_ExportClaim1AOf1000Items)->Unit(benchmark::kMillisecond);

} // namespace
