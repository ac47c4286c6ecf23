// The purchase of hearts, the stamina of ranked play: a panel asks to buy hearts, this shows
// the price and the hearts of the shop's heart good (or a tips dialog when the player already
// holds the most hearts there can be); confirming raises the ordinary buy request, and a
// successful heart purchase becomes an economic-info change.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientHeartPurchase : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/Tips_1/Panel_AixinTips.json";
  static constexpr const char* kLayoutFile = "Panel_AixinTips.json";
  static constexpr const char* kPanel = "Panel_AixinGoumai";
  static constexpr const char* kFullTipsLayout = "image/UI/Tips_1/Tips_4.json";
  static constexpr int kMaxHearts = 999;
  static constexpr int kHeartGoodSeq = 300;
  static constexpr int kHeartShopType = 4;
  static constexpr int kBuyCount = 1;
  static constexpr int kStrHeartsFull = 117;
  static constexpr int kBody = 2;

  ~CRecipientHeartPurchase() override;

  const char* getName() const override { return "class NDisplay::CRecipientHeartPurchase"; }
  void registerEvents() override;

  void showPurchasePanel();

private:
  int onTouchPowerPurchase(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspPowerBuy(int nEventID, LMFramework::LMEventParam* pParam);
  cocos2d::ui::Widget* findPanel() const;
  void onTouchConfirm(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchCancel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void closePanel();
  void onDisappeared(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
};

}  // namespace NDisplay
