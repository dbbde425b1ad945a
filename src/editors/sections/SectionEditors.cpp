/*
 * Collects the twelve section editor specs into one list and registers an opener for each with the
 * window dispatcher under the spec's key.
 */
#include "SectionEditors.h"

#include "SectionEditor.h"
#include "WindowDispatcher.h"

namespace qx3 {

std::vector<const SectionEditorSpec*> SectionEditorSpecs() {
    return {
        &ClientDetailsEditor(),   &SolicitorDetailsEditor(),      &PreviousAdviceEditor(),
        &OutcomeOfCaseEditor(),   &NatureOfProceedingsEditor(),   &CounselOutstandingClaimsEditor(),
        &DetailsOfWorkEditor(),   &DetailsOfCostsAwardedEditor(), &DebtorsDetailsEditor(),
        &CaseInformationEditor(), &LateSubmissionEditor(),        &DetailsOfMoniesEditor()};
}

void RegisterSectionEditors(WindowDispatcher& dispatcher) {
    // The lambda keeps only the pointer, so each spec must outlive the dispatcher's entry.
    for (const SectionEditorSpec* spec : SectionEditorSpecs())
        dispatcher.Register(spec->key, [spec] { return OpenSectionEditor(*spec); });
}

} // namespace qx3
