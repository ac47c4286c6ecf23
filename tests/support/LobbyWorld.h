// The world of the lobby's service behaviours: the client logged in over the loopback peers
// (the HTTPS login service, the directory, the game and the report server) through the real
// game service and SDK, an HTTPS web peer behind the CGI addresses, the real data store, the
// game-logic component with the lobby's unit manager current (every unit made by its
// installed maker), the settable clock, and the UI's ends of the event buses.
//
// Use: derive the test fixture from lobbytest::LobbyWorld (it is a gtest fixture) and call
// LogIn() first in the test or SetUp. Then
//   - Answer(id, para)  the next requests of that id get this reply, the para packed by its
//                       own codec; Push(id, para) sends a notification now;
//   - Sent(id)          what the peers received with that id, in order: id, service byte,
//                       the time-out the facade was given, and the body; Decode<M>(sent)
//                       unpacks the body with the real codec;
//   - Frame() / RunUntil(done) / Frames(n) step the program: peers, the game service's pump
//                       (sockets, timers, HTTP hand-over), the game logic, peers again;
//   - local.Heard(id) / mainUi.Heard(id)  the local events and the events sent to
//                       "lm_mainUI", with copies of their general parameters;
//   - web               the HTTPS peer the CGI requests reach (SetAnswer, Requests), also as
//                       the TLS gateway; WebPath(cgi, httpsCompatible) is a request's path;
//   - clock             the settable clock (advance it, then Frame()).
// A unit of the lobby is reached as the UI reaches it: Unit<T>() looks it up in the current
// unit manager under T's unit name.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "Data/DataContext.h"
#include "Data/Sub/CommonInfoManager.h"
#include "framework/Logic/NovaMsgHandler.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Logic/LogicUnit.h"
#include "peers/HttpPeer.h"
#include "peers/PackedPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/CurlHttp/HttpClientsCa.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/Transaction/OtherTransaction/CgiTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "support/HandOverLogin.h"
#include "support/RoadWorld.h"
#include "framework/Base/LMComponentIds.h"

