// The controllers' test bench: the display framework's bench (running scene, real buses, the UI
// event centre) with the game logic holding stand-ins of the lobby units the controllers ask
// (statistics, local records, retention), and clicks placed on widgets through the GL view
// whatever size the window has at the moment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Display/Logic/DisplayFixture.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Logic/LogicUnit.h"
#include "support/GameLogicStart.h"
#include "support/ViewInput.h"

namespace controllertest {

// Writes what the controllers ask of the lobby units into one log; records live in a map.
struct LobbyUnitsLog {
  std::vector<std::string> calls;
  std::map<std::string, int> records;  // "machine|section|key" or "user|section|key"
};

class StatisticUnit : public LMFramework::CLogicUnit, public NLogic::IClientStatistic {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    log->calls.push_back("statistic " + std::to_string(nModule) + " " + std::to_string(nAction));
  }
  static inline LobbyUnitsLog* log = nullptr;
};

class LocalRecordUnit : public LMFramework::CLogicUnit, public NLogic::ILocalRecordSettings {
public:
  int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue,
                        bool bMachineWide) override {
    auto it = log->records.find(keyOf(section, key, bMachineWide));
    return it == log->records.end() ? defaultValue : it->second;
  }
  void setLocalRecordInt(const std::string& section, const std::string& key, int value, bool bMachineWide) override {
    log->records[keyOf(section, key, bMachineWide)] = value;
  }
  static std::string keyOf(const std::string& section, const std::string& key, bool machine) {
    return std::string(machine ? "machine|" : "user|") + section + "|" + key;
  }
  static inline LobbyUnitsLog* log = nullptr;
};

class RetentionUnit : public LMFramework::CLogicUnit, public NLogic::IRetentionCloseRequest {
public:
  void onCloseRequest() override { log->calls.push_back("retention close"); }
  static inline LobbyUnitsLog* log = nullptr;
};

// Which stand-ins the lobby has.
struct LobbyUnitsPlan {
  bool statistic = true;
  bool records = true;
  bool retention = true;
};

class StandInManager : public LMFramework::CLogicUnitManagerBase {
public:
  explicit StandInManager(LobbyUnitsPlan plan) : m_plan(plan) {}
  void createUnits() override {
    if (m_plan.statistic) addUnit(new StatisticUnit(), NLogic::IClientStatistic::kUnitName);
    if (m_plan.records) addUnit(new LocalRecordUnit(), NLogic::ILocalRecordSettings::kUnitName);
    if (m_plan.retention) addUnit(new RetentionUnit(), NLogic::IRetentionCloseRequest::kUnitName);
  }

private:
  LobbyUnitsPlan m_plan;
};

class ControllerFixture : public displaytest::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    StatisticUnit::log = LocalRecordUnit::log = RetentionUnit::log = &units;
  }
  void TearDown() override {
    lmtest::StopGameLogic();
    DisplayFixture::TearDown();
  }
  // The game logic with the lobby's stand-ins current.
  void startLobby(LobbyUnitsPlan plan = LobbyUnitsPlan()) {
    ASSERT_NE(lmtest::StartGameLogic([plan](const std::string&) -> LMFramework::CLogicUnitManagerBase* {
                return new StandInManager(plan);
              }),
              nullptr);
  }
  // Window pixels of a design point, for the window's current size.
  cocos2d::CCPoint toWindow(const cocos2d::CCPoint& design) {
    const cocos2d::CCRect& port = view()->getViewPortRect();
    return cocos2d::CCPoint(design.x * view()->getScaleX() + port.origin.x,
                            view()->getFrameSize().height - port.origin.y - design.y * view()->getScaleY());
  }
  cocos2d::CCPoint centreOf(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize size = widget->getSize();
    return toWindow(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
  }
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(centreOf(widget), viewinput::NameOf(widget)));
    // Half a second: the next click is not taken for the second of a double click.
    step(30);
  }

  // Two clicks in one place within the double-click time.
  void doubleClickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = centreOf(widget);
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    step();
  }

  LobbyUnitsLog units;
};

}  // namespace controllertest
