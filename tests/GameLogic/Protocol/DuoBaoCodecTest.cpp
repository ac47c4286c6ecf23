// The treasure-draw messages: exact lengths and bytes of the shared records and of every
// request and reply, the bounds of each count, the one count of two parallel arrays, the
// optional winner, the show area's member chosen by its type, short bodies and the dumps'
// forms (contact details and open ids shown by their length only).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "support/Bytes.h"

namespace duobao_codec_test {

using namespace MRDuoBaoSvrMsgPara;
using prototest::Be16;
using prototest::Be32;
using prototest::Body;
using prototest::Dump;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;
using prototest::Zeros;

// A plain substring search, so the callers put newlines and indentation into `part` when the
// position of a line matters.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// Takes raw bytes and returns hex, so n counts bytes. n must not exceed the size: the subtraction
// would wrap and substr would throw.
std::string Tail(const std::string& bytes, size_t n) { return lmtest::Hex(bytes.substr(bytes.size() - n)); }

// A draw in hex with empty title and icon, its award type last; `winner` is the lucky
// player's hex, or empty for none.
std::string DrawHex(int id, uint32_t period, int16_t state, const std::string& winner = "") {
  // The layout the offsets below rely on: 68 bytes end with the state, the winner count is at byte
  // 68, a winner starts at byte 70, and the award type takes the last 2. A draw without a winner
  // is therefore 72 bytes.
  return Be32(id) + Be32(period) + Be32(9) + Be16(1) + Be16(0) + Be16(0) + Be32(3) + Repeat(Be32(0), 11) + Be16(state) +
         Be16(winner.empty() ? 0 : 1) + winner + Be16(2);
}
// A winner in hex with empty head and name.
std::string WinnerHex(uint32_t period, uint32_t code) {
  // Four numbers, two empty strings' counts and seven more numbers: 16 + 4 + 28 = 48 bytes. The
  // fourth number, 777, is read back as dwGameUin, and the lucky code starts at byte 20.
  return Be32(period) + Be32(1) + Be32(2) + Be32(777) + Be16(0) + Be16(0) + Be32(code) + Be32(3) + Be32(0) +
         Repeat(Be32(0), 4);
}
// The first counters record, five numbers in 20 bytes; `bought` is read back as dwBoughtNum.
std::string DynHex(int id, uint32_t period, uint32_t bought) {
  return Be32(id) + Be32(period) + Be32(bought) + Be32(1) + Be32(0);
}
// The day counters record, four numbers in 16 bytes; `today` is read back as dwMyTodayBuyNum.
std::string Dyn2Hex(uint32_t today) { return Be32(today) + Repeat(Be32(0), 3); }
// A reply's head: result, empty transparent bytes and text.
std::string Head() { return Be16(0) + Be16(0) + Be16(0); }

// ---- shared records

TEST(DuoBaoRecords, FixedRecordsAndUserInformation) {
  // Five numbers of 4 bytes, high byte first, with nothing between them: 100 bought is sent as
  // 00000064.
  DuoBaoSpecDyn dyn;
  dyn.iDuobaoID = 7;
  dyn.dwCurPeriod = 3;
  dyn.dwBoughtNum = 100;
  dyn.dwMyBoughtTimes = 2;
  dyn.dwAwardStatus = 0;
  // The start value is none of the codec's results, so a pack that left rc untouched could not
  // pass for a success.
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(PackOf(dyn, &rc)), "0000000700000003000000640000000200000000");
  EXPECT_EQ(rc, 0);

