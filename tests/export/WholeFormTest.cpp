// Whole claims through the whole export: something in every section and list, every page
// included. One document comes out whose sheets stand in page order and, within a page, in the
// order they were made; no tag is left anywhere; the work folder is gone; and every figure of
// the summary page is the costing's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <regex>

#include "Application.h"
#include "Document.h"
#include "ExportFixture.h"
#include "FullClaim.h"
#include "ItemsOnSheet.h"
#include "PageSpace.h"
#include "SummaryFigures.h"
#include "TableSheets.h"
#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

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
    EXPECT_GE(doc.sheets.size(), pages.size() + 6); // long lists and texts ran on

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

// Tops up every table of the full claim to its first sheet and one full continuation sheet
// (the scheme items to two), with texts that take two or three lines of their cells at the
// tables' sizes and one description of 10,000 characters, the 20th other disbursement.
void FillEveryTableToFullSheets(clsQX3Form& claim, const std::string& form) {
    FillFullClaim(claim, form, 66);
    const auto topUp = [](auto count, int target, auto add) {
        for (int i = static_cast<int>(count()); i < target; ++i)
            add(i);
    };
    const auto counsel = claim.AddCounsel();
    counsel->SetAccountNumber("4D881Q");
    counsel->SetName("Ms Adaeze Okafor-Whitfield of Park Square Chambers");
    topUp([&] { return claim.CounselDisbursementsCollection()->Count(); }, 70,
          [&](int i) {
              const auto fee = claim.AddDisbursement();
              fee->SetCounsel(true);
              fee->SetCounselUniqueID(counsel->UniqueID());
              fee->SetDateOfWork(std::to_string(1 + i % 28) + "/11/23");
              fee->SetAmount("1250.00");
              fee->SetVAT("218.75");
          });
    std::string longest;
    while (longest.size() < 10000)
        longest += "Photocopying and binding of the trial bundle for every party. ";
    longest.resize(10000);
    topUp([&] { return claim.NonCounselDisbursementsCollection()->Count(); }, 44,
          [&](int i) {
              const auto dib = claim.AddDisbursement();
              dib->SetDescription(i == 19
                                      ? longest
                                      : "Photocopying of the trial bundle for the final hearing: "
                                        "four copies of 450 pages at 10p a page, with indexes");
              dib->SetAmount("180.00");
              dib->SetVAT("31.50");
          });
    topUp([&] { return claim.ExpertInvoicesCollection()->Count(); }, 43,
          [&](int i) {
              const auto expert = claim.AddExpertInvoice();
              expert->SetExpertGroup(i % 2 ? "Independent social work"
                                           : "Child and adolescent mental health");
              expert->SetExpertType(i % 2 ? "Independent social worker"
                                          : "Consultant psychiatrist");
              expert->SetPreparationHourlyRate("108.00");
              expert->SetTotalPrepCost("12960.00");
              expert->SetCourtAttendanceHourlyRate("108.00");
              expert->SetTotalCourtCost("3240.00");
              expert->SetTravelTimeCosts("540.00");
              expert->SetOtherCosts("125.50");
              expert->SetNetAmount("16865.50");
              expert->SetVATAmount("2951.46");
          });
    topUp([&] { return claim.JointInstructionsCollection()->Count(); }, 44,
          [&](int i) {
              const auto joint = claim.AddJointInstruction();
              joint->SetExpertType("Independent social worker");
              joint->SetPartyName("Leeds City Council Children's Services");
              joint->SetSolicitor("Leeds City Council Legal Services");
              joint->SetCertificateReference("PB/2023/0" + std::to_string(4500 + i));
              joint->SetPercentApportioned("33.33");
          });
    if (form == "Claim1A")
        for (int i = 0; i < 66; ++i) { // 22 already there
            const auto fas = claim.AddFASItem();
            fas->SetdDate(std::to_string(1 + i % 28) + "/11/23");
            fas->SetLevelOfCourt(i % 2 ? "Family Proceedings" : "High Court Judge");
            fas->SetFDR("Interim");
            fas->SetActualTimeSpent(150);
            fas->SetHearingUnits(2);
            fas->SetRateForUnits("105.00");
            fas->SetBoltOnClaimed(i < 47 ? "20" : "");
            fas->SetBoltOnDescription(
                i < 47 ? "Interpreter needed throughout the hearing for the mother" : "");
            fas->SetExceptionalTravel(i >= 14 ? "46.80" : "");
            fas->SetExceptionalTravelDistance(i >= 14 ? "52 miles each way" : "");
            fas->SetExceptionalTravelReason(
                i >= 14 ? "Hearing moved to Bradford at short notice by the court" : "");
            fas->SetVATForFAS("36.75");
        }
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();
    claim.SeparateCounselAndNonCounselDisbursements();
}

