// The reading of a bit-flag query reply: answered bits decoded from their first entries,
// failures asked again once (but the ticket and the rank), bits 11 and above and unanswered
// entries ignored, and replies that are read not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/BitflagValues.h"
#include "support/Bytes.h"

namespace {

using namespace Protocol;
using lmtest::Unhex;

// Builds bit-flag replies by hand and checks what the reader makes of them. Entries become a
// tag-length-value list, the list goes into a reply record together with a flag word, and
// ReadQueryInfoByBitflag returns the state of the reply, one outcome per bit, the decoded values
// and the masks to ask again. The last test starts from a raw received body instead of a record.
// The uin given here also appears as 00007a69 in the hex texts below, so the two must change
// together.
constexpr uint32_t kUin = 31337;

// One list entry: the tag is the bit's number plus one (bit 0 is tag 1, bit 9 is tag 10), and hex
// is the value without its length, which BitflagList works out.
struct Entry {
  int tag;
  std::string hex;
};

// Gives two raw bytes, not hex text. The braces build the string from two characters, so a zero
// byte is kept: 9 becomes 00 09.
std::string RawBe16(int v) { return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// A list of the entries with `count` at its head (their number by default).
std::string BitflagList(const std::vector<Entry>& entries, int count = -1) {
  // A negative count means "use the real number", so a wrong count such as 0 can be forced but a
  // negative one cannot.
  std::string out = RawBe16(count >= 0 ? count : static_cast<int>(entries.size()));
  for (const Entry& e : entries) {
    const std::string value = Unhex(e.hex);
    out += RawBe16(e.tag) + RawBe16(static_cast<int>(value.size())) + value;
  }
  return out;
}

std::unique_ptr<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag> BitflagAnswer(int64_t flag, const std::string& list,
                                                                             uint32_t uin = kUin) {
  auto rsp = std::make_unique<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag>();
  rsp->dwUin = uin;
  rsp->llRspQueryFlag = flag;
  // The list has to fit both szTLVBuf and a 16-bit length, since the copy takes its size from the
  // list itself.
  rsp->nTLVBufLen = static_cast<int16_t>(list.size());
  std::memcpy(rsp->szTLVBuf, list.data(), list.size());
  return rsp;
}

// A 32-bit result of 0, then the 64-bit amount 0x3e8, which is 1000.
const Entry kBean{1,
                  "00000000"
                  "00000000000003e8"};
// Result 0, then 1, 2 and 3; different numbers let the later checks tell the status (1) from the
// scene id (3).
const Entry kTaoDou{10,
                    "00000000"
                    "00000001"
                    "00000002"
                    "00000003"};
const Entry kDiamond{2,
                     "00000000"
                     "00000000"
                     "00000063"
                     "00000000"
                     "00000000"
                     "00000000"};

// Copies the outcomes into a vector so that they compare directly with a table row, length
// included.
std::vector<BitOutcome> Outcomes(const BitflagValues& v) { return {v.outcome.begin(), v.outcome.end()}; }

TEST(BitflagValues, AnsweredBitsAreReadAndFailuresAskedAgainOnce) {
  using O = BitOutcome;
  const O N = O::NotAsked, R = O::Read, F = O::Failed;
  struct Case {
    const char* name;
    int64_t flag;
    std::vector<Entry> entries;
    std::vector<BitOutcome> outcome;  // bits 0 to 10
    // One mask per bit to ask again, so a row with several failed bits can still expect a single
    // entry.
    std::vector<int64_t> askAgain;
  };
  // Bit n is looked up under tag n + 1. In the ticket and rank row, bits 1, 5 and 10 are asked but
  // the list holds only tag 10 (bit 9): all three fail, and only 0x2 is to be asked again. The
  // short value is a bean entry of 11 bytes instead of 12. The welfare row says three cards and
  // carries none.
  const Case kCases[] = {
      {"bean and tao-dou", 0x1 | 0x200, {kTaoDou, kBean}, {R, N, N, N, N, N, N, N, N, R, N}, {}},
      {"bit 6 reads nothing", 0x40, {kBean, {7, "00"}}, {N, N, N, N, N, N, N, N, N, N, N}, {}},
      {"missing tag", 0x1, {kTaoDou}, {F, N, N, N, N, N, N, N, N, N, N}, {0x1}},
      {"ticket and rank not asked again", 0x20 | 0x400 | 0x2, {kTaoDou}, {N, F, N, N, N, F, N, N, N, N, F}, {0x2}},
      {"bit 11 ignored", 0x800 | 0x1, {kBean, {12, "00"}}, {R, N, N, N, N, N, N, N, N, N, N}, {}},
      {"a clear bit never read", 0x2, {kBean, kDiamond}, {N, R, N, N, N, N, N, N, N, N, N}, {}},
      {"a high word bit ignored", int64_t{1} << 32, {kBean}, {N, N, N, N, N, N, N, N, N, N, N}, {}},
      {"short value",
       0x1,
       {{1,
         "00000000"
         "000000000003e8"}},
       {F, N, N, N, N, N, N, N, N, N, N},
       {0x1}},
      {"non-zero result",
       0x200 | 0x1,
       {{10,
         "00000001"
         "00000000"
         "00000000"
         "00000000"},
        kBean},
       {R, N, N, N, N, N, N, N, N, F, N},
       {0x200}},
      {"welfare cards above their capacity",
       0x100,
       {{9,
         "00000000"
         "00000000"
         "00000003"}},
       {N, N, N, N, N, N, N, N, F, N, N},
       {0x100}},
  };
  for (const Case& c : kCases) {
    auto rsp = BitflagAnswer(c.flag, BitflagList(c.entries));
    // The 0 stands for the result of an Unpack that succeeded; these records are filled directly
    // and never unpacked.
    auto v = ReadQueryInfoByBitflag(*rsp, 0, kUin);
    EXPECT_EQ(v->reply, BitflagReply::Read) << c.name;
    EXPECT_EQ(Outcomes(*v), c.outcome) << c.name;
    EXPECT_EQ(v->askAgain, c.askAgain) << c.name;
  }
  // Tao-dou stands before bean in the list, so the values below are right only if entries are
  // found by tag and not by position.
  auto rsp = BitflagAnswer(0x1 | 0x200, BitflagList({kTaoDou, kBean}));
  auto v = ReadQueryInfoByBitflag(*rsp, 0, kUin);
  EXPECT_EQ(v->bean.llBeanAmt, 1000);
  EXPECT_EQ(v->taoDou.iTaoDouStatus, 1);
  EXPECT_EQ(v->taoDou.iSceneId, 3);
  EXPECT_EQ(v->newbieGuide.iNewbieGuideFinish, 1);  // not asked: its default
  EXPECT_EQ(v->playInfo.iPlayerLvl, 1);
}

TEST(BitflagValues, WelfareCardsBeyondTwoKeepTheFirstTwo) {
  // Item i: sequence i, id 33000000, count 10 * i, three times, no reserved bytes.
  auto item = [](int i) {
    // Puts one decimal digit into eight hex digits, so it holds for i from 1 to 9. Each item comes
    // to 26 bytes: six 32-bit numbers and an empty 16-bit count.
    const std::string n = Unhex("0000000" + std::to_string(i));
    return n + Unhex("01f78a40") +
           Unhex("000000" + std::string(i == 1   ? "0a"
                                        : i == 2 ? "14"
                                                 : "1e")) +
           n + n + n + RawBe16(0);
  };
  struct Case {
    const char* name;
    int count;
    int items;  // items present in the value
    BitOutcome outcome;
  };
  // The record keeps two cards, so a count of 3 needs just two items present. A count of 2 with
  // one item ends too early, and a negative count is refused although two items follow.
  const Case kCases[] = {
      {"three listed, three present", 3, 3, BitOutcome::Read},
      {"three listed, two present", 3, 2, BitOutcome::Read},
      {"two listed, one present", 2, 1, BitOutcome::Failed},
      {"a negative count", -1, 2, BitOutcome::Failed},
  };
  for (const Case& c : kCases) {
    std::string value =
        Unhex("00000000") + Unhex("0000003c") + Unhex("0000000" + std::to_string(c.count < 0 ? 0 : c.count));
    // The line above can write a single digit only, so -1 is spelled out as ffffffff. 0x3c is the
    // amount of 60 checked below.
    if (c.count < 0) value = Unhex("00000000") + Unhex("0000003c") + Unhex("ffffffff");
    for (int i = 1; i <= c.items; ++i) value += item(i);
    std::string list = RawBe16(1) + RawBe16(9) + RawBe16(static_cast<int>(value.size())) + value;
    auto rsp = BitflagAnswer(0x100, list);
    auto v = ReadQueryInfoByBitflag(*rsp, 0, kUin);
    EXPECT_EQ(v->outcome[kQueryFuKa], c.outcome) << c.name;
    // A failed entry has no values worth comparing.
    if (c.outcome != BitOutcome::Read) continue;
    // iItemCount stays 3 as sent although two cards were kept. Code that walks astItem must cap
    // its loop by the array and not trust this count.
    EXPECT_EQ(v->fuKa.iItemCount, c.count) << c.name;
    EXPECT_EQ(v->fuKa.iFuKaAmount, 60) << c.name;
    EXPECT_EQ(v->fuKa.astItem[0].iSeq, 1) << c.name;
    EXPECT_EQ(v->fuKa.astItem[1].iSeq, 2) << c.name;
    EXPECT_EQ(v->fuKa.astItem[1].iID, 33000000) << c.name;
    EXPECT_EQ(v->fuKa.astItem[1].iCount, 20) << c.name;
  }
}

TEST(BitflagValues, DuplicateTagsAndTheAvatarListAsValueFour) {
  // Tag 1 appears twice, with 1000 and then 7; the later entry must not replace the earlier one.
  auto rsp = BitflagAnswer(0x1, BitflagList({kBean,
                                             {1,
                                              "00000000"
                                              "0000000000000007"}}));
  auto v = ReadQueryInfoByBitflag(*rsp, 0, kUin);
  EXPECT_TRUE(v->read(kQueryBean));
  EXPECT_EQ(v->bean.llBeanAmt, 1000);  // the first

  // An avatar reply without avatars, as tag 4; one that ends early fails as any short value.
  const Entry avatars{4,
                      "0000"
                      "00000000"
                      "00007a69"
                      "00000000"
                      "00000001"
                      "10000002"
                      "00000009"
                      "0000"
                      "0000"
                      "0000"};
  // 0x8 is bit 3, hence tag 4. This value has its own uin inside (00007a69), apart from the one in
  // the reply record.
  auto withAvatars = BitflagAnswer(0x8, BitflagList({avatars}));
  auto a = ReadQueryInfoByBitflag(*withAvatars, 0, kUin);
  EXPECT_TRUE(a->read(kQueryAvatar));
  EXPECT_EQ(a->avatars.dwUin, 31337u);
  EXPECT_EQ(a->avatars.iCurrentAvatarID, 0x10000002);
  EXPECT_EQ(a->avatars.nAvatarCount, 0);
  EXPECT_EQ(QueryBitTag(kQueryAvatar), 4);
  // Bit 6 lies within the range but has no entry, and bit 11 lies beyond it; both give 0, which
  // therefore means "no tag".
  EXPECT_EQ(QueryBitTag(6), 0);
  EXPECT_EQ(QueryBitTag(11), 0);
}

TEST(BitflagValues, RepliesReadNotAtAll) {
  // Another uin.
  auto other = BitflagAnswer(0x1, BitflagList({kBean}), kUin + 1);
  auto v = ReadQueryInfoByBitflag(*other, 0, kUin);
  EXPECT_EQ(v->reply, BitflagReply::OtherUin);
  EXPECT_FALSE(v->read(kQueryBean));
  // Unlike a missing tag, a reply refused as a whole leaves nothing to ask again.
  EXPECT_TRUE(v->askAgain.empty());
  // Lists that do not attach: six bytes, a count of 0.
  for (const std::string& list : {BitflagList({{1, ""}}), BitflagList({kBean}, 0)}) {
    auto rsp = BitflagAnswer(0x1, list);
    auto r = ReadQueryInfoByBitflag(*rsp, 0, kUin);
    EXPECT_EQ(r->reply, BitflagReply::ListRefused) << list.size();
    EXPECT_NE(r->listResult, 0);
    EXPECT_FALSE(r->read(kQueryBean));
    EXPECT_TRUE(r->askAgain.empty());
  }
  // A reply whose Unpack refused a list length of 30,000: nothing is looked at.
  auto refused = std::make_unique<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag>();
  // The length 7530 is 30000, while the list that follows has 18 bytes.
  const std::string body = Unhex(
                               "0000"
                               "00007a69"
                               "00000000"
                               "0000000000000001"
                               "7530") +
                           BitflagList({kBean});
  std::vector<char> framed(body.size() + 2);
  framed[0] = 0;
  // The length word counts its own two bytes: 20 + 18 + 2 gives 40. Writing the low byte alone is
  // enough while the frame stays below 256 bytes.
  framed[1] = static_cast<char>(framed.size());
  std::memcpy(framed.data() + 2, body.data(), body.size());
  const int rc = refused->Unpack(framed.data(), static_cast<int16_t>(framed.size()));
  EXPECT_EQ(rc, -7);
  // The refused length stays in the record, so after a failed Unpack nTLVBufLen says nothing about
  // the bytes really held.
  EXPECT_EQ(refused->nTLVBufLen, 30000);
  auto r = ReadQueryInfoByBitflag(*refused, rc, kUin);
  EXPECT_EQ(r->reply, BitflagReply::Unreadable);
  EXPECT_FALSE(r->read(kQueryBean));
  // Even a caller passing 0 for it stays within the list's capacity.
  auto forced = ReadQueryInfoByBitflag(*refused, 0, kUin);
  EXPECT_EQ(forced->reply, BitflagReply::ListRefused);
  EXPECT_EQ(forced->listResult, -4);
}

TEST(BitflagValues, FromTheReceivedBody) {
  const std::string list = BitflagList({kBean});
  // The raw body begins with three bytes before the uin, where the record unpacked in the test
  // above has two.
  const std::string head = Unhex(
                               "0001"
                               "ee"
                               "00007a69"
                               "00000000"
                               "0000000000000001") +
                           RawBe16(static_cast<int>(list.size()));
  struct Case {
    const char* name;
    std::string body;
    BitflagReply reply;
  };
  // One byte follows the list in a whole body, and the reader does without it. Any cut from the
  // list back to its length makes the reply unreadable: five of 18 list bytes, none of them, or no
  // length at all.
  const Case kCases[] = {
      {"whole", head + list + "\x05", BitflagReply::Read},
      {"without its last byte", head + list, BitflagReply::Read},
      {"stopping at the list's length", head, BitflagReply::Unreadable},
      {"inside the list", head + list.substr(0, 5), BitflagReply::Unreadable},
      {"before the list's length", head.substr(0, head.size() - 2), BitflagReply::Unreadable},
  };
  for (const Case& c : kCases) {
    // The buffer has exactly the body's size, so a read beyond the end leaves the allocation,
    // where a memory checker can notice it.
    std::vector<char> exact(c.body.begin(), c.body.end());
    auto v = ReadQueryInfoByBitflagBody(exact.data(), static_cast<uint32_t>(exact.size()), kUin);
    EXPECT_EQ(v->reply, c.reply) << c.name;
    EXPECT_EQ(v->read(kQueryBean), c.reply == BitflagReply::Read) << c.name;
  }
}

}  // namespace
