#pragma once
// The fixed option lists of the outcome of a case. The outcome section stores, for each question,
// the position of the chosen entry in its list (0 is " No Selection", the unanswered question);
// the export prints the entry's code, the text before its first ")".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx3 {

// An option list: the entry at a stored position p is element p. Each call builds a new list, so a
// caller may change what it got without touching the next caller's.
using OutcomeCollection = std::vector<std::string>;

OutcomeCollection StageOfCaseEndCollection();
OutcomeCollection HowDidCaseEndCollection();
OutcomeCollection ResultCollection();
OutcomeCollection ADRProposedCollection();
OutcomeCollection PublicBenefitsAchievedCollection();

// The code of an entry: the text before its first ")", or "" when it has none.
std::string OutcomeCode(std::string_view entry);

// The code of the entry at a stored position; "" for a position the list does not have, which
// only a claim file changed outside the program can hold.
std::string OutcomeCodeAt(const OutcomeCollection& list, std::int32_t position);

} // namespace qx3
