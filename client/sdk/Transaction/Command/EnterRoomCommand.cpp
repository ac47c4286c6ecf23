// Route booking and game-server login requests of a room entry.
#include "sdk/Transaction/Command/EnterRoomCommand.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen/sdk/BookRouter/BookRouterPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "platform/ApnAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kTag = "NOVA::ENTERROOMDIRECT_LGO";
constexpr int kNickMax = 64;
constexpr int kOpenIdMax = 128;
constexpr int kHeadUrlMax = 256;
constexpr int kMacMax = 128;
constexpr int kAddressMax = 48;
constexpr uint16_t kTlvEntryValue = 10012;
constexpr uint16_t kTlvMac = 5;
constexpr uint16_t kTlvAddress = 7;
constexpr int kApnUnknown = 5;

// Copies at most max bytes of text into a byte field and returns the count.
template <size_t N>
int16_t CopyCut(char (&field)[N], const std::string& text, int max) {
  const int n = std::min<int>({static_cast<int>(text.size()), max, static_cast<int>(N)});
  if (n > 0) std::memcpy(field, text.data(), static_cast<size_t>(n));
  return static_cast<int16_t>(n);
}

template <class T>
void SetTlv(NOVAPARA::NOVATLV& tlv, uint16_t type, T& value) {
  char buffer[T::kMaxPackedSize + 1];
  uint32_t used = 0;
  if (value.pack(buffer, sizeof(buffer), &used, 1) != 0) return;
  tlv.setValue(type, buffer, static_cast<uint16_t>(used));
}

int CurrentNetworkType() {
  IApnAdapter* adapter = LMApnManager::GetInstance()->GetAdapter();
  return adapter ? adapter->GetApnType() : kApnUnknown;
}

}  // namespace

int CEnterRoomCommand::RequestBookRouter(IBaseTransaction* transaction, int monitorType) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  BookRouter::CReqBookRoutePara para;
  para.dwUin = data->m_loginResult.dwUin;
  para.dwTime = 0;
  para.wRouteType = 1;
  para.wRouteInfoLen = 4;
  para.wSvrType = 0;
  para.wSvrID = static_cast<uint16_t>(data->m_userInfo.nGameSvrId);

  CMsg msg;
  msg.m_stHead.shMsgID = kBookRouteMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_NOTIFY;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 1;
  msg.SetPara(&para);

  NOVA_LOG(LOG_EVENT, kTag, "RequestBookRouter Uin: %u, SvrId: %d.", para.dwUin,
           data->m_userInfo.nGameSvrId);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const int monitorId = BookRouteMonitorId(monitorType);
  const int timeout = static_cast<int>(data->m_svrConfig.dwGameProtocolTimeout);
  manager->StartMonitor(monitorType, monitorId, data->m_svrAddr.strGameSvrIp, timeout);
  const int ret = manager->SendMsg2Svr(SVR_KIND_GAMESVR, transaction, &msg, timeout, nullptr);
  if (ret != 0) {
    manager->ReportMonitorFormat(monitorType, monitorId, ret, "Request Send Failed", "A0=%d",
                                 data->m_userInfo.nGameSvrId);
  }
  return ret;
}

int CEnterRoomCommand::RequestLogin(IBaseTransaction* transaction, int monitorType) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const UserInfo& user = data->m_userInfo;
  const LoginResult& login = data->m_loginResult;

  NOVAPARA::CRequestLoginRZPara para;
  para.dwUin = login.dwUin;
  para.wSpare = 0;
  para.dwSpare = 0;
  para.iRoomID = user.nRoomId;

  NOVAPARA::TGameSvrUserInfo& info = para.stUserInfo;
  // The nick name goes with its terminator while it fits; a longer one is cut to 64 bytes.
  const std::string& nick = login.profile.strNickName;
  const std::string nickWithEnd(nick.c_str(), nick.size() + 1);
  info.nNickLen = CopyCut(info.szNick, nickWithEnd, kNickMax);
  info.chSpare = 0;
  info.chGender = static_cast<uint8_t>(login.profile.cSex);
  info.nAccountType = static_cast<uint16_t>(login.nAccountType);
  info.nClientType = static_cast<uint16_t>(user.dwClientType);
  info.llSpare = 0;
  info.nNetType = static_cast<uint16_t>(CurrentNetworkType());
  info.wSpare = 0;
  info.iExtNumber = static_cast<int32_t>(std::strtol(user.strChannelId.c_str(), nullptr, 10));
  info.dwClientVersion = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  info.nExt1Len = 0;
  info.nExt2Len = 0;
  info.nOpenIDLen = CopyCut(info.szOpenID, login.strAccountTexts[0], kOpenIdMax);
  info.nHeadUrlLen = CopyCut(info.szHeadUrl, login.profile.strAvatar, kHeadUrlMax);

  int count = kMaxLoginTlvs;
  AddLoginTlvs(count, para.astTLVs);
  para.nTLVNum = static_cast<int16_t>(count);

  CMsg msg;
  msg.m_stHead.shMsgID = kLoginMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 1;
  msg.SetPara(&para);

  NOVA_LOG(LOG_EVENT, kTag, "RequestLogin.");
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const int monitorId = LoginMonitorId(monitorType);
  const int timeout = static_cast<int>(data->m_svrConfig.dwGameProtocolTimeout);
  manager->StartMonitor(monitorType, monitorId, data->m_svrAddr.strGameSvrIp, timeout);
  // The login of an earlier attempt no longer waits for its reply.
  manager->RemovePendingMessagePacket(kLoginMsgId);
  const int ret = manager->SendMsg2Svr(SVR_KIND_GAMESVR, transaction, &msg, timeout, nullptr);
  if (ret != 0) {
    manager->ReportMonitorFormat(monitorType, monitorId, ret, "Requset Send Failed",
                                 "A1=%d&A2=%d", user.nGameSvrId, user.nRoomId);
  }
  return ret;
}

void CEnterRoomCommand::AddLoginTlvs(int& count, NOVAPARA::NOVATLV* tlvs) {
  if (tlvs == nullptr) {
    count = 0;
    return;
  }
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const CEnterRoomData& entry = data->m_enterRoom;
  if (count > 0) {
    NOVAPARA::TRoomEntryValue value;
    value.llEntryValue = (static_cast<uint64_t>(static_cast<uint32_t>(entry.nReqValue)) << 32) |
                         static_cast<uint32_t>(entry.nReqKind);
    SetTlv(tlvs[0], kTlvEntryValue, value);
  }
  if (count > 0) {
    NOVAPARA::TMacAddressInfo mac;
    mac.nMacLen = CopyCut(mac.szMac, LMDeviceInfo::GetInstance()->GetMacAddress(), kMacMax);
    SetTlv(tlvs[1], kTlvMac, mac);
  }
  if (count >= 2) {
    NOVAPARA::TTextPairInfo pair;
    const std::string& address = data->m_svrAddr.strGameSvrIp;
    pair.nText1Len = CopyCut(pair.szText1, address, kAddressMax);
    pair.wNumber1 = data->m_svrAddr.wGameSvrPort;
    pair.nText2Len = CopyCut(pair.szText2, address, kAddressMax);
    pair.wNumber2 = data->m_svrAddr.wGameSvrPort;
    SetTlv(tlvs[2], kTlvAddress, pair);
  }
  if (count >= 3) {
    count -= 3;
    entry.AppendTLVs(count, tlvs, kMaxLoginTlvs);
  }
}

}  // namespace NOVA