  DuoBaoUserInfo user;
  // Major in the top byte, minor in the next and build in the low 16 bits: 3.2.15 becomes
  // 0x0302000f, sent at byte 12 of the record.
  user.iClientVersion = (3 << 24) | (2 << 16) | 15;
  std::string bytes = PackOf(user, &rc);
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(lmtest::Hex(bytes.substr(12, 4)), "0302000f");
  // 128 bytes is the longest that both strings take, so the full record is 20 + 128 + 128 = 276
  // bytes.
  const std::string id(128, 'o');
  ASSERT_TRUE(user.set_szOpenId(id.data(), id.size()));
  ASSERT_TRUE(user.set_szTransparent(id.data(), id.size()));
  EXPECT_EQ(PackOf(user, &rc).size(), 276u);
  EXPECT_EQ(rc, 0);
  // Sets the count directly, one past the bound. The count itself is still written, as 0x0081 in
  // bytes 16 and 17, and -7 is the result for a count above its bound.
  user.nOpenIdLen = 129;
  bytes = PackOf(user, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(bytes.size(), 18u);  // refused right after the count
  EXPECT_EQ(Tail(bytes, 2), "0081");
}

TEST(DuoBaoRecords, DrawWithAndWithoutItsWinner) {
  DuoBaoSpecial draw;
  // Two different bytes show both the byte order and that the award type comes after the winner
  // count.
  draw.nAwardItemType = 0x0102;
  int rc = -100;
  std::string bytes = PackOf(draw, &rc);
  ASSERT_EQ(bytes.size(), 72u);
  EXPECT_EQ(Tail(bytes, 2), "0102");
  // One winner with empty strings adds 48 bytes to the 72.
  draw.nLuckyPlayerNum = 1;
  EXPECT_EQ(PackOf(draw, &rc).size(), 120u);
  EXPECT_EQ(rc, 0);

  // A winner count of 2 is refused before any winner byte; what came before is kept.
  auto two = std::make_unique<DuoBaoSpecial>();
  const std::string hex = DrawHex(5, 6, 4, WinnerHex(6, 99));
  // Hex positions are twice the byte offsets: keep the 68 bytes before the winner count, put 2 in
  // its place and go on from byte 70. The bytes after the count still describe just one winner.
  std::string withTwo = hex.substr(0, 2 * 68) + Be16(2) + hex.substr(2 * 70);
  EXPECT_EQ(UnpackOf(*two, withTwo), -7);
  EXPECT_EQ(two->nDuoBaoState, 4);
  // The count is stored before it is checked, so after a failure the field can hold a value larger
  // than its array.
  EXPECT_EQ(two->nLuckyPlayerNum, 2);
  EXPECT_EQ(two->stLuckyPlayer[0].dwLuckyCode, 0u);

  auto one = std::make_unique<DuoBaoSpecial>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*one, hex, &used), 0);
  EXPECT_EQ(used, 120u);
  EXPECT_EQ(one->stLuckyPlayer[0].dwLuckyCode, 99u);
  EXPECT_EQ(one->nAwardItemType, 2);
  const std::string dump = Dump(*one);
  EXPECT_TRUE(Has(dump, "[nLuckyPlayerNum]: 1\n[stLuckyPlayer]\n    [dwCurPeriod]: 6\n")) << dump;
  // The winner is an array in the struct, but it can hold one entry at most, and the dump prints
  // it without an index.
  EXPECT_FALSE(Has(dump, "[stLuckyPlayer][0]"));

  // A count of 0 leaves the held winner alone and prints no winner.
  EXPECT_EQ(UnpackOf(*one, DrawHex(5, 7, 3)), 0);
  EXPECT_EQ(one->stLuckyPlayer[0].dwLuckyCode, 99u);
  EXPECT_FALSE(Has(Dump(*one), "[stLuckyPlayer]"));
  auto negative = std::make_unique<DuoBaoSpecial>();
  // The body ends right at the count, yet the result is -6, for a negative count, and not -2, for
  // a short body: the sign is checked before more input is wanted.
  EXPECT_EQ(UnpackOf(*negative, hex.substr(0, 2 * 68) + Be16(-1)), -6);
}

TEST(DuoBaoRecords, WinnerAndDescriptionBounds) {
  DuoBaoLuckyPlayer winner;
  winner.dwCurPeriod = 0xFFFFFFFFu;
  winner.nHeadLen = 256;
  winner.nNameLen = 64;
  // Both arrays are filled to their last byte, leaving no terminator, so their length can come
  // from the counts alone. Packed, that is 48 + 256 + 64 = 368 bytes.
  std::memset(winner.szHead, 'h', sizeof winner.szHead);
  std::memset(winner.szName, 'n', sizeof winner.szName);
  int rc = -100;
  EXPECT_EQ(PackOf(winner, &rc).size(), 368u);
  EXPECT_EQ(rc, 0);
  // The largest 32-bit value shows that the period is printed unsigned; as a signed number it
  // would read -1.
  EXPECT_TRUE(Has(Dump(winner), "[dwCurPeriod]: 4294967295\n"));
  winner.nNameLen = 65;
  (void)PackOf(winner, &rc);
  EXPECT_EQ(rc, -7);

  DuoBaoDetail detail;
  // 0xE4 has its high bit set, so a dump that widened a signed char would print ffffffe4 and not
  // e4. The size is two numbers, a count and the text: 4 + 4 + 2 + 512 = 522.
  ASSERT_TRUE(detail.set_szDesc(std::string(512, '\xE4').data(), 512));
  EXPECT_EQ(PackOf(detail, &rc).size(), 522u);
  const std::string dump = Dump(detail);
  EXPECT_TRUE(Has(dump, "[szDesc][0 : 511]: 0xe4 0xe4")) << dump.substr(0, 80);
  EXPECT_TRUE(Has(dump, Repeat(" 0xe4", 512) + "\n"));
  // The printed range ends at count minus one, so an empty text gives [0 : -1]. The 512 bytes
  // still in the array are not printed.
  detail.nDescLen = 0;
  EXPECT_TRUE(Has(Dump(detail), "[szDesc][0 : -1]:\n"));
}

// ---- the list

TEST(DuoBaoList, RequestBytesAndIdBound) {
  // The user record takes 20 bytes, the version 4 and the id count 2, which makes 26; each id adds
  // 4.
  auto req = std::make_unique<CReqFetchDuoBaoList>();
  req->dwDuobaoVersion = 5;
  int rc = -100;
  std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 26u);
  EXPECT_EQ(Tail(body, 6), "000000050000");
  req->nDuobaoCount = 2;
  req->DuobaoID[0] = 11;
  // A negative id goes out as ffffffff and is printed signed, as -1.
  req->DuobaoID[1] = -1;
  body = Body(*req, &rc);
  EXPECT_EQ(Tail(body, 10),
            "0002"
            "0000000b"
            "ffffffff");
  EXPECT_TRUE(Has(Dump(*req), "[DuobaoID][0 : 1]: 11 -1\n"));
  // One past the bound of 100. The last two bytes written are the count, 0x0065, so no id follows
  // it.
  req->nDuobaoCount = 101;
  body = PackOf(*req, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(Tail(body, 2), "0065");
}

