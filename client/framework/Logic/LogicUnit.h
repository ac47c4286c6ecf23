// A logic unit: one behaviour of a unit manager. The manager initialises it after building its
// set, enters it when the manager becomes current (the unit then subscribes its events), ticks
// it every frame and exits it when the manager is left (every subscription goes).
#pragma once

#include "framework/Event/LocalEventHandler.h"

namespace LMFramework {

// Where a unit stands in its life: made, entered or exited.
class EnterExitChecker {
public:
  enum EState { kCreated = 0, kEntered = 1, kExited = 2 };

  int getEnterExitState() const { return m_nEnterExitState; }
  bool isEntered() const { return m_nEnterExitState == kEntered; }

protected:
  void setEnterExitState(int nState) { m_nEnterExitState = nState; }

private:
  int m_nEnterExitState = kCreated;
};

class CLogicUnit : public EnterExitChecker, public CLocalEventHandler {
public:
  CLogicUnit() = default;
  // The handler base drops every local-event subscription.
  ~CLogicUnit() override = default;

  // Right after the unit is built, and once more when its manager initialises its set.
  virtual void init() {}
  // Marks the unit entered and subscribes its events; an entered unit is not tested first.
  virtual void onEnter();
  // Marks the unit exited and drops every local-event subscription.
  virtual void onExit();
  // The per-frame hook, with the frame's time in seconds.
  virtual void update(double dt) { (void)dt; }
};

}  // namespace LMFramework
