// Client commands pushed by the directory server.
#include "sdk/Transaction/OtherTransaction/NotifyClientCommandTransaction.h"

#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {
constexpr const char* kNotifyClientCommandTransactionTag = "NOVA::NOTIFYCLIENTCOMMAND";
}  // namespace

CNotifyClientCommandTransaction::~CNotifyClientCommandTransaction() {
  // The manager outlives this object; no push may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) manager->UnregisterNotifyHandler(this);
}

std::unique_ptr<CMsgPara> CNotifyClientCommandTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<NotifyClientExeCmd::CNotifyClientExeCommond>();
}

bool CNotifyClientCommandTransaction::OnRecvMsg(int result, CMsg* msg) {
  NOVA_LOG(LOG_EVENT, kNotifyClientCommandTransactionTag, "OnRecvMsg errCode : %d.", result);
  if (msg == nullptr || msg->m_stHead.shMsgID != kMsgId) return true;
  NOVA_LOG(LOG_EVENT, kNotifyClientCommandTransactionTag, "OnRecvMsg OnNotifyClientCommand.");
  INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler();
  auto* command = dynamic_cast<NotifyClientExeCmd::CNotifyClientExeCommond*>(msg->GetPara());
  if (command != nullptr && command->iFirstLvlCmd == kSysTimeCmd) {
    NOVA_LOG(LOG_EVENT, kNotifyClientCommandTransactionTag, "OnRecvMsg OnNotifyClientCommand SynSvrTime.");
    const int32_t serverTime = command->stValue.stSysTimeInfo.iISysTime;
    if (ISvrInfoSyncTransaction* sync = Transactions().SvrInfoSync()) sync->OnNotifySvrTime(serverTime);
    if (handler) handler->OnSynSvrTime(result, static_cast<uint32_t>(serverTime));
  }
  if (handler) handler->OnNotifyClientCommand(result, msg->GetPara());
  return true;
}

}  // namespace NOVA
