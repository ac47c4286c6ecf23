// The lobby's advertisement board: up to four pictures of the configured advertisements that
// slide in from the right in turn every five seconds, with right-aligned indicator dots under
// them. Pointing at a dot slides to its picture; clicking a picture runs its in-app command and
// reports which one it was. A picture downloaded later is loaded again when it arrives; the board
// hides while the ranked selection panel is on show.
#pragma once

#include <string>

#include "Data/Sub/AdvertInfo.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
}

namespace NDisplay {

class CRecipientAdvertisement : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kMaxAdverts = 4;
  static constexpr float kInterval = 5.0f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr const char* kLayoutFile = "main_1.json";
  static constexpr const char* kAppear = "Panel_AD_main_chuxian";
  static constexpr const char* kDisappear = "Panel_AD_main_xiaoshi";
  static constexpr const char* kContainer = "Panel_AD_Container_main";
  static constexpr const char* kTemplate = "Img_ad_main";
  static constexpr const char* kDotsBack = "ImageView_179438";
  static constexpr const char* kDotSelected = "Img_xuanzhong_";
  static constexpr const char* kDotUnselected = "Img_weixuan_";
  // The click statistic: the board, then the picture's button 1 to 4.
  static constexpr int kStatistic = 12000;
  static constexpr int kStatisticFirstButton = 12001;

  ~CRecipientAdvertisement() override;

  const char* getName() const override { return "class NDisplay::CRecipientAdvertisement"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider) { m_pProvider = pProvider; }
  void onEnter() override;
  void onExit() override;
  void onResourceReady(std::string name) override;
  void registerEvents() override;

  int getCount() const { return m_nCount; }
  int getCurrent() const { return m_nCurrent; }
  cocos2d::ui::Widget* getView(int nIndex) const;

private:
  void initUI();
  void selectAdvert(int nDot);
  void showNextAdvert(float dt);
  void onSlideFinished(cocos2d::CCNode* pView);
  void copyAdverts();
  int onRefreshAdvert(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchAdvertisement(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchIndicator(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showDots(int nSelected);

  LMAdvertList m_adverts;
  int m_nCount = 0;
  int m_nCurrent = -1;
  cocos2d::ui::Widget* m_apViews[kMaxAdverts] = {};
  cocos2d::ui::Widget* m_apSelected[kMaxAdverts] = {};
  cocos2d::ui::Widget* m_apUnselected[kMaxAdverts] = {};
  cocos2d::ui::Widget* m_pTemplate = nullptr;
  cocos2d::ui::Widget* m_pContainer = nullptr;
  cocos2d::ui::Widget* m_pDotsBack = nullptr;
};

}  // namespace NDisplay