// A list reply in hex: 22 bytes of head and numbers, a count with 72 bytes per draw, then one
// count for both counter arrays. The first array is written whole before the second. Counter i has
// 50 + i bought and 20 + i today, so a value read back tells which entry it came from.
std::string ListHex(int draws, int dynamics, const std::string& tail = "") {
  std::string hex = Head() + Be32(1700000000) + Be32(42) + Be32(8000) + Be32(0) + Be16(draws);
  for (int i = 0; i < draws; ++i) hex += DrawHex(i + 1, 10, 3);
  hex += Be16(dynamics);
  for (int i = 0; i < dynamics; ++i) hex += DynHex(i + 1, 10, 50 + i);
  for (int i = 0; i < dynamics; ++i) hex += Dyn2Hex(i + 20);
  return hex + tail;
}

TEST(DuoBaoList, ReplyLengthsAndTheSharedCount) {
  auto empty = std::make_unique<CRspFetchDuoBaoList>();
  uint32_t used = 0;
  // With nothing in the arrays: head 6, four numbers 16 and two counts 4, 26 bytes in all.
  EXPECT_EQ(UnpackOf(*empty, ListHex(0, 0), &used), 0);
  EXPECT_EQ(used, 26u);
  EXPECT_EQ(empty->iRefreshIntv, 8000);

  // Two counters: both first records, then both day counters, 74 bytes from the count on.
  auto rsp = std::make_unique<CRspFetchDuoBaoList>();
  // nDynamicNum sizes both arrays. The marks sit in entry 1 of each, so the expected bytes would
  // differ if the two arrays were written in alternation.
  rsp->nDynamicNum = 2;
  rsp->astDuoBaoSpecDyn[1].iDuobaoID = 8;
  rsp->astDuoBaoSpecDyn2[1].dwMyTodayBuyNum = 3;
  int rc = -100;
  const std::string body = Body(*rsp, &rc);
  ASSERT_EQ(body.size(), 26u + 72u);
  // Byte 24 is the shared count. Then come 20 zero bytes for the first record, the second starting
  // with 8, 16 zero bytes for the first day counters, and the second starting with 3.
  EXPECT_EQ(lmtest::Hex(body.substr(24)), Be16(2) + Zeros(20) + Be32(8) + Zeros(16) + Zeros(16) + Be32(3) + Zeros(12));

  auto two = std::make_unique<CRspFetchDuoBaoList>();
  EXPECT_EQ(UnpackOf(*two, ListHex(1, 2), &used), 0);
  EXPECT_EQ(two->astDuoBaoSpecDyn[1].dwBoughtNum, 51u);
  EXPECT_EQ(two->astDuoBaoSpecDyn2[1].dwMyTodayBuyNum, 21u);
  const std::string dump = Dump(*two);
  // These two positions bracket the change from one array to the other: the last entry of the
  // first must be printed before the first entry of the second.
  const size_t lastDyn = dump.find("[astDuoBaoSpecDyn][1]\n");
  const size_t firstDyn2 = dump.find("[astDuoBaoSpecDyn2][0]\n");
  ASSERT_NE(lastDyn, std::string::npos);
  EXPECT_LT(lastDyn, firstDyn2);
  // One count covers two arrays and is printed once; a second line would make find and rfind
  // differ.
  EXPECT_EQ(dump.find("[nDynamicNum]"), dump.rfind("[nDynamicNum]"));

  // A hundred minimal draws take 7,200 bytes.
  auto hundred = std::make_unique<CRspFetchDuoBaoList>();
  hundred->nSpecialNum = 100;
  EXPECT_EQ(Body(*hundred, &rc).size(), 26u + 7200u);
  EXPECT_EQ(rc, 0);
}

