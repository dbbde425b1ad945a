#pragma once
// A test's own font configuration: the setup's faces, and a copy of one of them under a family
// name of its own, which fontconfig takes for another face.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "TempDir.h"

namespace qx3::test {

// The face's family renamed wherever its names spell it, in single bytes or in UTF-16.
inline std::string Renamed(std::string face, const std::string& from, const std::string& to) {
    const auto wide = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            out += std::string(1, '\0') + c;
        return out;
    };
    for (const auto& [old, now] : {std::pair(from, to), std::pair(wide(from), wide(to))})
        for (size_t at = 0; (at = face.find(old, at)) != std::string::npos; at += now.size())
            face.replace(at, old.size(), now);
    return face;
}

// Puts a copy of `face`, family `from` renamed `to` (of the same length), in `fonts`, and makes
// its configuration the process's: `include` (a configuration file), that folder, and `more`
// (elements of a configuration). Call it before anything reads the fonts.
inline void UseExtraFace(const TempDir& fonts, const std::filesystem::path& face,
                         const std::string& from, const std::string& to,
                         const std::string& include, const std::string& more) {
    std::ifstream in(face, std::ios::binary);
    std::ofstream(fonts.file("extra.ttf"), std::ios::binary)
        << Renamed(std::string(std::istreambuf_iterator<char>(in), {}), from, to);
    std::ofstream(fonts.file("fonts.conf"))
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n  <include>"
        << include << "</include>\n  <dir>" << fonts.path() << "</dir>\n  <cachedir>"
        << fonts.path() << "/cache</cachedir>\n  " << more << "\n</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", fonts.file("fonts.conf").c_str(), 1);
}

} // namespace qx3::test
