// The session's account as the service requests carry it, gathered from the game service and
// the lobby's game data.
#pragma once

#include "GameLogic/Protocol/ServiceRequests.h"

class NovaGameService;

namespace NLogic {

// Uin, game id, client and account types, open id, open key, platform and pay token.
Protocol::ServiceAccount SessionServiceAccount(NovaGameService& facade);

}  // namespace NLogic
