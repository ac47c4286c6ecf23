// A raw server message body handed to the UI, with the server's result in the value slot.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUIOtherMsgParamRsp : public LMFramework::LMEventParam {
public:
  static constexpr int kMaxDataLen = 56320;

  // Copies nLength bytes into the data; false, and nothing changed, when the length is
  // negative or above kMaxDataLen, or the data is null with a positive length.
  bool setData(const void* pData, int32_t nLength);

  // Copies the value slot, the flag, the number, the length and the first length bytes.
  LMFramework::LMEventParam* Clone() const override;

  unsigned char m_cFlag = 0;
  int32_t m_nValue = 0;
  int32_t m_nDataLen = 0;  // never above kMaxDataLen
  unsigned char m_szData[kMaxDataLen] = {};
};

}  // namespace NLogic
