// The SDK event handler under test: the game service over a recording SDK service, with the
// handler it makes, recording behaviours found under their unit names, the game-logic stand-in
// noting its calls, and one call list in which SDK calls, behaviour calls, local events and the
// message channel's deliveries to "lm_GameLogic" appear in the order they happened.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "GameLogic/Logic/BehaviorNetworkState.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/Logic/LogicUnit.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "GameLogic/NOVA/RawMsg.h"
#include "sdk/UnknowMsgPara.h"
#include "support/TempDir.h"

namespace eventtest {

using Calls = std::vector<std::string>;

// Every behaviour the handler reaches but the network state, each noting its calls;
// registered under the names the test chooses (all of them by default).
class RecordingBehavior : public LMFramework::CLogicUnit,
                          public NLogic::ILoginEvents,
                          public NLogic::IBankruptCareEvents,
                          public NLogic::IOnlineNumEvents,
                          public NLogic::IPlayerInfoEvents,
                          public NLogic::IItemEvents,
                          public NLogic::IConfigFileEvents,
                          public NLogic::ILocalRecordEvents,
                          public NLogic::IChatEvents,
                          public NLogic::IOuterRoomEvents {
public:
  explicit RecordingBehavior(Calls* calls) : m_calls(calls) {}
  void OnLoginEnd(int result, const std::string& text) override {
    Note("OnLoginEnd(" + std::to_string(result) + "," + text + ")");
  }
  void OnNotifyClientCommand(int result, NOVA::CMsgPara*) override {
    Note("OnNotifyClientCommand(" + std::to_string(result) + ")");
  }
  void startRefreshTimer() override { Note("startRefreshTimer"); }
  void OnSceneOnlineRsp(const std::vector<std::pair<uint32_t, uint32_t>>& scenes) override {
    Note("OnSceneOnlineRsp(" + std::to_string(scenes.size()) + ")");
  }
  void QueryInfoBitFlag(int64_t flag) override { Note("QueryInfoBitFlag(" + std::to_string(flag) + ")"); }
  void OnFetchSelfInfo(int result, const std::string& nick, int gender, const std::string& url) override {
    Note("OnFetchSelfInfo(" + std::to_string(result) + "," + nick + "," + std::to_string(gender) + "," + url + ")");
  }
  void reqGetBuyLimitInfo() override { Note("reqGetBuyLimitInfo"); }
  void OnDownloadCfgEnd(uint16_t stuffId, bool saved, const std::string& name) override {
    Note("OnDownloadCfgEnd(" + std::to_string(stuffId) + "," + std::to_string(saved) + "," + name + ")");
  }
  void saveLastTime(const std::string& key, int32_t time) override {
    Note("saveLastTime(" + key + "," + std::to_string(time) + ")");
  }
  void OnTableChatMsg(const LMTableChatRecord& record) override {
    Note("OnTableChatMsg(" + std::to_string(record.nTextLen) + "," + std::string(record.szText, record.nTextLen) + "," +
         std::to_string(record.nExtraLen) + ")");
  }
  void onEnterRoomFail(int code, const std::string& text) override {
    Note("onEnterRoomFail(" + std::to_string(code) + "," + text + ")");
  }

private:
  void Note(const std::string& text) { m_calls->push_back(text); }
  Calls* m_calls;
};

// The real network-state unit, noting where the handler called it so that its effects can be
// read in order with the rest.
class NetworkStateUnit : public NLogic::CBehaviorNetworkState {
public:
  explicit NetworkStateUnit(Calls* calls) : m_calls(calls) {}
  void SendReConnectInfoToGame() override {
    m_calls->push_back("SendReConnectInfoToGame");
    NLogic::CBehaviorNetworkState::SendReConnectInfoToGame();
  }
  // What a lost directory connection leaves behind, for tests of its clearing.
  void setDirectoryState(bool reconnecting, int32_t dirSvrState) {
    m_bReconnect = reconnecting;
    m_nDirSvrState = dirSvrState;
  }

private:
  Calls* m_calls;
};

// "lm_GameLogic" as the message channel sees it: notes each delivery.
class ChannelRecorder : public LMFramework::LMEventHandler {
public:
  explicit ChannelRecorder(Calls* calls) : LMFramework::LMEventHandler(true), m_calls(calls) {
    setName("lm_GameLogic");
    reRegister();
  }
  bool EventProc(int, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    if (auto* other = dynamic_cast<LMNOVAOtherMsgParam*>(pParam)) {
      m_calls->push_back("room " + std::to_string(other->m_nCmd) + " result " + std::to_string(other->m_nResult) +
                         " len " + std::to_string(other->m_nDataLen));
      others.push_back(*other);
    } else if (auto* game = dynamic_cast<LMEventParamGameMessage*>(pParam)) {
      m_calls->push_back("game " + std::to_string(nEventID) + " byte " + std::to_string(game->body[0]));
    }
    return true;
  }
  std::vector<LMNOVAOtherMsgParam> others;

private:
  Calls* m_calls;
};

// Local events of the handler's ids and the network tips, with the first integers and text of
// their parameters.
class LocalRecorder : public IEventHandler {
public:
  explicit LocalRecorder(Calls* calls) : m_calls(calls) {
    for (int id : {int{LM_EV_LOGIN_END_NOTICE}, int{LM_EV_UI_PINGO_ENTER_GAME_RSP}, int{LM_EV_SERVICE_QUICKSVR_RSP},
                   int{LM_EV_UI_LOCAL_LOGIN}, int{LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM},
                   int{LM_EV_NTE_HALL_NOTIFY_LEAVE_ROOM}, int{LM_EV_LGE_SHOW_ERROR}}) {
      subscribeEvent(id, this, &LocalRecorder::onLocal);
    }
    subscribeEvent(LOCAL_EVENT_RECIPIENT_SHOW_TIPS_DIALOG, this, &LocalRecorder::onTips);
  }
  void onTips(int, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    if (base == nullptr) return;
    m_calls->push_back("tips " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " +
                       std::to_string(base->nParam3));
  }
  void onLocal(int id, LMFramework::LMEventParam* param) {
    std::string text = "local " + std::to_string(id);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      text += " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " + base->strParam1;
    }
    if (auto* quick = dynamic_cast<LMNOVAQuickSvrParamRsp*>(param)) {
      quickSvr = *quick;
      text += " quick";
    }
    m_calls->push_back(text);
  }
  LMNOVAQuickSvrParamRsp quickSvr;

private:
  Calls* m_calls;
};

