// The rank panel on the lobby's main page ("Panel_Ranking_main"): the players with the most won
// games and the ranked scores of the player's friends, each scrolled through a recycling list
// with the player's own row under it; the explanation line names what the won-games list ranks
// or how long the ranking still runs, and "Btn_xiangqing" opens the shown list's rules page. The
// panel leaves when the lobby turns to another module or to the ranked selection panel. Each
// list's reply fills its own row and shows the own row again under the current list.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomScrollView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

class CompetitiveRankItem;
class LMScrollViewController;

class CRecipientOuterRank : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayoutFile = "main_1.json";
  static constexpr const char* kRootName = "Panel_Ranking_main";
  static constexpr const char* kAppear = "Panel_Ranking_main_chuxian";
  static constexpr const char* kDisappear = "Panel_Ranking_main_xiaoshi";
  static constexpr const char* kButtonsDisappear = "Panel_Btns_Fight_xiaoshi";
  static constexpr const char* kHookIn = "Panel_HookPanel_chuchang";
  static constexpr const char* kHookOut = "Panel_HookPanel_qiechang";
  static constexpr int kStatFriendsTab = 29003;
  static constexpr int kStatWinRoundTab = 29004;

  CRecipientOuterRank() = default;
  ~CRecipientOuterRank() override;

  const char* getName() const override { return "class CRecipientOuterRank"; }
  void setProvider(NDisplay::IProvider* pProvider);
  void init(NDisplay::IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;
  void registerEvents() override;

  void showRankList(int nKind);
  void setRankListVisible(bool bVisible);

  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int onRankModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onOpenOuterRank(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompetitiveRankListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onWinRoundRankListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onRefreshRankList(int nEventID, LMFramework::LMEventParam* pParam);
  int onUpdateSelfHeadFrame(int nEventID, LMFramework::LMEventParam* pParam);
  int onOuterRankPositionChanged(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getRootPanel() const { return m_pRootPanel; }
  LMScrollViewController* getController(bool bFriends) const {
    return bFriends ? m_pControllerCompetitive : m_pControllerWin;
  }
  bool isListVisible() const { return m_bListVisible; }
  bool isFriendsShown() const { return m_bShowCompetitive; }

private:
  void createListController(int nKind);
  void initTabButtons();
  void updateTabState(int nKind);
  void updateSeasonLeftTime();
  // The list's own row filled from its own entry; the own-row container shown again when the
  // list is the current one (it was hidden while the list loaded).
  void showOwnRow(bool bFriends);

  cocos2d::ui::Layout* m_pRootPanel = nullptr;
  LMScrollViewController* m_pControllerWin = nullptr;
  LMScrollViewController* m_pControllerCompetitive = nullptr;
  cocos2d::ui::CustomScrollView* m_pScrollViewWin = nullptr;
  cocos2d::ui::CustomScrollView* m_pScrollViewCompetitive = nullptr;
  cocos2d::ui::Widget* m_pPanelSelfContainer = nullptr;
  CompetitiveRankItem* m_pItemSelfWinRound = nullptr;
  CompetitiveRankItem* m_pItemSelfCompetitiveScore = nullptr;
  bool m_bShowCompetitive = false;
  bool m_bListVisible = true;
};
