#pragma once
// Long texts whose box on the page is too small: the box gets a "See Page" reference and the
// text goes, cut at spaces into chunks, onto continuation sheets of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace qx3 {

class ExportRun;
class clsMSWord;
struct TextBox;

// The number of characters of a UTF-8 text (not its bytes).
std::int32_t CharacterCount(const std::string& text);

// True when the text has more than MaxLen characters.
bool TextRequiresOverRun(const std::string& Text, std::int32_t MaxLen);

// The text cut at single spaces into chunks: a line grows word by word, each word followed by
// one space, and becomes a chunk (trimmed of spaces) as soon as it is longer than ChunkLen
// characters; the rest, trimmed, is the last chunk. Runs of spaces stay inside a chunk, and no
// chunk is empty.
std::vector<std::string> OverRunChunks(const std::string& Text, std::int32_t ChunkLen);

// The chunks cut further wherever one needs more lines than the box holds: at the last space or
// line break before the box is full (inside a word only when one word alone overfills it), the
// ends of the cut trimmed of spaces and line breaks. A chunk that fits stays as it is.
std::vector<std::string> ChunksThatFit(const std::vector<std::string>& chunks, const TextBox& box);

// Puts Text into Tag on the page open in Word when it has at most MaxLen characters and needs no
// more lines than the tag's box holds; otherwise writes "See Page <PageNo> (<k>)" there and
// makes one continuation sheet per chunk from ContTemplate, each numbered by the raised sheet
// counter and added to the run's sheets. The chunks are cut to fit the box of ContTemplate.
void ExportWordGenerateOverRuns(ExportRun& run, const std::string& Text, std::int32_t MaxLen,
                                clsMSWord& Word, const std::string& ContTemplate,
                                const std::string& Tag, std::int32_t ChunkLen, std::int32_t PageNo);

} // namespace qx3
