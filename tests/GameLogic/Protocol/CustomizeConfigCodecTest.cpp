// The customised-configuration messages: tag-length-value elements chosen by their tag, the
// single and group requests and replies, their bounds, defaults and dumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "support/Bytes.h"

namespace {

using namespace CustomizeConfigMsgPara;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::Be16;
using prototest::Be32;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

// Gives a string as the messages carry it, a two-byte big-endian byte count and then the bytes,
// all as hex text. Counted("oid") is 0003 followed by 6f6964.
std::string Counted(const std::string& text) { return Be16(static_cast<int>(text.size())) + Hex(text); }
// The value arrives already in hex, two digits to a byte, so its announced length is half the
// text's size: Tlv(9, "aabbcc") is 0009 0003 aabbcc.
std::string Tlv(int tag, const std::string& valueHex) {
  return Be16(tag) + Be16(static_cast<int>(valueHex.size() / 2)) + valueHex;
}

// The player as tag 1 carries it, up to and including the pay token.
std::string PlayerUpToPayToken() {
  // These fields come to 48 bytes: 4 for the first number, 5 for "oid", 16 for four numbers, then
  // 6, 7, 4 and 6 for the remaining strings with their counts.
  return Be32(1001) + Counted("oid") + Be32(1) + Be32(2) + Be32(3) + Be32(4) + Counted("okey") + Counted("pfkey") +
         Counted("pf") + Counted("ptok");
}

// A configuration of tag 5 with the given content.
std::string RspConfig(int ret, int id, const std::string& content) {
  // The content's count takes four bytes, while the string before it has a two-byte count. The
  // final 5 is what the tests expect in iRuleID. With "abc" as content the value is 49 bytes long.
  return Be32(ret) + Be32(id) + Counted("0123456789abcdef") + Be32(static_cast<int64_t>(content.size())) +
         Hex(content) + Be32(60) + Be32(1) + Be32(99) + Be32(5);
}

using prototest::ExpectSeedReadsWhole;

TEST(CustomizeConfigTlv, PackWritesTheValuesOwnLength) {
  ConfigTLV t;
  t.nType = 3;
  t.nLen = 1234;  // not consulted: the value's size is patched in
  // The member made ready here has to belong to the tag in nType, because packing picks the member
  // to write by that tag.
  t.stValue.construct(3);
  t.stValue.stReqReserve.dwCapacity = 7;
  // A starting value that is no expected result, so the 0 checked below must have been stored by
  // the call.
  int rc = 100;
  // The length written is 4, the size of the one number, and not 04d2, which is 1234.
  EXPECT_EQ(Hex(PackOf(t, &rc)),
            "0003"
            "0004"
            "00000007");
  EXPECT_EQ(rc, 0);
  t.nType = 9;  // names no member: no value
  // The member constructed for tag 3 is still there with its 7, yet nothing of it is written once
  // the tag no longer selects it.
  EXPECT_EQ(Hex(PackOf(t, &rc)),
            "0009"
            "0000");
}

TEST(CustomizeConfigTlv, UnpackReadsExactlyTheAnnouncedBytes) {
  struct Case {
    const char* what;
    std::string hex;
    int result;
    uint32_t used;
  };
  const std::string player = PlayerUpToPayToken();
  // The used count includes the four bytes of tag and length. Tag 1 thus uses 52 bytes without the
  // channel and 56 with it; tag 5 with "abc" uses 4 + 49 + 8 = 61, the trailing bytes being
  // skipped. A value may stop between fields, but two of the channel's four bytes give -2.
  const Case kCases[] = {
      {"an unknown tag skips its value", Tlv(9, "aabbcc"), 0, 7},
      {"tag 1 without the channel", Tlv(1, player), 0, static_cast<uint32_t>(4 + player.size() / 2)},
      {"tag 1 with the channel", Tlv(1, player + Be32(77)), 0, static_cast<uint32_t>(8 + player.size() / 2)},
      {"tag 1 ending inside the channel", Tlv(1, player + "0000"), -2, 0},
      {"tag 5 with 8 bytes behind its value", Tlv(5, RspConfig(0, 60002, "abc") + Repeat("ee", 8)), 0,
       static_cast<uint32_t>(4 + RspConfig(0, 60002, "abc").size() / 2 + 8)},
      {"a value longer than the input", Be16(5) + Be16(40) + Be32(0), -2, 0},
      // Every announced byte read, the last ones a count whose elements never came.
      {"tag 2 ending after its digest's count", Tlv(2, Be32(7) + Be16(1)), 0, 10},
      {"tag 5 ending after its content's count", Tlv(5, Be32(0) + Be32(60004) + Be16(0) + Be32(3)), 0, 18},
  };
  for (const auto& c : kCases) {
    // A new object for each case, so nothing read by an earlier one can carry over.
    ConfigTLV back;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(back, c.hex, &used), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(used, c.used) << c.what;
    }
  }
  ConfigTLV channel;
  ASSERT_EQ(UnpackOf(channel, Tlv(1, player + Be32(77))), 0);
  EXPECT_EQ(channel.stValue.stReqPlayerInfo.dwChannelID, 77u);
  // The object still holds 77 from the read before, so a 0 here can only come from the member
  // being set up again.
  ASSERT_EQ(UnpackOf(channel, Tlv(1, player)), 0);
  EXPECT_EQ(channel.stValue.stReqPlayerInfo.dwChannelID, 0u);  // constructed afresh for the tag
  EXPECT_EQ(std::string(channel.stValue.stReqPlayerInfo.szPayToken, 4), "ptok");

