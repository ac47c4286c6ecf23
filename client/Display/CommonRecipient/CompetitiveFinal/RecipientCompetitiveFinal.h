// The ranked final display, at the ranked table and in the lobby: on the end-fight reply it shows
// the rank-tier result board over a blurred scene, or on an error a tips dialog that leads back
// to the lobby. Leaving the board returns the player to the lobby.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CCompetitiveFinalFightDuan;

class CRecipientCompetitiveFinal : public cocos2d::CCObject, public CRecipient {
public:
  // Replies that show their own text (134) or none (the player stays at the table); the others
  // show text 83.
  static constexpr int kErrorRoundOver = 16231;
  static constexpr int kErrorSilent = 16233;
  static constexpr unsigned kStrRoundOver = 134;
  static constexpr unsigned kStrEndFailed = 83;
  static constexpr int kErrorDialogKind = 39;
  static constexpr const char* kErrorLayout = "image/UI/Tips_1/Tips_1.json";
  static constexpr float kBlurStrength = 2.0f;

  CRecipientCompetitiveFinal() = default;
  ~CRecipientCompetitiveFinal() override;

  const char* getName() const override { return "class NDisplay::CRecipientCompetitiveFinal"; }
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  int onRspEndFight(int nEventId, LMFramework::LMEventParam* pParam);
  void createBoard();
  void closeBoard();
  void exitToLobby();
  void doShowCompetitiveFinal();
  // The board's ways out, taken from its buttons: the board goes on the next frame, never
  // inside the touch that asked.
  void exitCompetitiveFinal();
  void hideCompetitiveFinal();

  // What the board asks of its owner.
  cocos2d::ui::Layout* createLayoutWidget(const char* szName, cocos2d::ui::Widget* pParent, const char* szFile) {
    return getOrCreateLayout(szName, pParent, szFile);
  }
  void requestProviderAnimation(const char* szAction);

  void onErrorDialogOK(int nKind, cocos2d::ui::LMDialogBase* pDialog);
  void onErrorDialogCancel(int nKind, cocos2d::ui::LMDialogBase* pDialog);

  CCompetitiveFinalFightDuan* getBoard() const { return m_pBoard; }

private:
  // 100330, and from a table the leave requests and the lobby scene.
  void leaveForLobby();
  void onDeferredClose(float dt);
  // The board hides now and goes on the next frame.
  void scheduleClose();
  void cancelDeferred();

  CCompetitiveFinalFightDuan* m_pBoard = nullptr;
  bool m_bBlurAdded = false;
  // A close asked from the board, done on the next frame.
  bool m_bDeferred = false;
};

}  // namespace NDisplay
