// The share report parameter's copies.
#include "framework/Event/Param/LMEventShareReport.h"

#include <cstring>

#include "framework/Event/Param/ParamCopy.h"

namespace NLogic {

// Copies a share report in two ways: Clone goes through this constructor, so a change here changes
// clones too, while assignment takes the count and array as they are.
LMEventShareReport::LMEventShareReport(const LMEventShareReport& other) : LMFramework::LMEventParam() {
  // A count of 25 becomes 20 and -1 becomes 0; values past the count stay 0 in the new object.
  const int nCount = LMFramework::BoundedLength(other.m_shCount, kMaxValues);
  m_shCount = static_cast<int16_t>(nCount);
  std::memcpy(m_auValues, other.m_auValues, sizeof(uint32_t) * static_cast<size_t>(nCount));
  m_cCanReward = other.m_cCanReward;
  m_shShareKind = other.m_shShareKind;
}

LMEventShareReport& LMEventShareReport::operator=(const LMEventShareReport& other) {
  if (this == &other) return *this;
  LMFramework::LMEventParam::operator=(other);
  m_shCount = other.m_shCount;
  // The whole array is copied, so the target keeps none of its former values.
  std::memcpy(m_auValues, other.m_auValues, sizeof(m_auValues));
  m_cCanReward = other.m_cCanReward;
  m_shShareKind = other.m_shShareKind;
  return *this;
}

LMFramework::LMEventParam* LMEventShareReport::Clone() const { return new LMEventShareReport(*this); }

}  // namespace NLogic
