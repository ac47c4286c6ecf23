// The owner of the toolkit's process-wide objects: the modal-dialog tracker, the screen metrics,
// the dialog manager and the popup-panel manager. The application starts it after the display
// context and stops it before; their accessors keep their names and, after the stop, refuse to
// make an object again. Without a context they are made on first use.
#pragma once

#include <typeinfo>

#include "sdk/ObjectContext.h"

NOVA::CObjectGate& ToolkitGate();
bool ToolkitContextMayCreate(const std::type_info& type);

template <class T, T* (*Make)() = &NOVA::MakeContextObject<T>>
using ToolkitSlot = NOVA::TContextSlot<T, &ToolkitContextMayCreate, Make>;

class CToolkitContext : public NOVA::CObjectContext {
public:
  CToolkitContext() : CObjectContext(ToolkitGate()) {}
};
