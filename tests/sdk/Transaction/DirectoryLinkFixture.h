// A fixture whose directory connection runs to a loopback directory peer: the session key set,
// the server list pointing at the peer, and the steps that open the link logged in and find
// what the peer received.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Svr/SvrConnect.h"

namespace dirtest {

class DirectoryLinkFixture : public nettest::NetFixture {
protected:
  explicit DirectoryLinkFixture(const char* sessionKey) : directory(sessionKey) {
    Data()->m_userInfo.strKey = sessionKey;
    Data()->m_loginResult.nAccountType = 4;
    pumped = {&directory};
  }

  // Logged in to the directory server (hall status 3), with the link to the peer open.
  void ConnectDirectory() {
    Data()->m_userInfo.nLoginStage = 3;
    WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), refused.Port());
    Net()->Init();
    NOVA::ISvrConnect* heron = Net()->GetSvrConnect(NOVA::SVR_KIND_HERON);
    heron->RefreshCipherKey();
    ASSERT_EQ(0, heron->ConnectSvr());
    ASSERT_TRUE(PumpUntil([&] { return heron->IsConnected(); }));
  }
  size_t DirectoryCount(uint16_t msgId) const { return directory.CountOf(msgId); }
  // The last request of that id the peer received, or null.
  const peers::PeerPacket* LastSent(uint16_t msgId) const {
    const peers::PeerPacket* found = nullptr;
    for (const auto& p : directory.Requests()) {
      if (p.msgId == msgId) found = &p;
    }
    return found;
  }

  peers::CDirectoryPeer directory;
  peers::CRefusedPort refused;  // the report server's port: never reached
};

}  // namespace dirtest
