#include "AdditionalInformation.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Direction.h"
#include "ExportRun.h"
#include "PrintedLines.h"
#include "TableSheets.h"
#include "Text.h"
#include "TextFit.h"
#include "clsMSWord.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

// A tab past the last stop a paragraph sets goes on to a default stop, at most this far on.
constexpr int kDefaultTabStop = 720;

// Where an item's number stands: the paragraph's first tab stop.
int NumberAt(const LinesRoom& room) {
    return room.tabs.empty() ? kDefaultTabStop : room.tabs.front();
}

// The rule under an item, from where its number stands to where its lines end: em dashes, as
// many as that width holds, so that it spans the item's number and text.
std::string RuleLine(const LinesRoom& room) {
    const int width = room.lineEnd - NumberAt(room);
    const auto fits = [&](const std::u32string& rule) {
        return docx::TextWidth(rule, room.halfPoints, room.face) <= width;
    };
    const int each = std::max(docx::TextWidth(U"\u2014", room.halfPoints, room.face), 1);
    std::u32string rule(static_cast<size_t>(std::max(width / each, 1)), U'\u2014');
    while (fits(rule + U'\u2014'))
        rule.push_back(U'\u2014');
    while (rule.size() > 1 && !fits(rule))
        rule.pop_back();
    return docx::EncodeUtf8(rule);
}

struct Layout {
    std::int32_t pageNo;
    const char* firstTemplate;
    const char* contTemplate;
    std::int32_t linesDown; // from the top of a sheet to the line the items go under
    bool firstSheetNumber;  // the block writes the first sheet's "{or}"
};

const Layout kClaim1Page6 = {6, "Claim1 P6", "Claim1 P6 Additional Info Cont", 3, false};
const Layout kClaim1aPage11 = {11, "Claim1A P11", "Claim1A P11 Additional Info Cont", 2, true};

struct Item {
    std::string number;
    std::u32string text; // the description as it prints: tabs as spaces
    bool rightToLeft;    // written so: every line of it, and its rule, read right to left
};

// An item's lines from `from` on, as they print on a sheet with this room, each the room's
// pitch tall or as tall as its letters need; and the height they take with the rule under
// them.
struct Laid {
    std::vector<PrintedLine> lines;
    int height = 0;
};

// The item's text starts at the paragraph's second tab stop, its number standing at the first;
// a number that runs past that stop pushes the first line's text on to a default stop, and so
// the lines are kept as narrow as that one.
int LineWidth(const LinesRoom& room, const std::string& number) {
    const int numberAt = NumberAt(room);
    const int textAt = room.tabs.size() > 1 ? room.tabs[1] : numberAt;
    const int numberEnd =
        numberAt + docx::TextWidth(docx::DecodeUtf8(number), room.halfPoints, room.face);
    return room.lineEnd - (numberEnd < textAt ? textAt : numberEnd + kDefaultTabStop);
}

// No further than the first line that takes the item past `most`.
Laid LayOut(const Item& item, size_t from, const LinesRoom& room, int most) {
    Laid laid;
    laid.lines = PrintedLines(item.text, from, LineWidth(room, item.number), room.halfPoints,
                              room.face, room.pitch, most - room.pitch);
    // The lines and the rule under them.
    laid.height = room.pitch;
    for (const PrintedLine& line : laid.lines)
        laid.height += line.height;
    return laid;
}

// The room an empty continuation sheet has, measured on its template; none when it cannot be.
std::optional<LinesRoom> ContinuationRoom(ExportRun& run, const Layout& layout) {
    const std::filesystem::path path = run.FindTemplate(layout.contTemplate);
    if (path.empty())
        return std::nullopt; // making the sheet will say so
    run.SetCurrentStep("The page template \"" + std::string(layout.contTemplate) +
                       "\" could not be measured");
    clsMSWord word(WordSaves::Scratch);
    word.OpenDocument(path.string());
    std::optional<LinesRoom> room;
    if (!word.ErrorShown()) {
        word.MoveCursorDown(layout.linesDown);
        word.MoveCursorToStartOfRow();
        room = word.RoomForLines();
    }
    word.Quit(); // the template is left as it is
    run.SetCurrentStep("");
    return room;
}

