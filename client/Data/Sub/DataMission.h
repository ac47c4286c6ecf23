// The lobby's mission system: the player's missions as the mission server last sent them,
// the mission configuration, the marks of progress notices already shown, and the fees and
// windows of the mission panel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Mission kinds.
enum E_MISSION_TYPE {
  E_MISSION_TYPE_DAILY = 11,
  E_MISSION_TYPE_CHALLENGE = 12,
  E_MISSION_TYPE_CONTINUOUS = 13,
  E_MISSION_TYPE_WELFARE = 20,
  E_MISSION_TYPE_WEEKLY = 36,
};

// One mission.
class MissionSysItem {
public:
  // A mission whose reward was taken.
  static constexpr int32_t kStateRewardTaken = 4;

  // Back to the values of a new item.
  void reset() { *this = MissionSysItem(); }
  // Takes everything of `other` but whether the mission can be done today and its update time.
  void copy(const MissionSysItem& other);
  // Takes the configured part of `other`: texts, counts, reward and targets, but not the
  // id, the states, the progress or the times.
  void copyConfig(const MissionSysItem& other);

  int32_t nMissionID = 0;
  int32_t nMissionType = -1;
  int32_t nMissionEnumType = 0;
  int32_t nCount = 0;
  int32_t nRewardValue = 0;
  int32_t nLeftTime = 0;
  int32_t nMissionSysState = -1;
  int32_t nMissionState = -1;
  int32_t nChainScheduleIndex = 0;
  int32_t nMissionCurrProgress = 0;
  std::string strTitle;
  std::string strDesc;
  std::string strRewardDesc;
  std::string strRewardUnit;
  int32_t nItemID = 0;
  int8_t chReWardType = 0;
  bool bPCShow = false;
  std::string strPCGoto;
  std::string strTime;
  std::string strGoto;
  std::string strGotoFuli;
  int32_t nSpecialID = 0;
  bool bCanDoToday = true;
  int32_t nUpdateTime = 0;
};

// The completion order of missions: every welfare mission (type 20) before every other, each
// group by descending completion ratio (progress / count in single precision). A mission
// whose count is 0 or below has ratio 0, so the order stays a strict weak ordering. Used with
// a stable sort: missions of equal rank keep their order.
bool MissionCompletesBefore(const MissionSysItem& a, const MissionSysItem& b);
// The chain order: by ascending position in the mission's chain (nChainScheduleIndex).
bool MissionChainsBefore(const MissionSysItem* a, const MissionSysItem* b);

// One tab of the mission panel.
struct MissionTypeInfo {
  std::string strName;
  int32_t nType = 0;
  int32_t nChange = 0;
  int32_t nValue = 0;
  std::string strDesc;
};

// The mission configuration.
struct MissionSystemInfo {
  std::vector<MissionTypeInfo> vecMissionType;
  std::map<int32_t, MissionSysItem> mapMissionSysInfo;
};

// The mission server's answer to a mission change: its result and the missions swapped.
struct MissionInfoRsp {
  int16_t nResultID = 0;
  int32_t nMissionType = 0;
  int32_t nSrcMissionID = 0;
  int32_t nDestMissionID = 0;
};

// One reward of a mission and what the player got of it.
struct MissionRewardItem {
  int32_t nRewardID = 0;
  int32_t nRewardSelfValue = 0;
};

// The configured reward of a mission.
struct MissionRewardInfo {
  int32_t rewardID = 0;
  int32_t nRewardValue = 0;
  std::string strRewardDesc;
  std::string strRewardUnit;
  int32_t nItemID = 0;
  int8_t chReWardType = 0;
};

// One mission's status as the mission server reports a change of it.
struct MissionStatusInfo {
  int32_t nStatusType = 0;
  int32_t nMissionID = 0;
  int32_t nProgress = 0;
};

// Which progress notices of one mission were already shown.
struct MissionProgressNotice {
  int32_t nMissionID = -1;
  bool bHalfShown = false;
  bool bEightyShown = false;
  bool bDoneShown = false;
};

// One help request or assist of the friend missions, as the mission server sends it. A help
// request (the player asked friends) leaves the asker's fields empty and lists the helpers'
// open ids; an assist (the player helps a friend) names the asker.
struct MissionFriendEntry {
  static constexpr size_t kNickSize = 64;
  static constexpr size_t kHeadUrlSize = 256;
  static constexpr int kMaxHelpers = 20;
  static constexpr size_t kOpenIdSize = 40;

  int32_t nMissionID = 0;
  // The asker of an assist.
  uint32_t dwFriendUin = 0;
  int32_t nState = 0;
  int32_t nProgress = 0;
  // Up to kNickSize characters, zero-terminated.
  char szFriendNick[kNickSize + 1] = {};
  // The time asked, the seconds left, the asker's account and client kinds and progress.
  int32_t nAskTime = 0;
  int32_t nLeftTime = 0;
  int32_t nAccountType = 0;
  int32_t nClientType = 0;
  uint32_t dwAskProcess = 0;
  // The asker's head picture address, up to kHeadUrlSize characters, zero-terminated.
  char szHeadUrl[kHeadUrlSize + 1] = {};
  // Friends helping (assist: their number as the server counts it) and the own progress.
  int32_t nPlayerNum = 0;
  int32_t nSelfProcess = 0;
  // The helpers' open ids of a help request, nHelperCount of them.
  int16_t nHelperCount = 0;
  int16_t anHelperOpenIdLen[kMaxHelpers] = {};
  char aszHelperOpenId[kMaxHelpers][kOpenIdSize] = {};
};

