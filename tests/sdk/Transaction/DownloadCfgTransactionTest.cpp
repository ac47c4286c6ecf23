// Configuration download: the two lists asked for on every directory connection and on the
// update timer, lists saved under the network's name with the identity recorded and copied
// under their generic names, other stuff fetched on request, and the failures reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "Md5Digest.h"
#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "sdk/DirUtil.h"
#include "sdk/LMRunLoop.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"
#include "sdk/Transaction/OtherTransaction/DownloadCfgTransaction.h"
#include "support/StuffAnswer.h"

namespace {

using NOVA::CDownloadCfgTransaction;
using Calls = std::vector<std::string>;

constexpr char kHeronXml[] =
    "<?xml version=\"1.0\"?>\n<RKY><HeronSvrConfig><Hello interval=\"4321\"/></HeronSvrConfig></RKY>\n";

class EndHandler : public NOVA::INovaComEventHandler {
public:
  void OnResponseDownloadCfgEnd(int result, uint16_t stuffId, std::string fileName, bool saved) override {
    ends.push_back(sdktest::CallText("End", result, stuffId, fileName, saved));
  }
  Calls ends;
};

using lmtest::StuffAnswer;

class DownloadCfgTransactionTest : public sdktest::DirectoryFixture {
protected:
  DownloadCfgTransactionTest() {
    Data()->m_loginResult.nAccountType = 4;
    Manager()->SetComEventHandler(&handler);
  }
  ~DownloadCfgTransactionTest() override { Manager()->SetComEventHandler(nullptr); }
  CDownloadCfgTransaction* Download() { return CDownloadCfgTransaction::GetInstance(); }

  // The answer as the directory connection hands it over: matched to the oldest waiting
  // request of 10401.
  void Deliver(std::unique_ptr<AppDir::CRspAppDirStuffPara> rsp) {
    NOVA::CMsg msg;
    msg.m_stHead.shMsgID = 10401;
    msg.m_stHead.shMsgType = 1;
    msg.SetPara(rsp.get());
    Manager()->OnSvrRecvMsg(0, 0, &msg);
  }
  // The stuff ids and digests of the requests sent so far.
  std::vector<std::pair<uint16_t, std::string>> Requests() {
    std::vector<std::pair<uint16_t, std::string>> out;
    for (const sdktest::SentMsg& s : Sent()) {
      if (s.id != 10401) continue;
      auto req = std::make_unique<AppDir::CReqAppDirStuffPara>();
      EXPECT_EQ(ParaOf(s, *req), 0);
      auto info = std::make_unique<AppDir::TStuffInfo>();
      uint32_t used = 0;
      EXPECT_EQ(info->unpack(req->astStuffTLV[0].szTLVBuffer, req->astStuffTLV[0].dwTLVLen, &used, 1), 0);
      out.emplace_back(info->stKey.wStuffID, std::string(reinterpret_cast<char*>(info->stKey.szHash), 16));
    }
    return out;
  }

  EndHandler handler;
};

TEST_F(DownloadCfgTransactionTest, ConnectingAsksForBothListsForcedWithTheCachedFilesDigests) {
  Data()->m_userInfo.nLoginStage = 1;  // not logged in yet: the lists go out forced
  dir.write("1001.xml", "directory list");
  dir.write("GameSvrList_account4.ini", "game list");
  Download()->OnHeronSvrConnected(0);
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].first, 502);
  EXPECT_EQ(requests[0].second, sdktest::Md5("directory list"));
  EXPECT_EQ(requests[1].first, 400);
  EXPECT_EQ(requests[1].second, sdktest::Md5("game list"));
  EXPECT_NE(Download()->GetTimerId(), 0u);

  Download()->OnHeronSvrConnected(123050010);
  EXPECT_EQ(Download()->GetTimerId(), 0u) << "a failed connection stops the update timer";
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(DownloadCfgTransactionTest, TheUpdateTimerAsksWhileLoggedInAndStopsOutside) {
  Download()->OnHeronSvrConnected(0);
  Manager()->FailPendingRequests(0, 123060014);
  Advance(1800000);
  EXPECT_EQ(Requests().size(), 4u);
  Manager()->FailPendingRequests(0, 123060014);
  Data()->m_userInfo.nLoginStage = 1;
  Advance(1800000);
  EXPECT_EQ(Download()->GetTimerId(), 0u);
  Data()->m_userInfo.nLoginStage = 3;
  Advance(1800000);
  EXPECT_EQ(Requests().size(), 4u) << "nothing until the next connection";
}

