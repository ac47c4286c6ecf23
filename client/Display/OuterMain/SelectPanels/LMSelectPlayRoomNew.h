// The room panel of the lobby's selection chain: the chosen mode's sessions as up to four tabs,
// the selected session's rooms as a list of room items with the recommended room marked and
// scrolled to, and the change-mode button back to the play modes. Its layout is loaded once
// into the lobby's hook panel and shown for the room panel numbers 1 and 4.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
class ImageView;
class CustomListView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class LMSelectPlayRoomNew : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kTabs = 4;
  static constexpr int kItemTagBase = 600;
  static constexpr int kRecommendTag = 1001061;
  static constexpr int kHoverTag = 1001063;
  static constexpr int kNewbieGameType4Key = 10010;
  static constexpr const char* kAppear = "Panel_SelectRoom_chuxian";
  static constexpr const char* kDisappear = "Panel_SelectRoom_xiaoshi";
  static constexpr const char* kDisappearMarker = "Panel_donghuaguadian_04";
  static constexpr const char* kRoot = "Panel_SelectRoom_04";
  static constexpr const char* kTemplate = "Panel_OneItem_SelectRoom04";
  static constexpr const char* kList = "ListView_Item_SelectRoom04";
  static constexpr const char* kTitle = "Img_SessionTitle_04";
  static constexpr const char* kItemHoverHolder = "Panel_OneItem_In_SelectRoom04";

  LMSelectPlayRoomNew() = default;

  const char* getName() const override { return "class NDisplay::LMSelectPlayRoomNew"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void selectSessionTab(int nPos);
  void onTabTouch(int nPos, int nType);
  void refreshRecommendRoom();
  void showRecommendTag();
  void refreshRoomPlayerNumbers();

  cocos2d::ui::Layout* getSelectPlay() const { return m_pSelectPlay; }
  cocos2d::ui::CustomListView* getRoomList() const { return m_pRoomList; }
  int getRecommendIndex() const { return m_nRecommendIndex; }

private:
  void handleAnimationEnd(const std::string& first, const std::string& second);
  int onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayMode(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayContinueCompetitive(int nEventID, LMFramework::LMEventParam* pParam);
  int onBackgroundChanged(int nEventID, LMFramework::LMEventParam* pParam);
  int onOnlineNumberRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onChangeModeTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRoomItemTouch(cocos2d::ui::Widget* pItem, int nType);
  // Tells the ranked unit the lobby is ready for the ranked room a click asked for.
  void readyForRankedRoom(int nSceneId);
  void onTab(int nPos, cocos2d::ui::TouchEventType type);
  void onTouchTab01(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab02(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab03(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab04(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  cocos2d::ui::Widget* tab(int n) const;
  void showTabImage(cocos2d::ui::Widget* pTab, int nShown) const;
  void hidePanel(const char* where);

  cocos2d::ui::Layout* m_pHookSelectPlay = nullptr;
  cocos2d::ui::Layout* m_pSelectPlay = nullptr;
  cocos2d::ui::ImageView* m_pTitleImage = nullptr;
  int m_nModeIndex = 0;
  int m_nSessionPos = 0;
  int m_nSessionIndex = 0;
  bool m_bSwitching = false;
  int m_nRecommendIndex = 0;
  cocos2d::ui::Layout* m_pRoomTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pRoomList = nullptr;
};

}  // namespace NDisplay
