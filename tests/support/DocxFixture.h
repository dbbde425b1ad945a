#pragma once
// Small word-processor documents written straight from XML, for the engine's and the export's
// tests. Link qx3docx to use it.
#include <string>
#include <vector>

#include "Package.h"

namespace qx3::test {

inline constexpr const char* kWordNs =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Normal text, a bold paragraph style "Heading" and a character style "Strong".
inline const std::string kFixtureStyles =
    std::string("<w:styles xmlns:w=\"") + kWordNs +
    "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Tahoma\" w:hAnsi=\"Tahoma\"/>"
    "</w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "</w:style><w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:name w:val=\"Heading\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong\"/>"
    "<w:rPr><w:b/></w:rPr></w:style></w:styles>";

// One paragraph of plain runs: each text a run of its own.
inline std::string P(std::initializer_list<std::string> runs, const std::string& pPr = "") {
    std::string out = "<w:p>" + (pPr.empty() ? "" : "<w:pPr>" + pPr + "</w:pPr>");
    for (const std::string& r : runs)
        out += "<w:r><w:t xml:space=\"preserve\">" + r + "</w:t></w:r>";
    return out + "</w:p>";
}
inline std::string P(const std::string& text = "") {
    return text.empty() ? "<w:p/>" : P({text});
}

// A table of rows x cells, each cell holding the given text (empty cells when "").
inline std::string Table(int rows, int cells, const std::string& text = "") {
    std::string out = "<w:tbl><w:tblPr/><w:tblGrid>";
    for (int c = 0; c < cells; ++c)
        out += "<w:gridCol w:w=\"1000\"/>";
    out += "</w:tblGrid>";
    for (int r = 0; r < rows; ++r) {
        out += "<w:tr>";
        for (int c = 0; c < cells; ++c)
            out += "<w:tc>" + P(text) + "</w:tc>";
        out += "</w:tr>";
    }
    return out + "</w:tbl>";
}

inline std::string Section(bool landscape) {
    return landscape ? "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
                       "<w:pgMar w:top=\"500\" w:right=\"600\" w:bottom=\"700\" w:left=\"800\" "
                       "w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>"
                     : "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                       "<w:pgMar w:top=\"720\" w:right=\"720\" w:bottom=\"720\" w:left=\"720\" "
                       "w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
}

inline docx::Package FixturePackage(const std::string& body,
                                    const std::string& styles = kFixtureStyles) {
    return docx::Package::WordDocument(std::string("<w:document xmlns:w=\"") + kWordNs +
                                           "\" xmlns:r=\"http://schemas.openxmlformats.org/"
                                           "officeDocument/2006/relationships\"><w:body>" +
                                           body + "</w:body></w:document>",
                                       styles);
}

// The placeholders in a text: each "{...}" without a brace inside.
inline std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find_first_of("{}", open + 1);
        if (close != std::string::npos && text[close] == '}')
            out.push_back(text.substr(open, close - open + 1));
    }
    return out;
}

inline void WriteDocx(const std::string& path, const std::string& body,
                      const std::string& styles = kFixtureStyles) {
    FixturePackage(body, styles).Write(path);
}

} // namespace qx3::test
