// The treasure-draw weekly report: request and reply lengths at their bounds, the three optional
// records (present only with a count of 1, dumped without an index), each array's bound, replies
// that end early, the largest reply's round trip, the whole records a clone keeps, and the
// request's filler with the launcher key kept out of dumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/DuoBaoRequests.h"
#include "ProtocolBytes.h"
#include "SampleAccount.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "support/Bytes.h"

namespace duobao_weekly_report_test {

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

// Checks how one request and one reply are packed, unpacked, printed and cloned, against wire
// bytes composed by hand as hex. The small builders make those bytes, a 16-bit byte count going
// before each text, and the tests append counts and records to the common 21-byte head. Tests of
// refused or short replies plant values in the target first, then look at which fields were stored
// and which kept the planted value. FillLargest feeds both the size test and the clone test.
// Results are 0 for success, -2 for bytes running out inside a field, -6 for a negative count and
// -7 for one above its bound.
bool WeeklyHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// A counted string in hex.
std::string WeeklyStr(const std::string& s) { return Be16(static_cast<int>(s.size())) + lmtest::Hex(s); }
// The reply's head: result 0 and its three strings.
std::string WeeklyHead() { return Be16(0) + WeeklyStr("tr") + WeeklyStr("desc") + WeeklyStr("2026-50"); }
// One winner in wire order: account type 1, client type 2, the uin, then head, title and
// description as counted texts. With a one-letter title this is 12 + 3 + 3 + 3 = 21 bytes, which
// the cut position in RepliesEndingEarly depends on.
std::string PersonHex(uint32_t uin, const std::string& title) {
  return Be32(1) + Be32(2) + Be32(uin) + WeeklyStr("h") + WeeklyStr(title) + WeeklyStr("d");
}

TEST(DuoBaoWeeklyReport, RequestLengthsAndKeyBound) {
  auto req = std::make_unique<CReqFetchWeeklyReport>();
  // Starts at a value no codec result here uses, so a helper that failed to set it would show.
  int rc = -100;
  // Four 32-bit numbers and three 16-bit lengths make the 22 bytes of an empty request; a full key
  // of 256 brings it to 278.
  EXPECT_EQ(Body(*req, &rc), std::string(22, '\0'));
  ASSERT_TRUE(req->set_szOpenKey(std::string(256, 'k').data(), 256));
  EXPECT_EQ(Body(*req, &rc).size(), 278u);
  EXPECT_EQ(rc, 0);
  // Written straight to the field, since the point is a length that disagrees with the array.
  // Packing must refuse it rather than read past the 256 bytes of the key.
  req->nOpenKeyLen = 257;
  const std::string bytes = PackOf(*req, &rc);
  EXPECT_EQ(rc, -7);
  // The length goes out before it is checked, so the output ends with 0x0101 (257) and holds no
  // key byte.
  EXPECT_EQ(lmtest::Hex(bytes), Zeros(20) + "0101");
}

TEST(DuoBaoWeeklyReport, FillerSendsTheLauncherKeyOnlyWhenItFitsAndDumpsItsLength) {
  struct Case {
    size_t keyBytes;
    int sent;
  };
  // A key of 257 bytes is left out whole, not cut to 256: a shortened key would look valid but be
  // a different one.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{256, 256}, Case{257, 0}}) {
    SCOPED_TRACE(c.keyBytes);
    auto req = std::make_unique<CReqFetchWeeklyReport>();
    // A stale length, so the cases that send no key prove that the filler resets it to 0.
    req->nOpenKeyLen = 9;
    NLogic::FillDuoBaoWeeklyReportRequest(*req, prototest::SampleAccount(), 0x0302000f, std::string(c.keyBytes, 'K'));
    int rc = -100;
    const std::string body = Body(*req, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(lmtest::Hex(body), Be32(260) + Be32(2) + Be32(5) + "0302000f" + WeeklyStr("OID") + Be16(0) +
                                     Be16(c.sent) + lmtest::Hex(std::string(c.sent, 'K')));
  }
  auto req = std::make_unique<CReqFetchWeeklyReport>();
  NLogic::FillDuoBaoWeeklyReportRequest(*req, prototest::SampleAccount(), 1, "KEY");
  const std::string dump = Dump(*req);
  // For a key of 3 the dump gives the length and the index range 0 to 2, then ends the line at
  // once where the bytes would stand.
  EXPECT_TRUE(WeeklyHas(dump, "[nOpenKeyLen]: 3\n[szOpenKey][0 : 2]:\n")) << dump;
  EXPECT_TRUE(WeeklyHas(dump, "[stUserInfo]\n    [iGameID]: 260\n"));
  // The sample open id "OID" is 0x4f 0x49 0x44, so it cannot produce this match by accident.
  EXPECT_FALSE(WeeklyHas(dump, "0x4b"));  // 'K'
}

TEST(DuoBaoWeeklyReport, EmptyReplyAndOwnWeekWithoutAwards) {
  auto empty = std::make_unique<CRspFetchWeeklyReport>();
  uint32_t used = 0;
  // Seven 16-bit fields, all zero: the result, three text lengths and three record counts.
  EXPECT_EQ(UnpackOf(*empty, Zeros(14), &used), 0);
  EXPECT_EQ(used, 14u);
  int rc = -100;
  EXPECT_EQ(Body(*empty, &rc), std::string(14, '\0'));

  auto own = std::make_unique<CRspFetchWeeklyReport>();
  // Result and text lengths take 8 bytes, then the own record follows its count of 1. Its award
  // count stands before the join number, so awards would sit between the two. In all 8 + 2 + 10 +
  // 2 + 2 = 24 bytes, or 48 hex digits.
  const std::string hex = Zeros(8) + Be16(1) + Be32(-1) + Be16(0) + "ffffffff" + Be16(0) + Be16(0);
  ASSERT_EQ(hex.size(), 48u);
  ASSERT_EQ(UnpackOf(*own, hex, &used), 0);
  EXPECT_EQ(used, 24u);
  // The same four ff bytes read as -1 in the signed iFukaIncr and as 4294967295 here, in the
  // packed form and in the dump alike.
  EXPECT_EQ(own->stMyInfo[0].dwJoinNum, 0xFFFFFFFFu);
  EXPECT_EQ(lmtest::Hex(Body(*own, &rc)), hex);
  // The optional records print like nested records: a heading without an index, or nothing.
  EXPECT_EQ(Dump(*own),
            "[nResultID]: 0\n[nTransLen]: 0\n[szTransparent][0 : -1]:\n[nDescLen]: 0\n[szDesc][0 : -1]:\n"
            "[nDateLen]: 0\n[szDate][0 : -1]:\n[nMyInfoNum]: 1\n[stMyInfo]\n    [iFukaIncr]: -1\n"
            "    [nAwardNum]: 0\n    [dwJoinNum]: 4294967295\n[nFriendInfoNum]: 0\n[nBigNamesNum]: 0\n");
}

TEST(DuoBaoWeeklyReport, OptionalRecordCountAboveOneIsRefused) {
  auto rsp = std::make_unique<CRspFetchWeeklyReport>();
  // Planted so that a refused count can be shown to leave the record alone: the 5 that follows the
  // count in the bytes must not land here.
  rsp->stMyInfo[0].iFukaIncr = 31;
  EXPECT_EQ(UnpackMsg(*rsp, WeeklyHead() + Be16(2) + Be32(5) + Be16(0) + Be32(1)), -7);
  // Fields are stored as they are read. After a refusal the texts before the count and the bad
  // count itself are in the object, so a caller must go by the result, not by the fields.
  EXPECT_EQ(rsp->nMyInfoNum, 2);
  EXPECT_EQ(std::string(rsp->szDate, rsp->nDateLen), "2026-50");
  EXPECT_EQ(std::string(rsp->szDesc, rsp->nDescLen), "desc");
  EXPECT_EQ(rsp->stMyInfo[0].iFukaIncr, 31);
  // The object still holds the count of 2 from the failed read, which serves to show that packing
  // refuses it as well.
  int rc = -100;
  (void)PackOf(*rsp, &rc);
  EXPECT_EQ(rc, -7);

  for (const char* name : {"friends", "big names"}) {
    SCOPED_TRACE(name);
    const bool friends = std::string(name) == "friends";
    auto negative = std::make_unique<CRspFetchWeeklyReport>();
    // Counts are read in order, so reaching the third one takes a valid 0 for both records before
    // it; the friends case needs only the first 0.
    const std::string hex = WeeklyHead() + Be16(0) + (friends ? Be16(-1) : Be16(0) + Be16(-1));
    EXPECT_EQ(UnpackMsg(*negative, hex), -6);
  }
}

TEST(DuoBaoWeeklyReport, FriendsArraysAtTheirBounds) {
  // No own record, one friends record, and award type 3. What follows is the big award count, its
  // entries, the small award count and its entries.
  const std::string front = WeeklyHead() + Be16(0) + Be16(1) + Be16(3);
  std::string small;
  // Ten small awards with uins 500 to 509, so the last slot can be recognised by its own number.
  for (int i = 0; i < 10; ++i) small += Be32(500 + i) + WeeklyStr("p");
  const std::string big = Be32(7) + WeeklyStr("h") + WeeklyStr("t") + WeeklyStr("d");

  auto ok = std::make_unique<CRspFetchWeeklyReport>();
  // Exactly 5 big and 10 small awards fill both arrays; the closing zero says there is no third
  // record.
  ASSERT_EQ(UnpackMsg(*ok, front + Be16(5) + Repeat(big, 5) + Be16(10) + small + Be16(0)), 0);
  EXPECT_EQ(ok->stFriendInfo[0].nAwardType, 3);
  EXPECT_EQ(ok->stFriendInfo[0].astBigAward[4].dwGameUin, 7u);
  EXPECT_EQ(ok->stFriendInfo[0].astSmallAward[9].dwGameUin, 509u);
  const std::string dump = Dump(*ok);
  EXPECT_TRUE(WeeklyHas(dump, "[nFriendInfoNum]: 1\n[stFriendInfo]\n    [nAwardType]: 3\n")) << dump;
  EXPECT_TRUE(WeeklyHas(dump, "    [astSmallAward][9]\n        [dwGameUin]: 509\n"));
  EXPECT_FALSE(WeeklyHas(dump, "[stFriendInfo][0]"));

  struct Case {
    std::string hex;
    int16_t big;
    int16_t small;
  };
  // One entry past each bound, with the bytes for it really supplied, so that the refusal comes
  // from the count and not from missing data. In the first case the small count stays 0 because
  // reading stops at the big one.
  const Case cases[] = {{front + Be16(6) + Repeat(big, 6), 6, 0},
                        {front + Be16(0) + Be16(11) + small + Be32(510) + WeeklyStr("p"), 0, 11}};
  for (const Case& c : cases) {
    auto rsp = std::make_unique<CRspFetchWeeklyReport>();
    EXPECT_EQ(UnpackMsg(*rsp, c.hex), -7);
    EXPECT_EQ(rsp->stFriendInfo[0].nBigAwardNum, c.big);
    EXPECT_EQ(rsp->stFriendInfo[0].nSmallAwardNum, c.small);
  }
}

TEST(DuoBaoWeeklyReport, RepliesEndingEarly) {
  // Ending where a field ends is a whole reply; the records keep what they held.
  auto boundary = std::make_unique<CRspFetchWeeklyReport>();
  // Planted in a record the bytes never reach; its survival shows that unpacking does not clear
  // the target first.
  boundary->stBigNames[0].nExtraLen = 4;
  EXPECT_EQ(UnpackMsg(*boundary, WeeklyHead()), 0);
  EXPECT_EQ(boundary->nMyInfoNum, 0);
  EXPECT_EQ(boundary->stBigNames[0].nExtraLen, 4);

  // Ending inside the third winner, after the count announced three: the codec's -2 stands, the
  // two whole winners and the third's leading fields are stored, the text count keeps its value.
  const std::string hex = WeeklyHead() + Be16(0) + Be16(0) + Be16(1) + Be16(3) + PersonHex(11, "a") +
                          PersonHex(22, "b") + PersonHex(33, "c") + WeeklyStr("tip");
  // Counted back from the end in hex digits: 5 bytes for the counted "tip", 3 for the counted
  // description and 1 for the title's letter. The whole reply is 29 + 3 * 21 + 5 = 97 bytes, so
  // the cut leaves 88.
  const size_t cut = hex.size() - 2 * (5 + 3 + 1);  // after the third's title count, before its byte
  auto rsp = std::make_unique<CRspFetchWeeklyReport>();
  rsp->stBigNames[0].astSpecPerson[2].nDescLen = 9;
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*rsp, hex.substr(0, cut), &used), -2);
  EXPECT_EQ(used, cut / 2);
  auto msg = std::make_unique<CRspFetchWeeklyReport>();
  // Both planted lengths belong to fields behind the cut and must still be there after the failed
  // read.
  msg->stBigNames[0].astSpecPerson[2].nDescLen = 9;
  msg->stBigNames[0].nExtraLen = 8;
  EXPECT_EQ(UnpackMsg(*msg, hex.substr(0, cut)), -2);
  const DuoBaoBigNames& names = msg->stBigNames[0];
  EXPECT_EQ(names.astSpecPerson[1].dwGameUin, 22u);
  EXPECT_EQ(std::string(names.astSpecPerson[1].szDesc, 1), "d");
  EXPECT_EQ(names.astSpecPerson[2].dwGameUin, 33u);
  EXPECT_EQ(names.astSpecPerson[2].nDescLen, 9);
  EXPECT_EQ(names.nExtraLen, 8);

  auto whole = std::make_unique<CRspFetchWeeklyReport>();
  ASSERT_EQ(UnpackOf(*whole, hex, &used), 0);
  EXPECT_EQ(used, hex.size() / 2);
  EXPECT_EQ(std::string(whole->stBigNames[0].szExtra, 3), "tip");
  EXPECT_TRUE(WeeklyHas(Dump(*whole),
                        "[nBigNamesNum]: 1\n[stBigNames]\n    [nSpecPersonNum]: 3\n"
                        "    [astSpecPerson][0]\n        [iAccountType]: 1\n"));
}

