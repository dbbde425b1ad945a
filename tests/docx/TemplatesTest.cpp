// The page templates made at build time: every one carries the tags and tables its page fills,
// and the generator gives the same bytes every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

#include "Application.h"
#include "Document.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "PageSpace.h"
#include "TempDir.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3::docx;

namespace {

// Expected layout of one table on a template sheet, compared field by field with what
// EveryTemplateCarriesItsTagsAndTables measures; {-1, 2, 0}, for instance, is a two-column table
// with no empty row at all.
struct TableExpectation {
    int firstEmptyRowLine; // lines below the top of the sheet: what the page moves down
    // Taken from the first row; every other row must have as many cells.
    size_t cellsPerRow;
    // Rows whose cells all have empty text, wherever they stand in the table.
    size_t emptyRows;
};

// What one template must contain: the distinct tags of its sheet, each present exactly once, its
// tables in body order, and its orientation.
struct TemplateExpectation {
    std::set<std::string> tags;
    std::vector<TableExpectation> tables;
    bool landscape = false;
    // A form page's boxes are tables the page never moves through: only their tags matter.
    bool boxesOnly = false;
};

// A form page's expectation: only the tags, with no tables, portrait orientation and boxesOnly
// set, so the table checks are skipped.
TemplateExpectation Boxes(std::set<std::string> tags) {
    return {std::move(tags), {}, false, true};
}

// The schedule of time's sheet number and column totals.
const std::set<std::string> kScheduleTags = {"{or}",   "{actm}", "{dtm}", "{htm}",
                                             "{ttm}",  "{wtm}",  "{actl}", "{dtl}",
                                             "{htl}",  "{ttl}",  "{wtl}", "{total}"};

// The templates only tests use, made into a folder of the build's own.
const std::map<std::string, TemplateExpectation> kTestTemplates = {
    {"Example Page", {{"{or}", "{title}", "{surname}", "{address}", "{ref}"}, {}, false}},
    {"Example Table Page",
     {{"{or}", "{ref}", "{date}", "{total}", "{1}", "{2}"}, {{3, 4, 5}}, true}},
    {"Example Table Cont", {{"{or}"}, {{1, 4, 8}}, false}},
};

// Every template installed beside the program, with what its page relies on.
const std::map<std::string, TemplateExpectation> kTemplates = {
    {"Claim1 P1",
     Boxes({"{or}", "{1}", "{2}", "{9}", "{10}", "{11}", "{stagenumber}", "{typeofcase}",
            "{casereferencenumber}", "{title}", "{firstname}", "{surname}", "{dateofbirth}",
            "{morethan1certificate}", "{accountnumber}", "{rollnumber}", "{nameoffirm}",
            "{casereference}", "{contactnameforenquiries}", "{telephoneforenquiries}",
            "{emailforenquiries}", "{3}", "{4}", "{datelegalhelpformsigned}",
            "{totalcostsincurred}", "{5}", "{6}", "{inclusiveofallsolicitorsreasons}", "{7}",
            "{8}"})},
    {"Claim1A P1",
     Boxes({"{or}", "{1}", "{2}", "{7}", "{10}", "{11}", "{stagenumber}", "{typeofcase}",
            "{casereferencenumber}", "{title}", "{firstname}", "{surname}", "{dateofbirth}",
            "{morethan1certificate}", "{accountnumber}", "{rollnumber}", "{nameoffirm}",
            "{casereference}", "{contactnameforenquiries}", "{telephoneforenquiries}",
            "{emailforenquiries}", "{3}", "{4}", "{datelegalhelpformsigned}",
            "{totalcostsincurred}", "{5}", "{6}"})},
    {"Claim1 P2",
     Boxes({"{or}", "{issueofproceedingsdate}", "{dateoffinalworkdate}", "{nameofcourt}",
            "{emergencycertificatedate}", "{substantivecertificatedate}", "{g}", "{h}", "{i}",
            "{j}", "{k}", "{l}", "{m}", "{n}", "{q}", "{r}", "{date}", "{explanation}"})},
    {"Claim1 P2 Late Submission Cont", Boxes({"{or}", "{explanation}"})},
    {"Claim1A P2",
     Boxes({"{or}", "{issueofproceedingsdate}", "{emergencycertificatedate}",
            "{substantivecertificatedate}", "{1}", "{2}", "{3}", "{4}", "{5}",
            "{dateoffinalorder}", "{6}", "{7}", "{8}", "{b}", "{c}"})},
    {"Claim1 P3", Boxes({"{or}", "{detailsofcase}", "{detailsofenhancement}"})},
    {"Claim1 P3 Case Details Cont", Boxes({"{or}", "{detailsofcase}"})},
    {"Claim1 P3 Enhancement Cont", Boxes({"{or}", "{detailsofenhancement}"})},
    {"Claim1 P3 Panel Membership Cont", Boxes({"{or}"})},
    {"Claim1A P3",
     Boxes({"{or}", "{detailsofcase}", "{1}", "{2}", "{3}", "{4}", "{5}", "{6}", "{7}", "{8}",
            "{9}", "{caspc}", "{caspcv}", "{a}", "{b}", "{c}", "{d}", "{e}", "{f}", "{g}", "{h}",
            "{i}", "{j}", "{k}", "{l}"})},
    {"Claim1A P3 NoP Cont", Boxes({"{or}", "{detailsofcase}"})},
    {"Claim1A P4",
     Boxes({"{plpc}", "{plpcv}", "{1}", "{2}", "{3}", "{4}", "{5}", "{6}", "{7}", "{8}", "{9}",
            "{a}", "{b}", "{c}", "{workatalllevelsreasons}", "{d}", "{e}", "{fixedfee}",
            "{fixedfeevat}", "{nex}", "{vex}", "{dibs}", "{dibsvat}", "{total}", "{totalvat}",
            "{adv}", "{advvat}", "{csl}", "{cslvat}", "{or}"})},
    {"Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont",
     Boxes({"{or}", "{workatalllevelsreasons}"})},
    {"Claim1A P9", Boxes({"{or}", "{detailsofcase}"})},
    {"Claim1A P9 Case Details Cont", Boxes({"{or}", "{detailsofcase}"})},
    {"Claim1A P9 Panel Membership Cont", Boxes({"{or}"})},
    {"Claim1 P6",
     {{"{or}", "{exnet}", "{exvat}", "{extot}", "{1}", "{2}", "{expertsmeetmojstandardreasons}"},
      {{20, 12, 11}, {-1, 2, 0}}, true}},
    {"Claim1 P6 Additional Info Cont", Boxes({"{or}"})},
    {"Claim1 P6 Expert Dibs Cont", {{"{or}"}, {{4, 12, 32}}, true}},
    {"Claim1 P6 Expert Dibs Standards Cont", Boxes({"{or}", "{expertsmeetmojstandardreasons}"})},
    {"Claim1A P6",
     {{"{or}", "{exnet}", "{exvat}", "{extot}", "{1}", "{2}", "{expertsmeetmojstandardreasons}"},
      {{22, 12, 11}, {-1, 2, 0}}, true}},
    {"Claim1A P6 Expert Dibs Cont", {{"{or}"}, {{5, 12, 32}}, true}},
    {"Claim1A P6 Expert Dibs Standards Cont", Boxes({"{or}", "{expertsmeetmojstandardreasons}"})},
    {"Claim1 P8",
     Boxes({"{or}", "{loir1}", "{lo1}", "{loenh1}", "{lototal1}", "{loir2}", "{lo2}", "{loenh2}",
            "{lototal2}", "{liir1}", "{li1}", "{lienh1}", "{litotal1}", "{liir2}", "{li2}",
            "{lienh2}", "{litotal2}", "{tcir1}", "{tc1}", "{tcenh1}", "{tctotal1}", "{tcir2}",
            "{tc2}", "{tcenh2}", "{tctotal2}", "{cmtotal}", "{npc}", "{nex}", "{ndibs}",
            "{ntotal}", "{vpc}", "{vex}", "{vdibs}", "{vtotal}", "{grandtotal}", "{counsel}",
            "{ncf}", "{vcf}", "{cftotal}", "{csl1}", "{cslamt1}", "{csl2}", "{cslamt2}", "{csl3}",
            "{cslamt3}", "{csl4}", "{cslamt4}", "{csl5}", "{cslamt5}", "{csl6}", "{cslamt6}"})},
    {"Claim1A P11",
     Boxes({"{or}", "{loir1}", "{lo1}", "{loenh1}", "{lototal1}", "{loir2}", "{lo2}", "{loenh2}",
            "{lototal2}", "{liir1}", "{li1}", "{lienh1}", "{litotal1}", "{liir2}", "{li2}",
            "{lienh2}", "{litotal2}", "{tcir1}", "{tc1}", "{tcenh1}", "{tctotal1}", "{tcir2}",
            "{tc2}", "{tcenh2}", "{tctotal2}", "{cmtotal}", "{npc}", "{nex}", "{ndibs}",
            "{nsubtotal}", "{nfas}", "{ncsl}", "{ntotal}", "{vpc}", "{vex}", "{vdibs}",
            "{vsubtotal}", "{vfas}", "{vcsl}", "{vtotal}"})},
    {"Claim1A P11 Additional Info Cont", Boxes({"{or}"})},
    {"Claim1 P9",
     Boxes({"{precertcosts}", "{duringcertlsc}", "{duringcertmr}", "{1}", "{2}",
            "{lhipccamount}", "{interest}", "{dateinterestcommenced}", "{interestbreakdown}",
            "{rcvrdtodate}", "{dateorderserved}", "{addressofservice}", "{3}", "{4}", "{5}",
            "{6}", "{detmamount}", "{7}", "{8}", "{offerbydebtordetails}", "{value}",
            "{dmrcvrdtodate}"})},
    {"Claim1A P12",
     Boxes({"{precertcosts}", "{duringcertlsc}", "{duringcertmr}", "{totalcosts}", "{1}", "{2}",
            "{lhipccamount}", "{interest}", "{dateinterestcommenced}", "{interestbreakdown}",
            "{rcvrdtodate}", "{dateorderserved}", "{addressofservice}", "{3}", "{4}", "{5}",
            "{6}", "{detmamount}", "{7}", "{8}", "{offerbydebtordetails}"})},
    {"Claim1 P4", {{"{or}", "{ctotal}", "{1}", "{2}"}, {{9, 4, 32}, {-1, 2, 0}}}},
    {"Claim1 P4 Counsels Fees Cont", {{"{or}"}, {{3, 4, 38}}}},
    {"Claim1A P5", {{"{or}", "{ctotal}", "{1}", "{2}"}, {{9, 4, 32}, {-1, 2, 0}}}},
    {"Claim1A P5 Counsels Fees Cont", {{"{or}"}, {{3, 4, 38}}}},
    {"Claim1 P5", {kScheduleTags, {{5, 13, 33}, {-1, 13, 0}}, true}},
    {"Claim1A P10", {kScheduleTags, {{5, 13, 33}, {-1, 13, 0}}, true}},
    {"Claim1 P7",
     {{"{or}", "{nettotal}", "{vattotal}", "{dibstotal}"}, {{6, 5, 14}, {25, 4, 12}, {-1, 4, 0}}}},
    {"Claim1 P7 Expert Dibs Joint Instruction Cont", {{"{or}"}, {{5, 5, 30}}}},
    {"Claim1 P7 Other Dibs Cont", {{"{or}"}, {{3, 4, 32}}}},
    {"Claim1A P7",
     {{"{or}", "{dibsnet}", "{dibsvat}", "{dibstotal}"}, {{8, 5, 14}, {27, 4, 12}, {-1, 4, 0}}}},
    {"Claim1A P7 Expert Dibs Joint Instruction Cont", {{"{or}"}, {{5, 5, 30}}}},
    {"Claim1a P7 Other Dibs Cont", {{"{or}"}, {{3, 4, 32}}}},
    {"Claim1A P8",
     {{"{or}", "{actot}", "{acvat}"}, {{7, 14, 16}, {27, 2, 6}, {35, 3, 10}}, true}},
    {"Claim1A P8 Advocacy Costs Cont", {{"{or}"}, {{5, 14, 36}}, true}},
    {"Claim1A P8 Bolt on Payments Cont", {{"{or}"}, {{5, 2, 46}}}},
    {"Claim1A P8 Exceptional travel bolt-on Cont", {{"{or}"}, {{4, 3, 46}}}},
    {"Claim1 P10", Boxes({"{or}", "{title}", "{initials}", "{surnameororganisation}",
                          "{firstname}", "{dateofbirth}", "{nationalinsurancenumber}",
                          "{address}", "{phonework}", "{phonehome}", "{mobile}", "{fax}",
                          "{email}", "{solicitorsfirmname}", "{1}", "{2}", "{3}", "{job}",
                          "{employersname}", "{employersaddress}", "{assets}",
                          "{debtorsincome}", "{4}", "{5}", "{casereference}",
                          "{information}"})},
    {"Claim1A P13", Boxes({"{or}", "{title}", "{initials}", "{surnameororganisation}",
                           "{firstname}", "{dateofbirth}", "{nationalinsurancenumber}",
                           "{address}", "{phonework}", "{phonehome}", "{mobile}", "{fax}",
                           "{email}", "{solicitorsfirmname}", "{1}", "{2}", "{3}", "{job}",
                           "{employersname}", "{employersaddress}", "{assets}",
                           "{debtorsincome}", "{4}", "{5}", "{casereference}",
                           "{information}"})},
};

// Lists the files directly inside folder whose extension equals ext, dot included, sorted so the
// generator gets its sources and the comparisons see names in a fixed order; a missing folder
// makes directory_iterator throw.
std::vector<std::filesystem::path> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ext)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The whole file as raw bytes, read in binary mode so nothing is translated; a file that cannot be
// opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each set of templates with the folder it is made into and the folder of its sources.
struct TemplateSet {
    // Refers to one of the maps defined earlier in this file, so they are initialized before
    // kSets.
    const std::map<std::string, TemplateExpectation>& templates;
    std::string folder;
    std::string sources;
};
// The program's templates and the tests' own; the tests that check every built template loop over
// both entries.
const TemplateSet kSets[] = {
    {kTemplates, QX3_TEMPLATES_DIR, QX3_TEMPLATE_SOURCE_DIR},
    {kTestTemplates, QX3_TEST_TEMPLATES_DIR, QX3_TEST_TEMPLATE_SOURCE_DIR},
};

