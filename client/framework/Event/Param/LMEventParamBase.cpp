// The general-purpose event parameter: clearing, texts by kind and the copy.
#include "framework/Event/Param/LMEventParamBase.h"

namespace LMFramework {

LMEventParamBase::LMEventParamBase() { reset(); }

void LMEventParamBase::reset() {
  // Clears nResult too, as both names share one int in the base's union.
  m_nResultID = 0;
  nParam1 = nParam2 = nParam3 = 0;
  unParam1 = unParam2 = 0;
  n64Param1 = n64Param2 = 0;
  fParam1 = fParam2 = 0.0f;
  bParam1 = bParam2 = false;
  strParam1.clear();
  strParam2.clear();
  strParam3.clear();
  pParam = nullptr;
  nReserved = 0;
}

void LMEventParamBase::setStringValue(int nKind, const char* szValue) {
  std::string* pTarget = nullptr;
  switch (nKind) {
    case 1: pTarget = &strParam1; break;
    case 2: pTarget = &strParam2; break;
    case 3: pTarget = &strParam3; break;
    // Leaves before pTarget, still null for kinds such as 0 or 4, is dereferenced below.
    default: return;
  }
  // std::string::assign must not be given a null pointer, hence the empty text in its place.
  pTarget->assign(szValue ? szValue : "");
}

LMEventParam* LMEventParamBase::Clone() const {
  // The constructor has reset the copy, so a field not assigned below arrives cleared; a new field
  // needs a line here and in reset. A subclass that doesn't override Clone is queued as a plain
  // LMEventParamBase, without its own fields.
  auto* pCopy = new LMEventParamBase();
  pCopy->m_nResultID = m_nResultID;
  pCopy->nParam1 = nParam1;
  pCopy->nParam2 = nParam2;
  pCopy->nParam3 = nParam3;
  pCopy->unParam1 = unParam1;
  pCopy->unParam2 = unParam2;
  pCopy->n64Param1 = n64Param1;
  pCopy->n64Param2 = n64Param2;
  pCopy->fParam1 = fParam1;
  pCopy->fParam2 = fParam2;
  pCopy->bParam1 = bParam1;
  pCopy->strParam1 = strParam1;
  pCopy->strParam2 = strParam2;
  pCopy->strParam3 = strParam3;
  pCopy->pParam = pParam;
  pCopy->nReserved = nReserved;
  return pCopy;
}

}  // namespace LMFramework
