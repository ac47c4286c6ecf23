// The activity centre's data on the client: keeps the activity records fresh through a
// digest-based configuration exchange (the panel carries it to the server), caches them per
// configuration number in files, builds the two tab lists, keeps whether the player has opened
// each activity, asks the red-dot status service which activities have something to claim, and
// tells the panel how many red dots to show and when to open itself after login. All on the
// main thread, through the activity-centre event bus.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/Manager/ActivityKindLogic.h"
#include "engine/core/base/CCObject.h"
#include "framework/Base/LMSingleton.h"
#include "framework/DateTime.h"

// Whether the player has opened an activity: 8 bytes in the settings file.
struct ActivityReadFlag {
  int32_t nActivityID = 0;
  int8_t nReadFlag = 0;
  uint8_t arrPadding[3] = {0, 0, 0};
};

constexpr int kActivityMaxConfigs = 32;
constexpr int kActivityMaxReadFlags = 50;

// The configuration numbers of the player's list file.
struct ActivityConfigList {
  int32_t nCount = 0;
  int32_t arrConfigIds[kActivityMaxConfigs] = {};
};

// The parameter of AC_EV_CONFIG_DIGESTS_OUT: the cached configurations' digests.
struct ActivityConfigDigest {
  int32_t nConfigId = 0;
  uint8_t arrMd5[16] = {};  // all zero when the cached file is missing
  int32_t nMd5Len = 16;
};
struct ActivityConfigDigestList {
  int32_t nCount = 0;
  ActivityConfigDigest arrItems[kActivityMaxConfigs];
};

// The parameter of AC_EV_CONFIG_LIST_IN: per changed configuration its number and, when it has
// data, the fresh record blob; without data the cached file stands.
struct ActivityConfigAnswerEntry {
  int32_t nConfigId = 0;
  bool bHasData = false;
  int32_t nLength = 0;
  const char* pData = nullptr;
};
struct ActivityConfigAnswer {
  std::vector<ActivityConfigAnswerEntry> entries;
};

// A time text of an activity record: "year-month-day" or "year-month-day hour:minute:second",
// any single characters as separators; what cannot be read counts as 0.
DateTime ActivityParseTime(const std::string& strTime);

// The red-dot status answer as read: the failure text when it is unusable, else the result and
// the (activity id, status) pairs of its "info" array.
struct ActivityReddotAnswer {
  std::string strFailure;  // empty when the answer was read
  bool bParsed = false;    // the body was JSON
  int32_t nResult = 0;
  std::vector<std::pair<int32_t, int32_t>> vecStatus;
};
ActivityReddotAnswer ParseActivityReddotAnswer(const char* pBody, size_t nLength);

class ActivityCenterManager : public cocos2d::CCObject, public LMSingleton<ActivityCenterManager> {
public:
  // Null while the host interface does not exist; else made on the first call.
  static ActivityCenterManager* getInstance();

  ActivityCenterManager();
  ~ActivityCenterManager() override;

  // The panel looks for news: with request-config a configuration exchange, else a red-dot query.
  void refresh(bool bFromLogin, bool bRequestConfig);
  void setFromLogin(bool bFromLogin) { m_bFromLogin = bFromLogin; }
  void queryActivityReddot();
  void requestActivityStatus();

  int getActivityKind(int32_t nActivityID) const;
  bool hasRedDot(int32_t nActivityID) const;
  int countRedDots() const;
  int countClaimableActivities() const;
  void notifyRedDot(int n);
  void notifyShowActivityDialog();

  // The list file's numbers; false when the file is missing or of another version.
  bool loadActivityConfigList(ActivityConfigList& list) const;
  void saveActivityConfigList(const ActivityConfigList& list) const;
  // Loads the records of the listed numbers, from the answer's data or the cache files; true when
  // every file it had to read was read.
  bool loadConfigs(const ActivityConfigAnswer* pAnswer, const ActivityConfigList& list);
  // Rebuilds both tab lists from the store; true when some listed activity is unread.
  bool buildDisplayLists();
  void loadActivitySettings();
  void saveActivitySettings() const;
  // False (and the panel asked to fetch it) when a named picture has no file yet.
  bool checkPicture(const std::string& strName) const;

  // Event handlers.
  bool onReadStateChanged(void* pParam);
  bool OnActivityReddotCGIRsp(void* pParam);
  bool onRequestConfig(void* pParam);
  bool onActivityRead(void* pParam);
  bool onConfigListIn(void* pParam);
  void onShowTimeTick(float dt);

  // The cache folder and file paths.
  static std::string cacheFolder();
  std::string configListPath() const;
  std::string settingsPath() const;
  static std::string configPath(uint32_t nConfigId);

  bool m_bLatestActivityCfg = false;
  bool m_bFromLogin = false;
  bool m_bHasRedDot = false;
  ActivityReadFlag m_arrReadFlags[kActivityMaxReadFlags];
  uint8_t m_reserved[16] = {};
  ActivityAccountInfo m_accountInfo;
  std::string m_strLayoutDir, m_strImageDir, m_strEffectDir;
  std::string m_strRedDotCgi, m_strLotteryCgi, m_strMissionCgi;
  ActivityTextColors m_tabTextColors;
  std::unique_ptr<IMissionActivityLogic> m_pMissionLogic;
  std::unique_ptr<IPrizeActivityLogic> m_pPrizeLogic;
  std::vector<int32_t> m_vecActivityIDDisplay;
  std::vector<int32_t> m_vecNoticeIDDisplay;
  std::map<int32_t, int32_t> m_mapPrizeConfigID;
};
