#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Resources.h"
#include "XmlDom.h"
#include "clsQX3ActualCostsIncurred.h"
#include "clsQX3CaseInformation.h"
#include "clsQX3ClientDetails.h"
#include "clsQX3Communications.h"
#include "clsQX3CounselOutstandingClms.h"
#include "clsQX3DebtorsDetails.h"
#include "clsQX3DetailsOfCostsAwarded.h"
#include "clsQX3DetailsOfMonies.h"
#include "clsQX3DetailsOfWork.h"
#include "clsQX3LateSubmission.h"
#include "clsQX3NatureOfProceedings.h"
#include "clsQX3OutcomeOfCase.h"
#include "clsQX3PreviousAdvice.h"
#include "clsQX3SolicitorDetails.h"

using namespace qx3;

namespace {

// ---- The section table: every property of every record, as stored files know it ----

using Value = std::variant<std::string, bool, std::int32_t>;
enum class Form { Text, Flag, Count };

struct Property {
    std::string name;
    std::string element;
    Form form;
    std::function<Value(const clsQX3Record&)> get;
    std::function<void(clsQX3Record&, const Value&)> set;
};

struct Section {
    std::string element;
    std::function<std::unique_ptr<clsQX3Record>()> make;
    std::vector<Property> properties; // in template order
    std::vector<std::string> unread;  // template children that no property reads, after them
};

template <class R, class T, class S>
Property MakeProperty(std::string name, std::string element, T (R::*get)() const,
                      void (R::*set)(S)) {
    const Form form = std::is_same_v<T, std::string> ? Form::Text
                      : std::is_same_v<T, bool>      ? Form::Flag
                                                     : Form::Count;
    return {std::move(name), std::move(element), form,
            [get](const clsQX3Record& r) { return Value((static_cast<const R&>(r).*get)()); },
            [set](clsQX3Record& r, const Value& v) { (static_cast<R&>(r).*set)(std::get<T>(v)); }};
}

#define P(Name, element) MakeProperty(#Name, element, &R::Name, &R::Set##Name)

template <class R>
Section Make(std::string element, std::vector<Property> properties,
             std::vector<std::string> unread = {}) {
    return {std::move(element), [] { return std::make_unique<R>(); }, std::move(properties),
            std::move(unread)};
}

const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = [] {
        std::vector<Section> s;
        {
            using R = clsQX3ClientDetails;
            std::vector<Property> p{
                P(CaseReferenceNumber, "casereferencenumber"),
                P(Title, "title"),
                P(FirstName, "firstname"),
                P(Surname, "surname"),
                P(DateOfBirth, "dateofbirth"),
                P(MoreThan1Certificate, "morethan1certificate"),
            };
            s.push_back(Make<R>("clientdetails", std::move(p)));
        }
        {
            using R = clsQX3SolicitorDetails;
            std::vector<Property> p{
                P(AccountNumber, "accountnumber"),
                P(RollNumber, "rollnumber"),
                P(NameOfFirm, "nameoffirm"),
                P(CaseReference, "casereference"),
                P(ContactNameForEnquiries, "contactnameforenquiries"),
                P(TelephoneForEnquiries, "telephoneforenquiries"),
                P(EmailForEnquiries, "emailforenquiries"),
            };
            s.push_back(Make<R>("solicitordetails", std::move(p)));
        }
        {
            using R = clsQX3PreviousAdvice;
            // Template order: the total costs stand before the date the form was signed.
            std::vector<Property> p{
                P(LegalHelpYes, "legalhelpyes"),
                P(LegalHelpNo, "legalhelpno"),
                P(TotalCostsIncurred, "totalcostsincurred"),
                P(DateLegalHelpFormSigned, "datelegalhelpformsigned"),
                P(InclusiveOfAllSolicitorsYes, "inclusiveofallsolicitorsyes"),
                P(InclusiveOfAllSolicitorsNo, "inclusiveofallsolicitorsno"),
                P(InclusiveOfAllSolicitorsReasons, "inclusiveofallsolicitorsreasons"),
                P(FurtherClaimsYes, "furtherclaimsyes"),
                P(FurtherClaimsNo, "furtherclaimsno"),
            };
            s.push_back(Make<R>("previousadvice", std::move(p)));
        }
        {
            using R = clsQX3CaseInformation;
            std::vector<Property> p{
                P(IssueOfProceedingsDate, "issueofproceedingsdate"),
                P(DateOfFinalWorkDate, "dateoffinalworkdate"),
                P(NameOfCourt, "nameofcourt"),
                P(EmergencyCertificateDate, "emergencycertificatedate"),
                P(SubstantiveCertificateDate, "substantivecertificatedate"),
            };
            s.push_back(Make<R>("caseinformation", std::move(p)));
        }
        {
            using R = clsQX3OutcomeOfCase;
            std::vector<Property> p{
                P(IssueOfProceedingsDate, "issueofproceedingsdate"),
                P(EmergencyCertificateDate, "emergencycertificatedate"),
                P(SubstantiveCertificateDate, "substantivecertificatedate"),
                P(StageOfCaseEnd, "stageofcaseend"),
                P(HowDidCaseEnd, "howdidcaseend"),
                P(Result, "result"),
                P(ADRProposed, "adrproposed"),
                P(PublicBenefitsAchieved, "publicbenefitsachieved"),
                P(DateOfFinalOrder, "dateoffinalorder"),
                P(Costs, "costs"),
                P(Damages, "damages"),
                P(Property, "property"),
                P(WastedCostsOrderYes, "wastedcostsorderyes"),
                P(WastedCostsOrderNo, "wastedcostsorderno"),
            };
            s.push_back(Make<R>("outcomeofcase", std::move(p)));
        }
        {
            using R = clsQX3LateSubmission;
            std::vector<Property> p{
                P(dDate, "ddate"),
                P(Explanation, "explanation"),
            };
            s.push_back(Make<R>("latesubmission", std::move(p)));
        }
        {
            using R = clsQX3NatureOfProceedings;
            std::vector<Property> p{
                P(DetailsOfCase, "detailsofcase"),
                P(CareAndSupervision, "careandsupervision"),
                P(OtherPubicLawChildren, "otherpubiclawchildren"),
                P(PrivateLawChildren, "privatelawchildren"),
                P(Finance, "finance"),
                P(DomesticAbuse, "domesticabuse"),
                P(OtherProvidersYes, "otherprovidersyes"),
                P(OtherProvidersNo, "otherprovidersno"),
                P(ChangeOfSolicitorHalfFeeYes, "changeofsolicitorhalffeeyes"),
                P(ChangeOfSolicitorHalfFeeNo, "changeofsolicitorhalffeeno"),
            };
            s.push_back(Make<R>("natureofproceedings", std::move(p)));
        }
        {
            using R = clsQX3ActualCostsIncurred;
            std::vector<Property> p{
                P(CareAndSupervisionProfitCosts, "careandsupervisionprofitcosts"),
                P(CareAndSupervisionProfitCostsVAT, "careandsupervisionprofitcostsvat"),
                P(CareAndSupervisionMidlands, "careandsupervisionmidlands"),
                P(CareAndSupervisionNorth, "careandsupervisionnorth"),
                P(CareAndSupervisionSouth, "careandsupervisionsouth"),
                P(CareAndSupervisionWales, "careandsupervisionwales"),
                P(CareAndSupervisionAChild, "careandsupervisionachild"),
                P(CareAndSupervisionAParent, "careandsupervisionaparent"),
                P(CareAndSupervisionJoined, "careandsupervisionjoined"),
                P(CareAndSupervisionActing1, "careandsupervisionacting1"),
                P(CareAndSupervisionActing2OrMore, "careandsupervisionacting2ormore"),
                P(CareAndSupervisionCourtHigh, "careandsupervisioncourthigh"),
                P(CareAndSupervisionCourtCounty, "careandsupervisioncourtcounty"),
                P(CareAndSupervisionCourtFamilyProceeding,
                  "careandsupervisioncourtfamilyproceeding"),
                P(PrivateLawProfitCosts, "privatelawprofitcosts"),
                P(PrivateLawProfitCostsVAT, "privatelawprofitcostsvat"),
                P(PrivateLawLondon, "privatelawlondon"),
                P(PrivateLawNonLondon, "privatelawnonlondon"),
                P(PrivateLawPreviousClaimYes, "privatelawpreviousclaimyes"),
                P(PrivateLawPreviousClaimNo, "privatelawpreviousclaimno"),
                P(PrivateLawCourtHigh, "privatelawcourthigh"),
                P(PrivateLawCourtCounty, "privatelawcourtcounty"),
                P(PrivateLawcourtFamilyProceeding, "privatelawcourtfamilyproceeding"),
                P(PrivateLawSettlementFeeYes, "privatelawsettlementfeeyes"),
                P(PrivateLawSettlementFeeNo, "privatelawsettlementfeeno"),
                P(PrivateLawLevel3, "privatelawlevel3"),
                P(PrivateLawLevel4, "privatelawlevel4"),
                P(PrivateLawEnforcement, "privatelawenforcement"),
                P(PrivateLawWorkAtAllLevelsReasons, "privatelawworkatalllevelsreasons"),
                P(ExceptionalCaseYes, "exceptionalcaseyes"),
                P(ExceptionalCaseNo, "exceptionalcaseno"),
                P(FixedFee, "fixedfee"),
            };
            s.push_back(Make<R>("actualcostsincurred", std::move(p)));
        }
        {
            using R = clsQX3DetailsOfWork;
            std::vector<Property> p{
                P(DetailsOfCase, "detailsofcase"),
                P(DetailsOfEnhancement, "detailsofenhancement"),
            };
            s.push_back(Make<R>("detailsofwork", std::move(p), {"familyproceedings"}));
        }
        {
            using R = clsQX3CounselOutstandingClms;
            std::vector<Property> p{
                P(OutstandingClaimsYes, "outstandingclaimsyes"),
                P(OutstandingClaimsNo, "outstandingclaimsno"),
            };
            s.push_back(Make<R>("counseloutstandingclaims", std::move(p)));
        }
        {
            using R = clsQX3Communications;
            std::vector<Property> p{
                P(EnhanceLettersOut, "enhancelettersout"),
                P(LettersOutEnhancementUniqueID, "lettersoutenhancementuniqueid"),
                P(EnhanceLettersIn, "enhancelettersin"),
                P(LettersInEnhancementUniqueID, "lettersinenhancementuniqueid"),
                P(EnhanceCalls, "enhancecalls"),
                P(CallsEnhancementUniqueID, "callsenhancementuniqueid"),
            };
            s.push_back(Make<R>("communications", std::move(p)));
        }
        {
            using R = clsQX3DetailsOfMonies;
            std::vector<Property> p{
                P(Value, "value"),
                P(AmountRecovered, "amountrecovered"),
            };
            s.push_back(Make<R>("detailsofmonies", std::move(p)));
        }
        {
            using R = clsQX3DetailsOfCostsAwarded;
            std::vector<Property> p{
                P(PreCertificateCosts, "precertificatecosts"),
                P(DuringCertificateCostsLSC, "duringcertificatecostslsc"),
                P(DuringCertificateCostsMarketRates, "duringcertificatecostsmarketrates"),
                P(TotalCostsAwarded, "totalcostsawarded"),
                P(LegalHelpInPreCertificateCostsYes, "legalhelpinprecertificatecostsyes"),
                P(LegalHelpInPreCertificateCostsNo, "legalhelpinprecertificatecostsno"),
                P(LegalHelpInPreCertificateCostsAmount, "legalhelpinprecertificatecostsamount"),
                P(InterestOnAllCosts, "interestonallcosts"),
                P(DateInterestCommenced, "dateinterestcommenced"),
                P(InterestBreakdown, "interestbreakdown"),
                P(AmountRecoveredToDate, "amountrecoveredtodate"),
                P(DateOrderServed, "dateorderserved"),
                P(AddressOfService, "addressofservice"),
                P(LeaveYes, "leaveyes"),
                P(LeaveNo, "leaveno"),
                P(DeterminationYes, "determinationyes"),
                P(DeterminationNo, "determinationno"),
                P(DeterminationAmount, "determinationamount"),
                P(OfferByDebtorYes, "offerbydebtoryes"),
                P(OfferByDebtorNo, "offerbydebtorno"),
                P(OfferByDebtorDetails, "offerbydebtordetails"),
            };
            s.push_back(Make<R>("detailsofcostsawarded", std::move(p)));
        }
        {
            using R = clsQX3DebtorsDetails;
            std::vector<Property> p{
                P(Title, "title"),
                P(Initials, "initials"),
                P(SurnameOrOrganisation, "surnameororganisation"),
                P(FirstName, "firstname"),
                P(DateOfBirth, "dateofbirth"),
                P(NationalInsuranceNumber, "nationalinsurancenumber"),
                P(Address, "address"),
                P(PhoneWork, "phonework"),
                P(PhoneHome, "phonehome"),
                P(Mobile, "mobile"),
                P(Fax, "fax"),
                P(Email, "email"),
                P(SolicitorsFirmName, "solicitorsfirmname"),
                P(Employed, "employed"),
                P(SelfEmployed, "selfemployed"),
                P(UnEmployed, "unemployed"),
                P(Job, "job"),
                P(EmployersName, "employersname"),
                P(EmployersAddress, "employersaddress"),
                P(Assets, "assets"),
                P(DebtorsIncome, "debtorsincome"),
                P(DebtorCLSFundedYes, "debtorclsfundedyes"),
                P(DebtorCLSFundedNo, "debtorclsfundedno"),
                P(CaseReference, "casereference"),
                P(Information, "information"),
            };
            s.push_back(Make<R>("debtorsdetails", std::move(p)));
        }
        return s;
    }();
    return sections;
}

