// Fillers of the database-assistance and personal-information requests: each sets every field
// the client sends from the session's account values, so a behaviour only gathers those values
// and sends. Pure: no facade or data-store lookup happens here.
#pragma once

#include <cstdint>
#include <string>

namespace DBAssistSvr {
struct CReqGetItemInfo;
struct CReqChangeAvatar;
struct CReqGetEcSysInfoFromDBAssist;
struct CReqGetReliefFunds;
}  // namespace DBAssistSvr
namespace LogicSvc_PersonalInfo {
struct CReqPersonalInfo;
struct CReqQueryInfoByBitflag;
}  // namespace LogicSvc_PersonalInfo

namespace Protocol {

// The current account as the game-service facade and the lobby configuration know it.
struct ServiceAccount {
  uint32_t uin = 0;
  int32_t gameId = 0;       // the lobby configuration's game id
  int32_t clientType = 0;   // the SDK user data's client type
  int32_t accountType = 0;  // the account's login type
  std::string openId;
  std::string openKey;
  std::string pf;
  std::string payToken;
};

// One player's profile. A client or account type of 0 takes the account's; the open id and
// open key travel whole when they are at most 255 bytes long, else not at all.
void FillPersonalInfoRequest(LogicSvc_PersonalInfo::CReqPersonalInfo& req, const ServiceAccount& account, uint32_t uin,
                             int32_t clientType, int32_t accountType, int32_t ctrlFlag);
// The values selected by the query flag. Open id and open key are cut to 256 bytes, platform
// and pay token to 128; the pf key is the fixed placeholder and the client ability 1.
void FillQueryInfoByBitflag(LogicSvc_PersonalInfo::CReqQueryInfoByBitflag& req, const ServiceAccount& account,
                            int64_t queryFlag);
// The player's items: no item ids, request flag 1.
void FillItemInfoRequest(DBAssistSvr::CReqGetItemInfo& req, const ServiceAccount& account);
// Makes an avatar current.
void FillChangeAvatarRequest(DBAssistSvr::CReqChangeAvatar& req, const ServiceAccount& account, int32_t avatarId,
                             int32_t avatarSeqId);
// The player's currency record with the daily relief state.
void FillEcSysInfoRequest(DBAssistSvr::CReqGetEcSysInfoFromDBAssist& req, const ServiceAccount& account);
// The daily relief. The open id travels only when it is at most 127 bytes long.
void FillReliefFundsRequest(DBAssistSvr::CReqGetReliefFunds& req, const ServiceAccount& account);

}  // namespace Protocol
