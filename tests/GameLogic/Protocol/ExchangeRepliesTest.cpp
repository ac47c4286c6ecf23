// Item-exchange helpers: the player record and credentials of the requests, the requests filled
// or refused, the messenger number, the exchange outcome and record rows, and how an exchange
// activity reads an entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/ExchangeReplies.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "GameLogic/Protocol/SampleAccount.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace ItemExchangeMsgPara;
using NLogic::ActivityExchangeButton;

// Runs the helpers between the exchange messages and the rest of the client: session and order
// values go into requests, and replies come out as outcomes, record rows, limits and button
// states. The request tests start from SampleSession and SampleOrder and change one value at a
// time, so these samples must stay acceptable as they are. The Fill helpers report with a bool
// whether the request may be sent, except the avatar exchange's, which always goes out. The Apply
// helpers take the codec's result before the reply and must leave stored data alone when either
// reports failure.
NLogic::ExchangeSession SampleSession() {
  NLogic::ExchangeSession s;
  s.account = prototest::SampleAccount();
  s.pfKey = "PFK";
  s.clientVersion = NLogic::PackClientVersion(3, 2, 1);
  return s;
}

// Every value lies within its limit, and each number is different, so two swapped fields in the
// filled request would be noticed. The messenger is text here and becomes a number in the request.
NLogic::ItemExchangeOrder SampleOrder() {
  NLogic::ItemExchangeOrder o;
  o.exchangeId = 7;
  o.sourceItemNum = 100;
  o.sourceItemId = 2001;
  o.destItemNum = 1;
  o.destItemId = 3001;
  o.phone = "13800138000";
  o.idCard = "110101199001011234";
  o.messenger = "123456";
  return o;
}

// Message texts are arrays with a separate length and are not read up to a terminator, so bytes of
// zero are kept. The length must not be negative: the cast would turn it into a huge size.
std::string Field(const char* bytes, int length) { return std::string(bytes, static_cast<size_t>(length)); }

TEST(ExchangeRequests, PlayerRecordAndCredentials) {
  // The first number goes into the top byte, the second into the next and the third into the low
  // 16 bits: 3, 2, 1 gives 0x03020001.
  EXPECT_EQ(NLogic::PackClientVersion(3, 2, 1), 0x03020001);
  // All 32 bits set, which is -1 in the signed field; a large version may thus be negative without
  // being an error.
  EXPECT_EQ(NLogic::PackClientVersion(255, 255, 65535), -1);
  // The third number is cut to 16 bits, so 0x12345 becomes 0x2345 and cannot spill into the
  // second.
  EXPECT_EQ(NLogic::PackClientVersion(1, 0, 0x12345), 0x01002345);

  auto req = std::make_unique<CRequestItemExchange>();
  ASSERT_TRUE(NLogic::FillItemExchangeRequest(*req, SampleSession(), SampleOrder()));
  int rc = 1;
  const std::string body = prototest::Body(*req, &rc);
  EXPECT_EQ(rc, 0);
  // Game id, account type, client type, version, the open id and no transparent bytes.
  EXPECT_EQ(lmtest::Hex(body.substr(0, 23)),
            "00000104"
            "00000002"
            "00000005"
            "03020001"
            "0003"
            "4f4944"
            "0000");
  EXPECT_EQ(req->iExchangeID, 7);
  EXPECT_EQ(req->iSourceItemNum, 100);
  EXPECT_EQ(req->iSourceItemID, 2001);
  EXPECT_EQ(req->iDestItemNum, 1);
  EXPECT_EQ(req->iDestItemID, 3001);
  EXPECT_EQ(Field(req->szPhoneNum, req->nPhoneNumLen), "13800138000");
  EXPECT_EQ(Field(req->szIDCard, req->nIDCardLen), "110101199001011234");
  EXPECT_EQ(req->dwPingoNum, 123456u);
  EXPECT_EQ(req->nNickNameLen, 0);
  // The open id travels twice, in the player record and again among the credentials, and the two
  // copies have different limits.
  EXPECT_EQ(Field(req->stReqInfo.szOpenId, req->stReqInfo.nOpenIdLen), "OID");
  EXPECT_EQ(Field(req->stReqInfo.szOpenKey, req->stReqInfo.nOpenKeyLen), "OKEY");
  EXPECT_EQ(Field(req->stReqInfo.szPfKey, req->stReqInfo.nPfKeyLen), "PFK");
  EXPECT_EQ(Field(req->stReqInfo.szPf, req->stReqInfo.nPfLen), "desktop");
  EXPECT_EQ(Field(req->stReqInfo.szPayToken, req->stReqInfo.nPayTokenLen), "PAY");
  EXPECT_EQ(req->stReqInfo.iServiceTag, 0);

  // Session texts of 1,100 bytes are cut to 1,024.
  NLogic::ExchangeSession longer = SampleSession();
  // The open id is not lengthened with the others, because a long one makes the whole request fail
  // instead of being cut.
  longer.account.openKey = std::string(1100, 'k');
  longer.account.pf = std::string(1100, 'p');
  longer.account.payToken = std::string(1100, 't');
  longer.pfKey = std::string(1100, 'f');
  auto activity = std::make_unique<CActivityItemExchangeReq>();
  ASSERT_TRUE(NLogic::FillActivityExchangeRequest(*activity, longer, 41));
  const TReqInfo& cred = activity->stReqExchangeDiamondInfo;
  EXPECT_EQ(activity->iExchangeID, 41);
  EXPECT_EQ(cred.nOpenKeyLen, 1024);
  EXPECT_EQ(cred.nPfKeyLen, 1024);
  EXPECT_EQ(cred.nPfLen, 1024);
  EXPECT_EQ(cred.nPayTokenLen, 1024);
  EXPECT_EQ(activity->stUserInfo.nTransLen, 0);
  // Packing succeeds, which confirms that lengths cut to 1024 still agree with the codec's own
  // bound.
  prototest::Body(*activity, &rc);
  EXPECT_EQ(rc, 0);
}

