// The game server's message classes of a stay in a room: exact bytes as sent and through
// Pack, the bounds of every count, short bodies through Unpack, and copies. The classes with
// 32 records are large and are made on the heap, as their receivers make them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

// Unpack through the message class: a 2-byte length prefix, then the body.
int UnpackClass(NOVA::CMsgPara& msg, const std::string& bodyHex) {
  // The two prefix bytes stay zero, yet the calls below still expect 0, so Unpack does not hold
  // the prefix against the size it is given. Only the size passed as the second argument bounds
  // the body.
  const std::string framed = std::string(2, '\0') + Unhex(bodyHex);
  std::vector<char> in(framed.begin(), framed.end());
  return msg.Unpack(in.data(), static_cast<int16_t>(in.size()));
}

template <class T>
std::unique_ptr<T> Make() {
  return std::make_unique<T>();
}

TEST(GameSvrMsgClass, GoldenBytes) {
  int rc = -100;
  auto report = Make<CReportInfo2ServerRZPara>();
  report->nReportType = 1;
  EXPECT_EQ(Hex(PackOf(*report, &rc)),
            "0001"
            "0000");
  // PackOf yields the bare body, while Pack puts a 2-byte length in front that counts itself: 2 +
  // 2 + 2 = 6 here. The length argument goes in as the room of the buffer (64) and comes back as
  // the bytes written.
  std::vector<char> buf(64);
  int16_t length = 64;
  ASSERT_EQ(report->Pack(buf.data(), length), 0);
  EXPECT_EQ(Hex(std::string(buf.data(), length)),
            "0006"
            "0001"
            "0000");

  // Only iValue1 is set, so the bytes after the first four show what the constructor leaves: two
  // 16-bit words of -1 between two words of zero.
  auto sit = Make<CRequestSitDownRZPara>();
  sit->iValue1 = 3;
  EXPECT_EQ(Hex(PackOf(*sit, &rc)),
            "00000003"
            "0000"
            "ffff"
            "ffff"
            "0000");

  RoomEvent event;
  EXPECT_EQ(Hex(PackOf(event, &rc)),
            "ffffffff"
            "ffffffff"
            "ffff"
            "ffff"
            "ffff"
            "0000");
  auto events = Make<CNotifyGameEvent2ClientRZPara>();
  EXPECT_EQ(Hex(PackOf(*events, &rc)), "0000");

  auto chat = Make<CNotifyTableMsgsParaRZ>();
  chat->nChatType = 1;
  chat->nTextLen = 5;
  // The text is copied without a terminator because nTextLen alone decides how much is sent. The
  // body is 16 bytes of head, 2 of text length, 5 of text and 2 for the empty extra part, 25 in
  // all.
  std::memcpy(chat->szText, "hello", 5);
  const std::string chatBytes = PackOf(*chat, &rc);
  EXPECT_EQ(chatBytes.size(), 25u);
  EXPECT_EQ(Hex(chatBytes),
            "ffff"
            "ffff"
            "ffffffff"
            "ffffffff"
            "0001"
            "ffff"
            "0005"
            "68656c6c6f"
            "0000");

  CRequestUseItemRZPara use;
  // 30020002 is 0x01ca11a2, which shows that integers go out with the most significant byte first.
  use.iItemID = 30020002;
  EXPECT_EQ(Hex(PackOf(use, &rc)), "01ca11a2");
  CResponseUseItemRZPara used;
  EXPECT_EQ(PackOf(used, &rc).size(), 8u);
  CNotifyTaoDouInfoRZPara tao;
  EXPECT_EQ(PackOf(tao, &rc).size(), 12u);
  CReqDebugWithAI debug;
  EXPECT_EQ(Hex(PackOf(debug, &rc)), "00");
  debug.bEnable = 1;
  EXPECT_EQ(Hex(PackOf(debug, &rc)), "01");
  auto info = Make<CResponseSvrInfoRZPara>();
  EXPECT_EQ(Hex(PackOf(*info, &rc)),
            "00000000"
            "0000"
            "0000");
}