#undef P

const Section& SectionNamed(const std::string& element) {
    for (const Section& s : Sections())
        if (s.element == element)
            return s;
    throw std::logic_error("no section " + element);
}

std::vector<std::string> TemplateChildren(const Section& s) {
    std::vector<std::string> names;
    for (const Property& p : s.properties)
        names.push_back(p.element);
    names.insert(names.end(), s.unread.begin(), s.unread.end());
    return names;
}

// ---- Helpers ----

const std::string& ClaimTemplate() {
    return GetResourceData("xmlQX3Form", kXmlResourceType);
}

XmlElement NewClaim() {
    return XMLLoadElement(ClaimTemplate(), "tvqform");
}

XmlElement ChildOf(const XmlElement& e, const std::string& name) {
    return {e.doc, e.node.child(name.c_str())};
}

std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (const pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

std::string DefaultStored(Form form) {
    return form == Form::Text ? "" : form == Form::Flag ? "False" : "0";
}

Value DefaultValue(Form form) {
    return form == Form::Text ? Value(std::string()) : form == Form::Flag ? Value(false) : Value(0);
}

// A value unlike the default, as stored text and as read back.
std::pair<std::string, Value> OtherValue(Form form, int n) {
    switch (form) {
    case Form::Text:
        return {"v" + std::to_string(n), Value("v" + std::to_string(n))};
    case Form::Flag:
        return {"True", Value(true)};
    case Form::Count:
        return {std::to_string(n), Value(std::int32_t{n})};
    }
    return {};
}

struct Written {
    Value set;
    std::string stored;
    Value read;
};

// CR LF, accented letters, a tab and an acute accent: the tab is stored as a blank, the acute
// accent as an apostrophe, and neither comes back.
const std::string kTyped = "Flat 2\r\nRue de l\xC3\xA9glise, Zo\xC3\xAB\tO\xC2\xB4Neil";
const std::string kStored = "Flat+2%0D%0ARue+de+l%E9glise%2C+Zo%EB+O%27Neil";
const std::string kRead = "Flat 2\r\nRue de l\xC3\xA9glise, Zo\xC3\xAB O'Neil";

std::string Repeat(const std::string& line) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += line;
    return text;
}