namespace lobbytest {

constexpr uint32_t kUin = 5150;  // the login service's account
constexpr char kOpenId[] = "LOBBY-OPENID-17";
constexpr char kOpenKey[] = "LOBBY-OPENKEY-9d2";
constexpr char kPayToken[] = "LOBBY-PAYTOKEN-4a";
constexpr char kPf[] = "desktop_m_pg";
// The web peer's CGI folder: getCgiBaseUrl() is the peer's base followed by it.
constexpr char kCgiFolder[] = "/cgi-bin/";
// The TLS gateway's path on the web peer: an https-compatible request for a URL arrives at
// kGatePath followed by that URL.
constexpr char kGatePath[] = "/pass/qm_tls_gate=";

// The player-information unit as the behaviours reach it, noting each query ("query 512").
class NotingPlayerInfo : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  explicit NotingPlayerInfo(std::vector<std::string>* calls) : m_calls(calls) {}
  void QueryInfoBitFlag(int64_t flag) override { m_calls->push_back("query " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}

protected:
  std::vector<std::string>* m_calls;
};

// One request as a peer received it.
struct SentRequest {
  uint16_t msgId = 0;
  uint8_t service = 0;  // the message head's service byte (its second flag)
  int timeoutMs = -2;   // what the facade was given; -2 when the facade did not send it
  uint32_t sequence = 0;
  std::string para;  // the body as the codec packed it, its 2-byte length included
};

// The game service as the program makes it, noting the time-out and sequence of every
// message it sends, so a test can read them beside what the peer received.
class NotingFacade : public NovaGameService {
public:
  using NovaGameService::NovaGameService;
  struct Note {
    uint16_t msgId;
    uint32_t sequence;
    int timeoutMs;
  };
  int SendMsg(NOVA::CMsg* pMsg, int nTimeoutMs, uint32_t* pSequenceOut) override {
    uint32_t sequence = 0;
    const int result = NovaGameService::SendMsg(pMsg, nTimeoutMs, &sequence);
    if (pSequenceOut != nullptr) *pSequenceOut = sequence;
    if (pMsg != nullptr) notes.push_back({pMsg->m_stHead.shMsgID, sequence, nTimeoutMs});
    return result;
  }
  // Table messages as the facade was asked to send them: type and body.
  int SendGameMsg(int32_t nMsgType, const char* pBody, int32_t nSize) override {
    tableMsgs.push_back(
        {nMsgType, pBody != nullptr && nSize > 0 ? std::string(pBody, static_cast<size_t>(nSize)) : std::string()});
    return NovaGameService::SendGameMsg(nMsgType, pBody, nSize);
  }
  std::vector<Note> notes;
  std::vector<std::pair<int, std::string>> tableMsgs;
};

// One event as a tap heard it: its id, type (window events) and a copy of its general
// parameter when it had one.
struct HeardEvent {
  int type = 0;
  int id = 0;
  bool hasParam = false;
  int result = 0;  // the parameter's leading result field
  LMFramework::LMEventParamBase param;
};

inline std::vector<HeardEvent> OfId(const std::vector<HeardEvent>& events, int id) {
  std::vector<HeardEvent> out;
  for (const HeardEvent& e : events) {
    if (e.id == id) out.push_back(e);
  }
  return out;
}

// The local event bus: every event of the ids it listens to.
class LocalTap : public IEventHandler {
public:
  void listen(std::initializer_list<int> ids) {
    for (int id : ids) {
      if (m_ids.insert(id).second) subscribeEvent(id, this, &LocalTap::on);
    }
  }
  std::vector<HeardEvent> Heard(int id) const { return OfId(events, id); }
  std::vector<int> Ids() const {
    std::vector<int> out;
    for (const HeardEvent& e : events) out.push_back(e.id);
    return out;
  }
  std::vector<HeardEvent> events;

private:
  int on(int id, LMFramework::LMEventParam* param) {
    HeardEvent e;
    e.id = id;
    if (const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(param)) {
      e.hasParam = true;
      e.param = *base;
      e.result = base->m_nResultID;
    } else if (param != nullptr) {
      e.result = param->m_nResultID;
    }
    events.push_back(e);
    return 0;
  }
  std::set<int> m_ids;
};

// The UI's handler "lm_mainUI" on the window/server event bus, noting what reaches it.
class MainUiTap : public LMFramework::LMEventHandler {
public:
  MainUiTap() {
    setName("lm_mainUI");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    HeardEvent e;
    e.type = nType;
    e.id = nEventID;
    if (const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam)) {
      e.hasParam = true;
      e.param = *base;
      e.result = base->m_nResultID;
    }
    events.push_back(e);
    return true;
  }
  std::vector<HeardEvent> Heard(int id) const { return OfId(events, id); }
  std::vector<HeardEvent> events;
};

// Every test of the world starts with the data stores made afresh and ends with them deleted:
// nothing one test leaves in a store (the server clock, a ranked record, a report value, a
// table mark) reaches the next, whatever order the cases run in.
class FreshDataStores {
protected:
  FreshDataStores() { m_started = m_data.Start(); }
  ~FreshDataStores() { m_data.Stop(); }
  bool DataStoresFresh() const { return m_started; }

private:
  CDataContext m_data;
  bool m_started = false;
};

class LobbyWorld : private FreshDataStores, public roadtest::RoadWorld {
public:
  // The maker of the facade's login object when the world starts; none makes no login object.
  // A road of the password login sets it before the world is made, and clears it after.
  inline static NovaGameService::LoginObjectMaker loginObjectMaker;

protected:
  // Frames per wait; a wait that needs more has failed. The first connection of a run waits
  // for the name cache's thread.
  static constexpr int kMaxFrames = 100000;

