// The entries of the rank list the lobby shows, with the state of its panel, and the score
// update that moves the player past the entries he now outscores.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Data/Sub/PlayerRankInfo.h"

class PlayerInfoManager {
public:
  static PlayerInfoManager* GetInstancePtr();

  // Stores an entry of a server page; a rank number already stored is ignored.
  int SavePlayerRankInfoFromSever(const CPlayerRankInfo& entry);
  // Look-ups answer the empty entry (uin 0, rank -1) when nothing matches; do not keep it.
  CPlayerRankInfo& GetPlayerRankInfoByIndex(int32_t rank);
  CPlayerRankInfo& GetPlayerRankInfoByUin(uint32_t uin);
  // Position of the account's entry; -1 when absent.
  int32_t GetIndexByUin(uint32_t uin) const;
  // Raises the account's score; returns the places it moved up (0 when it did not move).
  int32_t UpdateCompetitionScore(uint32_t uin, uint32_t score);
  // Renumbers the entries from the first entry's rank on.
  void UpdateIndex();
  void resetRankPlayerInfo();
  int32_t GetAllRankPlayerInfoSize() const { return static_cast<int32_t>(m_mapSavedRanks.size()); }
  void updateRankPlayerAvatarInfo(uint32_t uin, int32_t avatarID, int16_t avatarLevel);
  void updateRankPlayerAvatarLvl(uint32_t uin, int32_t avatarID, int16_t avatarLevel);
  void setIsSurpass(bool surpass) { m_bIsSurpass = surpass; }
  bool getIsSurpass() const { return m_bIsSurpass; }
  void SetCurrentSelectedIndex(int32_t index) { m_nCurrentSelectedIndex = index; }
  int32_t GetCurrentSelectedIndex() const { return m_nCurrentSelectedIndex; }
  void SetCurrentSelectSource(int32_t source) { m_nCurrentSelectSource = source; }
  int32_t GetCurrentSelectSource() const { return m_nCurrentSelectSource; }

  // Ordered by descending score.
  std::vector<CPlayerRankInfo> m_vecAllRankPlayerInfo;
  bool m_bNeedReqCompetitiveRankData = false;
  int32_t m_nAllFriendCount = 0;
  uint32_t m_lastRspUin = 0;

private:
  CPlayerRankInfo& Empty();
  void LogEntries(const char* phase) const;

  CPlayerRankInfo m_emptyEntry;
  std::map<int32_t, CPlayerRankInfo> m_mapSavedRanks;
  int32_t m_nCurrentSelectedIndex = -1;
  bool m_bIsSurpass = false;
  int32_t m_nCurrentSelectSource = 0;
};
