// The real opener, with scripts of the test's own standing in for the desktop's: what tells a
// failure is the opener's exit status, not its start.
#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FileBytes.h"
#include "TempDir.h"

namespace qx3::test {
namespace {

// Makes a script the real opener runs in place of the desktop's: it notes what it was asked to
// open in "asked", then runs body.
void UseOpener(const TempDir& dir, const std::string& body, int watchMs = -1) {
    const std::string opener = dir.file("opener");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << dir.file("asked") << "'\n"
                          << body << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    test_hooks::SetOpenerCommand(QString::fromStdString(opener), watchMs);
}

struct OpenerCase {
    const char* name;
    const char* script;
    int watchMs;
    bool fails;
};

TEST(DesktopOpenerTest, OnlyAnOpenerThatEndsWithAnErrorWhileWatchedHasFailed) {
    const OpenerCase cases[] = {
        {"opens", "exit 0", -1, false},
        {"nothing set up for the file", "exit 3", -1, true},
        {"crashes", "kill -SEGV $$", -1, true},
        {"runs the viewer, closed later with an error", "sleep 1; exit 1", 100, false},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        UseOpener(dir, c.script, c.watchMs);

        const QString file = QString::fromStdString(dir.file("guide.pdf"));
        int failures = 0;
        EXPECT_TRUE(DesktopOpener().Open(QUrl::fromLocalFile(file), [&] { ++failures; }));
        EXPECT_EQ(failures, 0) << "its start says nothing yet";
        EXPECT_TRUE(QTest::qWaitFor([] { return test_hooks::OpenersWatched() == 0; }, 10000));
        QCoreApplication::processEvents(); // the failure is told from the event loop
        EXPECT_EQ(failures, c.fails ? 1 : 0);
        EXPECT_EQ(RawBytes(dir.file("asked")), file.toStdString()) << "a file goes by its path";
    }
    test_hooks::SetOpenerCommand({});
}

TEST(DesktopOpenerTest, AnOpenerThatCannotStartHasFailedAndAnAddressGoesAsItStands) {
    TempDir dir;
    test_hooks::SetOpenerCommand(QString::fromStdString(dir.file("no such opener")));
    bool failed = false;
    const bool started =
        DesktopOpener().Open(QUrl("mailto:support@example.com"), [&] { failed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !started || failed; }, 10000));

    UseOpener(dir, "exit 0");
    EXPECT_TRUE(DesktopOpener().Open(QUrl("https://www.example.com/a%20b?x=1"), {}));
    EXPECT_TRUE(QTest::qWaitFor([] { return test_hooks::OpenersWatched() == 0; }, 10000));
    EXPECT_EQ(RawBytes(dir.file("asked")), "https://www.example.com/a%20b?x=1");
    test_hooks::SetOpenerCommand({});
}

} // namespace
} // namespace qx3::test
