/*
 * Tests qx3::CreateControl, which looks up a class name and interface in a plugins folder (the
 * default one, or one it is given) and returns a ControlCreation holding the created widget, an
 * error text and a PassedOver log. The early tests use the real type-ahead box and check that
 * failed lookups leave Control null with an Error naming the class or the file at fault. The later
 * tests build temporary plugins folders by copying built libraries into them with PlaceLibrary.
 * With those folders they check which libraries the loader skips or refuses, and the ownership
 * test runs the loader in a forked child that has dropped to an unprivileged user.
 */
#include "ControlLoader.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "INimbletypeTypeAheadBox.h"
#include "QtPrinters.h"
#include "TempDir.h"

namespace {

// Every test asks for this class name with this interface ID, and the interface is what the loader
// matches against a library's metadata.
const QString kClassName = QLatin1String(Nimbletype::kTypeAheadBoxClassName);
const char* const kInterface = NIMBLETYPE_TYPEAHEADBOX_IID;

TEST(ControlLoaderTest, CreatesTheTypeAheadBoxByClassNameFromThePluginsFolder) {
    QWidget host;
    // No folder is passed, so the loader searches its default plugins folder, and the new widget
    // must be parented to host.
    const qx3::ControlCreation created = qx3::CreateControl(kClassName, kInterface, &host);
    ASSERT_NE(created.Control, nullptr) << created.Error.toStdString();
    EXPECT_TRUE(created.Error.isEmpty());
    EXPECT_EQ(created.Control->parentWidget(), &host);

    auto* box = qobject_cast<INimbletypeTypeAheadBox*>(created.Control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hwnd(), created.Control);
    // With duplicate purging on, a second AddItem of the same text returns null, while the first
    // gives an item with an empty description and ItemData of -1.
    box->SetPurgeDuplicates(true);
    const Nimbletype::ItemPtr item = box->AddItem("Partner");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Description(), "");
    EXPECT_EQ(item->ItemData(), -1);
    EXPECT_EQ(box->AddItem("Partner"), nullptr);

    QString chosen;
    box->ConnectClick(&host, [&](const Nimbletype::ItemPtr& cItem) { chosen = cItem->Text(); });
    box->SetText("Part");
    EXPECT_EQ(box->Text(), "Part");
    // The default property is the text, for hosts that go through the property system.
    EXPECT_EQ(created.Control->metaObject()->userProperty().name(), QByteArray("Text"));
}

// Two creations from one loaded library must give distinct widgets with separate item lists, so
// purging in b does not see the "Partner" already held by a.
TEST(ControlLoaderTest, EachCreationFromTheLoadedLibraryIsAControlOfItsOwn) {
    QWidget host;
    const qx3::ControlCreation first = qx3::CreateControl(kClassName, kInterface, &host);
    const qx3::ControlCreation second = qx3::CreateControl(kClassName, kInterface, &host);
    auto* a = qobject_cast<INimbletypeTypeAheadBox*>(first.Control);
    auto* b = qobject_cast<INimbletypeTypeAheadBox*>(second.Control);
    ASSERT_NE(a, nullptr) << first.Error.toStdString();
    ASSERT_NE(b, nullptr) << second.Error.toStdString();
    EXPECT_NE(first.Control, second.Control);
    a->SetPurgeDuplicates(true);
    b->SetPurgeDuplicates(true);
    EXPECT_NE(a->AddItem("Partner"), nullptr);
    EXPECT_NE(b->AddItem("Partner"), nullptr) << "the second box holds items of its own";
    // Deleting one control must leave the other working, so the library's code stays usable while
    // any control from it remains.
    delete first.Control;
    b->SetText("Part");
    EXPECT_EQ(b->Text(), "Part");
}

TEST(ControlLoaderTest, AClassNoLibraryProvidesIsAnError) {
    QWidget host;
    const qx3::ControlCreation created =
        qx3::CreateControl("Nimbletype.oNoSuchBox", kInterface, &host);
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains("Nimbletype.oNoSuchBox")) << created.Error.toStdString();
    // A failed lookup must not leave a half-built child under host.
    EXPECT_TRUE(host.children().isEmpty());
}

TEST(ControlLoaderTest, AMissingPluginsFolderIsAnError) {
    QTemporaryDir temp;
    const QString folder = temp.path() + "/plugins";
    // The folder does not exist, and the error must say it is missing; a null parent is accepted.
    const qx3::ControlCreation created =
        qx3::CreateControl(kClassName, kInterface, nullptr, folder);
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName));
    EXPECT_TRUE(created.Error.contains("missing")) << created.Error.toStdString();
}