TEST(ExchangeRequests, TransparentBytesOnlyEchoedByTheConfigurationRequest) {
  auto cfg = std::make_unique<CRequestFetchExchangeCfg>();
  // The explicit size of 4 keeps the zero byte inside the string from ending it. The bytes are
  // opaque and must be echoed unchanged, 0xff and zero included.
  ASSERT_TRUE(NLogic::FillExchangeCfgRequest(*cfg, SampleSession(), std::string("\x01\xff\x00z", 4)));
  EXPECT_EQ(Field(cfg->stUserInfo.szTransparent, cfg->stUserInfo.nTransLen), std::string("\x01\xff\x00z", 4));
  EXPECT_EQ(cfg->nExchangeCount, 0);
  EXPECT_EQ(cfg->stUserInfo.iClientVersion, 0x03020001);
  // The same request object is filled again, so its length has to fall from 4 back to 0 when there
  // is nothing to echo.
  ASSERT_TRUE(NLogic::FillExchangeCfgRequest(*cfg, SampleSession(), std::string()));
  EXPECT_EQ(cfg->stUserInfo.nTransLen, 0);

  auto records = std::make_unique<CRequestFetchExchangeRecord>();
  ASSERT_TRUE(NLogic::FillExchangeRecordRequest(*records, SampleSession(), 20, 39));
  EXPECT_EQ(records->iFrom, 20);
  EXPECT_EQ(records->iTo, 39);
  EXPECT_EQ(records->stUserInfo.nTransLen, 0);
  EXPECT_EQ(records->stUserInfo.iGameID, 260);

  // The activity's ids in order, the first 64 of more.
  std::vector<int32_t> ids;
  // Ids 1000 to 1069, six more than the request holds. The surplus is dropped without a refusal,
  // so the last one sent is 1063.
  for (int i = 0; i < 70; ++i) ids.push_back(1000 + i);
  auto info = std::make_unique<CFetchActivityItemExchangeInfoReq>();
  ASSERT_TRUE(NLogic::FillActivityExchangeInfoRequest(*info, SampleSession(), ids));
  EXPECT_EQ(info->nExchangeIDNum, 64);
  EXPECT_EQ(info->ExchangeID[0], 1000);
  EXPECT_EQ(info->ExchangeID[63], 1063);
  int rc = 1;
  // A 23-byte player record, the 16-bit count and 64 ids of 4 bytes: 281 in all.
  EXPECT_EQ(prototest::Body(*info, &rc).size(), 23u + 2 + 64 * 4);
  EXPECT_EQ(rc, 0);
}

