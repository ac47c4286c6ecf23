// Saving a player-configuration section: the server-access behaviour's cache first, then the
// local event that stores the section on the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/Logic/PlayerConfigSave.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Logic/Behavior.h"

namespace {

// Both recorders write here, so one list shows the order between cache and event. It points at a
// local of the test and must be set before either recorder is called.
std::vector<std::string>* gLog = nullptr;

class RecordingServerAccess : public LMFramework::CBehavior, public NLogic::IPlayerConfigSaver {
public:
  void savePlayerConfigModule(int type) override { gLog->push_back("cache " + std::to_string(type)); }
};

class SaveEventRecorder : public IEventHandler {
public:
  SaveEventRecorder() { subscribeEvent(NLogic::kEvSavePlayerConfigModule, this, &SaveEventRecorder::onSave); }
  void onSave(int id, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    // A parameter of another type is logged as "none", which makes the comparison fail instead of
    // crashing.
    gLog->push_back("event " + std::to_string(id) + " " + (base ? std::to_string(base->nParam1) : "none"));
  }
};

TEST(PlayerConfigSave, TheCacheIsWrittenBeforeTheServerIsAskedAndAMissingCacheSkipsOnlyItsStep) {
  std::vector<std::string> log;
  gLog = &log;
  SaveEventRecorder recorder;

  // With no unit to be found the cache step drops out, and the event still goes out with the
  // section type as its first parameter.
  NLogic::savePlayerConfigModule(7);  // no component, no server-access unit
  EXPECT_EQ(log, (std::vector<std::string>{"event 100176 7"}));

  log.clear();
  novatest::ScopedUnitComponent component;
  RecordingServerAccess access;
  // Registered under the interface's unit name, which is how the saving code finds the cache.
  component.add(NLogic::IPlayerConfigSaver::kUnitName, &access);
  NLogic::savePlayerConfigModule(7);
  EXPECT_EQ(log, (std::vector<std::string>{"cache 7", "event 100176 7"}));

  gLog = nullptr;
}

}  // namespace
