// The printed forms ask what the editors ask: every label, question and column heading of every
// page template, continuation sheets included, stands beside or above what fills it, and says
// what the editor asked for that value, in the meaning the value has. A label that names
// something else (a certificate's number beside the firm's own reference), drifts from its
// question, or a question the editor rewords, fails here with both texts side by side.
#include <QLabel>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DisbursementDialogs.h"
#include "DocxReader.h"
#include "frmCounselEdit.h"
#include "frmDisbursements.h"
#include "frmFamilyAdvocacyScheme.h"
#include "frmFormSetup.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "sections/SectionEditorFixture.h"

namespace qx3::test {
namespace {

using Window = std::unique_ptr<QWidget> (*)();

// Builds a section editor from the spec that the function given as the template argument returns.
// Each instantiation is a function of its own, so its address fits the Window pointer type and can
// tell one editor from another in the tables and in the fixture's cache of shown labels.
template <const SectionEditorSpec& (*Spec)()> std::unique_ptr<QWidget> Editor() {
    return std::make_unique<SectionEditor>(Spec());
}
// Default-constructs a window of type W. Like Editor, each instantiation has its own address, so
// two rows that name the same dialog share one key in Shown's cache and the window is built once
// per test.
template <class W> std::unique_ptr<QWidget> Made() {
    return std::make_unique<W>();
}

// Each constant names one window by the function that builds it. The tables below compare and
// cache these pointers; only the null kWorkedOut stands for a value that no window asks.
const Window kClient = Editor<ClientDetailsEditor>;
const Window kSolicitor = Editor<SolicitorDetailsEditor>;
const Window kAdvice = Editor<PreviousAdviceEditor>;
const Window kCaseInfo = Editor<CaseInformationEditor>;
const Window kOutcome = Editor<OutcomeOfCaseEditor>;
const Window kLate = Editor<LateSubmissionEditor>;
const Window kWork = Editor<DetailsOfWorkEditor>;
const Window kCounsel = Editor<CounselOutstandingClaimsEditor>;
const Window kMonies = Editor<DetailsOfMoniesEditor>;
const Window kAwarded = Editor<DetailsOfCostsAwardedEditor>;
const Window kDebtor = Editor<DebtorsDetailsEditor>;
const Window kNature = Editor<NatureOfProceedingsEditor>;
const Window kActual = Editor<ActualCostsIncurredEditor>;
// The dialogs from here on are made with their default constructors rather than from a section
// spec.
const Window kSetup = Made<frmFormSetup>;
const Window kDisbursements = Made<frmDisbursements>;
const Window kDisbursement = Made<frmDisbursementEdit>;
const Window kCounselItem = Made<frmCounselEdit>;
const Window kExpert = Made<frmExpertInvoiceEdit>;
const Window kJoint = Made<frmJointInstructionEdit>;
const Window kFAS = Made<frmFASItemEdit>;
const Window kTimeItem = Made<frmScheduleOfTimeItemEdit>;
// A figure the export works out, which no editor asks for: its label is read against its
// meaning alone.
const Window kWorkedOut = nullptr;

struct Question {
    // Each template that prints it, with the text beside its label there: the ticks or the box.
    std::vector<std::pair<std::string, std::string>> printed;
    // The label as printed; none where the ticks carry their own words.
    std::string label;
    // The window that asks the value, or kWorkedOut when none does. A null editor makes
    // ExpectAsked check nothing and stops Misreadings after its foreign-word check, so such rows
    // are judged against their meaning alone.
    Window editor;
    // As the editor shows them: the question, then the words of its ticks where they are more
    // than "Yes:" and "No:".
    std::vector<std::string> asked;
    // What the value printed is: the record's meaning of its property, or how the figure is
    // worked out.
    std::string meaning;
};

using On = std::vector<std::pair<std::string, std::string>>;

// A question printed on a single template, paired with the answer text that template prints.
On One(const std::string& page, const std::string& answer) {
    return {{page, answer}};
}
// A question printed on one page of each form, with each page's own answer text. The two answers
// differ where the forms number their ticks apart, as "{9}" on Claim1 and "{7}" on Claim1A for
// exceptional case funding.
On Forms(const std::string& claim1Page, const std::string& claim1Answer,
         const std::string& claim1aPage, const std::string& claim1aAnswer) {
    return {{claim1Page, claim1Answer}, {claim1aPage, claim1aAnswer}};
}
// The same answer text on page 1 of both Claim1 and Claim1A.
On PageOne(const std::string& answer) {
    return Forms("Claim1 P1", answer, "Claim1A P1", answer);
}
// The costs awarded sit on page 9 of Claim1 but page 12 of Claim1A, with the same answer text on
// both.
On CostsAwarded(const std::string& answer) {
    return Forms("Claim1 P9", answer, "Claim1A P12", answer);
}
// The debtor's details sit on page 10 of Claim1 and page 13 of Claim1A.
On Debtor(const std::string& answer) {
    return Forms("Claim1 P10", answer, "Claim1A P13", answer);
}
// The summary of the claim sits on page 8 of Claim1 and page 11 of Claim1A.
On Summary(const std::string& answer) {
    return Forms("Claim1 P8", answer, "Claim1A P11", answer);
}

// One row per label the forms print beside a value or above its box.
// clang-format off
const std::vector<Question> kQuestions = {
    // Page 1: the header ticks, the client, the solicitor, the previous advice.
    {PageOne("{1} Costs to be assessed by the LAA"), "",
     kSetup, {"Claim for costs to be assessed by the LAA:"},
     "the costs are to be assessed by the LAA"},
    {PageOne("{2} Costs assessed by the court"), "",
     kSetup, {"Claim for costs assessed by the Court:"}, "the costs were assessed by the court"},
    {Forms("Claim1 P1", "{9} Exceptional case funding",
           "Claim1A P1", "{7} Exceptional case funding"), "",
     kSetup, {"Exceptional Case Funding determination:"},
     "an exceptional case funding determination"},
    {PageOne("{10} Mental health/CoP"), "",
     kSetup, {"Mental Health/Court of Protection:"}, "a mental health or Court of Protection case"},
    {PageOne("{11} VHCC/HCC"), "", kSetup, {"VHCC/HCC:"}, "a VHCC or HCC case"},
    {PageOne("{stagenumber}"), "Stage number", kSetup, {"Stage Number:"}, "the stage number"},
    {PageOne("{typeofcase}"), "Type of case", kSetup, {"Type of Case:"}, "the type of case"},
    {PageOne("{casereferencenumber}"), "Our case reference number",
     kClient, {"Our Case Reference Number:"}, "the firm's own case reference number"},
    {PageOne("{title}"), "Title", kClient, {"Title:"}, "the client's title"},
    {PageOne("{firstname}"), "First name", kClient, {"First Name:"}, "the client's first name"},
    {PageOne("{surname}"), "Surname", kClient, {"Surname:"}, "the client's surname"},
    {PageOne("{dateofbirth}"), "Date of birth", kClient, {"Date of Birth:"},
     "the client's date of birth"},
    {PageOne("{morethan1certificate}"),
     "Does this claim cover more than one certificate? If so, give the other case reference "
     "numbers and the percentage apportionments between the cases",
     kClient, {"Does this claim cover more than one certificate? If so, give the other case "
               "reference numbers and the percentage apportionments between the cases:"},
     "the other case reference numbers and the percentage apportioned to each case"},
    {PageOne("{accountnumber}"), "Account number", kSolicitor, {"Account Number:"},
     "the firm's account number"},
    {PageOne("{rollnumber}"), "Roll number", kSolicitor, {"Roll Number:"},
     "the solicitor's roll number"},
    {PageOne("{nameoffirm}"), "Name of firm", kSolicitor, {"Name of Firm:"},
     "the name of the firm"},
    {PageOne("{casereference}"), "Case reference", kSolicitor, {"Case Reference:"},
     "the case reference"},
    {PageOne("{contactnameforenquiries}"), "Contact name for enquiries",
     kSolicitor, {"Contact Name for Enquiries:"}, "the contact name for enquiries"},
    {PageOne("{telephoneforenquiries}"), "Telephone number for enquiries",
     kSolicitor, {"Tel. No:"}, "the telephone number for enquiries"},
    {PageOne("{emailforenquiries}"), "Email address for enquiries",
     kSolicitor, {"Email Address for Enquiries:"}, "the email address for enquiries"},
    {PageOne("Yes {3}   No {4}"),
     "Did your client receive advice under legal help, family help (lower) or help with family "
     "mediation in this matter?",
     kAdvice, {"Did your client receive advice under legal help, family help (lower) or help "
               "with family mediation in this matter?"},
     "the client received advice under legal help, family help (lower) or help with family "
     "mediation in this matter"},
    {PageOne("{datelegalhelpformsigned}"), "Date the legal help form was signed",
     kAdvice, {"Date Legal Help form signed:"}, "the date the legal help form was signed"},
    {PageOne("{totalcostsincurred}"), "Total costs reported (£)",
     kAdvice, {"Total costs reported:"}, "the total costs reported"},
    {One("Claim1 P1", "Yes {5}   No {6}"), "Does this claim include all other providers' costs?",
     kAdvice, {"Does this claim include the costs of all other providers that have been "
               "instructed?"},
     "the claim includes the costs of all other providers instructed"},
    {One("Claim1 P1", "{inclusiveofallsolicitorsreasons}"), "If no, give reasons",
     kAdvice, {"If no, give reasons:"}, "the reasons when not all other providers are included"},
    {Forms("Claim1 P1", "Yes {7}   No {8}", "Claim1A P1", "Yes {5}   No {6}"),
     "Is this the final bill on this certificate?",
     kAdvice, {"Is this the final bill on this certificate?"},
     "whether this is the final bill on the certificate"},

    // Page 2: the case dates, the outcome and the late submission.
    {One("Claim1 P2", "{issueofproceedingsdate}"), "Date proceedings issued",
     kCaseInfo, {"Date of issue of proceedings:"}, "the date of issue of proceedings"},
    {One("Claim1 P2", "{dateoffinalworkdate}"), "Date of final work, excluding bill preparation",
     kCaseInfo, {"Date of final work on the case, excluding bill preparation:"},
     "the date of the final work on the case, bill preparation excluded"},
    {One("Claim1 P2", "{nameofcourt}"), "Name(s) of court(s) or proposed court",
     kCaseInfo, {"Name(s) of court(s) or proposed court:"},
     "the name or names of the court or courts, or of the proposed court"},
    {One("Claim1 P2", "{emergencycertificatedate}"), "Date of emergency certificate",
     kCaseInfo, {"Date of issue of emergency certificate:"},
     "the date of issue of the emergency certificate"},
    {One("Claim1 P2", "{substantivecertificatedate}"), "Date of substantive certificate",
     kCaseInfo, {"Date of issue of substantive certificate:"},
     "the date of issue of the substantive certificate"},
    {One("Claim1A P2", "{issueofproceedingsdate}"), "Date proceedings issued",
     kOutcome, {"Issue of Proceedings:"}, "the date of issue of proceedings"},
    {One("Claim1A P2", "{emergencycertificatedate}"), "Date of emergency certificate",
     kOutcome, {"Date of issue of emergency certificate:"},
     "the date of issue of the emergency certificate"},
    {One("Claim1A P2", "{substantivecertificatedate}"), "Date of substantive certificate",
     kOutcome, {"Date of issue of substantive certificate:"},
     "the date of issue of the substantive certificate"},
    {Forms("Claim1 P2", "{g}", "Claim1A P2", "{1}"), "Stage case ended",
     kOutcome, {"1) At what stage did case end?"}, "the stage at which the case ended"},
    {Forms("Claim1 P2", "{h}", "Claim1A P2", "{2}"), "How case ended",
     kOutcome, {"2) How did case end?"}, "how the case ended"},
    {Forms("Claim1 P2", "{i}", "Claim1A P2", "{3}"), "Result",
     kOutcome, {"3) What was the result?"}, "the result"},
    {Forms("Claim1 P2", "{j}", "Claim1A P2", "{4}"), "ADR proposed or used",
     kOutcome, {"4) Was ADR proposed or used?"},
     "whether alternative dispute resolution was proposed or used"},
    {Forms("Claim1 P2", "{k}", "Claim1A P2", "{5}"), "Wider public benefits achieved",
     kOutcome, {"5) Were significant wider public benefits achieved?"},
     "whether significant wider public benefits were achieved"},
    {One("Claim1A P2", "{dateoffinalorder}"), "Date of final order",
     kOutcome, {"Date of Final Order:"}, "the date of the final order"},
    {Forms("Claim1 P2", "{l} Costs   {m} Damages   {n} Property",
           "Claim1A P2", "{6} Costs   {7} Damages   {8} Property"),
     "Which, if any, of these were awarded?",
     kOutcome, {"Indicate which, if any, of the following were awarded:", "Costs:", "Damages:",
                "Property:"}, "costs, damages or property were awarded"},
    {Forms("Claim1 P2", "Yes {q}   No {r}", "Claim1A P2", "Yes {b}   No {c}"),
     "Was a wasted costs order made?",
     kOutcome, {"Was a wasted costs order made?"}, "whether a wasted costs order was made"},
    {One("Claim1 P2", "{date}"), "Date", kLate, {"Date:"}, "the date of the late submission"},
    {One("Claim1 P2", "{explanation}"), "Explanation for late submission",
     kLate, {"Explanation:"}, "the explanation of the late submission"},
    {One("Claim1 P2 Late Submission Cont", "{explanation}"),
     "6. Late submission: explanation (continued)",
     kLate, {"Explanation:"}, "the explanation of the late submission"},

    // The details of the case and of the enhancement, above their boxes.
    {Forms("Claim1 P3", "{detailsofcase}", "Claim1A P9", "{detailsofcase}"),
     "Give details of the case, including any factors in support of time spent in attendance "
     "and preparation.",
     kWork, {"Give details of the case, including any factors in support of time spent in "
             "attendance and preparation:"},
     "details of the case, including any factors that bear out the time spent in attendance "
     "and preparation"},
    {One("Claim1 P3 Case Details Cont", "{detailsofcase}"), "7. Details of the case (continued)",
     kWork, {"Give details of the case, including any factors in support of time spent in "
             "attendance and preparation:"}, "details of the case"},
    {One("Claim1A P9 Case Details Cont", "{detailsofcase}"),
     "14. Details of the case (continued)",
     kWork, {"Give details of the case, including any factors in support of time spent in "
             "attendance and preparation:"}, "details of the case"},
    {One("Claim1 P3", "{detailsofenhancement}"),
     "If you are seeking an enhanced rate or uplift, state the percentage sought and give full "
     "reasons.",
     kWork, {"If you are seeking an enhanced rate or uplift, state percentage sought and give "
             "full reasons:"},
     "when an enhanced rate or uplift is sought: the percentage sought and the full reasons"},
    {One("Claim1 P3 Enhancement Cont", "{detailsofenhancement}"), "8. Enhancement (continued)",
     kWork, {"If you are seeking an enhanced rate or uplift, state percentage sought and give "
             "full reasons:"}, "the enhancement sought and its reasons"},

    // Claim1A page 3: the nature of the proceedings and the care and supervision scheme.
    {One("Claim1A P3", "{1} Care and supervision\n{2} Other public law children\n"
                       "{3} Private law children\n{4} Finance\n{5} Domestic abuse"),
     "Proceedings",
     kNature, {"Care and supervision proceedings:", "Other public law children case:",
               "Private law children case:", "Finance case:", "Domestic Abuse case:"},
     "care and supervision proceedings, an other public law children case, a private law "
     "children case, a finance case, a domestic abuse case"},
    {One("Claim1A P3", "Yes {6}   No {7}"), "Have any other providers acted in this matter?",
     kNature, {"Have any other providers acted in this matter?"},
     "whether any other providers have acted in this matter"},
    {One("Claim1A P3", "Yes {8}   No {9}"), "Is this a change of solicitor half fee?",
     kNature, {"Is this a change of solicitor half fee?"},
     "whether this is a change of solicitor half fee"},
    {One("Claim1A P3", "{detailsofcase}"),
     "Give details of the case, including any factors in support of time spent in attendance "
     "and preparation.",
     kNature, {"Give details of the case, including any factors in support of time spent in "
               "attendance and preparation:"},
     "details of the case, including any factors that bear out the time spent in attendance "
     "and preparation"},
    {One("Claim1A P3 NoP Cont", "{detailsofcase}"),
     "5. Nature of proceedings: details of the case (continued)",
     kNature, {"Give details of the case, including any factors in support of time spent in "
               "attendance and preparation:"},
     "the details of the case in the nature of proceedings"},
    {Forms("Claim1A P3", "{caspc}", "Claim1A P4", "{plpc}"),
     "Profit costs excl. advocacy and enhancement (£)",
     kActual, {"Profit Costs (exc adv & enh):"},
     "the profit costs, excluding advocacy and enhancement"},
    {Forms("Claim1A P3", "{caspcv}", "Claim1A P4", "{plpcv}"), "VAT on profit costs (£)",
     kActual, {"Profit Costs VAT:"}, "the VAT on those profit costs"},
    {One("Claim1A P3", "{a} Midlands   {b} North   {c} South   {d} Wales"),
     "In which region are you based?",
     kActual, {"In which region are you based?", "Midlands:", "North:", "South:", "Wales:"},
     "the firm is based in the Midlands, the North, the South or Wales"},
    {One("Claim1A P3", "{e} A child   {f} A parent   {g} A joined party"), "Client",
     kActual, {"Is your client:", "A Child:", "A Parent:", "Joined:"},
     "the client is a child, a parent or a joined party"},
    {One("Claim1A P3", "{h} One   {i} Two or more"), "How many are you acting for?",
     kActual, {"How many are you acting for?", "1:", "2 or More:"},
     "the firm acts for one, or for two or more"},
    {Forms("Claim1A P3", "{j} High Court Judge   {k} District or Circuit Judge\n"
                         "{l} Lay Justices or Clerks",
           "Claim1A P4", "{5} High Court Judge   {6} District or Circuit Judge\n"
                         "{7} Lay Justices or Clerks"),
     "In front of whom did the case finish?",
     kActual, {"In front of whom did case finish?", "High Court Judge:",
               "District or Circuit Judge:", "Lay Justices or Clerks:"},
     "the case finished before a High Court judge, a district or circuit judge, or lay "
     "justices or clerks"},

    // Claim1A page 4: the private law scheme and its summary.
    {One("Claim1A P4", "{1} London   {2} Outside London"), "In which region are you based?",
     kActual, {"In which region are you based?", "London:", "Non-London:"},
     "the firm is based in London or outside London"},
    {One("Claim1A P4", "Yes {3}   No {4}"),
     "Have you made a previous claim for payment on account in these proceedings?",
     kActual, {"Have you made a previous claim for payment on account in these proceedings?"},
     "a previous claim for payment on account was made in these proceedings"},
    {One("Claim1A P4", "Yes {8}   No {9}"), "Is a settlement fee claimed?",
     kActual, {"Are you claiming a settlement fee?"}, "a settlement fee is claimed"},
    {One("Claim1A P4", "{a} Level 3   {b} Level 4   {c} Enforcement"), "Levels of work",
     kActual, {"Which levels of work did you undertake?", "Level 3:", "Level 4", "Enforcement:"},
     "the levels of work undertaken: level 3, level 4, enforcement"},
    {One("Claim1A P4", "{workatalllevelsreasons}"),
     "If you did not undertake work at all levels covered by your certificate, explain why",
     kActual, {"If you did not undertake work at all levels covered by your certificate, please "
               "explain why:"},
     "why work was not undertaken at all the levels that the certificate covers"},
    {One("Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont",
         "{workatalllevelsreasons}"),
     "7. Private law: reasons for not undertaking work at all levels (continued)",
     kActual, {"If you did not undertake work at all levels covered by your certificate, please "
               "explain why:"},
     "the private law scheme: the reasons why work was not undertaken at all levels"},
    {One("Claim1A P4", "Yes {d}   No {e}"), "Is this an exceptional case?",
     kActual, {"Is this an Exceptional Case?"}, "the case is an exceptional case"},
    {One("Claim1A P4", "{fixedfee}"), "Fixed fee", kActual, {"What fixed fee would apply?"},
     "the fixed fee that would apply, and its VAT at the claim's rate"},
    {One("Claim1A P4", "{nex}"), "Experts' fees", kWorkedOut, {},
     "the experts' fees: the net amounts and the VAT of the experts' invoices"},
    {One("Claim1A P4", "{dibs}"), "Other disbursements", kWorkedOut, {},
     "the other disbursements: those not counsel's fees, their amounts and VAT"},
    {One("Claim1A P4", "{total}"), "Total", kWorkedOut, {},
     "the total of the fixed fee, the experts' fees and the other disbursements"},
    {One("Claim1A P4", "{adv}"), "Advocacy", kWorkedOut, {},
     "advocacy: the Family Advocacy Scheme's total, or else the advocacy costs of the schedule "
     "of time, with VAT at the claim's rate"},
    {One("Claim1A P4", "{csl}"), "Counsel's fees", kWorkedOut, {},
     "counsel's fees: the amounts and VAT of the disbursements for counsel"},

    // Counsel's fees: Yes says that every outstanding claim of counsel has been paid.
    {Forms("Claim1 P4", "Yes {1}   No {2}", "Claim1A P5", "Yes {1}   No {2}"),
     "Have all outstanding claims for payment by counsel been paid by LAA?",
     kCounsel, {"Have all outstanding claims for payment by counsel been paid by LAA?"},
     "whether all outstanding claims for payment by counsel have been paid by the LAA"},
    {Forms("Claim1 P4", "{ctotal}", "Claim1A P5", "{ctotal}"),
     "Total counsel's fees including VAT (£)", kWorkedOut, {},
     "the total of counsel's fees, including their VAT"},

    // The schedule of time's totals, on its last sheet.
    {Forms("Claim1 P5", "{actm}", "Claim1A P10", "{actm}"), "Time", kWorkedOut, {},
     "the total time of each time column"},
    {Forms("Claim1 P5", "{actl}", "Claim1A P10", "{actl}"), "Amount", kWorkedOut, {},
     "the amount of money of each time column"},
    {Forms("Claim1 P5", "{total}", "Claim1A P10", "{total}"), "Total", kWorkedOut, {},
     "the total of the amounts of the time columns"},

    // The experts.
    {Forms("Claim1 P6", "{exnet}\t{exvat}\t{extot}", "Claim1A P6", "{exnet}\t{exvat}\t{extot}"),
     "Totals of experts' fees (£)", kWorkedOut, {},
     "the totals of the experts' fees: net, VAT and the two added"},
    {Forms("Claim1 P6", "Yes {1}   No {2}", "Claim1A P6", "Yes {1}   No {2}"),
     "In a dispute about children, are you satisfied that the experts used meet the Ministry of "
     "Justice standards for experts in England and Wales?",
     kDisbursements, {"If these are proceedings involving a dispute about children, are you "
                      "satisfied that the experts used meet the Ministry of Justice standards for "
                      "experts in England and Wales?"},
     "whether the experts meet the Ministry of Justice standards"},
    {Forms("Claim1 P6", "{expertsmeetmojstandardreasons}",
           "Claim1A P6", "{expertsmeetmojstandardreasons}"),
     "If no, give reasons",
     kDisbursements, {"If no, give reasons:"}, "the reasons when the experts do not meet them"},
    {One("Claim1 P6 Expert Dibs Standards Cont", "{expertsmeetmojstandardreasons}"),
     "12. Experts' standards: the reasons (continued)",
     kDisbursements, {"If these are proceedings involving a dispute about children, are you "
                      "satisfied that the experts used meet the Ministry of Justice standards for "
                      "experts in England and Wales?", "If no, give reasons:"},
     "the reasons when the experts do not meet the standards"},
    {One("Claim1A P6 Expert Dibs Standards Cont", "{expertsmeetmojstandardreasons}"),
     "10. Experts' standards: the reasons (continued)",
     kDisbursements, {"If these are proceedings involving a dispute about children, are you "
                      "satisfied that the experts used meet the Ministry of Justice standards for "
                      "experts in England and Wales?", "If no, give reasons:"},
     "the reasons when the experts do not meet the standards"},

    // The other disbursements' totals and the scheme's.
    {Forms("Claim1 P7", "{nettotal}", "Claim1A P7", "{dibsnet}"), "Total other disbursements",
     kWorkedOut, {}, "the totals of the other disbursements: amounts, VAT and the two added"},
    {One("Claim1A P8", "{actot}\t{acvat}"),
     "Total claimed under the scheme (excluding VAT), and its VAT", kWorkedOut, {},
     "the total claimed under the Family Advocacy Scheme, excluding VAT, and its VAT"},

    // The summaries of the claim.
    {Summary("{loir1}"), "Letters out", kWorkedOut, {}, "the letters out of a fee earner group"},
    {Summary("{liir1}"), "Letters in", kWorkedOut, {}, "the letters in of a fee earner group"},
    {Summary("{tcir1}"), "Telephone calls", kWorkedOut, {},
     "the telephone calls of a fee earner group"},
    {Summary("{cmtotal}"), "Total of routine communications", kWorkedOut, {},
     "the total of the routine communications' rows"},
    {Summary("{npc}"), "Profit costs (schedule of time and routine communications)",
     kWorkedOut, {}, "the profit costs: the schedule of time's costs and the routine "
                     "communications, with VAT at the claim's rate"},
    {Summary("{nex}"), "Experts' fees", kWorkedOut, {},
     "the experts' fees: the net amounts and the VAT of the experts' invoices"},
    {Summary("{ndibs}"), "Other disbursements", kWorkedOut, {},
     "the other disbursements: those not counsel's fees, their amounts and VAT"},
    {One("Claim1 P8", "{ntotal}"), "Totals", kWorkedOut, {},
     "the totals of the profit costs, experts' fees and other disbursements, net and VAT"},
    {One("Claim1 P8", "{grandtotal}"), "Total claim (net and VAT)", kWorkedOut, {},
     "the total claim: the net totals and the VAT totals added"},
    {One("Claim1 P8", "{counsel}"), "Number of counsel instructed", kWorkedOut, {},
     "the number of counsel instructed in the claim"},
    {One("Claim1 P8", "{ncf}"), "Counsel's fees net (£)", kWorkedOut, {},
     "counsel's fees: their net amounts"},
    {One("Claim1 P8", "{vcf}"), "VAT on counsel's fees (£)", kWorkedOut, {},
     "the VAT on counsel's fees"},
    {One("Claim1 P8", "{cftotal}"), "Total of counsel's fees (£)", kWorkedOut, {},
     "the total of counsel's fees and their VAT"},
    {One("Claim1A P11", "{nsubtotal}"), "Subtotals", kWorkedOut, {},
     "the subtotals of the profit costs, experts' fees and other disbursements, net and VAT"},
    {One("Claim1A P11", "{nfas}"), "Family Advocacy Scheme fees", kWorkedOut, {},
     "the Family Advocacy Scheme fees: the total of the scheme's items and their VAT"},
    {One("Claim1A P11", "{ncsl}"), "Counsel's fees", kWorkedOut, {},
     "counsel's fees, net and their VAT"},
    {One("Claim1A P11", "{ntotal}"), "Totals", kWorkedOut, {},
     "the totals of the subtotals, the scheme's fees and counsel's fees, net and VAT"},

    // The costs awarded and the monies.
    {CostsAwarded("{precertcosts}"), "Pre-certificate costs (£)",
     kAwarded, {"Pre-certificate costs awarded:"}, "the pre-certificate costs awarded"},
    {CostsAwarded("{duringcertlsc}"),
     "Costs during the certificate at legal aid prescribed rates (£)",
     kAwarded, {"During certificate costs awarded (legal aid prescribed rates):"},
     "the during-certificate costs awarded at legal aid prescribed rates"},
    {CostsAwarded("{duringcertmr}"), "Costs during the certificate at market rates (£)",
     kAwarded, {"During certificate costs awarded (Market Rates):"},
     "the during-certificate costs awarded at market rates"},
    {One("Claim1A P12", "{totalcosts}"), "Total costs awarded (£)",
     kAwarded, {"Total costs awarded:"}, "the total costs awarded, as entered"},
    {CostsAwarded("Yes {1}   No {2}"), "Is legal help or advice in the pre-certificate costs?",
     kAwarded, {"Are legal advice and assistance, and/or Legal Help costs included in the "
                "pre-certificate costs Awarded?"},
     "legal advice and assistance or legal help costs are included in the pre-certificate "
     "costs awarded"},
    {CostsAwarded("{lhipccamount}"), "If yes, the amount included (£)",
     kAwarded, {"If yes, tell us the amount:"}, "the amount of those costs, when included"},
    {CostsAwarded("{interest}"), "Interest on all costs (£)",
     kAwarded, {"Interest on all costs:"}, "the interest on all costs"},
    {CostsAwarded("{dateinterestcommenced}"), "Date interest commenced or commences",
     kAwarded, {"Date interest commenced or commences:"},
     "the date on which interest commenced or commences"},
    {CostsAwarded("{interestbreakdown}"), "Breakdown of interest",
     kAwarded, {"Please provide a breakdown where interest has been calculated:"},
     "a breakdown of how the interest has been calculated"},
    {CostsAwarded("{rcvrdtodate}"), "Amount recovered to date (£)",
     kAwarded, {"Amount recovered to date:"}, "the amount recovered to date"},
    {CostsAwarded("{dateorderserved}"), "Date the order was served",
     kAwarded, {"Date order was served:"}, "the date on which the order was served"},
    {CostsAwarded("{addressofservice}"), "Address of service",
     kAwarded, {"Address of service:"}, "the address of service"},
    {CostsAwarded("Yes {3}   No {4}"), "Does the court order require leave to enforce?",
     kAwarded, {"Does the court order say leave of the court is required before enforcement can "
                "take place?"},
     "the court order says that leave of the court is required before enforcement"},
    {CostsAwarded("Yes {5}   No {6}"), "Has the court determined the debtor's means?",
     kAwarded, {"Has a determination of the debtor's means been undertaken by the court?"},
     "the court has determined the debtor's means"},
    {CostsAwarded("{detmamount}"), "Amount of the determination (£)",
     kAwarded, {"If yes, give the amount:"}, "the amount of that determination, when made"},
    {CostsAwarded("Yes {7}   No {8}"), "Has the debtor made an offer?",
     kAwarded, {"Has any offer been made by the debtor?"}, "the debtor has made an offer"},
    {CostsAwarded("{offerbydebtordetails}"), "Details of the offer",
     kAwarded, {"If so, give details:"}, "the details of the offer"},
    {One("Claim1 P9", "{value}"), "Value of the monies or property awarded (£)",
     kMonies, {"Value of award:"}, "the value of the monies or property awarded"},
    {One("Claim1 P9", "{dmrcvrdtodate}"), "Amount recovered to date (£)",
     kMonies, {"Amount recovered to date:"}, "the amount recovered to date"},

    // The debtor.
    {Debtor("{title}"), "Title", kDebtor, {"Title:"}, "the debtor's title"},
    {Debtor("{initials}"), "Initials", kDebtor, {"Initials:"}, "the debtor's initials"},
    {Debtor("{surnameororganisation}"), "Surname or name of organisation",
     kDebtor, {"Surname or Organisation:"},
     "the debtor's surname, or the name of the debtor organisation"},
    {Debtor("{firstname}"), "First name", kDebtor, {"First Name:"}, "the debtor's first name"},
    {Debtor("{dateofbirth}"), "Date of birth", kDebtor, {"Date of Birth:"},
     "the debtor's date of birth"},
    {Debtor("{nationalinsurancenumber}"), "National Insurance number",
     kDebtor, {"National Insurance no:"}, "the debtor's national insurance number"},
    {Debtor("{address}"), "Address", kDebtor, {"Address:"}, "the debtor's address"},
    {Debtor("{phonework}"), "Telephone (work)", kDebtor, {"Phone (Work):"},
     "the debtor's work telephone number"},
    {Debtor("{phonehome}"), "Telephone (home)", kDebtor, {"Phone (Home):"},
     "the debtor's home telephone number"},
    {Debtor("{mobile}"), "Mobile", kDebtor, {"Mobile:"}, "the debtor's mobile number"},
    {Debtor("{fax}"), "Fax", kDebtor, {"Fax:"}, "the debtor's fax number"},
    {Debtor("{email}"), "Email", kDebtor, {"Email Address:"}, "the debtor's email address"},
    {Debtor("{solicitorsfirmname}"), "Debtor's solicitors' firm name",
     kDebtor, {"Solicitor's firm name:"}, "the name of the debtor's solicitors' firm"},
    {Debtor("{1} Employed   {2} Self-employed   {3} Unemployed"), "Employment",
     kDebtor, {"Is the debtor:", "Employed:", "Self-Employed:", "Unemployed:"},
     "the debtor is employed, self-employed or unemployed"},
    {Debtor("{job}"), "Job", kDebtor, {"Job:"}, "the debtor's job"},
    {Debtor("{employersname}"), "Employer's name", kDebtor, {"Employer's name:"},
     "the name of the debtor's employer"},
    {Debtor("{employersaddress}"), "Employer's address", kDebtor, {"Address:"},
     "the employer's address"},
    {Debtor("{assets}"), "Assets", kDebtor, {"Debtor's Assets:"}, "the debtor's assets"},
    {Debtor("{debtorsincome}"), "Debtor's income (£)", kDebtor, {"Debtor's income:"},
     "the debtor's income"},
    {Debtor("Yes {4}   No {5}"), "Was the debtor legally aided?",
     kDebtor, {"Was the debtor legally aided?"}, "the debtor was legally aided"},
    {Debtor("{casereference}"), "Case reference", kDebtor, {"Case reference:"},
     "a case reference, asked beside the legal aid question"},
    {Debtor("{information}"), "Further information", kDebtor, {"Information:"},
     "further information about the debtor"},
};

// The column headings of the tables whose rows hold the claim's items, and of the summaries.
struct Column {
    // Each template and which of its tables.
    std::vector<std::pair<std::string, size_t>> tables;
    // Zero-based index into the headings that Headings returns for every listed table; failure
    // messages print it plus one to count columns from one.
    size_t column;
    // The headings over the column's first empty row, top to bottom, joined by spaces.
    std::string heading;
    // As in Question: kWorkedOut where the export works the value out or it is completed by hand,
    // which skips ExpectAsked and the half-kept rule.
    Window editor;
    // The editor's label texts for the value, matched character for character against its QLabel
    // texts, so the trailing colon and the asterisk of a required field must be written here as
    // shown.
    std::vector<std::string> asked;
    // The value's meaning; any word of the heading that neither this nor the asked texts hold is
    // reported as foreign.
    std::string meaning;
    // A line printed on the page that tells what the heading stands for.
    std::string note = {};
};

using In = std::vector<std::pair<std::string, size_t>>;

// Table indices count only the tables of a sheet in block order, as Tables lists them, so 0 is the
// sheet's first table whatever paragraphs come before it. Counsel's fees are the first table both
// on their page and on the continuation sheets.
const In kCounselFees = {{"Claim1 P4", 0}, {"Claim1 P4 Counsels Fees Cont", 0},
                         {"Claim1A P5", 0}, {"Claim1A P5 Counsels Fees Cont", 0}};
// The schedule of time is the first table of page 5 of Claim1 and page 10 of Claim1A.
const In kSchedule = {{"Claim1 P5", 0}, {"Claim1A P10", 0}};
// The experts' invoices are the first table of page 6 and of its continuation sheets, on both
// forms.
const In kExperts = {{"Claim1 P6", 0}, {"Claim1 P6 Expert Dibs Cont", 0},
                     {"Claim1A P6", 0}, {"Claim1A P6 Expert Dibs Cont", 0}};
// The joint instructions come first on page 7 of each form and also first on their own
// continuation sheets.
const In kJoints = {{"Claim1 P7", 0}, {"Claim1 P7 Expert Dibs Joint Instruction Cont", 0},
                    {"Claim1A P7", 0}, {"Claim1A P7 Expert Dibs Joint Instruction Cont", 0}};
// The other disbursements are the second table (index 1) of page 7, after the joint instructions,
// but the first table of their own continuation sheets.
const In kOthers = {{"Claim1 P7", 1}, {"Claim1 P7 Other Dibs Cont", 0},
                    {"Claim1A P7", 1}, {"Claim1a P7 Other Dibs Cont", 0}};
// Claim1A page 8 holds three tables in order: the hearings (0), the bolt-ons (1) and the
// exceptional travel (2). On each one's continuation sheet that table is the first, so the index
// there is 0.
const In kHearings = {{"Claim1A P8", 0}, {"Claim1A P8 Advocacy Costs Cont", 0}};
const In kBoltOns = {{"Claim1A P8", 1}, {"Claim1A P8 Bolt on Payments Cont", 0}};
const In kTravel = {{"Claim1A P8", 2}, {"Claim1A P8 Exceptional travel bolt-on Cont", 0}};
// The routine communications are the first table of the summary pages of both forms.
const In kCommunications = {{"Claim1 P8", 0}, {"Claim1A P11", 0}};
// The second table of these three sheets carries net and VAT in its columns 1 and 2; column 0 of
// that table has no row in kColumns.
const In kNetAndVAT = {{"Claim1 P8", 1}, {"Claim1A P11", 1}, {"Claim1A P4", 1}};
// The panel membership continuation sheets hold the panel table first and the signature table
// second; the signature table's columns 0 and 2 carry "Signed" and "Date".
const In kPanels = {{"Claim1 P3 Panel Membership Cont", 0},
                    {"Claim1A P9 Panel Membership Cont", 0}};
const In kSigned = {{"Claim1 P3 Panel Membership Cont", 1},
                    {"Claim1A P9 Panel Membership Cont", 1}};

// Shared meaning for every column filled in by hand. These rows have a null editor, so Misreadings
// only checks that each heading word appears in this text or is a small word.
const std::string kByHand = "completed by hand: each fee earner's name, panel, membership number "
                            "and date admitted, signed and dated";

// One row per column heading. The second test joins the heading rows of each listed table and
// compares the result exactly; the third test accepts a heading as listed when a row here gives
// its sheet, table index, column and exact text.
const std::vector<Column> kColumns = {
    {kCounselFees, 0, "No.", kWorkedOut, {}, "the fee's number in the table"},
    {kCounselFees, 1, "Counsel (account number - name)", kCounselItem,
     {"Name:*", "Account Number:"}, "the counsel's account number and name"},
    {kCounselFees, 2, "Date of work", kDisbursement, {"Date of Work:"}, "the date of the work"},
    {kCounselFees, 3, "Fee incl. VAT (£)", kDisbursement, {"Amount:*", "VAT:*"},
     "the fee including VAT: its amount and its VAT added"},

    {kSchedule, 0, "No.", kWorkedOut, {}, "the item's number in the schedule of time"},
    {kSchedule, 1, "Fee earner", kTimeItem, {"Fee Earner:*"}, "the fee earner's reference"},
    {kSchedule, 2, "Date", kTimeItem, {"Date:*"}, "the date of the work"},
    {kSchedule, 3, "Code", kTimeItem, {"Code:*"}, "the activity code"},
    {kSchedule, 4, "Att / Conf", kWorkedOut, {},
     "the time spent, when the code's column is that of attendances and conferences"},
    {kSchedule, 5, "Docs", kWorkedOut, {},
     "the time spent, when the code's column is that of documents"},
    {kSchedule, 6, "Hrng", kWorkedOut, {},
     "the time spent, when the code's column is that of hearings"},
    {kSchedule, 7, "Trvl", kWorkedOut, {}, "the time spent, when it is travel time"},
    {kSchedule, 8, "Wtng", kWorkedOut, {}, "the time spent, when it is waiting time"},
    {kSchedule, 9, "Rate", kWorkedOut, {}, "the hourly rate that prices the item"},
    {kSchedule, 10, "Basic claim", kWorkedOut, {},
     "the basic claim: the money for the time at that rate"},
    {kSchedule, 11, "Enh. %", kWorkedOut, {}, "the enhancement per cent that applies"},
    {kSchedule, 12, "Claim", kWorkedOut, {}, "the claim: the basic claim plus the enhancement"},

    {kExperts, 0, "Expert's group", kExpert, {"Expert Group:*"}, "the expert group"},
    {kExperts, 1, "Type of expert", kExpert, {"Expert Type:*"}, "the expert type"},
    {kExperts, 2, "Prior auth (Y/N)", kExpert, {"Prior Authority Obtained:"},
     "prior authority was obtained"},
    {kExperts, 3, "Prep. rate (£/h)", kExpert, {"Preparation Hourly Rate:"},
     "the hourly rate for preparation"},
    {kExperts, 4, "Prep. cost (£)", kExpert, {"Total Prep Cost:"}, "the total preparation cost"},
    {kExperts, 5, "Court rate (£/h)", kExpert, {"Court Attendance Hourly Rate:"},
     "the hourly rate for attending court"},
    {kExperts, 6, "Court cost (£)", kExpert, {"Total Court Cost:"},
     "the total court attendance cost"},
    {kExperts, 7, "Travel costs (£)", kExpert, {"Travel Time Costs:"}, "the travel time costs"},
    {kExperts, 8, "Other costs (£)", kExpert, {"Other Costs:"}, "other costs"},
    {kExperts, 9, "Net (£)", kExpert, {"Net Amount:"}, "the net amount of the invoice"},
    {kExperts, 10, "VAT (£)", kExpert, {"VAT Amount:"}, "the VAT on the invoice"},
    {kExperts, 11, "Gross (£)", kWorkedOut, {},
     "the invoice's gross amount: the net amount and the VAT added"},

    {kJoints, 0, "Type of expert", kJoint, {"Expert Type:*"}, "the expert type"},
    {kJoints, 1, "Other party", kJoint, {"Party Name:"}, "the name of the other instructing party"},
    {kJoints, 2, "Other party's solicitor", kJoint, {"Solicitor:"},
     "the other instructing party's solicitor"},
    {kJoints, 3, "Certificate reference", kJoint, {"Certificate Reference:"},
     "that party's certificate reference"},
    {kJoints, 4, "% apportioned", kJoint, {"Percent Apportioned:"},
     "the per cent of the expert's costs apportioned"},

    {kOthers, 0, "Description", kDisbursement, {"Description:*"}, "the disbursement's description"},
    {kOthers, 1, "Net amount (£)", kDisbursement, {"Amount:*"}, "the disbursement's net amount"},
    {kOthers, 2, "VAT (£)", kDisbursement, {"VAT:*"}, "the disbursement's VAT"},
    {kOthers, 3, "Total (£)", kWorkedOut, {}, "the total: the amount and the VAT added"},

    {kHearings, 0, "Date", kFAS, {"Date:*"}, "the date of the hearing"},
    {kHearings, 1, "Type of judge", kFAS, {"Type of Judge:"}, "the type of judge"},
    {kHearings, 2, "FDR", kFAS, {"Interim / FAM or FDR:"}, "an interim, FAM or FDR hearing",
     "One row for each hearing. FDR: whether the hearing was interim, a FAM or an FDR. Amounts "
     "in pounds; the total of a hearing excludes VAT."},
    {kHearings, 3, "Minutes spent", kFAS, {"Actual Time Spent (mins):"},
     "the actual time spent, in minutes"},
    {kHearings, 4, "Units", kFAS, {"Hearing Units:"}, "the number of hearing units"},
    {kHearings, 5, "Rate", kFAS, {"Rate for Units:"}, "the rate for one unit"},
    {kHearings, 6, "Units amount", kWorkedOut, {},
     "the units amount: the rate for units times the hearing units"},
    {kHearings, 7, "Bolt-on %", kFAS, {"% Bolt-on Claimed:"}, "the per cent bolt-on claimed"},
    {kHearings, 8, "Bolt-on amount", kWorkedOut, {},
     "the bolt-on amount: that per cent of the units amount"},
    {kHearings, 9, "Court bundle", kFAS, {"Court Bundle Payment:"}, "the court bundle payment"},
    {kHearings, 10, "Settlement", kFAS, {"Settlement Fee:"}, "the settlement fee"},
    {kHearings, 11, "Travel", kFAS, {"Exceptional Travel:"}, "the exceptional travel payment"},
    {kHearings, 12, "Total", kWorkedOut, {}, "the hearing's net total, excluding VAT"},
    {kHearings, 13, "VAT", kFAS, {"VAT for FAS:"}, "the VAT entered for the hearing"},

    {kBoltOns, 0, "Date", kFAS, {"Date:*"}, "the date of the hearing"},
    {kBoltOns, 1, "Bolt-on description", kFAS, {"Bolt-on Description:"},
     "what the bolt-on is for"},

    {kTravel, 0, "Date", kFAS, {"Date:*"}, "the date of the hearing"},
    {kTravel, 1, "Distance", kFAS, {"Distance:"}, "the distance travelled"},
    {kTravel, 2, "Reason for exceptional travel", kFAS, {"Reason:"},
     "the reason for the exceptional travel"},

    {kCommunications, 0, "Routine communications", kWorkedOut, {},
     "the routine communications of each fee earner group"},
    {kCommunications, 1, "Rate (£)", kWorkedOut, {}, "the group's rate for the communication"},
    {kCommunications, 2, "Number", kWorkedOut, {}, "the number of them"},
    {kCommunications, 3, "Enhancement (£)", kWorkedOut, {}, "their enhancement"},
    {kCommunications, 4, "Total (£)", kWorkedOut, {},
     "the total: the number at the rate, with the enhancement"},
    {kNetAndVAT, 1, "Net (£)", kWorkedOut, {}, "the net amounts"},
    {kNetAndVAT, 2, "VAT (£)", kWorkedOut, {}, "their VAT"},
    {{{"Claim1 P8", 3}}, 0, "Counsel's account number", kWorkedOut, {},
     "the account number of each counsel"},
    {{{"Claim1 P8", 3}}, 2, "Fees including VAT (£)", kWorkedOut, {},
     "the fees paid to that counsel, including VAT"},

    {kPanels, 0, "Name of fee earner", kWorkedOut, {}, kByHand},
    {kPanels, 1, "Panel", kWorkedOut, {}, kByHand},
    {kPanels, 2, "Membership number", kWorkedOut, {}, kByHand},
    {kPanels, 3, "Date admitted", kWorkedOut, {}, kByHand},
    {kSigned, 0, "Signed", kWorkedOut, {}, kByHand},
    {kSigned, 2, "Date", kWorkedOut, {}, kByHand},
};
// clang-format on

docx::SheetContent Template(const std::string& name) {
    // Reads the named template from QX3_TEMPLATES_DIR by adding ".docx" to the name, and keeps
    // only its first sheet. at(0) throws on a file that gives no sheets, which ends the test with
    // an uncaught exception instead of a plain failure.
    return docx::ReadContent(std::filesystem::path(QX3_TEMPLATES_DIR) / (name + ".docx"))
        .sheets.at(0);
}

// True when the line is the whole text or one of its newline-separated lines. Wrapping both sides
// in newlines lets a first or last line match and stops a partial line from matching: for text
// "Yes {1}\nNo {2}" and line "No {2}", "\nYes {1}\nNo {2}\n" holds "\nNo {2}\n", but line "No" is
// not found.
bool HasLine(const std::string& text, const std::string& line) {
    return text == line || ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// Whether the text holds a brace tag other than "{or}". The pattern forbids braces inside a tag,
// so in "{{a}}" only "{a}" matches.
bool HasTag(const std::string& text) {
    // Static, so the pattern is compiled once over the many calls from the tests.
    static const std::regex tag(R"(\{[^{}]*\})");
    std::smatch m;
    // Each search resumes after the previous match, so a leading "{or}" does not hide a later tag:
    // "{or} {x}" returns true, while "{or}" alone returns false.
    for (auto it = text.cbegin(); std::regex_search(it, text.cend(), m, tag); it = m[0].second)
        if (m.str() != "{or}")
            return true;
    return false;
}

// A paragraph that holds its label and its answer, the answer after a blank or a tab.
bool LabelAndAnswer(const std::string& text, const std::string& label, const std::string& answer) {
    // Exact match only: label "Title" and answer "{title}" pass for "Title {title}" or
    // "Title\t{title}", but not for two blanks between them or for trailing text.
    return text == label + " " + answer || text == label + "\t" + answer;
}

// The rows of a table that head its columns: those above its first empty row, or in a table of
// boxes those above its first box.
size_t HeadingRows(const docx::TableContent& table) {
    // First pass: the heading rows end at the first row whose cells are all empty; a row with no
    // cells at all also counts as empty and ends the headings there.
    for (size_t r = 0; r < table.rows.size(); ++r) {
        bool empty = true;
        for (const auto& cell : table.rows[r])
            empty = empty && cell.Text().empty();
        if (empty)
            return r;
    }
    // Second pass, reached only when no row is empty: count rows up to the first one with a tagged
    // cell. A table with neither an empty row nor a tag returns its row count, so every row is
    // taken as heading.
    size_t r = 0;
    while (r < table.rows.size()) {
        bool box = false;
        for (const auto& cell : table.rows[r])
            box = box || HasTag(cell.Text());
        if (box)
            break;
        ++r;
    }
    return r;
}

// Each column's headings, top to bottom, joined by spaces.
std::vector<std::string> Headings(const docx::TableContent& table) {
    // Names are sized by the first row, so cells beyond the first row's width are ignored, and a
    // shorter later row simply leaves the remaining names as they are. HeadingRows is re-evaluated
    // on each test of the outer loop.
    std::vector<std::string> names(table.rows.empty() ? 0 : table.rows[0].size());
    for (size_t r = 0; r < HeadingRows(table); ++r)
        for (size_t c = 0; c < names.size() && c < table.rows[r].size(); ++c) {
            std::string text = table.rows[r][c].Text();
            // Newlines inside a cell become spaces, so a heading wrapped over lines compares as
            // one line of text.
            for (char& ch : text)
                ch = ch == '\n' ? ' ' : ch;
            // Empty cells add nothing, so a column blank in an upper row gains no stray space. For
            // example, "Fee incl." over "VAT (£)" in one column joins to "Fee incl. VAT (£)".
            if (!text.empty())
                names[c] += (names[c].empty() ? "" : " ") + text;
        }
    return names;
}

// Collects pointers into the sheet's blocks in order; they stay valid while the sheet does, and
// the fixture's m_sheets keeps each sheet for the whole test.
std::vector<const docx::TableContent*> Tables(const docx::SheetContent& sheet) {
    std::vector<const docx::TableContent*> tables;
    for (const auto& block : sheet.blocks)
        if (block.isTable)
            tables.push_back(&block.table);
    return tables;
}

// Whether the label stands beside its answer: in a cell before it in its row, in the cell above
// it in its column, before it in one paragraph, or as the paragraph just above the box that
// holds it. Without a label the answer is a line of a cell or paragraph of its own.
bool PrintedTogether(const docx::SheetContent& sheet, const std::string& label,
                     const std::string& answer) {
    const auto& blocks = sheet.blocks;
    for (size_t b = 0; b < blocks.size(); ++b) {
        // Paragraph blocks: with no label the answer must be one of the paragraph's lines; with a
        // label, the paragraph must be exactly the label, a blank or tab, and the answer.
        if (!blocks[b].isTable) {
            const std::string& text = blocks[b].paragraph.text;
            if (label.empty() ? HasLine(text, answer) : LabelAndAnswer(text, label, answer))
                return true;
            // A paragraph equal to the label also counts when the next block is a table whose
            // first cell is exactly the answer: the label printed above its box. at(0) throws if
            // that table's first row has no cells.
            if (!label.empty() && text == label && b + 1 < blocks.size() && blocks[b + 1].isTable &&
                !blocks[b + 1].table.rows.empty() &&
                blocks[b + 1].table.rows[0].at(0).Text() == answer)
                return true;
            // A paragraph that fails both checks moves on to the next block without looking at
            // tables.
            continue;
        }
        const auto& rows = blocks[b].table.rows;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const std::string text = rows[r][c].Text();
                // Without a label, any cell that holds the answer as one of its lines passes,
                // wherever it stands in the table.
                if (label.empty()) {
                    if (HasLine(text, answer))
                        return true;
                    continue;
                }
                // Only a cell whose whole text equals the label is taken as the label, so a label
                // with extra words in its cell is never matched.
                if (text != label)
                    continue;
                // The answer may sit in any later cell of the label's row, not only the next one,
                // which allows empty spacer cells between them.
                for (size_t later = c + 1; later < rows[r].size(); ++later)
                    if (rows[r][later].Text() == answer)
                        return true;
                // Or directly below the label in the same column; the bound on c guards a next row
                // with fewer cells.
                if (r + 1 < rows.size() && c < rows[r + 1].size() &&
                    rows[r + 1][c].Text() == answer)
                    return true;
            }
    }
    // Nothing on the sheet pairs them, including a sheet with no blocks.
    return false;
}

// What a reader takes from a text: its words, lower case, without the form's small words,
// numbering and tags, abbreviations written out and endings cut, so that "Tel. No" and
// "telephone", or "required" and "require", read alike.
std::set<std::string> Words(std::string text) {
    // Both patterns are static so they are compiled once; Words runs for every label, question and
    // meaning.
    static const std::regex tags(R"(\{[^{}]*\})");
    static const std::regex numbering(R"(^\s*\d+[.)]\s)");
    // Tags are blanked first, then a leading number such as "1) " or "12. " is removed. Without
    // the multiline flag ^ matches only at the very start, and the pattern needs "." or ")" after
    // the digits, so "2) How did case end?" loses its "2" but "2 or More:" keeps it.
    text = std::regex_replace(std::regex_replace(text, tags, " "), numbering, " ");
    // Words dropped after expansion and before stemming, so they count neither as foreign nor as
    // kept. The lone "s" covers the letter left over when brackets split a word, as in "Name(s)"
    // or "court(s)".
    static const std::set<std::string> small = {
        "a",        "an",        "the",    "of",   "for",     "to",    "in",        "on",
        "at",       "by",        "with",   "and",  "or",      "is",    "are",       "was",
        "were",     "be",        "been",   "has",  "have",    "had",   "did",       "does",
        "do",       "this",      "these",  "that", "any",     "if",    "so",        "you",
        "your",     "us",        "it",     "its",  "what",    "which", "whom",      "how",
        "where",    "whether",   "please", "give", "provide", "tell",  "state",     "enter",
        "indicate", "following", "yes",    "no",   "y",       "n",     "continued", "than",
        "can",      "s"};
    // Abbreviations map to the words they stand for before the small-word check and stemming. One
    // may become two words ("cop" to court and protection) or none ("per"), so "per cent" reads as
    // "percent" alone, the same word the "%" sign adds; "one" and "two" become digits to meet the
    // editors' "1:" and "2 or More:". With "tel" mapped, "Telephone number for enquiries" keeps
    // the only word of "Tel. No:".
    static const std::map<std::string, std::vector<std::string>> written = {
        {"tel", {"telephone"}},
        {"phone", {"telephone"}},
        {"exc", {"excluding"}},
        {"excl", {"excluding"}},
        {"incl", {"including"}},
        {"adv", {"advocacy"}},
        {"enh", {"enhancement"}},
        {"mins", {"minutes"}},
        {"prep", {"preparation"}},
        {"auth", {"authority"}},
        {"h", {"hourly"}},
        {"att", {"attendance"}},
        {"conf", {"conference"}},
        {"docs", {"documents"}},
        {"hrng", {"hearing"}},
        {"trvl", {"travel"}},
        {"wtng", {"waiting"}},
        {"one", {"1"}},
        {"two", {"2"}},
        {"cop", {"court", "protection"}},
        {"per", {}},
        {"cent", {"percent"}}};
    // A small stemmer: a plural ending first, then at most one of four suffixes, then a final e,
    // each step gated on length so short words survive. "required" loses "ed" to "requir" and
    // "require" loses its e to "requir", so the two meet; "enquiries" becomes "enquiry".
    const auto stem = [](std::string w) {
        const auto ends = [&w](const std::string& s) {
            return w.size() >= s.size() && w.compare(w.size() - s.size(), s.size(), s) == 0;
        };
        // "ies" turns into "y" only in words longer than four letters.
        if (w.size() > 4 && ends("ies"))
            w.replace(w.size() - 3, 3, "y");
        else if (w.size() > 3 && ends("s") && !ends("ss"))
            w.pop_back();
        // Only the first suffix that fits is cut, and only if at least three letters remain:
        // "payment" becomes "pay", but "need" keeps its "ed".
        for (const std::string suffix : {"ation", "ment", "ing", "ed"})
            if (ends(suffix) && w.size() >= suffix.size() + 3) {
                w.erase(w.size() - suffix.size());
                break;
            }
        // A final e goes only from words longer than four letters, so "date" stays while "issue"
        // becomes "issu", the same as "issued" after its "ed" is cut.
        if (w.size() > 4 && ends("e"))
            w.pop_back();
        return w;
    };
    std::set<std::string> words;
    std::string word;
    // Flushes the word being built: expands an abbreviation, drops small words, stems the rest.
    // The small-word check runs on the expanded word before stemming, so a word that stems into a
    // small word is kept.
    const auto take = [&] {
        if (word.empty())
            return;
        const auto found = written.find(word);
        // A word with no entry in the table stands for itself.
        const std::vector<std::string> parts =
            found != written.end() ? found->second : std::vector<std::string>{word};
        for (const std::string& part : parts)
            if (!small.count(part))
                words.insert(stem(part));
        word.clear();
    };
    // Builds words one character at a time; every other character ends the current word.
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Only ASCII letters and digits build words, lower-cased. Any byte at 0x80 or above, such
        // as each byte of a UTF-8 "£", ends the word like punctuation.
        if (std::isalnum(c) && c < 0x80) {
            word += static_cast<char>(std::tolower(c));
        } else if (ch == '\'') {
            continue; // "debtor's" reads as "debtors", and so as "debtor"
        } else {
            take();
            // "%" ends a word and also adds "percent", so "% apportioned" and "Percent
            // Apportioned:" share that word.
            if (ch == '%')
                words.insert("percent");
        }
    }
    // Flushes the last word, which no separator follows.
    take();
    return words;
}

// Union of the words of every text. merge moves nodes out of each temporary set; a word already
// present just stays behind in the temporary.
std::set<std::string> WordsOf(const std::vector<std::string>& texts) {
    std::set<std::string> words;
    for (const std::string& text : texts)
        words.merge(Words(text));
    return words;
}

// Words separated by single spaces, in the set's sorted order, so failure messages list them
// alphabetically.
std::string Joined(const std::set<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// What a reader would take wrongly from a label, if anything. A label says what was asked when
// every word of it is one the editor asked or the value's meaning holds (it names nothing else),
// and it keeps at least half of what the editor asked (it names no vaguer thing). A heading that
// continues a label on its first sheet need only do the first. The reader reads the label with
// the words printed beside it (the ticks') and any note that explains it.
std::vector<std::string> Misreadings(const std::string& printed, const std::string& explained,
                                     Window editor, const std::vector<std::string>& asked,
                                     const std::string& meaning) {
    std::vector<std::string> misread;
    // Foreign words are those of the printed text found in neither the asked texts nor the
    // meaning. For "Level of court" against "Type of Judge:" and "the type of judge", the asked
    // and meant words are "type" and "judg", so "court" and "level" are foreign.
    const std::set<std::string> askedWords = WordsOf(asked);
    const std::set<std::string> meant = Words(meaning);
    std::set<std::string> foreign;
    for (const std::string& word : Words(printed))
        if (!askedWords.count(word) && !meant.count(word))
            foreign.insert(word);
    if (!foreign.empty())
        misread.push_back("\"" + printed + "\" says " + Joined(foreign) +
                          ", which the editor does not ask and the value is not");
    // Continuation headings and values no editor asks stop here: they need only avoid foreign
    // words, not keep half of an editor's question.
    if (editor == nullptr || printed.find("(continued)") != std::string::npos)
        return misread;
    // Kept words come from the printed text and its note together, and count only when the editor
    // asked them; words found only in the meaning do not count as kept.
    std::set<std::string> kept;
    for (const std::string& word : WordsOf({printed, explained}))
        if (askedWords.count(word))
            kept.insert(word);
    // At least half must survive, compared as kept times two against the asked count to stay in
    // integers. "Reference" against "Our Case Reference Number:" keeps one of four words (our,
    // case, referenc, number); 2 < 4, so it is misread. An empty asked list never fails here.
    if (kept.size() * 2 < askedWords.size())
        misread.push_back("\"" + printed + "\" keeps only " + Joined(kept) +
                          " of what the editor asks: " + Joined(askedWords));
    return misread;
}

// Reports each misreading as its own non-fatal failure, so the loop goes on to the next label and
// every fault of a row is listed.
void ExpectUnderstood(const std::string& printed, const std::string& explained, Window editor,
                      const std::vector<std::string>& asked, const std::string& meaning) {
    for (const std::string& misread : Misreadings(printed, explained, editor, asked, meaning))
        ADD_FAILURE() << misread;
}

// Caches built windows' label texts and parsed templates over the rows of one test. gtest makes a
// new fixture object for each TEST_F, so the caches last for one test only.
class PrintedQuestionsTest : public SectionEditorTest {
protected:
    // The texts of an editor's labels, the window made once.
    const std::set<std::string>& Shown(Window editor) {
        // A hit returns the texts gathered when that window was first built.
        auto found = m_shown.find(editor);
        if (found != m_shown.end())
            return found->second;
        // The map entry is made before the window is built; the reference stays valid because
        // std::map never moves its nodes. The editor must be non-null, which ExpectAsked ensures
        // before calling here.
        std::set<std::string>& texts = m_shown[editor];
        // The window exists only while its labels are read and is destroyed on return; only the
        // texts are kept.
        const std::unique_ptr<QWidget> window = editor();
        // findChildren searches recursively, so labels inside nested layouts and group boxes count
        // too; each text is stored as shown, colons and asterisks included.
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts.insert(label->text().toStdString());
        return texts;
    }

    // Every asked text must match some label of the window exactly; a null editor means no window
    // asks the value, so there is nothing to check.
    void ExpectAsked(Window editor, const std::vector<std::string>& asked) {
        if (editor == nullptr)
            return;
        const std::set<std::string>& shown = Shown(editor);
        // Each asked text missing from the window is its own failure, quoted in the message.
        for (const std::string& text : asked)
            EXPECT_TRUE(shown.count(text)) << "the editor does not ask \"" << text << "\"";
    }

    // Parses each template at most once per test. Inserting into the map keeps earlier references
    // valid, which the pointers from Tables and the sheet references held by callers rely on.
    const docx::SheetContent& Sheet(const std::string& name) {
        auto found = m_sheets.find(name);
        if (found == m_sheets.end())
            found = m_sheets.emplace(name, Template(name)).first;
        return found->second;
    }

private:
    // Keyed by the building function's address, which tells each editor apart.
    std::map<Window, std::set<std::string>> m_shown;
    // Keyed by template name, without the ".docx" extension.
    std::map<std::string, docx::SheetContent> m_sheets;
};

TEST_F(PrintedQuestionsTest, EachLabelStandsBesideItsAnswerAndSaysWhatTheEditorAsks) {
    for (const Question& q : kQuestions) {
        // The trace names the label, or for a tick row without a label its first printed answer,
        // so a failure points to its row.
        const std::string what = q.label.empty() ? q.printed.front().second : q.label;
        SCOPED_TRACE(what);
        // Every template that prints the question must place label and answer together, each page
        // with its own answer text.
        for (const auto& [name, answer] : q.printed) {
            EXPECT_TRUE(PrintedTogether(Sheet(name), q.label, answer))
                << name << " does not print \"" << q.label << "\" beside \"" << answer << "\"";
            // The reader sees the label and the printed answer together, so tick words count as
            // kept: for the awards question, "Costs", "Damages" and "Property" bring the kept
            // words to all four asked (award, cost, damag, property), while the label alone would
            // keep one and fail. Tags are blanked by Words.
            ExpectUnderstood(q.label + " " + answer, "", q.editor, q.asked, q.meaning);
        }
        // The editor check runs once per question rather than once per template.
        ExpectAsked(q.editor, q.asked);
    }
}

TEST_F(PrintedQuestionsTest, EachColumnHeadingStandsOverItsColumnAndSaysWhatTheEditorAsks) {
    for (const Column& c : kColumns) {
        SCOPED_TRACE(c.heading);
        // Every sheet and table listed for the column must carry the same heading over the same
        // column.
        for (const auto& [name, table] : c.tables) {
            const auto tables = Tables(Sheet(name));
            // ASSERT returns from the whole test at the first missing table or column, so later
            // rows of kColumns go unchecked after such a failure.
            ASSERT_LT(table, tables.size()) << name;
            const std::vector<std::string> headings = Headings(*tables[table]);
            ASSERT_LT(c.column, headings.size()) << name;
            // Headings must match exactly, spacing and case included, after Headings has joined
            // the heading rows.
            EXPECT_EQ(headings[c.column], c.heading) << name << ", column " << c.column + 1;
            // A note must stand as a whole paragraph on every sheet listed for the column, not
            // only on one of them.
            if (!c.note.empty()) {
                bool noted = false;
                for (const auto& block : Sheet(name).blocks)
                    noted = noted || (!block.isTable && block.paragraph.text == c.note);
                EXPECT_TRUE(noted) << name << " does not explain the heading";
            }
        }
        // The note is read with the heading when counting kept words, but foreign words come from
        // the heading alone.
        ExpectUnderstood(c.heading, c.note, c.editor, c.asked, c.meaning);
        ExpectAsked(c.editor, c.asked);
    }
}

TEST(PrintedQuestionsWordsTest, LabelsThatNameAnotherThingOrLessAreMisread) {
    // Labels once printed beside these values: a reader took the firm's own reference for the
    // certificate's number, the judge for a level of court, a bolt-on's description for what
    // it claims, and the case's details for a summary of work done.
    const std::string details = "Give details of the case, including any factors in support of "
                                "time spent in attendance and preparation:";
    // Each case must give at least one misreading: a foreign word, too few of the asked words, or
    // both.
    const struct {
        std::string printed;
        Window editor;
        std::vector<std::string> asked;
        std::string meaning;
    } misread[] = {
        {"Certificate / case reference number",
         kClient,
         {"Our Case Reference Number:"},
         "the firm's own case reference number"},
        {"Level of court", kFAS, {"Type of Judge:"}, "the type of judge"},
        {"Bolt-on claimed", kFAS, {"Bolt-on Description:"}, "what the bolt-on is for"},
        {"Give a brief summary of the case, the issues and the work done",
         kWork,
         {details},
         "details of the case"},
        {"Reference", kClient, {"Our Case Reference Number:"}, "the firm's own case reference"},
    };
    // For "Bolt-on claimed", the words are "bolt" and "claim" (after "ed" is cut); the asked and
    // meant texts give only "bolt" and "description", so "claim" is foreign.
    for (const auto& m : misread)
        EXPECT_FALSE(Misreadings(m.printed, "", m.editor, m.asked, m.meaning).empty()) << m.printed;
    // The control case: the label worded as the editor asks, with an empty meaning, gives nothing,
    // since every printed word is asked and all four asked words are kept.
    EXPECT_TRUE(
        Misreadings("Our case reference number", "", kClient, {"Our Case Reference Number:"}, "")
            .empty());
}

TEST_F(PrintedQuestionsTest, EveryLabelOfEveryTemplateIsInTheTables) {
    // A label, question or heading added to a page without its row here would go unread: every
    // cell of words, every heading, every paragraph that holds a box's tag or stands just above
    // a box, on every sheet of both forms, continuation sheets included.
    const auto labelled = [](const std::string& page, const std::string& text) {
        for (const Question& q : kQuestions)
            for (const auto& [where, answer] : q.printed)
                if (where == page && (q.label == text || LabelAndAnswer(text, q.label, answer) ||
                                      (q.label.empty() && HasLine(text, answer))))
                    return true;
        return false;
    };
    // Counts the labels checked, so an empty or unreadable templates directory fails rather than
    // passing with nothing read.
    int labels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QX3_TEMPLATES_DIR)) {
        const std::string name = entry.path().stem().string();
        // Only ".docx" files whose names start with "Claim1" are read, which takes in Claim1,
        // Claim1A and their continuation sheets; the prefix check is case-sensitive.
        if (entry.path().extension() != ".docx" || name.rfind("Claim1", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        const docx::SheetContent& sheet = Sheet(name);
        // Counts tables in block order, the same indices that Tables gives and that kColumns
        // records.
        size_t tableIndex = 0;
        for (size_t b = 0; b < sheet.blocks.size(); ++b) {
            const auto& block = sheet.blocks[b];
            if (!block.isTable) {
                const std::string& text = block.paragraph.text;
                // A paragraph just above a table whose first cell carries a tag is that box's
                // label; at(0) throws if that first row has no cells.
                const bool aboveBox = b + 1 < sheet.blocks.size() && sheet.blocks[b + 1].isTable &&
                                      !sheet.blocks[b + 1].table.rows.empty() &&
                                      HasTag(sheet.blocks[b + 1].table.rows[0].at(0).Text());
                // Paragraphs with a tag, and non-empty paragraphs above a box, must be listed;
                // other prose paragraphs, such as notes, are not checked here.
                if (HasTag(text) || (aboveBox && !text.empty())) {
                    ++labels;
                    EXPECT_TRUE(labelled(name, text)) << "\"" << text << "\"";
                }
                continue;
            }
            // Every non-empty column heading of every table is checked, including tables that
            // kColumns does not mention.
            const std::vector<std::string> headings = Headings(block.table);
            for (size_t c = 0; c < headings.size(); ++c) {
                if (headings[c].empty())
                    continue;
                ++labels;
                // A heading is listed either as a question's label on this page or as a kColumns
                // row with this sheet, table index, column and exact heading.
                bool listed = labelled(name, headings[c]);
                for (const Column& column : kColumns)
                    for (const auto& [where, table] : column.tables)
                        listed = listed || (where == name && table == tableIndex &&
                                            column.column == c && column.heading == headings[c]);
                EXPECT_TRUE(listed) << "heading \"" << headings[c] << "\"";
            }
            const auto& rows = block.table.rows;
            // Cells below the heading rows that hold words but no tag are labels printed beside a
            // box, so each must be a question's label on this page.
            for (size_t r = HeadingRows(block.table); r < rows.size(); ++r)
                for (const auto& cell : rows[r]) {
                    const std::string text = cell.Text();
                    if (text.empty() || HasTag(text))
                        continue;
                    ++labels;
                    EXPECT_TRUE(labelled(name, text)) << "\"" << text << "\"";
                }
            // Advanced after every table, so the index stays aligned with Tables even for tables
            // that hold no labels.
            ++tableIndex;
        }
    }
    // Guards against a run that found no templates and so checked nothing.
    EXPECT_GT(labels, 0);
}

TEST_F(PrintedQuestionsTest, EveryTickAndCodeOfBothFormsIsInTheTable) {
    // A tick or an outcome code added to a page without its row here would print unchecked.
    static const std::regex shortTag(R"(\{[0-9a-z]{1,2}\})");
    for (const auto& entry : std::filesystem::directory_iterator(QX3_TEMPLATES_DIR)) {
        const std::string name = entry.path().stem().string();
        // Only the "Claim1" prefix is checked here, not the extension; Sheet reads the name with
        // ".docx" added either way.
        if (name.rfind("Claim1", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        // Scans every text of the sheet, as Texts returns them, for tags of one or two lower-case
        // letters or digits, such as "{a}", "{9}" or "{ab}"; longer tags such as "{title}" are
        // value fields that the label test covers.
        for (const std::string& text : Sheet(name).Texts())
            for (auto it = std::sregex_iterator(text.begin(), text.end(), shortTag);
                 it != std::sregex_iterator(); ++it) {
                const std::string tag = it->str();
                // "{or}" also fits the short pattern and is skipped here, as HasTag skips it.
                if (tag == "{or}")
                    continue;
                bool listed = false;
                // A tag is listed when some question printed on this page holds it inside its
                // answer. The search is for a substring, so "{1}" is found in "{1} Costs", while
                // its closing brace keeps it from matching inside "{10}".
                for (const Question& q : kQuestions)
                    for (const auto& [where, answer] : q.printed)
                        listed = listed || (where == name && answer.find(tag) != std::string::npos);
                // Each unlisted tag is its own failure, named in the message under the sheet's
                // trace.
                EXPECT_TRUE(listed) << tag;
            }
    }
}

} // namespace
} // namespace qx3::test
