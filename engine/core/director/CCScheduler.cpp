// The engine scheduler.
#include "engine/core/director/CCScheduler.h"

#include <algorithm>

namespace cocos2d {

namespace {
// Steps are float seconds; a due time reached up to this much early still counts, so
// 60 steps of 1/60 s reach a one-second delay on the 60th step.
const double kTimeTolerance = 1e-6;
}  // namespace

// One timed selector. While useDelay is set, elapsed counts up to delay, afterwards to interval.
// The record holds it by unique_ptr, so its address stays put when a callback schedules more and
// the vector grows.
struct CCScheduler::Timer {
  SEL_SCHEDULE selector;
  double interval;
  double delay;
  double elapsed = 0;
  unsigned int repeat;
  unsigned int executed = 0;
  bool useDelay;
  bool removed = false;
  bool fresh;  // scheduled during the current step: starts counting with the next one
};

// Everything scheduled for one target; paused covers the update slot and the timers alike. The
// update lists and m_timerTargets point here without owning, so a record may be freed only after
// they have let go of it. listedForTimers mirrors membership in m_timerTargets and keeps a record
// from being listed twice.
struct CCScheduler::Record {
  CCObject* target;
  bool paused;
  bool hasUpdate = false;
  bool listedForTimers = false;
  std::vector<std::unique_ptr<Timer>> timers;
};

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() = default;

CCScheduler::Record* CCScheduler::findRecord(const CCObject* target) const {
  auto it = m_records.find(target);
  return it == m_records.end() ? nullptr : it->second.get();
}

CCScheduler::Record* CCScheduler::recordFor(CCObject* target, bool paused) {
  Record* record = findRecord(target);
  if (record) return record;
  auto created = std::make_unique<Record>();
  created->target = target;
  created->paused = paused;
  record = created.get();
  m_records.emplace(target, std::move(created));
  return record;
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
  scheduleSelector(selector, target, interval, kCCRepeatForever, 0.f, paused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused) {
  if (!selector || !target) return;
  Record* record = recordFor(target, paused);
  // The old timer is only flagged, since runTimers may be walking this vector. Its replacement
  // goes to the end and counts from zero.
  for (auto& timer : record->timers)
    if (!timer->removed && timer->selector == selector) timer->removed = true;
  auto timer = std::make_unique<Timer>();
  timer->selector = selector;
  timer->interval = std::max(0.f, interval);
  timer->delay = std::max(0.f, delay);
  timer->repeat = repeat;
  // Without a delay the first call waits one interval: interval 2 gives calls at 2, 4 and 6
  // seconds, while a delay of 5 gives 5, 7 and 9.
  timer->useDelay = delay > 0.f;
  timer->fresh = m_bLocked;
  // Makes purge run after the step. It clears fresh, without which runTimers would skip the new
  // timer in every step.
  if (m_bLocked) m_bDirty = true;
  record->timers.push_back(std::move(timer));
  if (!record->listedForTimers) {
    record->listedForTimers = true;
    m_timerTargets.push_back(record);
  }
}

void CCScheduler::insertUpdate(const UpdateEntry& entry) {
  // upper_bound lands behind equal priorities: adding 0 to -1, 0, 0, 5 inserts just before the 5.
  auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                              [](int priority, const UpdateEntry& e) { return priority < e.priority; });
  m_updates.insert(pos, entry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (!target) return;
  Record* record = recordFor(target, paused);
  if (record->hasUpdate) return;
  record->hasUpdate = true;
  UpdateEntry entry{record, priority, false};
  // Inserting into the sorted list during a step would shift entries under the index loop in
  // update, and a slot could run twice. Purge merges the waiting ones afterwards.
  if (m_bLocked)
    m_pendingUpdates.push_back(entry);
  else
    insertUpdate(entry);
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
  Record* record = findRecord(target);
  if (!record || !selector) return;
  for (auto& timer : record->timers)
    if (!timer->removed && timer->selector == selector) timer->removed = true;
  if (m_bLocked) {
    m_bDirty = true;
    retireIfEmpty(record);
  } else {
    purgeRecord(record);
  }
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
  Record* record = findRecord(target);
  if (!record || !record->hasUpdate) return;
  dropRecord(record, false);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
  Record* record = findRecord(target);
  if (record) dropRecord(record, true);
}

void CCScheduler::dropRecord(Record* record, bool timersToo) {
  if (timersToo)
    for (auto& timer : record->timers) timer->removed = true;
  record->hasUpdate = false;
  // A slot scheduled earlier in the same step is still in the pending list, so both lists are
  // searched.
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& entry : *list)
      if (entry.record == record) entry.removed = true;
  if (m_bLocked) {
    m_bDirty = true;
    retireIfEmpty(record);
  } else {
    purgeRecord(record);
  }
}

void CCScheduler::unscheduleAll() {
  for (auto& entry : m_records) {
    for (auto& timer : entry.second->timers) timer->removed = true;
    entry.second->hasUpdate = false;
  }
  // Set even outside a step, because purge returns early when nothing is marked dirty or pending.
  m_bDirty = true;
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& entry : *list) entry.removed = true;
  if (!m_bLocked) purge();
}

// The pause lives in the record, so pausing a target with nothing scheduled has no effect.
void CCScheduler::pauseTarget(CCObject* target) {
  Record* record = findRecord(target);
  if (record) record->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
  Record* record = findRecord(target);
  if (record) record->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) const {
  Record* record = findRecord(target);
  return record && record->paused;
}

