// What the desk figures show of a seat's cards, read from their skeletons as drawn: the cards in
// the figure's hand (the hand part, one to five) and the number on its remaining-cards counter,
// on both skeletal formats. A test compares them with the data store's counts.
#pragma once

#include <string>

#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AnimSpine.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/DragonBones/Armature.h"
#include "platform/Spine/Skeleton.h"

namespace seatfigures {

// No figure at the seat, or a figure that shows two numbers at once.
inline constexpr int kUnreadable = -1;
inline constexpr int kHandParts = 5;
inline constexpr int kCounterParts = 20;

inline CAvatarAnimBase* FigureAt(int viewChair) {
  LMAvatarAtDesk* avatar = LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(viewChair);
  return avatar ? avatar->getAvatarAnim() : nullptr;
}

// Whether any slot on that bone of the skeleton is drawn (not transparent).
inline bool SpineBoneShows(cocos2d::extension::CCSkeletonAnimation* skeleton, const std::string& bone) {
  if (!skeleton) return false;
  spine::Skeleton* posed = skeleton->getSkeleton();
  const int index = posed->data().findBone(bone);
  if (index < 0) return false;
  for (const spine::Slot& slot : posed->slots())
    if (slot.bone == index && slot.alpha > 0) return true;
  return false;
}

inline dragonBones::Armature* ChildArmature(dragonBones::Armature* armature, const char* slotName) {
  dragonBones::Slot* slot = armature ? armature->getSlot(slotName) : nullptr;
  return slot ? slot->childArmature() : nullptr;
}

inline bool BoneShows(dragonBones::Armature* armature, const std::string& name) {
  dragonBones::Bone* bone = armature ? armature->getBone(name) : nullptr;
  return bone && bone->visible();
}

// The one number of 1 to `parts` whose part shows (0 when none does).
template <typename Shows>
int OneShown(int parts, Shows shows) {
  int shown = 0;
  for (int n = 1; n <= parts; ++n) {
    if (!shows(n)) continue;
    if (shown != 0) return kUnreadable;
    shown = n;
  }
  return shown;
}

// The cards the seat's figure holds in its hand: 0 to 5 (five stands for five or more).
inline int HeldCards(int viewChair) {
  CAvatarAnimBase* figure = FigureAt(viewChair);
  if (auto* spine = dynamic_cast<LMAnimSpine*>(figure)) {
    auto* skeleton = static_cast<cocos2d::extension::CCSkeletonAnimation*>(spine->getNode());
    return OneShown(kHandParts, [&](int n) {
      spine::Slot* slot = skeleton ? skeleton->findSlot(("Num_" + std::to_string(n)).c_str()) : nullptr;
      return slot && slot->alpha > 0;
    });
  }
  if (auto* bones = dynamic_cast<LMAnimDragonBones*>(figure)) {
    dragonBones::CCDragonBones* node = bones->getSkeletonNode();
    dragonBones::Armature* hand = ChildArmature(ChildArmature(node ? node->getArmature() : nullptr, "shouA"), "pai");
    return OneShown(kHandParts, [&](int n) { return BoneShows(hand, "Num_" + std::to_string(n)); });
  }
  return kUnreadable;
}

// The number on the seat's remaining-cards counter (0 when it shows none).
inline int CounterNumber(int viewChair) {
  CAvatarAnimBase* figure = FigureAt(viewChair);
  if (auto* spine = dynamic_cast<LMAnimSpine*>(figure)) {
    return OneShown(kCounterParts,
                    [&](int n) { return SpineBoneShows(spine->getBottomCards(), "DP_Num" + std::to_string(n)); });
  }
  if (auto* bones = dynamic_cast<LMAnimDragonBones*>(figure)) {
    dragonBones::CCDragonBones* node = bones->getSkeletonNode();
    dragonBones::Armature* counter = ChildArmature(node ? node->getArmature() : nullptr, "dipai_Num");
    return OneShown(kCounterParts, [&](int n) { return BoneShows(counter, "DP_Num_" + std::to_string(n)); });
  }
  return kUnreadable;
}

// What the hand part shows for a seat holding that many cards.
inline int HeldCardsFor(int count) { return count <= 0 ? 0 : count > kHandParts ? kHandParts : count; }

}  // namespace seatfigures
