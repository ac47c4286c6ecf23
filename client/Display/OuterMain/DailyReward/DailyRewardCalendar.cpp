// The sign-in calendar: its two grids, the cells' fill, sign-in and make-up requests, the tips
// bubble and the loading indicator of a pending request.
#include "Display/OuterMain/DailyReward/DailyRewardCalendar.h"

#include <algorithm>
#include <cstdint>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Panel/WidgetDrawingOrder.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;
using NDisplay::FindWidgetOrLog;
using NDisplay::ShowWidget;

namespace {

// Fills a month grid and a row of cumulative rewards from the shared daily-reward data, and turns
// touches on them into requests. The show path makes the root visible and then refreshes, since a
// refresh of a hidden calendar does nothing. A request starts the loading indicator and goes out
// through the provider; the next refresh clears the busy flag, redraws the cells and stops the
// indicator. Widget tags carry the day or the total's day count from the fill to the touch
// handlers, which work back from them to the record for tips and make-up requests.
cocos2d::CCScheduler* CalendarScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// How far the days text of a cumulative reward's cell reaches past the cell's right edge (0
// when it ends inside).
float DaysTextOverhang(Widget* pCell) {
  // The label's box is in its parent's coordinates, so the loop applies the transform of each
  // ancestor below the cell to bring it into the cell's own. A right edge at 110 in a cell 100
  // wide gives 10; one at 90 gives 0.
  Widget* days = pCell ? pCell->getOffspringByName("Label_Days") : nullptr;
  if (!days) return 0.f;
  cocos2d::CCRect box = days->boundingBox();
  for (cocos2d::CCNode* up = days->getParent(); up && up != pCell; up = up->getParent())
    box = cocos2d::CCRectApplyAffineTransform(box, up->nodeToParentTransform());
  return std::max(0.f, box.getMaxX() - pCell->getSize().width);
}

// The pointer rests on the widget or on one under it.
bool PointerRestsIn(cocos2d::CCNode* pNode) {
  // Searches depth first and stops at the first hovered widget. Plain nodes that aren't widgets
  // are still searched through, and a null node gives false.
  if (auto* widget = dynamic_cast<Widget*>(pNode); widget && widget->isHovered()) return true;
  cocos2d::CCArray* children = pNode ? pNode->getChildren() : nullptr;
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (PointerRestsIn(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)))) return true;
  return false;
}

// The named widget under the parent, logged when missing.
Widget* CalendarChild(Widget* pParent, const char* szName) {
  return pParent ? FindWidgetOrLog(pParent, szName) : nullptr;
}

void CalendarShow(Widget* pParent, const char* szName, bool bShow) {
  ShowWidget(CalendarChild(pParent, szName), bShow, szName);
}

void CalendarText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

void CalendarEnable(Widget* pWidget, bool bOn) {
  if (!pWidget) return;
  pWidget->setEnabled(bOn);
  pWidget->setBright(bOn);
  pWidget->setTouchEnabled(bOn);
}

// The widget's touch handler taken away, or set (touch enabled) with the tag.
void CalendarNoHandler(Widget* pWidget) {
  if (pWidget) pWidget->addTouchEventListener(nullptr, nullptr);
}

void CalendarHandler(Widget* pWidget, int nTag, cocos2d::CCObject* pTarget, cocos2d::ui::SEL_TouchEvent selector) {
  if (!pWidget) return;
  pWidget->setTag(nTag);
  pWidget->setTouchEnabled(true);
  pWidget->addTouchEventListener(pTarget, selector);
}

std::string CalendarNumber(int n) { return StringUtil::intToString(n); }

int CalendarTagOf(cocos2d::CCObject* pSender) {
  auto* widget = dynamic_cast<Widget*>(pSender);
  return widget ? widget->getTag() : 0;
}

}  // namespace

CDailyRewardCalendar::CDailyRewardCalendar(CDailyRewardData* pData) : CDailyRewardGroupMember(pData) {}

CDailyRewardCalendar::~CDailyRewardCalendar() {
  // The timer and the make-up dialog both have this object as their target, so both are cut loose
  // before it goes.
  CalendarScheduler()->unscheduleSelector(schedule_selector(CDailyRewardCalendar::stopLoading), this);
  forgetDialog();
}