bool CCScheduler::isScheduled(SEL_SCHEDULE selector, CCObject* target) const {
  Record* record = findRecord(target);
  if (!record) return false;
  for (const auto& timer : record->timers)
    if (!timer->removed && timer->selector == selector) return true;
  return false;
}

bool CCScheduler::isUpdateScheduled(const CCObject* target) const {
  Record* record = findRecord(target);
  return record && record->hasUpdate;
}

void CCScheduler::update(float dt) {
  dt *= m_fTimeScale;
  // From here until the flag is cleared, callbacks that unschedule only flag entries, which keeps
  // the indexes and record pointers of both loops valid.
  m_bLocked = true;
  for (size_t i = 0; i < m_updates.size(); ++i) {
    const UpdateEntry& entry = m_updates[i];
    if (entry.removed || entry.record->paused) continue;
    entry.record->target->update(dt);
  }
  // The count is taken once, so targets first listed by a timer callback wait for the next step.
  const size_t timerTargets = m_timerTargets.size();
  for (size_t i = 0; i < timerTargets; ++i) runTimers(m_timerTargets[i], dt);
  m_bLocked = false;
  purge();
}

void CCScheduler::runTimers(Record* record, float dt) {
  const size_t count = record->timers.size();
  for (size_t j = 0; j < count; ++j) {
    // The target may be paused or unscheduled by an earlier callback of this step.
    if (record->paused) return;
    Timer* timer = record->timers[j].get();
    if (timer->removed || timer->fresh) continue;
    timer->elapsed += dt;
    double due = timer->useDelay ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeTolerance < due) continue;
    // Taken before the subtraction, because the callback receives the whole time since its last
    // carry-over. With interval 1 and steps of 0.75, the second step passes 1.5 and carries 0.5
    // forward.
    double elapsed = timer->elapsed;
    // The tolerance can let a timer fire slightly before it is due, hence the clamp at zero. With
    // interval 1, a single step of 2.5 leaves 1.5 here, which the next check resets to 0.
    timer->elapsed = std::max(0.0, timer->elapsed - due);
    // A long step does not make a backlog of calls.
    if (timer->elapsed >= timer->interval) timer->elapsed = 0;
    timer->useDelay = false;
    ++timer->executed;
    // With repeat 2 the counts 1 and 2 pass and 3 retires the timer, giving three calls. It is
    // flagged before the last call, so the callback can schedule the same selector again without
    // its new timer being affected.
    if (timer->repeat != kCCRepeatForever && timer->executed > timer->repeat) {
      timer->removed = true;
      m_bDirty = true;
    }
    (record->target->*timer->selector)(static_cast<float>(elapsed));
  }
}

// Sweeps what a step left flagged and admits what it scheduled. The lists are cleaned before any
// record is destroyed, because they hold plain pointers into the records.
void CCScheduler::purge() {
  if (!m_bDirty && m_pendingUpdates.empty()) return;
  m_bDirty = false;
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                  m_updates.end());
  // Goes through them in scheduling order, so insertUpdate keeps that order within a priority.
  for (const UpdateEntry& entry : m_pendingUpdates)
    if (!entry.removed) insertUpdate(entry);
  m_pendingUpdates.clear();

  for (Record* record : m_timerTargets) {
    auto& timers = record->timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const std::unique_ptr<Timer>& t) { return t->removed; }),
        timers.end());
    for (auto& timer : timers) timer->fresh = false;
    // A record left without timers loses its mark here, and the erase below drops it from the list
    // by that mark.
    record->listedForTimers = !timers.empty();
  }
  m_timerTargets.erase(
      std::remove_if(m_timerTargets.begin(), m_timerTargets.end(), [](Record* r) { return !r->listedForTimers; }),
      m_timerTargets.end());

  for (auto it = m_records.begin(); it != m_records.end();) {
    Record* record = it->second.get();
    if (!record->hasUpdate && record->timers.empty())
      it = m_records.erase(it);
    else
      ++it;
  }
  // Their update entries and timers went above, so nothing points at them any more.
  m_retired.clear();
}

}  // namespace cocos2d

namespace cocos2d {

// Sweeps one target without walking the others. It can destroy the record, so callers must not
// touch the pointer afterwards.
void CCScheduler::purgeRecord(Record* record) {
  // Entries are matched by record, not by flag, which is right only because a record without an
  // update slot can have no live entry.
  if (!record->hasUpdate)
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [record](const UpdateEntry& e) { return e.record == record; }),
                    m_updates.end());
  auto& timers = record->timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [](const std::unique_ptr<Timer>& t) { return t->removed; }),
               timers.end());
  if (timers.empty() && record->listedForTimers) {
    record->listedForTimers = false;
    m_timerTargets.erase(std::remove(m_timerTargets.begin(), m_timerTargets.end(), record), m_timerTargets.end());
  }
  if (!record->hasUpdate && timers.empty()) m_records.erase(record->target);
}

// Callers set m_bDirty first, so the purge after the step is certain to run and empty m_retired.
void CCScheduler::retireIfEmpty(Record* record) {
  if (record->hasUpdate) return;
  for (const auto& timer : record->timers)
    if (!timer->removed) return;
  auto it = m_records.find(record->target);
  // The map may by now hold a different record for this target, which must be left alone.
  if (it == m_records.end() || it->second.get() != record) return;
  // Moved, not destroyed: the update list, m_timerTargets and a runTimers call in progress may
  // still use this pointer. Moving the unique_ptr leaves the record at its address.
  m_retired.push_back(std::move(it->second));
  m_records.erase(it);
}

}  // namespace cocos2d