  LobbyWorld() {
    NovaEventHandler::Install();
    NovaGameService::SetLoginObjectMaker(loginObjectMaker ? loginObjectMaker
                                                          : []() -> Keygate::IKeygate* { return nullptr; });
    facade = std::make_unique<NotingFacade>(NOVA::NOVAService::GetInstance());
    facade->init();
    // Both HTTPS peers serve with the login service's certificates, the authority trusted.
    sdktest::SetHttpClientsCa(dir.file("ca.pem"));
    NOVA::UserInfo& user = Data()->m_userInfo;
    user.strPingoLoginHost = login.Base();
    user.strNtLoginHost = login.Base();
    user.strPingoProfileHost = login.Base();
    user.strNtProfileHost = login.Base();
    user.strPingoServiceUrl = web.Base() + kCgiFolder;
    user.strNtServiceUrl = web.Base() + kCgiFolder;
    user.bHttps = 1;
    // The TLS gateway of https-compatible web requests is the web peer too.
    NOVA::CCgiTransaction::GetInstance()->SetGatePrefix(web.Base() + kGatePath);
    // The world's configuration opens the web road ("IsOpenCsProtocol" 1): CGIs reach the web
    // peer over HTTPS, not the directory's CS bridge (whose own tests set the switch back).
    savedCloseCs = LMCommonInfoManager::getInstance()->m_bCloseCsProtocol;
    LMCommonInfoManager::getInstance()->setOpenCsProtocol(1);
    Data()->m_svrConfig.strGameGatewayHost = "gw";
    Data()->m_svrConfig.wGameGatewayPort = 8000;
    LMFramework::IGameServiceFacade* handOver = facade.get();
    handOver->setLaunchParam1(kOpenId);
    handOver->setLaunchParam2(kOpenKey);
    handOver->setPlatformString(kPf);
    handOver->setPlatformId(NovaGameService::kDefaultLobbyChannel);
    facade->setPayToken(kPayToken);
    // The directory answers every recommendation request, the lock query after the login
    // among them; the game server answers its hellos and plays.
    directory.SetReply(6100, roomtest::RecommendPara(roomtest::Recommend(), nettest::kGameId));
    gamePeer.AnswerHelloAndPlay();
  }

