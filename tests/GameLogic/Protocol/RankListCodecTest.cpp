// The rank-list page and last-week reward messages: exact wire forms, round trips, the dump's
// byte forms and the refusals of counts outside their rooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "support/Bytes.h"

namespace {

using namespace MRNewKRLRank;
using prototest::PackOf;
using prototest::UnpackOf;

// Writes the low 16 bits, high byte first, as four hex digits: 258 gives 0102 and -1 gives ffff.
// Negative counts can therefore be put on the wire as easily as valid ones.
std::string I16(int v) {
  char b[2] = {static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
  return lmtest::Hex(std::string(b, 2));
}
// Takes 64 bits so that both an unsigned 32-bit uin and a negative int pass without a narrowing
// surprise. The cast keeps the low 32 bits, so -1 becomes ffffffff.
std::string I32(int64_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  char b[4] = {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 8) & 0xff),
               static_cast<char>(u & 0xff)};
  return lmtest::Hex(std::string(b, 4));
}
// A text travels as a 16-bit byte count followed by its bytes without a terminator: "ab" gives
// 0002 then 6162, and an empty text is just 0000.
std::string RankListText(const std::string& s) { return I16(static_cast<int>(s.size())) + lmtest::Hex(s); }

// One row: index, uin, value, open id, marks, nick, avatar address, details.
std::string RankListRow(int index, uint32_t uin, int value, const std::string& nick, std::vector<int> details) {
  // The 22 marks carry no count of their own, unlike the texts around them. The detail count comes
  // after the avatar address, so a row without details ends in that count, which the refusal cases
  // rely on to swap it.
  std::string hex = I32(index) + I32(uin) + I32(value) + RankListText("oid") + prototest::Codes(22) +
                    RankListText(nick) + RankListText("http://a/p.png") + I16(static_cast<int>(details.size()));
  for (int d : details) hex += I32(d);
  return hex;
}

// Builds everything in a fetch reply ahead of its rows: the result, a two-byte transparent block,
// then nine 32-bit fields ending in the node count. That is 2 + 2 + 2 + 36 = 42 bytes. The node
// count is a plain argument, so it may disagree with the rows a test appends.
std::string FetchReplyHead(int result, uint32_t uin, int rankId, int nodes) {
  return I16(result) + I16(2) + "0102" + I32(uin) + I32(1) + I32(2000) + I32(rankId) + I32(7) + I32(90) + I32(1) +
         I32(30) + I32(nodes);
}

template <class T>
std::string RankDump(T& s) {
  // The string is cut at the length visualize reports, not at a terminator. The result is checked
  // with EXPECT because a function that returns a value cannot use ASSERT.
  std::vector<char> text(65536);
  uint32_t used = 0;
  EXPECT_EQ(0, s.visualize(text.data(), static_cast<uint32_t>(text.size()), &used));
  return std::string(text.data(), used);
}

