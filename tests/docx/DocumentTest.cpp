// Opening, saving and appending whole documents.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Application.h"
#include "DocxError.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "Ooxml.h"
#include "TempDir.h"

using namespace qx3::docx;
using namespace qx3::test;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(DocumentTest, MalformedInputIsRefusedWithAClearError) {
    TempDir dir;
    const std::string zipped = FixturePackage(P("x")).ToZip();
    Package noMain = FixturePackage(P("x"));
    Package junkXml = FixturePackage(P("x"));
    junkXml.Set("word/document.xml", "<w:document><w:body><w:p></w:body>");
    Package notWord = FixturePackage(P("x"));
    notWord.Set("word/document.xml", "<html><body/></html>");
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<w:hyperlink>";
    for (int i = 0; i < 100000; ++i)
        deep += "</w:hyperlink>";
    Package tooDeep = FixturePackage("<w:p>" + deep + "</w:p>");
    Package noTypes = FixturePackage(P("x"));
    noTypes.Set("[Content_Types].xml", "");
    // A few hundred kilobytes of zip that would parse into gigabytes of elements.
    std::string endless;
    endless.reserve(6 * (ooxml::kMaxXmlElements + 1));
    for (size_t i = 0; i <= ooxml::kMaxXmlElements; ++i)
        endless += "<w:p/>";
    const Package tooMany = FixturePackage(endless);
    Package escaping = FixturePackage(P("x"));
    escaping.Set("../../outside.txt", "x");
    Package rooted = FixturePackage(P("x"));
    rooted.Set("/etc/outside.txt", "x");
    std::string unrelated;
    {
        Package other;
        other.Set("readme.txt", "hello");
        unrelated = other.ToZip();
    }
    struct Case {
        const char* name;
        std::string bytes;
        ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"text file", "this is not a document", ErrorCode::NotAPackage},
        {"empty file", "", ErrorCode::NotAPackage},
        {"truncated zip", zipped.substr(0, zipped.size() / 2), ErrorCode::NotAPackage},
        {"zip of something else", unrelated, ErrorCode::MissingPart},
        {"junk XML", junkXml.ToZip(), ErrorCode::BadXml},
        {"not a word-processing part", notWord.ToZip(), ErrorCode::NotADocument},
        {"no content types", noTypes.ToZip(), ErrorCode::MissingPart},
        {"nested without end", tooDeep.ToZip(), ErrorCode::TooLarge},
        {"elements without end", tooMany.ToZip(), ErrorCode::TooLarge},
        {"a part named outside the package", escaping.ToZip(), ErrorCode::NotAPackage},
        {"a part named from the root", rooted.ToZip(), ErrorCode::NotAPackage},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("bad.docx");
        WriteBytes(path, c.bytes);
        try {
            Document::Open(path);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.Code(), c.code) << c.name << ": " << e.what();
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // No main part at all.
    const Package full = FixturePackage(P("x"));
    Package pkg;
    for (const std::string& part : full.Parts())
        if (part != "word/document.xml")
            pkg.Set(part, full.Get(part));
    pkg.Write(dir.file("nomain.docx"));
    try {
        Document::Open(dir.file("nomain.docx"));
        ADD_FAILURE() << "opened without a main part";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::MissingPart);
        EXPECT_NE(std::string(e.what()).find("word/document.xml"), std::string::npos);
    }
    EXPECT_THROW(Document::Open(dir.file("missing.docx")), Error);
}