  ConfigTLV item;
  // The eight surplus bytes must not reach any field: iRuleID is the last number of the value
  // proper, 5, and not eeeeeeee.
  ASSERT_EQ(UnpackOf(item, Tlv(5, RspConfig(0, 60002, "abc") + Repeat("ee", 8))), 0);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iID, 60002);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iRuleID, 5);
  // A tag-5 value cut after its content keeps the defaults of the fields behind it.
  const std::string shortValue = Be32(0) + Be32(60003) + Be16(0) + Be32(1) + "41";
  // This value has 15 bytes: two numbers, an empty counted string, the content's count and one
  // content byte. The item was last filled with a rule of 5, so the -1 below is the default put
  // back.
  ASSERT_EQ(UnpackOf(item, Tlv(5, shortValue)), 0);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iID, 60003);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iCfgLen, 1);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iValidTime, 0);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iRuleID, -1);
  // Even a value of no bytes resets the member: iRet goes from the 0 read before to its default of
  // -1.
  ASSERT_EQ(UnpackOf(item, Tlv(5, "")), 0);
  EXPECT_EQ(item.stValue.stRspConfigInfo.iRet, -1);
}

TEST(CustomizeConfigMessages, DefaultsOfTheFourClasses) {
  auto req = std::make_unique<CReqCustomizedConfig>();
  EXPECT_EQ(req->stReqPlayerInfo.nType, 0);
  EXPECT_EQ(req->stReqReserve.nLen, 0);
  EXPECT_EQ(req->nReqConfigNum, 0);
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  EXPECT_EQ(rsp->iRet, -1);
  EXPECT_EQ(rsp->iSystemTime, 0);
  EXPECT_EQ(rsp->stRspPlayerInfo.nType, 0);
  // The group request holds its player directly instead of behind a tag, and the channel is a
  // field of the message itself.
  CReqGroupCustomizedConfig group;
  EXPECT_EQ(group.iReqGroupID, -1);
  EXPECT_EQ(group.stReqPlayerInfo.nPayTokenLen, 0);
  EXPECT_EQ(group.dwChannelID, 0u);
  auto groupRsp = std::make_unique<CRspGroupCustomizedConfig>();
  EXPECT_EQ(groupRsp->iRet, -1);
  EXPECT_EQ(groupRsp->iRspGroupID, -1);
  EXPECT_EQ(groupRsp->nRspGroupConfigNum, 0);
  // An empty single reply packs its three elements as bare heads.
  int rc = 100;
  // After the first two bytes come iRet as -1, the system time, the player's empty head, a
  // configuration count of 0 and the reserve's empty head. A head is four bytes, tag 0 and length
  // 0.
  EXPECT_EQ(Hex(PackOf(*rsp, &rc)),
            "0000"
            "ffffffff"
            "00000000"
            "00000000"
            "0000"
            "00000000");
}