TEST(DuoBaoList, ReplyFailures) {
  // A negative counter count is refused after the draws were read.
  auto negative = std::make_unique<CRspFetchDuoBaoList>();
  // With no counters the hex ends in their count, so the last four digits are replaced by -1.
  std::string hex = ListHex(2, 0);
  hex = hex.substr(0, hex.size() - 4) + Be16(-1);
  EXPECT_EQ(UnpackMsg(*negative, hex), -6);
  EXPECT_EQ(negative->astDuoBaoSpecial[1].iDuobaoID, 2);
  auto over = std::make_unique<CRspFetchDuoBaoList>();
  // The body ends at the count, so -7 comes from the bound check and not from missing draws.
  EXPECT_EQ(UnpackMsg(*over, Head() + Repeat(Be32(0), 4) + Be16(101)), -7);

  // A body ending inside the day counters: a count stays set over bytes never read.
  auto cut = std::make_unique<CRspFetchDuoBaoList>();
  // A marker in the entry that the cut leaves out; if it is still 77 afterwards, the reader
  // neither wrote nor cleared it.
  cut->astDuoBaoSpecDyn2[1].dwMyTodayBuyNum = 77;
  hex = ListHex(0, 2);
  // Dropping 14 of the last 16 bytes leaves 2 bytes of the second day counters, half of their
  // first number, which gives -2.
  EXPECT_EQ(UnpackMsg(*cut, hex.substr(0, hex.size() - 2 * 14)), -2);
  EXPECT_EQ(cut->astDuoBaoSpecDyn2[0].dwMyTodayBuyNum, 20u);
  EXPECT_EQ(cut->astDuoBaoSpecDyn2[1].dwMyTodayBuyNum, 77u);
  // Ending at a field boundary before the counters is a whole reply.
  auto boundary = std::make_unique<CRspFetchDuoBaoList>();
  // Ten bytes: the head and the first number. The result is 0, so success alone doesn't tell a
  // caller that the later fields came.
  EXPECT_EQ(UnpackMsg(*boundary, Head() + Be32(1)), 0);

  // The full body is larger than the packing room: refused, nothing written past the room.
  auto full = std::make_unique<CRspFetchDuoBaoList>();
  // Every string and array at its bound: 280 bytes up to and with the draw count, 100 draws of 72
  // + 256 + 48 + 320 = 696 bytes, the shared count of 2 and 100 times 36 for the counters. That is
  // 73,482, the kMaxPackedSize checked below.
  full->nTransLen = full->nDescLen = 128;
  full->nSpecialNum = full->nDynamicNum = 100;
  for (auto& d : full->astDuoBaoSpecial) {
    d.nTitleLen = d.nIconLen = 128;
    d.nLuckyPlayerNum = 1;
    d.stLuckyPlayer[0].nHeadLen = 256;
    d.stLuckyPlayer[0].nNameLen = 64;
  }
  // The buffer holds the whole message, so the stop must come from pack's own limit and not from
  // the size passed in. The 0x5A filling shows any byte written beyond it.
  std::vector<char> out(CRspFetchDuoBaoList::kMaxPackedSize, '\x5A');
  ASSERT_EQ(out.size(), 73482u);
  uint32_t used = 0;
  // Here -1 means no room. With draws of 696 bytes the limit of 32,766 falls inside the 47th, so
  // `used` counts a partial message that must not be sent.
  EXPECT_EQ(full->pack(out.data(), static_cast<uint32_t>(out.size()), &used, 0), -1);
  EXPECT_LE(used, 32766u);
  EXPECT_EQ(std::string(out.begin() + 32766, out.end()), std::string(out.size() - 32766, '\x5A'));
}

// ---- detail and winners

TEST(DuoBaoDetailCodec, RequestAndReplyLengths) {
  // Three numbers after the 20 bytes of the user record: id 12, period 40 and request type 2, in
  // that order.
  auto req = std::make_unique<CReqFetchDuoBaoDetail>();
  req->iDuobaoID = 12;
  req->dwPeriod = 40;
  req->iReqType = 2;
  int rc = -100;
  const std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 32u);
  EXPECT_EQ(Tail(body, 12), "0000000c0000002800000002");

  // Empty: head 6, three numbers 12, detail 10, counters 20 and day counters 16, 64 bytes in all.
  // The full strings add 128 + 128 + 512, for 832.
  auto rsp = std::make_unique<CRspFetchDuoBaoDetail>();
  EXPECT_EQ(Body(*rsp, &rc).size(), 64u);
  rsp->nTransLen = rsp->nDescLen = 128;
  rsp->stDuoBaoDetail.nDescLen = 512;
  EXPECT_EQ(Body(*rsp, &rc).size(), 832u);
  EXPECT_EQ(rc, 0);
  const std::string dump = Dump(*rsp);
  // The newline in front pins each record's name to the start of a line, and the four spaces put
  // its first field one level deeper.
  for (const char* line : {"\n[stDuoBaoDetail]\n    [iDuobaoID]: 0\n", "\n[stDuoBaoSpecDyn]\n    [iDuobaoID]: 0\n",
                           "\n[stDuoBaoSpecDyn2]\n    [dwMyTodayBuyNum]: 0\n"})
    EXPECT_TRUE(Has(dump, line)) << line;
}

TEST(DuoBaoDetailCodec, ReplyFailuresKeepTheCounters) {
  const std::string front = Head() + Be32(1700000000) + Be32(500) + Be32(0);
  const std::string detail = Be32(12) + Be32(40) + Be16(3) + "616263";
  auto cut = std::make_unique<CRspFetchDuoBaoDetail>();
  // The body stops between two records of the reply, which counts as complete: 0 is returned and
  // both counter records keep their zeros.
  EXPECT_EQ(UnpackMsg(*cut, front + detail), 0);
  EXPECT_EQ(std::string(cut->stDuoBaoDetail.szDesc, 3), "abc");
  EXPECT_EQ(cut->stDuoBaoSpecDyn.dwBoughtNum, 0u);
  EXPECT_EQ(cut->stDuoBaoSpecDyn2.dwMyTodayBuyNum, 0u);

  auto over = std::make_unique<CRspFetchDuoBaoDetail>();
  // A marker: the bytes after the refused detail carry 1 for this field, so 9 shows that reading
  // stopped at the description count, 513 against a bound of 512.
  over->stDuoBaoSpecDyn.dwBoughtNum = 9;
  EXPECT_EQ(UnpackMsg(*over, front + Be32(12) + Be32(40) + Be16(513) + DynHex(12, 40, 1) + Dyn2Hex(1)), -7);
  EXPECT_EQ(over->stDuoBaoDetail.nDescLen, 513);
  EXPECT_EQ(over->stDuoBaoSpecDyn.dwBoughtNum, 9u);

  auto whole = std::make_unique<CRspFetchDuoBaoDetail>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*whole, front + detail + DynHex(12, 40, 66) + Dyn2Hex(4), &used), 0);
  // 18 bytes in front, 13 of detail with its three letters, then 20 and 16 of counters: 67.
  EXPECT_EQ(used, 67u);
  EXPECT_EQ(whole->stDuoBaoSpecDyn.dwBoughtNum, 66u);
  EXPECT_EQ(whole->stDuoBaoSpecDyn2.dwMyTodayBuyNum, 4u);
}