// Opens the file, appends " world" and saves inside a scope, so the document is released before
// the file is read back; then checks that a failed save leaves the previous bytes untouched.
TEST(DocumentTest, SavingWritesTheChangesAndKeepsTheFileOnFailure) {
    TempDir dir;
    const std::string path = dir.file("a.docx");
    WriteDocx(path, P("Hello"));
    {
        auto doc = Document::Open(path);
        // EndStory moves the selection past "Hello", so the typed text is appended and the
        // paragraph becomes "Hello world".
        doc->GetSelection().EndStory();
        doc->GetSelection().TypeText(" world");
        doc->Save();
    }
    EXPECT_EQ(ReadContent(path).Texts(), std::vector<std::string>{"Hello world"});

    // A folder that cannot be written to: the save fails and the old file stays whole (root
    // writes anyway, so only the error is checked then, on a folder that has gone).
    const std::string before = ReadBytes(path);
    auto doc = Document::Open(path);
    doc->GetSelection().TypeText("changed ");
    // Root ignores folder permission bits, so the read-only folder check only runs for other
    // users; the vanished-folder check below runs for everyone.
    if (::geteuid() != 0) {
        // Without write permission the folder cannot take new entries, so the save has to fail,
        // and the old file must still match `before` byte for byte.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        EXPECT_THROW(doc->Save(), Error);
        // Write permission is restored first, so the comparison can read the file and `remove_all`
        // can empty the folder afterwards.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadBytes(path), before);
    }
    // With the folder gone, every user gets the failure, which must carry CannotWrite and a
    // message containing "cannot be saved".
    std::filesystem::remove_all(dir.path());
    try {
        doc->Save();
        ADD_FAILURE() << "saved into a folder that is gone";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::CannotWrite);
        EXPECT_NE(std::string(e.what()).find("cannot be saved"), std::string::npos);
    }
}

// Control characters, non-characters and invalid UTF-8 must be cleaned out of typed text, of
// properties and of loaded text, so the saved XML always reopens.
TEST(DocumentTest, TextThatXmlCannotHoldIsNeverWritten) {
    TempDir dir;
    const std::string path = dir.file("a.docx");
    WriteDocx(path, P("x"));
    {
        auto doc = Document::Open(path);
        doc->GetSelection().EndStory();
        // The literal is split where a letter follows a hex escape, because "\x1Fc" would
        // otherwise read as one escape. The count of 12 takes the eleven bytes shown plus the
        // terminating NUL. Per the expectation below, only a, b, c, d and e survive, with U+FFFD
        // put in for the lone \xFF byte.
        doc->GetSelection().TypeText(std::string("a\x01"
                                                 "b\x1F"
                                                 "c\xEF\xBF\xBE"
                                                 "d\xFF"
                                                 "e",
                                                 12));
        // A control character in a font name is also kept out of document.xml; otherwise the file
        // would not reopen.
        doc->GetSelection().SetFontName(std::string("Font\x02", 5));
        doc->GetSelection().TypeText("f");
        // DEL, C1 controls and non-characters: allowed by XML, shown by nothing but boxes.
        doc->GetSelection().TypeText("\x7F\xC2\x80\xC2\x85\xC2\x9F\xEF\xB7\x90\xEF\xB7\xAF"
                                     "\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF");
        // The document is destroyed at the end of this scope, before ReadContent opens the same
        // file.
        doc->Save();
    }
    // It opens again (well-formed) and holds only what XML allows; a stray byte is U+FFFD.
    EXPECT_EQ(ReadContent(path).Texts(), std::vector<std::string>{"xabcd\xEF\xBF\xBD"
                                                                  "ef"});
    const Package pkg = Package::Read(path);
    // Neither the raw \x01 byte nor a numeric character reference may appear, so the control is
    // not carried through as an escape either.
    EXPECT_EQ(pkg.Get("word/document.xml").find('\x01'), std::string::npos);
    EXPECT_EQ(pkg.Get("word/document.xml").find("&#"), std::string::npos);

    // Nor does such text come in with a document, or a search look for it.
    WriteDocx(path, P("a\x7F\xC2\x85{t\xEF\xB7\x90"
                      "ag}"));
    {
        auto doc = Document::Open(path);
        // The search text carries a C1 control and a DEL between its letters, yet it still matches
        // the cleaned "{tag}".
        EXPECT_TRUE(doc->GetSelection().Find("{t\xC2\x9F"
                                             "ag\x7F}"));
        doc->Save();
    }
    EXPECT_EQ(ReadContent(path).Texts(), std::vector<std::string>{"a{tag}"});
}

