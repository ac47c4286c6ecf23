// A posed instance of skeleton data: bones with local and world transforms, slots with their
// alpha. Animations pose it (AnimationState::apply); updateWorldTransform composes the bones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Spine/SkeletonData.h"

namespace spine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // World transform: position and the 2x2 matrix [a b; c d].
  float worldX = 0, worldY = 0, a = 1, b = 0, c = 0, d = 1;
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  float alpha = 1;
};

class Skeleton {
public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  void setToSetupPose();
  void updateWorldTransform();
  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);
  std::vector<Bone>& bones() { return m_bones; }
  std::vector<Slot>& slots() { return m_slots; }
  const SkeletonData& data() const { return *m_data; }

private:
  std::shared_ptr<const SkeletonData> m_data;
  std::vector<Bone> m_bones;
  std::vector<Slot> m_slots;
};

}  // namespace spine
