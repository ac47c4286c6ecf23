// What the match player is told at the table between and during games: a middle tip of one or
// two lines (waiting for opponents, rank at the table, the final ranking, a player short of
// beans), a queue of notices that slide in one after another (round start, elimination score,
// the match server's texts), the promotion animation and the round shop. Tips that would cover
// the result board wait until it has closed.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientChallengeTips : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kStatusNoChange = 13;
  static constexpr int kPendingNone = 0;
  static constexpr int kPendingShop = 1;
  static constexpr int kPendingUpgrade = 2;
  static constexpr const char* kNoticeAction = "Panel_NoticeTips";
  static constexpr const char* kLayoutName = "InGame_Widget_Challenge.json";

  CRecipientChallengeTips() = default;
  ~CRecipientChallengeTips() override;

  const char* getName() const override { return "class NDisplay::CRecipientChallengeTips"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  void onSectionShift(int nEventID, LMFramework::LMEventParam* pParam);
  void onMatchInfoNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void onGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  void onResultSaved();
  void onAfterResult();
  void onNoticeAnimEnd(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bPerNode);

  // Middle tip line 0 (upper), 1 (lower) or 2 (the single middle line).
  void setBaseTip(int nIndex, const std::string& text);
  void queueNotice(const std::string& text);
  bool isBeInGame() const;

  const std::vector<std::string>& getNotices() const { return m_vecNotice; }
  bool isNoticePlaying() const { return m_bNoticePlaying; }
  int getPendingTip() const { return m_nPendingTip; }

private:
  void resetState(const char* szWhere, bool bNoticeToo);
  void clearBaseTips();
  void playNoticeAnim();
  void playNextNotice();
  void stopNoticeAction();
  void showCenterString();
  void showRoundTips();
  void showMatchUpgradeTips();
  void showMatchUpgradeTipsRankInTable();
  void showStatusWaitAssign();
  void showStatusDieOut();
  void showStatusWaitResult();
  void showStatusWaitSupply();
  void showStatusReachDieNum();
  void showStatusUpgrade();
  void showMarket();
  void showTwoLines(const std::string& upper, const std::string& lower);

  cocos2d::ui::Widget* m_pTipsRoot = nullptr;
  cocos2d::ui::Widget* m_pBaseTips = nullptr;
  cocos2d::ui::Widget* m_pNoticeTips = nullptr;
  cocos2d::ui::Widget* m_arrBaseTips[3] = {};
  cocos2d::ui::Widget* m_arrNoticeTips[3] = {};
  std::vector<std::string> m_vecNotice;
  int m_nLastStatus = kStatusNoChange;
  int m_nPendingTip = kPendingNone;
  bool m_bShowResultDialog = false;
  bool m_bHaveAlreadyShowAnim = false;
  bool m_bNoticePlaying = false;
};

}  // namespace NDisplay