TEST(CustomizeConfigMessages, CountBounds) {
  auto req = std::make_unique<CReqCustomizedConfig>();
  CReqGroupCustomizedConfig group;
  struct Case {
    const char* what;
    int count;
    int result;
  };
  int rc = 100;
  // The capacity itself is accepted. One above it gives -7 and a negative count gives -6, so
  // callers can tell the two refusals apart.
  for (const Case& c : {Case{"10 items", 10, 0}, Case{"11 items", 11, -7}, Case{"-1 items", -1, -6}}) {
    req->nReqConfigNum = static_cast<int16_t>(c.count);
    PackOf(*req, &rc);
    EXPECT_EQ(rc, c.result) << c.what;
  }
  for (const Case& c : {Case{"32 group items", 32, 0}, Case{"33 group items", 33, -7}}) {
    group.nReqGroupConfigNum = static_cast<int16_t>(c.count);
    PackOf(group, &rc);
    EXPECT_EQ(rc, c.result) << c.what;
  }
  // The same two results apply when reading the content's four-byte count, whose upper bound is
  // 30000.
  for (const Case& c : {Case{"30000 bytes", 30000, 0}, Case{"30001 bytes", 30001, -7}, Case{"-1 bytes", -1, -6}}) {
    auto info = std::make_unique<GroupRspConfigInfo>();
    std::string hex = Be32(0) + Be32(60002) + Be16(0) + Be32(c.count);
    // For 30001 all the announced bytes are supplied, so the -7 comes from the bound and not from
    // input running out, which would be -2.
    if (c.count > 0) hex += Repeat("41", c.count) + Be32(0);
    EXPECT_EQ(UnpackOf(*info, hex), c.result) << c.what;
  }
}

TEST(CustomizeConfigMessages, GroupReplyOfTwoConfigurations) {
  // Both configurations come first, then both flags (1, 0), then both original lengths (9, 0). The
  // one count of 2 governs all three lists, so their order and grouping matter to the reader.
  const std::string hex = Be16(0) + Be32(0) + Be32(1700000000) + Be32(1) + Be16(2) +
                          (Be32(0) + Be32(60005) + Be16(0) + Be32(3) + Hex("a=1") + Be32(0)) +
                          (Be32(1) + Be32(60006) + Be16(0) + Be32(0) + Be32(0)) + Be32(1) + Be32(0) + Be32(9) + Be32(0);
  auto rsp = std::make_unique<CRspGroupCustomizedConfig>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*rsp, hex, &used), 0);
  EXPECT_EQ(used, hex.size() / 2);
  EXPECT_EQ(rsp->iRet, 0);
  EXPECT_EQ(rsp->iRspGroupID, 1);
  ASSERT_EQ(rsp->nRspGroupConfigNum, 2);
  EXPECT_EQ(rsp->astRspGroupConfigInfo[0].iID, 60005);
  EXPECT_EQ(std::string(rsp->astRspGroupConfigInfo[0].szCfg, rsp->astRspGroupConfigInfo[0].iCfgLen), "a=1");
  EXPECT_EQ(rsp->astRspGroupConfigInfo[1].iRet, 1);
  EXPECT_EQ(rsp->RspGroupConfigFlag[0], 1u);
  EXPECT_EQ(rsp->RspGroupConfigFlag[1], 0u);
  EXPECT_EQ(rsp->RspGroupConfigOriLen[0], 9);
  EXPECT_EQ(rsp->RspGroupConfigOriLen[1], 0);
  int rc = 100;
  // Packing what was read gives the same bytes, so a change to the reading order needs the same
  // change in the writing order.
  EXPECT_EQ(Hex(PackOf(*rsp, &rc)), hex);
  const std::string dump = prototest::Dump(*rsp);
  // The dump lists only as many entries as the count allows, here indices 0 to 1.
  EXPECT_NE(dump.find("[RspGroupConfigFlag][0 : 1]: 1 0\n[RspGroupConfigOriLen][0 : 1]: 9 0\n"), std::string::npos)
      << dump;
}

