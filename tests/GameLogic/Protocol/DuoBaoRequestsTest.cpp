// The treasure-draw request fillers: the player record's open-id bounds and packed version,
// and the claim of a prize with its contact details (kept, dropped or refused, never cut).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLogic/Logic/DuoBaoRequests.h"
#include "GameLogic/Logic/ExchangeReplies.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "GameLogic/Protocol/SampleAccount.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "support/Bytes.h"
#include "support/DeviceVersion.h"
#include "support/LogCapture.h"

namespace duobao_requests_test {

using namespace MRDuoBaoSvrMsgPara;
using prototest::Be16;
using prototest::Be32;
using prototest::Body;

TEST(DuoBaoFillers, UserInformationFromTheAccount) {
  const int32_t version = NLogic::PackClientVersion(3, 2, 15);
  // `sent` is the open-id length expected in the record: the full length up to 128, and 0 for 129,
  // since an id that is too long is dropped whole.
  struct Case {
    size_t openIdBytes;
    int sent;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{128, 128}, Case{129, 0}}) {
    SCOPED_TRACE(c.openIdBytes);
    Protocol::ServiceAccount account = prototest::SampleAccount();
    account.openId = std::string(c.openIdBytes, 'q');
    auto req = std::make_unique<CReqFetchDuoBaoList>();
    // A leftover count. The filler has to reset it, or the request would carry five transparent
    // bytes; the closing Be16(0) below checks that.
    req->stUserInfo.nTransLen = 5;
    NLogic::FillDuoBaoUserInfo(req->stUserInfo, account, version);
    int rc = -100;
    const std::string body = Body(*req, &rc);
    EXPECT_EQ(rc, 0);
    // 16 fixed bytes, the open-id count, the id itself and the transparent count: 18 + sent + 2
    // bytes.
    EXPECT_EQ(lmtest::Hex(body.substr(0, 18 + c.sent + 2)), Be32(260) + Be32(2) + Be32(5) + "0302000f" + Be16(c.sent) +
                                                                lmtest::Hex(std::string(c.sent, 'q')) + Be16(0));
  }
}

// The version the requests carry is the device's file version, packed; what the record then
// sends of it.
TEST(DuoBaoFillers, ClientVersionFromTheDevice) {
  struct Case {
    const char* fileVersion;
    int32_t packed;
  };
  // Missing parts count as 0 and a fourth part is ignored. Parts too large keep their low bits:
  // 300 is 0x12C and leaves 0x2C, 70000 is 0x11170 and leaves 0x1170.
  const Case kCases[] = {
      {"3.2.15", 0x0302000F},      {"2.17.65535", 0x0211FFFF}, {"4.1", 0x04010000}, {"5.6.7.8", 0x05060007}, {"", 0},
      {"300.2.70000", 0x2C021170},
  };
  lmtest::ScopedDeviceVersion device("");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fileVersion);
    device.set(c.fileVersion);
    EXPECT_EQ(NLogic::DuoBaoClientVersion(), c.packed);
  }
  device.set("3.2.15");
  auto req = std::make_unique<CReqFetchDuoBaoList>();
  NLogic::FillDuoBaoUserInfo(req->stUserInfo, prototest::SampleAccount(), NLogic::DuoBaoClientVersion());
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(*req, &rc).substr(12, 4)), "0302000f");
  EXPECT_EQ(rc, 0);
}

TEST(DuoBaoFillers, AwardClaim) {
  NLogic::DuoBaoAwardClaim claim;
  claim.awardKind = NLogic::kDuoBaoAwardWithPhone;
  claim.duobaoId = 4;
  claim.period = 12;
  claim.luckyCode = 100023;
  claim.name = "Li";
  // 19 characters, the longest accepted here; 20 are left out further down, although the message
  // itself can carry 20.
  claim.idCard = "1234567890123456789";
  claim.phone = "13800000000";
  // The largest value that fits the unsigned 32-bit field; one more is refused below.
  claim.messenger = "4294967295";
  auto req = std::make_unique<CReqAward>();
  ASSERT_TRUE(NLogic::FillDuoBaoAwardRequest(*req, prototest::SampleAccount(), 7, claim));
  const auto& c = req->stUserExchangeInfo;
  EXPECT_EQ(std::string(c.szNickName, c.nNickNameLen), "Li");
  EXPECT_EQ(std::string(c.szIDCard, c.nIDCardLen), claim.idCard);
  EXPECT_EQ(std::string(c.szPhoneNum, c.nPhoneNumLen), claim.phone);
  EXPECT_EQ(c.dwPingoNum, 4294967295u);
  EXPECT_EQ(req->stUserInfo.iClientVersion, 7);
  EXPECT_EQ(std::string(req->stUserInfo.szOpenId, req->stUserInfo.nOpenIdLen), "OID");
  EXPECT_EQ(req->dwLuckyCode, 100023u);
  int rc = -100;
  // The empty request's 44 bytes plus "OID", "Li", the identity number and the phone number.
  EXPECT_EQ(Body(*req, &rc).size(), 44u + 3 + 2 + 19 + 11);

  // Too long a name or identity number is left out; kind 3 sends no phone, no messenger is 0.
  claim.awardKind = NLogic::kDuoBaoAwardWithoutPhone;
  claim.name = std::string(128, 'n');
  claim.idCard = std::string(20, '1');
  claim.messenger.clear();
  auto withoutPhone = std::make_unique<CReqAward>();
  ASSERT_TRUE(NLogic::FillDuoBaoAwardRequest(*withoutPhone, prototest::SampleAccount(), 7, claim));
  EXPECT_EQ(withoutPhone->stUserExchangeInfo.nNickNameLen, 0);
  EXPECT_EQ(withoutPhone->stUserExchangeInfo.nIDCardLen, 0);
  EXPECT_EQ(withoutPhone->stUserExchangeInfo.nPhoneNumLen, 0);
  EXPECT_EQ(withoutPhone->stUserExchangeInfo.dwPingoNum, 0u);

  // Refused, nothing to send, the refused value not logged.
  struct Refusal {
    int kind;
    std::string phone;
    std::string messenger;
  };
  // In turn: a kind that can't be claimed, a phone number too long, a messenger number one past 32
  // bits, and one with a letter. The overlong name and identity number are still in the claim, but
  // those are just left out and cause no refusal.
  for (const Refusal& r : {Refusal{2, "", ""}, Refusal{1, std::string(21, '9'), ""}, Refusal{1, "1", "4294967296"},
                           Refusal{3, "", "12a"}}) {
    SCOPED_TRACE(r.kind);
    claim.awardKind = r.kind;
    claim.phone = r.phone;
    claim.messenger = r.messenger;
    lmtest::LogCapture capture;
    auto refused = std::make_unique<CReqAward>();
    EXPECT_FALSE(NLogic::FillDuoBaoAwardRequest(*refused, prototest::SampleAccount(), 7, claim));
    // The claim's id is 4, so 0 shows that the refusal came before the request's own fields were
    // filled.
    EXPECT_EQ(refused->iDuobaoID, 0);
    EXPECT_GE(capture.count("treasure-draw award not sent"), 1u);
    // Picks the value that caused the refusal. The one-digit phone is passed over, since a lone
    // "1" could turn up in a log line by chance.
    const std::string& value = r.phone.size() > 1 ? r.phone : r.messenger;
    // Searching for an empty string finds it at position 0, so the case without a value has to
    // skip the check.
    if (!value.empty()) {
      EXPECT_EQ(capture.allText().find(value), std::string::npos);
    }
  }
}

}  // namespace duobao_requests_test
