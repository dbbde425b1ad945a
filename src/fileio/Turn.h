#pragma once
// The turn that saves of one file take. Not part of the library's interface.
#include <chrono>
#include <string>

#include "FileTypes.h"

namespace qx3::fileio {

class Permissions;
class SideNames;

// A save's turn at one file: the lock of "<name>.~lock" beside it, which only someone who may
// write the file can take. The lock file may be opened for writing by exactly whoever may write
// the file and read by nobody, so that no lock on it can be had through a read-only descriptor.
// What is at that name and is not a save's work (SideJudge) is left alone and never waited for:
// the turn is taken at the next name ("<name>.~lock1" to "3"), where every save looks next, and
// where every name is taken so, the save goes on without a turn. So does one that finds a save's
// lock it cannot open (made by a program that gave it too little): that counts as a running
// save's. Without a turn the file's own lock orders the save (see steps::HoldForRewrite).
class Turn {
public:
    Turn() = default;
    ~Turn() { Release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    // Waits for another save's turn, as long as `wait` for each save that holds it in turn.
    // Returns 0, or EWOULDBLOCK when one of them held it longer, `holder` telling which.
    int Take(const SideNames& names, const Permissions& target, std::chrono::milliseconds wait,
             Holder* holder = nullptr);
    // Removes the lock file, where the user may and while it is still this one, and lets it go.
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace qx3::fileio
