// File commands: save, copy, zip packing read back with minizip's reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/Transaction/Command/FileOperationCommand.h"
#include "sdk/ZipEntries.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::CFileOperationCommand;

TEST(FileOperationCommand, SaveFileReportsSuccessOnlyForWrittenBytes) {
  lmtest::TempDir dir;
  lmtest::LogCapture capture;
  EXPECT_TRUE(CFileOperationCommand::SaveFile("abc", 3, dir.file("a.bin")));
  EXPECT_EQ(dir.read("a.bin"), "abc");
  // An empty write creates the file and answers false.
  EXPECT_FALSE(CFileOperationCommand::SaveFile("abc", 0, dir.file("empty.bin")));
  EXPECT_TRUE(lmtest::Exists(dir.file("empty.bin")));
  EXPECT_TRUE(capture.contains("is can NOT write!"));
  struct Case {
    const void* data;
    int64_t length;
    std::string target;
  };
  const Case kInvalid[] = {{nullptr, 3, dir.file("n.bin")}, {"abc", -1, dir.file("m.bin")}, {"abc", 3, ""}};
  for (const auto& c : kInvalid) EXPECT_FALSE(CFileOperationCommand::SaveFile(c.data, c.length, c.target));
  EXPECT_TRUE(capture.contains("Save File param invalide."));
  EXPECT_FALSE(CFileOperationCommand::SaveFile("abc", 3, dir.file("no/such/folder.bin")));
}

TEST(FileOperationCommand, CopyFile) {
  lmtest::TempDir dir;
  const std::string src = dir.write("src.bin", std::string("copy\0me", 7));
  EXPECT_TRUE(CFileOperationCommand::CopyFile(src, dir.file("dst.bin")));
  EXPECT_EQ(dir.read("dst.bin"), std::string("copy\0me", 7));
  lmtest::LogCapture capture;
  EXPECT_FALSE(CFileOperationCommand::CopyFile(dir.file("missing"), dir.file("x")));
  EXPECT_TRUE(capture.contains("file can NOT OPEN."));
}

TEST(FileOperationCommand, PackageFilesSkipsEmptyAndMissingFiles) {
  lmtest::TempDir dir;
  dir.write("a.log", "alpha\n");
  dir.write("empty.log", "");
  dir.write("c.log", std::string(5000, 'c'));
  const std::string archive = dir.file("out.zip");
  const std::string out = CFileOperationCommand::PackageFiles(dir.path() + "/", archive,
                                                              {"a.log", "empty.log", "missing.log", "c.log"}, false);
  ASSERT_EQ(out, archive);
  bool ok = false;
  const auto entries = lmtest::ReadZipEntries(archive, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "a.log");
  EXPECT_EQ(entries[0].second, "alpha\n");
  EXPECT_EQ(entries[1].first, "c.log");
  EXPECT_EQ(entries[1].second, std::string(5000, 'c'));
  // Without the names-are-paths flag the folder and the name are joined as they are.
  const std::string joined = CFileOperationCommand::PackageFiles(dir.path(), dir.file("j.zip"), {"/a.log"}, false);
  EXPECT_EQ(lmtest::ReadZipEntries(joined).size(), 1u);
  // With it, the texts are paths.
  const std::string paths = CFileOperationCommand::PackageFiles("", dir.file("p.zip"), {dir.file("a.log")}, true);
  EXPECT_EQ(lmtest::ReadZipEntries(paths).size(), 1u);
  EXPECT_EQ(CFileOperationCommand::PackageFiles("", dir.file("no/folder.zip"), {}, true), "");
}

TEST(FileOperationCommand, PackageZipAndGz) {
  lmtest::TempDir dir;
  ASSERT_TRUE(CFileOperationCommand::PackageZip(dir.file("one.zip"), "entry", "payload", 7));
  const auto entries = lmtest::ReadZipEntries(dir.file("one.zip"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "entry");
  EXPECT_EQ(entries[0].second, "payload");
  EXPECT_FALSE(CFileOperationCommand::PackageZip(dir.file("no/such.zip"), "entry", "x", 1));

  dir.write("report.txt", "report body");
  EXPECT_EQ(CFileOperationCommand::PackageFileAsGz(dir.path(), "report.txt"), dir.file("report.txt.gz"));
  const auto gz = lmtest::ReadZipEntries(dir.file("report.txt.gz"));
  ASSERT_EQ(gz.size(), 1u);
  EXPECT_EQ(gz[0].first, "report.txt");
  EXPECT_EQ(gz[0].second, "report body");
  // A missing file gives no archive.
  EXPECT_EQ(CFileOperationCommand::PackageFileAsGz(dir.path(), "missing.txt"), "");
  EXPECT_FALSE(lmtest::Exists(dir.file("missing.txt.gz")));
  EXPECT_EQ(CFileOperationCommand::PackageFileAsGz(dir.file("nofolder"), "report.txt"), "");
}

}  // namespace
