// The client's list of typed items carried in the room-entry extra 20001 and passed by the game
// server to the other players: the competitive rank tier (type 2: the tier id and the word kept
// after it) and the head frame (type 3). Type 1 is defined but neither sent nor read. On the
// wire: a count byte, then per item its type byte, a byte L and L value bytes (big-endian
// words), so that a reader skips the value bytes it does not use.
#pragma once

#include <cstdint>

class NetBufReader;
class NetBufWriter;

struct TGameTlvItem {
  int8_t type = 0;
  uint8_t length = 0;  // value bytes on the wire: set by pack, read by unpack
  int32_t word1 = 0;
  int32_t word2 = 0;  // type 2 only

  // 0, -1 without room, -31 for a type other than 1, 2 and 3.
  static int pack(TGameTlvItem& item, NetBufWriter& w);
  // 0, -2 for input cut before the value or inside a word, -31 for an unknown type. A value
  // shorter than its type's leaves the missing words 0; a longer one's extra bytes are skipped.
  static int unpack(TGameTlvItem& item, NetBufReader& r);
  static int packValue(const int32_t words[2], int8_t type, NetBufWriter& w);
  static int unpackValue(int32_t words[2], int8_t type, NetBufReader& r);
};

struct TGameTlvList {
  static constexpr int kMaxItems = 16;
  static constexpr int kFieldRoom = 128;  // the byte field that carries the list

  int8_t count = 0;
  TGameTlvItem items[kMaxItems];

  // Writes the list into a byte field of kFieldRoom bytes and sets its length. A count of 0 or
  // less writes nothing and leaves the length; a count above kMaxItems gives -7; a failing
  // item's result is returned with the length untouched; -19 for a null field or length.
  int pack(char* field, int16_t* fieldLength);
  // Reads the list from the field's first fieldLength bytes. A length or count of 0 or less
  // reads nothing more; a count above kMaxItems is refused with -7 and the count set to 0; a
  // failing item stops the list (its result returned, the count keeping the value read).
  int unpack(const char* field, int16_t fieldLength);
};
