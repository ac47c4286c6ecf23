/*
 * Poses a skeleton in two stages: local values are set per bone, then one pass turns them into
 * world matrices. The constructor builds bones and slots with the same indices as the shared data,
 * so a lookup in the data also finds the posed instance. After local values change, world values
 * stay stale until updateWorldTransform runs.
 */
#include "platform/Spine/Skeleton.h"

#include <cmath>

namespace spine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
  m_bones.resize(m_data->bones.size());
  for (size_t i = 0; i < m_bones.size(); ++i) {
    // The raw pointer stays valid because m_data keeps the shared data alive.
    m_bones[i].data = &m_data->bones[i];
    m_bones[i].parent = m_data->bones[i].parent;
  }
  m_slots.resize(m_data->slots.size());
  for (size_t i = 0; i < m_slots.size(); ++i) {
    m_slots[i].data = &m_data->slots[i];
    m_slots[i].bone = m_data->slots[i].bone;
  }
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  for (Bone& b : m_bones) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
  for (Slot& s : m_slots) s.alpha = s.data->alpha;
}

void Skeleton::updateWorldTransform() {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  // Parents come before their children, so one pass in order composes every chain.
  for (Bone& bone : m_bones) {
    const float r = bone.rotation * kDegToRad;
    const float la = std::cos(r) * bone.scaleX, lb = -std::sin(r) * bone.scaleY;
    const float lc = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
    if (bone.parent < 0) {
      bone.worldX = bone.x;
      bone.worldY = bone.y;
      bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
      continue;
    }
    // A parent turned 90 degrees at scale 1 has a=0, b=-1, c=1, d=0, so a child at (10, 0) lands
    // at the parent's position plus (0, 10).
    const Bone& p = m_bones[bone.parent];
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
  }
}

Bone* Skeleton::findBone(const std::string& name) {
  const int i = m_data->findBone(name);
  return i < 0 ? nullptr : &m_bones[i];
}

Slot* Skeleton::findSlot(const std::string& name) {
  const int i = m_data->findSlot(name);
  return i < 0 ? nullptr : &m_slots[i];
}

}  // namespace spine
