// The one owner of the Data layer's process-wide stores (the data manager, the server clock,
// the item, shop, mission and welfare stores ...). Start makes them in a fixed order, Stop
// deletes them in reverse; their accessors keep their names and, after Stop, refuse to make a
// store again.
#pragma once

#include <typeinfo>

#include "sdk/ObjectContext.h"

// The Data layer's gate and stores.
NOVA::CObjectGate& DataGate();
// Asked by the stores' accessors.
bool DataContextMayCreate(const std::type_info& type);

// Where a store's accessor keeps it.
template <class T>
using DataSlot = NOVA::TContextSlot<T, &DataContextMayCreate>;

class CDataContext : public NOVA::CObjectContext {
public:
  CDataContext() : CObjectContext(DataGate()) {}
};
