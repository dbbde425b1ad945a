// The claim's own file: what the claim keeps of it between an open and its saves, and what a
// save or an open does when the file, or memory, is not what it expects.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ClaimFiles.h"
#include "FileBytes.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "clsQX3Form.h"

using namespace qx3;
namespace fs = std::filesystem;

namespace {

using test::RawBytes;
using test::WriteRaw;

constexpr auto kOwn = fileio::Links::Follow; // the claim's own file, as File > Save saves it

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ClaimFileTest : public ::testing::Test {
protected:
    test::RecordingServices services;
    test::TempDir dir;
};

// A claim with a second name stays one file under both names when it is saved to the file it
// was opened from or last saved to; a new claim saved over someone's file with a second name
// leaves the other name as it was.
TEST_F(ClaimFileTest, TheFileOpenedOrLastSavedKeepsAllItsNames) {
    enum Came { kOpened, kSavedAs, kNew };
    const struct {
        const char* name;
        Came came;
        bool oneFile;
    } cases[] = {{"opened from the file", kOpened, true},
                 {"saved there once before", kSavedAs, true},
                 {"a new claim saved over it", kNew, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string smith = dir.file(std::string(c.name) + ".qx3");
        const std::string copy = dir.file(std::string(c.name) + " copy.qx3");
        clsQX3Form claim;
        claim.ClientDetails()->SetSurname("Smith");
        if (c.came == kSavedAs) {
            ASSERT_TRUE(claim.SaveXML(smith, kOwn));
        } else {
            WriteRaw(smith, claim.XMLOutput());
        }
        ASSERT_EQ(::link(smith.c_str(), copy.c_str()), 0);
        const std::string before = RawBytes(copy);
        if (c.came == kOpened) {
            ASSERT_TRUE(claim.LoadXML(smith));
        }
        claim.ClientDetails()->SetSurname("Jones");
        ASSERT_TRUE(claim.SaveXML(smith, kOwn));
        EXPECT_EQ(RawBytes(smith), claim.XMLOutput());
        EXPECT_EQ(RawBytes(copy), c.oneFile ? claim.XMLOutput() : before);
        EXPECT_EQ(InodeOf(smith) == InodeOf(copy), c.oneFile);
    }
    EXPECT_TRUE(services.systemMessages.empty());
}

// A file that is not a claim the program could have written, at the path of the claim: the
// save says so and leaves it, and so does an open.
TEST_F(ClaimFileTest, AHugeFileAtTheClaimsPathIsNeverRead) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 40), 0);
    clsQX3Form claim;
    claim.ClientDetails()->SetSurname("Smith");
    const std::string edits = claim.XMLOutput();
    EXPECT_FALSE(claim.SaveXML(path, kOwn));
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
    EXPECT_NE(services.systemMessages[0].message.find("1099511627776 bytes"), std::string::npos)
        << services.systemMessages[0].message;
    EXPECT_EQ(claim.XMLOutput(), edits);
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{1} << 40);
    EXPECT_FALSE(claim.LoadXML(path));
    ASSERT_EQ(services.systemMessages.size(), 2u);
    EXPECT_EQ(services.systemMessages[1].title, "File Not Read");
    EXPECT_EQ(claim.XMLOutput(), edits);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QX3_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QX3_SANITIZED 1
#endif
#endif

// The process's address space in bytes now.
unsigned long long AddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    return 0;
}

// Memory runs out while a claim is saved or opened (the previous content, or the file, too big
// for what is left): the user is told, the program goes on and the claim keeps its edits.
TEST_F(ClaimFileTest, RunningOutOfMemoryInASaveOrAnOpenIsAMessage) {
#ifdef QX3_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#else
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{900} << 20), 0); // within the limit for opening
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "a save" : "an open");
        const int result = test::RunAs(::geteuid(), ::getegid(), {}, [&] {
            clsQX3Form claim;
            claim.ClientDetails()->SetSurname("Smith");
            const std::string edits = claim.XMLOutput();
            const rlimit limit{AddressSpace() + (300ull << 20), RLIM_INFINITY};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                return 2;
            const bool done = save ? claim.SaveXML(path, kOwn) : claim.LoadXML(path);
            const auto& told = services.systemMessages;
            return !done && told.size() == 1 &&
                           told[0].title == (save ? "File Not Saved" : "File Not Read") &&
                           told[0].message.find("12 - Cannot allocate memory") !=
                               std::string::npos &&
                           services.messages.empty() && claim.XMLOutput() == edits
                       ? 0
                       : 1;
        });
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{900} << 20);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
#endif
}

} // namespace