TEST(ControlLoaderTest, AMissingPluginIsAnError) {
    QTemporaryDir temp;
    const qx3::ControlCreation created =
        qx3::CreateControl(kClassName, kInterface, nullptr, temp.path());
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName)) << created.Error.toStdString();
}

TEST(ControlLoaderTest, AFileNamedLikeThePluginButNotOneIsAnError) {
    QTemporaryDir temp;
    // This text file has the plugin's file name, so the loader tries it, and the error must name
    // the file that failed to load.
    QFile fake(QDir(temp.path()).filePath("libNimbletype.so"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("This is not a library.\n");
    fake.close();

    QWidget host;
    const qx3::ControlCreation created =
        qx3::CreateControl(kClassName, kInterface, &host, temp.path());
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName));
    EXPECT_TRUE(created.Error.contains("libNimbletype.so")) << created.Error.toStdString();
}

// Puts a copy of a built library into folder under name, writable by its owner only.
void PlaceLibrary(const QString& from, const QString& folder, const QString& name) {
    const QString to = QDir(folder).filePath(name);
    // QFile::copy does not overwrite, and a failed ASSERT here returns only from this helper, not
    // from the calling test.
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    // The mode gives no write bit to group or others, so the ownership checks tested below accept
    // the copy.
    ASSERT_TRUE(QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther));
}

// A stray library whose metadata names another interface is never loaded, so none of its code
// runs; one whose metadata claims the interface falsely is caught by its control. Either way the
// genuine library is found, whichever comes first in the folder.
TEST(ControlLoaderTest, ALibraryClaimingTheClassWithoutItsInterfaceIsPassedOver) {
    struct Case {
        const char* library;
        const char* strayName; // the genuine library is "libNimbletype.so"
        bool genuinePresent;
        // This is read from QX3_STRAY_LIBRARY_LOADED, which is cleared before each creation.
        bool strayLoaded; // whether the stray's code ran
    };
    const char* const mislabelled = QX3_MISLABELLED_LIBRARY;
    const char* const stray = QX3_STRAY_LIBRARY;
    // Order comes from the names: "libAStray.so" sorts before "libNimbletype.so", so the
    // mislabelled copy is tried first and its code runs. "libZStray.so" sorts after, so the
    // genuine library is taken and the stray never loads.
    for (const Case& c :
         {Case{mislabelled, "libAStray.so", true, true},
          Case{mislabelled, "libZStray.so", true, false},
          Case{mislabelled, "libAStray.so", false, true}, Case{stray, "libAStray.so", true, false},
          Case{stray, "libAStray.so", false, false}}) {
        SCOPED_TRACE(std::string(c.library) + " as " + c.strayName +
                     (c.genuinePresent ? " beside" : " without") + " the genuine library");
        QTemporaryDir temp;
        PlaceLibrary(QString::fromUtf8(c.library), temp.path(), c.strayName);
        if (c.genuinePresent)
            PlaceLibrary(QStringLiteral(QX3_GENUINE_LIBRARY), temp.path(), "libNimbletype.so");
        // Clearing the variable stops an earlier case's load from counting in this one.
        qunsetenv("QX3_STRAY_LIBRARY_LOADED");

        QWidget host;
        const qx3::ControlCreation created =
            qx3::CreateControl(kClassName, kInterface, &host, temp.path());
        EXPECT_EQ(qEnvironmentVariableIsSet("QX3_STRAY_LIBRARY_LOADED"), c.strayLoaded);
        // A mislabelled library's control, named "strayControl", has to be discarded once it fails
        // the interface check.
        EXPECT_TRUE(host.findChildren<QWidget*>("strayControl").isEmpty())
            << "the stray control is not left behind";
        // Both pointers come from one constant, so pointer equality picks the library whose
        // metadata names another interface. Only that library gets this log line.
        if (c.library == stray) { // the log says why it was passed over
            EXPECT_TRUE(created.PassedOver.join('\n').contains(
                QStringLiteral("%1 was not loaded: it makes %2 without the interface %3")
                    .arg(c.strayName, kClassName, kInterface)))
                << created.PassedOver.join('\n').toStdString();
        }
        // With only the stray present, the error must name the stray file.
        if (!c.genuinePresent) {
            EXPECT_EQ(created.Control, nullptr);
            EXPECT_TRUE(created.Error.contains(c.strayName)) << created.Error.toStdString();
            continue;
        }
        auto* box = qobject_cast<INimbletypeTypeAheadBox*>(created.Control);
        ASSERT_NE(box, nullptr) << created.Error.toStdString();
        EXPECT_EQ(created.Control->parentWidget(), &host);
        box->SetText("Part");
        EXPECT_EQ(box->Text(), "Part");
    }
}

