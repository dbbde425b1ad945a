// Opening, saving and appending whole documents.
#include <gtest/gtest.h>

#include <fstream>

#include "Application.h"
#include "DocxError.h"
#include "DocxFixture.h"
#include "DocxReader.h"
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

TEST(DocumentTest, SavingWritesTheChangesAndKeepsTheFileOnFailure) {
    TempDir dir;
    const std::string path = dir.file("a.docx");
    WriteDocx(path, P("Hello"));
    {
        auto doc = Document::Open(path);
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
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        EXPECT_THROW(doc->Save(), Error);
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadBytes(path), before);
    }
    std::filesystem::remove_all(dir.path());
    try {
        doc->Save();
        ADD_FAILURE() << "saved into a folder that is gone";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::CannotWrite);
        EXPECT_NE(std::string(e.what()).find("cannot be saved"), std::string::npos);
    }
}

TEST(DocumentTest, TextThatXmlCannotHoldIsNeverWritten) {
    TempDir dir;
    const std::string path = dir.file("a.docx");
    WriteDocx(path, P("x"));
    {
        auto doc = Document::Open(path);
        doc->GetSelection().EndStory();
        doc->GetSelection().TypeText(std::string("a\x01"
                                                 "b\x1F"
                                                 "c\xEF\xBF\xBE"
                                                 "d\xFF"
                                                 "e",
                                                 12));
        doc->GetSelection().SetFontName(std::string("Font\x02", 5));
        doc->GetSelection().TypeText("f");
        doc->Save();
    }
    // It opens again (well-formed) and holds only what XML allows; a stray byte is U+FFFD.
    EXPECT_EQ(ReadContent(path).Texts(), std::vector<std::string>{"xabcd\xEF\xBF\xBD"
                                                                  "ef"});
    const Package pkg = Package::Read(path);
    EXPECT_EQ(pkg.Get("word/document.xml").find('\x01'), std::string::npos);
    EXPECT_EQ(pkg.Get("word/document.xml").find("&#"), std::string::npos);
}

TEST(DocumentTest, AppendedDocumentsKeepTheirOwnSectionsInOrder) {
    TempDir dir;
    WriteDocx(dir.file("1.docx"), P("one") + Section(false));
    WriteDocx(dir.file("2.docx"), P("two") + Table(2, 2, "cell") + Section(true));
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
        for (const char* name : {"1.docx", "2.docx", "3.docx"}) {
            app.GetSelection().EndStory();
            app.GetSelection().InsertFile(dir.file(name));
        }
        app.GetSelection().TypeBackSpace();
        doc.Save();
    }
    const DocumentContent content = ReadContent(dir.file("out.docx"));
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
    for (size_t i = 1; i < content.sheets.size(); ++i)
        EXPECT_EQ(content.sheets[i].startType, "nextPage");
    EXPECT_TRUE(content.sheets[3].blocks[0].paragraph.runs[0].bold); // the imported style
}

TEST(DocumentTest, AppendingBringsTheDocumentsPartsAlong) {
    TempDir dir;
    // A sheet with a footer and a picture: both parts are copied and renamed when taken.
    Package sheet = FixturePackage(
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"urn:a\" r:embed=\"rId7\"/></w:drawing></w:r></w:p>"
        "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId8\"/></w:sectPr>");
    sheet.Set(
        "word/_rels/document.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId7\" Type=\"urn:image\" Target=\"media/pic.png\"/>"
        "<Relationship Id=\"rId8\" Type=\"urn:footer\" Target=\"footer1.xml\"/>"
        "</Relationships>");
    sheet.Set("word/media/pic.png", "PNG");
    sheet.Set("word/footer1.xml", "<w:ftr xmlns:w=\"urn:w\"/>");
    sheet.Write(dir.file("sheet.docx"));
    WriteDocx(dir.file("out.docx"), P("first"));
    {
        Application app;
        Document& doc = app.Open(dir.file("out.docx"));
        app.GetSelection().InsertFile(dir.file("sheet.docx"));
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
    for (const opc::Relationship& r : rels)
        if (r.type == "urn:image" || r.type == "urn:footer") {
            EXPECT_NE(xml.find("\"" + r.id + "\""), std::string::npos) << r.target;
        }
    EXPECT_EQ(ReadContent(dir.file("out.docx")).sheets.size(), 3u);
}
