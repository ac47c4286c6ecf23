// The fillers of the newbie-guide, sign-in, treasure-hunt, identity, marquee and bankrupt-care
// requests: the
// bytes each sends for an account, and the refusal of a text that does not fit its field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLogic/Protocol/ActivityRequests.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "ProtocolBytes.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/GameLogic/LogicServiceIdentityOperation/MRIdentityOperationMsgPara.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"
#include "support/Bytes.h"

namespace activity_requests_test {

using prototest::Be16;
using prototest::Be32;
using prototest::Body;

// Fills requests from one fixed account and compares the packed body, as hex, with a string put
// together field by field in wire order. Distinct account values (4242, 260, 3, 7) make a swapped
// field show up as a mismatch. The tests then pass an overlong text, expect the filler to return
// false, and read the refused field's count, which must be 0. Several records are filled a second
// or third time, so these checks also cover values left from an earlier fill.
Protocol::ServiceAccount Account() {
  Protocol::ServiceAccount a;
  a.uin = 4242;
  a.gameId = 260;
  a.accountType = 3;
  a.clientType = 7;
  a.openId = "OID";
  a.openKey = "KEY";
  a.pf = "pf";
  a.payToken = "TOK";
  return a;
}

// A text field on the wire is a 16-bit big-endian length and then its bytes, with no terminator:
// "OID" becomes 0003 followed by 4f4944.
std::string Str(const std::string& s) { return Be16(static_cast<int>(s.size())) + lmtest::Hex(s); }

TEST(ActivityRequests, NewbieGuideRequests) {
  const auto account = Account();
  VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara check;
  ASSERT_TRUE(Protocol::FillNewbieCheckRequest(check, account, "app1", 'M'));
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(check, &rc)), Be32(3) + Be32(7) + Be32(260) + Be32(0) + Str("OID") + Str("app1") + "01");
  // The record is filled again without a reset, so the 1 left by 'M' must be overwritten by 0 for
  // 'F'.
  ASSERT_TRUE(Protocol::FillNewbieCheckRequest(check, account, "app1", 'F'));
  EXPECT_EQ(check.chIsMale, 0);
  // The fill before left nGameAppIDLen at 4, so the 0 expected below shows that a refusal clears
  // the count rather than keeping the old text's length.
  EXPECT_FALSE(Protocol::FillNewbieCheckRequest(check, account, std::string(129, 'a'), 'M'));
  EXPECT_EQ(check.nGameAppIDLen, 0);

  VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara init;
  ASSERT_TRUE(Protocol::FillNewbieInitAvatarRequest(init, account, 2));
  // 217020015 is not an argument of this call. The finish request sends it in the same place,
  // while the check request above has 0 there.
  EXPECT_EQ(lmtest::Hex(Body(init, &rc)), Be32(3) + Be32(7) + Be32(260) + Be32(217020015) + Str("OID") + Be32(2));

  VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara finish;
  ASSERT_TRUE(Protocol::FillNewbieFinishRequest(finish, account));
  // The closing bytes (00, four bytes ff for -1, ff, 00) come from none of the arguments; a
  // changed default or a new field in this record shows up here.
  EXPECT_EQ(lmtest::Hex(Body(finish, &rc)),
            Be32(3) + Be32(7) + Be32(260) + Be32(217020015) + Str("OID") + "00" + Be32(-1) + "ff" + "00");
  auto longId = account;
  longId.openId.assign(129, 'o');
  EXPECT_FALSE(Protocol::FillNewbieFinishRequest(finish, longId));
  EXPECT_EQ(finish.nOpenIDLen, 0);
}