  ~LobbyWorld() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    NLogic::CGameLogicComponent::SetUnitManagerMaker(nullptr);
    facade.reset();
    NovaGameService::SetEventHandlerMaker(nullptr);
    NovaGameService::SetLoginObjectMaker(nullptr);
    NovaMsgManager::GetInstance()->clearHandlers();
    NOVA::CCgiTransaction::GetInstance()->SetGatePrefix(NOVA::CCgiTransaction::kDefaultGatePrefix);
    LMCommonInfoManager::getInstance()->m_bCloseCsProtocol = savedCloseCs;
    web.Stop();
  }

  // No run leaves a key of the session or a token of the account in the log.
  void TearDown() override {
    EXPECT_TRUE(DataStoresFresh()) << "another data context ran beside the world's";
    const std::string log = capture.allText();
    for (const char* secret : {roadtest::kPacketKey, roadtest::kSessionKey, roadtest::kWebKey, kOpenKey, kPayToken}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
  }

  // The token login over the HTTPS login service and the directory, started by the login
  // behaviour as the login scene starts it (the behaviour stands alone: the after-login chain of
  // the lobby's units is the login's own tests' concern); then the game logic with the lobby's
  // unit manager current. False (with the test failed) when the login did not end.
  bool LogIn() {
    NLogic::CBehaviorLogin start;
    EXPECT_EQ(logintest::StartHandOverLogin(start), 0);
    const bool in = RunUntil([&] {
      return Data()->m_userInfo.nLoginStage == 3 && directory.CountOf(14700) >= 1 && directory.CountOf(10401) >= 1;
    });
    EXPECT_TRUE(in) << "the login did not end";
    return in && StartLogic();
  }

  // The game logic with the lobby's unit manager current (LogIn's second half; a test of the
  // login itself starts it first). False (with the test failed) without the component.
  bool StartLogic() {
    NLogic::CGameLogicComponent::SetUnitManagerMaker(
        [](const std::string& name) { return NLogic::CreateUnitManager(name); });
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    EXPECT_NE(logic, nullptr);
    if (logic == nullptr) return false;
    logic->setId(LM_ID_GAME_LOGIC);
    logic->createOuterUnitManager();
    return true;
  }

  // The game peer's room login answer that seats the player at table 7, seat 1, with those beans.
  static peers::CGamePeer::LoginAnswer SeatedAt7(int64_t beans) { return peers::CGamePeer::Seated(kUin, 7, 1, beans); }

  // The quick entry into that scene, the game peer seating the player at table 7, seat 1, with
  // those beans; true once the player is in the room.
  bool EnterTable(uint32_t sceneId, int64_t beans) {
    gamePeer.AnswerRoomEntry(SeatedAt7(beans));
    const std::string transparent = "tp";
    EXPECT_EQ(
        facade->EnterRoomByQuick(sceneId, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
        0);
    const bool in = RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; });
    EXPECT_TRUE(in) << "the room entry did not end";
    Frames(5);
    return in;
  }

  // The unit of T's unit name in the current unit manager, as getBehavior finds it.
  template <class T>
  T* Unit() const {
    return logic != nullptr ? dynamic_cast<T*>(logic->findLogicUnit(T::kUnitName)) : nullptr;
  }

  // One frame of the program: the peers, the game service's pump (held table messages, the
  // SDK's sockets, HTTP hand-over and timers), the game logic's units, the peers again.
  void Frame() {
    StepPeers();
    facade->update();
    if (logic != nullptr) logic->update(kFrameSeconds);
    StepPeers();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      sched_yield();
    }
  }
  // Frames until done() holds, at most kMaxFrames; threads (the name cache, the HTTP workers,
  // the web peer) get the processor between frames, nothing sleeps.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames; ++i) {
      Frame();
      if (done()) return true;
      sched_yield();
    }
    return done();
  }

  // The peer that serves a message id, as the facade routes it: 15800 to 15899 and 7601 go to
  // the game server, the rest to the directory.
  peers::CPeerServer& PeerOf(uint16_t msgId) {
    if ((msgId >= 15800 && msgId <= 15899) || msgId == 7601) return gamePeer;
    return directory;
  }
  // From now on every request of that id is answered with the para.
  void Answer(uint16_t msgId, NOVA::CMsgPara& para) { PeerOf(msgId).SetReply(msgId, peers::PackedPara(para)); }
  void AnswerRaw(uint16_t msgId, const std::string& packedPara) { PeerOf(msgId).SetReply(msgId, packedPara); }
  // A notification of that id to the client now (it arrives at the next frames).
  void Push(uint16_t msgId, NOVA::CMsgPara& para) { PeerOf(msgId).Push(msgId, peers::PackedPara(para)); }
  void PushRaw(uint16_t msgId, const std::string& packedPara) { PeerOf(msgId).Push(msgId, packedPara); }

  // What the peers received with that id, in order, with the facade's time-out of each.
  std::vector<SentRequest> Sent(uint16_t msgId) {
    std::vector<SentRequest> out;
    for (const peers::PeerPacket& p : PeerOf(msgId).Requests()) {
      if (p.msgId != msgId) continue;
      SentRequest sent;
      sent.msgId = p.msgId;
      sent.service = p.flag2;
      sent.sequence = p.sequence;
      sent.para = p.para;
      for (const NotingFacade::Note& note : facade->notes) {
        if (note.msgId == p.msgId && note.sequence == p.sequence) sent.timeoutMs = note.timeoutMs;
      }
      out.push_back(sent);
    }
    return out;
  }
  // The body unpacked by the message class's own codec; null when it does not unpack.
  template <class M>
  static std::unique_ptr<M> Decode(const SentRequest& sent) {
    auto message = std::make_unique<M>();
    if (sent.para.size() < 2 || sent.para.size() > 32767) return nullptr;
    if (message->Unpack(sent.para.data(), static_cast<int16_t>(sent.para.size())) != 0) return nullptr;
    return message;
  }

  // The path at the web peer of a web request for that CGI name (after getCgiBaseUrl()), sent
  // https-compatible (through the gateway) or not.
  std::string WebPath(const std::string& cgi, bool httpsCompatible) {
    const std::string url = facade->getCgiBaseUrl() + cgi;
    return httpsCompatible ? kGatePath + url : std::string(kCgiFolder) + cgi;
  }

  static constexpr float kFrameSeconds = 1.0f / 60;

  LMFramework::LMEventManager eventManager;
  MainUiTap mainUi;
  LocalTap local;
  peers::CHttpPeer web{&login.Certificates()};
  std::unique_ptr<NotingFacade> facade;
  NLogic::CGameLogicComponent* logic = nullptr;
  bool savedCloseCs = true;  // the common-information road switch before this world
};

}  // namespace lobbytest
