// The mailbox, purchase-limit, limit-batch, purchase-check and pay-limit messages: exact wire
// forms, the bounds of every count and length, short bodies per family and the dumps' forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/LimitSvr/LimitMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRPurchaseRestrictionMsgPara/MRPurchaseRestrictionMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace service_codec_test {

using prototest::Be16;
using prototest::Be32;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

std::string Text(const std::string& s) { return Be16(static_cast<int>(s.size())) + lmtest::Hex(s); }

template <class T>
std::string Dump(T& s, int* rc) {
  // A megabyte leaves room for the largest dumps here, such as a reply with thirty mails. The
  // result goes out through a pointer because refused dumps are examined too.
  std::vector<char> text(1 << 20);
  uint32_t used = 0;
  *rc = s.visualize(text.data(), static_cast<uint32_t>(text.size()), &used);
  return std::string(text.data(), used);
}

// A mail with the given id, tag, sub-type and parameter bytes (in hex).
std::string Mail(int id, const std::string& paraHex, int tag = 2600, int sub = 1) {
  return Be32(1) + Be32(id) + Be32(2) + Be32(3) + Be32(4) + Be32(5) + Be32(tag) + Be32(sub) + Be32(6) + Be32(7) +
         Be32(8) + Be32(9) + Be16(1) + Be32(static_cast<int>(paraHex.size() / 2)) + paraHex + Be32(11);
}

// ---- mail

TEST(PostCodec, FetchRequestDefaultsAndTheClientsBody) {
  PostSvr::CReqFetchMsg req;
  // This default stands apart from the zeros checked below. The test overwrites it with 0 later,
  // so the packed body must end in a zero word, not in 9999.
  EXPECT_EQ(req.iM_iBeginIndividualMsgID, 9999);
  EXPECT_EQ(req.nM_shTransparentLen, 0);
  for (int32_t v : {static_cast<int32_t>(req.dwM_unUin), req.iM_iClientType, req.iM_iMsgServiceTag, req.iM_iShowType,
                    static_cast<int32_t>(req.dwM_uiMsgStat), req.iM_iSupportVersion, req.iM_iReserver})
    EXPECT_EQ(v, 0);
  req.dwM_unUin = 0x01020304;
  req.iM_iClientType = 7;
  req.iM_iMsgServiceTag = 2600;
  req.iM_iShowType = 2;
  req.dwM_uiMsgStat = 1;
  req.iM_iSupportVersion = 5723;
  req.iM_iReserver = -1;
  req.iM_iBeginIndividualMsgID = 0;
  int rc = -99;
  const std::string body = prototest::Body(req, &rc);
  ASSERT_EQ(rc, 0);
  // An empty transparent block's count and eight integers, 2 + 32 bytes.
  ASSERT_EQ(body.size(), 34u);
  EXPECT_EQ(lmtest::Hex(body),
            Be16(0) + Be32(0x01020304) + Be32(7) + Be32(2600) + Be32(2) + Be32(1) + Be32(5723) + Be32(-1) + Be32(0));
  // The whole message holds its prefix, which counts itself.
  std::vector<char> buf(32768);
  // The room is a signed 16-bit value, so this is the largest that can be passed. It comes back as
  // 36, written 0024 in the prefix.
  int16_t len = 32767;
  ASSERT_EQ(req.Pack(buf.data(), len), 0);
  EXPECT_EQ(len, 36);
  EXPECT_EQ(lmtest::Hex(std::string(buf.data(), 2)), "0024");
}

TEST(PostCodec, FetchReplyMailCountBoundsInEveryBody) {
  const std::string mail = Mail(10001, "");
  for (int n : {30, 31}) {
    SCOPED_TRACE(n);
    auto rsp = std::make_unique<PostSvr::CRspFetchMsg>();
    // All 31 mails are really present in the refused case, so -7 can only be the answer to the
    // count.
    const std::string hex = Be16(0) + Be32(0) + Be32(5) + Be16(n) + Repeat(mail, n) + Be32(0);
    const int expect = n <= 30 ? 0 : -7;
    EXPECT_EQ(UnpackOf(*rsp, hex), expect);
    EXPECT_EQ(rsp->wM_ushMsgNum, n);  // the count keeps what was read, even when refused
    // The object keeps the count it read, even a refused one, so packing and dumping it meet the
    // same bound without any further setup.
    int rc = 0;
    (void)PackOf(*rsp, &rc);
    EXPECT_EQ(rc, expect);
    (void)Dump(*rsp, &rc);
    EXPECT_EQ(rc, expect);
  }
}

