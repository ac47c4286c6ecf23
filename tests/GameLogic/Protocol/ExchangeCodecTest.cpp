// Item-exchange codecs: default and minimal packets byte for byte, optional configuration parts,
// the count shared by an activity entry's two item lists, counts and texts at their bounds,
// 64-bit times, the only 8-bit count, dumps without secrets, and golden seeds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace ItemExchangeMsgPara;
using lmtest::Hex;
using prototest::Be16;
using prototest::Be32;
using prototest::Body;
using prototest::Dump;
using prototest::Packet;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;
using prototest::Zeros;

// Compares the item-exchange messages with hand-written hex in both directions, then tries each
// count at and beyond its limits. Packet gives a whole packet led by its 16-bit length, while Body
// and PackOf give the bytes of a message or a single record. The tests share no state: each builds
// its own objects, and the codec's result codes tie them together, 0 for success, -6 for a
// negative count and -7 for one too large. Planted values show what unpacking leaves alone, and
// log capture shows what a refusal reports.
TEST(ExchangeCodec, MinimalPacketsByteForByte) {
  int rc = 1;
  auto cfg = std::make_unique<CRequestFetchExchangeCfg>();
  // The leading 0x0018 counts itself: 2 bytes of length, 20 of player record with empty texts and
  // 2 for the id count make 24.
  EXPECT_EQ(Hex(Packet(*cfg, &rc)), "0018" + Zeros(16) +
                                        "0000"
                                        "0000"
                                        "0000");
  EXPECT_EQ(rc, 0);
  auto reply = std::make_unique<CResponseItemExchange>();
  // Six item numbers default to -1 rather than 0, which accounts for the run of ff bytes. The
  // total 0x0036 is 54 bytes.
  EXPECT_EQ(Hex(Packet(*reply, &rc)),
            "0036"
            "0000"
            "0000" +
                Zeros(16) +
                "0000"
                "00000000" +
                Repeat("ffffffff", 6) + "0000");
  EXPECT_EQ(rc, 0);
  auto activity = std::make_unique<CActivityItemExchangeReq>();
  activity->iExchangeID = 0x01020304;
  EXPECT_EQ(Hex(Packet(*activity, &rc)),
            "0028"
            "01020304" +
                Zeros(16) +
                "0000"
                "0000" +
                Repeat("0000", 5) + "00000000");
  EXPECT_EQ(rc, 0);

  // A configuration entry with its dynamic part only: the id, the two counts and 26 bytes.
  TExchangeCfg entry;
  entry.iExchangeID = 9;
  // The count decides whether the part is written, whatever its storage holds. Here 4 + 2 + 2 + 26
  // gives 34 bytes.
  entry.nDynamicCfgNum = 1;
  entry.stDynamicCfg[0].iLimitRemain = -1;
  entry.stBaseCfg[0].iExchangeType = 5;  // absent: not written
  EXPECT_EQ(Hex(PackOf(entry, &rc)),
            "00000009"
            "0000"
            "0001"
            "ffffffff" +
                Zeros(20) + "0000");
  EXPECT_EQ(rc, 0);

  // 64-bit times go high half first.
  TActivityItemExchange times;
  times.llStartTime = 0x0102030405060708LL;
  times.llEndTime = -2;
  // The first 40 hex digits are 20 bytes: the 32-bit id and the two times of 8 bytes each.
  EXPECT_EQ(Hex(PackOf(times, &rc)).substr(0, 40),
            "00000000"
            "0102030405060708"
            "fffffffffffffffe");
  EXPECT_EQ(rc, 0);
}

