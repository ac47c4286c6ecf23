// Resource extras: the cipher and its trailer (read back through the file utilities), the
// name and hash it is keyed by, and zip archives read through the engine with entries that
// would leave their folder refused.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/platform/ccResourceCipher.h"
#include "engine/core/platform/ccUnzip.h"
#include "support/EngineFixture.h"

using namespace cocos2d;

namespace {

class ResourceExtrasTest : public enginetest::ResourceFixture {};

TEST_F(ResourceExtrasTest, NamesAndHashesTheCipherIsKeyedBy) {
  // The name is what follows the last slash of either kind, put in lower case. A path that ends in
  // a slash therefore has an empty name.
  const std::pair<const char*, const char*> kNames[] = {
      {"image/UI/A.png", "a.png"}, {"C:\\res\\Sound\\Bg.OGG", "bg.ogg"}, {"plain", "plain"}, {"dir/", ""}, {"", ""}};
  for (const auto& n : kNames) EXPECT_EQ(ccFileName(n.first), n.second) << n.first;
  // Null is read as an empty path, not as an error.
  EXPECT_EQ(ccFileName(nullptr), "");
  // With no characters to mix in, FNV-1a returns its 32-bit starting value unchanged.
  EXPECT_EQ(ccHash2(""), 2166136261u);
  EXPECT_EQ(ccHash2("a"), 0xE40C292Cu);  // FNV-1a
  EXPECT_NE(ccHash2("a.png"), ccHash2("b.png"));
}

TEST_F(ResourceExtrasTest, EncipheredFilesWithTheirTrailerReadBackPlain) {
  const std::string plain = "{\"widgetTree\": \"a layout, say\"}";
  std::vector<unsigned char> stored(plain.begin(), plain.end());
  // Makes room behind the content, so one buffer holds the enciphered bytes followed by the
  // trailer.
  stored.resize(plain.size() + kCCResourceTrailerSize);
  // Works in place on the content only; the trailer space is not part of the length. The path
  // counts only through its name, here "panel.json", which is why the file can be read from
  // another folder later.
  ccEncrypt(stored.data(), plain.size(), "/dl/normal/ui/Panel.json");
  // Makes sure the bytes really changed, otherwise reading the plain text back would prove
  // nothing.
  EXPECT_NE(std::string(stored.begin(), stored.begin() + plain.size()), plain);
  ccWriteResourceTrailer(stored.data(), plain.size(), "/dl/normal/ui/Panel.json");
  EXPECT_TRUE(ccHasResourceTrailer(stored.data(), stored.size(), "elsewhere/panel.json")) << "keyed by name only";
  EXPECT_FALSE(ccHasResourceTrailer(stored.data(), stored.size(), "ui/other.json"));
  // The buffer was keyed with "Panel.json" and is stored as "panel.json". Reading works because
  // both give the same lower-case name.
  m_dir.write("ui/panel.json", std::string(stored.begin(), stored.end()));
  EXPECT_EQ(CCFileUtils::sharedFileUtils()->getStringFromFile("ui/panel.json"), plain);
  // Under another name the trailer does not match: the bytes stay as they are.
  m_dir.write("ui/renamed.json", std::string(stored.begin(), stored.end()));
  // The size still includes the trailer, so nothing was cut off or deciphered.
  EXPECT_EQ(CCFileUtils::sharedFileUtils()->getStringFromFile("ui/renamed.json").size(), stored.size());
  // Deciphering is enciphering again; an empty file is the trailer alone.
  std::vector<unsigned char> empty(kCCResourceTrailerSize);
  ccWriteResourceTrailer(empty.data(), 0, "x.png");
  m_dir.write("x.png", std::string(empty.begin(), empty.end()));
  // Starts at a value that cannot be right, so a zero afterwards shows that the call wrote it.
  unsigned long size = 99;
  unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData("x.png", "rb", &size);
  EXPECT_EQ(size, 0u);
  // The caller owns the buffer from getFileData and frees it with the array form. Deleting null
  // would be harmless too.
  delete[] data;
}

TEST_F(ResourceExtrasTest, ZipEntriesThatLeaveTheirFolderAreRefused) {
  const std::string zipPath = m_dir.path() + "package.zip";
  // The flag tells whether the reader must accept the name. ".." counts only as a whole path part,
  // so "ok/..hidden" passes while "a/../../b" does not. Backslashes separate parts just as slashes
  // do, and a leading slash or a drive letter is refused as well.
  const std::pair<const char*, bool> kEntries[] = {
      {"image/UI/a.png", true}, {"Sound/bg.ogg", true}, {"ok/..hidden", true}, {"folder/", true},
      {"../evil.txt", false},   {"/etc/evil", false},   {"a/../../b", false},  {"c:/x", false},
      {"a\\..\\..\\b", false},  {"\\server\\x", false},
  };
  zipFile zip = zipOpen64(zipPath.c_str(), 0);
  ASSERT_NE(zip, nullptr);
  for (const auto& e : kEntries) {
    // The writer takes each name as given, so the bad ones do reach the archive and the refusal is
    // left to the reader.
    ASSERT_EQ(zipOpenNewFileInZip64(zip, e.first, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
    const std::string content = std::string("content of ") + e.first;
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

  unzFile unz = cocos2d::unzOpen64(zipPath.c_str());
  ASSERT_NE(unz, nullptr);
  unz_global_info64 global;
  ASSERT_EQ(cocos2d::unzGetGlobalInfo64(unz, &global), UNZ_OK);
  // The header counts all ten entries, including the six the reader will refuse.
  EXPECT_EQ(global.number_entry, sizeof kEntries / sizeof kEntries[0]);
  ASSERT_EQ(cocos2d::unzGoToFirstFile(unz), UNZ_OK);
  for (const auto& e : kEntries) {
    unz_file_info64 info;
    char name[256] = {0};
    const int result = cocos2d::unzGetCurrentFileInfo64(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    if (!e.second) {
      // The refusal comes from asking for the entry's details, before anything is opened or
      // extracted.
      EXPECT_EQ(result, UNZ_BADZIPFILE) << e.first;
    } else {
      ASSERT_EQ(result, UNZ_OK) << e.first;
      EXPECT_STREQ(name, e.first);
      ASSERT_EQ(cocos2d::unzOpenCurrentFile(unz), UNZ_OK);
      // Sized from the entry's own record. "folder/" has content here too, 18 bytes of it, and is
      // read like the others.
      std::string content(static_cast<size_t>(info.uncompressed_size), '\0');
      EXPECT_EQ(cocos2d::unzReadCurrentFile(unz, &content[0], static_cast<unsigned>(content.size())),
                static_cast<int>(content.size()));
      EXPECT_EQ(content, std::string("content of ") + e.first);
      cocos2d::unzCloseCurrentFile(unz);
    }
    // A refused entry must not end the walk, or the good entries after it could not be reached.
    // The last one answers with the end of the list.
    const int next = cocos2d::unzGoToNextFile(unz);
    EXPECT_TRUE(next == UNZ_OK || next == UNZ_END_OF_LIST_OF_FILE);
  }
  cocos2d::unzClose(unz);
  EXPECT_EQ(cocos2d::unzOpen64((m_dir.path() + "missing.zip").c_str()), nullptr);
}

}  // namespace