TEST(ExchangeRequests, RefusedValuesSendNothing) {
  // Each row spoils at most one value of the accepted samples. The lambdas capture nothing, which
  // is what lets them be stored as plain function pointers.
  struct Case {
    const char* what;
    void (*change)(NLogic::ExchangeSession&, NLogic::ItemExchangeOrder&);
    bool sent;
  };
  const Case kCases[] = {
      {"as given", [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder&) {}, true},
      {"open id of 128",
       [](NLogic::ExchangeSession& s, NLogic::ItemExchangeOrder&) { s.account.openId.assign(128, 'o'); }, true},
      {"open id of 129",
       [](NLogic::ExchangeSession& s, NLogic::ItemExchangeOrder&) { s.account.openId.assign(129, 'o'); }, false},
      {"phone of 20", [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder& o) { o.phone.assign(20, '1'); }, true},
      {"phone of 21", [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder& o) { o.phone.assign(21, '1'); }, false},
      {"card of 21", [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder& o) { o.idCard.assign(21, '1'); }, false},
      {"messenger of 33 bits",
       [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder& o) { o.messenger = "4294967296"; }, false},
      {"messenger with a letter", [](NLogic::ExchangeSession&, NLogic::ItemExchangeOrder& o) { o.messenger = "12a"; },
       false},
  };
  for (const Case& c : kCases) {
    NLogic::ExchangeSession session = SampleSession();
    NLogic::ItemExchangeOrder order = SampleOrder();
    c.change(session, order);
    lmtest::LogCapture capture;
    auto req = std::make_unique<CRequestItemExchange>();
    EXPECT_EQ(NLogic::FillItemExchangeRequest(*req, session, order), c.sent) << c.what;
    // A refusal has to leave a trace in the log and an accepted request must leave none, so the
    // log is empty exactly when the request is sent.
    EXPECT_EQ(capture.records().empty(), c.sent) << c.what;
    // Refused values never reach the log.
    EXPECT_EQ(capture.allText().find("ooo"), std::string::npos) << c.what;
    // The refused phone and card are runs of '1' and the open id a run of 'o', so three in a row
    // would give away any part of them.
    EXPECT_EQ(capture.allText().find("111"), std::string::npos) << c.what;
    // Nothing is filled in when a value is refused, not even the fields that were fine: a
    // half-filled request could otherwise be taken for a usable one.
    if (!c.sent) {
      EXPECT_EQ(req->stUserInfo.nOpenIdLen, 0) << c.what;
      EXPECT_EQ(req->iExchangeID, 0) << c.what;
      EXPECT_EQ(req->stReqInfo.nOpenKeyLen, 0) << c.what;
    }
  }
  // The other requests refuse the long open id too; the avatar exchange sends without it.
  NLogic::ExchangeSession session = SampleSession();
  session.account.openId.assign(129, 'o');
  auto cfg = std::make_unique<CRequestFetchExchangeCfg>();
  EXPECT_FALSE(NLogic::FillExchangeCfgRequest(*cfg, session, ""));
  auto records = std::make_unique<CRequestFetchExchangeRecord>();
  EXPECT_FALSE(NLogic::FillExchangeRecordRequest(*records, session, 0, 9));
  auto info = std::make_unique<CFetchActivityItemExchangeInfoReq>();
  EXPECT_FALSE(NLogic::FillActivityExchangeInfoRequest(*info, session, {1}));
  auto activity = std::make_unique<CActivityItemExchangeReq>();
  EXPECT_FALSE(NLogic::FillActivityExchangeRequest(*activity, session, 1));
  // The avatar exchange drops an open id over 128 from the player record and still goes out. With
  // credentials the same id also goes into stReqInfo, where 1024 is the limit. At 129 the first
  // copy is therefore empty and the second complete.
  for (size_t openId : {size_t{0}, size_t{1}, size_t{128}, size_t{129}}) {
    session.account.openId.assign(openId, 'o');
    for (bool credentials : {true, false}) {
      auto avatar = std::make_unique<CRequestAvatarExchange>();
      NLogic::FillAvatarExchangeRequest(*avatar, session, credentials, 52001);
      EXPECT_EQ(avatar->stUserInfo.nOpenIdLen, openId <= 128 ? static_cast<int>(openId) : 0);
      // 4 is the length of the sample key "OKEY". Without credentials neither the key nor the
      // second open id is written.
      EXPECT_EQ(avatar->stReqInfo.nOpenKeyLen, credentials ? 4 : 0);
      EXPECT_EQ(avatar->stReqInfo.nOpenIdLen, credentials ? static_cast<int>(std::min<size_t>(openId, 1024)) : 0);
      EXPECT_EQ(avatar->iSourceItemID, 52001);
      EXPECT_EQ(avatar->stUserInfo.iClientVersion, 0x03020001);
      int rc = 1;
      prototest::Body(*avatar, &rc);
      EXPECT_EQ(rc, 0);
    }
  }
}

