// The newbie-gift window's calendar and reward views.
#include "Display/OuterMain/NewbieGiftViews.h"

#include <string>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using NDisplay::FindNamedWidget;
using NDisplay::FindWidgetOrLog;
using NDisplay::ShowWidget;

constexpr int64_t kGiftDaySeconds = 86400;

// When the statistic behaviour cannot be fetched the record is dropped silently, and the caller's
// own work goes on.
void GiftStatistic(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

// Shows or hides the named child of the holder (a missing one is logged).
void ShowGiftChild(cocos2d::ui::Widget* pHolder, const char* szName, bool bShow) {
  ShowWidget(FindNamedWidget(pHolder, szName), bShow, szName);
}

// Switching off also hides the button. The claim press and playGetEffect only disable and grey it,
// so it stays in view until the next refresh decides through this function.
void SetGiftButton(cocos2d::ui::Widget* pButton, bool bOn) {
  if (!pButton) return;
  pButton->setVisible(bOn);
  pButton->setEnabled(bOn);
  pButton->setBright(bOn);
}

// Serves both kinds of text widget, since the day numbers are atlas labels and the other texts may
// be plain ones. Null or any other type is ignored.
void SetGiftText(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
  if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(pWidget)) atlas->setStringValue(text);
}

// The end of the claim effect (100472).
void SendGiftEffectEnd() {
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LM_EV_UI_NEWBIE_GIFT_CALENDAR_CCB_END, nullptr);
}

}  // namespace

// Stores the three pointers without retaining them, so the panel, provider and owner must outlive
// their use here. The panel starts hidden, which lets the calendar's show take its opening branch;
// false tells init to bind nothing.
bool CNewbieGiftView::attach(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider,
                             IRecipientOuterNewbieGift* pOwner) {
  m_pPanel = pPanel;
  m_pProvider = pProvider;
  m_pOwner = pOwner;
  if (m_pPanel) m_pPanel->setVisible(false);
  return m_pPanel != nullptr;
}

// --- calendar

void CNewbieGiftCalendar::init(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider,
                               IRecipientOuterNewbieGift* pOwner) {
  if (!attach(pPanel, pProvider, pOwner)) return;
  cocos2d::ui::Widget* body = FindNamedWidget(m_pPanel, "Panel_CalendarBody");
  for (int i = 0; i < kDays; ++i) {
    // Panel names count from zero, so slot i, widget Panel_i and entry i of vecDayItem all mean
    // the same day. A panel that is not found leaves a null slot, which the users of the array
    // check.
    const std::string name = "Panel_" + std::to_string(i);
    m_apDayPanels[i] = FindNamedWidget(body, name.c_str());
  }
  NDisplay::BindTouch(this, FindNamedWidget(m_pPanel, kBtnClaim),
                      toucheventselector(CNewbieGiftCalendar::onTouchGetAllReward));
  NDisplay::BindTouch(this, FindNamedWidget(FindNamedWidget(m_pPanel, "Panel_OnTitle"), "Btn_Close"),
                      toucheventselector(CNewbieGiftCalendar::onTouchClose));
}

// Returns null for an index outside 0 to kDays - 1, and also for a day whose panel was not found.
cocos2d::ui::Widget* CNewbieGiftCalendar::getDayPanel(int nIndex) const {
  return nIndex >= 0 && nIndex < kDays ? m_apDayPanels[nIndex] : nullptr;
}

// The statistic, the notification and the animation belong to the change from hidden to visible.
// Calling it on an open calendar only refreshes the contents.
void CNewbieGiftCalendar::show() {
  if (m_pPanel && !m_pPanel->isVisible()) {
    GiftStatistic(kStatistic, kStatisticShow);
    notifyShow(kDialogLevel, nullptr);
    if (cocos2d::CCNode* parent = m_pPanel->getParent()) {
      // Drawn last among its siblings.
      m_pPanel->retain();
      // Removal drops the parent's reference, so the one taken above keeps the panel alive until
      // it is added again. Passing false skips the cleanup that would stop the panel's running
      // actions.
      parent->removeChild(m_pPanel, false);
      parent->addChild(m_pPanel);
      m_pPanel->release();
    }
    m_pPanel->setVisible(true);
    if (m_pOwner) m_pOwner->playPanelAnimation(CRecipientOuterNewbieGift::kCalendarPanel);
  }
  refresh();
}

