// The table's notice marquee: the strip "Pnl_Marquee" of body 1 of the table layout, started
// when the table shows (100582) and stopped when it goes (100583). One class per mode sets the
// scene flag under which the marquee store picks the table's notices.
#pragma once

#include "Display/CommonRecipient/RecipientMarqueeBase.h"

namespace NDisplay {

class CRecipientInnerMarqueeBase : public CRecipientMarqueeBase {
public:
  static constexpr int kEventShow = 100582;  // LM_EV_UI_SHOW_INNER_MARQUEE
  static constexpr int kEventHide = 100583;  // LM_EV_UI_HIDE_INNER_MARQUEE
  static constexpr const char* kPanelName = "Pnl_Marquee";
  static constexpr const char* kLabelName = "Label_noticeTxt_Inner";

  // The marquee of a table: ranked, match, or else normal (normal and bankrupt-relief tables).
  static CRecipientInnerMarqueeBase* makeForTable(bool bRanked, bool bMatch);

  const char* getName() const override { return "class NDisplay::CRecipientInnerMarqueeBase"; }
  void registerMarqueeEvents() override;
  void onNoticeTimer(float dt) override { CRecipientMarqueeBase::onNoticeTimer(dt); }
  // Logged each time the strip is missing.
  cocos2d::ui::Layout* getPanelNotice() override;
  cocos2d::ui::Label* getNoticeLabel() override;
  cocos2d::ui::RichText* getRichTextNotice() override;

protected:
  explicit CRecipientInnerMarqueeBase(int nSceneFlag) : CRecipientMarqueeBase(nSceneFlag) {}
};

// Normal and bankrupt-relief tables.
class CRecipientInnerNormalMarquee : public CRecipientInnerMarqueeBase {
public:
  static constexpr int kSceneFlag = 10002;
  CRecipientInnerNormalMarquee() : CRecipientInnerMarqueeBase(kSceneFlag) {}
  const char* getName() const override { return "class NDisplay::CRecipientInnerNormalMarquee"; }
};

// Ranked tables.
class CRecipientInnerCompetitiveMarquee : public CRecipientInnerMarqueeBase {
public:
  static constexpr int kSceneFlag = 10003;
  CRecipientInnerCompetitiveMarquee() : CRecipientInnerMarqueeBase(kSceneFlag) {}
  const char* getName() const override { return "class NDisplay::CRecipientInnerCompetitiveMarquee"; }
};

// Match tables.
class CRecipientInnerChallengeMarquee : public CRecipientInnerMarqueeBase {
public:
  static constexpr int kSceneFlag = 10004;
  CRecipientInnerChallengeMarquee() : CRecipientInnerMarqueeBase(kSceneFlag) {}
  const char* getName() const override { return "class NDisplay::CRecipientInnerChallengeMarquee"; }
};

}  // namespace NDisplay
