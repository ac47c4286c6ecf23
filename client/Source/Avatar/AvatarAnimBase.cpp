#include "Source/Avatar/AvatarAnimBase.h"

#include "engine/core/tree/CCNode.h"

void CAvatarAnimBase::releaseAnim() {
  // Balanced with retainAnim: the object's own reference to the node goes with the object, so
  // a figure still kept elsewhere (the factory's cache) keeps its node.
  if (cocos2d::CCNode* node = getNode()) node->release();
  release();
}

void CAvatarAnimBase::retainAnim() {
  if (cocos2d::CCNode* node = getNode()) node->retain();
  retain();
}

void CAvatarAnimBase::placeForView(int preset, cocos2d::ui::Widget* widget) {
  if (getNode()) avatarpresets::Apply(*this, presetTable(), preset, widget);
}

void CAvatarAnimBase::setNodeScale(float scale) { avatarpresets::SetScaleKeepingMirror(getNode(), scale); }

void CAvatarAnimBase::setNodePosition(const cocos2d::CCPoint& position) {
  // The host widget holds the figure as an extra node: measured from its anchor point.
  if (cocos2d::CCNode* node = getNode()) node->setPosition(position);
}

void CAvatarAnimBase::setNodeRotationY(float degrees) { avatarpresets::SetRotationY(getNode(), degrees); }

void CAvatarAnimBase::runNodeAction(cocos2d::CCAction* action) {
  cocos2d::CCNode* node = getNode();
  if (node && action) node->runAction(action);
}

void CAvatarAnimBase::stopNodeActions() {
  if (cocos2d::CCNode* node = getNode()) node->stopAllActions();
}
