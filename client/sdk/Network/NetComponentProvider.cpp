// The installed networking-component provider.
#include "sdk/Network/NetComponentProvider.h"

namespace NOVA {

namespace {

INetComponentProvider& EmptyProvider() {
  static INetComponentProvider empty;
  return empty;
}

INetComponentProvider* gProvider = nullptr;

}  // namespace

INetComponentProvider& NetComponents() { return gProvider ? *gProvider : EmptyProvider(); }

void SetNetComponentProvider(INetComponentProvider* provider) { gProvider = provider; }

}  // namespace NOVA
