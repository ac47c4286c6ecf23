// Personal-information codecs: the profile reply field by field from golden bytes, its cuts at
// and inside fields, the unfilled profile, the bit-flag reply's list bounds, and the value
// structures of the query bits read from their entries' bytes; secrets kept out of dumps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "support/Bytes.h"

namespace {

using namespace LogicSvc_PersonalInfo;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::Be16;
using prototest::Body;
using prototest::Dump;
using prototest::ExpectSeedReadsWhole;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

// n bytes, big-endian, of v.
std::string Be(int n, uint64_t v) {
  // Returns hex text, so n bytes give 2 * n characters: Be(4, 12) is "0000000c". Higher bytes of v
  // are dropped, and n must not exceed 8, because a shift by 64 or more is undefined for uint64_t.
  std::string out;
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return Hex(out);
}

// A profile of 303 bytes: every text empty, field k (counting from 1, lengths included) holds k,
// the membership flags -1 to -4.
std::string Profile303() {
  // An empty text still takes a number in the count, though it adds no bytes. The first length is
  // field 1 and its text field 2, which is why the next value written is 3. This line makes 20
  // bytes.
  std::string h = Be(2, 0) + Be(2, 3) + Be(4, 4) + Be(4, 5) + Be(2, 0) + Be(2, 0) + Be(2, 10) + Be(2, 11);
  h += Be(4, 12) + Be(4, 13) + Be(4, 14) + Be(2, 15) + Be(4, 16) + Be(2, 17);
  for (int k = 18; k <= 21; ++k) h += Be(4, k);
  // Field 23 is 0x17 in the low word with a 1 in the high word, so a reader that took only 32 bits
  // would lose the difference.
  h += Be(2, 22) + Be(8, 0x0000000100000017ull);
  for (int k = 24; k <= 30; ++k) h += Be(4, k);
  h += "fffefdfc";  // the four signed membership bytes
  // Field 36 keeps its number in the low byte, 0x24, under set high bits, which shows that the
  // full unsigned 64-bit range survives.
  h += Be(4, 35) + Be(8, 0xffffffffffffff24ull) + Be(2, 0) + Be(4, 39) + Be(8, 40) + Be(8, 41) + Be(8, 42);
  for (int k = 43; k <= 50; ++k) h += Be(4, k);
  h += Be(8, 51);
  for (int k = 52; k <= 60; ++k) h += Be(4, k);
  for (int g = 1; g <= 14; ++g) h += Be(4, 100 + g);  // the graph
  // Field 62 is an empty text's length and 63 its text, then come 64 and 65. Field 66 is a single
  // byte, too small for the 4-byte pattern, and takes the lowest signed value instead of its
  // number.
  h += Be(2, 0) + Be(4, 64) + Be(4, 65) + "80";
  for (int k = 67; k <= 71; ++k) h += Be(4, k);
  return h;
}

TEST(PersonalInfoCodec, ProfileFromGoldenBytesYieldsEveryField) {
  const std::string golden = Profile303();
  // The string is hex, two digits per byte. Checking the length first separates a mistake in the
  // builder from a mistake in the codec.
  ASSERT_EQ(golden.size(), 2u * 303);
  auto rsp = std::make_unique<CRspPersonalInfo>();
  uint32_t used = 0;
  // A fatal check, since the field comparisons below mean nothing after a failed read.
  ASSERT_EQ(UnpackOf(*rsp, golden, &used), 0);
  EXPECT_EQ(used, 303u);
  const CRspPersonalInfo& r = *rsp;
  EXPECT_EQ(r.nResult, 3);
  EXPECT_EQ(r.dwUin, 4u);
  EXPECT_EQ(r.iCtrlFlag, 5);
  EXPECT_EQ(r.nFaceUrlLen, 0);
  EXPECT_EQ(r.nNickLen, 0);
  EXPECT_EQ(r.nPlayerLvl, 10);
  EXPECT_EQ(r.nSuperLvl, 11);
  EXPECT_EQ(r.iTotalGame, 12);
  EXPECT_EQ(r.iWinGame, 13);
  EXPECT_EQ(r.iAvatarID, 14);
  EXPECT_EQ(r.nAvatarLvl, 15);
  EXPECT_EQ(r.iPetID, 16);
  EXPECT_EQ(r.nPetLvl, 17);
  EXPECT_EQ(r.iFightGoldPrize, 18);
  EXPECT_EQ(r.iFightSilverPrize, 19);
  EXPECT_EQ(r.iFightCopperPrize, 20);
  EXPECT_EQ(r.iHistoryMaxFightScore, 21);
  EXPECT_EQ(r.nHistoryMaxContinueWinCnt, 22);
  EXPECT_EQ(r.llBeanCnt, 0x100000017ll);
  EXPECT_EQ(r.iChallengeGoldPrize, 24);
  EXPECT_EQ(r.iChallengeSilverPrize, 25);
  EXPECT_EQ(r.iChallengeCopperPrize, 26);
  EXPECT_EQ(r.iFightScore, 27);
  EXPECT_EQ(r.iLike, 28);
  EXPECT_EQ(r.iUnLike, 29);
  EXPECT_EQ(r.iGameScore, 30);
  EXPECT_EQ(r.chIsGameVip, -1);
  EXPECT_EQ(r.chIsSuperGameVip, -2);
  EXPECT_EQ(r.chIsYearGameVip, -3);
  EXPECT_EQ(r.chGameVipLvl, -4);
  EXPECT_EQ(r.iGameExp, 35);
  EXPECT_EQ(r.ullWjRanking, 0xffffffffffffff24ull);
  EXPECT_EQ(r.nWjLevelNameLen, 0);
  EXPECT_EQ(r.dwWjLevel, 39u);
  EXPECT_EQ(r.ullWjGoldScore, 40u);
  EXPECT_EQ(r.ullWjSilverScore, 41u);
  EXPECT_EQ(r.ullWjRedScore, 42u);
  EXPECT_EQ(r.iChallengeHistoryCompeteTimes, 43);
  EXPECT_EQ(r.iHistoryCompeteTimes, 44);
  EXPECT_EQ(r.iWinRankGoldPrize, 45);
  EXPECT_EQ(r.iWinRankSilverPrize, 46);
  EXPECT_EQ(r.iWinRankCopperPrize, 47);
  EXPECT_EQ(r.iHighestMulti, 48);
  EXPECT_EQ(r.iSpringCount, 49);
  EXPECT_EQ(r.iBombCount, 50);
  EXPECT_EQ(r.llHistoryWinBeans, 51);
  EXPECT_EQ(r.iFightSeasonID, 52);
  EXPECT_EQ(r.iFightDuanID, 53);
  EXPECT_EQ(r.iFightStar, 54);
  EXPECT_EQ(r.iFightPoint, 55);
  EXPECT_EQ(r.iFightHeadFrameItemID, 56);
  EXPECT_EQ(r.iBestFightDuanID, 57);
  EXPECT_EQ(r.iBestFightStar, 58);
  EXPECT_EQ(r.iGender, 59);
  EXPECT_EQ(r.iCityCode, 60);
  const TFiveDimensionalGraghInfo& g = r.stFiveDimensionalGraghInfo;
  EXPECT_EQ(g.iResult, 101);
  EXPECT_EQ(g.iIsUnlock, 102);
  EXPECT_EQ(g.iTotalStatRoundNum, 103);
  EXPECT_EQ(g.iUnlockRoundNum, 104);
  EXPECT_EQ(g.iFieldScore1, 105);
  // Scores and base values alternate on the wire: score 1 is graph field 5 and base value 3 is
  // field 10, hence 110. With the five scores grouped first it would be 112.
  EXPECT_EQ(g.iFieldBaseValue3, 110);
  EXPECT_EQ(g.iFieldBaseValue5, 114);
  EXPECT_EQ(r.nCustomNickLen, 0);
  EXPECT_EQ(r.iTitle, 64);
  EXPECT_EQ(r.iMedal, 65);
  // The byte 0x80 reads as -128, so the switch is a signed byte like the membership flags.
  EXPECT_EQ(r.chLbsDisableSwitch, -128);
  EXPECT_EQ(r.iAge, 67);
  EXPECT_EQ(r.iHealthPlayRewardCount, 68);
  EXPECT_EQ(r.iEndGameNormalLevel, 69);
  EXPECT_EQ(r.iEndGameHardLevel, 70);
  EXPECT_EQ(r.iEndGameProLevel, 71);
  // Packs back to the same bytes; the graph dumps one level deeper, signed bytes widened.
  int rc = 1;
  // rc starts at 1 so that a pack that never reported a result could not pass for success.
  // Comparing the whole string also covers the graph fields that have no check of their own above.
  EXPECT_EQ(Hex(PackOf(*rsp, &rc)), golden);
  EXPECT_EQ(rc, 0);
  const std::string dump = Dump(*rsp);
  EXPECT_NE(dump.find("[chIsGameVip]: 0xffffffff\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[stFiveDimensionalGraghInfo]\n    [iResult]: 101\n"), std::string::npos) << dump;
}

// The same cut bytes go through two entry points. The buffer form needs the complete structure,
// while the message form accepts an end that falls between fields and fails only when a field is
// split.
TEST(PersonalInfoCodec, ProfileCutsAndTheUnfilledProfile) {
  const std::string golden = Profile303();
  // The graph starts after 303 - 56 - 2 - 8 - 1 - 20 = 216 bytes.
  struct Case {
    // Counts bytes of the body, so cutting the hex string takes twice this number of characters.
    size_t bytes;
    int bufferForm;
    int message;
  };
  const Case kCases[] = {
      {216, -2, 0},        // the graph not begun
      {216 + 8, -2, 0},    // a field boundary inside the graph
      {216 + 10, -2, -2},  // inside a field of the graph
      {303, 0, 0},
  };
  for (const Case& c : kCases) {
    // Each read gets a new object, so a value left by an earlier case cannot hide a missing field.
    auto plain = std::make_unique<CRspPersonalInfo>();
    EXPECT_EQ(UnpackOf(*plain, golden.substr(0, 2 * c.bytes)), c.bufferForm) << c.bytes;
    auto msg = std::make_unique<CRspPersonalInfo>();
    // UnpackMsg writes a length prefix that matches the shortened body, for example 218 for 216
    // bytes. The message therefore ends early by its own account, rather than claiming more than
    // the buffer holds.
    EXPECT_EQ(UnpackMsg(*msg, golden.substr(0, 2 * c.bytes)), c.message) << c.bytes;
    // The city code fills bytes 212 to 215, just before the graph, so even the shortest cut holds
    // it. Fields read before a failure keep their values.
    EXPECT_EQ(msg->iCityCode, 60) << c.bytes;
    // The second graph field ends at byte 224, so the cut at 216 leaves it at its initial 0. The
    // cut at 226 has it whole and breaks off two bytes into the third field.
    EXPECT_EQ(msg->stFiveDimensionalGraghInfo.iIsUnlock, c.bytes >= 216 + 8 ? 102 : 0) << c.bytes;
    EXPECT_EQ(msg->iEndGameProLevel, c.bytes == 303 ? 71 : 0) << c.bytes;
  }
  auto unfilled = std::make_unique<CRspPersonalInfo>();
  int rc = 1;
  const std::string body = Hex(Body(*unfilled, &rc));
  EXPECT_EQ(rc, 0);
  // The first 20 bytes cover eight fields. A new profile does not start as all zeros: dwUin and
  // the two levels start at 1.
  EXPECT_EQ(body.substr(0, 2 * 20),
            "0000"
            "0000"
            "00000001"
            "00000000"
            "0000"
            "0000"
            "0001"
            "0001");
  // The size equals that of the golden profile because both have only empty texts.
  EXPECT_EQ(body.size(), 2u * 303);
  CReqPersonalInfo req;
  EXPECT_EQ(req.dwUin, 1u);
}

TEST(PersonalInfoCodec, BitflagReplyListBoundsAndSecretsInRequests) {
  struct Case {
    int len;
    int result;
  };
  // The list holds at most 24576 bytes. One more gives -7 and a negative length gives -6, so the
  // two kinds of bad length stay distinguishable.
  for (const Case& c : {Case{24576, 0}, Case{24577, -7}, Case{-1, -6}}) {
    auto rsp = std::make_unique<CRspQueryInfoByBitflag>();
    rsp->nTLVBufLen = static_cast<int16_t>(c.len);
    // Filling the whole array gives the longest list known contents up to its last byte, which is
    // checked after the round trip.
    std::fill(rsp->szTLVBuf, rsp->szTLVBuf + sizeof rsp->szTLVBuf, 'v');
    std::vector<char> buf(32768);
    // Pack takes the available room in len and leaves the packed size there. 32767 is the largest
    // room an int16_t can express.
    int16_t len = 32767;
    EXPECT_EQ(rsp->Pack(buf.data(), len), c.result) << c.len;
    if (c.result != 0) continue;
    // In order: length prefix, transparent length, dwUin, iRet, query flag, list length, the list
    // and chObFlag, 24599 bytes in all.
    EXPECT_EQ(len, 2 + 2 + 4 + 4 + 8 + 2 + 24576 + 1);
    auto back = std::make_unique<CRspQueryInfoByBitflag>();
    EXPECT_EQ(back->Unpack(buf.data(), len), 0);
    EXPECT_EQ(back->nTLVBufLen, 24576);
    EXPECT_EQ(back->szTLVBuf[24575], 'v');
  }
  // Open id, open key and pay token never show; the platform and the pf key do.
  CReqQueryInfoByBitflag req;
  req.set_szOpenId("OPENID-SECRET", 13);
  req.set_szOpenKey("OPENKEY-SECRET", 14);
  req.set_szPf("PLATFORM", 8);
  // Neither byte occurs in the other texts set here, so finding 0x7f in the dump could only mean
  // that the token was printed.
  req.set_szPayToken("\x7f\x7e", 2);
  const std::string dump = Dump(req);
  EXPECT_NE(dump.find("[nOpenIdLen]: 13\n"), std::string::npos) << dump;
  // The searched letters must be missing from PLATFORM, which is printed. "I" and "S" are, whereas
  // "O", "P", "T" and "R" would match the platform's own bytes.
  EXPECT_EQ(dump.find("0x49"), std::string::npos) << dump;  // "I" of the open id
  EXPECT_EQ(dump.find("0x53"), std::string::npos) << dump;  // "S" of both secrets
  EXPECT_EQ(dump.find("0x7f"), std::string::npos) << dump;
  EXPECT_NE(dump.find("0x50 0x4c"), std::string::npos) << dump;  // "PL"
  CReqPersonalInfo profile;
  profile.set_szOpenID("\x11\x22", 2);
  profile.set_szAccessToken("\x33", 1);
  profile.set_szSKey("\x44", 1);
  const std::string profileDump = Dump(profile);
  for (const char* secret : {"0x11", "0x22", "0x33", "0x44"})
    EXPECT_EQ(profileDump.find(secret), std::string::npos) << profileDump;
}

// A ticket value (37 bytes) naming its owner: name "AB", identity "C", mail "D", one reserved
// byte 0xee.
const char* const kTicketValue =
    "00000000"
    "00000001"
    "00000002"
    "00000003"
    "00000004"
    "0002"
    "4142"
    "0001"
    "43"
    "0000"
    "0001"
    "44"
    "0000"
    "0001"
    "ee";

// A bit-flag reply answering the ticket bit: the list holds one entry, tag 6, with that value.
std::string TicketReply() {
  // The list length 43 is 2 bytes of entry count, 4 of tag and length, and 37 of value (0x25).
  // Changing kTicketValue means changing both lengths.
  return std::string(
             "0000"              // no transparent bytes
             "00007a69"          // dwUin
             "00000000"          // iRet
             "0000000000000020"  // llRspQueryFlag: the ticket
             "002b"              // nTLVBufLen: 43
             "0001"              // one entry
             "00060025") +       // tag 6, 37 value bytes
         kTicketValue +
         "00";  // chObFlag
}

TEST(PersonalInfoCodec, BitflagReplyDumpKeepsTheListsPersonalDataOut) {
  auto rsp = std::make_unique<CRspQueryInfoByBitflag>();
  ASSERT_EQ(UnpackMsg(*rsp, TicketReply()), 0);
  ASSERT_EQ(rsp->nTLVBufLen, 43);
  // The name starts at offset 28 of the list: 2 for the count, 4 for tag and length, then five
  // 4-byte numbers and the 2-byte name length.
  EXPECT_EQ(std::string(rsp->szTLVBuf + 28, 2), "AB");  // the bytes are read whole
  const std::string dump = Dump(*rsp);
  // The list shows its length and nothing of its bytes; the value's own dump keeps them out too.
  EXPECT_NE(dump.find("[nTLVBufLen]: 43\n[szTLVBuf][0 : 42]:\n"), std::string::npos) << dump;
  for (const char* secret : {"0x41", "0x42", "0x43", "0x44"}) EXPECT_EQ(dump.find(secret), std::string::npos) << dump;
  EXPECT_NE(dump.find("[chObFlag]: 0x00"), std::string::npos) << dump;
}

// Reads a value from an entry's bytes with its cursor form, as the reply's reader does.
template <class T>
int ReadValue(T& value, const std::string& hex) {
  // Bytes left over after the value are not reported, because only the result of unpack is
  // returned. A test that cares about full consumption must check the last field.
  const std::string bytes = Unhex(hex);
  std::vector<char> exact(bytes.begin(), bytes.end());
  // An empty vector's data() may be null, so an empty string literal stands in and the reader
  // always gets a real pointer.
  NetBufReader r(exact.empty() ? "" : exact.data(), static_cast<uint32_t>(exact.size()));
  return value.unpack(r, 0);
}

TEST(PersonalInfoValues, ValuesFromTheirEntryBytes) {
  TLVRSPQueryBean bean;
  // The value needs 12 bytes, a 4-byte result and an 8-byte amount; the last four are surplus.
  // 0x2540be400 is 10000000000, beyond 32 bits.
  EXPECT_EQ(ReadValue(bean,
                      "00000000"
                      "00000002540be400"
                      "deadbeef"),
            0);  // 16 bytes, extra ignored
  EXPECT_EQ(bean.llBeanAmt, 10000000000ll);
  TLVRSPQueryBean shortBean;
  // One byte short of the 12 needed, so the amount is split and the read fails.
  EXPECT_EQ(ReadValue(shortBean,
                      "00000000"
                      "00000002540be4"),
            -2);  // 11 bytes

  TLVRSPQueryDiamond diamond;
  EXPECT_EQ(ReadValue(diamond,
                      "00000000"
                      "00000001"
                      "00000064"
                      "00000005"
                      "00000006"
                      "00000007"),
            0);
  EXPECT_EQ(diamond.iDiamond, 100);
  EXPECT_EQ(diamond.iGenExpire, 7);
  TLVRSPQueryPower power;
  EXPECT_EQ(ReadValue(power,
                      "00000000"
                      "00000009"
                      "0000000c"
                      "0000003c"),
            0);
  EXPECT_EQ(power.iPower, 12);
  EXPECT_EQ(power.iNeedTime, 60);
  TLVRSPQueryPlayInfo play;
  // The level starts at 1, so the 2 found after the read must have come from the bytes.
  EXPECT_EQ(play.iPlayerLvl, 1);
  std::string playHex;
  // Field k, this time counting from 0, holds k, so an expected value is also the field's
  // position: 9 is the tenth field and 14 the last.
  for (int k = 0; k < 15; ++k) playHex += Be(4, k);
  EXPECT_EQ(ReadValue(play, playHex), 0);
  EXPECT_EQ(play.iPlayerLvl, 2);
  EXPECT_EQ(play.iRegTime, 9);
  EXPECT_EQ(play.dwTitleSeasonEndTimeStamp, 14u);
  TLVRSPQueryTicketInfo ticket;
  EXPECT_EQ(ReadValue(ticket, kTicketValue), 0);
  EXPECT_EQ(ticket.iTicketNum, 3);
  EXPECT_EQ(std::string(ticket.szName, 2), "AB");
  EXPECT_EQ(ticket.szMail[0], 'D');
  EXPECT_EQ(ticket.nReservedLen, 1);
  const std::string ticketDump = Dump(ticket);
  for (const char* secret : {"0x41", "0x42", "0x43", "0x44"})
    EXPECT_EQ(ticketDump.find(secret), std::string::npos) << ticketDump;
  // The reserved byte is printed, sign-extended from 0xee, while the name, identity and mail are
  // withheld from the same dump.
  EXPECT_NE(ticketDump.find("0xffffffee"), std::string::npos) << ticketDump;
  TLVRSPQueryNewbieGuideFlag newbie;
  // The flag starts at 1 and the entry carries 0, so this pair of checks shows that a zero on the
  // wire replaces the initial value.
  EXPECT_EQ(newbie.iNewbieGuideFinish, 1);
  EXPECT_EQ(ReadValue(newbie,
                      "00000000"
                      "00000000"),
            0);
  EXPECT_EQ(newbie.iNewbieGuideFinish, 0);
  TLVRSPQueryTaoDouInfo taoDou;
  EXPECT_EQ(ReadValue(taoDou,
                      "00000000"
                      "00000002"
                      "5f000000"
                      "00000007"),
            0);
  EXPECT_EQ(taoDou.iTaoDouStatus, 2);
  EXPECT_EQ(taoDou.iSceneId, 7);
  TLVRSPFightDuanInfo duan;
  EXPECT_EQ(ReadValue(duan,
                      "00000000"
                      "00000003"
                      "00000004"
                      "00000005"
                      "00000006"
                      "00000007"),
            0);
  EXPECT_EQ(duan.iFightHeadFrameItemID, 7);
  TFiveDimensionalGraghInfo graph;
  // All 14 numbers are alike, so this shows that the graph reads to its last field but not that
  // the order is right; the golden profile covers the order.
  EXPECT_EQ(ReadValue(graph, Repeat("00000001", 14)), 0);
  EXPECT_EQ(graph.iFieldBaseValue5, 1);
}

TEST(PersonalInfoValues, WelfareCardCountsAndReservedLengths) {
  const std::string item =
      "00000001"
      "00000002"
      "00000003"
      "00000004"
      "00000005"
      "00000006";
  struct Case {
    int count;
    int reservedLen;
    int result;
  };
  // The limits are 2 cards and 8 reserved bytes per card. Going over either gives -7, a negative
  // count gives -6, and a count of 0 is a valid empty list.
  const Case kCases[] = {{2, 8, 0}, {3, 0, -7}, {-1, 0, -6}, {2, 9, -7}, {0, 0, 0}};
  for (const Case& c : kCases) {
    TLVRSPQueryFuKa fuKa;
    // Three cards are supplied whatever the count says, so a count of 3 is refused for its bound
    // and not for lack of bytes.
    const std::string oneItem = item + Be16(c.reservedLen) + Repeat("aa", c.reservedLen);
    EXPECT_EQ(ReadValue(fuKa,
                        "00000000"
                        "00000010" +
                            Be(4, static_cast<uint32_t>(c.count)) + Repeat(oneItem, 3)),
              c.result)
        << c.count << " " << c.reservedLen;
    if (c.result == 0 && c.count == 2) {
      // The second card starts at byte 46: 12 bytes of header, then a first card of 24 + 2 + 8.
      // Reading it correctly proves that the first card's reserved bytes were consumed.
      EXPECT_EQ(fuKa.astItem[1].iValidTime, 6);
      EXPECT_EQ(fuKa.astItem[1].nReservedLen, 8);
    }
  }
}

// A change to one of these layouts must be matched in the stored seeds, since each has to be used
// up exactly. A fatal failure inside the helper leaves only that call, so the remaining seeds are
// still tried.
TEST(PersonalInfoCodec, FuzzSeedsAreWholePackets) {
  ExpectSeedReadsWhole<CRspPersonalInfo>("personal_profile");
  ExpectSeedReadsWhole<CRspQueryInfoByBitflag>("personal_bitflag_reply");
  ExpectSeedReadsWhole<CRspQueryInfoByBitflag>("personal_bitflag_ticket_reply");
  ExpectSeedReadsWhole<TLVRSPQueryFuKa>("personal_fuka_value");
  ExpectSeedReadsWhole<TLVRSPQueryTicketInfo>("personal_ticket_value");
}

}  // namespace
