// Holder of the four server connections by server kind; polls their sockets with one select
// per frame from the SDK pump.
#pragma once

#include <array>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/Svr/SvrConnect.h"

namespace NOVA {

class CNOVANetManager : public NOVASingleton<CNOVANetManager> {
public:
  static constexpr int kSelectTimeoutUs = 100;
  static constexpr int kSelectFailed = 123050026;

  CNOVANetManager() = default;
  ~CNOVANetManager() override = default;

  // Start-up: makes the connection of every kind that has none yet, through the networking
  // provider.
  void Init();
  // Makes the directory, game, report and diagnosis connections in this order (a kind the
  // provider has none of stays empty); false when connections exist already.
  bool CreateConnections();
  // The connection of a kind (0 to 3), or null when none is installed.
  ISvrConnect* GetSvrConnect(int kind) const;
  // Installs the connection of a kind, replacing (and deleting) an earlier one.
  void SetSvrConnect(int kind, std::unique_ptr<ISvrConnect> connect);

  // Ends connect attempts that failed before select could see them, then one select over the
  // sockets of all connections (100 microseconds), then each connection's
  // events in index order; the last non-zero result, 0, or 123050026 when select fails.
  int pollSockets();
  // Reconnects one connection with force, or all four for kind -1 (last non-zero result).
  int ReconnectSvr(int kind);

private:
  std::array<std::unique_ptr<ISvrConnect>, SVR_KIND_COUNT> m_connections;
};

}  // namespace NOVA
