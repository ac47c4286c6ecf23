// Takes the local player's dealt cards into the card model, readies the seats for the round and
// reports the end of the dealing section once the table has shown the deal.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorDeal : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorDeal";
  static constexpr int kMsgDeal = 1;
  static constexpr int kMsgShare = 9;
  static constexpr int kMsgGameStart = 101;
  static constexpr int kMsgSectionEnd = 1002;
  static constexpr int kEvDealCard = 100064;
  static constexpr int kEvDealAnimEnd = 100276;
  static constexpr int kDealtCards = 17;

  void registerEvents() override;
  // The start of every deal: an empty table and every seat playing.
  virtual void onDealClear();

  void onDealCardRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onDealAnimEnd(int nEventID, LMFramework::LMEventParam* pParam);
  void onGameStart(int nEventID, LMFramework::LMEventParam* pParam);
};

// The two-wild tables: their first wild announcement clears the table instead.
class CBehaviorDealWildEx : public CBehaviorDeal {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorDealWildEx";
  void onDealClear() override {}
};

}  // namespace NLogic
