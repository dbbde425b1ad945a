#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CompressedText.h"
#include "DocxError.h"
#include "Package.h"

using namespace qx3;

namespace {

// Text that compresses as XML does, with enough variety that a misplaced block shows.
std::string Sample(size_t length, int seed) {
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "<w:p><w:r><w:t>" + std::to_string(seed * 7919 + i) + "</w:t></w:r></w:p>";
    text.resize(length);
    return text;
}

std::string ReadAll(const docx::CompressedText& text) {
    std::string read;
    docx::CompressedText::Reader reader(text);
    while (const auto piece = reader.Next())
        read.append(*piece);
    return read;
}

// Appends of every kind of length: none, small ones, one that ends a block exactly, and ones
// longer than several blocks; the text reads back as appended, whole and in pieces.
TEST(CompressedText, ReadsBackAsAppended) {
    constexpr size_t kBlock = 1u << 20;
    const std::vector<std::vector<size_t>> cases = {
        {}, {0, 5, 0}, {kBlock}, {kBlock - 3, 3, 1}, {100, 3 * kBlock + 17, 2 * kBlock},
    };
    for (const std::vector<size_t>& lengths : cases) {
        docx::CompressedText text;
        std::string expected;
        int seed = 0;
        for (size_t length : lengths) {
            const std::string piece = Sample(length, ++seed);
            text.Append(piece);
            expected += piece;
        }
        EXPECT_EQ(text.Size(), expected.size());
        EXPECT_EQ(text.Empty(), expected.empty());
        EXPECT_TRUE(text.Whole() == expected) << lengths.size() << " appends";
        EXPECT_TRUE(ReadAll(text) == expected) << lengths.size() << " appends";
        text.Clear();
        EXPECT_TRUE(text.Empty());
        EXPECT_EQ(text.Whole(), "");
    }
}

docx::PartPieces PiecesOf(const std::vector<std::string>& pieces, const std::string& part) {
    auto at = std::make_shared<size_t>(0);
    docx::PartPieces p;
    p.part = part;
    for (const std::string& piece : pieces)
        p.size += piece.size();
    p.restart = [at] { *at = 0; };
    p.next = [at, &pieces]() -> std::optional<std::string_view> {
        if (*at == pieces.size())
            return std::nullopt;
        return std::string_view(pieces[(*at)++]);
    };
    return p;
}

// A part written from pieces, of uneven lengths and some empty, gives the same zip as the part
// held whole, compressed or stored.
TEST(CompressedText, APartWrittenFromPiecesGivesTheSameZipAsThePartWhole) {
    const std::vector<std::string> pieces = {
        "<w:document>", "", Sample(3000000, 1), "", Sample(70000, 2), "</w:document>"};
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    const std::string part = "word/document.xml";
    docx::Package held = docx::Package::WordDocument(whole, "<w:styles/>");
    docx::Package streamed = docx::Package::WordDocument("", "<w:styles/>");
    const docx::PartPieces p = PiecesOf(pieces, part);
    for (docx::SaveKind kind : {docx::SaveKind::Durable, docx::SaveKind::Scratch})
        EXPECT_TRUE(streamed.ToZip(kind, &p) == held.ToZip(kind));
}

// A piece that cannot be read fails the write; nothing escapes through the zip library.
TEST(CompressedText, APieceThatCannotBeReadFailsTheWrite) {
    docx::Package pkg = docx::Package::WordDocument("", "<w:styles/>");
    docx::PartPieces p;
    p.part = "word/document.xml";
    p.size = 10;
    p.restart = [] {};
    p.next = []() -> std::optional<std::string_view> { throw std::runtime_error("lost"); };
    try {
        pkg.ToZip(docx::SaveKind::Durable, &p);
        FAIL() << "the write succeeded";
    } catch (const docx::Error& e) {
        EXPECT_EQ(e.Code(), docx::ErrorCode::CannotWrite);
    }
}

} // namespace
