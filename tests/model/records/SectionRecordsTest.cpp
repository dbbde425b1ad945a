/*
 * Tests the fixed sections of a claim, each wrapped by one record class, against the claim
 * template held as a resource. The Section table is built from each class's own property table,
 * R::Properties(), with getters and setters turned into type-erased functions over a Value
 * variant. Parameterized suites cover every property and every section. They attach a record to a
 * template claim, read defaults, write samples and check the stored text and the rest of the
 * claim, and read stored text that other writers produce. Other tests check that attaching
 * completes missing children in template order, keeps unknown ones, and reads children whatever
 * their order, and they check element names and the template's layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <functional>
#include <map>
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
// Mirrors the three row forms. A Text value is held as std::string, a Flag as bool and a Count as
// std::int32_t in Value.
enum class Form { Text, Flag, Count };

// name is the accessor's name and element is the section child that stores it. get and set take
// the base record and downcast inside.
struct Property {
    std::string name;
    std::string element;
    Form form;
    std::function<Value(const clsQX3Record&)> get;
    // The Value passed in must hold the alternative that matches form, since std::get throws
    // bad_variant_access otherwise.
    std::function<void(clsQX3Record&, const Value&)> set;
};

// One fixed section of the claim: its element under the root, a factory for a fresh record not yet
// attached, and its rows.
struct Section {
    std::string element;
    std::function<std::unique_ptr<clsQX3Record>()> make;
    std::vector<Property> properties; // in template order
    std::vector<std::string> unread;  // template children that no property reads, after them
};

// A section's rows, from the class's own table.
template <class R> std::vector<Property> PropertiesOf() {
    using Row = SectionPropertyRow<R>;
    // Each row's form picks which pair of member pointers the lambdas call, getText/setText,
    // getFlag/setFlag or getCount/setCount. The row is copied into each lambda by value.
    std::vector<Property> properties;
    for (const Row& row : R::Properties()) {
        // The form starts as Text, and the Flag and Count cases overwrite it.
        Property p{row.name, row.element, Form::Text, {}, {}};
        switch (row.form) {
        case Row::Form::Text:
            p.get = [row](const clsQX3Record& r) { return Value((static_cast<const R&>(r).*row.getText)()); };
            p.set = [row](clsQX3Record& r, const Value& v) {
                (static_cast<R&>(r).*row.setText)(std::get<std::string>(v));
            };
            break;
        case Row::Form::Flag:
            p.form = Form::Flag;
            p.get = [row](const clsQX3Record& r) { return Value((static_cast<const R&>(r).*row.getFlag)()); };
            p.set = [row](clsQX3Record& r, const Value& v) {
                (static_cast<R&>(r).*row.setFlag)(std::get<bool>(v));
            };
            break;
        case Row::Form::Count:
            p.form = Form::Count;
            p.get = [row](const clsQX3Record& r) { return Value((static_cast<const R&>(r).*row.getCount)()); };
            p.set = [row](clsQX3Record& r, const Value& v) {
                (static_cast<R&>(r).*row.setCount)(std::get<std::int32_t>(v));
            };
            break;
        }
        properties.push_back(std::move(p));
    }
    return properties;
}

// `unread`: template children that no property reads, after the properties.
template <class R> Section Make(std::string element, std::vector<std::string> unread = {}) {
    // The factory returns a new R through a base-class unique_ptr, and the rows come from
    // PropertiesOf<R>.
    return {std::move(element), [] { return std::make_unique<R>(); }, PropertiesOf<R>(),
            std::move(unread)};
}

// Built once as a function-local static, so pointers into it remain valid for every test. It holds
// fourteen sections, a count the template test asserts, and only detailsofwork has an unread
// child.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections{
        Make<clsQX3ClientDetails>("clientdetails"),
        Make<clsQX3SolicitorDetails>("solicitordetails"),
        Make<clsQX3PreviousAdvice>("previousadvice"),
        Make<clsQX3CaseInformation>("caseinformation"),
        Make<clsQX3OutcomeOfCase>("outcomeofcase"),
        Make<clsQX3LateSubmission>("latesubmission"),
        Make<clsQX3NatureOfProceedings>("natureofproceedings"),
        Make<clsQX3ActualCostsIncurred>("actualcostsincurred"),
        Make<clsQX3DetailsOfWork>("detailsofwork", {"familyproceedings"}),
        Make<clsQX3CounselOutstandingClms>("counseloutstandingclaims"),
        Make<clsQX3Communications>("communications"),
        Make<clsQX3DetailsOfMonies>("detailsofmonies"),
        Make<clsQX3DetailsOfCostsAwarded>("detailsofcostsawarded"),
        Make<clsQX3DebtorsDetails>("debtorsdetails"),
    };
    return sections;
}

// Linear search by element name. An unknown name throws logic_error, so a misspelt case fails
// loudly instead of testing nothing.
const Section& SectionNamed(const std::string& element) {
    for (const Section& s : Sections())
        if (s.element == element)
            return s;
    throw std::logic_error("no section " + element);
}

// Expected children of a section: property elements in table order, then the unread ones. For
// detailsofwork this ends with "familyproceedings".
std::vector<std::string> TemplateChildren(const Section& s) {
    std::vector<std::string> names;
    for (const Property& p : s.properties)
        names.push_back(p.element);
    names.insert(names.end(), s.unread.begin(), s.unread.end());
    return names;
}

// Stored files rely on every element name exactly: each is the accessor's name in lower case,
// except for the spellings stored files have always had.
TEST(SectionRecords, ElementNamesAreTheAccessorNamesInLowerCaseSaveTheOddSpellings) {
    // Keyed by "section.AccessorName". Its one entry keeps an element spelling that the
    // lower-cased name would not produce.
    const std::map<std::string, std::string> odd{
        {"natureofproceedings.OtherPubicLawChildren", "otherpubiclawchildren"},
    };
    for (const Section& s : Sections())
        for (const Property& p : s.properties) {
            std::string lower = p.name;
            // The cast to unsigned char keeps tolower's argument in its defined range for bytes
            // above 127.
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto found = odd.find(s.element + "." + p.name);
            EXPECT_EQ(p.element, found == odd.end() ? lower : found->second)
                << s.element << "." << p.name;
        }
}

// ---- Helpers ----

const std::string& ClaimTemplate() {
    // The text every new claim starts from. Several tests compare whole serializations against it
    // byte for byte.
    return GetResourceData("xmlQX3Form", kXmlResourceType);
}

XmlElement NewClaim() {
    // Parses the template and returns the element rooted at "tvqform".
    return XMLLoadElement(ClaimTemplate(), "tvqform");
}

XmlElement ChildOf(const XmlElement& e, const std::string& name) {
    // Shares the document of e and takes the first child with that name, which is an empty node if
    // there is none.
    return {e.doc, e.node.child(name.c_str())};
}

std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (const pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

// Template text of an untouched property of each form.
std::string DefaultStored(Form form) {
    return form == Form::Text ? "" : form == Form::Flag ? "False" : "0";
}

// What the getter returns for that text: an empty string, false, or 0.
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

// set goes to the setter, stored is the element text expected afterwards, and read is what the
// getter then returns. read differs from set where storing loses characters.
struct Written {
    Value set;
    std::string stored;
    Value read;
};

// CR LF, accented letters, a tab and an acute accent: the tab is stored as a blank, the acute
// accent as an apostrophe, and neither comes back.
const std::string kTyped = "Flat 2\r\nRue de l\xC3\xA9glise, Zo\xC3\xAB\tO\xC2\xB4Neil";
// As the samples show, blanks are stored as "+", while CR LF and punctuation become percent
// escapes. Each accented letter becomes a single percent escape.
const std::string kStored = "Flat+2%0D%0ARue+de+l%E9glise%2C+Zo%EB+O%27Neil";
// kTyped with the tab turned into a blank and the acute accent turned into an apostrophe.
const std::string kRead = "Flat 2\r\nRue de l\xC3\xA9glise, Zo\xC3\xAB O'Neil";

// 400 copies of line. The 16-character line used below gives 6400 characters.
std::string Repeat(const std::string& line) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += line;
    return text;
}

// Text samples cover the mixed text, a long multi-line text, a number and an address whose dots
// and "@" are escaped, and the empty string, which stays empty. Count samples cover positive,
// negative and zero.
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

// The claim, the section element within it, and the record attached to that section.
struct Attached {
    XmlElement claim;
    XmlElement section;
    std::unique_ptr<clsQX3Record> record;
};

// A fresh record from the section's factory, attached to the named child of the given claim.
Attached Attach(const Section& s, XmlElement claim) {
    Attached a{claim, ChildOf(claim, s.element), s.make()};
    a.record->SetXMLNode(a.section);
    return a;
}

// ---- Every property of every record ----

struct PropertyCase {
    // Points into the static Sections() table, so a case never outlives what it refers to.
    const Section* section;
    const Property* property;
    // Lets gtest print a case as section.Name.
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

// Each property in turn: its default, every written sample with the untouched rest of the claim,
// and every foreign stored text.
TEST_P(SectionProperty, ReadsAndWritesOnlyItsOwnElementInItsStoredForm) {
    const Section& s = *GetParam().section;
    const Property& p = *GetParam().property;
    const Attached a = Attach(s, NewClaim());
    // The template is complete, so attaching adds nothing.
    const std::string pristine = XmlSerialize(a.claim.node);
    EXPECT_EQ(pristine, ClaimTemplate());

    // The child is fetched once and reused after every set, so the setter must write into this
    // same element.
    const pugi::xml_node child = a.section.node.child(p.element.c_str());
    ASSERT_FALSE(child.empty());
    EXPECT_EQ(ElementText(child), DefaultStored(p.form));
    EXPECT_EQ(p.get(*a.record), DefaultValue(p.form));

    // After each check the element is reset to its default, so the whole claim must serialize
    // exactly as it did before the write.
    for (const Written& w : WrittenSamples(p.form)) {
        p.set(*a.record, w.set);
        EXPECT_EQ(ElementText(child), w.stored);
        EXPECT_EQ(p.get(*a.record), w.read);
        // Nothing else in the claim moved: not the section's other children, nor elements of
        // the same name in other sections.
        SetElementText(child, DefaultStored(p.form));
        EXPECT_EQ(XmlSerialize(a.claim.node), pristine);
    }
    // These texts bypass the setter and are placed directly in the element, then read through the
    // getter.
    for (const auto& [stored, read] : StoredSamples(p.form)) {
        SetElementText(child, stored);
        EXPECT_EQ(p.get(*a.record), read) << '"' << stored << '"';
    }
}

// Test names take the form section_AccessorName.
INSTANTIATE_TEST_SUITE_P(Records, SectionProperty, ::testing::ValuesIn(AllProperties()),
                         [](const auto& test) {
                             return test.param.section->element + "_" + test.param.property->name;
                         });

// ---- Attaching: completion from the template, order, unknown children ----

void PrintTo(const Section* s, std::ostream* os) {
    *os << s->element;
}

// One instance per entry in Sections().
class SectionAttach : public ::testing::TestWithParam<const Section*> {};

// Empties the section, leaves only an unknown child, and attaches a record. Attaching must append
// every template child, in template order, after the kept unknown child.
TEST_P(SectionAttach, CompletesAnEmptySectionInTemplateOrderAndKeepsUnknownChildren) {
    const Section& s = *GetParam();
    const XmlElement claim = NewClaim();
    pugi::xml_node section = claim.node.child(s.element.c_str());
    // futurefield comes first because it is the only child left when attaching appends the rest.
    std::string completed = "<" + s.element + "><futurefield>kept</futurefield>";
    for (const pugi::xml_node child : section.children())
        completed += XmlSerialize(child);
    completed += "</" + s.element + ">";
    // Removes every template child, leaving the section empty before futurefield is added.
    while (section.first_child())
        section.remove_child(section.first_child());
    SetElementText(section.append_child("futurefield"), "kept");

    const auto record = s.make();
    record->SetXMLNode({claim.doc, section});
    EXPECT_EQ(record->XMLOutput(), completed);
    for (const Property& p : s.properties)
        EXPECT_EQ(p.get(*record), DefaultValue(p.form)) << p.name;
}

// Gives every child its own value, reverses the children, then attaches. The getters must find
// each value by name.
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
    // c stays on the first child while its next sibling is moved to the front. With children a, b,
    // c the order becomes b, a, c and then c, b, a, after which a has no next sibling.
    for (pugi::xml_node c = section.node.first_child(); c.next_sibling();)
        section.node.prepend_move(c.next_sibling());
    const std::string stored = XmlSerialize(file.node);

    // As when a claim is opened: the record made for the new claim is attached to the file.
    const Attached a = Attach(s, NewClaim());
    // First attached to a fresh claim and then re-attached to the file's section, as happens when
    // a claim is opened.
    a.record->SetXMLNode(section);
    // The reversed section is already complete, so re-attaching must leave the file unchanged.
    EXPECT_EQ(XmlSerialize(file.node), stored);
    for (std::size_t i = 0; i < s.properties.size(); ++i) {
        const Property& p = s.properties[i];
        EXPECT_EQ(p.get(*a.record), OtherValue(p.form, static_cast<int>(i) + 1).second) << p.name;
    }
    // After re-attaching, the record's node is the file's section, not the fresh claim's.
    EXPECT_EQ(a.record->XMLNode(), section);
}

std::vector<const Section*> AllSections() {
    std::vector<const Section*> sections;
    for (const Section& s : Sections())
        sections.push_back(&s);
    return sections;
}

// Test names are the section element names.
INSTANTIATE_TEST_SUITE_P(Records, SectionAttach, ::testing::ValuesIn(AllSections()),
                         [](const auto& test) { return test.param->element; });

// Files written before a section gained children: the missing ones are appended after the last
// child, in template order, with their defaults; what the file has keeps its value and place.
struct MissingCase {
    // Element name, resolved through SectionNamed.
    std::string section;
    // Children removed before attaching. They are expected back at the end in this order, so they
    // must be listed in template order.
    std::vector<std::string> missing;
    std::string unknown; // an element the template lacks, placed second
};

// Each case removes some children, gives the survivors distinct values, and may insert one unknown
// child. It then attaches and checks the order, the kept values and the restored defaults.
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
        // Removes the missing children and collects the remaining ones as the expected leading
        // order.
        for (const std::string& name : TemplateChildren(s)) {
            const bool missing =
                std::find(c.missing.begin(), c.missing.end(), name) != c.missing.end();
            if (missing) {
                section.node.remove_child(name.c_str());
            } else {
                expected.push_back(name);
            }
        }
        // Only property children that survived are given values, so the check below can tell which
        // values were kept.
        for (std::size_t i = 0; i < s.properties.size(); ++i) {
            const Property& p = s.properties[i];
            if (pugi::xml_node child = section.node.child(p.element.c_str()))
                SetElementText(child, OtherValue(p.form, static_cast<int>(i) + 1).first);
        }
        // The unknown child is placed right after the first child, which is why it is expected at
        // position 1.
        if (!c.unknown.empty()) {
            SetElementText(
                section.node.insert_child_after(c.unknown.c_str(), section.node.first_child()),
                "True");
            expected.insert(expected.begin() + 1, c.unknown);
        }
        // The restored children must follow everything the file already had.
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
            // Restored children read as defaults, while surviving ones keep the value written
            // above.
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
    // All 59 children of the claim root, in template order, with the count asserted below.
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
    // Fails at once if the template did not parse to a tvqform element.
    ASSERT_TRUE(claim);
    EXPECT_EQ(ChildNames(claim.node), root);

    std::vector<std::string> sections;
    for (const Section& s : Sections()) {
        sections.push_back(s.element);
        const pugi::xml_node section = claim.node.child(s.element.c_str());
        // Each section's children must be exactly its rows' elements followed by its unread ones,
        // and each unread child must hold empty text.
        EXPECT_EQ(ChildNames(section), TemplateChildren(s)) << s.element;
        for (const std::string& name : s.unread)
            EXPECT_EQ(ElementText(section.child(name.c_str())), "") << name;
    }
    // Every section in the table was checked, fourteen in all.
    EXPECT_EQ(sections.size(), 14u);

    // The section that no record wraps, kept for the files that have it.
    const pugi::xml_node fgf = claim.node.child("counselunderfgf");
    // Its exact serialization, since no record builds or completes it.
    EXPECT_EQ(XmlSerialize(fgf),
              "<counselunderfgf><namesofcounsel/><outstandingclaimsyes>False</outstandingclaimsyes>"
              "<outstandingclaimsno>False</outstandingclaimsno><escapedyes>False</escapedyes>"
              "<escapedno>False</escapedno></counselunderfgf>");
}

} // namespace
