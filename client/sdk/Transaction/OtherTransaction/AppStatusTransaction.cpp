// Application status notifications to the directory server.
#include "sdk/Transaction/OtherTransaction/AppStatusTransaction.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "gen/sdk/AppLoginSvr/AppLoginMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kAppStatusTransactionTag = "NOVA::APPSTATUS_LOG";
constexpr size_t kTextBound = 64;
constexpr size_t kTokenBound = 256;
constexpr uint16_t kTokenItem = 25;

// Appends items to a client-information buffer of kInfoRoom bytes.
class ItemWriter {
public:
  explicit ItemWriter(char* buffer) : m_buffer(buffer) {}

  void Int(uint16_t type, uint32_t value) {
    AppLoginSvr::TClientInfoTLV item;
    item.wType = type;
    item.stValue.stInt.nLen = 4;
    item.stValue.stInt.dwValue = value;
    Put(item);
  }
  // Texts longer than their bound (64 bytes, 256 for the token) are cut to it.
  void Text(uint16_t type, const std::string& text) {
    AppLoginSvr::TClientInfoTLV item;
    item.wType = type;
    if (type == kTokenItem) {
      const size_t n = text.size() < kTokenBound ? text.size() : kTokenBound;
      item.stValue.stToken.nLen = static_cast<int16_t>(n);
      std::memcpy(item.stValue.stToken.szValue, text.data(), n);
    } else {
      const size_t n = text.size() < kTextBound ? text.size() : kTextBound;
      item.stValue.stStr.nLen = static_cast<int16_t>(n);
      std::memcpy(item.stValue.stStr.szValue, text.data(), n);
    }
    Put(item);
  }
  int Used() const { return m_used; }

private:
  void Put(AppLoginSvr::TClientInfoTLV& item) {
    uint32_t written = 0;
    const uint32_t room = static_cast<uint32_t>(CAppStatusTransaction::kInfoRoom - m_used);
    if (item.pack(m_buffer + m_used, room, &written, 1) != 0) return;  // left out, the next may fit
    m_used += static_cast<int>(written);
  }

  char* m_buffer;
  int m_used = 0;
};

const LoginResult& Account() { return CNovaDataMgr::GetInstance()->m_loginResult; }

void FillHead(CMsg& msg, uint16_t msgId) {
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = MSG_TYPE_NOTIFY;
  msg.m_stHead.chFlag1 = 0x00;
  msg.m_stHead.chFlag2 = 0x01;
  msg.m_stHead.shDialogID = static_cast<uint16_t>(Account().nDialogId & 0xFFFF);
}

// The fields the three messages share; the digest block stays zero.
template <class Para>
void FillCommon(Para& para) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  para.dwM_unUin = data->m_loginResult.dwUin;
  para.iM_iAccountType = data->m_loginResult.nAccountType;
  para.nM_shGameID = static_cast<int16_t>(data->m_userInfo.wGameId);
  para.nM_shClientType = static_cast<int16_t>(data->m_userInfo.dwClientType & 0xFFFF);
  para.iM_iVersion = LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  std::memset(para.szM_szConfileMd5, 0, sizeof(para.szM_szConfileMd5));
  para.iM_iReserver = 0;
}

// Sends the para as a notification to the directory server; no answer is awaited.
int SendToHeron(IBaseTransaction* observer, uint16_t msgId, CMsgPara& para) {
  CMsg msg;
  FillHead(msg, msgId);
  msg.SetPara(&para);
  return CTransactionManager::GetInstance()->SendMsg2Heron(observer, &msg, 0, nullptr, false);
}

}  // namespace

CAppStatusTransaction::~CAppStatusTransaction() { StopHelloTimer(); }

void CAppStatusTransaction::StopHelloTimer() { LMRunLoop::DropTimer(m_unHelloTimerId); }

