// Refusals of sit-down and ready, handed to the message channel as other messages.
#include "GameLogic/Logic/SendFailMsgToGame.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"

namespace NLogic {

namespace {

void PutLE32(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

void SendFailMsgToGame(int nKind, const char* pszText) {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  LMNOVAFacade::LMNOVAMsgChannel* channel = service ? service->getMsgChannel() : nullptr;
  if (!channel) return;
  // Large: kept off the stack.
  auto record = std::make_unique<LMNOVAOtherMsgRecord>();
  record->nCmd = kFailMsgId;
  if (nKind == kFailSitDown) {
    const size_t textLen = pszText ? std::strlen(pszText) : 0;
    if (textLen == 0) return;
    // The length field says what the field holds: a longer text is cut to the field.
    const size_t kept = textLen < static_cast<size_t>(kFailTextRoom) ? textLen : kFailTextRoom;
    unsigned char* body = record->szData;
    PutLE32(body + 4, static_cast<uint32_t>(kept));
    std::memcpy(body + 8, pszText, kept);
    body[136] = 2;
    body[137] = 0;
    record->nDataLen = kFailSitDownBodyLen;
  } else if (nKind == kFailReady) {
    record->nDataLen = LMNOVAOtherMsgRecord::kMaxDataLen;
  } else {
    return;
  }
  const int32_t recordLen = static_cast<int32_t>(offsetof(LMNOVAOtherMsgRecord, szData)) + record->nDataLen;
  channel->OnOtherMsg(kFailMsgId, recordLen, reinterpret_cast<const char*>(record.get()));
}

}  // namespace NLogic