TEST(ActivityRequests, SignInRequests) {
  const auto account = Account();
  MRDailySignInPara::CReqQuerySignInDataPara query;
  ASSERT_TRUE(Protocol::FillSignInQueryRequest(query, account));
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(query, &rc)), Be32(3) + Be32(7) + Be32(260) + Str("OID") + Be16(0));

  MRDailySignInPara::CReqSignInPara signIn;
  // The arguments true, false give platform 2 and a card byte of 00; the call with false, true
  // below gives platform 4 and a card byte of 1.
  ASSERT_TRUE(Protocol::FillSignInRequest(signIn, account, 20261215, true, false));
  EXPECT_EQ(lmtest::Hex(Body(signIn, &rc)),
            Be32(3) + Be32(7) + Be32(260) + Str("OID") + Be32(20261215) + "00" + Be16(0) + Be32(2));
  ASSERT_TRUE(Protocol::FillSignInRequest(signIn, account, 20261203, false, true));
  EXPECT_EQ(signIn.chUseSignInCard, 1);
  EXPECT_EQ(signIn.dwLoginPlatform, 4u);
  auto longId = account;
  longId.openId.assign(257, 'o');
  EXPECT_FALSE(Protocol::FillSignInRequest(signIn, longId, 20261215, true, false));
  // The open id's limit is 256 bytes here, while the newbie-guide requests already refuse 129. The
  // length of exactly 256 is tried on the query, and 257 on the sign-in.
  longId.openId.assign(256, 'o');
  EXPECT_TRUE(Protocol::FillSignInQueryRequest(query, longId));
}

TEST(ActivityRequests, TreasureHuntRequests) {
  const auto account = Account();
  LogicServiceTreasureHuntForClient::CReqTreasurePage page;
  // This request carries no text, so there is nothing that could fail to fit and no result to
  // check.
  Protocol::FillTreasurePageRequest(page, account);
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(page, &rc)), Be16(0) + Be32(4242) + Be32(3) + Be32(7) + Be32(260));

  auto buy = std::make_unique<LogicServiceTreasureHuntForClient::CReqTreasureBuy>();
  // The numbers are not sent in argument order: 2, 1, 450, 5723 go out as 2, 5723, 1, 450. The
  // text "pfkey" is not set in the account either; the filler supplies it between the open key and
  // the platform text.
  ASSERT_TRUE(Protocol::FillTreasureBuyRequest(*buy, account, 2, 1, 450, 5723));
  EXPECT_EQ(lmtest::Hex(Body(*buy, &rc)), Be16(0) + Be32(4242) + Be32(3) + Be32(7) + Be32(260) + Str("OID") +
                                              Str("KEY") + Str("pfkey") + Str("pf") + Str("TOK") + Be32(2) +
                                              Be32(5723) + Be32(1) + Be32(450) + "01");
  auto longToken = account;
  longToken.payToken.assign(129, 't');
  EXPECT_FALSE(Protocol::FillTreasureBuyRequest(*buy, longToken, 4, 1, 0, 5723));
  EXPECT_EQ(buy->nPayTokenLen, 0);
  // The open id is still filled after the pay token was refused, so a refused request can look
  // half complete. Callers have to go by the return value.
  EXPECT_EQ(buy->nOpenIdLen, 3);
}

TEST(ActivityRequests, IdentityAndMarqueeRequests) {
  const auto account = Account();
  auto req = std::make_unique<LogicServiceIdentityOperation::CReqIdentityOperation>();
  ASSERT_TRUE(Protocol::FillIdentityRequest(*req, account, 1, "Zed", "11010519491231002X", "+8613800000000"));
  int rc = -100;
  // The identity block: two texts, five 32-bit zeros, the phone text, then four empty 16-bit
  // fields.
  const std::string info = Str("Zed") + Str("11010519491231002X") + prototest::Repeat(Be32(0), 5) +
                           Str("+8613800000000") + prototest::Repeat(Be16(0), 4);
  EXPECT_EQ(lmtest::Hex(Body(*req, &rc)),
            Be16(0) + Be32(1) + Be32(4242) + Str("OID") + Be32(260) + Be32(3) + Be32(7) + info);
  // A query sends no personal data, whatever the record held.
  ASSERT_TRUE(Protocol::FillIdentityRequest(*req, account, 0, "Zed", "x", "y"));
  // With operation 0 the head takes 24 bytes plus the 3 of "OID". The emptied block takes 34:
  // three zero counts (6), five 32-bit zeros (20) and four 16-bit zeros (8). Text left from the
  // fill above would make the body longer.
  EXPECT_EQ(Body(*req, &rc).size(), 24u + 3 + 34);
  EXPECT_FALSE(Protocol::FillIdentityRequest(*req, account, 3, "Zed", std::string(33, '1'), "+86"));
  EXPECT_EQ(req->stIDInfo.nIdentLen, 0);

  GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq marquee;
  Protocol::FillMarqueeRequest(marquee, account, 4294967295u, 10001);
  // The largest unsigned value and -1 have the same four bytes ff, hence Be32(-1). The game id
  // leads here, and the account's uin is not sent.
  EXPECT_EQ(lmtest::Hex(Body(marquee, &rc)), Be32(260) + Be32(3) + Be32(7) + Be32(-1) + Be32(10001));
}