TEST(ExchangeRequests, MessengerNumbers) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t number;
  };
  // Digits only, up to 4294967295; the value counts, not the length, so leading zeros are fine.
  // Twenty nines exceed even 64 bits and would wrap if the digits were simply added up without a
  // check. Empty text, spaces and signs are refused.
  const Case kCases[] = {
      {"123456", true, 123456},
      {"0", true, 0},
      {"4294967295", true, 4294967295u},
      {"000000000000000000042", true, 42},
      {"4294967296", false, 0},
      {"99999999999999999999", false, 0},
      {"12a", false, 0},
      {"", false, 0},
      {" 12", false, 0},
      {"-1", false, 0},
      {"+7", false, 0},
  };
  for (const Case& c : kCases) {
    // Planted to show that the output is written only on success; after a refusal the caller still
    // has its old number.
    uint32_t number = 77;
    EXPECT_EQ(NLogic::ParseMessengerNumber(c.text, &number), c.ok) << c.text;
    EXPECT_EQ(number, c.ok ? c.number : 77u) << c.text;
  }
}

TEST(ExchangeReplies, OutcomeAndRecordRows) {
  auto rsp = std::make_unique<CResponseItemExchange>();
  rsp->set_szTransparent("tr", 2);
  rsp->set_szDesc("done", 4);
  rsp->iSourceItemID = 2001;
  rsp->iSourceItemRemain = 5;
  rsp->iDestItemID = 3001;
  rsp->iDestItemNum = 2;
  const ExchangeInformationRsp out = NLogic::ExchangeInformationFrom(*rsp);
  EXPECT_EQ(out.strTransparent, "tr");
  EXPECT_EQ(out.strDesc, "done");
  EXPECT_EQ(out.iSourceItemID, 2001);
  EXPECT_EQ(out.iSourceItemRemain, 5);
  EXPECT_EQ(out.iDestItemID, 3001);
  EXPECT_EQ(out.iDestItemNum, 2);
  // A fresh outcome must be empty and zero, since a caller may read one before a reply has filled
  // it.
  const ExchangeInformationRsp fresh;
  EXPECT_TRUE(fresh.strTransparent.empty() && fresh.strDesc.empty());
  EXPECT_EQ(fresh.iSourceItemID + fresh.iSourceItemRemain + fresh.iDestItemID + fresh.iDestItemNum, 0);

  struct Case {
    int32_t from;
    int count;
    size_t rows;
    int32_t lastIndex;
  };
  // Row numbers continue from the reply's start: 20 with three records gives 20, 21 and 22. Near
  // the top of 32 bits they stop at INT32_MAX instead of overflowing, so the last two rows there
  // share one number.
  for (const Case& c :
       {Case{20, 3, 3, 22}, Case{0, 100, 100, 99}, Case{5, 0, 0, 0}, Case{INT32_MAX - 1, 3, 3, INT32_MAX}}) {
    auto records = std::make_unique<CResponseFetchExchangeRecord>();
    records->iFrom = c.from;
    records->iTo = c.from;
    records->nTotalRecordNum = 120;
    records->nRecordNum = static_cast<int16_t>(c.count);
    for (int i = 0; i < c.count; ++i) {
      TExchangeRecord& r = records->astExchangeRecord[i];
      // Times rise by one second a record, so the last row's time tells whether the order was
      // kept.
      r.dwTime = 1765000000u + i;
      r.set_szName("Ann", 3);
      r.set_szItemDesc("Phone card", 10);
    }
    const auto rows = NLogic::ExchangeRecordsFrom(*records);
    ASSERT_EQ(rows.size(), c.rows) << c.from;
    // Without rows there is no first or last one to look at, and calling back() on an empty vector
    // is undefined.
    if (rows.empty()) continue;
    EXPECT_EQ(rows[0]->nDataIndex, c.from);
    EXPECT_EQ(rows.back()->nDataIndex, c.lastIndex);
    EXPECT_EQ(rows.back()->strGiftName, "Phone card");
    EXPECT_EQ(rows.back()->strExchanger, "Ann");
    EXPECT_EQ(rows.back()->unExchangeTime, 1765000000u + c.count - 1);

    LMExchangeDataManager data;
    // The first argument is the unpack result. With -2 the reply may be only partly read, so
    // nothing of it may be stored, even though the object here is complete.
    EXPECT_FALSE(NLogic::ApplyExchangeRecords(-2, *records, data));
    EXPECT_TRUE(data.m_vecExchangeRecord.empty());
    EXPECT_TRUE(NLogic::ApplyExchangeRecords(0, *records, data));
    EXPECT_EQ(data.m_vecExchangeRecord.size(), c.rows);
    EXPECT_EQ(data.m_nTotalExchangeRecord, 120);
    EXPECT_EQ(data.m_nExchangeStart, c.from);
    // The second gate is the reply's own result. The rows stored a moment ago must survive this
    // refusal, so the manager may not be cleared before both results are checked.
    records->nResultID = 3;
    EXPECT_FALSE(NLogic::ApplyExchangeRecords(0, *records, data));
    EXPECT_EQ(data.m_vecExchangeRecord.size(), c.rows);
  }
}

