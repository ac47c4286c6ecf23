// The table message parameter's copy.
#include "framework/Event/Param/LMEventParamGameMessage.h"

#include <cstring>

// Returns a new heap object with all 16824 body bytes copied, so the copy needs no message type.
LMFramework::LMEventParam* LMEventParamGameMessage::Clone() const {
  auto* pCopy = new LMEventParamGameMessage();
  std::memcpy(pCopy->body, body, sizeof(body));
  pCopy->nEno = nEno;
  return pCopy;
}
