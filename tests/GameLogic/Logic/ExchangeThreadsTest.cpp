// Exchanges over the real road: the exchange, record and limit requests reach the loopback
// directory through the game service and the SDK, its answers come back to the exchange unit,
// the exchange's monitor record reaches the report server, and the winner's personal details
// go up to and come down from the register-info web service at the HTTPS peer. No personal
// detail reaches the log on the way.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/sdk/ReportMsgPara/ReportMsgPara.h"
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"
#include "support/LobbyWorld.h"
#include "ExchangeSamples.h"

namespace {

using NLogic::CBehaviorExchange;
using NLogic::ExchangeInformationReq;

// The exchange record that 100397 carries by address, read while the event is dispatched.
class ExchangeRecordTap : public IEventHandler {
public:
  // Built before the first exchange is asked for, the tap also hears the 100397 of the refused
  // one; that event leaves no entry, so the first test expects a single record.
  ExchangeRecordTap() { subscribeEvent(100397, this, &ExchangeRecordTap::on); }
  std::vector<std::string> records;  // "<item id> <count> <text>" per carried record

private:
  // Copies the fields into text while the handler runs, because the parameter holds just an
  // address and the test compares later. A missing parameter, one of another type or a null
  // address adds nothing. The cast from the raw address is unchecked, so the sender must have put
  // an ExchangeInformationRsp there. Item 50000001, count 2 and text "done" become "50000001 2
  // done".
  void on(int, LMFramework::LMEventParam* param) {
    const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(param);
    if (base == nullptr || base->pParam == nullptr) return;
    const auto* info = static_cast<const ExchangeInformationRsp*>(base->pParam);
    records.push_back(std::to_string(info->iDestItemID) + " " + std::to_string(info->iDestItemNum) + " " +
                      info->strDesc);
  }
};

using exchangesamples::Base64Of;
using exchangesamples::Winner;

// Runs the exchange unit in a logged-in world. The data store is reached through a static instance
// pointer and outlives a single test, so it is emptied on both sides of the test body.
class ExchangeWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    exchange = Unit<CBehaviorExchange>();
    // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use this
    // pointer without checking it.
    ASSERT_NE(exchange, nullptr);
    ClearStore();
    local.listen({100396, 100397, 100398, 100326, 100589, 100612, 100613});
  }
  // Undoes what a test left in shared data before the base class takes the world down. Erasing the
  // monitor's report setting does nothing after tests that did not add it.
  void TearDown() override {
    ClearStore();
    Data()->m_dataReport.events.erase(CBehaviorExchange::kMonitorKind);
    LobbyWorld::TearDown();
  }
  static LMExchangeDataManager* store() { return LMExchangeDataManager::getInstancePtr(); }
  // Puts back an empty person, an empty transparent text, no limits and no records. The person
  // matters most to the download test: details already saved would keep the unit from asking the
  // service.
  static void ClearStore() {
    store()->setPersonInfor(PersonInformation());
    store()->m_strCfgTransparent.clear();
    store()->m_mapExchangeLimit.clear();
    store()->clearExchangeRecord();
  }
  // Raises the event as a panel would. The parameter stays with the caller, and the tests pass a
  // stack object or null.
  static void Ask(int eventId, LMFramework::LMEventParamBase* param) {
    CEventManager::GetInstancePtr()->SendEvent(eventId, param);
  }
  // Counts are totals since listening began, not since the last call, so a test waiting for a
  // second event passes 2. More events than asked for also satisfy it; where the exact number
  // matters, a test compares sizes itself.
  bool HeardCount(int id, size_t count) {
    return RunUntil([&] { return local.Heard(id).size() >= count; });
  }

  // The monitor's records the report server received, each batch inflated into its lines.
  std::vector<std::string> ReportedRecords() const {
    // Rebuilt from all requests on each call, so it can be polled while further batches arrive.
    std::vector<std::string> lines;
    for (const peers::PeerPacket& r : report.Requests()) {
      if (r.msgId != NOVA::CMonitorTransaction::kReportMsgId) continue;
      ReportMsgPara::CReqReportQuernPara para;
      // A packet that fails to unpack or is not compressed is passed over without an error; its
      // records would show up as missing in the caller's wait.
      if (para.Unpack(r.para.data(), static_cast<int16_t>(r.para.size())) != 0 || para.nZipFlag != 1) continue;
      // The size goes in as the buffer's capacity and comes back as the inflated length, hence the
      // resize below. A batch inflating to more than 64 KiB makes uncompress fail and is skipped.
      std::string text(64 * 1024, '\0');
      uLongf size = text.size();
      if (uncompress(reinterpret_cast<Bytef*>(&text[0]), &size, reinterpret_cast<const Bytef*>(para.szData),
                     static_cast<uLong>(para.nDataLen)) != Z_OK)
        continue;
      text.resize(size);
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }

  CBehaviorExchange* exchange = nullptr;
};

