// A built armature of the second skeletal kind: bones that can be hidden or given an engine
// display, slots that show a picture or hold a child armature, and one Animation that plays the armature's
// animations as time is given to advanceTime. Events go to listeners by type.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DragonBones/DragonBonesData.h"

namespace dragonBones {

class Armature;

// What the engine shows on a bone (a wrapped engine node); owned by the bone.
class IBoneDisplay {
public:
  virtual ~IBoneDisplay() = default;
};

struct EventObject {
  static const char* const START;
  static const char* const LOOP_COMPLETE;
  static const char* const COMPLETE;
  static const char* const FRAME_EVENT;  // "animationFrameEvent"

  std::string type;
  std::string name;  // the frame event's name, empty for the others
  std::string animationName;
  Armature* armature = nullptr;
};

class Bone {
public:
  const std::string& name() const { return m_data->name; }
  Bone* parent() const { return m_parent; }
  bool visible() const { return m_visible; }
  void setVisible(bool visible) { m_visible = visible; }
  // Position in the armature's space: the chain of parent offsets.
  float globalX() const;
  float globalY() const;
  IBoneDisplay* display() const { return m_display.get(); }
  // Replaces (and destroys) the previous display; null clears it.
  void setDisplay(std::unique_ptr<IBoneDisplay> display) { m_display = std::move(display); }

private:
  friend class Armature;
  const BoneData* m_data = nullptr;
  Bone* m_parent = nullptr;
  bool m_visible = true;
  std::unique_ptr<IBoneDisplay> m_display;
};

class Slot {
public:
  const std::string& name() const { return m_data->name; }
  const SlotData& data() const { return *m_data; }
  Bone* parent() const { return m_parent; }
  Armature* childArmature() const { return m_child.get(); }

private:
  friend class Armature;
  const SlotData* m_data = nullptr;
  Bone* m_parent = nullptr;
  std::unique_ptr<Armature> m_child;
};

enum class AnimationFadeOutMode { None, SameLayer, SameGroup, SameLayerAndGroup, All };

struct AnimationState {
  std::string name;
  int playTimes = 1;         // 0: forever
  int currentPlayTimes = 0;  // passes completed
  float totalTime = 0;       // one pass, in seconds
  // Seconds since the start, not wrapped; a double, so that an animation looping for hours
  // still counts its passes at frame precision (a float at an hour moves in 0.24 ms steps).
  double time = 0;
  int layer = 0;
  std::string group;
  bool isCompleted = false;
};

class Animation {
public:
  // Plays `name` from its start. playTimes NaN (or negative) takes the animation's own count;
  // 0 plays forever. duration > 0 stretches one pass to that many seconds. The fade values and
  // switches are accepted for the callers' sake; this stand-in cuts at once. A missing name
  // logs "DragonBones: Animation not found: <name>" and leaves the current state alone.
  AnimationState* gotoAndPlay(const std::string& name, float fadeInTime = -1, float duration = -1,
                              float playTimes = NAN, int layer = 0, const std::string& group = "",
                              AnimationFadeOutMode fadeOutMode = AnimationFadeOutMode::SameLayerAndGroup,
                              bool pauseFadeOut = true, bool pauseFadeIn = true);
  // Restarts the last animation while it plays, resumes it when stopped, and without one
  // starts the default animation or else the first.
  void play();
  void stop() { m_playing = false; }
  bool isPlaying() const { return m_playing && m_state && !m_state->isCompleted; }
  bool hasAnimation(const std::string& name) const;
  AnimationState* getLastAnimationState() const { return m_state.get(); }
  void advanceTime(float seconds);

  // Passes of a looping animation reported by one advance; later passes are skipped.
  static constexpr long kMaxPassesPerAdvance = 1000;

private:
  friend class Armature;
  explicit Animation(Armature& armature) : m_armature(armature) {}

  Armature& m_armature;
  std::unique_ptr<AnimationState> m_state;
  const AnimationData* m_data = nullptr;
  bool m_playing = false;
  unsigned m_generation = 0;
};

class Armature {
public:
  using Listener = std::function<void(const EventObject&)>;

  // Builds the named armature of `data` and, through its slots, its child armatures; null
  // when the name is missing or more than `budget` armatures would be built.
  static std::unique_ptr<Armature> build(std::shared_ptr<const DragonBonesData> data, const std::string& name,
                                         int budget = kMaxArmaturesPerBuild);
  ~Armature();

  const std::string& name() const { return m_data->name; }
  const ArmatureData& data() const { return *m_data; }
  float frameRate() const { return m_document->frameRate; }
  Bone* getBone(const std::string& name);
  Slot* getSlot(const std::string& name);
  std::vector<std::unique_ptr<Bone>>& getBones() { return m_bones; }
  std::vector<std::unique_ptr<Slot>>& getSlots() { return m_slots; }
  Animation& getAnimation() { return *m_animation; }
  // Moves this armature's animation and those of its child armatures on.
  void advanceTime(float seconds);

  // One listener per (type, key): registering again under the same pair replaces it.
  void addEventListener(const std::string& type, const std::string& key, Listener listener);
  void removeEventListener(const std::string& type, const std::string& key);
  void dispatch(const EventObject& event);

  static constexpr int kMaxArmaturesPerBuild = 1024;

private:
  Armature() = default;
  static std::unique_ptr<Armature> buildInto(const std::shared_ptr<const DragonBonesData>& data,
                                             const ArmatureData& armature, int& budget);

  std::shared_ptr<const DragonBonesData> m_document;
  const ArmatureData* m_data = nullptr;
  std::vector<std::unique_ptr<Bone>> m_bones;
  std::vector<std::unique_ptr<Slot>> m_slots;
  std::unique_ptr<Animation> m_animation;
  struct Registered {
    std::string type, key;
    std::shared_ptr<Listener> listener;
  };
  std::vector<Registered> m_listeners;
};

}  // namespace dragonBones
