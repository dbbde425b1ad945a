// Opening, reading and saving a large claim, beside a bare parse of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <malloc.h>
#include <pugixml.hpp>
#include <unistd.h>

#include "clsQX3Form.h"

namespace {

namespace fs = std::filesystem;

// Freed memory stays with the process, so each run measures the work itself rather than the
// kernel mapping fresh pages for buffers of a few megabytes (costly on virtual machines).
const bool kKeepFreedMemory = [] {
    // A namespace-scope constant set by a lambda, so these calls run during static initialisation,
    // before any benchmark. Allocations under 256 MB come from the heap rather than a mapping of
    // their own, so a buffer of a few megabytes that is freed goes back to the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    // The top of the heap is handed back to the kernel only once 1 GB of it lies free, so memory
    // freed between iterations stays in the process.
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

// A claim of 10,000 schedule of time items, 50 fee earners, 200 disbursements and 100 scheme
// items, written once to a temporary file.
class LargeClaimFile {
public:
    // The file name carries the process id, so two runs at once write different files.
    LargeClaimFile() {
        const std::string stem =
            (fs::temp_directory_path() / "qx3bench-").string() + std::to_string(::getpid());
        m_path = stem + ".qx3";
        // Saves go to a second path, so the save benchmarks never overwrite the file that the open
        // benchmarks read.
        m_savePath = stem + "-saved.qx3";
        qx3::clsQX3Form claim;
        claim.SetFormType("Claim1A");
        for (int g = 0; g < 5; ++g) {
            const auto group = claim.AddFeeEarnerGroup();
            group->SetName("Group " + std::to_string(g));
            group->SetHourlyRate("51.75");
        }
        for (int f = 0; f < 50; ++f) {
            const auto fe = claim.AddFeeEarner();
            fe->SetReference("FE" + std::to_string(f));
            // Fee earner groups are fetched from 1, so f % 5 + 1 spreads the fee earners evenly
            // over the five groups: f = 7 gives group 3.
            fe->SetGroupUniqueID(claim.FeeEarnerGroup(f % 5 + 1)->UniqueID());
            fe->SetCalls(f);
        }
        claim.AddCounsel()->SetName("Miss A Barrister");
        claim.AddEnhancement()->SetRate("15.00");
        for (int d = 0; d < 200; ++d) {
            const auto disbursement = claim.AddDisbursement();
            // True for d = 0, 4, 8 and so on, so 50 of the 200 disbursements are counsel's.
            disbursement->SetCounsel(d % 4 == 0);
            disbursement->SetDescription("Disbursement number " + std::to_string(d));
            disbursement->SetAmount("125.00");
            disbursement->SetVAT("25.00");
            disbursement->SetDateOfWork("01/02/2025");
        }
        for (int s = 0; s < 100; ++s) {
            const auto fas = claim.AddFASItem();
            fas->SetdDate("03/04/2025");
            fas->SetHearingUnits(3);
            fas->SetRateForUnits("150.00");
            // Odd items name a bolt-on and even items leave it empty, so half the scheme items
            // have one.
            fas->SetBoltOnDescription(s % 2 ? "Bundle" : "");
        }
        // Built apart and appended in one go: adding them one by one would rebuild the bill
        // after every item.
        pugi::xml_node list = claim.XMLScheduleOfTimeItemsNode().node;
        for (int t = 0; t < 10000; ++t) {
            // A free-standing item whose XML is copied into the list; the item itself goes out of
            // scope at the end of each turn.
            qx3::clsQX3ScheduleOfTimeItem item;
            item.SetOrderID(t + 1);
            // The fee earners cycle in order: t = 51 gives the second fee earner, "FE1".
            item.SetFeeEarnerUniqueID(claim.FeeEarner(t % 50 + 1)->UniqueID());
            item.SetdDate("12/12/2025");
            // The codes and the advocacy flag below follow the same t % 3, so every HDI item, and
            // only those, is advocacy: one item in three.
            item.SetCode(t % 3 ? "ACL" : "HDI");
            item.SetDescription("Attendance on client to discuss the hearing, item " +
                                std::to_string(t));
            item.SetTTime("01:06");
            item.SetAdvocacy(t % 3 == 0);
            list.append_copy(item.XMLNode().node);
        }
        // The only write of the file; every benchmark below reads this copy.
        claim.SaveXML(m_path);
    }
    ~LargeClaimFile() {
        // The error_code overloads report a failed removal instead of throwing from the
        // destructor.
        std::error_code ec;
        fs::remove(m_path, ec);
        fs::remove(m_savePath, ec);
    }

    const std::string& path() const { return m_path; }
    const std::string& savePath() const { return m_savePath; }

private:
    std::string m_path;
    std::string m_savePath;
};

// A function-local static: the file is written on the first call, once per process, and removed
// when the process exits. Benchmarks call this before their timed loop, so building it is never
// timed.
const LargeClaimFile& File() {
    static const LargeClaimFile file;
    return file;
}

// Reads every stored value of every item, as the list windows, preview and export would.
std::size_t ReadEveryItem(const qx3::clsQX3Form& claim) {
    // Every value read is summed into the result, so the reads feed a value that DoNotOptimize
    // keeps.
    std::size_t n = 0;
    for (const auto& i : *claim.ScheduleOfTimeItemsCollection()) {
        n += i->FeeEarnerUniqueID().size() + i->dDate().size() + i->Code().size() +
             i->Description().size() + i->TTime().size() + i->EnhancementUniqueID().size();
        // Each flag adds 0 or 1.
        n += i->Advocacy() + i->Counsel() + i->Travel() + i->Waiting() + i->UseHourlyRate() +
             i->IncludeInEnhancements() + static_cast<std::size_t>(i->OrderID());
    }
    for (const auto& i : *claim.FeeEarnersCollection())
        n += i->Reference().size() + i->GroupUniqueID().size() +
             static_cast<std::size_t>(i->Calls() + i->LettersIn() + i->LettersOut());
    for (const auto& i : *claim.DisbursementsCollection())
        n += i->Counsel() + i->CounselUniqueID().size() + i->DateOfWork().size() +
             i->Description().size() + i->Amount().size() + i->VAT().size();
    for (const auto& i : *claim.FASItemsCollection())
        n += i->dDate().size() + i->LevelOfCourt().size() + i->FDR().size() +
             static_cast<std::size_t>(i->ActualTimeSpent() + i->HearingUnits()) +
             i->RateForUnits().size() + i->BoltOnClaimed().size() + i->BoltOnDescription().size() +
             i->CourtBundlePayment().size() + i->SettlementFee().size() +
             i->ExceptionalTravel().size() + i->ExceptionalTravelDistance().size() +
             i->ExceptionalTravelReason().size() + i->VATForFAS().size();
    return n;
}

// The yardstick for BM_OpenClaim: pugixml alone parsing the same file, so the gap between the two
// is the claim's own work on opening.
void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& path = File().path();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    }
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMillisecond);

