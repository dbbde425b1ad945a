// Filling table sheets through the export's wrapper and joining them into one document, as a
// long claim does: 200 sheets of 8 rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "clsMSWord.h"

namespace {

constexpr int kSheets = 200;
constexpr int kRows = 8;

std::vector<std::string> FillSheets(const std::filesystem::path& folder) {
    const std::filesystem::path templ =
        std::filesystem::path(QX3_TEMPLATES_DIR) / "Example Table Cont.docx";
    std::vector<std::string> sheets;
    qx3::clsMSWord word; // one instance for the page, as table pages do
    for (int s = 1; s <= kSheets; ++s) {
        const std::string path = (folder / ("4(" + std::to_string(s) + ").docx")).string();
        std::filesystem::copy_file(templ, path, std::filesystem::copy_options::overwrite_existing);
        sheets.push_back(path);
        word.OpenDocument(path);
        word.MoveCursorDown(1);
        for (int r = 1; r <= kRows; ++r) {
            word.SetText(std::to_string((s - 1) * kRows + r), false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("Counsel's fee for the hearing", false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("01/02/2024", false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("1234.56", false, true, true, false);
            word.MoveSursorToNextLine();
        }
        word.DoReplace("{or}", "(" + std::to_string(s) + ")", false, false, true);
        word.SaveAndClose();
    }
    word.Quit();
    return sheets;
}

void Join(const std::vector<std::string>& sheets, const std::filesystem::path& output) {
    std::filesystem::copy_file(sheets.front(), output,
                               std::filesystem::copy_options::overwrite_existing);
    qx3::clsMSWord word;
    word.OpenDocument(output.string());
    for (size_t i = 1; i < sheets.size(); ++i)
        word.InsertFileAtEnd(sheets[i]);
    word.TypeBackSpace();
    word.SaveAndClose();
    word.Quit();
}

void BM_FillAndJoin200TableSheets(benchmark::State& state) {
    for (auto _ : state) {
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
    const std::vector<std::string> sheets = FillSheets(folder.path());
    for (auto _ : state)
        Join(sheets, folder.file("Claim1.docx"));
}
BENCHMARK(BM_Join200TableSheets)->Unit(benchmark::kMillisecond);

} // namespace