// The item's number, then its lines, each further line under the first one's text, then the
// rule on a line of its own, from under the number; each line as tall as it was laid out, the rule
// the room's pitch. A new line takes the spacing of the one before it, and typing a line whose
// letters reach past the face's may set another: where they do, each is set as laid out. Each line
// is a paragraph of its own, laid out in the direction of the item's text, not of its own first
// letter.
void WriteItem(clsMSWord& word, const Item& item, const std::vector<PrintedLine>& lines,
               size_t count, const LinesRoom& room, const std::string& rule) {
    word.NextLine();
    word.NextColumn();
    word.SetText(item.number, false, false, true, false);
    word.NextColumn();
    const int pitch = room.pitch;
    const bool tall = docx::ReachesPastLetters(item.text, room.face) ||
                      std::any_of(lines.begin(), lines.begin() + static_cast<long>(count),
                                  [&](const PrintedLine& line) { return line.height != pitch; });
    const auto finish = [&](int height) {
        if (tall)
            word.SetLineSpacing(height);
        if (word.RightToLeft() != item.rightToLeft)
            word.SetRightToLeft(item.rightToLeft);
    };
    for (size_t j = 0; j < count; ++j) {
        const PrintedLine& line = lines[j];
        word.SetText(docx::EncodeUtf8(
                         std::u32string_view(item.text).substr(line.begin, line.end - line.begin)),
                     false, false, true, false);
        finish(line.height);
        word.NextLine();
        if (j + 1 < count) {
            word.MoveColumns(2);
        } else {
            word.NextColumn();
            word.SetText(rule, false, false, true, false);
            finish(pitch);
        }
    }
}

// Writes on the sheet the items from next on (the first from `from` in its text) that its page
// has room for, moving next and from on past them; returns the paragraphs they added. An
// empty continuation sheet must take something: any other sheet is followed by another, for
// an item to wait for.
template <typename FitsWhole>
std::int32_t FillSheet(clsMSWord& word, const LinesRoom& room, const std::vector<Item>& items,
                       size_t& next, size_t& from, bool mustTake, FitsWhole fitsWhole) {
    std::int32_t paragraphs = 0;
    int left = room.height;
    const std::string rule = RuleLine(room);
    while (next < items.size()) {
        const Item& item = items[next];
        const Laid laid = LayOut(item, from, room, left);
        if (laid.height <= left) {
            WriteItem(word, item, laid.lines, laid.lines.size(), room, rule);
            paragraphs += static_cast<std::int32_t>(laid.lines.size()) + 1;
            left -= laid.height;
            ++next;
            from = 0;
            mustTake = false;
            continue;
        }
        // An item that fits on a sheet of its own waits for the next sheet, whole.
        if (from == 0 && !mustTake && fitsWhole(item))
            break;
        // One too long for any sheet fills what is left of this one and goes on over the next
        // ones, its number on each.
        size_t count = 0;
        int height = room.pitch; // the rule
        while (count < laid.lines.size() && height + laid.lines[count].height <= left) {
            height += laid.lines[count].height;
            ++count;
        }
        if (count == 0 && !mustTake)
            break;
        count = std::max<size_t>(count, 1);
        WriteItem(word, item, laid.lines, count, room, rule);
        paragraphs += static_cast<std::int32_t>(count) + 1;
        const size_t resume = laid.lines[count - 1].next;
        if (resume == from) { // that was the empty line at its very end
            ++next;
            from = 0;
        } else {
            from = resume;
        }
        break;
    }
    return paragraphs;
}

