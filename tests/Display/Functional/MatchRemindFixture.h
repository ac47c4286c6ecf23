// The match reminders' test bench: the display bench with the real data store, a settable clock
// for server time, the display services the reminders call recorded, and the game logic with one
// unit that holds the player's record of reminders and records what the game logic is sent
// ("type,id series/game"). The controller starts empty, with nothing of a parent.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/MatchDataManager.h"
#include "Display/Functional/MatchRemindController.h"
#include "Display/Logic/DisplayFixture.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "support/GameLogicStart.h"
#include "support/DisplayStandIns.h"
#include "support/SettableClock.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Logic/LogicUnit.h"

namespace matchremindtest {

class RecordsUnit : public LMFramework::CLogicUnit, public NLogic::IMatchRemindRecords {
public:
  void getMatchRemindInfo(std::map<std::string, std::string>* out) override { *out = pairs; }
  void saveMatchRemindInfo(int32_t series, int32_t game, uint32_t start, int32_t countdown,
                           const std::string& name) override {
    pairs[key(series, game, countdown)] = std::to_string(start) + "|" + name;
  }
  void removeMatchRemindInfo(int32_t series, int32_t game, int32_t countdown) override {
    pairs.erase(key(series, game, countdown));
  }
  // Consumes what the game logic is sent (false: handled).
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    requests->push_back(std::to_string(nType) + "," + std::to_string(nEventID) + " " +
                        (param ? std::to_string(param->nParam1) + "/" + std::to_string(param->nParam2) : "-"));
    return false;
  }
  static std::string key(int32_t series, int32_t game, int32_t countdown) {
    return std::to_string(series) + "|" + std::to_string(game) + "|" + std::to_string(countdown);
  }
  static inline std::map<std::string, std::string> pairs;
  static inline std::vector<std::string>* requests = nullptr;
};

class RecordsManager : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override { addUnit(new RecordsUnit(), NLogic::IMatchRemindRecords::kUnitName); }
};

constexpr int32_t kSeries = 7;
constexpr int32_t kGame = 5;

class MatchRemindFixture : public displaytest::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    RecordsUnit::pairs.clear();
    RecordsUnit::requests = &m_requests;
    ASSERT_NE(lmtest::StartGameLogicWith<RecordsManager>(), nullptr);
    LMMatchDataManager::getInstance()->setIsCanShowMatchRemind(true);
    controller()->reset();
  }
  void TearDown() override {
    controller()->reset();
    lmtest::StopGameLogic();
    m_data.Stop();
    DisplayFixture::TearDown();
  }
  static CMatchRemindController* controller() { return CMatchRemindController::getInstance(); }
  uint32_t now() const { return static_cast<uint32_t>(m_clock.WallMs() / 1000); }
  // Seconds of server time, each with its second of frames.
  void pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      m_clock.advance(1000);
      step(60);
    }
  }
  const TRemindInfo* entry(int32_t countdown) {
    for (const TRemindInfo& info : controller()->getReminds())
      if (info.nSeriesId == kSeries && info.nGameId == kGame && info.nJoinCountdownTime == countdown) return &info;
    return nullptr;
  }
  void add(uint32_t start, int32_t countdown, const std::string& name = "Cup") {
    controller()->addRemind(kSeries, kGame, start, countdown, name);
  }

  lmtest::ScopedClock m_clock;
  CDataContext m_data;
  lmtest::RecordingFakeUrlHandler m_commands;
  lmtest::RecordingCurrentScene m_currentScene;
  lmtest::RecordingLoadingAnimation m_loading;
  std::vector<std::string> m_requests;
};

}  // namespace matchremindtest