TEST(ActivityRequests, BankruptCareRequests) {
  const auto account = Account();
  auto enter = std::make_unique<MRBankruptCare::CTaoDouEnterReq>();
  ASSERT_TRUE(Protocol::FillBankruptCareEnterRequest(*enter, account, 30200015));
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(*enter, &rc)), Be32(4242) + Be32(3) + Be32(7) + Be32(260) + Str("OID") + Be32(30200015));

  auto reward = std::make_unique<MRBankruptCare::CTaoDouRewardReq>();
  ASSERT_TRUE(Protocol::FillBankruptCareRewardRequest(*reward, account, 30200015));
  EXPECT_EQ(lmtest::Hex(Body(*reward, &rc)), Be32(4242) + Be32(3) + Be32(7) + Be32(260) + Str("OID") + Str("KEY") +
                                                 Str("pfkey") + Str("pf") + Str("TOK") + Be32(30200015));

  // A session text longer than its field is never cut: the request must not go out.
  struct Case {
    const char* name;
    std::string Protocol::ServiceAccount::*text;
    size_t room;
    // Member pointers let one loop lengthen a chosen account text and then read the count that
    // belongs to it; text and count in a row must name the same field.
    int16_t MRBankruptCare::CTaoDouRewardReq::*count;
  };
  const Case cases[] = {
      {"open id", &Protocol::ServiceAccount::openId, 64, &MRBankruptCare::CTaoDouRewardReq::nOpenIDLen},
      {"open key", &Protocol::ServiceAccount::openKey, 512, &MRBankruptCare::CTaoDouRewardReq::nOpenKeyLen},
      {"platform", &Protocol::ServiceAccount::pf, 512, &MRBankruptCare::CTaoDouRewardReq::nPfLen},
      {"pay token", &Protocol::ServiceAccount::payToken, 512, &MRBankruptCare::CTaoDouRewardReq::nPayTokenLen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fits = account;
    (fits.*c.text).assign(c.room, 'z');
    auto req = std::make_unique<MRBankruptCare::CTaoDouRewardReq>();
    EXPECT_TRUE(Protocol::FillBankruptCareRewardRequest(*req, fits, 1));
    // A text of exactly `room` bytes is accepted with its full length, so no byte is kept back for
    // a terminator.
    EXPECT_EQ((*req).*c.count, static_cast<int16_t>(c.room));
    auto over = account;
    (over.*c.text).assign(c.room + 1, 'z');
    // The same record is used again, so its count has to drop from `room` to 0.
    EXPECT_FALSE(Protocol::FillBankruptCareRewardRequest(*req, over, 1));
    EXPECT_EQ((*req).*c.count, 0);
    // The fixed five-byte "pfkey" is in place after each refusal: the record stays partly filled,
    // and the false result alone marks it as unfit to send.
    EXPECT_EQ(req->nPfKeyLen, 5);
  }
  auto longId = account;
  longId.openId.assign(65, 'o');
  // The enter request shares the 64-byte open id limit; its count was 3 from the first fill and
  // must go back to 0.
  EXPECT_FALSE(Protocol::FillBankruptCareEnterRequest(*enter, longId, 1));
  EXPECT_EQ(enter->nOpenIDLen, 0);
}

}  // namespace activity_requests_test
