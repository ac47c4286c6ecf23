// The bankrupt-care and punishment messages: exact lengths and bytes, the bounds of each count
// on packing, unpacking and dumping, the 64-bit period end, a reply that ends after its rewards,
// the punishment text's count standing apart from its bytes, and secrets kept out of dumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/FetchPunishInfoMsgPara/FetchPunishInfoMsgPara.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"
#include "support/Bytes.h"

namespace relief_punish_codec_test {

using namespace MRBankruptCare;
using FetchPunishInfoMsgPara::CNotifyPunishInfoMsgPara;
using prototest::Be16;
using prototest::Be32;
using prototest::Body;
using prototest::Dump;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

bool ReliefHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dump's result and text, also when it fails.
template <class T>
int ReliefDump(T& s, std::string* text) {
  // The length is used whatever the result was, so callers can see how far a refused dump got
  // before it stopped.
  std::vector<char> buf(65536);
  uint32_t used = 0;
  const int rc = s.visualize(buf.data(), static_cast<uint32_t>(buf.size()), &used);
  text->assign(buf.data(), used);
  return rc;
}

// One reward is four integers, 16 bytes: item id, type 1, the given count and a closing zero.
std::string RewardHex(int item, int count) { return Be32(item) + Be32(1) + Be32(count) + Be32(0); }
// A reward reply: player 9, result 0, the rewards, then the text's count and bytes unless cut.
std::string RewardReplyHex(int count, bool withDesc = true) {
  std::string hex = Be32(9) + Be32(0) + Be32(count);
  // Item ids run from 1000 and counts from 1, so every reward can be told from its neighbours. A
  // count of -1 writes no rewards, while 5 writes all five, so its refusal cannot come from
  // missing data.
  for (int i = 0; i < count && i < 8; ++i) hex += RewardHex(1000 + i, i + 1);
  return withDesc ? hex + Be16(2) + "6f6b" : hex;
}

// ---- bankrupt care

TEST(ReliefCodec, RewardReplyLengthsAndCountBounds) {
  auto empty = std::make_unique<CTaoDouRewardRsp>();
  int rc = -100;
  // An empty reply is three integers and the text's count, 14 bytes. Its dump goes straight from
  // the reward count to the text without any reward line.
  EXPECT_EQ(lmtest::Hex(Body(*empty, &rc)), Be32(0) + Be32(0) + Be32(0) + Be16(0));
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(ReliefHas(Dump(*empty), "[astRewardInfo]"));
  EXPECT_TRUE(ReliefHas(Dump(*empty), "[iRewardInfoNum]: 0\n[nDescLen]: 0\n[szDesc][0 : -1]:\n"));

  // Four rewards are the most; each dumps under its index one level deeper.
  auto four = std::make_unique<CTaoDouRewardRsp>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*four, RewardReplyHex(4), &used), 0);
  // 14 fixed bytes, four rewards of 16 and the two letters of "ok" make 80.
  EXPECT_EQ(used, 14u + 64u + 2u);
  EXPECT_EQ(four->astRewardInfo[3].iItemID, 1003);
  EXPECT_EQ(four->astRewardInfo[3].iItemCount, 4);
  EXPECT_EQ(std::string(four->szDesc, 2), "ok");
  EXPECT_TRUE(ReliefHas(Dump(*four), "[astRewardInfo][3]\n    [iItemID]: 1003\n    [iItemType]: 1\n"));
  // Raising the length directly to 1024, the most the text may hold, gives 14 + 64 + 1024 = 1102
  // bytes.
  four->nDescLen = 1024;
  EXPECT_EQ(Body(*four, &rc).size(), 1102u);

  // Above four or negative: refused alike by pack, unpack and dump, after the count itself.
  struct Case {
    int32_t count;
    int code;
  };
  for (const Case c : {Case{5, -7}, Case{-1, -6}}) {
    SCOPED_TRACE(c.count);
    auto rsp = std::make_unique<CTaoDouRewardRsp>();
    // A marker in the first slot: the refused read must stop at the count and leave it standing.
    rsp->astRewardInfo[0].iItemID = 55;
    EXPECT_EQ(UnpackMsg(*rsp, RewardReplyHex(c.count)), c.code);
    EXPECT_EQ(rsp->iRewardInfoNum, c.count);
    EXPECT_EQ(rsp->astRewardInfo[0].iItemID, 55);  // no reward read
    // The object still holds the refused count, so it serves as the bad input for pack and dump as
    // well. Pack leaves 12 bytes behind, the player, the result and the count itself.
    const std::string bytes = PackOf(*rsp, &rc);
    EXPECT_EQ(rc, c.code);
    EXPECT_EQ(lmtest::Hex(bytes), Be32(9) + Be32(0) + Be32(c.count));
    std::string text;
    EXPECT_EQ(ReliefDump(*rsp, &text), c.code);
    EXPECT_TRUE(ReliefHas(text, "[iRewardInfoNum]: " + std::to_string(c.count) + "\n")) << text;
  }
}

