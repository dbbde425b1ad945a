/*
 * Tests the XML helpers. XMLLoadElement loads a root element only when its name matches. Element
 * handles keep their document alive, and DOCTYPE entities are not expanded. Text is set and
 * serialized in one canonical form, and missing template children are merged into an element.
 */
#include <gtest/gtest.h>

#include "XmlDom.h"

using namespace qx3;

namespace {

TEST(XmlDom, LoadElementPicksTheRootByName) {
    EXPECT_TRUE(XMLLoadElement("<tvqform><a>1</a></tvqform>", "tvqform"));
    EXPECT_FALSE(XMLLoadElement("<other/>", "tvqform"));
    // Covers empty input, plain text, an unclosed root, mismatched tags, bytes that are not text,
    // and a declaration with no element.
    for (const char* bad : {"", "not xml", "<tvqform>", "<tvqform></x>", "\x01\x02\xff",
                            "<?xml version=\"1.0\"?>"})
        EXPECT_FALSE(XMLLoadElement(bad, "tvqform")) << bad;
}

TEST(XmlDom, ElementsKeepTheirDocumentAlive) {
    // Made outside the block so that root is destroyed first. The read below then works only if
    // the copied doc handle keeps the document alive.
    XmlElement child;
    {
        const XmlElement root = XMLLoadElement("<r><c>text</c></r>", "r");
        child = XmlElement{root.doc, root.node.child("c")};
    }
    EXPECT_EQ(ElementText(child.node), "text");
}

TEST(XmlDom, DoctypeAndEntitiesAreNotExpanded) {
    const auto e = XMLLoadElement(
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;&amp;</r>", "r");
    ASSERT_TRUE(e);
    EXPECT_EQ(ElementText(e.node).find("root:"), std::string::npos);
}

TEST(XmlDom, SetTextIsCanonical) {
    const auto e = XMLLoadElement("<r><v>a<b>c</b>d</v><w>x</w></r>", "r");
    // Text of nested children is joined in document order: "a", then "c", then "d".
    EXPECT_EQ(ElementText(e.node.child("v")), "acd");
    // Replaces every child with one text node, which is escaped on output. Empty text leaves an
    // empty element, serialized as self-closing.
    SetElementText(e.node.child("v"), "new & <text>");
    EXPECT_EQ(XmlSerialize(e.node), "<r><v>new &amp; &lt;text&gt;</v><w>x</w></r>");
    SetElementText(e.node.child("w"), "");
    EXPECT_EQ(XmlSerialize(e.node), "<r><v>new &amp; &lt;text&gt;</v><w/></r>");
}

TEST(XmlDom, MergeAppendsMissingChildrenInTemplateOrder) {
    const std::string tmpl = "<t><a>1</a><b>2</b><c>3</c><d>4</d><e><f>5</f></e></t>";
    // Every template child is already present, out of order and partly empty, plus an extra u. The
    // merge matches children by name and changes nothing.
    const auto full = XMLLoadElement("<t><e/><a>x</a><b/><c>z</c><d/><u>keep</u></t>", "t");
    const std::string before = XmlSerialize(full.node);
    XMLGenerateNodes(full.node, tmpl);
    EXPECT_EQ(XmlSerialize(full.node), before);

    const auto partial = XMLLoadElement("<t><a>x</a><c>z</c><u>keep</u><d/></t>", "t");
    // b and e are missing. They are appended after the existing children in template order, and e
    // keeps its nested f.
    XMLGenerateNodes(partial.node, tmpl);
    EXPECT_EQ(XmlSerialize(partial.node),
              "<t><a>x</a><c>z</c><u>keep</u><d/><b>2</b><e><f>5</f></e></t>");
    // Idempotent.
    const std::string once = XmlSerialize(partial.node);
    XMLGenerateNodes(partial.node, tmpl);
    EXPECT_EQ(XmlSerialize(partial.node), once);

    XMLGenerateNodes(pugi::xml_node(), tmpl); // no element: nothing happens
}

} // namespace
