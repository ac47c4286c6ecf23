// Hand-over server data: login kinds, list choice by login code, order, counts and reset.
#include <gtest/gtest.h>

#include "../FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Data/VireoServerData.h"

namespace {

NOVA::SvrAddress Heron(const char* ip) {
  NOVA::SvrAddress a;
  a.SetIp(ip);
  a.SetPort("443");
  a.m_bFromVireo = 1;
  return a;
}

NOVA::GameSvrAddress Game(const char* ip) {
  NOVA::GameSvrAddress a;
  a.ip = ip;
  a.m_bFromVireo = 1;
  return a;
}

TEST(VireoServerData, LoginKindByAccountType) {
  sdktest::FreshSdk sdk;
  struct Case {
    int accountType, kind;
  };
  const Case kCases[] = {{1, 2}, {0, 3}, {2, 3}, {4, 3}, {3, 4}, {5, 4}, {6, 4}, {-1, 4}};
  for (const auto& c : kCases) {
    EXPECT_EQ(NOVA::CVireoServerData::LoginKindOf(c.accountType), c.kind) << c.accountType;
    NOVA::CNovaDataMgr::GetInstance()->m_loginResult.nAccountType = c.accountType;
    EXPECT_EQ(NOVA::CVireoServerData::GetVireoLoginKind(), c.kind) << c.accountType;
  }
}

TEST(VireoServerData, AFreshStoreHoldsEmptyHandOverData) {
  sdktest::FreshSdk sdk;
  NOVA::CVireoServerData& d = NOVA::CNovaDataMgr::GetInstance()->m_vireoData;
  EXPECT_FALSE(d.m_bSwitch);
  EXPECT_FALSE(d.updateFlag);
  EXPECT_EQ(d.GetFileHash(0), "");
  EXPECT_TRUE(d.HeronListFor(3).empty());
}

TEST(VireoServerData, LoginCodesSelectTheListsAndKeepAddOrder) {
  NOVA::CVireoServerData d;
  d.AddHeronAddress(1, 0, 1, Heron("both"));
  d.AddHeronAddress(2, 0, 1, Heron("kind2"));
  d.AddHeronAddress(3, 0, 1, Heron("kind3"));
  d.AddHeronAddress(9, 0, 1, Heron("nowhere"));
  auto names = [](const std::list<NOVA::SvrAddress>& l) {
    std::string s;
    for (const auto& a : l) s += std::string(a.ip) + ",";
    return s;
  };
  NOVA::VireoLevelKey key{0, 0, 1};
  EXPECT_EQ(names(d.HeronListFor(2)[key]), "both,kind2,");
  EXPECT_EQ(names(d.HeronListFor(3)[key]), "both,kind3,");
  EXPECT_TRUE(d.HeronListFor(4).empty()) << "no code fills kind 4";

  d.AddGameSvrAddress(3, 7, 0, 1, Game("g1"));
  d.AddGameSvrAddress(3, 7, 0, 1, Game("g2"));
  const auto& group = d.GameSvrListFor(3)[NOVA::VireoLevelKey{7, 0, 1}];
  EXPECT_EQ(group.serverId, 7);
  ASSERT_EQ(group.addresses.size(), 2u);
  EXPECT_EQ(group.addresses.front().ip, "g1");
  EXPECT_TRUE(d.GameSvrListFor(2).empty());
  EXPECT_TRUE(d.GameSvrListFor(4).empty());
}

TEST(VireoServerData, CountQueriesNeedBothFirstCounts) {
  struct Case {
    NOVA::VireoCounts counts;
    const char* text;
  };
  const Case kCases[] = {
      {{3, 2, 1}, "&FerruleLvl0IPNum=3&OriginalLvl0IPNum=2&Lvl0CommonIPNum=1"},
      {{3, 0, 5}, ""},
      {{0, 2, 5}, ""},
      {{0, 0, 0}, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(NOVA::CVireoServerData::CountQuery(c.counts), c.text);

  NOVA::CVireoServerData d;
  d.m_gameSvrCounts[12] = {2, 4, 1};
  EXPECT_EQ(d.GetGameSvrCountQuery(12), "&FerruleLvl0IPNum=2&OriginalLvl0IPNum=4&Lvl0CommonIPNum=1");
  EXPECT_EQ(d.GetGameSvrCountQuery(13), "") << "a server without counts";
}

TEST(VireoServerData, ResetEmptiesEverythingAndMakesARequestDueWithTheSwitchUntouched) {
  NOVA::CVireoServerData d;
  d.AddHeronAddress(1, 0, 0, Heron("h"));
  d.AddGameSvrAddress(1, 3, 0, 0, Game("g"));
  d.m_strHeronHash = std::string(16, '\1');
  d.m_strGameSvrHash = std::string(16, '\2');
  d.m_heronCounts = {1, 2, 3};
  d.m_gameSvrCounts[3] = {1, 1, 1};
  EXPECT_EQ(d.GetFileHash(0), std::string(16, '\1'));
  EXPECT_EQ(d.GetFileHash(1), std::string(16, '\2'));
  EXPECT_EQ(d.GetFileHash(2), "");
  d.ResetData();
  EXPECT_FALSE(d.m_bSwitch);
  EXPECT_TRUE(d.updateFlag);
  EXPECT_TRUE(d.HeronListFor(2).empty() && d.HeronListFor(3).empty());
  EXPECT_TRUE(d.GameSvrListFor(2).empty() && d.GameSvrListFor(3).empty());
  EXPECT_EQ(d.GetFileHash(0), "");
  EXPECT_EQ(d.GetFileHash(1), "");
  EXPECT_EQ(d.GetHeronCountQuery(), "");
  EXPECT_EQ(d.GetGameSvrCountQuery(3), "");

  // A switch that is on stays on too.
  NOVA::CVireoServerData on;
  on.m_bSwitch = true;
  on.AddHeronAddress(3, 0, 0, Heron("h"));
  on.ResetData();
  EXPECT_TRUE(on.m_bSwitch);
  EXPECT_TRUE(on.updateFlag);
  EXPECT_TRUE(on.HeronListFor(3).empty());
}

TEST(SvrAddress, TextsAreCutToTheirFields) {
  NOVA::SvrAddress a;
  a.SetIp(std::string(300, 'h').c_str());
  a.SetPort("123456789");
  EXPECT_EQ(std::string(a.ip), std::string(127, 'h'));
  EXPECT_STREQ(a.port, "1234567");
  a.SetPort(nullptr);
  EXPECT_STREQ(a.port, "");
}

}  // namespace
