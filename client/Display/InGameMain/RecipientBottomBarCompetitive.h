// The bottom bar of ranked play: the hearts left, the game's score rolling up after each change,
// the pop-ups of the points of each scoring card type and of skill points (holding the table's
// messages while a bomb's or a skill's points show), the per-kind score detail on hover and the
// points-added skill effect.
#pragma once

#include <cstdint>

#include "Display/InGameMain/RecipientBottomBar.h"

class LMAnimationNumberActive;

namespace NDisplay {

class CRecipientBottomBarCompetitive : public CRecipientBottomBar {
public:
  static constexpr int kBombKind = 5;
  static constexpr int kSkillKind = 32;
  static constexpr int kSkillEffectTag = 1001085;
  static constexpr int kScoreMarkTag = static_cast<int>(0xAAAABBCC);
  static constexpr int kRollMs = 2000;
  static constexpr const char* kPointAction = "Panel_piaofen_jufen_Donghua";
  static constexpr const char* kSkillAction = "Panel_fenshu_jineng";

  CRecipientBottomBarCompetitive() = default;
  ~CRecipientBottomBarCompetitive() override;

  const char* getName() const override { return "class NDisplay::CRecipientBottomBarCompetitive"; }
  void setProvider(IProvider* pProvider) override;
  void loadBottomRoot() override;
  void layoutCenter() override;
  void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam) override;
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  using CRecipientBottomBar::onEvent;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  void onPointUp(int nEventID, LMFramework::LMEventParam* pParam);
  void onPointUpSkill(int nEventID, LMFramework::LMEventParam* pParam);
  void onFetchFightDetail(int nEventID, LMFramework::LMEventParam* pParam);
  void onSyncPoint(int nEventID, LMFramework::LMEventParam* pParam);
  void onResetHeart(int nEventID, LMFramework::LMEventParam* pParam);
  void playSkillAddScore(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchCurScore(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onJiaFenCCBCallback();

  void updateHeart(int nHeart);
  void showScoreDetail();
  bool isHoldingGameMsg() const { return m_bHoldGameMsg; }

private:
  // The end of a point pop-up: the score rolls up, held messages flow again.
  void popUpEnded();
  void playPopUp(const char* szAction);
  void currentHeartUpdate();

  cocos2d::ui::Widget* m_pCurScorePanel = nullptr;
  cocos2d::ui::Widget* m_pGameComScoreDetail = nullptr;
  LMAnimationNumberActive* m_pScoreRoller = nullptr;
  bool m_bHoldGameMsg = false;
};

}  // namespace NDisplay
