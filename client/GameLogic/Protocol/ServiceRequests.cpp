#include "GameLogic/Protocol/ServiceRequests.h"

#include <algorithm>
#include <cstring>

#include "GameLogic/Protocol/PfKey.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"

namespace Protocol {
namespace {

// Copies the whole text when it is at most `most` bytes long; else nothing. Returns the length
// sent.
template <size_t N>
int16_t CopyWholeOrNone(const std::string& text, size_t most, char (&field)[N]) {
  static_assert(N <= 32767, "a 16-bit length");
  if (text.size() > most || text.size() > N) return 0;
  if (!text.empty()) std::memcpy(field, text.data(), text.size());
  return static_cast<int16_t>(text.size());
}

// The head the database-assistance requests share: no transparent text, the account's uin, game
// id, client type and account type.
template <class Req>
void FillAccountHead(Req& req, const ServiceAccount& account) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iAppID = account.gameId;
  req.iClientType = account.clientType;
  req.iAccountType = account.accountType;
}

}  // namespace

void FillPersonalInfoRequest(LogicSvc_PersonalInfo::CReqPersonalInfo& req, const ServiceAccount& account, uint32_t uin,
                             int32_t clientType, int32_t accountType, int32_t ctrlFlag) {
  req.nTransparentLen = 0;
  req.dwUin = uin;
  req.iGameID = account.gameId;
  req.iClientType = clientType != 0 ? clientType : account.clientType;
  req.iAccountType = accountType != 0 ? accountType : account.accountType;
  req.nOpenIDLen = CopyWholeOrNone(account.openId, 255, req.szOpenID);
  req.nAccessTokenLen = CopyWholeOrNone(account.openKey, 255, req.szAccessToken);
  req.nSKeyLen = 0;
  req.iCtrlFlag = ctrlFlag;
}

void FillQueryInfoByBitflag(LogicSvc_PersonalInfo::CReqQueryInfoByBitflag& req, const ServiceAccount& account,
                            int64_t queryFlag) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iAccType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameId = account.gameId;
  req.set_szOpenId(account.openId.data(), account.openId.size());
  req.set_szOpenKey(account.openKey.data(), account.openKey.size());
  req.set_szPfKey(kPfKey, kPfKeyLen);
  req.set_szPf(account.pf.data(), account.pf.size());
  req.set_szPayToken(account.payToken.data(), account.payToken.size());
  req.llQueryFlag = queryFlag;
  req.llClientAbility = 1;
}

void FillItemInfoRequest(DBAssistSvr::CReqGetItemInfo& req, const ServiceAccount& account) {
  FillAccountHead(req, account);
  req.nItemIDCount = 0;
  req.iReqBitFlag = 1;
}

void FillChangeAvatarRequest(DBAssistSvr::CReqChangeAvatar& req, const ServiceAccount& account, int32_t avatarId,
                             int32_t avatarSeqId) {
  FillAccountHead(req, account);
  req.iServiceTag = 0;
  req.iAvatarID = avatarId;
  req.iAvatarSeqID = avatarSeqId;
}

void FillEcSysInfoRequest(DBAssistSvr::CReqGetEcSysInfoFromDBAssist& req, const ServiceAccount& account) {
  req.nTransparentLen = 0;
  req.dwSrcUin = account.uin;
  req.dwDstUin = account.uin;
  req.iAccType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameID = account.gameId;
  req.iServiceTag = 0;
}

void FillReliefFundsRequest(DBAssistSvr::CReqGetReliefFunds& req, const ServiceAccount& account) {
  FillAccountHead(req, account);
  req.nOpenIDLen = CopyWholeOrNone(account.openId, 127, req.szOpenID);
}

}  // namespace Protocol
