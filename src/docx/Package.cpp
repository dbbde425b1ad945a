/*
 * Reads a word-processor package, a zip, into memory as named parts, refusing oversized, encrypted
 * or oddly named content, and writes parts back out as a zip with fixed timestamps before saving
 * it atomically. Package keeps m_index, from part name to bytes, and m_order, the names in the
 * order they were first set, which is the order of the entries in a written zip. When writing, one
 * part can be streamed from PartPieces through a libzip callback source instead of from its stored
 * bytes. The opc functions resolve relationship targets against a source part and read and write
 * the relationships and content-types parts through the shared XML helpers.
 */
#include "Package.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "AtomicFile.h"
#include "DocxError.h"
#include "Ooxml.h"

namespace qx3::docx {

namespace {

// Far beyond any page document or joined claim, small enough that a hostile file cannot
// exhaust memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Caps the declared uncompressed size of each part and of all parts together, 128 MiB, checked
// before any part is read.
constexpr zip_uint64_t kMaxPackageBytes = 128u << 20;
// Counts every zip entry, folder entries included, and is checked before the loop over them.
constexpr zip_int64_t kMaxParts = 10000;

// 1 January 1980 00:00, the first time a zip entry can carry: the same bytes on every build.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// zip_discard closes the archive without writing anything, which is all a read-only open needs,
// and frees the source it owns.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// ReadRegularFile reports 0 or an errno value; ENOENT and EFBIG get their own messages, and any
// other value is reported through strerror.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    switch (const int e = fileio::ReadRegularFile(path.string(), kMaxFileBytes, bytes)) {
    case 0:
        return bytes;
    case ENOENT:
        throw Error(ErrorCode::CannotRead, "The document " + path.string() + " does not exist.");
    case EFBIG:
        throw Error(ErrorCode::TooLarge, "The document " + path.string() + " is too large.");
    default:
        throw Error(ErrorCode::CannotRead, "The document " + path.string() +
                                               " cannot be read: " + std::strerror(e));
    }
}

// A part name is a path inside the package: relative, "/"-separated, with no empty, "." or ".."
// segment. Anything else would name a place outside the package to a program that unpacks it.
bool IsPartName(const std::string& name) {
    // A backslash is refused outright, so "a\..\b" cannot pass as one harmless segment.
    if (name.find('\\') != std::string::npos)
        return false;
    size_t begin = 0;
    for (;;) {
        // When no '/' is left, find returns npos and min clamps it to the size, so the last
        // segment runs to the end: "word/document.xml" gives "word", then "document.xml" and true,
        // while "/x", "a//b" and "a/" each hit an empty segment and give false.
        const size_t end = std::min(name.find('/', begin), name.size());
        const std::string_view segment(name.data() + begin, end - begin);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == name.size())
            return true;
        begin = end + 1;
    }
}

// Lowers ASCII letters only; the cast to unsigned char keeps bytes above 127 from reaching tolower
// as negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// An absent part reads as the same static empty string, so absent and empty parts look alike to
// callers, and ReadRelationships and ContentTypes::Read treat both as missing.
const std::string& Package::Get(const std::string& part) const {
    static const std::string empty;
    const auto it = m_index.find(part);
    return it == m_index.end() ? empty : it->second;
}

// try_emplace adds an empty entry only for a new name; setting an existing part replaces its bytes
// but keeps its first place in m_order and so in the zip.
void Package::Set(const std::string& part, std::string bytes) {
    auto [it, added] = m_index.try_emplace(part);
    it->second = std::move(bytes);
    if (added)
        m_order.push_back(part);
}