// Loads from fixtures that belong to other users, as an unprivileged user in a child process,
// since root may load anything it likes.
TEST(ControlLoaderTest, OnlyFoldersAndLibrariesNoOtherUserCanChangeAreLoaded) {
    // Giving files to other users and switching to one of them both need root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the fixtures to other users and drop to one of them";
    // These are two distinct non-root IDs: the child runs as kUser, and kOther owns the files that
    // belong to another user.
    constexpr uid_t kUser = 65534;
    constexpr uid_t kOther = 65533;
    struct Case {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        bool link;           // the folder holds only a link to the library, kept elsewhere
        const char* refusal; // empty: the control is created
    };
    // Any group or world write bit on the folder or library is refused, as in 0775 or 0757. A file
    // owned by another user is refused too, but root's 0644 library is accepted.
    const std::vector<Case> cases{
        {"the user's own", kUser, 0755, kUser, 0755, false, ""},
        {"root's", 0, 0755, 0, 0644, false, ""},
        {"world-writable folder", kUser, 0777, kUser, 0755, false, "can be written to by other"},
        {"group-writable folder", kUser, 0775, kUser, 0755, false, "can be written to by other"},
        {"world-writable library", kUser, 0755, kUser, 0757, false, "can be written to by other"},
        {"group-writable library", kUser, 0755, kUser, 0775, false, "can be written to by other"},
        {"another user's folder", kOther, 0755, kUser, 0755, false, "belongs to another user"},
        {"another user's library", kUser, 0755, kOther, 0755, false, "belongs to another user"},
        {"another user's library in a world-writable folder", kUser, 0777, kOther, 0755, false,
         "can be written to by other"},
        {"link to a library", kUser, 0755, kUser, 0755, true, "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx3::test::TempDir temp;
        // The enclosing folder goes to the user, so only each case's own owners and modes differ.
        ASSERT_EQ(::chown(temp.path().c_str(), kUser, kUser), 0);
        const std::string plugins = temp.file("plugins");
        const std::string elsewhere = temp.file("elsewhere");
        std::filesystem::create_directory(plugins);
        std::filesystem::create_directory(elsewhere);
        // With a link, the real file lives in "elsewhere" and the plugins folder holds only a
        // symbolic link to it.
        const std::string library = (c.link ? elsewhere : plugins) + "/libNimbletype.so";
        PlaceLibrary(QStringLiteral(QX3_GENUINE_LIBRARY),
                     QString::fromStdString(c.link ? elsewhere : plugins), "libNimbletype.so");
        if (c.link)
            std::filesystem::create_symlink(library, plugins + "/libNimbletype.so");
        // Owner and mode are set on the real file, not on the link.
        ASSERT_EQ(::chown(library.c_str(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(::chmod(library.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chown(elsewhere.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chown(plugins.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(plugins.c_str(), c.folderMode), 0);

        // The pipe carries the child's error and log back so that a failed expectation can show
        // them.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Supplementary groups and the group ID must be dropped before the user ID, since
            // afterwards the process can no longer change them; exit code 2 marks a failed drop.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
                ::_exit(2);
            const qx3::ControlCreation created = qx3::CreateControl(
                kClassName, kInterface, nullptr, QString::fromStdString(plugins));
            // _exit below skips the test framework's exit handlers in the forked copy, and the
            // status tells the parent whether a control was made.
            const QByteArray report = (created.Error + created.PassedOver.join('\n')).toUtf8();
            (void)!::write(pipeFds[1], report.constData(), static_cast<size_t>(report.size()));
            ::_exit(qobject_cast<INimbletypeTypeAheadBox*>(created.Control) ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::string report;
        char buffer[512];
        // Reading stops at end of file, which comes only once both the child's and the parent's
        // write ends are closed.
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended abnormally";
        // The child could not become the unprivileged user, so nothing was tested.
        if (WEXITSTATUS(status) == 2)
            GTEST_SKIP() << "cannot drop to an unprivileged user here";
        const bool createdControl = WEXITSTATUS(status) == 0;
        // An empty refusal means the control must be created; any other refusal means creation
        // must fail.
        EXPECT_EQ(createdControl, *c.refusal == '\0') << report;
        // The refusal phrase must appear in the child's error or log.
        EXPECT_NE(report.find(c.refusal), std::string::npos) << report;
    }
}

} // namespace