void CDailyRewardCalendar::forgetDialog() {
  if (!m_pDialog) return;
  // The callbacks are cleared before the reference is given up, because the dialog may live on
  // elsewhere and would still call this object. The release matches the retain in
  // showMakeUpDialog(), and the null pointer makes a second call harmless.
  m_pDialog->setButtonCallbacks(nullptr, nullptr, nullptr);
  m_pDialog->release();
  m_pDialog = nullptr;
}

std::string CDailyRewardCalendar::stringOf(int nId) const {
  LMDataManager* manager = LMDataManager::GetInstancePtr();
  const LMOuterGameData* game = manager ? manager->getOuterGameData() : nullptr;
  return game ? game->getStringByID(static_cast<uint32_t>(nId)) : std::string();
}

void CDailyRewardCalendar::init(Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) {
  CDailyRewardGroupMember::init(pRoot, pProvider, pOwner);
  // Starting hidden matters: show() plays its opening and sends its notice just when it finds the
  // root invisible.
  if (m_pRoot) m_pRoot->setVisible(false);
  m_pDaysGrid = makeGrid("ScrollView_Days", kDaysInARow, 2.f, true);
  m_pTotalsGrid = makeGrid("ScrollView_Items", kTotalsInARow, 0.f, false);
  NDisplay::BindChild(this, m_pRoot, "Btn_GetAllReward", toucheventselector(CDailyRewardCalendar::onTouchGetAll));
  NDisplay::BindChild(this, m_pRoot, "Btn_ToGame", toucheventselector(CDailyRewardCalendar::onTouchToGame));
  NDisplay::BindChild(this, m_pRoot, "Btn_Close", toucheventselector(CDailyRewardCalendar::onTouchClose));
}

cocos2d::ui::CustomGridView* CDailyRewardCalendar::makeGrid(const char* szScrollName, int nInARow, float fMargin,
                                                            bool bScrollBar) {
  // Gives null when the layout has no such scroll view or the grid can't be made; refresh() then
  // leaves that grid out and fills the rest.
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(CalendarChild(m_pRoot, szScrollName));
  if (!scroll) return nullptr;
  cocos2d::ui::CustomGridView* grid = cocos2d::ui::CustomGridView::create();
  if (!grid) return nullptr;
  grid->copySpecialPropertiesFromScrollView(scroll);
  grid->copyPropertiesFrom(scroll, 127);
  grid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  grid->setNumOfItemsInARow(nInARow);
  grid->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
  grid->setVisible(true);
  grid->setItemsMargin(fMargin, fMargin);
  if (bScrollBar) {
    cocos2d::CCScale9Sprite* track = cocos2d::CCScale9Sprite::create(kScrollTrack);
    cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kScrollThumb);
    if (track && thumb) {
      grid->setThumbAndChannelSprite(thumb, track, 0, 0, 1.0f);
      // The grid grows by the thumb's width so that the bar takes no room from the cells: 300 wide
      // with a thumb of 10 becomes 310. If either sprite fails to load, the grid keeps its size
      // and has no bar.
      grid->setSize(cocos2d::CCSize(grid->getSize().width + thumb->getContentSize().width, grid->getSize().height));
    }
  }
  // The grid takes the scroll view's place and name.
  grid->setName(szScrollName);
  // Comes last because the grid copies its properties from the scroll view, which may be destroyed
  // once its parent lets go of it.
  scroll->removeFromParent();
  return grid;
}

void CDailyRewardCalendar::show() {
  // The opening part runs on the change from hidden to visible. A call on an open calendar just
  // refreshes it and replays the cumulative row's animation. The root must be visible before
  // refresh(), which otherwise returns at once.
  if (m_pRoot && !m_pRoot->isVisible()) {
    notifyShow(kModalLevel, nullptr);
    m_pRoot->setVisible(true);
    if (m_pOwner) m_pOwner->playPanelAnimation(kLayoutFile, kShowAnimation);
  }
  refresh();
  if (m_pData) CalendarText(CalendarChild(m_pRoot, "Label_EnterGame"), m_pData->getPrompDesc());
  if (m_pOwner) m_pOwner->playPanelAnimation(kTotalLayoutFile, kTotalAnimation);
}

