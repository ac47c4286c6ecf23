// The ranked tables' statistics unit and ranked unit as the table's panels reach them, noting
// each request: "stat <type> <sub>", "relive <times> <first>", "end <force> <reason>" and
// "enrol <scene> <type>".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "framework/Logic/LogicUnit.h"

namespace rankedunits {

class RankedUnits : public LMFramework::CLogicUnit,
                    public NLogic::IClientStatistic,
                    public NLogic::ICompetitiveRequests,
                    public NLogic::IRankedFightEnrol {
public:
  explicit RankedUnits(std::vector<std::string>* heard) : m_heard(heard) {}
  void oWrenClientStatistic(int nType, int nSubType) override { note("stat", nType, nSubType); }
  void reqRelive(int32_t nTimes, uint32_t unFirst) override { note("relive", nTimes, static_cast<int64_t>(unFirst)); }
  void onReqEndFight(int32_t bForceEnd, int32_t nReason) override { note("end", bForceEnd, nReason); }
  void onReqEnrollFight(uint32_t unSceneId, int nEnrollType) override {
    note("enrol", static_cast<int64_t>(unSceneId), nEnrollType);
  }

private:
  void note(const char* what, int64_t a, int64_t b) {
    m_heard->push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
  }
  std::vector<std::string>* m_heard;
};

}  // namespace rankedunits
