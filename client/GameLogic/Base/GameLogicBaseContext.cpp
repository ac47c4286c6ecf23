// The configuration layer's context: the order its objects are made in.
#include "GameLogic/Base/GameLogicBaseContext.h"

#include "GameLogic/Base/Config/ConfigManager.h"
#include "GameLogic/Base/Config/LMConfigDataBase.h"  // the manager is made here
#include "GameLogic/Base/ResTable/LMConfigMgr.h"

namespace {

const NOVA::ContextObject kObjects[] = {
    GameLogicBaseSlot<ConfigManager>::Entry("ConfigManager"),
    GameLogicBaseSlot<LMConfigMgr>::Entry("LMConfigMgr"),
};
}  // namespace

NOVA::CObjectGate& GameLogicBaseGate() {
  // Never deleted: late callers come at exit.
  static NOVA::CObjectGate* gate =
      new NOVA::CObjectGate("configuration layer", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  return *gate;
}

bool GameLogicBaseContextMayCreate(const std::type_info& type) { return GameLogicBaseGate().MayCreate(type); }
