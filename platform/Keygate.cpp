// The login component's factory on this platform.
#include "platform/Keygate.h"

namespace Keygate {

IKeygate* CreateKeygateInstance() { return nullptr; }

}  // namespace Keygate