int CAppStatusTransaction::EncodeLoginTLVBuffer(char* buffer) {
  const LoginResult& account = Account();
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  LMDeviceInfo* device = LMDeviceInfo::GetInstance();
  LMApnManager* apn = LMApnManager::GetInstance();
  ItemWriter w(buffer);
  w.Int(1, device->GetPlatformName() == "iOS" ? 0 : 1);
  w.Text(2, account.strAccountTexts[0]);
  w.Int(3, static_cast<uint32_t>(account.nAccountValue));
  w.Text(4, device->GetClientVersion());
  w.Text(5, device->GetSystemVersion());
  w.Text(6, device->GetDeviceModel());
  w.Text(7, apn->GetCarrierName());
  w.Text(8, apn->GetApnTypeName());
  w.Int(9, static_cast<uint32_t>(device->GetDeviceProperty1()));
  w.Int(10, static_cast<uint32_t>(device->GetDeviceProperty2()));
  w.Int(11, static_cast<uint32_t>(static_cast<int32_t>(device->GetDeviceProperty3())));
  w.Int(12, static_cast<uint32_t>(std::atoi(data->m_userInfo.strChannelId.c_str())));
  w.Text(13, device->GetMacAddress());
  w.Text(14, device->GetCpuName());
  w.Int(15, static_cast<uint32_t>(device->GetDeviceProperty4()));
  const std::string deviceId = device->GetDeviceId();
  NOVA_LOG(LOG_INFO, kAppStatusTransactionTag, "CAppStatusTransaction::EncodeLoginTLVBuffer DeviceID: %s.",
           LogSecret(deviceId).c_str());
  w.Text(18, deviceId);
  w.Int(19, account.cIdentityKind);
  w.Text(kTokenItem, account.strAccountTexts[1]);
  return w.Used();
}

int CAppStatusTransaction::EncodeHelloTLVBuffer(char* buffer) {
  ItemWriter w(buffer);
  w.Text(2, Account().strAccountTexts[0]);
  return w.Used();
}

int CAppStatusTransaction::EncodeLogOutTLVBuffer(char* buffer) {
  const LoginResult& account = Account();
  ItemWriter w(buffer);
  w.Text(2, account.strAccountTexts[0]);
  w.Int(3, static_cast<uint32_t>(account.nAccountValue));
  w.Int(19, account.cIdentityKind);
  return w.Used();
}

int CAppStatusTransaction::NotifyLogin() {
  AppLoginSvr::CNotifyLogin para;
  FillCommon(para);
  para.nM_shClinetInfoLen = static_cast<int16_t>(EncodeLoginTLVBuffer(para.szM_ucClinetDetailInfo));
  const int rc = SendToHeron(nullptr, kLoginMsgId, para);
  if (rc != 0) return rc;
  StopHelloTimer();
  const uint32_t interval = CNovaDataMgr::GetInstance()->m_svrConfig.dwHeronHelloInterval;
  m_unHelloTimerId = LMRunLoop::GetInstance()->AddTimer(interval, true, this);
  return RequestSayHello();
}

int CAppStatusTransaction::NotifyLogOut() {
  StopHelloTimer();
  AppLoginSvr::CNotifyLogOut para;
  FillCommon(para);
  para.nM_shClinetInfoLen = static_cast<int16_t>(EncodeLogOutTLVBuffer(para.szM_ucClinetDetailInfo));
  return SendToHeron(this, kLogOutMsgId, para);
}

int CAppStatusTransaction::SendHello(int32_t reserve, bool withGameInfo) {
  AppLoginSvr::CLookoutHello para;
  FillCommon(para);
  para.iM_iReserver = reserve;
  para.nM_shClinetInfoLen = static_cast<int16_t>(EncodeHelloTLVBuffer(para.szM_ucClinetDetailInfo));
  para.nM_shGameInfoLen = 0;
  if (withGameInfo) {
    int length = kInfoRoom;
    bool valid = false;
    if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
      valid = handler->GetAppStatusExtraBuffer(para.szM_ucGameInfo, &length);
    }
    // The game's length is trusted only within the block.
    if (valid && length >= 0 && length <= kInfoRoom) para.nM_shGameInfoLen = static_cast<int16_t>(length);
    NOVA_LOG(LOG_DEBUG, kAppStatusTransactionTag,
             "Carry game extra buffer in app status hello.len=%d,bValidGameExtraBuffer=%d", para.nM_shGameInfoLen,
             valid ? 1 : 0);
    NOVA_LOG(LOG_INFO, kAppStatusTransactionTag, "CAppStatusTransaction::RequestSayHello Call.");
  } else {
    NOVA_LOG(LOG_INFO, kAppStatusTransactionTag, "CAppStatusTransaction::RequestSyncSvrTime Call.");
  }
  return SendToHeron(this, kHelloMsgId, para);
}

int CAppStatusTransaction::RequestSayHello() { return SendHello(0, true); }

int CAppStatusTransaction::RequestSyncSvrTime() { return SendHello(1, false); }

void CAppStatusTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != 0 && timerId == m_unHelloTimerId) RequestSayHello();
}

}  // namespace NOVA
