#include <gtest/gtest.h>

#include "Resources.h"
#include "XmlDom.h"

using namespace qx3;

namespace {

TEST(Resources, LookupsAreCachedAndCanonical) {
    const std::string& first = GetResourceData("xmlQX3Form", kXmlResourceType);
    const std::string& second = GetResourceData("xmlQX3Form", kXmlResourceType);
    EXPECT_EQ(&first, &second); // one read, then the cache
    ASSERT_FALSE(first.empty());
    // Stored as the model serialises it, so a document parsed from it prints back the same.
    const XmlElement root = XMLLoadElement(first, "tvqform");
    ASSERT_TRUE(root);
    EXPECT_EQ(XmlSerialize(root.node), first);
}

TEST(Resources, NamesAndTypesAreExact) {
    EXPECT_EQ(GetResourceData("xmlqx3form", kXmlResourceType), "");
    EXPECT_EQ(GetResourceData("xmlQX3Form", "tolvexqx3xml"), "");
    EXPECT_EQ(GetResourceData("", ""), "");
}

} // namespace
