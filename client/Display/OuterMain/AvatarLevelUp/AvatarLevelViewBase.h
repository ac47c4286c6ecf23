// The base of the level-up window's views: each draws one region of the window's layout and
// hears of the window's show and hide, of avatar changes, chosen items and upgrades through
// the recipient that owns it. The base also covers the window with the shared loading
// animation while a view waits for a reply.
#pragma once

#include <functional>
#include <string>

#include "engine/core/base/CCObject.h"

class CRecipientAvatarLevelUp;
struct AvatarLevelUpContext;

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

class AvatarLevelViewBase : public cocos2d::CCObject {
public:
  AvatarLevelViewBase() = default;
  // Stops the loading-sprite timer.
  ~AvatarLevelViewBase() override;

  virtual void onShow() {}
  virtual void onHide() {}
  virtual void setRecipient(CRecipientAvatarLevelUp* pRecipient) { m_pRecipient = pRecipient; }
  virtual void onResourceReady(std::string name) { (void)name; }
  virtual void onAvatarChanged() {}
  virtual void onExpItemsChanged() {}
  virtual void onLevelUpgraded() {}
  virtual void onSkillUpgraded() {}
  virtual void refreshView() {}
  virtual void updateUI() {}
  // The loading animation's time-out: removes it.
  virtual void onLoadingSpriteTime(float fElapsed);

  AvatarLevelUpContext& getContext();
  CRecipientAvatarLevelUp* getRecipient() const { return m_pRecipient; }
  void showLoadingSprite(float fTime);
  void stopLoadingSprite();
  // The wait this view still has, ended when the window hides, and the loading animation taken
  // down while it covers the window's root, which the hide removes: an animation whose host
  // went stays counted as an open modal layer of the scene for good.
  void dropLoadingSprite();

protected:
  // The window's root widget; null without a recipient or before the window loads.
  cocos2d::ui::Widget* root() const;
  // The named widget anywhere below the root.
  cocos2d::ui::Widget* widget(const char* szName) const;
  // The effect of that name (effect folder, else the main folder) added to the node with the
  // tag at the position, its timeline of the same name run once; `onEnd` when it ends. Null
  // when the effect does not load or there is no node.
  static cocos2d::CCNode* addEffect(cocos2d::CCNode* pNode, const std::string& name, int nTag, float fX, float fY,
                                    std::function<void()> onEnd);
  // Runs the view's selector once on the next frame (an effect's end may not remove the effect
  // inside its own callback).
  void callSoon(cocos2d::SEL_SCHEDULE selector);
  // Every child of the node with the tag, its timeline stopped first.
  static void removeEffects(cocos2d::CCNode* pNode, int nTag);

  CRecipientAvatarLevelUp* m_pRecipient = nullptr;  // not owned
};
