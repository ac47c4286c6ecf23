// Polling of the server connections.
#include "sdk/Network/Svr/NOVANetManager.h"

#include <sys/time.h>

#include "sdk/Log/LMLog.h"
#include "sdk/Network/NetComponentProvider.h"

namespace NOVA {

// Owns one connection per server kind and drives them all from pollSockets, which gathers their
// descriptors, waits in a single select and lets each connection handle its events. Connections
// come from the component provider or are put in with SetSvrConnect; empty slots are skipped.
void CNOVANetManager::Init() { CreateConnections(); }

bool CNOVANetManager::CreateConnections() {
  bool any = false;
  for (const auto& slot : m_connections) any = any || slot != nullptr;
  // One filled slot is enough to stop creation, so a connection set beforehand keeps the other
  // kinds from being created.
  if (any) return false;
  for (int kind = 0; kind < SVR_KIND_COUNT; ++kind) {
    auto& slot = m_connections[static_cast<size_t>(kind)];
    if (slot) continue;
    slot = NetComponents().CreateSvrConnect(kind);
    if (!slot) NOVA_LOG(LOG_ERROR, "NOVA::NETMGR_LOG", "No connection of server kind %d.", kind);
  }
  return true;
}

ISvrConnect* CNOVANetManager::GetSvrConnect(int kind) const {
  if (kind < 0 || kind >= SVR_KIND_COUNT) return nullptr;
  return m_connections[static_cast<size_t>(kind)].get();
}

void CNOVANetManager::SetSvrConnect(int kind, std::unique_ptr<ISvrConnect> connect) {
  if (kind < 0 || kind >= SVR_KIND_COUNT) return;
  // The connection held before is destroyed here, which leaves pointers obtained earlier from
  // GetSvrConnect invalid.
  m_connections[static_cast<size_t>(kind)] = std::move(connect);
}

int CNOVANetManager::pollSockets() {
  // Attempts whose connect failed outside select end here, not at their time-out.
  for (auto& connect : m_connections) {
    if (connect) connect->CheckConnectFailed();
  }
  fd_set readSet;
  fd_set writeSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  int maxFd = -1;
  for (auto& connect : m_connections) {
    if (!connect) continue;
    const int fd = connect->FillFdSets(&readSet, &writeSet);
    if (fd > maxFd) maxFd = fd;
  }
  // With nothing to watch the call returns at once, without the select wait.
  if (maxFd < 0) return 0;

  // Set up anew for each call because select may change the timeout on some systems.
  timeval timeout{0, kSelectTimeoutUs};
  if (select(maxFd + 1, &readSet, &writeSet, nullptr, &timeout) < 0) return kSelectFailed;

  fd_set exceptSet;
  FD_ZERO(&exceptSet);
  int result = 0;
  for (auto& connect : m_connections) {
    if (!connect) continue;
    const int ret = connect->ProcessEvents(&readSet, &writeSet, &exceptSet);
    // Every connection is processed even after an error; the last non-zero code is returned.
    if (ret != 0) result = ret;
  }
  return result;
}

int CNOVANetManager::ReconnectSvr(int kind) {
  // A kind of -1 forces a reconnect of all connections; an unknown or empty kind returns 0.
  if (kind != -1) {
    ISvrConnect* connect = GetSvrConnect(kind);
    return connect ? connect->ReconnectSvr(true) : 0;
  }
  int result = 0;
  for (auto& connect : m_connections) {
    if (!connect) continue;
    const int ret = connect->ReconnectSvr(true);
    if (ret != 0) result = ret;
  }
  return result;
}

}  // namespace NOVA
