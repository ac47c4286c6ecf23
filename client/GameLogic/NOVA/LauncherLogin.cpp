// The launcher's keys to the SDK's token login.
#include "GameLogic/NOVA/LauncherLogin.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr int kLobbyAccountType = 4;

}  // namespace

int LoginWithLauncherKeys(NovaGameService& facade) {
  // The launcher's key is the access token: neither it nor the open id is logged.
  if (facade.getOpenId().empty() || facade.getOpenKey().empty()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "LoginWithLauncherKeys: the launcher handed over no keys; no login");
    return kNoLauncherKeys;
  }
  if (LMDataManager* data = LMDataManager::GetInstancePtr()) {
    if (LMOuterGameData* game = data->getOuterGameData()) facade.setAppId(game->getAppid());
  }
  facade.setPfKey("pfKey");
  facade.setAccountTypeForLogin(kLobbyAccountType);
  facade.setPlatformForLogin(0);
  facade.setSimulator(0);
  const int result = facade.LoginWithToken();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "LoginWithLauncherKeys: LoginWithToken returned %d", result);
  return result;
}
