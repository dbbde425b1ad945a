/*
 * Holds a long text as zlib-compressed blocks of kBlock bytes plus one uncompressed open tail.
 * Append fills the tail and seals it into a block each time it reaches kBlock, keeping the block's
 * original size alongside it. Reader yields each block decompressed into its single buffer, then
 * the tail, so a piece stays valid only until the next call to Next. Whole joins all the pieces.
 */
#include "CompressedText.h"

#include <zlib.h>

#include "DocxError.h"

namespace qx3::docx {

namespace {

// Large enough to compress well, small enough that reading a block back costs little room.
constexpr size_t kBlock = 1u << 20;

} // namespace

void CompressedText::Append(std::string_view text) {
    // m_size counts every byte appended, sealed or not, so Whole can reserve once. For example,
    // 2.5 MiB appended leaves two blocks and a 0.5 MiB tail.
    m_size += text.size();
    while (!text.empty()) {
        if (m_open.capacity() < kBlock)
            m_open.reserve(kBlock);
        const size_t take = std::min(text.size(), kBlock - m_open.size());
        m_open.append(text.substr(0, take));
        text.remove_prefix(take);
        if (m_open.size() == kBlock)
            Seal();
    }
}

void CompressedText::Seal() {
    // length starts at zlib's worst-case bound, and compress2 lowers it to the bytes it actually
    // wrote.
    uLongf length = compressBound(static_cast<uLong>(m_open.size()));
    std::string block(length, '\0');
    // The fastest level: text that is joined once and written once gains little from more.
    if (compress2(reinterpret_cast<Bytef*>(block.data()), &length,
                  reinterpret_cast<const Bytef*>(m_open.data()), static_cast<uLong>(m_open.size()),
                  Z_BEST_SPEED) != Z_OK)
        throw Error(ErrorCode::Internal, "Text set aside cannot be compressed.");
    block.resize(length);
    block.shrink_to_fit();
    m_blocks.push_back(std::move(block));
    m_blockSizes.push_back(m_open.size());
    m_open.clear();
}

void CompressedText::Clear() {
    m_blocks.clear();
    m_blockSizes.clear();
    m_open.clear();
    m_open.shrink_to_fit();
    m_size = 0;
}

std::string CompressedText::Whole() const {
    std::string whole;
    whole.reserve(m_size);
    Reader reader(*this);
    while (const std::optional<std::string_view> piece = reader.Next())
        whole.append(*piece);
    return whole;
}

std::optional<std::string_view> CompressedText::Reader::Next() {
    if (m_block < m_text.m_blocks.size()) {
        const std::string& block = m_text.m_blocks[m_block];
        // The stored original size sizes the buffer; a result of any other length throws.
        uLongf length = static_cast<uLongf>(m_text.m_blockSizes[m_block]);
        m_buffer.resize(length);
        if (uncompress(reinterpret_cast<Bytef*>(m_buffer.data()), &length,
                       reinterpret_cast<const Bytef*>(block.data()),
                       static_cast<uLong>(block.size())) != Z_OK ||
            length != m_buffer.size())
            throw Error(ErrorCode::Internal, "Text set aside cannot be read back.");
        ++m_block;
        return std::string_view(m_buffer);
    }
    // The tail comes once, after all the blocks, even when empty; moving m_block past it ends the
    // read.
    if (m_block == m_text.m_blocks.size()) {
        ++m_block;
        return std::string_view(m_text.m_open);
    }
    return std::nullopt;
}

} // namespace qx3::docx
