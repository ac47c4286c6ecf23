// The game-server connection.
#include "sdk/Network/Svr/GameSvrConnect.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/Svr/WrapperMsgPara.h"
#include "sdk/Transaction/Interface/GameSvrHelloTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

// Connects to the game server named in the user data and works through its address list when
// attempts fail. ConnectGameSvr picks an address and starts the attempt; OnConnected and
// OnDisconnected pass failures to CheckAndReconnect, which marks the last address as tried and
// starts the next until the retry limit is reached, then tells the transaction manager. The two
// share m_strHost: the attempt writes it and the following retry reads it. Received packets go
// through OnRecvPacket, which opens wrapper messages and passes each carried message to Deliver.
constexpr const char* kGameSvrConnectTag = "NOVA::GAMESVRCONNET";
constexpr int kNoRoomEntry = 123070027;
constexpr int kNoGameSvrAddress = 123040014;
constexpr int kNotReconnected = 123040019;
constexpr int kForcedReconnect = 123040020;
constexpr size_t kMaxGameDiagnostic = 500;

int GameSvrRoomStatus() { return CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus; }

// The monitor's (type, id) of a connect attempt: during a room entry, or in the background.
void ReportIds(int* type, int* id) {
  // The room status is read at each call, so the start and the result of one attempt are each
  // filed under the status of their own moment.
  const bool entering = GameSvrRoomStatus() == ROOM_ENTERING;
  *type = entering ? 3000 : 7000;
  *id = entering ? 30002 : 70002;
}

// Both reports of a target server without address.
int ReportNoAddress(bool gotAddress) {
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  IMonitorTransaction* monitor = Transactions().Monitor();
  // The reports are optional: without a monitor the caller still gets the error code.
  if (monitor == nullptr) return kNoGameSvrAddress;
  char text[128];
  std::snprintf(text, sizeof text, "RoomStatus=%d&serverID=%d&bGot=%d", GameSvrRoomStatus(),
                data->m_userInfo.nGameSvrId, gotAddress ? 1 : 0);
  monitor->ReportMonitor(8000, 80002, 0, 0, kNoGameSvrAddress, "", text, "");
  std::string diagnostic = CGameSvrConfigParser::GetInstance()->GetDiagnosticString() + "&&" + "" + "&&" +
                           (Transactions().DownloadCfg() ? "DownloadCfg=ready" : "DownloadCfg=none");
  // The cut takes the end of the text, so a long parser string pushes out the DownloadCfg part
  // first.
  if (diagnostic.size() > kMaxGameDiagnostic) diagnostic.resize(kMaxGameDiagnostic);
  monitor->ReportMonitor(8000, 80004, 0, 0, kNoGameSvrAddress, "", diagnostic, "");
  return kNoGameSvrAddress;
}

}  // namespace

int CGameSvrConnect::RefreshCipherKey() {
  // Only the receive packet needs this refresh, because SendMsg reads strKey for each packet it
  // builds.
  RecvPacket().SetKey(CNovaDataMgr::GetInstance()->m_userInfo.strKey);
  return 0;
}

int CGameSvrConnect::SendMsg(CMsg* msg, bool withTicket) {
  // A message sent without a connection is refused rather than held, and no connect is started for
  // it.
  if (!IsConnected()) {
    NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "Not SendMsg msgId=%d", msg ? msg->m_stHead.shMsgID : -1);
    if (CTCPConnector* connector = GetConnector()) {
      NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "Fd=%d,Soccket Stats=%d", connector->GetSocket(), connector->GetState());
    }
    return SVR_CONNECT_NOT_ATTACHED;
  }
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  CCSPacket packet;
  packet.SetKey(data->m_userInfo.strKey);
  CSHeadInputs in;
  in.accountType = data->m_loginResult.nAccountType;
  in.roomStatus = data->m_userInfo.nRoomStatus;
  in.dialogId = data->m_loginResult.nDialogId;
  in.uin = data->m_loginResult.dwUin;
  in.ticket = reinterpret_cast<const char*>(data->m_loginResult.connKey);
  in.ticketLen = data->m_loginResult.nConnKeyLen;
  in.withTicket = withTicket;
  FillCSHead(packet.Head(), CS_CONN_GAMESVR, in);
  packet.SetMsg(msg);
  const int rc = SendPacket(&packet, false);
  NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "SendMsg eRet:%d. csHead.DialogID:%d,msgId=%d", rc,
           static_cast<int>(packet.Head().DialogID), msg ? msg->m_stHead.shMsgID : -1);
  return rc;
}

// Starts one attempt outside the retry count. If it cannot start, only the return value says so;
// OnGameSvrConnected is not called from here.
int CGameSvrConnect::ConnectSvr() { return ConnectGameSvr(true); }