TEST(DuoBaoLuckyPlayers, LengthsBoundsAndCuts) {
  auto req = std::make_unique<CReqFetchLuckyPlayers>();
  req->iDuobaoID = 9;
  req->iFrom = 4;
  req->iCount = 4;
  int rc = -100;
  const std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 32u);
  EXPECT_EQ(Tail(body, 12), "000000090000000400000004");

  auto rsp = std::make_unique<CRspFetchLuckyPlayers>();
  EXPECT_EQ(Body(*rsp, &rc).size(), 20u);
  // Each winner with empty strings adds 48 bytes: 20 + 4 * 48 = 212. Ten full ones take 368 each,
  // and with the reply's own two strings that is 20 + 256 + 3,680 = 3,956.
  rsp->nLuckyPlayerNum = 4;
  EXPECT_EQ(Body(*rsp, &rc).size(), 212u);
  rsp->nTransLen = rsp->nDescLen = 128;
  rsp->nLuckyPlayerNum = 10;
  for (auto& w : rsp->astLuckyPlayer) {
    w.nHeadLen = 256;
    w.nNameLen = 64;
  }
  EXPECT_EQ(Body(*rsp, &rc).size(), 3956u);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(Has(Dump(*rsp), "\n[astLuckyPlayer][9]\n    [dwCurPeriod]: 0\n"));

  const std::string front = Head() + Be32(9) + Be32(0) + Be32(25);
  auto over = std::make_unique<CRspFetchLuckyPlayers>();
  // 11 is one past the bound. The three numbers before the count are already stored, which is why
  // iTotalPeriod holds 25.
  EXPECT_EQ(UnpackMsg(*over, front + Be16(11) + WinnerHex(1, 1)), -7);
  EXPECT_EQ(over->iTotalPeriod, 25);

  // Ending inside the third winner: two whole winners, the third up to the cut.
  auto cut = std::make_unique<CRspFetchLuckyPlayers>();
  const std::string hex = front + Be16(3) + WinnerHex(1, 11) + WinnerHex(2, 22) + WinnerHex(3, 33);
  // The third winner keeps 18 of its 48 bytes: four numbers and the head count. That is a field
  // boundary, but inside a record, so the result is -2; a cut between the reply's own fields gives
  // 0.
  EXPECT_EQ(UnpackMsg(*cut, hex.substr(0, hex.size() - 2 * 30)), -2);
  EXPECT_EQ(cut->astLuckyPlayer[1].dwLuckyCode, 22u);
  EXPECT_EQ(cut->astLuckyPlayer[2].dwGameUin, 777u);
  EXPECT_EQ(cut->astLuckyPlayer[2].dwLuckyCode, 0u);
}

// ---- buy, buy records and lottery codes

TEST(DuoBaoBuy, RequestAndReply) {
  auto req = std::make_unique<CReqDuoBao>();
  // A negative id lands as ffffffff at byte 20, right behind the user record, and is dumped as -1.
  req->iDuobaoID = -1;
  req->dwBuyNum = 5;
  int rc = -100;
  const std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 32u);
  EXPECT_EQ(lmtest::Hex(body.substr(20, 4)), "ffffffff");
  EXPECT_TRUE(Has(Dump(*req), "\n[iDuobaoID]: -1\n"));

  auto rsp = std::make_unique<CRspDuoBao>();
  EXPECT_EQ(Body(*rsp, &rc).size(), 42u);
  rsp->nTransLen = rsp->nDescLen = 128;
  EXPECT_EQ(Body(*rsp, &rc).size(), 298u);

  // Nine numbers after the head, 6 + 36 = 42 bytes. The eighth, 300, is read back as
  // dwSpecTotalBuyNum and the last as dwMyTodayBuyNum.
  const std::string reply =
      Head() + Be32(4) + Be32(5) + Be32(6) + Be32(6) + Be32(600) + Be32(16) + Be32(40000001) + Be32(300) + Be32(6);
  auto whole = std::make_unique<CRspDuoBao>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*whole, reply, &used), 0);
  EXPECT_EQ(used, 42u);
  EXPECT_EQ(whole->dwMyTodayBuyNum, 6u);
  auto shortRsp = std::make_unique<CRspDuoBao>();
  // 38 bytes leave out just the last number. The reply still reads as good, and the missing total
  // stays 0, which looks the same as a sent 0.
  EXPECT_EQ(UnpackMsg(*shortRsp, reply.substr(0, 2 * 38)), 0);
  EXPECT_EQ(shortRsp->dwSpecTotalBuyNum, 300u);
  EXPECT_EQ(shortRsp->dwMyTodayBuyNum, 0u);

  auto over = std::make_unique<CRspDuoBao>();
  // The order in the head is result, transparent bytes, text. The text count of 129 is refused,
  // while the result and both transparent bytes before it are kept.
  EXPECT_EQ(UnpackMsg(*over, Be16(10014) + Be16(2) + "0a0b" + Be16(129) + Repeat("41", 129)), -7);
  EXPECT_EQ(over->nResultID, 10014);
  EXPECT_EQ(over->szTransparent[1], 0x0b);
  EXPECT_EQ(over->nDescLen, 129);
}

