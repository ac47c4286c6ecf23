#include "GameLogic/Protocol/BitflagValues.h"

#include <algorithm>

#include "GameLogic/Protocol/TLVListReader.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/NetBufReader.h"

namespace Protocol {
namespace {

constexpr uint16_t kTags[kQueryBitCount] = {1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11};

// Decodes one value: its first entry, the cursor form of its unpack over the entry's bytes
// (extra bytes ignored), then its result.
template <class Value>
BitOutcome DecodeValue(const TLVListReader& list, uint16_t tag, Value& value) {
  uint16_t length = 0;
  const char* bytes = list.find(tag, &length);
  if (bytes == nullptr) return BitOutcome::Failed;
  NetBufReader r(bytes, length);
  if (value.unpack(r, 0) != 0) return BitOutcome::Failed;
  return value.iResult == 0 ? BitOutcome::Read : BitOutcome::Failed;
}

// The welfare-card value: result, card total, item count, then the items. Its first two items
// are read whatever count it announces (the client keeps two), so a value that lists more cards
// is still read; a negative count or a short value fails.
BitOutcome DecodeFuKa(const TLVListReader& list, uint16_t tag, LogicSvc_PersonalInfo::TLVRSPQueryFuKa& value) {
  uint16_t length = 0;
  const char* bytes = list.find(tag, &length);
  if (bytes == nullptr) return BitOutcome::Failed;
  NetBufReader r(bytes, length);
  uint32_t result = 0;
  uint32_t amount = 0;
  uint32_t count = 0;
  if (r.readU32(&result) != NRX_OK || r.readU32(&amount) != NRX_OK || r.readU32(&count) != NRX_OK)
    return BitOutcome::Failed;
  value.iResult = static_cast<int32_t>(result);
  value.iFuKaAmount = static_cast<int32_t>(amount);
  value.iItemCount = static_cast<int32_t>(count);
  if (value.iItemCount < 0) return BitOutcome::Failed;
  constexpr int kRoom = static_cast<int>(sizeof value.astItem / sizeof value.astItem[0]);
  const int kept = std::min(value.iItemCount, kRoom);
  for (int i = 0; i < kept; ++i) {
    if (value.astItem[i].unpack(r, 0) != NRX_OK) return BitOutcome::Failed;
  }
  return value.iResult == 0 ? BitOutcome::Read : BitOutcome::Failed;
}

BitOutcome DecodeBit(const TLVListReader& list, int bit, BitflagValues& out) {
  const uint16_t tag = kTags[bit];
  switch (bit) {
    case kQueryBean: return DecodeValue(list, tag, out.bean);
    case kQueryDiamond: return DecodeValue(list, tag, out.diamond);
    case kQueryPower: return DecodeValue(list, tag, out.power);
    case kQueryAvatar: return DecodeValue(list, tag, out.avatars);
    case kQueryPlayInfo: return DecodeValue(list, tag, out.playInfo);
    case kQueryTicket: return DecodeValue(list, tag, out.ticket);
    case kQueryNewbieGuide: return DecodeValue(list, tag, out.newbieGuide);
    case kQueryFuKa: return DecodeFuKa(list, tag, out.fuKa);
    case kQueryTaoDou: return DecodeValue(list, tag, out.taoDou);
    case kQueryFightDuan: return DecodeValue(list, tag, out.fightDuan);
    default: return BitOutcome::NotAsked;
  }
}

}  // namespace

uint16_t QueryBitTag(int bit) { return bit >= 0 && bit < kQueryBitCount ? kTags[bit] : 0; }

std::unique_ptr<BitflagValues> ReadQueryInfoByBitflag(const LogicSvc_PersonalInfo::CRspQueryInfoByBitflag& rsp,
                                                      int unpackResult, uint32_t accountUin) {
  auto out = std::make_unique<BitflagValues>();
  if (unpackResult != 0) return out;
  if (rsp.dwUin != accountUin) {
    out->reply = BitflagReply::OtherUin;
    return out;
  }
  // Unpack refuses a length above the list's capacity; should one come here all the same, the
  // list would run past its bytes.
  TLVListReader list;
  out->listResult =
      rsp.nTLVBufLen > static_cast<int>(sizeof rsp.szTLVBuf) ? -4 : list.attach(rsp.szTLVBuf, rsp.nTLVBufLen);
  if (out->listResult != 0) {
    out->reply = BitflagReply::ListRefused;
    return out;
  }
  out->reply = BitflagReply::Read;
  const uint32_t answered = static_cast<uint32_t>(static_cast<uint64_t>(rsp.llRspQueryFlag));
  for (int bit = 0; bit < kQueryBitCount; ++bit) {
    if (kTags[bit] == 0 || (answered & (1u << bit)) == 0) continue;
    out->outcome[bit] = DecodeBit(list, bit, *out);
    if (out->outcome[bit] == BitOutcome::Failed && bit != kQueryTicket && bit != kQueryFightDuan)
      out->askAgain.push_back(int64_t{1} << bit);
  }
  return out;
}

std::unique_ptr<BitflagValues> ReadQueryInfoByBitflagBody(const char* body, uint32_t length, uint32_t accountUin) {
  auto rsp = std::make_unique<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag>();
  uint32_t used = 0;
  int rc = rsp->unpack(body, length, &used, 0);
  if (rc == NRX_SHORT_INPUT && rsp->nTLVBufLen >= 0) {
    // Transparent text, uin, result, flag and list length come before the list.
    const uint32_t listEnd = 2u + static_cast<uint32_t>(std::max<int16_t>(rsp->nTransparentLen, 0)) + 4 + 4 + 8 + 2 +
                             static_cast<uint32_t>(rsp->nTLVBufLen);
    if (used == length && used >= listEnd) rc = NRX_OK;
  }
  return ReadQueryInfoByBitflag(*rsp, rc, accountUin);
}

}  // namespace Protocol
