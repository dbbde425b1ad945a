#pragma once
// A file's raw bytes, read and written without any conversion.
#include <fstream>
#include <sstream>
#include <string>

namespace qx3::test {

inline std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace qx3::test
