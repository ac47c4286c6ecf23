// The treasure tab's panel: bindings, prices, pictures and the free opening's count-down.
#include "Display/OuterMain/Xunbao/XunbaoMainView.h"

#include <cstdio>
#include <limits>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/IProvider.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "Display/OuterMain/Xunbao/XunbaoWidgets.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

using xunbaoui::XunbaoBind;
using xunbaoui::XunbaoFind;
using xunbaoui::XunbaoSetText;
using xunbaoui::XunbaoShow;
using xunbaoui::XunbaoShowByName;

namespace {

// Fills the three box panels from the recipient's status and runs a one-second count-down that
// decides whether the first box offers its buy button or its free one. refreshView looks up the
// widgets and keeps pointers into the first box for the ticks, so nothing of the count-down is
// drawn before it has run. Both refreshView and setTimeLeft go through startCountDown, which
// restarts the timer and ticks at once. Touches on the buttons end in the recipient's buyGift, and
// the free button tests the same m_timeLeft that the ticks lower.
cocos2d::CCScheduler* XunbaoMainScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

std::string XunbaoMainString(int id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(id));
}

// The four price fields of box n (1 to 3) of a status.
struct XunbaoBoxPrice {
  int value, discount, begin, end;
};
XunbaoBoxPrice XunbaoBoxPriceOf(const TXunBaoStatusInfo& info, int n) {
  // Box 1 reads the normal gift's fields and box 2 the high gift's. Every other number falls to
  // the top gift, so callers must keep n within 1 to 3.
  switch (n) {
    case 1:
      return {info.iNormalGiftBuyValue, info.nNormalGiftBuyDiscount, info.iNormalGiftDiscountBeginTime,
              info.iNormalGiftDiscountEndTime};
    case 2:
      return {info.iHighGiftBuyValue, info.nHighGiftBuyDiscount, info.iHighGiftDiscountBeginTime,
              info.iHighGiftDiscountEndTime};
    default:
      return {info.iTopGiftBuyValue, info.nTopGiftBuyDiscount, info.iTopGiftDiscountBeginTime,
              info.iTopGiftDiscountEndTime};
  }
}

}  // namespace

void XunbaoMainView::init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider, cocos2d::ui::Layout* pPanel) {
  m_pRecipient = pRecipient;
  m_pProvider = pProvider;
  // The ticks look for Label_Timetips_1 under this panel, while refreshView searches the panel it
  // is handed.
  m_pPanel = pPanel;
}

void XunbaoMainView::refreshView(cocos2d::ui::Layout* pPanel) {
  if (!pPanel || !m_pRecipient) return;
  const TXunBaoStatusInfo info = m_pRecipient->getXunBaoInfo();
  const cocos2d::ui::SEL_TouchEvent handlers[3] = {toucheventselector(XunbaoMainView::onTouchButtonReward1),
                                                   toucheventselector(XunbaoMainView::onTouchButtonReward2),
                                                   toucheventselector(XunbaoMainView::onTouchButtonReward3)};
  const LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  for (int n = 1; n <= 3; ++n) {
    cocos2d::ui::Widget* box = XunbaoFind(pPanel, kBoxes[n - 1]);
    // A missing box is logged and passed over, so the remaining boxes still get their buttons,
    // prices and pictures.
    if (!box) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
      continue;
    }
    cocos2d::ui::Widget* buy = XunbaoFind(box, "Btn_buy_shop");
    XunbaoBind(buy, this, handlers[n - 1]);
    if (n == 1) {
      cocos2d::ui::Widget* free = XunbaoFind(box, "Btn_free");
      XunbaoBind(free, this, toucheventselector(XunbaoMainView::onTouchButtonReward4));
      // The tick draws only when all three of these pointers are set; the other two boxes take no
      // part in the count-down.
      m_pBtnBuy = buy;
      m_pBtnFree = free;
      m_pLabelTime = dynamic_cast<cocos2d::ui::Label*>(XunbaoFind(box, "Label_Timetips"));
    }
    const XunbaoBoxPrice price = XunbaoBoxPriceOf(info, n);
    m_pRecipient->updatePriceView(buy, price.value, price.discount, price.begin, price.end);
    if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(XunbaoFind(box, "Img_xunbao_diban"))) {
      const std::vector<std::string>& configured = common->m_vecTreasureHuntPresentImg;
      // A list that is too short counts like an empty entry, and both lead to the built-in
      // picture. With two configured paths, n = 3 gives index 2, which is not below the size 2, so
      // kBoxBackgrounds[2] is loaded.
      const std::string path = static_cast<size_t>(n - 1) < configured.size() ? configured[n - 1] : std::string();
      picture->loadTexture(path.empty() ? kBoxBackgrounds[n - 1] : path.c_str());
    }
    XunbaoSetText(box, "Label_tips1", XunbaoMainString(kStrBoxTips[n - 1]));
  }
  // Has to follow the loop, because the tick inside it writes to the first box's widgets straight
  // away.
  startCountDown();
  if (auto* avatar = dynamic_cast<cocos2d::ui::ImageView*>(XunbaoFind(pPanel, "Img_avatar"))) {
    avatar->loadTexture(common->m_strXunBaoImg.empty() ? kAvatarDefault : common->m_strXunBaoImg.c_str());
  }
  XunbaoSetText(pPanel, "Label_gonggao_shop", XunbaoMainString(kStrNotice));
  if (auto* tips = dynamic_cast<cocos2d::ui::Layout*>(XunbaoFind(pPanel, "Panel_buy_tips"))) tips->requestDoLayout();
}

