// Encoding and decoding of CS packets, body decompression and the packet error texts.
#include "sdk/NewMsgPara/CSPacket.h"

#include <lz4.h>
#include <zlib.h>

#include <cstring>

#include "sdk/Log/LMLog.h"
#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/NewMsgPara/CSResult.h"

namespace NOVA {
namespace {

const char kCSPacketTag[] = "NOVA::PACKET_LOG";
PacketMsgFactory gFactory = nullptr;

// One packet at a time, on the main thread: the plain body before enciphering, the
// deciphered body and the decompressed body.
char gPlainBuf[CCSPacket::kBufferSize];
char gDecryptBuf[CCSPacket::kBufferSize];
char gUncompressBuf[CCSPacket::kBufferSize];

}  // namespace

void CCSPacket::SetMsg(IPacketMsg* msg) {
  m_ownedMsg.reset();
  m_pMsg = msg;
}

std::unique_ptr<IPacketMsg> CCSPacket::TakeMsg() {
  m_pMsg = nullptr;
  return std::move(m_ownedMsg);
}

void CCSPacket::SetMsgFactory(PacketMsgFactory factory) { gFactory = factory; }

bool CCSPacket::NewMsg() {
  m_ownedMsg.reset();
  m_pMsg = nullptr;
  if (gFactory == nullptr) return false;
  m_ownedMsg = gFactory();
  m_pMsg = m_ownedMsg.get();
  return m_pMsg != nullptr;
}

int CCSPacket::Encode(char* output, int size, int* pkgLen) {
  IPacketMsg* msg = m_pMsg;
  // Sending forgets the message on every path; one this packet made is freed.
  std::unique_ptr<IPacketMsg> owned = std::move(m_ownedMsg);
  m_pMsg = nullptr;
  if (msg == nullptr) return CS_NULL_MSG;

  int headLen = 0;
  int rc = m_stHead.Encode(output, size, &headLen);
  if (rc != CS_OK) return rc;
  // Head and body stay within one packet length the receiver can read.
  const int limit = size < kMaxPacketLen ? size : kMaxPacketLen;
  const int room = limit - headLen;

  int bodyLen = 0;
  if (m_stHead.chFlags & 0x01) {
    // Largest plain length whose enciphered form (n + 10, rounded up to 8) fits the room.
    const int plainRoom = (room / 8) * 8 - 10;
    if (plainRoom < 0) return CS_CRYPT_OVERRUN;
    // The buffer is all zeros between packets (bytes a message leaves unwritten are zero, as
    // they always were): only what this packet may have written is cleared afterwards, not
    // the whole buffer before.
    int plainLen = 0;
    rc = msg->Pack(gPlainBuf, plainRoom, &plainLen);
    if (rc != CS_OK || plainLen < 0 || plainLen > plainRoom) {
      std::memset(gPlainBuf, 0, static_cast<size_t>(plainRoom));
      return rc != CS_OK ? rc : CS_CRYPT_OVERRUN;
    }
    CSymmetryCrypt crypt;
    const int expected = crypt.GetEncryptedLength(plainLen);
    crypt.Encrypt(reinterpret_cast<const unsigned char*>(gPlainBuf), plainLen, m_strKey.c_str(),
                  reinterpret_cast<unsigned char*>(output + headLen), &bodyLen);
    std::memset(gPlainBuf, 0, static_cast<size_t>(plainLen));
    if (bodyLen != expected || bodyLen > room) return CS_CRYPT_OVERRUN;
  } else {
    rc = msg->Pack(output + headLen, room, &bodyLen);
    if (rc != CS_OK) return rc;
    if (bodyLen < 0 || bodyLen > room) return CS_PACKET_OVERRUN;
  }

  const int total = headLen + bodyLen;
  m_stHead.ushPkgLen = static_cast<uint16_t>(total);
  output[0] = static_cast<char>(total >> 8);
  output[1] = static_cast<char>(total & 0xFF);
  if (pkgLen) *pkgLen = total;
  return CS_OK;
}

int CCSPacket::Decode(const char* input, int length, int* consumed) {
  if (consumed) *consumed = 0;
  int headLen = 0;
  int rc = m_stHead.Decode(input, length, &headLen);
  if (rc != CS_OK) return rc;

  const int pkgLen = m_stHead.ushPkgLen;
  if (pkgLen > kMaxPacketLen || pkgLen < headLen) {
    // No packet can be cut from here: the stream is out of step. Everything given is
    // dropped so the caller never waits for bytes that cannot complete it.
    NOVA_LOG(LOG_DEBUG, kCSPacketTag, "[Err]bad packet length %d, head %d", pkgLen, headLen);
    if (consumed) *consumed = length;
    // What the caller is handed with the error is an empty message, not the one an earlier
    // packet brought (delivered again, it would answer its request or notify a second time).
    NewMsg();
    return CS_PACKET_OVERRUN;
  }
  if (length < pkgLen) return CS_INCOMPLETE;
  if (consumed) *consumed = pkgLen;

  if (!NewMsg()) return CS_CREATE_MSG_FAILED;

  const char* body = input + headLen;
  int bodyLen = pkgLen - headLen;
  if (m_stHead.chFlags & 0x01) {
    CSymmetryCrypt crypt;
    int outLen = kBufferSize;
    const bool ok =
        bodyLen > 0 && crypt.Decrypt(reinterpret_cast<const unsigned char*>(body), bodyLen, m_strKey.c_str(),
                                     reinterpret_cast<unsigned char*>(gDecryptBuf), &outLen);
    if (!ok) {
      NOVA_LOG(LOG_DEBUG, kCSPacketTag, "[Err]SymDeCrypt failed. nMsgLength = %d, sizeUsed = %d", outLen, headLen);
      return CS_DECRYPT_FAILED;
    }
    body = gDecryptBuf;
    bodyLen = outLen;
  }

  const int kind = (m_stHead.chFlags >> 2) & 0x03;
  if (kind == 1 || kind == 2) {
    int outSize = kBufferSize;
    if (UnCompress(kind, body, bodyLen, gUncompressBuf, &outSize) != 0) {
      NOVA_LOG(LOG_DEBUG, kCSPacketTag, "[Err]UnCompress failed. nMsgLength = %d, sizeUsed = %d", outSize, bodyLen);
      return CS_UNCOMPRESS_FAILED;
    }
    body = gUncompressBuf;
    bodyLen = outSize;
  }
  return m_pMsg->Unpack(body, bodyLen);
}

int UnCompress(int kind, const char* source, int length, char* out, int* size) {
  if (source == nullptr || out == nullptr || size == nullptr || length <= 0 || *size <= 0) return -1;
  switch (kind) {
    case 0:
      if (*size < length) return -2;
      std::memcpy(out, source, static_cast<size_t>(length));
      *size = length;
      return 0;
    case 1: {
      const int n = LZ4_decompress_safe(source, out, length, *size);
      if (n < 0) return -3;
      *size = n;
      return 0;
    }
    case 2: {
      uLongf destLen = static_cast<uLongf>(*size);
      if (uncompress(reinterpret_cast<Bytef*>(out), &destLen, reinterpret_cast<const Bytef*>(source),
                     static_cast<uLong>(length)) != Z_OK)
        return -3;
      *size = static_cast<int>(destLen);
      return 0;
    }
    default: return -4;
  }
}

const char* getCSPacketErrorString(int code) {
  switch (code) {
    case 0: return "no error";
    case CS_ENCODE_NULL: return "the parameter value is null in the encoder system";
    case CS_ENCODE_OVERRUN: return "overrun the buffer's maximum limit in the encoder system";
    case CS_DECODE_NULL: return "the parameter value is null in the decoder system";
    case CS_DECODE_OVERRUN: return "overrun the buffer's maximum limit in the decoder system";
    case CS_CREATE_MSG_FAILED: return "creat msg failed";
    case CS_PACKET_OVERRUN: return "overrun the buffer's maximum limit in the packet system";
    case CS_NULL_MSG: return "the msg pointer is null";
    case CS_CRYPT_OVERRUN: return "overrun the crypt buffer's maximum limit in the packet system";
    case SVR_CONNECT_NOT_ATTACHED: return "You cannot send data to a server to which you are not attached.";
    case SVR_CONNECT_NO_CONNECTOR: return "the connector is null in the svr_connect system";
    case SVR_CONNECT_NULL_ARGUMENT: return "the parameter value is null in the svr_connect system";
    case TCP_CONNECTOR_NULL_ARGUMENT: return "the parameter value is null in the tcp_connector system";
    case TCP_CONNECTOR_NO_SOCKET: return "invalid fd";
    case TCP_CONNECTOR_SOCKET_FAILED: return "creat socket failed";
    case TCP_CONNECTOR_CONNECT_TIMEOUT: return "connect timeout";
    default: return "Unknow Error!";
  }
}

}  // namespace NOVA