// Notes the table messages of one type on the local bus.
class TypeRecorder : public IEventHandler {
public:
  TypeRecorder(Calls* calls, int type) : m_calls(calls) { subscribeEvent(type, this, &TypeRecorder::onLocal); }
  void onLocal(int id, LMFramework::LMEventParam*) { m_calls->push_back("local table " + std::to_string(id)); }

private:
  Calls* m_calls;
};

using novatest::Raw;

class EventHandlerFixture {
public:
  // A test of the real SDK passes its own service (and keeps its own program folder).
  explicit EventHandlerFixture(NOVA::INOVAService* service = nullptr)
      : behavior(&calls),
        networkState(&calls),
        channelRecorder(&calls),
        localRecorder(&calls),
        m_bOwnDir(service == nullptr) {
    if (m_bOwnDir) lm::SetProgramDir(dir.path());
    NovaEventHandler::Install();
    NovaGameService::SetLoginObjectMaker([]() -> Keygate::IKeygate* { return nullptr; });
    facade = std::make_unique<NovaGameService>(service ? service : &sdk);
    facade->init();
    handler = static_cast<NovaEventHandler*>(facade->getEventHandler());
    component = std::make_unique<novatest::ScopedUnitComponent>(&calls);
    for (const char* name :
         {NLogic::ILoginEvents::kUnitName, NLogic::IBankruptCareEvents::kUnitName, NLogic::IOnlineNumEvents::kUnitName,
          NLogic::IPlayerInfoEvents::kUnitName, NLogic::IItemEvents::kUnitName, NLogic::IConfigFileEvents::kUnitName,
          NLogic::ILocalRecordEvents::kUnitName, NLogic::IChatEvents::kUnitName, NLogic::IOuterRoomEvents::kUnitName}) {
      component->add(name, &behavior);
    }
    component->add(NLogic::CBehaviorNetworkState::kUnitName, &networkState);
    sdk.log.mirror = &calls;
    calls.clear();
  }
  ~EventHandlerFixture() {
    sdk.log.mirror = nullptr;
    component.reset();  // the registry lets go of every component before the service goes
    facade.reset();
    NovaGameService::SetEventHandlerMaker(nullptr);
    NovaGameService::SetLoginObjectMaker(nullptr);
    if (m_bOwnDir) lm::SetProgramDir(std::string());
  }
  EventHandlerFixture(const EventHandlerFixture&) = delete;
  EventHandlerFixture& operator=(const EventHandlerFixture&) = delete;

  // Whether the call list holds that call.
  bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  Calls calls;
  LMFramework::LMEventManager eventManager;
  lmtest::TempDir dir;
  novatest::RecordingService sdk;
  RecordingBehavior behavior;
  NetworkStateUnit networkState;
  ChannelRecorder channelRecorder;
  LocalRecorder localRecorder;
  std::unique_ptr<NovaGameService> facade;
  NovaEventHandler* handler = nullptr;
  std::unique_ptr<novatest::ScopedUnitComponent> component;

private:
  bool m_bOwnDir;
};

}  // namespace eventtest