void XunbaoMainView::setTimeLeft(int nSeconds) {
  // The immediate tick in startCountDown takes off the first second: after 3661 is stored here,
  // the label reads 01:01:00.
  m_timeLeft = nSeconds;
  startCountDown();
}

void XunbaoMainView::startCountDown() {
  cocos2d::CCScheduler* scheduler = XunbaoMainScheduler();
  // Removing the old timer first keeps a single one per view, however often this is called. The
  // new timer is set before the direct tick because that tick cancels it when the wait is over;
  // the other way round, a finished wait would leave the timer running.
  scheduler->unscheduleSelector(schedule_selector(XunbaoMainView::onCountDownTick), this);
  scheduler->scheduleSelector(schedule_selector(XunbaoMainView::onCountDownTick), this, 1.0f, false);
  onCountDownTick(0.f);
}

void XunbaoMainView::onCountDownTick(float) {
  // The wait is the server's number: at the lowest value it stays, it does not wrap round to the
  // longest wait there is.
  if (m_timeLeft > std::numeric_limits<int>::min()) --m_timeLeft;
  // Stands above the widget check on purpose of order: the timer ends and the red dot is set even
  // while no panel is filled.
  if (m_timeLeft <= 0) {
    XunbaoMainScheduler()->unscheduleSelector(schedule_selector(XunbaoMainView::onCountDownTick), this);
    if (m_pRecipient) m_pRecipient->setFreeRedDot();
  }
  if (!m_pBtnBuy || !m_pLabelTime || !m_pBtnFree) return;
  if (m_timeLeft > 0) {
    if (m_pRecipient) {
      // The price is fetched afresh on each tick, together with the discount's begin and end
      // times, and not kept from refreshView.
      const XunbaoBoxPrice price = XunbaoBoxPriceOf(m_pRecipient->getXunBaoInfo(), 1);
      m_pRecipient->updatePriceView(m_pBtnBuy, price.value, price.discount, price.begin, price.end);
    }
    XunbaoShow(m_pBtnBuy, "Btn_buy_shop", true);
    XunbaoShow(m_pLabelTime, "Label_Timetips", true);
    XunbaoShow(m_pBtnFree, "Btn_free", false);
    XunbaoShowByName(m_pPanel, "Label_Timetips_1", true);
    m_pLabelTime->setText(formatTime(m_timeLeft));
  } else {
    XunbaoShow(m_pBtnBuy, "Btn_buy_shop", false);
    XunbaoShow(m_pBtnFree, "Btn_free", true);
    XunbaoShow(m_pLabelTime, "Label_Timetips", false);
    XunbaoShowByName(m_pPanel, "Label_Timetips_1", false);
  }
}

std::string XunbaoMainView::formatTime(int nSeconds) {
  char text[32];
  // Hours are not turned into days and may need more than two digits: 3725 gives 01:02:05 and
  // 360000 gives 100:00:00.
  std::snprintf(text, sizeof(text), "%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
  return text;
}

void XunbaoMainView::showLoading(bool bShow) {
  if (bShow) {
    // Starting needs the provider's widget to sit on and does nothing without it. Stopping goes
    // through peekInstance and is skipped when that returns null.
    cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
    if (root) LoadingSprite::getInstance()->startOnWidget(root, 0);
  } else if (LoadingSprite* loading = LoadingSprite::peekInstance()) {
    loading->stopOnWidget();
  }
}

// Forgets the widgets but leaves the timer alone: m_timeLeft keeps falling, and the ticks return
// at their null check until refreshView has found the buttons and the label again. m_pPanel is set
// again only by init.
void XunbaoMainView::clearWidgets() {
  m_pBtnBuy = nullptr;
  m_pBtnFree = nullptr;
  m_pLabelTime = nullptr;
  m_pPanel = nullptr;
}

void XunbaoMainView::buyBox(int nBox) {
  if (!m_pRecipient) return;
  // The price is read at the moment of the touch and handed over with the box.
  m_pRecipient->buyGift(nBox, m_pRecipient->getXunBaoPrice(nBox));
}

void XunbaoMainView::onTouchButtonReward1(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientXunBao::onTouchButtonReward1");
  buyBox(CRecipientXunBao::kGiftNormal);
}

void XunbaoMainView::onTouchButtonReward2(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientXunBao::onTouchButtonReward2");
  buyBox(CRecipientXunBao::kGiftHigh);
}

void XunbaoMainView::onTouchButtonReward3(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientXunBao::onTouchButtonReward3");
  buyBox(CRecipientXunBao::kGiftTop);
}

void XunbaoMainView::onTouchButtonReward4(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientXunBao::onTouchButtonReward4");
  if (!m_pRecipient) return;
  // The same limit as in the tick, which shows the free button at zero or below. At 0 the opening
  // is requested; at 1 only a tip with the remaining seconds appears.
  if (m_timeLeft < 1) {
    m_pRecipient->buyGift(CRecipientXunBao::kGiftFree, m_pRecipient->getXunBaoPrice(CRecipientXunBao::kGiftFree));
    // Cleared as soon as the request has been handed over, without waiting for a result.
    m_pRecipient->clearFreeRedDot();
  } else {
    char text[128];
    std::snprintf(text, sizeof(text), kNotYetText, m_timeLeft);
    m_pRecipient->showTipsText(text);
  }
}