// Builds one shell command: the generator, the output folder, then each source, every argument in
// double quotes so names with spaces such as "Claim1 P1.xml" stay one argument. Its error output
// is discarded, and success means std::system returned 0.
bool Generate(const std::string& folder, const std::vector<std::filesystem::path>& sources) {
    std::string command = std::string("\"") + QX3_MAKE_TEMPLATES + "\" \"" + folder + "\"";
    for (const auto& s : sources)
        command += " \"" + s.string() + "\"";
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

} // namespace

// For each set, the names of the built .docx files, of the .xml sources and of the expectation
// keys must be the same, so a source without an expectation, an expectation without a source or a
// stray built file each fail.
TEST(TemplatesTest, OnlyTheProgramsOwnPagesAreInstalledBesideIt) {
    // The tests' templates are made into a folder of their own.
    for (const TemplateSet& set : kSets) {
        SCOPED_TRACE(set.folder);
        std::set<std::string> made;
        for (const auto& path : Files(set.folder, ".docx"))
            made.insert(path.stem().string());
        std::set<std::string> sources;
        for (const auto& path : Files(set.sources, ".xml"))
            sources.insert(path.stem().string());
        std::set<std::string> expected;
        for (const auto& [name, e] : set.templates)
            expected.insert(name);
        EXPECT_EQ(made, sources);
        EXPECT_EQ(made, expected);
    }
}

