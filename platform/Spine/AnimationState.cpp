#include "platform/Spine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/Spine/Skeleton.h"
#include "platform/StandInLog.h"

namespace spine {
namespace {

// Value of a key track at time t: linear between keys, held before the first and after the last.
template <typename Key, typename Get>
float Sample(const std::vector<Key>& keys, float t, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0 ? (t - prev->time) / span : 1.0f;
  return get(*prev) + (get(*next) - get(*prev)) * f;
}

float LocalTime(const Animation& a, float time, bool loop) {
  if (a.duration <= 0) return 0;
  if (loop) return std::fmod(time, a.duration);
  return std::min(time, a.duration);
}

// Poses the skeleton with `a` at `time`, weighted by alpha against what is already there.
void ApplyAnimation(const Animation& a, float time, bool loop, float alpha, Skeleton& skeleton) {
  const float t = LocalTime(a, time, loop);
  std::vector<Bone>& bones = skeleton.bones();
  for (const BoneTimeline& tl : a.boneTimelines) {
    if (tl.keys.empty()) continue;
    Bone& bone = bones[tl.bone];
    if (tl.kind == BoneTimeline::kTranslate) {
      const float x = bone.data->x + Sample(tl.keys, t, [](const BoneKey& k) { return k.a; });
      const float y = bone.data->y + Sample(tl.keys, t, [](const BoneKey& k) { return k.b; });
      bone.x += (x - bone.x) * alpha;
      bone.y += (y - bone.y) * alpha;
    } else {
      const float r = bone.data->rotation + Sample(tl.keys, t, [](const BoneKey& k) { return k.a; });
      bone.rotation += (r - bone.rotation) * alpha;
    }
  }
  std::vector<Slot>& slots = skeleton.slots();
  for (const SlotTimeline& tl : a.slotTimelines) {
    if (tl.keys.empty()) continue;
    Slot& slot = slots[tl.slot];
    const float v = Sample(tl.keys, t, [](const AlphaKey& k) { return k.alpha; });
    slot.alpha += (v - slot.alpha) * alpha;
  }
}

}  // namespace

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float duration) {
  const Animation* a = m_data->findAnimation(from);
  const Animation* b = m_data->findAnimation(to);
  if (!a || !b) return false;
  m_mixes[{a, b}] = duration;
  return true;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
  auto it = m_mixes.find({from, to});
  return it == m_mixes.end() ? defaultMix : it->second;
}

TrackEntry* AnimationState::setAnimationByName(int trackIndex, const std::string& name, bool loop) {
  if (trackIndex != 0) return nullptr;
  const Animation* animation = m_data->skeletonData().findAnimation(name);
  if (!animation) {
    lm::StandInLog("Spine: Animation not found: %s", name.c_str());
    return nullptr;
  }
  auto entry = std::make_unique<TrackEntry>();
  entry->animation = animation;
  entry->loop = loop;
  if (m_current) {
    entry->previous = m_current->animation;
    entry->previousLoop = m_current->loop;
    entry->previousTime = m_current->time;
    entry->mixDuration = m_data->getMix(m_current->animation, animation);
  }
  std::unique_ptr<TrackEntry> old = std::move(m_current);
  m_current = std::move(entry);
  ++m_generation;
  TrackEntry* current = m_current.get();
  const unsigned generation = m_generation;
  if (old) fire(ANIMATION_END, nullptr, 0);
  if (generation == m_generation) fire(ANIMATION_START, nullptr, 0);
  return generation == m_generation ? current : m_current.get();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) { return trackIndex == 0 ? m_current.get() : nullptr; }

void AnimationState::clearTrack(int trackIndex) {
  if (trackIndex != 0 || !m_current) return;
  m_current.reset();
  ++m_generation;
  fire(ANIMATION_END, nullptr, 0);
}

void AnimationState::update(float delta) {
  if (!m_current || !(delta > 0) || !std::isfinite(delta)) return;
  TrackEntry& entry = *m_current;
  const unsigned generation = m_generation;
  const float from = entry.time;
  const float to = from + delta;
  entry.time = to;
  entry.previousTime += delta;
  entry.mixTime += delta;
  const Animation& a = *entry.animation;
  const float d = a.duration;
  if (d <= 0) {
    // An animation without length completes at its first update and, looping, at every one.
    if (entry.loop || from == 0) fire(ANIMATION_COMPLETE, nullptr, 1);
    return;
  }
  const long firstPass = static_cast<long>(std::floor(from / d));
  long lastPass = static_cast<long>(std::floor(to / d));
  if (!entry.loop) lastPass = std::min(lastPass, 0L);
  lastPass = std::min(lastPass, firstPass + kMaxPassesPerUpdate);
  for (long n = firstPass; n <= lastPass; ++n) {
    const float passStart = static_cast<float>(n) * d;
    const float lo = std::max(from - passStart, 0.0f);
    const bool completes = from < passStart + d && to >= passStart + d;
    const float hi = std::min(to - passStart, d);
    for (const EventKey& k : a.events) {
      if (k.time < lo || (k.time >= hi && !(completes && k.time == d))) continue;
      Event e;
      e.data = &m_data->skeletonData().events[k.event];
      e.time = k.time;
      e.intValue = k.intValue;
      e.floatValue = k.floatValue;
      e.stringValue = k.stringValue;
      fire(ANIMATION_EVENT, &e, 0);
      if (generation != m_generation) return;  // the listener changed the animation
    }
    if (completes) {
      fire(ANIMATION_COMPLETE, nullptr, static_cast<int>(n + 1));
      if (generation != m_generation) return;
    }
  }
}

// Only what the animations key is set: a slot alpha or bone the caller changed and no
// animation keys stays as the caller left it.
void AnimationState::apply(Skeleton& skeleton) const {
  if (!m_current) return;
  const TrackEntry& e = *m_current;
  float alpha = 1.0f;
  if (e.previous && e.mixTime < e.mixDuration) {
    ApplyAnimation(*e.previous, e.previousTime, e.previousLoop, 1.0f, skeleton);
    alpha = e.mixTime / e.mixDuration;
  }
  ApplyAnimation(*e.animation, e.time, e.loop, alpha, skeleton);
}

void AnimationState::fire(EventType type, const Event* event, int loopCount) {
  // A copy: the listener may replace itself while it runs.
  Listener listener = m_listener;
  if (listener) listener(0, type, event, loopCount);
}

}  // namespace spine
