#pragma once
// Previous and Next between the windows of the section chain. The links are not written out
// window by window: they follow from the main window's sub-section tabs of the two form types,
// group after group (the first group, Form Options, is not part of the chain).
// A window that only one form type has follows that form's order whatever the claim says; a
// window of both forms whose neighbours differ between the forms asks the claim's form type.
#include <QString>
#include <QStringList>

namespace qx3 {

// The keys of the chained windows: the captions of the main window's sub-section tabs.
namespace SectionKey {
inline constexpr const char* ClientDetails = "Client Details";
inline constexpr const char* SolicitorDetails = "Solicitor Details";
inline constexpr const char* PreviousAdvice = "Previous Advice";
inline constexpr const char* CaseInformation = "Case Information";
inline constexpr const char* OutcomeOfCase = "Outcome of Case";
inline constexpr const char* LateSubmission = "Late Submission";
inline constexpr const char* NatureOfProceedings = "Nature of Proceedings";
inline constexpr const char* ActualCosts = "Actual Costs";
inline constexpr const char* CounselOutstandingClaims = "Counsel Outstanding Claims";
inline constexpr const char* DetailsOfWork = "Details of Work";
inline constexpr const char* ScheduleOfTime = "Schedule of Time";
inline constexpr const char* Disbursements = "Disbursements";
inline constexpr const char* FamilyAdvocacyScheme = "Family Advocacy Scheme";
inline constexpr const char* Communications = "Communications";
inline constexpr const char* DetailsOfCostsAwarded = "Details of Costs Awarded";
inline constexpr const char* DetailsOfMonies = "Details of Monies Awarded";
inline constexpr const char* DebtorsDetails = "Debtor's Details";
} // namespace SectionKey

enum class NavigationDirection { Previous, Next };

// The sections of a form type in the order of its sub-section tabs; empty for any form type
// other than "Claim1" and "Claim1A".
QStringList SectionOrder(const QString& formType);

// Whether the window of the key has a link that way for some form type. Without one the
// switcher's half is disabled.
bool HasNavigationLink(const QString& key, NavigationDirection direction);

// Whether the link's target depends on the claim's form type.
bool NavigationDependsOnFormType(const QString& key, NavigationDirection direction);

// The key the link leads to on a claim of the form type. Empty when the window has no such
// link, or when the link depends on the form type and the form type is neither "Claim1" nor
// "Claim1A": the window then stays open.
QString NavigationTarget(const QString& key, NavigationDirection direction,
                         const QString& formType);

} // namespace qx3