// Builds the smallest package this code writes: content types, package relationships pointing at
// word/document.xml, and document relationships whose "styles.xml" target resolves against word/
// to word/styles.xml. The two XML strings are stored as given.
Package Package::WordDocument(std::string documentXml, std::string stylesXml) {
    static constexpr const char* kDeclaration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    Package pkg;
    pkg.Set("[Content_Types].xml",
            std::string(kDeclaration) +
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");
    pkg.Set("_rels/.rels",
            std::string(kDeclaration) +
                "<Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>");
    pkg.Set("word/document.xml", std::move(documentXml));
    pkg.Set("word/_rels/document.xml.rels",
            std::string(kDeclaration) +
                "<Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                "</Relationships>");
    pkg.Set("word/styles.xml", std::move(stylesXml));
    return pkg;
}

Package Package::Read(const std::filesystem::path& path) {
    const std::string bytes = ReadWholeFile(path);
    const std::string name = path.string();
    // Checked first so that an empty file gets its own message rather than the not-a-zip one.
    if (bytes.empty())
        throw Error(ErrorCode::NotAPackage, "The file " + name + " is empty.");
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0 the source only points into bytes, which is declared before zip and so outlives
    // it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr)
        throw Error(ErrorCode::Internal, zip_error_strerror(&error));
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    // When opening fails the source has not been taken over, so it is freed here; after a
    // successful open the zip owns it and zip_discard frees it.
    if (!zip) {
        zip_source_free(source);
        const bool notZip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        zip_error_fini(&error);
        throw Error(ErrorCode::NotAPackage,
                    notZip ? "The file " + name + " is not a word-processor document."
                           : "The document " + name + " is damaged and cannot be read.");
    }
    zip_error_fini(&error);

    Package pkg;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count > kMaxParts)
        throw Error(ErrorCode::TooLarge, "The document " + name + " has too many parts.");
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), index, 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0 ||
            (st.valid & ZIP_STAT_SIZE) == 0)
            throw Error(ErrorCode::NotAPackage, "The document " + name + " is damaged.");
        std::string part = st.name;
        // Folder entries end in '/' and are skipped before IsPartName, which would refuse their
        // empty last segment.
        if (part.empty() || part.back() == '/')
            continue;
        if (!IsPartName(part))
            throw Error(ErrorCode::NotAPackage,
                        "The document " + name + " holds a part with an unsafe name.");
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw Error(ErrorCode::NotAPackage, "The document " + name + " is encrypted.");
        // st.size is the declared uncompressed size. Two parts of 100 MiB each pass one by one,
        // but the second brings total to 200 MiB and is refused before it is read; the separate
        // per-part check also refuses a single size large enough to wrap total.
        total += st.size;
        if (st.size > kMaxPackageBytes || total > kMaxPackageBytes)
            throw Error(ErrorCode::TooLarge, "The document " + name + " is too large.");
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip.get(), index, 0));
        if (!file)
            throw Error(ErrorCode::NotAPackage,
                        "The part " + part + " of " + name + " cannot be read.");
        // The buffer takes the declared size, which the checks above bound by 128 MiB.
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_uint64_t got = 0;
        // A read of 0 means the data ended and a negative one means an error; both leave the loop
        // and are caught by the size check below.
        while (got < st.size) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + got, st.size - got);
            if (n <= 0)
                break;
            got += static_cast<zip_uint64_t>(n);
        }
        char extra = 0;
        // A further byte after the declared size counts as damage too, so the data must match the
        // declared size exactly, neither shorter nor longer.
        if (got != st.size || zip_fread(file.get(), &extra, 1) != 0)
            throw Error(ErrorCode::NotAPackage,
                        "The part " + part + " of " + name + " is damaged.");
        // If a name repeats in the zip, the later bytes replace the earlier ones and the part
        // keeps its first place.
        pkg.Set(part, std::move(data));
    }
    return pkg;
}

namespace {

// A zip source that reads a part's pieces as the zip is written.
struct PiecesSource {
    // Holds a reference to the pieces, so they must outlive zip_close in ToZip, where the library
    // actually pulls their bytes.
    explicit PiecesSource(const PartPieces& p) : pieces(p) { zip_error_init(&error); }
    ~PiecesSource() { zip_error_fini(&error); }
    PiecesSource(const PiecesSource&) = delete;
    PiecesSource& operator=(const PiecesSource&) = delete;

