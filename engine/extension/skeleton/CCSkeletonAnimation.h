// The engine node of the first skeletal kind: a skeleton read from "<name>_PC.json" and its
// ".atlas", played on track 0 as the scheduler steps (the node updates itself once it runs in
// a scene), with engine nodes attached to bones or slots following them. Each slot shows its
// picture (a region of an atlas page) on its bone, in slot order, faded by the slot's alpha.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tree/CCNode.h"
#include "platform/Spine/AnimationState.h"

namespace spine {
class Skeleton;
struct Bone;
struct Slot;
}  // namespace spine

namespace cocos2d {
class CCTexture2D;
struct ccVertex;
namespace extension {

class CCSkeletonAnimation;
typedef void (CCObject::*SEL_AnimationStateEvent)(CCSkeletonAnimation* node, int trackIndex, spine::EventType type,
                                                  spine::Event* event, int loopCount);
#define animationStateEvent_selector(_SELECTOR) static_cast<cocos2d::extension::SEL_AnimationStateEvent>(&_SELECTOR)

class CCSkeletonAnimation : public CCNode {
public:
  // Null (the reader logged why) when either file is missing or refused.
  static CCSkeletonAnimation* createWithFile(const char* skeletonDataFile, const char* atlasFile, float scale = 1);
  ~CCSkeletonAnimation() override;

  // Track 0 only; a missing name logs "Spine: Animation not found: <name>" and yields null.
  spine::TrackEntry* setAnimation(int trackIndex, const char* name, bool loop);
  void clearTrack(int trackIndex = 0);
  // False when either animation is missing.
  bool setMix(const char* fromAnimation, const char* toAnimation, float duration);
  // Duration in seconds of the named animation, 0 when there is none.
  float getAnimationDuration(const char* name) const;

  spine::Bone* findBone(const char* boneName) const;
  spine::Slot* findSlot(const char* slotName) const;
  spine::Skeleton* getSkeleton() const { return m_skeleton.get(); }
  spine::AnimationState* getState() const { return m_state.get(); }

  // Every start, end, completion and event of the skeleton's animations; one listener.
  void setAnimationListener(CCObject* target, SEL_AnimationStateEvent selector);

  // The node becomes a child that follows the bone's (or the slot's bone's) world position;
  // a slot's node is hidden while the slot's alpha is 0. False for a missing name or node.
  bool attachNodeToBone(CCNode* node, const char* boneName, float scale = 1);
  bool attachNodeToSlot(CCNode* node, const char* slotName, float scale = 1);
  void detachNode(CCNode* node);

  // A slot whose picture must read the right way round (a number): while the node shows
  // mirrored on screen, its picture draws turned back about its own middle, in the same place.
  // False for a missing slot.
  bool setSlotKeptReadable(const char* slotName, bool readable = true);

  float timeScale = 1;

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  // A picture whose page or region is missing shows a placeholder of its size.
  void draw() override;

private:
  CCSkeletonAnimation() = default;
  bool initWithData(std::shared_ptr<spine::SkeletonData> data);
  void pose();

  struct Attachment {
    CCNode* node;  // retained
    int bone;
    int slot;  // -1 when attached to a bone
  };
  std::shared_ptr<spine::SkeletonData> m_data;
  std::shared_ptr<spine::AnimationStateData> m_stateData;
  std::unique_ptr<spine::Skeleton> m_skeleton;
  std::unique_ptr<spine::AnimationState> m_state;
  std::vector<Attachment> m_attachments;
  std::vector<int> m_slotPictures;    // per slot: its setup attachment among the data's, or -1
  std::vector<bool> m_readableSlots;  // per slot: kept the right way round on screen
  std::vector<CCTexture2D*> m_pages;  // retained; null for a page whose picture is missing
  bool m_pagesLoaded = false;
  std::vector<ccVertex> m_vertices;  // the frame's quads, kept to spare an allocation a frame
  CCObject* m_listenerTarget = nullptr;
  SEL_AnimationStateEvent m_listenerSelector = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
