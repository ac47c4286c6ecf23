// The common part of the treasure-draw rows.
#include "Display/OuterMain/Welfare/WelfareDuobaoWidget.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/Welfare/WelfareTexts.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/DateTime.h"
#include "framework/StringUtil.h"

namespace {

// Start-type pictures by start type; type 0 keeps the layout's picture.
const char* const kWelfareStartTypeIcons[] = {"", "image/UI/Welfare/Frame_flxt_rmk.png",
                                              "image/UI/Welfare/Frame_flxt_dsk.png",
                                              "image/UI/Welfare/Frame_flxt_rmdsk.png"};

cocos2d::CCScheduler* WelfareRowScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

// The entry is copied, so later changes in the store reach the row only through refreshFromData.
// Nothing is displayed here, because virtual calls in a constructor would not reach the overrides
// of the row classes.
CWelfareDuobaoWidget::CWelfareDuobaoWidget(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info)
    : m_pRootWidget(pRoot), m_stDuobaoInfo(info) {}

// Adding the clone as a child is what keeps it alive, as the constructor takes no reference.
// updateUI is virtual, so the first fill already runs the version of the concrete row.
void CWelfareDuobaoWidget::initRenderer() {
  if (m_pRootWidget) addChild(m_pRootWidget, -1, -1);
  setTouchEnabled(true);
  updateUI();
}

// The base handling runs first, then the size it left is replaced by the clone's, so the wrapper
// occupies exactly the area of the clone. Without a root the base's result stands.
void CWelfareDuobaoWidget::onSizeChanged() {
  Widget::onSizeChanged();
  if (!m_pRootWidget) return;
  m_size = m_pRootWidget->getSize();
  CCNodeRGBA::setContentSize(m_size);
}

const cocos2d::CCSize& CWelfareDuobaoWidget::getContentSizeForAdapt() const {
  return m_pRootWidget ? m_pRootWidget->getSize() : m_size;
}

// Wrapper and clone share one anchor. If only one were changed, the clone would be drawn shifted
// against the area the wrapper reports.
void CWelfareDuobaoWidget::setAnchorPoint(const cocos2d::CCPoint& anchor) {
  Widget::setAnchorPoint(anchor);
  if (m_pRootWidget) m_pRootWidget->setAnchorPoint(anchor);
}

const cocos2d::CCSize& CWelfareDuobaoWidget::getContentSize() const {
  // The function returns a reference, so the empty size has to be static; a local one would be
  // gone on return.
  static const cocos2d::CCSize kNoSize;
  return m_pRootWidget ? m_pRootWidget->getContentSize() : kNoSize;
}

void CWelfareDuobaoWidget::onExit() {
  // The timer stops before the clone is removed. Removal can free the clone while m_pRootWidget
  // still holds its address, and a later tick would search through that pointer. The parent check
  // spares a clone that has been moved to another parent.
  WelfareRowScheduler()->unscheduleAllForTarget(this);
  // The row is not used again after its exit: the pointer stays, the root goes.
  if (m_pRootWidget && m_pRootWidget->getParent() == this) removeChild(m_pRootWidget, true);
  Widget::onExit();
}

cocos2d::ui::Widget* CWelfareDuobaoWidget::getChildByName(const char* name) {
  return m_pRootWidget ? NDisplay::FindNamedWidget(m_pRootWidget, name) : nullptr;
}

// A null parent means the whole row, so passing on the result of a failed look-up widens the
// search instead of returning null. Callers that mean one panel only should test it first.
cocos2d::ui::Widget* CWelfareDuobaoWidget::named(const char* szName, cocos2d::ui::Widget* pParent) {
  if (!pParent) return getChildByName(szName);
  return NDisplay::FindNamedWidget(pParent, szName);
}

void CWelfareDuobaoWidget::showNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow) {
  NDisplay::ShowWidget(named(szName, pParent), bShow, szName);
}