// Each built template is read back: it must hold one sheet of the expected orientation, and the
// tags in its texts must be exactly the expected ones. Tags go into a multiset first so the count
// check below can catch a tag written twice, which a set would hide.
TEST(TemplatesTest, EveryTemplateCarriesItsTagsAndTables) {
    for (const TemplateSet& set : kSets) {
        for (const auto& [name, e] : set.templates) {
            SCOPED_TRACE(name);
            const DocumentContent content = ReadContent(set.folder + "/" + name + ".docx");
            ASSERT_EQ(content.sheets.size(), 1u);
            const SheetContent& sheet = content.sheets[0];
            EXPECT_EQ(sheet.landscape, e.landscape);

            std::multiset<std::string> tags;
            for (const std::string& text : sheet.Texts())
                for (const std::string& t : qx3::test::Tags(text))
                    tags.insert(t);
            // A missing tag and an unexpected one both make the sets differ.
            EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()), e.tags);
            // Each tag is filled once, so a second copy would stay on the page. The costs awarded
            // pages print no sheet number.
            for (const std::string& tag : e.tags)
                EXPECT_EQ(tags.count(tag), 1u) << tag;
            if (e.boxesOnly)
                continue;

            std::vector<TableExpectation> tables;
            int line = 0;
            for (const BlockContent& b : sheet.blocks) {
                if (!b.isTable) {
                    ++line;
                    continue;
                }
                // Starts with no empty row found (-1), the first row's cell count (0 for a table
                // without rows) and no empty rows.
                TableExpectation found{-1, b.table.rows.empty() ? 0 : b.table.rows[0].size(), 0};
                for (const auto& row : b.table.rows) {
                    EXPECT_EQ(row.size(), found.cellsPerRow);
                    // A row counts as empty when every cell's text is empty; only the first such
                    // row sets firstEmptyRowLine, but each one adds to emptyRows.
                    const bool empty =
                        std::all_of(row.begin(), row.end(),
                                    [](const CellContent& c) { return c.Text().empty(); });
                    if (empty && found.firstEmptyRowLine < 0)
                        found.firstEmptyRowLine = line;
                    found.emptyRows += empty ? 1 : 0;
                    ++line;
                }
                tables.push_back(found);
            }
            // Tables are matched by position; ASSERT_EQ returns from the whole test, so a wrong
            // table count ends the checks of all later templates as well.
            ASSERT_EQ(tables.size(), e.tables.size());
            for (size_t i = 0; i < tables.size(); ++i) {
                EXPECT_EQ(tables[i].firstEmptyRowLine, e.tables[i].firstEmptyRowLine)
                    << "table " << i;
                EXPECT_EQ(tables[i].cellsPerRow, e.tables[i].cellsPerRow) << "table " << i;
                EXPECT_EQ(tables[i].emptyRows, e.tables[i].emptyRows) << "table " << i;
            }
        }
    }
}

