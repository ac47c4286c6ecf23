// The seat actions.
#include "sdk/Transaction/GameSvrTransaction/GamesvrActiveTransaction.h"

#include <algorithm>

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

constexpr const char* kGamesvrActiveTransactionTag = "NOVA::GAMESVRACTIVE_LOG";
constexpr int kSitType = 4000;
constexpr int kSitId = 40001;
constexpr int kStandType = 5000;
constexpr int kStandId = 50001;
constexpr uint16_t kSeatStateTlv = 10005;

CNovaDataMgr* ActiveData() { return CNovaDataMgr::GetInstance(); }
unsigned DialogId() { return static_cast<unsigned>(ActiveData()->m_loginResult.nDialogId); }
int ProtocolTimeout(int timeoutMs) {
  return timeoutMs == -1 ? static_cast<int>(ActiveData()->m_svrConfig.dwGameProtocolTimeout) : timeoutMs;
}

// The raw reply decoded into para; false when it is not raw bytes or does not decode.
bool Decode(CMsgPara* raw, CMsgPara& para) {
  const auto* bytes = dynamic_cast<const CUnknowMsgPara*>(raw);
  return bytes != nullptr && para.Unpack(bytes->GetData(), bytes->GetLength()) == 0;
}

}  // namespace

CGamesvrActiveTransaction::~CGamesvrActiveTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) manager->UnregisterNotifyHandler(this);
}

int CGamesvrActiveTransaction::RegisterNotifyIds() {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  for (uint16_t id : {kSitDownMsgId, kReadyMsgId, kStandUpMsgId, kViewSeatMsgId}) {
    const int ret = manager->RegisterNotifyMsgID(this, id);
    if (ret != 0) return ret;
  }
  return 0;
}

int CGamesvrActiveTransaction::Send(uint16_t msgId, CMsgPara* para, int timeoutMs, uint32_t* sequenceOut) {
  CMsg msg;
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 2;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(DialogId() & 0xFFFF);
  msg.SetPara(para);
  return CTransactionManager::GetInstance()->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg, timeoutMs, sequenceOut);
}

int CGamesvrActiveTransaction::SitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  // The monitor keeps its own default for -1; the reply is awaited for the sit-down time.
  manager->StartMonitor(kSitType, kSitId, ActiveData()->m_loginResult.strAccountTexts[2], timeoutMs);
  if (timeoutMs == -1) timeoutMs = static_cast<int>(ActiveData()->m_svrConfig.dwSitDownTimeout);
  const int ret = Send(kSitDownMsgId, request, timeoutMs, sequenceOut);
  if (ret != 0) manager->ReportMonitorFormat(kSitType, kSitId, ret, "Request Send Failed", "A0=%u", DialogId());
  return ret;
}

int CGamesvrActiveTransaction::StandUp(int timeoutMs, uint32_t* sequenceOut) {
  NOVAPARA::CRequestStandUpRZPara para;
  para.dwStandUpValue = 1;
  para.nRoomID = ActiveData()->m_userInfo.nRoomId;
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(kStandType, kStandId, ActiveData()->m_loginResult.strAccountTexts[2], timeoutMs);
  const int ret = Send(kStandUpMsgId, &para, ProtocolTimeout(timeoutMs), sequenceOut);
  if (ret != 0) {
    manager->ReportMonitorFormat(kStandType, kStandId, ret, "Request Send Failed", "A0=%u&A1=%d", DialogId(),
                                 static_cast<int>(para.nRoomID));
  }
  return ret;
}

int CGamesvrActiveTransaction::Ready(int timeoutMs, uint32_t* sequenceOut) {
  NOVAPARA::CRequestReadyRZPara para;
  para.wReadyValue = 0;
  para.nRoomID = ActiveData()->m_userInfo.nRoomId;
  para.nTableID = static_cast<int16_t>(ActiveData()->m_userInfo.nTableId);
  para.nTLVNum = 0;
  return Send(kReadyMsgId, &para, ProtocolTimeout(timeoutMs), sequenceOut);
}

