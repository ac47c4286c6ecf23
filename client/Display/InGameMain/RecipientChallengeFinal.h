// The match's final board over the blurred table: the podium for places 1 to 3 of a match the
// player may go on from, the rank board with the rewards for every other placed finisher, or
// the elimination board. It follows the result board when the match ends during a game, and
// its buttons lead to the next match, back to the lobby or to the exchange shop.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CChallengeFinalEliminate;
class CChallengeFinalOther;
class CChallengeFinalTop;

class CRecipientChallengeFinal : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "image/UI/result/Final_Challenge.json";
  static constexpr const char* kLayoutName = "Final_Challenge.json";
  static constexpr const char* kRootName = "Panel_FinalChallenge";
  static constexpr const char* kLeaveButton = "But_tuifang_playing";
  static constexpr int kTimeTypeChallenge = 2;
  static constexpr int kStatusEliminated = 5;
  static constexpr float kBlurValue = 2.0f;

  CRecipientChallengeFinal();
  ~CRecipientChallengeFinal() override;

  const char* getName() const override { return "class NDisplay::CRecipientChallengeFinal"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onChallengeOver();
  void onResultShowFinish();
  void showFinal();
  void hideAllBoards();

  void onTouchNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onLeaveConfirm(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  // Going on to the next match: the pending mark cleared, the close announced to the table and
  // the logic, the boards hidden.
  void closeForNextMatch();
  // Plays a timeline of the final's layout through the provider.
  void requestProviderAnimation(const char* szAction);

  cocos2d::ui::Layout* getFinalRoot() const { return m_pFinalRoot; }
  CChallengeFinalTop* getTop() const { return m_pTop; }
  CChallengeFinalOther* getOther() const { return m_pOther; }
  CChallengeFinalEliminate* getEliminate() const { return m_pEliminate; }
  bool isBlurAdded() const { return m_bBlurAdded; }

private:
  bool initFinalUI();
  void stopBoardActions();
  bool checkCanStartNext();

  cocos2d::ui::Layout* m_pFinalRoot = nullptr;
  CChallengeFinalTop* m_pTop = nullptr;
  CChallengeFinalOther* m_pOther = nullptr;
  CChallengeFinalEliminate* m_pEliminate = nullptr;
  bool m_bBlurAdded = false;
};

}  // namespace NDisplay