// Keeps empty fields between separators so that positions hold, but drops an empty one after a
// final separator: "a||b|" gives "a", "", "b".
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields;
  std::istringstream in(record);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  return fields;
}

TEST_F(ExchangeWorldTest, AnExchangeReachesTheWarehouseAndItsReplyRefreshesItemsReportsAndAsksForTheLimits) {
  // The order carries no identity number; the one expected in the request further down is taken
  // from these stored details, so they must be in place before the exchange is asked for.
  store()->setPersonInfor(Winner());
  // Goes out in the limits request and is then replaced by the "next" of its reply; both are
  // checked below.
  store()->m_strCfgTransparent = "keep";
  // The exchange's monitor record is sent at once.
  NOVA::ReportItem immediate;
  immediate.bImmediate = 1;
  Data()->m_dataReport.events[CBehaviorExchange::kMonitorKind] = immediate;
  ExchangeRecordTap records;

  // Both answers are set before anything is asked, since the exchange's reply sets off the limits
  // request without another call from the test.
  Answer(CBehaviorExchange::kExchangeMsgId, *exchangesamples::Accepted());
  auto limits = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeCfg>();
  limits->nResultID = 0;
  limits->set_szTransparent("next", 4);
  Answer(CBehaviorExchange::kConfigMsgId, *limits);

  // A messenger number past 32 bits is refused before anything is sent.
  ExchangeInformationReq req = exchangesamples::Order("4294967296");
  LMFramework::LMEventParamBase ask;
  // Holds the address of the order, so changing the order's text below changes what the second Ask
  // sends.
  ask.pParam = &req;
  Ask(100323, &ask);
  // Checked without waiting: the refusal has been heard by the time Ask returns. 4294967296 is
  // 2^32, one more than an unsigned 32-bit number can hold.
  ASSERT_EQ(local.Heard(100397).size(), 1u);
  EXPECT_EQ(local.Heard(100397)[0].result, -1);

  // 2^32 - 1, the largest number that fits, so the two asks cover both sides of the limit.
  req.strPingo = "4294967295";
  Ask(100323, &ask);
  // Two, because the refusal already counted as the first.
  ASSERT_TRUE(HeardCount(100397, 2));
  ASSERT_TRUE(HeardCount(100589, 1)) << "the limits asked for after the reply";
  ASSERT_TRUE(RunUntil([&] { return !Sent(NLogic::CBehaviorItem::kQueryItemsMsgId).empty(); }))
      << "the items asked for again";

  const auto sent = Sent(CBehaviorExchange::kExchangeMsgId);
  ASSERT_EQ(sent.size(), 1u) << "only the accepted exchange reached the directory";
  EXPECT_EQ(sent[0].service, CBehaviorExchange::kWarehouseService);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto msg = Decode<ItemExchangeMsgPara::CRequestItemExchange>(sent[0]);
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->iExchangeID, 7);
  EXPECT_EQ(msg->iSourceItemNum, 3);
  EXPECT_EQ(msg->iSourceItemID, 40000020);
  EXPECT_EQ(msg->iDestItemNum, 1);
  EXPECT_EQ(msg->iDestItemID, 50000001);
  // The 24-character phone arrives as its first 20, "13900000000123456789"; the 25-character
  // identity number is cut to 20 in the same way.
  EXPECT_EQ(std::string(msg->szPhoneNum, static_cast<size_t>(msg->nPhoneNumLen)), req.strPhone.substr(0, 20));
  EXPECT_EQ(std::string(msg->szIDCard, static_cast<size_t>(msg->nIDCardLen)), Winner().idCardNo.substr(0, 20));
  EXPECT_EQ(msg->dwPingoNum, 4294967295u);
  EXPECT_EQ(std::string(msg->stUserInfo.szOpenId, static_cast<size_t>(msg->stUserInfo.nOpenIdLen)), lobbytest::kOpenId);
  EXPECT_EQ(msg->stUserInfo.iGameID, nettest::kGameId);

  const auto told = local.Heard(100397)[1];
  EXPECT_EQ(told.result, 0);
  EXPECT_EQ(told.param.strParam1, "done");
  // The count 2 is the reply's; the order asked for 1.
  EXPECT_EQ(records.records, (std::vector<std::string>{"50000001 2 done"}));

  const auto cfg = Sent(CBehaviorExchange::kConfigMsgId);
  ASSERT_EQ(cfg.size(), 1u);
  EXPECT_EQ(cfg[0].service, CBehaviorExchange::kWarehouseService);
  const auto cfgReq = Decode<ItemExchangeMsgPara::CRequestFetchExchangeCfg>(cfg[0]);
  ASSERT_NE(cfgReq, nullptr);
  EXPECT_EQ(std::string(cfgReq->stUserInfo.szTransparent, static_cast<size_t>(cfgReq->stUserInfo.nTransLen)), "keep");
  EXPECT_EQ(store()->m_strCfgTransparent, "next");
  EXPECT_FALSE(local.Heard(100589)[0].param.bParam1) << "no dynamic part came";

  // The monitor's record of the exchange, at the report server.
  std::vector<std::string> fields;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& record : ReportedRecords()) {
      const auto f = Fields(record);
      // The size is tested first so that fields 6 and 7 exist. The result stays empty until a
      // record matches, which keeps the wait going.
      if (f.size() > 8 && f[6] == "20000" && f[7] == "20010") fields = f;
    }
    return !fields.empty();
  })) << "the exchange's monitor record never reached the report server";
  ASSERT_GT(fields.size(), 15u);
  EXPECT_EQ(fields[11], "0") << "the reply's result";
  // Looked up by value, so this check does not depend on the field's position, unlike the result
  // at 11.
  EXPECT_NE(std::find(fields.begin(), fields.end(), "iExchangeID=7&iDestItemID=50000001"), fields.end())
      << ::testing::PrintToString(fields);

  const std::string log = capture.allText();
  // These are leading pieces of the phone and identity number, so a log line holding the values
  // cut to 20 characters would be caught as well.
  for (const std::string& personal :
       {std::string("13900000000"), std::string("ID1234567890"), std::string("4294967295"), std::string("Lee")})
    EXPECT_EQ(log.find(personal), std::string::npos) << personal;
}

