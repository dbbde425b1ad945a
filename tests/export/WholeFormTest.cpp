// Whole claims through the whole export: something in every section and list, every page
// included. One document comes out whose sheets stand in page order and, within a page, in the
// order they were made; no tag is left anywhere; the work folder is gone; and every figure of
// the summary page is the costing's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <regex>

#include "ExportFixture.h"
#include "FullClaim.h"
#include "ItemsOnSheet.h"
#include "SummaryFigures.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// The page and sheet number that a sheet's heading shows ("Claim1 \tPage 6 continuation (3)");
// sheet 0 for a page's only sheet, and for the pages that print no sheet number.
struct SheetHeading {
    int page = 0;
    int sheet = 0;
};

SheetHeading HeadingOf(const docx::SheetContent& sheet, const std::string& form) {
    static const std::regex heading(R"(^(Claim1A?) \tPage (\d+)( continuation)? ?(\((\d+)\))? *$)");
    const std::string text = sheet.blocks.empty() ? "" : sheet.blocks[0].paragraph.text;
    if (text == form + " \tClaim for costs" || text.rfind(form + " \tClaim for costs:", 0) == 0)
        return {1, 0}; // the form's front page has no continuation sheets
    std::smatch m;
    if (!std::regex_match(text, m, heading) || m[1] != form) {
        ADD_FAILURE() << "a sheet whose heading is \"" << text << "\"";
        return {};
    }
    return {std::stoi(m[2]), m[5].matched ? std::stoi(m[5]) : 0};
}

void ExportWholeForm(const std::string& form, int summaryPage) {
    ExportFixture f(form);
    FillFullClaim(f.claim, form);
    const ExportResult result = f.Export();
    for (const ExportProblem& p : result.problems)
        ADD_FAILURE() << p.sheet << ": " << p.what;
    ASSERT_TRUE(result.Complete());
    EXPECT_TRUE(f.Leftovers().empty()); // the work folder is gone
    // QX3_KEEP_EXPORT names a folder to keep the documents in, to look at them.
    if (const char* keep = std::getenv("QX3_KEEP_EXPORT"))
        std::filesystem::copy_file(f.Output(), std::filesystem::path(keep) / f.Output().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    const docx::DocumentContent doc = f.Read();
    EXPECT_EQ(TagsLeft(doc), std::vector<std::string>{});

    // Page by page, each page's sheets numbered 1, 2, 3 ... in the order they follow.
    std::vector<int> pages;
    int lastPage = 0, lastSheet = 0;
    const docx::SheetContent* summary = nullptr;
    for (const docx::SheetContent& sheet : doc.sheets) {
        const SheetHeading h = HeadingOf(sheet, form);
        if (h.page != lastPage) {
            EXPECT_GT(h.page, lastPage);
            EXPECT_LE(h.sheet, 1) << "page " << h.page << " starts with sheet " << h.sheet;
            pages.push_back(h.page);
            if (h.page == summaryPage)
                summary = &sheet;
        } else {
            EXPECT_EQ(h.sheet, std::max(lastSheet, 1) + 1) << "page " << h.page;
        }
        lastPage = h.page;
        lastSheet = h.sheet;
    }
    std::vector<int> expectedPages(form == "Claim1" ? 10 : 13);
    std::iota(expectedPages.begin(), expectedPages.end(), 1);
    EXPECT_EQ(pages, expectedPages);
    EXPECT_GE(doc.sheets.size(), pages.size() + 8); // long lists and texts ran on

    // The summary, read against its template once the additional information is taken out.
    ASSERT_NE(summary, nullptr);
    const bool claim1 = form == "Claim1";
    TagValues shown = ReadTags(claim1 ? *summary : WithoutItems(*summary, 2),
                               claim1 ? "Claim1 P8" : "Claim1A P11");
    shown.erase("{or}");
    EXPECT_EQ(shown, SummaryFigures(f.claim));
    EXPECT_NE(shown["{npc}"], " ");
    EXPECT_NE(shown["{ntotal}"], " ");
}

} // namespace

TEST(WholeFormTest, AFullClaim1) {
    ExportWholeForm("Claim1", 8);
}

TEST(WholeFormTest, AFullClaim1A) {
    ExportWholeForm("Claim1A", 11);
}
