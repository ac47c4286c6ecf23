// Turns the table's start buttons into ready or sit-down requests, and asks the server for the
// present beans when the local player runs short.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorInRoom : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorInRoom";
  static constexpr int kEvPressStartGame = 100246;
  static constexpr int kEvPressShareStartGame = 100247;
  static constexpr int kEvPressChangeTableStartGame = 100248;
  static constexpr int kEvHallNotifyEnterRoom = 100417;
  static constexpr int kEvPressCheckType = 100261;
  static constexpr int kEvShowTipsDialog = 100528;
  static constexpr int kMsgNoRule = 46;
  static constexpr int kPresentBeanMsgId = 15807;
  static constexpr int kPresentBeanTimeoutMs = 8000;

  void init() override;
  void registerEvents() override;

  // The present-bean check: report kind 1 without entries.
  static void reqPresentBean();
  // True when the local player's beans are below the store's trigger.
  static bool needsPresentBeans();
  // Before every start request: the round cleared, the seats reset (kept while the local
  // player is still seated), and the present-bean check when short of beans.
  static void resetForRestart();
  // The other seats marked gone, then a new sit-down request.
  static void sitDownAgain();

  bool getNoRule() const { return m_bNoRule; }

  void onPressStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressShareStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressChangeTableStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  void onHallNotifyEnterRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onCheckTypeShift(int nEventID, LMFramework::LMEventParam* pParam);

private:
  // Ready while seated, else sit down again.
  static void readyOrSitDown();

  bool m_bNoRule = true;
};

}  // namespace NLogic
