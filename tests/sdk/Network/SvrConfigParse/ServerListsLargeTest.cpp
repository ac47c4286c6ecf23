// The server-list readers over lists of about 1 MiB: the directory-server and game-server files
// and the pushed hand-over texts, with the caps that refuse larger or hostile ones. In a program
// of their own (sdk_large_tests), so the SDK's other tests stay quick.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/InputLimits.h"
#include "sdk/Network/SvrConfigParse/ServerListFixtures.h"
#include "sdk/Transaction/Command/VireoConfigParserFixture.h"
#include "support/LogCapture.h"

namespace {

using NOVA::CNovaDataMgr;
using NOVA::CVireoConfigParser;
using sdktest::GameSvrListTest;
using sdktest::HeronListTest;
using sdktest::VireoConfigParserTest;

// List files of about 1 MiB: many tiny entries and one huge value read as before; a deeply
// nested file is refused with a log line.
TEST_F(HeronListTest, ListFilesOfAboutOneMiB) {
  std::string many = "<RKY><Heron><SvrGroup svrtype=\"1\">";
  size_t count = 0;
  while (many.size() < (1u << 20)) many += "<SvrInfo ip=\"" + std::to_string(count++) + "\" port=\"1\"/>";
  ASSERT_TRUE(parser().ReadHeronSvrList(dir.write("many.xml", many + "</SvrGroup></Heron></RKY>")));
  const auto& family = CNovaDataMgr::GetInstance()->m_svrConfig.pingoHeronAddrs;
  ASSERT_EQ(family.at(1).size(), count);
  EXPECT_EQ(std::string(family.at(1).back().ip), std::to_string(count - 1));

  const std::string huge(1u << 20, 'h');
  ASSERT_TRUE(
      parser().ReadHeronSvrList(dir.write("huge.xml", "<RKY><Heron><SvrGroup svrtype=\"1\"><SvrInfo ip=\"" + huge +
                                                          "\" port=\"1\"/>" + huge + "</SvrGroup></Heron></RKY>")));
  ASSERT_EQ(family.at(1).size(), 1u);
  EXPECT_EQ(std::string(family.at(1).front().ip), huge.substr(0, 127));

  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  lmtest::LogCapture capture;
  EXPECT_FALSE(parser().ReadHeronSvrList(dir.write("deep.xml", "<RKY>" + deep + "</RKY>")));
  EXPECT_TRUE(capture.contains("nested deeper than"));
  EXPECT_EQ(family.at(1).size(), 1u) << "a refused file changes nothing";
}

// Lists of about 1 MiB: many tiny server sections up to the section bound, and one huge value,
// which the INI reader cuts to its value length.
TEST_F(GameSvrListTest, ListsOfAboutOneMiBReadAsBefore) {
  std::string sections = "[AppInfo]\nServerNum=32768\n";
  int servers = 0;
  for (; sections.size() < (1u << 20); ++servers)
    sections +=
        "[Server" + std::to_string(servers) + "]\nServerID=" + std::to_string(servers) + "\nLevelNum=1\nIPLevel0=a;\n";
  WriteList(sections);
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  // The sections missing below the count make one empty record of id -1.
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.gameSvrs.size(), static_cast<size_t>(servers) + 1);
  EXPECT_EQ(Addresses(static_cast<int16_t>(servers - 1)).front().ip, "a");
  EXPECT_TRUE(Addresses(-1).empty());

