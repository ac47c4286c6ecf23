// The table protocol's frames and type table: exact bytes of commands and messages, the
// result of every cut, and the types each body union answers to.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using lmtest::Unhex;

constexpr uint32_t kCommandBuffer = 1040;  // the facade's buffer

// The types whose bodies are built so far, by direction.
const std::set<int64_t> kReceived = {0,   1,   2,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,   15,  16,
                                     17,  18,  19,  20,  23,  24,  25,  27,  28,  29,  30,  32,  33,  34,   35,  36,
                                     37,  38,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,   54,  55,
                                     56,  57,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,   71,  72,
                                     73,  74,  75,  76,  101, 102, 103, 401, 402, 403, 404, 405, 406, 407,  408, 409,
                                     410, 411, 412, 413, 414, 415, 416, 501, 502, 503, 504, 505, 506, 1001, 1002};
// Both sets are written out by hand and compared with the unions below. A type added to a union,
// or dropped from it, fails TypeTableMatchesTheBodiesBuilt until the set and its expected size are
// changed as well.
const std::set<int64_t> kSent = {0,  2,  4,  6,  8,  9,  11, 14,  20,  21,  22,  26,  39,  40,
                                 41, 42, 45, 46, 47, 48, 51, 53,  56,  57,  58,  59,  60,  61,
                                 64, 66, 68, 69, 70, 71, 72, 401, 402, 403, 404, 501, 502, 1002};

// Returns just the bytes reported as used, so a failed pack yields its prefix. For room 0 the
// vector still gets one byte, because data() of an empty vector may be null and a null buffer is
// refused with -19 before the room counts.
std::string PackCmd(TableCmd& cmd, uint32_t room, int* rc) {
  std::vector<char> buf(room == 0 ? 1 : room);
  uint32_t used = 0;
  *rc = cmd.pack(buf.data(), room, &used, 0);
  return std::string(buf.data(), used);
}

int UnpackMsg(TableMsg& msg, const std::string& bytes, uint32_t* used) {
  // An exact-size copy, so reading past the input is caught.
  std::vector<char> in(bytes.begin(), bytes.end());
  // An empty vector may also give a null pointer, which would turn the short-input result into
  // -19; the literal keeps the pointer valid with a length of 0.
  return msg.unpack(in.empty() ? "" : in.data(), static_cast<uint32_t>(in.size()), used, 0);
}

// hasMember is asked about every number from -1 to 1100, which covers the gaps and both ends
// around the highest type, 1002. The kSelectors arrays are compared separately, as sets, so their
// order does not matter but their content must agree with hasMember.
TEST(TableFrame, TypeTableMatchesTheBodiesBuilt) {
  std::set<int64_t> received, sent;
  for (int64_t type = -1; type <= 1100; ++type) {
    if (TableMsgBody::hasMember(type)) received.insert(type);
    if (TableCmdBody::hasMember(type)) sent.insert(type);
  }
  EXPECT_EQ(received, kReceived);
  EXPECT_EQ(kReceived.size(), 95u);  // every received and sent type of the table protocol
  EXPECT_EQ(kSent.size(), 42u);
  EXPECT_EQ(sent, kSent);
  EXPECT_EQ(std::set<int64_t>(std::begin(TableMsgBody::kSelectors), std::end(TableMsgBody::kSelectors)), kReceived);
  EXPECT_EQ(std::set<int64_t>(std::begin(TableCmdBody::kSelectors), std::end(TableCmdBody::kSelectors)), kSent);
}