void CNewbieGiftCalendar::hide() {
  // A day taken away under the pointer hears no hover-out: its item's tips would stay over the
  // lobby, following the pointer.
  for (cocos2d::ui::Widget* day : m_apDayPanels) {
    if (day && day->isHovered()) {
      if (DetailTipsSprite* tips = DetailTipsSprite::getInstance()) tips->hideTips();
      // The tips sprite is a single shared instance, so hiding it once is enough, whichever day
      // was hovered.
      break;
    }
  }
  // The visibility test pairs each notifyHide with an earlier opening, so hiding twice does not
  // notify twice.
  if (m_pPanel && m_pPanel->isVisible()) {
    m_pPanel->setVisible(false);
    notifyHide(kDialogLevel, nullptr);
  }
  cocos2d::ui::Widget* anchor =
      FindNamedWidget(FindNamedWidget(m_pPanel, "Panel_CalendarBody"), "Panel_donghua_guadian");
  // Done outside the visibility test, so an effect left on the anchor is removed even if the panel
  // was already hidden.
  if (anchor) anchor->removeChildByTag(kAnchorEffectTag);
}

// Redraws each day from NewbieGiftBagData, marking claimed days and highlighting at most one that
// can be claimed now. The claim button and the dates follow from the same data, so call it after
// that data changes.
void CNewbieGiftCalendar::refresh() {
  if (!m_pPanel) return;
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  NLogic::CBehaviorLocalRecord* records = nullptr;
  // If the record behaviour cannot be fetched, gotToday is false and the day counts as not yet
  // claimed.
  const bool gotToday = fetchLogicBehavior(&records) && records->isRecordedToday(kGotToday, false);
  bool todayNotFound = true;
  const int count = static_cast<int>(gift->vecDayItem.size());
  // Bounded by both the panels and the data, so a list shorter or longer than kDays is handled;
  // panels beyond the list keep their previous look.
  for (int i = 0; i < kDays && i < count; ++i) {
    cocos2d::ui::Widget* day = m_apDayPanels[i];
    const NewbieGiftDayItem* item = gift->vecDayItem[static_cast<size_t>(i)].get();
    if (!day || !item) continue;
    const std::string number = std::to_string(i + 1);
    SetGiftText(FindNamedWidget(day, "LabelAtlas_day_blue"), number);
    SetGiftText(FindNamedWidget(day, "LabelAtlas_day_yellow"), number);
    // Clears a claim effect left by playGetEffect, which would otherwise stay over the redrawn
    // day.
    NDisplay::RemoveChildrenByTag(FindNamedWidget(day, "Img_ccb_guadian1"), kEffectTag);
    // Every day is first reset to blue, because yesterday's highlight or an earlier refresh may
    // have left it yellow.
    ShowGiftChild(day, "Img_bg_blue", true);
    ShowGiftChild(day, "Img_bg_yellow", false);
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(day, "Img_item")))
      icon->loadTexture(("Icon/Item/" + item->strIconURL + ".png").c_str());
    cocos2d::ui::Widget* name = FindNamedWidget(day, "Label_item_name");
    SetGiftText(name, item->strViewDesc);
    if (name) name->setColor(cocos2d::ccc3(28, 113, 179));
    day->setTouchEnabled(true);
    if (DetailTipsSprite* tips = DetailTipsSprite::getInstance()) tips->attachToWidget(day, item->nItemId);
    if (item->bGot) {
      ShowGiftChild(day, "Img_cover", true);
      ShowGiftChild(day, "Img_got_it", true);
      // A claimed day skips the test below, so it can never take the highlight.
      continue;
    }
    ShowGiftChild(day, "Img_cover", false);
    ShowGiftChild(day, "Img_got_it", false);
    // Picks the first unclaimed day among those already reached. With nLoginDay 3 and days 1 and 2
    // claimed, index 2 passes (2 < 3) and day 3 turns yellow; index 3 would fail. If today's gift
    // is already recorded, no day is chosen.
    if (todayNotFound && !gotToday && i < gift->tGiftState.nLoginDay) {
      todayNotFound = false;
      ShowGiftChild(day, "Img_bg_blue", false);
      ShowGiftChild(day, "Img_bg_yellow", true);
      if (name) name->setColor(cocos2d::ccc3(180, 58, 4));
    }
  }
  // The button appears only when the loop highlighted a day, so the two cannot disagree.
  SetGiftButton(FindNamedWidget(m_pPanel, kBtnClaim), !todayNotFound);
  refreshDates();
}