// Every string and array full and all three records present.
void FillLargest(CRspFetchWeeklyReport& r) {
  // Each value is picked to catch a particular slip: negative results for signs, bytes of 0x81 for
  // sign extension when printed, uins near the top of 32 bits for unsigned handling.
  r.nResultID = -3;
  r.nTransLen = r.nDescLen = r.nDateLen = 128;
  std::memset(r.szTransparent, 0x81, sizeof r.szTransparent);
  std::memset(r.szDesc, 'D', sizeof r.szDesc);
  std::memset(r.szDate, 'T', sizeof r.szDate);
  r.nMyInfoNum = r.nFriendInfoNum = r.nBigNamesNum = 1;
  DuoBaoMyInfo& my = r.stMyInfo[0];
  my.iFukaIncr = 12;
  my.dwJoinNum = 40;
  my.nAwardNum = 10;
  for (int i = 0; i < 10; ++i) {
    DuoBaoMyAward& a = my.astMyAward[i];
    a.nAwardTimes = static_cast<int16_t>(i);
    a.nTitleLen = a.nIconLen = 128;
    // Award i is filled with its own letter, 'a' for the first and 'j' for the tenth, so swapped
    // or repeated entries would show.
    std::memset(a.szTitle, 'a' + i, sizeof a.szTitle);
    std::memset(a.szIconUrl, 'i', sizeof a.szIconUrl);
  }
  DuoBaoFriendInfo& f = r.stFriendInfo[0];
  f.nAwardType = 2;
  f.nBigAwardNum = 5;
  for (auto& b : f.astBigAward) {
    b.dwGameUin = 0xFFFFFFF0u;
    b.nHeadLen = 256;
    b.nTitleLen = b.nDescLen = 128;
    std::memset(b.szHead, 'h', sizeof b.szHead);
    std::memset(b.szTitle, 't', sizeof b.szTitle);
    std::memset(b.szDesc, 'd', sizeof b.szDesc);
  }
  f.nSmallAwardNum = 10;
  for (auto& s : f.astSmallAward) {
    s.dwGameUin = 3;
    s.nHeadLen = 256;
    std::memset(s.szHead, 's', sizeof s.szHead);
  }
  DuoBaoBigNames& n = r.stBigNames[0];
  n.nSpecPersonNum = 10;
  for (auto& p : n.astSpecPerson) {
    p.iAccountType = -1;
    p.iClientType = 4;
    p.dwGameUin = 77;
    p.nHeadLen = 256;
    p.nTitleLen = p.nDescLen = 128;
    std::memset(p.szHead, 'H', sizeof p.szHead);
    std::memset(p.szTitle, 'P', sizeof p.szTitle);
    std::memset(p.szDesc, 'Q', sizeof p.szDesc);
  }
  n.nExtraLen = 128;
  std::memset(n.szExtra, 'x', sizeof n.szExtra);
}

