// Lays out the folders the program expects beside its executable, with a fresh preferences
// file in Databases/ made from the embedded template.
// Usage: qx3_program_folders <program folder>
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "Resources.h"
#include "TextDocument.h"

namespace {

bool MakeFolder(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST)
        return true;
    std::perror(path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qx3_program_folders <program folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = MakeFolder(root, 0755);
    for (const char* name : {"Templates", "Sounds", "Documentation", "plugins"})
        ok = MakeFolder(root + "/" + name, 0755) && ok;
    // Databases/ holds only the fresh preferences here, which every user may start from (a user
    // who cannot write here gets a copy in their own data folder). The logs hold client data:
    // their folder is the user's alone.
    ok = MakeFolder(root + "/Databases", 0755) && ok;
    ok = MakeFolder(root + "/Logs", 0700) && ok;
    const std::string& text =
        qx3::GetResourceData("xmlQX3PreferencesDatabase", qx3::kXmlResourceType);
    if (text.empty()) {
        std::fprintf(stderr, "the preferences template is missing\n");
        return 1;
    }
    ok = qx3::WriteTextDocument(text, root + "/Databases/Preferences Database.tvp", false) && ok;
    return ok ? 0 : 1;
}
