// The record tab's row.
#include "Display/OuterMain/Welfare/WelfareDuobaoRecord.h"

#include "Data/Sub/DataManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "Display/OuterMain/Welfare/WelfareTexts.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

// The cast gives null for a missing widget as well as for one that is not a label, so callers can
// pass the result of named() unchecked and nothing is written.
void WelfareRecordLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// The result image of a period by its state and the player's result; null for none.
const char* WelfareRecordImage(int state, int32_t award) {
  // States up to 2 have no result, and since updateLotteryStatus has hidden all five images by
  // then, such a row shows none of them.
  if (state <= 2) return nullptr;
  // The open state is tested before the award, so the player's award value has no influence while
  // the period is open.
  if (state == CWelfareDuobaoData::kStateOpen) return "Img_Duobao";
  switch (award) {
    case 1: return "Img_Drawing";
    case 2: return "Img_Losing";
    case 3: return "Img_Winning";
    case 4: return "Img_Received";
    // An award value outside 1 to 4 on a period past the open state also falls back to Img_Duobao,
    // but there updateLotteryStatus puts the lottery time under it instead of the time left.
    default: return "Img_Duobao";
  }
}

}  // namespace

// The raw object belongs to this function until autorelease, hence the delete when init fails.
// Afterwards the pool drops its reference, so the caller has to add the row to a parent or retain
// it.
CWelfareDuobaoRecord* CWelfareDuobaoRecord::create(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info) {
  auto* record = new CWelfareDuobaoRecord(pRoot, info);
  if (!record->init()) {
    delete record;
    return nullptr;
  }
  record->setAnchorPoint(cocos2d::CCPoint(0.0f, 0.0f));
  record->autorelease();
  return record;
}

void CWelfareDuobaoRecord::onExit() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  CWelfareDuobaoWidget::onExit();
}

// The base fills the labels and calls this class's updateJoinInfo and updateLotteryStatus through
// virtual dispatch. The layout is requested after that, when the texts and panel sizes it depends
// on are set.
void CWelfareDuobaoRecord::updateUI() {
  CWelfareDuobaoWidget::updateUI();
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(m_pRootWidget)) layout->requestDoLayout();
}

// Replaces the base version without calling it: the panel is sized to its children here, and the
// player's own chances become a touchable label.
void CWelfareDuobaoRecord::updateJoinInfo() {
  if (cocos2d::ui::Widget* join = named("Pnl_Join")) {
    cocos2d::ui::Widget* join1 = named("Pnl_Join01", join);
    cocos2d::ui::Widget* join2 = named("Pnl_Join02", join);
    NDisplay::ShowWidget(join1, false, "Pnl_Join01");
    NDisplay::ShowWidget(join2, false, "Pnl_Join02");
    const std::string bought = std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwBoughtNum));
    // Start type 2 shows only the number sold. Other types add the number needed: with 12 sold of
    // 100, the two labels read "12" and "/100" followed by the unit text.
    cocos2d::ui::Widget* shown = m_stDuobaoInfo.iDuoBaoType == 2 ? join1 : join2;
    NDisplay::ShowWidget(shown, true, m_stDuobaoInfo.iDuoBaoType == 2 ? "Pnl_Join01" : "Pnl_Join02");
    WelfareRecordLabel(named("Lab_joinPlayer", shown), bought);
    if (shown != join1)
      WelfareRecordLabel(
          named("Lab_MaxJoinPlayer", shown),
          StringUtil::gbkToUtf8("/" + std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwStartLotteryNum)) +
                                welfaretext::kTimes));
    if (shown) {
      // Sums the widths of the panel's direct children, hidden ones included, on top of a margin
      // of 5. Children of 40, 20 and 30 give 95. It has to follow the setText calls, because the
      // label widths come from their texts.
      float width = 5.0f;
      cocos2d::CCArray* children = shown->getChildren();
      for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = dynamic_cast<cocos2d::ui::Widget*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i)));
        // The first child that is not a widget ends the sum, so any children behind it are not
        // counted.
        if (!child) break;
        width += child->getSize().width;
      }
      const cocos2d::CCSize size(width, shown->getSize().height);
      shown->setSize(size);
      // The outer panel takes the same size as the inner one, and both sizes are set before either
      // layout is requested, so that the arrangement works with the new widths.
      join->setSize(size);
      if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(shown)) layout->requestDoLayout();
      if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(join)) layout->requestDoLayout();
    }
  }
  // Below state 2 the player's own label and its underline stay as they are.
  if (m_stDuobaoInfo.nDuoBaoState < 2) return;
  auto* mine = dynamic_cast<cocos2d::ui::Label*>(named("CLabMyJoin"));
  cocos2d::ui::Widget* underline = named("Img_underLine");
  if (m_stDuobaoInfo.dwMyBoughtTimes > 0 && mine) {
    mine->setText(StringUtil::gbkToUtf8(std::to_string(m_stDuobaoInfo.dwMyBoughtTimes) + welfaretext::kTimes));
    // The underline copies the label's width, so this must come after the new text is set.
    if (underline) underline->setSize(cocos2d::CCSize(mine->getSize().width, 1.0f));
    mine->setTouchEnabled(true);
    mine->addTouchEventListener(this, toucheventselector(CWelfareDuobaoRecord::onTouchMyJoin));
  } else {
    NDisplay::ShowWidget(mine, false, "CLabMyJoin");
  }
}

