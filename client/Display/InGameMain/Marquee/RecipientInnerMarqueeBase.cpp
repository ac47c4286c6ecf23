/*
 * Picks the marquee class for a table and finds the widgets it writes to. The show and hide events
 * are bound to the handlers onShowEvent and onHideEvent. The label and rich text getters both go
 * through getPanelNotice, which searches the provider's body anew on each call, so no widget
 * pointer is held here.
 */
#include "Display/InGameMain/Marquee/RecipientInnerMarqueeBase.h"

#include "Display/Logic/IProvider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

CRecipientInnerMarqueeBase* CRecipientInnerMarqueeBase::makeForTable(bool bRanked, bool bMatch) {
  // Ranked is tested first, so a table flagged both ranked and match gets the competitive marquee.
  if (bRanked) return new CRecipientInnerCompetitiveMarquee();
  if (bMatch) return new CRecipientInnerChallengeMarquee();
  return new CRecipientInnerNormalMarquee();
}

void CRecipientInnerMarqueeBase::registerMarqueeEvents() {
  subscribeEvent(kEventShow, this, &CRecipientInnerMarqueeBase::onShowEvent);
  subscribeEvent(kEventHide, this, &CRecipientInnerMarqueeBase::onHideEvent);
}

cocos2d::ui::Layout* CRecipientInnerMarqueeBase::getPanelNotice() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  cocos2d::ui::Widget* found = body ? body->getOffspringByName(kPanelName) : nullptr;
  // A widget of the right name but another class counts as missing too: it is logged and null is
  // returned, which the two getters below pass on.
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(found);
  if (!panel) LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientInnerMarqueeBase::pPanelNotice not found!!!");
  return panel;
}

cocos2d::ui::Label* CRecipientInnerMarqueeBase::getNoticeLabel() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName(kLabelName)) : nullptr;
}

cocos2d::ui::RichText* CRecipientInnerMarqueeBase::getRichTextNotice() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::RichText*>(panel->getChildByName(kRichTextName)) : nullptr;
}

}  // namespace NDisplay
