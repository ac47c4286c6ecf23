// The content of the activity-centre dialog: two tabs of activities (the manager's first and
// second lists), one tab item per activity with its title, icon, tag and red dot, and for the
// selected activity a content list of a top part (picture or text banner with the period, the
// remaining time and the rule button) and the module of the activity's kind. The activity-centre
// panel makes one each time it opens and drives it through the activity-centre event bus.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ActivityCenter/MainUI/LMActivityModuleBase.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/DateTime.h"

class ActivityCenterConfig;

// The named child of a widget, cast to the asked class; null when missing or of another class.
template <class T>
bool getChildAs(cocos2d::ui::Widget* pParent, T*& pOut, const char* name) {
  pOut = pParent != nullptr ? dynamic_cast<T*>(pParent->getChildByName(name)) : nullptr;
  return pOut != nullptr;
}

class LMActivityCenterMainUI : public cocos2d::ui::Layout {
public:
  static constexpr int kTabNone = 255;
  static constexpr float kTimeTickSeconds = 30.f;

  // Autoreleased, or null when init fails.
  static LMActivityCenterMainUI* create();

  LMActivityCenterMainUI();
  ~LMActivityCenterMainUI() override;

  bool init() override;
  // Opens the tab (2 the second, another positive the first, 0 the current; -1 nothing) and
  // the activity in it (its position when found, else the first).
  void selectTab(int nTab, int nActivityID);

  // Event handlers.
  bool onFillTabs(void* pParam);
  bool refreshRedDots(void* pParam);
  bool onTextureDownloaded(void* pParam);
  bool onExchangeInfo(void* pParam);

  // Touch handlers.
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchFirstTabItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSecondTabItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int fillTabs();
  void fillTabItem(cocos2d::ui::Widget* pItem, int32_t nActivityID, int nIndex, int nTab);
  void switchMainTab(int nTab, const cocos2d::CCPoint& highlightTarget);
  void showActivityContent(int nIndex);
  void selectTabItem(cocos2d::ui::ListView* pList, int& nSelected, int nNewIndex);
  void showActivityContentByID(int32_t nActivityID);
  bool prepareTopPart(float width, int32_t nActivityID);
  void setupBannerPicture(const ActivityCenterConfig& record, cocos2d::ui::ImageView* pPicture, float width);
  bool setupTextBanner(const ActivityCenterConfig& record, cocos2d::ui::Layout* pTextBanner);
  void setupTimePanel(const ActivityCenterConfig& record, bool bPicture);
  void refreshRemainTime(float dt = 0.f);
  void setupRuleButton(cocos2d::ui::Widget* pContainer, const ActivityCenterConfig& record, float mx, float my);
  void setTabRedDots(int a, int b);
  void showNoActivity(bool bShow);
  void stopRemainTimeTick();

  // Read access for the panel and the tests.
  cocos2d::ui::Widget* root() const { return m_pRoot; }
  int currentTab() const { return m_emCurrentMainTabIndex; }
  int selectedIndex(int nTab) const { return nTab == 2 ? m_nSecondSelected : m_nFirstSelected; }
  int32_t currentActivityID() const { return m_nCurrentActivityID; }
  int bannerMode() const { return m_nBannerMode; }
  cocos2d::ui::Layout* topPart() const { return m_pTopPart; }
  cocos2d::ui::CustomListView* contentList() const { return m_pContentList; }
  cocos2d::ui::ListView* tabList(int nTab) const { return nTab == 2 ? m_pSecondList : m_pFirstList; }
  LMActivityModuleBase* cachedModule(int nKind) const;

private:
  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::Layout* m_pPanelMid = nullptr;
  cocos2d::ui::ListView* m_pFirstList = nullptr;
  cocos2d::ui::ListView* m_pSecondList = nullptr;
  cocos2d::ui::CustomListView* m_pContentList = nullptr;
  cocos2d::CCSize m_initialContentSize;
  cocos2d::ui::Layout* m_pModulePanel = nullptr;
  cocos2d::ui::Widget* m_pNoActivity = nullptr;
  int m_nFirstSelected = 0;
  int m_nSecondSelected = 0;
  int32_t m_nCurrentActivityID = 0;
  std::map<int, LMActivityModuleBase*> m_mapModules;  // retained
  cocos2d::ui::Widget* m_pTabTemplate = nullptr;
  cocos2d::ui::Layout* m_pTopPart = nullptr;  // retained
  cocos2d::ui::Layout* m_pFixedPanel = nullptr;
  int m_emCurrentMainTabIndex = kTabNone;
  cocos2d::ui::Widget* m_pTabHighlight = nullptr;
  cocos2d::ui::Widget* m_pTimeBackground = nullptr;
  DateTime m_validBegin;
  DateTime m_validEnd;
  cocos2d::ui::Widget* m_pFirstTabRedDot = nullptr;
  cocos2d::ui::Widget* m_pSecondTabRedDot = nullptr;
  int m_nBannerMode = 0;
};
