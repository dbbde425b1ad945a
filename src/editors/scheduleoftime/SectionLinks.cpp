/*
 * Answers where Previous or Next leads for two section keys. Each has its own targets for the
 * "Claim1" and "Claim1A" form types.
 */
#include "SectionLinks.h"

namespace qx3 {
namespace {

struct Link {
    const char* key;
    const char* previous1; // on "Claim1"
    const char* previous1A; // on "Claim1A"
    const char* next1;
    const char* next1A;
};

// Only these two keys are known; any other key gets an empty answer.
constexpr Link kLinks[] = {
    {"Schedule of Time", "Details of Work", "Details of Work", "Disbursements", "Communications"},
    {"Communications", "Disbursements", "Schedule of Time", "Details of Costs Awarded",
     "Details of Costs Awarded"},
};

} // namespace

QString SectionLinkTarget(const QString& key, bool next, const QString& formType) {
    const bool claim1 = formType == QLatin1String("Claim1");
    const bool claim1A = formType == QLatin1String("Claim1A");
    for (const Link& link : kLinks) {
        if (key != QLatin1String(link.key))
            continue;
        const char* on1 = next ? link.next1 : link.previous1;
        const char* on1A = next ? link.next1A : link.previous1A;
        // When both form types share a target, the form type is not looked at. For example,
        // Previous from "Schedule of Time" gives "Details of Work" for any form type.
        if (QLatin1String(on1) == QLatin1String(on1A))
            return QString::fromLatin1(on1);
        // If the targets differ, any form type other than those two gets an empty result. For
        // example, Next from "Schedule of Time" on such a claim leads nowhere.
        if (!claim1 && !claim1A)
            return {};
        return QString::fromLatin1(claim1 ? on1 : on1A);
    }
    return {};
}

void SaveClaimFromSectionWindow() {}

} // namespace qx3