// Every free text of the sections that a form prints: its editor's character allowance (a
// guess where the editor counts none), whether the editor takes several lines, and whether
// the text has continuation sheets.
struct FreeText {
    void (*set)(clsQX3Form&, const std::string&);
    size_t allowance;
    bool multiLine;
    bool continued;
    bool claim1, claim1A;
};

#define QX3_SET(section, name)                                                                     \
    [](clsQX3Form& c, const std::string& t) { c.section()->Set##name(t); }
#define QX3_SET_OWN(name) [](clsQX3Form& c, const std::string& t) { c.Set##name(t); }

const FreeText kFreeTexts[] = {
    {QX3_SET_OWN(StageNumber), 8, false, false, true, true},
    {QX3_SET_OWN(TypeOfCase), 24, false, false, true, true},
    {QX3_SET(ClientDetails, CaseReferenceNumber), 30, false, false, true, true},
    {QX3_SET(ClientDetails, Title), 7, false, false, true, true},
    {QX3_SET(ClientDetails, FirstName), 7, false, false, true, true},
    {QX3_SET(ClientDetails, Surname), 17, false, false, true, true},
    {QX3_SET(ClientDetails, MoreThan1Certificate), 130, true, false, true, true},
    {QX3_SET(SolicitorDetails, AccountNumber), 7, false, false, true, true},
    {QX3_SET(SolicitorDetails, RollNumber), 7, false, false, true, true},
    {QX3_SET(SolicitorDetails, NameOfFirm), 42, false, false, true, true},
    {QX3_SET(SolicitorDetails, CaseReference), 40, false, false, true, true},
    {QX3_SET(SolicitorDetails, ContactNameForEnquiries), 35, false, false, true, true},
    {QX3_SET(SolicitorDetails, TelephoneForEnquiries), 17, false, false, true, true},
    {QX3_SET(SolicitorDetails, EmailForEnquiries), 35, false, false, true, true},
    {QX3_SET(PreviousAdvice, InclusiveOfAllSolicitorsReasons), 115, true, false, true, false},
    {QX3_SET(CaseInformation, NameOfCourt), 30, false, false, true, false},
    {QX3_SET(LateSubmission, Explanation), 400, true, true, true, false},
    {QX3_SET(DetailsOfWork, DetailsOfCase), 770, true, true, true, true},
    {QX3_SET(DetailsOfWork, DetailsOfEnhancement), 710, true, true, true, false},
    {QX3_SET(NatureOfProceedings, DetailsOfCase), 570, true, true, false, true},
    {QX3_SET(ActualCostsIncurred, PrivateLawWorkAtAllLevelsReasons), 100, true, true, false, true},
    {QX3_SET_OWN(ExpertsMeetMOJStandardReasons), 100, true, true, true, true},
    {QX3_SET(DetailsOfCostsAwarded, InterestBreakdown), 60, true, false, true, true},
    {QX3_SET(DetailsOfCostsAwarded, AddressOfService), 75, true, false, true, true},
    {QX3_SET(DetailsOfCostsAwarded, OfferByDebtorDetails), 85, true, false, true, true},
    {QX3_SET(DebtorsDetails, Title), 9, false, false, true, true},
    {QX3_SET(DebtorsDetails, Initials), 9, false, false, true, true},
    {QX3_SET(DebtorsDetails, SurnameOrOrganisation), 25, false, false, true, true},
    {QX3_SET(DebtorsDetails, FirstName), 25, false, false, true, true},
    {QX3_SET(DebtorsDetails, NationalInsuranceNumber), 50, false, false, true, true},
    {QX3_SET(DebtorsDetails, Address), 60, true, false, true, true},
    {QX3_SET(DebtorsDetails, PhoneWork), 27, false, false, true, true},
    {QX3_SET(DebtorsDetails, PhoneHome), 27, false, false, true, true},
    {QX3_SET(DebtorsDetails, Mobile), 30, false, false, true, true},
    {QX3_SET(DebtorsDetails, Fax), 30, false, false, true, true},
    {QX3_SET(DebtorsDetails, Email), 55, false, false, true, true},
    {QX3_SET(DebtorsDetails, SolicitorsFirmName), 51, false, false, true, true},
    {QX3_SET(DebtorsDetails, Job), 65, false, false, true, true},
    {QX3_SET(DebtorsDetails, EmployersName), 55, false, false, true, true},
    {QX3_SET(DebtorsDetails, EmployersAddress), 55, true, false, true, true},
    {QX3_SET(DebtorsDetails, Assets), 330, true, false, true, true},
    {QX3_SET(DebtorsDetails, CaseReference), 45, false, false, true, true},
    {QX3_SET(DebtorsDetails, Information), 820, true, false, true, true},
};

#undef QX3_SET
#undef QX3_SET_OWN

// The lines a link takes `width` wide as the word processor breaks a link on a line of its
// own: each line ends after the last "/" whose next character the line also holds.
int LinesOfLink(const std::string& link, int width, int halfPoints) {
    std::vector<std::u32string> parts; // each up to and with a "/" that a letter follows
    for (const char32_t c : docx::DecodeUtf8(link)) {
        if (parts.empty() || (parts.back().back() == U'/' && c != U'/'))
            parts.emplace_back();
        parts.back() += c;
    }
    int lines = 1;
    std::u32string line;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::u32string next = i + 1 < parts.size() ? parts[i + 1].substr(0, 1) : U"";
        if (!line.empty() && docx::TextWidth(line + parts[i] + next, halfPoints) > width) {
            ++lines;
            line.clear();
        }
        line += parts[i];
    }
    return lines;
}

} // namespace

