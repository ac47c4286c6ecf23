// The game logic as the toolkit meets it: the game-logic component with a unit manager holding
// a recording statistics unit and the configuration unit's number units, registered as the
// running client registers them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Download/Source/ILMDownloadManager.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "platform/ComponentManager.h"
#include "support/GameLogicStart.h"

namespace toolkittest {

class NoDownloads : public lm_common::Component_impl<ILMDownloadManager, NoDownloads> {
public:
  void Initialize() override {}
  void SetCallbacks(UnpackedCallback, ProgressCallback, DownloadedCallback) override {}
  bool Download(DownloadRequest) override { return false; }
  void ObtainResource(const char*, ResourceRequester*) override {}
};

class StatisticUnit : public LMFramework::CLogicUnit, public NLogic::IClientStatistic {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    reports.push_back(std::to_string(nModule) + "," + std::to_string(nAction));
  }
  static inline std::vector<std::string> reports;
};

class NumbersUnit : public LMFramework::CLogicUnit, public NLogic::IChineseNumbers {
public:
  std::string getChineseNumer(int nNumber) override {
    auto it = units.find(nNumber);
    return it == units.end() ? std::string() : it->second;
  }
  static inline std::map<int, std::string> units;
};

class ToolkitUnits : public LMFramework::CLogicUnitManagerBase {
public:
  using CLogicUnitManagerBase::addUnit;
  void createUnits() override {
    addUnit(new StatisticUnit(), NLogic::IClientStatistic::kUnitName);
    addUnit(new NumbersUnit(), NLogic::IChineseNumbers::kUnitName);
    if (moreUnits) moreUnits(*this);
  }
  // Further units a test adds (cleared with the logic).
  static inline std::function<void(ToolkitUnits&)> moreUnits;
};

// Starts the component with the units; its destructor takes everything down again.
class ScopedLogic {
public:
  ScopedLogic() {
    StatisticUnit::reports.clear();
    NLogic::CGameLogicComponent::SetDownloadManagerMaker([] { return new NoDownloads(); });
    lm_common::ComponentManager::GetInstance()->GenComponent("LMDownloadManager")->setId("lm_download");
    lmtest::StartGameLogicWith<ToolkitUnits>();
  }
  ~ScopedLogic() {
    lmtest::StopGameLogic();
    NLogic::CGameLogicComponent::SetDownloadManagerMaker(nullptr);
    ToolkitUnits::moreUnits = nullptr;
  }
};

}  // namespace toolkittest