// The first checks demand one and the same C++ type, not merely equal layouts, so a change to one
// body changes its partner too. The inner parentheses keep the comma of the template arguments
// from splitting the macro argument.
TEST(TableFrame, BodiesOfOneLayoutShareOneCodec) {
  EXPECT_TRUE((std::is_same<TableMsgCanGive, TableMsgSetCard>::value));
  EXPECT_TRUE((std::is_same<TableMsgBeneathReplay, TableMsgBeneath>::value));
  EXPECT_TRUE((std::is_same<TableMsgSectionEnd, TableMsgSectionStart>::value));
  EXPECT_TRUE((std::is_same<TableMsgSyncHandCardCmd, TableMsgCardsCmd>::value));
  // Received 2 and 23 read one byte into the same member; 7 and 25 one layout.
  for (int type : {2, 23}) {
    TableMsg msg;
    uint32_t used = 0;
    // The type number becomes the last byte of the four-byte type word, so 23 gives 00000017. With
    // the result word and one body byte that makes the 9 bytes used.
    const std::string in = Unhex("000000" + Hex(std::string(1, static_cast<char>(type))) +
                                 "00000000"
                                 "5a");
    ASSERT_EQ(UnpackMsg(msg, in, &used), 0) << type;
    EXPECT_EQ(used, 9u);
    EXPECT_EQ(msg.stBody.stSetCard.bValue, 0x5a) << type;
  }
  for (int type : {7, 25}) {
    TableMsg msg;
    uint32_t used = 0;
    const std::string in = Unhex("000000" + Hex(std::string(1, static_cast<char>(type))) +
                                 "00000000"
                                 "02"
                                 "01"
                                 "35"
                                 "09"
                                 "03"
                                 "00000000");
    ASSERT_EQ(UnpackMsg(msg, in, &used), 0) << type;
    EXPECT_EQ(msg.stBody.stBeneath.bLordChair, 2);
    EXPECT_EQ(msg.stBody.stBeneath.acBeneathCards[0], 0x35);
    EXPECT_EQ(msg.stBody.stBeneath.bBottomMulti, 3);
  }
}

TEST(TableFrame, CommandsPackFrameThenBody) {
  // This is the size in memory, with padding and room for every card. On the wire the same record
  // takes 2 + 4 + 1 + 2 + 4 + 4 = 17 bytes for two cards.
  EXPECT_EQ(sizeof(TableMsgGiveCmd), 40u);  // the record size senders hand to the facade

  TableCmd give;
  EXPECT_EQ(give.nEno, 0);  // a constructed frame sends no stack bytes
  give.iMsgType = 4;
  // construct runs before the fields are filled, since it puts the defaults of the type 4 member
  // in place. It takes the same number as iMsgType, by which pack chooses the body.
  give.stBody.construct(4);
  TableMsgGiveCmd& g = give.stBody.stGive;
  g.nCardNum = 2;
  g.iCardType = 1;
  g.bMaxCard = 3;
  g.acCards[0] = 0x03;
  g.acCards[1] = 0x10;
  g.iGiveTimeMs = 1500;
  g.iOpTime = 1500;
  int rc = -100;
  const std::string bytes = PackCmd(give, kCommandBuffer, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Hex(bytes),
            "00000004"
            "00000000"
            "0002"
            "00000001"
            "03"
            "0310"
            "000005dc"
            "000005dc");
  EXPECT_EQ(bytes.size(), 8u + 17u);

  // Type 1 does have a received body, so the two directions must not share a type table. Packing
  // it succeeds with the 8-byte frame alone.
  TableCmd deal;  // type 1 names no sent body
  deal.iMsgType = 1;
  EXPECT_EQ(Hex(PackCmd(deal, kCommandBuffer, &rc)),
            "00000001"
            "00000000");
  EXPECT_EQ(rc, 0);

  // A command that does not fit: -1 from the field that did not, the output a prefix.
  for (uint32_t room : {0u, 3u, 8u, 10u, 24u}) {
    // The extra byte past the room is a guard: it must still be 0x55 afterwards. Since used starts
    // at 999, a call that forgot to set it would fail the check against the room.
    std::vector<char> buf(room + 1, 0x55);
    uint32_t used = 999;
    EXPECT_EQ(give.pack(buf.data(), room, &used, 0), -1) << room;
    ASSERT_LE(used, room);
    EXPECT_EQ(std::string(buf.data(), used), bytes.substr(0, used)) << room;
    EXPECT_EQ(buf[room], 0x55) << room;
  }
  // Versions do not change a command.
  for (uint32_t version : {0u, 1u, 5u}) {
    std::vector<char> buf(kCommandBuffer);
    uint32_t used = 0;
    EXPECT_EQ(give.pack(buf.data(), kCommandBuffer, &used, version), 0);
    EXPECT_EQ(std::string(buf.data(), used), bytes);
  }
}

