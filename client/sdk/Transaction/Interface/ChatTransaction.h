// Table chat.
#pragma once

#include <cstdint>

#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

// Adds sending table chat to the reply handling of IBaseTransaction; the protected destructor
// prevents deletion through this interface.
class IChatTransaction : public IBaseTransaction {
public:
  virtual int SendTableChat(int value1, int value2, const char* data, int length, int value5, int value6,
                            uint32_t* sequenceOut, int value8) = 0;

protected:
  ~IChatTransaction() = default;
};

}  // namespace NOVA
