#include "platform/DragonBones/Armature.h"

#include <algorithm>

#include "platform/StandInLog.h"

namespace dragonBones {

const char* const EventObject::START = "start";
const char* const EventObject::LOOP_COMPLETE = "loopComplete";
const char* const EventObject::COMPLETE = "complete";
const char* const EventObject::FRAME_EVENT = "animationFrameEvent";

float Bone::globalX() const { return m_data->x + (m_parent ? m_parent->globalX() : 0.0f); }
float Bone::globalY() const { return m_data->y + (m_parent ? m_parent->globalY() : 0.0f); }

std::unique_ptr<Armature> Armature::build(std::shared_ptr<const DragonBonesData> data, const std::string& name,
                                          int budget) {
  if (!data) return nullptr;
  const ArmatureData* armature = data->findArmature(name);
  if (!armature) {
    lm::StandInLog("DragonBones: armature not found: %s", name.c_str());
    return nullptr;
  }
  std::unique_ptr<Armature> built = buildInto(data, *armature, budget);
  if (!built) lm::StandInLog("DragonBones: armature %s has too many child armatures", name.c_str());
  return built;
}

std::unique_ptr<Armature> Armature::buildInto(const std::shared_ptr<const DragonBonesData>& data,
                                              const ArmatureData& armature, int& budget) {
  // Child armatures may be shared by many slots: the budget bounds the whole tree.
  if (--budget < 0) return nullptr;
  std::unique_ptr<Armature> a(new Armature());
  a->m_document = data;
  a->m_data = &armature;
  a->m_animation.reset(new Animation(*a));
  for (const BoneData& bd : armature.bones) {
    auto bone = std::make_unique<Bone>();
    bone->m_data = &bd;
    bone->m_parent = bd.parent >= 0 ? a->m_bones[bd.parent].get() : nullptr;
    bone->m_visible = bd.visible;
    a->m_bones.push_back(std::move(bone));
  }
  for (const SlotData& sd : armature.slots) {
    auto slot = std::make_unique<Slot>();
    slot->m_data = &sd;
    slot->m_parent = a->m_bones[sd.parent].get();
    if (!sd.childArmature.empty()) {
      const ArmatureData* child = data->findArmature(sd.childArmature);
      if (!child) return nullptr;
      slot->m_child = buildInto(data, *child, budget);
      if (!slot->m_child) return nullptr;
      if (!child->defaultAnimation.empty()) slot->m_child->getAnimation().gotoAndPlay(child->defaultAnimation);
    }
    a->m_slots.push_back(std::move(slot));
  }
  return a;
}

Armature::~Armature() = default;

Bone* Armature::getBone(const std::string& name) {
  const int i = m_data->findBone(name);
  return i < 0 ? nullptr : m_bones[i].get();
}

Slot* Armature::getSlot(const std::string& name) {
  const int i = m_data->findSlot(name);
  return i < 0 ? nullptr : m_slots[i].get();
}

void Armature::advanceTime(float seconds) {
  m_animation->advanceTime(seconds);
  for (auto& slot : m_slots)
    if (slot->m_child) slot->m_child->advanceTime(seconds);
}

void Armature::addEventListener(const std::string& type, const std::string& key, Listener listener) {
  auto l = std::make_shared<Listener>(std::move(listener));
  for (Registered& r : m_listeners)
    if (r.type == type && r.key == key) {
      r.listener = std::move(l);
      return;
    }
  m_listeners.push_back(Registered{type, key, std::move(l)});
}

void Armature::removeEventListener(const std::string& type, const std::string& key) {
  m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                   [&](const Registered& r) { return r.type == type && r.key == key; }),
                    m_listeners.end());
}

void Armature::dispatch(const EventObject& event) {
  // A snapshot: listeners may add or remove listeners while they run.
  std::vector<std::shared_ptr<Listener>> targets;
  for (const Registered& r : m_listeners)
    if (r.type == event.type) targets.push_back(r.listener);
  for (const auto& t : targets) (*t)(event);
}