    const PartPieces& pieces;
    std::string_view piece; // what is left of the piece being read
    bool ended = false;
    zip_error_t error;
};

// Serves libzip's callback protocol: OPEN restarts the pieces so the part can be read more than
// once, READ copies bytes across piece boundaries, and STAT reports pieces.size as the part's
// uncompressed size.
zip_int64_t ReadPieces(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& source = *static_cast<PiecesSource*>(state);
    try {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            source.pieces.restart();
            source.piece = {};
            source.ended = false;
            return 0;
        case ZIP_SOURCE_READ: {
            // Whole reads up to the end, so that the bytes compress as those of one string do.
            auto* out = static_cast<char*>(data);
            zip_uint64_t got = 0;
            // With length 8 and pieces "abc", "" and "defgh": "abc" is copied, the empty piece is
            // fetched and passed over, then "defgh" fills the rest, and 8 is returned.
            while (got < length && !source.ended) {
                if (source.piece.empty()) {
                    const std::optional<std::string_view> next = source.pieces.next();
                    // Once next yields nothing, every later READ returns 0, which the library
                    // takes as the end of the part.
                    source.ended = !next;
                    source.piece = next.value_or(std::string_view());
                    continue;
                }
                const size_t n = std::min<size_t>(length - got, source.piece.size());
                std::memcpy(out + got, source.piece.data(), n);
                source.piece.remove_prefix(n);
                got += n;
            }
            return static_cast<zip_int64_t>(got);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = source.pieces.size;
            st->valid |= ZIP_STAT_SIZE;
            // Returning the struct's size is how libzip learns that STAT filled it.
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            // Hands the library the error recorded by the failing command.
            return zip_error_to_data(&source.error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            // Only these commands are announced, so the library never asks to seek or write.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        // Any other command is refused with ZIP_ER_OPNOTSUPP.
        default:
            zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    } catch (const std::exception&) {
        // Nothing may unwind through the zip library: the write fails.
        zip_error_set(&source.error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}

} // namespace

// The archive is built over an in-memory buffer source, and zip_close does the actual reading of
// parts, compressing and writing; the finished bytes are then read back out of that same buffer.
std::string Package::ToZip(SaveKind kind, const PartPieces* pieces) const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        throw Error(ErrorCode::Internal, zip_error_strerror(&error));
    // zip_close releases the archive's hold on its source, and this extra reference keeps the
    // buffer alive so it can be read back; the unique_ptr drops that reference on every exit.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        zip_error_fini(&error);
        throw Error(ErrorCode::Internal, "A zip package cannot be created.");
    }
    zip_error_fini(&error);
    // The message is built before zip_discard because zip_strerror reads the archive's state; fail
    // always throws.
    const auto fail = [&](const std::string& what) {
        const std::string message = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        throw Error(ErrorCode::CannotWrite, message);
    };
    // Declared outside the loop so the source state stays alive until zip_close, when ReadPieces
    // is called.
    std::unique_ptr<PiecesSource> piecesSource;
    for (const std::string& part : m_order) {
        const std::string& data = m_index.at(part);
        zip_source_t* src = nullptr;
        // Only the part named by pieces is streamed; its stored bytes are not used, but the part
        // must still be in m_order to be written at all.
        if (pieces != nullptr && part == pieces->part) {
            piecesSource = std::make_unique<PiecesSource>(*pieces);
            src = zip_source_function(zip, ReadPieces, piecesSource.get());
        } else {
            // freep 0 makes the source point into m_index without copying, and nothing here
            // changes m_index before zip_close reads it.
            src = zip_source_buffer(zip, data.data(), data.size(), 0);
        }
        if (src == nullptr)
            fail("The part " + part + " cannot be stored");
        const zip_int64_t index = zip_file_add(zip, part.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not take remains the caller's to free.
            zip_source_free(src);
            fail("The part " + part + " cannot be stored");
        }
        const auto idx = static_cast<zip_uint64_t>(index);
        // Scratch saves are stored uncompressed; every other kind is deflated at level 6.
        const bool stored = kind == SaveKind::Scratch;
        // The fixed date and time mean the same parts give the same zip bytes on every save.
        if (zip_set_file_compression(zip, idx, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : 6) != 0 ||
            zip_file_set_dostime(zip, idx, kDosTime, kDosDate, 0) != 0)
            fail("The part " + part + " cannot be stored");
    }
    // Errors from zip_close include any failure inside ReadPieces.
    if (zip_close(zip) != 0)
        fail("The package cannot be written");

    // After zip_close the archive is gone, so failures from here on throw directly instead of
    // through fail.
    if (zip_source_open(buffer) != 0)
        throw Error(ErrorCode::CannotWrite, "The package cannot be read back.");
    std::string out;
    char chunk[65536];
    zip_int64_t n = 0;
    // Reads in 64 KiB chunks until the read returns 0; a negative result is checked after the
    // source is closed.
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<size_t>(n));
    zip_source_close(buffer);
    if (n < 0)
        throw Error(ErrorCode::CannotWrite, "The package cannot be read back.");
    return out;
}

void Package::Write(const std::filesystem::path& path, SaveKind kind,
                    const PartPieces* pieces) const {
    WriteFileAtomically(path, ToZip(kind, pieces), kind);
}

// Only Durable saves ask for durability and for leftover removal; the helper reports failure as an
// errno value, turned into a CannotWrite message here.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                         SaveKind kind) {
    const bool durable = kind == SaveKind::Durable;
    if (const int e = fileio::WriteFileAtomically(
            path.string(), bytes, {.durable = durable, .removeLeftovers = durable}))
        throw Error(ErrorCode::CannotWrite,
                    "The document " + path.string() + " cannot be saved: " + std::strerror(e));
}

