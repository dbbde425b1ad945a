/*
 * Checks the built program's layout: with no folder set, the program folder is the executable's
 * own, each standard subfolder exists, and a preferences database over the databases folder loads.
 * A second test scans every header and source under the upper layers for an include of the XML
 * parser or the model's XML helpers.
 */
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "ProgramFolders.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3::test {
namespace {

// The tests run from the build's program folder, so it is the one the program would use.
TEST(ProgramLayoutTest, TheBuildLaysOutTheProgramFoldersWithAFreshPreferencesFile) {
    // An empty setting leaves the program folder to the executable's own, which the next check
    // expects.
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    for (const QString& folder : {TemplatesFolder(), SoundsFolder(), DocumentationFolder(),
                                  DatabasesFolder(), LogsFolder(), PluginsFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    // This path only labels a failure; the database itself is reached through its folder.
    const std::string file =
        QFile::encodeName(DatabasesFolder() + "/Preferences Database.tvp").toStdString();
    // The callback ignores its use and always names the databases folder.
    const clsQX3PreferencesDatabase fresh(
        [](DatabaseFolderUse) { return QFile::encodeName(DatabasesFolder()).toStdString(); });
    EXPECT_EQ(fresh.LoadOutcome(), PreferencesLoad::Loaded) << file;
}

// The windows, the shell and the export see the claim through its records, never its XML.
TEST(ProgramLayoutTest, NoUpperLayerIncludesTheXmlParserOrTheModelsXmlHelpers) {
    // Multiline mode anchors the match at each line's start, so only a line that begins with the
    // include counts; spaces around the hash are allowed.
    const QRegularExpression forbidden(
        R"(^\s*#\s*include\s*[<"](pugixml\.hpp|XmlDom\.h|RecordTemplate\.h)[>"])",
        QRegularExpression::MultilineOption);
    for (const char* layer : {"controls", "shell", "editors", "export"}) {
        QDirIterator it(QStringLiteral(QX3_SOURCE_DIR "/src/") + layer,
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Each file is read whole and matched at once.
            const std::string text = RawBytes(QFile::encodeName(path).toStdString());
            EXPECT_FALSE(forbidden.match(QString::fromStdString(text)).hasMatch())
                << path.toStdString();
        }
    }
}

} // namespace
} // namespace qx3::test
