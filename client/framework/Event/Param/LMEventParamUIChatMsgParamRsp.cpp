// The chat notice parameter's bounded copy.
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"

#include <cstring>

#include "framework/Event/Param/ParamCopy.h"

namespace NLogic {

// Copies the chat notice into a new heap object, taking only the used part of each byte block.
LMFramework::LMEventParam* LMEventParamUIChatMsgParamRsp::Clone() const {
  auto* pCopy = new LMEventParamUIChatMsgParamRsp();
  pCopy->shHead1 = shHead1;
  pCopy->shHead2 = shHead2;
  pCopy->iSpeakerPlayerID = iSpeakerPlayerID;
  pCopy->iTargetValue = iTargetValue;
  pCopy->shChatType = shChatType;
  pCopy->shChatID = shChatID;
  // Lengths are clamped before they size the copies: a shDataLen of 2000 becomes 1024 and -5
  // becomes 0. The clone stores the clamped length, and its bytes beyond that stay zero.
  const int nData = LMFramework::BoundedLength(shDataLen, kMaxDataLen);
  const int nExt = LMFramework::BoundedLength(shExtLen, kMaxExtLen);
  pCopy->shDataLen = static_cast<int16_t>(nData);
  pCopy->shExtLen = static_cast<int16_t>(nExt);
  std::memcpy(pCopy->acData, acData, static_cast<size_t>(nData));
  std::memcpy(pCopy->acExt, acExt, static_cast<size_t>(nExt));
  return pCopy;
}

}  // namespace NLogic
