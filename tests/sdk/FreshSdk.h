// A fresh SDK context for one test: every SDK object made anew at the start, all of them gone
// (threads joined) when the test ends.
#pragma once

#include "sdk/SdkContext.h"

namespace sdktest {

class FreshSdk {
public:
  FreshSdk() { m_context.Start(); }

private:
  NOVA::CSdkContext m_context;
};

}  // namespace sdktest
