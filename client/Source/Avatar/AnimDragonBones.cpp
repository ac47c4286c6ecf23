/*
 * Drives an avatar figure through a DragonBones skeleton node. The static create finds the
 * skeleton and texture files, builds the node and wraps it; preloadDragonBones can fill the
 * factory beforehand, and create then reuses that data. The other methods work on the one retained
 * node, mostly by showing and hiding bones by name, either on the main armature or in child
 * armatures reached through slots. Time moves on just when advanceTime is called, so the owner has
 * to call it for the figure to animate.
 */
#include "Source/Avatar/AnimDragonBones.h"

#include <cmath>

#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarPresets.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "sdk/Log/LMLog.h"

namespace {

const char kDragonBonesFolder[] = "image/Animation/SkeletonData/";
constexpr int kDragonBonesHandCards = 5;
// Highest number in the bone names of the bottom card counter; the hiding loop and the readable
// slots both run from 1 to this value.
constexpr int kDragonBonesBottomCardParts = 20;

// The child armature shown in the armature's slot, or null.
dragonBones::Armature* childOf(dragonBones::Armature* armature, const char* slotName) {
  // A null armature gives null, so calls can be nested and the caller tests just the last result.
  dragonBones::Slot* slot = armature ? armature->getSlot(slotName) : nullptr;
  return slot ? slot->childArmature() : nullptr;
}

void showChildBone(dragonBones::Armature* armature, const std::string& name, bool visible) {
  // The armature must not be null here. A missing bone is logged and skipped, so the caller's
  // other bones are still set.
  dragonBones::Bone* bone = armature->getBone(name);
  if (!bone) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[showChildBone]: node not valid! --> %s", name.c_str());
    return;
  }
  bone->setVisible(visible);
}

}  // namespace

// The name is used as a folder: "F" gives "image/Animation/SkeletonData/F/skeleton.xml".
std::string LMAnimDragonBones::skeletonFile(const std::string& fileName) {
  return kDragonBonesFolder + fileName + "/skeleton.xml";
}

std::string LMAnimDragonBones::textureFile(const std::string& fileName) {
  return kDragonBonesFolder + fileName + "/texture.xml";
}

LMAnimDragonBones* LMAnimDragonBones::create(const std::string& fileName, const std::string& initialAction) {
  const std::string skeleton = avatarpresets::ExistingResource(skeletonFile(fileName));
  const std::string texture = avatarpresets::ExistingResource(textureFile(fileName));
  // Both files must exist even when the factory already holds the skeleton.
  if (skeleton.empty() || texture.empty()) return nullptr;
  const char* name = fileName.c_str();
  // The file name also serves as the factory's key. Data found under it is reused by createByName;
  // otherwise the node is built from the two files.
  dragonBones::CCDragonBones* node =
      dragonBones::CCDBFactory::factory().existsSkeletonData(fileName)
          ? dragonBones::CCDragonBones::createByName(name, initialAction.c_str(), name)
          : dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(), name, name, initialAction.c_str());
  if (!node) return nullptr;
  // The counter's numbers read the right way round on a figure turned to face the other side.
  for (int i = 1; i <= kDragonBonesBottomCardParts; ++i) node->setSlotKeptReadable("DP_Num_" + std::to_string(i));
  LMAnimDragonBones* anim = new LMAnimDragonBones();
  anim->m_pNode = node;
  // The wrapper holds its own reference, given back in the destructor, so the node lives at least
  // as long as the wrapper.
  node->retain();
  // The caller gets an autoreleased object and must retain it to keep it.
  anim->autorelease();
  return anim;
}

CAvatarAnimBase* createDragonBonesAnim(const stAvatarConfigItem* config, const std::string& initialAction) {
  return config ? LMAnimDragonBones::create(config->strFileName, initialAction) : nullptr;
}

