// The one owner of the configuration layer's process-wide objects (the configuration-file
// manager, the record-table manager). Start makes them, Stop deletes them in reverse; their accessors keep their names
// and, after Stop, refuse to make an object again.
#pragma once

#include <typeinfo>

#include "sdk/ObjectContext.h"

// The configuration layer's gate and objects.
NOVA::CObjectGate& ConfigTablesGate();
// Asked by the objects' accessors.
bool ConfigTablesContextMayCreate(const std::type_info& type);

// Where an object's accessor keeps it.
template <class T>
using ConfigTablesSlot = NOVA::TContextSlot<T, &ConfigTablesContextMayCreate>;

class CConfigTablesContext : public NOVA::CObjectContext {
public:
  CConfigTablesContext() : CObjectContext(ConfigTablesGate()) {}
};
