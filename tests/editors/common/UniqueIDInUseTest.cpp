/*
 * Checks UniqueIDInUseInForm against a table of claims. Each claim is built fresh by its case's
 * arrange step, which also returns the id asked about. The cases show that an id counts as used
 * only when some other element's whole text equals it. The item's own id does not count, and
 * neither does a longer id or a text that merely contains the id. A reference, a chosen
 * enhancement or even a client's surname holding exactly the id does count. The empty id is
 * expected to be reported in use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordingServices.h"
#include "UniqueIDInUse.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

struct InUseCase {
    const char* what;
    // Sets up the claim; returns the id asked about.
    std::function<std::string(clsQX3Form&)> arrange;
    bool inUse;
};

// Twelve counsel, so that ID1 and ID12 both exist.
std::string TwelveCounsel(clsQX3Form& claim) {
    for (int i = 0; i < 12; ++i)
        claim.AddCounsel();
    // Counsel is indexed from 1: after twelve are added, Counsel(1) is the first and Counsel(12)
    // the last.
    return claim.Counsel(1)->UniqueID();
}

TEST(UniqueIDInUseTest, CountsOnlyElementsHoldingTheWholeIdBesidesTheItemItself) {
    const InUseCase cases[] = {
        {"a counsel nothing refers to", [](clsQX3Form& c) { return TwelveCounsel(c); }, false},
        {"ID1 is not made used by a reference to ID12",
         [](clsQX3Form& c) {
             const std::string id = TwelveCounsel(c);
             // Counsel 12 is referred to, not the counsel whose id is returned, so the returned
             // one must stay unused.
             c.AddDisbursement()->SetCounselUniqueID(c.Counsel(12)->UniqueID());
             return id;
         },
         false},
        {"a disbursement refers to the counsel",
         [](clsQX3Form& c) {
             const std::string id = TwelveCounsel(c);
             c.AddDisbursement()->SetCounselUniqueID(id);
             return id;
         },
         true},
        {"a group with no fee earners",
         [](clsQX3Form& c) { return c.AddFeeEarnerGroup()->UniqueID(); }, false},
        {"a group with a fee earner in it",
         [](clsQX3Form& c) {
             const std::string id = c.AddFeeEarnerGroup()->UniqueID();
             c.AddFeeEarner()->SetGroupUniqueID(id);
             return id;
         },
         true},
        {"an enhancement chosen for calls",
         [](clsQX3Form& c) {
             const std::string id = c.AddEnhancement()->UniqueID();
             c.Communications()->SetCallsEnhancementUniqueID(id);
             return id;
         },
         true},
        {"an enhancement chosen by a schedule of time item",
         [](clsQX3Form& c) {
             const std::string id = c.AddEnhancement()->UniqueID();
             c.AddScheduleOfTimeItem()->SetEnhancementUniqueID(id);
             return id;
         },
         true},
        {"any element whose whole text is the id",
         [](clsQX3Form& c) {
             const std::string id = c.AddCounsel()->UniqueID();
             // A surname is not a reference field, so this case shows that any element's text is
             // compared.
             c.ClientDetails()->SetSurname(id);
             return id;
         },
         true},
        {"an id only inside a longer text",
         [](clsQX3Form& c) {
             const std::string id = c.AddCounsel()->UniqueID();
             c.ClientDetails()->SetSurname("x" + id);
             return id;
         },
         false},
        {"the empty id", [](clsQX3Form&) { return std::string(); }, true},
    };
    for (const InUseCase& c : cases) {
        test::RecordingServices services;
        clsQX3Form claim;
        // A new services object and claim in each round keep one case's items out of the next; the
        // failure message names the case and its id.
        const std::string id = c.arrange(claim);
        EXPECT_EQ(UniqueIDInUseInForm(claim, id), c.inUse) << c.what << " (" << id << ")";
    }
}

} // namespace
} // namespace qx3
