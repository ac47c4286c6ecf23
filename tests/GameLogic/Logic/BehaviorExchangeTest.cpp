// Exchanges over the kit's game service: the exchange, record, limits and activity requests as
// the SDK gets them, their replies through the message registry, the personal details uploaded
// and downloaded through web replies, and no personal detail in the log.
#include "GameLogic/Logic/BehaviorExchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Transaction/Fakes/CallLog.h"
#include "peers/PackedPara.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "ExchangeSamples.h"

namespace {

using NLogic::CBehaviorExchange;
using NLogic::ExchangeInformationReq;

// The events the exchange panels hear: "<id> r<result> [<text>] [b<flag>] [record]".
class ExchangeTap : public IEventHandler {
public:
  // Subscribes to seven ids. An event with another id leaves no line in heard, so an empty heard
  // says nothing about such events.
  ExchangeTap() {
    for (int id : {100397, 100398, 100396, 100326, 100589, 100612, 100613}) subscribeEvent(id, this, &ExchangeTap::on);
  }
  std::vector<std::string> heard;
  std::vector<int32_t> recordDest;  // the exchange record's destination item, while it lives

private:
  // A null parameter fails the dynamic_cast and leaves the bare id, which is how "100612" differs
  // from "100612 r0 reply". A parameter adds its result and, when there is one, its text: id
  // 100397 with nResult 5 and strParam1 "done" becomes "100397 r5 done".
  void on(int id, LMFramework::LMEventParam* param) {
    std::string line = std::to_string(id);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      line += " r" + std::to_string(base->nResult);
      if (!base->strParam1.empty()) line += " " + base->strParam1;
      if (id == 100589) line += base->bParam1 ? " b1" : " b0";
      // The cast is unchecked: the id alone says that pParam points at an ExchangeInformationRsp.
      // The item id is copied out during the call, so the test does not depend on how long the
      // record lives.
      if (id == 100397 && base->pParam != nullptr)
        recordDest.push_back(static_cast<const ExchangeInformationRsp*>(base->pParam)->iDestItemID);
      if ((id == 100612 || id == 100613) && base->pParam != nullptr) line += " reply";
    }
    heard.push_back(line);
  }
};

// Turns a sent body back into a message. It first puts a two-byte length in front, high byte first
// and counting itself: a body of 300 bytes gets the length 302, the bytes 0x01 0x2e. The result is
// null when Unpack fails, so callers assert on it before they read a field.
template <class M>
std::unique_ptr<M> ExchangeDecoded(const tablekit::KitService::SentMsg& sent) {
  const std::string bytes =
      std::string{static_cast<char>((sent.body.size() + 2) >> 8), static_cast<char>((sent.body.size() + 2) & 0xff)} +
      sent.body;
  auto message = std::make_unique<M>();
  // The size is passed as int16_t, so body and prefix together have to stay within 32767 bytes.
  if (message->Unpack(bytes.data(), static_cast<int16_t>(bytes.size())) != 0) return nullptr;
  return message;
}

