// The player-information reply (16033) the loopback directory gives: a bit-flag reply whose
// TLV list carries one packed record per answered flag. Tests build their own records; the
// directory of the end-to-end world and the local-servers tool answer each query with the
// records they hold among those it asks for (the login's query: the avatar list and the
// newbie-guide flag, and the tool's beans and level too).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"

namespace peers {

// "Moren", the figure every player starts with.
constexpr int32_t kDefaultAvatar = 10000000;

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

// The query bits of the avatar list and of the newbie-guide flag, the two the login scene waits
// for besides the login itself.
constexpr int64_t kAvatarListBit = 8;
constexpr int64_t kNewbieGuideBit = 128;

// One avatar the player holds, as the avatar list carries it.
struct HeldAvatar {
  int32_t id = kDefaultAvatar;
  int32_t seq = 1;
  int16_t level = 1;
};

// The avatar list of the uin's player (the record of kAvatarListBit): the avatars held, the
// first of them worn. Empty when it does not pack.
inline std::string AvatarListRecord(uint32_t uin, const std::vector<HeldAvatar>& avatars) {
  auto list = std::make_unique<DBAssistSvr::CRspGetAvatarInfo>();
  list->iResult = 0;
  list->dwUin = uin;
  const size_t count = std::min(avatars.size(), std::size(list->astAvatar));
  list->nAvatarCount = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    list->astAvatar[i].iID = avatars[i].id;
    list->astAvatar[i].iSeqID = avatars[i].seq;
    list->astAvatar[i].nLvl = avatars[i].level;
  }
  if (count > 0) {
    list->iCurrentAvatarIndex = 0;
    list->iCurrentAvatarID = avatars[0].id;
    list->iCurrentAvatarSeqID = avatars[0].seq;
  }
  return TlvValue(*list);
}

// The newbie-guide flag (the record of kNewbieGuideBit): whether the player finished the guide.
inline std::string NewbieGuideRecord(bool finished) {
  LogicSvc_PersonalInfo::TLVRSPQueryNewbieGuideFlag guide;
  guide.iResult = 0;
  guide.iNewbieGuideFinish = finished ? 1 : 0;
  return TlvValue(guide);
}

// The player's bean pool (the record of kBeanPoolBit): its status (1 running), when it ends
// (server seconds) and the room it is played in.
constexpr int64_t kBeanPoolBit = 512;
inline std::string BeanPoolRecord(int32_t status, int32_t endTime, int32_t scene) {
  LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo pool;
  pool.iResult = 0;
  pool.iTaoDouStatus = status;
  pool.iEndTimeStamp = endTime;
  pool.iSceneId = scene;
  return TlvValue(pool);
}

// The player's records a directory holds, by the query bit each answers: bit 2^(n-1) is
// answered by the record of type n.
using BitflagRecords = std::map<int64_t, std::string>;

// The record type that answers a query bit; 0 for no single bit.
inline int BitflagTag(int64_t bit) {
  for (int tag = 1; tag <= 63; ++tag)
    if (bit == (int64_t{1} << (tag - 1))) return tag;
  return 0;
}

