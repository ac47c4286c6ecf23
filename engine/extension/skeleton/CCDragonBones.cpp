#include "engine/extension/skeleton/CCDragonBones.h"

#include "platform/StandInLog.h"

namespace dragonBones {

CocosNode::CocosNode(cocos2d::CCNode* node) : m_node(node) { m_node->retain(); }

CocosNode::~CocosNode() {
  m_node->removeFromParentAndCleanup(true);
  m_node->release();
}

CCDBFactory& CCDBFactory::factory() {
  static CCDBFactory instance;
  return instance;
}

CCDragonBones* CCDragonBones::create(const char* skeletonXMLFile, const char* textureXMLFile,
                                     const char* dragonBonesName, const char* armatureName, const char* animationName) {
  if (!skeletonXMLFile || !textureXMLFile || !dragonBonesName || !armatureName) return nullptr;
  CCDBFactory& f = CCDBFactory::factory();
  if (!f.existsSkeletonData(dragonBonesName) && !f.loadSkeletonData(skeletonXMLFile, dragonBonesName)) return nullptr;
  if (!f.existsTextureAtlas(dragonBonesName) && !f.loadTextureAtlas(textureXMLFile, dragonBonesName)) return nullptr;
  return createWith(f.buildArmature(armatureName, dragonBonesName), animationName);
}

CCDragonBones* CCDragonBones::createByName(const char* armatureName, const char* animationName,
                                           const char* skeletonName) {
  if (!armatureName) return nullptr;
  return createWith(CCDBFactory::factory().buildArmature(armatureName, skeletonName ? skeletonName : ""),
                    animationName);
}

CCDragonBones* CCDragonBones::createWith(std::unique_ptr<Armature> armature, const char* animationName) {
  if (!armature) return nullptr;
  CCDragonBones* node = new CCDragonBones();
  node->m_armature = std::move(armature);
  if (animationName && *animationName) node->m_armature->getAnimation().gotoAndPlay(animationName);
  node->autorelease();
  return node;
}

CCDragonBones::~CCDragonBones() {
  // Bone displays detach their nodes from this node while it is still whole.
  for (auto& bone : m_armature->getBones()) bone->setDisplay(nullptr);
}

void CCDragonBones::advanceTime(float seconds) {
  m_armature->advanceTime(seconds);
  syncDisplays();
}

void CCDragonBones::addEventListener(const std::string& type, const std::string& key, cocos2d::CCObject* target,
                                     cocos2d::SEL_CallFuncND selector) {
  if (!target || !selector) return;
  m_armature->addEventListener(type, key, [this, target, selector](const EventObject& e) {
    (target->*selector)(this, const_cast<EventObject*>(&e));
  });
}

void CCDragonBones::removeEventListener(const std::string& type, const std::string& key) {
  m_armature->removeEventListener(type, key);
}

bool CCDragonBones::setBoneDisplay(const char* boneName, cocos2d::CCNode* node) {
  Bone* bone = boneName ? m_armature->getBone(boneName) : nullptr;
  if (!bone) return false;
  if (!node) {
    bone->setDisplay(nullptr);
    return true;
  }
  node->retain();  // across the old display's removal, which may hold the same node
  bone->setDisplay(nullptr);
  if (node->getParent()) node->removeFromParentAndCleanup(false);
  bone->setDisplay(std::make_unique<CocosNode>(node));
  addChild(node);
  node->release();
  syncDisplays();
  return true;
}

void CCDragonBones::removeDisplayNode(cocos2d::CCNode* node) {
  if (!node) return;
  for (auto& bone : m_armature->getBones()) {
    auto* display = dynamic_cast<CocosNode*>(bone->display());
    if (display && display->getNode() == node) bone->setDisplay(nullptr);
  }
}

cocos2d::CCNode* CCDragonBones::getBoneDisplayNode(const char* boneName) const {
  Bone* bone = boneName ? m_armature->getBone(boneName) : nullptr;
  auto* display = bone ? dynamic_cast<CocosNode*>(bone->display()) : nullptr;
  return display ? display->getNode() : nullptr;
}

void CCDragonBones::syncDisplays() {
  for (auto& bone : m_armature->getBones()) {
    auto* display = dynamic_cast<CocosNode*>(bone->display());
    if (!display) continue;
    display->getNode()->setPosition(bone->globalX(), bone->globalY());
    display->getNode()->setVisible(bone->visible());
  }
}

}  // namespace dragonBones
