// Release of the shared cursor buffer record.
#include "sdk/NewMsgPara/OwnedBlock.h"

void OwnedBlock::release() {
  if (owns) delete[] buffer;
  buffer = nullptr;
  owns = false;
}
