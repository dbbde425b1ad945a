#pragma once
// Records what the atomic writer flushes to disk, by name, in place of flushing it, for as long
// as the object lives.
#include <string>
#include <vector>

#include <unistd.h>

#include "AtomicFile.h"
#include "FileAccess.h"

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
        const std::string path = PathOf(fd);
        Names().push_back(path.substr(path.rfind('/') + 1));
        return 0;
    }
};

} // namespace qx3::test
