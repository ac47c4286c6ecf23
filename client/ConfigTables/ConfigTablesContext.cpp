// The configuration layer's context: the order its objects are made in.
#include "ConfigTables/ConfigTablesContext.h"

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"  // the manager is made here
#include "ConfigTables/ResTable/LMConfigMgr.h"

namespace {

const NOVA::ContextObject kObjects[] = {
    ConfigTablesSlot<ConfigManager>::Entry("ConfigManager"),
    ConfigTablesSlot<LMConfigMgr>::Entry("LMConfigMgr"),
};
}  // namespace

NOVA::CObjectGate& ConfigTablesGate() {
  // Never deleted: late callers come at exit.
  static NOVA::CObjectGate* gate =
      new NOVA::CObjectGate("configuration layer", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  return *gate;
}

bool ConfigTablesContextMayCreate(const std::type_info& type) { return ConfigTablesGate().MayCreate(type); }
