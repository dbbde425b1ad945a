#pragma once
// The firm's users opening and saving a claim, each in a process of their own (as root can make
// them), and what they plant beside it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileAccess.h"
#include "Gate.h"
#include "SharedFolders.h"
#include "Unprivileged.h"

namespace qx3::test::firm {

// What one user's open or save of a claim gave, in a process of that user's.
struct Done {
    int error = -1; // -1: the process told nothing
    std::string read;
    std::string keptIn; // an interrupted save that it came across
    bool finished = false; // and put in place
    bool busy = false;     // held up too long: by another save, or else by a reader or program
    bool bySave = false;
    bool byWriter = false; // a write lock that no save's work beside the claim tells of
    long holder = -1;      // whose save held it, where known
    double held = 0;       // how long, in seconds
    std::set<std::string> leftAlone;
};

inline std::ostream& operator<<(std::ostream& os, const Done& d) {
    os << "error " << d.error << ", read \"" << d.read.substr(0, 60) << "\", kept in \""
       << d.keptIn << "\"" << (d.finished ? ", finished" : "") << (d.busy ? ", busy" : "")
       << (d.bySave ? " (another save)" : "") << (d.byWriter ? " (another program or save)" : "")
       << ", left alone:";
    for (const std::string& path : d.leftAlone)
        os << " " << path;
    return os;
}

// Starts the user's act in a process of that user's; HearDone tells what it gave.
inline Telling StartActing(uid_t user, const std::function<Done()>& act) {
    return StartTelling(user, [&] {
        ::alarm(60); // an open or a save that waited on would end here, and fail the test
        const Done d = act();
        std::string told = std::to_string(d.error) + "\n" + (d.busy ? "1" : "0") +
                           (d.bySave ? "1" : "0") + (d.finished ? "1" : "0") +
                           (d.byWriter ? "1" : "0") + "\n" + std::to_string(d.holder) + " " +
                           std::to_string(d.held) + "\n" + d.keptIn + "\n" +
                           std::to_string(d.leftAlone.size()) + "\n";
        for (const std::string& path : d.leftAlone)
            told += path + "\n";
        return told + d.read;
    });
}

inline Done HearDone(const Telling& acting) {
    int ended = -1;
    const std::string text = HearOut(acting, &ended);
    Done d;
    if (ended != 0)
        return d;
    std::istringstream in(text);
    std::string error, busy, holder, count;
    std::getline(in, error);
    std::getline(in, busy);
    std::getline(in, holder);
    std::getline(in, d.keptIn);
    std::getline(in, count);
    d.error = std::stoi(error);
    for (int i = 0; i < std::stoi(count); ++i) {
        std::string path;
        std::getline(in, path);
        d.leftAlone.insert(path);
    }
    d.busy = busy.size() == 4 && busy[0] == '1';
    d.bySave = busy.size() == 4 && busy[1] == '1';
    d.finished = busy.size() == 4 && busy[2] == '1';
    d.byWriter = busy.size() == 4 && busy[3] == '1';
    std::istringstream(holder) >> d.holder >> d.held;
    d.read.assign(std::istreambuf_iterator<char>(in), {});
    return d;
}

inline Done As(uid_t user, const std::function<Done()>& act) {
    return HearDone(StartActing(user, act));
}

inline std::set<std::string> PathsOf(const std::vector<fileio::LeftAlone>& left) {
    std::set<std::string> paths;
    for (const fileio::LeftAlone& file : left)
        paths.insert(file.path);
    return paths;
}

inline void Tell(const fileio::Holder& holder, Done& d) {
    d.bySave = holder.save;
    d.byWriter = holder.writer;
    d.holder = holder.userKnown ? static_cast<long>(holder.user) : -1;
    d.held = holder.held;
}

// The user's open of the claim.
inline std::function<Done()> Opening(const std::string& claim) {
    return [claim] {
        Done d;
        fileio::Interrupted found;
        d.error = fileio::ReadSavedFile(claim, 1 << 20, d.read, &found);
        d.keptIn = found.keptIn;
        d.finished = found.finished;
        d.busy = found.held;
        Tell(found.holder, d);
        d.leftAlone = PathsOf(found.leftAlone);
        return d;
    };
}

// The user's save of the claim, as the program saves it: `known` is the file it was opened
// from, where it has more than one name.
inline std::function<Done()> Saving(const std::string& claim, const std::string& content,
                                    fileio::FileId known = {}) {
    return [claim, content, known] {
        Done d;
        fileio::WriteReport report;
        fileio::WriteOptions options = kClaim;
        options.known = known;
        d.error = fileio::WriteFileAtomically(claim, content, options, &report);
        d.keptIn = report.interrupted.keptIn;
        d.finished = report.interrupted.finished;
        d.busy = report.busy;
        Tell(report.holder, d);
        d.leftAlone = PathsOf(report.interrupted.leftAlone);
        return d;
    };
}

inline Done Open(uid_t user, const std::string& claim) { return As(user, Opening(claim)); }

inline Done Save(uid_t user, const std::string& claim, const std::string& content,
                 fileio::FileId known = {}) {
    return As(user, Saving(claim, content, known));
}

// Stops a save at its write into g_claim, the rewrite in place, until the gate opens: the
// saving process sets StopAtTheClaim as the writer's write function.
inline Gate* g_gate = nullptr;
inline std::string g_claim;

inline long StopAtTheClaim(int fd, const void* data, std::size_t size) {
    if (g_gate != nullptr && PathOf(fd) == g_claim)
        std::exchange(g_gate, nullptr)->Stop();
    return ::write(fd, data, size);
}

// Starts `save` as the user, as StartAsUser does, stopped at its rewrite of `claim` until
// `gate` opens.
inline pid_t StartStopped(uid_t user, const std::string& claim, Gate& gate,
                          const std::function<int()>& save) {
    g_gate = &gate;
    g_claim = claim;
    const pid_t child = StartAsUser(user, [&] {
        fileio::test_hooks::SetWriteFunction(&StopAtTheClaim);
        return save();
    });
    g_gate = nullptr;
    return child;
}

} // namespace qx3::test::firm