void CWelfareDuobaoRecord::updateLotteryStatus() {
  static const char* const kImages[] = {"Img_Duobao", "Img_Drawing", "Img_Losing", "Img_Winning", "Img_Received"};
  cocos2d::ui::Widget* status = named("Pnl_LotteryStatus");
  if (!status) return;
  // A refresh can move the row from one state to another, so the image of the earlier state has to
  // be hidden before the new one is chosen.
  for (const char* image : kImages) showNamed(status, image, false);
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  const char* chosen = WelfareRecordImage(info.nDuoBaoState, info.dwAwardStatus);
  if (!chosen) return;
  showNamed(status, chosen, true);
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(named(chosen));
  if (!image) return;
  if (info.nDuoBaoState != CWelfareDuobaoData::kStateOpen) {
    cocos2d::ui::Widget* time = named("CLab_Time", image);
    NDisplay::ShowWidget(time, true, "CLab_Time");
    // getTimeText has already converted its result to UTF-8, so it is set directly, unlike the GBK
    // text from getRemainTimeText, which updateCountDown converts.
    WelfareRecordLabel(time, getTimeText(info.nDuoBaoState));
    const uint32_t award = static_cast<uint32_t>(info.dwAwardStatus);
    // With award 1 the row stops at the time. Awards 2, 3 and 4 also show the lucky player, and
    // only 3 goes on to bind the receive button.
    if (award > 1) {
      // The not-won template places its lucky player where the search from the root finds it.
      showLuckyPlayer(award == 2 ? named("Pnl_LuckPlayer") : named("Pnl_LuckPlayer", image));
    }
    if (award == 3)
      NDisplay::BindTouch(this, named("CBtn_Winning", image),
                          toucheventselector(CWelfareDuobaoRecord::onTouchToReceive));
    return;
  }
  // An open period of start type 1 shows no time, and no count-down is started for it here.
  if (info.iDuoBaoType == 1) {
    showNamed(image, "CLab_Time", false);
    return;
  }
  showNamed(image, "CLab_Time", true);
  // Mode 0 makes updateCountDown see a change and set the timer up again, even if the mode is the
  // same as before the refresh. With 30 minutes left, mode 3 is compared with 0 and the timer is
  // scheduled.
  m_nCountDownMode = 0;
  updateCountDown();
}

void CWelfareDuobaoRecord::updateCountDown() {
  // A tick that arrives after a refresh has moved the entry out of the open state ends here and
  // leaves the labels alone.
  if (m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  const uint32_t now = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getCurServerTime();
  const uint32_t lottery = static_cast<uint32_t>(m_stDuobaoInfo.dwLotteryTime);
  cocos2d::ui::Widget* status = named("Pnl_LotteryStatus");
  cocos2d::ui::Widget* open = status ? named("Img_Duobao", status) : nullptr;
  cocos2d::ui::Widget* time = open ? named("CLab_Time", open) : nullptr;
  const bool showing = open && open->isVisible();
  // The strict comparison keeps the unsigned difference at 1 or more, so it cannot wrap. Equal
  // times already count as expired and take the path below.
  if (lottery > now) {
    int mode = 0;
    const std::string text = getRemainTimeText(lottery - now, &mode);
    // The timer is rescheduled only when the mode changes, not on each tick. With 3600 seconds
    // left the mode is 2 and the step one second; at 3599 it becomes 3 and the step a tenth of a
    // second.
    if (mode != m_nCountDownMode) {
      m_nCountDownMode = mode;
      resetCountDownTimer();
    }
    if (showing) WelfareRecordLabel(time, StringUtil::gbkToUtf8(text));
    return;
  }
  // With mode 0 resetCountDownTimer only stops the timer, so the ticks cannot post the refresh
  // event over and over. A later updateLotteryStatus on an entry that is still open past its
  // lottery time posts it again.
  m_nCountDownMode = 0;
  resetCountDownTimer();
  if (showing) WelfareRecordLabel(time, std::string());
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_RECORD, nullptr);
}