TEST(ReliefCodec, ReplyEndingAfterItsRewardsCountsAsReceived) {
  auto rsp = std::make_unique<CTaoDouRewardRsp>();
  // A value the body does not contain. It survives both the failure and the early end, which shows
  // that the text's count was not reset to zero.
  rsp->nDescLen = 7;
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*rsp, RewardReplyHex(2, false), &used), -2);
  // Three integers and two whole rewards, 12 + 32 bytes, are consumed before the text's count is
  // found to be absent.
  EXPECT_EQ(used, 44u);
  EXPECT_EQ(rsp->nDescLen, 7);  // never reached
  auto msg = std::make_unique<CTaoDouRewardRsp>();
  // The same bytes succeed in the message form, because the body stops at a field's end and both
  // announced rewards have arrived.
  EXPECT_EQ(UnpackMsg(*msg, RewardReplyHex(2, false)), 0);
  EXPECT_EQ(msg->astRewardInfo[1].iItemCount, 2);
  // Ending inside the second reward is no whole reply.
  const std::string hex = RewardReplyHex(2, false);
  auto torn = std::make_unique<CTaoDouRewardRsp>();
  // Dropping eight digits removes the last integer of the second reward. The cut falls between two
  // integers, yet the count still promises a second reward, so the message form refuses it too.
  EXPECT_EQ(UnpackMsg(*torn, hex.substr(0, hex.size() - 8)), -2);
  EXPECT_EQ(torn->astRewardInfo[0].iItemID, 1000);
}

TEST(ReliefCodec, ActivationReplyKeepsTheWholePeriodEnd) {
  auto rsp = std::make_unique<CTaoDouEnterRsp>();
  rsp->dwUin = 9;
  rsp->iSceneID = 12;
  rsp->llStartTime = -2;
  // The low 32 bits of this value are all zero, so an end time cut to 32 bits would read as 0. The
  // start time of -2 checks the sign in the same way.
  rsp->llEndTime = int64_t{1} << 40;
  int rc = -100;
  const std::string body = Body(*rsp, &rc);
  EXPECT_EQ(lmtest::Hex(body), Be32(9) + Be32(0) + Be32(12) + "fffffffffffffffe" + "0000010000000000" + Be16(0));
  auto back = std::make_unique<CTaoDouEnterRsp>();
  EXPECT_EQ(UnpackMsg(*back, lmtest::Hex(body)), 0);
  EXPECT_EQ(back->llEndTime, int64_t{1} << 40);
  EXPECT_EQ(back->llStartTime, -2);
  const std::string dump = Dump(*back);
  EXPECT_TRUE(ReliefHas(dump, "[llStartTime]: -2\n[llEndTime]: 1099511627776\n")) << dump;

  back->nDescLen = 1024;
  // The fixed part is three integers, two 64-bit times and the text's count, 30 bytes, plus 1024
  // of text.
  EXPECT_EQ(Body(*back, &rc).size(), 1054u);
  back->nDescLen = 1025;
  (void)PackOf(*back, &rc);
  EXPECT_EQ(rc, -7);
}

