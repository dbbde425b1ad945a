// Filling table sheets through the export's wrapper and joining them into one document, as a
// long claim does: 200 sheets of 8 rows; and appending a document full of links.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Document.h"
#include "DocxFixture.h"
#include "TempDir.h"
#include "clsMSWord.h"

namespace {

constexpr int kSheets = 200;
// 200 sheets of 8 rows make 1,600 rows in all.
constexpr int kRows = 8;

// Copies the template once per sheet, fills it and saves it, and returns the sheets' paths in
// order, ready for Join.
std::vector<std::string> FillSheets(const std::filesystem::path& folder) {
    const std::filesystem::path templ =
        std::filesystem::path(QX3_TEST_TEMPLATES_DIR) / "Example Table Cont.docx";
    std::vector<std::string> sheets;
    qx3::clsMSWord word; // one instance for the page, as table pages do
    for (int s = 1; s <= kSheets; ++s) {
        // Sheets are named "4(1).docx" to "4(200).docx".
        const std::string path = (folder / ("4(" + std::to_string(s) + ").docx")).string();
        std::filesystem::copy_file(templ, path, std::filesystem::copy_options::overwrite_existing);
        sheets.push_back(path);
        word.OpenDocument(path);
        // One move down before the first row of text.
        word.MoveCursorDown(1);
        for (int r = 1; r <= kRows; ++r) {
            // Row numbers continue from sheet to sheet: row 2 of sheet 3 is numbered 18.
            word.SetText(std::to_string((s - 1) * kRows + r), false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("Counsel's fee for the hearing", false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("01/02/2024", false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("1234.56", false, true, true, false);
            word.MoveSursorToNextLine();
        }
        // Each sheet's "{or}" placeholder becomes its number in brackets, such as "(3)".
        word.DoReplace("{or}", "(" + std::to_string(s) + ")", false, false, true);
        word.SaveAndClose();
    }
    word.Quit();
    return sheets;
}

void Join(const std::vector<std::string>& sheets, const std::filesystem::path& output) {
    // The output starts as a copy of the first sheet, and the other sheets are inserted after it
    // in order, so the sheets appear in the order FillSheets returned them.
    std::filesystem::copy_file(sheets.front(), output,
                               std::filesystem::copy_options::overwrite_existing);
    qx3::clsMSWord word;
    word.OpenDocument(output.string());
    for (size_t i = 1; i < sheets.size(); ++i)
        word.InsertFileAtEnd(sheets[i]);
    // Removes one character at the end of the joined document before it is saved.
    word.TypeBackSpace();
    word.SaveAndClose();
    word.Quit();
}

void BM_FillAndJoin200TableSheets(benchmark::State& state) {
    for (auto _ : state) {
        // A new folder each iteration, so filling and joining start from nothing every time.
        qx3::test::TempDir folder;
        Join(FillSheets(folder.path()), folder.file("Claim1.docx"));
    }
}
BENCHMARK(BM_FillAndJoin200TableSheets)->Unit(benchmark::kMillisecond);

void BM_Fill200TableSheets(benchmark::State& state) {
    for (auto _ : state) {
        qx3::test::TempDir folder;
        benchmark::DoNotOptimize(FillSheets(folder.path()));
    }
}
BENCHMARK(BM_Fill200TableSheets)->Unit(benchmark::kMillisecond);

void BM_Join200TableSheets(benchmark::State& state) {
    qx3::test::TempDir folder;
    // Filled once outside the loop, so only the join is timed; each iteration overwrites
    // Claim1.docx with a new copy of the first sheet.
    const std::vector<std::string> sheets = FillSheets(folder.path());
    for (auto _ : state)
        Join(sheets, folder.file("Claim1.docx"));
}
BENCHMARK(BM_Join200TableSheets)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A document of n paragraphs, each a link to a web page of its own.
void WriteLinks(const std::string& path, int n) {
    std::string body;
    // Relationship rId1 points to the styles, so the links' ids start at rId2.
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                       "<Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                       "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
    for (int i = 0; i < n; ++i) {
        // i = 0 gives "rId2", and the same id goes into both the paragraph and its relationship,
        // so each link resolves to its own page.
        const std::string id = "rId" + std::to_string(i + 2);
        body += "<w:p><w:hyperlink r:id=\"" + id + "\"><w:r><w:t>link " + std::to_string(i) +
                "</w:t></w:r></w:hyperlink></w:p>";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "hyperlink\" Target=\"https://example.org/" +
                std::to_string(i) + "\" TargetMode=\"External\"/>";
    }
    qx3::docx::Package pkg = qx3::test::FixturePackage(body);
    // Replaces the fixture's relationships part with one that lists every link.
    pkg.Set("word/_rels/document.xml.rels", rels + "</Relationships>");
    pkg.Write(path);
}

// Appends a document of range(0) links onto one that already has range(1).
void BM_AppendLinks(benchmark::State& state) {
    qx3::test::TempDir folder;
    const std::string links = folder.file("links.docx");
    const std::string base = folder.file("base.docx");
    WriteLinks(links, static_cast<int>(state.range(0)));
    WriteLinks(base, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Opening both documents is left out of the timing, so only AppendDocument is measured.
        state.PauseTiming();
        const std::unique_ptr<qx3::docx::Document> doc = qx3::docx::Document::Open(base);
        const std::unique_ptr<qx3::docx::Document> other = qx3::docx::Document::Open(links);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->AppendDocument(*other));
    }
}
// Each pair is (links appended, links already in the base); in the last pair both documents use
// the same ids, rId2 to rId4001.
BENCHMARK(BM_AppendLinks)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({4000, 4000})
    ->Unit(benchmark::kMillisecond);

} // namespace
