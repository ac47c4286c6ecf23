/*
 * Shows one short tip at a time over body 1, from a text carried by an event. The event handler
 * passes the text to showTips, which clears the previous tip, builds a new box from the layout,
 * fits it to the text and starts a one-shot timer that ends in hideTips. No pointer to the box is
 * kept: hideTips finds it by panel name, so the layout's panel must go on bearing kPanelName.
 */
#include "Display/InGameMain/RecipientInGameNewbieTipsNormal.h"

#include <algorithm>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {}  // namespace

CRecipientInGameNewbieTipsNormal::~CRecipientInGameNewbieTipsNormal() { scheduler()->unscheduleAllForTarget(this); }

void CRecipientInGameNewbieTipsNormal::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, this, &CRecipientInGameNewbieTipsNormal::onShowTips);
}

void CRecipientInGameNewbieTipsNormal::onExit() {
  hideTips();
  CRecipient::onExit();
}

void CRecipientInGameNewbieTipsNormal::onShowTips(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param) showTips(param->strParam1);
}

void CRecipientInGameNewbieTipsNormal::showTips(const std::string& strText) {
  // Also cancels the old tip's timer; otherwise a tip shown at second 4 would vanish one second
  // later.
  hideTips();
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* tip = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  if (!tip) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "showTips: %s does not load", kLayout);
    return;
  }
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  if (!body) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "Panel_body_1");
    return;
  }
  body->addChild(tip);
  setTipsText(tip, strText);
  addFullScreenWidget(tip);
  onResize();
  // Repeat 0 with a delay of kShowSeconds makes this fire once, after the delay.
  scheduler()->scheduleSelector(schedule_selector(CRecipientInGameNewbieTipsNormal::onHideTimer), this, kShowSeconds, 0,
                                kShowSeconds, false);
}

void CRecipientInGameNewbieTipsNormal::setTipsText(cocos2d::ui::Widget* pWidget, const std::string& strText) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pWidget, "Label_wenzi_tips"));
  if (!label) {
    LogNullMember("Label_wenzi_tips");
    return;
  }
  label->setText(strText);
  cocos2d::ui::Widget* background = FindNamedWidget(pWidget, "Img_qingdutips");
  if (!background) {
    LogNullMember("Img_qingdutips");
    return;
  }
  // The label is measured after setText, so its width is that of the new text. With a 300 wide
  // background, a 280 wide text gives 340, while a 200 wide text needs only 260 and leaves it at
  // 300.
  const cocos2d::CCSize size = background->getSize();
  const float width = std::max(size.width, label->getContentSize().width + kTextMargin);
  background->setSize(cocos2d::CCSize(width, size.height));
}

void CRecipientInGameNewbieTipsNormal::hideTips() {
  scheduler()->unscheduleAllForTarget(this);
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  cocos2d::ui::Widget* tip = FindNamedWidget(body, kPanelName);
  if (!tip) return;
  // Unregistered before removeFromParent, which may drop the last reference and destroy the
  // widget.
  removeFullScreenWidget(tip);
  tip->removeFromParent();
}

void CRecipientInGameNewbieTipsNormal::onHideTimer(float) { hideTips(); }

}  // namespace NDisplay
