// The shop's scenes tab (tab 5): a horizontal strip of the table backgrounds with a large preview
// of the selected one, its price or remaining time, and the buttons to use, buy, renew or obtain
// it. Scenes come from the scene-UI data, their goods from the shop data (shop type 10); buying
// goes through the purchase checker, using a scene stores it in the player's configuration.
#pragma once

#include <vector>

#include "Data/Sub/SceneUIData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class GoodData;

namespace cocos2d::ui {
class ListView;
}
namespace LMFramework {
class LMEventParam;
}

class RecipientBackGroundShop : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr int kTab = 5;
  static constexpr int kSceneShop = 10;
  static constexpr const char* kContainer = "Panel_Scene_Shop_Container";
  static constexpr const char* kPanel = "Panel_genghuanchangjing";
  static constexpr const char* kLayout = "image/UI/Shop_BuyScene/changjing_shop.json";
  static constexpr int kPermanentString = 305;
  static constexpr float kResourceDelay = 0.2f;
  static constexpr float kSwipeDistance = 100.f;
  static constexpr int kBackgroundSection = 4;  // "BACKGROUND" of the player's configuration
  static constexpr int kBackgroundKey = 40001;

  RecipientBackGroundShop() = default;
  ~RecipientBackGroundShop() override;

  const char* getName() const override { return "class RecipientBackGroundShop"; }
  void registerEvents() override;

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }
  cocos2d::ui::ListView* getStrip() const;
  // The strip item whose selection frame shows; null when none.
  cocos2d::ui::Widget* selectedItem() const;

private:
  int onShowTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onResourceReady(int nEventID, LMFramework::LMEventParam* pParam);
  int onItemInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onBuyResult(int nEventID, LMFramework::LMEventParam* pParam);

  static bool shownOnOwnTab();
  void refreshShop();
  bool loadTab();
  void bindButtons();
  void buildStrip();
  void fillItem(cocos2d::ui::Widget* pItem);
  void selectItem(cocos2d::ui::Widget* pItem);
  void updateArrows();
  void scrollIntoView(cocos2d::ui::Widget* pItem);
  void updateButtons(cocos2d::ui::Widget* pItem);
  void fillPrice(cocos2d::ui::Widget* pButton, const GoodData& goods);
  void useScene(int nSceneId);
  bool ownershipChanged() const;
  void releaseTab();
  cocos2d::ui::Widget* itemOfScene(int nSceneId) const;
  const SceneUIData* sceneOf(int nSceneId) const;

  void selectPrevious(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void selectNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSelectItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onUseScene(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBuy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onGoto(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onGotoTreasure(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onPreviewSwipe(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSaleEnd(cocos2d::CCNode* pNode);
  void delayedRefresh(float fDelta);

  cocos2d::ui::Widget* m_pPanel = nullptr;  // in the shop's container while loaded
  std::vector<SceneUIData> m_vecScenes;     // the list as the strip was built
};
