#pragma once
// An open word-processor document (.docx) held in memory: its main part as an XML tree, the
// styles and relationships it needs, and the selection that edits it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "CompressedText.h"
#include "Package.h"

namespace qx3::docx {

class Selection;
struct ImportState;

class Document {
public:
    // Refuses (Error) what is not a word-processing document: not a zip, no main part, a main
    // part that is not well-formed or not a document.
    static std::unique_ptr<Document> Open(const std::filesystem::path& path);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes the document to its own file (temporary file and rename).
    void Save(SaveKind kind = SaveKind::Durable);

    Selection& GetSelection() { return *m_selection; }

    // The whole body, with any content an append set aside taken back into the tree.
    pugi::xml_node Body() const;
    // The body as the tree holds it now: what an append set aside is left out, but the end of
    // the document (its last paragraph and section) is always there.
    pugi::xml_node LiveBody() const;
    // The body's own section properties (the last section's page setup); may be empty.
    pugi::xml_node BodySectionProperties() const;

    // Appends other's whole body at the end as a section of its own, starting on a new page
    // with other's page setup; this document's last section keeps its own. Styles, lists,
    // pictures, headers and other parts that the appended content refers to come along; a
    // reference other cannot resolve is dropped. Error before anything changes: NotSupported
    // when other's body refers to footnotes, endnotes or comments, BadXml when a list of
    // relationships it would bring is damaged. Returns the empty paragraph left at the very
    // end, where typing would go on.
    //
    // What came before the newly appended content is set aside as the XML it will be saved as,
    // so that joining many documents holds one document's tree at a time; Body() takes it back
    // should anything read or edit it.
    pugi::xml_node AppendDocument(const Document& other);

    // Bold and font as shown: the run's own formatting, then its character style, the
    // paragraph's style and the document defaults.
    bool EffectiveBold(pugi::xml_node run, pugi::xml_node paragraph) const;
    std::string EffectiveFont(pugi::xml_node run, pugi::xml_node paragraph) const;
    bool StyledBold(pugi::xml_node run, pugi::xml_node paragraph) const; // without the run's own
    // The size as shown, in half-points (10 pt where nothing sets one).
    int EffectiveSize(pugi::xml_node run, pugi::xml_node paragraph) const;

    // The paragraph properties that apply to a paragraph, the one that counts first first: its
    // own, those of its style and the styles that style is based on (the default paragraph
    // style's when it names none), and the document defaults.
    std::vector<pugi::xml_node> ParagraphPropertyLevels(pugi::xml_node paragraph) const;

    // Marks a run as typed by the engine.
    void MarkTyped(pugi::xml_node run);

private:
    Document() = default;
    void Load();
    pugi::xml_node Style(const std::string& id) const;
    // The style a paragraph names, or the default paragraph style's id.
    std::string ParagraphStyle(pugi::xml_node paragraph) const;
    // The first value that look finds on the run, its style chain, the paragraph's style chain
    // and the document defaults.
    template <typename Look>
    bool Resolve(pugi::xml_node run, pugi::xml_node paragraph, bool ownFormatting, Look look) const;
    std::string ImportPart(const Document& other, const std::string& part, ImportState& state);
    void ImportReferences(const Document& other, pugi::xml_node node, ImportState& state);
    std::string NewRelationshipId();
    void AddRelationship(opc::Relationship r);
    void ImportStyles(const Document& other, pugi::xml_node node, ImportState& state);
    void ImportNumbering(const Document& other, pugi::xml_node node, ImportState& state);
    // Drawings and bookmarks are numbered across the document: appended ones take numbers
    // above every one in use.
    void RenumberIds(pugi::xml_node node, ImportState& state);
    std::string ImportNum(const Document& other, const std::string& numId, ImportState& state);
    // A new part beside the main part, listed in the content types and related from the main
    // part; returns its name.
    std::string AddPart(const std::string& file, const char* contentType, const char* relType);
    void ImportNamespaces(const Document& other);
    // Sets aside the body's children before `until`, and before `held` should it come first
    // (see AppendDocument).
    void SetAside(pugi::xml_node until, pugi::xml_node held);
    // The main part as Save writes it, what was set aside in its place, read in pieces.
    PartPieces MainPartPieces();

    std::filesystem::path m_path;
    Package m_package;
    opc::ContentTypes m_types;
    std::string m_mainPart;
    std::string m_stylesPart;
    pugi::xml_document m_main;
    pugi::xml_document m_styles;
    std::map<std::string, pugi::xml_node> m_styleIndex;
    std::string m_numberingPart;
    pugi::xml_document m_numbering;
    std::vector<opc::Relationship> m_rels;
    std::unordered_set<std::string> m_relIds; // the ids of m_rels, once NewRelationshipId ran
    bool m_relIdsIndexed = false;
    size_t m_nextRelNumber = 0;
    bool m_typesChanged = false;
    bool m_relsChanged = false;
    bool m_stylesChanged = false;
    bool m_numberingChanged = false;
    bool m_idsCounted = false;
    long m_lastDrawingId = 0;
    long m_lastBookmarkId = -1;
    bool m_typedDeclared = false;
    std::unique_ptr<Selection> m_selection;
    // The body's first children as the XML Save writes for them, cleaned, held out of the tree
    // (compressed: a long joined document's earlier content is most of it).
    mutable CompressedText m_setAside;
};

} // namespace qx3::docx
