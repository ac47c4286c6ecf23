// One ordinary cell of the bag grid: the item's picture and name, its count or a remaining-time
// text kept current every second, a use button that leads to a go-to kind of the bag or runs an
// in-app command, a tips panel when the item cannot be used here, hover tips with the item's
// description and the exchange mark. Limited packages count down to the moment they may be
// opened, then show an open button, a wiggling picture with a glow and light the red points.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/ItemInfoConfig.h"
#include "Source/Scene/Bag/BagCell.h"
#include "engine/ui/Widget.h"

class LMBagController;

namespace cocos2d {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace cocos2d

class LMBagItem : public LMBagCell {
public:
  // Children of the cell root and of the picture that the cell adds (the glow).
  static constexpr int kEffectTag = 305419896;
  // Packages that count down to their start instead of their end.
  static constexpr uint32_t kPackageItem = 31000003;
  static constexpr uint32_t kPackageItem2 = 31000004;
  static constexpr float kTipsSeconds = 2.0f;
  static constexpr int kStrLimitePackageDate = 254;
  static constexpr int kStrLimitePackageDateExpire = 255;
  static constexpr int kWrenCommon = 10000;
  static constexpr int kWrenClickedBagGoto = 10018;
  static constexpr const char* kRedDotKey = "llcustom@bag_ui_RedDot_ForYunying";
  static constexpr const char* kRedDotKeyPlaying = "llcustom@bag_ui_RedDot_ForYunyingPlaying";
  static constexpr const char* kGlowEffect = "wupinguang_beibao";

  LMBagItem(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pParent, int nValue, const ItemInfo& item);
  ~LMBagItem() override;

  bool show() override { return m_pRootWidget != nullptr; }
  // Stops the cell's schedules and removes the glow children of the cell root; true.
  bool hide() override;

  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchOpenPackage(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onLeftTimeTick(float dt);
  void hideTipsPanel(float dt);
  void onLimitedTimeReached();

  const ItemInfo& getItemInfo() const { return m_itemInfo; }
  // The tick's accumulator shared by every bag item cell.
  static float& leftTimeAccumulator();
  // The remaining-time text: "3天", "2小时", "12分5秒", "59秒".
  static std::string leftTimeText(uint64_t ullSeconds);

private:
  void initItem();
  void updateLeftLabels();
  void updateLeftTime();
  void showLimitedPackageUI();
  void showTipsPanel();
  // The opening date text of a limited package (lobby text 254 with month and day).
  std::string packageDateText() const;
  void refreshBag();

  cocos2d::ui::ImageView* m_pImgIcon = nullptr;
  cocos2d::ui::Label* m_pLabName = nullptr;
  LMBagController* m_pController = nullptr;
  ItemInfo* m_pItemInfo = nullptr;
  ItemInfo m_itemInfo;
};
