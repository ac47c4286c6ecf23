// The game side's one receiver of the SDK's and the login component's reports: the key,
// common and social-network event interfaces of the SDK and the login component's
// authentication callbacks, with the player status the game service reads back. The game
// service makes it once in its set-up and registers it on both sides.
#pragma once

#include <cstdint>

#include "platform/Keygate.h"
#include "sdk/NOVAService/NovaComEventHandler.h"

class INovaEventHandler : public NOVA::INovaKeyEventHandler,
                          public NOVA::INovaComEventHandler,
                          public Keygate::IAuthEventHandler,
                          public NOVA::INOVASnsEventHandler {
public:
  virtual ~INovaEventHandler() = default;
  // The player status kept from the room entry and the sit-down results.
  virtual int16_t getPlayerStatus() const = 0;
};
