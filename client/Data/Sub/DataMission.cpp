// The mission store: look-ups, the marks of progress notices and the continuous chain step.
#include "Data/Sub/DataMission.h"
#include "Data/DataContext.h"

#include <algorithm>

namespace {

// A count of 0 or below is caught before the division. The ratio has no upper limit: progress 3 of
// 2 gives 1.5 and ranks above a mission that is just complete.
float CompletionRatio(const MissionSysItem& m) {
  // Single precision, as the mission list is ordered: 1/3 and 2/6 rank alike.
  return m.nCount > 0 ? static_cast<float>(m.nMissionCurrProgress) / static_cast<float>(m.nCount) : 0.0f;
}

}  // namespace

// The ratio decides only between missions on the same side of the welfare split: a welfare mission
// at 0 of 5 still precedes a daily one at 4 of 5, which precedes a daily one at 1 of 2.
bool MissionCompletesBefore(const MissionSysItem& a, const MissionSysItem& b) {
  const bool aWelfare = a.nMissionType == E_MISSION_TYPE_WELFARE;
  const bool bWelfare = b.nMissionType == E_MISSION_TYPE_WELFARE;
  if (aWelfare != bWelfare) return aWelfare;
  return CompletionRatio(a) > CompletionRatio(b);
}

// Both pointers are dereferenced, so a list sorted with this must hold no null.
bool MissionChainsBefore(const MissionSysItem* a, const MissionSysItem* b) {
  return a->nChainScheduleIndex < b->nChainScheduleIndex;
}

// Assigns the whole item and puts the two kept values back, so a field added to the class is
// copied without a change here.
void MissionSysItem::copy(const MissionSysItem& other) {
  const bool canDoToday = bCanDoToday;
  const int32_t updateTime = nUpdateTime;
  *this = other;
  bCanDoToday = canDoToday;
  nUpdateTime = updateTime;
}

// Copies field by field, so a new configured field must be added here by hand. nMissionType and
// chReWardType also stay as the item has them.
void MissionSysItem::copyConfig(const MissionSysItem& other) {
  nMissionEnumType = other.nMissionEnumType;
  nCount = other.nCount;
  nRewardValue = other.nRewardValue;
  strTitle = other.strTitle;
  strDesc = other.strDesc;
  // A configuration without a reward keeps the reward texts the item already has.
  if (other.nRewardValue != 0 && !other.strRewardUnit.empty()) {
    strRewardDesc = other.strRewardDesc;
    strRewardUnit = other.strRewardUnit;
  }
  nItemID = other.nItemID;
  strTime = other.strTime;
  strGoto = other.strGoto;
  strGotoFuli = other.strGotoFuli;
  nSpecialID = other.nSpecialID;
  bPCShow = other.bPCShow;
  strPCGoto = other.strPCGoto;
}

DataMission* DataMission::GetInstancePtr() { return DataSlot<DataMission>::Get(); }

DataMission::~DataMission() = default;

void DataMission::reset() {
  // Replaces the list together with the friend entries, so pointers got earlier from
  // getMissionByID are no longer valid.
  m_rspMissionAllInfo = MissionAllInfo();
  m_vecProgressNotice.clear();
  m_stAskHelpSnapshot = MissionFriendEntry();
  m_stAssistSnapshot = MissionFriendEntry();
  m_stLastReward = MissionLastReward();
  m_stMissionStatus = MissionStatusBlock();
  m_nCurrentChallengeIndex = -1;
  m_nCurrentContinusIndex = -1;
  ChangeDailyMissionFee = kDefaultChangeFee;
  ChangeThreeDayMissionFee = kDefaultChangeFee;
  nNewBieValidDays = kDefaultNewBieValidDays;
  bFuliMissionPCShow = true;
  pcGoToWelfare.clear();
}

// The pointer leads into the vector and holds only until missions are added, removed or replaced.
// If an id occurs twice, the first one is found.
MissionSysItem* DataMission::getMissionByID(int id) {
  for (auto& mission : m_rspMissionAllInfo.m_stMissionUIInfo) {
    if (mission.nMissionID == id) return &mission;
  }
  return nullptr;
}

void DataMission::removeMissionsOfType(int type) {
  auto& missions = m_rspMissionAllInfo.m_stMissionUIInfo;
  // remove_if only moves the kept missions to the front; the erase then cuts off the leftover
  // tail.
  missions.erase(std::remove_if(missions.begin(), missions.end(),
                                [type](const MissionSysItem& m) { return m.nMissionType == type; }),
                 missions.end());
}

bool DataMission::setMissionState(int id, int state) {
  MissionSysItem* mission = getMissionByID(id);
  if (!mission) return false;
  mission->nMissionState = state;
  return true;
}