void CDailyRewardCalendar::hide() {
  // Returning early when already hidden keeps the hide notices paired with the show notices, at
  // the same modal level.
  if (!m_pRoot || !m_pRoot->isVisible()) return;
  // A cell taken away under the pointer hears no hover-out: its tips would stay over the lobby,
  // following the pointer.
  if (PointerRestsIn(m_pRoot)) DetailTipsSprite::getInstance()->hideTips();
  m_pRoot->setVisible(false);
  notifyHide(kModalLevel, nullptr);
}

bool CDailyRewardCalendar::todaySignable() const {
  // Day 0 asks the data for today's cell. With no data or no such cell the answer is false, so no
  // sign-in is sent.
  const CDailyRewardCell* today = m_pData ? m_pData->getDayCell(0) : nullptr;
  return today && today->nStatus == CDailyRewardCell::kUnsigned;
}

void CDailyRewardCalendar::refresh() {
  if (!m_pRoot || !m_pRoot->isVisible()) return;
  // New data ends the pending request, so touches are accepted again. A refresh while hidden never
  // gets here, but show() refreshes again on opening.
  m_bBusy = false;
  const int offset = m_pData ? m_pData->getFirstWeekday() : 0;

  // The day cells, made once for a month: a new month (the day changed while the window is
  // open) may have other weeks.
  Widget* dayModel = CalendarChild(m_pRoot, "Panel_DayElement");
  const int dayCells = m_pData ? m_pData->getCalendarCellCount() : 0;
  // A differing count empties the grid, and the empty grid is what triggers the rebuild below.
  // With an equal count the cells are kept and just filled again, so the fill must reset whatever
  // an earlier one has set.
  if (m_pDaysGrid && static_cast<int>(m_pDaysGrid->getItems()->count()) != dayCells) m_pDaysGrid->removeAllItems();
  if (m_pDaysGrid && dayModel && m_pData && m_pDaysGrid->getItems()->count() == 0) {
    const int cells = dayCells;
    for (int i = 0; i < cells; ++i) {
      Widget* cell = dayModel->clone();
      if (!cell) continue;
      m_pDaysGrid->pushBackCustomItem(cell);
      resetWidgetGlobalZOrder(cell);
      // The model is hidden after the first build, so clones made for a later month would start
      // out hidden too.
      cell->setVisible(true);
    }
    dayModel->setVisible(false);
  }
  if (m_pDaysGrid && m_pData) {
    const int cells = static_cast<int>(m_pDaysGrid->getItems()->count());
    // Cell index becomes day number by i - offset + 1. With an offset of 3, cell 3 is day 1 and
    // cell 12 is day 10, while cells 0 to 2 get -2 to 0, which lie before the month. The size
    // check keeps the index inside the data if the two counts differ.
    for (int i = 0; i < cells && static_cast<size_t>(i) < m_pData->m_vecCells.size(); ++i)
      fillDayCell(m_pDaysGrid->getItem(i), m_pData->m_vecCells[static_cast<size_t>(i)], i - offset + 1);
  }

  // The cumulative row: reward cells at even positions, links between them, the last from its
  // own layout.
  const int totals = m_pData ? static_cast<int>(m_pData->m_vecCumulative.size()) : 0;
  Widget* itemModel = CalendarChild(m_pRoot, "Panel_ItemElement");
  Widget* linkModel = CalendarChild(m_pRoot, "Panel_LinkElement");
  // Four rewards need three links between them, 7 cells in all: rewards at 0, 2, 4 and 6, links at
  // 1, 3 and 5. One reward gives a single cell, and none gives an empty row.
  const int totalCells = totals > 0 ? 2 * totals - 1 : 0;
  if (m_pTotalsGrid && static_cast<int>(m_pTotalsGrid->getItems()->count()) != totalCells)
    m_pTotalsGrid->removeAllItems();
  if (m_pTotalsGrid && totals > 0 && m_pTotalsGrid->getItems()->count() == 0) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    for (int i = 0; i <= 2 * totals - 2; ++i) {
      Widget* cell = nullptr;
      // Tested before the parity, because the last index is even as well and would otherwise get a
      // clone of the ordinary reward cell.
      if (i == 2 * totals - 2)
        cell = cache ? cache->createWidgetFromJsonFile(kTotalLayout) : nullptr;
      else if (i % 2 == 1)
        cell = linkModel ? linkModel->clone() : nullptr;
      else
        cell = itemModel ? itemModel->clone() : nullptr;
      if (!cell) continue;
      m_pTotalsGrid->pushBackCustomItem(cell);
      resetWidgetGlobalZOrder(cell);
      cell->setVisible(true);
    }
    if (itemModel) itemModel->setVisible(false);
    if (linkModel) linkModel->setVisible(false);
    // The row's width, and as far again as the last reward's days text runs on past its box (the
    // others run on over the link that follows): the grid's clipping leaves it whole.
    Widget* last = m_pTotalsGrid->getItem(m_pTotalsGrid->getItems()->count() - 1);
    // Four rewards take four reward widths and three link widths, plus the overhang. The height
    // stays as it was.
    m_pTotalsGrid->setSize(cocos2d::CCSize(kTotalCellWidth * static_cast<float>(totals) +
                                               kLinkCellWidth * static_cast<float>(totals - 1) + DaysTextOverhang(last),
                                           m_pTotalsGrid->getSize().height));
  }
  if (m_pTotalsGrid && m_pData) {
    const int cells = static_cast<int>(m_pTotalsGrid->getItems()->count());
    // Halving the index gives a reward and the link after it the same record: cells 2 and 3 both
    // read record 1. The bound on i / 2 keeps the index inside the list.
    for (int i = 0; i < cells && i / 2 < totals; ++i) {
      const CDailyRewardCumulative& record = m_pData->m_vecCumulative[static_cast<size_t>(i / 2)];
      if (i % 2 == 0)
        fillTotalCell(m_pTotalsGrid->getItem(i), record, i == cells - 1);
      else
        fillLinkCell(m_pTotalsGrid->getItem(i), record);
    }
  }

  // The two buttons share today's status, so at most one of them shows: collect while today is
  // unsigned, enter the game once it is signed. Without a cell for today both are hidden.
  const CDailyRewardCell* today = m_pData ? m_pData->getDayCell(0) : nullptr;
  CalendarShow(m_pRoot, "Btn_GetAllReward", today && today->nStatus == CDailyRewardCell::kUnsigned);
  CalendarShow(m_pRoot, "Btn_ToGame", today && today->nStatus == CDailyRewardCell::kSigned);
  CalendarText(CalendarChild(m_pRoot, "Label_Already"), CalendarNumber(m_pData ? m_pData->getCurDay() : 0));
  CalendarText(CalendarChild(m_pRoot, "Label_Left"), CalendarNumber(daysLeft()));
  stopLoading(0.f);
}