TEST(PostCodec, ParameterLengthsAndDeleteCounts) {
  struct Case {
    int len;
    int expect;
  };
  for (const Case& c : {Case{4096, 0}, Case{4097, -7}, Case{-1, -6}}) {
    SCOPED_TRACE(c.len);
    PostSvr::TMsg mail{};
    const std::string para = c.len > 0 ? Repeat("41", c.len) : "";
    std::string hex = Mail(10001, para);
    // A negative length cannot be had from real bytes, so the mail is rebuilt: the 50 bytes ahead
    // of the length are kept, which is 100 hex digits, then come -1 and the closing integer.
    if (c.len < 0) hex = Mail(10001, "").substr(0, 2 * (12 * 4 + 2)) + Be32(c.len) + Be32(11);
    EXPECT_EQ(UnpackOf(mail, hex), c.expect);
  }
  for (const Case& c : {Case{-1, -6}, Case{31, -7}, Case{0, 0}}) {
    SCOPED_TRACE(c.len);
    PostSvr::CReqDelMsg del;
    // No ids are filled in. For -1 and 31 the count alone must cause the refusal, and for 0 the
    // request ends right after it, 14 bytes long.
    del.iM_iMsgNum = c.len;
    int rc = 0;
    const std::string bytes = PackOf(del, &rc);
    EXPECT_EQ(rc, c.expect);
    if (c.len == 0) {
      EXPECT_EQ(lmtest::Hex(bytes), Be16(0) + Be32(0) + Be32(0) + Be32(0));
    }
    PostSvr::CRspDelMsg rsp;
    // One integer follows the count even when 31 entries are announced. Getting -7 and not -2
    // shows that the bound is checked before any entry is read.
    EXPECT_EQ(UnpackOf(rsp, Be16(0) + Be32(0) + Be32(0) + Be32(c.len) + Be32(0)), c.expect);
  }
}

TEST(PostCodec, EveryParameterTextHasItsMaximum) {
  // The texts in wire order, with the fixed fields before each.
  struct Case {
    const char* name;
    int max;
  };
  const Case texts[] = {{"title", 128},   {"content", 512},   {"icon", 512}, {"time", 32},
                        {"cgi url", 512}, {"cgi param", 512}, {"items", 128}};
  for (int which = 0; which < 7; ++which) {
    for (int extra : {0, 1}) {
      SCOPED_TRACE(std::string(texts[which].name) + (extra ? " over" : " at"));
      // The fixed fields ahead of the title, 12 bytes in all.
      std::string hex = Be16(1001) + Be16(2) + Be32(77) + Be16(0) + Be16(3);
      for (int t = 0; t < 7; ++t) {
        if (t == 4) hex += Be16(1) + Be16(2);  // button type and action before the CGI url
        // The text under test gets its maximum, or one more, while the others are a single byte
        // long, so a failure points at one bound.
        const int n = t == which ? texts[t].max + extra : 1;
        // An oversized text sends its count without any bytes. The expected -7 then also proves
        // that the count is checked first, since reading first would run out of input and give -2.
        hex += Be16(n) + Repeat("61", t == which && extra ? 0 : n);
        if (t == which && extra) break;
      }
      PostSvr::TMsgPara para;
      EXPECT_EQ(UnpackOf(para, hex), extra ? -7 : 0);
    }
  }
}

