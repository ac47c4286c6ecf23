// The lobby's configuration and selection state: scenes with their play modes, stakes and
// bean bounds, names of play modes and room types, string, sound, level and voice tables,
// the lobby buttons, the game and app ids, and what the player has selected.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/VersionNumber.h"

// Room types of a scene.
enum E_ROOM_TYPE {
  E_ROOM_TYPE_FRESHMAN = 0,
  E_ROOM_TYPE_SOPHOMORE = 1,
  E_ROOM_TYPE_NORMAL = 2,
  E_ROOM_TYPE_JUNIOR = 3,
  E_ROOM_TYPE_SENIOR = 4,
  E_ROOM_TYPE_QUICK = 5,
  E_ROOM_TYPE_ELITE = 6,
  E_ROOM_TYPE_TOP = 7,
};

// One scene (room) of the lobby.
struct LMOneSceneData {
  uint32_t unSceneID = 0;
  uint32_t unOnlineNumber = 0;
  int32_t nPlayMode = 0;
  int32_t nRoomType = 0;
  std::string strShowIconName;
  int32_t nBaseScore = 0;
  int64_t n64BeanLow = 0;
  int64_t u64BeanUp = 0;
  int64_t n64BeanStartLow = 0;
  int64_t n64BeanStartUp = 0;
  int64_t n64BeanShowLow = 0;
  int64_t n64BeanShowUp = 0;
  int64_t n64BeanPromoLow = 0;
  int64_t n64BeanPromoUp = 0;
  bool bCanTalk = false;
  std::string strSceneName;
  int32_t nBuyBeanIndex = 0;
  int32_t nTimeoutTrust = 2;
  int32_t nStandardMulti = 0;
  int32_t nLoseTimes = 0;
  int32_t nRoomTypeScoreUp = 0;
};

struct LMOneSceneOnlineData {
  uint32_t unSceneID = 0;
  uint32_t unOnlineNumber = 0;
};

struct LMPlayModeNameData {
  uint32_t unPlayModeID = 0xFFFFFFFFu;
  std::string strPlayModeName;
};

struct LMRoomTypeNameData {
  uint32_t unRoomTypeID = 0xFFFFFFFFu;
  std::string strRoomTypeName;
};

struct LMOneGlobalLevelExpData {
  int32_t nlevel = 0;
  uint32_t unExp = 0;
  int32_t nPower = 0;
  uint32_t unBeans = 0;
  uint32_t unAddition = 0;
};

struct LMOneSysVoiceData {
  uint32_t unId = 0;
  std::string strValue;
  std::string strVoice;
};

// One guide of the version-update illustration, shown once after an update to the client
// versions it names; its configuration parser sets the fields.
struct VerUpdateIllustrationItem {
  int32_t nID = 0;
  int32_t iShowType = 0;
  std::string strVersionRanges;
  std::string strFakeUrl;
  std::string strGuideFinishUrl;
  std::vector<std::string> vecStrImage;
  // Lower and upper client version of each range, both included.
  std::vector<std::pair<VersionNumber, VersionNumber>> vecVersionRange;
};

struct ROOM_BTN_CFG {
  bool bVisible = false;
  int32_t nSceneID = 0;
};

struct SESSION_BTN_CFG {
  bool bVisible = false;
  int32_t nRoomPanelIndex = 0;
  bool bSelectEffect = false;
  std::string strBackColor;
  std::string strResource;
  int32_t nGameType = 0;
  int32_t nMatchId = 0;
  uint32_t onlineNumber = 0;
  std::vector<ROOM_BTN_CFG> vecRoomCfg;
};

struct MODE_BTN_CFG {
  bool bChooseSession = false;
  bool bShowQuickStart = false;
  uint32_t onlineNumber = 0;
  std::string strResource;
  std::string strCCBName;
  std::vector<int32_t> vecSessionBtnCfgIndex;
  // Entries of SESSION_CFG::vecSessionBtnCfg; valid while that list is not refilled.
  std::vector<SESSION_BTN_CFG*> vecSessionBtnCfgPtr;
};

struct SESSION_CFG {
  int32_t nDefaultQuickStart = 0;
  int32_t nDefaultGameType = 0;
  std::vector<SESSION_BTN_CFG> vecSessionBtnCfg;
  std::vector<MODE_BTN_CFG> vecModeBtnCfg;
};

// One match session of the match selection, and the match sessions and match sort settings.
struct MATCH_ONE_SESSION_CFG {
  std::string strSessionName;
  std::string strSessionIconFile;
  bool bSessionEnable = false;
  // Shown while the session is disabled.
  std::string strDisable;
};