bool preloadDragonBones(const stAvatarConfigItem* config) {
  if (!config) return false;
  const std::string& name = config->strFileName;
  const std::string skeleton = avatarpresets::ExistingResource(LMAnimDragonBones::skeletonFile(name));
  const std::string texture = avatarpresets::ExistingResource(LMAnimDragonBones::textureFile(name));
  if (skeleton.empty() || texture.empty()) return false;
  dragonBones::CCDBFactory& factory = dragonBones::CCDBFactory::factory();
  // The skeleton is loaded asynchronously, so a true result means that loading was accepted or
  // done, not that the data is ready. Data already in the factory is not loaded again.
  if (!factory.existsSkeletonData(name) && !factory.loadSkeletonDataAsync(skeleton, name)) return false;
  return factory.existsTextureAtlas(name) || factory.loadTextureAtlas(texture, name);
}

LMAnimDragonBones::~LMAnimDragonBones() {
  if (m_pNode) m_pNode->release();
}

cocos2d::CCNode* LMAnimDragonBones::getNode() { return m_pNode; }

bool LMAnimDragonBones::playAction(const std::string& name, int count) {
  if (name.empty() || !m_pNode) return false;
  // In DragonBones a NaN play count means the number stored with the action itself, while 0 would
  // mean endless play. Other counts pass through: 3 becomes 3.0.
  const float playTimes = count == 0 ? NAN : static_cast<float>(count);
  // The two -1 values leave the fade-in time and the duration to the action's data. A null state,
  // as for an action that cannot be played, is returned as false.
  return m_pNode->getAnimation()->gotoAndPlay(name, -1, -1, playTimes, 0, "",
                                              dragonBones::AnimationFadeOutMode::SameLayerAndGroup, true,
                                              true) != nullptr;
}

void LMAnimDragonBones::continueLastAction() {
  if (m_pNode) m_pNode->getAnimation()->play();
}

void LMAnimDragonBones::advanceTime(float seconds) {
  if (m_pNode) m_pNode->advanceTime(seconds);
}

void LMAnimDragonBones::setBoneVisible(const char* name, bool visible) {
  if (!m_pNode) return;
  // The name must not be null, as it is also printed in the log line below.
  dragonBones::Bone* bone = m_pNode->getArmature()->getBone(name);
  if (!bone) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_BONE_VISIBLE]: node not valid! --> %s", name);
    return;
  }
  bone->setVisible(visible);
}

void LMAnimDragonBones::showShadow(bool zhuUI, bool shangcheng, bool daoying) {
  setBoneVisible("daoying_zhuUI", zhuUI);
  setBoneVisible("daoying_shangcheng", shangcheng);
  setBoneVisible("daoying", daoying);
}

void LMAnimDragonBones::showCardCount(int count) {
  if (!m_pNode) return;
  // The hand cards sit two levels down: the armature in slot "shouA", then the one in its slot
  // "pai".
  dragonBones::Armature* hand = childOf(childOf(m_pNode->getArmature(), "shouA"), "pai");
  if (!hand) return;
  // All five bones are checked before one is changed. The loops below can then use getBone's
  // result without a test, and an incomplete hand is left as it was.
  for (int i = 1; i <= kDragonBonesHandCards; ++i) {
    const std::string name = "Num_" + std::to_string(i);
    if (!hand->getBone(name)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[showChildBone]: node not valid! --> %s", name.c_str());
      return;
    }
  }
  // Out-of-range counts show the full hand: -1 and 7 both become 5, while 0 stays 0 and shows no
  // card.
  const int shown = count < 0 || count > kDragonBonesHandCards ? kDragonBonesHandCards : count;
  // One bone stands for a whole count: for 3, all five are hidden and then "Num_3" alone is shown.
  for (int i = 1; i <= kDragonBonesHandCards; ++i) hand->getBone("Num_" + std::to_string(i))->setVisible(false);
  if (shown > 0) hand->getBone("Num_" + std::to_string(shown))->setVisible(true);
}