MissionSysItem* DataMission::getMissionConfig(int id) {
  auto& config = m_stMissionSysInfo.mapMissionSysInfo;
  // Uses find because operator[] would insert an empty mission for an unknown id.
  auto it = config.find(id);
  return it == config.end() ? nullptr : &it->second;
}

// Gives 0 when no continuous mission is shown. The order of the list does not matter: steps 1 and
// 2 with the second rewarded give 3, and a step 4 anywhere in the list wins over that.
int DataMission::getContinuousChainIndex() const {
  int index = 0;
  for (const auto& mission : m_rspMissionAllInfo.m_stMissionUIInfo) {
    if (mission.nMissionType != E_MISSION_TYPE_CONTINUOUS || !mission.bPCShow) continue;
    const int step = mission.nChainScheduleIndex;
    if (step <= index) continue;
    // A rewarded second step means the chain stands at its third.
    index = (step == 2 && mission.nMissionState == MissionSysItem::kStateRewardTaken) ? 3 : step;
  }
  return index;
}

const MissionFriendEntry* DataMission::getCurrentFriendMission() const {
  const MissionAllInfo& info = m_rspMissionAllInfo;
  const int index = info.nCurrMissionIdx;
  if (index < 0) return nullptr;
  if (info.bCurrFMType == 1) {
    // The announced number is capped at the array's size, so an index of 20 gives null even if the
    // number says 25. A number of 0 or below gives null for every index.
    const int count = std::min<int>(info.nAskHelpNum, MissionAllInfo::kMaxFriendEntries);
    return index < count ? &info.astAskHelpInfo[index] : nullptr;
  }
  if (info.bCurrFMType == 2) {
    const int count = std::min<int>(info.nAssistNum, MissionAllInfo::kMaxFriendEntries);
    return index < count ? &info.astAssistInfo[index] : nullptr;
  }
  return nullptr;
}

MissionProgressNotice* DataMission::findNotice(int id) {
  for (auto& notice : m_vecProgressNotice) {
    if (notice.nMissionID == id) return &notice;
  }
  return nullptr;
}

// Appending can move the vector's storage, so references and pointers to marks obtained earlier
// must not be used after this call.
MissionProgressNotice& DataMission::noticeOf(int id) {
  if (MissionProgressNotice* notice = findNotice(id)) return *notice;
  MissionProgressNotice fresh;
  fresh.nMissionID = id;
  m_vecProgressNotice.push_back(fresh);
  return m_vecProgressNotice.back();
}

// Meant for reading: the default record is shared, so a mark written to it would appear on every
// mission that has no marks yet. The mark methods go through noticeOf instead.
MissionProgressNotice& DataMission::getProgressNotice(int id) {
  MissionProgressNotice* notice = findNotice(id);
  return notice ? *notice : m_stDefaultNotice;
}

void DataMission::markHalfNotice(int id) { noticeOf(id).bHalfShown = true; }

void DataMission::markEightyNotice(int id) { noticeOf(id).bEightyShown = true; }

// Sets the two earlier marks as well, so that checkProgressNotice stays silent for a completed
// mission even if its progress is reported at a mark again.
void DataMission::markDoneNotice(int id) {
  MissionProgressNotice& notice = noticeOf(id);
  notice.bHalfShown = true;
  notice.bEightyShown = true;
  notice.bDoneShown = true;
}

// Tests and marks in one call, so call it only when the line will really be shown. The id need not
// belong to a current mission.
bool DataMission::checkDoneNotice(int id) {
  const MissionProgressNotice* notice = findNotice(id);
  if (notice && notice->bDoneShown) return false;
  markDoneNotice(id);
  return true;
}

bool DataMission::checkProgressNotice(int id, int progress) {
  const MissionSysItem* mission = getMissionByID(id);
  if (!mission) return false;
  // Marks rounded up; 64-bit so that a huge configured count cannot overflow.
  const int64_t count = mission->nCount;
  // A count of 5 gives the marks 3 and 4, and a count of 10 gives 5 and 8.
  const int64_t half = count / 2 + count % 2;
  const int64_t eighty = (count * 80) / 100 + ((count * 80) % 100 != 0 ? 1 : 0);
  // With a count of 0 or 1 both marks fall on the same number, and such a mission gets no progress
  // notice.
  if (half == eighty) return false;
  const MissionProgressNotice* notice = findNotice(id);
  // Only an exact hit counts: with a count of 10, progress going from 4 to 6 passes the half mark
  // without a notice. The marking call may move the vector, so the notice pointer is read only
  // before it.
  if (progress == half) {
    if (notice && notice->bHalfShown) return false;
    markHalfNotice(id);
    return true;
  }
  if (progress == eighty) {
    if (notice && notice->bEightyShown) return false;
    markEightyNotice(id);
    return true;
  }
  return false;
}
