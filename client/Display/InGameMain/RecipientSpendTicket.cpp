/*
 * A bean refresh passes a filter, becomes a formatted text in the provider's label and starts a
 * one-shot timer that empties the label again. The text is kept nowhere but in the label, so
 * entering, leaving and the timer all clear it through setTicketText. The pending timer is removed
 * on exit and on destruction.
 */
#include "Display/InGameMain/RecipientSpendTicket.h"

#include <cstdint>
#include <limits>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamPlayerBean.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace NDisplay {
namespace {

constexpr size_t kMaxTicketText = 511;

// The amount spent: the change without its sign (the smallest change is clamped, not overflowed).
long long Spent(int64_t change) {
  // Negating the smallest int64 would overflow, so it gives the largest value instead; a change of
  // -3 gives 3.
  if (change == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return change < 0 ? -change : change;
}

}  // namespace

CRecipientSpendTicket::~CRecipientSpendTicket() { scheduler()->unscheduleAllForTarget(this); }

void CRecipientSpendTicket::onEnter() {
  CRecipient::onEnter();
  setTicketText(std::string());
}

void CRecipientSpendTicket::onExit() {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientSpendTicket::onClearTimer), this);
  setTicketText(std::string());
  CRecipient::onExit();
}

bool CRecipientSpendTicket::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_REFRESH_PLAYER_BEAN) onRefreshPlayerBean(pParam);
  return true;
}

// The label is looked up on each call; without a provider, a root or the label the text is
// dropped.
void CRecipientSpendTicket::setTicketText(const std::string& text) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(root ? root->getOffspringByName("Lbl_Ticket") : nullptr))
    label->setText(text);
}

void CRecipientSpendTicket::onRefreshPlayerBean(LMFramework::LMEventParam* pParam) {
  auto* record = dynamic_cast<LMFramework::LMEventParamPlayerBean*>(pParam);
  // A null or foreign parameter fails the cast and leaves here too.
  if (!record || record->m_nMoneyChangeReason != kReasonTicket || record->cViewChair != 0 || record->n64Change == 0)
    return;
  // The table's text is outside input: only the checked formatter reads it.
  std::string text = StringUtil::formatText(
      LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrTicket), {Spent(record->n64Change)});
  // The limit counts bytes, so the cut goes through the UTF-8 helper.
  if (text.size() > kMaxTicketText) StringUtil::cutUtf8StringWithSuffix(text, kMaxTicketText, "");
  setTicketText(text);
  // The old timer goes first, or it would clear the text of a second spend too early.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientSpendTicket::onClearTimer), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientSpendTicket::onClearTimer), this, kShowSeconds, 0, 0.f,
                                false);
}

void CRecipientSpendTicket::onClearTimer(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientSpendTicket::onClearTimer), this);
  setTicketText(std::string());
}

}  // namespace NDisplay
