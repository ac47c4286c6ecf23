// What the personal-information panels reach of the player-information, chat and welfare-card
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
  // The win list's medals (gold, silver, bronze), the match and global-match entries, the own
  // statistics the own seat's page shows, and whether the local player already liked or disliked.
  int32_t nWinListGold = 0, nWinListSilver = 0, nWinListBronze = 0;
  int32_t nMatchEntries = 0;
  int32_t nGlobalMatchEntries = 0;
  int64_t an64OwnStats[4] = {};
  uint8_t cVotedLike = 0, cVotedDislike = 0;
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

// The report request of the player-information behaviour: raises the table's report request
// (typed event 8, 100550) with the view chair as the parameter's second integer.
class IPlayerInfoComplain {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  virtual void showComplain(int nViewChair) = 0;

protected:
  ~IPlayerInfoComplain() = default;
};

// The chat behaviour's request to send a chat item (an interactive emoji is chat type 8) at a
// player.
class IChatRequests {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorChat";
  virtual void ReqSendChat(int nId, int nChatType, uint32_t uTargetUin) = 0;

protected:
  ~IChatRequests() = default;
};

// The welfare-card behaviour's total of the player's cards.
class IWelfareCardCount {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorFuka";
  virtual int32_t getFukaTotalCount() const = 0;

protected:
  ~IWelfareCardCount() = default;
};

}  // namespace NLogic