// Each template is opened in the engine, and its ContentHeight must be strictly below the height
// of its page's text area.
TEST(TemplatesTest, EveryTemplateFitsItsPageWithRoomToSpare) {
    // Its rows at their exact heights and its paragraphs as the engine estimates them: what a
    // sheet adds to it (the additional information's items) is measured against the rest.
    for (const TemplateSet& set : kSets) {
        for (const auto& [name, e] : set.templates) {
            SCOPED_TRACE(name);
            Application app;
            const Document& doc = app.Open(set.folder + "/" + name + ".docx");
            EXPECT_LT(ContentHeight(doc), PageTextArea(doc).height);
        }
    }
}

// Generates every source of each set twice, into two temporary folders, and requires both outputs
// and the built file beside the program to be non-empty and byte-for-byte equal. Then each
// malformed source, written into the first folder, must make the generator fail.
TEST(TemplatesTest, TheGeneratorIsReproducibleAndStrict) {
    qx3::test::TempDir first, second;
    for (const TemplateSet& set : kSets) {
        const auto sources = Files(set.sources, ".xml");
        ASSERT_TRUE(Generate(first.path(), sources));
        ASSERT_TRUE(Generate(second.path(), sources));
        for (const auto& s : sources) {
            const std::string name = s.stem().string() + ".docx";
            const std::string bytes = ReadBytes(std::filesystem::path(first.path()) / name);
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, ReadBytes(std::filesystem::path(second.path()) / name)) << name;
            EXPECT_EQ(bytes, ReadBytes(std::filesystem::path(set.folder) / name)) << name;
        }
    }
    // A mistyped source fails the build rather than make a wrong template.
    for (const char* bad :
         {"<template><paragraph/></template>", "<template><p colour=\"red\"/></template>",
          "<template><table rows=\"x\"><column width=\"9\"/></table></template>",
          "<template><p>unclosed</template>",
          "<template><table><column width=\"9\"/><row><cell/><cell/></row></table></template>",
          "<template><table><column width=\"9\"/><row><cell shade=\"grey\"/></row></table>"
          "</template>"}) {
        // The temporary stream is destroyed at the end of the statement, so the file is closed and
        // complete before the generator runs.
        std::ofstream(first.file("bad.xml")) << bad;
        EXPECT_FALSE(Generate(second.path(), {first.file("bad.xml")})) << bad;
    }
}

// FONTCONFIG_FILE points fontconfig at a configuration listing one font folder, with its cache
// inside the temporary folder, so the generator sees only those fonts. It must then exit non-zero,
// name the required face and its setup script in its error output, and write no .docx.
TEST(TemplatesTest, TheGeneratorRefusesFontsWithoutTheSetupScriptsTahoma) {
    // Made in another face, the rows would not hold what the measure puts in them: the build
    // stops and says why.
    qx3::test::TempDir dir;
    std::ofstream(dir.file("fonts.conf"))
        << "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
           "<cachedir>"
        << dir.file("cache") << "</cachedir></fontconfig>";
    // Error output goes to the file "said" in the temporary folder so the message can be checked.
    const std::string command = "FONTCONFIG_FILE=\"" + dir.file("fonts.conf") + "\" \"" +
                                QX3_MAKE_TEMPLATES + "\" \"" + dir.path() + "\" \"" +
                                QX3_TEMPLATE_SOURCE_DIR + "/Claim1 P10.xml\" 2>\"" +
                                dir.file("said") + "\"";
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string said = ReadBytes(dir.file("said"));
    EXPECT_NE(said.find("Tahoma that scripts/setup.sh installs"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir.file("Claim1 P10.docx")));
}

