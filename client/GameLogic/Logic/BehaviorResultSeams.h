// What the result units reach of behaviours built elsewhere, each a small interface that the
// behaviour implements under its unit name. A missing behaviour makes its step a no-op.
#pragma once

#include <cstdint>

namespace NLogic {

// The player information behaviour's cache of per-player records: game counters and beans.
class IPlayerInfoRecords {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  // One game more in the player's record (made when there is none yet): its game count, its win
  // count when bWin, and its score total by the game's score change (32-bit, wrapping).
  virtual void addGameResult(uint32_t uUin, int32_t nOffsetScore, bool bWin) = 0;
  // The cached bean count of that player, the record made when there is none yet.
  virtual void setBeanOf(uint32_t uUin, int64_t n64Bean) = 0;
  // Forgets the player's record (a player who left the table).
  virtual void removePlayer(uint32_t uUin) = 0;

protected:
  ~IPlayerInfoRecords() = default;
};

// The retention behaviour's check whether to show its tips.
class IRetentionTips {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRetention";
  virtual void checkRetentionTips(int nKind) = 0;

protected:
  ~IRetentionTips() = default;
};

}  // namespace NLogic
