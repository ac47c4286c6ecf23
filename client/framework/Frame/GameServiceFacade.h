// What the frame owns of the game-side facade over the SDK: its set-up, per-frame pump and
// shut-down, and the launcher's values it keeps. The facade implements this.
#pragma once

#include <string>

namespace LMFramework {

class IGameServiceFacade {
public:
  virtual ~IGameServiceFacade() = default;
  // Per-frame pump: held-back game messages, then the SDK's own pump.
  virtual void update() = 0;
  // Once, right after construction and before the first frame.
  virtual void setup() = 0;
  // Once, before the facade is deleted: releases the SDK and the login objects.
  virtual void shutdown() = 0;
  // The launch text before and after its first comma.
  virtual void setLaunchParam1(const std::string& text) = 0;
  virtual void setLaunchParam2(const std::string& text) = 0;
  virtual void setPlatformString(const std::string& text) = 0;
  virtual void setPlatformId(unsigned int id) = 0;
};

}  // namespace LMFramework
