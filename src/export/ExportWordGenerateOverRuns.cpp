#include "ExportWordGenerateOverRuns.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Direction.h"
#include "ExportRun.h"
#include "PrintedLines.h"
#include "Progress.h"
#include "Services.h"
#include "Text.h"
#include "TextFit.h"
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
std::optional<TextBox> ContinuationBox(ExportRun& run, const std::string& contTemplate,
                                       const std::string& tag) {
    const std::filesystem::path path = run.FindTemplate(contTemplate);
    if (path.empty())
        return std::nullopt; // copying it says that it is missing
    run.SetCurrentStep("The page template \"" + contTemplate + "\" could not be measured");
    clsMSWord word(WordSaves::Scratch);
    word.OpenDocument(path.string());
    std::optional<TextBox> box = word.BoxOf(tag);
    word.Quit();
    run.SetCurrentStep("");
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

std::vector<std::string> SheetPieces(const std::string& Text, const TextBox& box) {
    std::u32string text = docx::DecodeUtf8(Text);
    while (!text.empty() && (text.back() == U' ' || docx::IsLineBreak(text.back())))
        text.pop_back();
    const std::u32string_view chars =
        std::u32string_view(text).substr(std::min(text.find_first_not_of(U' '), text.size()));
    if (chars.empty())
        return {};
    const std::vector<PrintedLine> lines =
        PrintedLines(chars, 0, box.width, box.halfPoints, box.face);
    // The lines [first, first + count) as one text, as they go into a box.
    const auto span = [&](size_t first, size_t count) {
        return chars.substr(lines[first].begin, lines[first + count - 1].end - lines[first].begin);
    };
    // True when line i is the last of a line as typed: a line break or the text's end follows.
    const auto endsTyped = [&](size_t i) {
        return i + 1 >= lines.size() ||
               std::any_of(chars.begin() + static_cast<long>(lines[i].end),
                           chars.begin() + static_cast<long>(lines[i].next), docx::IsLineBreak);
    };
    const auto holds = [&](size_t first, size_t count) {
        return docx::TextFits(span(first, count), box.width, box.height, box.halfPoints, box.face);
    };
    std::vector<std::string> pieces;
    for (size_t first = 0; first < lines.size();) {
        const size_t left = lines.size() - first;
        // The box holds `fit` lines and not `over`. The lines it holds at its face's pitch are
        // tried first, and one more: lines taller than that pitch only make them fewer.
        size_t fit = 1;
        size_t over = left + 1;
        const size_t guess =
            std::min(static_cast<size_t>(
                         std::max(docx::LinesInRow(box.height, box.halfPoints, box.face), 1)),
                     left);
        if (holds(first, guess)) {
            fit = guess;
            if (fit < left)
                (holds(first, fit + 1) ? fit : over) = fit + 1;
        } else {
            over = guess;
        }
        while (over - fit > 1) {
            const size_t mid = fit + (over - fit) / 2;
            (holds(first, mid) ? fit : over) = mid;
        }
        // A line as typed that would print whole in the lines the sheet gives it, as it prints
        // here, goes whole to the next sheet rather than be split: measured with the margin for
        // other machines' faces, it takes more lines than it prints as.
        if (first + fit < lines.size() && !endsTyped(first + fit - 1)) {
            size_t typed = first + fit - 1;
            while (typed > first && !endsTyped(typed - 1))
                --typed;
            size_t end = first + fit;
            while (!endsTyped(end))
                ++end;
            if (typed > first &&
                docx::LinesPrinted(
                    chars.substr(lines[typed].begin, lines[end].end - lines[typed].begin),
                    box.width, box.halfPoints, box.face) <= static_cast<int>(first + fit - typed))
                fit = typed - first;
        }
        pieces.push_back(docx::EncodeUtf8(span(first, fit)));
        first += fit;
    }
    return pieces;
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
    const std::optional<TextBox> sheetBox = ContinuationBox(run, ContTemplate, Tag);
    const std::vector<std::string> chunks =
        sheetBox ? SheetPieces(Text, *sheetBox) : OverRunChunks(Text, ChunkLen);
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
    // Every sheet reads in the direction of the text's first letter, not of its own piece's.
    const docx::TextDirection direction = docx::FirstStrongDirection(docx::DecodeUtf8(Text));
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
        // The cursor stays in the box typed into, which the template is known to hold.
        const bool rightToLeft = direction == docx::TextDirection::RightToLeft;
        if (sheetBox && direction != docx::TextDirection::Neutral &&
            sheet.RightToLeft() != rightToLeft)
            sheet.SetRightToLeft(rightToLeft);
        sheet.DoReplace("{or}", "(" + std::to_string(k) + ")", false, false, true);
        sheet.SaveAndClose();
        sheet.Quit();
        run.SetCurrentSheet(pageSheet);
    }
    Services().WriteLog("End Export Word Generate OverRuns");
}

} // namespace qx3