TEST(WholeFormTest, FullSheetsOfLongTextsCutOnlyWhatNoSizeFits) {
    // Rows never grow: a text too long for its cell is set smaller, and only the one that does
    // not fit even at the smallest size is cut, and said to be. (QX3_KEEP_EXPORT keeps the
    // documents, to print them and count their pages against their sheets.)
    for (const std::string form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        ExportFixture f(form);
        FillEveryTableToFullSheets(f.claim, form);
        ASSERT_EQ(f.claim.ScheduleOfTimeItemsForExportCollection()->Count(), 66);
        if (form == "Claim1A") {
            ASSERT_EQ(f.claim.FASItemsCollection()->Count(), 88);
            ASSERT_EQ(f.claim.FASBoltOnPaymentsCollection()->Count(), 52);
            ASSERT_EQ(f.claim.FASTravelBoltOnsCollection()->Count(), 56);
        }
        const ExportResult result = f.Export();
        if (result.problems.size() != 1)
            for (const ExportProblem& p : result.problems)
                ADD_FAILURE() << p.sheet << ": " << p.what;
        ASSERT_FALSE(result.written.empty()); // the cut spoils nothing
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].sheet, "7(3)");
        EXPECT_EQ(result.problems[0].what.rfind("Disbursement 20, Description: \"Photocopying and binding", 0),
                  0u)
            << result.problems[0].what;
        EXPECT_FALSE(result.problems[0].spoilsOutput);
        if (const char* keep = std::getenv("QX3_KEEP_EXPORT"))
            std::filesystem::copy_file(
                f.Output(), std::filesystem::path(keep) / ("Full sheets " + form + ".docx"),
                std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(TagsLeft(f.Read()).empty());
    }
}

TEST(WholeFormTest, AFullClaim1) {
    ExportWholeForm("Claim1", 8);
}

TEST(WholeFormTest, AFullClaim1A) {
    ExportWholeForm("Claim1A", 11);
}

