// Turns page-template sources (resources/templates/*.xml) into .docx page templates.
//
//   make_templates <output folder> <source.xml>...
//
// Each source becomes "<output folder>/<source name>.docx", the same bytes on every run. The
// source vocabulary:
//
//   <template orientation="portrait|landscape" margins="top right bottom left" font="Tahoma"
//             size="9">                      margins in twips, size in points
//     <p bold="true" font="..." size="12" align="left|center|right" tabs="600 1200"
//        hanging="1200">                     hanging: the paragraph's lines after its first
//                                            start this far in (its first at the margin)
//       text with {placeholders}, <b>bold text</b>, <tab/>, <br/>
//     </p>
//     <table rows="32" size="8" lines="1" heading-lines="2">
//                                            rows: the empty rows under the heading; lines:
//                                            the lines of the table's size that an empty row
//                                            holds, which gives every row of the table an exact
//                                            height (heading-lines for the heading row, a <row>'s
//                                            own lines for it; 1 where not given)
//       <column width="1200">Heading</column>   width in twips; a heading row when any has text
//       <row lines="2">                        a row of boxes, above the empty rows
//         <cell shade="true" bold="true" align="center">text, {placeholders}, <b/>, <br/>
//         </cell>                              one cell per column; shade greys a label box
//       </row>
//     </table>
//   </template>
//
// Text is taken as written, except that a line break in the source with the blanks around it
// counts as one space and a paragraph's leading and trailing blanks are dropped. Anything else
// in a source is an error, so a mistyped name fails the build.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DocxError.h"
#include "Ooxml.h"
#include "Package.h"
#include "TextFit.h"

namespace {

using qx3::docx::ooxml::kMainNs;
using qx3::docx::ooxml::kRelNs;

struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every run and paragraph mark names its font and size: once sheets are joined, the document
// defaults are those of the first sheet, so a sheet must not rely on its own.
struct Format {
    bool bold = false;
    std::string font;
    int halfPoints = 0;
};

void CheckAttributes(pugi::xml_node n, std::set<std::string> allowed) {
    for (pugi::xml_attribute a : n.attributes())
        if (!allowed.count(a.name()))
            throw Fail("<" + std::string(n.name()) + "> has no attribute " + a.name());
}

int Number(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000)
        throw Fail(what + " \"" + text + "\" is not a whole number");
    return static_cast<int>(v);
}

int HalfPoints(const std::string& text) {
    // "8" or "8.5" points.
    const size_t dot = text.find('.');
    const int whole = Number(text.substr(0, dot), "size");
    if (dot == std::string::npos)
        return whole * 2;
    if (text.substr(dot) != ".5" && text.substr(dot) != ".0")
        throw Fail("size \"" + text + "\" is not in half points");
    return whole * 2 + (text.substr(dot) == ".5" ? 1 : 0);
}

bool Flag(pugi::xml_node n, const char* name) {
    const std::string v = n.attribute(name).value();
    if (v.empty() || v == "false")
        return false;
    if (v == "true")
        return true;
    throw Fail(std::string(name) + " must be true or false");
}

void AddRunProperties(pugi::xml_node parent, const Format& f) {
    if (!f.bold && f.font.empty() && f.halfPoints == 0)
        return;
    pugi::xml_node rPr = parent.append_child("w:rPr");
    if (!f.font.empty()) {
        pugi::xml_node fonts = rPr.append_child("w:rFonts");
        for (const char* which : {"w:ascii", "w:hAnsi", "w:cs"})
            fonts.append_attribute(which) = f.font.c_str();
    }
    // Bold in every script: w:bCs for the complex scripts' letters.
    if (f.bold) {
        rPr.append_child("w:b");
        rPr.append_child("w:bCs");
    }
    if (f.halfPoints != 0) {
        rPr.append_child("w:sz").append_attribute("w:val") = f.halfPoints;
        rPr.append_child("w:szCs").append_attribute("w:val") = f.halfPoints;
    }
}

// Every paragraph sets its lines exactly as far apart as the text measure takes lines of its
// size, so that they print so whichever of its face's line heights a word processor goes by
// (the same face may ask for one and carry another).
void AddLineSpacing(pugi::xml_node pPr, const Format& f) {
    const std::string font = f.font.empty() ? "Tahoma" : f.font;
    pugi::xml_node spacing = pPr.append_child("w:spacing");
    spacing.append_attribute("w:line") =
        std::max(qx3::docx::LineHeight(f.halfPoints, {font, false}),
                 qx3::docx::LineHeight(f.halfPoints, {font, true}));
    spacing.append_attribute("w:lineRule") = "exact";
}

