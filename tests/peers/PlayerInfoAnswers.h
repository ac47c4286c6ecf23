// The player-information reply (16033) the loopback directory gives: a bit-flag reply whose
// TLV list carries one packed record per answered flag. Tests build their own records; the
// local-servers tool answers the login's query with beans, an empty avatar list and the
// newbie-guide flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"

namespace peers {

struct TlvEntry {
  int tag;
  std::string value;
};

// A record packed by its own codec; empty when it does not pack.
template <class R>
std::string TlvValue(R& record) {
  std::vector<char> buffer(65536);
  uint32_t used = 0;
  if (record.pack(buffer.data(), static_cast<uint32_t>(buffer.size()), &used, 0) != 0) return std::string();
  return std::string(buffer.data(), used);
}

// A bit-flag reply for the uin answering the flag with the entries (count, then tag, length
// and value of each, big-endian); null when the list does not fit the reply.
inline std::unique_ptr<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag> BitflagReply(int64_t flag,
                                                                                   const std::vector<TlvEntry>& entries,
                                                                                   uint32_t uin) {
  auto be16 = [](size_t v) { return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; };
  std::string list = be16(entries.size());
  for (const TlvEntry& e : entries) list += be16(static_cast<size_t>(e.tag)) + be16(e.value.size()) + e.value;
  auto rsp = std::make_unique<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag>();
  rsp->dwUin = uin;
  rsp->iRet = 0;
  rsp->llRspQueryFlag = flag;
  if (!rsp->set_szTLVBuf(list.data(), list.size())) return nullptr;
  return rsp;
}

}  // namespace peers