// The unit works on data that outlives a test: the outer game data and the exchange data manager.
// The constructor therefore empties what an earlier test may have left before the unit enters. The
// destructor lets the unit leave first, then puts the game id back and clears details, limits and
// records.
class ExchangeTest : public ::testing::Test {
protected:
  ExchangeTest() {
    kit.sdk().loginResult.nAccountType = 1;
    kit.sdk().userInfo.strNtServiceUrl = "https://reg.cgi.test";
    kit.sdk().userInfo.strPingoServiceUrl = "https://reg.cgi.test";
    // With 77 here and 2000 in the stored game data, a test can tell which source a request takes
    // its game id from: the exchange carries 2000, the activity query 77.
    kit.sdk().userInfo.wGameId = 77;
    kit.facade().setOpenId("OPEN-ID");
    savedGameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = 2000;
    data()->setPersonInfor(PersonInformation());
    data()->m_strCfgTransparent.clear();
    data()->m_mapExchangeLimit.clear();
    data()->clearExchangeRecord();
    unit.onEnter();
  }
  ~ExchangeTest() override {
    unit.onExit();
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
    data()->setPersonInfor(PersonInformation());
    data()->m_mapExchangeLimit.clear();
    data()->clearExchangeRecord();
  }
  static LMExchangeDataManager* data() { return LMExchangeDataManager::getInstancePtr(); }
  // Returns copies in sending order, so a result stays usable after the SDK's list grows or is
  // cleared.
  std::vector<tablekit::KitService::SentMsg> sent(uint16_t id) {
    std::vector<tablekit::KitService::SentMsg> out;
    for (const auto& msg : kit.sdk().msgs)
      if (msg.id == id) out.push_back(msg);
    return out;
  }
  // The event carries a bare pointer to the caller's request, and param itself is a local. The
  // unit has to take what it needs before SendEvent returns.
  void exchange(ExchangeInformationReq& req) {
    LMFramework::LMEventParamBase param;
    param.pParam = &req;
    CEventManager::GetInstancePtr()->SendEvent(100323, &param);
  }
  static ExchangeInformationReq Request(const std::string& pingo) { return exchangesamples::Order(pingo); }

  // Members are built in this order, so tap already listens when the constructor body calls
  // onEnter. They are destroyed in reverse, so the kit is still there when the unit goes.
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  CBehaviorExchange unit;
  ExchangeTap tap;
  int savedGameId = 0;
};

