// Writes a C++ source holding every resource file as bytes, keyed by name and type.
// Usage: qx3_embed_resources <output.cpp> <root> <TYPE/name.ext>...
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: qx3_embed_resources <output.cpp> <root> <TYPE/name.ext>...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string root = argv[2];

    std::ostringstream src;
    src << "// Generated at build time from the resource files. Do not edit.\n"
           "#include <cstddef>\n\nnamespace qx3::detail {\n"
           "struct EmbeddedResource { const char* name; const char* type; "
           "const unsigned char* data; std::size_t size; };\n";
    std::vector<std::string> entries;
    for (int i = 3; i < argc; ++i) {
        const std::string rel = argv[i];
        const auto slash = rel.find('/');
        if (slash == std::string::npos || rel.find('/', slash + 1) != std::string::npos) {
            std::cerr << "resource " << rel << " must be TYPE/name.ext\n";
            return 1;
        }
        const std::string type = rel.substr(0, slash);
        std::string name = rel.substr(slash + 1);
        const auto dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (dot != std::string::npos)
            name.erase(dot);

        std::string data;
        if (!readFile(root + "/" + rel, data)) {
            std::cerr << "cannot read " << rel << "\n";
            return 1;
        }
        if (ext == "xml") {
            pugi::xml_document doc;
            const auto result = doc.load_buffer(data.data(), data.size(), pugi::parse_default,
                                                pugi::encoding_utf8);
            if (!result) {
                std::cerr << rel << ": " << result.description() << " at offset " << result.offset
                          << "\n";
                return 1;
            }
            StringWriter w;
            doc.document_element().print(w, "", pugi::format_raw | pugi::format_no_declaration,
                                         pugi::encoding_utf8);
            data = w.out;
        }
        const std::string id = "r" + std::to_string(entries.size());
        src << "static const unsigned char " << id << "[] = {";
        for (size_t k = 0; k < data.size(); ++k) {
            if (k % 24 == 0)
                src << "\n";
            src << static_cast<unsigned>(static_cast<unsigned char>(data[k])) << ",";
        }
        src << "0};\n";
        entries.push_back("{\"" + name + "\", \"" + type + "\", " + id + ", " +
                          std::to_string(data.size()) + "}");
    }
    src << "extern const EmbeddedResource kEmbeddedResources[] = {\n";
    for (const auto& e : entries)
        src << "    " << e << ",\n";
    src << "    {nullptr, nullptr, nullptr, 0}};\n"
        << "extern const std::size_t kEmbeddedResourceCount = " << entries.size() << ";\n"
        << "} // namespace qx3::detail\n";

    // Only replace the output when it changes, so dependants are not rebuilt needlessly.
    std::string previous;
    const std::string text = src.str();
    if (readFile(output, previous) && previous == text)
        return 0;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 1;
}
