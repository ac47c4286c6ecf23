// The rank list's entries and the overtaking update.
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/DataContext.h"

#include <algorithm>

#include "sdk/Log/LMLog.h"

// Keeps the rank list in a vector ordered by CPlayerRankInfo::rankBefore, next to a map that
// remembers which ranks were already saved. Saving fills both, while look-ups and updates work on
// the vector alone, so the map's copies keep the values first received. A higher score re-sorts
// the vector and then corrects the rank numbers between the old and the new position.
PlayerInfoManager* PlayerInfoManager::GetInstancePtr() { return DataSlot<PlayerInfoManager>::Get(); }

CPlayerRankInfo& PlayerInfoManager::Empty() {
  // Callers must not change it, but a careless one must not spoil the next answer either.
  m_emptyEntry = CPlayerRankInfo();
  return m_emptyEntry;
}

// The first entry saved for a rank wins; a second one with the same nIndex is ignored and answers
// 0.
int PlayerInfoManager::SavePlayerRankInfoFromSever(const CPlayerRankInfo& entry) {
  if (m_mapSavedRanks.count(entry.nIndex)) return 0;
  m_vecAllRankPlayerInfo.push_back(entry);
  m_mapSavedRanks.emplace(entry.nIndex, entry);
  std::sort(m_vecAllRankPlayerInfo.begin(), m_vecAllRankPlayerInfo.end(), CPlayerRankInfo::rankBefore);
  return 1;
}

// The reference points into the vector or to the shared empty entry. A later save, sort or reset
// can move or remove what it refers to, so it should not be held across such calls.
CPlayerRankInfo& PlayerInfoManager::GetPlayerRankInfoByIndex(int32_t rank) {
  for (CPlayerRankInfo& entry : m_vecAllRankPlayerInfo) {
    if (entry.dwUin != 0 && entry.nIndex == rank) return entry;
  }
  return Empty();
}

CPlayerRankInfo& PlayerInfoManager::GetPlayerRankInfoByUin(uint32_t uin) {
  if (uin == 0) return Empty();
  for (CPlayerRankInfo& entry : m_vecAllRankPlayerInfo) {
    if (entry.dwUin == uin) return entry;
  }
  return Empty();
}

// Returns the position in the vector, not the rank: in a list starting at rank 11, the first
// player gives 0.
int32_t PlayerInfoManager::GetIndexByUin(uint32_t uin) const {
  for (size_t i = 0; i < m_vecAllRankPlayerInfo.size(); ++i) {
    const CPlayerRankInfo& entry = m_vecAllRankPlayerInfo[i];
    if (entry.dwUin != 0 && entry.dwUin == uin) return static_cast<int32_t>(i);
  }
  return -1;
}

void PlayerInfoManager::LogEntries(const char* phase) const {
  for (const CPlayerRankInfo& entry : m_vecAllRankPlayerInfo) {
    LM_LOG(NOVA::LOG_INFO, "GAME",
           "dantemor----%s----->PlayerInfoManager:UpdateCompetitionScore:playerInfo.dwUin=%u,playerInfo.nIndex = "
           "%d,playerInfo.dwCompetitionScore = %u",
           phase, entry.dwUin, entry.nIndex, entry.dwCompetitionScore);
  }
}