struct MATCH_SESSION_CFG {
  int32_t nMatchSessionCount = 0;
  std::vector<MATCH_ONE_SESSION_CFG> vecMatchSessionCfg;
};

struct MATCH_SORT_CFG {
  bool bEnableMatchSort = false;
  std::vector<int32_t> vecSortLevel;
};

class LMOuterGameData {
public:
  static constexpr int32_t kGameID = 260;
  static constexpr int64_t kSecondsPerDay = 86400;

  LMOuterGameData();
  virtual ~LMOuterGameData();
  LMOuterGameData(const LMOuterGameData&) = delete;
  LMOuterGameData& operator=(const LMOuterGameData&) = delete;

  // Texts and sounds by id; an empty text when absent.
  std::string getStringByID(uint32_t id) const;
  std::string getSoundByID(uint32_t id) const;
  // Look-ups point into the record's own tables (valid until a table is refilled); null when
  // absent.
  LMOneGlobalLevelExpData* getGlobalLevelExpDataByLevel(int32_t level);
  LMOneSysVoiceData* getSysVoiceByStrId(uint32_t id);
  LMOneSceneData* getSceneDataBySceneID(int32_t sceneID);
  LMOneSceneData* getSceneDataByModeType(int32_t playMode, int32_t roomType);
  // Empties `out`, then appends a copy of every scene of that play mode in list order.
  void getSceneDatasByPlayMode(int32_t playMode, std::vector<LMOneSceneData>& out) const;
  LMPlayModeNameData* getPlayModeDataByMode(int32_t id);
  LMRoomTypeNameData* getRoomTypeDataByType(int32_t id);

  // Copies the lobby server's online counts into the scenes; a scene without a count shows 0.
  void updateAllSceneOnlineNum();
  // nRoomPanelIndex of that session button; -1 outside the list.
  int32_t getEntryValueByIndex(int32_t index) const;
  std::string getStrGameID() const;
  // App id of the current login kind.
  std::string getAppid() const;
  void setCurSelectGameType(int32_t type);
  void setMatchViewState(int32_t state) { m_nMatchViewState = state; }
  // Whether the newbie period that began at m_un64NewBieStartTime is still running.
  bool isNewBieMissionValid() const;

  std::map<uint16_t, LMOneSceneOnlineData> m_mapSceneOnlineData;
  std::vector<LMOneSceneData> m_vecSceneData;
  std::vector<LMPlayModeNameData> m_vecPlayModeData;
  std::vector<LMRoomTypeNameData> m_vecRoomTypeData;
  std::map<uint16_t, LMOneSceneData> m_mapSceneData;
  std::map<uint32_t, std::string> m_mapStringInfo;
  std::map<uint32_t, std::string> m_mapSoundInfo;
  std::map<int32_t, LMOneGlobalLevelExpData> m_mapLevelExpData;
  std::map<uint32_t, LMOneSysVoiceData> m_mapSysVoiceData;
  std::vector<VerUpdateIllustrationItem> m_vecVerUpdateIllustration;
  int32_t m_nGameID = kGameID;
  std::string m_strLatchkeyAppid;
  uint32_t m_uBuyBeanSceneId = 0;
  int32_t m_uBuyBeanSeq = 0;
  int32_t m_nCurSelectSceneID = 0;
  int32_t m_nCurSelectPlayModeIndex = 0;
  int32_t m_nCurSelectPlayType = -1;
  SESSION_CFG m_SessionCfg;
  bool m_bIsFirstInGame = true;
  std::vector<int32_t> m_vecCompetitiveItems;
  bool m_bIsFristEnterOuterMain = true;
  bool m_bIsEnterRoomFromInRoom = false;
  int32_t m_nWantToEnterSceneID = 0;
  // The scene whose record stands in when the current scene id has none (the version label).
  int32_t m_nFallbackSceneID = 0;
  int32_t m_nCurShownSelectPlayPanel = 0;
  bool m_bIsLastPlayCompetitive = false;
  bool m_bIsCompetivitePanelOnShown = false;
  bool m_bWinRoundRankDirty = false;
  bool m_bCompetitiveRankDirty = false;
  int32_t m_nCurSelectGameType = 1;
  int32_t m_nMatchViewState = 0;
  // Start of the newbie period, seconds since 1970.
  uint64_t m_un64NewBieStartTime = 0;
  // When the account was registered, seconds since 1970.
  uint64_t m_un64RegisterTime = 0;
};
