// What the avatar code asks of a skeletal figure, whichever of the two skeleton formats draws
// it: named actions, shadows, the cards in hand and the remaining-cards counter, the table, the
// display presets of the places where figures appear, and nodes carried on bones. A back-end
// object holds one skeleton node; while it holds none, every operation does nothing. What only
// moves the node (its reference count, scale, place, turn, actions and the presets made of them)
// is done here once for both back ends, on the node getNode() answers.
#pragma once

#include <string>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"
#include "Source/Avatar/AvatarPresets.h"

struct stAvatarConfigItem;

namespace cocos2d {
class CCAction;
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

class CAvatarAnimBase : public cocos2d::CCObject {
public:
  // Releases the skeleton node, then the object itself (the object's own reference to the node
  // goes when the object does).
  void releaseAnim();
  // Retains the skeleton node and the object.
  void retainAnim();
  virtual cocos2d::CCNode* getNode() = 0;
  // Count 0 takes the action's own loop setting; false for an empty or unknown name.
  virtual bool playAction(const std::string& name, int count) = 0;
  virtual void continueLastAction() = 0;
  virtual void advanceTime(float seconds) = 0;
  // "daoying_zhuUI", "daoying_shangcheng" and "daoying", in this order.
  virtual void showShadow(bool zhuUI, bool shangcheng, bool daoying) = 0;
  // The cards in hand: "Num_<n>" with n limited to 5 (5 for a negative count), none for 0.
  virtual void showCardCount(int count) = 0;
  virtual void showBottomCards(int count, bool left) = 0;
  virtual void showTable(int type) = 0;
  virtual void showArmCopies(bool on) = 0;
  virtual bool hasBone(const std::string& name) = 0;
  virtual cocos2d::CCPoint getBoneWorldPosition(const std::string& name) = 0;
  virtual float getActionDuration(const std::string& name) = 0;
  // Display presets 1 to 10 (7, 8, 9 the table seats, 3 to 6 the lobby views); the widget
  // only matters to the presets fitted to it. Applies the back end's own preset table.
  virtual void placeForView(int preset, cocos2d::ui::Widget* widget);
  void setNodeScale(float scale);
  // From the anchor point of the node the figure hangs on (where it stands until moved).
  void setNodePosition(const cocos2d::CCPoint& position);
  // 180 mirrors the figure.
  void setNodeRotationY(float degrees);
  void runNodeAction(cocos2d::CCAction* action);
  void stopNodeActions();
  // The receiver of the animation's frame events: callback(target, skeleton node, event).
  virtual void addEventListener(const std::string& type, const std::string& name, cocos2d::CCObject* target,
                                cocos2d::SEL_CallFuncND callback) = 0;
  virtual void removeNodeFromBone(cocos2d::CCNode* node) = 0;
  virtual void addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) = 0;

protected:
  // The display presets of this back end's skeletons.
  virtual const avatarpresets::Table& presetTable() const = 0;
};

// Creation by back end (the factory chooses). Each answers an autoreleased object, or null
// when the avatar is not configured, its files are missing or the runtime builds no node.
CAvatarAnimBase* createSpineAnim(const stAvatarConfigItem* config, int avatarId);
CAvatarAnimBase* createDragonBonesAnim(const stAvatarConfigItem* config, const std::string& initialAction);
// Starts loading the avatar's skeleton data in the background (atlas on this thread) unless
// it is loaded. False when the avatar is not configured, its files are missing or a load
// cannot be started: nothing would ever complete a request waiting for it.
bool preloadDragonBones(const stAvatarConfigItem* config);