// A count above the capacity gives -7 and a negative one gives -6. Both are decided before the
// elements are read: several refused bodies stop right after the count, and they would give -2 for
// missing bytes if the elements came first.
TEST(GameSvrMsgClass, CountBounds) {
  struct Case {
    const char* what;
    // Captureless lambdas convert to this plain function pointer, so one table can drive different
    // classes. Each run builds its own fresh object, and no case sees what another one left
    // behind.
    int (*run)(const std::string&);
    std::string hex;
    int result;
  };
  // These 32 bytes are everything in the login answer that stands before its record count, so the
  // "0021" appended in the first row lands exactly on that count.
  const std::string loginHead =
      "00000000"
      "0000"
      "00000000"
      "ffff" +
      Repeat("00000000", 3) +
      "ffffffff"
      "000003e8";
  const Case kCases[] = {
      {"login answer of 33 records",
       [](const std::string& h) {
         auto m = Make<CResponseLoginRZPara>();
         return UnpackOf(*m, h);
       },
       loginHead + "0021"
                   "0006"
                   "0000",
       -7},
      {"sit-down answer of 32 records",
       [](const std::string& h) {
         // 32 (0x20) is the last count accepted. Each record is type 6 with length 0, the smallest
         // possible at 4 bytes, so the body stays short while every one of the 32 slots is read.
         auto m = Make<CResponseSitDownRZPara>();
         return UnpackOf(*m, h);
       },
       "00000000"
       "0000" +
           Repeat("0000", 6) + "0020" + Repeat("00060000", 32),
       0},
      {"sit-down answer of 33 records",
       [](const std::string& h) {
         auto m = Make<CResponseSitDownRZPara>();
         return UnpackOf(*m, h);
       },
       "00000000"
       "0000" +
           Repeat("0000", 6) + "0021",
       -7},
      {"logout extra of 128",
       [](const std::string& h) {
         CResponseLogoutRZPara m;
         return UnpackOf(m, h);
       },
       "00000000"
       "0000"
       "0000"
       "0080" +
           Repeat("61", 128),
       0},
      {"logout extra of 129",
       [](const std::string& h) {
         CResponseLogoutRZPara m;
         return UnpackOf(m, h);
       },
       "00000000"
       "0000"
       "0000"
       "0081" +
           Repeat("61", 129),
       -7},
      {"room event of 5 records",
       [](const std::string& h) {
         RoomEvent m;
         return UnpackOf(m, h);
       },
       "00000003"
       "00000001"
       "0000"
       "0001"
       "0002"
       "0005",
       -7},
      {"call text of 1024",
       [](const std::string& h) {
         // 0x0400 is 1024, the full capacity, and the six zero bytes after the text feed the
         // fields that follow it.
         CNotifyCallPlayerRZPara m;
         return UnpackOf(m, h);
       },
       "0000"
       "0400" +
           Repeat("61", 1024) + "000000000000",
       0},
      {"call text of 1025",
       [](const std::string& h) {
         CNotifyCallPlayerRZPara m;
         return UnpackOf(m, h);
       },
       "0000"
       "0401" +
           Repeat("61", 1025),
       -7},
      {"chat text of 1024",
       [](const std::string& h) {
         // The 16 zero bytes cover the fixed head of the chat message (2 + 2 + 4 + 4 + 2 + 2), so
         // the next word is the text length.
         CNotifyTableMsgsParaRZ m;
         return UnpackOf(m, h);
       },
       Repeat("00", 16) + "0400" + Repeat("61", 1024) + "0000", 0},
      {"chat text of 1025",
       [](const std::string& h) {
         CNotifyTableMsgsParaRZ m;
         return UnpackOf(m, h);
       },
       Repeat("00", 16) + "0401", -7},
      {"chat extra of 64",
       [](const std::string& h) {
         CNotifyTableMsgsParaRZ m;
         return UnpackOf(m, h);
       },
       Repeat("00", 16) +
           "0000"
           "0040" +
           Repeat("62", 64),
       0},
      {"chat extra of 65",
       [](const std::string& h) {
         CNotifyTableMsgsParaRZ m;
         return UnpackOf(m, h);
       },
       Repeat("00", 16) +
           "0000"
           "0041" +
           Repeat("62", 65),
       -7},
      {"server information of 33",
       [](const std::string& h) {
         auto m = Make<CResponseSvrInfoRZPara>();
         return UnpackOf(*m, h);
       },
       "00000000"
       "0002"
       "0021",
       -7},
      {"server information of -1",
       [](const std::string& h) {
         // The count is read as a signed 16-bit number, so 0xffff becomes -1 and fails as negative
         // with -6, not as 65535 with -7.
         auto m = Make<CResponseSvrInfoRZPara>();
         return UnpackOf(*m, h);
       },
       "00000000"
       "0002"
       "ffff",
       -6},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.run(c.hex), c.result) << c.what;

  // Pack refuses the same counts.
  int rc = -100;
  auto chat = Make<CNotifyTableMsgsParaRZ>();
  chat->nTextLen = 1025;
  PackOf(*chat, &rc);
  EXPECT_EQ(rc, -7);
  // The text length has to be valid again, because it is packed before the extra length and would
  // otherwise cause the second -7 by itself.
  chat->nTextLen = 0;
  chat->nExtraLen = 65;
  PackOf(*chat, &rc);
  EXPECT_EQ(rc, -7);
  CResponseLogoutRZPara logout;
  logout.nExtLen = 129;
  PackOf(logout, &rc);
  EXPECT_EQ(rc, -7);
  auto info = Make<CResponseSvrInfoRZPara>();
  // The expected bytes end with 0x0021: the count is written first and refused afterwards, so the
  // output still holds it but no record.
  info->nTLVNum = 33;
  EXPECT_EQ(Hex(PackOf(*info, &rc)),
            "00000000"
            "0000"
            "0021");
  EXPECT_EQ(rc, -7);
}