TEST(PostCodec, ShortBodiesPerFamily) {
  // A fetch reply cut inside its first mail is refused; a limit batch cut at a record boundary
  // counts as read.
  PostSvr::CRspFetchMsg* rsp = new PostSvr::CRspFetchMsg;
  // The smart pointer owns the reply; the raw pointer beside it is kept for reading and must not
  // be deleted.
  std::unique_ptr<PostSvr::CRspFetchMsg> own(rsp);
  // Forty digits are 20 bytes: a 12-byte head and the first two integers of the mail. The cut lies
  // between two fields, but the head announces a mail that is not complete.
  const std::string cut = (Be16(0) + Be32(0) + Be32(5) + Be16(1) + Mail(10001, "0102")).substr(0, 40);
  EXPECT_EQ(prototest::UnpackMsg(*rsp, cut), -2);

  // A batch that ends where a field ends, with no count announcing more, counts as read: the
  // fields behind keep their values. One whose count announced limits that never came is
  // refused like a torn field.
  const std::string limit = Be32(9) + Be16(1) + Be32(3) + Be32(5) + Be32(0) + Be32(1) + Be32(2);
  auto batch = std::make_unique<LimitSvr::CRspBatchQueryLimitPara>();
  // The first body ends before the limit count, so this 5 must survive a read that reports
  // success. Callers get the old value in that case, not a zero.
  batch->nLimitNum = 5;
  EXPECT_EQ(prototest::UnpackMsg(*batch, Be16(0) + Be32(1) + Be32(2)), 0);
  EXPECT_EQ(batch->dwFlag, 2u);
  EXPECT_EQ(batch->nLimitNum, 5);
  EXPECT_EQ(prototest::UnpackMsg(*batch, Be16(0) + Be32(0) + Be32(0) + Be16(2) + limit + limit), 0);
  EXPECT_EQ(batch->astRspQueryLimits[1].dwLimitID, 9u);
  // Two whole records arrive where three were announced. The body ends at a record's end, and it
  // is still refused, with the count left at 3.
  EXPECT_EQ(prototest::UnpackMsg(*batch, Be16(0) + Be32(0) + Be32(0) + Be16(3) + limit + limit), -2);
  EXPECT_EQ(batch->nLimitNum, 3);
}

TEST(PostCodec, MoneyChangeNoticeIsReadBehindThePrefix) {
  const std::string msg = lmtest::Unhex("0004" + Be16(-1));
  PostSvr::CNtfMoneyChangeMsg ntf;
  uint32_t used = 0;
  // The call starts two bytes in, because unpack reads a bare body and the prefix has to be
  // skipped by the caller. The consumed length therefore leaves the prefix out.
  ASSERT_EQ(ntf.unpack(msg.data() + 2, static_cast<uint32_t>(msg.size() - 2), &used, 0), 0);
  EXPECT_EQ(ntf.nM_shMoneyType, -1);
  EXPECT_EQ(used, 2u);
}

// ---- purchase limits and limit batches

std::string Good(int index, int reserveNum) {
  std::string base = Be32(index) + Be32(2) + Text("name") + Be32(3) + Be32(4) + Text("mall") + Be32(600) + Be32(1) +
                     Be32(8000) + Text("") + Be32(5) + Text("tip") + Text("") + Be32(6) + Be32(7) + Be32(8) + Be32(9) +
                     Be32(10);
  // Three integers and the reserve count follow the base part. Each reserve holds its own index,
  // so slot 15 must read 15.
  std::string hex = base + Be32(100) + Be32(1) + Be32(99) + Be32(reserveNum);
  for (int i = 0; i < reserveNum; ++i) hex += Be32(i);
  return hex;
}

TEST(BuyLimitCodec, GoodsAndReserveBounds) {
  for (int n : {32, 33}) {
    SCOPED_TRACE(n);
    auto rsp = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
    // All the announced goods are sent, 33 as well as 32, which leaves the count as the sole
    // reason for a refusal.
    EXPECT_EQ(UnpackOf(*rsp, Be16(0) + Be32(0) + Text("") + Be16(n) + Repeat(Good(1, 0), n)), n <= 32 ? 0 : -7);
  }
  for (int reserve : {16, 17}) {
    SCOPED_TRACE(reserve);
    auto rsp = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
    // The capture must be in place before the unpack, since the trace lines are written while it
    // fails.
    lmtest::LogCapture capture;
    const int rc = UnpackOf(*rsp, Be16(0) + Be32(0) + Text("") + Be16(1) + Good(4, reserve));
    if (reserve == 16) {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(rsp->astGoodsInfo[0].Reserve[15], 15);
      EXPECT_EQ(rsp->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iDiscount, 8000);
      continue;
    }
    EXPECT_EQ(rc, -7);
    std::vector<lmtest::CapturedRecord> traces;
    for (const auto& r : capture.records())
      if (r.text.find("Halyard_NRX_TRACE... GameLogic/Protocol/MRGetBuyLimitInfoPara:") != std::string::npos)
        traces.push_back(r);
    // One refusal leaves two traces, one from the goods record that found it and one from the
    // reply that passed it up. The check must stop the test, because both entries are indexed
    // below.
    ASSERT_EQ(traces.size(), 2u);
    // The record's codec is written before the reply's: the record's line comes first.
    auto lineOf = [](const std::string& t) { return std::stoi(t.substr(t.rfind(':') + 1)); };
    EXPECT_LT(lineOf(traces[0].text), lineOf(traces[1].text));
  }
}

