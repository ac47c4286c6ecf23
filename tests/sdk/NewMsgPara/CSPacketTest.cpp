// CS packets: head layout and values, stream cutting, cipher and compression of bodies,
// protocol errors and the error texts.
#include <gtest/gtest.h>

#include <lz4.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/MsgHead.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using NOVA::CCSPacket;

// A message that carries raw bytes, as a received body or a body to send.
class RawMsg : public NOVA::IPacketMsg {
public:
  explicit RawMsg(std::string bytes = "") : m_bytes(std::move(bytes)) {}
  int Pack(char* out, int capacity, int* length) override {
    lastCapacity = capacity;
    if (static_cast<int>(m_bytes.size()) > capacity) return NOVA::CS_PACKET_OVERRUN;
    std::memcpy(out, m_bytes.data(), m_bytes.size());
    *length = static_cast<int>(m_bytes.size());
    return 0;
  }
  int Unpack(const char* in, int length) override {
    m_bytes.assign(in, static_cast<size_t>(length));
    return m_bytes.rfind("BAD", 0) == 0 ? NOVA::MSG_PARA_UNPACK_FAILED : 0;
  }
  const std::string& bytes() const { return m_bytes; }
  int lastCapacity = -1;

private:
  std::string m_bytes;
};

std::unique_ptr<NOVA::IPacketMsg> MakeRaw() { return std::make_unique<RawMsg>(); }

class CSPacketTest : public testing::Test {
protected:
  void SetUp() override { CCSPacket::SetMsgFactory(&MakeRaw); }
  void TearDown() override { CCSPacket::SetMsgFactory(nullptr); }
};

// Encodes one packet carrying body with the given flags and key.
std::string Encode(const std::string& body, uint8_t flags, const std::string& key = "0123456789abcdef",
                   const std::string& ext = "") {
  CCSPacket p;
  p.Head().chFlags = flags;
  p.Head().unUin = 77;
  p.Head().chExtLen = static_cast<uint8_t>(ext.size());
  std::memcpy(p.Head().szExt, ext.data(), ext.size());
  p.SetKey(key);
  RawMsg msg(body);
  p.SetMsg(&msg);
  std::vector<char> out(CCSPacket::kBufferSize);
  int len = 0;
  EXPECT_EQ(p.Encode(out.data(), static_cast<int>(out.size()), &len), 0);
  EXPECT_EQ(p.GetMsg(), nullptr);
  return std::string(out.data(), len);
}

// A plain packet whose body is already compressed: head with the compression bits.
std::string Packet(const std::string& body, uint8_t flags) {
  std::string head(16, '\0');
  const int total = 16 + static_cast<int>(body.size());
  head[0] = static_cast<char>(total >> 8);
  head[1] = static_cast<char>(total);
  head[14] = static_cast<char>(flags);
  return head + body;
}

TEST_F(CSPacketTest, HeadLayoutOnTheWire) {
  NOVA::CCSHead head;
  EXPECT_EQ(head.DialogID, 0xFFFF);
  head.ushPkgLen = 0x0102;
  head.unSessionID = 0x0A0B0C0D;
  head.DialogID = 0x1234;
  head.unUin = 0x01020304;
  head.chFlags = 0x11;
  char out[200];
  int len = 0;
  ASSERT_EQ(head.Encode(out, sizeof out, &len), 0);
  EXPECT_EQ(lmtest::Hex(std::string(out, len)),
            "0102"
            "0000"
            "0a0b0c0d"
            "1234"
            "01020304"
            "11"
            "00");

  head.chExtLen = 200;  // clamped in the head object too
  std::memset(head.szExt, 'e', sizeof head.szExt);
  ASSERT_EQ(head.Encode(out, sizeof out, &len), 0);
  EXPECT_EQ(len, 16 + 127);
  EXPECT_EQ(head.chExtLen, 127);
  EXPECT_EQ(static_cast<uint8_t>(out[15]), 127);
  // A short output is never overrun.
  EXPECT_EQ(head.Encode(out, 100, &len), NOVA::CS_ENCODE_OVERRUN);
  EXPECT_EQ(head.Encode(nullptr, 100, &len), NOVA::CS_ENCODE_NULL);
}