TEST(ReliefCodec, RequestsAtTheirBoundsWithSecretsOutOfDumps) {
  auto enter = std::make_unique<CTaoDouEnterReq>();
  int rc = -100;
  EXPECT_EQ(Body(*enter, &rc).size(), 22u);
  ASSERT_TRUE(enter->set_szOpenID(std::string(64, 'o').data(), 64));
  EXPECT_EQ(Body(*enter, &rc).size(), 86u);
  enter->nOpenIDLen = 65;
  // The 18 bytes reach up to and including the open id's count. The remaining four of the 22-byte
  // empty request come after the id and are not written.
  EXPECT_EQ(PackOf(*enter, &rc).size(), 18u);
  EXPECT_EQ(rc, -7);

  auto reward = std::make_unique<CTaoDouRewardReq>();
  // The empty request is the same 18 bytes, four more text counts and a closing integer: 18 + 8 +
  // 4 = 30.
  EXPECT_EQ(Body(*reward, &rc).size(), 30u);
  const std::string big(512, 'k');
  ASSERT_TRUE(reward->set_szOpenID(big.data(), 64));
  ASSERT_TRUE(reward->set_szOpenKey(big.data(), 512));
  ASSERT_TRUE(reward->set_szPfKey("pfkey", 5));
  ASSERT_TRUE(reward->set_szPf(big.data(), 512));
  ASSERT_TRUE(reward->set_szPayToken(big.data(), 512));
  // Full strings add 64 + 4 * 512 to the 30 fixed bytes, giving 2142. The pf key holds 5 bytes
  // instead of 512 at this point, hence the 507 taken off.
  EXPECT_EQ(Body(*reward, &rc).size(), 2142u - 507u);
  ASSERT_TRUE(reward->set_szPfKey(big.data(), 512));
  EXPECT_EQ(Body(*reward, &rc).size(), 2142u);
  EXPECT_EQ(rc, 0);

  // Open id, open key and payment token show their lengths only; the pf key and platform show.
  ASSERT_TRUE(reward->set_szOpenID("\xc8id", 3));
  ASSERT_TRUE(reward->set_szOpenKey("\xc8key", 4));
  ASSERT_TRUE(reward->set_szPayToken("\xc8tok", 4));
  ASSERT_TRUE(reward->set_szPfKey("pfkey", 5));
  ASSERT_TRUE(reward->set_szPf("\xc8", 1));
  const std::string dump = Dump(*reward);
  for (const char* line : {"[szOpenID][0 : 2]:\n", "[szOpenKey][0 : 3]:\n", "[szPayToken][0 : 3]:\n",
                           "[szPfKey][0 : 4]: 0x70 0x66 0x6b 0x65 0x79\n", "[szPf][0 : 0]: 0xc8\n"})
    EXPECT_TRUE(ReliefHas(dump, line)) << line << dump;

  // Each string's bound: the count above it is refused right after the count was written.
  struct Case {
    // A pointer to member names the count to spoil, so one loop covers all five strings.
    int16_t CTaoDouRewardReq::*count;
    int16_t over;
    size_t written;
  };
  // Each size is the previous one plus the held string and the next two-byte count: 18, then 18 +
  // 3 + 2 = 23, 23 + 4 + 2 = 29, 29 + 5 + 2 = 36 and 36 + 1 + 2 = 39.
  for (const Case c : {Case{&CTaoDouRewardReq::nOpenIDLen, 65, 18}, Case{&CTaoDouRewardReq::nOpenKeyLen, 513, 23},
                       Case{&CTaoDouRewardReq::nPfKeyLen, 513, 29}, Case{&CTaoDouRewardReq::nPfLen, 513, 36},
                       Case{&CTaoDouRewardReq::nPayTokenLen, 513, 39}}) {
    SCOPED_TRACE(c.over);
    // The valid length is put back after the pack. Otherwise the next case would stop at this
    // string and not reach its own.
    const int16_t held = (*reward).*c.count;
    (*reward).*c.count = c.over;
    const std::string bytes = PackOf(*reward, &rc);
    (*reward).*c.count = held;
    EXPECT_EQ(rc, -7);
    // This has to stop the test on a mismatch, since taking the last two bytes of an empty string
    // would throw.
    ASSERT_EQ(bytes.size(), c.written);
    EXPECT_EQ(lmtest::Hex(bytes.substr(bytes.size() - 2)), Be16(c.over));
  }
}

TEST(ReliefCodec, CloneCopiesTheRewardsAndTheWholeText) {
  auto rsp = std::make_unique<CTaoDouRewardRsp>();
  ASSERT_EQ(UnpackMsg(*rsp, RewardReplyHex(3)), 0);
  // The text's length stays 2 while the bytes behind it are filled, so a clone that copied just
  // the counted part would fail the check on the last byte.
  std::memset(rsp->szDesc + 2, 'x', sizeof rsp->szDesc - 2);
  const std::unique_ptr<NOVA::CMsgPara> copy = rsp->Clone();
  auto* clone = dynamic_cast<CTaoDouRewardRsp*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The original is destroyed before the clone is read, so a clone that merely pointed into it
  // would not pass unnoticed.
  rsp.reset();
  EXPECT_EQ(clone->iRewardInfoNum, 3);
  EXPECT_EQ(clone->astRewardInfo[2].iItemID, 1002);
  EXPECT_EQ(clone->szDesc[1023], 'x');
}

// ---- punishment notice

std::string PunishHex(int32_t length, const std::string& textHex) {
  return Be32(77) + Be32(260) + Be32(2) + Be32(5) + Be32(length) + Be32(1) + textHex + Be32(1700000000) +
         Be32(0x00030002);
}

