// The buttons with which the local player asks for the next round (start, start with the hand
// shown open, change opponents) and the matching wait that follows a press: a picture and a
// 30-second count-down, with a change-opponents offer five seconds in. Every start first asks the
// wealth check; a refusal opens the shop, a tips dialog or the way back to the lobby. The ranked
// table's variant shows its skill's open-hand multiple and leaves once the ranked run is over.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Button;
class Layout;
class LMDialogBase;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientStartGameBtnGroup : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kWaitSeconds = 30;
  static constexpr float kChangeOfferDelay = 5.0f;
  static constexpr int kSoundHover = 1003;
  static constexpr int kVoiceShareStart = 2029;
  // Dialog ids of the refused starts.
  static constexpr int kDialogTooRich = 34;
  static constexpr int kDialogRefused = 15;
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_2.json";

  CRecipientStartGameBtnGroup() = default;
  ~CRecipientStartGameBtnGroup() override;

  const char* getName() const override { return "class NDisplay::CRecipientStartGameBtnGroup"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  // Window and module events: the start buttons shown again (9/100300), a player left (10/100346),
  // a result board's start (8/100537), the result saved (10/100344). False when handled.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  virtual void onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onStopTimer(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  // A start of that event id (100246 start, 100247 open hand, 100248 change opponents).
  virtual void onStartButtonPressed(int nStartEvent);
  virtual void refreshShareMultiple();

  void onTouchStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchShareStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchChangeTable(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTooRichDialogOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  // True while a wait runs (its panel showing and the count not reset).
  bool isWaiting() const;
  cocos2d::ui::Widget* getStartGameWidget() const { return m_pStartGameWidget; }
  cocos2d::ui::Widget* getTipsPanel() const { return m_pTipsPanel; }
  cocos2d::ui::Widget* getChangeTableMid() const { return m_pChangeTableMid; }
  int getTimerCount() const { return m_nTimerCount; }

protected:
  cocos2d::ui::Widget* root() const;
  void hideAllStartWidgets();
  void bindStartWidgets();
  void bindStartWidgetsAfterResult();
  // Sets both open-hand labels to "x" and the value.
  void setShareMultipleText(int nMultiple);
  // 0 allows the start; a refusal is answered here (shop, dialog).
  int canStartGame();
  void showTipsDialog(const std::string& text, const std::string& secondText, int nDialogId, bool bBackToLobby);
  void backToLobby();
  void startTimer();
  void endTimer(int nResult);
  void onTimerTick(float dt);
  void onCheckChangeTable(float dt);
  void showStartWidget(bool bShow);
  // The player status of the game service decides whether the start widget shows on entering.
  void showByPlayerStatus(bool bEndTimerOnReturn);
  bool onCallShowButton();
  bool onUserExitRsp(LMFramework::LMEventParam* pParam);
  bool onStartGameDelegate(LMFramework::LMEventParam* pParam);
  bool onResultSaved();

  cocos2d::ui::Widget* m_pStartGameWidget = nullptr;
  cocos2d::ui::Widget* m_pTipsPanel = nullptr;
  cocos2d::ui::Widget* m_pChangeTableMid = nullptr;
  int m_nTimerCount = 0;
  // A "GameStart" was heard since the table was last entered.
  bool m_bGameStartedSinceEnter = false;
};

// The ranked table's start buttons. Entered after a start press at the end of the previous ranked
// round, the table goes straight into the matching wait, unless the round has started meanwhile.
class CRecipientStartGameBtnCompetitive : public CRecipientStartGameBtnGroup {
public:
  static constexpr int kShareSkillKind = 5003;

  const char* getName() const override { return "class NDisplay::CRecipientStartGameBtnCompetitive"; }
  void onStartButtonPressed(int nStartEvent) override;
  void refreshShareMultiple() override;
  void onEnterFinish() override;
  void registerEvents() override;
};

}  // namespace NDisplay
