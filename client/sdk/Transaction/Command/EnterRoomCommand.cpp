// Route booking and game-server login requests of a room entry.
#include "sdk/Transaction/Command/EnterRoomCommand.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen/sdk/BookRouter/BookRouterPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "gen/sdk/UnlockSvr/UnlockMsgPara.h"
#include "platform/ApnAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kEnterRoomCommandTag = "NOVA::ENTERROOMDIRECT_LGO";
constexpr int kNickMax = 64;
constexpr int kOpenIdMax = 128;
constexpr int kHeadUrlMax = 256;
constexpr int kMacMax = 128;
constexpr int kAddressMax = 48;
constexpr uint16_t kTlvEntryValue = 10012;
constexpr uint16_t kTlvMac = 5;
constexpr uint16_t kTlvAddress = 7;
constexpr int kEnterRoomApnUnknown = 5;
constexpr const char* kLoginTag = "NOVA::ENTERROOM_LGO";
constexpr int kLoginFailed = 123070024;
constexpr int kBadArgument = 123070025;
constexpr int kPlayerLocked = 123070033;
constexpr uint16_t kTlvPlayerState = 10001;
constexpr uint16_t kTlvLockInfo = 10009;
// Bytes of the login answer up to and including its dialog id, without the result text: the
// length field, the result id, the text's length and the six values before the dialog id.
constexpr int kLoginFixedToDialog = 2 + 4 + 2 + 4 + 2 + 4 + 4 + 4 + 4;

// True when the raw answer holds the dialog id; the family's short-body rule would read a
// cut answer as result 0 with no dialog.
bool ReachesDialogId(const char* data, int length) {
  if (data == nullptr || length < 8) return false;
  const int textLen = static_cast<int16_t>((static_cast<uint8_t>(data[6]) << 8) | static_cast<uint8_t>(data[7]));
  if (textLen < 0 || textLen > 512) return false;
  return length >= kLoginFixedToDialog + textLen;
}