TEST(ExchangeReplies, ActivityEntryStates) {
  const int64_t now = 1765000000;
  struct Case {
    const char* what;
    int64_t start, end;
    int cur, max;
    std::vector<int> held;  // per source item, each of which takes 2
    const char* url;
    bool open, usedUp;
    std::vector<bool> lacking;
    ActivityExchangeButton button;
  };
  using B = ActivityExchangeButton;
  // Both ends of the time span are included. The button is decided in order: closed gives None,
  // used up gives the greyed exchange, and lacking an item gives Action if there is a url and the
  // greyed exchange if not; otherwise it is Exchange. Used up therefore wins over lacking, as the
  // row with 4 of 3 shows.
  const Case kCases[] = {
      {"starts now", now, now + 60, 0, 1, {2}, "", true, false, {false}, B::Exchange},
      {"ends now", now - 60, now, 0, 1, {2}, "", true, false, {false}, B::Exchange},
      {"ended a second ago", now - 60, now - 1, 0, 1, {2}, "", false, false, {false}, B::None},
      {"not started", now + 1, now + 60, 0, 1, {2}, "", false, false, {false}, B::None},
      {"used up at equality", now, now, 3, 3, {2}, "", true, true, {false}, B::ExchangeGreyed},
      {"lacking the second", now, now, 0, 3, {2, 1, 5}, "", true, false, {false, true, false}, B::ExchangeGreyed},
      {"lacking, with an action", now, now, 0, 3, {0}, "lm://shop", true, false, {true}, B::Action},
      {"enough, with an action", now, now, 0, 3, {9, 2}, "lm://shop", true, false, {false, false}, B::Exchange},
      {"used up, with an action", now, now, 4, 3, {0}, "lm://shop", true, true, {true}, B::ExchangeGreyed},
      {"closed, with an action", now + 5, now + 9, 0, 3, {0}, "lm://shop", false, false, {true}, B::None},
  };
  for (const Case& c : kCases) {
    auto entry = std::make_unique<TActivityItemExchange>();
    entry->llStartTime = c.start;
    entry->llEndTime = c.end;
    entry->nLimitType = 1;
    entry->nCurExchangeNum = static_cast<int16_t>(c.cur);
    entry->nMaxExchangeNum = static_cast<int16_t>(c.max);
    entry->nSrcItemInfoNum = static_cast<int16_t>(c.held.size());
    for (size_t i = 0; i < c.held.size(); ++i) {
      entry->astSrcItemInfo[i].iItemID = static_cast<int32_t>(2001 + i);
      // Each source item takes 2, so holdings of 2, 1 and 5 lack only the second.
      entry->astSrcItemInfo[i].iItemCount = 2;
      entry->PlayerSrcItemCount[i] = c.held[i];
    }
    entry->set_szFakeUrl(c.url, std::string(c.url).size());
    const NLogic::ActivityExchangeState s = NLogic::ReadActivityExchange(*entry, now);
    EXPECT_EQ(s.open, c.open) << c.what;
    EXPECT_TRUE(s.daily) << c.what;
    EXPECT_EQ(s.usedUp, c.usedUp) << c.what;
    // All four slots are checked; those past the expected list must be false, so nothing is
    // reported for an item the entry does not have.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.lacking[i], i < c.lacking.size() && c.lacking[i]) << c.what << " " << i;
    EXPECT_EQ(s.button, c.button) << c.what;
    // The url is passed on only together with the Action button. In the other states it is empty,
    // even if the entry has one.
    EXPECT_EQ(s.actionUrl, c.button == B::Action ? c.url : "") << c.what;
  }
  // A count above 4 (which no reply that unpacked carries) reads the four items.
  auto odd = std::make_unique<TActivityItemExchange>();
  // The item arrays have four places, so a count of 9 must not be trusted as a loop limit.
  odd->nSrcItemInfoNum = 9;
  odd->nLimitType = 2;
  odd->astSrcItemInfo[3].iItemCount = 1;
  const NLogic::ActivityExchangeState s = NLogic::ReadActivityExchange(*odd, 0);
  EXPECT_FALSE(s.daily);
  EXPECT_TRUE(s.lacking[3]);
  // Both exchange numbers are 0 here, and 0 of 0 counts as used up because the comparison includes
  // equality.
  EXPECT_TRUE(s.usedUp);
}

