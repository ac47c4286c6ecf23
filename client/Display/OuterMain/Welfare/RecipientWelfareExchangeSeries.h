// The exchange series tab of the welfare centre: the goods of one exchange series in a grid of
// five to a row under a row of series tabs, with a back button to the cover. Each cell shows the
// goods' picture, name, price in its source currency (the struck original beside the discount
// price while a discount runs), its corner badge and, when the server sent limits, the pieces
// left; a click on a cell or its exchange button opens the exchange detail. While the tab shows
// it asks the server for fresh limits every 15 seconds and redraws the grid with them.
#pragma once

#include "Display/Logic/RecipientChild.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class ExchangeItem;

namespace cocos2d {
namespace ui {
class CustomGridView;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWelfareExchangeSeries : public cocos2d::CCObject, public CRecipientChild {
public:
  static constexpr const char* kLayoutFile = "Welfare_Exchange_Series.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Exchange_Series.json";
  static constexpr const char* kSlot = "Pnl_ExchangeSeries";
  static constexpr const char* kPart = "Pnl_Exchange_Series";
  static constexpr const char* kGridName = "ExchangeGridView";
  static constexpr const char* kAppear = "Panel_Exchange_Animation_chuxian";
  static constexpr const char* kDisappear = "Panel_Exchange_Animation_xiaoshi";
  static constexpr const char* kBadgeFormat = "image/Icon/ItemExchange/Frame_flxt_jb_%d.png";
  static constexpr float kConfigInterval = 15.0f;
  static constexpr int kItemsInARow = 5;
  static constexpr int kCopyFlags = 15;  // position, anchor point, size and z-order
  static constexpr int kScrollBarOffset = -6;
  static constexpr int kStatTabClick = 26025;

  CRecipientWelfareExchangeSeries() = default;
  ~CRecipientWelfareExchangeSeries() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareExchangeSeries"; }
  void onExit() override;
  // The back timeline's end releases the layout.
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;
  void LoadWidget() override;
  void UnloadWidget() override;
  void registerEvents() override;

  void onShowView(int nEventID, LMFramework::LMEventParam* pParam);
  void onLimitConfigRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onOuterModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* getContainer() const { return m_pWgtContainer; }
  // The series of the highlighted tab; -1 when none is.
  int getSelectedSeries();

private:
  void initGridView(int nSeries);
  void selectSeries(int nSeries);
  void buildTabList();
  void highlightTab(int nSeries);
  void fillGoodsCell(cocos2d::ui::Widget* pCell, const ExchangeItem& goods);
  cocos2d::ui::CustomGridView* getOrCreateGridView();
  void requestExchangeConfig();
  void onRefreshTimer(float dt);
  void onConfigTimer(float dt);
  void onTouchBtnBack(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pWgtContainer = nullptr;
  cocos2d::ui::Widget* m_pWgtSeries = nullptr;
};

}  // namespace NDisplay