TEST(PunishCodec, EmptyTextAndItsHeader) {
  auto msg = std::make_unique<CNotifyPunishInfoMsgPara>();
  int rc = -100;
  EXPECT_EQ(Body(*msg, &rc).size(), 32u);
  uint32_t used = 0;
  auto got = std::make_unique<CNotifyPunishInfoMsgPara>();
  ASSERT_EQ(UnpackOf(*got, PunishHex(0, ""), &used), 0);
  EXPECT_EQ(used, 32u);
  EXPECT_EQ(got->iIsPunish, 1);
  EXPECT_EQ(got->iReserver, 1700000000);
  EXPECT_EQ(got->iPunishFlag, 0x00030002);
  // The dump follows the wire order, so the text's length appears before iIsPunish and the text
  // after it. The flag 0x00030002 prints as 196610.
  EXPECT_EQ(Dump(*got),
            "[dwUin]: 77\n[iGameID]: 260\n[iAccountType]: 2\n[iClientType]: 5\n[iShowMsgLen]: 0\n[iIsPunish]: 1\n"
            "[szShowMsg][0 : -1]:\n[iReserver]: 1700000000\n[iPunishFlag]: 196610\n");
}

TEST(PunishCodec, TextBytesDumpAsUnsignedDecimals) {
  auto msg = std::make_unique<CNotifyPunishInfoMsgPara>();
  ASSERT_EQ(UnpackMsg(*msg, PunishHex(3, "c8417f")), 0);
  // The comparison holds because the text is stored in unsigned bytes; a signed one would read as
  // -56 here.
  EXPECT_EQ(msg->szShowMsg[0], 0xC8);
  EXPECT_TRUE(ReliefHas(Dump(*msg), "[szShowMsg][0 : 2]: 200 65 127\n"));
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(*msg, &rc)), PunishHex(3, "c8417f"));
}

TEST(PunishCodec, TextBoundAfterTheSixLeadingIntegers) {
  auto full = std::make_unique<CNotifyPunishInfoMsgPara>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*full, PunishHex(256, Repeat("61", 256)), &used), 0);
  EXPECT_EQ(used, 288u);

  struct Case {
    int32_t length;
    int code;
  };
  for (const Case c : {Case{257, -7}, Case{-1, -6}}) {
    SCOPED_TRACE(c.length);
    auto msg = std::make_unique<CNotifyPunishInfoMsgPara>();
    msg->szShowMsg[0] = 0x11;
    msg->iReserver = 5;
    // For both lengths 257 text bytes are really sent, so the refusal comes from the count and not
    // from a short body.
    EXPECT_EQ(UnpackMsg(*msg, PunishHex(c.length, Repeat("61", 257))), c.code);
    EXPECT_EQ(msg->iShowMsgLen, c.length);
    EXPECT_EQ(msg->iIsPunish, 1);  // the sixth integer came before the check
    EXPECT_EQ(msg->szShowMsg[0], 0x11);
    EXPECT_EQ(msg->iReserver, 5);

    int rc = -100;
    const std::string bytes = PackOf(*msg, &rc);
    EXPECT_EQ(rc, c.code);
    // Six integers of four bytes are written before the length is checked, and the text and the
    // two closing integers are left out. The dump stops at the same place.
    EXPECT_EQ(bytes.size(), 24u);
    std::string text;
    EXPECT_EQ(ReliefDump(*msg, &text), c.code);
    EXPECT_TRUE(ReliefHas(text, "[iIsPunish]: 1\n")) << text;
    EXPECT_FALSE(ReliefHas(text, "[szShowMsg]"));
  }
}

TEST(PunishCodec, CloneCopiesAllTextBytes) {
  auto msg = std::make_unique<CNotifyPunishInfoMsgPara>();
  ASSERT_EQ(UnpackMsg(*msg, PunishHex(1, "41")), 0);
  // Fills the 255 bytes beyond the announced length of 1, so the last one shows whether the whole
  // array was copied.
  std::memset(msg->szShowMsg + 1, 0xEE, sizeof msg->szShowMsg - 1);
  const std::unique_ptr<NOVA::CMsgPara> copy = msg->Clone();
  auto* clone = dynamic_cast<CNotifyPunishInfoMsgPara*>(copy.get());
  ASSERT_NE(clone, nullptr);
  msg.reset();
  EXPECT_EQ(clone->iShowMsgLen, 1);
  EXPECT_EQ(clone->szShowMsg[0], 0x41);
  EXPECT_EQ(clone->szShowMsg[255], 0xEE);
  EXPECT_EQ(clone->iPunishFlag, 0x00030002);
}

TEST(ReliefPunishSeeds, GoldenRepliesReadWhole) {
  using prototest::ExpectSeedReadsWhole;
  // The template argument decides which message type reads the named seed, so the two must be
  // changed together.
  ExpectSeedReadsWhole<CTaoDouEnterRsp>("bankrupt_care_enter_reply");
  ExpectSeedReadsWhole<CTaoDouRewardRsp>("bankrupt_care_reward_reply");
  ExpectSeedReadsWhole<CNotifyPunishInfoMsgPara>("punish_notice");
}

}  // namespace relief_punish_codec_test
