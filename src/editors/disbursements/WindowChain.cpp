/*
 * Decides where Previous and Next lead from a window of this family. Each link gives separate
 * routes for "Claim1" and "Claim1A" claims, and the claim's form type picks between them.
 */
#include "WindowChain.h"

namespace qx3 {
namespace {

// One row per window key, with its previous and next targets for each of the two form types.
struct Link {
    const char* key;
    const char* previous1;  // on "Claim1"
    const char* previous1A; // on "Claim1A"
    const char* next1;
    const char* next1A;
};

// A window of one form only leads the same way whatever the claim says.
constexpr Link kLinks[] = {
    {"Disbursements", "Schedule of Time", "Counsel Outstanding Claims", "Communications",
     "Family Advocacy Scheme"},
    {"Family Advocacy Scheme", "Disbursements", "Disbursements", "Details of Work",
     "Details of Work"},
    {"Actual Costs", "Nature of Proceedings", "Nature of Proceedings", "Counsel Outstanding Claims",
     "Counsel Outstanding Claims"},
};

} // namespace

QString ChainTarget(const QString& key, bool next, const QString& formType) {
    for (const Link& link : kLinks) {
        // Keys are compared exactly, so the case must match.
        if (key != QLatin1String(link.key))
            continue;
        // A link whose routes are the same for both form types serves any form type, even one that
        // is neither "Claim1" nor "Claim1A".
        const bool oneForm = QLatin1String(link.previous1) == QLatin1String(link.previous1A) &&
                             QLatin1String(link.next1) == QLatin1String(link.next1A);
        const bool claim1 = formType == QLatin1String("Claim1");
        if (!oneForm && !claim1 && formType != QLatin1String("Claim1A"))
            return {};
        // For example, Next from "Disbursements" gives "Communications" on "Claim1" and "Family
        // Advocacy Scheme" on "Claim1A". On other form types it returns empty.
        const char* target = next ? (claim1 || oneForm ? link.next1 : link.next1A)
                                  : (claim1 || oneForm ? link.previous1 : link.previous1A);
        return QString::fromLatin1(target);
    }
    // A key that is not in the table leads nowhere.
    return {};
}

void SaveClaimFileFromWindow() {}

} // namespace qx3
