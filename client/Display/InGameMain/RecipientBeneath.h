// The bottom cards into the landlord's hand once the beneath bar has turned them over: an
// insert animation into the own hand, or a redraw of another seat's open hand and its count;
// then the bottom multiplier's action (multiplier 2 or more) or the release of the held table
// messages. Driven only by the scene's animation-finished reports.
#pragma once

#include "Display/Logic/Recipient.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientBeneathBar;

class CRecipientBeneath : public CRecipient {
public:
  CRecipientBeneath() = default;

  const char* getName() const override { return "class NDisplay::CRecipientBeneath"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;

  void InsertBottomCardIntoHand();
  void onBottomInsertFinish();

private:
  // The scene's beneath bar, which turns the bottom cards over; null at a table without it.
  CRecipientBeneathBar* beneathBar() const;
  // Through the beneath bar, which holds the table messages for the sequence (once).
  void resumeGameMessages();

  cocos2d::ui::LMCardPanel* m_pCardPanels[3] = {};
};

}  // namespace NDisplay