TEST(DuoBaoBuyRecords, PairsUnderOneCount) {
  auto req = std::make_unique<CReqBuyRecord>();
  req->iFrom = 4;
  req->iCount = 4;
  int rc = -100;
  const std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 28u);
  EXPECT_EQ(Tail(body, 8), "0000000400000004");

  const std::string front = Head() + Be32(17) + Be32(4);
  auto empty = std::make_unique<CRspBuyRecord>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*empty, front + Be16(0), &used), 0);
  EXPECT_EQ(used, 16u);

  auto over = std::make_unique<CRspBuyRecord>();
  // The one count is checked before either array is touched, so the draw that follows it is not
  // read.
  EXPECT_EQ(UnpackMsg(*over, front + Be16(11) + DrawHex(1, 1, 5)), -7);
  EXPECT_EQ(over->astDuoBaoSpecial[0].iDuobaoID, 0);

  // The first draw has a winner and the second has none, 120 and 72 bytes, so the second is found
  // only if the first is read at its real length. With 16 bytes in front and 40 of counters this
  // makes 248.
  const std::string two = front + Be16(2) + DrawHex(1, 10, 5, WinnerHex(10, 4)) + DrawHex(2, 20, 5) +
                          DynHex(1, 10, 100) + DynHex(2, 20, 200);
  auto pairs = std::make_unique<CRspBuyRecord>();
  EXPECT_EQ(UnpackOf(*pairs, two, &used), 0);
  EXPECT_EQ(used, two.size() / 2);
  EXPECT_EQ(pairs->astDuoBaoSpecial[1].dwCurPeriod, 20u);
  EXPECT_EQ(pairs->astDuoBaoSpecDyn[1].dwBoughtNum, 200u);
  const std::string dump = Dump(*pairs);
  EXPECT_LT(dump.find("[astDuoBaoSpecial][1]"), dump.find("[astDuoBaoSpecDyn][0]"));

  // Ending inside the second counters: both draws and the first counters are read.
  auto cut = std::make_unique<CRspBuyRecord>();
  // The second counters keep 8 of their 20 bytes, the id and the period, so dwBoughtNum is the
  // first field not read.
  EXPECT_EQ(UnpackMsg(*cut, two.substr(0, two.size() - 2 * 12)), -2);
  EXPECT_EQ(cut->astDuoBaoSpecial[1].iDuobaoID, 2);
  EXPECT_EQ(cut->astDuoBaoSpecDyn[0].dwBoughtNum, 100u);
  EXPECT_EQ(cut->astDuoBaoSpecDyn[1].dwBoughtNum, 0u);
}

TEST(DuoBaoLotteryCodes, LengthsBoundsAndTheUnsignedCode) {
  auto req = std::make_unique<CReqLotteryCode>();
  req->iDuobaoID = 7;
  req->dwPeriod = 3;
  int rc = -100;
  const std::string body = Body(*req, &rc);
  ASSERT_EQ(body.size(), 32u);
  EXPECT_EQ(Tail(body, 12), "000000070000000300000000");

  auto rsp = std::make_unique<CRspLotteryCode>();
  EXPECT_EQ(Body(*rsp, &rc).size(), 28u);
  // Codes take 4 bytes each: 28 + 100 * 4 = 428, and the two full strings add 256 more.
  rsp->nLotteryCodeNum = 100;
  EXPECT_EQ(Body(*rsp, &rc).size(), 428u);
  rsp->nTransLen = rsp->nDescLen = 128;
  EXPECT_EQ(Body(*rsp, &rc).size(), 684u);
  // Lowering the count is enough to shorten the array: two codes are packed and printed. The first
  // one shows that codes are printed unsigned.
  rsp->nLotteryCodeNum = 2;
  rsp->LotteryCode[0] = 0xFFFFFFFFu;
  rsp->LotteryCode[1] = 12;
  const std::string packed = Body(*rsp, &rc);
  EXPECT_EQ(Tail(packed, 8), "ffffffff0000000c");
  EXPECT_TRUE(Has(Dump(*rsp), "[LotteryCode][0 : 1]: 4294967295 12\n"));

  const std::string front = Head() + Be32(7) + Be32(3) + Be32(5) + Be32(123456) + Be32(0);
  auto over = std::make_unique<CRspLotteryCode>();
  EXPECT_EQ(UnpackMsg(*over, front + Be16(101)), -7);
  auto cut = std::make_unique<CRspLotteryCode>();
  cut->LotteryCode[3] = 4;
  // Five codes announced and three sent. The count stays 5 after the failure, so it must not be
  // used to walk the array; entry 3 still has its old value.
  EXPECT_EQ(UnpackMsg(*cut, front + Be16(5) + Be32(1) + Be32(2) + Be32(3)), -2);
  EXPECT_EQ(cut->nLotteryCodeNum, 5);
  EXPECT_EQ(cut->LotteryCode[2], 3u);
  EXPECT_EQ(cut->LotteryCode[3], 4u);
}

