// The editors of the client, the solicitor, previous advice, case information, the outcome of
// the case and late submission. Each table lists the fields in the record's order, which is the
// order of copying and of the focus.
#include "Navigation.h"
#include "SectionEditors.h"
#include "mdOutcomesCollections.h"

// The getter and setter of a property of the editor's record (`Record` in each function).
#define QX3_ACCESSORS(Name) &Record::Name, &Record::Set##Name

namespace qx3 {
namespace {

// Captions for inner frames. Adjacent fields that name the same frame share one captioned box.
const QString kClaim1Only = QStringLiteral("Claim1 Only");
const QString kClaim1AOnly = QStringLiteral("Claim1A Only");

// The wrapped function is called only when a window builds its list, not when the spec is made.
// The stored value of a choice field is the entry's position in that list, so the collection's
// order decides what each stored number means.
std::function<QStringList()> Options(OutcomeCollection (*collection)()) {
    return [collection] {
        QStringList entries;
        // Each std::string entry is converted with QString::fromStdString, which reads it as
        // UTF-8.
        for (const std::string& entry : collection())
            entries << QString::fromStdString(entry);
        return entries;
    };
}

} // namespace

// The tables keep each field on its own line or two, as laid out by hand.
// clang-format off
const SectionEditorSpec& ClientDetailsEditor() {
    using Record = clsQX3ClientDetails;
    // Built once, on the first call. Each later call returns the same spec.
    static const SectionEditorSpec spec = [] {
        // Every s.Bind below reaches the record that clsQX3Form::ClientDetails gives for the
        // current claim.
        const SectionOf<Record> s(&clsQX3Form::ClientDetails);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmClientDetails");
        e.key = SectionKey::ClientDetails;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Client Details");
        e.subCaption = QStringLiteral("Enter details of the client");
        // Twips exclude the menu bar. An 8280-wide window gets a main frame 8280 - 240 = 8040
        // twips wide.
        e.widthTwips = 8280;
        e.heightTwips = 6120;
        // Title, First Name and Surname share row 2 and stand side by side. Each text box
        // stretches, so the labels keep one line. MultiLine(5) makes the box 315 + 4 * 210 = 1155
        // twips high. Above() with a field alone in its row stacks the label over the box.
        e.fields = {
            TextField("txtCaseReferenceNumber", "Our Case Reference Number:",
                      s.Bind(QX3_ACCESSORS(CaseReferenceNumber))).Allowance(30).Row(1),
            TextField("txtTitle", "Title:", s.Bind(QX3_ACCESSORS(Title))).Allowance(7).Row(2),
            TextField("txtFirstName", "First Name:", s.Bind(QX3_ACCESSORS(FirstName)))
                .Allowance(7).Row(2),
            TextField("txtSurname", "Surname:", s.Bind(QX3_ACCESSORS(Surname)))
                .Allowance(17).Row(2),
            DateField("txtDateOfBirth", "Date of Birth:", s.Bind(QX3_ACCESSORS(DateOfBirth)))
                .Row(3),
            TextField("txtMoreThan1Certificate",
                      "Does this claim cover more than one certificate? If so, give the other "
                      "case reference numbers and the percentage apportionments between the "
                      "cases:",
                      s.Bind(QX3_ACCESSORS(MoreThan1Certificate)))
                .Allowance(130).MultiLine(5).SpellCheck().Above().Row(4),
        };
        // Copied once into the static spec.
        return e;
    }();
    return spec;
}

// Same pattern for the solicitor record, with no frames or ticks.
const SectionEditorSpec& SolicitorDetailsEditor() {
    using Record = clsQX3SolicitorDetails;
    static const SectionEditorSpec spec = [] {
        const SectionOf<Record> s(&clsQX3Form::SolicitorDetails);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmSolicitorDetails");
        e.key = SectionKey::SolicitorDetails;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Solicitor Details");
        e.subCaption = QStringLiteral("Enter details of the solicitor");
        e.widthTwips = 8280;
        e.heightTwips = 4905;
        // Rows 1 and 4 each pair two text boxes. Both stretch with factor 1, so they split the
        // spare width equally.
        e.fields = {
            TextField("txtAccountNumber", "Account Number:", s.Bind(QX3_ACCESSORS(AccountNumber)))
                .Allowance(7).Row(1),
            TextField("txtRollNumber", "Roll Number:", s.Bind(QX3_ACCESSORS(RollNumber)))
                .Allowance(7).Row(1),
            TextField("txtNameOfFirm", "Name of Firm:", s.Bind(QX3_ACCESSORS(NameOfFirm)))
                .Allowance(42).Row(2),
            TextField("txtCaseReference", "Case Reference:", s.Bind(QX3_ACCESSORS(CaseReference)))
                .Allowance(40).Row(3),
            TextField("txtContactNameForEnquiries", "Contact Name for Enquiries:",
                      s.Bind(QX3_ACCESSORS(ContactNameForEnquiries)))
                .Allowance(35).Row(4),
            TextField("txtTelephoneForEnquiries", "Tel. No:",
                      s.Bind(QX3_ACCESSORS(TelephoneForEnquiries)))
                .Allowance(17).Row(4),
            TextField("txtEmailForEnquiries", "Email Address for Enquiries:",
                      s.Bind(QX3_ACCESSORS(EmailForEnquiries)))
                .Allowance(35).Row(5),
        };
        return e;
    }();
    return spec;
}

// Same pattern for the previous advice record.
const SectionEditorSpec& PreviousAdviceEditor() {
    using Record = clsQX3PreviousAdvice;
    static const SectionEditorSpec spec = [] {
        const SectionOf<Record> s(&clsQX3Form::PreviousAdvice);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmPreviousAdvice");
        e.key = SectionKey::PreviousAdvice;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Previous Advice");
        e.subCaption = QStringLiteral("Enter details of previous advice and related claims");
        e.widthTwips = 6855;
        e.heightTwips = 6615;
        // Each Yes/No pair shares an exclusive group: ticking one clears the other, but both may
        // be clear. The three adjacent fields on bxClaim1 form one framed box. MultiLine(2) gives
        // a box of 315 + 210 = 525 twips.
        e.fields = {
            TickField("chkLegalHelpYes", "Yes:", s.Bind(QX3_ACCESSORS(LegalHelpYes)))
                .Question("Did your client receive advice under legal help, family help (lower) "
                          "or help with family mediation in this matter?")
                .Exclusive("LegalHelp").Row(1),
            TickField("chkLegalHelpNo", "No:", s.Bind(QX3_ACCESSORS(LegalHelpNo)))
                .Exclusive("LegalHelp").Row(1),
            DateField("txtDateLegalHelpFormSigned", "Date Legal Help form signed:",
                      s.Bind(QX3_ACCESSORS(DateLegalHelpFormSigned)))
                .Row(2),
            AmountField("txtTotalCostsIncurred", "Total costs reported:",
                        s.Bind(QX3_ACCESSORS(TotalCostsIncurred)))
                .Row(3),
            TickField("chkInclusiveOfAllSolicitorsYes", "Yes:",
                      s.Bind(QX3_ACCESSORS(InclusiveOfAllSolicitorsYes)))
                .Question("Does this claim include the costs of all other providers that have "
                          "been instructed?")
                .Exclusive("InclusiveOfAllSolicitors").InFrame("bxClaim1", kClaim1Only).Row(4),
            TickField("chkInclusiveOfAllSolicitorsNo", "No:",
                      s.Bind(QX3_ACCESSORS(InclusiveOfAllSolicitorsNo)))
                .Exclusive("InclusiveOfAllSolicitors").InFrame("bxClaim1", kClaim1Only).Row(4),
            TextField("txtInclusiveOfAllSolicitorsReasons", "If no, give reasons:",
                      s.Bind(QX3_ACCESSORS(InclusiveOfAllSolicitorsReasons)))
                .Allowance(115).MultiLine(2).SpellCheck().InFrame("bxClaim1", kClaim1Only)
                .Row(5),
            TickField("chkFurtherClaimsYes", "Yes:", s.Bind(QX3_ACCESSORS(FurtherClaimsYes)))
                .Question("Is this the final bill on this certificate?")
                .Exclusive("FurtherClaims").Row(6),
            TickField("chkFurtherClaimsNo", "No:", s.Bind(QX3_ACCESSORS(FurtherClaimsNo)))
                .Exclusive("FurtherClaims").Row(6),
        };
        return e;
    }();
    return spec;
}

// Same pattern for the case information record.
const SectionEditorSpec& CaseInformationEditor() {
    using Record = clsQX3CaseInformation;
    static const SectionEditorSpec spec = [] {
        const SectionOf<Record> s(&clsQX3Form::CaseInformation);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmCaseInformation");
        e.key = SectionKey::CaseInformation;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Case Information");
        e.subCaption = QStringLiteral("Enter a description of the case");
        e.widthTwips = 8040;
        e.heightTwips = 5070;
        // Rows holding only a date box have no stretching control, so the label takes the spare
        // width and the fixed-width date box sits at the right edge.
        e.fields = {
            DateField("txtIssueOfProceedingsDate", "Date of issue of proceedings:",
                      s.Bind(QX3_ACCESSORS(IssueOfProceedingsDate)))
                .Row(1),
            DateField("txtDateOfFinalWorkDate",
                      "Date of final work on the case, excluding bill preparation:",
                      s.Bind(QX3_ACCESSORS(DateOfFinalWorkDate)))
                .Row(2),
            TextField("txtNameOfCourt", "Name(s) of court(s) or proposed court:",
                      s.Bind(QX3_ACCESSORS(NameOfCourt)))
                .Allowance(30).Row(3),
            DateField("txtEmergencyCertificateDate", "Date of issue of emergency certificate:",
                      s.Bind(QX3_ACCESSORS(EmergencyCertificateDate)))
                .Row(4),
            DateField("txtSubstantiveCertificateDate", "Date of issue of substantive certificate:",
                      s.Bind(QX3_ACCESSORS(SubstantiveCertificateDate)))
                .Row(5),
        };
        return e;
    }();
    return spec;
}

// Same pattern for the outcome record, with frames lined up with the lists.
const SectionEditorSpec& OutcomeOfCaseEditor() {
    using Record = clsQX3OutcomeOfCase;
    static const SectionEditorSpec spec = [] {
        const SectionOf<Record> s(&clsQX3Form::OutcomeOfCase);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmOutcomeOfCase");
        e.key = SectionKey::OutcomeOfCase;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Outcome of Case");
        e.subCaption = QStringLiteral("Enter details of outcome of the case");
        e.widthTwips = 10920;
        e.heightTwips = 8655;
        // Frames placed directly in the main frame are indented by a third of its inner width, and
        // each choice label gets that width, so frames and lists start at the same x.
        e.framesInLineWithLists = true;
        // Rows 1 to 3 form one bxClaim1A frame, and row 9 forms a separate oFrame1 with the same
        // caption. Costs, Damages and Property share no exclusive group, so any combination may be
        // ticked. Each choice stores the position of its entry in the collection.
        e.fields = {
            DateField("txtIssueOfProceedingsDate", "Issue of Proceedings:",
                      s.Bind(QX3_ACCESSORS(IssueOfProceedingsDate)))
                .InFrame("bxClaim1A", kClaim1AOnly).Row(1),
            DateField("txtEmergencyCertificateDate", "Date of issue of emergency certificate:",
                      s.Bind(QX3_ACCESSORS(EmergencyCertificateDate)))
                .InFrame("bxClaim1A", kClaim1AOnly).Row(2),
            DateField("txtSubstantiveCertificateDate", "Date of issue of substantive certificate:",
                      s.Bind(QX3_ACCESSORS(SubstantiveCertificateDate)))
                .InFrame("bxClaim1A", kClaim1AOnly).Row(3),
            ChoiceField("cmbStageOfCaseEnd", "1) At what stage did case end?",
                        s.Bind(QX3_ACCESSORS(StageOfCaseEnd)), Options(StageOfCaseEndCollection))
                .Row(4),
            ChoiceField("cmbHowDidCaseEnd", "2) How did case end?",
                        s.Bind(QX3_ACCESSORS(HowDidCaseEnd)), Options(HowDidCaseEndCollection))
                .Row(5),
            ChoiceField("cmbResult", "3) What was the result?", s.Bind(QX3_ACCESSORS(Result)),
                        Options(ResultCollection))
                .Row(6),
            ChoiceField("cmbADRProposed", "4) Was ADR proposed or used?",
                        s.Bind(QX3_ACCESSORS(ADRProposed)), Options(ADRProposedCollection))
                .Row(7),
            ChoiceField("cmbPublicBenefitsAchieved",
                        "5) Were significant wider public benefits achieved?",
                        s.Bind(QX3_ACCESSORS(PublicBenefitsAchieved)),
                        Options(PublicBenefitsAchievedCollection))
                .Row(8),
            DateField("txtDateOfFinalOrder", "Date of Final Order:",
                      s.Bind(QX3_ACCESSORS(DateOfFinalOrder)))
                .InFrame("oFrame1", kClaim1AOnly).Row(9),
            TickField("chkCosts", "Costs:", s.Bind(QX3_ACCESSORS(Costs)))
                .Question("Indicate which, if any, of the following were awarded:").Row(10),
            TickField("chkDamages", "Damages:", s.Bind(QX3_ACCESSORS(Damages))).Row(10),
            TickField("chkProperty", "Property:", s.Bind(QX3_ACCESSORS(Property))).Row(10),
            TickField("chkWastedCostsOrderYes", "Yes:", s.Bind(QX3_ACCESSORS(WastedCostsOrderYes)))
                .Question("Was a wasted costs order made?").Exclusive("WastedCostsOrder").Row(11),
            TickField("chkWastedCostsOrderNo", "No:", s.Bind(QX3_ACCESSORS(WastedCostsOrderNo)))
                .Exclusive("WastedCostsOrder").Row(11),
        };
        return e;
    }();
    return spec;
}

// Same pattern for the late submission record.
const SectionEditorSpec& LateSubmissionEditor() {
    using Record = clsQX3LateSubmission;
    static const SectionEditorSpec spec = [] {
        const SectionOf<Record> s(&clsQX3Form::LateSubmission);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmLateSubmission");
        e.key = SectionKey::LateSubmission;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Late Submission");
        e.subCaption = QStringLiteral("Enter details of late submission");
        e.widthTwips = 8280;
        e.heightTwips = 4920;
        // The date binds to the record's dDate accessors. MultiLine(6) gives a box of 315 + 5 *
        // 210 = 1365 twips.
        e.fields = {
            DateField("txtDate", "Date:", s.Bind(QX3_ACCESSORS(dDate))).Row(1),
            TextField("txtExplanation", "Explanation:", s.Bind(QX3_ACCESSORS(Explanation)))
                .Allowance(400).MultiLine(6).SpellCheck().OverRun().Row(2),
        };
        // Copied once into the static spec.
        return e;
    }();
    return spec;
}

// clang-format on

} // namespace qx3