int CDailyRewardCalendar::daysLeft() const {
  const int signedDays = m_pData ? m_pData->getCurDay() : 0;
  int left = 0;
  if (m_pData) {
    // Takes the first total not yet reached, so the list has to be in rising order of days. With 5
    // days signed and totals of 3 (reached), 7 and 14, the result is 7 - 5 = 2.
    for (const CDailyRewardCumulative& total : m_pData->m_vecCumulative) {
      if (total.bReached) continue;
      left = total.nDays - signedDays;
      break;
    }
  }
  // Used when there is no total left to reach, or when the first open one is less than a day away.
  // The month's length comes from the server's time, not the player's clock: 30 days with 28
  // signed gives 30 - 28 + 2 = 4.
  if (left < 1 || !m_pData) {
    const int month =
        NLogic::CBehaviorOuterDailyReward::getDaysInMonth(LMServersTime::getInstance()->calcCurServersTime());
    left = month - signedDays + 2;
  }
  return left;
}

void CDailyRewardCalendar::fillDayCell(Widget* pCell, const CDailyRewardCell& record, int nDay) {
  if (!pCell || !m_pData) return;
  const int today = m_pData->getToday();
  const int state = record.nStatus;
  // Today's highlight is tied to the unsigned state, so it goes away as soon as the day is signed,
  // and the ordinary number label takes over from the one for today.
  const bool isToday = nDay == today && state == CDailyRewardCell::kUnsigned;

  Widget* have = CalendarChild(pCell, "Panel_Have");
  ShowWidget(have, true, "Panel_Have");
  CalendarText(CalendarChild(have, "Label_Day"), CalendarNumber(record.nDay));
  if (Widget* button = CalendarChild(have, "Btn_GetReward")) {
    // The tag lets the touch handlers find the day again by taking kDayTagBase off.
    button->setTag(kDayTagBase + nDay);
    // With today at 10, an unsigned day 8 is enabled and asks for a make-up, day 10 is enabled and
    // signs in, and day 12 is disabled. A signed day is disabled too.
    CalendarEnable(button, state == CDailyRewardCell::kUnsigned && nDay <= today);
    if (state == CDailyRewardCell::kUnsigned && nDay < today)
      button->addTouchEventListener(this, toucheventselector(CDailyRewardCalendar::onTouchMakeUp));
    else
      button->addTouchEventListener(this, toucheventselector(CDailyRewardCalendar::onTouchSign));
  }

  Widget* back = CalendarChild(pCell, "Panel_Back");
  Widget* item = CalendarChild(pCell, "Panel_Item");
  Widget* fore = CalendarChild(pCell, "Panel_Fore");
  CalendarShow(back, "Img_Today", isToday);
  CalendarShow(fore, "Img_Today", isToday);
  Widget* num = CalendarChild(item, "Lbl_Num");
  Widget* numToday = CalendarChild(item, "Lbl_NumToday");
  ShowWidget(num, !isToday, "Lbl_Num");
  ShowWidget(numToday, isToday, "Lbl_NumToday");
  CalendarShow(fore, "Img_Already", state == CDailyRewardCell::kSigned && nDay <= today);
  // This also holds for a cell of the previous month, but its whole item panel is hidden at the
  // end of the fill.
  CalendarShow(item, "Img_Already", state != CDailyRewardCell::kUnsigned);

  Widget* icon = CalendarChild(pCell, "Img_ItemIcon");
  // A single item shows its own icon and count, several show the pack icon and text. An empty list
  // leaves the icon and both labels as they are.
  if (record.vecItems.size() == 1) {
    const CDailyRewardItem& reward = record.vecItems.front();
    NDisplay::setItemIconTexture(icon, reward.nValue1);
    CalendarText(num, CalendarNumber(reward.nValue2));
    CalendarText(numToday, CalendarNumber(reward.nValue2));
    CalendarShow(pCell, "Img_token_li", !isToday && reward.nValue3 != 0);
  } else if (record.vecItems.size() > 1) {
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(icon)) image->loadTexture(kPackIcon);
    CalendarText(num, stringOf(kTextPack));
    CalendarText(numToday, stringOf(kTextPack));
  }

  // Cells are reused between refreshes, so the old handler is removed first; otherwise a day
  // signed since the last fill would still react through its background.
  CalendarNoHandler(back);
  if (back && state == CDailyRewardCell::kUnsigned)
    CalendarHandler(back, kDayTagBase + nDay, this, toucheventselector(CDailyRewardCalendar::onTouchSign));

  // Cells before the first of the month show just their own picture, with the three content panels
  // hidden. This comes after the fill so that it has the last word on visibility.
  const bool lastMonth = state == CDailyRewardCell::kPrevMonth;
  ShowWidget(back, !lastMonth, "Panel_Back");
  ShowWidget(item, !lastMonth, "Panel_Item");
  ShowWidget(fore, !lastMonth, "Panel_Fore");
  CalendarShow(pCell, "Img_LastMonth", lastMonth);
}