int32_t PlayerInfoManager::UpdateCompetitionScore(uint32_t uin, uint32_t score) {
  const int32_t oldIndex = GetIndexByUin(uin);
  LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor:UpdateCompetitionScore::m_vecAllRankPlayerInfo.size = %d",
         static_cast<int>(m_vecAllRankPlayerInfo.size()));
  LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor:UpdateCompetitionScore::nOldIndex = %d", oldIndex);
  if (score == 0 || oldIndex < 0 || m_vecAllRankPlayerInfo.empty()) return 0;

  for (size_t i = 0; i <= static_cast<size_t>(oldIndex); ++i) {
    const CPlayerRankInfo& entry = m_vecAllRankPlayerInfo[i];
    LM_LOG(NOVA::LOG_INFO, "GAME",
           "dantemor----old----->PlayerInfoManager:UpdateCompetitionScore:playerInfo.dwUin=%u,playerInfo.nIndex = "
           "%d,playerInfo.dwCompetitionScore = %u",
           entry.dwUin, entry.nIndex, entry.dwCompetitionScore);
  }
  CPlayerRankInfo& own = m_vecAllRankPlayerInfo[static_cast<size_t>(oldIndex)];
  // Scores only rise; an equal or lower one leaves the list untouched.
  if (own.dwCompetitionScore >= score) return 0;
  own.dwCompetitionScore = score;

  std::sort(m_vecAllRankPlayerInfo.begin(), m_vecAllRankPlayerInfo.end(), CPlayerRankInfo::rankBefore);
  // After the sort the reference taken above names a slot that may hold another player, so the
  // account is searched again.
  const int32_t newIndex = GetIndexByUin(uin);
  LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor:UpdateCompetitionScore::nNewIndex = %d", newIndex);
  LogEntries("new");
  // Positive means moved up. With ranks 11, 12, 13 and the last player sorted to the top, old
  // position 2 and new position 0 give 2.
  const int32_t change = oldIndex - newIndex;
  LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor:UpdateCompetitionScore::nChangeIndex = %d", change);
  if (change > 0) {
    CPlayerRankInfo& moved = m_vecAllRankPlayerInfo[static_cast<size_t>(newIndex)];
    // Continuing that example, the mover's 13 becomes 11, and the loop below turns the overtaken
    // 11 and 12 into 12 and 13. Entries outside that span keep their ranks.
    moved.nIndex -= change;
    LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor:UpdateCompetitionScore::playerInfo.nIndex = %d", moved.nIndex);
    for (int32_t i = newIndex + 1; i <= oldIndex; ++i) m_vecAllRankPlayerInfo[static_cast<size_t>(i)].nIndex += 1;
    m_bIsSurpass = true;
  }
  return change;
}

// Numbers the entries consecutively from the first one's rank: 5, 7, 9 becomes 5, 6, 7. The
// saved-rank map is not renumbered.
void PlayerInfoManager::UpdateIndex() {
  if (m_vecAllRankPlayerInfo.empty()) return;
  const int32_t first = m_vecAllRankPlayerInfo.front().nIndex;
  for (size_t i = 0; i < m_vecAllRankPlayerInfo.size(); ++i)
    m_vecAllRankPlayerInfo[i].nIndex = first + static_cast<int32_t>(i);
}

void PlayerInfoManager::resetRankPlayerInfo() {
  // Both containers go together: ranks left in the map would make the next list's entries be
  // refused as duplicates.
  m_mapSavedRanks.clear();
  m_vecAllRankPlayerInfo.clear();
  LM_LOG(NOVA::LOG_INFO, "GAME", "dantemor---->PlayerInfoManager:resetRankPlayerInfo");
}

void PlayerInfoManager::updateRankPlayerAvatarInfo(uint32_t uin, int32_t avatarID, int16_t avatarLevel) {
  // Account 0 marks an empty entry: it is nobody's to update.
  if (uin == 0) return;
  for (CPlayerRankInfo& entry : m_vecAllRankPlayerInfo) {
    if (entry.dwUin != uin) continue;
    entry.iAvatarID = avatarID;
    entry.nAvatarLvl = avatarLevel;
    return;
  }
}

void PlayerInfoManager::updateRankPlayerAvatarLvl(uint32_t uin, int32_t avatarID, int16_t avatarLevel) {
  if (uin == 0) return;
  for (CPlayerRankInfo& entry : m_vecAllRankPlayerInfo) {
    if (entry.dwUin != uin) continue;
    // The level belongs to one avatar, so it is dropped when the entry shows a different one.
    if (entry.iAvatarID == avatarID) entry.nAvatarLvl = avatarLevel;
    return;
  }
}
