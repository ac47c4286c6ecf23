// The welfare centre's exchange cover.
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeCover.h"

#include <string>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"
#include "Display/OuterMain/Welfare/WelfareExchangeCommon.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

// Turns the stored exchange categories into a strip of touchable cards, driven by one display
// event that both shows and hides the section. LoadWidget has to run first, because the container
// it finds or creates is the root of the later widget lookups. A show event then reveals the
// container, plays the appear animation and calls refreshCoverList, which rebuilds the cards, the
// refresh timer and the page navigator together. A click sends the card's index out and then the
// same display event with false, which this class also subscribes to.
cocos2d::CCScheduler* CoverScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

CRecipientWelfareExchangeCover::~CRecipientWelfareExchangeCover() {
  CoverScheduler()->unscheduleAllForTarget(this);
  // The navigator is owned through a raw pointer. UnloadWidget nulls it after its own delete, so
  // this second delete then does nothing.
  delete m_pNavCtrl;
}

void CRecipientWelfareExchangeCover::registerEvents() {
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, this, &CRecipientWelfareExchangeCover::onWelfareModuleDisplay);
}

void CRecipientWelfareExchangeCover::onExit() {
  CoverScheduler()->unscheduleAllForTarget(this);
  CRecipientChild::onExit();
}

void CRecipientWelfareExchangeCover::LoadWidget() {
  bool made = false;
  cocos2d::ui::Widget* part =
      welfaresection::PlaceSectionPart(welfaresection::SectionSlot(m_pParent, kSlot), kPart, kLayoutPath, &made);
  // Only a newly made part is sized: 1.0 by 1.0 in percent mode fills the slot. A part that was
  // already there keeps its size.
  if (made) {
    part->setSizeType(cocos2d::ui::SIZE_PERCENT);
    part->setSizePercent(cocos2d::CCPoint(1.f, 1.f));
  }
  m_pWgtContainer = part;
  // The section stays hidden until a display event with bParam1 set arrives.
  if (m_pWgtContainer)
    m_pWgtContainer->setVisible(false);
  else
    LogNullMember("m_pWgtContainer");
}

void CRecipientWelfareExchangeCover::UnloadWidget() {
  cocos2d::ui::Widget* slot = welfaresection::SectionSlot(m_pParent, kSlot);
  if (cocos2d::ui::Widget* part = slot ? FindNamedWidget(slot, kPart) : nullptr) part->removeFromParent();
  // With the pointer cleared, a timer that still fires ends at the first check of refreshCoverList
  // instead of searching a removed widget.
  m_pWgtContainer = nullptr;
  delete m_pNavCtrl;
  m_pNavCtrl = nullptr;
}

void CRecipientWelfareExchangeCover::onWelfareModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  if (param && param->bParam1) {
    if (m_pWgtContainer)
      m_pWgtContainer->setVisible(true);
    else
      LogNullMember("m_pWgtContainer");
    if (scene) scene->playUIAction(kLayoutFile, kAppear);
    refreshCoverList();
    return;
  }
  // Reached for a false flag and also for a parameter of another type. Only the animation runs
  // here; the container's visible flag is left as it is.
  if (scene) scene->playUIAction(kLayoutFile, kDisappear);
}

void CRecipientWelfareExchangeCover::refreshCoverList() {
  if (!m_pWgtContainer) return;
  const std::vector<WelfareExchangeCategory> entries =
      LMExchangeDataManager::getInstancePtr()->m_vecWelfareExchangeCategory;
  auto* strip = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(m_pWgtContainer, "ListView_Container"));
  if (strip) strip->removeAllItems();
  cocos2d::ui::Widget* cardTemplate = FindNamedWidget(m_pWgtContainer, "Pnl_ExchangeItem_template");
  if (cardTemplate) cardTemplate->setVisible(false);
  int shown = 0;
  if (strip && cardTemplate) {
    strip->setDirection(cocos2d::ui::SCROLLVIEW_DIR_HORIZONTAL);
    strip->removeAllItems();
    // The time is read once, so all categories of one rebuild are judged against the same second.
    const uint64_t now = welfareexchange::ServerNowSeconds();
    for (const WelfareExchangeCategory& entry : entries) {
      if (!welfareexchange::InWindow(static_cast<uint64_t>(entry.n64BeginTime), static_cast<uint64_t>(entry.n64EndTime),
                                     now))
        continue;
      cocos2d::ui::Widget* card = cardTemplate->clone();
      if (!card) continue;
      strip->pushBackCustomItem(card);
      // The template was hidden above and a clone takes over its state, so each card has to be
      // made visible itself.
      card->setVisible(true);
      card->setTouchEnabled(true);
      card->addTouchEventListener(this, toucheventselector(CRecipientWelfareExchangeCover::onTouchCoverItem));
      // The card carries its category's own nIndex, not its position in the strip, so skipped
      // categories do not shift what a click opens.
      card->setUserDataInt(static_cast<unsigned int>(entry.nIndex));
      welfareexchange::SetLabelText(FindNamedWidget(card, "CItem_Title"), entry.strTitle);
      welfareexchange::LoadPicture(FindNamedWidget(card, "Img_Icon"), entry.strIcon);
      ++shown;
    }
    const int64_t delay = LMExchangeDataManager::getInstancePtr()->getNextCategoryRefreshSeconds();
    // The old timer is dropped first, so at most one is pending and it follows the newest delay. A
    // delay of 0 leaves none running.
    CoverScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeCover::onRefreshTimer), this);
    if (delay != 0)
      CoverScheduler()->scheduleSelector(schedule_selector(CRecipientWelfareExchangeCover::onRefreshTimer), this,
                                         static_cast<float>(delay), false);
  }
  delete m_pNavCtrl;
  m_pNavCtrl = new ListViewNavigationCtrl();
  // The navigator counts only the cards really added: with 10 categories and 8 inside their
  // windows, shown is 8, which takes two pages of 6.
  m_pNavCtrl->setListView(strip, kCardsPerPage, shown);
  m_pNavCtrl->setPageButtons(FindNamedWidget(m_pWgtContainer, "CBtn_PageUp"),
                             FindNamedWidget(m_pWgtContainer, "CBtn_PageDown"));
  m_pNavCtrl->buildDots(FindNamedWidget(m_pWgtContainer, "Pnl_Navigation"),
                        FindNamedWidget(m_pWgtContainer, "Panel_dot_template"), kDotSpacing, "Img_dot_off",
                        "Img_dot_on");
  // The first page is chosen last, once the list, the buttons and the dots are all attached.
  m_pNavCtrl->selectPage(0, true);
}

void CRecipientWelfareExchangeCover::onRefreshTimer(float) {
  refreshCoverList();
  // After the rebuild: the strip waits for the next show for any later change.
  CoverScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeCover::onRefreshTimer), this);
}

void CRecipientWelfareExchangeCover::onTouchCoverItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  LMCursorController* cursor = LMCursorController::getInstance();
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (cursor) cursor->showHandCursor();
    return;
  }
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (cursor) cursor->showArrowCursor();
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The click hides the cards, so a hover-out may not follow; the arrow cursor is put back here.
  if (cursor) cursor->showArrowCursor();
  auto* card = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  LMFramework::LMEventParamBase param;
  param.nParam1 = card ? static_cast<int>(card->getUserDataInt()) : 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_WELFARE_EXCHANGE_SERIES, &param);
  // The same parameter object serves both events, so it is reset to keep the card index out of the
  // display event.
  param.reset();
  param.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, &param);
}

}  // namespace NDisplay
