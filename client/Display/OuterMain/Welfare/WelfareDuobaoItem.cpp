// The draw tab's row.
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"

#include "Data/Sub/DataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/Welfare/WelfareTexts.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

// Draws one row of the draw tab from m_stDuobaoInfo: progress bar, status image, count-down,
// corner mark and lucky player. The status update picks the image and, for an open period whose
// kind is not 1, starts the count-down. Each count-down pass compares the drawing time with the
// server's time and resets the timer only when the displayed units change, which m_nCountDownMode
// records. A finished touch on the row or on its bet button leads to the same event, which asks
// for the draw's detail to be opened.
void WelfareItemLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

}  // namespace

// Returns null when init fails, after deleting the half-built row. A row that is returned is
// autoreleased, so the caller must add it to a parent or retain it to keep it alive.
CWelfareDuobaoItem* CWelfareDuobaoItem::create(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info) {
  auto* item = new CWelfareDuobaoItem(pRoot, info);
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->setAnchorPoint(cocos2d::CCPoint(0.0f, 0.0f));
  item->autorelease();
  return item;
}

// The base class updates its part first; the row then adds its touch listener and the corner mark.
void CWelfareDuobaoItem::updateUI() {
  CWelfareDuobaoWidget::updateUI();
  if (m_pRootWidget) m_pRootWidget->addTouchEventListener(this, toucheventselector(CWelfareDuobaoItem::onTouchItem));
  updateCorner();
}

void CWelfareDuobaoItem::updateJoinInfo() {
  CWelfareDuobaoWidget::updateJoinInfo();
  cocos2d::ui::Widget* bar = named("PnlLoadingBar");
  if (!bar) return;
  // Kind 2 is the timed draw, which has no target to measure progress against, so its bar is
  // hidden.
  if (m_stDuobaoInfo.iDuoBaoType == 2) {
    NDisplay::ShowWidget(bar, false, "PnlLoadingBar");
    return;
  }
  NDisplay::ShowWidget(bar, true, "PnlLoadingBar");
  auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(named("LoadingBar_Lottery", bar));
  // The cast to uint32_t keeps large counts positive, and double keeps the division from being cut
  // to a whole number: 30 of 120 gives 25 percent.
  const double sold = static_cast<uint32_t>(m_stDuobaoInfo.dwBoughtNum);
  const double needed = static_cast<uint32_t>(m_stDuobaoInfo.dwStartLotteryNum);
  // No target (0) or an over-full period: the bar keeps its last value.
  if (!loading || needed <= 0.0) return;
  const double percent = sold / needed * 100.0;
  if (percent >= 0.0 && percent <= 100.0) loading->setPercent(static_cast<int>(percent));
}

