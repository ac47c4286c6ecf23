// The avatar back end on the second skeleton format ("skeleton.xml" and "texture.xml" under
// image/Animation/SkeletonData/<F>/): parts hidden as bones, the hand cards and the counter
// inside child armatures, time moved by the owner once a frame.
#pragma once

#include "Source/Avatar/AvatarAnimBase.h"

namespace dragonBones {
class Armature;
class CCDragonBones;
}  // namespace dragonBones

class LMAnimDragonBones : public CAvatarAnimBase {
public:
  ~LMAnimDragonBones() override;

  // Autoreleased, or null when either file is missing or no armature F can be built. Built
  // from the factory's data when it holds the skeleton F, else from the files.
  static LMAnimDragonBones* create(const std::string& fileName, const std::string& initialAction);
  static std::string skeletonFile(const std::string& fileName);
  static std::string textureFile(const std::string& fileName);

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
  void addEventListener(const std::string& type, const std::string& name, cocos2d::CCObject* target,
                        cocos2d::SEL_CallFuncND callback) override;
  void removeNodeFromBone(cocos2d::CCNode* node) override;
  void addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) override;

  dragonBones::CCDragonBones* getSkeletonNode() const { return m_pNode; }

protected:
  const avatarpresets::Table& presetTable() const override;

private:
  LMAnimDragonBones() = default;
  void setBoneVisible(const char* name, bool visible);

  dragonBones::CCDragonBones* m_pNode = nullptr;  // retained
};
