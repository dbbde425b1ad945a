#include "ExportWordGenerateOverRuns.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "ExportRun.h"
#include "Progress.h"
#include "Services.h"
#include "clsMSWord.h"

namespace qx3 {

namespace {

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The box of the tag on the continuation template, which every continuation sheet copies.
std::optional<TextBox> ContinuationBox(const ExportRun& run, const std::string& contTemplate,
                                       const std::string& tag) {
    const std::filesystem::path path = run.FindTemplate(contTemplate);
    if (path.empty())
        return std::nullopt; // copying it says that it is missing
    clsMSWord word(WordSaves::Scratch);
    word.OpenDocument(path.string());
    std::optional<TextBox> box = word.BoxOf(tag);
    word.Quit();
    return box;
}

} // namespace

std::int32_t CharacterCount(const std::string& text) {
    std::int32_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool TextRequiresOverRun(const std::string& Text, std::int32_t MaxLen) {
    return CharacterCount(Text) > MaxLen;
}

std::vector<std::string> OverRunChunks(const std::string& Text, std::int32_t ChunkLen) {
    std::vector<std::string> chunks;
    std::string line;
    const auto add = [&chunks](const std::string& chunk) {
        if (const std::string trimmed = TrimSpaces(chunk); !trimmed.empty())
            chunks.push_back(trimmed);
    };
    size_t start = 0;
    while (true) {
        const size_t space = Text.find(' ', start);
        line += Text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        line += ' ';
        if (CharacterCount(line) > ChunkLen) {
            add(line);
            line.clear();
        }
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    add(line);
    return chunks;
}

std::vector<std::string> ChunksThatFit(const std::vector<std::string>& chunks, const TextBox& box) {
    std::vector<std::string> fitted;
    for (const std::string& chunk : chunks)
        for (std::string& piece : box.Pieces(chunk))
            fitted.push_back(std::move(piece));
    return fitted;
}

void ExportWordGenerateOverRuns(ExportRun& run, const std::string& Text, std::int32_t MaxLen,
                                clsMSWord& Word, const std::string& ContTemplate,
                                const std::string& Tag, std::int32_t ChunkLen,
                                std::int32_t PageNo) {
    Services().WriteLog("Begin Export Word Generate OverRuns");
    // Characters alone do not tell: a text of many short lines needs more lines than its box
    // holds well within its characters.
    const std::optional<TextBox> box = Word.BoxOf(Tag);
    if (!TextRequiresOverRun(Text, MaxLen) && (!box || box->Holds(Text))) {
        Word.DoReplace(Tag, Text, false, false, true);
        return;
    }
    std::vector<std::string> chunks = OverRunChunks(Text, ChunkLen);
    if (const std::optional<TextBox> sheetBox = ContinuationBox(run, ContTemplate, Tag))
        chunks = ChunksThatFit(chunks, *sheetBox);
    if (chunks.empty()) {
        // Spaces alone fill no sheet, and the box must not point to one that is never made.
        Word.DoReplace(Tag, "", false, false, true);
        return;
    }
    const std::string page = std::to_string(PageNo);
    Word.DoReplace(Tag,
                   "See Page " + page + " (" + std::to_string(run.ExportSheetCounter + 1) + ")",
                   false, false, true);
    const std::string pageSheet = run.CurrentSheet();
    const long count = static_cast<long>(chunks.size());
    for (long i = 1; i <= count; ++i) {
        const std::int32_t k = ++run.ExportSheetCounter;
        SetProgress(i, count,
                    QString::fromStdString("Exporting Page " + page + " Continuation Sheet " +
                                           std::to_string(k)));
        const std::string sheetName = page + "(" + std::to_string(k) + ")";
        const std::string path = run.ExportCopyTemplate(ContTemplate, sheetName);
        if (path.empty())
            continue;
        run.ExportSheetList.push_back(path);
        run.SetCurrentSheet(sheetName);
        clsMSWord sheet(WordSaves::Scratch);
        sheet.OpenDocument(path);
        sheet.DoReplace(Tag, chunks[static_cast<size_t>(i - 1)], false, false, true);
        sheet.DoReplace("{or}", "(" + std::to_string(k) + ")", false, false, true);
        sheet.SaveAndClose();
        sheet.Quit();
        run.SetCurrentSheet(pageSheet);
    }
    Services().WriteLog("End Export Word Generate OverRuns");
}

} // namespace qx3
