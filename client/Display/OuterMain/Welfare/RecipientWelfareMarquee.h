// The welfare centre's notice line: the strip "Pnl_Marquee" at the top of the welfare page runs
// the operator notices of the welfare centre (scene flag 10001) from the moment the page opens
// (100580) until it closes (100581). The opening also points the marquee behaviour at the
// welfare centre's notices, asks for them at once and keeps asking on its timer.
#pragma once

#include "Display/CommonRecipient/RecipientMarqueeBase.h"

namespace NDisplay {

class CRecipientWelfareMarquee : public CRecipientMarqueeBase {
public:
  static constexpr int kSceneFlag = 10001;
  static constexpr int kEventShow = 100580;  // LM_EV_UI_SHOW_WELFARE_MARQUEE
  static constexpr int kEventHide = 100581;  // LM_EV_UI_HIDE_WELFARE_MARQUEE
  static constexpr const char* kPageName = "Pnl_Welfare_Main";
  static constexpr const char* kPanelName = "Pnl_Marquee";
  static constexpr const char* kLabelName = "Lab_Marquee";

  CRecipientWelfareMarquee() : CRecipientMarqueeBase(kSceneFlag) {}

  const char* getName() const override { return "class NDisplay::CRecipientWelfareMarquee"; }
  // The page is loaded when it first opens: a lobby left before that has no line to stop (and
  // nothing missing to report), only the notice timer.
  void onExit() override;
  void registerMarqueeEvents() override;
  // Null without a provider, its root widget, the welfare page or its strip.
  cocos2d::ui::Layout* getPanelNotice() override;
  cocos2d::ui::Label* getNoticeLabel() override;
  cocos2d::ui::RichText* getRichTextNotice() override;

  int onShowMarquee(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideMarquee(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NDisplay
