// The 14-byte big-endian head of every SDK message: id, type, sequence, two flag bytes, a
// reserved word and the game server's dialog id.
#pragma once

#include <cstdint>

namespace NOVA {

enum EMsgResult : int {
  MSG_HEAD_PACK_NULL = 123010010,
  MSG_HEAD_PACK_NO_ROOM = 123010011,
  MSG_HEAD_UNPACK_NULL = 123020010,
  MSG_HEAD_UNPACK_SHORT = 123020011,
  MSG_HEAD_TOO_LONG = 123030011,
  MSG_NULL_BUFFER = 123030015,
  MSG_NO_PARA = 123030016,
  MSG_CREATE_PARA_FAILED = 123030017,
  MSG_PARA_UNPACK_FAILED = 123030018,
};

// Message types: requests go out as 0, a notification arrives as 2, a time-out reply is 1.
enum EMsgType : uint16_t {
  MSG_TYPE_REQUEST = 0,
  MSG_TYPE_TIMEOUT_REPLY = 1,
  MSG_TYPE_NOTIFY = 2,
};

class CMsgHead {
public:
  static constexpr int kLength = 14;

  virtual ~CMsgHead() = default;

  // Writes the 14 head bytes at the buffer start; *length (may be null) gets the head length.
  // 123010010 for a null buffer or a size of 0 or less; a head that does not fit leaves the
  // writer's error set but is not refused (the message packer always offers 32768 bytes).
  int Pack(char* buffer, int size, int* length) const;
  // Reads the seven fields; a field past the end keeps its value. *length (may be null) gets the
  // head length; 123020010 for a null buffer or size of 0 or less, 123030011 when the head is
  // longer than the size.
  int Unpack(const char* buffer, int size, int* length);

  uint16_t shMsgID = 0;
  uint16_t shMsgType = 0xFFFF;
  uint32_t unSequence = 0xFFFFFFFF;
  uint8_t chFlag1 = 0xFF;
  uint8_t chFlag2 = 0xFF;
  uint16_t shReserved = 0xFFFF;
  uint16_t shDialogID = 0xFFFF;
};

}  // namespace NOVA