// Shows one status image for the period's state and award status, then fills in what belongs to
// it: timer and bet button for an open period, time text for the others, and the lucky player once
// drawn.
void CWelfareDuobaoItem::updateLotteryStatus() {
  static const char* const kImages[] = {"Img_Prediction", "Img_Duobao", "Img_AbortiveAuction", "Img_Finish",
                                        "Img_PrepareLottery"};
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  const int state = info.nDuoBaoState;
  const bool timed = info.iDuoBaoType == 2;
  if (cocos2d::ui::Widget* status = named("Pnl_LotteryStatus")) {
    // Everything is hidden first, so a row that is refreshed does not keep the image of its
    // earlier state.
    for (const char* image : kImages) showNamed(status, image, false);
    // Finish remains for a period past the open state whose award status is neither 0 nor 1.
    const char* chosen = "Img_Finish";
    if (state <= 2)
      chosen = "Img_Prediction";
    else if (state == CWelfareDuobaoData::kStateOpen)
      chosen = "Img_Duobao";
    else if (info.dwAwardStatus == 1)
      chosen = "Img_AbortiveAuction";
    else if (info.dwAwardStatus == 0)
      chosen = "Img_PrepareLottery";
    // The branch for drawn periods below hides these three parts, so they are brought back here in
    // case the row now shows another period.
    showNamed(nullptr, "PnlLoadingBar", !timed);
    showNamed(nullptr, "Pnl_StartTypeIcon", true);
    showNamed(nullptr, "Pnl_Join", true);
    showNamed(status, chosen, true);
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(named(chosen));
    if (image && state == CWelfareDuobaoData::kStateOpen) {
      // Kind 1 has no drawing time, so its timer is hidden and no count-down starts.
      if (info.iDuoBaoType == 1) {
        showNamed(image, "Pnl_Timer", false);
      } else {
        showNamed(image, "Pnl_Timer", true);
        // A running count-down has mode 1 to 3, so starting from 0 makes updateCountDown notice a
        // change and set the timer.
        m_nCountDownMode = 0;
        updateCountDown();
      }
      if (cocos2d::ui::Widget* bet = named("CBtn_Duobao", image)) {
        const std::string icon = smallItemIcon(info.dwItemID);
        auto* itemIcon = dynamic_cast<cocos2d::ui::ImageView*>(named("Img_ItemIcon", bet));
        // Without an icon path the picture already in the widget is kept.
        if (itemIcon && !icon.empty()) itemIcon->loadTexture(icon.c_str());
        WelfareItemLabel(named("Lab_FukaNum", bet), std::to_string(static_cast<uint32_t>(info.dwItemNum)));
        bet->addTouchEventListener(this, toucheventselector(CWelfareDuobaoItem::onTouchBtnDuobao));
      }
    } else if (image) {
      cocos2d::ui::Widget* time = named("CLab_Time", image);
      NDisplay::ShowWidget(time, true, "CLab_Time");
      WelfareItemLabel(time, getTimeText(state));
      // Once drawn, the progress, badge and join parts no longer apply. The cast also lets a
      // negative award status count as drawn, matching the fall-through to finish above.
      if (state >= 4 && static_cast<uint32_t>(info.dwAwardStatus) > 1) {
        showNamed(nullptr, "PnlLoadingBar", false);
        showNamed(nullptr, "Pnl_StartTypeIcon", false);
        showNamed(nullptr, "Pnl_Join", false);
        // The draw is done but no lucky player has come with the data, so the row shows the
        // preparing image instead of an empty winner panel.
        if (info.nLuckyPlayerNum < 1) {
          showNamed(status, "Img_Finish", false);
          showNamed(status, "Img_PrepareLottery", true);
        } else {
          showNamed(status, "Img_PrepareLottery", false);
          showNamed(status, "Img_Finish", true);
          showLuckyPlayer(named("Pnl_LuckPlayer", image));
        }
      }
    }
  }
  // A full period waits for its lottery.
  if (state == CWelfareDuobaoData::kStateOpen && CWelfareDuobaoData::seatsAllTaken(info)) {
    cocos2d::ui::Widget* status = named("Pnl_LotteryStatus");
    showNamed(status, "Img_Duobao", false);
    showNamed(status, "Img_PrepareLottery", true);
  }
}