std::vector<Written> WrittenSamples(Form form) {
    switch (form) {
    case Form::Text:
        return {{kTyped, kStored, kRead},
                // A long text of many lines, blanks and line breaks included.
                {Repeat("  two  blanks \r\n"), Repeat("++two++blanks+%0D%0A"),
                 Repeat("  two  blanks \r\n")},
                {std::string("1234.50"), "1234%2E50", std::string("1234.50")},
                {std::string("a.b@c.uk"), "a%2Eb%40c%2Euk", std::string("a.b@c.uk")},
                {std::string(), "", std::string()}};
    case Form::Flag:
        return {{true, "True", true}, {false, "False", false}};
    case Form::Count:
        return {{std::int32_t{18}, "18", std::int32_t{18}},
                {std::int32_t{-7}, "-7", std::int32_t{-7}},
                {std::int32_t{0}, "0", std::int32_t{0}}};
    }
    return {};
}

// Stored texts of other makers' writing: templates, hand-edited files.
std::vector<std::pair<std::string, Value>> StoredSamples(Form form) {
    switch (form) {
    case Form::Text:
        return {{"17.50", std::string("17.50")}, {"00%3A00", std::string("00:00")}};
    case Form::Flag:
        return {{"true", true}, {"-1", true}, {"0", false}, {"", false}};
    case Form::Count:
        return {{" 2", 2}, {"2.5", 2}, {"3.5", 4}, {"7abc", 7}, {"", 0}};
    }
    return {};
}

