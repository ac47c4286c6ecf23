// What the welfare centre's sections share.
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"

#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IRecipient.h"
#include "Display/Logic/WidgetCache.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {
namespace welfaresection {

// Turns a slot name and a layout path into a widget hanging in the page, looking for one already
// there before building another, and answers pointer events for the sections. A section asks for
// its slot and may pass the result straight on, null included, as the placing functions test for
// it. Nothing is stored here: the widget tree itself remembers what was made.
cocos2d::ui::Widget* SectionSlot(IRecipient* pParent, const char* szSlot) {
  cocos2d::ui::Widget* page = pParent ? pParent->getRecipientRoot() : nullptr;
  return page ? FindNamedWidget(page, szSlot) : nullptr;
}

cocos2d::ui::Widget* PlaceSectionPart(cocos2d::ui::Widget* pSlot, const char* szPart, const char* szLayoutPath,
                                      bool* pMade) {
  if (pMade) *pMade = false;
  cocos2d::ui::Widget* part = pSlot ? FindNamedWidget(pSlot, szPart) : nullptr;
  // The search above comes before the build, so a later call for the same slot finds the first
  // part and adds no twin, provided the layout's root carries the name in szPart.
  if (!part && pSlot) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    part = cache ? cache->createWidgetFromJsonFile(szLayoutPath) : nullptr;
    if (part) {
      pSlot->addChild(part);
      if (pMade) *pMade = true;
    }
  }
  return part;
}

cocos2d::ui::Widget* AttachLoadFailPanel(cocos2d::ui::Widget* pHolder, const char* szName,
                                         cocos2d::ui::Widget* pMadeBefore, const char* szPath) {
  cocos2d::ui::Widget* fail = pHolder && szName ? FindNamedWidget(pHolder, szName) : nullptr;
  // The parent is read through the pointer, so pMadeBefore has to be null or a live widget.
  if (!fail && pMadeBefore && pHolder && pMadeBefore->getParent() == pHolder) fail = pMadeBefore;
  if (!fail && pHolder) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    fail = cache ? cache->createWidgetFromJsonFile(szPath) : nullptr;
    if (fail) {
      // In the middle of its holder.
      const cocos2d::CCSize& size = pHolder->getSize();
      fail->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
      // The corner moves the middle into the space the children are placed in: a 200 by 100 holder
      // whose corner is (-100, -50) puts the panel at (0, 0).
      fail->setPosition(pHolder->getChildSpaceCorner() + cocos2d::CCPoint(size.width / 2.f, size.height / 2.f));
      pHolder->addChild(fail);
    }
  }
  return fail;
}

void ShowHoverCursor(bool bEnter) {
  if (LMCursorController* cursor = LMCursorController::getInstance()) {
    if (bEnter)
      cursor->showHandCursor();
    else
      cursor->showArrowCursor();
  }
}

void TouchMyJoin(const WelfareDuobaoInfo& info, cocos2d::ui::TouchEventType type) {
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      LMFramework::LMEventParamBase param;
      param.nParam1 = info.iDuobaoID;
      param.nParam2 = info.dwCurPeriod;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_LOTTERY_CODE, &param);
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN: LMCursorController::getInstance()->showHandCursor(); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT: LMCursorController::getInstance()->showArrowCursor(); break;
    default: break;
  }
}

}  // namespace welfaresection
}  // namespace NDisplay