// A run of text with its format; a tab or line break is a run of its own.
struct Piece {
    std::string text; // "\t" tab, "\n" line break
    bool bold = false;
};

std::string Collapse(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        bool newline = false;
        while (j < text.size() &&
               (text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) {
            newline = newline || text[j] == '\n';
            ++j;
        }
        if (j > i) {
            out += newline ? std::string(" ") : text.substr(i, j - i);
            i = j;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void CollectPieces(pugi::xml_node node, bool bold, std::vector<Piece>& out) {
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out.push_back({Collapse(c.value()), bold});
        } else if (c.type() == pugi::node_element) {
            const std::string name = c.name();
            CheckAttributes(c, {});
            if (name == "b")
                CollectPieces(c, true, out);
            else if (name == "tab")
                out.push_back({"\t", bold});
            else if (name == "br")
                out.push_back({"\n", bold});
            else
                throw Fail("<" + name + "> cannot stand in a paragraph");
        }
    }
}

void WritePieces(pugi::xml_node p, pugi::xml_node source, const Format& format);

void WriteParagraph(pugi::xml_node body, pugi::xml_node source, const Format& defaults) {
    CheckAttributes(source, {"bold", "font", "size", "align", "tabs", "hanging"});
    Format format = defaults;
    format.bold = Flag(source, "bold");
    if (source.attribute("font"))
        format.font = source.attribute("font").value();
    if (source.attribute("size"))
        format.halfPoints = HalfPoints(source.attribute("size").value());

    pugi::xml_node p = body.append_child("w:p");
    pugi::xml_node pPr = p.append_child("w:pPr");
    if (const std::string tabs = source.attribute("tabs").value(); !tabs.empty()) {
        pugi::xml_node list = pPr.append_child("w:tabs");
        std::istringstream in(tabs);
        std::string pos;
        while (in >> pos) {
            pugi::xml_node tab = list.append_child("w:tab");
            tab.append_attribute("w:val") = "left";
            tab.append_attribute("w:pos") = Number(pos, "tab position");
        }
    }
    AddLineSpacing(pPr, format);
    if (source.attribute("hanging")) {
        const int hanging = Number(source.attribute("hanging").value(), "hanging");
        pugi::xml_node ind = pPr.append_child("w:ind");
        ind.append_attribute("w:left") = hanging;
        ind.append_attribute("w:hanging") = hanging;
    }
    if (const std::string align = source.attribute("align").value(); !align.empty()) {
        if (align != "left" && align != "center" && align != "right")
            throw Fail("align must be left, center or right");
        pPr.append_child("w:jc").append_attribute("w:val") = align.c_str();
    }
    AddRunProperties(pPr, format);

    WritePieces(p, source, format);
}

// The runs of a paragraph from inline source content (text, <b>, <tab/>, <br/>).
void WritePieces(pugi::xml_node p, pugi::xml_node source, const Format& format) {
    std::vector<Piece> pieces;
    CollectPieces(source, false, pieces);
    // A paragraph's leading and trailing blanks are layout of the source, not text.
    while (!pieces.empty() && pieces.front().text.find_first_not_of(' ') == std::string::npos &&
           pieces.front().text != "\t" && pieces.front().text != "\n")
        pieces.erase(pieces.begin());
    if (!pieces.empty() && pieces.front().text != "\t" && pieces.front().text != "\n")
        pieces.front().text.erase(0, pieces.front().text.find_first_not_of(' '));
    while (!pieces.empty() && pieces.back().text.find_first_not_of(' ') == std::string::npos &&
           pieces.back().text != "\t" && pieces.back().text != "\n")
        pieces.pop_back();
    if (!pieces.empty() && pieces.back().text != "\t" && pieces.back().text != "\n")
        pieces.back().text.erase(pieces.back().text.find_last_not_of(' ') + 1);

    for (const Piece& piece : pieces) {
        if (piece.text.empty())
            continue;
        Format f = format;
        f.bold = f.bold || piece.bold;
        pugi::xml_node r = p.append_child("w:r");
        AddRunProperties(r, f);
        if (piece.text == "\t") {
            r.append_child("w:tab");
        } else if (piece.text == "\n") {
            r.append_child("w:br");
        } else {
            pugi::xml_node t = r.append_child("w:t");
            t.append_attribute("xml:space") = "preserve";
            t.text().set(piece.text.c_str());
        }
    }
}

void WriteTable(pugi::xml_node body, pugi::xml_node source, const Format& defaults) {
    CheckAttributes(source, {"rows", "size", "lines", "heading-lines"});
    const int rows =
        source.attribute("rows") ? Number(source.attribute("rows").value(), "rows") : 0;
    Format format = defaults;
    if (source.attribute("size"))
        format.halfPoints = HalfPoints(source.attribute("size").value());
    // A table whose rows have exact heights: a row never grows with its text, so a sheet keeps
    // its rows on its one page whatever is typed into them.
    const bool exact = bool(source.attribute("lines"));
    if (!exact && source.attribute("heading-lines"))
        throw Fail("heading-lines needs lines");
    const auto lines = [](pugi::xml_node n, const char* name) {
        return n.attribute(name) ? Number(n.attribute(name).value(), name) : 1;
    };
    const auto rowProperties = [&](pugi::xml_node tr, int rowLines) {
        if (!exact)
            return;
        pugi::xml_node height = tr.append_child("w:trPr").append_child("w:trHeight");
        height.append_attribute("w:val") =
            qx3::docx::RowHeightForLines(rowLines, format.halfPoints);
        height.append_attribute("w:hRule") = "exact";
    };
    std::vector<int> widths;
    std::vector<std::string> headings;
    bool hasHeading = false;
    std::vector<pugi::xml_node> boxRows;
    for (pugi::xml_node c : source.children()) {
        if (c.type() == pugi::node_pcdata &&
            std::string(c.value()).find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        if (c.type() == pugi::node_element && std::string(c.name()) == "row") {
            CheckAttributes(c, {"lines"});
            if (!exact && c.attribute("lines"))
                throw Fail("a <row>'s lines needs the table's lines");
            boxRows.push_back(c);
            continue;
        }
        if (c.type() != pugi::node_element || std::string(c.name()) != "column")
            throw Fail("a <table> holds <column> and <row> elements only");
        if (!boxRows.empty())
            throw Fail("a <table>'s <column> elements come before its <row> elements");
        CheckAttributes(c, {"width"});
        widths.push_back(Number(c.attribute("width").value(), "width"));
        headings.push_back(Collapse(c.text().get()));
        hasHeading = hasHeading || !headings.back().empty();
    }
    if (widths.empty())
        throw Fail("a <table> needs at least one <column>");

    pugi::xml_node tbl = body.append_child("w:tbl");
    pugi::xml_node tblPr = tbl.append_child("w:tblPr");
    tblPr.append_child("w:tblStyle").append_attribute("w:val") = "TableGrid";
    int total = 0;
    for (int w : widths)
        total += w;
    pugi::xml_node tblW = tblPr.append_child("w:tblW");
    tblW.append_attribute("w:w") = total;
    tblW.append_attribute("w:type") = "dxa";
    tblPr.append_child("w:tblLayout").append_attribute("w:type") = "fixed";
    pugi::xml_node grid = tbl.append_child("w:tblGrid");
    for (int w : widths)
        grid.append_child("w:gridCol").append_attribute("w:w") = w;

    const auto row = [&](const std::vector<std::string>* texts) {
        pugi::xml_node tr = tbl.append_child("w:tr");
        rowProperties(tr,
                      texts != nullptr ? lines(source, "heading-lines") : lines(source, "lines"));
        for (size_t i = 0; i < widths.size(); ++i) {
            pugi::xml_node tc = tr.append_child("w:tc");
            pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
            tcW.append_attribute("w:w") = widths[i];
            tcW.append_attribute("w:type") = "dxa";
            pugi::xml_node p = tc.append_child("w:p");
            Format f = format;
            f.bold = texts != nullptr;
            pugi::xml_node pPr = p.append_child("w:pPr");
            AddLineSpacing(pPr, f);
            AddRunProperties(pPr, f);
            if (texts != nullptr && !(*texts)[i].empty()) {
                pugi::xml_node r = p.append_child("w:r");
                AddRunProperties(r, f);
                pugi::xml_node t = r.append_child("w:t");
                t.append_attribute("xml:space") = "preserve";
                t.text().set((*texts)[i].c_str());
            }
        }
    };
    if (hasHeading)
        row(&headings);
    for (pugi::xml_node boxRow : boxRows) {
        std::vector<pugi::xml_node> cells;
        for (pugi::xml_node c : boxRow.children()) {
            if (c.type() == pugi::node_pcdata &&
                std::string(c.value()).find_first_not_of(" \t\r\n") == std::string::npos)
                continue;
            if (c.type() != pugi::node_element || std::string(c.name()) != "cell")
                throw Fail("a <row> holds <cell> elements only");
            CheckAttributes(c, {"shade", "bold", "align"});
            cells.push_back(c);
        }
        if (cells.size() != widths.size())
            throw Fail("a <row> needs one <cell> per <column>");
        pugi::xml_node tr = tbl.append_child("w:tr");
        rowProperties(tr, lines(boxRow, "lines"));
        for (size_t i = 0; i < cells.size(); ++i) {
            pugi::xml_node tc = tr.append_child("w:tc");
            pugi::xml_node tcPr = tc.append_child("w:tcPr");
            pugi::xml_node tcW = tcPr.append_child("w:tcW");
            tcW.append_attribute("w:w") = widths[i];
            tcW.append_attribute("w:type") = "dxa";
            if (Flag(cells[i], "shade")) {
                pugi::xml_node shd = tcPr.append_child("w:shd");
                shd.append_attribute("w:val") = "clear";
                shd.append_attribute("w:color") = "auto";
                shd.append_attribute("w:fill") = "D9D9D9";
            }
            Format f = format;
            f.bold = Flag(cells[i], "bold");
            pugi::xml_node p = tc.append_child("w:p");
            pugi::xml_node pPr = p.append_child("w:pPr");
            AddLineSpacing(pPr, f);
            if (const std::string align = cells[i].attribute("align").value(); !align.empty()) {
                if (align != "left" && align != "center" && align != "right")
                    throw Fail("align must be left, center or right");
                pPr.append_child("w:jc").append_attribute("w:val") = align.c_str();
            }
            AddRunProperties(pPr, f);
            WritePieces(p, cells[i], f);
        }
    }
    for (int i = 0; i < rows; ++i)
        row(nullptr);
}

std::string Styles(const std::string& font, int halfPoints) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("w:styles");
    root.append_attribute("xmlns:w") = kMainNs;
    pugi::xml_node defaults = root.append_child("w:docDefaults");
    pugi::xml_node rPr = defaults.append_child("w:rPrDefault").append_child("w:rPr");
    pugi::xml_node fonts = rPr.append_child("w:rFonts");
    for (const char* which : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        fonts.append_attribute(which) = font.c_str();
    rPr.append_child("w:sz").append_attribute("w:val") = halfPoints;
    rPr.append_child("w:szCs").append_attribute("w:val") = halfPoints;
    pugi::xml_node lang = rPr.append_child("w:lang");
    lang.append_attribute("w:val") = "en-GB";
    lang.append_attribute("w:eastAsia") = "en-GB";
    lang.append_attribute("w:bidi") = "ar-SA";
    pugi::xml_node spacing =
        defaults.append_child("w:pPrDefault").append_child("w:pPr").append_child("w:spacing");
    spacing.append_attribute("w:after") = 0;
    spacing.append_attribute("w:line") = 240;
    spacing.append_attribute("w:lineRule") = "auto";

    const auto style = [&](const char* type, const char* id, const char* name, bool isDefault) {
        pugi::xml_node s = root.append_child("w:style");
        s.append_attribute("w:type") = type;
        if (isDefault)
            s.append_attribute("w:default") = "1";
        s.append_attribute("w:styleId") = id;
        s.append_child("w:name").append_attribute("w:val") = name;
        return s;
    };
    style("paragraph", "Normal", "Normal", true).append_child("w:qFormat");
    style("character", "DefaultParagraphFont", "Default Paragraph Font", true)
        .append_child("w:uiPriority")
        .append_attribute("w:val") = 1;
    pugi::xml_node normalTable = style("table", "TableNormal", "Normal Table", true);
    pugi::xml_node tblPr = normalTable.append_child("w:tblPr");
    pugi::xml_node ind = tblPr.append_child("w:tblInd");
    ind.append_attribute("w:w") = 0;
    ind.append_attribute("w:type") = "dxa";
    // The cells' margins, which the text measure counts: letters keep clear of the rules.
    pugi::xml_node margins = tblPr.append_child("w:tblCellMar");
    const std::pair<const char*, int> sides[] = {{"w:top", qx3::docx::kCellTopMargin},
                                                 {"w:left", qx3::docx::kCellSideMargin},
                                                 {"w:bottom", qx3::docx::kCellBottomMargin},
                                                 {"w:right", qx3::docx::kCellSideMargin}};
    for (const auto& [side, width] : sides) {
        pugi::xml_node m = margins.append_child(side);
        m.append_attribute("w:w") = width;
        m.append_attribute("w:type") = "dxa";
    }
    pugi::xml_node grid = style("table", "TableGrid", "Table Grid", false);
    grid.append_child("w:basedOn").append_attribute("w:val") = "TableNormal";
    pugi::xml_node borders = grid.append_child("w:tblPr").append_child("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        pugi::xml_node b = borders.append_child(side);
        b.append_attribute("w:val") = "single";
        b.append_attribute("w:sz") = 4;
        b.append_attribute("w:space") = 0;
        b.append_attribute("w:color") = "auto";
    }
    return qx3::docx::ooxml::Serialise(doc);
}

qx3::docx::Package Generate(const std::filesystem::path& sourcePath) {
    pugi::xml_document source;
    const pugi::xml_parse_result parsed = source.load_file(sourcePath.c_str());
    if (!parsed)
        throw Fail(std::string("not well-formed: ") + parsed.description());
    const pugi::xml_node root = source.document_element();
    if (std::string(root.name()) != "template")
        throw Fail("the root element must be <template>");
    CheckAttributes(root, {"orientation", "margins", "font", "size"});
    const std::string orientation = root.attribute("orientation").as_string("portrait");
    if (orientation != "portrait" && orientation != "landscape")
        throw Fail("orientation must be portrait or landscape");
    std::vector<int> margins;
    {
        std::istringstream in(root.attribute("margins").as_string("720 720 720 720"));
        std::string m;
        while (in >> m)
            margins.push_back(Number(m, "margin"));
        if (margins.size() != 4)
            throw Fail("margins takes four numbers: top right bottom left");
    }
    Format defaults;
    defaults.font = root.attribute("font").as_string("Tahoma");
    defaults.halfPoints = HalfPoints(root.attribute("size").as_string("9"));
    // Rows and lines are as tall, and text as wide, as the text measure takes them in the
    // Tahoma that the setup script installs (the stand-in for the face a template names, where
    // it names another); made with other faces, a template would not print as it was measured.
    if (const std::string found = qx3::docx::PrintingFamily({defaults.font}); found != "Tahoma") {
        const char* config = std::getenv("FONTCONFIG_FILE");
        throw Fail("the templates are made with the Tahoma that scripts/setup.sh installs, but " +
                   std::string(config != nullptr ? config : "the font configuration") + " gives " +
                   (found.empty() ? "no face" : "\"" + found + "\"") + " for \"" + defaults.font +
                   "\": run scripts/setup.sh");
    }

    pugi::xml_document doc;
    pugi::xml_node document = doc.append_child("w:document");
    document.append_attribute("xmlns:w") = kMainNs;
    document.append_attribute("xmlns:r") = kRelNs;
    pugi::xml_node body = document.append_child("w:body");
    bool endsWithTable = false;
    for (pugi::xml_node c : root.children()) {
        if (c.type() == pugi::node_pcdata &&
            std::string(c.value()).find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        const std::string name = c.type() == pugi::node_element ? c.name() : "";
        if (name == "p")
            WriteParagraph(body, c, defaults);
        else if (name == "table")
            WriteTable(body, c, defaults);
        else
            throw Fail("a <template> holds <p> and <table> elements only");
        endsWithTable = name == "table";
    }
    // A document ends with a paragraph.
    if (endsWithTable || !body.first_child()) {
        pugi::xml_node pPr = body.append_child("w:p").append_child("w:pPr");
        AddLineSpacing(pPr, defaults);
        AddRunProperties(pPr, defaults);
    }
    pugi::xml_node sect = body.append_child("w:sectPr");
    pugi::xml_node size = sect.append_child("w:pgSz");
    const bool landscape = orientation == "landscape";
    size.append_attribute("w:w") = landscape ? 16838 : 11906; // A4
    size.append_attribute("w:h") = landscape ? 11906 : 16838;
    if (landscape)
        size.append_attribute("w:orient") = "landscape";
    pugi::xml_node mar = sect.append_child("w:pgMar");
    mar.append_attribute("w:top") = margins[0];
    mar.append_attribute("w:right") = margins[1];
    mar.append_attribute("w:bottom") = margins[2];
    mar.append_attribute("w:left") = margins[3];
    mar.append_attribute("w:header") = 0;
    mar.append_attribute("w:footer") = 0;
    mar.append_attribute("w:gutter") = 0;

    return qx3::docx::Package::WordDocument(qx3::docx::ooxml::Serialise(doc),
                                            Styles(defaults.font, defaults.halfPoints));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_templates <output folder> <source.xml>...\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        try {
            Generate(source).Write(output / (source.stem().string() + ".docx"));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", source.string().c_str(), e.what());
            return 1;
        }
    }
    return 0;
}
