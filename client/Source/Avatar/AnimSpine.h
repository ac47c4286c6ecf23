// The avatar back end on the first skeleton format ("<F>_PC.json" and ".atlas" under
// image/Animation/SpineAvatar/<F>/): slots hidden by alpha, a table picture and a bottom-card
// skeleton attached to slots on first need, cross-fades between the common actions.
#pragma once

#include "Source/Avatar/AvatarAnimBase.h"
#include "platform/Spine/AnimationState.h"

namespace cocos2d {
namespace extension {
class CCSkeletonAnimation;
}
namespace ui {
class ImageView;
}
}  // namespace cocos2d

class LMAnimSpine : public CAvatarAnimBase {
public:
  // Avatar 10240000 stands lower in its seats than the other figures.
  static constexpr int kLowSeatedAvatar = 10240000;

  ~LMAnimSpine() override;

  // Autoreleased, or null when either file is missing or the runtime builds nothing.
  static LMAnimSpine* create(const std::string& fileName, int avatarId);
  // Sets the cross-fade of every pair of the common actions on the skeleton.
  static void setActionMixes(cocos2d::extension::CCSkeletonAnimation* skeleton);

  cocos2d::CCNode* getNode() override;
  bool playAction(const std::string& name, int count) override;
  void continueLastAction() override;
  void advanceTime(float seconds) override;
  void showShadow(bool zhuUI, bool shangcheng, bool daoying) override;
  void showCardCount(int count) override;
  void showBottomCards(int count, bool left) override;
  void showTable(int type) override;
  void showArmCopies(bool on) override;
  bool hasBone(const std::string& name) override;
  cocos2d::CCPoint getBoneWorldPosition(const std::string& name) override;
  float getActionDuration(const std::string& name) override;
  void placeForView(int preset, cocos2d::ui::Widget* widget) override;
  void addEventListener(const std::string& type, const std::string& name, cocos2d::CCObject* target,
                        cocos2d::SEL_CallFuncND callback) override;
  void removeNodeFromBone(cocos2d::CCNode* node) override;
  void addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) override;

  int getAvatarId() const { return m_nAvatarID; }
  cocos2d::extension::CCSkeletonAnimation* getBottomCards() const { return m_pBottomCards; }

protected:
  const avatarpresets::Table& presetTable() const override;

private:
  LMAnimSpine() = default;
  void onSkeletonEvent(cocos2d::extension::CCSkeletonAnimation* node, int track, spine::EventType type,
                       spine::Event* event, int loopCount);

  cocos2d::extension::CCSkeletonAnimation* m_pSkeleton = nullptr;     // retained
  cocos2d::ui::ImageView* m_pTable = nullptr;                         // a child of the skeleton
  cocos2d::extension::CCSkeletonAnimation* m_pBottomCards = nullptr;  // a child of the skeleton
  cocos2d::CCObject* m_pEventTarget = nullptr;
  cocos2d::SEL_CallFuncND m_pEventCallback = nullptr;
  int m_nAvatarID = 0;
};
