// The client's item list of the room-entry extra 20001.
#include "GameLogic/Protocol/LMGameTlv.h"

#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"
#include "sdk/NewMsgPara/NrxTrace.h"

namespace {

constexpr const char* kSource = "GameLogic/Protocol/LMGameTlv";
constexpr int kUnknownType = -31;

// The number of value words of a type; 0 for a type that has none.
int WordsOf(int8_t type) {
  switch (type) {
    case 1:
    case 3: return 1;
    case 2: return 2;
    default: return 0;
  }
}

}  // namespace

int TGameTlvItem::packValue(const int32_t words[2], int8_t type, NetBufWriter& w) {
  const int n = WordsOf(type);
  if (n == 0) return NRX_TRACE_FAIL(kSource, kUnknownType);
  for (int i = 0; i < n; ++i) {
    const int rc = w.writeU32(static_cast<uint32_t>(words[i]));
    if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  }
  return NRX_OK;
}

int TGameTlvItem::unpackValue(int32_t words[2], int8_t type, NetBufReader& r) {
  const int n = WordsOf(type);
  if (n == 0) return NRX_TRACE_FAIL(kSource, kUnknownType);
  for (int i = 0; i < n; ++i) {
    uint32_t value = 0;
    const int rc = r.readU32(&value);
    if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
    words[i] = static_cast<int32_t>(value);
  }
  return NRX_OK;
}

int TGameTlvItem::pack(TGameTlvItem& item, NetBufWriter& w) {
  int rc = w.writeU8(static_cast<uint8_t>(item.type));
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  const uint32_t lengthAt = w.used;
  if ((rc = w.writeU8(0)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  const int32_t words[2] = {item.word1, item.word2};
  if ((rc = packValue(words, item.type, w)) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  item.length = static_cast<uint8_t>(w.used - lengthAt - 1);
  return w.writeU8At(item.length, lengthAt);
}

int TGameTlvItem::unpack(TGameTlvItem& item, NetBufReader& r) {
  uint8_t type = 0;
  uint8_t length = 0;
  if (r.readU8(&type) != NRX_OK || r.readU8(&length) != NRX_OK) return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  // The length byte is signed on the wire: 128 and above count as beyond the input.
  const int valueLength = static_cast<int8_t>(length);
  if (valueLength < 0 || static_cast<uint32_t>(valueLength) > r.remaining()) {
    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  }
  item.type = static_cast<int8_t>(type);
  item.length = length;
  if (WordsOf(item.type) >= 1) item.word1 = 0;
  if (WordsOf(item.type) == 2) item.word2 = 0;
  NetBufReader value(r.buffer() + r.position(), static_cast<uint32_t>(valueLength));
  int32_t words[2] = {item.word1, item.word2};
  const int rc = unpackValue(words, item.type, value);
  const bool shortValue = rc == NRX_SHORT_INPUT && value.position() == static_cast<uint32_t>(valueLength);
  if (rc != NRX_OK && !shortValue) return NRX_TRACE_FAIL(kSource, rc);
  item.word1 = words[0];
  item.word2 = words[1];
  return r.skip(static_cast<uint32_t>(valueLength));
}

int TGameTlvList::pack(char* field, int16_t* fieldLength) {
  if (field == nullptr || fieldLength == nullptr) return NRX_TRACE_FAIL(kSource, NRX_NULL_BUFFER);
  if (count <= 0) return NRX_OK;
  if (count > kMaxItems) return NRX_TRACE_FAIL(kSource, NRX_COUNT_ABOVE_MAX);
  NetBufWriter w(field, kFieldRoom);
  int rc = w.writeU8(static_cast<uint8_t>(count));
  for (int i = 0; rc == NRX_OK && i < count; ++i) rc = TGameTlvItem::pack(items[i], w);
  const uint32_t written = w.used;
  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  *fieldLength = static_cast<int16_t>(written);
  return NRX_OK;
}

int TGameTlvList::unpack(const char* field, int16_t fieldLength) {
  if (fieldLength <= 0) return NRX_OK;
  if (field == nullptr) return NRX_TRACE_FAIL(kSource, NRX_NULL_BUFFER);
  NetBufReader r(field, static_cast<uint32_t>(fieldLength));
  uint8_t countByte = 0;
  if (r.readU8(&countByte) != NRX_OK) return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);
  count = static_cast<int8_t>(countByte);
  if (count <= 0) return NRX_OK;
  if (count > kMaxItems) {
    count = 0;
    return NRX_TRACE_FAIL(kSource, NRX_COUNT_ABOVE_MAX);
  }
  for (int i = 0; i < count; ++i) {
    const int rc = TGameTlvItem::unpack(items[i], r);
    if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);
  }
  return NRX_OK;
}
