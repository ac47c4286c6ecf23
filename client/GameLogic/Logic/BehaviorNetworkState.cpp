// The reconnection tips and the game server's return.
#include "GameLogic/Logic/BehaviorNetworkState.h"

#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {}  // namespace

// Without an event manager the tip is dropped, not queued.
void CBehaviorNetworkState::showTips(int style, int textId) {
  CEventManager* events = CEventManager::GetInstancePtr();
  if (events == nullptr) return;
  LMFramework::LMEventParamBase tips;
  tips.nParam1 = style;
  tips.nParam2 = textId;
  tips.nParam3 = kTipsParam3;
  events->DispatchEvent(LOCAL_EVENT_RECIPIENT_SHOW_TIPS_DIALOG, &tips);
}

void CBehaviorNetworkState::OnSvrReConnectStart(int svrKind) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "OnSvrReConnectStart svrType=%d", svrKind);
  if (svrKind == kDirServer || svrKind == kGameServer) showTips(kTipsStyleReconnect, kTipsTextReconnect);
}

// Returns true only when the directory or game server failed to come back; success and other
// connection kinds give false.
bool CBehaviorNetworkState::OnSvrReConnectEnd(int svrKind, bool success) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "OnSvrReConnectEnd svrType=%d,bSuccess=%d", svrKind, success ? 1 : 0);
  if (svrKind == kDirServer) {
    if (!success) {
      // A failed directory reconnect leaves the flag and state untouched.
      showTips(kTipsStyleReconnect, kTipsTextReconnect);
      return true;
    }
    // Only state 1 is cleared here; any other value stays until reset().
    if (m_nDirSvrState == 1) m_nDirSvrState = 0;
    m_bReconnect = false;
    return false;
  }
  if (svrKind == kGameServer) {
    if (!success) {
      showTips(kTipsStyleGameLost, kTipsTextGameLost);
      return true;
    }
    SendReConnectInfoToGame();
  }
  return false;
}

void CBehaviorNetworkState::SendReConnectInfoToGame() {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "SendReConnectInfoToGame:%d", kGameServerBack);
  // A second return of the game server is not reported until reset() has cleared the kind.
  if (m_nLastReconnectKind == kGameServerBack) return;
  // Recorded before sending, so a nested call during the send would stop at the check above.
  m_nLastReconnectKind = kGameServerBack;
  const int32_t value = kGameServerBack;
  GameMsgTranlateUitl::SendReConnectValueToGame(&value);
}

void CBehaviorNetworkState::reset() {
  m_bReconnect = false;
  m_nDirSvrState = 0;
  // Zero differs from kGameServerBack, which lets the next return be reported again.
  m_nLastReconnectKind = 0;
}

}  // namespace NLogic