// ---- the show area

TEST(DuoBaoShowArea, ItemsByShowType) {
  // An item is its type, the member that type selects and four empty strings' counts: 4 + member +
  // 8 bytes. `size` is that total, so size - 12 is the member's length; `member` is null for a
  // type that selects none.
  struct Case {
    uint32_t type;
    size_t size;
    const char* member;
  };
  const Case cases[] = {{1, 24, "[stMatch]"}, {2, 20, "[stDuoBao]"}, {3, 16, "[stExchange]"}, {7, 12, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DuoBaoShowList item;
    item.dwShowType = c.type;
    // The members share their storage, so filling the largest one fills the others: type 2 sends
    // 0x11 and 0x22, type 3 sends 0x11 alone.
    item.stShowElem.stMatch.iMatchID = 0x11;
    item.stShowElem.stMatch.dwStartTime = 0x22;
    item.stShowElem.stMatch.dwEndTime = 0x33;
    int rc = -100;
    const std::string bytes = PackOf(item, &rc);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(lmtest::Hex(bytes.substr(4, c.size - 12)),
              (Be32(0x11) + Be32(0x22) + Be32(0x33)).substr(0, 2 * (c.size - 12)));

    DuoBaoShowList read;
    // A marker that differs from the packed 0x11. Type 7 reads no member, so there it must
    // survive.
    read.stShowElem.stMatch.iMatchID = 0x44;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(read, lmtest::Hex(bytes), &used), 0);
    EXPECT_EQ(used, c.size);
    EXPECT_EQ(read.stShowElem.stMatch.iMatchID, c.member ? 0x11 : 0x44);
    const std::string dump = Dump(read);
    // For an unknown type the element's heading is still printed, and the next field follows it
    // directly.
    if (c.member)
      EXPECT_TRUE(Has(dump, std::string("[stShowElem]\n    ") + c.member + "\n        [")) << dump;
    else
      EXPECT_TRUE(Has(dump, "[stShowElem]\n[nJumpLen]: 0\n")) << dump;
  }
}

TEST(DuoBaoShowArea, ReplyBoundsAndDumpLevels) {
  auto rsp = std::make_unique<CRspFetchShowArea>();
  int rc = -100;
  EXPECT_EQ(Body(*rsp, &rc).size(), 8u);
  rsp->nTransLen = rsp->nDescLen = 128;
  rsp->nShowNum = 10;
  // A match item with four full strings takes 24 + 512 = 536 bytes; ten of them with 8 and 256
  // bytes in front make 5,624.
  for (auto& item : rsp->astShowList) {
    item.dwShowType = 1;
    item.nJumpLen = item.nIconLen = item.nTitleLen = item.nSubTitleLen = 128;
  }
  EXPECT_EQ(Body(*rsp, &rc).size(), 5624u);
  EXPECT_EQ(rc, 0);

  auto over = std::make_unique<CRspFetchShowArea>();
  EXPECT_EQ(UnpackMsg(*over, Head() + Be16(11)), -7);
  auto icon = std::make_unique<CRspFetchShowArea>();
  // A type 2 item: id 5, period 6, a jump command of two bytes, "jk", then an icon count of 200
  // against a bound of 128. What was read before the icon stays.
  EXPECT_EQ(UnpackMsg(*icon, Head() + Be16(1) + Be32(2) + Be32(5) + Be32(6) + Be16(2) + "6a6b" + Be16(200)), -7);
  EXPECT_EQ(icon->astShowList[0].stShowElem.stDuoBao.dwPeriod, 6u);
  EXPECT_EQ(icon->astShowList[0].szJumpCmd[1], 'k');

  // Ending inside the third item's title: two whole items, the third up to its title count.
  const std::string match = Be32(1) + Be32(8) + Be32(100) + Be32(200);
  auto cut = std::make_unique<CRspFetchShowArea>();
  // A whole item here is 16 bytes of match and 8 of zero counts. In the third, the 4 zero bytes
  // are the jump and icon counts, and the title announces 5 bytes but has 2.
  EXPECT_EQ(UnpackMsg(*cut, Head() + Be16(3) + Repeat(match + Zeros(8), 2) + match + Zeros(4) + Be16(5) + "6162"), -2);
  EXPECT_EQ(cut->astShowList[1].stShowElem.stMatch.dwEndTime, 200u);
  EXPECT_EQ(cut->astShowList[2].stShowElem.stMatch.iMatchID, 8);
  EXPECT_EQ(cut->astShowList[2].nTitleLen, 5);

  auto item = std::make_unique<CRspFetchShowArea>();
  EXPECT_EQ(UnpackMsg(*item, Head() + Be16(1) + Be32(2) + Be32(5) + Be32(6) + Zeros(8)), 0);
  const std::string dump = Dump(*item);
  // Each level of nesting indents by four spaces, and nJumpLen returns to the item's own level
  // after the chosen member.
  EXPECT_TRUE(Has(dump,
                  "[astShowList][0]\n    [dwShowType]: 2\n    [stShowElem]\n        [stDuoBao]\n"
                  "            [iDuobaoID]: 5\n            [dwPeriod]: 6\n    [nJumpLen]: 0\n"))
      << dump;
}