TEST_F(CSPacketTest, HeadValuesPerConnectionKind) {
  const char ticket[] = "TICKET";
  struct Case {
    const char* what;
    NOVA::ECSConnKind kind;
    NOVA::CSHeadInputs in;
    uint32_t session;
    uint16_t dialog;
    uint32_t uin;
    uint8_t flags;
    uint8_t extLen;
  };
  auto in = [&](int account, int room, int32_t dialogId, uint32_t uin, bool with) {
    NOVA::CSHeadInputs v;
    v.accountType = account;
    v.roomStatus = room;
    v.dialogId = dialogId;
    v.uin = uin;
    v.reportUin = 555;
    v.ticket = ticket;
    v.ticketLen = 6;
    v.withTicket = with;
    return v;
  };
  const Case kCases[] = {
      {"heron account 0", NOVA::CS_CONN_HERON, in(0, 1, -1, 9, true), 0xFFFFFFFF, 0xFFFF, 9, 0x11, 6},
      {"heron account 2", NOVA::CS_CONN_HERON, in(2, 1, -1, 9, true), 0xFFFFFFFF, 0xFFFD, 9, 0x11, 6},
      {"heron account 4", NOVA::CS_CONN_HERON, in(4, 1, -1, 9, true), 0xFFFFFFFF, 0xFFFC, 9, 0x11, 6},
      {"heron account 7", NOVA::CS_CONN_HERON, in(7, 1, -1, 9, true), 0xFFFFFFFF, 0, 9, 0x11, 6},
      {"game before login", NOVA::CS_CONN_GAMESVR, in(1, 3, -1, 9, false), 0xFFFFFFFF, 0xFFFD, 9, 0x11, 0},
      {"game in room", NOVA::CS_CONN_GAMESVR, in(1, 4, 0x12345, 9, true), 0x12345, 0x2345, 9, 0x11, 6},
      {"game entering", NOVA::CS_CONN_GAMESVR, in(4, 3, 0x12345, 9, true), 0x12345, 0xFFFC, 9, 0x11, 6},
      {"report account 4", NOVA::CS_CONN_LOOKOUTEYE, in(4, 1, -1, 9, true), 0xFFFFFFFF, 0xFFFC, 9, 0, 6},
      {"report no uin", NOVA::CS_CONN_LOOKOUTEYE, in(1, 1, -1, 0, true), 0xFFFFFFFF, 0xFFFD, 555, 0, 6},
  };
  for (const auto& c : kCases) {
    NOVA::CCSHead head;
    NOVA::FillCSHead(head, c.kind, c.in);
    EXPECT_EQ(head.unSessionID, c.session) << c.what;
    EXPECT_EQ(head.DialogID, c.dialog) << c.what;
    EXPECT_EQ(head.unUin, c.uin) << c.what;
    EXPECT_EQ(head.chFlags, c.flags) << c.what;
    EXPECT_EQ(head.chExtLen, c.extLen) << c.what;
    EXPECT_EQ(head.ushSpare, 0) << c.what;
  }
  // A ticket longer than the extension is left out.
  NOVA::CSHeadInputs big;
  std::string longTicket(128, 't');
  big.ticket = longTicket.data();
  big.ticketLen = 128;
  NOVA::CCSHead head;
  NOVA::FillCSHead(head, NOVA::CS_CONN_HERON, big);
  EXPECT_EQ(head.chExtLen, 0);
}