// Appends three documents with different section layouts and a style the receiving document lacks,
// then checks each lands as its own section, in order.
TEST(DocumentTest, AppendedDocumentsKeepTheirOwnSectionsInOrder) {
    TempDir dir;
    // Section(false) gives a portrait section. Section(true) gives the landscape one whose left
    // margin of 800 and width of 16838 are checked below.
    WriteDocx(dir.file("1.docx"), P("one") + Section(false));
    WriteDocx(dir.file("2.docx"), P("two") + Table(2, 2, "cell") + Section(true));
    // The Heading style, which makes runs bold, is defined only in 3.docx's styles part.
    WriteDocx(dir.file("3.docx"), P({"three"}, "<w:pStyle w:val=\"Heading\"/>") + Section(false),
              std::string("<w:styles xmlns:w=\"") + kWordNs +
                  "\"><w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:rPr><w:b/></w:rPr>"
                  "</w:style></w:styles>");
    // The receiving document has no such style: it comes along with the text.
    WriteDocx(dir.file("out.docx"), P("zero") + Section(false),
              std::string("<w:styles xmlns:w=\"") + kWordNs + "\"/>");
    {
        Application app;
        Document& doc = app.Open(dir.file("out.docx"));
        // Moving to the end before each insert keeps the order 1, 2, 3 after "zero".
        for (const char* name : {"1.docx", "2.docx", "3.docx"}) {
            app.GetSelection().EndStory();
            app.GetSelection().InsertFile(dir.file(name));
        }
        // The last sheet is expected to hold only "three", so this backspace is part of the
        // outcome being checked.
        app.GetSelection().TypeBackSpace();
        doc.Save();
    }
    const DocumentContent content = ReadContent(dir.file("out.docx"));
    // Four sections: the receiving document's own, plus one for each appended file.
    ASSERT_EQ(content.sheets.size(), 4u);
    EXPECT_EQ(content.sheets[0].Texts(), std::vector<std::string>{"zero"});
    EXPECT_EQ(content.sheets[1].Texts(), std::vector<std::string>{"one"});
    EXPECT_EQ(content.sheets[2].Texts(),
              (std::vector<std::string>{"two", "cell", "cell", "cell", "cell", ""}));
    EXPECT_EQ(content.sheets[3].Texts(), std::vector<std::string>{"three"});
    EXPECT_FALSE(content.sheets[1].landscape);
    EXPECT_TRUE(content.sheets[2].landscape);
    EXPECT_EQ(content.sheets[2].marginLeft, 800);
    EXPECT_EQ(content.sheets[2].pageWidth, 16838);
    EXPECT_FALSE(content.sheets[3].landscape);
    // Each appended section starts a new page; sheet 0 is the receiving document's own and is
    // skipped.
    for (size_t i = 1; i < content.sheets.size(); ++i)
        EXPECT_EQ(content.sheets[i].startType, "nextPage");
    // Bold can only come from Heading, which had to be copied into the receiving styles part.
    EXPECT_TRUE(content.sheets[3].blocks[0].paragraph.runs[0].bold); // the imported style
}

// After appends, saving, pulling everything back into the tree and saving again must produce
// identical bytes; the joined content must then accept edits.
TEST(DocumentTest, ContentBeforeAnAppendIsSavedAsTheTreeWouldBeAndStaysEditable) {
    TempDir dir;
    // The cell text is XML-escaped in the fixture and reads back as "a & b" in each of the two
    // cells.
    WriteDocx(dir.file("1.docx"), P("one") + Table(1, 2, "a &amp; b") + Section(false));
    WriteDocx(dir.file("2.docx"), P("two") + Section(true));
    WriteDocx(dir.file("out.docx"), P("zero") + Section(false));
    Application app;
    Document& doc = app.Open(dir.file("out.docx"));
    // 1.docx is appended twice, giving sections zero, one, two, one.
    for (const char* name : {"1.docx", "2.docx", "1.docx"}) {
        app.GetSelection().EndStory();
        app.GetSelection().InsertFile(dir.file(name));
    }
    app.GetSelection().TypeBackSpace();
    doc.Save();
    const std::string joined = ReadBytes(dir.file("out.docx"));
    doc.Body(); // everything back in the tree
    doc.Save();
    // Both saves write the same content, one taken before Body() and one after; identical bytes
    // mean both ways of writing it agree.
    EXPECT_EQ(ReadBytes(dir.file("out.docx")), joined);

    app.GetSelection().HomeStory();
    ASSERT_TRUE(app.GetSelection().Find("two"));
    // Typing over the found "two" replaces it, so section 2 reads just "deux".
    app.GetSelection().TypeText("deux");
    app.GetSelection().EndStory();
    // Section 1 ends in an empty paragraph, so the repeated copy in section 3 does too; typing at
    // the end fills it, giving "end" in place of "".
    app.GetSelection().TypeText("end");
    doc.Save();
    const DocumentContent content = ReadContent(dir.file("out.docx"));
    ASSERT_EQ(content.sheets.size(), 4u);
    EXPECT_EQ(content.sheets[1].Texts(), (std::vector<std::string>{"one", "a & b", "a & b", ""}));
    EXPECT_EQ(content.sheets[2].Texts(), std::vector<std::string>{"deux"});
    EXPECT_EQ(content.sheets[3].Texts(),
              (std::vector<std::string>{"one", "a & b", "a & b", "end"}));
}