TEST(WholeFormTest, FreeTextsOfEveryShapeGoOntoContinuationSheetsOrAreCutOnlyPastTheirAllowance) {
    // Every free text of a full claim as many short lines within its allowance (a one-line
    // box: its allowance on one line), then as 10,000 characters on one line. A text with
    // continuation sheets goes onto them and is never cut; a box without holds the text within
    // its allowance, and cuts the long line to what fits and lists the cut. (QX3_KEEP_EXPORT
    // keeps the documents, to print them and count their pages against their sheets.)
    std::string pasted;
    while (pasted.size() < 10000)
        pasted += "Attended the client at the office to take instructions on the statement. ";
    pasted.resize(10000);
    for (const std::string form : {"Claim1", "Claim1A"})
        for (const bool shortLines : {true, false}) {
            SCOPED_TRACE(form + (shortLines ? ": short lines" : ": one long line"));
            ExportFixture f(form);
            FillFullClaim(f.claim, form);
            std::vector<std::string> cuttable; // what a box without continuation sheets holds
            size_t printed = 0;
            for (const FreeText& t : kFreeTexts) {
                std::string text;
                while (shortLines && text.size() + (t.multiLine ? 4 : 1) <= t.allowance)
                    text += t.multiLine ? (text.empty() ? "Ab" : "\r\nAb") : "n";
                t.set(f.claim, shortLines ? text : pasted);
                if ((form == "Claim1" ? t.claim1 : t.claim1A) && !t.continued) {
                    ++printed;
                    if (t.multiLine || !shortLines)
                        cuttable.push_back(shortLines ? text : pasted);
                }
            }
            const ExportResult result = f.Export();
            ASSERT_FALSE(result.written.empty());
            for (const ExportProblem& p : result.problems) {
                EXPECT_FALSE(p.spoilsOutput) << p.what;
                EXPECT_TRUE(std::any_of(
                    cuttable.begin(), cuttable.end(),
                    [&](const std::string& text) {
                        const std::string cut = CutTextProblem(text);
                        return p.what.size() > cut.size() &&
                               p.what.compare(p.what.size() - cut.size(), cut.size(), cut) == 0;
                    }))
                    << p.sheet << ": " << p.what;
            }
            EXPECT_EQ(result.problems.size(), shortLines ? 0u : printed);
            const docx::DocumentContent doc = f.Read();
            EXPECT_TRUE(TagsLeft(doc).empty());
            if (const char* keep = std::getenv("QX3_KEEP_EXPORT"))
                std::filesystem::copy_file(
                    f.Output(),
                    std::filesystem::path(keep) /
                        ((shortLines ? "Short lines " : "One long line ") + form + ".docx"),
                    std::filesystem::copy_options::overwrite_existing);
        }
}

TEST(WholeFormTest, EveryMultiLineBoxPrintsItsAllowanceOfShortLinesWhole) {
    // Each box without continuation sheets that takes several lines, filled to its allowance
    // as a few lines up to the most the allowance allows: printed whole, with its line breaks
    // where the box holds them (two lines always), else run together with ", ", and never
    // listed as cut.
    const std::string pattern = "Flat 2 High St NR21 0AA Snoring ";
    // `lines` lines of `allowance` characters as stored (a line break is CR LF), each starting
    // with the box's own mark so that each box's text is its own.
    const auto shortLines = [&](size_t allowance, size_t lines, char mark) {
        const size_t characters = allowance - 2 * (lines - 1);
        std::vector<std::string> out;
        for (size_t i = 0; i < lines; ++i) {
            std::string line(1, mark);
            for (size_t n = characters / lines + (i < characters % lines ? 1 : 0); line.size() < n;)
                line += pattern[(i + line.size()) % pattern.size()];
            if (line.back() == ' ')
                line.back() = 'x';
            out.push_back(line);
        }
        return out;
    };
    const auto joined = [](const std::vector<std::string>& lines, const std::string& between) {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : between) + line;
        return text;
    };
    for (const std::string form : {"Claim1", "Claim1A"})
        for (const size_t lineCount : {2, 3, 5, 6, 8, 12, 40, 1000}) {
            SCOPED_TRACE(form + ", " + std::to_string(lineCount) + " lines");
            ExportFixture f(form, form == "Claim1" ? std::vector<int>{1, 9, 10}
                                                   : std::vector<int>{1, 12, 13});
            std::vector<std::vector<std::string>> boxes;
            char mark = 'A';
            for (const FreeText& t : kFreeTexts) {
                if (!(form == "Claim1" ? t.claim1 : t.claim1A) || !t.multiLine || t.continued)
                    continue;
                const size_t most = (t.allowance + 2) / 3; // lines of one character
                boxes.push_back(shortLines(t.allowance, std::min(lineCount, most), mark++));
                const std::string text = joined(boxes.back(), "\r\n");
                ASSERT_EQ(text.size(), t.allowance);
                t.set(f.claim, text);
            }
            const ExportResult result = f.Export();
            for (const ExportProblem& p : result.problems)
                ADD_FAILURE() << p.sheet << ": " << p.what;
            ASSERT_TRUE(result.Complete());
            const std::vector<std::string> printed = f.Read().Texts();
            const auto shown = [&](const std::string& text) {
                return std::find(printed.begin(), printed.end(), text) != printed.end();
            };
            for (const std::vector<std::string>& lines : boxes) {
                SCOPED_TRACE(lines.front());
                const bool withBreaks = shown(joined(lines, "\n"));
                EXPECT_TRUE(withBreaks || shown(joined(lines, ", ")));
                if (lines.size() == 2) {
                    EXPECT_TRUE(withBreaks);
                }
            }
        }
}

