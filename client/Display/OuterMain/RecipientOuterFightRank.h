// The ranked lists over the ranked selection panel ("Panel_Rank_Fight" of the lobby): the
// friends' ranked scores scrolled through the recycling list, and the global ranked scores a
// page of 30 at a time with the page control; under each list the player's own row, above
// them the time the ranking still runs. "Button_Rank_Fight" of the ranked pair opens the
// panel on the global list, "Btn_close" and the ranked panel's leaving close it.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomListView;
class CustomScrollView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

class CPageCtrl;
class CompetitiveRankItem;
class LMScrollViewController;

class CRecipientOuterFightRank : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayoutFile = "main_1.json";
  static constexpr const char* kRootName = "Panel_Rank_Fight";
  static constexpr const char* kTemplate = "Panel_Ranking01_main";
  static constexpr const char* kFriendsSelf = "Panel_Ranking01_self";
  static constexpr const char* kGlobalSelf = "Panel_Ranking02_self";
  static constexpr const char* kAppear = "Panel_Rank_Fight_chuxian";
  static constexpr const char* kDisappear = "Panel_Rank_Fight_xiaoshi";
  static constexpr const char* kButtonsAppear = "Panel_Btns_Fight_chuxian";
  static constexpr const char* kButtonsDisappear = "Panel_Btns_Fight_xiaoshi";
  static constexpr const char* kPageOn = "image/UI/main/rank_page_btn_2_2.png";
  static constexpr const char* kPageOff = "image/UI/main/rank_page_btn_2_1.png";
  // Statistics: the open button, the friends' and the global tab.
  static constexpr int kStatOpen = 29008;
  static constexpr int kStatFriendsTab = 29030;
  static constexpr int kStatGlobalTab = 29031;

  CRecipientOuterFightRank() = default;
  ~CRecipientOuterFightRank() override;

  const char* getName() const override { return "class CRecipientOuterFightRank"; }
  void setProvider(NDisplay::IProvider* pProvider);
  void init(NDisplay::IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;
  void registerEvents() override;

  void showRankList(int nKind);
  void setRankListVisible(bool bVisible);
  void onPageChanged(int nPage);

  void onTouchRankFight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int onGlobalRankListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompetitiveRankListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onRefreshRankList(int nEventID, LMFramework::LMEventParam* pParam);
  int onUpdateRankView(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Layout* getRootPanel() const { return m_pRootPanel; }
  LMScrollViewController* getFriendsController() const { return m_pControllerCompetitive; }
  CPageCtrl* getPageCtrl() const { return m_pPageCtrl; }
  bool isListVisible() const { return m_bListVisible; }
  bool isFriendsShown() const { return m_bShowCompetitive; }

private:
  void createListController();
  void initListViews();
  void initTabButtons();
  void updateTabState(int nKind);
  void updateSeasonLeftTime();
  void fillGlobalSelf();
  int currentPage() const;

  cocos2d::ui::Layout* m_pRootPanel = nullptr;
  cocos2d::ui::CustomListView* m_pListViewCompetitive = nullptr;
  cocos2d::ui::CustomListView* m_pListViewGlobe = nullptr;
  cocos2d::ui::Widget* m_pPanelItemTemplateGlobe = nullptr;
  cocos2d::ui::Widget* m_pPanelItemTemplateCompetitive = nullptr;
  LMScrollViewController* m_pControllerCompetitive = nullptr;
  cocos2d::ui::CustomScrollView* m_pScrollViewCompetitive = nullptr;
  cocos2d::ui::Widget* m_pPanelSelfContainer = nullptr;
  CompetitiveRankItem* m_pItemSelfCompetitiveScore = nullptr;
  CompetitiveRankItem* m_pItemSelfGlobeScore = nullptr;
  CPageCtrl* m_pPageCtrl = nullptr;
  bool m_bListsPrepared = false;
  bool m_bListVisible = false;
  bool m_bShowCompetitive = false;
  bool m_bOnGlobeRsp = false;
};
