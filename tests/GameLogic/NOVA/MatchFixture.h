// The match plug-in and handler under test: the game service over a recording SDK service that
// also keeps every plug-in message it is given (head, server kind, time-out and a copy of the
// para), recording match behaviours found under their unit names, and "lm_GameLogic" noting
// the room events the message channel delivers.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/BehaviorChallenge.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMatchSeams.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Logic/LogicUnit.h"
#include "platform/Keygate.h"
#include "platform/ProgramDir.h"
#include "GameLogic/NOVA/RawMsg.h"
#include "sdk/UnknowMsgPara.h"
#include "support/TempDir.h"

namespace matchtest {

using Calls = std::vector<std::string>;

// One plug-in message as the SDK got it.
struct SentPlugin {
  NOVA::CMsgHead head;
  int kind = -1;
  int timeout = 0;
  const NOVA::CMsgPara* address = nullptr;
  std::unique_ptr<NOVA::CMsgPara> para;  // a copy taken while the message was handed over
};

class MatchService : public novatest::RecordingService {
public:
  int SendPluginMsg(NOVA::CMsg* msg, NOVA::IBaseTransaction* callback, int kind, int timeout, uint32_t* seq) override {
    SentPlugin sent;
    sent.head = msg->m_stHead;
    sent.kind = kind;
    sent.timeout = timeout;
    sent.address = msg->GetPara();
    if (msg->GetPara()) sent.para = msg->GetPara()->Clone();
    sentTo = callback;
    sent_.push_back(std::move(sent));
    return RecordingService::SendPluginMsg(msg, callback, kind, timeout, seq);
  }
  int RegisterPluginNotifyMsgId(uint16_t id, NOVA::IBaseTransaction* handler) override {
    registered = handler;
    return RecordingService::RegisterPluginNotifyMsgId(id, handler);
  }
  // The para of the last message as T (null when it was another class).
  template <class T>
  const T* Last() const {
    return sent_.empty() ? nullptr : dynamic_cast<const T*>(sent_.back().para.get());
  }
  std::vector<SentPlugin> sent_;
  NOVA::IBaseTransaction* sentTo = nullptr;
  NOVA::IBaseTransaction* registered = nullptr;
};

// The lobby's match-series behaviour, noting its calls as "operation(result,answer?)".
class RecordingMatchBehavior : public LMFramework::CLogicUnit, public NLogic::IOuterMatchSeriesEvents {
public:
  explicit RecordingMatchBehavior(Calls* calls) : m_calls(calls) {}
  void OnRspFetchMatchList(int r, MarloOlympicSvr::CRspFetchMatchList* a) override { Note("FetchMatchList", r, a); }
  void OnRspFetchSeriesList(int r, MarloOlympicSvr::CRspFetchSeriesList* a) override { Note("FetchSeriesList", r, a); }
  void OnRspSeriesDetail(int r, MarloOlympicSvr::CRspSeriesDetail* a) override { Note("SeriesDetail", r, a); }
  void OnRspGameRank(MarloOlympicSvr::CRspGameRank* a) override { Note("GameRank", -1, a); }
  void OnRspJoinGame(int r, MarloOlympicSvr::CRspJoinGame* a) override { Note("JoinGame", r, a); }
  void OnRspStartGame(int r, MarloOlympicSvr::CRspStartGame* a) override { Note("StartGame", r, a); }
  void OnRspMarquee(int r, MarloOlympicSvr::CRspMarquee* a) override { Note("Marquee", r, a); }
  void onRspActivateTicket(int r, LogicServiceCommonRegister::CRspRegisterTicket* a) override {
    Note("ActivateTicket", r, a);
  }

private:
  void Note(const char* name, int result, const void* answer) {
    m_calls->push_back(std::string(name) + "(" + std::to_string(result) + "," + (answer ? "answer" : "none") + ")");
  }
  Calls* m_calls;
};

// The table manager's part for the real challenge behaviour: what it sends to the UI is noted
// as "ui <type>/<id>/<result>".
class UiNotes : public LMFramework::ILocalEventSender {
public:
  explicit UiNotes(Calls* calls) : m_calls(calls) {}
  void sendLocalEvent(int, LMFramework::LMEventParam*) override {}
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string&) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    m_calls->push_back("ui " + std::to_string(type) + "/" + std::to_string(id) + "/" +
                       (base ? std::to_string(base->nResult) : std::string("-")));
  }

private:
  Calls* m_calls;
};

// One delivered room event with its data.
struct RoomEvent {
  int32_t cmd = 0;
  int32_t result = 0;
  int32_t length = 0;
  std::vector<unsigned char> data;

  template <class T>
  T As() const {
    T value{};
    std::memcpy(static_cast<void*>(&value), data.data(), std::min(sizeof value, data.size()));
    return value;
  }
};

class ChannelRecorder : public LMFramework::LMEventHandler {
public:
  ChannelRecorder() : LMFramework::LMEventHandler(true) {
    setName("lm_GameLogic");
    reRegister();
  }
  bool EventProc(int, int, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    if (auto* other = dynamic_cast<LMNOVAOtherMsgParam*>(pParam)) {
      RoomEvent event;
      event.cmd = other->m_nCmd;
      event.result = other->m_nResult;
      event.length = other->m_nDataLen;
      const int n = std::max(0, std::min(other->m_nDataLen, LMNOVAOtherMsgParam::kMaxDataLen));
      event.data.assign(other->m_szData, other->m_szData + n);
      events.push_back(std::move(event));
    }
    return true;
  }
  std::vector<int32_t> Cmds() const {
    std::vector<int32_t> cmds;
    for (const RoomEvent& event : events) cmds.push_back(event.cmd);
    return cmds;
  }
  std::vector<RoomEvent> events;
};

using novatest::Raw;

class MatchFixture {
public:
  // service: the game service's SDK service; the fixture's recording one when null. A given
  // service comes with an SDK fixture, which owns the program folder (its server lists).
  explicit MatchFixture(NOVA::INOVAService* service = nullptr)
      : behavior(&calls), uiNotes(&calls), m_bOwnDir(service == nullptr) {
    challenge.setLocalEventSender(&uiNotes);
    if (m_bOwnDir) lm::SetProgramDir(dir.path());
    NovaGameService::SetLoginObjectMaker([]() -> Keygate::IKeygate* { return nullptr; });
    facade = std::make_unique<NovaGameService>(service ? service : &sdk);
    facade->init();
    component = std::make_unique<novatest::ScopedUnitComponent>();
    component->add(NLogic::IOuterMatchSeriesEvents::kUnitName, &behavior);
    component->add(NLogic::IChallengeEvents::kUnitName, &challenge);
  }
  ~MatchFixture() {
    component.reset();  // the registry lets go of every component before the service goes
    facade.reset();
    NovaGameService::SetLoginObjectMaker(nullptr);
    if (m_bOwnDir) lm::SetProgramDir(std::string());
  }
  MatchFixture(const MatchFixture&) = delete;
  MatchFixture& operator=(const MatchFixture&) = delete;

  Calls calls;
  LMFramework::LMEventManager eventManager;
  lmtest::TempDir dir;
  MatchService sdk;
  RecordingMatchBehavior behavior;
  UiNotes uiNotes;
  NLogic::CBehaviorChallenge challenge;
  ChannelRecorder channel;
  std::unique_ptr<NovaGameService> facade;
  std::unique_ptr<novatest::ScopedUnitComponent> component;

private:
  bool m_bOwnDir;
};

}  // namespace matchtest
