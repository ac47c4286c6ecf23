// NLogic::CBehaviorNetworkState tells the player about lost connections: while the SDK
// reconnects the directory or the game server the network tips dialog shows, a failed
// reconnect shows it again, and the game logic hears once that the game server is back.
// The SDK event handler calls it directly; it lives in every unit manager's common set.
#pragma once

#include <cstdint>

#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorNetworkState : public LMFramework::CBehavior, public INetworkStateEvents {
public:
  static constexpr const char* kUnitName = INetworkStateEvents::kUnitName;
  // The SDK's connection numbers; the report server's reconnects are not the player's concern.
  static constexpr int kDirServer = 0;
  static constexpr int kGameServer = 1;
  // The reconnect kind the game logic is told when the game server is back.
  static constexpr int32_t kGameServerBack = 3;
  // The tips dialog: style and string id per situation, and the value every one carries.
  static constexpr int kTipsStyleReconnect = 17;
  static constexpr int kTipsTextReconnect = 80;
  static constexpr int kTipsStyleGameLost = 18;
  static constexpr int kTipsTextGameLost = 147;
  static constexpr int kTipsParam3 = 10;

  void OnSvrReConnectStart(int svrKind) override;
  bool OnSvrReConnectEnd(int svrKind, bool success) override;
  // Room event 40018 with 3 through the message channel, once until reset.
  void SendReConnectInfoToGame() override;
  // Forgets the reconnect flag, the directory state and what the game logic was told.
  virtual void reset();

  bool isReconnecting() const { return m_bReconnect; }
  int32_t getDirSvrState() const { return m_nDirSvrState; }
  int32_t getLastReconnectKind() const { return m_nLastReconnectKind; }

protected:
  bool m_bReconnect = false;
  // 1 while the directory server is away; 0 once it is back.
  int32_t m_nDirSvrState = 0;
  int32_t m_nLastReconnectKind = 0;

private:
  static void showTips(int style, int textId);
};

}  // namespace NLogic
