// Identity and reference count of the minimal automation object.
#include "Source/GUI/SimpleDispatch.h"

// Answers identity queries and counts references for an object that deletes itself when its last
// reference goes, so it must live on the heap.
HRESULT LMSimpleDispatch::QueryInterface(const IID& riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    *ppv = static_cast<IDispatch*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG LMSimpleDispatch::AddRef() { return ++m_refs; }

ULONG LMSimpleDispatch::Release() {
  // The count is kept in a local because no member may be read after the delete.
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}