namespace opc {

namespace {

// "word/document.xml" gives "word"; a name with no '/' gives "".
std::string FolderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// "a/b/../c/./d" as "a/c/d"; a ".." above the root is dropped.
std::string Normalise(const std::string& path) {
    std::vector<std::string> segments;
    std::stringstream in(path);
    std::string seg;
    // Empty and "." segments are dropped, so a leading slash disappears:
    // "/word/../customXml/x.xml" gives "customXml/x.xml".
    while (std::getline(in, seg, '/')) {
        if (seg.empty() || seg == ".")
            continue;
        if (seg == "..") {
            if (!segments.empty())
                segments.pop_back();
            continue;
        }
        segments.push_back(seg);
    }
    std::string out;
    for (const std::string& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

} // namespace

// "word/document.xml" gives "word/_rels/document.xml.rels", and an empty source, the package
// itself, gives "_rels/.rels".
std::string RelsPartName(const std::string& source) {
    const std::string folder = FolderOf(source);
    const std::string file = source.substr(folder.empty() ? 0 : folder.size() + 1);
    return (folder.empty() ? "" : folder + "/") + "_rels/" + file + ".rels";
}

// From "word/document.xml", target "../customXml/item1.xml" becomes "word/../customXml/item1.xml"
// and then "customXml/item1.xml"; a target starting with '/' ignores the source's folder.
std::string ResolveTarget(const std::string& source, const std::string& target) {
    if (!target.empty() && target.front() == '/')
        return Normalise(target);
    const std::string folder = FolderOf(source);
    return Normalise(folder.empty() ? target : folder + "/" + target);
}

// Climbs from the source's folder until it is a prefix of part, adding "../" per step: from
// "word/document.xml", "word/media/a.png" gives "media/a.png" and "customXml/item1.xml" gives
// "../customXml/item1.xml".
std::string RelativeTarget(const std::string& source, const std::string& part) {
    std::string folder = FolderOf(source);
    std::string up;
    while (!folder.empty() && part.rfind(folder + "/", 0) != 0) {
        folder = FolderOf(folder);
        up += "../";
    }
    return up + part.substr(folder.empty() ? 0 : folder.size() + 1);
}

// A missing or empty relationships part gives an empty list, while a malformed one throws from
// Parse. Missing attributes read as "", and only a TargetMode of exactly "External" marks a target
// external.
std::vector<Relationship> ReadRelationships(const Package& pkg, const std::string& source) {
    std::vector<Relationship> rels;
    const std::string& xml = pkg.Get(RelsPartName(source));
    if (xml.empty())
        return rels;
    pugi::xml_document doc;
    ooxml::Parse(doc, xml, RelsPartName(source));
    for (pugi::xml_node r : doc.document_element().children("Relationship")) {
        rels.push_back({r.attribute("Id").value(), r.attribute("Type").value(),
                        r.attribute("Target").value(),
                        std::string(r.attribute("TargetMode").value()) == "External"});
    }
    return rels;
}

// Relationships are written in the given order, TargetMode only for external ones; Serialise adds
// the declaration.
std::string WriteRelationships(const std::vector<Relationship>& rels) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    for (const Relationship& r : rels) {
        pugi::xml_node n = root.append_child("Relationship");
        n.append_attribute("Id") = r.id.c_str();
        n.append_attribute("Type") = r.type.c_str();
        n.append_attribute("Target") = r.target.c_str();
        if (r.external)
            n.append_attribute("TargetMode") = "External";
    }
    return ooxml::Serialise(doc);
}

// The last segment of a relationship type: kStylesType gives "styles".
std::string TypeName(const std::string& type) {
    const size_t slash = type.rfind('/');
    return slash == std::string::npos ? type : type.substr(slash + 1);
}

// Unlike relationships, a missing content-types part is an error. Extensions are stored lowered
// for case-insensitive lookup, and override names are stored as written, leading '/' included.
ContentTypes ContentTypes::Read(const Package& pkg) {
    ContentTypes ct;
    const std::string& xml = pkg.Get(kContentTypesPart);
    if (xml.empty())
        throw Error(ErrorCode::MissingPart, "The document has no list of content types.");
    pugi::xml_document doc;
    ooxml::Parse(doc, xml, kContentTypesPart);
    for (pugi::xml_node n : doc.document_element().children()) {
        if (std::strcmp(n.name(), "Default") == 0)
            ct.m_defaults[Lower(n.attribute("Extension").value())] =
                n.attribute("ContentType").value();
        else if (std::strcmp(n.name(), "Override") == 0)
            ct.m_overrides[n.attribute("PartName").value()] = n.attribute("ContentType").value();
    }
    return ct;
}

// Package names carry no leading '/', so one is added to match an Override, which wins over any
// Default. "word/media/Image.PNG" with no override looks up "png"; a name with no dot or an
// unknown extension gives "".
std::string ContentTypes::Of(const std::string& part) const {
    if (const auto it = m_overrides.find("/" + part); it != m_overrides.end())
        return it->second;
    const size_t dot = part.rfind('.');
    if (dot != std::string::npos)
        if (const auto it = m_defaults.find(Lower(part.substr(dot + 1))); it != m_defaults.end())
            return it->second;
    return {};
}

// All Default elements are written before all Override elements, under the content-types
// namespace.
std::string ContentTypes::Write() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    for (const auto& [ext, type] : m_defaults) {
        pugi::xml_node n = root.append_child("Default");
        n.append_attribute("Extension") = ext.c_str();
        n.append_attribute("ContentType") = type.c_str();
    }
    for (const auto& [part, type] : m_overrides) {
        pugi::xml_node n = root.append_child("Override");
        n.append_attribute("PartName") = part.c_str();
        n.append_attribute("ContentType") = type.c_str();
    }
    return ooxml::Serialise(doc);
}

} // namespace opc

} // namespace qx3::docx
