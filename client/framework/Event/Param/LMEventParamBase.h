// The general-purpose event parameter that most events carry; each event fixes which fields
// its sender fills.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamBase : public LMEventParam {
public:
  LMEventParamBase();

  // Every number 0, both flags false, the texts empty, pParam null, the value slot 0.
  void reset();
  // Kind 1, 2 or 3 sets strParam1, strParam2 or strParam3; any other kind changes nothing.
  // A null text counts as an empty one.
  void setStringValue(int nKind, const char* szValue);

  // Copies the value slot, every number, bParam1, the texts and the pParam pointer itself
  // (not what it points to); bParam2 stays false.
  LMEventParam* Clone() const override;

  int32_t nParam1 = 0;
  int32_t nParam2 = 0;
  int32_t nParam3 = 0;
  uint32_t unParam1 = 0;
  uint32_t unParam2 = 0;
  int64_t n64Param1 = 0;
  int64_t n64Param2 = 0;
  float fParam1 = 0.0f;
  float fParam2 = 0.0f;
  bool bParam1 = false;
  bool bParam2 = false;  // not visible to scripts; never copied by Clone
  std::string strParam1;
  std::string strParam2;
  std::string strParam3;
  // The one field that carries an object: integer fields never hold an address (they are too
  // narrow for one here). Borrowed, never freed by the parameter. A clone shares the pointer,
  // so an event that may be queued (PostEvent, PostEventToHandler) may only carry an object
  // that outlives its delivery: a handler, a recipient or manager that names itself as the
  // asker (the reward popups' finish events echo such an asker). Records on the sender's
  // stack, such as a parsed purchase reply or a map of dropped items, go with a synchronous
  // send only.
  void* pParam = nullptr;
  int32_t nReserved = 0;  // no script name; cleared and copied like the other numbers
};

}  // namespace LMFramework