// A reply whose first configuration ends after its content's count, within its announced
// bytes, keeps that configuration and reads on to the next one.
TEST(CustomizeConfigMessages, AReplyWithAValueCutAfterItsAnnouncedBytesIsTaken) {
  // The first configuration announces 14 bytes and ends with a content count of 3. Reading has to
  // stop at those 14 bytes; otherwise the first three bytes of the next element would be taken as
  // its content.
  const std::string hex = Be16(0) + Be32(0) + Be32(1700000000) + Tlv(4, Be32(1001)) + Be16(2) +
                          Tlv(5, Be32(0) + Be32(60007) + Be16(0) + Be32(3)) + Tlv(5, RspConfig(0, 60008, "b=2")) +
                          Tlv(6, Be32(0));
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*rsp, hex, &used), 0);
  EXPECT_EQ(used, hex.size() / 2);
  ASSERT_EQ(rsp->nRspConfigNum, 2);
  EXPECT_EQ(rsp->astRspConfigInfo[0].stValue.stRspConfigInfo.iID, 60007);
  // The count stays as read although none of the three content bytes came, so a non-zero iCfgLen
  // does not prove that content arrived.
  EXPECT_EQ(rsp->astRspConfigInfo[0].stValue.stRspConfigInfo.iCfgLen, 3);
  EXPECT_EQ(rsp->astRspConfigInfo[1].stValue.stRspConfigInfo.iID, 60008);
  // Finding tag 6 here shows that reading was still aligned after the cut element.
  EXPECT_EQ(rsp->stRspReserve.nType, 6);
}

TEST(CustomizeConfigMessages, SingleRequestRoundTripsWithItsDumpNested) {
  auto req = std::make_unique<CReqCustomizedConfig>();
  req->stReqPlayerInfo.nType = 1;
  // Construct the member before filling it; the assignments below write into what this call sets
  // up.
  req->stReqPlayerInfo.stValue.construct(1);
  ReqPlayerInfoWithChannel& player = req->stReqPlayerInfo.stValue.stReqPlayerInfo;
  player.dwUin = 1001;
  ASSERT_TRUE(player.set_szOpenID("secret-open-id", 14));
  ASSERT_TRUE(player.set_szOpenKey("secret-open-key", 15));
  ASSERT_TRUE(player.set_szPfKey("pfkey", 5));
  ASSERT_TRUE(player.set_szPayToken("secret-pay-token", 16));
  player.dwChannelID = 3;
  req->nReqConfigNum = 1;
  req->astReqConfigInfo[0].nType = 2;
  req->astReqConfigInfo[0].stValue.construct(2);
  req->astReqConfigInfo[0].stValue.stReqConfigInfo.iID = 60002;
  req->stReqReserve.nType = 3;
  req->stReqReserve.stValue.construct(3);
  int rc = 100;
  const std::string hex = Hex(PackOf(*req, &rc));
  ASSERT_EQ(rc, 0);
  // No nLen was set on the request, so the length read back, 84 bytes, is the one packing worked
  // out.
  auto back = std::make_unique<CReqCustomizedConfig>();
  ASSERT_EQ(UnpackOf(*back, hex), 0);
  // The player's value: the account number, four counted strings, four numbers, the channel.
  EXPECT_EQ(back->stReqPlayerInfo.nLen, 4 + (2 + 14) + 16 + (2 + 15) + (2 + 5) + 2 + (2 + 16) + 4);
  EXPECT_EQ(back->stReqPlayerInfo.stValue.stReqPlayerInfo.dwChannelID, 3u);
  EXPECT_EQ(back->astReqConfigInfo[0].stValue.stReqConfigInfo.iID, 60002);
  EXPECT_EQ(Hex(PackOf(*back, &rc)), hex);

  const std::string dump = prototest::Dump(*req);
  // Each nesting level is indented by four more spaces. The search stops before the length's
  // number, leaving that value open.
  EXPECT_NE(dump.find("[stReqPlayerInfo]\n    [nType]: 1\n    [nLen]: "), std::string::npos) << dump;
  EXPECT_NE(dump.find("    [stValue]\n        [stReqPlayerInfo]\n            [dwUin]: 1001\n"), std::string::npos)
      << dump;
  // This key's bytes are printed in hex, while the pay token below shows only its index range and
  // then ends the line.
  EXPECT_NE(dump.find("[szPfKey][0 : 4]: 0x70 0x66 0x6b 0x65 0x79\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szPayToken][0 : 15]:\n"), std::string::npos) << dump;
  // All three secret strings begin with "sec", so one search for those three bytes covers the open
  // id, the open key and the pay token.
  EXPECT_EQ(dump.find("0x73 0x65 0x63"), std::string::npos) << dump;  // "sec" of any secret
}

TEST(CustomizeConfigMessages, FuzzSeedsAreWholePackets) {
  // The template argument is the class that has to read the named seed to its end, so a change of
  // layout in either class also affects its seed.
  ExpectSeedReadsWhole<CRspCustomizedConfig>("customized_config_reply");
  ExpectSeedReadsWhole<CRspGroupCustomizedConfig>("group_customized_config_reply");
}

}  // namespace
