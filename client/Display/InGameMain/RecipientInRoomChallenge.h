// The match start banner of the challenge table: shown once when a new match round starts, at
// the first "GameStart" of the round, and hidden when its timeline ends.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace NDisplay {

class CRecipientInRoomChallenge : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/saishi_Playing.json";
  static constexpr const char* kPanelName = "Panel_saishi_Playing";
  static constexpr const char* kAction = "Panel_kaishi02_saishi";

  CRecipientInRoomChallenge() = default;
  ~CRecipientInRoomChallenge() override;

  const char* getName() const override { return "class NDisplay::CRecipientInRoomChallenge"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  void onGameStart(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getStartPanel() const { return m_pMatchStartGame; }

private:
  cocos2d::ui::Layout* m_pMatchStartGame = nullptr;
};

}  // namespace NDisplay
