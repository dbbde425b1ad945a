/*
 * Builds the outcome option lists from fixed tables and reads an entry's code from a list
 * position. Each list function passes its static table to Build, which puts the no-selection entry
 * in front. A stored position p therefore names table entry p-1, and position 0 means unanswered.
 * OutcomeCodeAt checks the position, then OutcomeCode cuts the entry's text at its first ")".
 */
#include "mdOutcomesCollections.h"

#include <array>

namespace qx3 {
namespace {

// Holds no ")", so its code is "", which is what an unanswered question exports.
constexpr std::string_view kNoSelection = " No Selection";

// Copies each view into an owned string after the leading entry, reserving N+1 for it.
// StageOfCaseEndCollection therefore yields 17 elements, with element 1 being "A) No proceedings
// issued".
template <std::size_t N> OutcomeCollection Build(const std::array<std::string_view, N>& entries) {
    OutcomeCollection list;
    list.reserve(N + 1);
    list.emplace_back(kNoSelection);
    for (const std::string_view entry : entries)
        list.emplace_back(entry);
    return list;
}

} // namespace

// Order is part of the stored data: a saved position names the entry at that place, so inserting
// or moving an entry changes what existing claims mean. Codes here are not all single letters:
// "E2) ..." gives "E2".
OutcomeCollection StageOfCaseEndCollection() {
    static constexpr std::array<std::string_view, 16> entries{
        "A) No proceedings issued",
        "B) Proceedings issued, no final hearing",
        "C) Determined at final hearing",
        "D) Determined on appeal",
        "E1) No proceedings issued",
        "E2) Proceedings issued, case concluded before decision on whether or not to grant "
        "permission is made",
        "F1) Permission refused, concluded at first application stage (usually papers)",
        "F2) Permission refused, concluded at a rolled - up hearing",
        "G) Permission not granted, concluded after renewed application",
        "H) Permission granted, no final hearing took place",
        "I1) Permission granted, no final hearing took place",
        "I2) Permission granted, determined at a rolled up hearing",
        "J) Permission granted, determined on appeal",
        "K) Interim bill fixed fee cases only - change of solicitor",
        "L) Interim bill fixed fee cases only - Aspect concluded",
        "M) Interim Bill VHCC - Stage concluded",
    };
    return Build(entries);
}

// Nine entries, so valid stored positions are 0 to 9 and codes run A to I.
OutcomeCollection HowDidCaseEndCollection() {
    static constexpr std::array<std::string_view, 9> entries{
        "A) Case withdrawn on solicitor or counsel recommendation",
        "B) Client withdrew or ceased to give instructions",
        "C) Case otherwise withdrawn/not proceeded with on merits",
        "D) Settled",
        "E) Determined by court/contested hearing",
        "F) Legal aid withdrawn, not merits related",
        "G) Interim bill fixed fee cases only - change of solicitor",
        "H) Interim bill fixed fee cases only - Aspect concluded",
        "I) Interim Bill VHCC - Stage concluded",
    };
    return Build(entries);
}

// Eighteen entries, so positions run 0 to 18 and codes A to R.
OutcomeCollection ResultCollection() {
    static constexpr std::array<std::string_view, 18> entries{
        "A) Lump sum/property adjustment and periodical payments",
        "B) Lump sum/property adjustment only",
        "C) Periodical payments only",
        "D) Client is respondent - clients liability to other party reduced, avoided or less than "
        "claimed",
        "E) Possession proceedings dismissed or withdrawn",
        "F) Postponed or suspended possession order made",
        "G) Possession proceedings adjourned on terms",
        "H) Client obtains order or agreement for repairs and compensation",
        "I) Client obtains order or agreement for repairs only",
        "J) Client obtains compensation only",
        "K) Damages recovered in full",
        "L) Reduced damages recovered (see guidance)",
        "M) Client is defendant - claimant recovers no damages or reduced damages only",
        "N) Substantive order in favour of the client",
        "O) Settlement - with significant benefits for the client",
        "P) Explanation or apology secured",
        "Q) Outcome not known/client proceeding by other means",
        "R) None of the above apply (i.e. concluded with no favourable order or settlement)",
    };
    return Build(entries);
}

// Ten entries, so positions run 0 to 10 and codes A to J.
OutcomeCollection ADRProposedCollection() {
    static constexpr std::array<std::string_view, 10> entries{
        "A) ADR was not considered appropriate to the case and neither side proposed any form of "
        "ADR",
        "B) We proposed but opponent declined",
        "C) Opponent proposed but we declined",
        "D) Both sides agreed to ADR but case concluded without its use",
        "E) Case resolved through mediation",
        "F) Mediation led to a significant narrowing of the issues or earlier settlement",
        "G) Case continued and was not significantly assisted by mediation",
        "H) Case resolved through ADR",
        "I) ADR led to a significant narrowing of the issues or earlier settlement",
        "J) Case continued and was not significantly assisted by ADR",
    };
    return Build(entries);
}

OutcomeCollection PublicBenefitsAchievedCollection() {
    // Not alphabetical: P stands before N. The P entry ends in a blank.
    static constexpr std::array<std::string_view, 2> entries{
        "P) The case achieved significant benefits for individuals other than the client ",
        "N) No such wider public benefits achieved",
    };
    // Position 1 exports "P" and position 2 exports "N".
    return Build(entries);
}

// Only the first ")" matters, so later brackets in an entry stay out of the code. An entry
// starting with ")" gives an empty code, as one with no bracket does.
std::string OutcomeCode(std::string_view entry) {
    const std::size_t bracket = entry.find(')');
    return bracket == std::string_view::npos ? std::string()
                                             : std::string(entry.substr(0, bracket));
}

std::string OutcomeCodeAt(const OutcomeCollection& list, std::int32_t position) {
    // The negative test comes first so the cast to size_t never turns a negative position into a
    // huge index. With HowDidCaseEndCollection's 10 elements, position 10 or -1 gives "".
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        return {};
    return OutcomeCode(list[static_cast<std::size_t>(position)]);
}

} // namespace qx3
