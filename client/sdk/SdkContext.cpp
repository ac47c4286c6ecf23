// The SDK context: the order its objects are made in and the workers its shut-down stops.
#include "sdk/SdkContext.h"

#include <memory>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMConsole.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMDeviceEventManager.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/CurlHttp/CurlHttpClient.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/DownloadMgr/DownloadMgr.h"
#include "sdk/Network/Socket/DNSCache.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/GameSvrTransaction/ChatTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/GamesvrActiveTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrHelloTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrInfoTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrNotifyEventTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/LeaveRoomTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/QuickSvrTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/LoginTransaction/LoginTransaction.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"
#include "sdk/Transaction/OtherTransaction/CgiTransaction.h"
#include "sdk/Transaction/OtherTransaction/DailyRewardMissionTransaction.h"
#include "sdk/Transaction/OtherTransaction/FeedBackTransaction.h"
#include "sdk/Transaction/OtherTransaction/AppStatusTransaction.h"
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"
#include "sdk/Transaction/OtherTransaction/DeviceEventTransaction.h"
#include "sdk/Transaction/OtherTransaction/DiagnosisTransaction.h"
#include "sdk/Transaction/OtherTransaction/DownloadCfgTransaction.h"
#include "sdk/Transaction/OtherTransaction/NotifyClientCommandTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/OtherTransaction/MissionLoginTransaction.h"
#include "sdk/Transaction/OtherTransaction/LogoutTransaction.h"
#include "sdk/Transaction/OtherTransaction/MissionLogoutTransaction.h"
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"
#include "sdk/Transaction/OtherTransaction/ResDownloadTransaction.h"
#include "sdk/Transaction/OtherTransaction/VersionUpdateTransaction.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/OtherTransaction/SceneOnlineTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

template <class T>
constexpr ContextObject SdkObject(const char* name) {
  return ContextObject{name, [] { return NOVASingleton<T>::GetInstance() != nullptr; },
                       &NOVASingleton<T>::DestroyInstance, [] { return NOVASingleton<T>::PeekInstance() != nullptr; }};
}

// The HTTP manager with its three libcurl clients; the service's stop joins their workers.
bool MakeHttpManager() {
  CCurlHttpManager* http = CCurlHttpManager::GetInstance();
  if (http == nullptr) return false;
  for (int i = 0; i < CCurlHttpManager::kClientCount; ++i) {
    if (http->GetClient(i) == nullptr) http->SetClient(i, std::make_unique<CCurlHttpClient>(http));
  }
  return true;
}

