// What the personal-information panel reaches of the player-information and welfare-card
// behaviours: each a small interface the behaviour implements under its unit name. A missing
// behaviour makes its step a no-op.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NLogic {

// One player's information as the player-information behaviour keeps it, by user number.
struct PlayerInfoRecord {
  int16_t shPlayerLevel = 0;
  int32_t nGameCount = 0;
  int32_t nWinCount = 0;
  int32_t nAvatarID = 0;
  int16_t shAvatarLevel = 0;
  int32_t nRankedGold = 0, nRankedSilver = 0, nRankedBronze = 0;
  int32_t nHighScore = 0;
  uint16_t usBestWinStreak = 0;
  int32_t nGold = 0, nSilver = 0, nBronze = 0;
  uint32_t uUin = 0;
  int64_t n64Bean = 0;
  std::string strHeadUrl;
  std::string strNickname;
  int32_t nPingoVip = 0;
  int16_t shSuperLevel = 0;
  std::string strLevelText;
  int32_t nVipFlags = 0;
  int32_t nHeadFrameItemID = 0;
  int32_t nLikes = 0, nDislikes = 0;
  uint8_t cComplete = 0;
  int32_t nQueryArg1 = 0, nQueryArg2 = 0;
  uint16_t usRequestMark = 0;
  uint8_t cReady = 0;  // 1 once a reply for this user number arrived
  int32_t nFightDuanID = 0, nFightStar = 0;
};

class IPlayerInfoQueries {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  // The record of that player, made empty when there is none yet.
  virtual PlayerInfoRecord& getPlayerInfo(uint32_t uUin) = 0;
  // The record when the behaviour holds one; null otherwise.
  virtual const PlayerInfoRecord* findPlayerInfo(uint32_t uUin) const = 0;
  virtual void QueryPlayerInfo(uint32_t uUin, int32_t nArg1, int32_t nArg2, int nFlag) = 0;
  // A table message of that type with its bytes.
  virtual void sendTableMessage(int nType, const std::vector<uint8_t>& bytes) = 0;
  // Clears the request mark of every record.
  virtual void clearRequestMarks() = 0;

protected:
  ~IPlayerInfoQueries() = default;
};

class IWelfareCardCount {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorWelfareCard";
  virtual int64_t getFukaTotalCount() = 0;

protected:
  ~IWelfareCardCount() = default;
};

}  // namespace NLogic