TEST(ExchangeReplies, ConfigurationLimitsKeptPerExchange) {
  auto rsp = std::make_unique<CResponseFetchExchangeCfg>();
  rsp->set_szTransparent("ab", 2);
  // Three kinds of entry: 7 has a dynamic part, 8 has neither part and 9 has only a base part.
  // Only the first may end up in the limit map.
  rsp->nCfgNum = 3;
  TExchangeCfg& limited = rsp->astExchangeCfg[0];
  limited.iExchangeID = 7;
  limited.nDynamicCfgNum = 1;
  TDynamicCfg& d = limited.stDynamicCfg[0];
  d.iLimitRemain = 90;
  d.iLimitTotal = 100;
  d.iPersonRemain = 2;
  d.iPersonTotal = 3;
  d.iPersonDuration = 1;
  d.iLimitDuration = 7;
  d.nReserveNum = 2;
  d.Reserve[0] = 5;
  d.Reserve[1] = 6;
  d.Reserve[2] = 99;  // beyond the count
  rsp->astExchangeCfg[1].iExchangeID = 8;
  rsp->astExchangeCfg[2].iExchangeID = 9;
  rsp->astExchangeCfg[2].nBaseCfgNum = 1;
  rsp->astExchangeCfg[2].stDynamicCfg[0].iLimitTotal = 55;  // absent part: not read

  LMExchangeDataManager data;
  std::string transparent = "old";
  // When unpacking failed, even the transparent bytes are unreliable, so the old ones stay for the
  // next request.
  EXPECT_FALSE(NLogic::ApplyExchangeCfg(-7, *rsp, data, &transparent).applied);
  EXPECT_EQ(transparent, "old");
  EXPECT_TRUE(data.getExchangeLimitMap().empty());

  NLogic::ExchangeCfgOutcome out = NLogic::ApplyExchangeCfg(0, *rsp, data, &transparent);
  EXPECT_TRUE(out.applied);
  EXPECT_TRUE(out.anyDynamic);
  EXPECT_EQ(transparent, "ab");
  ASSERT_EQ(data.getExchangeLimitMap().size(), 1u);
  const ExchangeDynamicLimit limit = data.getExchangeLimit(7);
  EXPECT_EQ(limit.dwExchangeID, 7u);
  EXPECT_EQ(limit.iLeftNum, 90);
  EXPECT_EQ(limit.iTotalNum, 100);
  EXPECT_EQ(limit.iMyLeftNum, 2);
  EXPECT_EQ(limit.iMyTotalNum, 3);
  const std::vector<int32_t> reserved(limit.aiReserved, limit.aiReserved + ExchangeDynamicLimit::kReservedCount);
  // The reserved list starts with the personal duration 1, the overall duration 7 and the count 2,
  // then the two counted values 5 and 6. The rest is zero, and the 99 behind the count is not
  // carried over.
  EXPECT_EQ(reserved, (std::vector<int32_t>{1, 7, 2, 5, 6, 0, 0, 0, 0, 0, 0}));

  // A failed reply: its bytes kept for the next request, nothing stored.
  LMExchangeDataManager untouched;
  // A reply that unpacked but reports its own failure lies in between: its transparent bytes are
  // taken, its limits are not.
  rsp->nResultID = 4;
  rsp->set_szTransparent("cd", 2);
  out = NLogic::ApplyExchangeCfg(0, *rsp, untouched, &transparent);
  EXPECT_FALSE(out.applied);
  EXPECT_EQ(transparent, "cd");
  EXPECT_TRUE(untouched.getExchangeLimitMap().empty());
  // No entry with a dynamic part.
  rsp->nResultID = 0;
  // This still refers to the first entry inside the reply. With its part gone the reply is applied
  // all the same, and anyDynamic alone tells the caller that there were no limits in it.
  limited.nDynamicCfgNum = 0;
  out = NLogic::ApplyExchangeCfg(0, *rsp, untouched, &transparent);
  EXPECT_TRUE(out.applied);
  EXPECT_FALSE(out.anyDynamic);
}