// A body may end between two fields: Unpack then returns 0 and the fields it did not reach keep
// their constructed values. A body that ends inside a counted field is an error, -2.
TEST(GameSvrMsgClass, ShortBodiesKeepDefaults) {
  auto login = Make<CResponseLoginRZPara>();
  const std::string loginBody =
      "00000000"
      "0000"
      "00000000"
      "ffff" +
      Repeat("00000000", 3) +
      "ffffffff"
      "000003e8"
      "0000";
  EXPECT_EQ(UnpackClass(*login, loginBody), 0);
  EXPECT_EQ(login->iValue8, 0);
  EXPECT_EQ(login->iValue9, 0);
  EXPECT_EQ(login->nOlympicMatchType, 0);
  EXPECT_EQ(login->iOlympicSeriesTimeType, -1);
  // 0x3e8 is 1000, the last value before the record count, which proves that the body was read up
  // to there and not ignored.
  EXPECT_EQ(login->iValue7, 1000);

  CResponseStandUpRZPara stand;
  EXPECT_EQ(UnpackClass(stand, "00000007"), 0);
  EXPECT_EQ(stand.dwResultID, 7u);
  EXPECT_EQ(stand.nMsgLen, 0);
  EXPECT_EQ(stand.nValue1, 0);

  auto chat = Make<CNotifyTableMsgsParaRZ>();
  // The body stops after the 16-byte head, so nChatID, its last word, is 5 while neither the text
  // length nor the extra length is read.
  EXPECT_EQ(UnpackClass(*chat,
                        "0001"
                        "0002"
                        "00000003"
                        "00000004"
                        "0008"
                        "0005"),
            0);
  EXPECT_EQ(chat->nChatID, 5);
  EXPECT_EQ(chat->nTextLen, 0);
  EXPECT_EQ(chat->nExtraLen, 0);

  CResponseUseItemRZPara use;
  EXPECT_EQ(UnpackClass(use, "00000001"), 0);
  EXPECT_EQ(use.iResult, 1);
  EXPECT_EQ(use.iValue, 0);

  // Torn inside a counted field: refused.
  auto torn = Make<CNotifyTableMsgsParaRZ>();
  EXPECT_EQ(UnpackClass(*torn, Repeat("00", 16) + "0005"
                                                  "6162"),
            -2);
  // The one record announces type 0x2716 (10006) and 0x16, or 22, value bytes, but only two
  // follow.
  auto tornInfo = Make<CResponseSvrInfoRZPara>();
  EXPECT_EQ(UnpackClass(*tornInfo,
                        "00000000"
                        "0002"
                        "0001"
                        "2716"
                        "0016"
                        "0001"),
            -2);
}

TEST(GameSvrMsgClass, ReadyAndViewSeatShareALayoutAndClonesAreDeep) {
  // Both names stand for one type, so a change to either message changes the other. The extra
  // parentheses keep the macro from splitting its argument at the comma of the template list.
  EXPECT_TRUE((std::is_same<CResponseViewSeatRZPara, CResponseReadyRZPara>::value));
  // Result 0, the 2-byte text "ok", then one record: type 0x271d (10013), length 2, value 9.
  const std::string body =
      "00000000"
      "0002"
      "6f6b"
      "0001"
      "271d"
      "0002"
      "0009";
  auto ready = Make<CResponseReadyRZPara>();
  auto view = Make<CResponseViewSeatRZPara>();
  ASSERT_EQ(UnpackOf(*ready, body), 0);
  ASSERT_EQ(UnpackOf(*view, body), 0);
  int rc = -100;
  EXPECT_EQ(PackOf(*ready, &rc), PackOf(*view, &rc));
  EXPECT_EQ(view->astTLV[0].stValue.stTlv10013.nValue, 9);

  // A sit-down answer with 32 full player records.
  auto sit = Make<CResponseSitDownRZPara>();
  sit->nTLVNum = 32;
  for (auto& rec : sit->astTLV) {
    rec.nType = 10001;
    // The union must be constructed for the same type as nType before its fields are touched,
    // since pack picks the member by nType. The loop then sets only lengths and counts, and the
    // contents stay at their constructed values.
    rec.stValue.construct(10001);
    GameSvrTlvPlayerInfo& p = rec.stValue.stPlayerInfo;
    p.nNickLen = 64;
    p.nHeadUrlLen = 256;
    p.iAvatarSkillNum = 32;
  }
  std::vector<char> original(32767);
  // 32767 is the largest room an int16_t can state.
  int16_t length = 32767;
  ASSERT_EQ(sit->Pack(original.data(), length), 0);
  std::unique_ptr<NOVA::CMsgPara> clone = sit->Clone();
  // The original is changed and then destroyed before the clone is packed. A clone that shared
  // storage would show the new nick length in its last record or read freed memory, so equal bytes
  // prove a full copy.
  sit->astTLV[31].stValue.stPlayerInfo.nNickLen = 1;
  sit.reset();
  std::vector<char> again(32767);
  int16_t length2 = 32767;
  ASSERT_EQ(clone->Pack(again.data(), length2), 0);
  ASSERT_EQ(length2, length);
  EXPECT_EQ(std::string(again.data(), length2), std::string(original.data(), length));
}

}  // namespace
