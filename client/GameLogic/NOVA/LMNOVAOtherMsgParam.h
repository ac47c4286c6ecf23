// An "other" message of the game side as an event parameter: room events, seat views and match
// notices that the SDK event handler, the message translation and the match handler build
// from SDK notifications, and the record in which they hand it to the message channel.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

// The record the builders hand to the channel's other-message entry, in host byte order.
struct LMNOVAOtherMsgRecord {
  static constexpr int kMaxDataLen = 56320;

  int32_t nCmd = 0;
  int32_t nReserved = 0;  // always 0 in the program's records
  int32_t nDataLen = 0;
  int32_t nResult = 0;
  unsigned char szData[kMaxDataLen] = {};
};
static_assert(sizeof(LMNOVAOtherMsgRecord) == 56336, "the record's size is fixed");

class LMNOVAOtherMsgParam : public LMFramework::LMEventParam {
public:
  static constexpr int kMaxDataLen = LMNOVAOtherMsgRecord::kMaxDataLen;

  LMNOVAOtherMsgParam() = default;
  // Field by field; the data is zero when the record's length is 0 or less.
  explicit LMNOVAOtherMsgParam(const LMNOVAOtherMsgRecord& record);

  // The four integers, and the data when its length is above 0 (else zero data).
  LMFramework::LMEventParam* Clone() const override;

  int32_t m_nResult = 0;
  int32_t m_nCmd = 0;
  int32_t m_nReserved = 0;
  int32_t m_nDataLen = 0;
  unsigned char m_szData[kMaxDataLen] = {};
};