void LMAnimDragonBones::showBottomCards(int count, bool left) {
  if (!m_pNode) return;
  dragonBones::Armature* counter = childOf(m_pNode->getArmature(), "dipai_Num");
  if (!counter) return;
  // Both sides are hidden for every number, so nothing remains from an earlier count or from the
  // other side.
  for (int i = 1; i <= kDragonBonesBottomCardParts; ++i) {
    const std::string n = std::to_string(i);
    showChildBone(counter, "DP_Num_" + n, false);
    showChildBone(counter, "DP_right_" + n, false);
    showChildBone(counter, "DP_left_" + n, false);
  }
  // Zero or less leaves the counter blank.
  if (count <= 0) return;
  const std::string n = std::to_string(count);
  showChildBone(counter, "DP_Num_" + n, true);
  // With count 12 and left true, "DP_Num_12" and "DP_left_12" are shown.
  showChildBone(counter, (left ? "DP_left_" : "DP_right_") + n, true);
}

void LMAnimDragonBones::showTable(int type) {
  // Type 1 shows the first table bone, type 2 the second, and other types neither. The counter
  // bone is shown with either table.
  setBoneVisible("zhuoA", type == 1);
  setBoneVisible("zhuoB", type == 2);
  setBoneVisible("dipai_Num", type == 1 || type == 2);
}

void LMAnimDragonBones::showArmCopies(bool on) {
  // The arms and their copies are switched in opposite directions, so one set is shown while the
  // other is hidden.
  for (const char* copy : {"shouB_copy", "shangbiB_copy", "qianbiB_copy"}) setBoneVisible(copy, on);
  for (const char* arm : {"shouB", "shangbiB", "qianbiB"}) setBoneVisible(arm, !on);
}

bool LMAnimDragonBones::hasBone(const std::string& name) {
  return m_pNode && m_pNode->getArmature()->getBone(name) != nullptr;
}

cocos2d::CCPoint LMAnimDragonBones::getBoneWorldPosition(const std::string& name) {
  dragonBones::Bone* bone = m_pNode ? m_pNode->getArmature()->getBone(name) : nullptr;
  // A missing bone gives (0, 0), which is also a possible position; hasBone tells the two apart.
  if (!bone) return cocos2d::CCPoint(0, 0);
  // The bone's display when it has one, else the bone's place on the skeleton node.
  if (cocos2d::CCNode* display = m_pNode->getBoneDisplayNode(name.c_str())) {
    return display->getPositionInWorld();
  }
  return m_pNode->convertToWorldSpace(cocos2d::CCPoint(bone->globalX(), bone->globalY()));
}

float LMAnimDragonBones::getActionDuration(const std::string& name) {
  if (!m_pNode) return 0.0f;
  dragonBones::Armature* armature = m_pNode->getArmature();
  const dragonBones::AnimationData* action = armature->data().findAnimation(name);
  // Frames divided by frames per second: 48 frames at a rate of 24 last 2 seconds. An unknown
  // action or a rate that is not positive gives 0, which also avoids dividing by zero.
  return action && armature->frameRate() > 0 ? action->frames / armature->frameRate() : 0.0f;
}

const avatarpresets::Table& LMAnimDragonBones::presetTable() const { return avatarpresets::kDragonBones; }

void LMAnimDragonBones::addEventListener(const std::string& type, const std::string& name, cocos2d::CCObject* target,
                                         cocos2d::SEL_CallFuncND callback) {
  if (m_pNode) m_pNode->addEventListener(type, name, target, callback);
}

void LMAnimDragonBones::removeNodeFromBone(cocos2d::CCNode* node) {
  if (m_pNode) m_pNode->removeDisplayNode(node);
}

void LMAnimDragonBones::addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) {
  // A null node is ignored here, so this call does not serve to clear a bone's display.
  if (m_pNode && node) m_pNode->setBoneDisplay(boneName.c_str(), node);
}
