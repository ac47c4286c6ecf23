// The cards on the table drawn again when the player re-enters a running game (100104): the
// own hand, the shown hands of players who showed their cards, every seat's latest play; in
// the deal section the deal counts as finished (100276).
#pragma once

#include "Display/Logic/Recipient.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientReplay : public CRecipient {
public:
  static constexpr int kSectionStart = 1;
  static constexpr int kSectionDealt = 3;

  CRecipientReplay() = default;

  const char* getName() const override { return "class NDisplay::CRecipientReplay"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void registerEvents() override;

  void onReplay(int nEventID, LMFramework::LMEventParam* pParam);
  void refreshHandCards(int nViewChair);
  void resetGaveCard(int nViewChair);

private:
  cocos2d::ui::LMCardPanel* m_pHandPanels[3] = {};
  cocos2d::ui::LMCardPanel* m_pGivePanels[3] = {};
  cocos2d::ui::Widget* m_pHandUpImages[3] = {};
};

}  // namespace NDisplay