int CGameSvrConnect::ReconnectSvr(bool force) {
  const bool connected = IsConnected();
  NOVA_LOG(LOG_INFO, kGameSvrConnectTag, "ReconnectSvr bForce(%d),RoomStatus(%d),IsConnected(%d).", force ? 1 : 0,
           GameSvrRoomStatus(), connected ? 1 : 0);
  // An open link is left alone unless the caller forces the reconnect. The result is then non-zero
  // although nothing failed.
  if (connected && !force) {
    NOVA_LOG(LOG_DEBUG, kGameSvrConnectTag, "No need ReconnectSvr");
    return kNotReconnected;
  }
  // Requests still waiting for a reply on the old link are failed before the new attempt closes
  // it. They get this code even when the link was already down and the call was not forced.
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_GAMESVR, kForcedReconnect);
  // Past the entering stage each call gets the full number of retries. During a room entry the
  // count is kept, so repeated calls draw on the same limit.
  if (GameSvrRoomStatus() > ROOM_ENTERING) m_nRetryCount = 0;
  return CheckAndReconnect(true);
}

int CGameSvrConnect::CheckAndReconnect(bool firstAttempt) {
  // Below ROOM_ENTERING there is no room to connect for, so the call ends without telling the
  // transaction manager and leaves the count as it is.
  if (GameSvrRoomStatus() < ROOM_ENTERING) return kNoRoomEntry;
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int maximum = static_cast<int>(data->m_svrConfig.dwHeronRetryCount);
  NOVA_LOG(LOG_DEBUG, kGameSvrConnectTag, "CheckAndReconnect retry(%d / %d)", m_nRetryCount, maximum);
  CGameSvrConfigParser* list = CGameSvrConfigParser::GetInstance();
  const int16_t serverId = data->m_userInfo.nGameSvrId;
  int rc = SVR_RETRIES_USED_UP;
  // With a limit of 3, attempts run at counts 0, 1 and 2. The next call finds 3, skips the block
  // and gives up with SVR_RETRIES_USED_UP.
  if (m_nRetryCount < maximum) {
    // This has to come before ConnectGameSvr, which overwrites m_strHost with the next address. A
    // first attempt skips it because ConnectGameSvr then clears the marks anyway.
    if (!firstAttempt) list->SetGameSvrIPTried(serverId, m_strHost);
    // Announced at count 0 only, so a series of retries gives one notice.
    if (m_nRetryCount == 0) CTransactionManager::GetInstance()->OnSvrReconnecting(SVR_KIND_GAMESVR);
    rc = ConnectGameSvr(firstAttempt);
    ++m_nRetryCount;
    // A started attempt reports its result later through OnConnected. One that cannot start is not
    // followed by another address: it falls through to giving up, even with retries left.
    if (rc == 0) return 0;
  }
  NOVA_LOG(LOG_DEBUG, kGameSvrConnectTag, "GameSvrConnect Failed eRet = %d.", rc);
  // Giving up clears the tried marks of this server and the count, so a later series can use the
  // whole list again.
  list->ResetGameSvrIPTried(serverId);
  CTransactionManager::GetInstance()->OnGameSvrConnected(rc);
  m_nRetryCount = 0;
  return rc;
}

int CGameSvrConnect::ConnectGameSvr(bool firstAttempt) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int16_t serverId = data->m_userInfo.nGameSvrId;
  NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "ConnectGameSvr ServerId is %d.", serverId);
  // No target server is set. The report carries bGot=1 here and bGot=0 when the address lookup
  // fails, which tells the two cases apart. This return comes before Close, so an existing link
  // stays open.
  if (serverId == -1) return ReportNoAddress(true);
  Close();
  CGameSvrConfigParser* list = CGameSvrConfigParser::GetInstance();
  if (firstAttempt) {
    // A first attempt clears the marks of all configured servers, not just the target, so that no
    // mark from an earlier series hides an address.
    for (const auto& server : data->m_svrConfig.gameSvrs) list->ResetGameSvrIPTried(server.first);
  }
  uint8_t fromVireo = 0;
  uint16_t port = 0;
  // The old link is already closed at this point, so a failed lookup leaves the connection down.
  if (!list->GetGameSvrAddress(m_strHost, port, fromVireo)) return ReportNoAddress(false);
  m_ushPort = port;
  m_bFromVireo = fromVireo != 0;

  // The shared address record is filled before the connect starts, because OnConnected takes the
  // source and note for its report from it.
  SvrAddrInfo& current = data->m_svrAddr;
  current.strGameSvrIp = m_strHost;
  current.wGameSvrPort = m_ushPort;
  current.cGameConnectSource = fromVireo;
  current.strGameConnectNote = data->m_vireoData.GetGameSvrCountQuery(serverId);
  const CTCPConnector* connector = GetConnector();
  NOVA_LOG(LOG_EVENT, kGameSvrConnectTag,
           "ConnectGameSvr IP is : %s, PORT is : %d.cutrrent TCP status = %d,m_bFromVireo=%d", m_strHost.c_str(),
           m_ushPort, connector ? connector->GetState() : -1, m_bFromVireo ? 1 : 0);

  int type = 0;
  int id = 0;
  ReportIds(&type, &id);
  const int timeoutMs = static_cast<int>(data->m_svrConfig.dwGameTimeout);
  return ConnectMonitored(type, id, m_strHost, m_ushPort, timeoutMs,
                          static_cast<int>(data->m_svrConfig.dwConnectInterval));
}

