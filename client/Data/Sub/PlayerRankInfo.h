// One player of a rank list (friends' competitive ranks, win rounds, last week's ranks), as the
// rank server reports it; the rank panels and the scripts read it.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/ListViewDataBase.h"

class CPlayerRankInfo : public ListViewDataBase {
public:
  static constexpr int kDetailCount = 4;

  CPlayerRankInfo() = default;
  ~CPlayerRankInfo() override = default;
  // A copy is a fresh entry: not yet placed in a list, whatever the original's cell.
  CPlayerRankInfo(const CPlayerRankInfo& other);
  // Assignment copies everything, the list and view positions included.
  CPlayerRankInfo& operator=(const CPlayerRankInfo& other) = default;
  // Moving keeps the whole entry, so that a list that grows or sorts its entries does not lose
  // their positions.
  CPlayerRankInfo(CPlayerRankInfo&& other) noexcept = default;
  CPlayerRankInfo& operator=(CPlayerRankInfo&& other) noexcept = default;

  // Copies the player's fields of other and keeps this entry's list and view positions.
  void copyRankInfo(const CPlayerRankInfo& other);

  // The rank ordering of the lists: a goes before b when it has the higher score; equal
  // scores are not ordered against each other.
  static bool rankBefore(const CPlayerRankInfo& a, const CPlayerRankInfo& b) {
    return a.dwCompetitionScore > b.dwCompetitionScore;
  }

  // Account number; 0 marks an empty entry.
  uint32_t dwUin = 0;
  int16_t nPlayerLvl = 0;
  int16_t nSuperLvl = 0;
  int32_t iAvatarID = 0;
  int16_t nAvatarLvl = 0;
  int32_t iPetID = 0;
  // Rank number as the server gave it; -1 while unset.
  int32_t nIndex = -1;
  // The score the lists are ordered by.
  uint32_t dwCompetitionScore = 0;
  // A heart was already sent to this player.
  bool bSentHeart = false;
  // Messenger membership shown with the entry: 0 none, 1 member, 2 super member.
  int32_t nPingoVip = 0;
  int8_t chGameVip = 0;
  int8_t chGameYearVip = 0;
  int8_t chGameSuperVip = 0;
  int8_t chGameVipLvl = 0;
  // The server entry's raw membership flags, from which nPingoVip is derived.
  int32_t dwVipFlags = 0;
  std::string strFaceUrl;
  std::string strNickName;
  std::string strOpenid;
  // Further values of the server's rank entry, in its order: the head-frame item id, a detail
  // value, the league id and the star count.
  int32_t aiDetail[kDetailCount] = {};
};