// Content set aside beyond what one block of it holds is saved as the tree would save it.
TEST(DocumentTest, ALongJoinedDocumentIsSavedAsTheTreeWouldBe) {
    TempDir dir;
    std::string paragraphs;
    // 4000 paragraphs of "Paragraph N" followed by 80 x's, enough to exceed one block of set-aside
    // content.
    for (int i = 0; i < 4000; ++i)
        paragraphs += P("Paragraph " + std::to_string(i) + std::string(80, 'x'));
    WriteDocx(dir.file("long.docx"), paragraphs + Section(false));
    WriteDocx(dir.file("out.docx"), P("zero") + Section(false));
    Application app;
    Document& doc = app.Open(dir.file("out.docx"));
    // Four appends give five sections: "zero" plus four copies.
    for (int i = 0; i < 4; ++i) {
        app.GetSelection().EndStory();
        app.GetSelection().InsertFile(dir.file("long.docx"));
    }
    doc.Save();
    const std::string joined = ReadBytes(dir.file("out.docx"));
    doc.Body();
    doc.Save();
    // EXPECT_TRUE on `==` avoids gtest printing two multi-megabyte files if they differ.
    EXPECT_TRUE(ReadBytes(dir.file("out.docx")) == joined);
    const DocumentContent content = ReadContent(dir.file("out.docx"));
    ASSERT_EQ(content.sheets.size(), 5u);
    // Sheet 3 is the third copy; index 3999 is its last paragraph, so its end must be intact.
    EXPECT_EQ(content.sheets[3].Texts()[3999], "Paragraph 3999" + std::string(80, 'x'));
}

