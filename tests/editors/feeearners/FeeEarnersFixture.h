/*
 * Each test gets its own temporary folder, and a preferences database whose folder callback
 * returns the prefs subfolder for every DatabaseFolderUse. The destructor clears the program
 * folder and the preferences, so neither carries into the next test.
 */
#pragma once
// A new claim made current, preferences of the test's own (for the rate sets), and helpers that
// make groups and fee earners as the windows would.
#include <filesystem>
#include <memory>
#include <string>

#include "../lists/ListEditorsFixture.h"
#include "DatabaseFolderUse.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "TempDir.h"
#include "TypeAheadNameBox.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3::test {

class FeeEarnersTest : public ListEditorsTest {
protected:
    FeeEarnersTest() {
        std::filesystem::create_directory(prefsFolder);
        SetPreferences(std::make_unique<clsQX3PreferencesDatabase>(
            [folder = prefsFolder](DatabaseFolderUse) { return folder; }));
        // Starts every test with no record of a type-ahead failure, so the first dialog of each
        // test can report one again.
        test_hooks::ResetTypeAheadReport();
    }
    ~FeeEarnersTest() override {
        SetProgramFolder({});
        SetPreferences(nullptr);
    }

    std::shared_ptr<clsQX3FeeEarnerGroup> AddGroup(const std::string& reference,
                                                   const std::string& name = "") {
        auto g = Claim().AddFeeEarnerGroup();
        g->SetReference(reference);
        // An empty name falls back to the reference, so AddGroup("PTN") gives a group named "PTN".
        g->SetName(name.empty() ? reference : name);
        return g;
    }
    std::shared_ptr<clsQX3FeeEarner> AddFeeEarner(const std::string& reference,
                                                  const clsQX3FeeEarnerGroup& group) {
        auto e = Claim().AddFeeEarner();
        e->SetReference(reference);
        // The fee earner is linked to its group only by the group's unique id.
        e->SetGroupUniqueID(group.UniqueID());
        return e;
    }
    std::shared_ptr<clsQX3RateSet> AddRateSet(const std::string& name, const std::string& hourly) {
        auto set = Preferences()->AddRateSet();
        set->SetName(name);
        set->SetHourlyRate(hourly);
        // The six rates other than hourly are the same for every set, which is what lets the
        // rate-set tests check fixed values.
        set->SetCallsRate("4.10");
        set->SetLettersInRate("4.20");
        set->SetLettersOutRate("4.30");
        set->SetAdvocacyRate("60.00");
        set->SetCounselRate("50.00");
        set->SetTravelAndWaitingRate("30.00");
        return set;
    }

    TempDir dir;
    // Declared after dir, so dir is constructed first and prefsFolder can be built from dir.file;
    // swapping the two lines would read dir before it exists.
    std::string prefsFolder = dir.file("prefs");
};

} // namespace qx3::test
