// The installed transaction provider.
#include "sdk/Transaction/TransactionProvider.h"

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
#include "sdk/LMDeviceEventManager.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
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
#include "sdk/Transaction/OtherTransaction/LogoutTransaction.h"
#include "sdk/Transaction/OtherTransaction/MissionLoginTransaction.h"
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"
#include "sdk/Transaction/OtherTransaction/ResDownloadTransaction.h"
#include "sdk/Transaction/OtherTransaction/SceneOnlineTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"
#include "sdk/Transaction/OtherTransaction/TransparentMsgTransaction.h"
#include "sdk/Transaction/OtherTransaction/VersionUpdateTransaction.h"

namespace NOVA {

namespace {

// Resolves which provider the SDK asks for its transactions and supplies the default answer to
// each request. Transactions() returns the installed provider or, when that pointer is null, one
// shared instance of the base class. The base class is concrete: its virtual methods hand out the
// singletons of the concrete transaction classes as interface pointers. A provider that derives
// from it therefore replaces just the methods it overrides and inherits the rest. The installed
// pointer is the state that Transactions() and SetTransactionProvider() share, and no lock guards
// it. The fallback instance is built on first use.
ITransactionProvider& EmptyProvider() {
  static ITransactionProvider empty;
  return empty;
}

// Not owned, so whoever installs a provider must keep it alive until it is replaced or set back to
// null. The null initial value is set before any constructor of a global runs, so Transactions()
// already works at that stage.
ITransactionProvider* gProvider = nullptr;

}  // namespace

// Differs from its neighbours: the pointer comes from a static getter on the transaction class,
// which chooses the object handed out, not from GetInstance().
IReportService* ITransactionProvider::ReportService() { return CLookoutEyeTransaction::GetReportService(); }

IMonitorTransaction* ITransactionProvider::Monitor() { return CMonitorTransaction::GetInstance(); }

ILoginTransaction* ITransactionProvider::Login() { return CLoginTransaction::GetInstance(); }

ILogoutTransaction* ITransactionProvider::Logout() { return CLogoutTransaction::GetInstance(); }

IChatTransaction* ITransactionProvider::Chat() { return CChatTransaction::GetInstance(); }

// Handed out as the plain base interface, so callers see nothing specific to the concrete class.
// The implicit conversion from derived to base pointer needs the full class definition, which is
// why this source includes the concrete header while the provider's header gets by with forward
// declarations.
IBaseTransaction* ITransactionProvider::GameSvrNotifyEvent() { return CGameSvrNotifyEventTransaction::GetInstance(); }

ILeaveRoomTransaction* ITransactionProvider::LeaveRoom() { return CLeaveRoomTransaction::GetInstance(); }

IEnterRoomByQuickTransaction* ITransactionProvider::EnterRoomByQuick() {
  return CEnterRoomByQuickTransaction::GetInstance();
}

IEnterRoomDirectTransaction* ITransactionProvider::EnterRoomDirect() {
  return CEnterRoomDirectTransaction::GetInstance();
}

IGamesvrActiveTransaction* ITransactionProvider::GamesvrActive() { return CGamesvrActiveTransaction::GetInstance(); }

IQuickSvrTransaction* ITransactionProvider::QuickSvr() { return CQuickSvrTransaction::GetInstance(); }

ISoMsgTransaction* ITransactionProvider::SoMsg() { return CSoMsgTransaction::GetInstance(); }

ITransparentMsgTransaction* ITransactionProvider::TransparentMsg() { return CTransparentMsgTransaction::GetInstance(); }

ISvrRSSITransaction* ITransactionProvider::SvrRSSI() { return CSvrRSSITransaction::GetInstance(); }

IGameSvrHelloTransaction* ITransactionProvider::GameSvrHello() { return CGameSvrHelloTransaction::GetInstance(); }

IGameSvrInfoTransaction* ITransactionProvider::GameSvrInfo() { return CGameSvrInfoTransaction::GetInstance(); }

ISceneOnlineTransaction* ITransactionProvider::SceneOnline() { return CSceneOnlineTransaction::GetInstance(); }

ICgiTransaction* ITransactionProvider::Cgi() { return CCgiTransaction::GetInstance(); }

IDailyRewardMissionTransaction* ITransactionProvider::DailyRewardMission() {
  return CDailyRewardMissionTransaction::GetInstance();
}

IFeedBackTransaction* ITransactionProvider::FeedBack() { return CFeedBackTransaction::GetInstance(); }

IVersionUpdateTransaction* ITransactionProvider::VersionUpdate() { return CVersionUpdateTransaction::GetInstance(); }

IResDownloadTransaction* ITransactionProvider::ResDownload() { return CResDownloadTransaction::GetInstance(); }

IAppStatusTransaction* ITransactionProvider::AppStatus() { return CAppStatusTransaction::GetInstance(); }

// The class name is spelled this way in its declaration too; a corrected spelling here alone would
// not compile.
ISvrInfoSyncTransaction* ITransactionProvider::SvrInfoSync() { return SvrInfoSyncTracsaction::GetInstance(); }

IBatchReportSnsTransaction* ITransactionProvider::BatchReportSns() { return BatchReportSnsTransaction::GetInstance(); }

IDownloadCfgTransaction* ITransactionProvider::DownloadCfg() { return CDownloadCfgTransaction::GetInstance(); }

// Like GameSvrNotifyEvent(), returns the base interface, so an overriding provider may supply any
// IBaseTransaction here.
IBaseTransaction* ITransactionProvider::NotifyClientCommand() { return CNotifyClientCommandTransaction::GetInstance(); }

IDeviceEventTransaction* ITransactionProvider::DeviceEvent() { return CDeviceEventTransaction::GetInstance(); }

// A manager, not a transaction: DeviceEvent() returns a separate object of another class, so
// overriding one of the two leaves the other at its default.
IDeviceEventManager* ITransactionProvider::DeviceEventManager() { return LMDeviceEventManager::GetInstance(); }

IDiagnosisTransaction* ITransactionProvider::Diagnosis() { return CDiagnosisTransaction::GetInstance(); }

IMissionLoginTransaction* ITransactionProvider::MissionLogin() { return CMissionLoginTransaction::GetInstance(); }

// Exposes the reconnect transaction through its IGameSvrConnectWaiter interface alone. Keep the
// conversion implicit: if the class has several bases, the compiler adjusts the pointer, which a
// reinterpret_cast would not do.
IGameSvrConnectWaiter* ITransactionProvider::ReconnectRoom() { return CReconnectRoomTransaction::GetInstance(); }

// The choice is made anew on each call. A caller that stores the reference keeps the provider of
// that moment and does not follow a later SetTransactionProvider(), so call this each time a
// transaction is needed.
ITransactionProvider& Transactions() { return gProvider ? *gProvider : EmptyProvider(); }

// Stores the pointer and nothing more: the previous provider is neither deleted nor told, and
// transactions already fetched from it stay with their callers.
void SetTransactionProvider(ITransactionProvider* provider) { gProvider = provider; }

}  // namespace NOVA
