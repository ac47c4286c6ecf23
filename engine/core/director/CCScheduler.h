// The engine scheduler: per-frame update slots ordered by priority, and timed selectors with
// interval, repeat count and delay. Time is what the director's frame step hands it; the
// scheduler never reads a clock.
#pragma once

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

// Repeat count of a selector that runs until unscheduled.
static const unsigned int kCCRepeatForever = UINT_MAX - 1;
static const int kCCPrioritySystem = INT_MIN;
static const int kCCPriorityNonSystemMin = kCCPrioritySystem + 1;

class CCScheduler : public CCObject {
public:
  CCScheduler();
  ~CCScheduler() override;

  // Multiplies every step's time (slow motion, fast forward); 1 by default.
  float getTimeScale() const { return m_fTimeScale; }
  void setTimeScale(float timeScale) { m_fTimeScale = timeScale; }

  // One frame: the update slots (negative priorities first, then zero, then positive; in
  // order of scheduling within a priority), then the timed selectors in order of
  // scheduling. Anything scheduled during the step first runs in the next step; anything
  // unscheduled during the step does not run again.
  void update(float dt) override;

  // Calls `target->*selector(elapsed)` when `delay` seconds have passed, then every
  // `interval` seconds (0: every frame), `repeat` + 1 times in all (kCCRepeatForever:
  // until unscheduled). Time counts from the step after scheduling. Scheduling a selector
  // that is already scheduled for the target replaces it. `paused` applies when the target
  // has nothing scheduled yet; otherwise the target keeps its paused state.
  void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat, float delay,
                        bool paused);
  void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
  // Calls `target->update(dt)` every step. A target has at most one update slot; scheduling
  // it again while scheduled changes nothing.
  void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);

  void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
  void unscheduleUpdateForTarget(const CCObject* target);
  void unscheduleAllForTarget(CCObject* target);
  void unscheduleAll();

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  bool isTargetPaused(CCObject* target) const;

  bool isScheduled(SEL_SCHEDULE selector, CCObject* target) const;
  bool isUpdateScheduled(const CCObject* target) const;

private:
  struct Timer;
  struct Record;
  struct UpdateEntry {
    Record* record;
    int priority;
    bool removed;
  };

  Record* findRecord(const CCObject* target) const;
  Record* recordFor(CCObject* target, bool paused);
  void insertUpdate(const UpdateEntry& entry);
  void runTimers(Record* record, float dt);
  void purge();
  // Unschedules the target's update slot (and its timers); swept now or after the step.
  void dropRecord(Record* record, bool timersToo);
  // Drops what was unscheduled for one target (outside a step).
  void purgeRecord(Record* record);
  // In a step, takes a target left with nothing scheduled out of the records at once (kept
  // until the step ends): an object made at its address after it died starts afresh.
  void retireIfEmpty(Record* record);

  float m_fTimeScale = 1.f;
  bool m_bLocked = false;
  bool m_bDirty = false;  // something to sweep after the step
  std::unordered_map<const CCObject*, std::unique_ptr<Record>> m_records;
  std::vector<UpdateEntry> m_updates;              // sorted by priority, stable
  std::vector<UpdateEntry> m_pendingUpdates;       // scheduled during a step
  std::vector<Record*> m_timerTargets;             // targets with timers, in order of scheduling
  std::vector<std::unique_ptr<Record>> m_retired;  // emptied during the step
};

}  // namespace cocos2d
