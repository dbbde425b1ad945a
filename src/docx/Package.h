#pragma once
// A zip package of parts (Open Packaging Conventions), held whole in memory: read from a file,
// changed part by part, written back through a temporary file and a rename. Writing gives the
// same bytes for the same parts: fixed timestamps, parts in their original order.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx3::docx {

// How a package is saved: compressed and flushed to disk, or, for a scratch file that its
// maker reads back once and deletes, in a folder the maker keeps for itself and tidies, stored
// uncompressed and left to the system to write when it will, with no look for what killed
// saves left. Both replace the file atomically.
enum class SaveKind { Durable, Scratch };

// A part's bytes given in pieces as a package is written, for a part too large to be held
// whole: `next` gives the pieces in order (none after the last), from the first again after
// `restart`; `size` is their length in all.
struct PartPieces {
    std::string part;
    size_t size = 0;
    std::function<void()> restart;
    std::function<std::optional<std::string_view>()> next;
};

class Package {
public:
    // Refuses (Error) a missing or unreadable file, a file that is not a zip, an encrypted or
    // damaged entry and a package beyond the sizes a page document can reach.
    static Package Read(const std::filesystem::path& path);
    // The smallest word-processing package: the main document and its styles, with the content
    // types and relationships that tie them together.
    static Package WordDocument(std::string documentXml, std::string stylesXml);

    bool Has(const std::string& part) const { return m_index.count(part) != 0; }
    // The bytes of a part; empty when there is none.
    const std::string& Get(const std::string& part) const;
    // Adds the part at the end or replaces its bytes in place.
    void Set(const std::string& part, std::string bytes);
    const std::vector<std::string>& Parts() const { return m_order; }

    // The zip bytes of the package (a scratch package's parts are stored, not compressed),
    // the part `pieces` names read from them in place of its bytes here.
    std::string ToZip(SaveKind kind = SaveKind::Durable, const PartPieces* pieces = nullptr) const;
    // Writes the package to a temporary file beside path, flushes it (unless scratch) and
    // renames it over path, so a failure leaves the previous file as it was.
    void Write(const std::filesystem::path& path, SaveKind kind = SaveKind::Durable,
               const PartPieces* pieces = nullptr) const;

private:
    std::vector<std::string> m_order;
    std::map<std::string, std::string> m_index;
};

// Writes bytes to path through fileio::WriteFileAtomically; throws CannotWrite on failure.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                         SaveKind kind = SaveKind::Durable);

// Part names ("word/document.xml") and the relationships between parts.
namespace opc {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};

// "word/_rels/document.xml.rels" for "word/document.xml"; "_rels/.rels" for "" (the package).
std::string RelsPartName(const std::string& source);
// The part a relative target of source names ("media/a.png" from "word/document.xml" is
// "word/media/a.png"); an absolute target ("/word/x.xml") is taken from the package root.
std::string ResolveTarget(const std::string& source, const std::string& target);
// The target by which source reaches part (the reverse of ResolveTarget).
std::string RelativeTarget(const std::string& source, const std::string& part);

std::vector<Relationship> ReadRelationships(const Package& pkg, const std::string& source);
std::string WriteRelationships(const std::vector<Relationship>& rels);

// The last segment of a relationship type ("officeDocument", "styles").
std::string TypeName(const std::string& type);

// [Content_Types].xml: the content type of a part by its override or its extension's default.
class ContentTypes {
public:
    static ContentTypes Read(const Package& pkg);
    std::string Of(const std::string& part) const;
    void SetOverride(const std::string& part, const std::string& type) {
        m_overrides["/" + part] = type;
    }
    void SetDefault(const std::string& extension, const std::string& type) {
        m_defaults[extension] = type;
    }
    std::string Write() const;

private:
    std::map<std::string, std::string> m_defaults;  // extension, lower case
    std::map<std::string, std::string> m_overrides; // "/word/document.xml"
};

constexpr const char* kContentTypesPart = "[Content_Types].xml";

} // namespace opc

} // namespace qx3::docx