void CDailyRewardCalendar::fillTotalCell(Widget* pCell, const CDailyRewardCumulative& record, bool bLast) {
  if (!pCell || !m_pData) return;
  const int needed = record.nDays;
  CalendarShow(pCell, "Img_Other", !bLast);
  CalendarShow(pCell, "Img_OtherAnim", bLast);

  Widget* back = CalendarChild(pCell, "Panel_Back");
  CalendarNoHandler(back);
  // A total's tag lies above kTotalTagBase, which is how showCellTips() tells it from a day. A tap
  // here signs in for today; the tag serves the hover tips.
  if (back && !record.bReached)
    CalendarHandler(back, kTotalTagBase + needed, this, toucheventselector(CDailyRewardCalendar::onTouchSign));
  CalendarText(CalendarChild(back, "Label_Days"), StringUtil::formatText(stringOf(kTextTotalDays), {needed}));
  if (Widget* button = CalendarChild(back, "Btn_New")) {
    button->setTag(kTotalTagBase + needed);
    // Shows on the total that signing in today would complete: with 6 days signed and today still
    // open, that is the one for 7 days. Once today is signed it is hidden, even if the next total
    // is one day away.
    button->setVisible(!record.bReached && needed == m_pData->getCurDay() + 1 && todaySignable());
    CalendarText(CalendarChild(button, "Lbl_ThisDays"), CalendarNumber(needed) + "天奖励");
    button->addTouchEventListener(this, toucheventselector(CDailyRewardCalendar::onTouchSign));
  }

  Widget* item = CalendarChild(pCell, "Panel_Item");
  ShowWidget(item, true, "Panel_Item");
  CalendarShow(item, "Img_Already", record.bReached);
  // The cell's layout holds two sets of icon and number, one of them for the last reward. The
  // chosen set is shown and filled, and the other is hidden below.
  const char* iconName = bLast ? "Img_ItemAnim" : "Img_Item";
  const char* numName = bLast ? "Lbl_NumNow" : "Lbl_Num";
  Widget* icon = CalendarChild(item, iconName);
  Widget* num = CalendarChild(item, numName);
  ShowWidget(icon, true, iconName);
  ShowWidget(num, true, numName);
  CalendarShow(item, bLast ? "Img_Item" : "Img_ItemAnim", false);
  CalendarShow(item, bLast ? "Lbl_Num" : "Lbl_NumNow", false);
  if (record.vecItems.size() == 1) {
    NDisplay::setItemIconTexture(icon, record.vecItems.front().nValue1);
    CalendarText(num, CalendarNumber(record.vecItems.front().nValue2));
  } else if (record.vecItems.size() > 1) {
    NDisplay::setItemIconTexture(icon, kTotalPackItem);
    CalendarText(num, stringOf(kTextPack));
  }
  CalendarShow(CalendarChild(pCell, "Panel_Fore"), "Img_Already", record.bReached);
}

