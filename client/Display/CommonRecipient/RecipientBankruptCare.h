// The lobby popup that offers relief to a player who went bankrupt: the server's bankrupt-care
// notice names one offer (go somewhere by an in-app command, collect the relief reward of a
// mission, or enter the relief bean-pool room); the panel shows that section with the notice's
// text and carries the offer out on confirmation. A player with enough diamonds gets nothing.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

class CRecipientBankruptCare : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/BankruptCare/BankruptCare_pc.json";
  static constexpr const char* kPanel = "Pnl_BankruptCare";
  static constexpr const char* kSectionReward = "Panel_GetBankruptFuli";
  static constexpr const char* kSectionGo = "Panel_BankruptGoWork";
  static constexpr const char* kSectionTaodou = "Panel_BankruptGoTaodou";
  static constexpr const char* kLabel = "Txt_desc_Playing";
  static constexpr const char* kRichText = "Rich_desc_Playing";
  static constexpr const char* kBtnClose = "Btn_close_bankrupt";
  static constexpr const char* kBtnReward = "btn_getReward";
  static constexpr const char* kBtnGo = "btn_goWork";
  static constexpr const char* kBtnTaodou = "btn_goTaodou";
  static constexpr int kBody = 2;
  // Notice types.
  static constexpr int kTypeGo = 100;
  static constexpr int kTypeReward = 101;
  static constexpr int kTypeTaodou = 102;
  // Client statistics.
  static constexpr int kWrenBankruptCare = 27100;  // LM_WREN_BANKRUPTCARE
  static constexpr int kWrenPopup = 27101;         // LM_WREN_BANKRUPTCARE_POPUP
  static constexpr int kWrenGet = 27102;           // LM_WREN_BANKRUPTCATE_GET
  static constexpr int kWrenGo = 27103;            // LM_WREN_BANKRUPTCATE_GO
  static constexpr int kWrenTaodou = 27104;        // LM_WREN_BANKRUPTCATE_TAODOU

  const char* getName() const override { return "class CRecipientBankruptCare"; }
  void registerEvents() override;

  cocos2d::ui::Layout* getPanel() const { return m_pPanelRoot; }

private:
  int onShowBankruptCare(int nEventID, LMFramework::LMEventParam* pParam);
  void loadPanel();
  void showUI();
  void hidePanel();
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  static void report(int nAction);

  cocos2d::ui::Layout* m_pPanelRoot = nullptr;  // in the provider's widget tree
};
