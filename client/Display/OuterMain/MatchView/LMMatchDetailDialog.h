// The detail panel of one series over the lobby: tabs for overview, rules, rewards and (when
// the series is ranked) ranking, the selected tab's rows in a scrolling list, and the bottom
// button that fits the current game. The detail is asked for when the match data does not hold
// it, with a loading panel, one repeat after 5 seconds and the time-out panel with its retry
// button 5 seconds later; an empty ranking asks for its first page.
#pragma once

#include <cstdint>

#include "engine/core/base/CCObject.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
class CustomListView;
}  // namespace ui
}  // namespace cocos2d
class IRecipientOuterMatchView;
class RegionLoadingSprite;

class LMMatchDetailDialog : public cocos2d::CCObject {
public:
  static constexpr float kCheckSeconds = 5.0f;
  enum { kTabOverview = 0, kTabRules = 1, kTabRewards = 2, kTabRanking = 3 };
  static constexpr int kMaxRewardRows = 100;
  static const char* const kBottomButtons[6];

  LMMatchDetailDialog(cocos2d::ui::Widget* pRoot, IRecipientOuterMatchView* pHost);
  ~LMMatchDetailDialog() override;

  virtual bool isValid() const { return m_pRoot != nullptr; }
  virtual bool alwaysTrue() const { return true; }

  void bindWidgets(bool bRebind, cocos2d::ui::Widget* pRoot);
  void showSeries(int32_t nSeriesId);
  // The detail reply: the success path for result 0, else the failure path.
  void onSeriesDetailRsp(int nResult);
  void onGameRankRsp();
  void close();
  void checkJoinGame();
  void setCurTab(int nTab) { m_nCurTab = nTab; }
  void checkResponse(float dt);

  int getCurTab() const { return m_nCurTab; }
  int getTabCount() const { return m_nTabCount; }
  int32_t getSeriesId() const { return m_nSeriesId; }
  bool isCheckArmed() const { return m_bCheckArmed; }
  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  cocos2d::ui::ListView* getTabList() const { return m_pTabList; }
  cocos2d::ui::CustomListView* getContentList() const { return m_pContentList; }

private:
  void buildTabs();
  void selectTab(int nTab);
  void showTabContent(int nTab);
  void refreshBottomButtons();
  void onSuccess();
  void onFailure();
  void showLoadingPanel();
  void stopLoadingPanel();
  void scheduleCheck();
  void unscheduleCheck();
  cocos2d::ui::Widget* addRow(cocos2d::ui::Layout* pTemplate, const char* szMember);
  void fillCup(cocos2d::ui::Widget* pRow, int nIndex, bool bWithBackground);

  void onTabListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType type);
  void onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onJoin(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onJoinForFree(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSignUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::Layout* m_pTabTemplate = nullptr;
  cocos2d::ui::ListView* m_pTabList = nullptr;
  cocos2d::ui::Layout* m_pPanelItem = nullptr;
  cocos2d::ui::Layout* m_pPanelItemOverViewTemplate = nullptr;
  cocos2d::ui::Layout* m_pPanelItemRuleTemplate = nullptr;
  cocos2d::ui::Layout* m_pPanelItemAwardTemplate = nullptr;
  cocos2d::ui::Layout* m_pPanelItemRankTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pContentList = nullptr;
  cocos2d::ui::Widget* m_pPanelRankTitle = nullptr;
  cocos2d::ui::Widget* m_pLabelRankEmpty = nullptr;
  cocos2d::ui::Widget* m_pPanelFailed = nullptr;
  cocos2d::ui::Widget* m_pBtnJoin = nullptr;
  int m_nTabCount = 0;
  int m_nCurTab = 0;
  int32_t m_nSeriesId = -1;
  int m_nRowCounter = 0;
  IRecipientOuterMatchView* m_pHost = nullptr;
  bool m_bLoadingShown = false;
  cocos2d::ui::Widget* m_pLoadingPanel = nullptr;
  RegionLoadingSprite* m_pLoading = nullptr;  // one reference while shown
  bool m_bCheckArmed = false;
  cocos2d::ui::Widget* m_pBottomGroup = nullptr;
};
