// The one owner of the configuration layer's process-wide objects (the configuration-file
// manager, the record-table manager). Start makes them, Stop deletes them in reverse; their accessors keep their names
// and, after Stop, refuse to make an object again.
#pragma once

#include <typeinfo>

#include "sdk/ObjectContext.h"

// The configuration layer's gate and objects.
NOVA::CObjectGate& GameLogicBaseGate();
// Asked by the objects' accessors.
bool GameLogicBaseContextMayCreate(const std::type_info& type);

// Where an object's accessor keeps it.
template <class T>
using GameLogicBaseSlot = NOVA::TContextSlot<T, &GameLogicBaseContextMayCreate>;

class CGameLogicBaseContext : public NOVA::CObjectContext {
public:
  CGameLogicBaseContext() : CObjectContext(GameLogicBaseGate()) {}
};
