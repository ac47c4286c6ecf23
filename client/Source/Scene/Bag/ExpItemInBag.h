// The cell of the experience-item column: items of a tier spent in the avatar level-up view, so
// its use button closes the bag and asks for that view.
#pragma once

#include "Data/Sub/ItemInfoConfig.h"
#include "Source/Scene/Bag/BagCell.h"
#include "engine/ui/Widget.h"

class LMExpItemInBag : public LMBagCell {
public:
  static constexpr int kWrenCommon = 10000;
  static constexpr int kWrenClickedBagExpItemGoto = 10019;

  LMExpItemInBag(cocos2d::ui::Widget* pRoot, const ItemInfo& item);

  bool show() override { return true; }
  bool hide() override;

  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // The name cut before its tier digit: the first of 1 to 5 found in it decides.
  static std::string nameBeforeTier(const std::string& name);

private:
  void initItem();

  ItemInfo m_itemInfo;
};
