// The ranked table's game intro: after the ranked game-start logic, the game number of the fight
// as a round banner; the first game of a fight shows the versus intro with its two effects
// first. The table messages are held from the start of the intro to the end of the banner.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace NDisplay {

class CRecipientInRoomCompetitive : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_CompetitiveVS.json";
  static constexpr const char* kPanelName = "Pnl_CompetitiveRound";
  static constexpr int kRibbonTag = 1000064;
  static constexpr int kVersusTag = 1000065;
  static constexpr int kSoundVersus = 1011;
  static constexpr int kSoundRound = 1009;
  static constexpr unsigned kStrRoundNumber = 86;

  CRecipientInRoomCompetitive() = default;
  ~CRecipientInRoomCompetitive() override;

  const char* getName() const override { return "class NDisplay::CRecipientInRoomCompetitive"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider) { m_pProvider = pProvider; }
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  void onGameStartAfterBehavior(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getRoundPanel() const { return m_pRoundPanel; }

private:
  void playRoundOnly();
  // The held table messages go on (once per pause).
  void resumeMessages();

  cocos2d::ui::Layout* m_pRoundPanel = nullptr;
  bool m_bHolding = false;
};

}  // namespace NDisplay
