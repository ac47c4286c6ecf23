// The pig's golden touch at ranked tables: the bonus panel of the user's seat with its effect;
// for the local player the effect's key frame starts the card part: the first card just played
// whose rank lies among the bottom cards gets a frame, then the single or double multiple and a
// glow. The table's messages are held while the card part runs, and held again whenever another
// part lets them go meanwhile.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientSkillPigAlchemy : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kGoldenTouchKind = 5014;
  static constexpr const char* kBonusRoot = "Panel_jiacheng_parent";
  static constexpr const char* kBonusFile = "image/Script/CompetitiveSkillJson/playing_jiacheng.json";
  static constexpr const char* kBonusLayoutName = "playing_jiacheng.json";
  static constexpr const char* kPointRoot = "playing_paixing_palying.json";
  static constexpr const char* kPointFile = "image/Script/CompetitiveSkillJson/playing_paixing_palying.json";
  static constexpr int kBonusEffectTag = static_cast<int>(0x95270101);
  static constexpr int kCardFrameTag = static_cast<int>(0x95270001);
  static constexpr int kMultipleTag = static_cast<int>(0x95270102);
  static constexpr int kGlowTag = static_cast<int>(0x95270103);
  static constexpr float kShineDelay = 1.f;
  static constexpr float kGlowDelay = 0.316f;
  static constexpr float kCardFrameScale = 1.14f;
  // The bonus panels by view chair: self, right, left.
  static constexpr const char* kSidePanels[3] = {"Panel_SelfSkill", "Panel_RightSkill", "Panel_LeftSkill"};

  const char* getName() const override { return "class NDisplay::CRecipientSkillPigAlchemy"; }
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override;

  bool isPlayingAni() const { return m_bPlayingAni; }

  // Callbacks of the effect's key frame and of the card part's delays.
  void onSkillBgShowUp(cocos2d::CCNode* pNode, int nSide);
  void onCardShineCallback(cocos2d::CCNode* pNode, int nMultiple);
  void onActionCallback();

private:
  int onSkillStart(int nEventID, LMFramework::LMEventParam* pParam);
  int onResumeGameMsg(int nEventID, LMFramework::LMEventParam* pParam);

  void showCommonJiaCheng(int nSide, int nSkillID, const char* szCcbPath, const char* szTimeline, int nColor,
                          const std::string& strSkillDesc);
  void setJiaChengBg(cocos2d::ui::Widget* pPanel, const char* szCcbPath, int nSide);
  void playCardPointFlyEffect();
  cocos2d::ui::Widget* attachHolder() const;
  cocos2d::ui::Widget* sidePanel(int nSide) const;

  cocos2d::ui::Widget* m_pRootSkillJiaCheng = nullptr;
  cocos2d::ui::Widget* m_pRootPaixing = nullptr;
  bool m_bPlayingAni = false;
};

}  // namespace NDisplay