// Makes the first sheet and as many continuation sheets as the items from StartItem need, one
// at a time, each saved and closed before the next is made.
void WriteBlock(ExportRun& run, const clsQX3Form& claim, const Layout& layout,
                std::int32_t StartItem, std::string& FirstSheetPath, std::int32_t& LinesUsed) {
    FirstSheetPath.clear();
    LinesUsed = 0;
    std::vector<Item> items;
    const auto collection = claim.AdditionalInformationItemsCollection();
    for (std::int32_t i = std::max(StartItem, 1); collection && i <= collection->Count(); ++i) {
        const auto item = collection->Item(i);
        std::u32string text = docx::DecodeUtf8(item->Description());
        std::replace(text.begin(), text.end(), U'\t', U' ');
        const bool rightToLeft =
            docx::FirstStrongDirection(text) == docx::TextDirection::RightToLeft;
        // Numbered as the schedule of time numbers it, whatever order ids the file holds.
        items.push_back({std::to_string(item->SOTItemNumber()), std::move(text), rightToLeft});
    }

    // An empty continuation sheet's room, measured when first needed.
    std::optional<std::optional<LinesRoom>> continuation;
    // True when the item fits whole on an empty continuation sheet, or that is not known.
    const auto fitsWholeOnAContinuationSheet = [&](const Item& item) {
        if (!continuation)
            continuation = ContinuationRoom(run, layout);
        if (!*continuation)
            return true;
        const LinesRoom& room = **continuation;
        return LayOut(item, 0, room, room.height).height <= room.height;
    };

    const std::string page = std::to_string(layout.pageNo);
    const std::string previousSheet = run.CurrentSheet();
    size_t next = 0; // the item to place next
    size_t from = 0; // where its text goes on, when earlier sheets took its start
    bool first = true;
    bool more = false;
    do {
        const std::int32_t k = ++run.ExportSheetCounter;
        const std::string sheetName = page + "(" + std::to_string(k) + ")";
        const std::string path =
            run.ExportCopyTemplate(first ? layout.firstTemplate : layout.contTemplate, sheetName);
        if (first)
            FirstSheetPath = path;
        if (path.empty())
            break; // the run has the problem; no sheet to write on
        run.ExportSheetList.push_back(path);
        run.SetCurrentSheet(sheetName);

        clsMSWord word(WordSaves::Scratch);
        word.OpenDocument(path);
        word.MoveCursorDown(layout.linesDown);
        word.MoveCursorToStartOfRow();
        // The room cannot be measured only when the sheet failed, and the run has that
        // problem: the block ends with this sheet.
        const std::optional<LinesRoom> room = word.RoomForLines();
        std::int32_t paragraphs = 0;
        if (room) {
            if (!first && !continuation)
                continuation = room;
            // An item is named among the problems on the sheet it starts on.
            const size_t firstStarting = from == 0 ? next : next + 1;
            paragraphs =
                FillSheet(word, *room, items, next, from, !first, fitsWholeOnAContinuationSheet);
            const size_t pastStarting = from == 0 ? next : next + 1;
            for (size_t i = firstStarting; i < pastStarting && i < items.size(); ++i)
                if (const std::string problem =
                        UnprintableTextProblem(docx::EncodeUtf8(items[i].text));
                    !problem.empty())
                    run.AddProblem(
                        sheetName,
                        "Additional information item " + items[i].number + ": " + problem, false);
        }
        more = room && next < items.size();
        if (first)
            LinesUsed = paragraphs;
        if (!first)
            word.DoReplace("{or}", "(" + std::to_string(k) + ")", false, false, true);
        else if (layout.firstSheetNumber)
            word.DoReplace("{or}", more ? "(1)" : "", false, false, true);
        word.SaveAndClose();
        word.Quit();
        first = false;
    } while (more);
    run.SetCurrentSheet(previousSheet);
}

} // namespace

std::vector<std::string> SplitLineIntoCollection(const std::string& Text, int Width,
                                                 int HalfPoints) {
    std::u32string text = docx::DecodeUtf8(Text);
    std::replace(text.begin(), text.end(), U'\t', U' ');
    std::vector<std::string> lines;
    for (const PrintedLine& line : PrintedLines(text, 0, Width, HalfPoints, {}))
        lines.push_back(
            docx::EncodeUtf8(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
    return lines;
}

void ExportWordClaim1Page6AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                std::int32_t StartItem, std::string& FirstSheetPath,
                                                std::int32_t& LinesUsed) {
    WriteBlock(run, claim, kClaim1Page6, StartItem, FirstSheetPath, LinesUsed);
}

void ExportWordClaim1aPage11AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                  std::int32_t StartItem,
                                                  std::string& FirstSheetPath) {
    std::int32_t unused = 0;
    WriteBlock(run, claim, kClaim1aPage11, StartItem, FirstSheetPath, unused);
}

} // namespace qx3
