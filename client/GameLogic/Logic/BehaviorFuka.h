// NLogic::CBehaviorFuka: the player's welfare cards, kept as batches (sequence number, count,
// validity) among the player's items. The item list, the player information and mail feed it;
// the panels ask it for the total and for the batch that runs out this year.
#pragma once

#include <cstdint>
#include <vector>

#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "framework/Logic/Behavior.h"

class ItemInfo;

namespace NLogic {

class CBehaviorFuka : public LMFramework::CBehavior, public IWelfareCardItems, public IWelfareCardCount {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorFuka";
  static constexpr uint32_t kFukaItemID = 33000000;
  // The player-information query bit of the welfare cards.
  static constexpr int64_t kFukaQueryFlag = 256;

  // The welfare cards become exactly the given batches (each with id, sequence number, count
  // and times); the number of batches given.
  int updateFukaItems(const std::vector<ItemInfo>& items) override;
  // One provisional batch (sequence 0) of that count, then the server is asked for the real
  // batches.
  void setFukaCount(int32_t count);
  int32_t getFukaTotalCount() const override;
  // The count of the first batch whose end falls in the current local year; 0 when none.
  int32_t getCurYearFukaCount() const;
  // That batch (owned by the item list), or null.
  ItemInfo* getCurYearFukaItem() const;
};

}  // namespace NLogic
