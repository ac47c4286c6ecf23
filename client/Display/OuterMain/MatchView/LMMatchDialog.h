// The match list of the lobby's match panel: one tab per match of the chosen play mode, and
// below the selected tab's series as rows (LMMatchItem). It asks for the series of the selected
// match, waits with a loading panel, asks once more after 5 seconds without an answer and shows
// the failure panel with its retry button 5 seconds later. In a challenge match the series that
// suits the player's beans and the current mode category is selected and marked.
#pragma once

#include <vector>

#include "Data/Sub/MatchRecords.h"
#include "Display/OuterMain/MatchView/OuterMatchViewBase.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
class ImageView;
class CustomListView;
}  // namespace ui
}  // namespace cocos2d
class LMMatchItem;

class LMMatchDialog : public COuterMatchViewBase {
public:
  static constexpr const char* kName = "LMMatchDialog";
  static constexpr int kItemTagBase = 300;
  static constexpr int kRecommendTag = 1000009;
  static constexpr float kCheckSeconds = 5.0f;
  // Tab states: the number of the visible "Img_Tab_N" and "Img_words_N".
  enum { kTabSelected = 1, kTabOver = 2, kTabPressed = 3, kTabNormal = 4 };

  LMMatchDialog(cocos2d::ui::Widget* pRoot, IRecipientOuterMatchView* pHost);
  ~LMMatchDialog() override;

  void onShow() override;
  void onClose() override;
  void init() override;
  void onHide() override;
  void onNoticeListBorderDirty() override;
  void onNoticeListBorderEnable(bool bEnable) override;
  std::string getName() const override { return kName; }
  bool onMatchSeries(LMFramework::LMEventParam* pParam) override;
  bool onItemInfoChanged() override;

  void setTabSelection(int nModeIndex, int nSessionIndex);
  void buildTabs();
  void enableListBorders();
  void refreshOnlineNumbers();
  void checkRspTimeout(float dt);

  cocos2d::ui::CustomListView* getList() const { return m_pList; }
  const std::vector<LMMatchItem*>& getItems() const { return m_vecItems; }
  const std::vector<TMatchInfo>& getTabs() const { return m_vecTabs; }
  int getSelectedIndex() const { return m_nSelectedIndex; }
  bool isCheckArmed() const { return m_bCheckArmed; }
  cocos2d::ui::Widget* getTabWidget(int nIndex) const;

private:
  void onRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void retry();
  void onTabTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void setTabState(cocos2d::ui::Widget* pTab, int nState);
  int tabState(cocos2d::ui::Widget* pTab) const;
  void requestTabSeries();
  void scheduleCheck();
  void unscheduleCheck();
  void showItems();
  void showFailure();
  void showLoadingPanel();
  void stopLoadingPanel();
  void onFailure();
  void onSuccess();
  void fillList();
  void releaseItems();
  void selectRecommendedItem();

  cocos2d::ui::Layout* m_pPanelTabTemplate = nullptr;
  cocos2d::ui::ImageView* m_pTabStrip = nullptr;
  cocos2d::ui::ImageView* m_pModeTitle = nullptr;
  int m_nModeIndex = -1;
  int m_nSessionIndex = -1;
  // Copies: the match list may be replaced while the tabs stay.
  std::vector<TMatchInfo> m_vecTabs;
  cocos2d::ui::Layout* m_pPanelItem = nullptr;
  cocos2d::ui::Layout* m_pPanelItemTemplate = nullptr;
  cocos2d::ui::Layout* m_pPanelItemEmptyTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pList = nullptr;
  cocos2d::ui::Layout* m_pPanelFailed = nullptr;
  int m_nTabCount = 0;
  std::vector<LMMatchItem*> m_vecItems;
  int m_nSelectedIndex = 0;
  bool m_bLoadingShown = false;
  cocos2d::ui::Layout* m_pLoadingPanel = nullptr;
  RegionLoadingSprite* m_pPanelLoading = nullptr;  // one reference while shown
  bool m_bCheckArmed = false;
};