// The answer to a bit-flag query (16033), as the personal-information service gives it: for the
// uin that asks, the bits asked for whose records are held, each with its record. Empty (no
// answer) when the request does not unpack or asks for none of them, or the reply does not pack.
inline std::string BitflagAnswer(const PeerPacket& request, const BitflagRecords& records) {
  auto req = std::make_unique<LogicSvc_PersonalInfo::CReqQueryInfoByBitflag>();
  if (request.para.size() < 2 || req->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
    return std::string();
  int64_t answered = 0;
  std::vector<TlvEntry> entries;
  for (const auto& [bit, record] : records) {
    const int tag = BitflagTag(bit);
    if (tag == 0 || (req->llQueryFlag & bit) == 0 || record.empty()) continue;
    answered |= bit;
    entries.push_back({tag, record});
  }
  if (answered == 0) return std::string();
  auto reply = BitflagReply(answered, entries, req->dwUin);
  if (!reply || !reply->set_szTransparent(req->szTransparent, static_cast<size_t>(req->nTransparentLen)))
    return std::string();
  return PackedPara(*reply);
}

// The player whose own profile and information the directory holds.
struct ProfileOwner {
  uint32_t uin = 0;
  std::string nick;
  int16_t level = 0;
  uint32_t experience = 0;
  int64_t beans = 0;
  int32_t power = 5;       // none of it refilling
  int32_t registered = 0;  // the registration's time stamp
  // A bean pool held: running until poolEnd (server seconds, 0: none) in the room of poolScene.
  int32_t poolEnd = 0;
  int32_t poolScene = 0;
};

// The player information the login and the lobby ask for (16033, beans, power, avatars, the
// player's level and the newbie-guide flag among its bits): the owner's beans, power with none
// refilling, the default avatar as the one role the player holds and wears (the shop's roles
// tab lists it beside the roles on sale), the owner's level and experience and the guide
// finished, so that the login screen goes on to the lobby, which shows them; a bean pool held
// runs until its end, which the lobby's bean-pool entrance counts down. The lobby's
// profile asks for the power alone: without its record that query went unanswered and timed
// out. A record that does not pack is empty.
inline BitflagRecords PlayerInfoRecords(const ProfileOwner& owner) {
  LogicSvc_PersonalInfo::TLVRSPQueryBean beans;
  beans.iResult = 0;
  beans.llBeanAmt = owner.beans;
  LogicSvc_PersonalInfo::TLVRSPQueryPower power;
  power.iResult = 0;
  power.dwUin = owner.uin;
  power.iPower = owner.power;
  power.iNeedTime = 0;
  LogicSvc_PersonalInfo::TLVRSPQueryPlayInfo play;
  play.iResult = 0;
  play.dwUin = owner.uin;
  play.iPlayerLvl = owner.level;
  play.iGameExp = static_cast<int32_t>(owner.experience);
  play.iTotalGame = 120;
  play.iWinGame = 64;
  play.iRegTime = owner.registered;
  BitflagRecords records = {{1, TlvValue(beans)},
                            {4, TlvValue(power)},
                            {kAvatarListBit, AvatarListRecord(owner.uin, {HeldAvatar{}})},
                            {16, TlvValue(play)},
                            {kNewbieGuideBit, NewbieGuideRecord(true)}};
  if (owner.poolEnd > 0) records[kBeanPoolBit] = BeanPoolRecord(1, owner.poolEnd, owner.poolScene);
  return records;
}

// A player's profile (16010) as the personal-information panel and the lobby's strip take it:
// the owner's nickname, level, games and beans, or a made-up player of the rank lists for
// anybody else; empty when the request does not unpack or the answer does not pack.
inline std::string ProfilePara(const PeerPacket& request, const ProfileOwner& owner) {
  auto req = std::make_unique<LogicSvc_PersonalInfo::CReqPersonalInfo>();
  if (request.para.size() < 2 || req->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
    return std::string();
  auto rsp = std::make_unique<LogicSvc_PersonalInfo::CRspPersonalInfo>();
  rsp->nResult = 0;
  rsp->dwUin = req->dwUin;
  const bool self = req->dwUin == owner.uin;
  const std::string nick = self ? owner.nick : "玩家" + std::to_string(req->dwUin % 1000);
  rsp->set_szNick(nick.data(), nick.size());
  rsp->nPlayerLvl = self ? owner.level : 8;
  rsp->iTotalGame = self ? 120 : 80;
  rsp->iWinGame = self ? 64 : 41;
  rsp->llBeanCnt = self ? owner.beans : 12000;
  rsp->iGameExp = self ? static_cast<int32_t>(owner.experience) : 2100;
  rsp->nHistoryMaxContinueWinCnt = 5;
  return PackedPara(*rsp);
}

}  // namespace peers
