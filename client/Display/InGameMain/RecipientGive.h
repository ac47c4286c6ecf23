// The play panel of the table: the own buttons (play, pass, hint, can't beat, show cards), the
// selection in the own hand turned into a play request for the table logic, the logic's check
// result, tips and the time-out warning, trusteeship, sorting and the button style. It never
// judges a play: the selection goes into the card manager's current play and 100259 asks the
// play unit, which answers with 100093.
// It also moves the turn and shows every seat's play (RecipientGiveTurns.cpp): the opening of
// the play section, the hand-over after each shown play with the turn clock, the played cards
// with their voices, sounds, card-type effects and avatar actions, the card-count warnings,
// shown hands, the last-round view and the end of the round. Table messages are held while a
// play is shown and released once per hand-over.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CardSet;

namespace cocos2d {
namespace ui {
class ImageView;
class Label;
class Layout;
class LMCardPanel;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientGive : public cocos2d::CCObject, public CRecipient {
public:
  // Outer-game strings of the tips.
  static constexpr uint32_t kStrTipsInvalidCards = 188;
  static constexpr uint32_t kStrTipsLessThanLastCard = 189;
  static constexpr uint32_t kStrBottomCardTip = 461;
  // The own clock's host images and the panels' touch kinds.
  enum { kPanelShare = 0, kPanelLead = 1, kPanelPlay = 2, kPanelNone = 3 };
  static constexpr int kRankedTipAvatar = 10240000;
  static constexpr int kBottomTipLimit = 4;
  static constexpr float kTipsSeconds = 2.0f;
  static constexpr float kTimeOutTipsSeconds = 3.0f;
  // The longest a step of a shown play (the own cards' flight, the avatar's hand-over, a
  // card-type effect) may keep the table messages held: well past the longest effect, far below
  // the message channel's own limit.
  static constexpr float kHandOverBoundSeconds = 6.0f;

  CRecipientGive() = default;
  ~CRecipientGive() override;

