// The SDK's interface to a social-platform service; the desktop platform has none, so the
// factory hands out null and its users do without.
#pragma once

namespace NOVA {

class ISnsAdapter {
public:
  // The service's step in the SDK pump.
  virtual void Update() = 0;
  virtual ~ISnsAdapter() = default;
};

}  // namespace NOVA