TEST_F(CSPacketTest, CutsAStreamIntoPackets) {
  const std::string a = Encode("first body", 0x10, "", "ext");
  const std::string b = Encode("second", 0x10);
  const std::string stream = a + b;
  struct Case {
    const char* what;
    size_t length;
    int result;
    int consumed;
  };
  const Case kCases[] = {
      {"15 bytes", 15, NOVA::CS_DECODE_OVERRUN, 0},
      {"head with its extension cut", 17, NOVA::CS_DECODE_NULL, 0},
      {"head but not the body", a.size() - 1, NOVA::CS_INCOMPLETE, 0},
      {"exactly the first", a.size(), 0, static_cast<int>(a.size())},
      {"both: the first only", stream.size(), 0, static_cast<int>(a.size())},
  };
  for (const auto& c : kCases) {
    CCSPacket p;
    int consumed = -1;
    std::unique_ptr<char[]> in(new char[c.length]);
    std::memcpy(in.get(), stream.data(), c.length);
    EXPECT_EQ(p.Decode(in.get(), static_cast<int>(c.length), &consumed), c.result) << c.what;
    EXPECT_EQ(consumed, c.consumed) << c.what;
  }
  CCSPacket p;
  int consumed = 0;
  ASSERT_EQ(p.Decode(stream.data(), static_cast<int>(stream.size()), &consumed), 0);
  EXPECT_EQ(static_cast<RawMsg*>(p.GetMsg())->bytes(), "first body");
  EXPECT_EQ(std::string(p.Head().szExt, p.Head().chExtLen), "ext");
  ASSERT_EQ(p.Decode(stream.data() + consumed, static_cast<int>(stream.size()) - consumed, &consumed), 0);
  EXPECT_EQ(static_cast<RawMsg*>(p.GetMsg())->bytes(), "second");
  EXPECT_EQ(consumed, static_cast<int>(b.size()));
}

TEST_F(CSPacketTest, EncipheredBodiesRoundTripAndAFailureSkipsOnlyItsPacket) {
  const std::string plain = "a body of some length";
  const std::string enc = Encode(plain, 0x11, "0123456789abcdef");
  // The packet length counts the enciphered body: 16 + (21 + 10 rounded up to 8).
  EXPECT_EQ(enc.size(), 16u + 32u);
  EXPECT_EQ((static_cast<uint8_t>(enc[0]) << 8) | static_cast<uint8_t>(enc[1]), 48);

  std::string damaged = enc;
  damaged[20] ^= 0x5A;
  const std::string next = Encode("next", 0x11, "0123456789abcdef");
  const std::string stream = damaged + next;
  CCSPacket p;
  p.SetKey("0123456789abcdef");
  int consumed = 0;
  lmtest::LogCapture capture;
  EXPECT_EQ(p.Decode(stream.data(), static_cast<int>(stream.size()), &consumed), NOVA::CS_DECRYPT_FAILED);
  EXPECT_EQ(consumed, static_cast<int>(damaged.size()));
  EXPECT_TRUE(capture.contains("[Err]SymDeCrypt failed."));
  int second = 0;
  ASSERT_EQ(p.Decode(stream.data() + consumed, static_cast<int>(stream.size()) - consumed, &second), 0);
  EXPECT_EQ(static_cast<RawMsg*>(p.GetMsg())->bytes(), "next");

  CCSPacket wrongKey;
  wrongKey.SetKey("fedcba9876543210");
  EXPECT_EQ(wrongKey.Decode(enc.data(), static_cast<int>(enc.size()), &consumed), NOVA::CS_DECRYPT_FAILED);
}

// A message that writes only every other byte of its length, and fills its whole room before
// refusing when asked to.
class GappedMsg : public NOVA::IPacketMsg {
public:
  GappedMsg(int length, bool refuse) : m_length(length), m_refuse(refuse) {}
  int Pack(char* out, int capacity, int* length) override {
    if (m_refuse) {
      std::memset(out, 'R', static_cast<size_t>(capacity));
      return NOVA::CS_PACKET_OVERRUN;
    }
    for (int i = 0; i < m_length; i += 2) out[i] = 'w';
    *length = m_length;
    return 0;
  }
  int Unpack(const char*, int) override { return 0; }

private:
  int m_length;
  bool m_refuse;
};