// Appending the same sheet twice must copy its picture and footer parts under new names, and must
// drop references that resolve to nothing.
TEST(DocumentTest, AppendingBringsTheDocumentsPartsAlong) {
    TempDir dir;
    // A sheet with a footer and a picture: both parts are copied and renamed when taken.
    Package sheet = FixturePackage(
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"urn:a\" r:embed=\"rId7\"/></w:drawing></w:r></w:p>"
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"urn:a\" r:embed=\"rId1\"/></w:drawing></w:r></w:p>"
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"urn:a\" r:embed=\"rId9\"/></w:drawing></w:r></w:p>"
        "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId8\"/></w:sectPr>");
    sheet.Set(
        "word/_rels/document.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId7\" Type=\"urn:image\" Target=\"media/pic.png\"/>"
        "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships/footer\" Target=\"footer1.xml\"/>"
        "<Relationship Id=\"rId9\" Type=\"urn:image\" Target=\"media/gone.png\"/>"
        "</Relationships>");
    // Only pic.png is stored; gone.png is deliberately left out.
    sheet.Set("word/media/pic.png", "PNG");
    // The footer's style comes along too; the receiving document has none.
    sheet.Set("word/footer1.xml", std::string("<w:ftr xmlns:w=\"") + kWordNs + "\">" +
                                      P({"page"}, "<w:pStyle w:val=\"Heading\"/>") + "</w:ftr>");
    std::string types = sheet.Get("[Content_Types].xml");
    // The footer part needs a content type override, inserted just before the closing Types tag.
    types.insert(types.find("</Types>"),
                 "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>");
    sheet.Set("[Content_Types].xml", types);
    sheet.Write(dir.file("sheet.docx"));
    WriteDocx(dir.file("out.docx"), P("first"),
              std::string("<w:styles xmlns:w=\"") + kWordNs + "\"/>");
    {
        Application app;
        Document& doc = app.Open(dir.file("out.docx"));
        app.GetSelection().InsertFile(dir.file("sheet.docx"));
        // The second copy collides with the first, so its parts take a "_2" suffix: pic_2.png and
        // footer1_2.xml.
        app.GetSelection().InsertFile(dir.file("sheet.docx"));
        doc.Save();
    }
    const Package out = Package::Read(dir.file("out.docx"));
    EXPECT_EQ(out.Get("word/media/pic.png"), "PNG");
    EXPECT_EQ(out.Get("word/media/pic_2.png"), "PNG");
    EXPECT_TRUE(out.Has("word/footer1.xml"));
    EXPECT_TRUE(out.Has("word/footer1_2.xml"));
    const std::vector<opc::Relationship> rels = opc::ReadRelationships(out, "word/document.xml");
    const std::string& xml = out.Get("word/document.xml");
    // Each image or footer relationship kept in the result must be referenced by its quoted id in
    // document.xml.
    for (const opc::Relationship& r : rels)
        if (r.type == "urn:image" || opc::TypeName(r.type) == "footer") {
            EXPECT_NE(xml.find("\"" + r.id + "\""), std::string::npos) << r.target;
        }
    // Three sections: "first" plus the two appended sheets.
    EXPECT_EQ(ReadContent(dir.file("out.docx")).sheets.size(), 3u);
    // A reference the sheet cannot resolve (rId1 names nothing there, rId9 a missing part)
    // is dropped, never left to point at a part of the receiving document.
    EXPECT_NE(out.Get("word/styles.xml").find("w:styleId=\"Heading\""), std::string::npos);
    EXPECT_FALSE(out.Has("word/media/gone.png"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    // Every r:embed left in the body must name an image relationship whose target exists, so the
    // references for rId1 and rId9 were removed, not rebound.
    for (pugi::xpath_node a : doc.select_nodes("//@r:embed")) {
        const auto rel = std::find_if(rels.begin(), rels.end(), [&](const opc::Relationship& r) {
            return r.id == a.attribute().value();
        });
        ASSERT_NE(rel, rels.end()) << a.attribute().value();
        EXPECT_EQ(rel->type, "urn:image");
        EXPECT_TRUE(out.Has(opc::ResolveTarget("word/document.xml", rel->target)));
    }
}

// New relationship ids made during one append must all differ, including one created while another
// is still being added.
TEST(DocumentTest, PartsRelatedWhileAppendingNeverShareAnId) {
    TempDir dir;
    // The receiving document relates no styles: the footer's style makes it relate a new
    // styles part while the footer itself is being related.
    Package receiving = FixturePackage(P("first"));
    // An empty relationships part: both the footer and the styles relationship must be created
    // fresh.
    receiving.Set("word/_rels/document.xml.rels",
                  "<Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
    receiving.Write(dir.file("out.docx"));
    Package sheet = FixturePackage(
        "<w:p/><w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId8\"/></w:sectPr>");
    sheet.Set("word/_rels/document.xml.rels",
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
              "2006/relationships/styles\" Target=\"styles.xml\"/>"
              "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
              "2006/relationships/footer\" Target=\"footer1.xml\"/></Relationships>");
    sheet.Set("word/footer1.xml", std::string("<w:ftr xmlns:w=\"") + kWordNs + "\">" +
                                      P({"page"}, "<w:pStyle w:val=\"Heading\"/>") + "</w:ftr>");
    std::string contentTypes = sheet.Get("[Content_Types].xml");
    contentTypes.insert(contentTypes.find("</Types>"),
                        "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>");
    sheet.Set("[Content_Types].xml", contentTypes);
    sheet.Write(dir.file("sheet.docx"));
    {
        auto doc = Document::Open(dir.file("out.docx"));
        doc->GetSelection().InsertFile(dir.file("sheet.docx"));
        doc->Save();
    }
    const Package out = Package::Read(dir.file("out.docx"));
    std::set<std::string> ids;
    std::set<std::string> types;
    for (const opc::Relationship& r : opc::ReadRelationships(out, "word/document.xml")) {
        // insert() reports false for an id already seen, which flags a duplicate.
        EXPECT_TRUE(ids.insert(r.id).second) << r.id;
        types.insert(opc::TypeName(r.type));
    }
    // Exactly these two types: the footer itself and the styles part its Heading style required.
    EXPECT_EQ(types, (std::set<std::string>{"footer", "styles"}));
}

namespace {

// A document whose paragraph is item of list 1, defined in its own numbering part by format.
Package ListDocument(const std::string& text, const std::string& format) {
    // Every document built here uses numId 1, abstractNumId 0 and the same nsid, so appending
    // several of them collides unless the lists are renumbered.
    Package pkg = FixturePackage(P({text}, "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                                           "</w:numPr>"));
    pkg.Set("word/_rels/document.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "numbering\" Target=\"numbering.xml\"/></Relationships>");
    pkg.Set("word/numbering.xml",
            std::string("<w:numbering xmlns:w=\"") + kWordNs +
                "\"><w:abstractNum w:abstractNumId=\"0\"><w:nsid w:val=\"1A2B3C4D\"/><w:lvl "
                "w:ilvl=\"0\"><w:numFmt w:val=\"" +
                format +
                "\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                "w:val=\"0\"/></w:num></w:numbering>");
    return pkg;
}

// The number format of each listed paragraph of a document, through its numbering part.
std::vector<std::string> ListFormats(const std::string& path) {
    // Follows each paragraph's numId to its w:num, then to the abstractNum, and takes the first
    // level's numFmt. A missing link yields pugixml's empty attribute, so an empty string is
    // pushed.
    const Package pkg = Package::Read(path);
    pugi::xml_document body, numbering;
    body.load_string(pkg.Get("word/document.xml").c_str());
    numbering.load_string(pkg.Get("word/numbering.xml").c_str());
    std::vector<std::string> out;
    for (pugi::xpath_node id : body.select_nodes("//w:numPr/w:numId/@w:val")) {
        const std::string num = id.attribute().value();
        const std::string abstract =
            numbering
                .select_node(("//w:num[@w:numId='" + num + "']/w:abstractNumId/@w:val").c_str())
                .attribute()
                .value();
        out.push_back(numbering
                          .select_node(("//w:abstractNum[@w:abstractNumId='" + abstract +
                                        "']/w:lvl/w:numFmt/@w:val")
                                           .c_str())
                          .attribute()
                          .value());
    }
    return out;
}

} // namespace

// Lists in appended documents must keep their own formats even though every source uses the same
// list ids.
TEST(DocumentTest, AppendedListsKeepTheirOwnNumbering) {
    TempDir dir;
    ListDocument("first", "decimal").Write(dir.file("out.docx"));
    ListDocument("bullet", "bullet").Write(dir.file("bullets.docx"));
    ListDocument("roman", "upperRoman").Write(dir.file("roman.docx"));
    WriteDocx(dir.file("plain.docx"), P("no lists"));
    {
        Application app;
        Document& doc = app.Open(dir.file("out.docx"));
        // Each insert goes at the current selection; the result lists decimal, bullet, upperRoman,
        // bullet in that order.
        for (const char* name : {"bullets.docx", "roman.docx", "bullets.docx"})
            app.GetSelection().InsertFile(dir.file(name));
        doc.Save();
        // A document without lists of its own takes the numbering part along.
        Document& plain = app.Open(dir.file("plain.docx"));
        app.GetSelection().InsertFile(dir.file("roman.docx"));
        plain.Save();
    }
    EXPECT_EQ(ListFormats(dir.file("out.docx")),
              (std::vector<std::string>{"decimal", "bullet", "upperRoman", "bullet"}));
    EXPECT_EQ(ListFormats(dir.file("plain.docx")), std::vector<std::string>{"upperRoman"});
    const Package plain = Package::Read(dir.file("plain.docx"));
    // Taking a numbering part also means adding its content type and its relationship from the
    // main part.
    EXPECT_NE(plain.Get("[Content_Types].xml").find("numbering+xml"), std::string::npos);
    EXPECT_NE(plain.Get("word/_rels/document.xml.rels").find("/numbering\""), std::string::npos);
}

// A footnote reference whose note text cannot be brought along must fail the append with
// NotSupported, leaving the receiving document as it was.
TEST(DocumentTest, NotesThatCannotComeAlongRefuseTheAppend) {
    TempDir dir;
    WriteDocx(dir.file("notes.docx"),
              "<w:p><w:r><w:t>text</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>");
    WriteDocx(dir.file("out.docx"), P("first"));
    Application app;
    Document& doc = app.Open(dir.file("out.docx"));
    try {
        app.GetSelection().InsertFile(dir.file("notes.docx"));
        ADD_FAILURE() << "appended a note without its text";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::NotSupported);
    }
    // Saving after the refused insert still writes only "first".
    doc.Save();
    EXPECT_EQ(ReadContent(dir.file("out.docx")).Texts(), std::vector<std::string>{"first"});
}

// A damaged part deeper in the sheet, here the header's cut-short relationships, must fail the
// insert before anything is added.
TEST(DocumentTest, ADamagedDocumentFailsTheAppendBeforeAnythingChanges) {
    TempDir dir;
    Package sheet = FixturePackage(P("sheet") + "<w:sectPr><w:headerReference w:type=\"default\" "
                                                "r:id=\"rId8\"/></w:sectPr>");
    sheet.Set("word/_rels/document.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
              "relationships\"><Relationship Id=\"rId8\" Type=\"urn:header\" "
              "Target=\"header1.xml\"/></Relationships>");
    sheet.Set("word/header1.xml", "<w:hdr xmlns:w=\"urn:w\"/>");
    sheet.Set("word/_rels/header1.xml.rels", "<Relationships><Relationship"); // cut short
    sheet.Write(dir.file("sheet.docx"));
    WriteDocx(dir.file("out.docx"), P("first"));
    Application app;
    Document& doc = app.Open(dir.file("out.docx"));
    // The exact error code is not checked, only that an Error is thrown.
    EXPECT_THROW(app.GetSelection().InsertFile(dir.file("sheet.docx")), Error);
    doc.Save();
    EXPECT_EQ(ReadContent(dir.file("out.docx")).Texts(), std::vector<std::string>{"first"});
}

TEST(DocumentTest, AppendedPicturesAndBookmarksTakeIdsOfTheirOwn) {
    // Word processors take a document whose drawings share an id for a damaged one.
    const std::string body =
        "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"mark\"/><w:r><w:t>x</w:t></w:r>"
        "<w:bookmarkEnd w:id=\"0\"/><w:r><w:drawing><wp:inline xmlns:wp=\"urn:wp\"><wp:docPr "
        "id=\"1\" name=\"Picture 1\"/></wp:inline></w:drawing></w:r></w:p>";
    // The receiving document holds the same body, so three copies share bookmark id 0 and picture
    // id 1 unless new ids are assigned.
    TempDir dir;
    WriteDocx(dir.file("sheet.docx"), body);
    WriteDocx(dir.file("out.docx"), body);
    {
        Application app;
        Document& doc = app.Open(dir.file("out.docx"));
        app.GetSelection().InsertFile(dir.file("sheet.docx"));
        app.GetSelection().InsertFile(dir.file("sheet.docx"));
        doc.Save();
    }
    pugi::xml_document xml;
    ASSERT_TRUE(
        xml.load_string(Package::Read(dir.file("out.docx")).Get("word/document.xml").c_str()));
    std::set<std::string> pictures, starts, ends;
    for (pugi::xpath_node n : xml.select_nodes("//wp:docPr"))
        pictures.insert(n.node().attribute("id").value());
    for (pugi::xpath_node n : xml.select_nodes("//w:bookmarkStart"))
        starts.insert(n.node().attribute("w:id").value());
    for (pugi::xpath_node n : xml.select_nodes("//w:bookmarkEnd"))
        ends.insert(n.node().attribute("w:id").value());
    // Three distinct ids each; equal start and end sets mean every renumbered start kept its
    // matching end.
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts, ends);
}