TEST(BuyLimitCodec, RequestIsTwentyFourBytesAndTheOpenIdInItsDumpByLengthOnly) {
  MRGetBuyLimitInfo::CReqGetBuyLimitInfo req;
  const std::string openId = "OPENID-abcdef";
  req.nOpenIDLen = static_cast<int16_t>(openId.size());
  std::memcpy(req.szOpenID, openId.data(), openId.size());
  req.iClientVer = 0x01020003;
  req.iGameID = 2000;
  int rc = 0;
  const std::string bytes = PackOf(req, &rc);
  ASSERT_EQ(rc, 0);
  // Without the id the request is two 16-bit counts and five integers, 4 + 20 bytes.
  EXPECT_EQ(bytes.size(), 24 + openId.size());
  EXPECT_EQ(lmtest::Hex(bytes), Be16(0) + Be32(0x01020003) + Text(openId) + Be32(2000) + Be32(0) + Be32(0) + Be32(0));
  const std::string dump = Dump(req, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(dump.find("[szOpenID][0 : 12]:"), std::string::npos) << dump;
  // The id starts with the letter O, 0x4f. The leading space matches the way dumped bytes are
  // separated.
  EXPECT_EQ(dump.find(" 0x4f"), std::string::npos) << dump;
  req.nOpenIDLen = 129;
  (void)PackOf(req, &rc);
  EXPECT_EQ(rc, -7);
}

TEST(LimitBatchCodec, LimitAndRuleBounds) {
  struct Case {
    int limits;
    int expect;
  };
  const std::string limit = Be32(9) + Be16(1) + Be32(3) + Be32(5) + Be32(0) + Be32(1) + Be32(2);
  for (const Case& c : {Case{128, 0}, Case{129, -7}, Case{-1, -6}}) {
    SCOPED_TRACE(c.limits);
    auto batch = std::make_unique<LimitSvr::CRspBatchQueryLimitPara>();
    EXPECT_EQ(
        UnpackOf(*batch, Be16(0) + Be32(0) + Be32(0) + Be16(c.limits) + Repeat(limit, c.limits > 0 ? c.limits : 0)),
        c.expect);
  }
  for (int rules : {16, 17}) {
    SCOPED_TRACE(rules);
    LimitSvr::TRspQueryLimits rec{};
    // A marker for the refused case: it must still be there after 17 rules are announced.
    rec.CurUserData[0] = 123;
    std::string hex = Be32(9) + Be16(rules);
    for (int i = 0; i < 2 * rules; ++i) hex += Be32(1000 + i);
    hex += Be32(0) + Be32(1) + Be32(2);
    EXPECT_EQ(UnpackOf(rec, hex), rules <= 16 ? 0 : -7);
    if (rules == 16) {
      // The values are 1000 plus their position, so 1031 is the last of the 32 sent. The last
      // rule's limit is thus read after all the other rule values.
      EXPECT_EQ(rec.RuleLimitData[15], 1031);
    }
    // Refused before any counter is read.
    if (rules == 17) {
      EXPECT_EQ(rec.CurUserData[0], 123);
    }
  }
}

// ---- purchase check and pay limit

TEST(PurchaseCodec, OpenIdBoundsAndDumpForms) {
  MRPurchaseRestrictionMsgPara::CRequestCheckPurchase req;
  EXPECT_EQ(req.iAccountType, -1);
  EXPECT_EQ(req.iGoodsID, -1);
  for (int n : {48, 49}) {
    req.nOpenIDLen = static_cast<int16_t>(n);
    // The whole array is filled and not just the counted part, so the dump check below would also
    // notice bytes printed from beyond the length.
    std::memset(req.szOpenID, 'Z', sizeof req.szOpenID);
    std::vector<char> buf(400);
    int16_t len = 400;
    EXPECT_EQ(req.Pack(buf.data(), len), n <= 48 ? 0 : -7);
    if (n == 48) {
      // The terms are the prefix, the transparent count, five integers, the id's count, the id and
      // one closing integer: 78 bytes.
      EXPECT_EQ(len, 2 + 2 + 4 * 5 + 2 + 48 + 4);
    }
  }
  // The loop leaves the refused length of 49 behind, so a valid one is set before the dump.
  req.nOpenIDLen = 3;
  int rc = 0;
  EXPECT_EQ(Dump(req, &rc).find(" 0x5a"), std::string::npos);

  MRPurchaseRestrictionMsgPara::CResponseCheckPurchase rsp;
  rsp.nTransparentLen = 1;
  rsp.szTransparent[0] = static_cast<char>(0xe4);
  rsp.nDescLen = 1;
  rsp.szDesc[0] = static_cast<char>(0xe4);
  const std::string dump = Dump(rsp, &rc);
  ASSERT_EQ(rc, 0);
  // The same byte, 0xe4, takes two forms in one dump: an unsigned decimal in the transparent
  // block, and in the description a hexadecimal number widened with its sign. Both are pinned, so
  // making the two alike would fail here.
  EXPECT_NE(dump.find("[szTransparent][0 : 0]: 228\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szDesc][0 : 0]: 0xffffffe4\n"), std::string::npos) << dump;
}

TEST(PurchaseCodec, ShortRepliesAndCountChecks) {
  {
    MRPurchaseRestrictionMsgPara::CResponseCheckPurchase rsp;
    // The body holds nothing but an empty transparent block and still counts as read. The ids keep
    // their starting value of -1, so a zero return alone does not mean that a result was received.
    EXPECT_EQ(prototest::UnpackMsg(rsp, Be16(0)), 0);
    EXPECT_EQ(rsp.iResultID, -1);
    EXPECT_EQ(rsp.iGoodsID, -1);
  }
  {
    MRPurchaseRestrictionMsgPara::CResponseCheckPurchase rsp;
    // As a signed 16-bit count 8000 is -32768, so it is refused as negative and not as too large.
    EXPECT_EQ(prototest::UnpackMsg(rsp, "8000"), -6);
  }
  {
    MRPurchaseRestrictionMsgPara::CResponseReportPurchaseInfo rsp;
    EXPECT_EQ(prototest::UnpackMsg(rsp, Be16(0) + Be32(0) + Be32(5) + Be16(129) + Repeat("61", 129)), -7);
  }
}

TEST(PayLimitCodec, RequestRoomAndTimeStampOrder) {
  MRHighPayLimit::CRequestQueryPayLimitInfo req;
  req.dwM_uiUin = 5;
  req.nM_iQueryScene = 2;
  std::vector<char> buf(20);
  // The message is four integers and a 16-bit scene, 18 bytes, plus the prefix. A room of 19 is
  // one short and 20 fits exactly.
  int16_t len = 19;
  EXPECT_EQ(req.Pack(buf.data(), len), -1);
  len = 20;
  ASSERT_EQ(req.Pack(buf.data(), len), 0);
  EXPECT_EQ(len, 20);
  EXPECT_EQ(lmtest::Hex(std::string(buf.data() + 2, 18)), Be32(5) + Be32(0) + Be32(0) + Be32(0) + Be16(2));

  MRHighPayLimit::CResponseQueryPayLimitInfo rsp;
  EXPECT_EQ(rsp.iM_iResultID, -1);
  rsp.iM_iResultID = 0;
  // The two halves differ, 1 above and 2 below, so swapped words would give 0000000200000001 and
  // be noticed. The value sits at bytes 12 to 19 of the body.
  rsp.llM_iSvrTimeStamp = (int64_t{1} << 32) | 2;
  rsp.chM_iIsCloesMoreMountPayTab = 1;
  int rc = 0;
  const std::string bytes = PackOf(rsp, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(lmtest::Hex(bytes.substr(12, 8)), "0000000100000002");
  MRHighPayLimit::CResponseQueryPayLimitInfo back;
  EXPECT_EQ(UnpackOf(back, lmtest::Hex(bytes)), 0);
  EXPECT_EQ(back.llM_iSvrTimeStamp, rsp.llM_iSvrTimeStamp);
  const std::string dump = Dump(back, &rc);
  EXPECT_NE(dump.find("[chM_iIsCloesMoreMountPayTab]"), std::string::npos);
  EXPECT_NE(dump.find("0x01"), std::string::npos) << dump;
}

}  // namespace service_codec_test