AnimationState* Animation::gotoAndPlay(const std::string& name, float, float duration, float playTimes, int layer,
                                       const std::string& group, AnimationFadeOutMode, bool, bool) {
  const AnimationData* data = m_armature.data().findAnimation(name);
  if (!data) {
    lm::StandInLog("DragonBones: Animation not found: %s", name.c_str());
    return nullptr;
  }
  auto state = std::make_unique<AnimationState>();
  state->name = data->name;
  state->playTimes =
      std::isnan(playTimes) || playTimes < 0 ? data->playTimes : static_cast<int>(std::min(playTimes, 1e6f));
  const float ownSeconds = static_cast<float>(data->frames) / m_armature.frameRate();
  state->totalTime = duration > 0 && std::isfinite(duration) ? duration : ownSeconds;
  state->layer = layer;
  state->group = group;
  m_state = std::move(state);
  m_data = data;
  m_playing = true;
  ++m_generation;
  return m_state.get();
}

void Animation::play() {
  if (!m_state) {
    const ArmatureData& d = m_armature.data();
    if (!d.defaultAnimation.empty()) {
      gotoAndPlay(d.defaultAnimation);
    } else if (!d.animations.empty()) {
      gotoAndPlay(d.animations.front().name);
    }
    return;
  }
  if (isPlaying()) {
    gotoAndPlay(m_state->name, -1, m_state->totalTime, static_cast<float>(m_state->playTimes), m_state->layer,
                m_state->group);
    return;
  }
  m_playing = true;
  if (m_state->isCompleted) {  // a finished animation resumes from its start
    m_state->isCompleted = false;
    m_state->currentPlayTimes = 0;
    m_state->time = 0;
  }
}

bool Animation::hasAnimation(const std::string& name) const { return m_armature.data().findAnimation(name) != nullptr; }

void Animation::advanceTime(float seconds) {
  if (!isPlaying() || !(seconds > 0) || !std::isfinite(seconds)) return;
  AnimationState& s = *m_state;
  const AnimationData& data = *m_data;
  const unsigned generation = m_generation;
  auto send = [&](const char* type, const std::string& name) {
    EventObject e;
    e.type = type;
    e.name = name;
    e.animationName = s.name;
    e.armature = &m_armature;
    m_armature.dispatch(e);
    return generation == m_generation;  // false once a listener started another animation
  };
  const double from = s.time;
  const double to = from + seconds;
  s.time = to;
  if (from == 0 && !send(EventObject::START, "")) return;
  const double d = s.totalTime;
  if (d <= 0) {
    for (const FrameEventData& ev : data.events)
      if (from == 0 && !send(EventObject::FRAME_EVENT, ev.name)) return;
    s.currentPlayTimes = s.playTimes > 0 ? s.playTimes : s.currentPlayTimes + 1;
    s.isCompleted = s.playTimes > 0;
    send(s.isCompleted ? EventObject::COMPLETE : EventObject::LOOP_COMPLETE, "");
    return;
  }
  const long firstPass = static_cast<long>(std::floor(from / d));
  long lastPass = static_cast<long>(std::floor(to / d));
  if (s.playTimes > 0) lastPass = std::min(lastPass, static_cast<long>(s.playTimes) - 1);
  lastPass = std::min(lastPass, firstPass + kMaxPassesPerAdvance);
  for (long n = firstPass; n <= lastPass; ++n) {
    const double passStart = static_cast<double>(n) * d;
    const double lo = std::max(from - passStart, 0.0);
    const double hi = std::min(to - passStart, d);
    const bool completes = from < passStart + d && to >= passStart + d;
    for (const FrameEventData& ev : data.events) {
      const double at = data.frames > 0 ? d * ev.frame / data.frames : 0.0;
      if (at < lo || at >= hi) continue;
      if (!send(EventObject::FRAME_EVENT, ev.name)) return;
    }
    if (!completes) continue;
    s.currentPlayTimes = static_cast<int>(std::min<long>(n + 1, 1 << 30));
    if (s.playTimes > 0 && s.currentPlayTimes >= s.playTimes) {
      s.isCompleted = true;
      s.time = d * s.playTimes;
      send(EventObject::COMPLETE, "");
      return;
    }
    if (!send(EventObject::LOOP_COMPLETE, "")) return;
  }
}

}  // namespace dragonBones
