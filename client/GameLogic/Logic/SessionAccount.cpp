// The session's account for the service requests.
#include "GameLogic/Logic/SessionAccount.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/NovaGameService.h"

namespace NLogic {

// Nothing is cached here: each call reads the game service and the lobby data again, so a later
// request should ask anew.
Protocol::ServiceAccount SessionServiceAccount(NovaGameService& facade) {
  Protocol::ServiceAccount account;
  account.uin = facade.getUserNumber();
  // Only the game id comes from the data manager, which must exist before this is called.
  account.gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  account.clientType = facade.getClientType();
  account.accountType = facade.getAccountType();
  account.openId = facade.getOpenId();
  account.openKey = facade.getOpenKey();
  account.pf = facade.getPf();
  account.payToken = facade.getPayToken();
  return account;
}

}  // namespace NLogic
