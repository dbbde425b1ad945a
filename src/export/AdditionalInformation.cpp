#include "AdditionalInformation.h"

#include <algorithm>

#include "ExportRun.h"
#include "ExportWordGenerateOverRuns.h"
#include "clsMSWord.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

constexpr std::int32_t kWrapWidth = 60;
constexpr std::int32_t kContinuationLines = 50;

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// 42 em dashes.
std::string RuleLine() {
    std::string rule;
    for (int i = 0; i < 42; ++i)
        rule += "\xE2\x80\x94";
    return rule;
}

struct Layout {
    std::int32_t pageNo;
    const char* firstTemplate;
    const char* contTemplate;
    std::int32_t firstLines;
    std::int32_t linesDown; // from the top of a sheet to the line the items go under
    bool numberInBill;      // the item's number in the bill, else its OrderID
    bool firstSheetNumber;  // the block writes the first sheet's "{or}"
};

const Layout kClaim1Page6 = {6, "Claim1 P6", "Claim1 P6 Additional Info Cont", 10, 3, false, false};
const Layout kClaim1aPage11 = {11,   "Claim1A P11", "Claim1A P11 Additional Info Cont", 25, 2,
                               true, true};

// The lines of the sheet that an item of that many wrapped lines takes: its lines and the rule.
std::int32_t LinesNeeded(std::int32_t wrappedLines) {
    return wrappedLines + 1;
}

struct Item {
    std::string number;
    std::vector<std::string> lines;
};

// The item's number, then its lines, each further line under the first one's text, then the
// rule on a line of its own.
void WriteItem(clsMSWord& word, const std::string& number, const std::string* lines, size_t count) {
    word.NextLine();
    word.NextColumn();
    word.SetText(number, false, false, true, false);
    word.NextColumn();
    for (size_t j = 0; j < count; ++j) {
        word.SetText(lines[j], false, false, true, false);
        word.NextLine();
        if (j + 1 < count)
            word.MoveColumns(2);
        else
            word.SetText(RuleLine(), false, false, true, false);
    }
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
        items.push_back(
            {std::to_string(layout.numberInBill ? item->SOTItemNumber() : item->OrderID()),
             SplitLineIntoCollection(item->Description(), kWrapWidth)});
    }

    const std::string page = std::to_string(layout.pageNo);
    const std::string previousSheet = run.CurrentSheet();
    size_t next = 0;    // the item to place next
    size_t written = 0; // lines of that item already written on earlier sheets
    bool first = true;
    bool more = false;
    do {
        const std::int32_t k = ++run.ExportSheetCounter;
        const std::int32_t capacity = first ? layout.firstLines : kContinuationLines;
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
        std::int32_t left = capacity;
        while (next < items.size()) {
            const Item& item = items[next];
            const size_t rest = item.lines.size() - written;
            const std::int32_t need = LinesNeeded(static_cast<std::int32_t>(rest));
            if (left - need >= 1) {
                WriteItem(word, item.number, item.lines.data() + written, rest);
                left -= need;
                ++next;
                written = 0;
                continue;
            }
            // An item too long for even an empty continuation sheet is spread over as many as
            // it needs, its number repeated on each: every sheet takes some of it, so the
            // sheets come to an end.
            if (!first && left == capacity) {
                const size_t part = static_cast<size_t>(left - 2);
                WriteItem(word, item.number, item.lines.data() + written, part);
                written += part;
                left -= LinesNeeded(static_cast<std::int32_t>(part));
            }
            break;
        }
        more = next < items.size();
        if (first)
            LinesUsed = capacity - left;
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

std::vector<std::string> SplitLineIntoCollection(const std::string& Text, std::int32_t MaxLen) {
    std::vector<std::string> lines;
    std::string line;
    std::int32_t lineLength = 0; // in characters, not bytes
    size_t start = 0;
    while (true) {
        const size_t space = Text.find(' ', start);
        const std::string word =
            Text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        const std::int32_t wordLength = CharacterCount(word);
        if (wordLength + lineLength + 1 > MaxLen) {
            lines.push_back(TrimSpaces(line));
            line.clear();
            lineLength = 0;
        }
        line += ' ';
        line += word;
        lineLength += wordLength + 1;
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    lines.push_back(TrimSpaces(line));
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