// Each constructor uses only objects above it (the adapter factory, the run loop that keeps
// timers, the data store that publishes the log configuration, the logger, the transaction
// manager the report transaction registers with), and each destructor only objects above it,
// so deleting from the bottom up never reaches a deleted object.
const ContextObject kObjects[] = {
    SdkObject<LMAdapterFactory>("LMAdapterFactory"),
    SdkObject<LMDeviceInfo>("LMDeviceInfo"),
    SdkObject<INIConfig>("INIConfig"),
    SdkObject<LMRunLoop>("LMRunLoop"),
    SdkObject<CNovaDataMgr>("CNovaDataMgr"),
    SdkObject<LMConsole>("LMConsole"),  // the logger mirrors every record to it
    SdkObject<LMLoggerService>("LMLoggerService"),
    SdkObject<LMApnManager>("LMApnManager"),
    SdkObject<LMDeviceEventManager>("LMDeviceEventManager"),
    SdkObject<CIPChoiceMgr>("CIPChoiceMgr"),
    ContextObject{"CCurlHttpManager", &MakeHttpManager, &NOVASingleton<CCurlHttpManager>::DestroyInstance,
                  [] { return NOVASingleton<CCurlHttpManager>::PeekInstance() != nullptr; }},
    SdkObject<CDownloadMgr>("CDownloadMgr"),
    SdkObject<CDNSCache>("CDNSCache"),
    SdkObject<CNOVANetManager>("CNOVANetManager"),
    SdkObject<CMsgParaCenter>("CMsgParaCenter"),
    SdkObject<CGameSvrConfigParser>("CGameSvrConfigParser"),
    SdkObject<CHeronSvrConfigParser>("CHeronSvrConfigParser"),
    SdkObject<CVireoConfigParser>("CVireoConfigParser"),
    SdkObject<CTransactionManager>("CTransactionManager"),
    SdkObject<CNetTransaction>("CNetTransaction"),
    SdkObject<CMonitorTransaction>("CMonitorTransaction"),
    SdkObject<CPlatRealNameStateCommand>("CPlatRealNameStateCommand"),
    SdkObject<CLookoutEyeTransaction>("CLookoutEyeTransaction"),
    SdkObject<CSoMsgTransaction>("CSoMsgTransaction"),
    SdkObject<CChatTransaction>("CChatTransaction"),
    SdkObject<CGameSvrNotifyEventTransaction>("CGameSvrNotifyEventTransaction"),
    SdkObject<CLeaveRoomTransaction>("CLeaveRoomTransaction"),
    SdkObject<CTransparentMsgTransaction>("CTransparentMsgTransaction"),
    SdkObject<CQuickSvrTransaction>("CQuickSvrTransaction"),
    SdkObject<CEnterRoomByQuickTransaction>("CEnterRoomByQuickTransaction"),
    SdkObject<CEnterRoomDirectTransaction>("CEnterRoomDirectTransaction"),
    SdkObject<CGamesvrActiveTransaction>("CGamesvrActiveTransaction"),
    SdkObject<CCgiTransaction>("CCgiTransaction"),
    SdkObject<CFeedBackTransaction>("CFeedBackTransaction"),
    SdkObject<CDailyRewardMissionTransaction>("CDailyRewardMissionTransaction"),
    SdkObject<CResDownloadTransaction>("CResDownloadTransaction"),
    SdkObject<CVersionUpdateTransaction>("CVersionUpdateTransaction"),
    SdkObject<CSvrRSSITransaction>("CSvrRSSITransaction"),
    SdkObject<CGameSvrHelloTransaction>("CGameSvrHelloTransaction"),
    SdkObject<CGameSvrInfoTransaction>("CGameSvrInfoTransaction"),
    SdkObject<CSceneOnlineTransaction>("CSceneOnlineTransaction"),
    SdkObject<CMissionLoginTransaction>("CMissionLoginTransaction"),
    SdkObject<CMissionLogoutTransaction>("CMissionLogoutTransaction"),
    SdkObject<CLogoutTransaction>("CLogoutTransaction"),
    SdkObject<CReconnectRoomTransaction>("CReconnectRoomTransaction"),
    SdkObject<CFetchSelfInfoTransaction>("CFetchSelfInfoTransaction"),
    SdkObject<CLoginTransaction>("CLoginTransaction"),
    SdkObject<CAppStatusTransaction>("CAppStatusTransaction"),
    SdkObject<SvrInfoSyncTracsaction>("SvrInfoSyncTracsaction"),
    SdkObject<BatchReportSnsTransaction>("BatchReportSnsTransaction"),
    SdkObject<CDownloadCfgTransaction>("CDownloadCfgTransaction"),
    SdkObject<CNotifyClientCommandTransaction>("CNotifyClientCommandTransaction"),
    SdkObject<CDeviceEventTransaction>("CDeviceEventTransaction"),
    SdkObject<CDiagnosisTransaction>("CDiagnosisTransaction"),
    SdkObject<NOVAService>("NOVAService"),
};

// The workers use the objects; the logger's writer goes last so the others' records reach it.
void StopSdkWorkers() {
  NOVAService::StopWorkers();
  if (LMLoggerService* logger = LMLoggerService::PeekInstance()) logger->StopWriter();
}

}  // namespace

CObjectGate& SdkGate() {
  // Never deleted: late callers come at exit.
  static CObjectGate* gate = new CObjectGate("SDK", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  return *gate;
}

bool SdkContextMayCreate(const std::type_info& type) { return SdkGate().MayCreate(type); }

CSdkContext::CSdkContext() : CObjectContext(SdkGate(), &StopSdkWorkers) {}

}  // namespace NOVA
