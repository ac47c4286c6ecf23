// What the table UI (and the lobby's record panel) asks of the ranked behaviour (the unit of the ranked rooms that talks to the
// fight service): the relive and the end of a ranked run. The behaviour implements it and the
// behaviour look-up finds it under the unit's name; without the unit the caller does nothing.
#pragma once

#include <cstdint>

namespace NLogic {

class ICompetitiveRequests {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCompetitive";
  // Asks for one more heart; the reply comes back as LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND.
  virtual void reqRelive(int32_t nReliveTimes, uint32_t unFirstRelive) = 0;
  // Ends the running fight (bForceEnd 1) with the reason: 0 run over, 2 ended by the player
  // after a win.
  virtual void onReqEndFight(int32_t bForceEnd, int32_t nEndReason) = 0;

protected:
  ~ICompetitiveRequests() = default;
};

// What the lobby's record panel asks of the same unit: the player's last ranked games, answered
// with LM_EV_LGE_RSP_UI_FIGHT_RECORD; returns the send result.
class IFightRecordRequests {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCompetitive";
  virtual int onReqFetchFightDuanRecord() = 0;

protected:
  ~IFightRecordRequests() = default;
};

}  // namespace NLogic
