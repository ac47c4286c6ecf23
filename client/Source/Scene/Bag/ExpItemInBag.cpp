// The experience-item cell.
#include "Source/Scene/Bag/ExpItemInBag.h"

#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Scene/Bag/BagController.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

using cocos2d::ui::Widget;

// Draws the cell of a tiered experience item and sends the player from the bag to the avatar
// level-up view. The constructor copies the item and fills the widgets: the name is cut before its
// tier digit, because the tier has a badge of its own. A press closes the bag first, then sends an
// event with the shop's current role, and last reports the click. This constant is the lowest tier
// that uses the badge widgets ending in 4; lower tiers use those ending in 3.
constexpr int kHighTier = 4;
const char* const kTierWord = "阶";

void setExpVisible(Widget* pWidget, bool bVisible) {
  if (pWidget != nullptr) pWidget->setVisible(bVisible);
}

}  // namespace

LMExpItemInBag::LMExpItemInBag(Widget* pRoot, const ItemInfo& item) : LMBagCell(pRoot, nullptr, 0), m_itemInfo(item) {
  if (pRoot != nullptr) initItem();
}

bool LMExpItemInBag::hide() {
  unRegisterAllEvents();
  return true;
}

// Digits are tried by value and not by position: in "A2B1" the 1 is found first, so the result is
// "A2B". A plain "A3阶" gives "A", and a name without any digit from 1 to 5 comes back whole.
std::string LMExpItemInBag::nameBeforeTier(const std::string& name) {
  for (char digit = '1'; digit <= '5'; ++digit) {
    const size_t at = name.find(digit);
    if (at != std::string::npos) return name.substr(0, at);
  }
  return name;
}

void LMExpItemInBag::initItem() {
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(getCtrl("Img_shangpintupian_bag"))) {
    icon->loadTexture(m_itemInfo.m_sIconName.c_str());
    icon->ignoreContentAdaptWithSize(false);
  }
  if (auto* name = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_mingcheng_bag")))
    name->setText(nameBeforeTier(m_itemInfo.m_sName));
  showNamed(m_pRootWidget, "Panel_Normal_Good_Bag", true);
  showNamed(m_pRootWidget, "Img_wenzi_diban", false);
  showNamed(m_pRootWidget, "Label_shengyu1_bag", true);
  showNamed(m_pRootWidget, "Label_shengyu2_bag", false);
  showNamed(m_pRootWidget, "Btn_shiyong_bag", true);
  showNamed(m_pRootWidget, "Btn_kaiqi_bag", false);
  showNamed(m_pRootWidget, "Panel_tishi_bag", false);
  auto* count = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_shengyu1_bag"));
  // Just unit type 1 gets the count text; otherwise the label keeps what it had.
  if (count != nullptr && m_itemInfo.m_nUnitType == 1)
    count->setText("共有" + std::to_string(m_itemInfo.m_nCount) + m_itemInfo.m_sQuantifier);
  const int tier = m_itemInfo.m_nItemOrder;
  // The two conditions are exact complements, so one badge pair is visible for any tier. Tier 3
  // shows the pair ending in 3 with "3阶", and tier 5 shows the pair ending in 4 with "5阶". The
  // label chosen below must follow the same split, or the text would go to a hidden label.
  setExpVisible(getCtrl("Img_jieshu_bg_4"), tier >= kHighTier);
  setExpVisible(getCtrl("Label_jieshu_num_4"), tier >= kHighTier);
  setExpVisible(getCtrl("Img_jieshu_bg_3"), tier <= kHighTier - 1);
  setExpVisible(getCtrl("Label_jieshu_num_3"), tier <= kHighTier - 1);
  const char* tierLabel = tier < kHighTier ? "Label_jieshu_num_3" : "Label_jieshu_num_4";
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(getCtrl(tierLabel)))
    label->setText(std::to_string(tier) + kTierWord);
  NDisplay::BindChild(this, m_pRootWidget, "Btn_shiyong_bag", toucheventselector(LMExpItemInBag::onTouchBtnUse));
}

void LMExpItemInBag::onTouchBtnUse(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Closing the bag releases this cell.
  retain();
  // The extra reference taken above keeps this object alive through the call and the rest of the
  // handler. The early return comes before the retain, so each retain has its release.
  LMBagController::getInstance()->hideBag(0);
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  LMFramework::LMEventParamBase param;
  // The event carries the role ID and a flag that is true for any role type other than 0.
  param.nParam1 = shop->getCurrentRoleID();
  param.bParam1 = shop->getCurrentRoleType() != 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
  NLogic::IClientStatistic* statistic = nullptr;
  if (getBehavior(&statistic)) statistic->oWrenClientStatistic(kWrenCommon, kWrenClickedBagExpItemGoto);
  // This must stay the last statement: it may drop the final reference and destroy the cell, after
  // which no member may be touched.
  release();
}
