// The base of the table's effect animations: an engine object and a named event handler with
// an id, played once with an info and stopped by the animation manager that made it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

class CCSpriteCCB;
class LMAnimationInfo;
class LMAnimationManager;

namespace cocos2d {
class CCPoint;
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMAnimation : public cocos2d::CCObject, public LMFramework::LMEventHandler {
public:
  LMAnimation() : LMFramework::LMEventHandler(true) {}

  // Starts the effect; the effect owns the info from now on. False for a null info.
  virtual bool play(LMAnimationInfo* pInfo, int nID) = 0;
  virtual bool pause() = 0;
  virtual bool resume() = 0;
  virtual bool stop() = 0;
  virtual const std::string& getTypeName() const = 0;

  int getAnimationID() const { return m_nAnimationID; }
  // The manager the effect reports its end to (set by the manager that made it).
  void setManager(LMAnimationManager* pManager) { m_pManager = pManager; }
  LMAnimationManager* getManager() const { return m_pManager; }

protected:
  int m_nAnimationID = 0;
  LMAnimationManager* m_pManager = nullptr;  // not owned
};

// Effects played from timeline documents through CCSpriteCCB sprites.
class LMCCBAnimation : public LMAnimation {
public:
  ~LMCCBAnimation() override;

  bool pause() override { return true; }
  bool resume() override { return true; }
  // Unschedules everything the scheduler holds for the effect.
  bool stop() override;

protected:
  // Starts a sprite of the document "image/CCB/CCBEffect/<name>.ccbi" (or, when that yields no
  // node, "image/CCB/main_ccb/<name>.ccbi") under the parent with its tag, position and z-order
  // (nZOrder < 0: the sprite's own), running the timeline of the same name once; pfnEnd is
  // called when it ends. Null when no sprite could be made.
  CCSpriteCCB* startSprite(cocos2d::ui::Widget* pParent, const std::string& strName, int nTag,
                           const cocos2d::CCPoint& pos, int nZOrder, cocos2d::SEL_CallFunc pfnEnd);
  // Removes every extra node with the tag from the widget.
  static void removeNodesWithTag(cocos2d::ui::Widget* pParent, int nTag);
  // The root widget of the manager, or null.
  cocos2d::ui::Widget* root() const;
  // The widget of that name under the root (depth first), or null.
  cocos2d::ui::Widget* findUnderRoot(const char* szName) const;
  // Reports the end to the manager (info: the effect's own, or null).
  void reportEnd(LMAnimationInfo* pInfo);

private:
  // The sprites started, so that none calls back into an effect that has gone.
  std::vector<CCSpriteCCB*> m_sprites;  // retained
};
