#pragma once
// A page's own sheet, open in a wrapper object of its own while the page fills it: the sheet
// counter set to 1, the template copied as "<page>(1)" and listed first among the page's
// sheets. Values go in by kind; an amount that is not a number is counted as 0 and noted.
// When the template could not be copied, every call does nothing (the run has the problem).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qx3 {

class ExportRun;
class clsMSWord;

class PageSheet {
public:
    PageSheet(ExportRun& run, const std::string& templateName, std::int32_t pageNo);
    // The page's first sheet when another part of the page has already made and listed it
    // (path "" when it could not): opened again, the sheet counter left as it stands.
    PageSheet(ExportRun& run, std::int32_t pageNo, const std::string& madePath);
    // Saves and closes the sheet and quits its wrapper, when Finish has not.
    ~PageSheet();
    PageSheet(const PageSheet&) = delete;
    PageSheet& operator=(const PageSheet&) = delete;

    bool IsOpen() const { return m_word != nullptr; }
    const std::string& SheetName() const { return m_sheetName; }
    // For the table writer, which moves through the sheet and switches to continuation sheets
    // in the same wrapper object.
    clsMSWord* Word() const { return m_word.get(); }
    ExportRun& Run() const { return m_run; }
    const std::string& Path() const { return m_path; }
    std::int32_t PageNo() const { return m_pageNo; }

    // Text, dates, codes: "0", "0.00" and "00:00" print blank. A text cut to fit its box, or
    // holding characters no font here prints, is noted, named by the label beside the box.
    void Text(const std::string& tag, const std::string& value);
    // A ticked or an empty box.
    void Tick(const std::string& tag, bool value);
    // Two decimals, blank when zero; label names the amount in a problem.
    void Money(const std::string& tag, const std::string& value, const std::string& label);
    // A text with continuation sheets when it is longer than maxLen characters. A text holding
    // characters no font here prints is noted, named by the label beside its box here, or by
    // `heading` for a box under a heading of its own.
    void LongText(const std::string& tag, const std::string& value, std::int32_t maxLen,
                  std::int32_t chunkLen, const std::string& contTemplate,
                  const std::string& heading = "");
    // The sheet number: "(1)" when the page made continuation sheets, else blank.
    void SheetNumber();
    void Finish();

private:
    // Notes the problems of the text just typed into a box, named by the label beside it, else
    // by `heading`.
    void NoteBox(const std::vector<std::string>& problems, const std::string& heading = "");

    ExportRun& m_run;
    std::int32_t m_pageNo;
    std::string m_sheetName;
    std::string m_path;
    std::unique_ptr<clsMSWord> m_word;
};

} // namespace qx3
