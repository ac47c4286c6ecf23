// The lobby's short animation of items just received: a title pops up, the item icons burst
// open in a row with their counts, then fly one after another into the bag button, which glows.
// A drop that comes while the result panel, the shop, the welfare play-area selection or the
// share page is up waits until they are gone; a drop that comes while one is pending or playing
// is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/core/base/CCGeometry.h"

namespace cocos2d {
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace cocos2d

class CCSpriteCCB;

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientRewardDropAni : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/wupindiaoluo/wupindiaoluo.json";
  static constexpr const char* kActionFile = "wupindiaoluo_zd.json";
  static constexpr const char* kTemplate = "Panel_tools";
  static constexpr const char* kTitle = "Label_biaoti";
  static constexpr const char* kCellPrefix = "Panel_Item";
  static constexpr const char* kIcon = "ImageView_tupian";
  static constexpr const char* kCount = "Label_shuzi";
  static constexpr const char* kBurst = "ImageView_baokai";
  static constexpr const char* kBagButton = "llcustom@bag_ui";
  static constexpr const char* kGlowFile = "image/CCB/CCBEffect/bag_bjpc.ccbi";
  static constexpr const char* kGlowTimeline = "bag_bg";
  static constexpr int kBody = 2;
  static constexpr float kCellSpacing = 145.f;
  // Deferral bits.
  static constexpr uint32_t kDelayResult = 1;
  static constexpr uint32_t kDelayShop = 2;
  static constexpr uint32_t kDelayWelfare = 4;
  static constexpr uint32_t kDelayShare = 8;

  ~CRecipientRewardDropAni() override;

  const char* getName() const override { return "class NDisplay::CRecipientRewardDropAni"; }
  void onEnter() override;
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  // Shows the pending drop unless something defers it.
  virtual void onShow();
  // Drops the pending rewards and hides the layer.
  virtual void reset();
  // Removes the layer.
  virtual void releaseLayer();

  bool needShow() const { return m_bNeedShow; }
  uint32_t delayShowType() const { return m_unDelayShowType; }
  cocos2d::ui::Layout* getLayer() const { return m_pLayer; }
  const std::map<int, int>& rewards() const { return m_mapRewardInfo; }

private:
  void storeDrop(LMFramework::LMEventParam* pParam);
  void clearDelay(uint32_t bit);
  int onShopHidden(int nEventID, LMFramework::LMEventParam* pParam);
  int onWelfareSelect(int nEventID, LMFramework::LMEventParam* pParam);
  int onWelfareDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onShareShow(int nEventID, LMFramework::LMEventParam* pParam);
  int onShareNext(int nEventID, LMFramework::LMEventParam* pParam);
  void playAniTitleShow();
  void playItemShow();
  void playAniTitleHide();
  void playItemMove();
  void playBtnBagCCB();
  void onFirstBurstDone();
  void onFirstCellLanded();
  void fadeOutCell(cocos2d::CCNode* pCell);
  cocos2d::ui::Widget* findBagButton() const;
  cocos2d::ui::Widget* findCell(int n) const;

  cocos2d::ui::Layout* m_pLayer = nullptr;  // in the provider's widget tree
  CCSpriteCCB* m_pBagGlow = nullptr;        // retained
  bool m_bNeedShow = false;
  std::map<int, int> m_mapRewardInfo;
  std::string m_strTitle;
  uint32_t m_unDelayShowType = 0;
};

}  // namespace NDisplay