// The common labels come first, then the two virtual steps that the rows replace. The title is set
// as stored, while texts built from the welfaretext constants are GBK and need converting.
void CWelfareDuobaoWidget::updateUI() {
  if (auto* title = dynamic_cast<cocos2d::ui::Label*>(named("CLab_Title"))) title->setText(m_stDuobaoInfo.strTitle);
  if (auto* period = dynamic_cast<cocos2d::ui::Label*>(named("CLab_Period"))) {
    // Period 3 of 10 gives "3/10" between the opening and closing text.
    const std::string text =
        std::string(welfaretext::kPeriodOpen) + std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwCurPeriod)) +
        "/" + std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwTotalPeriod)) + welfaretext::kPeriodClose;
    period->setText(StringUtil::gbkToUtf8(text));
  }
  // The name Img_Icon is also looked up inside Pnl_StartTypeIcon below. This search starts at the
  // root and takes the first match depth first, so in the template the prize icon has to come
  // before that panel.
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(named("Img_Icon")))
    icon->loadTexture(m_stDuobaoInfo.strIconUrl.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  if (cocos2d::ui::Widget* holder = named("Pnl_StartTypeIcon")) {
    cocos2d::ui::Widget* startIcon = named("Img_Icon", holder);
    NDisplay::ShowWidget(startIcon, true, "Img_Icon");
    // Only 1 to 3 may index the picture table, which has four entries. A new start type needs both
    // a table entry and a wider bound below.
    const int type = m_stDuobaoInfo.iDuoBaoType;
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(startIcon);
    // Type 0 (empty name) and unknown types keep the layout's picture.
    if (image && type > 0 && type < 4) image->loadTexture(kWelfareStartTypeIcons[type]);
  }
  updateJoinInfo();
  updateLotteryStatus();
}

void CWelfareDuobaoWidget::updateJoinInfo() {
  if (cocos2d::ui::Widget* join = named("Pnl_Join")) {
    cocos2d::ui::Widget* join1 = named("Pnl_Join01", join);
    cocos2d::ui::Widget* join2 = named("Pnl_Join02", join);
    // Both variants are hidden first, so exactly the one that fits the start type is visible
    // afterwards.
    NDisplay::ShowWidget(join1, false, "Pnl_Join01");
    NDisplay::ShowWidget(join2, false, "Pnl_Join02");
    const std::string bought = std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwBoughtNum));
    cocos2d::ui::Widget* shown = nullptr;
    if (m_stDuobaoInfo.iDuoBaoType == 2) {
      shown = join1;
      NDisplay::ShowWidget(join1, true, "Pnl_Join01");
      if (auto* label = dynamic_cast<cocos2d::ui::Label*>(named("Lab_joinPlayer", join1))) label->setText(bought);
    } else {
      shown = join2;
      NDisplay::ShowWidget(join2, true, "Pnl_Join02");
      auto* sold = dynamic_cast<cocos2d::ui::Label*>(named("Lab_joinPlayer", join2));
      auto* needed = dynamic_cast<cocos2d::ui::Label*>(named("Lab_MaxJoinPlayer", join2));
      if (sold) sold->setText(bought);
      if (needed)
        needed->setText(StringUtil::gbkToUtf8(
            "/" + std::to_string(static_cast<uint32_t>(m_stDuobaoInfo.dwStartLotteryNum)) + welfaretext::kTimes));
      if (join2) {
        // Margin of 7 plus the widths of the three labels that form the line: 60, 20 and 40 give
        // 127. The texts must be set before this, and a missing label simply adds nothing.
        float width = 7.0f;
        for (const char* part : {"LabFix01", "Lab_joinPlayer", "Lab_MaxJoinPlayer"})
          if (cocos2d::ui::Widget* w = named(part, join2)) width += w->getSize().width;
        if (cocos2d::ui::Widget* container = named("Pnl_Join02Container", join2)) {
          // With the anchor in the middle, the container grows evenly to both sides of its
          // position, so the line stays centred as the numbers get longer.
          container->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
          container->setSize(cocos2d::CCSize(width, container->getSize().height));
        }
      }
    }
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(shown)) layout->requestDoLayout();
  }
  // The player's own chances are updated for open periods only; in other states the label is left
  // untouched.
  if (m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  cocos2d::ui::Widget* mine = named("CLabMyJoin");
  if (m_stDuobaoInfo.dwMyBoughtTimes < 1) {
    NDisplay::ShowWidget(mine, false, "CLabMyJoin");
    return;
  }
  // An earlier pass with no chances bought may have hidden the label, so it has to be shown again
  // explicitly.
  NDisplay::ShowWidget(mine, true, "CLabMyJoin");
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(mine))
    label->setText(StringUtil::gbkToUtf8(std::string(welfaretext::kIJoined) +
                                         std::to_string(m_stDuobaoInfo.dwMyBoughtTimes) + welfaretext::kTimes));
}

