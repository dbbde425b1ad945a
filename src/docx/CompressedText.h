#pragma once
// Text held compressed in blocks as it comes, so that a long stretch of it (the earlier content
// of a document being joined from many) takes a fraction of its length in memory, and read back
// whole or block by block.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx3::docx {

class CompressedText {
public:
    void Append(std::string_view text);
    bool Empty() const { return m_size == 0; }
    // The length of the text itself.
    size_t Size() const { return m_size; }
    void Clear();
    // The whole text.
    std::string Whole() const;

    // The text in order, a block at a time: each piece is valid until the next is read.
    class Reader {
    public:
        explicit Reader(const CompressedText& text) : m_text(text) {}
        // The next piece; none past the end.
        std::optional<std::string_view> Next();

    private:
        const CompressedText& m_text;
        size_t m_block = 0;
        std::string m_buffer;
    };

private:
    void Seal();

    std::vector<std::string> m_blocks; // each a block of text, compressed
    std::vector<size_t> m_blockSizes;  // the length of each block's text
    std::string m_open;                // the end, not yet compressed
    size_t m_size = 0;
};

} // namespace qx3::docx
