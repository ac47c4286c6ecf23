// One player at the table: reset rules, anonymous masking and skill look-ups.
#include "Data/Sub/PlayerData.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"

namespace {

// Identities are hidden only while the game logic sits at a table of an anonymous match;
// a flag left over from the last match does not hide anything in the lobby.
bool IsAnonymousAtTable() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  // Tested first, so the match data is not consulted outside a game.
  if (!data->m_bIsLogicInGame) return false;
  return LMMatchDataManager::getInstance()->getIsAnonymousMatch();
}

// View chair 0 is the local player and -1 means no seat; neither counts as an opponent.
bool IsOpponentViewChair(int8_t viewChair) { return viewChair == 1 || viewChair == 2; }

// Trusteeship kinds that the server marks in the trust byte.
constexpr int8_t kTrustBits = 0x01 | 0x04 | 0x10;

}  // namespace

// Also runs at the end of every Reset, so a field cleared here is lost even when the player keeps
// the seat. Identity, wealth and seat fields must stay out of it.
void LMPlayerData::ResetStatusInPrivateRoom() {
  m_bLord = false;
  m_bShare = false;
  m_bCanMulti = false;
  m_bSuperMulti = false;
  m_n64Multi = 0;
  m_eMulti = 0;
  m_bRefusedMulti = false;
  m_cShareType = 0;
  m_nCantMultiReason = 0;
  m_cTrust = 0;
  m_cOrderType = 0;
  m_nRemainTime = 0;
  m_nSuperMultiValue = 0;
  m_vecActiveSkill.clear();
  m_bAlreadyGiveCards = false;
  m_nWinLimitKind = 0;
}

void LMPlayerData::onDealCardClear() {
  m_bShare = false;
  m_cOrderType = 0;
  m_nRemainTime = 0;
}

void LMPlayerData::Reset(bool keepSeat) {
  if (keepSeat) {
    m_nPlayerState = 2;
  } else {
    // Must be tested before the view chair is overwritten. A seat already at -1 passes too, so a
    // repeated Reset clears it again, while the local player stays at view chair 0.
    if (m_cViewChair != 0) {
      m_cViewChair = -1;
      m_uUin = 0;
      m_n64Bean = 0;
      m_n64Score = 0;
      m_szNickname.clear();
      m_nPlayerState = 0;
      m_nClientType = 0;
      m_iAvatarID = 0;
      m_iAvatarLevel = 0;
      m_iAvatarSkillNum = 0;
      std::fill(std::begin(m_aiSkillID), std::end(m_aiSkillID), 0);
      m_nLevel = 0;
      m_uExperience = 0;
      m_nIdentityValue = 0;
      m_iCompetitiveValue1 = 0;
      m_iCompetitiveValue2 = 0;
      m_iFightDuanID = 0;
      m_iFightDuanExtra = 0;
      m_iFightSeasonID = 0;
      m_iFightPoint = 0;
      m_iHeadFrameItemID = kDefaultHeadFrameItemID;
    }
    m_cChair = -1;
    m_shTableID = -1;
  }
  // A virtual call: a derived class's override runs here as well.
  ResetStatusInPrivateRoom();
  m_n64OffsetBean = 0;
  m_n64OffsetScore = 0;
}

std::string LMPlayerData::GetNickname() const {
  // Only opponents are masked, so the local player still sees his own nickname.
  if (IsOpponentViewChair(m_cViewChair) && IsAnonymousAtTable()) {
    return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kAnonymousNicknameStringID);
  }
  return m_szNickname;
}

std::string LMPlayerData::GetPlayerHeadUrl() const {
  if (IsOpponentViewChair(m_cViewChair) && IsAnonymousAtTable()) return std::string();
  return m_strHeadUrl;
}

// Unlike the nickname, this looks at no view chair: at an anonymous table the local player's
// avatar is replaced by the default too. The stored id is left alone and shows again afterwards.
int32_t LMPlayerData::GetAvatarID() const { return IsAnonymousAtTable() ? kDefaultAvatarID : m_iAvatarID; }

int32_t LMPlayerData::GetHeadFrameItemID() const {
  return IsAnonymousAtTable() ? kDefaultHeadFrameItemID : m_iHeadFrameItemID;
}

int32_t LMPlayerData::GetFightDuanID() const { return IsAnonymousAtTable() ? 0 : m_iFightDuanID; }

int32_t LMPlayerData::GetFightDuanExtra() const { return IsAnonymousAtTable() ? 0 : m_iFightDuanExtra; }

bool LMPlayerData::IsCanSeeHandCard() const { return m_cViewChair == 0 || m_bShare; }

// The mask is 0x15, so a trust byte of 0x04 counts as trusteeship while 0x02 alone does not.
bool LMPlayerData::isTrust() const { return (m_cTrust & kTrustBits) != 0; }

// Keeps the loops below inside m_aiSkillID whatever count was stored: 40 becomes 32 and -1 becomes
// 0.
int LMPlayerData::ValidSkillCount() const { return std::clamp<int32_t>(m_iAvatarSkillNum, 0, kMaxSkillNum); }

int32_t LMPlayerData::GetSkillID(int kind) const {
  const int count = ValidSkillCount();
  for (int i = 0; i < count; ++i) {
    // Integer division drops the last four digits, so id 120003 has kind 12.
    if (m_aiSkillID[i] / 10000 == kind) return m_aiSkillID[i];
  }
  return 0;
}

bool LMPlayerData::ChangeSkillID(int oldId, int newId) {
  bool changed = false;
  const int count = ValidSkillCount();
  for (int i = 0; i < count; ++i) {
    if (m_aiSkillID[i] == oldId) {
      m_aiSkillID[i] = newId;
      changed = true;
    }
  }
  return changed;
}