int CGamesvrActiveTransaction::ViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) {
  return Send(kViewSeatMsgId, request, ProtocolTimeout(timeoutMs), sequenceOut);
}

bool CGamesvrActiveTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  CMsgPara* para = msg->GetPara();
  const uint32_t sequence = msg->m_stHead.unSequence;
  INovaKeyEventHandler* handler = CTransactionManager::GetInstance()->GetKeyEventHandler();
  switch (msg->m_stHead.shMsgID) {
    case kSitDownMsgId:
      OnSitDownReply(result, para);
      if (handler) handler->OnSitDownResult(result, para, sequence);
      break;
    case kStandUpMsgId:
      OnStandUpReply(result);
      if (handler) handler->OnStandUpResult(result, para, sequence);
      break;
    case kReadyMsgId:
      if (handler) handler->OnReadyResult(result, para, sequence);
      break;
    case kViewSeatMsgId:
      OnViewSeatReply(result, para);
      if (handler) handler->OnViewSeatResult(result, para, sequence);
      break;
    default: break;
  }
  return true;
}

void CGamesvrActiveTransaction::OnSitDownReply(int result, CMsgPara* para) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (result != 0) {
    manager->ReportMonitorFormat(kSitType, kSitId, result, "Protocl Rsp Err", "A0=%u", DialogId());
    return;
  }
  NOVAPARA::CResponseSitDownRZPara reply;
  if (!Decode(para, reply)) {
    NOVA_LOG(LOG_ERROR, kGamesvrActiveTransactionTag, "OnSitDown reply does not decode.");
    manager->ReportMonitorFormat(kSitType, kSitId, MSG_PARA_UNPACK_FAILED, "Protocl Rsp Err", "A0=%u", DialogId());
    return;
  }
  if (reply.iResultID == 0) {
    ActiveData()->m_userInfo.nTableId = reply.nTableID;
    ActiveData()->m_userInfo.nSeatId = reply.nSeatID;
  }
  manager->ReportMonitorFormat(kSitType, kSitId, reply.iResultID,
                               reply.iResultID != 0 ? "Protocl Rsp Err" : "Protocl Rsp Suucess", "A0=%u&A1=%d&A2=%d",
                               DialogId(), static_cast<int>(reply.nTableID), static_cast<int>(reply.nSeatID));
}

void CGamesvrActiveTransaction::OnStandUpReply(int result) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (result != 0) {
    manager->ReportMonitorFormat(kStandType, kStandId, result, "Protocol Rsp Err", "A0=%u", DialogId());
    return;
  }
  UserInfo& user = ActiveData()->m_userInfo;
  user.nTableId = -1;
  user.nSeatId = -1;
  manager->ReportMonitorFormat(kStandType, kStandId, 0, "Protocol Rsp Success", "A0=%u&A1=%d&A2=%d", DialogId(),
                               static_cast<int>(user.nTableId), static_cast<int>(user.nSeatId));
}

void CGamesvrActiveTransaction::OnViewSeatReply(int result, CMsgPara* para) {
  if (result != 0) return;
  NOVAPARA::CResponseViewSeatRZPara reply;
  if (!Decode(para, reply) || reply.iResultID != 0) return;
  const int count = std::max(0, std::min<int>(reply.nTLVNum, 32));
  for (int i = 0; i < count; ++i) {
    const NOVAPARA::NOVATLV& tlv = reply.astTLVs[i];
    if (tlv.type() != kSeatStateTlv) continue;
    NOVAPARA::TSeatStateInfo seat;
    uint32_t used = 0;
    if (seat.unpack(tlv.value(), tlv.length(), &used, 1) == 0) ActiveData()->m_userInfo.nTableId = seat.nTableID;
    return;
  }
}

std::unique_ptr<CMsgPara> CGamesvrActiveTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA
