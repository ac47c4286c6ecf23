// The base of the table's result boards: decides whether the local player won, keeps one win
// and one lose layout under body 2, plays the spring animation, the win or lose effects, the
// jingle and the seats' avatar actions, fills the three player lines, shows the board over a
// blurred table and closes it again, announcing each step (100530 to 100533). The concrete
// boards name their layouts and fill their own parts.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

class LMAnimationLoadingBar;
class LMPlayerData;

namespace cocos2d {
namespace ui {
class Layout;
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientResultBase : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr float kShowDelaySeconds = 2.0f;
  static constexpr int kRoleEffectTag = 1001025;
  static constexpr int kRibbonEffectTag = 1001027;
  static constexpr float kBlurValue = 2.0f;
  static constexpr int kResultBody = 2;
  static constexpr const char* kSpringLayoutFile = "image/UI/SpringAnim/chuntian_1.json";
  static constexpr const char* kSpringLayoutName = "chuntian_1.json";
  static constexpr const char* kSpringPanel = "Panel_chuntian";
  static constexpr const char* kSpringAnimation = "Panel_chuntian_donghua";
  static constexpr const char* kNormalMusic = "MusicEx/MusicEx_Normal.ogg";

  CRecipientResultBase() = default;
  ~CRecipientResultBase() override;

  const char* getName() const override { return "class NDisplay::CRecipientResultBase"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider) { m_pProvider = pProvider; }

  // --- the result family's operations
  virtual const char* getResultJsonName(bool bWin) const;
  virtual cocos2d::ui::Layout* loadWinLayout() { return nullptr; }
  virtual cocos2d::ui::Layout* loadLoseLayout() { return nullptr; }
  virtual void doResetBoard() {}
  virtual void doResetWinBoard() {}
  virtual void doResetLoseBoard() {}
  virtual void doFillValue() {}
  virtual void doFillWinValue(cocos2d::ui::Layout* pLayout) { (void)pLayout; }
  virtual void doFillLoseValue(cocos2d::ui::Layout* pLayout) { (void)pLayout; }
  virtual void doShowResult() { doShowResultBase(); }
  virtual void doShowWinResult();
  virtual void doShowLoseResult();
  virtual void releaseSpringAnim();
  virtual void afterClose();
  // The local player won with that score change: 0 and above.
  virtual bool isWin(int64_t nScore) const { return nScore >= 0; }
  virtual void onBoardHook() {}
  virtual void showResultBoard() {}
  // The same operations under the names some boards call them by.
  bool isWinScore(int64_t nScore) const { return isWin(nScore); }
  void showResult() { showResultBoard(); }
  void showResultPanel() { showBoardAfterSpring(); }

  // --- recipient
  // Unschedules every timer of the board, cleans the board up, then leaves as a recipient.
  void onExit() override;
  // The end of the spring animation shows the board.
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  // Builds whichever layout is still missing.
  void onResourceReady(std::string strName) override;
  void registerEvents() override;

  // --- steps the boards share
  // Makes the outcome's layout current; false when there is none.
  bool prepareBoard();
  void doShowResultBase();
  void doShowSpringAnim();
  void showBoardAfterSpring();
  void clearResultEffects();
  void doFillBaseValue();
  // The three lines "Pnl_Detail1" to "Pnl_Detail3" under the parent, as the board's own.
  void fillLines(cocos2d::ui::Widget* pParent);
  void fillValue();
  void resetBoard();
  void arrangeLines();
  void playSeatResultAvatars();
  void playResultMusic();
  LMAnimationLoadingBar* startExpBarAnim(cocos2d::ui::LoadingBar* pBar, cocos2d::SEL_CallFunc pfnStep,
                                         cocos2d::SEL_CallFunc pfnFinish);
  void installWinLayout();
  void installLoseLayout();
  void cleanupBoard();
  std::string getCurLayoutJson() const { return m_strLayoutJson; }

  void onGameStartMessage(int nEventID, LMFramework::LMEventParam* pParam);
  void onInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onSoundPlayFinished(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getResultLayout() const { return m_pResult; }
  cocos2d::ui::Layout* getWinLayout() const { return m_pWinLayout; }
  cocos2d::ui::Layout* getLoseLayout() const { return m_pLoseLayout; }
  LMPlayerData* getLinePlayer(int nLine) const { return nLine >= 0 && nLine < 3 ? m_pLinePlayers[nLine] : nullptr; }
  bool isBlurAdded() const { return m_bBlurAdded; }

protected:
  // The local player (view chair 0), null without a data store.
  static LMPlayerData* selfPlayer();
  static LMPlayerData* playerAt(int nViewChair);
  // The experience as a percentage of the level's amount (integer); 0 without a record.
  static int levelPercent(int nLevel, int nExperience);
  // A board layout's widget tree from its file; null when it cannot be made.
  static cocos2d::ui::Layout* loadLayoutFile(const char* szFile);
  // Plays a UI animation of a layout file through the scene that shows this board.
  void playLayoutAnimation(const char* szLayoutFile, const char* szAnimation);
  // The effect sprite on the hook image of the layout, under the tag, running its timeline.
  void attachEffect(cocos2d::ui::Layout* pLayout, const char* szHook, const char* szEffect, int nTag);
  void sendMusic(const char* szPath, int nCommand);

  cocos2d::ui::Layout* m_pResult = nullptr;
  cocos2d::ui::Layout* m_pWinLayout = nullptr;
  cocos2d::ui::Layout* m_pLoseLayout = nullptr;
  bool m_bBlurAdded = false;
  LMAnimationLoadingBar* m_pExpBarAnim = nullptr;
  LMPlayerData* m_pLinePlayers[3] = {};
  std::string m_strLayoutJson;
  // The spring animation runs; its end shows the board unless a new game came first.
  bool m_bSpringPending = false;

private:
  // Builds the layout once and keeps it hidden under body 2, following the window size.
  void installLayout(cocos2d::ui::Layout*& pField, bool bWin);
  void removeLayout(cocos2d::ui::Layout*& pField);
};

}  // namespace NDisplay
