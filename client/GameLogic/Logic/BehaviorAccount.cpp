// The real-name identity: query, bind and update at the identity service.
#include "GameLogic/Logic/BehaviorAccount.h"

#include <memory>
#include <string>

#include "Data/Sub/MatchDataManager.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/LogicServiceIdentityOperation/MRIdentityOperationMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using NLogic::kGame;

// Room of the identity fields the request carries.
constexpr size_t kNameRoom = 128;
constexpr size_t kIdentRoom = 32;
constexpr size_t kExtraRoom = 128;
constexpr size_t kOpenIdRoom = 1024;

TIdentityInfo& IdentityRecord() { return LMMatchDataManager::getInstance()->m_tIdentityInfo; }

int IdentityEventOf(uint32_t cmd) {
  if (cmd == CBehaviorAccount::kCmdQuery) return LM_EV_UI_IDENTITY_INFO_RSP;
  if (cmd == CBehaviorAccount::kCmdBind) return LM_EV_UI_IDENTITY_BIND_RSP;
  if (cmd == CBehaviorAccount::kCmdUpdate) return LM_EV_UI_IDENTITY_UPDATE_RSP;
  return 0;
}

void PostIdentityEvent(uint32_t cmd, int32_t result, const std::string& text) {
  const int eventId = IdentityEventOf(cmd);
  if (eventId == 0) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = result;
  param.strParam1 = text;
  CEventManager::GetInstancePtr()->PostEvent(eventId, &param);
}

template <class T, size_t N>
std::string IdentityText(int length, const T (&field)[N]) {
  const int n = length < 0 ? 0 : (length > static_cast<int>(N) ? static_cast<int>(N) : length);
  return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(n));
}

}  // namespace

void CBehaviorAccount::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kIdentityMsgId, this);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr) facade->RegisterNotifyMsgId(kIdentityMsgId);
}

int CBehaviorAccount::requestIdentificationInfo() {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAccount::requestIdentificationInfo");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  Protocol::ServiceAccount account = NLogic::SessionServiceAccount(*facade);
  if (account.openId.size() > kOpenIdRoom) account.openId.clear();
  auto req = std::make_unique<LogicServiceIdentityOperation::CReqIdentityOperation>();
  Protocol::FillIdentityRequest(*req, account, kCmdQuery, std::string(), std::string(), std::string());
  const int64_t sent = facade->SendMsgPara(kIdentityMsgId, 0, 0, kIdentityService, req.get(), kTimeoutMs, nullptr);
  return static_cast<int>(static_cast<uint32_t>(sent));
}

void CBehaviorAccount::requestIdentificationBind() {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAccount::requestIdentificationBind");
  const TIdentityInfo& record = IdentityRecord();
  if (record.strName.empty() || record.strIdent.empty()) return;
  sendIdentity(kCmdBind);
}

void CBehaviorAccount::requestIdentificationUpdate() {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAccount::requestIdentificationUpdate");
  sendIdentity(kCmdUpdate);
}

void CBehaviorAccount::sendIdentity(uint32_t cmd) {
  const TIdentityInfo record = IdentityRecord();
  if (record.strName.size() > kNameRoom || record.strIdent.size() > kIdentRoom ||
      record.strReservStr1.size() > kExtraRoom) {
    // Personal entries are never cut: the view shows the refusal and the player corrects them.
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorAccount: cmd %u refused, name %s ident %s extra %s", cmd,
           NOVA::LogSecret(record.strName).c_str(), NOVA::LogSecret(record.strIdent).c_str(),
           NOVA::LogSecret(record.strReservStr1).c_str());
    PostIdentityEvent(cmd, kEntryTooLong, std::string());
    return;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  Protocol::ServiceAccount account = NLogic::SessionServiceAccount(*facade);
  // An open id the field cannot hold travels empty.
  if (account.openId.size() > kOpenIdRoom) account.openId.clear();
  auto req = std::make_unique<LogicServiceIdentityOperation::CReqIdentityOperation>();
  Protocol::FillIdentityRequest(*req, account, cmd, record.strName, record.strIdent, record.strReservStr1);
  facade->SendMsgPara(kIdentityMsgId, 0, 0, kIdentityService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorAccount::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  (void)nResult;  // a reply without body raises nothing; the body's own result counts
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kIdentityMsgId) return;
  if (pMsg == nullptr || pMsg->GetData() == nullptr || pMsg->GetLength() <= 0) return;
  auto rsp = std::make_unique<LogicServiceIdentityOperation::CRspIdentityOperation>();
  const int decoded = rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  const bool whole = decoded == NRX_OK;
  TIdentityInfo& record = IdentityRecord();
  if (whole && rsp->iResult == 0 && rsp->dwCmd == kCmdQuery) {
    const LogicServiceIdentityOperation::IdentityIDInfo& info = rsp->stIDInfo;
    record.strName = IdentityText(info.nNameLen, info.szName);
    record.strIdent = IdentityText(info.nIdentLen, info.szIdent);
    record.strReservStr1 = IdentityText(info.nReservStr1Len, info.szReservStr1);
    if (!record.strIdent.empty()) record.bHasIdent = true;
  }
  LM_LOG(NOVA::LOG_EVENT, kGame,
         "CBehaviorAccount::OnRecvMsg msgId = %d,result = %d,dwCmd = %ud,strName = %s,stdId = %s",
         static_cast<int>(pMsgHead->shMsgID), rsp->iResult, rsp->dwCmd, NOVA::LogSecret(record.strName).c_str(),
         NOVA::LogSecret(record.strIdent).c_str());
  // A reply that does not decode reports the decoding failure instead of its result.
  const int32_t result = whole ? rsp->iResult : decoded;
  const std::string text = IdentityText(rsp->nResultStrLen, rsp->szResultStr);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAccount::OnRecvMsg result = %d,cmd = %d,str = %s", result,
         static_cast<int>(rsp->dwCmd), text.c_str());
  PostIdentityEvent(rsp->dwCmd, result, text);
}