// An update element without its "frequency" reads as 0: the lists are still asked for at the
// default period, not at every frame.
TEST_F(DownloadCfgTransactionTest, AConfiguredPeriodOfZeroAsksAtTheDefaultPeriod) {
  NOVA::ParseNOVAConfig(dir.write("NOVAConfig.xml", "<NOVAConfig><StuffConfigUpdate/></NOVAConfig>"), false);
  ASSERT_EQ(Data()->m_dwConfigUpdateInterval, 0u);
  Download()->OnHeronSvrConnected(0);
  auto& timers = NOVA::LMRunLoop::GetInstance()->Timers();
  ASSERT_EQ(timers.count(Download()->GetTimerId()), 1u);
  EXPECT_EQ(timers.at(Download()->GetTimerId()).llInterval, 1800000);
  Manager()->FailPendingRequests(0, 123060014);
  for (int frame = 0; frame < 5; ++frame) Advance(16);
  EXPECT_EQ(Requests().size(), 2u);
  Advance(1800000 - 5 * 16);
  EXPECT_EQ(Requests().size(), 4u);
}

TEST_F(DownloadCfgTransactionTest, AListIsSavedUnderTheNetworksNameAndCopiedUnderItsGenericName) {
  dir.write("1001.xml", "old list");
  Download()->DownloadCfg(static_cast<uint16_t>(502));
  Deliver(StuffAnswer(502, kHeronXml, false, 3, 2));
  const std::string name = "HallHeronList1001/Isp3_ZoneID2.xml";
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 0, 502, name, true)});
  EXPECT_EQ(dir.read(name), kHeronXml);
  EXPECT_NE(dir.read("HallHeronNetIdent.ini").find("ZoneID\t= 2"), std::string::npos);
  EXPECT_EQ(NOVA::CIPChoiceMgr::GetInstance()->GetHallHeronListFileName(0), name) << "the identity reads back";
  EXPECT_EQ(dir.read("1001.xml"), kHeronXml) << "the generic copy";
  EXPECT_EQ(Data()->m_svrConfig.dwHeronHelloInterval, 4321u) << "the new list is in use";
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "RefreshConfig()"), log.calls.end());

  handler.ends.clear();
  Download()->DownloadCfg(static_cast<uint16_t>(400));
  Deliver(StuffAnswer(400, "[AppInfo]\nServerNum=0\n", false, 1, 9));
  const std::string gameName = "GameSvrList1001/Isp1_ZoneID9_Account4.ini";
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 0, 400, gameName, true)});
  EXPECT_EQ(NOVA::CIPChoiceMgr::GetInstance()->GetGameSvrListFileName(1), gameName);
  EXPECT_EQ(dir.read("GameSvrList_account4.ini"), "[AppInfo]\nServerNum=0\n");
  EXPECT_EQ(Download()->GetGameSvrListReport(),
            "File=" + gameName + "&nBuffSize=22&bSaveRet=0&File=" + dir.path() + "/GameSvrList_account4.ini&bCopy=1");
}

TEST_F(DownloadCfgTransactionTest, AnEmptyListSavesNothing) {
  Download()->DownloadCfg(static_cast<uint16_t>(502));
  Deliver(StuffAnswer(502, ""));
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 0, 502, "", false)});
  EXPECT_FALSE(DirUtil::isPathExist(dir.file("HallHeronNetIdent.ini")));
  EXPECT_FALSE(DirUtil::isPathExist(dir.file("HallHeronList1001")));
}