TEST_F(CSPacketTest, EncipheredBodiesLeaveUnwrittenBytesZeroAfterEarlierPackets) {
  // Earlier packets leave bytes in the plain buffer: a long body, then a refusal that filled
  // its whole room. Neither may show through the gaps of the next body.
  Encode(std::string(20000, 'x'), 0x11);
  {
    CCSPacket p;
    p.Head().chFlags = 0x11;
    p.SetKey("0123456789abcdef");
    GappedMsg refusing(0, true);
    p.SetMsg(&refusing);
    std::vector<char> out(CCSPacket::kBufferSize);
    int len = 0;
    EXPECT_EQ(p.Encode(out.data(), static_cast<int>(out.size()), &len), NOVA::CS_PACKET_OVERRUN);
  }
  CCSPacket p;
  p.Head().chFlags = 0x11;
  p.SetKey("0123456789abcdef");
  GappedMsg gapped(301, false);
  p.SetMsg(&gapped);
  std::vector<char> out(CCSPacket::kBufferSize);
  int len = 0;
  ASSERT_EQ(p.Encode(out.data(), static_cast<int>(out.size()), &len), 0);
  CCSPacket reader;
  reader.SetKey("0123456789abcdef");
  int consumed = 0;
  ASSERT_EQ(reader.Decode(out.data(), len, &consumed), 0);
  std::string expected(301, '\0');
  for (size_t i = 0; i < expected.size(); i += 2) expected[i] = 'w';
  EXPECT_EQ(static_cast<RawMsg*>(reader.GetMsg())->bytes(), expected);
}

TEST_F(CSPacketTest, EachCompressionKind) {
  std::string body(600, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>("compressible "[i % 13]);
  std::string lz4(LZ4_compressBound(static_cast<int>(body.size())), '\0');
  lz4.resize(LZ4_compress_default(body.data(), &lz4[0], static_cast<int>(body.size()), static_cast<int>(lz4.size())));
  uLongf zlen = compressBound(body.size());
  std::string z(zlen, '\0');
  ASSERT_EQ(
      compress2(reinterpret_cast<Bytef*>(&z[0]), &zlen, reinterpret_cast<const Bytef*>(body.data()), body.size(), 9),
      Z_OK);
  z.resize(zlen);
  struct Case {
    const char* what;
    std::string packet;
    int result;
    std::string expect;
  };
  const Case kCases[] = {
      {"none", Packet(body, 0x00), 0, body},
      {"lz4", Packet(lz4, 0x04), 0, body},
      {"zlib", Packet(z, 0x08), 0, body},
      {"kind 3 is plain", Packet("as is", 0x0C), 0, "as is"},
      {"broken zlib", Packet("not zlib at all", 0x08), NOVA::CS_UNCOMPRESS_FAILED, ""},
      {"broken lz4", Packet(std::string(8, '\xFF'), 0x04), NOVA::CS_UNCOMPRESS_FAILED, ""},
  };
  for (const auto& c : kCases) {
    CCSPacket p;
    int consumed = 0;
    EXPECT_EQ(p.Decode(c.packet.data(), static_cast<int>(c.packet.size()), &consumed), c.result) << c.what;
    EXPECT_EQ(consumed, static_cast<int>(c.packet.size())) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(static_cast<RawMsg*>(p.GetMsg())->bytes(), c.expect) << c.what;
    }
  }
}