TEST_F(ExchangeWorldTest, RecordPagesAndLimitsComeFromTheDirectory) {
  auto page = exchangesamples::RecordPage();
  Answer(CBehaviorExchange::kRecordMsgId, *page);
  LMFramework::LMEventParamBase ask;
  ask.nParam1 = 20;
  ask.nParam2 = 29;
  Ask(100324, &ask);
  ASSERT_TRUE(HeardCount(100398, 1));
  EXPECT_EQ(local.Heard(100398)[0].result, 0);
  const auto asked = Sent(CBehaviorExchange::kRecordMsgId);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].service, CBehaviorExchange::kInfoService);
  const auto request = Decode<ItemExchangeMsgPara::CRequestFetchExchangeRecord>(asked[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iFrom, 20);
  EXPECT_EQ(request->iTo, 29);
  ASSERT_EQ(store()->m_vecExchangeRecord.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // The index is counted from the page's start: entry 0 is record 20 and entry 9 is record 29.
    EXPECT_EQ(store()->m_vecExchangeRecord[i]->nDataIndex, 20 + i);
    EXPECT_EQ(store()->m_vecExchangeRecord[i]->strExchanger, "winner " + std::to_string(i));
    EXPECT_EQ(store()->m_vecExchangeRecord[i]->unExchangeTime, 1000u + static_cast<uint32_t>(i));
  }
  // The total is that of the whole list, 42, not the 10 records of this page.
  EXPECT_EQ(store()->m_nTotalExchangeRecord, 42);

  // The limits: one exchange with its dynamic part, one without; then a reply with none.
  auto limits = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeCfg>();
  limits->nResultID = 0;
  limits->nCfgNum = 2;
  limits->astExchangeCfg[0].iExchangeID = 7;
  limits->astExchangeCfg[0].nDynamicCfgNum = 1;
  limits->astExchangeCfg[0].stDynamicCfg[0].iLimitRemain = 5;
  limits->astExchangeCfg[0].stDynamicCfg[0].iLimitTotal = 50;
  limits->astExchangeCfg[1].iExchangeID = 8;
  Answer(CBehaviorExchange::kConfigMsgId, *limits);
  exchange->reqFetchExchangeCfg();
  ASSERT_TRUE(HeardCount(100589, 1));
  EXPECT_TRUE(local.Heard(100589)[0].param.bParam1);
  // Fatal if missing, so the limit of exchange 7 is read below only once it is known to be there.
  ASSERT_TRUE(store()->hasExchangeLimit(7));
  EXPECT_FALSE(store()->hasExchangeLimit(8));
  EXPECT_EQ(store()->getExchangeLimit(7).iLeftNum, 5);
  EXPECT_EQ(store()->getExchangeLimit(7).iTotalNum, 50);

  // The same object is reused: its old numbers 5 and 50 stay in the array, but a dynamic count of
  // 0 takes them out of the reply.
  limits->nCfgNum = 1;
  limits->astExchangeCfg[0].nDynamicCfgNum = 0;
  Answer(CBehaviorExchange::kConfigMsgId, *limits);
  exchange->reqFetchExchangeCfg();
  ASSERT_TRUE(HeardCount(100589, 2));
  EXPECT_FALSE(local.Heard(100589)[1].param.bParam1);
  EXPECT_EQ(Sent(CBehaviorExchange::kConfigMsgId).size(), 2u);
}

