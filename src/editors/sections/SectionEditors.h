#pragma once
// The section editors of the claim, each one table, and their registration with the main
// window's dispatcher under their sub-section keys.
#include <vector>

#include "SectionEditorSpec.h"

namespace qx3 {

class WindowDispatcher;

// Client, solicitor, previous advice, case information, outcome of case, late submission.
const SectionEditorSpec& ClientDetailsEditor();
const SectionEditorSpec& SolicitorDetailsEditor();
const SectionEditorSpec& PreviousAdviceEditor();
const SectionEditorSpec& CaseInformationEditor();
const SectionEditorSpec& OutcomeOfCaseEditor();
const SectionEditorSpec& LateSubmissionEditor();
// Details of work, counsel outstanding claims, details of monies, details of costs awarded,
// debtor's details, nature of proceedings.
const SectionEditorSpec& DetailsOfWorkEditor();
const SectionEditorSpec& CounselOutstandingClaimsEditor();
const SectionEditorSpec& DetailsOfMoniesEditor();
const SectionEditorSpec& DetailsOfCostsAwardedEditor();
const SectionEditorSpec& DebtorsDetailsEditor();
const SectionEditorSpec& NatureOfProceedingsEditor();

// Every editor above, in the order of the "Claim1A" chain with the "Claim1"-only ones after.
std::vector<const SectionEditorSpec*> SectionEditorSpecs();

// Registers each editor under its key: the opener shows it and returns the key it asks for.
void RegisterSectionEditors(WindowDispatcher& dispatcher);

} // namespace qx3