TEST_F(CSPacketTest, ImpossibleLengthsAreProtocolErrors) {
  struct Case {
    const char* what;
    uint16_t pkgLen;
    uint8_t extLen;
  };
  const Case kCases[] = {
      {"at 32768", 32768, 0},
      {"65535", 65535, 0},
      {"below the head", 10, 0},
      {"below head and extension", 18, 4},
  };
  for (const auto& c : kCases) {
    std::string packet(16 + c.extLen + 8, 'x');
    packet[0] = static_cast<char>(c.pkgLen >> 8);
    packet[1] = static_cast<char>(c.pkgLen);
    packet[14] = 0;
    packet[15] = static_cast<char>(c.extLen);
    // The packet object decoded a good packet before (as a connection's receive packet has).
    CCSPacket p;
    const std::string good = Packet("earlier", 0);
    int consumed = 0;
    ASSERT_EQ(p.Decode(good.data(), static_cast<int>(good.size()), &consumed), 0);
    EXPECT_EQ(p.Decode(packet.data(), static_cast<int>(packet.size()), &consumed), NOVA::CS_PACKET_OVERRUN) << c.what;
    EXPECT_EQ(consumed, static_cast<int>(packet.size())) << c.what;
    const auto* handed = static_cast<const RawMsg*>(p.GetMsg());
    ASSERT_NE(handed, nullptr) << c.what;
    EXPECT_EQ(handed->bytes(), "") << c.what << ": not the earlier packet's message";
  }
}

TEST_F(CSPacketTest, EncodeRefusalsAndBodyBound) {
  CCSPacket p;
  char out[64];
  int len = 0;
  EXPECT_EQ(p.Encode(out, sizeof out, &len), NOVA::CS_NULL_MSG);
  // The message is told the room left by the head, and its refusal is returned.
  RawMsg big(std::string(100, 'b'));
  p.SetMsg(&big);
  EXPECT_EQ(p.Encode(out, sizeof out, &len), NOVA::CS_PACKET_OVERRUN);
  EXPECT_EQ(big.lastCapacity, 64 - 16);
  EXPECT_EQ(p.GetMsg(), nullptr);
  // Enciphered: the plain room is what still fits once enciphered.
  p.Head().chFlags = 0x11;
  p.SetMsg(&big);
  EXPECT_EQ(p.Encode(out, sizeof out, &len), NOVA::CS_PACKET_OVERRUN);
  EXPECT_EQ(big.lastCapacity, 48 - 10);
  // Never beyond one readable packet, whatever the buffer.
  std::vector<char> huge(70000);
  RawMsg any("x");
  p.Head().chFlags = 0x10;
  p.SetMsg(&any);
  ASSERT_EQ(p.Encode(huge.data(), static_cast<int>(huge.size()), &len), 0);
  EXPECT_EQ(any.lastCapacity, 32767 - 16);
}

TEST_F(CSPacketTest, WithoutAMessageMakerTheBodyIsStillConsumed) {
  CCSPacket::SetMsgFactory(nullptr);
  const std::string packet = Packet("body", 0);
  CCSPacket p;
  int consumed = 0;
  EXPECT_EQ(p.Decode(packet.data(), static_cast<int>(packet.size()), &consumed), NOVA::CS_CREATE_MSG_FAILED);
  EXPECT_EQ(consumed, static_cast<int>(packet.size()));
}

TEST(UnCompress, Refusals) {
  char out[16];
  int size = sizeof out;
  EXPECT_EQ(NOVA::UnCompress(0, nullptr, 4, out, &size), -1);
  size = 0;
  EXPECT_EQ(NOVA::UnCompress(0, "abcd", 4, out, &size), -1);
  size = 3;
  EXPECT_EQ(NOVA::UnCompress(0, "abcd", 4, out, &size), -2);
  size = 16;
  EXPECT_EQ(NOVA::UnCompress(0, "abcd", 4, out, &size), 0);
  EXPECT_EQ(size, 4);
  size = 16;
  EXPECT_EQ(NOVA::UnCompress(9, "abcd", 4, out, &size), -4);
  // A zlib body that inflates past the output.
  std::string big(100, 'a');
  uLongf zlen = compressBound(big.size());
  std::string z(zlen, '\0');
  compress2(reinterpret_cast<Bytef*>(&z[0]), &zlen, reinterpret_cast<const Bytef*>(big.data()), big.size(), 9);
  size = 16;
  EXPECT_EQ(NOVA::UnCompress(2, z.data(), static_cast<int>(zlen), out, &size), -3);
}