void CDailyRewardCalendar::fillLinkCell(Widget* pCell, const CDailyRewardCumulative& record) {
  if (!pCell || !m_pData) return;
  CalendarShow(pCell, "Img_ArrowBg", true);
  // The lit arrow needs both the signed count and the reached mark of the reward before the link,
  // so a count that has got there isn't enough while the record is still open.
  CalendarShow(pCell, "Img_ArrowNew", m_pData->getCurDay() >= record.nDays && record.bReached);
}

void CDailyRewardCalendar::startLoading(float fSeconds) {
  // A timer still running from an earlier request is dropped first, so that it can't cut the new
  // indicator short.
  CalendarScheduler()->unscheduleSelector(schedule_selector(CDailyRewardCalendar::stopLoading), this);
  if (m_pProvider) LoadingSprite::getInstance()->startOnWidget(m_pProvider->getWidget(), 0);
  CalendarScheduler()->scheduleSelector(schedule_selector(CDailyRewardCalendar::stopLoading), this, fSeconds, false);
}

void CDailyRewardCalendar::stopLoading(float) {
  // The timer was scheduled to repeat, and unscheduling it here makes it fire once. refresh()
  // calls this directly as well, so the time argument isn't used. The busy flag is left alone;
  // refresh() is what clears it.
  CalendarScheduler()->unscheduleSelector(schedule_selector(CDailyRewardCalendar::stopLoading), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

void CDailyRewardCalendar::signToday() {
  // Both checks come before any change, so a refused sign-in leaves the buttons and the busy flag
  // as they were.
  if (!todaySignable() || !m_pProvider) return;
  startLoading(kLoadingSeconds);
  m_bBusy = true;
  CalendarShow(m_pRoot, "Btn_GetAllReward", false);
  CalendarShow(m_pRoot, "Btn_ToGame", true);
  // Sent last: should the answer refresh the calendar during this call, nothing afterwards
  // overwrites the state it has set.
  m_pProvider->sendEvent(LM_EV_UIE_DAILY_REWARD_GET, nullptr);
}

const CDailyRewardCumulative* CDailyRewardCalendar::totalOfDays(int nDays) const {
  // The result points into the shared data, so it holds only until that list changes. It is null
  // when no total has exactly this number of days.
  if (!m_pData) return nullptr;
  for (const CDailyRewardCumulative& total : m_pData->m_vecCumulative)
    if (total.nDays == nDays) return &total;
  return nullptr;
}

std::string CDailyRewardCalendar::rewardText(const std::vector<CDailyRewardItem>& items, std::string& title) const {
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  // One item replaces the caller's title with its own name and returns its description, which is
  // empty if the item isn't configured. With several items the title is left untouched.
  if (items.size() == 1) {
    const ItemInfo* info = config ? config->find(static_cast<uint32_t>(items.front().nValue1)) : nullptr;
    title = getItemName(items.front().nValue1);
    return info ? info->m_sDescribe : std::string();
  }
  const std::string unit = stringOf(kTextUnit);
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string name = getItemName(items[i].nValue1);
    // "name count unit", further items after " + ".
    if (i > 0) text += " + ";
    // Items A and B with counts 5 and 2 and unit u give "A5u + B2u".
    text += name + CalendarNumber(items[i].nValue2) + unit;
  }
  return text;
}

void CDailyRewardCalendar::showCellTips(int nTag) {
  if (!m_pData) return;
  const std::vector<CDailyRewardItem>* items = nullptr;
  std::string title;
  if (nTag <= kTotalTagBase) {
    // The reverse of the numbering in refresh(): day 10 with a first weekday of 3 is cell 12. The
    // range check turns away tags that belong to no cell.
    const int index = nTag - kDayTagBase + m_pData->getFirstWeekday() - 1;
    if (index < 0 || static_cast<size_t>(index) >= m_pData->m_vecCells.size()) return;
    items = &m_pData->m_vecCells[static_cast<size_t>(index)].vecItems;
    title = stringOf(kTextDayTipsTitle);
  } else {
    const CDailyRewardCumulative* total = totalOfDays(nTag - kTotalTagBase);
    if (!total) return;
    items = &total->vecItems;
    title = stringOf(kTextTotalTipsTitle);
  }
  if (items->empty()) return;
  DetailTipsInfo info;
  // Must run before the title is stored, because for a single item it changes the title.
  info.strDetail = rewardText(*items, title);
  info.strTitle = title;
  info.fWidth = kTipsWidth;
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  tips->setTipsContent(info);
  tips->showTips(0);
}

void CDailyRewardCalendar::onTouchSign(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // A tap signs in for today whichever cell was touched; the sender's tag matters for the hover
  // tips alone. While a request is pending taps are ignored, but tips still work.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    if (!m_bBusy) signToday();
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    showCellTips(CalendarTagOf(pSender));
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}

void CDailyRewardCalendar::onTouchGetAll(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // There is no check of today's status here, since refresh() shows this button only while today
  // is unsigned.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || m_bBusy) return;
  m_bBusy = true;
  if (!m_pProvider) return;
  startLoading(kLoadingSeconds);
  m_pProvider->sendEvent(LM_EV_UIE_DAILY_REWARD_GET, nullptr);
  CalendarShow(m_pRoot, "Btn_GetAllReward", false);
  CalendarShow(m_pRoot, "Btn_ToGame", true);
}

void CDailyRewardCalendar::onTouchMakeUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  const int tag = CalendarTagOf(pSender);
  const int day = tag - kDayTagBase;
  Widget* cell = nullptr;
  if (m_pDaysGrid && m_pData) {
    // The same numbering as for the tips, here to reach the cell's widget so that its make-up mark
    // can be switched. The cell stays null when the day has no place in the grid.
    const int index = day + m_pData->getFirstWeekday() - 1;
    if (index >= 0 && index < static_cast<int>(m_pDaysGrid->getItems()->count())) cell = m_pDaysGrid->getItem(index);
  }
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    ItemInfoManager* items = ItemInfoManager::getInstance();
    const int cards = items ? items->getItemCount(kMakeUpCard, ItemInfoManager::kAnySeq) : 0;
    DetailTipsSprite::getInstance()->hideTips();
    // The dialog's callback carries no day, so the day is kept here until the player confirms.
    // Without a card nothing is kept, as that dialog leads to the shop.
    if (cards > 0) m_nMakeUpDay = day;
    showMakeUpDialog(cards);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    showCellTips(tag);
    const CDailyRewardCell* record = m_pData ? m_pData->getDayCell(day) : nullptr;
    // Only unsigned days from 1 to yesterday can be made up: with today at 10 that is 1 to 9. The
    // lower bound also shuts out day 0, which the data takes to mean today.
    const bool canFix =
        record && record->nStatus == CDailyRewardCell::kUnsigned && m_pData && day >= 1 && day < m_pData->getToday();
    if (cell) CalendarShow(cell, "Img_CanFix", canFix);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
    if (cell) CalendarShow(cell, "Img_CanFix", false);
  }
}

