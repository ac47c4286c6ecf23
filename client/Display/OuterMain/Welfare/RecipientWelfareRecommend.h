// The recommendation section of the welfare centre: a carousel of the items the server promotes
// (a treasure draw, an exchange or a match), each with an icon, a title, a subtitle and a kind
// label, stepping on by itself every three seconds with a row of dots below. Each opening of the
// page asks for the current items under a loading animation (5-second time-out, then the retry
// panel); an empty answer shows that more is to come. A draw item opens the draw's detail, an
// exchange item the exchange's detail; the carousel stands still while the pointer rests on an
// item.
#pragma once

#include "Display/Logic/RecipientChild.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class ListViewLoopScrollAndNavigationCtrl;
class RegionLoadingSprite;

namespace NDisplay {

class CRecipientWelfareRecommend : public cocos2d::CCObject, public CRecipientChild {
public:
  static constexpr const char* kLayoutFile = "Welfare_Recommend.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Recommend.json";
  static constexpr const char* kLoadFailPath = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kSlot = "Pnl_Recommond";
  static constexpr const char* kPart = "Pnl_Welfare_Part_Recommend";
  static constexpr const char* kAppear = "Pnl_Recommond_chuxian";
  static constexpr const char* kDisappear = "Pnl_Recommond_xiaoshi";
  static constexpr const char* kItemPrefix = "RecommendItem";
  static constexpr const char* kConfigName = "Welfare";
  static constexpr const char* kTypeSection = "Welfare_Recommend_ShowType_";
  static constexpr float kLoadingTimeout = 5.0f;
  static constexpr int kDotSpacing = 10;
  static constexpr int kShowMatch = 1;
  static constexpr int kShowDuobao = 2;
  static constexpr int kShowExchange = 3;

  CRecipientWelfareRecommend() = default;
  ~CRecipientWelfareRecommend() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareRecommend"; }
  virtual void onModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onRecommendCover(int nEventID, LMFramework::LMEventParam* pParam);
  void onExit() override;
  void LoadWidget() override;
  // The section's part goes with the page.
  void UnloadWidget() override;
  void registerEvents() override;

  ListViewLoopScrollAndNavigationCtrl* getCarousel() const { return m_pLoopScrollCtrl; }

private:
  void requestRecommend();
  void startLoading();
  void stopLoading();
  void onLoadingTimeout(float dt);
  void showLoadFail(bool bShow);
  void showEmpty(bool bShow);
  void rebuild(int nCode);
  void onTouchReload(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchItemBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pWgtContainer = nullptr;
  ListViewLoopScrollAndNavigationCtrl* m_pLoopScrollCtrl = nullptr;
  RegionLoadingSprite* m_pLoadingSpr = nullptr;
  cocos2d::ui::Widget* m_pWidgetLoadFail = nullptr;
};

}  // namespace NDisplay
