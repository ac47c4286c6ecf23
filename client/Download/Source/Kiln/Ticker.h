// Objects ticked together with the time since their last tick, measured by the ticker itself.
// Used on one thread (the main thread in the program); it takes no lock.
#pragma once

#include <vector>

namespace Kiln {

class ITick {
public:
  virtual ~ITick() = default;
  virtual void Tick(double seconds) = 0;
};

class CTicker : public ITick {
public:
  CTicker();
  // False for null. The tick joins the active list at the next Tick, once however often it
  // was added before it (an earlier pending removal of it is dropped).
  bool AddTick(ITick* tick);
  // Leaves the active list at the next Tick.
  void RemoveTick(ITick* tick);
  // The argument is not used: the elapsed time comes from the monotonic clock, measured from
  // the last tick (the first one from construction).
  void Tick(double seconds) override;

private:
  std::vector<ITick*> m_pendingAdditions;
  std::vector<ITick*> m_pendingRemovals;
  std::vector<ITick*> m_active;  // not owned
  double m_lastTime = 0;
};

}  // namespace Kiln