// Splits r into days, hours, minutes and seconds, then picks the units by size. For r = 93784 that
// is 1 day, 2 hours, 3 minutes and 4 seconds: mode 1, with the minutes shown as 4. Zero gives an
// empty text and mode 0.
std::string CWelfareDuobaoRecord::getRemainTimeText(uint32_t r, int* pMode) {
  const uint32_t d = r / 86400;
  const uint32_t h = (r - d * 86400) / 3600;
  const uint32_t m = (r - d * 86400 - h * 3600) / 60;
  const uint32_t s = r - d * 86400 - h * 3600 - m * 60;
  int mode = 3;
  std::string text;
  if (r == 0) {
    mode = 0;
  } else if (d >= 1) {
    mode = 1;
    // The seconds are left out of this form, so the minute that has begun is counted as a whole
    // one.
    text = std::string(welfaretext::kRemain) + std::to_string(d) + welfaretext::kDay + std::to_string(h) +
           welfaretext::kHour + std::to_string(m + 1) + welfaretext::kMinute;
  } else if (r >= 3600) {
    mode = 2;
    text = std::string(welfaretext::kRemain) + std::to_string(h) + welfaretext::kHour + std::to_string(m) +
           welfaretext::kMinute + std::to_string(s + 1) + welfaretext::kSecond;
  } else {
    // The last digit stands for tenths of a second and comes from the millisecond of
    // DateTime::now(), since r holds whole seconds only: 250 ms gives 7. This is why mode 3 needs
    // the fast step.
    const int ms = DateTime::now().m_nMillisecond;
    text = std::string(welfaretext::kRemain) + std::to_string(m) + welfaretext::kMinute + std::to_string(s) +
           welfaretext::kSecond + std::to_string((1000 - ms) / 100);
  }
  if (pMode) *pMode = mode;
  return text;
}

// The null check matters because named() takes a null parent as the root and would then search the
// whole row for these labels.
void CWelfareDuobaoRecord::showLuckyPlayer(cocos2d::ui::Widget* pPanel) {
  if (!pPanel) return;
  const WelfareDuobaoLuckyPlayer& lucky = m_stDuobaoInfo.stLuckyPlayer;
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(named("Img_Head", pPanel)))
    LMPlayerHeaderView::createWithUrl(head, static_cast<uint32_t>(lucky.dwGameUin), lucky.strHead, kDefaultHead, 0);
  WelfareRecordLabel(named("CLab_Nickname", pPanel), StringUtil::displayTextOrDash(lucky.strName));
  WelfareRecordLabel(named("CLab_LuckPlayerJoinTime", pPanel),
                     std::to_string(static_cast<uint32_t>(lucky.dwBoughtTimes)));
  WelfareRecordLabel(
      named("Label_LuckyCode", pPanel),
      StringUtil::gbkToUtf8(welfaretext::kLuckyCode + std::to_string(static_cast<uint32_t>(lucky.dwLuckyCode))));
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pPanel)) layout->requestDoLayout();
}

// Hands on every touch phase unfiltered together with the row's entry, so the shared handler has
// to decide which phase counts.
void CWelfareDuobaoRecord::onTouchMyJoin(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  NDisplay::welfaresection::TouchMyJoin(m_stDuobaoInfo, type);
}

void CWelfareDuobaoRecord::onTouchToReceive(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  // The notice is looked up by draw and period together and held in a local record, so the fields
  // filled in below do not touch the store. An iDuobao of -1 marks that none was found.
  LMRewardItemInfo award =
      LMDataManager::GetInstancePtr()->getWelfareDuobaoAward()->getAwardByDraw(info.iDuobaoID, info.dwCurPeriod);
  // Logged before the fallback fills the record, so the message id in the log is the one the
  // look-up returned.
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, iDuobaoID = %d, dwCurPeriod = %d, pAward.iMsgID = %d",
         "CWelfareDuobaoRecord::onTouchToReceive", info.iDuobaoID, info.dwCurPeriod, award.nMsgID);
  if (award.iDuobao == -1) {
    // No award notice stored: the popup still gets a whole record, from the entry.
    award.nMsgID = -2;
    award.iDuobao = info.iDuobaoID;
    award.iPeriod = info.dwCurPeriod;
    award.nValue1 = info.stLuckyPlayer.dwLuckyCode;
    award.nValue2 = info.nAwardItemType;
    award.strText1 = info.strIconUrl;
    award.strText2 = info.strTitle;
  }
  LMFramework::LMEventParamBase param;
  // The parameter points to a local record that ends with this function. A listener that needs the
  // award later has to copy it during the event.
  param.pParam = &award;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT_EX, &param);
}