TEST_F(ExchangeWorldTest, ActivityExchangesCarryTheirRepliesByAddress) {
  auto info = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>();
  auto act = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeRsp>();
  Answer(CBehaviorExchange::kActivityInfoMsgId, *info);
  Answer(CBehaviorExchange::kActivityExchangeMsgId, *act);
  // Both requests go out before either reply is awaited, so the two waits below do not rely on
  // which reply comes first.
  exchange->reqFetchActivityItemExchangeInfo({11, 12, 13});
  exchange->reqActivityItemExchange(12);
  ASSERT_TRUE(HeardCount(100612, 1));
  ASSERT_TRUE(HeardCount(100613, 1));
  EXPECT_TRUE(local.Heard(100612)[0].hasParam);
  // The recorded address is compared with null and not followed, since dispatch is over by now and
  // the reply may be gone.
  EXPECT_NE(local.Heard(100612)[0].param.pParam, nullptr) << "the reply object travelled with the event";
  EXPECT_NE(local.Heard(100613)[0].param.pParam, nullptr);
  const auto infoSent = Sent(CBehaviorExchange::kActivityInfoMsgId);
  const auto actSent = Sent(CBehaviorExchange::kActivityExchangeMsgId);
  ASSERT_EQ(infoSent.size(), 1u);
  ASSERT_EQ(actSent.size(), 1u);
  EXPECT_EQ(infoSent[0].service, CBehaviorExchange::kInfoService);
  EXPECT_EQ(actSent[0].service, CBehaviorExchange::kInfoService);
  const auto infoReq = Decode<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoReq>(infoSent[0]);
  ASSERT_NE(infoReq, nullptr);
  ASSERT_EQ(infoReq->nExchangeIDNum, 3);
  EXPECT_EQ(infoReq->ExchangeID[0], 11);
  EXPECT_EQ(infoReq->ExchangeID[2], 13);
  const auto actReq = Decode<ItemExchangeMsgPara::CActivityItemExchangeReq>(actSent[0]);
  ASSERT_NE(actReq, nullptr);
  EXPECT_EQ(actReq->iExchangeID, 12);
}

