// The one owner of the display framework's process-wide objects (the resize manager, the
// widget cache). The application object starts it once its event managers exist and stops it
// before they go; the accessors keep their names and, after the stop, refuse to make an object
// again. Later UI singletons join its table.
#pragma once

#include <typeinfo>

#include "sdk/ObjectContext.h"

// The display framework's gate and objects.
NOVA::CObjectGate& DisplayGate();
// Asked by the objects' accessors.
bool DisplayContextMayCreate(const std::type_info& type);

// Where an object's accessor keeps it; `Make` for a class whose constructor is private.
template <class T, T* (*Make)() = &NOVA::MakeContextObject<T>>
using DisplaySlot = NOVA::TContextSlot<T, &DisplayContextMayCreate, Make>;

class CDisplayContext : public NOVA::CObjectContext {
public:
  CDisplayContext() : CObjectContext(DisplayGate()) {}
};
