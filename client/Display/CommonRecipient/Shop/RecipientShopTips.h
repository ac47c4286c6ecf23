// The short notice after a completed purchase: "购买" + the goods' name + "成功!" over a
// background, and, while the shop frame is open, a small flight of the goods to the bag or, for
// bean goods, to the bean counter. The notice stays until both its two-second timer and its
// effect have ended.
#pragma once

#include <string>

#include "Data/Sub/ShopData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

class CRecipientShopTips : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Shop_tip_pc.json";
  static constexpr const char* kLayoutFile = "Shop_tip_pc.json";
  static constexpr const char* kRoot = "Panel_tips_pc";
  static constexpr const char* kAction = "Panel_tips_pc";
  static constexpr int kBody = 2;
  static constexpr float kTimerSeconds = 2.f;
  static constexpr int kEffectTag = 1000004;
  static constexpr const char* kEffectFolder = "image/CCB/CCBEffect/";
  static constexpr const char* kBagEffect = "daoju_beibao";
  static constexpr const char* kBagTimeline = "doaju_beibao";
  static constexpr const char* kBeanEffect = "maidouzi_playing";

  CRecipientShopTips() = default;
  ~CRecipientShopTips() override;

  const char* getName() const override { return "class CRecipientShopTips"; }
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  cocos2d::ui::Widget* getRoot() const { return m_pPanelTipsRoot; }
  const GoodData& getGoods() const { return m_goods; }

private:
  int onShowShopTips(int nEventID, LMFramework::LMEventParam* pParam);
  void build();
  void playEffect();
  void onEffectEnd();
  void onTimerEnd(float fDelta);
  void removeEffects();

  GoodData m_goods;
  cocos2d::ui::Widget* m_pPanelTipsRoot = nullptr;  // in the engine's tree
  cocos2d::ui::Widget* m_pImgBG = nullptr;
  cocos2d::ui::Label* m_pTextLabel = nullptr;
  cocos2d::ui::Widget* m_pPanelCCB = nullptr;
  cocos2d::ui::Widget* m_pEffectAnchor = nullptr;
  cocos2d::ui::Widget* m_pBagAnchor = nullptr;
  cocos2d::ui::Widget* m_pBeanAnchor = nullptr;
};
