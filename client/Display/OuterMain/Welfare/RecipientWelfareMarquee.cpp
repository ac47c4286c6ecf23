// The welfare centre's notice line over the shared marquee.
#include "Display/OuterMain/Welfare/RecipientWelfareMarquee.h"

#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace NDisplay {

// Ties the base class's notice text to the strip on the welfare page. The getters search the
// widget tree on each call, so they simply return null while the page is not loaded. The show and
// hide events start and stop the text, and the exit takes the base's clean-up when the strip
// exists, or else drops the timers and goes straight to CRecipient.
void CRecipientWelfareMarquee::onExit() {
  if (getPanelNotice()) {
    CRecipientMarqueeBase::onExit();
    return;
  }
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  CRecipient::onExit();
}

void CRecipientWelfareMarquee::registerMarqueeEvents() {
  subscribeEvent(kEventShow, this, &CRecipientWelfareMarquee::onShowMarquee);
  subscribeEvent(kEventHide, this, &CRecipientWelfareMarquee::onHideMarquee);
}

// The strip is looked for inside the welfare page, so a widget of the same name elsewhere under
// the root is not taken.
cocos2d::ui::Layout* CRecipientWelfareMarquee::getPanelNotice() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  auto* page = dynamic_cast<cocos2d::ui::Layout*>(root ? root->getOffspringByName(kPageName) : nullptr);
  return page ? dynamic_cast<cocos2d::ui::Layout*>(page->getOffspringByName(kPanelName)) : nullptr;
}

cocos2d::ui::Label* CRecipientWelfareMarquee::getNoticeLabel() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName(kLabelName)) : nullptr;
}

cocos2d::ui::RichText* CRecipientWelfareMarquee::getRichTextNotice() {
  cocos2d::ui::Layout* panel = getPanelNotice();
  return panel ? dynamic_cast<cocos2d::ui::RichText*>(panel->getOffspringByName(kRichTextName)) : nullptr;
}

int CRecipientWelfareMarquee::onShowMarquee(int, LMFramework::LMEventParam*) {
  runNoticeTxtAction();
  NLogic::IMarqueeBehavior* marquee = nullptr;
  // Without a marquee behaviour the text action has still been started, but no scene is set.
  if (fetchLogicBehavior(&marquee)) marquee->startSceneMarquee(kSceneFlag);
  return 0;
}

int CRecipientWelfareMarquee::onHideMarquee(int, LMFramework::LMEventParam*) {
  stopNoticeTxtAction();
  return 0;
}

}  // namespace NDisplay
