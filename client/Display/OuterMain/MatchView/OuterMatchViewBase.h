// A view of the match panel: the operations the panel calls on it, its root widget, its host
// and the match it shows, and a loading spinner that stops by itself after a time-out. The
// match list and the tournament view derive from it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d
namespace LMFramework {
class LMEventParam;
}
class IRecipientOuterMatchView;
class RegionLoadingSprite;

class COuterMatchViewBase : public cocos2d::CCObject {
public:
  COuterMatchViewBase(cocos2d::ui::Widget* pRoot, IRecipientOuterMatchView* pHost);
  ~COuterMatchViewBase() override;

  // Asks the host for the series of the view's match, once one is chosen.
  virtual void onShow();
  virtual void onClose() {}
  virtual void init() {}
  virtual void onHide() {}
  virtual void onNoticeListBorderDirty() {}
  virtual void onNoticeListBorderEnable(bool bEnable) { (void)bEnable; }
  virtual std::string getName() const { return ""; }
  // The replies of the match server; true when the view took them.
  virtual bool onMatchEvent(LMFramework::LMEventParam* pParam);
  virtual bool onMatchSeries(LMFramework::LMEventParam* pParam);
  virtual bool onGameNotice(LMFramework::LMEventParam* pParam);
  virtual bool onItemInfoChanged() { return false; }
  // The spinner on the widget, stopped after the seconds.
  virtual void showLoading(cocos2d::ui::Widget* pWidget, float fSeconds);
  virtual void hideLoading();

  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  int32_t getCurrentMatchID() const { return m_nCurrentMatchID; }
  RegionLoadingSprite* getLoadingSprite() const { return m_pLoading; }

protected:
  void onLoadingTimeout(float dt);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  RegionLoadingSprite* m_pLoading = nullptr;  // one reference
  IRecipientOuterMatchView* m_pHost = nullptr;
  int32_t m_nCurrentMatchID = -1;
};
