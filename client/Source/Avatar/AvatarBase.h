// A player's figure inside an engine widget: the skeletal figure of an avatar id (made at once
// or loaded in the background by the factory) playing the action its configuration names for
// each game event. The seat's and the lobby's figures derive from it.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

class CAvatarAnimBase;
struct LMAvatarLoadRequest;
struct stAvatarConfigItem;

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The game events an avatar's configuration gives an action for (37 has none).
enum enumConfigAction {
  enumConfigActionNone = 0,
  enumConfigActionClk = 1,
  enumConfigActionChgInMarket = 2,
  enumConfigActionChgInBag = 3,
  enumConfigActionDispInMarket = 4,
  enumConfigActionSitDown = 5,
  enumConfigActionLeave = 6,
  enumConfigActionNormalPlay = 7,
  enumConfigActionOrder = 8,
  enumConfigActionRober = 9,
  enumConfigActionMulty = 10,
  enumConfigActionDispCard = 11,
  enumConfigActionChooseCard = 12,
  enumConfigActionGiveCard = 13,
  enumConfigActionEnemyGiveBomb = 14,
  enumConfigActionGiveBomb = 15,
  enumConfigActionGivePlane = 16,
  enumConfigActionGiveTuple = 17,
  enumConfigActionGiveSingle = 18,
  enumConfigActionCannotGive = 19,
  enumConfigActionJustBigger = 20,
  enumConfigActionWaitToGive = 21,
  enumConfigActionLeaveTwoCards = 22,
  enumConfigActionLeaveOneCard = 23,
  enumConfigActionEnemyLeaveTwoCards = 24,
  enumConfigActionEnemyLeaveOneCard = 25,
  enumConfigActionTrust = 26,
  enumConfigActionVictory = 27,
  enumConfigActionFailed = 28,
  enumConfigActionSkill = 29,
  enumConfigActionOutGameLeft = 30,
  enumConfigActionOutGameRight = 31,
  enumConfigActionOutGameRank = 32,
  enumConfigActionOutGameMark = 33,
  enumConfigActionOutGameUpgrade = 34,
  enumConfigActionOutGamePersonInfo = 35,
  enumConfigActionOutGameResultWin = 36,
  enumConfigActionOutGameResultLose = 37,
};

// The completion a caller of an asynchronous entry hears: (avatar id, widget, figure).
typedef void (cocos2d::CCObject::*SEL_AvatarEntered)(int avatarId, cocos2d::ui::Widget* widget, CAvatarAnimBase* anim);
#define avatarentered_selector(_SELECTOR) static_cast<SEL_AvatarEntered>(&_SELECTOR)

class LMAvatarBase : public cocos2d::CCObject {
public:
  // Shown for ids the avatar table does not hold.
  static constexpr int kDefaultAvatarId = 10000000;

  LMAvatarBase() = default;
  ~LMAvatarBase() override;

  virtual bool onEnter(int avatarId, cocos2d::ui::Widget* widget, const std::string& action, bool async,
                       cocos2d::CCObject* loadTarget, SEL_AvatarEntered loadCallback);
  virtual void onExit();
  virtual void removeAvatarAnim();
  virtual void avatarPlayEvent(int type);
  virtual bool leaveTable();
  virtual void onLoadAvatarFinish(int avatarId, cocos2d::ui::Widget* widget, CAvatarAnimBase* anim);

  void continuePlayLastAction();
  void updataAvatarAnim(float seconds);
  void updateAvatarCardCount(int count);
  void updateAvatarLeftCardCound(int count, bool left);
  const std::string& getAvatarActionName() const { return m_strCurrentAction; }
  cocos2d::ui::Widget* getAvatarAttachNode() const { return m_pAttachNode; }
  int getAvatarId() const { return m_nAvatarID; }
  int getLeftCardCount() const { return m_nLeftCardCount; }
  CAvatarAnimBase* getAvatarAnim() const { return m_pAvatar; }
  // The widget's world position, or the bone's when a figure is shown.
  cocos2d::CCPoint getBoneDisplayPosByName(const std::string& boneName);
  void addNodeToBone(const std::string& boneName, cocos2d::CCNode* node);
  void removeNodeFromBone(cocos2d::CCNode* node);

protected:
  // Looked up by id at each use: a new copy of the avatar table replaces the entries.
  const stAvatarConfigItem* config() const;
  // An asynchronous load that ended without a figure; the request is already forgotten.
  virtual void onLoadAvatarFailed() {}

private:
  void onAnimLoaded(const LMAvatarLoadRequest& request, CAvatarAnimBase* anim);
  void holdAnim(CAvatarAnimBase* anim);

  int m_nAvatarID = 0;
  cocos2d::ui::Widget* m_pAttachNode = nullptr;  // not owned
  CAvatarAnimBase* m_pAvatar = nullptr;          // retainAnim while held
  std::string m_strCurrentAction;
  int m_nLeftCardCount = 0;
  cocos2d::CCObject* m_pLoadTarget = nullptr;
  SEL_AvatarEntered m_pLoadCallback = nullptr;
  std::set<uint64_t> m_outstanding;  // tickets of requests not yet delivered
};
