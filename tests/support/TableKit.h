// The table-logic test kit: plays table situations through the real game service facade,
// message registry and message channel without network or UI.
//  - KitService, the SDK service below the facade: notes every request with its arguments
//    (novatest::RecordingService) and decodes the table commands sent, so a test reads them as
//    TableCmd records; its login and user records are set by the test.
//  - TableKit injects input where production input enters: table messages packed as the server
//    sends them into the channel (window road of "lm_GameLogic" as type 1, then the local
//    bus; held while the channel holds), room and match events as other messages, server
//    messages and CGI replies through the registry.
//  - KitUI stands for the table UI: "lm_mainUI" and local-event recorders, and a responder that
//    answers as the UI would (end of the dealing animation, the next turn, the play button).
//  - ThreeSeats fills the data store with three seats and one scene per play mode, on a
//    settable clock.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/SettableClock.h"

class NovaGameService;
namespace LMNOVAFacade {
class LMNOVAMsgChannel;
}
namespace LMFramework {
class LMEventManager;
}

namespace tablekit {

using Calls = std::vector<std::string>;

class KitService : public novatest::RecordingService {
public:
  // A table command as the facade sent it; a command that does not decode keeps type -1.
  struct SentCommand {
    int32_t type = -1;
    int32_t eno = 0;
    std::string bytes;
    std::shared_ptr<GameSvr::TableCmd> cmd;
  };
  // A server message as the facade sent it: head id, service flag, time-out and the body
  // packed at send time (the message object is the sender's and gone afterwards).
  struct SentMsg {
    uint16_t id = 0;
    uint8_t service = 0;
    int timeoutMs = 0;
    std::string body;
  };
  int SendGameData(int length, const char* data) override;
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override;
  // Match requests go out as plug-in messages; noted as the server messages are.
  int SendPluginMsg(NOVA::CMsg* msg, NOVA::IBaseTransaction* callback, int kind, int timeout, uint32_t* seq) override;
  // The commands of one type, in sending order.
  std::vector<SentCommand> commandsOfType(int32_t type) const;

  std::vector<SentCommand> commands;
  std::vector<SentMsg> msgs;           // server messages
  std::vector<SentMsg> matchRequests;  // plug-in messages, service flag = route
};

class TableKit {
public:
  // Makes the window/server event manager when there is none, then the facade over the kit's
  // service, and sets it up (channel and registry live from here) with a pay token, as a
  // logged-in session has.
  TableKit();
  ~TableKit();
  TableKit(const TableKit&) = delete;
  TableKit& operator=(const TableKit&) = delete;

  KitService& sdk() { return m_sdk; }
  NovaGameService& facade() { return *m_pFacade; }
  LMNOVAFacade::LMNOVAMsgChannel& channel();

  // The server's bytes of the message; false when it does not pack (nothing injected).
  bool injectTableMsg(const GameSvr::TableMsg& msg, int8_t seat = 0);
  // A message of that type and event number whose body starts with the given bytes.
  bool injectTableMsg(int32_t type, int32_t eno, const std::string& body = std::string(), int8_t seat = 0);
  // An other message (room and match events): the record of id, a zero word, the body length,
  // the result word, then the body as the SDK event handler writes it.
  void injectOtherMsg(int32_t id, const std::string& body, int32_t result = 0);
  // A server message: its id in the head, the body as the SDK hands it (16-bit total, bytes).
  void injectServerMsg(uint16_t id, const std::string& body, int result = 0);
  // A failed or timed-out request: no body.
  void injectServerFailure(uint16_t id, int result);
  void injectCgiReply(int id, int success, int responseCode, const std::string& text, uint32_t tag = 0);
  // One frame of the facade: held messages are released when holding has ended.
  void pump();

private:
  std::unique_ptr<LMFramework::LMEventManager> m_pOwnEvents;
  KitService m_sdk;
  std::unique_ptr<NovaGameService> m_pFacade;
};

class KitUI : public LMFramework::LMEventHandler {
public:
  KitUI();
  ~KitUI() override;

  // Window events to "lm_mainUI" are noted "window <type>/<id>", and consumed.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;
  // Notes the local events of these ids as "local <id>".
  void recordLocal(std::initializer_list<int> ids);
  // Answers as the table UI: 100276 after 100064 (dealing animation over), 100097 after a
  // 100095 whose next view chair (nParam2) is the local player's and after a replay (100104) in
  // the play section, unless the own seat is on turn outside trusteeship (then the hints of the
  // turn before are emptied, as the table's clock restart does); none to 100067 (TableKit.cpp).
  void enableResponder();
  // With the responder on: the dealing animation as the table UI plays it. At 100064 the table
  // messages are paused (100112) and the animation runs until finishAnimation, which resumes
  // them (100113) and then answers 100276.
  void animateDealing();
  void finishAnimation();
  bool animating() const;
  // The play panel's play button: the cards (codes) become the card manager's current play,
  // then 100259 without a parameter.
  void pressGive(const std::vector<uint8_t>& codes);
  // The events noted since the last look, in order (all of them at the first).
  Calls heardSinceLast();

  Calls events;

private:
  class LocalTap;
  std::unique_ptr<LocalTap> m_pTap;
  size_t m_heard = 0;
};

// Three seats (chairs 0, 1, 2 at view chairs 0, 1, 2; uins 10001 to 10003; seated; named as a
// player names himself, kSeatNames) and one scene per play mode of kModes, scene id = 1000 +
// mode; the scene of the first mode entered.
class ThreeSeats {
public:
  static constexpr int kModes[] = {0, 1, 21, 2, 22, 4, 5, 24, 28, 29};
  static constexpr const char* kSeatNames[] = {"林一", "陈二", "王三"};
  static int SceneOf(int mode) { return 1000 + mode; }

  ThreeSeats();
  ~ThreeSeats();
  // The in-game user data's scene becomes the one of that play mode.
  void enterMode(int mode);

  lmtest::ScopedClock clock;
};

}  // namespace tablekit