TEST_F(ExchangeTest, AnExchangeCarriesTheWinnersDetailsCutToTheirFieldsAndNoneReachesTheLog) {
  data()->setPersonInfor(exchangesamples::Winner());
  // The capture starts before the exchange, so lines logged while the request is built are
  // searched too.
  lmtest::LogCapture capture;
  ExchangeInformationReq req = Request("4294967295");
  exchange(req);
  const auto msgs = sent(16084);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].service, 154);
  EXPECT_EQ(msgs[0].timeoutMs, 8000);
  const auto msg = ExchangeDecoded<ItemExchangeMsgPara::CRequestItemExchange>(msgs[0]);
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->stUserInfo.iGameID, 2000);
  EXPECT_EQ(std::string(msg->stUserInfo.szOpenId, static_cast<size_t>(msg->stUserInfo.nOpenIdLen)), "OPEN-ID");
  EXPECT_EQ(msg->iExchangeID, 7);
  EXPECT_EQ(msg->iSourceItemNum, 3);
  EXPECT_EQ(msg->iSourceItemID, 40000020);
  EXPECT_EQ(msg->iDestItemNum, 1);
  EXPECT_EQ(msg->iDestItemID, 50000001);
  // Strings in the message go by their length field, not by a terminator. The phone is compared
  // with the request's and the ID number with the stored winner's, both cut to 20 characters;
  // substr leaves a shorter text whole.
  EXPECT_EQ(std::string(msg->szPhoneNum, static_cast<size_t>(msg->nPhoneNumLen)), req.strPhone.substr(0, 20));
  EXPECT_EQ(std::string(msg->szIDCard, static_cast<size_t>(msg->nIDCardLen)),
            exchangesamples::Winner().idCardNo.substr(0, 20));
  // This is the largest unsigned 32-bit value, so a conversion limited to the signed range could
  // not produce it.
  EXPECT_EQ(msg->dwPingoNum, 4294967295u);
  EXPECT_EQ(msg->nNickNameLen, 0);
  EXPECT_EQ(std::string(msg->stReqInfo.szOpenId, static_cast<size_t>(msg->stReqInfo.nOpenIdLen)), "OPEN-ID");
  EXPECT_EQ(kit.sdk().log.StartingWith("StartMonitor("), (std::vector<std::string>{"StartMonitor(20000,20010,)"}));
  const std::string log = capture.allText();
  for (const std::string& secret : {std::string("13900000000"), std::string("ID1234567890"), std::string("4294967295")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  // This line must be in the capture; without the check, the searches above would also succeed on
  // a log that caught nothing.
  EXPECT_TRUE(capture.contains("exId = 7,src = 40000020 | 3, dst = 50000001 | 1"));
}

TEST_F(ExchangeTest, AMessengerNumberThatIsNotA32BitDecimalRefusesTheExchange) {
  struct Case {
    const char* pingo;
    bool sent;
  };
  // The empty text is allowed. 4294967295 still fits 32 bits, 4294967296 is one too many, and
  // 12345678901 has eleven digits. The last three hold a letter, a minus sign and a leading space;
  // strtoul would stop early, wrap or skip there and still return a number, so strtoul alone could
  // not give these results.
  const Case kCases[] = {
      {"", true},      {"0", true},   {"4294967295", true}, {"4294967296", false}, {"12345678901", false},
      {"12a4", false}, {"-5", false}, {" 12", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pingo);
    // Messages and heard events pile up over the cases, so both are emptied first; otherwise the
    // count and the event list would include earlier cases.
    kit.sdk().msgs.clear();
    tap.heard.clear();
    ExchangeInformationReq req = Request(c.pingo);
    exchange(req);
    EXPECT_EQ(sent(16084).size(), c.sent ? 1u : 0u);
    // A refusal is reported at once as result -1 on 100397, the event that also brings the
    // server's reply. An exchange that was sent stays silent until that reply.
    EXPECT_EQ(tap.heard, c.sent ? std::vector<std::string>{} : std::vector<std::string>{"100397 r-1"});
  }
}

TEST_F(ExchangeTest, TheExchangeReplyRefreshesItemsReportsTheMonitorAndAsksForTheLimits) {
  // The text kept from a limits reply is echoed in the next limits request; it is preset here so
  // that it can be recognised below.
  data()->m_strCfgTransparent = "keep";
  auto reply = exchangesamples::Accepted();
  kit.injectServerMsg(16084, peers::PackedPara(*reply, {false}));
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100397 r0 done"}));
  EXPECT_EQ(tap.recordDest, (std::vector<int32_t>{50000001}));
  // No exchange was requested in this test, so the ids in the report have to come from the reply
  // itself. The pair 20000,20010 is the one the monitor is started with when an exchange goes out.
  EXPECT_EQ(kit.sdk().log.StartingWith("ReportMonitorFormat("),
            (std::vector<std::string>{"ReportMonitorFormat(20000,20010,0,,iExchangeID=7&iDestItemID=50000001)"}));
  // The test did not ask for the limits: the accepted reply alone makes the unit send this
  // request.
  const auto cfg = sent(17034);
  ASSERT_EQ(cfg.size(), 1u);
  EXPECT_EQ(cfg[0].service, 154);
  const auto request = ExchangeDecoded<ItemExchangeMsgPara::CRequestFetchExchangeCfg>(cfg[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(std::string(request->stUserInfo.szTransparent, static_cast<size_t>(request->stUserInfo.nTransLen)), "keep");

  // A refused exchange carries no record; a failed transaction its result, nothing more.
  tap.heard.clear();
  // The same message is packed again with another result. Its other fields stay those of the
  // accepted exchange, so the missing record follows from nResultID alone.
  reply->nResultID = 5;
  kit.injectServerMsg(16084, peers::PackedPara(*reply, {false}));
  kit.injectServerFailure(16084, 110);
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100397 r5 done", "100397 r110"}));
  EXPECT_EQ(tap.recordDest.size(), 1u);
  EXPECT_EQ(kit.sdk().log.StartingWith("ReportMonitorFormat(").size(), 2u) << "only arrived replies are reported";
}

// A page is asked for by its first and last index, both included, so 20 to 29 are ten records. The
// reply replaces the stored page, and the stored indexes count from the start of the whole list.
TEST_F(ExchangeTest, RecordRepliesReplaceTheRecordsWithAbsoluteIndexes) {
  LMFramework::LMEventParamBase ask;
  ask.nParam1 = 20;
  ask.nParam2 = 29;
  CEventManager::GetInstancePtr()->SendEvent(100324, &ask);
  CEventManager::GetInstancePtr()->SendEvent(100324, nullptr);
  const auto asked = sent(16085);
  ASSERT_EQ(asked.size(), 1u) << "none without a parameter";
  EXPECT_EQ(asked[0].service, 160);
  const auto request = ExchangeDecoded<ItemExchangeMsgPara::CRequestFetchExchangeRecord>(asked[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iFrom, 20);
  EXPECT_EQ(request->iTo, 29);

  auto reply = exchangesamples::RecordPage();
  kit.injectServerMsg(16085, peers::PackedPara(*reply, {false}));
  ASSERT_EQ(data()->m_vecExchangeRecord.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // The place in the page becomes a place in the whole list by adding the page's first index:
    // entry 3 of the page from 20 gets index 23.
    EXPECT_EQ(data()->m_vecExchangeRecord[i]->nDataIndex, 20 + i);
    EXPECT_EQ(data()->m_vecExchangeRecord[i]->strExchanger, "winner " + std::to_string(i));
    EXPECT_EQ(data()->m_vecExchangeRecord[i]->strGiftName, "prize");
    EXPECT_EQ(data()->m_vecExchangeRecord[i]->unExchangeTime, 1000u + static_cast<uint32_t>(i));
  }
  // The total counts the whole list, while the vector holds just the ten records of this page.
  EXPECT_EQ(data()->m_nTotalExchangeRecord, 42);
  EXPECT_EQ(data()->m_nExchangeStart, 20);
  EXPECT_EQ(data()->m_nExchangeTo, 29);

  // The refused message still carries records, so the result has to be looked at before the stored
  // ones are touched.
  reply->nResultID = 3;
  kit.injectServerMsg(16085, peers::PackedPara(*reply, {false}));
  kit.injectServerFailure(16085, 110);
  EXPECT_EQ(data()->m_vecExchangeRecord.size(), 10u) << "a refused page keeps the records";
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100398 r0", "100398 r3", "100398 r110"}));
}

TEST_F(ExchangeTest, TheLimitsReplyKeepsEachDynamicPartAndSaysWhetherOneCame) {
  auto reply = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeCfg>();
  reply->nResultID = 0;
  reply->set_szTransparent("next", 4);
  reply->nCfgNum = 2;
  reply->astExchangeCfg[0].iExchangeID = 7;
  // The dynamic part is a counted array. A count of 1 stores limits for exchange 7, while the
  // count 0 of exchange 8 makes no entry, so hasExchangeLimit can tell missing limits from limits
  // that are zero.
  reply->astExchangeCfg[0].nDynamicCfgNum = 1;
  auto& limit = reply->astExchangeCfg[0].stDynamicCfg[0];
  limit.iLimitRemain = 5;
  limit.iLimitTotal = 50;
  limit.iPersonRemain = 1;
  limit.iPersonTotal = 2;
  limit.iPersonDuration = 86400;
  limit.iLimitDuration = 604800;
  limit.nReserveNum = 1;
  limit.Reserve[0] = 9;
  reply->astExchangeCfg[1].iExchangeID = 8;
  reply->astExchangeCfg[1].nDynamicCfgNum = 0;
  kit.injectServerMsg(17034, peers::PackedPara(*reply, {false}));
  EXPECT_EQ(data()->m_strCfgTransparent, "next");
  ASSERT_TRUE(data()->hasExchangeLimit(7));
  EXPECT_FALSE(data()->hasExchangeLimit(8));
  const ExchangeDynamicLimit kept = data()->getExchangeLimit(7);
  EXPECT_EQ(kept.iLeftNum, 5);
  EXPECT_EQ(kept.iTotalNum, 50);
  EXPECT_EQ(kept.iMyLeftNum, 1);
  EXPECT_EQ(kept.iMyTotalNum, 2);
  // aiReserved is filled by position: the person duration, the limit duration, the count of
  // reserved values and, from index 3, the values. Code that reads the array relies on this order.
  EXPECT_EQ(kept.aiReserved[0], 86400);
  EXPECT_EQ(kept.aiReserved[1], 604800);
  EXPECT_EQ(kept.aiReserved[2], 1) << "the reserved count, then the reserved values";
  EXPECT_EQ(kept.aiReserved[3], 9);

  reply->nCfgNum = 1;
  reply->astExchangeCfg[0].nDynamicCfgNum = 0;
  kit.injectServerMsg(17034, peers::PackedPara(*reply, {false}));
  // An exchange or record reply passes a refusal on with its result; a refused limits reply posts
  // no event, so the list below has two entries for three replies.
  reply->nResultID = 4;
  kit.injectServerMsg(17034, peers::PackedPara(*reply, {false}));
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100589 r0 b1", "100589 r0 b0"})) << "a refused reply: nothing";
}

TEST_F(ExchangeTest, ActivityExchangesPassTheirRepliesOrTheirFailure) {
  unit.reqFetchActivityItemExchangeInfo({11, 12, 13});
  unit.reqActivityItemExchange(12);
  const auto info = sent(17074);
  const auto act = sent(17075);
  ASSERT_EQ(info.size(), 1u);
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(info[0].service, 160);
  EXPECT_EQ(act[0].service, 160);
  const auto infoReq = ExchangeDecoded<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoReq>(info[0]);
  ASSERT_NE(infoReq, nullptr);
  EXPECT_EQ(infoReq->stUserInfo.iGameID, 77) << "the SDK's game id";
  // Asserted rather than expected, because reading ExchangeID[2] makes sense only with three ids
  // in the message.
  ASSERT_EQ(infoReq->nExchangeIDNum, 3);
  EXPECT_EQ(infoReq->ExchangeID[2], 13);
  const auto actReq = ExchangeDecoded<ItemExchangeMsgPara::CActivityItemExchangeReq>(act[0]);
  ASSERT_NE(actReq, nullptr);
  EXPECT_EQ(actReq->iExchangeID, 12);
  EXPECT_EQ(std::string(actReq->stReqExchangeDiamondInfo.szOpenId,
                        static_cast<size_t>(actReq->stReqExchangeDiamondInfo.nOpenIdLen)),
            "OPEN-ID");

  auto infoRsp = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>();
  auto actRsp = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeRsp>();
  kit.injectServerMsg(17074, peers::PackedPara(*infoRsp, {false}));
  kit.injectServerMsg(17075, peers::PackedPara(*actRsp, {false}));
  kit.injectServerFailure(17074, 110);
  kit.injectServerFailure(17075, 110);
  // Failures are posted without a parameter, so that the panels stop waiting.
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100612 r0 reply", "100613 r0 reply", "100612", "100613"}));
}

TEST_F(ExchangeTest, TheDetailsUploadAsBase64JsonAndAnOversizeUploadIsRefused) {
  data()->setPersonInfor(exchangesamples::Winner());
  const std::string json = exchangesamples::kWinnerJson;
  EXPECT_EQ(CBehaviorExchange::makePersonInfoJson(exchangesamples::Winner()), json);
  lmtest::LogCapture capture;
  CEventManager::GetInstancePtr()->SendEvent(100322, nullptr);
  // The JSON is turned into Base64 and then URL-encoded, because +, / and = have a meaning of
  // their own in a form body. The request number 32782 comes back with the answer and leads it to
  // the upload handler.
  EXPECT_EQ(
      kit.sdk().log.StartingWith("SendCgiRequest("),
      (std::vector<std::string>{sdktest::CallText(
          "SendCgiRequest", 32782, "https://reg.cgi.test/cgi-bin/CommonMobileCGI/Mobile_LarkKRL_Activity_RegisterInfo",
          "cmd=102&info=" + StringUtil::urlEncode(exchangesamples::Base64Of(json)), 2, 120, 0)}));
  EXPECT_EQ(capture.allText().find("Lee"), std::string::npos);

  struct Case {
    int success, code;
    std::string body;
    int result;
  };
  // An answer nested past the limit is refused unparsed: its transfer status is the result.
  const Case kCases[] = {{1, 200, R"({"result":0})", 0},
                         {1, 200, R"({"result":12})", 12},
                         {0, 503, "busy", 503},
                         {1, 200, R"({"result":7,"x":)" + exchangesamples::NestedArrays(100000) + "}", 200}};
  // After a successful transfer the answer's own result is reported, so 12 gives r12. A failed
  // transfer reports its code instead, here 503.
  for (const Case& c : kCases) kit.injectCgiReply(32782, c.success, c.code, c.body);
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100396 r0", "100396 r12", "100396 r503", "100396 r200"}));
  EXPECT_EQ(capture.count("the upload answer is refused: it nests deeper than the limit"), 1u);

  // Details whose Base64 text passes 2047 characters are not sent at all.
  tap.heard.clear();
  // The first upload is still in the call log; unless it is cleared, the check for no call would
  // fail.
  kit.sdk().log.calls.clear();
  PersonInformation big = exchangesamples::Winner();
  // The address is enough by itself: Base64 makes 4 characters from 3 bytes, rounded up, so 1600
  // letters become 534 groups or 2136 characters, above 2047 before the other fields count.
  big.address.assign(1600, 'a');
  data()->setPersonInfor(big);
  CEventManager::GetInstancePtr()->SendEvent(100322, nullptr);
  EXPECT_TRUE(kit.sdk().log.StartingWith("SendCgiRequest(").empty());
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100396 r-1"}));
}

TEST_F(ExchangeTest, DownloadedDetailsReplaceTheStoredOnesOnlyWhenTheServiceHasThem) {
  // The download puts its command into the address and sends an empty body, while the upload sends
  // a form body.
  unit.reqDownloadPersonalInformation();
  EXPECT_EQ(kit.sdk()
                .log
                .StartingWith("SendCgiRequest(32783,https://reg.cgi.test/cgi-bin/CommonMobileCGI/"
                              "Mobile_LarkKRL_Activity_RegisterInfo?cmd=101,,2,120,0)")
                .size(),
            1u);
  data()->setPersonInfor(PersonInformation());
  // The cases share one store without a reset, so their order matters: stored tells what the store
  // holds after a case, which may come from an earlier one.
  for (const exchangesamples::DownloadCase& c : exchangesamples::DownloadCases()) {
    SCOPED_TRACE(c.what);
    tap.heard.clear();
    kit.injectCgiReply(32783, 1, 200, c.body);
    EXPECT_EQ(tap.heard, c.event ? std::vector<std::string>{"100326"} : std::vector<std::string>{});
    EXPECT_EQ(data()->getPersonInfor().bSave, c.stored);
  }
  const PersonInformation got = data()->getPersonInfor();
  EXPECT_EQ(got.name, "Ann \"Lee\"");
  EXPECT_EQ(got.idCardNo, exchangesamples::Winner().idCardNo);
  EXPECT_EQ(got.phoneNum, "13800000000");
  EXPECT_EQ(got.pingo, "12345");
  EXPECT_EQ(got.zipCode, "100000");
  EXPECT_EQ(got.address, "1 Road");
  EXPECT_TRUE(got.EMail.empty());

  kit.sdk().log.calls.clear();
  // The second call sends no request because the details are there. EMail is empty at this point,
  // so it does not count towards completeness.
  unit.reqDownloadPersonalInformation();
  EXPECT_TRUE(kit.sdk().log.StartingWith("SendCgiRequest(").empty()) << "saved and complete";
}

}  // namespace
