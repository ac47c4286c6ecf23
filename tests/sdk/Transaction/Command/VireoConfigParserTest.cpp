// Hand-over address texts: the app id and login list checks, login codes, level blocks,
// host:port entries and the game-server list's removal and merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/Command/VireoConfigParserFixture.h"

namespace {

using NOVA::CNovaDataMgr;
using NOVA::CVireoConfigParser;
using sdktest::VireoConfigParserTest;

TEST_F(VireoConfigParserTest, LoginCodes) {
  struct Case {
    const char* item;
    int code;
  };
  const Case kCases[] = {{"1", 1}, {"2", 2}, {" 3", 3}, {"0", 4}, {"4", 4}, {"5", 4}, {"-1", 4}, {"x", 4}};
  for (const auto& c : kCases) EXPECT_EQ(CVireoConfigParser::LoginCode(c.item), c.code) << c.item;
}

TEST_F(VireoConfigParserTest, HeronTextChecksAndItems) {
  const std::string block =
      "[AppInfo_2]\nLevelNum=2\nIPLevel0=a.test:80;b.test:81\nIPLevel0DstLevel=0\n"
      "IPLevel1=c.test:82\nIPLevel1DstLevel=-1\n"
      "[AppInfo_5]\nLevelNum=1\nIPLevel0=e.test:1\nIPLevel0DstLevel=0\n";
  struct Case {
    const char* name;
    std::string global;
    size_t kind2;
    size_t kind3;
  };
  const Case kCases[] = {
      {"one item", "[Global]\nAppID=7\nLoginType=2\n", 2, 0},
      {"empty and duplicate items", "[Global]\nAppID=7\nLoginType=2,,2\n", 4, 0},
      {"empty login list", "[Global]\nAppID=7\nLoginType=\n", 0, 0},
      {"missing app id", "[Global]\nLoginType=2\n", 0, 0},
      {"other game", "[Global]\nAppID=8\nLoginType=2\n", 0, 0},
      {"code 4 stores nothing", "[Global]\nAppID=7\nLoginType=5\n", 0, 0},
  };
  for (const auto& c : kCases) {
    Heron(c.global + block);
    EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind2), c.kind2) << c.name;
    EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind3), c.kind3) << c.name;
  }
  // A refused or empty text leaves the part empty.
  Heron("[Global]\nAppID=7\nLoginType=2\n" + block);
  CVireoConfigParser::GetInstance()->ParseHeronConfig(nullptr, 0);
  EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind2), 0u);
}

TEST_F(VireoConfigParserTest, HeronEntries) {
  const std::string longHost(200, 'h');
  Heron("[Global]\nAppID=7\nLoginType=1\n[AppInfo_1]\nLevelNum=1\nIPLevel0=h:;h;h:1:2;" + longHost +
        ":123456789\nIPLevel0DstLevel=3\n");
  // Code 1 fills both kinds; only two of the four entries are addresses.
  auto& list2 = store->m_vireoData.m_heronKind2;
  ASSERT_EQ(HeronCount(list2), 2u);
  EXPECT_EQ(HeronCount(store->m_vireoData.m_heronKind3), 2u);
  bool sawColon = false, sawLong = false;
  for (auto& group : list2) {
    EXPECT_EQ(group.first.level, 0);
    EXPECT_EQ(group.first.destLevel, 3);
    for (const auto& a : group.second) {
      EXPECT_EQ(a.m_bFromVireo, 1);
      EXPECT_EQ(a.m_bUsedDomain, 0);
      if (std::string(a.ip) == "h") {
        EXPECT_STREQ(a.port, "1:2");
        sawColon = true;
      } else {
        EXPECT_EQ(std::string(a.ip), longHost.substr(0, 127));
        EXPECT_STREQ(a.port, "1234567");
        sawLong = true;
      }
    }
  }
  EXPECT_TRUE(sawColon);
  EXPECT_TRUE(sawLong);
}

TEST_F(VireoConfigParserTest, GameSvrTextFillsAndARefusedOneStillRemoves) {
  const std::string text =
      "[Global]\nAppID=7\nLoginType= 2,7\n"
      "[SvrInfo_2]\nServerNum=2\n"
      "[Server0_2]\nServerID=31\nLevelNum=1\nIPLevel0=g.test:9000:1\nIPLevel0DstLevel=0\n"
      "[Server1_2]\nLevelNum=1\nIPLevel0=x.test:1\nIPLevel0DstLevel=0\n"
      "[SvrInfo_7]\nServerNum=1\n"
      "[Server0_4]\nServerID=32\nLevelNum=1\nIPLevel0=y.test:1\nIPLevel0DstLevel=0\n";
  EXPECT_TRUE(CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), static_cast<int>(text.size())));
  auto& groups = store->m_vireoData.m_gameKind2;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.begin()->first.serverId, 31);
  const auto& addresses = groups.begin()->second.addresses;
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_EQ(addresses.front().ip, "g.test");
  EXPECT_EQ(addresses.front().portCount, 1);
  EXPECT_EQ(addresses.front().ports[0], 9000);
  EXPECT_EQ(addresses.front().m_bFromVireo, 1);
  // The game-server list took the addresses in.
  auto& servers = store->m_svrConfig.gameSvrs;
  ASSERT_EQ(servers.count(31), 1u);
  EXPECT_EQ(servers[31].addresses.size(), 1u);

  const std::string refused = "[Global]\nAppID=9\nLoginType=2\n";
  EXPECT_FALSE(CVireoConfigParser::GetInstance()->ParseGameSvrConfig(refused.data(), static_cast<int>(refused.size())));
  EXPECT_TRUE(store->m_vireoData.m_gameKind2.empty());
  for (const auto& s : servers)
    for (const auto& a : s.second.addresses) EXPECT_EQ(a.m_bFromVireo, 0);
}

TEST_F(VireoConfigParserTest, GameSvrIdsOutsideSixteenBitsAndRepeatedItems) {
  struct Case {
    const char* name;
    const char* loginType;
    const char* firstId;
    std::vector<size_t> addressesPerGroup;  // in server-id order
  };
  const Case kCases[] = {
      {"ids in range", "2", "-32768", {1, 1}},
      {"an id above 16 bits is skipped", "2", "70000", {1}},
      {"an id below 16 bits is skipped", "2", "-32769", {1}},
      // A repeated item adds its servers' addresses again, in the same order.
      {"repeated item", "2,2,2", "5", {3, 3}},
  };
  for (const auto& c : kCases) {
    const std::string text = std::string("[Global]\nAppID=7\nLoginType=") + c.loginType +
                             "\n[SvrInfo_2]\nServerNum=3\n"
                             "[Server0_2]\nServerID=" +
                             c.firstId +
                             "\nLevelNum=1\nIPLevel0=a.test:1\nIPLevel0DstLevel=0\n"
                             "[Server2_2]\nServerID=40\nLevelNum=1\nIPLevel0=b.test:2\nIPLevel0DstLevel=0\n";
    CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), static_cast<int>(text.size()));
    std::vector<size_t> counts;
    for (const auto& group : store->m_vireoData.m_gameKind2) counts.push_back(group.second.addresses.size());
    EXPECT_EQ(counts, c.addressesPerGroup) << c.name;
    // 70000 cut to 16 bits would be 4464.
    for (const auto& group : store->m_vireoData.m_gameKind2) EXPECT_NE(group.first.serverId, 4464) << c.name;
  }
}

}  // namespace
