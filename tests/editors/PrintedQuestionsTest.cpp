// The printed forms ask what the editors ask: beside each tick, pair of ticks and box on a page
// template stands a label with the subject and the Yes of the question whose answer fills it,
// and that question is the one the editor shows. A label that drifts from its question, or a
// question the editor rewords, fails here with both texts side by side.
#include <QLabel>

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
#include "frmDisbursements.h"
#include "frmFamilyAdvocacyScheme.h"
#include "frmFormSetup.h"
#include "sections/SectionEditorFixture.h"

namespace qx3::test {
namespace {

using Window = std::unique_ptr<QWidget> (*)();

template <const SectionEditorSpec& (*Spec)()> std::unique_ptr<QWidget> Editor() {
    return std::make_unique<SectionEditor>(Spec());
}
template <class W> std::unique_ptr<QWidget> Made() {
    return std::make_unique<W>();
}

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
const Window kSetup = Made<frmFormSetup>;
const Window kDisbursements = Made<frmDisbursements>;
const Window kExpert = Made<frmExpertInvoiceEdit>;
const Window kFAS = Made<frmFASItemEdit>;

struct Question {
    // Each template that prints it, with the text beside its label there: the ticks or the box.
    std::vector<std::pair<std::string, std::string>> printed;
    // The label as printed; none where the ticks carry their own words or a column heading is
    // the whole label.
    std::string label;
    Window editor;
    // As the editor shows them: the question, then the words of its ticks where they are more
    // than "Yes:" and "No:".
    std::vector<std::string> asked;
};

using On = std::vector<std::pair<std::string, std::string>>;

On One(const std::string& page, const std::string& answer) {
    return {{page, answer}};
}
On Forms(const std::string& claim1Page, const std::string& claim1Answer,
         const std::string& claim1aPage, const std::string& claim1aAnswer) {
    return {{claim1Page, claim1Answer}, {claim1aPage, claim1aAnswer}};
}
On PageOne(const std::string& answer) {
    return Forms("Claim1 P1", answer, "Claim1A P1", answer);
}
On CostsAwarded(const std::string& answer) {
    return Forms("Claim1 P9", answer, "Claim1A P12", answer);
}
On Debtor(const std::string& answer) {
    return Forms("Claim1 P10", answer, "Claim1A P13", answer);
}

// One row per question the user answers in an editor and the forms print.
// clang-format off
const std::vector<Question> kQuestions = {
    // Page 1: the header ticks, the client, the solicitor, the previous advice.
    {PageOne("{1} Costs to be assessed by the LAA"), "",
     kSetup, {"Claim for costs to be assessed by the LAA:"}},
    {PageOne("{2} Costs assessed by the court"), "",
     kSetup, {"Claim for costs assessed by the Court:"}},
    {Forms("Claim1 P1", "{9} Exceptional case funding",
           "Claim1A P1", "{7} Exceptional case funding"), "",
     kSetup, {"Exceptional Case Funding determination:"}},
    {PageOne("{10} Mental health/CoP"), "",
     kSetup, {"Mental Health/Court of Protection:"}},
    {PageOne("{11} VHCC/HCC"), "", kSetup, {"VHCC/HCC:"}},
    {PageOne("{stagenumber}"), "Stage number", kSetup, {"Stage Number:"}},
    {PageOne("{typeofcase}"), "Type of case", kSetup, {"Type of Case:"}},
    {PageOne("{casereferencenumber}"), "Certificate / case reference number",
     kClient, {"Our Case Reference Number:"}},
    {PageOne("{title}"), "Title", kClient, {"Title:"}},
    {PageOne("{firstname}"), "First name", kClient, {"First Name:"}},
    {PageOne("{surname}"), "Surname", kClient, {"Surname:"}},
    {PageOne("{dateofbirth}"), "Date of birth", kClient, {"Date of Birth:"}},
    {PageOne("{morethan1certificate}"),
     "Does this claim cover more than one certificate? If so, give the other case reference "
     "numbers and the percentage apportionments between the cases",
     kClient, {"Does this claim cover more than one certificate? If so, give the other case "
               "reference numbers and the percentage apportionments between the cases:"}},
    {PageOne("{accountnumber}"), "Account number", kSolicitor, {"Account Number:"}},
    {PageOne("{rollnumber}"), "Roll number", kSolicitor, {"Roll Number:"}},
    {PageOne("{nameoffirm}"), "Name of firm", kSolicitor, {"Name of Firm:"}},
    {PageOne("{casereference}"), "Your reference", kSolicitor, {"Case Reference:"}},
    {PageOne("{contactnameforenquiries}"), "Contact name for enquiries",
     kSolicitor, {"Contact Name for Enquiries:"}},
    {PageOne("{telephoneforenquiries}"), "Telephone", kSolicitor, {"Tel. No:"}},
    {PageOne("{emailforenquiries}"), "Email", kSolicitor, {"Email Address for Enquiries:"}},
    {PageOne("Yes {3}   No {4}"), "Legal help, family help (lower) or mediation help given?",
     kAdvice, {"Did your client receive advice under legal help, family help (lower) or help "
               "with family mediation in this matter?"}},
    {PageOne("{datelegalhelpformsigned}"), "Date the legal help form was signed",
     kAdvice, {"Date Legal Help form signed:"}},
    {PageOne("{totalcostsincurred}"), "Total costs reported (£)",
     kAdvice, {"Total costs reported:"}},
    {One("Claim1 P1", "Yes {5}   No {6}"), "Does this claim include all other providers' costs?",
     kAdvice, {"Does this claim include the costs of all other providers that have been "
               "instructed?"}},
    {One("Claim1 P1", "{inclusiveofallsolicitorsreasons}"), "If no, give reasons",
     kAdvice, {"If no, give reasons:"}},
    {Forms("Claim1 P1", "Yes {7}   No {8}", "Claim1A P1", "Yes {5}   No {6}"),
     "Is this the final bill on this certificate?",
     kAdvice, {"Is this the final bill on this certificate?"}},

    // Page 2: the case dates, the outcome and the late submission.
    {One("Claim1 P2", "{issueofproceedingsdate}"), "Date proceedings issued",
     kCaseInfo, {"Date of issue of proceedings:"}},
    {One("Claim1 P2", "{dateoffinalworkdate}"), "Date of final work, excluding bill preparation",
     kCaseInfo, {"Date of final work on the case, excluding bill preparation:"}},
    {One("Claim1 P2", "{nameofcourt}"), "Name(s) of court(s) or proposed court",
     kCaseInfo, {"Name(s) of court(s) or proposed court:"}},
    {One("Claim1 P2", "{emergencycertificatedate}"), "Date of emergency certificate",
     kCaseInfo, {"Date of issue of emergency certificate:"}},
    {One("Claim1 P2", "{substantivecertificatedate}"), "Date of substantive certificate",
     kCaseInfo, {"Date of issue of substantive certificate:"}},
    {One("Claim1A P2", "{issueofproceedingsdate}"), "Date proceedings issued",
     kOutcome, {"Issue of Proceedings:"}},
    {One("Claim1A P2", "{emergencycertificatedate}"), "Date of emergency certificate",
     kOutcome, {"Date of issue of emergency certificate:"}},
    {One("Claim1A P2", "{substantivecertificatedate}"), "Date of substantive certificate",
     kOutcome, {"Date of issue of substantive certificate:"}},
    {Forms("Claim1 P2", "{g}", "Claim1A P2", "{1}"), "Stage case ended",
     kOutcome, {"1) At what stage did case end?"}},
    {Forms("Claim1 P2", "{h}", "Claim1A P2", "{2}"), "How case ended",
     kOutcome, {"2) How did case end?"}},
    {Forms("Claim1 P2", "{i}", "Claim1A P2", "{3}"), "Result",
     kOutcome, {"3) What was the result?"}},
    {Forms("Claim1 P2", "{j}", "Claim1A P2", "{4}"), "ADR",
     kOutcome, {"4) Was ADR proposed or used?"}},
    {Forms("Claim1 P2", "{k}", "Claim1A P2", "{5}"), "Public benefits",
     kOutcome, {"5) Were significant wider public benefits achieved?"}},
    {One("Claim1A P2", "{dateoffinalorder}"), "Date of final order",
     kOutcome, {"Date of Final Order:"}},
    {Forms("Claim1 P2", "{l} Costs   {m} Damages   {n} Property",
           "Claim1A P2", "{6} Costs   {7} Damages   {8} Property"),
     "Which, if any, of these were awarded?",
     kOutcome, {"Indicate which, if any, of the following were awarded:", "Costs:", "Damages:",
                "Property:"}},
    {Forms("Claim1 P2", "Yes {q}   No {r}", "Claim1A P2", "Yes {b}   No {c}"),
     "Was a wasted costs order made?",
     kOutcome, {"Was a wasted costs order made?"}},
    {One("Claim1 P2", "{date}"), "Date", kLate, {"Date:"}},
    {One("Claim1 P2", "{explanation}"), "Explanation for late submission",
     kLate, {"Explanation:"}},

    // The details of the case and of the enhancement, above their boxes.
    {Forms("Claim1 P3", "{detailsofcase}", "Claim1A P9", "{detailsofcase}"),
     "Give a brief summary of the case, the issues and the work done. Continue on a separate "
     "sheet if necessary.",
     kWork, {"Give details of the case, including any factors in support of time spent in "
             "attendance and preparation:"}},
    {One("Claim1 P3", "{detailsofenhancement}"),
     "If an enhanced rate or uplift is sought, state the percentage sought and give full "
     "reasons. Continue on a separate sheet if necessary.",
     kWork, {"If you are seeking an enhanced rate or uplift, state percentage sought and give "
             "full reasons:"}},

    // Claim1A page 3: the nature of the proceedings and the care and supervision scheme.
    {One("Claim1A P3", "{1} Care and supervision\n{2} Other public law children\n"
                       "{3} Private law children\n{4} Finance\n{5} Domestic abuse"),
     "Type of proceedings",
     kNature, {"Care and supervision proceedings:", "Other public law children case:",
               "Private law children case:", "Finance case:", "Domestic Abuse case:"}},
    {One("Claim1A P3", "Yes {6}   No {7}"), "Have any other providers acted in this matter?",
     kNature, {"Have any other providers acted in this matter?"}},
    {One("Claim1A P3", "Yes {8}   No {9}"), "Is a half fee claimed on a change of solicitor?",
     kNature, {"Is this a change of solicitor half fee?"}},
    {One("Claim1A P3", "{detailsofcase}"),
     "Details of the case: give a brief summary of the proceedings and the work done. Continue "
     "on a separate sheet if necessary.",
     kNature, {"Give details of the case, including any factors in support of time spent in "
               "attendance and preparation:"}},
    {Forms("Claim1A P3", "{caspc}", "Claim1A P4", "{plpc}"),
     "Profit costs excl. advocacy and enhancement (£)",
     kActual, {"Profit Costs (exc adv & enh):"}},
    {Forms("Claim1A P3", "{caspcv}", "Claim1A P4", "{plpcv}"), "VAT on profit costs (£)",
     kActual, {"Profit Costs VAT:"}},
    {One("Claim1A P3", "{a} Midlands   {b} North   {c} South   {d} Wales"),
     "In which region are you based?",
     kActual, {"In which region are you based?", "Midlands:", "North:", "South:", "Wales:"}},
    {One("Claim1A P3", "{e} A child   {f} A parent   {g} A joined party"), "Client",
     kActual, {"Is your client:", "A Child:", "A Parent:", "Joined:"}},
    {One("Claim1A P3", "{h} One client   {i} Two or more clients"), "Acting for",
     kActual, {"How many are you acting for?", "1:", "2 or More:"}},
    {Forms("Claim1A P3", "{j} High Court Judge   {k} District or Circuit Judge\n"
                         "{l} Lay Justices or Clerks",
           "Claim1A P4", "{5} High Court Judge   {6} District or Circuit Judge\n"
                         "{7} Lay Justices or Clerks"),
     "In front of whom did the case finish?",
     kActual, {"In front of whom did case finish?", "High Court Judge:",
               "District or Circuit Judge:", "Lay Justices or Clerks:"}},

    // Claim1A page 4: the private law scheme.
    {One("Claim1A P4", "{1} London   {2} Outside London"), "In which region are you based?",
     kActual, {"In which region are you based?", "London:", "Non-London:"}},
    {One("Claim1A P4", "Yes {3}   No {4}"),
     "Have you made a previous claim for payment on account in these proceedings?",
     kActual, {"Have you made a previous claim for payment on account in these proceedings?"}},
    {One("Claim1A P4", "Yes {8}   No {9}"), "Is a settlement fee claimed?",
     kActual, {"Are you claiming a settlement fee?"}},
    {One("Claim1A P4", "{a} Level 3   {b} Level 4   {c} Enforcement"), "Levels of work",
     kActual, {"Which levels of work did you undertake?", "Level 3:", "Level 4", "Enforcement:"}},
    {One("Claim1A P4", "{workatalllevelsreasons}"),
     "Reasons for not undertaking work at all levels",
     kActual, {"If you did not undertake work at all levels covered by your certificate, please "
               "explain why:"}},
    {One("Claim1A P4", "Yes {d}   No {e}"), "Is this an exceptional case?",
     kActual, {"Is this an Exceptional Case?"}},
    {One("Claim1A P4", "{fixedfee}"), "Fixed fee", kActual, {"What fixed fee would apply?"}},

    // Counsel's fees: Yes says that every outstanding claim of counsel has been paid.
    {Forms("Claim1 P4", "Yes {1}   No {2}", "Claim1A P5", "Yes {1}   No {2}"),
     "Have all outstanding claims for payment by counsel been paid by LAA?",
     kCounsel, {"Have all outstanding claims for payment by counsel been paid by LAA?"}},

    // The experts.
    {Forms("Claim1 P6", "(Y/N)", "Claim1A P6", "(Y/N)"), "Prior auth",
     kExpert, {"Prior Authority Obtained:"}},
    {Forms("Claim1 P6", "Yes {1}   No {2}", "Claim1A P6", "Yes {1}   No {2}"),
     "In a dispute about children, are you satisfied that the experts used meet the Ministry of "
     "Justice standards for experts in England and Wales?",
     kDisbursements, {"If these are proceedings involving a dispute about children, are you "
                      "satisfied that the experts used meet the Ministry of Justice standards for "
                      "experts in England and Wales?"}},
    {Forms("Claim1 P6", "{expertsmeetmojstandardreasons}",
           "Claim1A P6", "{expertsmeetmojstandardreasons}"),
     "If not, give the reasons",
     kDisbursements, {"If no, give reasons:"}},

    // The Family Advocacy Scheme's hearings: two column headings, and the heading "FDR" read
    // by the line above the table.
    {One("Claim1A P8", "Type of judge"), "", kFAS, {"Type of Judge:"}},
    {One("Claim1A P8", "One row for each hearing. FDR: whether the hearing was interim, a FAM or "
                       "an FDR. Amounts in pounds; the total of a hearing excludes VAT."), "",
     kFAS, {"Interim / FAM or FDR:"}},
    {One("Claim1A P8", "Minutes spent"), "", kFAS, {"Actual Time Spent (mins):"}},

    // The costs awarded and the monies.
    {CostsAwarded("{precertcosts}"), "Pre-certificate costs (£)",
     kAwarded, {"Pre-certificate costs awarded:"}},
    {CostsAwarded("{duringcertlsc}"),
     "Costs during the certificate at legal aid prescribed rates (£)",
     kAwarded, {"During certificate costs awarded (legal aid prescribed rates):"}},
    {CostsAwarded("{duringcertmr}"), "Costs during the certificate at market rates (£)",
     kAwarded, {"During certificate costs awarded (Market Rates):"}},
    {One("Claim1A P12", "{totalcosts}"), "Total costs awarded (£)",
     kAwarded, {"Total costs awarded:"}},
    {CostsAwarded("Yes {1}   No {2}"), "Is legal help or advice in the pre-certificate costs?",
     kAwarded, {"Are legal advice and assistance, and/or Legal Help costs included in the "
                "pre-certificate costs Awarded?"}},
    {CostsAwarded("{lhipccamount}"), "If yes, the amount included (£)",
     kAwarded, {"If yes, tell us the amount:"}},
    {CostsAwarded("{interest}"), "Interest on all costs (£)",
     kAwarded, {"Interest on all costs:"}},
    {CostsAwarded("{dateinterestcommenced}"), "Date interest commenced or commences",
     kAwarded, {"Date interest commenced or commences:"}},
    {CostsAwarded("{interestbreakdown}"), "Breakdown of interest",
     kAwarded, {"Please provide a breakdown where interest has been calculated:"}},
    {CostsAwarded("{rcvrdtodate}"), "Amount recovered to date (£)",
     kAwarded, {"Amount recovered to date:"}},
    {CostsAwarded("{dateorderserved}"), "Date the order was served",
     kAwarded, {"Date order was served:"}},
    {CostsAwarded("{addressofservice}"), "Address of service",
     kAwarded, {"Address of service:"}},
    {CostsAwarded("Yes {3}   No {4}"), "Does the court order require leave to enforce?",
     kAwarded, {"Does the court order say leave of the court is required before enforcement can "
                "take place?"}},
    {CostsAwarded("Yes {5}   No {6}"), "Has the court determined the debtor's means?",
     kAwarded, {"Has a determination of the debtor's means been undertaken by the court?"}},
    {CostsAwarded("{detmamount}"), "Amount of the determination (£)",
     kAwarded, {"If yes, give the amount:"}},
    {CostsAwarded("Yes {7}   No {8}"), "Has the debtor made an offer?",
     kAwarded, {"Has any offer been made by the debtor?"}},
    {CostsAwarded("{offerbydebtordetails}"), "Details of the offer",
     kAwarded, {"If so, give details:"}},
    {One("Claim1 P9", "{value}"), "Value of the money or property awarded (£)",
     kMonies, {"Value of award:"}},
    {One("Claim1 P9", "{dmrcvrdtodate}"), "Amount recovered to date (£)",
     kMonies, {"Amount recovered to date:"}},

    // The debtor.
    {Debtor("{title}"), "Title", kDebtor, {"Title:"}},
    {Debtor("{initials}"), "Initials", kDebtor, {"Initials:"}},
    {Debtor("{surnameororganisation}"), "Surname or name of organisation",
     kDebtor, {"Surname or Organisation:"}},
    {Debtor("{firstname}"), "First name", kDebtor, {"First Name:"}},
    {Debtor("{dateofbirth}"), "Date of birth", kDebtor, {"Date of Birth:"}},
    {Debtor("{nationalinsurancenumber}"), "National Insurance number",
     kDebtor, {"National Insurance no:"}},
    {Debtor("{address}"), "Address", kDebtor, {"Address:"}},
    {Debtor("{phonework}"), "Telephone (work)", kDebtor, {"Phone (Work):"}},
    {Debtor("{phonehome}"), "Telephone (home)", kDebtor, {"Phone (Home):"}},
    {Debtor("{mobile}"), "Mobile", kDebtor, {"Mobile:"}},
    {Debtor("{fax}"), "Fax", kDebtor, {"Fax:"}},
    {Debtor("{email}"), "Email", kDebtor, {"Email Address:"}},
    {Debtor("{solicitorsfirmname}"), "Debtor's solicitors", kDebtor, {"Solicitor's firm name:"}},
    {Debtor("{1} Employed   {2} Self-employed   {3} Unemployed"), "Employment",
     kDebtor, {"Is the debtor:", "Employed:", "Self-Employed:", "Unemployed:"}},
    {Debtor("{job}"), "Occupation", kDebtor, {"Job:"}},
    {Debtor("{employersname}"), "Employer's name", kDebtor, {"Employer's name:"}},
    {Debtor("{employersaddress}"), "Employer's address", kDebtor, {"Address:"}},
    {Debtor("{assets}"), "Assets", kDebtor, {"Debtor's Assets:"}},
    {Debtor("{debtorsincome}"), "Debtor's income (£)", kDebtor, {"Debtor's income:"}},
    {Debtor("Yes {4}   No {5}"), "Was the debtor legally aided?",
     kDebtor, {"Was the debtor legally aided?"}},
    {Debtor("{casereference}"), "Debtor's case reference", kDebtor, {"Case reference:"}},
    {Debtor("{information}"), "Further information", kDebtor, {"Information:"}},
};
// clang-format on

docx::SheetContent Template(const std::string& name) {
    return docx::ReadContent(std::filesystem::path(QX3_TEMPLATES_DIR) / (name + ".docx"))
        .sheets.at(0);
}

bool HasLine(const std::string& text, const std::string& line) {
    return text == line || ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// Whether the label stands beside its answer: in the cell before it in its row, in the cell
// above it in its column, before it in one paragraph, or as the paragraph just above the box
// that holds it. Without a label the answer is a line of a cell or paragraph of its own.
bool PrintedTogether(const docx::SheetContent& sheet, const std::string& label,
                     const std::string& answer) {
    const auto& blocks = sheet.blocks;
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (!blocks[b].isTable) {
            const std::string& text = blocks[b].paragraph.text;
            if (label.empty() ? HasLine(text, answer) : text == label + " " + answer)
                return true;
            if (!label.empty() && text == label && b + 1 < blocks.size() && blocks[b + 1].isTable &&
                !blocks[b + 1].table.rows.empty() &&
                blocks[b + 1].table.rows[0].at(0).Text() == answer)
                return true;
            continue;
        }
        const auto& rows = blocks[b].table.rows;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const std::string text = rows[r][c].Text();
                if (label.empty()) {
                    if (HasLine(text, answer))
                        return true;
                    continue;
                }
                if (text != label)
                    continue;
                if (c + 1 < rows[r].size() && rows[r][c + 1].Text() == answer)
                    return true;
                if (r + 1 < rows.size() && c < rows[r + 1].size() &&
                    rows[r + 1][c].Text() == answer)
                    return true;
            }
    }
    return false;
}

class PrintedQuestionsTest : public SectionEditorTest {
protected:
    // The texts of an editor's labels, the window made once.
    const std::set<std::string>& Shown(Window editor) {
        auto found = m_shown.find(editor);
        if (found != m_shown.end())
            return found->second;
        std::set<std::string>& texts = m_shown[editor];
        const std::unique_ptr<QWidget> window = editor();
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts.insert(label->text().toStdString());
        return texts;
    }

private:
    std::map<Window, std::set<std::string>> m_shown;
};

TEST_F(PrintedQuestionsTest, EachLabelStandsBesideItsAnswerAndTheEditorAsksItsQuestion) {
    std::map<std::string, docx::SheetContent> sheets;
    for (const Question& q : kQuestions) {
        const std::string what = q.label.empty() ? q.printed.front().second : q.label;
        SCOPED_TRACE(what);
        for (const auto& [name, answer] : q.printed) {
            if (!sheets.count(name))
                sheets.emplace(name, Template(name));
            EXPECT_TRUE(PrintedTogether(sheets.at(name), q.label, answer))
                << name << " does not print \"" << q.label << "\" beside \"" << answer << "\"";
        }
        const std::set<std::string>& shown = Shown(q.editor);
        for (const std::string& text : q.asked)
            EXPECT_TRUE(shown.count(text)) << "the editor does not ask \"" << text << "\"";
    }
}

TEST_F(PrintedQuestionsTest, EveryTickAndCodeOfBothFormsIsInTheTable) {
    // A tick or an outcome code added to a page without its row here would print unchecked.
    static const std::regex shortTag(R"(\{[0-9a-z]{1,2}\})");
    for (const auto& entry : std::filesystem::directory_iterator(QX3_TEMPLATES_DIR)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Claim1", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        for (const std::string& text : Template(name).Texts())
            for (auto it = std::sregex_iterator(text.begin(), text.end(), shortTag);
                 it != std::sregex_iterator(); ++it) {
                const std::string tag = it->str();
                if (tag == "{or}")
                    continue;
                bool listed = false;
                for (const Question& q : kQuestions)
                    for (const auto& [where, answer] : q.printed)
                        listed = listed || (where == name && answer.find(tag) != std::string::npos);
                EXPECT_TRUE(listed) << tag;
            }
    }
}

} // namespace
} // namespace qx3::test