// Does nothing unless the period is open. While time remains it redraws the timer, and once the
// drawing time is reached it drops the mode to 0, resets the timer and swaps the open image for
// the preparing one.
void CWelfareDuobaoItem::updateCountDown() {
  if (m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  const uint32_t now = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getCurServerTime();
  const uint32_t lottery = static_cast<uint32_t>(m_stDuobaoInfo.dwLotteryTime);
  cocos2d::ui::Widget* status = named("Pnl_LotteryStatus");
  cocos2d::ui::Widget* open = status ? named("Img_Duobao", status) : named("Img_Duobao");
  // This test also guards the unsigned subtraction below, which would wrap if the drawing time had
  // passed.
  if (lottery > now) {
    const int mode = showCountDown(open ? named("Pnl_Timer", open) : nullptr, lottery - now);
    // The timer is reset only when the units change, for example from mode 2 to mode 3 when 3600
    // seconds left become 3599.
    if (mode != m_nCountDownMode) {
      m_nCountDownMode = mode;
      resetCountDownTimer();
    }
    NDisplay::ShowWidget(open, true, "Img_Duobao");
    showNamed(status, "Img_PrepareLottery", false);
    showNamed(open, "Pnl_Timer", true);
    return;
  }
  m_nCountDownMode = 0;
  resetCountDownTimer();
  NDisplay::ShowWidget(open, false, "Img_Duobao");
  showNamed(status, "Img_PrepareLottery", true);
}

// Writes the time left into three number and unit pairs and returns the mode: 1 from one day up, 2
// from one hour up, 3 below that. A missing panel gives 0, the value that stands for no
// count-down.
int CWelfareDuobaoItem::showCountDown(cocos2d::ui::Widget* pPanel, uint32_t r) {
  if (!pPanel) return 0;
  // Each step takes off the larger units already counted: 93784 seconds give 1 day, 2 hours, 3
  // minutes and 4 seconds.
  const uint32_t d = r / 86400;
  const uint32_t h = (r - d * 86400) / 3600;
  const uint32_t m = (r - d * 86400 - h * 3600) / 60;
  const uint32_t s = r - d * 86400 - h * 3600 - m * 60;
  std::string numbers[3];
  const char* units[3];
  int mode = 3;
  if (d >= 1) {
    mode = 1;
    // The running minute counts as a whole one because seconds are not shown: 93784 seconds read
    // 1, 2 and 4.
    numbers[0] = std::to_string(d), numbers[1] = std::to_string(h), numbers[2] = std::to_string(m + 1);
    units[0] = welfaretext::kDay, units[1] = welfaretext::kHour, units[2] = welfaretext::kMinute;
  } else if (r >= 3600) {
    mode = 2;
    // Here the running second is counted whole: 7384 seconds are 2 hours, 3 minutes and 4 seconds,
    // and read 2, 3 and 5.
    numbers[0] = std::to_string(h), numbers[1] = std::to_string(m), numbers[2] = std::to_string(s + 1);
    units[0] = welfaretext::kHour, units[1] = welfaretext::kMinute, units[2] = welfaretext::kSecond;
  } else {
    // The tenth digit follows the wall clock: it only shows that time runs.
    const int ms = DateTime::now().m_nMillisecond;
    // With 125 seconds left and the clock at 300 milliseconds this reads 2, 5 and 7.
    numbers[0] = std::to_string(m), numbers[1] = std::to_string(s), numbers[2] = std::to_string((1000 - ms) / 100);
    units[0] = welfaretext::kMinute, units[1] = welfaretext::kSecond, units[2] = "";
  }
  // Both arrays run parallel to numbers and units, so entry i of all four belongs to the same
  // place in the timer.
  static const char* const kNumberLabels[] = {"Lab_TimerNum01", "Lab_TimerNum02", "Lab_TimerNum03"};
  static const char* const kUnitLabels[] = {"Lab_Timer01", "Lab_Timer02", "Lab_Timer03"};
  for (int i = 0; i < 3; ++i) {
    WelfareItemLabel(named(kNumberLabels[i], pPanel), numbers[i]);
    WelfareItemLabel(named(kUnitLabels[i], pPanel), StringUtil::gbkToUtf8(units[i]));
  }
  return mode;
}

// The corner type is part of the file name: type 3 loads kCornerPrefix followed by "3.png". Types
// below 1 have no mark.
void CWelfareDuobaoItem::updateCorner() {
  cocos2d::ui::Widget* corner = named("Img_Corner");
  if (m_stDuobaoInfo.nCornerType < 1) {
    NDisplay::ShowWidget(corner, false, "Img_Corner");
    return;
  }
  // An earlier update may have hidden the corner, so it is shown again before the picture is
  // loaded.
  NDisplay::ShowWidget(corner, true, "Img_Corner");
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(corner)) {
    const std::string path = std::string(kCornerPrefix) + std::to_string(m_stDuobaoInfo.nCornerType) + ".png";
    image->loadTexture(path.c_str());
  }
}

void CWelfareDuobaoItem::showLuckyPlayer(cocos2d::ui::Widget* pPanel) {
  if (!pPanel) return;
  const WelfareDuobaoLuckyPlayer& lucky = m_stDuobaoInfo.stLuckyPlayer;
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(named("Img_Head", pPanel)))
    LMPlayerHeaderView::createWithUrl(head, static_cast<uint32_t>(lucky.dwGameUin), lucky.strHead, kDefaultHead, 0);
  WelfareItemLabel(named("CLab_Nickname", pPanel), StringUtil::displayTextOrDash(lucky.strName));
  WelfareItemLabel(named("CLab_LuckPlayerJoinTime", pPanel),
                   std::to_string(static_cast<uint32_t>(lucky.dwBoughtTimes)));
  // Printed as unsigned, so a code above 2147483647 does not appear as a negative number.
  WelfareItemLabel(named("Label_LuckyCode", pPanel), std::to_string(static_cast<uint32_t>(lucky.dwLuckyCode)));
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pPanel)) layout->requestDoLayout();
}

// The draw's id and its current period travel together, since the id alone does not say which
// period the row shows. param is a local variable, so its address must not be kept beyond this
// call.
void CWelfareDuobaoItem::sendOpenDetail() {
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_stDuobaoInfo.iDuobaoID;
  param.nParam2 = m_stDuobaoInfo.dwCurPeriod;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_OPEN_DUOBAO_DETAIL, &param);
}

void CWelfareDuobaoItem::onTouchItem(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: sendOpenDetail(); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN: LMCursorController::getInstance()->showHandCursor(); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT: LMCursorController::getInstance()->showArrowCursor(); break;
    default: break;
  }
}

// The bet button places no bet itself; it opens the detail just as a touch on the row does.
void CWelfareDuobaoItem::onTouchBtnDuobao(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) sendOpenDetail();
}
