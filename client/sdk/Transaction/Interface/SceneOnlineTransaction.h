// The online counts of the scenes.
#pragma once

#include <cstdint>

namespace NOVA {

class ISceneOnlineTransaction {
public:
  virtual int ReqSceneOnline(int interval, uint32_t* sequenceOut) = 0;

protected:
  ~ISceneOnlineTransaction() = default;
};

}  // namespace NOVA