TEST_F(DownloadCfgTransactionTest, TheGenericCopyReplacesTheOldListOnlyWhenComplete) {
  dir.write("1001.xml", "old list");
  dir.write("1001.xml.tmp/keep", "x");  // a folder in the temporary's place: it cannot be written
  Download()->DownloadCfg(static_cast<uint16_t>(502));
  Deliver(StuffAnswer(502, kHeronXml));
  EXPECT_EQ(dir.read("1001.xml"), "old list");
  EXPECT_NE(Download()->GetHeronListReport().find("&bOpenErr="), std::string::npos) << Download()->GetHeronListReport();
  EXPECT_EQ(dir.read("HallHeronList1001/Isp3_ZoneID2.xml"), kHeronXml) << "the network's own list is saved";
}

TEST_F(DownloadCfgTransactionTest, OtherStuffIsPendingUntilItsAnswerOrTimeOut) {
  uint32_t seq = 0;
  ASSERT_EQ(Download()->RequestStuff(77, "cfg/a.txt", 100, &seq), 0);
  EXPECT_EQ(Download()->RequestStuff(77, "cfg/a.txt", 100, nullptr), CDownloadCfgTransaction::kPending);
  EXPECT_EQ(Download()->RequestStuff(78, "cfg/b.txt", 0, nullptr), CDownloadCfgTransaction::kZeroTimeout);
  EXPECT_EQ(Sent().back().sequence, seq);
  Advance(100);
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 123060011, 77, "", false)});
  EXPECT_FALSE(Download()->IsPending(77));
  EXPECT_TRUE(transactions.monitor.plain.empty()) << "only the lists report to the monitor";

  // A zlib body is inflated before it is saved.
  handler.ends.clear();
  const std::string text(3000, 'z');
  ASSERT_EQ(Download()->RequestStuff(77, "cfg/a.txt", -1, nullptr), 0);
  Deliver(StuffAnswer(77, text, true));
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 0, 77, "cfg/a.txt", true)});
  EXPECT_EQ(dir.read("cfg/a.txt"), text);

  // Stuff nobody asked for is not saved.
  handler.ends.clear();
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = 10401;
  auto rsp = StuffAnswer(79, "x");
  msg.SetPara(rsp.get());
  Download()->OnRecvMsg(0, &msg);
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", CDownloadCfgTransaction::kNotPending, 79, "", false)});
}

TEST_F(DownloadCfgTransactionTest, AListTimeOutIsRecordedAndReportedToTheMonitor) {
  Data()->m_svrConfig.dwHeronProtocolTimeout = 50;
  Download()->DownloadCfg(static_cast<uint16_t>(400));
  Advance(50);
  EXPECT_EQ(handler.ends, Calls{sdktest::CallText("End", 123060011, 400, "", false)});
  EXPECT_EQ(Download()->GetGameSvrListReport(), "RecvError:123060011");
  EXPECT_EQ(transactions.monitor.plain,
            Calls{sdktest::CallText("ReportMonitor", 8000, 80007, 0, 0, 123060011, "", "StuffID=400&RecvErr.", "")});
  // An answer without a stuff element fails its decode.
  Data()->m_svrConfig.dwHeronProtocolTimeout = 8000;
  Download()->DownloadCfg(static_cast<uint16_t>(502));
  auto rsp = StuffAnswer(502, "x");
  rsp->astStuffTLV[0].iTLVType = 10001;
  Deliver(std::move(rsp));
  EXPECT_EQ(handler.ends.back(), sdktest::CallText("End", 123080012, 502, "", false));
  EXPECT_EQ(Download()->GetHeronListReport(), "RetError:123080012");
  ASSERT_EQ(transactions.monitor.plain.size(), 2u);
  EXPECT_EQ(transactions.monitor.plain[1],
            sdktest::CallText("ReportMonitor", 8000, 80007, 0, 0, 123080012, "", "StuffID=502&DecodeErr.", ""));
}

}  // namespace
