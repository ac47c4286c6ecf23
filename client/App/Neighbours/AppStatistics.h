// The statistics of the game logic.
#pragma once

#include <functional>

class IAppStatistics {
public:
  // The value hook of the statistics behaviour, or an empty function when the current unit
  // manager has none.
  virtual std::function<void(float)> getStatisticsHook() = 0;

protected:
  ~IAppStatistics() = default;
};
