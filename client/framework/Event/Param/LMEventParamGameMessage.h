// A decoded table message as an event parameter: the table protocol's body record, copied
// whole, and the table's event number. The message type travels as the event id.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

class LMEventParamGameMessage : public LMFramework::LMEventParam {
public:
  // Room for the largest body of the table protocol's union.
  static constexpr int kBodySize = 16824;

  // Copies the body and the event number.
  LMFramework::LMEventParam* Clone() const override;

  // Laid out by the table-protocol unpacker; read as the body record of the event's type.
  alignas(8) unsigned char body[kBodySize] = {};
  int32_t nEno = 0;
};
