// Decoding of the raw game-server replies the SDK hands to the event handler: a reply is
// used only when its raw bytes exist, are not empty and unpack cleanly.
#pragma once

#include <memory>

#include "sdk/UnknowMsgPara.h"

namespace NovaEventDecode {

// Large replies live on the heap.
template <class T>
std::unique_ptr<T> Decode(NOVA::CMsgPara* para) {
  const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
  if (raw == nullptr || raw->GetLength() < 1 || raw->GetData() == nullptr) return nullptr;
  auto reply = std::make_unique<T>();
  if (reply->Unpack(raw->GetData(), raw->GetLength()) != 0) return nullptr;
  return reply;
}

}  // namespace NovaEventDecode