void CDailyRewardCalendar::showMakeUpDialog(int nCards) {
  Widget* body = m_pProvider ? m_pProvider->getBody(5) : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = body && dialogs ? dialogs->createTipsDialog(body, 1, nullptr) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  // The previous dialog is let go only once the new one exists, so a failed creation leaves it in
  // place. The retain below keeps the pointer usable until forgetDialog().
  forgetDialog();
  m_pDialog = dialog;
  m_pDialog->retain();
  // The card count picks both the text and what confirming does: with 3 cards the question names
  // the 3 and confirming sends the make-up request, with 0 confirming goes to the shop.
  if (nCards > 0) {
    dialog->setTipsTextEx(StringUtil::formatText(stringOf(kTextMakeUpAsk), {nCards}), stringOf(kTextMakeUpAsk2), false);
    dialog->setButtonCallbacks(this, dialogcallback(CDailyRewardCalendar::onConfirmMakeUp), nullptr);
  } else {
    dialog->setTipsTextEx(stringOf(kTextNoCard), stringOf(kTextNoCard2), false);
    dialog->setButtonCallbacks(this, dialogcallback(CDailyRewardCalendar::onConfirmNoCard), nullptr);
  }
  dialog->show();
}

void CDailyRewardCalendar::onConfirmMakeUp(int, cocos2d::ui::LMDialogBase*) {
  if (m_pProvider) {
    // The parameter is a local object, so its address is good for the length of this call only. It
    // carries the day kept by onTouchMakeUp() and the card item to spend.
    LMFramework::LMEventParamBase param;
    param.nParam1 = m_nMakeUpDay;
    param.nParam2 = kMakeUpCard;
    m_pProvider->sendEvent(LM_EV_UIE_ASK_FIX, &param);
    startLoading(kLoadingSeconds);
  }
  // Cleared whether or not a request went out, so that a later confirmation can't reuse this day.
  m_nMakeUpDay = 0;
}

