// The 16-byte big-endian head of every packet on the server connections, with its head
// extension (the session ticket) of at most 127 bytes.
#pragma once

#include <cstdint>

namespace NOVA {

class CCSHead {
public:
  static constexpr int kFixedBytes = 16;
  static constexpr int kMaxExtLen = 127;
  static constexpr int kStreamSize = 32768;

  // Fields in memory order; on the wire the session id comes before the dialog id.
  uint16_t ushPkgLen = 0;
  uint16_t ushSpare = 0;
  uint16_t DialogID = 0xFFFF;
  uint32_t unSessionID = 0;
  uint32_t unUin = 0;
  uint8_t chFlags = 0;
  uint8_t chExtLen = 0;
  char szExt[kMaxExtLen] = {};

  // Writes the head and extension at the start of output (bounded by size and 32 KiB);
  // clamps chExtLen to 127 first. 0, or the write stream's error.
  int Encode(char* output, int size, int* headLen);
  // Reads the head and extension. 123020010 for no input, 123020011 for a head past the
  // input, 123020010 for an extension past it.
  int Decode(const char* input, int length, int* headLen);
};

// The three kinds of connection that send packets, by their index in the network manager.
enum ECSConnKind : int {
  CS_CONN_HERON = 0,
  CS_CONN_GAMESVR = 1,
  CS_CONN_LOOKOUTEYE = 2,
};

// What a sender reads from the SDK data store to fill a head.
struct CSHeadInputs {
  int accountType = 0;
  int roomStatus = 0;
  int32_t dialogId = -1;  // the game server's dialog id, -1 before the room login answered
  uint32_t uin = 0;
  uint32_t reportUin = 0;        // the report transaction's user number, used when uin is 0
  const char* ticket = nullptr;  // session ticket (report ticket on the report connection)
  int ticketLen = 0;
  bool withTicket = true;  // the game connection adds the ticket only when asked
};

// Fills the head fields the senders set for a connection kind.
void FillCSHead(CCSHead& head, ECSConnKind kind, const CSHeadInputs& in);

}  // namespace NOVA
