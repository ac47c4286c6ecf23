// The reading of a bit-flag query reply: which of the client's own values it answers, each
// value decoded from its entry of the reply's tag-length-value list, and the bits to ask again.
// Pure: the player-information behaviour stores and announces what this gives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"

namespace Protocol {

// The query bits (bit n is 1 << n of the 64-bit flag); bit 6 has no value.
enum QueryBit : int {
  kQueryBean = 0,
  kQueryDiamond = 1,
  kQueryPower = 2,
  kQueryAvatar = 3,
  kQueryPlayInfo = 4,
  kQueryTicket = 5,
  kQueryNewbieGuide = 7,
  kQueryFuKa = 8,
  kQueryTaoDou = 9,
  kQueryFightDuan = 10,
  kQueryBitCount = 11,
};

// The tag of a bit's value in the list; 0 for a bit without a value.
uint16_t QueryBitTag(int bit);

enum class BitOutcome : uint8_t {
  NotAsked,  // the reply does not answer the bit: nothing read
  Read,      // decoded, its result 0
  Failed,    // answered, but missing from the list, too short, malformed or a non-zero result
};

enum class BitflagReply : uint8_t {
  Read,         // the list was walked bit by bit
  Unreadable,   // the reply itself did not unpack
  OtherUin,     // a reply for another account
  ListRefused,  // the list did not attach
};

struct BitflagValues {
  BitflagReply reply = BitflagReply::Unreadable;
  int listResult = 0;  // the list reader's attach result when the list was looked at
  std::array<BitOutcome, kQueryBitCount> outcome{};
  // Flags of one bit each, to ask again once: the failed values but the ticket and the rank.
  std::vector<int64_t> askAgain;

  LogicSvc_PersonalInfo::TLVRSPQueryBean bean;
  LogicSvc_PersonalInfo::TLVRSPQueryDiamond diamond;
  LogicSvc_PersonalInfo::TLVRSPQueryPower power;
  DBAssistSvr::CRspGetAvatarInfo avatars;
  LogicSvc_PersonalInfo::TLVRSPQueryPlayInfo playInfo;
  LogicSvc_PersonalInfo::TLVRSPQueryTicketInfo ticket;
  LogicSvc_PersonalInfo::TLVRSPQueryNewbieGuideFlag newbieGuide;
  // Its item count is the one the value announced; only the first two items are read.
  LogicSvc_PersonalInfo::TLVRSPQueryFuKa fuKa;
  LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo taoDou;
  LogicSvc_PersonalInfo::TLVRSPFightDuanInfo fightDuan;

  bool read(int bit) const { return bit >= 0 && bit < kQueryBitCount && outcome[bit] == BitOutcome::Read; }
};

// Reads a reply whose Unpack gave `unpackResult`. Nothing is decoded unless that is 0 and the
// reply is for `accountUin`; then, for each answered bit of the low 32 bits in bit order, the
// first entry of the bit's tag is decoded into a freshly constructed value. Bits 11 and above
// are ignored, and so is an entry whose bit is not answered. The result is large (the avatar
// list alone is tens of kilobytes), hence on the heap.
std::unique_ptr<BitflagValues> ReadQueryInfoByBitflag(const LogicSvc_PersonalInfo::CRspQueryInfoByBitflag& rsp,
                                                      int unpackResult, uint32_t accountUin);
// Reads a reply from its received body (behind the 2-byte length prefix). The body may end
// early, but only behind the list: a body that stops at the list's length field would leave the
// list's bytes unread, so it is not read.
std::unique_ptr<BitflagValues> ReadQueryInfoByBitflagBody(const char* body, uint32_t length, uint32_t accountUin);

}  // namespace Protocol