TEST_F(ExchangeWorldTest, TheDetailsGoUpAsBase64JsonAndTheServiceAnswerReachesThePanel) {
  store()->setPersonInfor(Winner());
  const std::string path = WebPath(CBehaviorExchange::kRegisterInfoPath, false);
  const std::string json = exchangesamples::kWinnerJson;
  struct Case {
    int status;
    std::string body;
    int result;
  };
  // With status 200 the panel gets the number in the body, 0 or 12; with 503 and a body that is
  // not JSON it gets the status itself.
  const Case kCases[] = {{200, R"({"result":0})", 0}, {200, R"({"result":12})", 12}, {503, "busy", 503}};
  size_t heard = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.body);
    web.SetAnswer(path, c.status, c.body);
    Ask(100322, nullptr);
    // The counter goes up once per case and then also serves as the expected number of requests,
    // one for each answer heard.
    ASSERT_TRUE(HeardCount(100396, ++heard));
    EXPECT_EQ(local.Heard(100396).back().result, c.result);
    ASSERT_EQ(web.Requests().size(), heard);
    EXPECT_EQ(web.Requests().back().line, "POST " + path + " HTTP/1.1");
    // Base64 text may hold '+', '/' and '=', which have meanings of their own in a form body, so
    // it is URL-encoded.
    EXPECT_EQ(web.Requests().back().body, "cmd=102&info=" + StringUtil::urlEncode(Base64Of(json)));
  }

  // Details whose Base64 text would pass 2047 characters are not sent at all.
  PersonInformation big = Winner();
  // The address alone is enough: 1600 bytes make 534 groups of three, or 2136 Base64 characters,
  // past 2047.
  big.address.assign(1600, 'a');
  store()->setPersonInfor(big);
  Ask(100322, nullptr);
  // The refusal is heard at once, without a wait, and has no request behind it. From here events
  // run one ahead of requests: 5 against 4 at the end.
  ASSERT_EQ(local.Heard(100396).size(), heard + 1);
  EXPECT_EQ(local.Heard(100396).back().result, -1);
  // Details that fit go up after them and their answer is waited for: a request the big
  // details had sent would have reached the service first.
  store()->setPersonInfor(Winner());
  web.SetAnswer(path, 200, R"({"result":0})");
  Ask(100322, nullptr);
  ASSERT_TRUE(HeardCount(100396, heard + 2));
  ASSERT_EQ(web.Requests().size(), heard + 1) << "the big details were sent";
  EXPECT_EQ(web.Requests().back().body, "cmd=102&info=" + StringUtil::urlEncode(Base64Of(json)));

  const std::string log = capture.allText();
  // The first 40 Base64 characters encode the first 30 bytes of the JSON, which take in the name,
  // so encoded details are looked for too.
  for (const std::string& personal : {std::string("Lee"), std::string("13800000000"), Base64Of(json).substr(0, 40)})
    EXPECT_EQ(log.find(personal), std::string::npos) << personal;
}

TEST_F(ExchangeWorldTest, DownloadedDetailsAreKeptOnlyWhenTheServiceHasThem) {
  const std::string path = WebPath(CBehaviorExchange::kRegisterInfoPath, false);
  const std::string details = Base64Of(CBehaviorExchange::makePersonInfoJson(Winner()));
  // The wait hangs on this log line because several answers raise no event that could be waited
  // for. Changing the logged text makes this test time out.
  const std::string replyLine = "onRspDownloadPersoalInformation: body length";
  for (const exchangesamples::DownloadCase& c : exchangesamples::DownloadCases()) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that whatever is stored afterwards came from this answer and saved
    // details do not suppress the request.
    store()->setPersonInfor(PersonInformation());
    web.SetAnswer(path, 200, c.body);
    // Taken before the request, so the checks below compare differences and earlier cases do not
    // count.
    const size_t events = local.Heard(100326).size();
    const size_t replies = capture.count(replyLine);
    const size_t requests = web.Requests().size();
    exchange->reqDownloadPersonalInformation();
    ASSERT_TRUE(RunUntil([&] { return capture.count(replyLine) > replies; }));
    ASSERT_EQ(web.Requests().size(), requests + 1);
    // The download puts its command in the query and leaves the body empty, whereas the upload
    // sends cmd=102 in the body.
    EXPECT_EQ(web.Requests().back().line, "POST " + path + "?cmd=101 HTTP/1.1");
    EXPECT_EQ(web.Requests().back().body, "");
    EXPECT_EQ(local.Heard(100326).size(), events + (c.event ? 1 : 0));
    EXPECT_EQ(store()->getPersonInfor().bSave, c.stored);
  }
  // Relies on the last case being the one that stores the record; the loop empties the store
  // before each case.
  const PersonInformation got = store()->getPersonInfor();
  EXPECT_EQ(got.name, "Ann \"Lee\"");
  EXPECT_EQ(got.idCardNo, Winner().idCardNo);
  EXPECT_EQ(got.phoneNum, "13800000000");
  EXPECT_EQ(got.address, "1 Road");

  // Saved and complete: nothing more is asked.
  const size_t requests = web.Requests().size();
  exchange->reqDownloadPersonalInformation();
  // Cleared details are asked for again and that answer is waited for: a request the saved
  // details had sent would have reached the service first.
  store()->setPersonInfor(PersonInformation());
  const size_t replies = capture.count(replyLine);
  exchange->reqDownloadPersonalInformation();
  ASSERT_TRUE(RunUntil([&] { return capture.count(replyLine) > replies; }));
  EXPECT_EQ(web.Requests().size(), requests + 1) << "the saved details were asked for";
  const std::string log = capture.allText();
  for (const std::string& personal : {std::string("Lee"), std::string("13800000000"), details.substr(0, 40)})
    EXPECT_EQ(log.find(personal), std::string::npos) << personal;
}

}  // namespace
