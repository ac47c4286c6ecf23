// Plays the animations of a skeleton on track 0: one current animation, looping or once,
// cross-faded from the previous one by the mix table; time moves only by update(delta), and
// events, completions and ends reach one listener.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Spine/SkeletonData.h"

namespace spine {

class Skeleton;

enum EventType { ANIMATION_START, ANIMATION_END, ANIMATION_COMPLETE, ANIMATION_EVENT };

struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// Cross-fade times between pairs of animations.
class AnimationStateData {
public:
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}
  // False (nothing stored) when either animation is missing.
  bool setMix(const std::string& from, const std::string& to, float duration);
  float getMix(const Animation* from, const Animation* to) const;
  const SkeletonData& skeletonData() const { return *m_data; }
  float defaultMix = 0;

private:
  std::shared_ptr<const SkeletonData> m_data;
  std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
};

struct TrackEntry {
  const Animation* animation = nullptr;
  bool loop = false;
  float time = 0;  // seconds since the entry started, not wrapped
  const Animation* previous = nullptr;
  bool previousLoop = false;
  float previousTime = 0;
  float mixTime = 0, mixDuration = 0;
};

class AnimationState {
public:
  using Listener = std::function<void(int trackIndex, EventType type, const Event* event, int loopCount)>;

  explicit AnimationState(std::shared_ptr<const AnimationStateData> data) : m_data(std::move(data)) {}

  // Only track 0 exists. A missing name logs "Spine: Animation not found: <name>" and keeps
  // the current animation.
  TrackEntry* setAnimationByName(int trackIndex, const std::string& name, bool loop);
  TrackEntry* getCurrent(int trackIndex);
  void clearTrack(int trackIndex);
  void update(float delta);
  void apply(Skeleton& skeleton) const;
  void setListener(Listener listener) { m_listener = std::move(listener); }
  const AnimationStateData& data() const { return *m_data; }

  // Passes of a looping animation reported by one update; later passes are skipped.
  static constexpr int kMaxPassesPerUpdate = 1000;

private:
  void fire(EventType type, const Event* event, int loopCount);

  std::shared_ptr<const AnimationStateData> m_data;
  std::unique_ptr<TrackEntry> m_current;
  unsigned m_generation = 0;  // moves on whenever the current entry changes
  Listener m_listener;
};

}  // namespace spine
