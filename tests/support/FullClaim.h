/*
 * Fills one claim with every section, list and page set, in an order the links between lists need.
 * The form type is set first, then all thirteen pages and the single sections reached through the
 * claim's accessors. The lists follow: three fee-earner groups, each with one member that points
 * at its group's id; one enhancement; three counsel; `items` schedule items; `items`/4
 * disbursements, `items`/5 expert invoices and `items`/6 joint instructions; and, for any form but
 * "Claim1", `items`/3 FAS items. Items and fees refer to fee earners and counsel by 1-based
 * position and by unique id, so those must exist before them.
 */
#pragma once
// A claim as a firm would send it: something in every section and every list, every page
// included, for either form. `items` schedule-of-time items, and lists that grow with them, so
// that the tables and the additional information run onto continuation sheets.
#include <string>

#include "clsQX3Form.h"

namespace qx3::test {

inline void FillFullClaim(clsQX3Form& claim, const std::string& formType, int items = 60) {
    claim.SetFormType(formType);
    // Decides only whether the FAS list is filled below; every other section is filled for both
    // forms.
    const bool claim1 = formType == "Claim1";
    // Calls each of the thirteen page setters through a member-function pointer, so no page is
    // left out of the rendered claim.
    for (auto setter :
         {&clsQX3Form::SetIncludePage1, &clsQX3Form::SetIncludePage2, &clsQX3Form::SetIncludePage3,
          &clsQX3Form::SetIncludePage4, &clsQX3Form::SetIncludePage5, &clsQX3Form::SetIncludePage6,
          &clsQX3Form::SetIncludePage7, &clsQX3Form::SetIncludePage8, &clsQX3Form::SetIncludePage9,
          &clsQX3Form::SetIncludePage10, &clsQX3Form::SetIncludePage11,
          &clsQX3Form::SetIncludePage12, &clsQX3Form::SetIncludePage13})
        (claim.*setter)(true);
    claim.SetVAT(true);
    claim.SetVATRate("17.5");
    claim.SetStageNumber("2");
    claim.SetTypeOfCase("Family: care proceedings");
    claim.SetCostsAssessedByCourt(true);
    claim.SetIncludePanelMembershipContSheet(true);
    claim.SetExpertsMeetMOJStandardNo(true);
    claim.SetExpertsMeetMOJStandardReasons(
        "The independent social worker was instructed at short notice by order of the court and "
        "no expert meeting the standard was available within the timetable set by the judge.");

    // Each accessor's result is kept once and used for every field of its section.
    const auto client = claim.ClientDetails();
    client->SetCaseReferenceNumber("PB/2023/04417");
    client->SetTitle("Ms");
    client->SetFirstName("Siobhan");
    client->SetSurname("O'Donnell-Whitfield");
    client->SetDateOfBirth("14/03/85");
    // Multi-line values separate their lines with "\r\n", as here and in the addresses below.
    client->SetMoreThan1Certificate("PB/2023/04418\r\nPB/2023/04419");
    const auto firm = claim.SolicitorDetails();
    firm->SetAccountNumber("2K417T");
    firm->SetRollNumber("188204");
    firm->SetNameOfFirm("Harcourt, Bell & Amadi LLP");
    firm->SetCaseReference("HBA/SOD/0417");
    firm->SetContactNameForEnquiries("Priya Raman");
    firm->SetTelephoneForEnquiries("0113 496 0731");
    firm->SetEmailForEnquiries("p.raman@harcourtbell.example");
    const auto advice = claim.PreviousAdvice();
    advice->SetLegalHelpYes(true);
    advice->SetTotalCostsIncurred("1245.60");
    advice->SetDateLegalHelpFormSigned("02/05/23");
    advice->SetInclusiveOfAllSolicitorsNo(true);
    advice->SetInclusiveOfAllSolicitorsReasons("A previous firm acted until June 2023.");
    advice->SetFurtherClaimsNo(true);
    const auto info = claim.CaseInformation();
    info->SetIssueOfProceedingsDate("11/07/23");
    info->SetDateOfFinalWorkDate("29/02/24");
    info->SetNameOfCourt("Leeds Family Court");
    info->SetEmergencyCertificateDate("10/07/23");
    info->SetSubstantiveCertificateDate("01/08/23");
    const auto outcome = claim.OutcomeOfCase();
    outcome->SetIssueOfProceedingsDate("11/07/23");
    outcome->SetEmergencyCertificateDate("10/07/23");
    outcome->SetSubstantiveCertificateDate("01/08/23");
    outcome->SetStageOfCaseEnd(3);
    outcome->SetHowDidCaseEnd(2);
    outcome->SetResult(1);
    outcome->SetADRProposed(1);
    outcome->SetPublicBenefitsAchieved(1);
    outcome->SetDateOfFinalOrder("26/02/24");
    outcome->SetCosts(true);
    outcome->SetWastedCostsOrderNo(true);
    // The explanation is one sentence repeated twelve times, whatever `items` is, so it is long
    // regardless of the list sizes.
    std::string explanation;
    for (int i = 0; i < 12; ++i)
        explanation += "The final order was not sealed by the court until several weeks after the "
                       "hearing, and the bill could not be drawn before it was received. ";
    claim.LateSubmission()->SetdDate("15/04/24");
    claim.LateSubmission()->SetExplanation(explanation);
    const auto nature = claim.NatureOfProceedings();
    nature->SetDetailsOfCase(
        "Public law proceedings under section 31 concerning two children; the mother is the "
        "client. Interim care orders were made and renewed; the final hearing lasted three days.");
    nature->SetCareAndSupervision(true);
    nature->SetOtherProvidersNo(true);
    nature->SetChangeOfSolicitorHalfFeeNo(true);
    const auto costs = claim.ActualCostsIncurred();
    costs->SetCareAndSupervisionProfitCosts("3150.00");
    costs->SetCareAndSupervisionProfitCostsVAT("551.25");
    costs->SetCareAndSupervisionNorth(true);
    costs->SetCareAndSupervisionAParent(true);
    costs->SetCareAndSupervisionActing1(true);
    costs->SetCareAndSupervisionCourtCounty(true);
    costs->SetPrivateLawProfitCosts("820.00");
    costs->SetPrivateLawProfitCostsVAT("143.50");
    costs->SetPrivateLawNonLondon(true);
    costs->SetPrivateLawPreviousClaimNo(true);
    costs->SetPrivateLawCourtCounty(true);
    costs->SetPrivateLawSettlementFeeNo(true);
    costs->SetPrivateLawLevel3(true);
    costs->SetPrivateLawWorkAtAllLevelsReasons(
        "The matter settled before the final hearing, so level 4 work was not needed.");
    costs->SetExceptionalCaseNo(true);
    costs->SetFixedFee("1175.00");
    const auto work = claim.DetailsOfWork();
    std::string details;
    for (int i = 0; i < 10; ++i)
        details += "Attendances on the client, the local authority and the guardian; preparation "
                   "of statements and a chronology; three days of final hearing. ";
    work->SetDetailsOfCase(details);
    work->SetDetailsOfEnhancement(
        "The client has a learning disability and needed an intermediary at every meeting.");
    claim.CounselOutstandingClaims()->SetOutstandingClaimsNo(true);
    const auto monies = claim.DetailsOfMonies();
    monies->SetValue("0");
    monies->SetAmountRecovered("0");
    const auto awarded = claim.DetailsOfCostsAwarded();
    awarded->SetPreCertificateCosts("450.00");
    awarded->SetDuringCertificateCostsLSC("2750.00");
    awarded->SetDuringCertificateCostsMarketRates("3900.00");
    awarded->SetTotalCostsAwarded("7100.00");
    awarded->SetLegalHelpInPreCertificateCostsNo(true);
    awarded->SetInterestOnAllCosts("84.22");
    awarded->SetDateInterestCommenced("01/03/24");
    awarded->SetInterestBreakdown("8% a year on 7,100.00 for 54 days");
    awarded->SetAmountRecoveredToDate("1000.00");
    awarded->SetDateOrderServed("05/03/24");
    awarded->SetAddressOfService("12 Mill Lane\r\nHorsforth\r\nLeeds LS18 4AB");
    awarded->SetLeaveNo(true);
    awarded->SetDeterminationNo(true);
    awarded->SetOfferByDebtorYes(true);
    awarded->SetOfferByDebtorDetails("50.00 a month from April 2024.");
    const auto debtor = claim.DebtorsDetails();
    debtor->SetTitle("Mr");
    debtor->SetInitials("G R");
    debtor->SetSurnameOrOrganisation("Whitfield");
    debtor->SetFirstName("Gareth");
    debtor->SetDateOfBirth("02/11/81");
    debtor->SetNationalInsuranceNumber("QQ 12 34 56 C");
    debtor->SetAddress("12 Mill Lane\r\nHorsforth\r\nLeeds LS18 4AB");
    debtor->SetMobile("07700 900417");
    debtor->SetEmail("g.whitfield@example.net");
    debtor->SetEmployed(true);
    debtor->SetJob("Warehouse supervisor");
    debtor->SetEmployersName("Aire Valley Logistics Ltd");
    debtor->SetEmployersAddress("Unit 4, Kirkstall Road, Leeds LS4 2AZ");
    debtor->SetAssets("A car worth about 4,000.00");
    debtor->SetDebtorsIncome("2150.00");
    debtor->SetDebtorCLSFundedNo(true);
    debtor->SetCaseReference("LS23C00417");
    debtor->SetInformation("Pays maintenance for two other children.");

    // Fee earners in three groups; the trainees' letters and calls make the communications.
    const char* const groups[][3] = {
        {"PT", "Partner", "171.25"}, {"AS", "Associate", "142.50"}, {"TR", "Trainee", "88.00"}};
    const char* const commsRates[][3] = {
        {"4.10", "3.55", "6.30"}, {"3.60", "3.20", "5.40"}, {"2.20", "1.95", "3.35"}};
    for (int g = 0; g < 3; ++g) {
        const auto group = claim.AddFeeEarnerGroup();
        group->SetReference(groups[g][0]);
        group->SetName(groups[g][1]);
        group->SetHourlyRate(groups[g][2]);
        group->SetAdvocacyRate("95.00");
        group->SetCounselRate("60.00");
        group->SetTravelAndWaitingRate("40.00");
        group->SetCallsRate(commsRates[g][0]);
        group->SetLettersInRate(commsRates[g][1]);
        group->SetLettersOutRate(commsRates[g][2]);
        // Only the first group has enhanced rates, for both time and communications.
        group->SetEnhance(g == 0);
        group->SetEnhanceComms(g == 0);
        group->SetEnhancementRate("15");
        const auto member = claim.AddFeeEarner();
        member->SetReference(std::string(groups[g][0]) + "1");
        member->SetGroupUniqueID(group->UniqueID());
        // With g = 0, 1, 2 the members get calls 12, 17, 0; letters in 20, 23, 0; letters out 31,
        // 0, 33, so each count is zero for exactly one member.
        member->SetCalls(g == 2 ? 0 : 12 + 5 * g); // two groups of calls: both have rows
        member->SetLettersIn(g == 2 ? 0 : 20 + 3 * g);
        member->SetLettersOut(g == 1 ? 0 : 31 + g);
    }
    // Added before the schedule items and the communications, which both store this enhancement's
    // unique id.
    const auto enhancement = claim.AddEnhancement();
    enhancement->SetName("Complexity of the care proceedings");
    enhancement->SetRate("25");
    // Links the letters-out enhancement to the one enhancement above by its id, so the flag and
    // the id must be set together.
    claim.Communications()->SetEnhanceLettersOut(true);
    claim.Communications()->SetLettersOutEnhancementUniqueID(enhancement->UniqueID());

    const char* const counsel[][2] = {{"1A001K", "Ms Adaeze Okafor"},
                                      {"2B417M", "Mr Tom Hesketh QC"},
                                      {"3C220P", "Miss Ruth Lam"}};
    // Three counsel are added here because disbursements below look them up as Counsel(1..3).
    for (const auto& c : counsel) {
        const auto item = claim.AddCounsel();
        item->SetAccountNumber(c[0]);
        item->SetName(c[1]);
        item->SetVAT(true);
    }
    static const char* const descriptions[] = {
        "Attendance on client at office to take instructions on the local authority's threshold "
        "document and discuss her response statement in detail",
        "Preparing the client's response to threshold",
        "Telephone attendance on the children's guardian about contact arrangements",
        "Perusal of the bundle for the case management hearing, including the parenting "
        "assessment, the police disclosure and the health visitor's records",
        "", // an item without a description leaves a gap in the numbers
        "Travel to Leeds Family Court and waiting for the hearing to be called on"};
    // Item i takes description, code, travel and advocacy from the same position i % 6, so the
    // empty description always comes with code "HEA" and advocacy set.
    for (int i = 0; i < items; ++i) {
        const auto item = claim.AddScheduleOfTimeItem();
        // Fee earners rotate 1, 2, 3, 1, ...; FeeEarner is 1-based and needs the three members
        // added above.
        item->SetFeeEarnerUniqueID(claim.FeeEarner(1 + i % 3)->UniqueID());
        // The day cycles 1..28 and the month advances every 28 items, without zero padding: i = 0
        // gives "1/1/23", i = 28 gives "1/2/23", i = 59 gives "4/3/23".
        item->SetdDate(std::to_string(1 + i % 28) + "/" + std::to_string(1 + (i / 28) % 12) +
                       "/23");
        static const char* const codes[] = {"ACL", "PRE", "ATE", "DOC", "HEA", "TRV"};
        item->SetCode(codes[i % 6]);
        item->SetDescription(descriptions[i % 6]);
        // One item in five is 01:12 and the rest 00:18; with the default 60 items, twelve are
        // long.
        item->SetTTime(i % 5 == 0 ? "01:12" : "00:18");
        item->SetTravel(i % 6 == 5);
        item->SetAdvocacy(i % 6 == 4);
        // Every item stores the enhancement's id, but only every fourth one is marked to be
        // included in enhancements.
        item->SetIncludeInEnhancements(i % 4 == 0);
        item->SetEnhancementUniqueID(enhancement->UniqueID());
    }
    // Integer division: 60 items give 15 disbursements, and fewer than 4 items give none.
    for (int i = 0; i < items / 4; ++i) {
        const auto fee = claim.AddDisbursement();
        // Every third disbursement is counsel's. With 60 items these are i = 0, 3, 6, 9, 12, going
        // to counsel 1, 2, 3, 1, 2 and dated "10/09/23", "13/09/23", "16/09/23", "10/09/23",
        // "13/09/23".
        const bool isCounsel = i % 3 == 0;
        fee->SetCounsel(isCounsel);
        if (isCounsel) {
            fee->SetCounselUniqueID(claim.Counsel(1 + (i / 3) % 3)->UniqueID());
            fee->SetDateOfWork("1" + std::to_string(i % 9) + "/09/23");
            fee->SetDescription("Brief fee for the hearing");
            fee->SetAmount("650.00");
            fee->SetVAT("113.75");
        } else {
            // Non-counsel disbursements alternate by parity: odd i is the court fee with no VAT,
            // even i is copying with VAT.
            fee->SetDescription(i % 2 ? "Court fee on the application" : "Copying the bundle");
            fee->SetAmount(i % 2 ? "215.00" : "38.40");
            fee->SetVAT(i % 2 ? "0" : "6.72");
        }
    }
    // Invoices alternate between the two expert groups, and prior authority is missing for every
    // third one (i % 3 == 0).
    for (int i = 0; i < items / 5; ++i) {
        const auto expert = claim.AddExpertInvoice();
        expert->SetExpertGroup(i % 2 ? "Medical" : "Social work");
        expert->SetExpertType(i % 2 ? "Consultant psychiatrist" : "Independent social worker");
        expert->SetPriorAuthorityObtained(i % 3 != 0);
        expert->SetPreparationHourlyRate("108.00");
        expert->SetTotalPrepCost("1296.00");
        expert->SetCourtAttendanceHourlyRate("108.00");
        expert->SetTotalCourtCost(i % 2 ? "324.00" : "0.00");
        expert->SetTravelTimeCosts("54.00");
        expert->SetOtherCosts("12.50");
        expert->SetNetAmount(i % 2 ? "1686.50" : "1362.50");
        expert->SetVATAmount(i % 2 ? "295.14" : "238.44");
    }
    for (int i = 0; i < items / 6; ++i) {
        const auto joint = claim.AddJointInstruction();
        joint->SetExpertType(i % 2 ? "Consultant psychiatrist" : "Independent social worker");
        joint->SetPartyName(i % 2 ? "Leeds City Council" : "The children's guardian");
        joint->SetSolicitor(i % 2 ? "Leeds City Council Legal Services" : "Sagar & Co");
        // References run from "PB/2023/04400" upward by i, so each joint instruction's reference
        // is distinct.
        joint->SetCertificateReference("PB/2023/0" + std::to_string(4400 + i));
        joint->SetPercentApportioned(i % 2 ? "33" : "50");
    }
    // FAS items are added only to forms other than "Claim1"; with 60 items that is 20 of them.
    if (!claim1)
        for (int i = 0; i < items / 3; ++i) {
            const auto fas = claim.AddFASItem();
            fas->SetdDate(std::to_string(1 + i % 28) + "/10/23");
            fas->SetLevelOfCourt(i % 2 ? "County" : "Family Proceedings");
            fas->SetFDR(i % 4 == 0 ? "Y" : "N");
            // Actual time stays in 90..149 minutes, and hearing units cycle 1, 2, 3.
            fas->SetActualTimeSpent(90 + i % 60);
            fas->SetHearingUnits(1 + i % 3);
            fas->SetRateForUnits("105.00");
            // Optional FAS amounts are left as empty strings on most rows, so both filled and
            // empty cells appear: bolt-ons on every fifth row, bundle payments every seventh,
            // travel every sixth, VAT on odd rows.
            fas->SetBoltOnClaimed(i % 5 == 0 ? "20" : "");
            fas->SetBoltOnDescription(i % 5 == 0 ? "Interpreter needed throughout" : "");
            fas->SetCourtBundlePayment(i % 7 == 0 ? "82.00" : "");
            fas->SetSettlementFee("");
            fas->SetExceptionalTravel(i % 6 == 0 ? "46.80" : "");
            fas->SetExceptionalTravelDistance(i % 6 == 0 ? "52 miles" : "");
            fas->SetExceptionalTravelReason(i % 6 == 0 ? "Hearing moved to Bradford" : "");
            fas->SetVATForFAS(i % 2 ? "18.38" : "");
        }
    // These three calls run only after every list above is complete, so they work on the finished
    // schedule items, additional information and disbursements.
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();
    claim.SeparateCounselAndNonCounselDisbursements();
}

} // namespace qx3::test
