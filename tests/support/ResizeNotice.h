// The window-change notice as the program's UI event centre hands it to the resize manager:
// the manager fits the running scene's root, title and body to the window. Screens' tests send
// it where the client would, after a scene's entry.
#pragma once

#include <gtest/gtest.h>

#include "Display/Logic/ResizeManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Base/LMComponentIds.h"

namespace lmtest {

inline ::testing::AssertionResult SendResizeNotice() {
  NDisplay::CResizeManager::getInstance();
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return ::testing::AssertionFailure() << "no event manager";
  if (!events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr,
                                  events->GetHandlerByName(LM_ID_RESIZABLE_MANAGER),
                                  LMFramework::LMEventHandle::None()))
    return ::testing::AssertionFailure() << "the resize manager did not take the notice";
  return ::testing::AssertionSuccess();
}

}  // namespace lmtest