// Two sources are generated with different fonts and sizes and the second is inserted behind the
// first. After HomeStory, two lines down passes "first" and "second" to reach the second sheet's
// table row. The saved result must keep each sheet's own face, the typed cell text included.
TEST(TemplatesTest, ASheetKeepsItsOwnFontWhenJoinedBehindAnother) {
    // The joined document keeps the first sheet's document defaults, so a sheet must not rely
    // on its own for how its text looks.
    qx3::test::TempDir dir;
    std::ofstream(dir.file("First.xml")) << "<template font=\"Tahoma\"><p>first</p></template>";
    std::ofstream(dir.file("Second.xml"))
        << "<template font=\"Trebuchet MS\" size=\"8\"><p>second</p>"
           "<table rows=\"1\"><column width=\"900\"/></table></template>";
    ASSERT_TRUE(Generate(dir.path(), {dir.file("First.xml"), dir.file("Second.xml")}));
    {
        // The inner block saves the joined document and ends the Application before the file is
        // read back.
        Application app;
        Document& doc = app.Open(dir.file("First.docx"));
        app.GetSelection().InsertFile(dir.file("Second.docx"));
        app.GetSelection().HomeStory();
        app.GetSelection().MoveDown(2); // the table's row
        app.GetSelection().TypeText("typed");
        doc.Save();
    }
    const DocumentContent joined = ReadContent(dir.file("First.docx"));
    ASSERT_EQ(joined.sheets.size(), 2u);
    EXPECT_EQ(joined.sheets[0].blocks[0].paragraph.runs[0].font, "Tahoma");
    const SheetContent& second = joined.sheets[1];
    EXPECT_EQ(second.blocks[0].paragraph.runs[0].font, "Trebuchet MS");
    const ParagraphContent& cell = second.blocks[1].table.rows[0][0].paragraphs[0];
    EXPECT_EQ(cell.text, "typed");
    EXPECT_EQ(cell.runs[0].font, "Trebuchet MS");
}

