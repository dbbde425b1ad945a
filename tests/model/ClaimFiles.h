#pragma once
// Claim files for tests: the claim template as an older or hand-edited file would hold it.
#include <functional>
#include <string>

#include "FileBytes.h"
#include "Resources.h"
#include "TempDir.h"
#include "XmlDom.h"
#include "clsQX3Form.h"

namespace qx3::test {

inline const std::string& ClaimTemplate() {
    return GetResourceData("xmlQX3Form", kXmlResourceType);
}

// The claim template changed by `edit`.
inline std::string EditedTemplate(const std::function<void(pugi::xml_node)>& edit) {
    const XmlElement root = XMLLoadElement(ClaimTemplate(), "tvqform");
    edit(root.node);
    return XmlSerialize(root.node);
}

// Writes the bytes as a file in the folder and opens it into the claim.
inline bool OpenBytes(clsQX3Form& claim, const TempDir& dir, const std::string& bytes,
                      const std::string& name = "c.qx3") {
    WriteRaw(dir.file(name), bytes);
    return claim.LoadXML(dir.file(name));
}

} // namespace qx3::test
