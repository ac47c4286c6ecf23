// The SDK logout.
#include "sdk/Transaction/OtherTransaction/LogoutTransaction.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/GameSvrTransaction/LeaveRoomTransaction.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/OtherTransaction/MissionLogoutTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {

constexpr const char* kLogoutTransactionTag = "NOVA::LOGOUT_LOG";
// The login's client and the game side's CGI client; the upload client keeps its work.
constexpr int kCancelledClients[] = {0, 1};

}  // namespace

void CLogoutTransaction::LeaveRoom() {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  if (data->m_userInfo.nRoomStatus != ROOM_ENTERING) {
    // Also outside a room: the game server hears of the logout, without a wait, and a closed
    // link simply drops the request.
    CLeaveRoomTransaction::GetInstance()->ForceLeaveRoom();
    return;
  }
  // A quick entry keeps its scene; a direct one has none.
  if (data->m_userInfo.dwSceneId != 0) {
    if (IEnterRoomByQuickTransaction* quick = Transactions().EnterRoomByQuick()) {
      quick->CancelEnterRoom(kCancelledByLogout);
    }
  } else if (IEnterRoomDirectTransaction* direct = Transactions().EnterRoomDirect()) {
    direct->CancelEnterRoom(kCancelledByLogout);
  }
}

void CLogoutTransaction::LeaveDirectory() {
  const int stage = CNovaDataMgr::GetInstance()->m_userInfo.nLoginStage;
  if (stage == HALL_LOGGED_IN) {
    if (IAppStatusTransaction* status = Transactions().AppStatus()) status->NotifyLogOut();
    CMissionLogoutTransaction::GetInstance()->MissionLogout();
    CTransactionManager::GetInstance()->CloseHeronSvr();
  } else if (stage == HALL_LOGGING_IN) {
    if (ILoginTransaction* login = Transactions().Login()) login->CancelLogin(kCancelledByLogout);
  }
}

int CLogoutTransaction::Logout(bool stopReportService) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  NOVA_LOG(LOG_EVENT, kLogoutTransactionTag, "Logout RoomStatus=%d, HallStatus=%d, flag=%d",
           data->m_userInfo.nRoomStatus, data->m_userInfo.nLoginStage, stopReportService ? 1 : 0);
  LeaveRoom();
  LeaveDirectory();
  // The SDK's shut-down logs out as well; what it no longer has holds nothing to cancel.
  if (CCurlHttpManager* http = CCurlHttpManager::PeekInstance()) {
    for (int index : kCancelledClients) {
      if (ICurlHttpClient* client = http->GetClient(index)) client->CancelPendingRequests();
    }
  }
  // No platform network adapter exists on this platform to be told.
  data->m_userInfo.nLoginStage = HALL_LOGGED_OUT;
  data->m_userInfo.dwClientType = static_cast<uint32_t>(LMDeviceInfo::GetInstance()->GetClientType());
  data->m_loginResult.Reset();
  if (IBatchReportSnsTransaction* batch = Transactions().BatchReportSns()) batch->AfterLogOut();
  // The session's cipher key goes with the session: from the store and from both links.
  data->m_userInfo.strKey.assign(data->m_userInfo.strKey.size(), '\0');
  data->m_userInfo.strKey.clear();
  if (CNOVANetManager* net = CNOVANetManager::PeekInstance()) {
    for (int kind : {SVR_KIND_HERON, SVR_KIND_GAMESVR}) {
      if (ISvrConnect* connect = net->GetSvrConnect(kind)) {
        connect->ClearPendingMsgs();
        connect->RefreshCipherKey();
      }
    }
  }
  if (stopReportService) {
    if (IReportService* report = Transactions().ReportService()) report->ClearUserInfo();
  }
  return 0;
}

}  // namespace NOVA
