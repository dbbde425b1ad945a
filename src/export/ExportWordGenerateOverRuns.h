#pragma once
// Long texts whose box on the page is too small: the box gets a "See Page" reference and the
// text goes onto continuation sheets of its own, each filled with the lines its box holds.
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

// The text cut into what its continuation sheets print, each sheet's box filled: the most of
// the lines the text prints as, in order, that the box holds as the measure sets them (one at
// least). A cut falls where a line ends, but not inside a line as typed that prints whole in the
// lines the sheet has left for it (the measure's margin for other machines' faces can take it
// a line longer): that one starts the next sheet. Only the spaces and the one line break at a
// cut are left out: blank lines stay, and a word longer than a line is broken where its line
// ends. The text's ends are trimmed of spaces, and its end of blank lines.
std::vector<std::string> SheetPieces(const std::string& Text, const TextBox& box);

// Puts Text into Tag on the page open in Word when it has at most MaxLen characters and needs no
// more lines than the tag's box holds; otherwise writes "See Page <PageNo> (<k>)" there and
// makes continuation sheets from ContTemplate, each numbered by the raised sheet counter and
// added to the run's sheets. Each sheet takes what the box of ContTemplate holds (SheetPieces);
// only where that box grows with its text is the text cut into chunks of ChunkLen characters.
void ExportWordGenerateOverRuns(ExportRun& run, const std::string& Text, std::int32_t MaxLen,
                                clsMSWord& Word, const std::string& ContTemplate,
                                const std::string& Tag, std::int32_t ChunkLen, std::int32_t PageNo);

} // namespace qx3