struct Attached {
    XmlElement claim;
    XmlElement section;
    std::unique_ptr<clsQX3Record> record;
};

Attached Attach(const Section& s, XmlElement claim) {
    Attached a{claim, ChildOf(claim, s.element), s.make()};
    a.record->SetXMLNode(a.section);
    return a;
}

// ---- Every property of every record ----

struct PropertyCase {
    const Section* section;
    const Property* property;
    friend std::ostream& operator<<(std::ostream& o, const PropertyCase& c) {
        return o << c.section->element << "." << c.property->name;
    }
};

std::vector<PropertyCase> AllProperties() {
    std::vector<PropertyCase> cases;
    for (const Section& s : Sections())
        for (const Property& p : s.properties)
            cases.push_back({&s, &p});
    return cases;
}

class SectionProperty : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(SectionProperty, ReadsAndWritesOnlyItsOwnElementInItsStoredForm) {
    const Section& s = *GetParam().section;
    const Property& p = *GetParam().property;
    const Attached a = Attach(s, NewClaim());
    // The template is complete, so attaching adds nothing.
    const std::string pristine = XmlSerialize(a.claim.node);
    EXPECT_EQ(pristine, ClaimTemplate());

    const pugi::xml_node child = a.section.node.child(p.element.c_str());
    ASSERT_FALSE(child.empty());
    EXPECT_EQ(ElementText(child), DefaultStored(p.form));
    EXPECT_EQ(p.get(*a.record), DefaultValue(p.form));

