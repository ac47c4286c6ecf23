// One player at the table as the client knows him: identity, wealth, level, avatar and skills,
// and the state of the round in progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One skill that is active in the round.
class LMActiveSkillData {
public:
  int32_t m_nSkillID = 0;
  int32_t m_nLevel = 0;
  std::vector<int32_t> m_vecParam;
};

class LMPlayerData {
public:
  static constexpr int kMaxSkillNum = 32;
  static constexpr int32_t kDefaultAvatarID = 10000000;
  static constexpr int32_t kDefaultHeadFrameItemID = 32010000;
  // Outer-game string shown instead of an opponent's nickname in anonymous matches.
  static constexpr uint32_t kAnonymousNicknameStringID = 469;

  LMPlayerData() = default;
  virtual ~LMPlayerData() = default;
  LMPlayerData(const LMPlayerData&) = default;
  LMPlayerData& operator=(const LMPlayerData&) = default;

  // Clears the round state; the data store calls it on every seat when a private room restarts.
  virtual void ResetStatusInPrivateRoom();
  // Called at each deal.
  virtual void onDealCardClear();

  // Between games. keepSeat: the player stays seated (state 2). Otherwise an opponent's identity
  // is cleared, while the local player (view chair 0) keeps his; both leave the chair.
  void Reset(bool keepSeat);

  uint32_t GetPlayerUin() const { return m_uUin; }
  // The getters below hide identities while an anonymous match is played at the table.
  std::string GetNickname() const;
  void SetNickname(const std::string& nickname) { m_szNickname = nickname; }
  std::string GetPlayerHeadUrl() const;
  void SetPlayerHeadUrl(const std::string& url) { m_strHeadUrl = url; }
  int32_t GetAvatarID() const;
  void SetAvatarID(int32_t avatarID) { m_iAvatarID = avatarID; }
  int32_t GetHeadFrameItemID() const;
  void SetHeadFrameItemID(int32_t itemID) { m_iHeadFrameItemID = itemID; }
  int32_t GetFightDuanID() const;
  int32_t GetFightDuanExtra() const;

  bool IsCanSeeHandCard() const;
  bool isTrust() const;
  // The first valid skill id whose kind (id / 10000) is `kind`; 0 when none.
  int32_t GetSkillID(int kind) const;
  // Replaces every valid occurrence of oldId; true when at least one was replaced.
  bool ChangeSkillID(int oldId, int newId);

  int8_t m_cChair = -1;
  int32_t m_iPlayerID = 0;
  int16_t m_shTableID = 0;
  int16_t m_shPunishType = 0;
  int8_t m_cSex = 0;
  int8_t m_cViewChair = -1;
  uint32_t m_uUin = 0;
  std::string m_strReserved;
  int32_t m_nPlayerState = 0;
  int64_t m_n64Bean = 0;
  int64_t m_n64OffsetBean = 0;
  int64_t m_n64Score = 0;
  int64_t m_n64OffsetScore = 0;
  int64_t m_n64Diamond = 0;
  int32_t m_nLevel = 0;
  int32_t m_uExperience = 0;
  int32_t m_nPingoVip = 0;
  // The first bytes of the login's identity extra (at most 4), kept for the own player.
  unsigned char m_acLoginExtra[4] = {};
  int8_t m_chGameVip = 0;
  int8_t m_chSuperGameVip = 0;
  int8_t m_chYearGameVip = 0;
  int8_t m_chGameVipLvl = 0;
  int32_t m_nOldLevel = 0;
  int32_t m_uOldExperience = 0;
  int32_t m_nChanllengeTicket = 0;
  int32_t m_nContinueWinCount = 0;
  int32_t m_nClientType = 0;
  int32_t m_nAccountType = 0;
  int32_t m_iAvatarLevel = 0;
  int32_t m_iAvatarSkillNum = 0;
  int32_t m_aiSkillID[kMaxSkillNum] = {};
  bool m_bLord = false;
  bool m_bShare = false;
  bool m_bCanMulti = false;
  int32_t m_nCantMultiReason = 0;
  int32_t m_eMulti = 0;
  // The seat refused to double, as a reconnection's replay reports it: its m_eMulti is 1 then,
  // as it is while the seat still decides.
  bool m_bRefusedMulti = false;
  int8_t m_cShareType = 0;
  int64_t m_n64Multi = 0;
  int8_t m_cTrust = 0;
  // A per-section value of the seat, cleared when a section starts.
  int32_t m_nSectionValue = 0;
  int8_t m_cOrderType = 0;
  // Seconds left of the seat's turn when a reconnection resumed it; 0 otherwise.
  int32_t m_nRemainTime = 0;
  bool m_bSuperMulti = false;
  uint32_t m_nSuperMultiValue = 0;
  int32_t m_nExpAddition = 0;
  int32_t m_nCurLevelLowExp = 0;
  int32_t m_nCurLevelHighExp = 0;
  bool m_bAlreadyGiveCards = false;
  // Cleared with the identity.
  int32_t m_nIdentityValue = 0;
  std::string m_strWinLimitTips;
  // Why the winnings were capped (follows the tip; cleared with the round state).
  int32_t m_nWinLimitKind = 0;
  std::vector<LMActiveSkillData> m_vecActiveSkill;
  int32_t m_iCompetitiveValue1 = -1;
  int32_t m_iCompetitiveValue2 = -1;
  std::string m_szNickname;
  int32_t m_iAvatarID = kDefaultAvatarID;
  int32_t m_iHeadFrameItemID = kDefaultHeadFrameItemID;
  std::string m_strHeadUrl;
  int32_t m_iFightDuanID = -1;
  int32_t m_iFightDuanExtra = -1;
  // The ranked season and the points of the tier of the own standing, as the fight and the
  // personal-information services report them.
  int32_t m_iFightSeasonID = 0;
  int32_t m_iFightPoint = 0;

private:
  // Number of skill ids that may be read: the stored count bounded by the array.
  int ValidSkillCount() const;
};