// The last reward the mission warehouse granted, as the reward popups read it.
struct MissionLastReward {
  static constexpr int kRewardUnitLen = 50;
  static constexpr int kMaxRewards = 8;

  int32_t nResult = 0;
  // 0 none, 1 the player's help request, 2 the player's assist.
  int32_t nFriendMissionType = 0;
  int32_t nRewardValue = 0;
  int32_t nMissionID = 0;
  int32_t nMissionType = 0;
  int32_t nRewardUnitLen = 0;
  char szRewardUnit[kRewardUnitLen] = {};
  // Friends who helped; -1 without a friend mission.
  int32_t nPlayerNum = -1;
  int32_t nRewardNum = 0;
  int32_t anItemID[kMaxRewards] = {};
  int32_t anItemCount[kMaxRewards] = {};
};

// One mission's status in the mission server's last status reply.
struct MissionStatusEntry {
  static constexpr int kMaxCountValues = 4;

  int16_t nGameID = 0;
  int16_t nMissionID = 0;
  int16_t nStatus = 0;
  uint16_t nCountValueNum = 0;
  int64_t alCountValue[kMaxCountValues] = {};
};

// The mission server's last status reply (the activity centre reads it).
struct MissionStatusBlock {
  int16_t nResultID = 0;
  uint32_t dwUin = 0;
  int32_t iTransparent = 0;
  int16_t nGameID = 0;
  uint32_t dwSceneID = 0;
  int32_t iMissionClientType = 0;
  std::vector<MissionStatusEntry> vecStatus;
};

// Mirror of the mission server's reply with all missions.
struct MissionAllInfo {
  static constexpr int kMaxFriendEntries = 20;

  int32_t iM_iConfVersion = 0;
  uint32_t dwM_unUin = 0;
  std::vector<MissionSysItem> m_stMissionUIInfo;
  // 1 asking for help, 2 assisting, other none.
  uint8_t bCurrFMType = 0;
  int16_t nCurrMissionIdx = 0;
  int16_t nAskHelpNum = 0;
  MissionFriendEntry astAskHelpInfo[kMaxFriendEntries];
  int16_t nAssistNum = 0;
  MissionFriendEntry astAssistInfo[kMaxFriendEntries];
};

class DataMission {
public:
  static constexpr int32_t kDefaultChangeFee = 300;
  static constexpr int32_t kDefaultNewBieValidDays = 30;

  // The one store, created on first use and destroyed at process exit.
  static DataMission* GetInstancePtr();

  // Public so that a test can build a store of its own; the program uses GetInstancePtr.
  DataMission() = default;
  virtual ~DataMission();
  DataMission(const DataMission&) = delete;
  DataMission& operator=(const DataMission&) = delete;

  // Back to the start state; the configuration and the sort lists are kept.
  virtual void reset();

  // The player's mission of that id; null when none.
  MissionSysItem* getMissionByID(int id);
  // Erases every mission of that kind, keeping the order of the rest.
  void removeMissionsOfType(int type);
  // False when the player has no such mission.
  bool setMissionState(int id, int state);
  // The configured mission; null when absent.
  MissionSysItem* getMissionConfig(int id);
  // Highest step of the shown continuous missions (a rewarded step 2 counts as 3).
  int getContinuousChainIndex() const;
  // The current friend-mission entry; null when there is none.
  const MissionFriendEntry* getCurrentFriendMission() const;

  // The marks of that mission, or the default record (id -1, nothing shown).
  MissionProgressNotice& getProgressNotice(int id);
  void markHalfNotice(int id);
  void markEightyNotice(int id);
  void markDoneNotice(int id);
  // True (and marked) the first time only: the "completed" line is shown once.
  bool checkDoneNotice(int id);
  // True when this progress reaches the half or the 80% mark for the first time.
  bool checkProgressNotice(int id, int progress);

  MissionAllInfo m_rspMissionAllInfo;
  MissionSystemInfo m_stMissionSysInfo;
  std::vector<MissionProgressNotice> m_vecProgressNotice;
  MissionProgressNotice m_stDefaultNotice;
  std::vector<int32_t> vecDailyLoopMissionSort;
  std::vector<int32_t> vecWeeklyMissionSort;
  int32_t m_nCurrentChallengeIndex = -1;
  int32_t m_nCurrentContinusIndex = -1;
  int32_t ChangeDailyMissionFee = kDefaultChangeFee;
  int32_t ChangeThreeDayMissionFee = kDefaultChangeFee;
  int32_t nNewBieValidDays = kDefaultNewBieValidDays;
  // The first help request and assist as they stood when the last reward reply came.
  MissionFriendEntry m_stAskHelpSnapshot;
  MissionFriendEntry m_stAssistSnapshot;
  MissionLastReward m_stLastReward;
  MissionStatusBlock m_stMissionStatus;
  bool bFuliMissionPCShow = true;
  std::string pcGoToWelfare;
  // The welfare centre's go-to command of the mission panel (a copy).
  std::string getPCGoto() const { return pcGoToWelfare; }

private:
  // The marks of that mission; null when it has none yet.
  MissionProgressNotice* findNotice(int id);
  // The marks of that mission, appended when absent.
  MissionProgressNotice& noticeOf(int id);
};
