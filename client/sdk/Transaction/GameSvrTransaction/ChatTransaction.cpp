// The table chat transaction.
#include "sdk/Transaction/GameSvrTransaction/ChatTransaction.h"

#include <algorithm>
#include <cstring>

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kChatTransactionTag = "NOVA::CHAT_LOG";
constexpr uint16_t kTalkMsgId = 15821;
constexpr uint16_t kTableChatMsgId = 15822;

}  // namespace

CChatTransaction::~CChatTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

int CChatTransaction::SendTableChat(int first, int second, const char* text, int length, int trailing, int timeoutMs,
                                    uint32_t* sequenceOut, int leading) {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CMsg msg;
  msg.m_stHead.shMsgID = kTalkMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 3;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(store->m_loginResult.nDialogId & 0xFFFF);

  NOVAPARA::CRequestTalkOnTableRZ para;
  para.dwTalkValue = static_cast<uint32_t>(leading);
  para.nTableID = static_cast<int16_t>(store->m_userInfo.nTableId);
  para.wTalkParam1 = static_cast<uint16_t>(first);
  para.wTalkParam2 = static_cast<uint16_t>(second);
  const int n = std::max(0, std::min(length, kMaxChatText));
  para.nMsgLen = static_cast<int16_t>(n);
  if (text != nullptr && n > 0) std::memcpy(para.szMsg, text, static_cast<size_t>(n));
  para.dwTalkParam3 = static_cast<uint32_t>(trailing);
  msg.SetPara(&para);
  NOVA_LOG(LOG_EVENT, kChatTransactionTag, "TalkOnTable len:%d.", n);
  const int timeout = timeoutMs == -1 ? static_cast<int>(store->m_svrConfig.dwGameProtocolTimeout) : timeoutMs;
  return CTransactionManager::GetInstance()->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg, timeout, sequenceOut);
}

bool CChatTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler();
  if (handler == nullptr) return true;
  if (msg->m_stHead.shMsgID == kTalkMsgId) {
    handler->OnTalkOnTableRsp(result, msg->GetPara(), msg->m_stHead.unSequence);
  } else if (msg->m_stHead.shMsgID == kTableChatMsgId && result == 0) {
    handler->OnChatMsg(msg->GetPara());
  }
  return true;
}

std::unique_ptr<CMsgPara> CChatTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA
