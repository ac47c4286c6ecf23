// How a provider gives up its recipients and a recipient its children: first to last, each
// unsubscribed from the local bus, then released when it is an engine object (its one
// reference was handed over) or deleted, with a log line either way.
#pragma once

#include <vector>

#include "engine/core/base/CCObject.h"
#include "framework/Event/LocalEventHandler.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

// `operation` names the log lines ("clearRecipientList"); `forget` runs on each item before it
// goes, while it is still alive.
template <class T, class Forget>
void ReleaseOwnedList(std::vector<T*>& items, const char* operation, Forget forget) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: remove recipients cout:%d", operation, static_cast<int>(items.size()));
  for (int n = 1; !items.empty(); ++n) {
    T* item = items.front();
    items.erase(items.begin());
    forget(item);
    if (auto* handler = dynamic_cast<LMFramework::CLocalEventHandler*>(item)) handler->unRegisterAllEvents();
    if (auto* object = dynamic_cast<cocos2d::CCObject*>(item)) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: release obj_%d:%s ref:%d", operation, n, item->getName(),
             static_cast<int>(object->retainCount()));
      object->release();
    } else {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: del obj_%d:%s", operation, n, item->getName());
      delete item;
    }
  }
}

}  // namespace NDisplay
