// The result board of the normal rooms, base of the other modes' boards: after each round the
// win or lose board with its three lines, level and experience bar, win title or streak-ended
// mark, the limited lines' icons and tips, the multiple detail and the round's detail popup;
// its buttons start the next round, start it with shown cards, change the table, close the
// board or report a player. It also clears the table's card panels on request.
#pragma once

#include "Display/InGameMain/RecipientResultBase.h"
#include "Source/GUI/Penetration.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientResultNormal : public CRecipientResultBase, public ILMPenetrationCallback {
public:
  static constexpr const char* kWinLayoutFile = "image/UI/result/ResultWinLeisure.json";
  static constexpr const char* kLoseLayoutFile = "image/UI/result/ResultLoseLeisure.json";
  static constexpr const char* kDetailLayoutFile = "image/UI/result/ResultDetail.json";
  static constexpr int kHoverSound = 1003;
  static constexpr float kLimitTipSeconds = 5.0f;
  static constexpr int kStrVictory = 184;
  static constexpr int kStrContinueWin = 57;
  // The detail popup sits this far from its button.
  static constexpr float kDetailOffsetX = -246.f;
  static constexpr float kDetailOffsetY = 17.f;

  CRecipientResultNormal() = default;
  ~CRecipientResultNormal() override = default;

  const char* getName() const override { return "class NDisplay::CRecipientResultNormal"; }
  void setProvider(IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  // The saved result (type 10, 100344) starts the board; everything goes on to later recipients.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipientResultBase::onEvent;
  void onResize() override;
  void onPenetration(cocos2d::CCTouch* pTouch) override;

  const char* getResultJsonName(bool bWin) const override;
  cocos2d::ui::Layout* loadWinLayout() override;
  cocos2d::ui::Layout* loadLoseLayout() override;
  void doResetBoard() override;
  void doFillValue() override;
  void doFillWinValue(cocos2d::ui::Layout* pLayout) override;
  void doFillLoseValue(cocos2d::ui::Layout* pLayout) override;
  void doShowResult() override;
  void releaseSpringAnim() override;
  void showResultBoard() override { onResultSaved(); }

  // Clearing the table's card panels: the bottom cards with their marks, the hands, the plays.
  virtual void hideBottomCards();
  virtual void clearHandCard();
  virtual void clearOutCard();

  void onResultSaved();
  // The board shows kShowDelaySeconds from now (a timer already running starts again).
  void scheduleShowBoard();
  void onShowBoardTimer(float dt);
  // What a board does once its show has begun (the challenge board's close of its own).
  virtual void onBoardShown() {}
  // A close before the show timer ran (a room entry or the next game came first) ends the show
  // before it begins; the close announces itself as usual.
  void afterClose() override;
  // Opens the line's limit tip for 5 seconds (line -1: the line of the named widget).
  void showLimitedTips(int nLine, const std::string& strTopName);
  void bindMultiDetail();
  void fillMultiDetail();

  // Touch handlers of the board's widgets.
  void onTouchStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchShareStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchChange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchInform(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchLimitIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchLimitDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchMultiDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  // The experience bar's callbacks: a level counted up, the end.
  void onExpBarStep();
  void onExpBarFinish();

  int getShownLevel() const { return m_nShownLevel; }

private:
  // The result is prepared and its show timer has not run yet.
  bool m_bShowPending = false;

  void startGameDelegate(int nKind);
  void placeDetailPopup();
  cocos2d::ui::Widget* detailPopup() const;

  cocos2d::ui::Widget* m_pMultiLabels[6] = {};
  cocos2d::ui::Widget* m_pSummaryLabels[4] = {};
  cocos2d::ui::Widget* m_pNameLabel = nullptr;
  cocos2d::ui::Widget* m_pDetailImage = nullptr;
  cocos2d::ui::Widget* m_pLimitTips[3] = {};
  int m_nShownLevel = 0;
  cocos2d::ui::Widget* m_pDetailButton = nullptr;
};

}  // namespace NDisplay