// Works out the first and last day of the gift period by counting back from today. On 10 May with
// nLoginDay 3 and nActiveTime 7, the first day is 8 May and the last 14 May.
void CNewbieGiftCalendar::refreshDates() {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  // Counting in whole days from noon leaves twelve hours on either side, so a one-hour clock
  // change inside the period cannot push a result onto the neighbouring date.
  const int64_t noon = DateTime(now.m_nYear, now.m_nMonth, now.m_nDay, 12, 0, 0, 0).toMilliseconds() / 1000;
  const int64_t first = noon - (gift->tGiftState.nLoginDay - 1) * kGiftDaySeconds;
  // One less than the length, because the first day itself counts as part of the period.
  const int64_t last = first + (gift->nActiveTime - 1) * kGiftDaySeconds;
  const DateTime from = DateTime::fromSeconds(first);
  const DateTime to = DateTime::fromSeconds(last);
  // The order must match Label_text_1 to Label_text_4: start month, start day, end month, end day.
  const int values[] = {from.m_nMonth, from.m_nDay, to.m_nMonth, to.m_nDay};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Label_text_" + std::to_string(i + 1);
    SetGiftText(FindNamedWidget(m_pPanel, name.c_str()), std::to_string(values[i]));
  }
}

// Expects the data to show the claim already, since it looks for the highest day marked as got:
// with days 1 to 3 claimed, last is 2 and the effect goes on Panel_2. With none claimed no effect
// plays, but the button is still greyed.
void CNewbieGiftCalendar::playGetEffect() {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  int last = -1;
  for (size_t i = 0; i < gift->vecDayItem.size(); ++i)
    if (gift->vecDayItem[i] && gift->vecDayItem[i]->bGot == 1) last = static_cast<int>(i);
  // The data may hold more days than there are panels, so the index is checked before it reaches
  // the array.
  if (last >= 0 && last < kDays) {
    cocos2d::ui::Widget* holder = FindNamedWidget(m_apDayPanels[last], "Img_ccb_guadian1");
    if (holder) {
      // Removes a previous effect first, so repeated claims do not stack sprites under the same
      // tag.
      NDisplay::RemoveChildrenByTag(holder, kEffectTag);
      if (cocos2d::CCNode* effect = NDisplay::CreateEffectSprite(kEffect)) {
        holder->addChild(effect, 0, kEffectTag);
        effect->setPosition(cocos2d::CCPoint(-59, -66));
        if (NDisplay::IEffectSprites* sprites = NDisplay::DisplayServices::effectSprites) {
          sprites->runAnimation(effect, kEffect, true, false);
          // A plain function: the effect may end after the window has let this view go.
          sprites->setCompletedListener(effect, &SendGiftEffectEnd);
        }
        effect->setScale(0.68f);
      }
    }
  }
  cocos2d::ui::Widget* button = FindNamedWidget(m_pPanel, kBtnClaim);
  if (button) {
    button->setEnabled(false);
    button->setBright(false);
  }
  ShowGiftChild(m_pPanel, "Img_cover", true);
  ShowGiftChild(m_pPanel, "Img_got_it", false);
}

