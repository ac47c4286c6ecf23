// Update information: version comparison, the update type table, per-version overrides, the
// texts, and the package paths with the channel prefix.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/LMDeviceInfoAdapter.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/XmlParser.h"
#include "support/TempDir.h"

namespace {

using NOVA::CConfigParser;
using NOVA::CNovaDataMgr;

class VersionAdapter : public NOVA::LMDeviceInfoAdapter {
public:
  explicit VersionAdapter(std::string v) : m_version(std::move(v)) {}
  std::string GetAppVersion() override { return m_version; }

private:
  std::string m_version;
};

struct TestDeviceInfo : NOVA::LMDeviceInfo {
  explicit TestDeviceInfo(const std::string& version) : NOVA::LMDeviceInfo(std::make_unique<VersionAdapter>(version)) {}
};

class UpdateInfoTest : public testing::Test {
protected:
  sdktest::FreshSdk sdk;
  const NOVA::UpdateInfo& Parse(const std::string& running, const std::string& platformBody, bool wrapped = false) {
    NOVA::LMDeviceInfo::ReplaceInstance(new TestDeviceInfo(running));
    std::string doc = "<NewUpgrade><Windows>" + platformBody + "</Windows></NewUpgrade>";
    if (wrapped) doc = "<LoggerSystem>" + doc + "</LoggerSystem>";
    std::string path = dir.write("UpgradeConfig.xml", doc);
    NOVA::CXmlParser navigator;
    CConfigParser parser(navigator);
    EXPECT_TRUE(parser.ParseUpateInfo(path, wrapped));
    return CNovaDataMgr::GetInstance()->m_updateInfo;
  }
  lmtest::TempDir dir;
};

TEST(ConfigParser, CompareVersion) {
  struct Case {
    const char* running;
    const char* candidate;
    int result;
  };
  const Case kCases[] = {{"1.2.3", "1.2.3", 0}, {"1.2.3", "1.2.4", 2}, {"1.10", "1.9", 1}, {"1.2", "1.2.0", 2},
                         {"1.2.0", "1.2", 1},   {"1.x", "1.0", 0},     {"", "", 0},        {"2", "10", 2}};
  for (const auto& c : kCases)
    EXPECT_EQ(CConfigParser::CompareVersion(c.running, c.candidate), c.result) << c.running << " vs " << c.candidate;
}

TEST_F(UpdateInfoTest, UpdateTypeTable) {
  struct Case {
    const char* running;
    const char* body;
    int type;
  };
  const Case kCases[] = {
      {"1.2.3", "<PromotUpgradeInr ver=\"1.2.4\"/><ForceUpgradeFul ver=\"1.2.3\"/>", 1},
      {"1.2.3", "<ForceUpgradeInr ver=\"1.3\"/><PromotUpgradeFul ver=\"2.0\"/>", 2},
      {"1.2.3", "<PromotUpgradeInr ver=\"2\"/><ForceUpgradeFul ver=\"3\"/>", 3},
      {"1.2.3", "<promotupgradeinr ver=\"1.3\"/>", 1},
      // Out of order: once the offered update is found, the required one before it is not seen.
      {"1.2.3", "<ForceUpgradeInr ver=\"2\"/><PromotUpgradeInr ver=\"2\"/>", 1},
      {"1.2.3", "<VersionGroup><Version ver=\"1.2.3\" force=\"true\"/></VersionGroup>", 4},
      {"1.2.3", "<VersionGroup><Version ver=\"1.2.3\" force=\"true\" full=\"true\"/></VersionGroup>", 3},
      {"1.2.3", "<VersionGroup><Version ver=\"1.2.3\" full=\"True\"/></VersionGroup>", 1},
      {"1.2.3",
       "<ForceUpgradeFul ver=\"9\"/><VersionGroup><Version ver=\"1.0\" full=\"true\"/>"
       "<Version ver=\"1.2.3\" full=\"true\"/><Version ver=\"1.2.3\" force=\"true\"/></VersionGroup>",
       2},
      {"1.2.3", "<PromotUpgradeFul ver=\"1.2.2\"/>", 0},
      {"1.2.3", "<PromotUpgradeInr ver=\"2\"/><ForceUpgradeInr ver=\"2\"/>", 4},
      {"1.2.3", "<ForceUpgradeInr ver=\"1.2.4\"/><PromotUpgradeFul ver=\"1.2\"/>", 4},
      {"1.2.3", "<ForceUpgradeInr ver=\"2\"/><ForceUpgradeFul ver=\"1.2.3.0\"/>", 3},
      {"1.2.3", "<VersionGroup><Version ver=\"1.2.3\" force=\"1\" full=\"false\"/></VersionGroup>", 1},
      {"1.2.3", "<VersionGroup><Version ver=\"1.2.3.0\" force=\"true\"/></VersionGroup>", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(Parse(c.running, c.body).nUpdateType, c.type) << c.body;
}

TEST_F(UpdateInfoTest, TextsAndPackages) {
  CNovaDataMgr::GetInstance()->m_userInfo.strChannelId = "77";
  const NOVA::UpdateInfo& info = Parse(
      "1.0.0",
      "<PromotUpgradeInr ver=\"1.0.1\"/>"
      "<MustUpdateDesc><WindowInfo title=\"never\" desc=\"x\"/></MustUpdateDesc>"
      "<CanUpdateDesc><WindowInfo title=\"New\" descLen=\"5\" desc=\"abcdefgh\"/>"
      "<TipInfo title=\"Tip\" descLen=\"0\" desc=\"whole text\"/></CanUpdateDesc>"
      "<FullPackage size=\"1234\">http://dl/full.exe</FullPackage>"
      "<PatchInfo><Patch0.9.0>http://dl/old.pat</Patch0.9.0><Patch1.0.0>http://dl/p/patch.pat</Patch1.0.0></PatchInfo>",
      true);
  EXPECT_EQ(info.nUpdateType, 1);
  EXPECT_EQ(info.strPromotInrVer, "1.0.1");
  EXPECT_EQ(info.strWindowTitle, "New");
  EXPECT_EQ(info.strWindowText, "abcde");
  EXPECT_EQ(info.strPageTitle, "");
  EXPECT_EQ(info.strTipText, "whole text");
  EXPECT_EQ(info.nFullPackageSize, 1234);
  EXPECT_EQ(info.strFullPackagePath, "http://dl/full.exe");
  EXPECT_EQ(info.strPatchPath, "http://dl/p/77_patch.pat");

  CNovaDataMgr::GetInstance()->m_userInfo.strChannelId = "0";
  EXPECT_EQ(
      Parse("1.0.0", "<ForceUpgradeInr ver=\"2\"/><PatchInfo><Patch1.0.0>p.pat</Patch1.0.0></PatchInfo>").strPatchPath,
      "p.pat");
  CNovaDataMgr::GetInstance()->m_userInfo.strChannelId = "5";
  EXPECT_EQ(
      Parse("1.0.0", "<ForceUpgradeInr ver=\"2\"/><PatchInfo><Patch1.0.0>p.pat</Patch1.0.0></PatchInfo>").strPatchPath,
      "5_p.pat");
  EXPECT_EQ(
      Parse("1.0.0", "<PromotUpgradeFul ver=\"2\"/><PatchInfo><Patch1.0.0>p.pat</Patch1.0.0></PatchInfo>").strPatchPath,
      "")
      << "a full update has no patch";
}

TEST_F(UpdateInfoTest, VersionsAndTextsOfTheChosenDescription) {
  struct Case {
    const char* body;
    int type;
    const char* windowText;
  };
  const char kDescs[] =
      "<MustUpdateDesc><WindowInfo title=\"T\" desc=\"must\"/></MustUpdateDesc>"
      "<CanUpdateDesc><WindowInfo title=\"T\" desc=\"can\"/></CanUpdateDesc>";
  const Case kCases[] = {
      {"<ForceUpgradeFul ver=\"9\"/>", 3, "must"},
      {"<ForceUpgradeInr ver=\"9\"/>", 4, "can"},
      {"<PromotUpgradeFul ver=\"9\"/>", 2, "can"},
      {"<PromotUpgradeFul ver=\"0.1\"/>", 0, ""},
  };
  for (const auto& c : kCases) {
    const NOVA::UpdateInfo& info = Parse("1.0", std::string(c.body) + kDescs);
    EXPECT_EQ(info.nUpdateType, c.type) << c.body;
    EXPECT_EQ(info.strWindowText, c.windowText) << c.body;
  }
  const NOVA::UpdateInfo& info =
      Parse("1.0",
            "<PromotUpgradeInr ver=\"1.1\"/><ForceUpgradeInr ver=\"1.2\"/><PromotUpgradeFul ver=\"0.9\"/>"
            "<ForceUpgradeFul ver=\"0.8\"/>");
  EXPECT_EQ(info.nUpdateType, 4);
  EXPECT_EQ(info.strPromotInrVer, "1.1");
  EXPECT_EQ(info.strForceInrVer, "1.2");
  EXPECT_EQ(info.strPromotFulVer, "0.9") << "an older version is still recorded";
  EXPECT_EQ(info.strForceFulVer, "0.8");
}

TEST_F(UpdateInfoTest, LowerCaseNamesAreFoundAtEveryLevel) {
  NOVA::LMDeviceInfo::ReplaceInstance(new TestDeviceInfo("1.0.0"));
  CNovaDataMgr::GetInstance()->m_userInfo.strChannelId = "3";
  std::string path =
      dir.write("lower.xml",
                "<loggersystem><newupgrade><windows><forceupgradeinr ver=\"2\"/>"
                "<canupdatedesc><tipinfo title=\"t\" desc=\"tip\"/></canupdatedesc>"
                "<fullpackage size=\"9\">full.bin</fullpackage>"
                "<patchinfo><patch1.0.0>dl/p.pat</patch1.0.0></patchinfo></windows></newupgrade></loggersystem>");
  NOVA::CXmlParser navigator;
  CConfigParser parser(navigator);
  EXPECT_TRUE(parser.ParseUpateInfo(path, true));
  const NOVA::UpdateInfo& info = CNovaDataMgr::GetInstance()->m_updateInfo;
  EXPECT_EQ(info.nUpdateType, 4);
  EXPECT_EQ(info.strTipText, "tip");
  EXPECT_EQ(info.nFullPackageSize, 9);
  EXPECT_EQ(info.strFullPackagePath, "full.bin");
  EXPECT_EQ(info.strPatchPath, "dl/3_p.pat");
}

TEST_F(UpdateInfoTest, MissingFilesAndElementsLeaveNoUpdate) {
  NOVA::CXmlParser navigator;
  CConfigParser parser(navigator);
  CNovaDataMgr::GetInstance()->m_updateInfo.nUpdateType = 3;
  EXPECT_TRUE(parser.ParseUpateInfo(dir.file("missing.xml"), false));
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_updateInfo.nUpdateType, 0);
  EXPECT_EQ(Parse("1.0", "<ForceUpgradeFul ver=\"9\"/>", false).nUpdateType, 3);
  // The combined file needs its outer element; the platform element must match.
  std::string path = dir.write("c.xml", "<NewUpgrade><Windows><ForceUpgradeFul ver=\"9\"/></Windows></NewUpgrade>");
  EXPECT_TRUE(parser.ParseUpateInfo(path, true));
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_updateInfo.nUpdateType, 0);
  path = dir.write("d.xml", "<NewUpgrade><Android><ForceUpgradeFul ver=\"9\"/></Android></NewUpgrade>");
  EXPECT_TRUE(parser.ParseUpateInfo(path, false));
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_updateInfo.nUpdateType, 0);
  path = dir.write("e.xml", "<NewUpgrade><Windows>");
  EXPECT_TRUE(parser.ParseUpateInfo(path, false));
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_updateInfo.nUpdateType, 0);
}

}  // namespace
