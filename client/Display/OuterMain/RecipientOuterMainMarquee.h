// The lobby's notice line: the strip "Panel_notice_main" of the lobby layout under the scene
// flag 10000, started when the lobby shows (100578) and stopped when it goes (100579). When the
// welfare centre's own line stops (100581) the lobby's notices are asked for again at once.
#pragma once

#include "Display/CommonRecipient/RecipientMarqueeBase.h"

namespace NDisplay {

class CRecipientOuterMainMarquee : public CRecipientMarqueeBase {
public:
  static constexpr int kSceneFlag = 10000;
  static constexpr int kEventShow = 100578;         // LM_EV_UI_SHOW_OUTER_MAIN_MARQUEE
  static constexpr int kEventHide = 100579;         // LM_EV_UI_HIDE_OUTER_MAIN_MARQUEE
  static constexpr int kEventHideWelfare = 100581;  // LM_EV_UI_HIDE_WELFARE_MARQUEE
  static constexpr const char* kPanelName = "Panel_notice_main";
  static constexpr const char* kLabelName = "Label_noticeTxt_main";

  CRecipientOuterMainMarquee() : CRecipientMarqueeBase(kSceneFlag) {}

  const char* getName() const override { return "class NDisplay::CRecipientOuterMainMarquee"; }
  void registerMarqueeEvents() override;
  // Null without a provider, its root widget or the strip.
  cocos2d::ui::Layout* getPanelNotice() override;
  cocos2d::ui::Label* getNoticeLabel() override;
  cocos2d::ui::RichText* getRichTextNotice() override;

  // The welfare centre's line was hidden: the marquee behaviour goes back to the lobby's scene
  // type, asks at once and restarts its repeating request.
  int onHideWelfareMarquee(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NDisplay
