// The lobby's notice line over the shared marquee: its strip, label and rich text in the lobby
// layout, and the hand-over back from the welfare centre's line.
#include "Display/OuterMain/RecipientOuterMainMarquee.h"

#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace NDisplay {

void CRecipientOuterMainMarquee::registerMarqueeEvents() {
  subscribeEvent(kEventShow, this, &CRecipientOuterMainMarquee::onShowEvent);
  subscribeEvent(kEventHide, this, &CRecipientOuterMainMarquee::onHideEvent);
  subscribeEvent(kEventHideWelfare, this, &CRecipientOuterMainMarquee::onHideWelfareMarquee);
}

cocos2d::ui::Layout* CRecipientOuterMainMarquee::getPanelNotice() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  return root ? dynamic_cast<cocos2d::ui::Layout*>(root->getOffspringByName(kPanelName)) : nullptr;
}

cocos2d::ui::Label* CRecipientOuterMainMarquee::getNoticeLabel() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName(kLabelName)) : nullptr;
}

cocos2d::ui::RichText* CRecipientOuterMainMarquee::getRichTextNotice() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::RichText*>(panel->getChildByName(kRichTextName)) : nullptr;
}

int CRecipientOuterMainMarquee::onHideWelfareMarquee(int, LMFramework::LMEventParam*) {
  NLogic::IMarqueeBehavior* marquee = nullptr;
  if (fetchLogicBehavior(&marquee)) marquee->startSceneMarquee(kSceneFlag);
  return 0;
}

}  // namespace NDisplay
