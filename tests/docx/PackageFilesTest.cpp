#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "DocxError.h"
#include "FileBytes.h"
#include "Package.h"
#include "TempDir.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

docx::Package SmallPackage() {
    return docx::Package::WordDocument(
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body/></w:document>",
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>");
}

// Every document the program saves has a name of its own choosing (a sheet in the work folder,
// the finished form): a link found there is replaced, and what it points to is left alone.
TEST(PackageFiles, SavingOverASymbolicLinkReplacesTheLinkNotItsTarget) {
    TempDir dir;
    WriteRaw(dir.file("real.docx"), "old");
    ::chmod(dir.file("real.docx").c_str(), 0640);
    fs::create_symlink("real.docx", dir.file("link.docx"));
    SmallPackage().Write(dir.file("link.docx"));
    EXPECT_FALSE(fs::is_symlink(dir.file("link.docx")));
    EXPECT_EQ(docx::Package::Read(dir.file("link.docx")).Parts(), SmallPackage().Parts());
    EXPECT_EQ(RawBytes(dir.file("real.docx")), "old");
    EXPECT_EQ(fs::status(dir.file("real.docx")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(PackageFiles, AScratchSaveIsStoredUncompressedAndReadsBackTheSame) {
    TempDir dir;
    docx::Package pkg = SmallPackage();
    pkg.Set("word/repeated.xml", std::string(20000, 'x'));
    pkg.Write(dir.file("durable.docx"));
    pkg.Write(dir.file("scratch.docx"), docx::SaveKind::Scratch);
    for (const char* name : {"durable.docx", "scratch.docx"}) {
        const docx::Package back = docx::Package::Read(dir.file(name));
        ASSERT_EQ(back.Parts(), pkg.Parts()) << name;
        for (const std::string& part : pkg.Parts())
            EXPECT_EQ(back.Get(part), pkg.Get(part)) << name << " " << part;
    }
    EXPECT_LT(fs::file_size(dir.file("durable.docx")), 20000u);
    EXPECT_GT(fs::file_size(dir.file("scratch.docx")), 20000u);
    EXPECT_EQ(RawBytes(dir.file("durable.docx")), pkg.ToZip()); // the same bytes every time
}

// A pipe with no writer would block an ordinary open for ever.
TEST(PackageFiles, ReadingAPipeOrAFolderIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.docx").c_str(), 0600), 0);
    for (const std::string& path : {dir.file("pipe.docx"), dir.path()}) {
        try {
            docx::Package::Read(path);
            ADD_FAILURE() << path;
        } catch (const docx::Error& e) {
            EXPECT_EQ(e.Code(), docx::ErrorCode::CannotRead) << path;
        }
    }
}

} // namespace