TEST(CSPacketErrorString, Table) {
  struct Case {
    int code;
    const char* text;
  };
  const Case kCases[] = {
      {0, "no error"},
      {NOVA::CS_ENCODE_NULL, "the parameter value is null in the encoder system"},
      {NOVA::CS_ENCODE_OVERRUN, "overrun the buffer's maximum limit in the encoder system"},
      {NOVA::CS_DECODE_NULL, "the parameter value is null in the decoder system"},
      {NOVA::CS_DECODE_OVERRUN, "overrun the buffer's maximum limit in the decoder system"},
      {NOVA::CS_CREATE_MSG_FAILED, "creat msg failed"},
      {NOVA::CS_PACKET_OVERRUN, "overrun the buffer's maximum limit in the packet system"},
      {NOVA::CS_NULL_MSG, "the msg pointer is null"},
      {NOVA::CS_CRYPT_OVERRUN, "overrun the crypt buffer's maximum limit in the packet system"},
      {NOVA::CS_INCOMPLETE, "Unknow Error!"},
      {NOVA::SVR_CONNECT_NOT_ATTACHED, "You cannot send data to a server to which you are not attached."},
      {NOVA::SVR_CONNECT_NO_CONNECTOR, "the connector is null in the svr_connect system"},
      {NOVA::SVR_CONNECT_NULL_ARGUMENT, "the parameter value is null in the svr_connect system"},
      {NOVA::TCP_CONNECTOR_NULL_ARGUMENT, "the parameter value is null in the tcp_connector system"},
      {NOVA::TCP_CONNECTOR_NO_SOCKET, "invalid fd"},
      {NOVA::TCP_CONNECTOR_SOCKET_FAILED, "creat socket failed"},
      {NOVA::TCP_CONNECTOR_CONNECT_TIMEOUT, "connect timeout"},
      {-1, "Unknow Error!"},
  };
  for (const auto& c : kCases) EXPECT_STREQ(NOVA::getCSPacketErrorString(c.code), c.text) << c.code;
}

// The codes travel in logs and reports; the tests above name them, this pins their numbers.
TEST(CSResult, CodesKeepTheirNumbers) {
  struct Case {
    int code;
    int number;
  };
  const Case kCases[] = {
      {NOVA::CS_ENCODE_NULL, 123010010},
      {NOVA::CS_ENCODE_OVERRUN, 123010011},
      {NOVA::CS_DECODE_NULL, 123020010},
      {NOVA::CS_DECODE_OVERRUN, 123020011},
      {NOVA::CS_CREATE_MSG_FAILED, 123030010},
      {NOVA::CS_PACKET_OVERRUN, 123030011},
      {NOVA::CS_NULL_MSG, 123030012},
      {NOVA::CS_CRYPT_OVERRUN, 123030013},
      {NOVA::CS_INCOMPLETE, 123030014},
      {NOVA::CS_DECRYPT_FAILED, 123030019},
      {NOVA::CS_UNCOMPRESS_FAILED, 123030020},
      {NOVA::SVR_CONNECT_NOT_ATTACHED, 123040010},
      {NOVA::SVR_CONNECT_NO_CONNECTOR, 123040011},
      {NOVA::SVR_CONNECT_NULL_ARGUMENT, 123040012},
      {NOVA::TCP_CONNECTOR_NULL_ARGUMENT, 123050010},
      {NOVA::TCP_CONNECTOR_NO_SOCKET, 123050011},
      {NOVA::TCP_CONNECTOR_SOCKET_FAILED, 123050012},
      {NOVA::TCP_CONNECTOR_CONNECT_TIMEOUT, 123050013},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.code, c.number) << c.number;
}

}  // namespace