void BM_OpenClaim(benchmark::State& state) {
    const std::string& path = File().path();
    for (auto _ : state) {
        // A new form each iteration, so every load starts empty, and the form's destruction is
        // timed with it.
        qx3::clsQX3Form claim;
        benchmark::DoNotOptimize(claim.LoadXML(path));
    }
}
BENCHMARK(BM_OpenClaim)->Unit(benchmark::kMillisecond);

void BM_ReadEveryItem(benchmark::State& state) {
    File();
    qx3::clsQX3Form claim;
    // Loaded once before the loop, so only the reads are timed.
    claim.LoadXML(File().path());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryItem(claim));
}
BENCHMARK(BM_ReadEveryItem)->Unit(benchmark::kMillisecond);

void BM_SaveClaim(benchmark::State& state) {
    File();
    qx3::clsQX3Form claim;
    claim.LoadXML(File().path());
    // Each iteration overwrites the same saved file.
    for (auto _ : state)
        benchmark::DoNotOptimize(claim.SaveXML(File().savePath()));
}
BENCHMARK(BM_SaveClaim)->Unit(benchmark::kMillisecond);

void BM_OpenReadSave(benchmark::State& state) {
    const LargeClaimFile& file = File();
    // Open, read and save in one iteration, with a new form each time.
    for (auto _ : state) {
        qx3::clsQX3Form claim;
        claim.LoadXML(file.path());
        benchmark::DoNotOptimize(ReadEveryItem(claim));
        benchmark::DoNotOptimize(claim.SaveXML(file.savePath()));
    }
}
BENCHMARK(BM_OpenReadSave)->Unit(benchmark::kMillisecond);

} // namespace