TEST(WholeFormTest, TextsAsClerksPasteThemPrintWholeOnSheetsTheirPagesHold) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Links broken by "/", "-" and "?", lists, wide letters and several scripts, in the
    // additional information and in boxes, each within its allowance: nothing is cut, every
    // description prints whole, and no sheet holds more than its page does by the engine's own
    // estimate. (QX3_KEEP_EXPORT keeps the documents, to print them and count their pages.)
    std::string parts;
    for (int k = 0; k < 21; ++k) {
        parts += k > 0 ? "/" : "";
        for (int j = 0; j < 34; ++j)
            parts += static_cast<char>('a' + (k * 7 + j) % 26);
    }
    const std::string link = "https://www.example.org/" + parts + "?id=1234"; // 766 characters
    const std::string bism = "\xEF\xB7\xBD", dash3 = "\xE2\xB8\xBB", dz = "\xC7\x84";
    const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
                               "\xD8\xA8\xD9\x83\xD9\x85 ";
    const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string wide, scripts, assets;
    for (int i = 0; i < 12; ++i) {
        wide += bism + " " + dash3 + dash3 + " " + dz + dz + dz + " ";
        scripts += "Ahmed " + arabic + chinese + " \xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F " +
                   emoji + " ";
        if (i == 5)
            assets = scripts;
    }
    const std::vector<std::string> descriptions = {
        link,
        "see " + link,
        "See https://www.judiciary.example/family/bundle-index/final-version-of-the-order.pdf "
        "for the order",
        "https://court.example.org/search?q=smith&case=12345&page=2&sort=date&view=full&lang=en",
        "Ref. AB-12-345-678-901-234-567-890-123-456-789-012-345-678-901-234-567-890-123-456",
        "1. Call the client\r\n2. Letter to court\r\n\xE2\x80\xA2 bullet\r\n\xE2\x80\x93 dash",
        wide,
        scripts,
    };
    const auto squeezed = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
                   text.end());
        return text;
    };
    for (const std::string form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        const bool claim1 = form == "Claim1";
        ExportFixture f(form);
        FillFullClaim(f.claim, form);
        for (int i = 1; i <= f.claim.ScheduleOfTimeItemsCollection()->Count(); ++i)
            f.claim.ScheduleOfTimeItem(i)->SetDescription(
                descriptions[static_cast<size_t>(i) % descriptions.size()]);
        const std::string information = "Ref:\r\n" + link;
        f.claim.DebtorsDetails()->SetInformation(information);
        f.claim.DebtorsDetails()->SetAddress(dz + dz + " Mill Lane\r\n" + bism + bism +
                                             "\r\nLeeds " + dash3 + dash3);
        f.claim.DebtorsDetails()->SetAssets(assets);
        f.claim.DetailsOfWork()->SetDetailsOfCase(link);
        const ExportResult result = f.Export();
        // Complete, but for what no font here prints: Chinese, "﷽" and the three-em dash.
        std::vector<std::string> typed = descriptions;
        typed.insert(typed.end(), {f.claim.DebtorsDetails()->Address(), assets});
        for (const ExportProblem& p : result.problems)
            EXPECT_TRUE(ListsAsUnprintable(p, typed)) << p.sheet << ": " << p.what;
        EXPECT_FALSE(result.problems.empty());
        ASSERT_FALSE(result.written.empty());
        if (const char* keep = std::getenv("QX3_KEEP_EXPORT"))
            std::filesystem::copy_file(
                f.Output(), std::filesystem::path(keep) / ("Pasted texts " + form + ".docx"),
                std::filesystem::copy_options::overwrite_existing);

        docx::Application app;
        const std::vector<docx::SectionFill> fills = docx::SectionFills(app.Open(f.Output()));
        const docx::DocumentContent doc = f.Read();
        ASSERT_EQ(fills.size(), doc.sheets.size());
        std::map<std::string, std::string> shown; // each item's lines, run together
        for (size_t s = 0; s < fills.size(); ++s) {
            EXPECT_LE(fills[s].content, fills[s].area.height) << "sheet " << s + 1;
            const SheetHeading h = HeadingOf(doc.sheets[s], form);
            if (h.page == (claim1 ? 6 : 11))
                for (const WrittenItem& item : ItemsOn(doc.sheets[s], claim1 ? 3 : 2))
                    for (const std::string& line : item.lines)
                        shown[item.number] += line;
        }
        const auto items = f.claim.AdditionalInformationItemsCollection();
        ASSERT_EQ(shown.size(), static_cast<size_t>(items->Count()));
        for (int i = 1; i <= items->Count(); ++i) {
            const auto item = items->Item(i);
            const std::string number =
                std::to_string(claim1 ? item->OrderID() : item->SOTItemNumber());
            EXPECT_EQ(squeezed(shown[number]), squeezed(item->Description())) << number;
        }
        // The debtor's further information, a link under a heading line: whole in its box, at
        // a size at which the box holds its lines, counted here as the word processor breaks
        // such a link, after a "/" where the next part no longer fits.
        const std::vector<std::string> texts = doc.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), AsRead(information)), texts.end());
        docx::Selection& box = app.GetSelection();
        box.HomeStory();
        ASSERT_TRUE(box.Find("Further information"));
        box.MoveRightCells(1);
        const int width = box.Cell().width - 2 * docx::kCellSideMargin;
        const int size = box.FontSize();
        EXPECT_LE(docx::RowHeightForLines(1 + LinesOfLink(link, width, size), size),
                  box.Cell().height)
            << "at " << size << " half-points";
    }
}

