// Packing of the SDK message head through the CS head's streams.
#include "sdk/Transaction/MsgHead.h"

#include "sdk/NewMsgPara/CSWriteStream.h"
#include "sdk/NewMsgPara/StreamReader.h"

namespace NOVA {

int CMsgHead::Pack(char* buffer, int size, int* length) const {
  if (buffer == nullptr || size <= 0) return MSG_HEAD_PACK_NULL;
  CSWriteStream out(buffer, size);
  out.Write16(shMsgID);
  out.Write16(shMsgType);
  out.Write32(unSequence);
  out.Write8(chFlag1);
  out.Write8(chFlag2);
  out.Write16(shReserved);
  out.Write16(shDialogID);
  // The head's length is fixed; a short buffer shows in the writer's error only.
  if (length) *length = out.Error() == 0 ? out.Written() : kLength;
  return 0;
}

int CMsgHead::Unpack(const char* buffer, int size, int* length) {
  if (buffer == nullptr || size <= 0) return MSG_HEAD_UNPACK_NULL;
  CStreamReader in(buffer, size);
  uint16_t id = shMsgID, type = shMsgType, reserved = shReserved, dialog = shDialogID;
  uint32_t sequence = unSequence;
  uint8_t flag1 = chFlag1, flag2 = chFlag2;
  // A failed read keeps its field; every later read fails too, as it lies further on.
  in.Read16(&id);
  in.Read16(&type);
  in.Read32(&sequence);
  in.Read8(&flag1);
  in.Read8(&flag2);
  in.Read16(&reserved);
  in.Read16(&dialog);
  shMsgID = id;
  shMsgType = type;
  unSequence = sequence;
  chFlag1 = flag1;
  chFlag2 = flag2;
  shReserved = reserved;
  shDialogID = dialog;
  if (length) *length = kLength;
  return in.Error() == 0 ? 0 : MSG_HEAD_TOO_LONG;
}

}  // namespace NOVA
