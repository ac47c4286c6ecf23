// The table's small quick-buy panel: a few goods of the table's round shop (shop type 13), each in
// a ready-made goods cell with its own buy button, under a hint text. The bottom bar opens it with
// the card-counter goods when the player has none; buying one or the close button closes it. The
// purchase itself is the purchase checker's.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMShopItemRoundQuickBuy;

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientRoundQuickBuy : public cocos2d::CCObject, public CRecipient {
public:
  // The panel layouts by index; only index 0 exists.
  static constexpr const char* kLayouts[] = {"image/UI/New_Shop_pc/Shop_Round_QuickBuy_2.json"};
  static constexpr const char* kCloseButton = "Button_close";
  static constexpr const char* kTipsLabel = "Label_tips";
  static constexpr const char* kGoodsPanelPrefix = "Panel_dangeshangpin_shop_";
  static constexpr int kRoundShop = 13;
  static constexpr int kBody = 2;

  CRecipientRoundQuickBuy() = default;
  ~CRecipientRoundQuickBuy() override;

  const char* getName() const override { return "class NDisplay::CRecipientRoundQuickBuy"; }
  void registerEvents() override;
  void onExit() override;

  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }
  const std::vector<LMShopItemRoundQuickBuy*>& getItems() const { return m_vecItems; }

private:
  int onShow(int nEventID, LMFramework::LMEventParam* pParam);
  int onHide(int nEventID, LMFramework::LMEventParam* pParam);
  void build(const char* szLayout);
  void fill(const std::string& strTips, const std::vector<uint32_t>& vecGoodsID);
  void close();
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRootWidget = nullptr;      // in the engine's tree while open
  std::vector<LMShopItemRoundQuickBuy*> m_vecItems;  // one reference each
};

}  // namespace NDisplay