// The old copy supplies the key for the look-up and is then overwritten. Only the counters and the
// state are redrawn; title, period and icons are not, so a change in those needs updateUI.
void CWelfareDuobaoWidget::refreshFromData() {
  m_stDuobaoInfo = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareDuobaoInfo(
      m_stDuobaoInfo.iDuobaoID, m_stDuobaoInfo.dwCurPeriod);
  updateJoinInfo();
  updateLotteryStatus();
}

void CWelfareDuobaoWidget::resetCountDownTimer() {
  cocos2d::CCScheduler* scheduler = WelfareRowScheduler();
  // The old schedule is always removed first, so that a change of mode replaces the interval.
  scheduler->unscheduleSelector(schedule_selector(CWelfareDuobaoWidget::onCountDownTick), this);
  float interval = 0.0f;
  switch (m_nCountDownMode) {
    case 1: interval = kStepDays; break;
    case 2: interval = kStepHours; break;
    case 3: interval = kStepMinutes; break;
    // Mode 0, or any unknown mode, leaves the timer stopped. Rows rely on this to end the
    // count-down.
    default: return;
  }
  scheduler->scheduleSelector(schedule_selector(CWelfareDuobaoWidget::onCountDownTick), this, interval, false);
}

// The scheduler is tied to this one base method, and the virtual call reaches the row's display.
// The elapsed time is ignored: CWelfareDuobaoRecord, for one, reads the server time on each tick,
// so late ticks add up to no error.
void CWelfareDuobaoWidget::onCountDownTick(float) { updateCountDown(); }

// 7 becomes "07" and 0 becomes "00", while 12 stays as it is.
std::string CWelfareDuobaoWidget::formatTwoDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() <= 1) text = "0" + text;
  return text;
}

std::string CWelfareDuobaoWidget::getTimeText(int nState) const {
  if (nState == CWelfareDuobaoData::kStateOpen) return std::string();
  // The same limit picks both the time and the suffix: up to state 2 the start time with the start
  // text, beyond it the lottery time with the end text.
  const bool opening = nState <= 2;
  const uint32_t seconds = static_cast<uint32_t>(opening ? m_stDuobaoInfo.dwStartTime : m_stDuobaoInfo.dwLotteryTime);
  const DateTime at = DateTime::fromSeconds(seconds);
  // Only the minutes are padded, so hour 9 and minute 5 read "9:05".
  const std::string text = std::to_string(at.m_nYear) + "." + std::to_string(at.m_nMonth) + "." +
                           std::to_string(at.m_nDay) + "  " + std::to_string(at.m_nHour) + ":" +
                           formatTwoDigits(at.m_nMinute) + (opening ? welfaretext::kStart : welfaretext::kEnd);
  return StringUtil::gbkToUtf8(text);
}

std::string CWelfareDuobaoWidget::smallItemIcon(int32_t itemId) {
  const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(itemId));
  if (!item) return std::string();
  const std::string& icon = item->m_sIconName;
  // "a.png" becomes "a_small.png", and a name without ".png" just gets the ending added. If no
  // such file exists, the configured name is returned unchanged.
  const size_t cut = icon.find(".png");
  const std::string small = (cut == std::string::npos ? icon : icon.substr(0, cut)) + "_small.png";
  return cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(small) ? small : icon;
}