TEST(ExchangeReplies, ActivityExchangeUpdatesStoredEntries) {
  // Builds an entry from pairs of item id and held amount, each item costing 1. At most four pairs
  // fit the arrays.
  const auto entry = [](int32_t id, std::vector<std::pair<int32_t, int32_t>> held) {
    TActivityItemExchange e;
    e.iExchangeID = id;
    e.nSrcItemInfoNum = static_cast<int16_t>(held.size());
    for (size_t i = 0; i < held.size(); ++i) {
      e.astSrcItemInfo[i].iItemID = held[i].first;
      e.astSrcItemInfo[i].iItemCount = 1;
      e.PlayerSrcItemCount[i] = held[i].second;
    }
    return e;
  };
  std::vector<TActivityItemExchange> stored = {entry(41, {{2001, 3}, {2002, 9}}), entry(42, {{2002, 9}, {2003, 4}}),
                                               entry(43, {{3000, 1}})};
  // Entry 41 after one exchange: item 2001 falls from 3 to 2 and item 2002 from 9 to 7.
  TActivityItemExchange changed = entry(41, {{2001, 2}, {2002, 7}});
  changed.nCurExchangeNum = 1;
  NLogic::ApplyActivityExchange(stored, changed);
  EXPECT_EQ(stored[0].nCurExchangeNum, 1);
  EXPECT_EQ(stored[0].PlayerSrcItemCount[0], 2);
  EXPECT_EQ(stored[0].PlayerSrcItemCount[1], 7);
  // Entry 42 was not exchanged, so its own counter stays 0. It shares item 2002, whose held amount
  // must follow to 7, while 2003 keeps its 4. Items are matched by id, not by place: 2002 is
  // second in entry 41 and first here.
  EXPECT_EQ(stored[1].nCurExchangeNum, 0);
  EXPECT_EQ(stored[1].PlayerSrcItemCount[0], 7);
  EXPECT_EQ(stored[1].PlayerSrcItemCount[1], 4);
  EXPECT_EQ(stored[2].PlayerSrcItemCount[0], 1);
}

}  // namespace
