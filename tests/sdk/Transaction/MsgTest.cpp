// SDK message head and message: the head's bytes, packing and unpacking with borrowed and made
// paras, and the raw-bytes para of unexpected messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SdkFakes.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/Bytes.h"

namespace {

using lmtest::Bytes;
using NOVA::CMsg;
using NOVA::CUnknowMsgPara;

// A body of fixed bytes behind its 2-byte length; records what it was asked to unpack.
class BytesPara : public NOVA::CMsgPara {
public:
  explicit BytesPara(std::string body = "", int unpackResult = 0)
      : m_body(std::move(body)), m_unpackResult(unpackResult) {}
  int Pack(char* buffer, int16_t& length) override {
    const int total = static_cast<int>(m_body.size()) + 2;
    if (length < total) return -1;
    buffer[0] = static_cast<char>(total >> 8);
    buffer[1] = static_cast<char>(total);
    std::memcpy(buffer + 2, m_body.data(), m_body.size());
    length = static_cast<int16_t>(total);
    return 0;
  }
  int Unpack(const char* buffer, int16_t length) override {
    offered = length;
    seen.assign(buffer, static_cast<size_t>(length));
    return m_unpackResult;
  }
  void VisualizeHook() override {}
  std::unique_ptr<NOVA::CMsgPara> Clone() const override { return std::make_unique<BytesPara>(*this); }
  int offered = -1;
  std::string seen;

private:
  std::string m_body;
  int m_unpackResult;
};

class MsgTest : public sdktest::SdkFixture {};

TEST_F(MsgTest, FreshHeadPacksItsDefaults) {
  NOVA::CMsgHead head;
  char buffer[32] = {};
  int length = 0;
  ASSERT_EQ(0, head.Pack(buffer, sizeof(buffer), &length));
  EXPECT_EQ(14, length);
  EXPECT_EQ(Bytes({0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
            std::string(buffer, 14));
  EXPECT_EQ(NOVA::MSG_HEAD_PACK_NULL, head.Pack(nullptr, 32, &length));
  EXPECT_EQ(NOVA::MSG_HEAD_PACK_NULL, head.Pack(buffer, 0, &length));
}

TEST_F(MsgTest, HeadFieldsAreBigEndianInOrder) {
  NOVA::CMsgHead head;
  head.shMsgID = 15801;
  head.shMsgType = 2;
  head.unSequence = 0x01020304;
  head.chFlag1 = 0;
  head.chFlag2 = 1;
  head.shReserved = 0xFFFF;
  head.shDialogID = 0x0A0B;
  char buffer[14];
  ASSERT_EQ(0, head.Pack(buffer, sizeof(buffer), nullptr));
  EXPECT_EQ(Bytes({0x3D, 0xB9, 0x00, 0x02, 0x01, 0x02, 0x03, 0x04, 0x00, 0x01, 0xFF, 0xFF, 0x0A, 0x0B}),
            std::string(buffer, 14));

  NOVA::CMsgHead back;
  int used = 0;
  ASSERT_EQ(0, back.Unpack(buffer, 14, &used));
  EXPECT_EQ(14, used);
  EXPECT_EQ(15801, back.shMsgID);
  EXPECT_EQ(2, back.shMsgType);
  EXPECT_EQ(0x01020304u, back.unSequence);
  EXPECT_EQ(1, back.chFlag2);
  EXPECT_EQ(0x0A0B, back.shDialogID);

  NOVA::CMsgHead shortHead;
  EXPECT_EQ(NOVA::MSG_HEAD_TOO_LONG, shortHead.Unpack(buffer, 5, &used));
  EXPECT_EQ(15801, shortHead.shMsgID);           // read
  EXPECT_EQ(0xFFFFFFFFu, shortHead.unSequence);  // past the end: unchanged
  EXPECT_EQ(NOVA::MSG_HEAD_UNPACK_NULL, shortHead.Unpack(nullptr, 14, &used));
}

TEST_F(MsgTest, PackForgetsTheSendersPara) {
  BytesPara para("\x07\x08", 0);
  CMsg msg;
  msg.m_stHead.shMsgID = 10401;
  msg.m_stHead.shMsgType = 0;
  msg.SetPara(&para);
  std::string buffer(CMsg::kMaxMsgLen, '\0');
  int length = 0;
  ASSERT_EQ(0, msg.Pack(&buffer[0], 0, &length));
  EXPECT_EQ(14 + 4, length);
  EXPECT_EQ(Bytes({0x00, 0x04, 0x07, 0x08}), buffer.substr(14, 4));
  EXPECT_EQ(nullptr, msg.GetPara());  // the sender's para is left alone
  EXPECT_EQ(NOVA::MSG_NO_PARA, msg.Pack(&buffer[0], 0, &length));
  EXPECT_EQ(NOVA::MSG_NULL_BUFFER, msg.Pack(nullptr, 0, &length));
}

TEST_F(MsgTest, UnpackRefusals) {
  const std::string head = Bytes({0x27, 0x11, 0x00, 0x00, 0, 0, 0, 5, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  struct Case {
    const char* name;
    std::string bytes;
    int expected;
  };
  const Case kCases[] = {
      {"nothing", "", NOVA::MSG_NULL_BUFFER},
      {"shorter than the head", head.substr(0, 10), NOVA::MSG_HEAD_TOO_LONG},
      {"head only", head, NOVA::MSG_NO_PARA},
      // The raw para refuses a declared total above what arrived.
      {"declared length above the data", head + Bytes({0x00, 0x09, 0x01, 0x02}), NOVA::MSG_PARA_UNPACK_FAILED},
  };
  // A message that held the para of an earlier one keeps none of it after a refusal.
  const std::string earlier = head + Bytes({0x00, 0x03, 0x41});
  for (const auto& c : kCases) {
    for (bool reused : {false, true}) {
      CMsg msg;
      if (reused) {
        ASSERT_EQ(0, msg.Unpack(earlier.data(), static_cast<int>(earlier.size()))) << c.name;
      }
      EXPECT_EQ(c.expected, msg.Unpack(c.bytes.empty() ? nullptr : c.bytes.data(), static_cast<int>(c.bytes.size())))
          << c.name;
      EXPECT_EQ(nullptr, msg.GetPara()) << c.name << (reused ? " after an earlier message" : "");
    }
  }
}

TEST_F(MsgTest, UnexpectedIdKeepsItsBodyAsRawBytes) {
  const std::string body = Bytes({0x00, 0x05, 0x41, 0x42, 0x43});
  const std::string bytes = Bytes({0x4E, 0x20, 0x00, 0x02, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) + body;
  CMsg msg;
  ASSERT_EQ(0, msg.Unpack(bytes.data(), static_cast<int>(bytes.size())));
  auto* raw = dynamic_cast<CUnknowMsgPara*>(msg.GetPara());
  ASSERT_NE(nullptr, raw);
  EXPECT_TRUE(msg.OwnsPara());
  EXPECT_EQ(5, raw->GetLength());
  EXPECT_EQ(body, std::string(raw->GetData(), 5));
}

TEST_F(MsgTest, ExpectingTransactionMakesTheParaAndLongBodiesAreCut) {
  sdktest::RecordingTransaction expecting;
  BytesPara* made = nullptr;
  expecting.makePara = [&made](uint16_t) {
    auto p = std::make_unique<BytesPara>("", 0);
    made = p.get();
    return p;
  };
  ASSERT_EQ(0, Manager()->RegisterNotifyMsgID(&expecting, 14710));

  std::string bytes = Bytes({0x39, 0x76, 0x00, 0x02, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  bytes += std::string(40000, 'z');
  CMsg msg;
  ASSERT_EQ(0, msg.Unpack(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(made, msg.GetPara());
  EXPECT_EQ(32767, made->offered);
  EXPECT_EQ(std::vector<uint16_t>{14710}, expecting.paraAsked);

  // A para that refuses its body is deleted.
  expecting.makePara = [](uint16_t) { return std::make_unique<BytesPara>("", -2); };
  CMsg refused;
  EXPECT_EQ(NOVA::MSG_PARA_UNPACK_FAILED, refused.Unpack(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(nullptr, refused.GetPara());
}

TEST(UnknowMsgPara, KeepsTheWholeMessageAsItsTotalSays) {
  struct Case {
    const char* name;
    std::string input;
    int expected;
    int16_t keptLength;
  };
  const Case kCases[] = {
      {"three bytes", Bytes({0x00, 0x03, 0x07}), 0, 3},
      {"total shorter than the input", Bytes({0x00, 0x03, 0x07, 0x08}), 0, 3},
      {"total above the input", Bytes({0x00, 0x09, 0x07}), -1, 0},
      {"negative total", Bytes({0x80, 0x01, 0x07}), -1, 0},
      {"total below its own field", Bytes({0x00, 0x01, 0x07}), -3, 0},
      {"two bytes", Bytes({0x00, 0x02}), -3, 0},
  };
  for (const auto& c : kCases) {
    CUnknowMsgPara para;
    EXPECT_EQ(c.expected, para.Unpack(c.input.data(), static_cast<int16_t>(c.input.size()))) << c.name;
    EXPECT_EQ(c.keptLength, para.GetLength()) << c.name;
  }
  CUnknowMsgPara para;
  EXPECT_EQ(-1, para.Unpack(nullptr, 5));
  EXPECT_EQ(-1, para.Unpack("abc", -1));
}

TEST(UnknowMsgPara, PackCopiesTheKeptBytesWithRoomForTwoMore) {
  CUnknowMsgPara para;
  char out[8] = {};
  int16_t size = 8;
  EXPECT_EQ(NOVA::MSG_HEAD_PACK_NULL, para.Pack(out, size));  // nothing kept

  const std::string input = Bytes({0x00, 0x03, 0x07});
  ASSERT_EQ(0, para.Unpack(input.data(), 3));
  size = 4;
  EXPECT_EQ(NOVA::MSG_HEAD_PACK_NO_ROOM, para.Pack(out, size));
  size = 5;
  ASSERT_EQ(0, para.Pack(out, size));
  EXPECT_EQ(3, size);
  EXPECT_EQ(input, std::string(out, 3));

  auto copy = para.Clone();
  ASSERT_EQ(0, para.Unpack(Bytes({0x00, 0x04, 1, 2}).data(), 4));  // the original changes
  auto* raw = dynamic_cast<CUnknowMsgPara*>(copy.get());
  ASSERT_NE(nullptr, raw);
  EXPECT_EQ(input, std::string(raw->GetData(), static_cast<size_t>(raw->GetLength())));
}

}  // namespace

namespace {

// A message goes through the CS packet and comes back with a raw para.
TEST_F(MsgTest, TravelsInsideACsPacket) {
  NOVA::CCSPacket::SetMsgFactory(&NOVA::CMsg::MakeForPacket);
  BytesPara para("\x01\x02\x03", 0);
  NOVA::CMsg out;
  out.m_stHead.shMsgID = 20402;
  out.m_stHead.shMsgType = 2;
  out.SetPara(&para);
  NOVA::CCSPacket packet;
  packet.SetMsg(&out);
  std::string buffer(NOVA::CCSPacket::kBufferSize, '\0');
  int length = 0;
  ASSERT_EQ(0, packet.Encode(&buffer[0], static_cast<int>(buffer.size()), &length));

  NOVA::CCSPacket in;
  int consumed = 0;
  ASSERT_EQ(0, in.Decode(buffer.data(), length, &consumed));
  EXPECT_EQ(length, consumed);
  std::unique_ptr<NOVA::IPacketMsg> got = in.TakeMsg();
  auto* msg = dynamic_cast<NOVA::CMsg*>(got.get());
  ASSERT_NE(nullptr, msg);
  EXPECT_EQ(20402, msg->m_stHead.shMsgID);
  auto* raw = dynamic_cast<NOVA::CUnknowMsgPara*>(msg->GetPara());
  ASSERT_NE(nullptr, raw);
  EXPECT_EQ(Bytes({0x00, 0x05, 0x01, 0x02, 0x03}), std::string(raw->GetData(), 5));
}

}  // namespace
