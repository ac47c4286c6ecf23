// The share offer parameter: its full copies and its partial Clone.
#include "framework/Event/Param/LMEventShareMsg.h"

#include <cstring>

#include "framework/Event/Param/ParamCopy.h"

namespace NLogic {

// Gives the share offer two kinds of copy: construction and assignment share copyFields, which
// takes the class's own fields with whole arrays, while Clone takes a subset with bounded counts.
// A new field must be added to copyFields by hand, and to Clone if clones are to carry it.
LMEventShareMsg::LMEventShareMsg(const LMEventShareMsg& other) : LMFramework::LMEventParam() { copyFields(other); }

LMEventShareMsg& LMEventShareMsg::operator=(const LMEventShareMsg& other) {
  if (this == &other) return *this;
  // copyFields handles only this class's own fields, so the base part is assigned separately.
  LMFramework::LMEventParam::operator=(other);
  copyFields(other);
  return *this;
}

void LMEventShareMsg::copyFields(const LMEventShareMsg& other) {
  m_nShareKind = other.m_nShareKind;
  m_nTemplateID = other.m_nTemplateID;
  m_cCanReward = other.m_cCanReward;
  m_strTitle = other.m_strTitle;
  m_strDesc = other.m_strDesc;
  m_strRewardDesc = other.m_strRewardDesc;
  m_strText4 = other.m_strText4;
  m_strText5 = other.m_strText5;
  m_nTransparentCount = other.m_nTransparentCount;
  // The size comes from the array, not from m_nTransparentCount, so the count cannot affect how
  // much is copied.
  std::memcpy(m_aiTransparent, other.m_aiTransparent, sizeof(m_aiTransparent));
  std::memcpy(m_acReserved, other.m_acReserved, sizeof(m_acReserved));
  m_ushCardLen = other.m_ushCardLen;
  std::memcpy(m_acCards, other.m_acCards, sizeof(m_acCards));
  m_mapPosText = other.m_mapPosText;
  m_nExtra = other.m_nExtra;
  m_strExtra1 = other.m_strExtra1;
  m_strExtra2 = other.m_strExtra2;
  m_vecRecords = other.m_vecRecords;
}

LMFramework::LMEventParam* LMEventShareMsg::Clone() const {
  // Starting from the default constructor, not the copy constructor, is what leaves the fields not
  // listed below at their defaults.
  auto* pCopy = new LMEventShareMsg();
  pCopy->m_nShareKind = m_nShareKind;
  pCopy->m_nTemplateID = m_nTemplateID;
  pCopy->m_cCanReward = m_cCanReward;
  pCopy->m_strTitle = m_strTitle;
  pCopy->m_strDesc = m_strDesc;
  pCopy->m_strRewardDesc = m_strRewardDesc;
  // A count of 25 becomes 20, which copies 80 bytes; a negative count copies none.
  const int nCount = LMFramework::BoundedLength(m_nTransparentCount, kMaxTransparent);
  pCopy->m_nTransparentCount = nCount;
  std::memcpy(pCopy->m_aiTransparent, m_aiTransparent, sizeof(int32_t) * static_cast<size_t>(nCount));
  // The length is unsigned, so only the upper bound matters here: 60 becomes 54.
  const int nCards = LMFramework::BoundedLength(m_ushCardLen, kMaxCards);
  pCopy->m_ushCardLen = static_cast<uint16_t>(nCards);
  std::memcpy(pCopy->m_acCards, m_acCards, static_cast<size_t>(nCards));
  pCopy->m_mapPosText = m_mapPosText;
  return pCopy;
}

}  // namespace NLogic
