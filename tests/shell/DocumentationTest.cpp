// The build installs the user guide and the keyboard shortcuts list where the Help menu opens them.
#include <QFile>

#include <gtest/gtest.h>

#include "ProgramFolders.h"
#include "frmAbout.h"

namespace qx3::test {
namespace {

TEST(DocumentationTest, BothDocumentsAreBuiltAsPdfWhereHelpLooksForThem) {
    SetProgramFolder({});
    for (const QString& path : {UserGuidePath(), KeyboardShortcutsPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(5) == "%PDF-") << path.toStdString();
        EXPECT_GT(file.size(), 10'000) << path.toStdString();
    }
}

} // namespace
} // namespace qx3::test