// Each message starts with 77, 55 and a card count of 5, so a field that was not read shows its
// old value. A type without a body is no error: the frame is taken, used stays at 8, the union is
// left alone and the trailing bytes remain unread.
TEST(TableFrame, MessagesUnpackByTheirType) {
  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
    int32_t type;  // after the call
    int32_t eno;
    int16_t giveCards;  // the body's first field as set before, when untouched
  };
  const Case kCases[] = {
      {"under 4 bytes", "000000", -2, 0, 77, 55, 5},
      {"6 bytes: type read, result word not", "000000040000", -2, 4, 4, 55, 5},
      {"type 3 with trailing bytes",
       "00000003"
       "00000009"
       "aabbcc",
       0, 8, 3, 9, 5},
      {"type -1 with trailing bytes",
       "ffffffff"
       "00000000"
       "01",
       0, 8, -1, 0, 5},
      {"type 1000 names no body",
       "000003e8"
       "00000000",
       0, 8, 1000, 0, 5},
  };
  for (const auto& c : kCases) {
    TableMsg msg;
    msg.iMsgType = 77;
    msg.nEno = 55;
    msg.stBody.stGive.nCardNum = 5;
    uint32_t used = 999;
    EXPECT_EQ(UnpackMsg(msg, Unhex(c.hex), &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(msg.iMsgType, c.type) << c.what;
    EXPECT_EQ(msg.nEno, c.eno) << c.what;
    EXPECT_EQ(msg.stBody.stGive.nCardNum, c.giveCards) << c.what;
  }

  // Type 101 ending after the frame: -2, the body holds its constructed defaults.
  TableMsg start;
  start.stBody.stGameStart.iSceneID = 9;
  start.stBody.stGameStart.iTotalTimeOut = 9;
  uint32_t used = 0;
  EXPECT_EQ(UnpackMsg(start,
                      Unhex("00000065"
                            "00000000"),
                      &used),
            -2);
  EXPECT_EQ(used, 8u);
  EXPECT_EQ(start.stBody.stGameStart.iSceneID, 0);
  EXPECT_EQ(start.stBody.stGameStart.iTotalTimeOut, 0);

  // A play notice with the server's result number.
  TableMsg give;
  ASSERT_EQ(UnpackMsg(give,
                      Unhex("00000004"
                            "00000003"
                            "00"
                            "01"
                            "02"
                            "0001"
                            "00000001"
                            "05"
                            "05"
                            "00"
                            "00002710"),
                      &used),
            0);
  EXPECT_EQ(used, 8u + 16u);
  EXPECT_EQ(give.nEno, 3);
  EXPECT_EQ(give.stBody.stGive.bGiveChair, 1);
  EXPECT_EQ(give.stBody.stGive.bNextChair, 2);
  EXPECT_EQ(give.stBody.stGive.acCards[0], 5);
  EXPECT_EQ(give.stBody.stGive.iTotalTimeOutLeft, 10000);
}

// The null check comes before any output, so used keeps its 7, and unpack accepts a null used
// pointer. Each call has a capture of its own, which keeps the trace of the first out of the count
// for the second.
TEST(TableFrame, NullBuffersAreRefusedWithOneTrace) {
  TableCmd cmd;
  TableMsg msg;
  {
    lmtest::LogCapture capture;
    uint32_t used = 7;
    EXPECT_EQ(cmd.pack(nullptr, kCommandBuffer, &used, 0), -19);
    EXPECT_EQ(used, 7u);
    EXPECT_EQ(capture.count("Halyard_NRX_TRACE... GameLogic/Protocol/GameSvrMsgParaKRLTlv:"), 1u);
  }
  {
    lmtest::LogCapture capture;
    EXPECT_EQ(msg.unpack(nullptr, 8, nullptr, 0), -19);
    EXPECT_EQ(capture.count("Halyard_NRX_TRACE... GameLogic/Protocol/GameSvrMsgParaKRLTlv:"), 1u);
  }
}

// The -7 travels up unchanged while each level adds a trace. The body and the union log under the
// name of the base module, hence 2, and the frame under its own.
TEST(TableFrame, BodyFailureTracesOncePerLevel) {
  TableMsg msg;
  lmtest::LogCapture capture;
  // A deal of 18 cards: the body's count check, the union, the frame.
  EXPECT_EQ(UnpackMsg(msg,
                      Unhex("00000001"
                            "00000000"
                            "0012"),
                      nullptr),
            -7);
  EXPECT_EQ(capture.count("Halyard_NRX_TRACE... GameLogic/Protocol/GameSvrMsgParaKRLTlvBase:"), 2u);
  EXPECT_EQ(capture.count("Halyard_NRX_TRACE... GameLogic/Protocol/GameSvrMsgParaKRLTlv:"), 1u);
}

}  // namespace
