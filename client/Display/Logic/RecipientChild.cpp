// The child recipient base.
#include "Display/Logic/RecipientChild.h"

#include "Display/Logic/Recipient.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

// The provider is read from the parent once, here; a provider the parent is given later reaches
// this child only through another call. A null parent clears both pointers.
void CRecipientChild::setParentRecipient(CRecipient* pParent) {
  m_pParent = pParent;
  m_pProvider = pParent ? pParent->getProvider() : nullptr;
}

void CRecipientChild::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: [[UICtrl]] %s", getName());
  markEntered();
  onFilterEnter();
  registerEvents();
}

void CRecipientChild::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onExit]: [[UICtrl]] %s", getName());
  markExited();
  onFilterExit();
  onExitCleanup();
  onClear();
}

}  // namespace NDisplay
