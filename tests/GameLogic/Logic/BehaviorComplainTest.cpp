// The cheat report: the round identity from the table messages, the signed request and the
// answer handed to the UI.
#include "GameLogic/Logic/BehaviorComplain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/Md5.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMCheatReportParam.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorComplain;

constexpr char kTestKey[] = "k3y0f12chars";
constexpr int kStamp = 1767434400;

// Turns an answer event into one text, the number, a blank and the answer's text, so a test can
// compare the whole event at once. An empty text leaves the blank at the end, which is why the
// table of answers expects values such as "3 ".
class AnswerTap : public IEventHandler {
public:
  AnswerTap() { subscribeEvent(LM_EV_UI_CGIMSG_CHEAT_REPORT_RSP, this, &AnswerTap::on); }
  std::vector<std::string> seen;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    // ASSERT in a void member only leaves this function: an event with another parameter type
    // fails the test and adds nothing to seen.
    ASSERT_NE(p, nullptr);
    seen.push_back(std::to_string(static_cast<int>(p->unParam1)) + " " + p->strParam1);
  }
};

std::string Md5Upper(const std::string& text) {
  Md5 md5;
  md5.update(text.data(), text.size());
  unsigned char digest[16];
  md5.finish(digest);
  std::string hex = Md5::toHex(digest);
  // std::toupper is only defined for values of unsigned char, hence the parameter type of the
  // lambda.
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex;
}

// The four lists hold two players whatever count says; count goes only into beportnum. Report(1)
// therefore has a spare second player that must not be sent, and Report(2) needs both.
LMCheatReportParam Report(int count) {
  LMCheatReportParam report;
  report.sceneid = 1001;
  report.reason1 = 3;
  report.roundid = "r-77";
  report.beportnum = count;
  report.zrnick = {"Bad Guy", "x&y"};
  report.zruin = {10002, 10003};
  report.zropenid = {"OPEN2", "OPEN3"};
  report.zraccount = {1, 2};
  return report;
}

// Sets up a signed-in player with fixed identity, key and clock, so that the request text can be
// predicted byte for byte. The key and the game id live in process-wide objects and are put back
// by the destructor.
class ComplainTest : public ::testing::Test {
protected:
  ComplainTest() {
    savedKey = NOVA::CNovaDataMgr::GetInstance()->m_strCheatReportSignKey;
    NOVA::CNovaDataMgr::GetInstance()->m_strCheatReportSignKey = kTestKey;
    kit.sdk().loginResult.dwUin = 10001;
    kit.sdk().loginResult.nAccountType = 1;
    kit.sdk().userInfo.dwClientType = 2;
    kit.sdk().userInfo.strPingoServiceUrl = "https://pingo.cgi.test";
    kit.sdk().userInfo.strNtServiceUrl = "https://nt.cgi.test";
    kit.facade().setOpenId("OPEN1");
    LMDataManager* store = LMDataManager::GetInstancePtr();
    savedGameId = store->getOuterGameData()->m_nGameID;
    store->getOuterGameData()->m_nGameID = 2000;
    // The blank is there to show the escaping: the request carries nick=Me%20Too.
    store->GetSelfPlayer()->m_szNickname = "Me Too";
    LMServersTime::getInstance()->setServersTime(kStamp);
    unit.reset(NLogic::MakeLogicUnit(CBehaviorComplain::kUnitName));
    // complain is a typed view of the object unit owns; it is null if the maker table built
    // another type, which the first test checks.
    complain = dynamic_cast<CBehaviorComplain*>(unit.get());
  }
  ~ComplainTest() override {
    NOVA::CNovaDataMgr::GetInstance()->m_strCheatReportSignKey = savedKey;
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
  }

  std::vector<std::string> cgiCalls() { return kit.sdk().log.StartingWith("SendCgiRequest"); }

  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  CBehaviorComplain* complain = nullptr;
  AnswerTap answers;
  std::string savedKey;
  int savedGameId = 0;
};

TEST_F(ComplainTest, RoundIdentityComesFromGameStartAndBothReplays) {
  ASSERT_NE(complain, nullptr);
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  struct Case {
    int id;
    int scene;
    std::string roundId;
    int length;
    int expectScene;
    const char* expectRound;
  };
  // The rows run in this order on the same round data: the fourth expects what the third left. The
  // third also shows the cut by length, as 7 characters of "round-3xyz" are "round-3".
  const Case kCases[] = {
      {101, 1001, "round-1", 7, 1001, "round-1"},
      {18, 1002, "round-2", 7, 1002, "round-2"},
      {43, 1003, "round-3xyz", 7, 1003, "round-3"},
      {101, 1004, "ignored", 0, 1003, "round-3"},             // no length: the old identity stays
      {101, 1005, std::string(64, 'z'), 300, 1005, nullptr},  // a length past the field is cut
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    GameSvr::TableMsg msg;
    std::memset(static_cast<void*>(&msg.stBody), 0, sizeof msg.stBody);
    // The three messages are different structs with the same field names, so one generic lambda
    // fills them. The copy stops at the size of szRoundID, while nRoundIDLen still states 300 in
    // the last row.
    auto fill = [&](auto& body) {
      body.iSceneID = c.scene;
      body.nRoundIDLen = static_cast<int16_t>(c.length);
      std::memcpy(body.szRoundID, c.roundId.data(), std::min(c.roundId.size(), sizeof body.szRoundID));
    };
    if (c.id == 101) fill(msg.stBody.stGameStart);
    if (c.id == 18) fill(msg.stBody.stReplay);
    if (c.id == 43) fill(msg.stBody.stWildReplay);
    LMEventParamGameMessage param;
    std::memcpy(param.body, &msg.stBody, sizeof msg.stBody);
    lmtest::LogCapture log;
    EXPECT_TRUE(unit->onEvent(1, c.id, &param)) << "offered on to the other units";
    EXPECT_EQ(round->m_nSceneID, c.expectScene);
    EXPECT_EQ(round->m_strRoundID, c.expectRound ? c.expectRound : std::string(64, 'z'));
    EXPECT_EQ(log.contains("round id str len is 0"), c.length == 0);
  }
  EXPECT_TRUE(unit->onEvent(1, 102, nullptr));
  EXPECT_TRUE(unit->onEvent(9, 100290, nullptr));
}