TEST(RankListCodecTest, FetchRequestPacksInWireOrderWithSecretsHiddenInTheDump) {
  CRequestFetchRankInfo req;
  // A fresh request starts with 1 here. The test later stores 0, so the final zero word of the
  // expected bytes proves that the field was packed from the object.
  EXPECT_EQ(1, req.iM_iReserver);
  req.nM_shOpenIDLen = 2;
  std::memcpy(req.szM_abOpenID, "ab", 2);
  req.nM_shAccessLen = 3;
  std::memcpy(req.szM_abAccessToken, "tok", 3);
  req.dwM_uiUin = 258;
  req.nM_shSkeyLen = 1;
  req.szM_abSkey[0] = 'k';
  req.iM_iAccountType = 2;
  req.iM_iClientType = 1;
  req.iM_iGameID = 2000;
  req.iM_iRankID = 26004;
  req.iM_iStartIndex = -1;
  req.iM_iShowNum = 30;
  req.iM_iCmdID = 3;
  req.iM_iReserver = 0;
  int rc = -99;
  const std::string bytes = PackOf(req, &rc);
  ASSERT_EQ(0, rc);
  // The leading zero is the count of the transparent block, which the test leaves empty. The whole
  // body is 2 + 4 + 5 + 4 + 3 + 32 = 50 bytes.
  EXPECT_EQ(lmtest::Hex(bytes), I16(0) + RankListText("ab") + RankListText("tok") + I32(258) + RankListText("k") +
                                    I32(2) + I32(1) + I32(2000) + I32(26004) + I32(-1) + I32(30) + I32(3) + I32(0));

  const std::string dump = RankDump(req);
  EXPECT_NE(dump.find("[szM_abOpenID][0 : 1]:\n"), std::string::npos) << dump;
  // The upper index in a dump is the count minus one, so an empty array shows as 0 : -1.
  EXPECT_NE(dump.find("[szM_ucTransparent][0 : -1]:\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("tok"), std::string::npos);
  EXPECT_EQ(dump.find(" 116 111 107"), std::string::npos) << dump;  // the token's bytes
  // The login key is one byte long, so if it were printed it would end its line. Searching for the
  // number together with the line break keeps other numbers from matching by accident.
  EXPECT_EQ(dump.find(" 107\n"), std::string::npos) << dump;        // the login key's byte

  // The message form: the room of the whole message comes in the length word.
  std::vector<char> out(64);
  // The room argument goes in as the capacity and comes back as the message length. Twenty bytes
  // cannot hold the 50-byte body and its two-byte prefix; with 64 the call succeeds and leaves 52.
  // It has to be set again before the second call.
  int16_t room = 20;
  EXPECT_EQ(-1, req.Pack(out.data(), room));
  room = static_cast<int16_t>(out.size());
  EXPECT_EQ(0, req.Pack(out.data(), room));
  EXPECT_EQ(room, static_cast<int16_t>(bytes.size() + 2));
}

// Every structure of the family that carries an open id dumps its length, never its bytes.
TEST(RankListCodecTest, OpenIdsStayOutOfEveryDump) {
  CRequestFetchRankInfo fetch;
  CRequestRewardRankInfo reward;
  RankDetail row;
  // All three lengths are set to 3 so that one expected line, with indexes 0 to 2, fits every case
  // below.
  fetch.nM_shOpenIDLen = reward.nM_shOpenIDLen = row.nM_shOpenIDLen = 3;
  for (char* id : {fetch.szM_abOpenID, reward.szM_abOpenID, row.szM_abOpenID}) std::memcpy(id, "oid", 3);
  const struct {
    const char* what;
    std::string dump;
  } kCases[] = {{"fetch request", RankDump(fetch)}, {"reward request", RankDump(reward)}, {"rank row", RankDump(row)}};
  for (const auto& c : kCases) {
    EXPECT_NE(c.dump.find("[szM_abOpenID][0 : 2]:\n"), std::string::npos) << c.what << "\n" << c.dump;
    EXPECT_EQ(c.dump.find(" 111 105 100"), std::string::npos) << c.what << "\n" << c.dump;  // "oid"
  }
}

TEST(RankListCodecTest, RepliesRoundTrip) {
  // The second row has an empty detail list and a nick starting with byte 0xc8, so the round trip
  // also covers a zero count and a byte above 127. The reply closes with a counted two-byte
  // reserved block.
  const std::string fetchHex = FetchReplyHead(0, 4242, 26006, 2) + RankListRow(1, 4242, 900, "me", {5, 7, 1, 0, 0, 9}) +
                               RankListRow(2, 77, 850, "\xc8x", {}) + I16(2) + "c8ff";
  CResponseFetchRankInfo page;
  uint32_t used = 0;
  ASSERT_EQ(0, UnpackOf(page, fetchHex, &used));
  // Two hex digits stand for one byte, so this equality shows that the reply was read to its end
  // with nothing left over.
  EXPECT_EQ(used * 2, fetchHex.size());
  EXPECT_EQ(4242u, page.dwM_uiUin);
  EXPECT_EQ(26006, page.iM_iRankID);
  ASSERT_EQ(2, page.iM_iNodeNum);
  EXPECT_EQ(850, page.astM_astRankInfo[1].stM_stRankDetail.iM_iValue);
  EXPECT_EQ(6, page.astM_astRankInfo[0].stM_stPlugDetail.nM_shDetailNum);
  EXPECT_EQ(9, page.astM_astRankInfo[0].stM_stPlugDetail.m_aiDetail[5]);
  EXPECT_EQ(2, page.nM_shReservedLen);
  int rc = -99;
  // Packing what was just unpacked must give back the same bytes, which checks both directions
  // against the hand-built form and not merely against each other.
  EXPECT_EQ(lmtest::Hex(PackOf(page, &rc)), fetchHex);
  EXPECT_EQ(0, rc);
  const std::string dump = RankDump(page);
  EXPECT_NE(dump.find("[szM_abReserved][0 : 1]: 200 255\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szM_abIdent][0 : 21]: 1 2 3"), std::string::npos) << dump;

  // The reward flag is a single byte, which is why it is written as two digits. The 1 after it
  // counts the rows that follow, and the 2 after the row counts the rewards, each an id and a
  // number.
  const std::string rewardHex = I16(0) + I16(0) + I32(4242) + I32(1) + I32(2000) + I32(26002) + I32(3) + I32(40) +
                                "01" + I32(1) + RankListRow(3, 4242, 700, "me", {12, 10000001, 2}) + I32(2) + I32(501) +
                                I32(3) + I32(502) + I32(1) + I16(0);
  CResponseRewardRankInfo reward;
  ASSERT_EQ(0, UnpackOf(reward, rewardHex));
  EXPECT_EQ(1, reward.bM_iRewardFlag);
  ASSERT_EQ(2, reward.iM_iRewardNum);
  EXPECT_EQ(502, reward.astM_astReward[1].iM_iID);
  EXPECT_EQ(lmtest::Hex(PackOf(reward, &rc)), rewardHex);
  EXPECT_EQ(0, rc);
  EXPECT_NE(RankDump(reward).find("[bM_iRewardFlag]: 1\n"), std::string::npos);

  CRequestRewardRankInfo ask;
  ask.dwM_uiUin = 4242;
  ask.iM_iCmdID = 4;
  ask.nM_shPfKeyLen = 2;
  std::memcpy(ask.szM_abPfKey, "\x80z", 2);
  ask.nM_shPayTokenLen = 2;
  std::memcpy(ask.szM_abPayToken, "pt", 2);
  const std::string askBytes = PackOf(ask, &rc);
  ASSERT_EQ(0, rc);
  CRequestRewardRankInfo back;
  // This caller has no use for the consumed length and passes a null pointer for it.
  ASSERT_EQ(0, back.unpack(askBytes.data(), static_cast<uint32_t>(askBytes.size()), nullptr, 0));
  EXPECT_EQ(4242u, back.dwM_uiUin);
  EXPECT_EQ(4, back.iM_iCmdID);
  EXPECT_EQ(0, std::memcmp(back.szM_abPayToken, "pt", 2));
  const std::string askDump = RankDump(ask);
  // This message prints its bytes in hexadecimal, while the fetch reply above prints decimals. The
  // byte 0x80 must appear with two digits, not widened by its sign.
  EXPECT_NE(askDump.find("[szM_abPfKey][0 : 1]: 0x80 0x7a\n"), std::string::npos) << askDump;
  EXPECT_EQ(askDump.find("0x70 0x74"), std::string::npos) << askDump;
}

TEST(RankListCodecTest, CountsOutsideTheirRoomsAndShortInputsAreRefused) {
  // Each body is read twice, bare and behind a length prefix. The results seen are -6 for a
  // negative count, -7 for one above its maximum and -2 for input that ends early. The two forms
  // differ in just one case, a body cut after its sixth byte, where the transparent block ends.
  struct Case {
    const char* name;
    std::string hex;
    int unpackRc;
    int messageRc;  // of the message form, which accepts a body that ends where a field ends
  };
  // With no details the last four hex digits are the detail count, so the "detail above 32" case
  // can cut them off and append 33. No details follow it, so a result of -7 instead of -2 shows
  // that the count is checked before the data is read.
  const std::string row = RankListRow(1, 5, 6, "n", {});
  const std::string rewardHead = I16(0) + I16(0) + I32(5) + I32(1) + I32(2) + I32(26005) + I32(1) + I32(1) + "00";
  const Case kCases[] = {
      {"negative node count", FetchReplyHead(0, 5, 26006, -1), -6, -6},
      {"61 nodes", FetchReplyHead(0, 5, 26006, 61), -7, -7},
      {"60 nodes announced, one sent", FetchReplyHead(0, 5, 26006, 60) + row, -2, -2},
      {"transparent above 256", I16(0) + I16(257), -7, -7},
      {"negative transparent", I16(0) + I16(-1), -6, -6},
      {"nick above 232", I32(1) + I32(2) + I32(3) + RankListText("") + prototest::Codes(22) + I16(233), -7, -7},
      // The avatar address holds at most 251 bytes of its 252.
      {"avatar address above 251",
       FetchReplyHead(0, 5, 26006, 1) + I32(1) + I32(2) + I32(3) + RankListText("") + prototest::Codes(22) +
           RankListText("n") + I16(252),
       -7, -7},
      {"reserved above 64", FetchReplyHead(0, 5, 26006, 0) + I16(65), -7, -7},
      {"detail above 32", FetchReplyHead(0, 5, 26006, 1) + row.substr(0, row.size() - 4) + I16(33), -7, -7},
      {"nine rewards", rewardHead + I32(0) + I32(9), -7, -7},
      {"cut inside a field", FetchReplyHead(0, 5, 26006, 0).substr(0, 10), -2, -2},
      {"cut where a field ends", FetchReplyHead(0, 5, 26006, 0).substr(0, 12), -2, 0},
  };
  // Two cases are recognised by their names: one selects the reward reply, the other gets a head
  // put before its row. Renaming either in the table without changing the comparisons here sends
  // its bytes to the wrong reader.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const bool reward = std::string(c.name) == "nine rewards";
    std::string hex = c.hex;
    if (std::string(c.name) == "nick above 232") {
      // The nick's count lies inside the first row.
      hex = FetchReplyHead(0, 5, 26006, 1) + c.hex;
    }
    const std::string body = lmtest::Unhex(hex);
    // The prefix counts itself, so a 42-byte body is announced as 44.
    std::string message = lmtest::Unhex(I16(static_cast<int>(body.size()) + 2)) + body;
    if (reward) {
      CResponseRewardRankInfo rsp;
      EXPECT_EQ(c.unpackRc, UnpackOf(rsp, hex));
      // The message form gets an object of its own, so nothing stored by the first, refused read
      // can affect the second.
      CResponseRewardRankInfo whole;
      EXPECT_EQ(c.messageRc, whole.Unpack(message.data(), static_cast<int16_t>(message.size())));
    } else {
      CResponseFetchRankInfo rsp;
      EXPECT_EQ(c.unpackRc, UnpackOf(rsp, hex));
      CResponseFetchRankInfo whole;
      EXPECT_EQ(c.messageRc, whole.Unpack(message.data(), static_cast<int16_t>(message.size())));
    }
  }

  // Packing refuses the same counts after writing them.
  CResponseFetchRankInfo page;
  page.iM_iNodeNum = 61;
  int rc = 0;
  // The 40 bytes are the 42 of a reply head less its two transparent bytes. The refused count is
  // the last of them, and no row follows it.
  EXPECT_EQ(PackOf(page, &rc).size(), 40u);
  EXPECT_EQ(-7, rc);
  CResponseRewardRankInfo reward;
  reward.iM_iRewardNum = -1;
  PackOf(reward, &rc);
  EXPECT_EQ(-6, rc);
  RankExData ex;
  ex.nM_shNickLen = 0;
  ex.nM_shAlbumURLLen = 251;
  // This structure packs on its own as the marks, two counts and their texts. With an empty nick
  // and the longest address that makes 277 bytes.
  EXPECT_EQ(PackOf(ex, &rc).size(), 22u + 2 + 2 + 251);
  EXPECT_EQ(0, rc);
  ex.nM_shAlbumURLLen = 252;
  PackOf(ex, &rc);
  EXPECT_EQ(-7, rc);
  // The setter takes no more than the 251 bytes the count may announce.
  EXPECT_FALSE(ex.set_szM_abAlbumURL(std::string(252, 'u').data(), 252));
  // The count stood at 252 before the call, so 251 shows that the setter stores the shortened
  // length even though it returns false.
  EXPECT_EQ(ex.nM_shAlbumURLLen, 251);
}

// The 22 membership marks travel as one block: a cut inside them stores none of them, and
// an output without room for all 22 gets none of them.
TEST(RankListCodecTest, MembershipMarksAreCodedWhole) {
  // These are the row's fields ahead of the marks: three integers and an empty open id, 14 bytes
  // in all.
  const std::string lead = I32(1) + I32(5) + I32(6) + RankListText("");
  struct Case {
    const char* name;
    size_t marks;  // bytes of the marks on the wire
    int rc;
  };
  // Even the case with all 22 marks ends in -2, because the nick's count is absent after them. The
  // result cannot tell the cases apart, so the test looks at the stored marks and the consumed
  // length.
  const Case kCases[] = {{"all 22", 22, -2}, {"cut after 10", 10, -2}, {"cut after 21", 21, -2}, {"none", 0, -2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RankDetail row;
    // The filler 0x5a lies outside the values 1 to 22 sent on the wire, so a partly copied block
    // would show up at once.
    std::memset(row.stM_stExData.szM_abIdent, 0x5a, sizeof row.stM_stExData.szM_abIdent);
    uint32_t used = 0;
    EXPECT_EQ(c.rc, UnpackOf(row, lead + prototest::Codes(static_cast<int>(c.marks)), &used));
    // Whole, or not at all.
    const std::string marks(reinterpret_cast<const char*>(row.stM_stExData.szM_abIdent), 22);
    EXPECT_EQ(lmtest::Hex(marks), c.marks == 22 ? prototest::Codes(22) : lmtest::Hex(std::string(22, '\x5a')));
    // A full block moves the position from 14 to 36. A cut one leaves it at 14, so the bytes that
    // did arrive are not counted as consumed.
    EXPECT_EQ(used, lead.size() / 2 + (c.marks == 22 ? 22 : 0));
  }

  RankExData ex;
  for (int i = 0; i < 22; ++i) ex.szM_abIdent[i] = static_cast<uint8_t>(i + 1);
  ex.nM_shNickLen = 0;
  ex.nM_shAlbumURLLen = 0;
  for (uint32_t room : {0u, 10u, 21u}) {
    SCOPED_TRACE(room);
    std::vector<char> out(32, '\x77');
    // The 99 must be replaced by 0, which shows that a failed pack still reports how much it
    // wrote. The 0x77 filler shows that the buffer itself was left alone.
    uint32_t used = 99;
    EXPECT_EQ(-1, ex.pack(out.data(), room, &used, 0));
    EXPECT_EQ(0u, used);
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string(32, '\x77'));
  }
  // Exactly 22 + 2 + 2 bytes, so the pack must succeed with no room to spare.
  std::vector<char> out(26);
  uint32_t used = 0;
  EXPECT_EQ(0, ex.pack(out.data(), 26, &used, 0));
  EXPECT_EQ(lmtest::Hex(std::string(out.data(), used)), prototest::Codes(22) + I16(0) + I16(0));
}

}  // namespace