// Copies at most max bytes of text into a byte field and returns the count.
template <size_t N>
int16_t CopyRoomFieldCut(char (&field)[N], const std::string& text, int max) {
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

// The head of a room-entry message (the second flag byte names its family) and its para,
// which the message only borrows.
void AddressRoomMsg(CMsg& msg, uint16_t msgId, uint16_t type, uint8_t family, CMsgPara* para) {
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = type;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = family;
  msg.SetPara(para);
}

int CurrentNetworkType() {
  IApnAdapter* adapter = LMApnManager::GetInstance()->GetAdapter();
  return adapter ? adapter->GetApnType() : kEnterRoomApnUnknown;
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
  AddressRoomMsg(msg, kBookRouteMsgId, MSG_TYPE_NOTIFY, 1, &para);

  NOVA_LOG(LOG_EVENT, kEnterRoomCommandTag, "RequestBookRouter Uin: %u, SvrId: %d.", para.dwUin,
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
  info.nNickLen = CopyRoomFieldCut(info.szNick, nickWithEnd, kNickMax);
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
  info.nOpenIDLen = CopyRoomFieldCut(info.szOpenID, login.strAccountTexts[0], kOpenIdMax);
  info.nHeadUrlLen = CopyRoomFieldCut(info.szHeadUrl, login.profile.strAvatar, kHeadUrlMax);

  int count = kMaxLoginTlvs;
  AddLoginTlvs(count, para.astTLVs);
  para.nTLVNum = static_cast<int16_t>(count);

  CMsg msg;
  AddressRoomMsg(msg, kLoginMsgId, MSG_TYPE_REQUEST, 1, &para);

  NOVA_LOG(LOG_EVENT, kEnterRoomCommandTag, "RequestLogin.");
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const int monitorId = LoginMonitorId(monitorType);
  const int timeout = static_cast<int>(data->m_svrConfig.dwGameProtocolTimeout);
  manager->StartMonitor(monitorType, monitorId, data->m_svrAddr.strGameSvrIp, timeout);
  // The login of an earlier attempt no longer waits for its reply.
  manager->RemovePendingMessagePacket(kLoginMsgId);
  const int ret = manager->SendMsg2Svr(SVR_KIND_GAMESVR, transaction, &msg, timeout, nullptr);
  if (ret != 0) {
    manager->ReportMonitorFormat(monitorType, monitorId, ret, "Requset Send Failed", "A1=%d&A2=%d", user.nGameSvrId,
                                 user.nRoomId);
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
    value.llEntryValue =
        (static_cast<uint64_t>(static_cast<uint32_t>(entry.nReqValue)) << 32) | static_cast<uint32_t>(entry.nReqKind);
    SetTlv(tlvs[0], kTlvEntryValue, value);
  }
  if (count > 0) {
    NOVAPARA::TMacAddressInfo mac;
    mac.nMacLen = CopyRoomFieldCut(mac.szMac, LMDeviceInfo::GetInstance()->GetMacAddress(), kMacMax);
    SetTlv(tlvs[1], kTlvMac, mac);
  }
  if (count >= 2) {
    NOVAPARA::TTextPairInfo pair;
    const std::string& address = data->m_svrAddr.strGameSvrIp;
    pair.nText1Len = CopyRoomFieldCut(pair.szText1, address, kAddressMax);
    pair.wNumber1 = data->m_svrAddr.wGameSvrPort;
    pair.nText2Len = CopyRoomFieldCut(pair.szText2, address, kAddressMax);
    pair.wNumber2 = data->m_svrAddr.wGameSvrPort;
    SetTlv(tlvs[2], kTlvAddress, pair);
  }
  if (count >= 3) {
    count -= 3;
    entry.AppendTLVs(count, tlvs, kMaxLoginTlvs);
  }
}

int CEnterRoomCommand::SendGatewayPreamble(int monitorType) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int serverId = data->m_userInfo.nGameSvrId;
  const std::string& host = data->m_svrConfig.strGameGatewayHost;
  const unsigned port = data->m_svrConfig.wGameGatewayPort;
  char text[kPreambleBufSize];
  const int length = std::snprintf(text, sizeof text, "zpx_l7_forward\r\nHost: gamesvrid%d.%s:%d\r\n\r\n", serverId,
                                   host.c_str(), port);
  const int monitorId = monitorType == 3000 ? 30003 : 70004;
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(monitorType, monitorId, "", -1);
  int ret = kBadArgument;
  // A line break or another control character would add lines of the server list's choosing
  // to the gateway's text, and a cut text would name another host: nothing goes out then.
  const bool plainHost = std::none_of(host.begin(), host.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  if (!plainHost) {
    NOVA_LOG(LOG_ERROR, kLoginTag, "Gateway host holds a control character: nothing sent.");
  } else if (length > 0 && length < static_cast<int>(sizeof text)) {
    auto* game = static_cast<CTcpSvrConnect*>(CNOVANetManager::GetInstance()->GetSvrConnect(SVR_KIND_GAMESVR));
    ret = game ? game->SendData(text, length) : SVR_CONNECT_NO_CONNECTOR;
  } else {
    NOVA_LOG(LOG_ERROR, kLoginTag, "Gateway host too long: %zu bytes.", host.size());
  }
  manager->ReportMonitorFormat(monitorType, monitorId, ret, "", "A0=zpx_l7_forward Host: gamesvrid%d.%.200s:%d",
                               serverId, host.c_str(), port);
  return ret;
}

int CEnterRoomCommand::DecodeAndSaveRspLogin(int monitorType, int errorCode, CMsg* msg, CMsgPara* answer) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  UserInfo& user = data->m_userInfo;
  const int monitorId = LoginMonitorId(monitorType);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (errorCode != 0) {
    manager->ReportMonitorFormat(monitorType, monitorId, errorCode, "Protocol Rsp Err", "A1=%d&A2=%d", user.nGameSvrId,
                                 user.nRoomId);
    return errorCode;
  }
  std::unique_ptr<NOVAPARA::CResponseLoginRZPara> owned;
  auto* reply = dynamic_cast<NOVAPARA::CResponseLoginRZPara*>(answer);
  bool complete = reply != nullptr;
  if (reply == nullptr) {
    owned = std::make_unique<NOVAPARA::CResponseLoginRZPara>();
    reply = owned.get();
    const auto* raw = msg ? dynamic_cast<const CUnknowMsgPara*>(msg->GetPara()) : nullptr;
    complete = raw != nullptr && ReachesDialogId(raw->GetData(), raw->GetLength()) &&
               reply->Unpack(raw->GetData(), raw->GetLength()) == 0;
  }
  NOVA_LOG(LOG_EVENT, kLoginTag, "DecodeAndSaveRspLogin resultID: %ld.", static_cast<long>(reply->iResultID));

  CEnterRoomData& entry = data->m_enterRoom;
  const int tlvCount = std::max(0, std::min<int>(reply->nTLVNum, CEnterRoomData::kMaxTLV));
  const auto findTlv = [&](uint16_t type) -> const NOVAPARA::NOVATLV* {
    for (int i = 0; i < tlvCount; ++i) {
      if (reply->astTLVs[i].type() == type) return &reply->astTLVs[i];
    }
    return nullptr;
  };
  int result = kLoginFailed;
  const char* text = "Protocol Rsp Err";
  int lockRoom = -1;
  if (!complete) {
    NOVA_LOG(LOG_ERROR, kLoginTag, "Login answer ends before its dialog id.");
  } else if (reply->iResultID == 0) {
    result = 0;
    text = "Protocol Rsp Success";
    data->m_loginResult.nDialogId = static_cast<int32_t>(reply->dwDialogID);
    if (const NOVAPARA::NOVATLV* tlv = findTlv(kTlvPlayerState)) {
      NOVAPARA::TGameSvrPlayerState state;
      uint32_t used = 0;
      if (state.unpack(tlv->value(), tlv->length(), &used, 1) == 0) user.nTableId = state.nTableID;
    }
    entry.bLocked = 0;
    user.nRoomValue1 = user.nGameSvrId;  // the current server and room
    user.nRoomValue2 = user.nRoomId;
  } else if (reply->iResultID == 10509 || reply->iResultID == 10516) {
    const NOVAPARA::NOVATLV* tlv = findTlv(kTlvLockInfo);
    NOVAPARA::TGameSvrLockInfo lock;
    uint32_t used = 0;
    if (tlv != nullptr && lock.unpack(tlv->value(), tlv->length(), &used, 1) == 0) {
      entry.bLocked = 1;
      entry.LockedType = lock.nLockType;
      entry.LockedSvrId = lock.nLockSvrID;
      entry.LockedRommId = lock.nLockRoomID;
      lockRoom = lock.nLockSvrID;  // the second lock value
      result = kPlayerLocked;
    }
  }
  manager->ReportMonitorFormat(monitorType, monitorId, result, text, "A0=%d&A1=%d&A2=%d&A3=%d",
                               static_cast<int>(reply->iResultID), user.nGameSvrId, user.nRoomId, lockRoom);
  return result;
}

int CEnterRoomCommand::StartGameSvrLogin(IBaseTransaction* requester, int monitorType) {
  // The login answer gives the new one; until then nothing carries a stale dialog.
  CNovaDataMgr::GetInstance()->m_loginResult.nDialogId = -1;
  int ret = SendGatewayPreamble(monitorType);
  if (ret != 0) return ret;
  ret = RequestBookRouter(requester, monitorType);
  if (ret != 0) return ret;
  return RequestLogin(requester, monitorType);
}

int CEnterRoomCommand::RequestUnlock(IBaseTransaction* requester) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const CEnterRoomData& entry = data->m_enterRoom;
  UnlockSvr::CReqUnlock para;
  std::memset(para.szTransparent, 0, sizeof para.szTransparent);
  para.dwUin = data->m_loginResult.dwUin;
  para.nGameID = static_cast<int16_t>(data->m_userInfo.wGameId);
  para.nLockType = entry.LockedType;
  para.nLockSvrID = entry.LockedSvrId;
  para.nLockRoomID = entry.LockedRommId;

  CMsg msg;
  AddressRoomMsg(msg, kUnlockMsgId, MSG_TYPE_REQUEST, 63, &para);
  NOVA_LOG(LOG_EVENT, kEnterRoomCommandTag, "RequestUnlock LockedType: %d, LockedSvrId: %d, LockedRommId: %d.",
           para.nLockType, para.nLockSvrID, para.nLockRoomID);
  return CTransactionManager::GetInstance()->SendMsg2Heron(requester, &msg, 0, nullptr, false);
}

