// A parameter that owns a small byte buffer (the trusteeship notice: view chair and on/off).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUILocalMsg : public LMFramework::LMEventParam {
public:
  LMEventParamUILocalMsg() = default;
  LMEventParamUILocalMsg(const LMEventParamUILocalMsg&) = delete;
  LMEventParamUILocalMsg& operator=(const LMEventParamUILocalMsg&) = delete;

  // Replaces the buffer with a copy of nLength bytes; length 0 empties it. False, and nothing
  // changed, for a negative length or null data with a positive length.
  bool setData(const void* pData, int32_t nLength);
  const unsigned char* getData() const { return m_pData.get(); }
  int32_t getLength() const { return m_nDataLen; }

  // Copies the value slot and the buffer (a new buffer when the length is above 0).
  LMFramework::LMEventParam* Clone() const override;

  std::unique_ptr<unsigned char[]> m_pData;
  int32_t m_nDataLen = 0;
};

}  // namespace NLogic