// numbers collects the leading section numbers of a template's first sheet. For each form, the
// numbers of pages P1 to Pn in order must run 1, 2, 3 and on without gaps or repeats, and a
// continuation template of a page may only repeat numbers that page itself shows.
TEST(TemplatesTest, EachFormNumbersItsSectionsOnceInPageOrder) {
    // A section heading is a paragraph that starts with its number ("9. Counsel's fees"); a
    // continuation sheet repeats the number of a section on its page.
    const auto numbers = [](const std::string& name) {
        std::vector<int> found;
        const DocumentContent content =
            ReadContent(std::string(QX3_TEMPLATES_DIR) + "/" + name + ".docx");
        // Digits, a full stop, one space and a non-blank character at the very start: "9.
        // Counsel's fees" gives 9, while "9.5" or "9.  x" do not match.
        static const std::regex heading(R"(^(\d+)\. \S)");
        for (const std::string& text : content.sheets.at(0).Texts()) {
            std::smatch m;
            if (std::regex_search(text, m, heading))
                found.push_back(std::stoi(m[1]));
        }
        return found;
    };
    // Lower-cases byte by byte; the cast to unsigned char keeps std::tolower defined for bytes
    // above 127.
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The number of page templates the loop reads for each form: P1 to P10 and P1 to P13.
    for (const auto& [form, pages] : {std::pair<std::string, int>{"Claim1", 10}, {"Claim1A", 13}}) {
        SCOPED_TRACE(form);
        std::vector<int> inPageOrder;
        for (int page = 1; page <= pages; ++page) {
            const std::string pageTemplate = form + " P" + std::to_string(page);
            const std::vector<int> own = numbers(pageTemplate);
            inPageOrder.insert(inPageOrder.end(), own.begin(), own.end());
            for (const auto& [name, e] : kTemplates) {
                // A prefix test, case-blind because "Claim1a P7 Other Dibs Cont" is keyed with a
                // lower-case a; the trailing space keeps "Claim1 P1" from claiming the "Claim1
                // P10" templates.
                if (lower(name).rfind(lower(pageTemplate + " "), 0) != 0)
                    continue;
                for (int n : numbers(name))
                    EXPECT_NE(std::find(own.begin(), own.end(), n), own.end())
                        << name << " continues section " << n << ", not one of its page";
            }
        }
        // 1, 2, ..., n for the n headings found across the form's pages.
        std::vector<int> expected(inPageOrder.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(inPageOrder, expected);
    }
}

// For each total, finds the first paragraph containing the tag, counts the tabs before it and
// takes the stop that tab lands on, the tabs-th smallest w:pos. That stop must fall within the
// column headed c.column in the last table before that paragraph: for column widths 1000, 1500 and
// 1200 with the heading second, within [1000, 2500).
TEST(TemplatesTest, TotalsSetByTabStopsStandUnderTheirColumns) {
    struct Case {
        const char* templateName;
        const char* tag;
        const char* column; // the heading of the column above, in the table before the total
    };
    const Case cases[] = {
        {"Claim1 P6", "{exnet}", "Net"},    {"Claim1 P6", "{exvat}", "VAT"},
        {"Claim1 P6", "{extot}", "Gross"},  {"Claim1A P6", "{exnet}", "Net"},
        {"Claim1A P6", "{exvat}", "VAT"},   {"Claim1A P6", "{extot}", "Gross"},
        {"Claim1A P8", "{actot}", "Total"}, {"Claim1A P8", "{acvat}", "VAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " " + c.tag);
        Application app;
        Document& doc = app.Open(std::string(QX3_TEMPLATES_DIR) + "/" + c.templateName + ".docx");
        pugi::xml_node table;
        int stop = -1;
        // Body children are walked in order, and table keeps the latest table seen, so it is the
        // one just before the paragraph with the tag.
        for (pugi::xml_node block : doc.Body().children()) {
            if (std::string(block.name()) == "w:tbl")
                table = block;
            if (std::string(block.name()) != "w:p")
                continue;
            std::string text;
            int tabs = 0;
            // The text grows item by item, a w:t adding its text and a w:tab only raising the
            // count, so the check after each item counts just the tabs in front of the point where
            // the tag is complete.
            for (pugi::xml_node run : block.children("w:r"))
                for (pugi::xml_node item : run.children()) {
                    tabs += std::string(item.name()) == "w:tab" ? 1 : 0;
                    text += item.child_value();
                    if (stop < 0 && text.find(c.tag) != std::string::npos) {
                        std::vector<int> stops;
                        // Stop positions are sorted, so the n-th tab in the text maps to the n-th
                        // stop from the left.
                        for (pugi::xml_node t : block.child("w:pPr").child("w:tabs").children())
                            stops.push_back(t.attribute("w:pos").as_int());
                        std::sort(stops.begin(), stops.end());
                        ASSERT_GT(tabs, 0);
                        ASSERT_LE(static_cast<size_t>(tabs), stops.size());
                        stop = stops[static_cast<size_t>(tabs - 1)];
                    }
                }
            if (stop >= 0)
                break;
        }
        // A tag not found leaves stop at -1, and no table before it leaves table null; either ends
        // the test.
        ASSERT_GE(stop, 0);
        ASSERT_TRUE(table);
        std::vector<int> widths;
        for (pugi::xml_node col : table.child("w:tblGrid").children("w:gridCol"))
            widths.push_back(col.attribute("w:w").as_int());
        int left = 0;
        bool found = false;
        size_t i = 0;
        // The first row's cells are paired with the grid columns by index, and left is the running
        // start of the current column in the grid's units.
        for (pugi::xml_node cell : table.child("w:tr").children("w:tc")) {
            std::string heading;
            for (pugi::xml_node p : cell.children("w:p"))
                for (pugi::xml_node r : p.children("w:r"))
                    heading += r.child("w:t").child_value();
            if (heading == c.column) {
                EXPECT_GE(stop, left);
                EXPECT_LT(stop, left + widths.at(i));
                found = true;
            }
            left += widths.at(i++);
        }
        EXPECT_TRUE(found);
    }
}

// Covers kTemplates only. In each table whose XML holds a tag, or every table of a page that is
// not a form, each row needs an exact height and each cell's own text must fit the lines that
// height gives at the paragraph mark's size. Empty cells and cells that are a lone tag are
// skipped; a tag inside other text counts as one "M". The width used is the cell's less 216,
// scaled by 7/8 when bold: 2000 bold gives (1784 × 7) / 8 = 1561.
TEST(TemplatesTest, RowsHaveExactHeightsThatHoldTheirOwnTexts) {
    // A row that grows with its text pushes a sheet onto a second page: every row of a table
    // that is filled in is exactly as tall as it is made, and the texts written into the
    // templates fit their cells (bold text taken an eighth wider, a tick box an em wide). The
    // forms filled in by hand grow with nothing.
    static const std::regex tag(R"(\{[^{}]*\})");
    for (const auto& [name, e] : kTemplates) {
        SCOPED_TRACE(name);
        Application app;
        Document& doc = app.Open(std::string(QX3_TEMPLATES_DIR) + "/" + name + ".docx");
        int rows = 0;
        for (pugi::xml_node table : doc.Body().children("w:tbl")) {
            // The table's XML printed into a string, only to search it for any tag.
            const std::string xml = [&] {
                std::ostringstream out;
                table.print(out);
                return out.str();
            }();
            if (e.boxesOnly && !std::regex_search(xml, tag))
                continue;
            for (pugi::xml_node row : table.children("w:tr")) {
                ++rows;
                const pugi::xml_node height = row.child("w:trPr").child("w:trHeight");
                // ASSERT_STREQ returns from the whole test, so the first row without an exact
                // height also ends the checks of every later template.
                ASSERT_STREQ(height.attribute("w:hRule").value(), "exact") << "row " << rows;
                for (pugi::xml_node cell : row.children("w:tc")) {
                    const pugi::xml_node p = cell.child("w:p");
                    std::string text;
                    // Only the cell's first paragraph is read; each run adds its w:t text and a
                    // w:br adds a line break.
                    for (pugi::xml_node r : p.children("w:r")) {
                        text += r.child("w:t").child_value();
                        if (r.child("w:br"))
                            text += "\n";
                    }
                    if (text.empty() || std::regex_match(text, tag))
                        continue; // a value's box
                    text = std::regex_replace(text, tag, "M");
                    const pugi::xml_node rPr = p.child("w:pPr").child("w:rPr");
                    // Size and bold come from the paragraph mark's run properties; a missing w:sz
                    // reads as 0.
                    const int size = rPr.child("w:sz").attribute("w:val").as_int();
                    const bool bold = bool(rPr.child("w:b"));
                    const int width = cell.child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
                    EXPECT_LE(
                        LinesNeeded(DecodeUtf8(text), (width - 216) * (bold ? 7 : 8) / 8, size),
                        LinesInRow(height.attribute("w:val").as_int(), size))
                        << "\"" << text << "\" in row " << rows;
                }
            }
        }
        // A page with tables that are moved through must have at least one row checked.
        if (!e.boxesOnly) {
            EXPECT_GT(rows, 0);
        }
    }
}

// For each paragraph, those in cells included, the largest w:sz among the paragraph mark and its
// runs sets the pitch, and the face is that of the first properties reaching it, since only a
// strictly larger size replaces it. The paragraph must have exact line spacing equal to LineHeight
// for that size and face.
TEST(TemplatesTest, EveryParagraphSetsItsLinesExactlyAtItsSizesPitch) {
    // Lines as far apart as the measure takes them, written into the document: a word
    // processor that goes by another of the face's line heights prints them so all the same.
    // Every run and paragraph mark names its size and face.
    for (const auto& [name, e] : kTemplates) {
        SCOPED_TRACE(name);
        Application app;
        Document& doc = app.Open(std::string(QX3_TEMPLATES_DIR) + "/" + name + ".docx");
        int paragraph = 0;
        for (pugi::xpath_node found : doc.Body().select_nodes(".//w:p")) {
            const pugi::xml_node p = found.node();
            ++paragraph;
            int size = 0;
            Typeface face;
            const auto take = [&](pugi::xml_node rPr) {
                const int runSize = rPr.child("w:sz").attribute("w:val").as_int();
                // An ASSERT inside the lambda returns from the lambda only, so a missing size is
                // reported and the paragraph is still checked.
                ASSERT_GT(runSize, 0) << "paragraph " << paragraph;
                if (runSize > size)
                    face = {rPr.child("w:rFonts").attribute("w:ascii").value(),
                            bool(rPr.child("w:b"))};
                size = std::max(size, runSize);
            };
            take(p.child("w:pPr").child("w:rPr"));
            for (pugi::xml_node r : p.children("w:r"))
                take(r.child("w:rPr"));
            const pugi::xml_node spacing = p.child("w:pPr").child("w:spacing");
            EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact")
                << "paragraph " << paragraph;
            EXPECT_EQ(spacing.attribute("w:line").as_int(), LineHeight(size, face))
                << "paragraph " << paragraph << " at " << size << " half-points";
        }
        EXPECT_GT(paragraph, 0);
    }
}

TEST(TemplatesTest, AFieldsFullAllowanceFitsItsColumnAtTheTablesSize) {
    // The editors' character allowances of the texts that go into table cells, as words of
    // five ordinary letters: a text within its allowance is never set smaller.
    const std::pair<const char*, size_t> columns[] = {
        {"Description", 35},
        {"Type of expert", 12},
        {"Other party", 20},
        {"Other party's solicitor", 20},
        {"Certificate reference", 20},
        {"Bolt-on description", 35},
        {"Reason for exceptional travel", 35},
    };
    // In each table of the non-form templates whose first row carries the heading, the cell in the
    // same column of the table's last row must hold a text of the allowance's length at that
    // cell's width less 216 and its paragraph mark's size, within the lines its row's height
    // gives; no bold scaling applies here.
    for (const auto& [heading, allowance] : columns) {
        SCOPED_TRACE(heading);
        std::string text;
        // Five 'n's and a space, repeated to the allowance's length: 12 gives "nnnnn nnnnn ".
        while (text.size() < allowance)
            text += text.size() % 6 == 5 ? ' ' : 'n';
        int found = 0;
        for (const auto& [name, e] : kTemplates) {
            if (e.boxesOnly)
                continue;
            Application app;
            Document& doc = app.Open(std::string(QX3_TEMPLATES_DIR) + "/" + name + ".docx");
            for (pugi::xml_node table : doc.Body().children("w:tbl")) {
                // The table's last child node is taken as the row the values go into; the heading
                // itself is looked for in the first row.
                const pugi::xml_node emptyRow = table.last_child();
                size_t column = 0;
                for (pugi::xml_node cell : table.child("w:tr").children("w:tc")) {
                    std::string shown;
                    for (pugi::xml_node r : cell.child("w:p").children("w:r"))
                        shown += r.child("w:t").child_value();
                    if (shown == heading) {
                        ++found;
                        pugi::xml_node rowCell = emptyRow.child("w:tc");
                        // Steps along that row to the heading's column index.
                        for (size_t i = 0; i < column; ++i)
                            rowCell = rowCell.next_sibling("w:tc");
                        const int width =
                            rowCell.child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
                        const int size = rowCell.child("w:p")
                                             .child("w:pPr")
                                             .child("w:rPr")
                                             .child("w:sz")
                                             .attribute("w:val")
                                             .as_int();
                        const int height = emptyRow.child("w:trPr")
                                               .child("w:trHeight")
                                               .attribute("w:val")
                                               .as_int();
                        EXPECT_LE(LinesNeeded(DecodeUtf8(text), width - 216, size),
                                  LinesInRow(height, size))
                            << name;
                    }
                    ++column;
                }
            }
        }
        // Each heading must appear in at least one template.
        EXPECT_GT(found, 0);
    }
}

// For each box, the tag is found in each named template with the engine's selection, which reports
// the cell's size and the font size at the tag. The allowance text must fit the lines the cell's
// height gives at that size, and those lines must number at least the editor's.
TEST(TemplatesTest, EveryFreeTextBoxHoldsItsFieldsFullAllowanceAtItsOwnSize) {
    // A box is a cell of a row of exact height. A text within its editor's character allowance,
    // as words of five ordinary letters, is neither set smaller, cut nor sent to a continuation
    // sheet, and a multi-line box shows at least the lines its editor does; a continuation
    // sheet's box holds a whole chunk.
    struct Box {
        std::vector<std::string> templates;
        std::string tag;
        // A count of characters, spaces included.
        size_t allowance;
        int lines; // the editor's
    };
    const std::vector<std::string> pageOne = {"Claim1 P1", "Claim1A P1"};
    const std::vector<std::string> costsAwarded = {"Claim1 P9", "Claim1A P12"};
    const std::vector<std::string> debtor = {"Claim1 P10", "Claim1A P13"};
    const std::vector<Box> boxes = {
        {pageOne, "{casereferencenumber}", 30, 1},
        {pageOne, "{title}", 7, 1},
        {pageOne, "{firstname}", 7, 1},
        {pageOne, "{surname}", 17, 1},
        {pageOne, "{morethan1certificate}", 130, 5},
        {pageOne, "{accountnumber}", 7, 1},
        {pageOne, "{rollnumber}", 7, 1},
        {pageOne, "{nameoffirm}", 42, 1},
        {pageOne, "{casereference}", 40, 1},
        {pageOne, "{contactnameforenquiries}", 35, 1},
        {pageOne, "{telephoneforenquiries}", 17, 1},
        {pageOne, "{emailforenquiries}", 35, 1},
        {{"Claim1 P1"}, "{inclusiveofallsolicitorsreasons}", 115, 2},
        {{"Claim1 P2"}, "{nameofcourt}", 30, 1},
        {{"Claim1 P2"}, "{explanation}", 400, 6},
        {{"Claim1 P3", "Claim1A P9"}, "{detailsofcase}", 770, 4},
        {{"Claim1 P3"}, "{detailsofenhancement}", 710, 4},
        {{"Claim1A P3"}, "{detailsofcase}", 570, 5},
        {{"Claim1A P4"}, "{workatalllevelsreasons}", 100, 4},
        {{"Claim1 P6"}, "{expertsmeetmojstandardreasons}", 100, 1},
        {{"Claim1A P6"}, "{expertsmeetmojstandardreasons}", 250, 1},
        {costsAwarded, "{interestbreakdown}", 60, 3},
        {costsAwarded, "{addressofservice}", 75, 2},
        {costsAwarded, "{offerbydebtordetails}", 85, 3},
        {debtor, "{title}", 9, 1},
        {debtor, "{initials}", 9, 1},
        {debtor, "{surnameororganisation}", 25, 1},
        {debtor, "{firstname}", 25, 1},
        {debtor, "{nationalinsurancenumber}", 50, 1},
        {debtor, "{address}", 60, 3},
        {debtor, "{phonework}", 27, 1},
        {debtor, "{phonehome}", 27, 1},
        {debtor, "{mobile}", 30, 1},
        {debtor, "{fax}", 30, 1},
        {debtor, "{email}", 55, 1},
        {debtor, "{solicitorsfirmname}", 51, 1},
        {debtor, "{job}", 65, 1},
        {debtor, "{employersname}", 55, 1},
        {debtor, "{employersaddress}", 55, 3},
        {debtor, "{assets}", 330, 6},
        {debtor, "{casereference}", 45, 1},
        {debtor, "{information}", 820, 6},
        // A chunk ends with the word that carries it past its length.
        {{"Claim1 P2 Late Submission Cont"}, "{explanation}", 3006, 1},
        {{"Claim1 P3 Case Details Cont", "Claim1A P3 NoP Cont", "Claim1A P9 Case Details Cont"},
         "{detailsofcase}",
         2756,
         1},
        {{"Claim1 P3 Enhancement Cont"}, "{detailsofenhancement}", 2626, 1},
        {{"Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont"},
         "{workatalllevelsreasons}",
         2756,
         1},
        {{"Claim1 P6 Expert Dibs Standards Cont", "Claim1A P6 Expert Dibs Standards Cont"},
         "{expertsmeetmojstandardreasons}",
         2756,
         1},
    };
    for (const Box& box : boxes) {
        std::string text;
        // The same pattern as for the table columns, cut to the allowance: 7 gives "nnnnn n".
        while (text.size() < box.allowance)
            text += text.size() % 6 == 5 ? ' ' : 'n';
        for (const std::string& name : box.templates) {
            SCOPED_TRACE(name + " " + box.tag);
            // A fresh Application for each template, so Find starts from the document's beginning.
            Application app;
            app.Open(std::string(QX3_TEMPLATES_DIR) + "/" + name + ".docx");
            Selection& selection = app.GetSelection();
            ASSERT_TRUE(selection.Find(box.tag));
            const Selection::CellExtent cell = selection.Cell();
            // Cell() reports a height of 0 for a row that is not of exact height, as the selection
            // test shows, so 0 here means the tag is not in a box of fixed size.
            ASSERT_GT(cell.height, 0) << "not a box of fixed size";
            const int size = selection.FontSize();
            EXPECT_LE(LinesNeeded(DecodeUtf8(text), cell.width - 216, size),
                      LinesInRow(cell.height, size));
            EXPECT_GE(LinesInRow(cell.height, size), box.lines);
        }
    }
}