TEST_F(ComplainTest, SignedRequestsForOneAndTwoPlayers) {
  // The expected signature is built here from its plain text: the fields in this exact order, then
  // the key, as upper-case hex. A changed order or a renamed field gives another digest.
  const std::string sign =
      Md5Upper("accounttype=1&clienttype=2&gameid=2000&openid=OPEN1&stamp=" + std::to_string(kStamp) +
               "&quernname=ReportFlow&signkey=" + kTestKey);
  EXPECT_EQ(CBehaviorComplain::makeSign(1, 2, 2000, "OPEN1", kStamp, kTestKey), sign);
  EXPECT_NE(CBehaviorComplain::makeSign(1, 2, 2000, "OPEN1", kStamp, "another12key"), sign);
  const std::string head =
      "uin=10001&accounttype=1&gameid=2000&clienttype=2&openid=OPEN1&quernname=ReportFlow&"
      "sceneid=1001&reason1=3&roundid=r-77&nick=Me%20Too&stamp=" +
      std::to_string(kStamp) + "&beportnum=";
  const std::string url = "https://pingo.cgi.test/cgi-bin/CommonMobileCGI/Mobile_ClientReportQuErn";
  lmtest::LogCapture log;
  LMCheatReportParam one = Report(1);
  EXPECT_FALSE(unit->onEvent(9, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &one));
  LMCheatReportParam two = Report(2);
  // Scene and reason are not signed.
  two.sceneid = 1009;
  two.reason1 = -1;
  EXPECT_FALSE(unit->onEvent(9, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &two));
  std::string twoHead = head;
  // 22 is the length of "sceneid=1001&reason1=3"; only these two fields differ between the two
  // heads, and the calls below expect the same sign for both.
  twoHead.replace(twoHead.find("sceneid=1001&reason1=3"), 22, "sceneid=1009&reason1=-1");
  EXPECT_EQ(cgiCalls(), (std::vector<std::string>{
                            "SendCgiRequest(32784," + url + "," + head + "1&sign=" + sign +
                                "&zrnick0=Bad%20Guy&zruin0=10002&zropenid0=OPEN2&zraccount0=1,2,120,0)",
                            "SendCgiRequest(32784," + url + "," + twoHead + "2&sign=" + sign +
                                "&zrnick0=Bad%20Guy&zruin0=10002&zropenid0=OPEN2&zraccount0=1"
                                "&zrnick1=x%26y&zruin1=10003&zropenid1=OPEN3&zraccount1=2,2,120,0)",
                        }));
  EXPECT_FALSE(log.contains(kTestKey));
}

TEST_F(ComplainTest, AccountNumbersAboveTheSignedRangeTravelUnsigned) {
  LMCheatReportParam report = Report(1);
  // 3000000000 does not fit int32_t and is held as -1294967296; the request has to print the same
  // 32 bits as unsigned.
  report.zruin = {static_cast<int32_t>(3000000000u)};
  EXPECT_FALSE(unit->onEvent(9, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &report));
  ASSERT_EQ(cgiCalls().size(), 1u);
  EXPECT_NE(cgiCalls()[0].find("&zruin0=3000000000&"), std::string::npos) << cgiCalls()[0];
}

TEST_F(ComplainTest, ShortListsAreRefusedAndOtherParametersIgnored) {
  LMCheatReportParam report = Report(2);
  report.zropenid.pop_back();
  lmtest::LogCapture log;
  EXPECT_FALSE(unit->onEvent(9, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &report));
  LMFramework::LMEventParamBase other;
  // A parameter of the base type carries no report: the event passes without a request.
  EXPECT_FALSE(unit->onEvent(9, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &other));
  EXPECT_TRUE(cgiCalls().empty());
  EXPECT_TRUE(log.contains("cheat report refused"));
}

TEST_F(ComplainTest, AnswersReachTheUi) {
  struct Case {
    int transport;
    const char* text;
    const char* seen;
  };
  // A transport code other than 0 wins over the body: 7 is passed on although CgiResult is 5. With
  // transport 0 a result other than 0 is passed on without text; with result 0, CgiResult and
  // CgiRetStr are, and a missing one reads as 0 or empty. Numbers stay inside int and a fraction
  // does not fall to 0: 1e30 becomes 2147483647 and 0.5 becomes 1.
  const Case kCases[] = {
      {0, R"({"result":0,"CgiResult":5,"CgiRetStr":"thanks"})", "5 thanks"},
      {0, R"({"result":0})", "0 "},
      {0, R"({"result":3,"CgiRetStr":"ignored"})", "3 "},
      {28, "plain text", "28 "},
      {0, R"({"result":"0"})", "0 "},
      {7, R"({"CgiResult":5})", "7 "},
      {0, R"([1,2])", "0 "},
      {0, R"({"result":1e30})", "2147483647 "},
      {0, R"({"result":0.5})", "1 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    answers.seen.clear();
    kit.injectCgiReply(32784, 1, c.transport, c.text);
    EXPECT_EQ(answers.seen, (std::vector<std::string>{c.seen}));
  }
}

}  // namespace