TEST(WholeFormTest, TextNoFontPrintsIsListedByItsBoxAndTheDocumentIsStillWritten) {
    // With the setup's fonts, which have no Chinese face: every free text, a disbursement's
    // description and an item of the additional information in Chinese characters, each its
    // own. Each that prints is listed once, by its sheet and its box, and the document is
    // written with them in it.
    for (const std::string form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        const bool claim1 = form == "Claim1";
        ExportFixture f(form);
        FillFullClaim(f.claim, form);
        int n = 0;
        const auto chinese = [&n] {
            return "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D " + std::to_string(++n);
        };
        std::vector<std::string> printed;
        for (const FreeText& t : kFreeTexts) {
            const std::string text = chinese();
            t.set(f.claim, text);
            if (claim1 ? t.claim1 : t.claim1A)
                printed.push_back(text);
        }
        const std::string description = chinese();
        f.claim.NonCounselDisbursement(1)->SetDescription(description);
        const std::string item = chinese();
        f.claim.ScheduleOfTimeItem(1)->SetDescription(item);
        printed.insert(printed.end(), {description, item});

        const ExportResult result = f.Export();
        ASSERT_FALSE(result.written.empty());
        std::vector<std::string> lines;
        for (const ExportProblem& p : result.problems) {
            EXPECT_FALSE(p.spoilsOutput) << p.what;
            lines.push_back(p.sheet + ": " + p.what);
        }
        EXPECT_EQ(lines.size(), printed.size());
        for (const std::string& text : printed) {
            const std::string problem = UnprintableTextProblem(text);
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) {
                                        return line.size() > problem.size() &&
                                               line.ends_with(": " + problem);
                                    }),
                      1)
                << problem;
        }
        const auto listed = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        const std::string firstName = f.claim.ClientDetails()->FirstName();
        EXPECT_TRUE(listed("1(1): First name: \"" + firstName +
                           "\" has Chinese characters that no font on this computer can print."));
        EXPECT_TRUE(listed((claim1 ? "3(1)" : "9(1)") + std::string(": Details of the case: ") +
                           UnprintableTextProblem(f.claim.DetailsOfWork()->DetailsOfCase())));
        EXPECT_TRUE(
            listed("7(1): Disbursement 1, Description: " + UnprintableTextProblem(description)));
        EXPECT_TRUE(listed((claim1 ? "6(1)" : "11(1)") +
                           std::string(": Additional information item 1: ") +
                           UnprintableTextProblem(item)));
        const docx::DocumentContent doc = f.Read();
        EXPECT_EQ(ReadTags(doc.sheets.at(0), form + " P1")["{firstname}"], firstName);
    }
}