void CDailyRewardCalendar::onConfirmNoCard(int, cocos2d::ui::LMDialogBase*) {
  CEventManager* events = CEventManager::GetInstancePtr();
  if (!events) return;
  // The calendar is asked to close before the shop is asked to open.
  events->SendEvent(LM_EV_UTE_HIDE_DAILY_REWARD, nullptr);
  events->SendEvent(LM_EV_UTE_SHOW_SHOP_PROP, nullptr);
}

void CDailyRewardCalendar::onTouchToGame(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  Widget* anchor = CalendarChild(m_pRoot, "Panel_maodian_ToGame");
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (anchor) anchor->setScale(1.05f);
    return;
  }
  // A press undoes the hover enlargement as well, so the anchor is back at normal size before the
  // release is handled.
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT || type == cocos2d::ui::TOUCH_EVENT_BEGAN) {
    if (anchor) anchor->setScale(1.0f);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pOwner || !m_pRoot) return;
  // The pointer is copied so that the calls after hide() don't depend on the member still being
  // set. The calendar is hidden first, then the game entry is announced and the panel closed.
  IRecipientOuterDailyReward* owner = m_pOwner;
  hide();
  owner->notifyQuickEnterGame();
  owner->closePanel();
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatCalendar, kStatCalendarQuickEnter);
}

void CDailyRewardCalendar::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Hiding first clears any hover tips and sends the hide notice before the owner closes the
  // panel.
  hide();
  if (m_pOwner) m_pOwner->closePanel();
}