  const char* getName() const override { return "class NDisplay::CRecipientGive"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;

  // Event handlers (event id, parameter).
  virtual void onLogic2UISelfGiveRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onUserSelectCardChange(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onLogicAIChooseCards(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onHint(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onTips(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onPressedSort(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowSelfTrustUI(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onSelCardType(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onRefreshGiveUI(int nEventID, LMFramework::LMEventParam* pParam);
  // The turn (RecipientGiveTurns.cpp).
  virtual void onFirstGive(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onReplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGiveCardTime(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onResultSaved(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onLogic2UISoGiveRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onAvatarActionComplete(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onCCBAnimationComplete(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onSomeoneShare(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onResetGive(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onPressedLastRound(int nEventID, LMFramework::LMEventParam* pParam);
  // The wild rank's reveal ended and the hands are drawn again with it (value 1): a flying own
  // play lands first, as at any redraw of the own cards.
  virtual void onWildRevealEnd(int nEventID, LMFramework::LMEventParam* pParam);
  // The end of the own cards' removal: the hand redrawn and the play shown.
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void onExitCleanup() override;
  // "x2" on the widget's "CLab_MingMulti".
  virtual void setMingMultiText(cocos2d::ui::Widget* pWidget);

  // Widget handlers.
  void onTouchButtonGiveCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonNotGiveCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonSuggestGiveCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonShare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchEmptyZone(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  // Own operations (the turn hand-over and the played cards use them too).
  void refreshGiveCardStyle();
  // 0 show cards or play, 1 a free lead, 2 play/pass/hint, 3 none; the shown one hosts the clock.
  void showGiveCardsPanel(int nIndex, bool bVisible);
  void setYaobuqi(bool bYaobuqi);
  void sendGiveCardMsg();
  void showTips(bool bShow, const std::string& strShow, bool bStartTimer);
  void hideTips(float dt = 0);
  void showTimeOutTips(int nCount, int nLimit);
  void hideTimeOutTips(float dt = 0);
  void showPassIconUI(int nViewChair, bool bShow);
  void showSelfTrustUI(bool bTrust);
  bool IsTurnSelfToGive() const;
  bool isSelfTurnInPlay() const;
  bool isYaobuqiShown() const;
  bool hasBlankHandCards() const;
  // The table's scene is known and plays without wild cards.
  bool playsWithoutWildCards() const;
  std::string getTipsText(int nKind) const;

  // The turn and the shown plays.
  void refreshNextGiveUI(bool bReplay);
  void onClockTimeOut(int nViewChair);
  void onWaitGiveTimer(float dt = 0);
  void refreshAlreadyGiveUI(int nViewChair, int nCardType, bool bReplay);
  // The seat's play or pass drawn with its voice and sounds, without the effect and the
  // hand-over that follow it.
  void drawAlreadyGiveUI(int nViewChair);
  void playSound(int nViewChair);
  void playSpecialSound(int nViewChair);
  void playCardTypeEffect(int nViewChair, int nCardType);
  void playCardTypeAvatarActions(int nViewChair, int nCardType);
  void showAlert(int nViewChair);
  void endAllAlert();
  void showShareCards(int nViewChair);
  void refreshHandCards(int nViewChair);
  void resetGaveCard(int nViewChair);
  void timeToShowLastRound(float dt = 0);
  // A step of the shown play did not end within kHandOverBoundSeconds: it is ended here.
  void onHandOverOverdue(float dt = 0);
  void refreshToShowLastRound(int nViewChair);
  // A play is being shown: the table messages are held until its hand-over.
  bool isHoldingMessages() const { return m_bHolding; }
  // The own play's cards are flying out of the hand (the table messages wait for them).
  bool isOwnPlayFlying() const { return m_bOwnPlayFlying; }
  // The warning of the chair at 1 or 2 cards left was given this round.
  bool isAlertGiven(int nViewChair, int nCount) const;

  cocos2d::ui::ImageView* getCurrentButtonsImage() const { return m_pCurrentButtonsImage; }
  cocos2d::ui::LMCardPanel* getHandPanel(int nViewChair) const;

protected:
  cocos2d::ui::Widget* root() const;
  // The handler on the widget: a click listener on an LMButton in click mode, else a touch
  // listener; a missing widget is logged.
  void bindTouch(cocos2d::ui::Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector);
  // The named widget under the parent; a missing parent is logged.
  void bindChild(cocos2d::ui::Widget* pParent, const char* szName, cocos2d::ui::SEL_TouchEvent selector);
  void bindButtonHandlers();
  void setPlayButtonEnabled(bool bEnabled);
  void sendLocal(int nEventID, LMFramework::LMEventParam* pParam = nullptr);
  void playVoice(int nResType);
  // The seat's voice of the kind (avatar 0: the seat's own, music kind 1).
  void playSeatVoice(int nViewChair, int nResType, int nValue = 0, int nCardType = 0);
  void playMusic(int nOperation, const char* szPath);
  void pauseGameMessages();
  void resumeGameMessages();
  // (Re)starts the bound of the current step of a hold.
  void armHandOverBound();
  // The entry n - 1 of the chair's history drawn (shrink and spread, or at once), or the pass
  // icon; n <= 0 or a short history clears the panel.
  void showHistoryEntry(int nViewChair, int n, bool bAnimate);
  void restoreAfterLastRound(int nEndedBy);

  cocos2d::ui::Layout* m_pContainer = nullptr;
  cocos2d::ui::Layout* m_pTipsPanel = nullptr;
  cocos2d::ui::ImageView* m_pShareButtonsImage = nullptr;
  cocos2d::ui::ImageView* m_pPlayButtonsImage = nullptr;
  cocos2d::ui::ImageView* m_pLeadButtonImage = nullptr;
  cocos2d::ui::ImageView* m_pCurrentButtonsImage = nullptr;
  cocos2d::ui::Widget* m_pPlayButton = nullptr;
  cocos2d::ui::Widget* m_pShareButton = nullptr;
  cocos2d::ui::Widget* m_pLeadPlayButton = nullptr;
  cocos2d::ui::Label* m_pTipsLabel = nullptr;
  cocos2d::ui::Layout* m_pSeatTipsPanels[3] = {};
  cocos2d::ui::Widget* m_pPassIcons[3] = {};
  cocos2d::ui::LMCardPanel* m_pHandPanels[3] = {};
  cocos2d::ui::LMCardPanel* m_pGivePanels[3] = {};
  cocos2d::CCNode* m_pAlertEffects[3] = {};  // retained while held
  bool m_bAlertGiven[3][2] = {};             // chair, count - 1
  bool m_bHolding = false;
  bool m_bOwnPlayFlying = false;
  int8_t m_cAwaitingPlayAction = -1;  // the seat whose play shows at its avatar's hand-over
  int m_nAwaitedEffect = 0;           // the card-type effect whose end hands the turn over
  int8_t m_cAwaitedEffectSeat = -1;
};

}  // namespace NDisplay
