// A claim file of any bytes: opened, every property of every list item and section read, and
// every total worked out. Nothing may crash, leak or overflow.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "TextDocument.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

namespace {

using namespace qx3;

// Visits each item of a list, then runs every row of that item type's property table against it;
// the value read is discarded, since the read itself is what gets exercised.
template <class T> void ReadEveryProperty(const CollectionPtr<T>& collection) {
    for (const auto& item : *collection)
        for (const auto& row : T::Properties().Rows())
            row.Read(*item);
}

// Single-object overload for sections: each property row may hold any mix of text, flag and count
// getters, called as member-function pointers on the section.
template <class R> void ReadEveryProperty(const std::shared_ptr<R>& section) {
    for (const auto& row : R::Properties()) {
        // A row leaves unused getters null, and calling a null member pointer is undefined
        // behaviour, so each one is tested first.
        if (row.getText)
            ((*section).*row.getText)();
        if (row.getFlag)
            ((*section).*row.getFlag)();
        if (row.getCount)
            ((*section).*row.getCount)();
    }
}

// Sections and lists are all read before any total is worked out, so every total runs against the
// loaded values.
void ReadEverything(clsQX3Form& claim) {
    ReadEveryProperty(claim.ClientDetails());
    ReadEveryProperty(claim.SolicitorDetails());
    ReadEveryProperty(claim.PreviousAdvice());
    ReadEveryProperty(claim.CaseInformation());
    ReadEveryProperty(claim.OutcomeOfCase());
    ReadEveryProperty(claim.LateSubmission());
    ReadEveryProperty(claim.NatureOfProceedings());
    ReadEveryProperty(claim.ActualCostsIncurred());
    ReadEveryProperty(claim.DetailsOfWork());
    ReadEveryProperty(claim.CounselOutstandingClaims());
    ReadEveryProperty(claim.Communications());
    ReadEveryProperty(claim.DetailsOfMonies());
    ReadEveryProperty(claim.DetailsOfCostsAwarded());
    ReadEveryProperty(claim.DebtorsDetails());
    ReadEveryProperty(claim.FeeEarnerGroupsCollection());
    ReadEveryProperty(claim.FeeEarnersCollection());
    ReadEveryProperty(claim.CounselCollection());
    ReadEveryProperty(claim.EnhancementsCollection());
    ReadEveryProperty(claim.FASItemsCollection());
    ReadEveryProperty(claim.ScheduleOfTimeItemsCollection());
    ReadEveryProperty(claim.ExpertInvoicesCollection());
    ReadEveryProperty(claim.JointInstructionsCollection());
    ReadEveryProperty(claim.DisbursementsCollection());
    ReadEveryProperty(claim.ScheduleOfTimeItemsForExportCollection());
    ReadEveryProperty(claim.AdditionalInformationItemsCollection());
    ReadEveryProperty(claim.CounselDisbursementsCollection());
    ReadEveryProperty(claim.NonCounselDisbursementsCollection());
    ReadEveryProperty(claim.FASBoltOnPaymentsCollection());
    ReadEveryProperty(claim.FASTravelBoltOnsCollection());
    claim.FormFileName();

    // Runs from 0 to tcColumnCount minus one, asking each column for both its time and its money
    // total.
    for (std::int32_t column = 0; column < tcColumnCount; ++column) {
        GetColumnTotalTime(claim, column);
        GetColumnTotalMoney(claim, column);
    }
    GetColumnsGrandTotal(claim);
    GetAdvocacyTotal(claim);
    // Both bounds are inclusive: every type from ctCalls through ctLettersOut, each paired with n
    // from 0 to 3, gets all four lookups.
    for (std::int32_t type = ctCalls; type <= ctLettersOut; ++type)
        for (std::int32_t n = 0; n <= 3; ++n) {
            GetCommsRate(claim, n, type);
            GetCommsCount(claim, n, type);
            GetCommsEnhancement(claim, n, type);
            GetCommsTotal(claim, n, type);
        }
    GetCommsGrandTotal(claim);
    GetNetProfitCosts(claim);
    GetCounselDisbursementsAmount(claim);
    GetCounselDisbursementsVAT(claim);
    GetNonCounselDisbursementsAmount(claim);
    GetNonCounselDisbursementsVAT(claim);
    GetExpertInvoicesNet(claim);
    GetExpertInvoicesVAT(claim);
    GetCounselFeesTotal(claim);
    // Eight counsel indices, 0 through 7 inclusive, each asked for an account number and a total.
    for (std::int32_t n = 0; n <= 7; ++n) {
        GetCounselAccountNumber(claim, n);
        GetCounselTotal(claim, n);
    }
    GetFASTotal(claim);
    GetFASVATTotal(claim); // writes "0" into empty values: afterwards everything reads again
    ReadEveryProperty(claim.FASItemsCollection());
    claim.XMLOutput();
    claim.GenerateUniqueID();
}

// The claim file the input is written to: in memory where the machine offers it, since
// rewriting a file on disk a million times waits on the disk.
const std::string& InputPath() {
    // Static, so the path is built once per process; the process id in the name keeps parallel
    // fuzzing processes off each other's file.
    static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/qx3-fuzz-claim-" + std::to_string(::getpid()) + ".qx3";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // If the file cannot be opened, the write is skipped and the load below still runs on whatever
    // the path already holds.
    if (std::FILE* f = std::fopen(InputPath().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    clsQX3Form claim;
    // Input that LoadXML rejects is simply dropped; 0 is returned either way, the value libFuzzer
    // expects for every input.
    if (claim.LoadXML(InputPath()))
        ReadEverything(claim);
    return 0;
}
