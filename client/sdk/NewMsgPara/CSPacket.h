// A CS packet: head, optional extension and one SDK message as body, enciphered on request
// and possibly compressed by the server. Encodes an outgoing message and cuts one incoming
// packet from the front of a byte stream.
#pragma once

#include <memory>
#include <string>

#include "sdk/NewMsgPara/CSHead.h"

namespace NOVA {

// What the packet needs of the message it carries (the SDK message: its head and para).
class IPacketMsg {
public:
  virtual ~IPacketMsg() = default;
  // Writes the message into out, never more than capacity bytes; *length = bytes written.
  virtual int Pack(char* out, int capacity, int* length) = 0;
  virtual int Unpack(const char* in, int length) = 0;
};

// Makes the empty message a received body is unpacked into; null when none can be made.
using PacketMsgFactory = std::unique_ptr<IPacketMsg> (*)();

class CCSPacket {
public:
  static constexpr int kBufferSize = 32768;
  static constexpr int kMaxPacketLen = 32767;  // a larger length reads as negative on the wire

  CCSPacket() = default;
  CCSPacket(const CCSPacket&) = delete;
  CCSPacket& operator=(const CCSPacket&) = delete;

  CCSHead& Head() { return m_stHead; }
  const CCSHead& Head() const { return m_stHead; }

  // The key text of the body cipher (empty by default).
  void SetKey(const std::string& key) { m_strKey = key; }
  const std::string& GetKey() const { return m_strKey; }
  // The message to send; the caller keeps owning it.
  void SetMsg(IPacketMsg* msg);
  IPacketMsg* GetMsg() const { return m_pMsg; }
  // Hands the message made by Decode to the caller.
  std::unique_ptr<IPacketMsg> TakeMsg();

  // Sets the maker of received messages (the SDK's message with its para factory).
  static void SetMsgFactory(PacketMsgFactory factory);

  // Encodes head and message into output (at most size bytes); *pkgLen = packet length.
  // The message is forgotten afterwards, on every path.
  int Encode(char* output, int size, int* pkgLen);
  // Decodes the packet at the front of input. *consumed is 0 while the packet is incomplete
  // (wait for more bytes); otherwise the packet's length, also when its body failed.
  int Decode(const char* input, int length, int* consumed);
  // Replaces any owned message with a fresh one from the factory; false when none is set.
  bool NewMsg();

private:
  CCSHead m_stHead;
  IPacketMsg* m_pMsg = nullptr;
  std::unique_ptr<IPacketMsg> m_ownedMsg;
  std::string m_strKey;
};

// Decompresses length bytes by kind (0 copy, 1 LZ4 block, 2 zlib) into out, whose capacity
// *size gives; *size becomes the bytes produced. -1 bad arguments, -2 copy does not fit,
// -3 decompression failed or would not fit, -4 unknown kind.
int UnCompress(int kind, const char* source, int length, char* out, int* size);

}  // namespace NOVA
