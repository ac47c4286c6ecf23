// One player of a rank list: copying with and without the list positions.
#include "Data/Sub/PlayerRankInfo.h"

// The base part is default-constructed, not copied from the other entry. A field added to the
// class must also be added to copyRankInfo, or copies made here keep its initial value, while the
// defaulted assignment and moves pick it up on their own.
CPlayerRankInfo::CPlayerRankInfo(const CPlayerRankInfo& other) : ListViewDataBase() { copyRankInfo(other); }

void CPlayerRankInfo::copyRankInfo(const CPlayerRankInfo& other) {
  // Copying an entry onto itself changes nothing.
  if (this == &other) return;
  dwUin = other.dwUin;
  nPlayerLvl = other.nPlayerLvl;
  nSuperLvl = other.nSuperLvl;
  iAvatarID = other.iAvatarID;
  nAvatarLvl = other.nAvatarLvl;
  iPetID = other.iPetID;
  nIndex = other.nIndex;
  dwCompetitionScore = other.dwCompetitionScore;
  bSentHeart = other.bSentHeart;
  nPingoVip = other.nPingoVip;
  chGameVip = other.chGameVip;
  chGameYearVip = other.chGameYearVip;
  chGameSuperVip = other.chGameSuperVip;
  chGameVipLvl = other.chGameVipLvl;
  dwVipFlags = other.dwVipFlags;
  strFaceUrl = other.strFaceUrl;
  strNickName = other.strNickName;
  strOpenid = other.strOpenid;
  for (int i = 0; i < kDetailCount; ++i) aiDetail[i] = other.aiDetail[i];
}