    for (const Written& w : WrittenSamples(p.form)) {
        p.set(*a.record, w.set);
        EXPECT_EQ(ElementText(child), w.stored);
        EXPECT_EQ(p.get(*a.record), w.read);
        // Nothing else in the claim moved: not the section's other children, nor elements of
        // the same name in other sections.
        SetElementText(child, DefaultStored(p.form));
        EXPECT_EQ(XmlSerialize(a.claim.node), pristine);
    }
    for (const auto& [stored, read] : StoredSamples(p.form)) {
        SetElementText(child, stored);
        EXPECT_EQ(p.get(*a.record), read) << '"' << stored << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Records, SectionProperty, ::testing::ValuesIn(AllProperties()),
                         [](const auto& test) {
                             return test.param.section->element + "_" + test.param.property->name;
                         });

// ---- Attaching: completion from the template, order, unknown children ----

void PrintTo(const Section* s, std::ostream* os) {
    *os << s->element;
}

class SectionAttach : public ::testing::TestWithParam<const Section*> {};

TEST_P(SectionAttach, CompletesAnEmptySectionInTemplateOrderAndKeepsUnknownChildren) {
    const Section& s = *GetParam();
    const XmlElement claim = NewClaim();
    pugi::xml_node section = claim.node.child(s.element.c_str());
    std::string completed = "<" + s.element + "><futurefield>kept</futurefield>";
    for (const pugi::xml_node child : section.children())
        completed += XmlSerialize(child);
    completed += "</" + s.element + ">";
    while (section.first_child())
        section.remove_child(section.first_child());
    SetElementText(section.append_child("futurefield"), "kept");

    const auto record = s.make();
    record->SetXMLNode({claim.doc, section});
    EXPECT_EQ(record->XMLOutput(), completed);
    for (const Property& p : s.properties)
        EXPECT_EQ(p.get(*record), DefaultValue(p.form)) << p.name;
}

TEST_P(SectionAttach, ReadsChildrenByNameWhateverTheirOrder) {
    const Section& s = *GetParam();
    // A file whose section holds every child in reverse order, each with its own value.
    const XmlElement file = NewClaim();
    XmlElement section = ChildOf(file, s.element);
    for (std::size_t i = 0; i < s.properties.size(); ++i) {
        const Property& p = s.properties[i];
        SetElementText(section.node.child(p.element.c_str()),
                       OtherValue(p.form, static_cast<int>(i) + 1).first);
    }
    for (pugi::xml_node c = section.node.first_child(); c.next_sibling();)
        section.node.prepend_move(c.next_sibling());
    const std::string stored = XmlSerialize(file.node);

    // As when a claim is opened: the record made for the new claim is attached to the file.
    const Attached a = Attach(s, NewClaim());
    a.record->SetXMLNode(section);
    EXPECT_EQ(XmlSerialize(file.node), stored);
    for (std::size_t i = 0; i < s.properties.size(); ++i) {
        const Property& p = s.properties[i];
        EXPECT_EQ(p.get(*a.record), OtherValue(p.form, static_cast<int>(i) + 1).second) << p.name;
    }
    EXPECT_EQ(a.record->XMLNode(), section);
}

std::vector<const Section*> AllSections() {
    std::vector<const Section*> sections;
    for (const Section& s : Sections())
        sections.push_back(&s);
    return sections;
}

INSTANTIATE_TEST_SUITE_P(Records, SectionAttach, ::testing::ValuesIn(AllSections()),
                         [](const auto& test) { return test.param->element; });

// Files written before a section gained children: the missing ones are appended after the last
// child, in template order, with their defaults; what the file has keeps its value and place.
struct MissingCase {
    std::string section;
    std::vector<std::string> missing;
    std::string unknown; // an element the template lacks, placed second
};

TEST(SectionRecords, FilesLackingChildrenGainThemAtTheEnd) {
    const std::vector<MissingCase> cases{
        {"clientdetails", {"dateofbirth"}, ""},
        {"detailsofwork", {"familyproceedings"}, ""},
        // Spelled with the whole word "public", which no file of ours holds.
        {"natureofproceedings", {"otherpubiclawchildren"}, "otherpubliclawchildren"},
        {"actualcostsincurred", {"exceptionalcaseyes", "exceptionalcaseno", "fixedfee"}, ""},
        {"detailsofcostsawarded",
         {"offerbydebtoryes", "offerbydebtorno", "offerbydebtordetails"},
         "futurefield"},
        {"debtorsdetails", {"casereference", "information"}, ""},
        {"debtorsdetails", {"email"}, ""},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.section);
        const Section& s = SectionNamed(c.section);
        const XmlElement claim = NewClaim();
        XmlElement section = ChildOf(claim, s.element);
        std::vector<std::string> expected;
        for (const std::string& name : TemplateChildren(s)) {
            const bool missing =
                std::find(c.missing.begin(), c.missing.end(), name) != c.missing.end();
            if (missing) {
                section.node.remove_child(name.c_str());
            } else {
                expected.push_back(name);
            }
        }
        for (std::size_t i = 0; i < s.properties.size(); ++i) {
            const Property& p = s.properties[i];
            if (pugi::xml_node child = section.node.child(p.element.c_str()))
                SetElementText(child, OtherValue(p.form, static_cast<int>(i) + 1).first);
        }
        if (!c.unknown.empty()) {
            SetElementText(
                section.node.insert_child_after(c.unknown.c_str(), section.node.first_child()),
                "True");
            expected.insert(expected.begin() + 1, c.unknown);
        }
        expected.insert(expected.end(), c.missing.begin(), c.missing.end());

        const auto record = s.make();
        record->SetXMLNode(section);
        EXPECT_EQ(ChildNames(section.node), expected);
        if (!c.unknown.empty()) {
            EXPECT_EQ(ElementText(section.node.child(c.unknown.c_str())), "True");
        }
        for (std::size_t i = 0; i < s.properties.size(); ++i) {
            const Property& p = s.properties[i];
            const bool missing =
                std::find(c.missing.begin(), c.missing.end(), p.element) != c.missing.end();
            EXPECT_EQ(p.get(*record), missing ? DefaultValue(p.form)
                                              : OtherValue(p.form, static_cast<int>(i) + 1).second)
                << p.name;
        }
        // A second attach (the next open of the saved file) adds nothing more.
        const std::string once = XmlSerialize(claim.node);
        record->SetXMLNode(section);
        EXPECT_EQ(XmlSerialize(claim.node), once);
    }
}

