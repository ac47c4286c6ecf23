// Head encoding and decoding, and the head values of each sending connection.
#include "sdk/NewMsgPara/CSHead.h"

#include <cstring>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/NewMsgPara/CSWriteStream.h"
#include "sdk/NewMsgPara/StreamReader.h"

namespace NOVA {
namespace {
const char kCSHeadTag[] = "NOVA::PACKET_LOG";

uint16_t DialogByAccount(int accountType) {
  if (accountType == 0) return 0xFFFF;
  if (accountType >= 1 && accountType <= 3) return 0xFFFD;
  if (accountType == 4) return 0xFFFC;
  return 0;
}
}  // namespace

int CCSHead::Encode(char* output, int size, int* headLen) {
  if (output == nullptr) {
    NOVA_LOG(LOG_DEBUG, kCSHeadTag, "Encode Initialize; eRet = %d", CS_ENCODE_NULL);
    return CS_ENCODE_NULL;
  }
  if (chExtLen > kMaxExtLen) chExtLen = kMaxExtLen;
  // The given size bounds the stream too, so a short output is never overrun.
  CSWriteStream w(output, size < kStreamSize ? size : kStreamSize);
  w.Write16(ushPkgLen);
  w.Write16(ushSpare);
  w.Write32(unSessionID);
  w.Write16(DialogID);
  w.Write32(unUin);
  w.Write8(chFlags);
  w.Write8(chExtLen);
  if (chExtLen > 0) w.WriteBytes(szExt, chExtLen);
  if (w.Error() != CS_OK) return w.Error();
  if (headLen) *headLen = w.Written();
  return CS_OK;
}

int CCSHead::Decode(const char* input, int length, int* headLen) {
  if (input == nullptr || length <= 0) {
    NOVA_LOG(LOG_DEBUG, kCSHeadTag, "Decode Initialize; eRet = %d", CS_DECODE_NULL);
    return CS_DECODE_NULL;
  }
  CStreamReader r(input, length);
  r.Read16(&ushPkgLen);
  r.Read16(&ushSpare);
  r.Read32(&unSessionID);
  r.Read16(&DialogID);
  r.Read32(&unUin);
  r.Read8(&chFlags);
  r.Read8(&chExtLen);
  if (r.Error() != CS_OK) return r.Error();
  if (chExtLen > kMaxExtLen) chExtLen = kMaxExtLen;
  if (chExtLen > 0 && r.ReadBytes(szExt, chExtLen) != CS_OK) return CS_DECODE_NULL;
  if (headLen) *headLen = r.Consumed();
  return CS_OK;
}

void FillCSHead(CCSHead& head, ECSConnKind kind, const CSHeadInputs& in) {
  head.ushSpare = 0;
  head.chExtLen = 0;
  const bool ticketFits = in.ticket != nullptr && in.ticketLen > 0 && in.ticketLen <= CCSHead::kMaxExtLen;
  switch (kind) {
    case CS_CONN_HERON:
      head.unSessionID = 0xFFFFFFFFu;
      head.DialogID = DialogByAccount(in.accountType);
      head.unUin = in.uin;
      head.chFlags = 0x11;
      if (ticketFits) {
        std::memcpy(head.szExt, in.ticket, static_cast<size_t>(in.ticketLen));
        head.chExtLen = static_cast<uint8_t>(in.ticketLen);
      }
      break;
    case CS_CONN_GAMESVR:
      head.unSessionID = static_cast<uint32_t>(in.dialogId);
      head.DialogID = DialogByAccount(in.accountType);
      if (in.roomStatus >= ROOM_IN_ROOM && in.dialogId != -1)
        head.DialogID = static_cast<uint16_t>(in.dialogId & 0x7FFF);
      head.unUin = in.uin;
      head.chFlags = 0x11;
      if (in.withTicket && ticketFits) {
        std::memcpy(head.szExt, in.ticket, static_cast<size_t>(in.ticketLen));
        head.chExtLen = static_cast<uint8_t>(in.ticketLen);
      }
      break;
    case CS_CONN_LOOKOUTEYE:
      head.unSessionID = 0xFFFFFFFFu;
      head.DialogID = in.accountType == 4 ? 0xFFFC : 0xFFFD;
      head.unUin = in.uin != 0 ? in.uin : in.reportUin;
      head.chFlags = 0;
      if (ticketFits) {
        std::memcpy(head.szExt, in.ticket, static_cast<size_t>(in.ticketLen));
        head.chExtLen = static_cast<uint8_t>(in.ticketLen);
      }
      break;
  }
}

}  // namespace NOVA
