// Turns the window's frame size into the client size in design units, the UI scale, the title
// strip and the body area below it; lays the running scene's root, title and body panels out
// and tells every registered resizable. Reached as the window/server handler
// "lm_ResizableManger" (the UI event centre hands it the resize notice).
#pragma once

#include <cstddef>
#include <set>

#include "engine/core/base/CCGeometry.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d::ui {
class Widget;
}

namespace NDisplay {

class CResizable;

class CResizeManager : public LMFramework::LMEventHandler {
public:
  // The one manager (the display context's), made on first use; null once the context stopped.
  static CResizeManager* getInstance();
  // The manager when it exists, never made.
  static CResizeManager* peekInstance();

  // Registers under "lm_ResizableManger" and computes the sizes once.
  CResizeManager();
  ~CResizeManager() override;

  // (7, 100088) runs doClientResize; nothing else is taken.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  void addResizable(CResizable* pResizable) { m_setResizables.insert(pResizable); }
  size_t removeResizable(CResizable* pResizable) { return m_setResizables.erase(pResizable); }
  bool hasResizable(CResizable* pResizable) const { return m_setResizables.count(pResizable) != 0; }
  // The running scene's root (not retained); each scene sets it on enter.
  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRootWidget = pRoot; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }

  // From the GL view's frame size and title height; false, nothing changed, for a frame with
  // no width or height (the rules divide by both).
  bool computeClientSize();
  // Sizes, root layout, engine and UI scale, the resizables, then the two finish notices.
  bool doClientResize(LMFramework::LMEventParam* pParam);

  const cocos2d::CCSize& getClientSize() const { return m_clientSize; }
  const cocos2d::CCSize& getBodySize() const { return m_bodySize; }
  const cocos2d::CCSize& getTitleSize() const { return m_titleSize; }
  float getScale() const { return m_fScale; }

private:
  cocos2d::CCSize m_clientSize;
  cocos2d::CCSize m_bodySize;
  cocos2d::CCSize m_titleSize;
  float m_fScale = 1.f;
  std::set<CResizable*> m_setResizables;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;
};

}  // namespace NDisplay