void CNewbieGiftCalendar::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The statistic first: closing lets this view go on the next frame.
  GiftStatistic(kStatistic, kStatisticClose);
  if (m_pOwner) m_pOwner->closePanel();
}

void CNewbieGiftCalendar::onTouchGetAllReward(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  GiftStatistic(kStatistic, kStatisticClaim);
  // The event carries no day; the highlight drawn by refresh is not passed along with the request.
  m_pProvider->sendEvent(LM_EV_UIE_NEWBIE_GIFT_GET, nullptr);
  // Sent once: the button comes back with the next refresh.
  if (cocos2d::ui::Widget* button = FindNamedWidget(m_pPanel, kBtnClaim)) {
    button->setEnabled(false);
    button->setBright(false);
  }
}

// --- reward view

void CNewbieGiftGetReward::init(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider,
                                IRecipientOuterNewbieGift* pOwner) {
  if (!attach(pPanel, pProvider, pOwner)) return;
  NDisplay::BindTouch(this, FindNamedWidget(m_pPanel, "Btn_OK"), toucheventselector(CNewbieGiftGetReward::onTouchOk));
  NDisplay::BindTouch(this, FindNamedWidget(m_pPanel, "Btn_Close"),
                      toucheventselector(CNewbieGiftGetReward::onTouchOk));
  // The panel itself is bound to the same handler as both buttons, so a touch that lands on the
  // panel closes the view too.
  NDisplay::BindTouch(this, m_pPanel, toucheventselector(CNewbieGiftGetReward::onTouchOk));
}

// Does not make m_pPanel visible: the reward is presented by the owner through showRewardEffect.
// With no rewards nothing happens.
void CNewbieGiftGetReward::show() {
  if (!NewbieGiftBagData::getInstance()->vecValue.empty()) refresh();
}

void CNewbieGiftGetReward::refresh() {
  const std::vector<int32_t>& rewards = NewbieGiftBagData::getInstance()->vecValue;
  if (rewards.empty()) return;
  // A reward is four words: item id, two unused words, count.
  const int32_t itemId = rewards[0];
  // Only the first reward is shown. The words 1001, 0, 0, 5 give item 1001 and count 5; anything
  // after them is ignored, and a list shorter than four words gives count 0.
  const int32_t count = rewards.size() >= 4 ? rewards[3] : 0;
  LMFramework::LMEventParamGetReward param;
  // This is the number of entries filled in the arrays, while the amount of the item goes into
  // nItemNum.
  param.nItemCount = 1;
  param.nItemID[0] = itemId;
  param.nItemNum[0] = count;
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  // An unknown item is logged and its name is left unset, but the effect is still shown with the
  // id and count.
  if (items && items->find(static_cast<uint32_t>(itemId)))
    param.strItemName[0] = items->getName(static_cast<uint32_t>(itemId));
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CNewbieGiftGetReward::refresh:error ,item not found");
  param.fAutoCloseSec = kDropSeconds;
  // The parameter is a local, so the owner must copy whatever it needs once this call returns.
  if (m_pOwner) m_pOwner->showRewardEffect(&param);
}

// Reveals the title image only when that widget's own part of the reward animation ends; other
// widgets and animations are ignored. Null names are turned away first because building a
// std::string from null is undefined.
void CNewbieGiftGetReward::onTitleAnimationEnd(const char* szWidget, const char* szAnimation) {
  if (!szWidget || !szAnimation) return;
  if (std::string(szAnimation) == CRecipientOuterNewbieGift::kRewardPanel && std::string(szWidget) == "Img_biaoti")
    ShowGiftChild(m_pPanel, "Img_biaoti", true);
}

void CNewbieGiftGetReward::onTouchOk(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // This view's own work first: closing lets it go on the next frame.
  if (m_pPanel) m_pPanel->setVisible(false);
  m_nValue1 = 0;
  m_nValue2 = 0;
  if (m_pOwner) m_pOwner->closePanel();
}
