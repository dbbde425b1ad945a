// The editors of the details of work, counsel's outstanding claims, the monies awarded, the
// costs awarded, the debtor and the nature of proceedings. Each table lists the fields in the
// record's order, which is the order of copying and of the focus.
#include "Navigation.h"
#include "SectionEditors.h"

// The getter and setter of a property of the editor's record (`Record` in each function).
#define QX3_ACCESSORS(Name) &Record::Name, &Record::Set##Name

namespace qx3 {
namespace {

// Second argument of InFrame, beside the frame's object name. Details of Work pairs it with frame
// bxClaim1 for the enhancement field.
const QString kClaim1Only = QStringLiteral("Claim1 Only");
// Paired with frame bxClaim1A in Details of Costs Awarded, where only the total costs awarded sits
// in that frame.
const QString kClaim1AOnly = QStringLiteral("Claim1A Only");
// Column indices for the two-column editors. Debtor's Details passes the literals 0, 1 and 2
// instead, because it lays out three columns from row 8.
constexpr int kLeft = 0, kRight = 1;

} // namespace

// The tables keep each field on its own line or two, as laid out by hand.
// clang-format off
const SectionEditorSpec& DetailsOfWorkEditor() {
    using Record = clsQX3DetailsOfWork;
    // A function-local static built by an immediately invoked lambda is initialised once, on the
    // first call, and lives to the end of the program. That lets SectionEditorSpecs hand out its
    // address and the dispatcher's opener keep it.
    static const SectionEditorSpec spec = [] {
        // Ties every Bind below to the record that clsQX3Form::DetailsOfWork yields. Each Bind
        // combines that with the record's getter and setter from QX3_ACCESSORS.
        const SectionOf<Record> s(&clsQX3Form::DetailsOfWork);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmDetailsOfWork");
        // RegisterSectionEditors registers this editor's opener under this key.
        e.key = SectionKey::DetailsOfWork;
        // A chained assignment gives the title, the header caption and the frame caption the same
        // text.
        e.title = e.headerCaption = e.frameCaption =
            QStringLiteral("Details of Work Being Claimed");
        e.subCaption = QStringLiteral("Enter details of the work being claimed");
        // Sizes are in twips, 1440 to the inch, so 10680 by 6405 is about 7.4 by 4.4 inches.
        e.widthTwips = 10680;
        e.heightTwips = 6405;
        // Both fields put their caption above a four-line box (Above, MultiLine(4)) with spell
        // check and OverRun. They differ in allowance (770 and 710) and in that the second sits in
        // frame bxClaim1 with the kClaim1Only text. They take rows 1 and 3.
        e.fields = {
            TextField("txtDetailsOfCase",
                      "Give details of the case, including any factors in support of time spent "
                      "in attendance and preparation:",
                      s.Bind(QX3_ACCESSORS(DetailsOfCase)))
                .Allowance(770).MultiLine(4).SpellCheck().OverRun().Above().Row(1),
            TextField("txtDetailsOfEnhancement",
                      "If you are seeking an enhanced rate or uplift, state percentage sought "
                      "and give full reasons:",
                      s.Bind(QX3_ACCESSORS(DetailsOfEnhancement)))
                .Allowance(710).MultiLine(4).SpellCheck().OverRun().Above()
                .InFrame("bxClaim1", kClaim1Only).Row(3),
        };
        // The finished spec is returned into the static, so this lambda runs only once.
        return e;
    }();
    // Every call returns a reference to the same object.
    return spec;
}

const SectionEditorSpec& CounselOutstandingClaimsEditor() {
    using Record = clsQX3CounselOutstandingClms;
    static const SectionEditorSpec spec = [] {
        // Binds to clsQX3Form::CounselOutstandingClaims and its record type, the same way as in
        // Details of Work.
        const SectionOf<Record> s(&clsQX3Form::CounselOutstandingClaims);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmCounselOutstandingClaims");
        e.key = SectionKey::CounselOutstandingClaims;
        // All three captions share one text, as in Details of Work.
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Counsel Outstanding Claims");
        e.subCaption = QStringLiteral("Enter details of counsel outstanding claims");
        // 7725 by 3255 twips; this editor has a single row of fields.
        e.widthTwips = 7725;
        e.heightTwips = 3255;
        // The Yes and No boxes share row 1 and the group name passed to Exclusive. Only the Yes
        // box carries the Question text, which serves the whole row.
        e.fields = {
            TickField("chkOutstandingClaimsYes", "Yes:",
                      s.Bind(QX3_ACCESSORS(OutstandingClaimsYes)))
                .Question("Have all outstanding claims for payment by counsel been paid by LAA?")
                .Exclusive("OutstandingClaims").Row(1),
            TickField("chkOutstandingClaimsNo", "No:", s.Bind(QX3_ACCESSORS(OutstandingClaimsNo)))
                .Exclusive("OutstandingClaims").Row(1),
        };
        return e;
    }();
    return spec;
}

const SectionEditorSpec& DetailsOfMoniesEditor() {
    using Record = clsQX3DetailsOfMonies;
    static const SectionEditorSpec spec = [] {
        // Binds to clsQX3Form::DetailsOfMonies.
        const SectionOf<Record> s(&clsQX3Form::DetailsOfMonies);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmDetailsOfMonies");
        e.key = SectionKey::DetailsOfMonies;
        // Only the title and frame are chained here, because the header caption has its own
        // shorter text on the next line.
        e.title = e.frameCaption = QStringLiteral("Details of Monies / Property Awarded");
        e.headerCaption = QStringLiteral("Details of Monies Awarded");
        e.subCaption = QStringLiteral("Enter details of monies or property awarded");
        e.widthTwips = 7785;
        e.heightTwips = 2880;
        // Two amount fields side by side on row 1; neither sets Allowance, MultiLine or Column.
        e.fields = {
            AmountField("txtValue", "Value of award:", s.Bind(QX3_ACCESSORS(Value))).Row(1),
            AmountField("txtAmountRecovered", "Amount recovered to date:",
                        s.Bind(QX3_ACCESSORS(AmountRecovered)))
                .Row(1),
        };
        return e;
    }();
    return spec;
}

const SectionEditorSpec& DetailsOfCostsAwardedEditor() {
    using Record = clsQX3DetailsOfCostsAwarded;
    static const SectionEditorSpec spec = [] {
        // Binds to clsQX3Form::DetailsOfCostsAwarded.
        const SectionOf<Record> s(&clsQX3Form::DetailsOfCostsAwarded);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmDetailsOfCostsAwarded");
        e.key = SectionKey::DetailsOfCostsAwarded;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Details of Costs Awarded");
        e.subCaption = QStringLiteral("Enter details of the costs awarded");
        // 10200 by 7800 twips, the tallest editor in this file.
        e.widthTwips = 10200;
        e.heightTwips = 7800;
        // The only editor in this file that sets columnDivider; its fields use Column(kLeft) and
        // Column(kRight).
        e.columnDivider = true;
        // Row numbers restart in each column: the left runs 1 to 9 and the right 1 to 8. The left
        // column is listed first, so copying and focus go down the left before the right. Each
        // Yes/No pair shares a row and an Exclusive group name. An "If yes" amount or detail field
        // follows on the next row. Only the total costs awarded goes into frame bxClaim1A.
        e.fields = {
            AmountField("txtPreCertificateCosts", "Pre-certificate costs awarded:",
                        s.Bind(QX3_ACCESSORS(PreCertificateCosts)))
                .Column(kLeft).Row(1),
            AmountField("txtDuringCertificateCostsLSC",
                        "During certificate costs awarded (legal aid prescribed rates):",
                        s.Bind(QX3_ACCESSORS(DuringCertificateCostsLSC)))
                .Column(kLeft).Row(2),
            AmountField("txtDuringCertificateCostsMarketRates",
                        "During certificate costs awarded (Market Rates):",
                        s.Bind(QX3_ACCESSORS(DuringCertificateCostsMarketRates)))
                .Column(kLeft).Row(3),
            AmountField("txtTotalCostsAwarded", "Total costs awarded:",
                        s.Bind(QX3_ACCESSORS(TotalCostsAwarded)))
                .InFrame("bxClaim1A", kClaim1AOnly).Column(kLeft).Row(4),
            TickField("chkLegalHelpInPreCertificateCostsYes", "Yes:",
                      s.Bind(QX3_ACCESSORS(LegalHelpInPreCertificateCostsYes)))
                .Question("Are legal advice and assistance, and/or Legal Help costs included in "
                          "the pre-certificate costs Awarded?")
                .Exclusive("LegalHelpInPreCertificateCosts").Column(kLeft).Row(5),
            TickField("chkLegalHelpInPreCertificateCostsNo", "No:",
                      s.Bind(QX3_ACCESSORS(LegalHelpInPreCertificateCostsNo)))
                .Exclusive("LegalHelpInPreCertificateCosts").Column(kLeft).Row(5),
            AmountField("txtLegalHelpInPreCertificateCostsAmount", "If yes, tell us the amount:",
                        s.Bind(QX3_ACCESSORS(LegalHelpInPreCertificateCostsAmount)))
                .Column(kLeft).Row(6),
            AmountField("txtInterestOnAllCosts", "Interest on all costs:",
                        s.Bind(QX3_ACCESSORS(InterestOnAllCosts)))
                .Column(kLeft).Row(7),
            DateField("txtDateInterestCommenced", "Date interest commenced or commences:",
                      s.Bind(QX3_ACCESSORS(DateInterestCommenced)))
                .Column(kLeft).Row(8),
            TextField("txtInterestBreakdown",
                      "Please provide a breakdown where interest has been calculated:",
                      s.Bind(QX3_ACCESSORS(InterestBreakdown)))
                .Allowance(60).MultiLine(3).SpellCheck().Above().Column(kLeft).Row(9),
            AmountField("txtAmountRecoveredToDate", "Amount recovered to date:",
                        s.Bind(QX3_ACCESSORS(AmountRecoveredToDate)))
                .Column(kRight).Row(1),
            DateField("txtDateOrderServed", "Date order was served:",
                      s.Bind(QX3_ACCESSORS(DateOrderServed)))
                .Column(kRight).Row(2),
            TextField("txtAddressOfService", "Address of service:",
                      s.Bind(QX3_ACCESSORS(AddressOfService)))
                .Allowance(75).MultiLine(2).Above().Column(kRight).Row(3),
            TickField("chkLeaveYes", "Yes:", s.Bind(QX3_ACCESSORS(LeaveYes)))
                .Question("Does the court order say leave of the court is required before "
                          "enforcement can take place?")
                .Exclusive("Leave").Column(kRight).Row(4),
            TickField("chkLeaveNo", "No:", s.Bind(QX3_ACCESSORS(LeaveNo)))
                .Exclusive("Leave").Column(kRight).Row(4),
            TickField("chkDeterminationYes", "Yes:", s.Bind(QX3_ACCESSORS(DeterminationYes)))
                .Question("Has a determination of the debtor's means been undertaken by the court?")
                .Exclusive("Determination").Column(kRight).Row(5),
            TickField("chkDeterminationNo", "No:", s.Bind(QX3_ACCESSORS(DeterminationNo)))
                .Exclusive("Determination").Column(kRight).Row(5),
            AmountField("txtDeterminationAmount", "If yes, give the amount:",
                        s.Bind(QX3_ACCESSORS(DeterminationAmount)))
                .Column(kRight).Row(6),
            TickField("chkOfferByDebtorYes", "Yes:", s.Bind(QX3_ACCESSORS(OfferByDebtorYes)))
                .Question("Has any offer been made by the debtor?")
                .Exclusive("OfferByDebtor").Column(kRight).Row(7),
            TickField("chkOfferByDebtorNo", "No:", s.Bind(QX3_ACCESSORS(OfferByDebtorNo)))
                .Exclusive("OfferByDebtor").Column(kRight).Row(7),
            TextField("txtOfferByDebtorDetails", "If so, give details:",
                      s.Bind(QX3_ACCESSORS(OfferByDebtorDetails)))
                .Allowance(85).MultiLine(3).SpellCheck().Above().Column(kRight).Row(8),
        };
        // Returned into the static spec once, as in the other editors.
        return e;
    }();
    return spec;
}

const SectionEditorSpec& DebtorsDetailsEditor() {
    using Record = clsQX3DebtorsDetails;
    static const SectionEditorSpec spec = [] {
        // Binds to clsQX3Form::DebtorsDetails.
        const SectionOf<Record> s(&clsQX3Form::DebtorsDetails);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmDebtorsDetails");
        e.key = SectionKey::DebtorsDetails;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Debtor's Details");
        e.subCaption = QStringLiteral("Enter details of debtor");
        // 11655 twips, the widest editor in this file. It fits four fields on row 4 and three
        // columns from row 8. Rows 1 to 7 set no Column.
        e.widthTwips = 11655;
        // Row 8 starts the three columns: the assets in column 0; the income, the legal-aid Yes/No
        // and the case reference in column 1 down to row 10; the information in column 2. The
        // record's property UnEmployed keeps its own capitalisation in the binding.
        e.heightTwips = 7695;
        // No exclusive groups here: every tick box is saved as it is shown.
        e.fields = {
            TextField("txtTitle", "Title:", s.Bind(QX3_ACCESSORS(Title))).Allowance(9).Row(1),
            TextField("txtInitials", "Initials:", s.Bind(QX3_ACCESSORS(Initials)))
                .Allowance(9).Row(1),
            TextField("txtSurnameOrOrganisation", "Surname or Organisation:",
                      s.Bind(QX3_ACCESSORS(SurnameOrOrganisation)))
                .Allowance(25).Row(1),
            TextField("txtFirstName", "First Name:", s.Bind(QX3_ACCESSORS(FirstName)))
                .Allowance(25).Row(2),
            DateField("txtDateOfBirth", "Date of Birth:", s.Bind(QX3_ACCESSORS(DateOfBirth)))
                .Row(2),
            TextField("txtNationalInsuranceNumber", "National Insurance no:",
                      s.Bind(QX3_ACCESSORS(NationalInsuranceNumber)))
                .Allowance(50).Row(2),
            TextField("txtAddress", "Address:", s.Bind(QX3_ACCESSORS(Address)))
                .Allowance(60).MultiLine(3).Row(3),
            TextField("txtPhoneWork", "Phone (Work):", s.Bind(QX3_ACCESSORS(PhoneWork)))
                .Allowance(27).Row(4),
            TextField("txtPhoneHome", "Phone (Home):", s.Bind(QX3_ACCESSORS(PhoneHome)))
                .Allowance(27).Row(4),
            TextField("txtMobile", "Mobile:", s.Bind(QX3_ACCESSORS(Mobile))).Allowance(30).Row(4),
            TextField("txtFax", "Fax:", s.Bind(QX3_ACCESSORS(Fax))).Allowance(30).Row(4),
            TextField("txtEmail", "Email Address:", s.Bind(QX3_ACCESSORS(Email)))
                .Allowance(55).Row(5),
            TextField("txtSolicitorsFirmName", "Solicitor's firm name:",
                      s.Bind(QX3_ACCESSORS(SolicitorsFirmName)))
                .Allowance(51).Row(5),
            TickField("chkEmployed", "Employed:", s.Bind(QX3_ACCESSORS(Employed)))
                .Question("Is the debtor:").Row(6),
            TickField("chkSelfEmployed", "Self-Employed:", s.Bind(QX3_ACCESSORS(SelfEmployed)))
                .Row(6),
            TickField("chkUnemployed", "Unemployed:", s.Bind(QX3_ACCESSORS(UnEmployed))).Row(6),
            TextField("txtJob", "Job:", s.Bind(QX3_ACCESSORS(Job))).Allowance(65).Row(6),
            TextField("txtEmployersName", "Employer's name:", s.Bind(QX3_ACCESSORS(EmployersName)))
                .Allowance(55).Row(7),
            TextField("txtEmployersAddress", "Address:", s.Bind(QX3_ACCESSORS(EmployersAddress)))
                .Allowance(55).MultiLine(3).Row(7),
            TextField("txtAssets", "Debtor's Assets:", s.Bind(QX3_ACCESSORS(Assets)))
                .Allowance(330).MultiLine(6).SpellCheck().Column(0).Row(8),
            AmountField("txtDebtorsIncome", "Debtor's income:", s.Bind(QX3_ACCESSORS(DebtorsIncome)))
                .Column(1).Row(8),
            TickField("chkDebtorCLSFundedYes", "Yes:", s.Bind(QX3_ACCESSORS(DebtorCLSFundedYes)))
                .Question("Was the debtor legally aided?").Column(1).Row(9),
            TickField("chkDebtorCLSFundedNo", "No:", s.Bind(QX3_ACCESSORS(DebtorCLSFundedNo)))
                .Column(1).Row(9),
            TextField("txtCaseReference", "Case reference:", s.Bind(QX3_ACCESSORS(CaseReference)))
                .Allowance(45).Column(1).Row(10),
            TextField("txtInformation", "Information:", s.Bind(QX3_ACCESSORS(Information)))
                .Allowance(820).MultiLine(6).SpellCheck().Above().Column(2).Row(8),
        };
        // Returned into the static spec once, as in the other editors.
        return e;
    }();
    return spec;
}

const SectionEditorSpec& NatureOfProceedingsEditor() {
    using Record = clsQX3NatureOfProceedings;
    static const SectionEditorSpec spec = [] {
        // Binds to clsQX3Form::NatureOfProceedings.
        const SectionOf<Record> s(&clsQX3Form::NatureOfProceedings);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmNatureOfProceedings");
        e.key = SectionKey::NatureOfProceedings;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Nature of Proceedings");
        e.subCaption = QStringLiteral("Enter details of the nature of proceedings");
        // 10440 by 7440 twips.
        e.widthTwips = 10440;
        e.heightTwips = 7440;
        // The only editor in this file that sets saveShortcut or cancelBeforeSwitcher; the others
        // leave both at their defaults.
        e.saveShortcut = false;
        e.cancelBeforeSwitcher = true;
        // The details box spans row 1 with a smaller allowance (570) and more lines (5) than the
        // same-named field in Details of Work. The five case-type ticks fill the left column on
        // rows 2 to 6 and share no Exclusive group, so several can be ticked. The two Yes/No pairs
        // go in the right column on rows 7 and 8.
        e.fields = {
            TextField("txtDetailsOfCase",
                      "Give details of the case, including any factors in support of time spent "
                      "in attendance and preparation:",
                      s.Bind(QX3_ACCESSORS(DetailsOfCase)))
                .Allowance(570).MultiLine(5).SpellCheck().OverRun().Above().Row(1),
            TickField("chkCareAndSupervision", "Care and supervision proceedings:",
                      s.Bind(QX3_ACCESSORS(CareAndSupervision)))
                .Column(kLeft).Row(2),
            // The record's property is spelled so, as is its stored element.
            TickField("chkOtherPublicLawChildren", "Other public law children case:",
                      s.Bind(QX3_ACCESSORS(OtherPubicLawChildren)))
                .Column(kLeft).Row(3),
            TickField("chkPrivateLawChildren", "Private law children case:",
                      s.Bind(QX3_ACCESSORS(PrivateLawChildren)))
                .Column(kLeft).Row(4),
            TickField("chkFinance", "Finance case:", s.Bind(QX3_ACCESSORS(Finance)))
                .Column(kLeft).Row(5),
            TickField("chkDomesticAbuse", "Domestic Abuse case:",
                      s.Bind(QX3_ACCESSORS(DomesticAbuse)))
                .Column(kLeft).Row(6),
            TickField("chkOtherProvidersYes", "Yes:", s.Bind(QX3_ACCESSORS(OtherProvidersYes)))
                .Question("Have any other providers acted in this matter?")
                .Exclusive("OtherProviders").Column(kRight).Row(7),
            TickField("chkOtherProvidersNo", "No:", s.Bind(QX3_ACCESSORS(OtherProvidersNo)))
                .Exclusive("OtherProviders").Column(kRight).Row(7),
            TickField("chkChangeOfSolicitorHalfFeeYes", "Yes:",
                      s.Bind(QX3_ACCESSORS(ChangeOfSolicitorHalfFeeYes)))
                .Question("Is this a change of solicitor half fee?")
                .Exclusive("ChangeOfSolicitorHalfFee").Column(kRight).Row(8),
            TickField("chkChangeOfSolicitorHalfFeeNo", "No:",
                      s.Bind(QX3_ACCESSORS(ChangeOfSolicitorHalfFeeNo)))
                .Exclusive("ChangeOfSolicitorHalfFee").Column(kRight).Row(8),
        };
        // Returned into the static spec once, as in the other editors.
        return e;
    }();
    return spec;
}

// clang-format on

} // namespace qx3
