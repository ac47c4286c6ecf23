// The session panel of the lobby's selection chain: the sessions of a mode that offers them, as
// a list of session items with their backgrounds, icons and effects (a grey placeholder fills a
// short list), leading to the session's room list, to the tournament series' own views, or back
// to the play modes. Its layout is loaded once into the lobby's hook panel.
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

struct SESSION_BTN_CFG;

namespace NDisplay {

class LMSelectPlaySession : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kIconEffectTag = 1000050;
  static constexpr int kBackgroundEffectTag = 1000051;
  static constexpr int kSelectEffectTagBase = 1000010;
  static constexpr int kSeriesMatchId = 1;
  static constexpr int kSeriesNewbieKey = 10011;
  static constexpr const char* kAppear = "Panel_SelectSession_chuxian";
  static constexpr const char* kDisappear = "Panel_SelectSession_xiaoshi";
  static constexpr const char* kDisappearMarker = "Panel_donghuaguadian_03";
  static constexpr const char* kRoot = "Panel_SelectRoom_03";
  static constexpr const char* kTemplate = "Panel_OneItem_SelectRoom03";
  static constexpr const char* kList = "ListView_Item_SelectRoom03";
  static constexpr const char* kTitle = "Img_SessionTitle_03";
  static constexpr const char* kIconHolder = "Img_item_icon_SelectRoom03";
  static constexpr const char* kIconImage = "Img_item_icon_SelectRoom03_img";
  static constexpr const char* kItemBackground = "Img_bg_item_SelectRoom03";

  LMSelectPlaySession() = default;

  const char* getName() const override { return "class NDisplay::LMSelectPlaySession"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;
  void onResize() override;

  void fillSessionList();
  int refreshSessionPlayerNumbers(int nEventID = 0, LMFramework::LMEventParam* pParam = nullptr);

  cocos2d::ui::Layout* getSelectPlay() const { return m_pSelectPlay; }
  cocos2d::ui::CustomListView* getSessionList() const { return m_pSessionList; }

private:
  void handleAnimationEnd(const std::string& first, const std::string& second);
  int onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayMode(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayContinueCompetitive(int nEventID, LMFramework::LMEventParam* pParam);
  int onNotityListBorderDirty(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchListItem(cocos2d::ui::Widget* pItem, int nType);
  void onChangeModeTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void hideUnlessSwitching(const char* where);
  void decorateItem(cocos2d::ui::Widget* pClone, const SESSION_BTN_CFG& session);

  cocos2d::ui::Layout* m_pHookSelectPlay = nullptr;
  cocos2d::ui::Layout* m_pSelectPlay = nullptr;
  int m_nModeIndex = 0;
  int m_nSelectedSessionPos = 0;
  bool m_bChangeMode = true;
  bool m_bSwitching = false;
  bool m_bAppearing = false;
  cocos2d::ui::Layout* m_pItemTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pSessionList = nullptr;
  cocos2d::ui::ImageView* m_pTitleImage = nullptr;
};

}  // namespace NDisplay
