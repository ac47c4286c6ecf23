// The exchange cover of the welfare centre: a paged horizontal strip of cards, one per exchange
// series inside its display window, each with its title and picture. It shows with the welfare
// centre's module pages and rebuilds its strip every time; a click on a card opens the series in
// the exchange series tab and hides the module pages. The strip is rebuilt once more when a
// series' window opens or closes while it shows.
#pragma once

#include "Display/Logic/RecipientChild.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class ListViewNavigationCtrl;

namespace NDisplay {

class CRecipientWelfareExchangeCover : public cocos2d::CCObject, public CRecipientChild {
public:
  static constexpr const char* kLayoutFile = "Welfare_Exchange.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Exchange.json";
  static constexpr const char* kSlot = "Pnl_Exchange";
  static constexpr const char* kPart = "Pnl_Welfare_Part_Exchange";
  static constexpr const char* kAppear = "Pnl_Exchange_chuxian";
  static constexpr const char* kDisappear = "Pnl_Exchange_xiaoshi";
  static constexpr int kCardsPerPage = 6;
  static constexpr int kDotSpacing = 10;

  CRecipientWelfareExchangeCover() = default;
  ~CRecipientWelfareExchangeCover() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareExchangeCover"; }
  void onExit() override;
  void LoadWidget() override;
  // The section's layout goes with the page.
  void UnloadWidget() override;
  void registerEvents() override;

  virtual void onWelfareModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* getContainer() const { return m_pWgtContainer; }
  ListViewNavigationCtrl* getNavigator() const { return m_pNavCtrl; }

private:
  void refreshCoverList();
  void onRefreshTimer(float dt);
  void onTouchCoverItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pWgtContainer = nullptr;
  ListViewNavigationCtrl* m_pNavCtrl = nullptr;
};

}  // namespace NDisplay