  WriteList("[AppInfo]\nServerNum=1\n[Server0]\nServerID=4\nLevelNum=1\nIPLevel0=a;b;" + std::string(1u << 20, 'h') +
            ";c;\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  std::set<std::string> ips;
  for (const auto& a : Addresses(4)) ips.insert(a.ip);
  EXPECT_EQ(ips, (std::set<std::string>{"a", "b"}));
}

// Pushed texts of about 1 MiB, of many tiny entries and of one huge value, read as before; a
// long bracket run and texts over a cap are refused with a log line and leave the part empty.
TEST_F(VireoConfigParserTest, LargeAndHostileTexts) {
  const std::string global = "[Global]\nAppID=7\nLoginType=2\n";
  auto gameSvr = [](const std::string& text) {
    return CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), static_cast<int>(text.size()));
  };
  auto gameCount = [this] {
    size_t n = 0;
    for (const auto& group : store->m_vireoData.m_gameKind2) n += group.second.addresses.size();
    return n;
  };

  // Values are cut to 1023 bytes and the login list is one value: a text of many tiny entries
  // spreads them over items and levels.
  std::string items, blocks;
  size_t entryCount = 0;
  for (int item = 0; blocks.size() < (1u << 20); ++item) {
    const std::string name = "2i" + std::to_string(item);
    items += name + ",";
    blocks += "[AppInfo_" + name + "]\nLevelNum=128\n";
    for (int level = 0; level < 128; ++level) {
      std::string entries;
      while (entries.size() < 1000) entries += "h" + std::to_string(entryCount++) + ":1;";
      blocks +=
          "IPLevel" + std::to_string(level) + "=" + entries + "\nIPLevel" + std::to_string(level) + "DstLevel=0\n";
    }
  }
  Heron("[Global]\nAppID=7\nLoginType=" + items + "\n" + blocks);
  EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind2), entryCount);

  std::string servers = global + "[SvrInfo_2]\nServerNum=32768\n";
  size_t serverCount = 0;
  for (; servers.size() < (1u << 20); ++serverCount) {
    const std::string j = std::to_string(serverCount);
    servers += "[Server" + j + "_2]\nServerID=" + std::to_string(serverCount % 1000 + 1) + "\nLevelNum=1\nIPLevel0=g" +
               j + ":1\nIPLevel0DstLevel=0\n";
  }
  EXPECT_TRUE(gameSvr(servers));
  EXPECT_EQ(gameCount(), serverCount);
  EXPECT_EQ(store->m_vireoData.m_gameKind2.size(), 1000u);

  // A huge value keeps the entries inside the value length.
  const std::string huge = "a:1;" + std::string(1u << 20, 'h') + ":2";
  Heron(global + "[AppInfo_2]\nLevelNum=1\nIPLevel0=" + huge + "\nIPLevel0DstLevel=0\n");
  ASSERT_EQ(HeronCount(store->m_vireoData.m_heronKind2), 1u);
  EXPECT_EQ(std::string(store->m_vireoData.m_heronKind2.begin()->second.front().ip), "a");
  EXPECT_TRUE(gameSvr(global + "[SvrInfo_2]\nServerNum=1\n[Server0_2]\nServerID=3\nLevelNum=1\nIPLevel0=" + huge +
                      "\nIPLevel0DstLevel=0\n"));
  ASSERT_EQ(gameCount(), 1u);
  EXPECT_EQ(store->m_vireoData.m_gameKind2.begin()->second.addresses.front().ip, "a");

  // 500 repeats of an item of 128 levels of about 1000 bytes would add 10 million addresses
  // from a text of 260 KB.
  std::string repeated = "[Global]\nAppID=7\nLoginType=2";
  for (int i = 1; i < 500; ++i) repeated += ",2";
  std::string levels = "LevelNum=128\n";
  for (int level = 0, n = 0; level < 128; ++level) {
    std::string entries;
    while (entries.size() < 1000) entries += "r" + std::to_string(n++) + ":1;";
    levels += "IPLevel" + std::to_string(level) + "=" + entries + "\nIPLevel" + std::to_string(level) + "DstLevel=0\n";
  }
  const struct {
    const char* what;
    std::string text;
    const char* logged;
  } kRefused[] = {
      {"bracket run", global + std::string(1u << 20, '[') + "\n", "IniConfig Open failed"},
      {"over the size cap",
       global + "[AppInfo_2]\nLevelNum=1\nIPLevel0=a:1\nIPLevel0DstLevel=0\n;" +
           std::string(NOVA::kMaxConfigFileBytes, ' '),
       "is over 4194304, refused"},
      {"repeats past one address per byte",
       repeated + "\n[AppInfo_2]\n" + levels + "[SvrInfo_2]\nServerNum=1\n[Server0_2]\nServerID=3\n" + levels,
       "adds more addresses than bytes, refused"},
  };
  for (const auto& c : kRefused) {
    Heron(global + "[AppInfo_2]\nLevelNum=1\nIPLevel0=a:1\nIPLevel0DstLevel=0\n");
    gameSvr(global +
            "[SvrInfo_2]\nServerNum=1\n[Server0_2]\nServerID=3\nLevelNum=1\nIPLevel0=a:1\nIPLevel0DstLevel=0\n");
    lmtest::LogCapture capture;
    Heron(c.text);
    EXPECT_FALSE(gameSvr(c.text)) << c.what;
    EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind2), 0u) << c.what;
    EXPECT_EQ(gameCount(), 0u) << c.what;
    EXPECT_EQ(capture.count(c.logged), 2u) << c.what;
  }
}

}  // namespace
