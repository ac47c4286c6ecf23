// Copies of the animation event parameters.
#include "Source/ResManager/AnimationParam.h"

// Copies event parameters field by field into new heap objects. An animation copy's m_pInfo stays
// null, so whoever needs the info must read it from the original.
LMFramework::LMEventParam* LMAnimationParam::Clone() const {
  auto* copy = new LMAnimationParam();
  copy->m_nAnimationID = m_nAnimationID;
  copy->m_strTypeName = m_strTypeName;
  copy->m_nParam1 = m_nParam1;
  copy->m_nParam2 = m_nParam2;
  copy->m_nParam3 = m_nParam3;
  copy->m_nParam4 = m_nParam4;
  copy->m_bFinished = m_bFinished;
  return copy;
}

LMFramework::LMEventParam* LMAvatarAnimationParam::Clone() const {
  auto* copy = new LMAvatarAnimationParam();
  copy->m_nViewChair = m_nViewChair;
  copy->m_strActionName = m_strActionName;
  return copy;
}
