// Game-server list and the server-list file names: ports, levels, picking and marking,
// diagnostics, duplicates, missing files, and the merge of hand-over addresses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/ServerListFixtures.h"
#include "support/TempDir.h"

namespace {

using NOVA::CGameSvrConfigParser;
using NOVA::CNovaDataMgr;
using sdktest::GameSvrListTest;

TEST_F(GameSvrListTest, PortListsFollowTheTerminatorRule) {
  struct Case {
    const char* portLine;
    std::vector<uint16_t> ports;
  };
  // A port counts only once its semicolon is seen, so "443;80" yields 443 alone and "443" yields
  // nothing. An empty first item ends the list at once, a missing port line gives 443 and 80, and
  // of ten ports the first eight are kept.
  const Case kCases[] = {
      {"port=443;80", {443}}, {"port=443;80;", {443, 80}},
      {"port=443", {}},       {"port=;443;80;", {}},
      {"", {443, 80}},        {"port=1;2;3;4;5;6;7;8;9;10;", {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : kCases) {
    WriteList(std::string("[AppInfo]\nServerNum=1\n") + c.portLine +
              "\n[Server0]\nServerID=5\nLevelNum=1\nIPLevel0=10.0.0.1;\n");
    ASSERT_TRUE(parser().ReadGameSvrConfig()) << c.portLine;
    // Every case reuses server 5, so the front entry shows the new ports only if each read
    // replaces the addresses of the read before.
    const auto& a = Addresses(5).front();
    std::vector<uint16_t> got(a.ports, a.ports + a.portCount);
    EXPECT_EQ(got, c.ports) << c.portLine;
    uint16_t port = 0;
    Pick(5, &port);
    // An address without ports can still be picked, and the pick then reports port 443.
    if (c.ports.empty()) {
      EXPECT_EQ(port, 443) << c.portLine;
    }
  }
}

TEST_F(GameSvrListTest, LevelsInOrderShuffledWithinAndTriedMarksChooseTheNext) {
  WriteList(
      "[AppInfo]\nMaxRetryIP=6\nServerNum=1\nport=443;\n"
      "[Server0]\nServerID=7\nLevelNum=2\nIPLevel0=a;b;c;\nIPLevel1=d;tail\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.nGameSvrRetryLimit, 6);
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.nGameSvrCount, 1);
  std::vector<std::string> order;
  for (const auto& a : Addresses(7)) order.push_back(a.ip + std::to_string(a.level));
  ASSERT_EQ(order.size(), 4u);
  // The order within a level is random, so the first three are compared as a set; the level-1
  // address has to come last. "tail" lacks its semicolon and is dropped, which makes four entries
  // and not five.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.begin() + 3), (std::set<std::string>{"a0", "b0", "c0"}));
  EXPECT_EQ(order[3], "d1");

  // The order is taken once after the read. Picks, marks and resets must not shuffle it again, or
  // the indexes below would point at other addresses.
  std::vector<std::string> ips;
  for (const auto& a : Addresses(7)) ips.push_back(a.ip);
  EXPECT_EQ(Pick(7), ips[0]);
  EXPECT_EQ(Pick(7), ips[0]) << "a pick marks nothing";
  parser().SetGameSvrIPTried(7, ips[0]);
  EXPECT_EQ(Pick(7), ips[1]);
  parser().SetGameSvrIPTried(7, ips[1]);
  parser().SetGameSvrIPTried(7, ips[2]);
  parser().SetGameSvrIPTried(7, ips[3]);
  EXPECT_EQ(Pick(7), ips[0]) << "all tried: the first";
  parser().ResetGameSvrIPTried(7);
  EXPECT_EQ(Pick(7), ips[0]) << "after a reset: the first again";
  // Marking the first address again moves the pick on to the second, which was marked before the
  // reset; it can be picked only if its own mark is gone too.
  parser().SetGameSvrIPTried(7, ips[0]);
  EXPECT_EQ(Pick(7), ips[1]) << "the reset cleared every mark";
  parser().SetGameSvrIPTried(7, ips[1]);
  parser().ResetGameSvrIPTried(8);  // another server's reset leaves these marks
  EXPECT_EQ(Pick(7), ips[2]);
  // Marks match the whole ip exactly.
  WriteList("[AppInfo]\nServerNum=1\n[Server0]\nServerID=6\nLevelNum=1\nIPLevel0=host;\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  for (const char* other : {"HOST", "hos", "host2"}) parser().SetGameSvrIPTried(6, other);
  EXPECT_FALSE(Addresses(6).front().tried);
  parser().SetGameSvrIPTried(6, "host");
  EXPECT_TRUE(Addresses(6).front().tried);
  parser().SetGameSvrIPTried(99, "a");  // no record: only logged
  // Server 8 was never listed, so there is nothing to pick, although a reset was called for it
  // above.
  EXPECT_EQ(Pick(8), "<none>");
}

TEST_F(GameSvrListTest, DiagnosticsDuplicatesAndMissingSections) {
  WriteList(
      "[AppInfo]\nServerNum=3\n"
      "[Server0]\nServerID=4\nLevelNum=1\nIPLevel0=first;\n"
      "[Server1]\nServerID=4\nLevelNum=1\nIPLevel0=second;\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  // Three servers are claimed but two sections exist. The missing third reads as id -1 with an
  // empty list and still enters the sum: 4 + 4 - 1 = 7. The duplicate is summed as well, although
  // its addresses are not stored.
  EXPECT_EQ(parser().GetDiagnosticString(), "File=GameSvrList_account4.ini&svrNum=3&svrid=-1,listempty&svdIDSum=7");
  ASSERT_EQ(Addresses(4).size(), 1u);
  EXPECT_EQ(Addresses(4).front().ip, "first");
  EXPECT_TRUE(Addresses(-1).empty());
}

TEST_F(GameSvrListTest, HugeCountsAreReadUpToTheirBounds) {
  // A downloaded list claiming two billion servers and levels is read in bounded time: the
  // real sections are kept, the claimed count is stored as it stands.
  WriteList(
      "[AppInfo]\nServerNum=2000000000\n"
      "[Server0]\nServerID=6\nLevelNum=2000000000\nIPLevel0=a;\nIPLevel127=z;\nIPLevel128=beyond;\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.nGameSvrCount, 2000000000);
  std::set<std::string> ips;
  for (const auto& a : Addresses(6)) ips.insert(a.ip);
  // Levels 0 to 127 are read, so "z" is the last one reached and "beyond" at level 128 is left
  // out.
  EXPECT_EQ(ips, (std::set<std::string>{"a", "z"}));
  // Only the start is compared, since the text after it grows with the number of absent sections
  // that were tried.
  EXPECT_EQ(parser().GetDiagnosticString().rfind("File=GameSvrList_account4.ini&svrNum=2000000000&", 0), 0u);
}

TEST_F(GameSvrListTest, AMissingFileKeepsThePreviousData) {
  WriteList("[AppInfo]\nServerNum=1\nMaxRetryIP=2\n[Server0]\nServerID=3\nLevelNum=1\nIPLevel0=x;\n");
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  std::remove(dir.file("GameSvrList_account4.ini").c_str());
  EXPECT_FALSE(parser().ReadGameSvrConfig());
  // The diagnostic string is started afresh by the failed read, while the stored addresses and the
  // retry limit below stay as the first read left them.
  EXPECT_EQ(parser().GetDiagnosticString(), "File=GameSvrList_account4.ini&openfaile&svdIDSum=0");
  EXPECT_EQ(Addresses(3).front().ip, "x");
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.nGameSvrRetryLimit, 2);
}

TEST_F(GameSvrListTest, HandOverAddressesGoBeforeTheirDestinationLevelAndAreCounted) {
  WriteList(
      "[AppInfo]\nServerNum=1\n"
      "[Server0]\nServerID=9\nLevelNum=2\nIPLevel0=p;\nIPLevel1=q;\n");
  NOVA::CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  NOVA::GameSvrAddress h;
  h.m_bFromVireo = 1;
  h.ip = "p";
  // The list has "p" for server 9 too, which is what makes the common count 1 further down.
  vireo.AddGameSvrAddress(3, 9, 0, 1, h);  // level 0, goes before the level-1 entry
  h.ip = "n";
  vireo.AddGameSvrAddress(3, 12, 0, 0, h);  // a server the list does not have
  // Switch off: nothing merged.
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  EXPECT_EQ(Addresses(9).size(), 2u);
  // The second read rebuilds the list from the file before merging, so the counts start again from
  // the file's own two addresses.
  vireo.m_bSwitch = true;
  ASSERT_TRUE(parser().ReadGameSvrConfig());
  std::string ips;
  for (const auto& a : Addresses(9)) ips += a.ip + (a.m_bFromVireo ? "*" : "") + ",";
  // The hand-over "p" is added beside the listed "p", not folded into it; the star shows which one
  // carries the mark.
  EXPECT_EQ(ips, "p,p*,q,");
  EXPECT_EQ(vireo.GetGameSvrCountQuery(9), "&FerruleLvl0IPNum=1&OriginalLvl0IPNum=1&Lvl0CommonIPNum=1");
  ASSERT_EQ(Addresses(12).size(), 1u);
  EXPECT_EQ(vireo.m_gameSvrCounts[12].ferrule, 1);
  EXPECT_EQ(vireo.m_gameSvrCounts[12].original, 0);
  EXPECT_EQ(vireo.m_gameSvrCounts[12].common, 1);

  parser().RemoveVireoGameSvrAddresses();
  // Removal goes by the hand-over mark and not by ip, so the listed "p" survives.
  EXPECT_EQ(Addresses(9).size(), 2u);
  EXPECT_TRUE(Addresses(12).empty()) << "records stay even when emptied";
}

TEST_F(GameSvrListTest, ListFileNamesByNetworkIdentity) {
  auto* choice = NOVA::CIPChoiceMgr::GetInstance();
  CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 1001;
  // Desktop network: Wi-Fi, access point "SSID".
  EXPECT_EQ(choice->GetNetIdentString(), "SSID");
  // With argument 0 the name depends on what is on disk: 1001.xml is not there yet, so the default
  // list is named. Argument 1 gives 1001.xml regardless.
  EXPECT_EQ(choice->GetHallHeronListFileName(0), "NOVAConfig/rookery.xml");
  EXPECT_EQ(choice->GetHallHeronListFileName(1), "1001.xml");
  dir.write("1001.xml", "<RKY/>");
  EXPECT_EQ(choice->GetHallHeronListFileName(0), "1001.xml");
  EXPECT_EQ(choice->GetGameSvrListFileName(0), "GameSvrList_account4.ini");

  dir.write("HallHeronNetIdent.ini", "[SSID]\nZoneID=2\n");
  // The section has no ISP, which shows in the name as 65535. The name is returned although the
  // test never writes that file, unlike the game-server name below, which argument 0 gives only
  // once its file exists.
  EXPECT_EQ(choice->GetHallHeronListFileName(0), "HallHeronList1001/Isp65535_ZoneID2.xml");
  dir.write("GameSvrNetIdent.ini", "[SSID]\nISP=3\nZoneID=2\n[Other]\nISP=1\n");
  EXPECT_EQ(choice->GetGameSvrListFileName(1), "GameSvrList1001/Isp3_ZoneID2_Account4.ini");
  EXPECT_EQ(choice->GetGameSvrListFileName(0), "GameSvrList_account4.ini") << "not on disk";
  dir.write("GameSvrList1001/Isp3_ZoneID2_Account4.ini", "[AppInfo]\n");
  EXPECT_EQ(choice->GetGameSvrListFileName(0), "GameSvrList1001/Isp3_ZoneID2_Account4.ini");
  // Both ISP and ZoneID are needed for the specific name. Without the zone even the unchecked call
  // returns the generic one, although the specific file from the step before is still on disk.
  dir.write("GameSvrNetIdent.ini", "[SSID]\nISP=3\n");
  EXPECT_EQ(choice->GetGameSvrListFileName(1), "GameSvrList_account4.ini") << "no zone";
}

}  // namespace
