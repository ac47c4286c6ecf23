// The opponents' remaining cards laid open when a round ends: as soon as a result board starts
// (100530), each other player who still holds cards has his hand spread face up where his
// plays lie. The own hand is never touched.
#pragma once

#include "Display/Logic/Recipient.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientPlayerCards : public CRecipient {
public:
  CRecipientPlayerCards() = default;

  const char* getName() const override { return "class NDisplay::CRecipientPlayerCards"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  // The result's start spreads the hands; every event goes on to later recipients.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;

  void showRemainingHands();

private:
  cocos2d::ui::LMCardPanel* m_pHandPanels[3] = {};
  cocos2d::ui::LMCardPanel* m_pGivePanels[3] = {};
};

}  // namespace NDisplay