// ---- the award

TEST(DuoBaoAward, RequestLengthsBoundsAndSecrets) {
  // User record 20, contact record 10, three numbers 12 and a text count 2 make 44. Full strings
  // add 256, 128, 40 and 128, for 596.
  auto req = std::make_unique<CReqAward>();
  int rc = -100;
  EXPECT_EQ(Body(*req, &rc).size(), 44u);
  req->stUserInfo.nOpenIdLen = req->stUserInfo.nTransLen = 128;
  req->stUserExchangeInfo.nNickNameLen = 128;
  req->stUserExchangeInfo.nPhoneNumLen = req->stUserExchangeInfo.nIDCardLen = 20;
  req->nDescLen = 128;
  EXPECT_EQ(Body(*req, &rc).size(), 596u);
  EXPECT_EQ(rc, 0);
  req->stUserExchangeInfo.nPhoneNumLen = 21;
  const std::string cut = PackOf(*req, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(Tail(cut, 2), "0015");
  // Written before the refusal: the full user record, the nickname with its count, and the phone
  // count, 0x0015 for 21.
  EXPECT_EQ(cut.size(), 276u + 2 + 128 + 2);

  DuoBaoUserExchangeInfo contact;
  ASSERT_TRUE(contact.set_szPhoneNum("13800000000", 11));
  contact.dwPingoNum = 0x01020304;
  const std::string bytes = PackOf(contact, &rc);
  // The order in the contact record is nickname, phone, identity number, then dwPingoNum.
  EXPECT_EQ(lmtest::Hex(bytes), Be16(0) + Be16(11) + lmtest::Hex("13800000000") + Be16(0) + "01020304");

  // Personal details and the open id show only their lengths.
  auto claim = std::make_unique<CReqAward>();
  const std::string secret = "S3CR3T";
  claim->stUserInfo.set_szOpenId(secret.data(), secret.size());
  claim->stUserExchangeInfo.set_szNickName(secret.data(), secret.size());
  claim->stUserExchangeInfo.set_szPhoneNum(secret.data(), secret.size());
  claim->stUserExchangeInfo.set_szIDCard(secret.data(), secret.size());
  claim->stUserExchangeInfo.dwPingoNum = 987654321;
  claim->iDuobaoID = 3;
  const std::string dump = Dump(*claim);
  // Dumps print text as hex bytes, so the search is for the first two characters of the value, 'S'
  // and '3', in that form.
  EXPECT_FALSE(Has(dump, "0x53 0x33")) << dump;
  EXPECT_FALSE(Has(dump, "987654321")) << dump;
  // The transparent bytes keep the usual range line, here for an empty value, while dwPingoNum
  // below is replaced by asterisks.
  EXPECT_TRUE(Has(dump, "    [nTransLen]: 0\n    [szTransparent][0 : -1]:\n[stUserExchangeInfo]\n")) << dump;
  EXPECT_TRUE(Has(dump, "    [dwPingoNum]: ***\n[iDuobaoID]: 3\n")) << dump;
}

TEST(DuoBaoAward, ReplyOrderAndShortBody) {
  // This reply has its id and period straight after the result, and the transparent bytes and text
  // last, so Head() doesn't fit it. A body ending after these 10 bytes is accepted with both
  // strings empty.
  const std::string front = Be16(10014) + Be32(3) + Be32(8);
  auto shortRsp = std::make_unique<CRspAward>();
  EXPECT_EQ(UnpackMsg(*shortRsp, front), 0);
  EXPECT_EQ(shortRsp->nResultID, 10014);
  EXPECT_EQ(shortRsp->dwPeriod, 8u);
  EXPECT_EQ(shortRsp->nTransLen, 0);
  EXPECT_EQ(shortRsp->nDescLen, 0);
  auto whole = std::make_unique<CRspAward>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*whole, front + Be16(0) + Be16(0), &used), 0);
  EXPECT_EQ(used, 14u);
  EXPECT_EQ(UnpackMsg(*whole, front + Be16(0) + Be16(129)), -7);
}

}  // namespace duobao_codec_test

namespace duobao_codec_test {

// Pairs each reply type tested above with a stored packet by name. The other tests build their
// input from the helpers in this file, so a layout mistake shared by helper and expectation could
// show here.
TEST(DuoBaoSeeds, GoldenPacketsReadWhole) {
  using prototest::ExpectSeedReadsWhole;
  ExpectSeedReadsWhole<CRspFetchDuoBaoList>("duobao_list_reply");
  ExpectSeedReadsWhole<CRspFetchDuoBaoDetail>("duobao_detail_reply");
  ExpectSeedReadsWhole<CRspFetchLuckyPlayers>("duobao_lucky_players_reply");
  ExpectSeedReadsWhole<CRspDuoBao>("duobao_buy_reply");
  ExpectSeedReadsWhole<CRspBuyRecord>("duobao_buy_record_reply");
  ExpectSeedReadsWhole<CRspLotteryCode>("duobao_lottery_code_reply");
  ExpectSeedReadsWhole<CRspFetchShowArea>("duobao_show_area_reply");
  ExpectSeedReadsWhole<CRspAward>("duobao_award_reply");
}

}  // namespace duobao_codec_test
