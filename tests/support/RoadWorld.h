// The world of the end-to-end tests: the four loopback peers (the HTTPS login service, the
// directory, the game and the report server) and the resource folder that points the SDK at
// them, ready before the game service starts the SDK.
#pragma once

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "peers/LoginServicePeer.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/RoomFixture.h"
#include "support/LogCapture.h"

namespace roadtest {

constexpr char kPacketKey[] = "roadpacketkey012";
constexpr char kSessionKey[] = "road-session-key-5150";
constexpr char kWebKey[] = "road-web-key-77";
constexpr int kAccountType = 2;

class RoadWorld : public nettest::NetFixture {
protected:
  RoadWorld() {
    NOVA::SetTransactionProvider(nullptr);  // the SDK's own transactions throughout
    LMOuterGameData* game = LMDataManager::GetInstancePtr()->getOuterGameData();
    m_savedGameId = game->m_nGameID;
    game->m_nGameID = nettest::kGameId;
    WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), report.Port());
    WriteGameSvrList(roomtest::kServerId, {"127.0.0.1"}, gamePeer.Port());
    dir.write("GameSvrList_account" + std::to_string(kAccountType) + ".ini", dir.read("GameSvrList_account4.ini"));
    dir.write("ca.pem", login.CaPem());
    peers::LoginServiceSession session;
    session.uin = 5150;
    session.sessionKey = kSessionKey;
    session.packetKey = kPacketKey;
    session.webKey = kWebKey;
    session.identity = std::string("\x01\x08\x02", 3);
    login.SetSession(session);
  }
  ~RoadWorld() override { LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = m_savedGameId; }

  void StepPeers() {
    directory.Step();
    gamePeer.Step();
    report.Step();
  }
  // One frame of the program: the peers, then the game service's pump (held table messages,
  // the SDK's sockets, HTTP hand-over and timers), then the peers again.
  void Frame(NovaGameService& service) {
    StepPeers();
    service.update();
    StepPeers();
  }

  lmtest::LogCapture capture;
  peers::CLoginServicePeer login;
  peers::CDirectoryPeer directory{kPacketKey};
  peers::CGamePeer gamePeer{kPacketKey};
  peers::CReportPeer report;

private:
  int m_savedGameId = 0;
};

}  // namespace roadtest