void CGameSvrConnect::OnConnected(int errorCode) {
  NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "GameSvr OnConnected errorCode : %d.", errorCode);
  const SvrAddrInfo& current = CNovaDataMgr::GetInstance()->m_svrAddr;
  int type = 0;
  int id = 0;
  ReportIds(&type, &id);
  // The report must precede CheckAndReconnect: a retry overwrites the address record and raises
  // the count, and the report would then describe the next attempt instead of this one.
  ReportConnectResult(type, id, errorCode, current.cGameConnectSource, m_nRetryCount, current.strGameConnectNote);
  if (errorCode != 0) {
    CheckAndReconnect(false);
    return;
  }
  // Success leaves m_nRetryCount as it is. Later drops go on using the same limit until
  // ResetRetryCount, a ReconnectSvr past ROOM_ENTERING or giving up sets it to 0.
  CTransactionManager::GetInstance()->OnGameSvrConnected(0);
}

void CGameSvrConnect::OnDisconnected(int errorCode) {
  NOVA_LOG(LOG_DEBUG, kGameSvrConnectTag, "CGameSvrConnect::OnDisconnected eErrorCode=%d", errorCode);
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_GAMESVR, errorCode);
  // After the room has been left this does nothing, since CheckAndReconnect returns for a status
  // below ROOM_ENTERING. Otherwise the dropped address is marked as tried and another is looked
  // up.
  CheckAndReconnect(false);
}

void CGameSvrConnect::Deliver(int result, CMsg* msg) {
  // The hello transaction sees a timeout reply first but does not consume it; the transaction
  // manager receives it as well.
  if (msg->m_stHead.shMsgType == MSG_TYPE_TIMEOUT_REPLY) {
    if (IGameSvrHelloTransaction* hello = Transactions().GameSvrHello()) {
      hello->OnGameSvrRecvMsg(result, msg);
    }
  }
  CTransactionManager::GetInstance()->OnSvrRecvMsg(SVR_KIND_GAMESVR, result, msg);
}

void CGameSvrConnect::OnRecvPacket(int result, CCSPacket* packet) {
  if (packet == nullptr || packet->GetMsg() == nullptr) return;
  CMsg* msg = static_cast<CMsg*>(packet->GetMsg());
  NOVA_LOG(LOG_DEBUG, kGameSvrConnectTag, "OnRecvPacket MsgID:%u. ret:%d", static_cast<unsigned>(msg->m_stHead.shMsgID),
           result);
  // The wrapper can be read only from a body kept as raw bytes. The cast gives null for any other
  // body type and also when there is no body.
  const auto* raw = dynamic_cast<const CUnknowMsgPara*>(msg->GetPara());
  // Ordinary messages, failed results and wrapper messages without a raw body are passed on
  // unopened with the result they came with.
  if (msg->m_stHead.shMsgID != CWrapperMsgPara::kMsgId || result != 0 || raw == nullptr) {
    Deliver(result, msg);
    return;
  }
  CWrapperMsgPara wrapper;
  const int unpacked = wrapper.Unpack(raw->GetData(), raw->GetLength());
  NOVA_LOG(LOG_INFO, kGameSvrConnectTag, "OnRecvPacket WRAPPER MsgNum: %d.", static_cast<int>(wrapper.GetCount()));
  if (unpacked != 0) {
    // A body the wrapper cannot read goes on as it came, with the reason.
    Deliver(unpacked, msg);
    return;
  }
  // One message object serves all entries, so the pointer given to Deliver shows its entry only
  // until the next Unpack.
  CMsg carried;
  int index = 0;
  // The link the wrapper came on: once a receiver closes or reopens the connection, the
  // messages still carried belong to a link the client is done with.
  const CTCPConnector* connector = GetConnector();
  // State and descriptor are both kept because the system may give a new socket the number of the
  // one just closed, so an equal descriptor alone does not prove the same link.
  const int state = connector ? connector->GetState() : -1;
  const int fd = connector ? connector->GetSocket() : -1;
  for (const CWrapperMsgPara::Entry& entry : wrapper.Entries()) {
    // Checked before each entry, since Deliver runs receivers that may close the link. If the
    // first of three messages leads to a close, the second and third are dropped.
    if (connector && (connector->GetState() != state || connector->GetSocket() != fd)) break;
    // An entry that fails to unpack is still delivered with its error code, and the loop goes on
    // to the next one.
    const int rc = carried.Unpack(entry.data, entry.length);
    // The count moves outside the record: a record that does not pass evaluates nothing.
    NOVA_LOG(LOG_EVENT, kGameSvrConnectTag, "(%d)WRAPPER Decode Ret:%d. ", index, rc);
    ++index;
    Deliver(rc, &carried);
  }
}

}  // namespace NOVA
