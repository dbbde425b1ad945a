#pragma once
// Records what the atomic writer flushes to disk, by name, in place of flushing it, for as long
// as the object lives.
#include <climits>
#include <string>
#include <vector>

#include <unistd.h>

#include "AtomicFile.h"

namespace qx3::test {

class RecordedFlushes {
public:
    RecordedFlushes() {
        Names().clear();
        fileio::test_hooks::SetSyncFunction(&Record);
    }
    ~RecordedFlushes() { fileio::test_hooks::SetSyncFunction(nullptr); }
    RecordedFlushes(const RecordedFlushes&) = delete;
    RecordedFlushes& operator=(const RecordedFlushes&) = delete;

    // The last part of each flushed file's or folder's path, in order.
    const std::vector<std::string>& names() const { return Names(); }

private:
    static std::vector<std::string>& Names() {
        static std::vector<std::string> names;
        return names;
    }
    static int Record(int fd) {
        std::string path(PATH_MAX, '\0');
        const ssize_t n =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
        path.resize(n > 0 ? static_cast<size_t>(n) : 0);
        Names().push_back(path.substr(path.rfind('/') + 1));
        return 0;
    }
};

} // namespace qx3::test