void CEnterRoomCommand::SaveEntryData(int16_t count, NOVAPARA::NOVATLV* const* extras, uint32_t entryValue,
                                      uint32_t entryParameter) {
  CEnterRoomData& entry = CNovaDataMgr::GetInstance()->m_enterRoom;
  entry.nReqKind = static_cast<int32_t>(entryValue | kEntryValueFlag);
  entry.nReqValue = static_cast<int32_t>(entryParameter);
  std::array<NOVAPARA::NOVATLV, CEnterRoomData::kMaxTLV> kept;
  int n = 0;
  const int given = extras ? std::min<int>(count, CEnterRoomData::kMaxTLV) : 0;
  for (int i = 0; i < given; ++i) {
    if (extras[i] != nullptr) kept[static_cast<size_t>(n++)] = *extras[i];
  }
  entry.SetTLVs(n, kept.data());
}

void CEnterRoomCommand::OnRspBookRouter(int monitorType, int errorCode, CMsg* msg) {
  const auto* reply = msg ? dynamic_cast<const BookRouter::CRspBookPara*>(msg->GetPara()) : nullptr;
  const int result = reply ? reply->iResultID : -1;
  CTransactionManager::GetInstance()->ReportMonitorFormat(monitorType, BookRouteMonitorId(monitorType), errorCode, "",
                                                          "A0=%d&A1=%d",
                                                          CNovaDataMgr::GetInstance()->m_userInfo.nGameSvrId, result);
}

std::unique_ptr<CMsgPara> CEnterRoomCommand::CreateMsgPara(uint16_t msgId) {
  switch (msgId) {
    case kUnlockMsgId: return std::make_unique<UnlockSvr::CRspUnlock>();
    case kBookRouteMsgId: return std::make_unique<BookRouter::CRspBookPara>();
    case kLoginMsgId: return std::make_unique<CUnknowMsgPara>();
    default: return nullptr;
  }
}

}  // namespace NOVA