TEST(ExchangeCodec, OptionalConfigurationParts) {
  struct Case {
    int base, dynamic, result;
  };
  // Each count may be 0 or 1. The pairs try every accepted kind and then spoil one count at a
  // time, so it is clear which one caused the refusal.
  for (const Case& c :
       {Case{1, 1, 0}, Case{0, 0, 0}, Case{2, 0, -7}, Case{0, 2, -7}, Case{-1, 0, -6}, Case{0, -1, -6}}) {
    TExchangeCfg out;
    out.nBaseCfgNum = static_cast<int16_t>(c.base);
    out.nDynamicCfgNum = static_cast<int16_t>(c.dynamic);
    int rc = 1;
    const std::string packed = PackOf(out, &rc);
    EXPECT_EQ(rc, c.result) << c.base << " " << c.dynamic;
    if (c.result == 0) {
      // The id and both counts take 8 bytes, the base part 34 and the dynamic part 26, so an entry
      // with both is 68 bytes.
      EXPECT_EQ(packed.size(), 8u + 34u * c.base + 26u * c.dynamic);
    }

    TExchangeCfg in;
    in.stBaseCfg[0].iExchangeType = 77;  // kept when its part is absent
    in.stDynamicCfg[0].iLimitTotal = 88;
    const std::string base = Repeat("00000003", 3) + "0000" + Repeat("00000004", 2) +
                             "0000"
                             "0000" +
                             Repeat("00000005", 2);
    const std::string dynamic = Repeat("00000006", 6) + "0000";
    // A part's bytes are added only for a count of exactly 1. With 2 or -1 the codec must stop at
    // the count itself and never look for the part.
    const std::string hex =
        "00000001" + Be16(c.base) + (c.base == 1 ? base : "") + Be16(c.dynamic) + (c.dynamic == 1 ? dynamic : "");
    EXPECT_EQ(UnpackOf(in, hex), c.result) << hex;
    if (c.result != 0) continue;
    // With the part present the value 3 comes from the bytes; without it the planted 77 stays. A
    // reader must therefore check the count before using a part.
    EXPECT_EQ(in.stBaseCfg[0].iExchangeType, c.base == 1 ? 3 : 77);
    EXPECT_EQ(in.stDynamicCfg[0].iLimitTotal, c.dynamic == 1 ? 6 : 88);
    const std::string dump = Dump(in);
    EXPECT_EQ(dump.find("[stBaseCfg]") != std::string::npos, c.base == 1) << dump;
    EXPECT_EQ(dump.find("[stDynamicCfg]") != std::string::npos, c.dynamic == 1) << dump;
    // An optional part is printed as a nested record without an index, although it is stored as an
    // array.
    EXPECT_EQ(dump.find("[stBaseCfg][0]"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("[stDynamicCfg][0]"), std::string::npos) << dump;
  }
}

TEST(ExchangeCodec, SharedCountOfAnActivityEntry) {
  TActivityItemExchange entry;
  // One count governs both the source items and the player's held amounts. The amounts have no
  // length of their own on the wire.
  entry.nSrcItemInfoNum = 2;
  entry.astSrcItemInfo[0].iItemID = 11;
  entry.astSrcItemInfo[0].iItemCount = 1;
  entry.astSrcItemInfo[1].iItemID = 12;
  entry.astSrcItemInfo[1].iItemCount = 2;
  entry.PlayerSrcItemCount[0] = 5;
  entry.PlayerSrcItemCount[1] = 6;
  entry.PlayerSrcItemCount[2] = 99;  // beyond the count: not written
  int rc = 1;
  const std::string hex = Hex(PackOf(entry, &rc));
  EXPECT_EQ(rc, 0);
  // Skips the 26 bytes before the count and takes the next 26: the count, two items of 8 bytes,
  // then two held amounts of 4. All items come first, then all amounts; they are not interleaved.
  EXPECT_EQ(hex.substr(2 * 26, 2 * 26),
            "0002"
            "0000000b00000001"
            "0000000c00000002"
            "00000005"
            "00000006");
  // 24 is the two items with their amounts, 2 * (8 + 4), and the last four 16-bit fields are
  // empty, giving 60 bytes.
  EXPECT_EQ(hex.size(), 2u * (26 + 2 + 24 + 2 + 2 + 2 + 2));
  const std::string dump = Dump(entry);
  EXPECT_NE(dump.find("[astSrcItemInfo][1]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[PlayerSrcItemCount][0 : 1]: 5 6"), std::string::npos) << dump;

  for (int count : {4, 5, -1}) {
    TActivityItemExchange out;
    out.nSrcItemInfoNum = static_cast<int16_t>(count);
    PackOf(out, &rc);
    const int expected = count == 4 ? 0 : (count < 0 ? -6 : -7);
    EXPECT_EQ(rc, expected) << count;
    TActivityItemExchange in;
    // Twelve ones fill four items of two numbers and four held amounts. With a count of 5 or -1
    // the reading ends at the count, so the same body serves all three cases.
    const std::string body = Zeros(26) + Be16(count) + Repeat("00000001", 12) + Zeros(8);
    EXPECT_EQ(UnpackOf(in, body), expected) << count;
    if (expected == 0) {
      EXPECT_EQ(in.astSrcItemInfo[3].iItemCount, 1);
      EXPECT_EQ(in.PlayerSrcItemCount[3], 1);
    }
  }
}

// Packs a fresh message of class M with one length or count set by `set`; the result.
template <class M, class Set>
std::function<int(int)> PackWithCount(Set set) {
  // The setter is captured by value, so the returned function stays usable after this call ends.
  // Each call packs a new message, which keeps one probe's count from affecting the next.
  return [set](int n) {
    auto m = std::make_unique<M>();
    set(*m, static_cast<int16_t>(n));
    // Starts at 1, which is none of the results expected from packing.
    int rc = 1;
    Body(*m, &rc);
    return rc;
  };
}

TEST(ExchangeCodec, CountsAndTextsAtTheirBounds) {
  struct Case {
    const char* what;
    std::function<int(int)> pack;
    int bound;
  };
  // A generic lambda, so one setter works for every request class that has a stUserInfo.
  const auto openId = [](auto& m, int16_t n) { m.stUserInfo.nOpenIdLen = n; };
  const Case kCases[] = {
      {"phone", PackWithCount<CRequestItemExchange>([](auto& m, int16_t n) { m.nPhoneNumLen = n; }), 20},
      {"identity card", PackWithCount<CRequestItemExchange>([](auto& m, int16_t n) { m.nIDCardLen = n; }), 20},
      {"records", PackWithCount<CResponseFetchExchangeRecord>([](auto& m, int16_t n) { m.nRecordNum = n; }), 100},
      {"configurations", PackWithCount<CResponseFetchExchangeCfg>([](auto& m, int16_t n) { m.nCfgNum = n; }), 100},
      {"configuration ids", PackWithCount<CRequestFetchExchangeCfg>([](auto& m, int16_t n) { m.nExchangeCount = n; }),
       100},
      {"activity ids",
       PackWithCount<CFetchActivityItemExchangeInfoReq>([](auto& m, int16_t n) { m.nExchangeIDNum = n; }), 64},
      {"description", PackWithCount<CActivityItemExchangeRsp>([](auto& m, int16_t n) {
         m.stActivityItemExchange.nExchangeDescLen = n;
       }),
       256},
      {"url",
       PackWithCount<CActivityItemExchangeRsp>([](auto& m, int16_t n) { m.stActivityItemExchange.nFakeUrlLen = n; }),
       128},
      {"credential", PackWithCount<CRequestAvatarExchange>([](auto& m, int16_t n) { m.stReqInfo.nPayTokenLen = n; }),
       1024},
      // The open id of every request.
      {"exchange open id", PackWithCount<CRequestItemExchange>(openId), 128},
      {"record open id", PackWithCount<CRequestFetchExchangeRecord>(openId), 128},
      {"configuration open id", PackWithCount<CRequestFetchExchangeCfg>(openId), 128},
      {"activity entries open id", PackWithCount<CFetchActivityItemExchangeInfoReq>(openId), 128},
      {"activity exchange open id", PackWithCount<CActivityItemExchangeReq>(openId), 128},
      {"avatar exchange open id", PackWithCount<CRequestAvatarExchange>(openId), 128},
  };
  // Three probes per field: for the phone, 20 packs, 21 gives -7 and -1 gives -6. A changed array
  // size needs its bound changed in the table.
  for (const Case& c : kCases) {
    EXPECT_EQ(c.pack(c.bound), 0) << c.what;
    EXPECT_EQ(c.pack(c.bound + 1), -7) << c.what;
    EXPECT_EQ(c.pack(-1), -6) << c.what;
  }
}

TEST(ExchangeCodec, AvatarExchangeSkillCount) {
  // The avatar exchange's skill count is the family's only 8-bit count, signed.
  struct SkillCase {
    int byte, result;
  };
  // The byte 0x80 is 128 unsigned but -128 as a signed count, so it must come back as negative
  // (-6) and not as too large (-7).
  for (const SkillCase& c : {SkillCase{8, 0}, SkillCase{9, -7}, SkillCase{0x80, -6}}) {
    CResponseAvatarExchange rsp;
    lmtest::LogCapture capture;
    // Nine sevens follow the count byte: eight for the skills and one for the number after them. A
    // count of 9 is refused before any skill is read.
    const std::string body =
        "0000"
        "0001" +
        Repeat("00000002", 8) + Hex(std::string(1, static_cast<char>(c.byte))) + Repeat("00000007", 9) + "0000" +
        Zeros(12);
    EXPECT_EQ(UnpackMsg(rsp, body), c.result) << c.byte;
    // Checked in the refused cases too, because fields ahead of the count are already stored when
    // it is found bad.
    EXPECT_EQ(rsp.nExchangeResultType, 1);
    EXPECT_EQ(rsp.iAvatarValidValue, 2);
    if (c.result == 0) {
      EXPECT_EQ(rsp.SkillID[7], 7);
    }
    // A refusal logs exactly one record under this name and a success none. The capture is made
    // anew in each round, so rounds do not add up.
    EXPECT_EQ(capture.count("GameLogic/Protocol/ItemExchangeMsgPara"), c.result == 0 ? 0u : 1u);
  }
  CResponseAvatarExchange skills;
  skills.chSkillIDCount = -1;
  std::vector<char> text(4096);
  uint32_t used = 0;
  // Called directly because the result is what matters here; a negative count is refused when
  // printing as well as when packing.
  EXPECT_EQ(skills.visualize(text.data(), static_cast<uint32_t>(text.size()), &used), -6);
  skills.chSkillIDCount = 2;
  EXPECT_NE(Dump(skills).find("[chSkillIDCount]: 0x02"), std::string::npos);
}

TEST(ExchangeCodec, DumpsKeepSecretsOut) {
  auto req = std::make_unique<CRequestItemExchange>();
  // The secrets are upper-case letters or digits while the platform name below is lower-case, so
  // the byte pairs searched for at the end cannot come from a field that may be printed.
  req->stUserInfo.set_szOpenId("OPENID", 6);
  req->stUserInfo.set_szTransparent("T", 1);
  req->set_szPhoneNum("13800138000", 11);
  req->set_szIDCard("110101199001011234", 18);
  req->set_szNickName("NICK", 4);
  req->dwPingoNum = 987654321;
  req->stReqInfo.set_szOpenId("OPENID", 6);
  req->stReqInfo.set_szOpenKey("OPENKEY", 7);
  req->stReqInfo.set_szPfKey("PFKEY", 5);
  req->stReqInfo.set_szPf("desk", 4);
  req->stReqInfo.set_szPayToken("PAYTOKEN", 8);
  const std::string dump = Dump(*req);
  // A secret text still shows its length through the index range, 0 to 10 for eleven digits, and a
  // secret number is replaced by stars.
  EXPECT_NE(dump.find("[szPhoneNum][0 : 10]:"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[dwPingoNum]: ***"), std::string::npos) << dump;
  // These two are meant to be readable, which also proves that the dump prints text bytes at all
  // and that the searches below are not passing on an empty dump.
  EXPECT_NE(dump.find("[szPf][0 : 3]: 0x64 0x65 0x73 0x6b"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szTransparent][0 : 0]: 0x54"), std::string::npos) << dump;
  // No byte of a secret: their first two bytes in the dump's form, and the number.
  for (const char* secret : {"0x4f 0x50", "0x50 0x46", "0x50 0x41", "0x31 0x33", "0x31 0x31", "0x4e 0x49", "987654321"})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret << "\n" << dump;
}

TEST(ExchangeCodec, GoldenSeedsReadWhole) {
  // The template argument picks the class that reads the named seed, so the two must be kept
  // matched.
  prototest::ExpectSeedReadsWhole<CResponseItemExchange>("exchange_reply");
  prototest::ExpectSeedReadsWhole<CResponseFetchExchangeRecord>("exchange_record_reply");
  prototest::ExpectSeedReadsWhole<CResponseFetchExchangeCfg>("exchange_config_reply");
  prototest::ExpectSeedReadsWhole<CFetchActivityItemExchangeInfoRsp>("activity_exchange_info_reply");
  prototest::ExpectSeedReadsWhole<CActivityItemExchangeRsp>("activity_exchange_reply");
  prototest::ExpectSeedReadsWhole<CResponseAvatarExchange>("avatar_exchange_reply");
}

}  // namespace
