// The treasure-draw section of the welfare centre: the current draws four to a page in a
// horizontally paged list (page dots, previous and next), three state tabs (in progress,
// upcoming, finished) that jump to the first page of their group, a loading indicator with a
// 50-second time-out and a retry panel, and an empty-list image. The list is asked for when the
// page shows and kept fresh by a run-loop timer whose interval the server sets.
#pragma once

#include <cstdint>
#include <map>

#include "Display/Logic/RecipientChild.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "sdk/RunLoopObserver.h"

class ListViewNavigationCtrl;
class WelfareDuobaoInfo;
class RegionLoadingSprite;

namespace cocos2d {
namespace ui {
class ImageView;
class ListView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWelfareDuobao : public cocos2d::CCObject, public CRecipientChild, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kLayoutFile = "Welfare_Duobao.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Duobao.json";
  static constexpr const char* kLoadFailPath = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kSlot = "Pnl_Duobao";
  static constexpr const char* kPart = "Pnl_Welfare_Part_Duobao";
  static constexpr const char* kLoadFail = "Panel_root_jiazaishibai";
  static constexpr const char* kAppear = "Pnl_Duobao_chuxian";
  static constexpr const char* kDisappear = "Pnl_Duobao_xiaoshi";
  static constexpr int kPageSize = 4;
  static constexpr int kDotSpacing = 10;
  static constexpr float kLoadingTimeout = 50.0f;
  static constexpr uint32_t kMinRefreshMs = 50;
  static constexpr int kTabCount = 3;
  static constexpr int kStatWelfare = 26000;
  // A cell's user data: draw id × this + period.
  static constexpr int kCellKeyFactor = 1000000;

  CRecipientWelfareDuobao() = default;
  ~CRecipientWelfareDuobao() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareDuobao"; }
  void onExit() override;
  void LoadWidget() override;
  // The section's part goes with the page.
  void UnloadWidget() override;
  void registerEvents() override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  virtual void onDuobaoListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onRefreshDuobaoList(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onWelfareDisplay(int nEventID, LMFramework::LMEventParam* pParam);

  int getSelectedTab() const { return m_nSelectedTab; }
  int getTabPage(int tab) const { return tab >= 0 && tab < kTabCount ? m_anTabPage[tab] : -1; }
  uint32_t getRefreshTimerId() const { return m_unRefreshTimerID; }
  uint32_t getListVersion() const { return m_unListVersion; }
  ListViewNavigationCtrl* getNavigator() const { return m_pNavigator; }

private:
  void requestList(uint32_t version);
  void removeRefreshTimer();
  void startLoading();
  void stopLoading();
  void onLoadingTimeout(float dt);
  void onTouchRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Deletes the navigator and makes one for `nItems` entries, page 0 shown.
  void buildNavigator(int nItems, bool bNotify);
  static void onPageChanged(cocos2d::CCObject* pTarget, int nPage);
  void pageChanged(int nPage);
  void setTabPages(int first0, int first1, int first2);
  void selectTab(int tab);
  void loadTabImage(int tab, int kind);
  void removeAllCells();
  void fillList(const std::map<int, WelfareDuobaoInfo>& entries);

  cocos2d::ui::Widget* m_pWgtContainer = nullptr;
  cocos2d::ui::ListView* m_pListView = nullptr;
  cocos2d::ui::Widget* m_pPnlTemplate = nullptr;
  cocos2d::ui::Widget* m_pImgTemplate = nullptr;
  cocos2d::ui::Widget* m_pPnlPlaceHolder = nullptr;
  cocos2d::ui::Widget* m_pImgLoading = nullptr;
  cocos2d::ui::Widget* m_pWgtLoadFail = nullptr;
  cocos2d::ui::Widget* m_pImgEmpty = nullptr;
  ListViewNavigationCtrl* m_pNavigator = nullptr;
  RegionLoadingSprite* m_pLoadingSpr = nullptr;
  cocos2d::ui::ImageView* m_apTabs[kTabCount] = {nullptr, nullptr, nullptr};
  int m_anTabPage[kTabCount] = {-1, -1, -1};
  uint32_t m_unRefreshTimerID = 0;
  uint32_t m_unRefreshIntv = 0;
  uint32_t m_unListVersion = 0;
  int m_nSelectedTab = -1;
};

}  // namespace NDisplay
