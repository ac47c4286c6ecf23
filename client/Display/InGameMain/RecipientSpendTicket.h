// The tickets the local player has just spent, for two seconds in "Lbl_Ticket", when the
// logic refreshes the beans with the ticket reason.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace NDisplay {

class CRecipientSpendTicket : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kReasonTicket = 14;
  static constexpr unsigned int kStrTicket = 232;
  static constexpr float kShowSeconds = 2.0f;

  CRecipientSpendTicket() = default;
  ~CRecipientSpendTicket() override;

  const char* getName() const override { return "class NDisplay::CRecipientSpendTicket"; }
  void onEnter() override;
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onRefreshPlayerBean(LMFramework::LMEventParam* pParam);
  void onClearTimer(float dt);

private:
  void setTicketText(const std::string& text);
};

}  // namespace NDisplay
