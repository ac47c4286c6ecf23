// Download URLs of widget textures and MD5 digests with their hexadecimal text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine-changes/HttpClient.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "framework/Frame/LMUIEventCenter.h"

namespace {

using LMFramework::LMUIEventCenter;

TEST(TextureDownloadUrlTest, NameIsLowerCasedAToZOnlyBehindTheAddress) {
  LMUIEventCenter::SetPictureDownloadAddress("http://pics.invalid/m/");
  struct Case {
    const char* name;
    const char* url;
  };
  const Case kCases[] = {
      {"Pic/Big/Name.PNG", "http://pics.invalid/m/pic/big/name.png"},
      {"Pic\\Sub\\A_Z-09.Png", "http://pics.invalid/m/pic/sub/a_z-09.png"},
      {"\xC3\x84pfel.PNG", "http://pics.invalid/m/\xC3\x84pfel.png"},  // bytes outside A-Z stay
  };
  for (const Case& c : kCases) EXPECT_EQ(c.url, TextureDownloadUrl(c.name)) << c.name;
  LMUIEventCenter::SetPictureDownloadAddress("");
  EXPECT_EQ("", TextureDownloadUrl("a.png"));
}

TEST(TextureDownloadUrlTest, InstallGivesTheDefaultAddressOnlyWhenNoneIsSet) {
  LMUIEventCenter::SetPictureDownloadAddress("");
  InstallWidgetTextureDownloads();
  EXPECT_EQ(DefaultPictureDownloadAddress(), LMUIEventCenter::GetPictureDownloadAddress());
  EXPECT_NE(std::string::npos, DefaultPictureDownloadAddress().find("/m/image/texture/newkrl/pcpic/"));
  EXPECT_EQ(0u, DefaultPictureDownloadAddress().rfind("https://", 0)) << "asked over HTTPS only";
  LMUIEventCenter::SetPictureDownloadAddress("http://other.invalid/");
  InstallWidgetTextureDownloads();
  EXPECT_EQ("http://other.invalid/", LMUIEventCenter::GetPictureDownloadAddress());
  ShutdownWidgetTextureDownloads();
  LMUIEventCenter::SetPictureDownloadAddress("");
}

TEST(Md5DigestTest, Rfc1321Vectors) {
  struct Case {
    const char* text;
    const char* hex;
  };
  const Case kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.hex, Md5Digest::compute(c.text, std::strlen(c.text)).toHex()) << c.text;
}

}  // namespace