// ---- The claim template ----

TEST(ClaimTemplate, HoldsEveryRootChildInOrderAndEachSectionAsItsRecordReadsIt) {
    const std::vector<std::string> root{"path",
                                        "version",
                                        "idcounter",
                                        "exportpath",
                                        "timespent",
                                        "formtype",
                                        "vat",
                                        "vatrate",
                                        "includepanelmembershipcontsheet",
                                        "costsassessedbylsc",
                                        "costsassessedbycourt",
                                        "exceptionalcasefunding",
                                        "mentalhealth",
                                        "vhcc",
                                        "stagenumber",
                                        "typeofcase",
                                        "includepage1",
                                        "includepage2",
                                        "includepage3",
                                        "includepage4",
                                        "includepage5",
                                        "includepage6",
                                        "includepage7",
                                        "includepage8",
                                        "includepage9",
                                        "includepage10",
                                        "includepage11",
                                        "includepage12",
                                        "includepage13",
                                        "notes",
                                        "feeearnergroups",
                                        "excludenonadvocacy",
                                        "feeearners",
                                        "defaultfeeearnerlistindex",
                                        "counsel",
                                        "enhancements",
                                        "clientdetails",
                                        "solicitordetails",
                                        "previousadvice",
                                        "caseinformation",
                                        "outcomeofcase",
                                        "latesubmission",
                                        "natureofproceedings",
                                        "actualcostsincurred",
                                        "detailsofwork",
                                        "fasitems",
                                        "scheduleoftimeitems",
                                        "counselunderfgf",
                                        "counseloutstandingclaims",
                                        "expertinvoices",
                                        "expertsmeetmojstandardyes",
                                        "expertsmeetmojstandardno",
                                        "expertsmeetmojstandardreasons",
                                        "jointinstructions",
                                        "disbursements",
                                        "communications",
                                        "detailsofmonies",
                                        "detailsofcostsawarded",
                                        "debtorsdetails"};
    ASSERT_EQ(root.size(), 59u);
    const XmlElement claim = NewClaim();
    ASSERT_TRUE(claim);
    EXPECT_EQ(ChildNames(claim.node), root);

    std::vector<std::string> sections;
    for (const Section& s : Sections()) {
        sections.push_back(s.element);
        const pugi::xml_node section = claim.node.child(s.element.c_str());
        EXPECT_EQ(ChildNames(section), TemplateChildren(s)) << s.element;
        for (const std::string& name : s.unread)
            EXPECT_EQ(ElementText(section.child(name.c_str())), "") << name;
    }
    EXPECT_EQ(sections.size(), 14u);

    // The section that no record wraps, kept for the files that have it.
    const pugi::xml_node fgf = claim.node.child("counselunderfgf");
    EXPECT_EQ(XmlSerialize(fgf),
              "<counselunderfgf><namesofcounsel/><outstandingclaimsyes>False</outstandingclaimsyes>"
              "<outstandingclaimsno>False</outstandingclaimsno><escapedyes>False</escapedyes>"
              "<escapedno>False</escapedno></counselunderfgf>");
}

} // namespace