TEST(DuoBaoWeeklyReport, LargestReplyRoundTripsInTheFixedRoom) {
  // The sum of the full parts: head 392, own record 2632, friends 5238 and big names 5434, each
  // record counted with its 16-bit count. The constant has to follow when a field or bound
  // changes.
  EXPECT_EQ(CRspFetchWeeklyReport::kMaxPackedSize, 13696u);
  auto full = std::make_unique<CRspFetchWeeklyReport>();
  FillLargest(*full);
  int rc = -100;
  const std::string body = Body(*full, &rc);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(body.size(), 13696u);
  auto back = std::make_unique<CRspFetchWeeklyReport>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*back, lmtest::Hex(body), &used), 0);
  EXPECT_EQ(used, 13696u);
  // Packing the unpacked copy again compares every wire field at once; the single checks after it
  // look at sign and at last elements.
  EXPECT_EQ(Body(*back, &rc), body);
  EXPECT_EQ(back->stBigNames[0].astSpecPerson[9].iAccountType, -1);
  EXPECT_EQ(back->stFriendInfo[0].astBigAward[4].dwGameUin, 0xFFFFFFF0u);
  EXPECT_EQ(back->stMyInfo[0].astMyAward[9].szTitle[127], 'j');
  // Five characters a byte, its dump outgrows the fixed text room: it ends with -1 after the
  // lines that fit, a byte of 0x80 and above in two hexadecimal digits.
  std::vector<char> text(65536);
  uint32_t length = 0;
  // The texts alone hold 13312 bytes, which at five characters each need 66560, more than the
  // 65536 given.
  EXPECT_EQ(back->visualize(text.data(), static_cast<uint32_t>(text.size()), &length), -1);
  EXPECT_GT(length, 60000u);
  EXPECT_LT(length, 65536u);
  EXPECT_EQ(std::string(text.data(), 52), "[nResultID]: -3\n[nTransLen]: 128\n[szTransparent][0 :");
  EXPECT_TRUE(WeeklyHas(std::string(text.data(), length), "[szTransparent][0 : 127]: 0x81 0x81"));
}

TEST(DuoBaoWeeklyReport, CloneKeepsTheRecordsPresentOrNot) {
  auto rsp = std::make_unique<CRspFetchWeeklyReport>();
  FillLargest(*rsp);
  // Only the count is cleared; the record's storage stays filled. The clone must carry both, so an
  // absent record is copied too.
  rsp->nBigNamesNum = 0;
  const std::unique_ptr<NOVA::CMsgPara> copy = rsp->Clone();
  auto* clone = dynamic_cast<CRspFetchWeeklyReport*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The original goes before the clone is read, so a clone that pointed into it would be caught.
  rsp.reset();
  EXPECT_EQ(clone->nBigNamesNum, 0);
  EXPECT_EQ(clone->stBigNames[0].astSpecPerson[9].dwGameUin, 77u);
  EXPECT_EQ(clone->stFriendInfo[0].astSmallAward[9].szHead[255], 's');
  EXPECT_EQ(clone->szDate[127], 'T');
}

TEST(DuoBaoWeeklyReport, GoldenReplyReadsWhole) {
  prototest::ExpectSeedReadsWhole<CRspFetchWeeklyReport>("duobao_weekly_report_reply");
}

}  // namespace duobao_weekly_report_test
