#pragma once
// A claim exported into a temporary folder with the installed page templates, and the filled
// sheets read back as "tag in the template: text now in its place".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DocxReader.h"
#include "ExportWordClaim.h"
#include "Progress.h"
#include "RecordingServices.h"
#include "TableSheets.h"
#include "TempDir.h"
#include "clsMSWord.h"
#include "clsQX3Form.h"

namespace qx3::test {

// A tick box as the test reads it, whichever way the engine writes the box's character.
inline std::string Box(const std::string& text) {
    if (text == "\xC3\xBE" || text == "\xE2\x98\x91")
        return "[x]";
    if (text == "\xC2\xA8" || text == "\xE2\x98\x90")
        return "[ ]";
    return text;
}

// A stored text as it reads back from a document: its line breaks as "\n".
inline std::string AsRead(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    return text;
}

using TagValues = std::map<std::string, std::string>;

// What each tag of the template became on the filled sheet: the texts of both are walked side
// by side, and the literal text around the tags locates the values.
inline TagValues ReadTags(const docx::SheetContent& filled, const std::string& templateName) {
    const docx::DocumentContent blank =
        docx::ReadContent(std::filesystem::path(QX3_TEMPLATES_DIR) / (templateName + ".docx"));
    const std::vector<std::string> before = blank.sheets.at(0).Texts();
    const std::vector<std::string> after = filled.Texts();
    TagValues values;
    EXPECT_EQ(before.size(), after.size()) << templateName;
    static const std::regex tag(R"(\{[^{}]*\})");
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        std::string pattern = "^";
        std::vector<std::string> names;
        size_t last = 0;
        for (auto it = std::sregex_iterator(before[i].begin(), before[i].end(), tag);
             it != std::sregex_iterator(); ++it) {
            pattern += std::regex_replace(before[i].substr(last, it->position() - last),
                                          std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
            pattern += R"(([\s\S]*?))";
            names.push_back(it->str());
            last = it->position() + it->length();
        }
        if (names.empty())
            continue;
        pattern += std::regex_replace(before[i].substr(last), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                      R"(\$&)") +
                   "$";
        std::smatch m;
        if (!std::regex_match(after[i], m, std::regex(pattern))) {
            ADD_FAILURE() << templateName << ": \"" << after[i] << "\" does not fit \"" << before[i]
                          << "\"";
            continue;
        }
        for (size_t k = 0; k < names.size(); ++k)
            values[names[k]] = Box(m[k + 1].str());
    }
    return values;
}

// The tags still standing in a document's texts.
inline std::vector<std::string> TagsLeft(const docx::DocumentContent& content) {
    std::vector<std::string> left;
    static const std::regex tag(R"(\{[^{}]*\})");
    for (const std::string& text : content.Texts())
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
             it != std::sregex_iterator(); ++it)
            left.push_back(it->str());
    return left;
}

// True when the problem names one of the texts as holding characters that no font here prints
// (the setup's fonts have no Chinese face): the document is still written.
inline bool ListsAsUnprintable(const ExportProblem& problem, const std::vector<std::string>& texts) {
    return !problem.spoilsOutput &&
           std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
               const std::string listed = UnprintableTextProblem(text);
               return !listed.empty() && problem.what.ends_with(": " + listed);
           });
}

class RecordingProgressBar : public IProgressBar {
public:
    RecordingProgressBar() { SetProgressBar(this); }
    ~RecordingProgressBar() override { SetProgressBar(nullptr); }
    long Max() const override { return max; }
    void SetMax(long m) override { max = m; }
    long Value() const override { return value; }
    void SetValue(long v) override {
        value = v;
        shown.push_back(std::to_string(v) + "/" + std::to_string(max) + " " + text.toStdString());
    }
    QString Text() const override { return text; }
    void SetText(const QString& t) override {
        text = t;
        if (!t.isEmpty())
            shown.push_back(std::to_string(value) + "/" + std::to_string(max) + " " +
                            t.toStdString());
    }
    long max = 0, value = 0;
    QString text;
    std::vector<std::string> shown;
};

// A new claim of the given form with only the listed pages included, exporting into a folder
// of its own.
class ExportFixture {
public:
    explicit ExportFixture(const std::string& formType, std::vector<int> pages = {}) {
        claim.SetFormType(formType);
        claim.SetExportPath(folder.path());
        if (!pages.empty())
            for (int p = 1; p <= 13; ++p)
                SetIncluded(p, std::find(pages.begin(), pages.end(), p) != pages.end());
    }

    void SetIncluded(int page, bool on) {
        void (clsQX3Form::*setters[])(bool) = {
            &clsQX3Form::SetIncludePage1,  &clsQX3Form::SetIncludePage2,
            &clsQX3Form::SetIncludePage3,  &clsQX3Form::SetIncludePage4,
            &clsQX3Form::SetIncludePage5,  &clsQX3Form::SetIncludePage6,
            &clsQX3Form::SetIncludePage7,  &clsQX3Form::SetIncludePage8,
            &clsQX3Form::SetIncludePage9,  &clsQX3Form::SetIncludePage10,
            &clsQX3Form::SetIncludePage11, &clsQX3Form::SetIncludePage12,
            &clsQX3Form::SetIncludePage13};
        (claim.*setters[page - 1])(on);
    }

    ExportResult Export(const std::filesystem::path& templates = QX3_TEMPLATES_DIR) {
        result = ExportClaim(claim, templates);
        return result;
    }

    std::filesystem::path Output() const {
        return std::filesystem::path(folder.path()) / OutputDocumentName(claim.FormType());
    }
    docx::DocumentContent Read() const { return docx::ReadContent(Output()); }

    // The entries of the export folder other than the output document.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path() != Output())
                out.push_back(e.path().filename().string());
        return out;
    }

    RecordingServices services;
    TempDir folder;
    clsQX3Form claim;
    ExportResult result;
};

// The box of the tag on an installed continuation template, which each of its sheets copies.
inline TextBox ContinuationBox(const std::string& contTemplate, const std::string& tag) {
    clsMSWord word(WordSaves::Scratch);
    word.OpenDocument(
        (std::filesystem::path(QX3_TEMPLATES_DIR) / (contTemplate + ".docx")).string());
    const std::optional<TextBox> box = word.BoxOf(tag);
    word.Quit();
    EXPECT_TRUE(box) << contTemplate;
    return box.value_or(TextBox{});
}

} // namespace qx3::test
