// The activity-centre manager: configuration exchange, cache files, tab lists, read flags and
// red dots.
#include "ActivityCenter/Manager/ActivityCenterManager.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ConfigTables/Config/Md5.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "sdk/DirUtil.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace {

// Turns the server's configuration answer into the two ID lists of activities to show and keeps
// the cache files and flags in step with them. A refresh reads the account and sends digests of
// the cached configurations; the answer is stored, the lists are rebuilt and the status service is
// asked, whose reply sets the claimable flags and may open the dialog. These steps are joined by
// event-bus handlers and share the config store, the ID lists and the read-flag array. The account
// must be read before a per-account path is built, since the file name contains it.
constexpr char kAcManagerTag[] = "ActivityCenter";
constexpr float kShowTimeTickSeconds = 30.f;
constexpr size_t kConfigListBytes = 4 + 4 * kActivityMaxConfigs;  // 132
constexpr size_t kReadFlagsBytes = 8 * kActivityMaxReadFlags;     // 400
// The first 4 is the leading zero word that loading checks, so this is the whole file size.
// kConfigListBytes leaves that word out, and its file is 136 bytes long.
constexpr size_t kSettingsBytes = 4 + kReadFlagsBytes + 16;       // 420

// Writes the lowest byte first whatever the machine's byte order, so 258 becomes 2, 1, 0, 0. Going
// through unsigned keeps the shifts well defined for negative values.
void PutLe32(uint8_t* out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
}

// Each byte is widened to unsigned before its shift, because a byte of 128 or more moved up by 24
// bits would not fit a signed int.
int32_t GetLe32(const uint8_t* in) {
  return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                              (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24));
}

// The format must take an unsigned value and, with withB, an int after it. A result longer than
// 259 characters is cut to fit the buffer.
std::string AcFormatName(const char* format, uint32_t a, int b, bool withB) {
  char name[260];
  if (withB)
    snprintf(name, sizeof(name), format, a, b);
  else
    snprintf(name, sizeof(name), format, a);
  return name;
}

}  // namespace

// Reads numbers with one separator character between them, whatever that character is.
// "2024-03-05" gives midnight of that day, and "2024-03-05 08:30:00", 19 characters long, gives
// the time too. Once a number fails to parse, it and the later ones become 0, so an empty text
// yields all zeros.
DateTime ActivityParseTime(const std::string& strTime) {
  LM_LOG(NOVA::LOG_DEBUG, "ActivityParseTime", "%s", strTime.c_str());
  std::istringstream in(strTime);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The separator has to be consumed by itself: left in the stream, the "-" of "-03" would be read
  // as a minus sign and the month would be -3.
  auto sep = [&in] {
    if (in) in.get();
  };
  auto number = [&in](int& value) {
    if (!(in >> value)) value = 0;
  };
  number(year);
  sep();
  number(month);
  sep();
  number(day);
  // There is no sep() between day and hour, as reading a number skips the blank there. Texts
  // shorter than 17 characters keep the time at 0.
  if (strTime.size() >= 17) {
    number(hour);
    sep();
    number(minute);
    sep();
    number(second);
  }
  return DateTime(year, month, day, hour, minute, second, 0);
}

// Sorts the answer into three outcomes told apart by strFailure: a malformed answer, a non-zero
// result from the service, or an empty text for success. OnActivityReddotCGIRsp compares the first
// text literally, so both places must change together.
ActivityReddotAnswer ParseActivityReddotAnswer(const char* pBody, size_t nLength) {
  ActivityReddotAnswer answer;
  rapidjson::Document doc;
  answer.bParsed = pBody != nullptr && NOVA::ParseJsonObject(pBody, nLength, &doc);
  if (!answer.bParsed || !doc.HasMember("result") || !doc.HasMember("resultstr") || !doc.HasMember("uin") ||
      !doc.HasMember("info") || !NOVA::JsonInt(doc, "result", &answer.nResult)) {
    answer.strFailure = "return json error";
    return answer;
  }
  if (answer.nResult != 0) {
    answer.strFailure = "returnValue";
    return answer;
  }
  const rapidjson::Value& info = doc["info"];
  // An info that is not an array still counts as success, with no statuses. Inside the array, an
  // element lacking a readable id or status is skipped and the others are kept.
  if (info.IsArray()) {
    for (const rapidjson::Value& element : info.GetArray()) {
      if (!element.IsObject()) continue;
      int32_t id = 0, status = 0;
      if (NOVA::JsonInt(element, "id", &id) && NOVA::JsonInt(element, "status", &status))
        answer.vecStatus.emplace_back(id, status);
    }
  }
  return answer;
}

// Creates the manager on first call, but only while a host interface exists; without one it gives
// null even if a manager is there, so callers must check.
ActivityCenterManager* ActivityCenterManager::getInstance() {
  if (ActivityCenterInterface::GetInstancePtr() == nullptr) return nullptr;
  ActivityCenterManager* manager = GetInstancePtr();
  return manager != nullptr ? manager : new ActivityCenterManager();
}

ActivityCenterManager::ActivityCenterManager() {
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr()) {
    host->getActivityDirs(m_strLayoutDir, m_strImageDir, m_strEffectDir);
    host->getCgiPaths(m_strRedDotCgi, m_strLotteryCgi, m_strMissionCgi);
    host->getTextColors(m_tabTextColors);
  }
  // Both logic objects are optional: with no maker set the pointer stays null, which is why each
  // later use tests it.
  if (missionActivityLogicMaker()) m_pMissionLogic = missionActivityLogicMaker()();
  if (prizeActivityLogicMaker()) m_pPrizeLogic = prizeActivityLogicMaker()();
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->registerEvent(AC_EV_READ_STATE_CHANGED, this, &ActivityCenterManager::onReadStateChanged);
  bus->registerEvent(AC_EV_CGI_RESPONSE, this, &ActivityCenterManager::OnActivityReddotCGIRsp);
  bus->registerEvent(AC_EV_REQUEST_CONFIG, this, &ActivityCenterManager::onRequestConfig);
  bus->registerEvent(AC_EV_ACTIVITY_READ, this, &ActivityCenterManager::onActivityRead);
  bus->registerEvent(AC_EV_CONFIG_LIST_IN, this, &ActivityCenterManager::onConfigListIn);
}

// Handlers are unregistered first so that no event reaches a half-destroyed manager, and the read
// flags are saved before the store is cleared. The manager also ends the life of the host
// interface, so nobody else may delete it.
ActivityCenterManager::~ActivityCenterManager() {
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  saveActivitySettings();
  ActivityCenterConfigStore::getInstance()->clear();
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(ActivityCenterManager::onShowTimeTick), this);
  delete ActivityCenterInterface::GetInstancePtr();
}

// ---- Paths ----------------------------------------------------------------------------------

std::string ActivityCenterManager::cacheFolder() { return DirUtil::getResourceDir() + "ActivityCenterCfg"; }

// The name carries uin and account type, so accounts on one device keep separate lists: uin 12345
// with type 1 gives "ActivityCenterConfigList_12345_1.data".
std::string ActivityCenterManager::configListPath() const {
  return cacheFolder() + DirUtil::getPathSeparator() +
         AcFormatName("ActivityCenterConfigList_%u_%d.data", m_accountInfo.uin, m_accountInfo.accounttype, true);
}

std::string ActivityCenterManager::settingsPath() const {
  return cacheFolder() + DirUtil::getPathSeparator() +
         AcFormatName("ActivityCenterSettings_%u_%d.data", m_accountInfo.uin, m_accountInfo.accounttype, true);
}

// Named by configuration ID alone, so accounts that receive the same configuration share one
// cached file.
std::string ActivityCenterManager::configPath(uint32_t nConfigId) {
  return cacheFolder() + DirUtil::getPathSeparator() +
         AcFormatName("ActivityCenterConfig_%u.data", nConfigId, 0, false);
}

// ---- Data cycle -----------------------------------------------------------------------------

void ActivityCenterManager::refresh(bool bFromLogin, bool bRequestConfig) {
  // The login mark is sticky: a later refresh that is not from login must not erase it before
  // notifyShowActivityDialog has used it.
  m_bFromLogin = m_bFromLogin || bFromLogin;
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  // Removing the old timer first restarts the 30 seconds and keeps repeated refreshes from relying
  // on how a second scheduling is treated.
  scheduler->unscheduleSelector(schedule_selector(ActivityCenterManager::onShowTimeTick), this);
  scheduler->scheduleSelector(schedule_selector(ActivityCenterManager::onShowTimeTick), this, kShowTimeTickSeconds,
                              false);
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr()) host->getAccountInfo(m_accountInfo);
  if (bRequestConfig)
    onRequestConfig(nullptr);
  else
    queryActivityReddot();
}

// The list is reset before reading, so a missing, short or wrongly headed file leaves it empty.
// The count is taken from the file unchecked, and callers must clamp it before using it as a
// bound.
bool ActivityCenterManager::loadActivityConfigList(ActivityConfigList& list) const {
  list = ActivityConfigList();
  NOVA::LMFileDataStream file;
  if (!file.Open(configListPath().c_str(), 1)) return false;
  uint8_t bytes[4 + kConfigListBytes] = {};
  if (file.Read(bytes, sizeof(bytes)) != sizeof(bytes) || GetLe32(bytes) != 0) return false;
  list.nCount = GetLe32(bytes + 4);
  for (int i = 0; i < kActivityMaxConfigs; ++i) list.arrConfigIds[i] = GetLe32(bytes + 8 + 4 * i);
  return true;
}

// Of the methods that write cache files, this is the one that makes the folder. onConfigListIn
// therefore calls it before loadConfigs writes the configurations.
void ActivityCenterManager::saveActivityConfigList(const ActivityConfigList& list) const {
  if (!DirUtil::makeDir(cacheFolder()))
    LM_LOG(NOVA::LOG_EVENT, kAcManagerTag, "saveActivityConfigList makedir failed!");
  uint8_t bytes[4 + kConfigListBytes] = {};
  PutLe32(bytes, 0);
  PutLe32(bytes + 4, list.nCount);
  for (int i = 0; i < kActivityMaxConfigs; ++i) PutLe32(bytes + 8 + 4 * i, list.arrConfigIds[i]);
  NOVA::LMFileDataStream file;
  if (file.Open(configListPath().c_str(), 11)) file.Write(bytes, sizeof(bytes));
}

// Tells the server which configurations are cached and the MD5 of each, so it can leave out data
// that has not changed. With no readable list the digest count is 0 and the request is sent all
// the same.
bool ActivityCenterManager::onRequestConfig(void* /*pParam*/) {
  ActivityConfigList list;
  loadActivityConfigList(list);
  ActivityConfigDigestList digests;
  const int count = std::clamp(list.nCount, 0, kActivityMaxConfigs);
  for (int i = 0; i < count; ++i) {
    ActivityConfigDigest& item = digests.arrItems[i];
    item.nConfigId = list.arrConfigIds[i];
    getFileMd5(configPath(static_cast<uint32_t>(list.arrConfigIds[i])), item.arrMd5);
    item.nMd5Len = 16;
  }
  digests.nCount = count;
  // Cleared before sending, since a handler that answers during sendEvent sets it back to true
  // through onConfigListIn, and clearing it afterwards would undo that.
  m_bLatestActivityCfg = false;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_DIGESTS_OUT, &digests);
  return true;
}

bool ActivityCenterManager::onConfigListIn(void* pParam) {
  auto* answer = static_cast<ActivityConfigAnswer*>(pParam);
  if (answer == nullptr) return true;
  ActivityConfigList list;
  // Entries beyond kActivityMaxConfigs are dropped, because the ID array and the file have a fixed
  // size.
  list.nCount = static_cast<int32_t>(std::min<size_t>(answer->entries.size(), kActivityMaxConfigs));
  for (int i = 0; i < list.nCount; ++i) list.arrConfigIds[i] = answer->entries[static_cast<size_t>(i)].nConfigId;
  saveActivityConfigList(list);
  loadConfigs(answer, list);
  // Must be set before queryActivityReddot below, which returns at once while the configuration is
  // not the latest.
  m_bLatestActivityCfg = true;
  if (m_pPrizeLogic) m_pPrizeLogic->clearPrizeStatus();
  // The 1 only says that something is unread; the real count follows when the status answer
  // arrives.
  if (buildDisplayLists()) notifyRedDot(1);
  queryActivityReddot();
  return true;
}

// Fills the store from the answer where an entry brings data, which also renews the cached file,
// and from that cached file where it does not. Entry i belongs to ID i because onConfigListIn
// builds the list from the answer in the same order. A cached file that can't be opened makes the
// result false, but the remaining configurations are still loaded.
bool ActivityCenterManager::loadConfigs(const ActivityConfigAnswer* pAnswer, const ActivityConfigList& list) {
  bool result = true;
  m_mapPrizeConfigID.clear();
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  store->clear();
  const int count = std::clamp(list.nCount, 0, kActivityMaxConfigs);
  for (int i = 0; i < count; ++i) {
    const uint32_t n = static_cast<uint32_t>(list.arrConfigIds[i]);
    const ActivityConfigAnswerEntry* entry = pAnswer != nullptr && static_cast<size_t>(i) < pAnswer->entries.size()
                                                 ? &pAnswer->entries[static_cast<size_t>(i)]
                                                 : nullptr;
    if (entry != nullptr && entry->bHasData) {
      const size_t length = entry->pData != nullptr && entry->nLength > 0 ? static_cast<size_t>(entry->nLength) : 0;
      NOVA::LMFileDataStream file;
      if (file.Open(configPath(n).c_str(), 11)) file.Write(entry->pData, static_cast<uint32_t>(length));
      store->parseConfigList(entry->pData, length, n);
    } else {
      NOVA::LMFileDataStream file;
      if (file.Open(configPath(n).c_str(), 1)) {
        std::vector<char> bytes(file.GetSize());
        // Only the bytes actually read are parsed, so a short read does not hand the parser the
        // zeros behind them.
        const uint32_t got = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        store->parseConfigList(bytes.data(), got, n);
      } else {
        result = false;
        continue;
      }
    }
    // The store holds the records of all configurations parsed so far, so the ones already mapped
    // are skipped. If configuration 7 brings prizes 1 and 2 and configuration 9 brings 3, the map
    // ends as 1 to 7, 2 to 7 and 3 to 9.
    for (ActivityCenterConfig* record : store->configs())
      if (getActivityKind(record->id()) == 2 && m_mapPrizeConfigID.count(record->id()) == 0)
        m_mapPrizeConfigID[record->id()] = static_cast<int32_t>(n);
  }
  return result;
}

// Flags and reserved bytes are zeroed first, so a missing, short or wrongly headed file means
// nothing has been read yet.
void ActivityCenterManager::loadActivitySettings() {
  for (ActivityReadFlag& flag : m_arrReadFlags) flag = ActivityReadFlag();
  std::memset(m_reserved, 0, sizeof(m_reserved));
  NOVA::LMFileDataStream file;
  if (!file.Open(settingsPath().c_str(), 1)) return;
  uint8_t bytes[kSettingsBytes] = {};
  if (file.Read(bytes, sizeof(bytes)) != sizeof(bytes) || GetLe32(bytes) != 0) return;
  for (int i = 0; i < kActivityMaxReadFlags; ++i) {
    // Each entry takes 8 bytes: the ID, one flag byte and three padding bytes. Entry 2 starts at
    // byte 20, and the reserved block follows the last entry at byte 404.
    const uint8_t* at = bytes + 4 + 8 * i;
    m_arrReadFlags[i].nActivityID = GetLe32(at);
    m_arrReadFlags[i].nReadFlag = static_cast<int8_t>(at[4]);
    std::memcpy(m_arrReadFlags[i].arrPadding, at + 5, 3);
  }
  std::memcpy(m_reserved, bytes + 4 + kReadFlagsBytes, sizeof(m_reserved));
}

void ActivityCenterManager::saveActivitySettings() const {
  // Zero-filling also writes the leading zero word, without which loadActivitySettings would
  // reject the file.
  uint8_t bytes[kSettingsBytes] = {};
  for (int i = 0; i < kActivityMaxReadFlags; ++i) {
    uint8_t* at = bytes + 4 + 8 * i;
    PutLe32(at, m_arrReadFlags[i].nActivityID);
    at[4] = static_cast<uint8_t>(m_arrReadFlags[i].nReadFlag);
    std::memcpy(at + 5, m_arrReadFlags[i].arrPadding, 3);
  }
  std::memcpy(bytes + 4 + kReadFlagsBytes, m_reserved, sizeof(m_reserved));
  NOVA::LMFileDataStream file;
  if (file.Open(settingsPath().c_str(), 11)) file.Write(bytes, sizeof(bytes));
}

// True means nothing has to be fetched, which includes an empty name. Otherwise a download is
// asked for; the name sent is a local copy, so a handler must not keep the pointer after the call.
bool ActivityCenterManager::checkPicture(const std::string& strName) const {
  if (strName.empty()) return true;
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  const std::string path =
      host != nullptr ? host->getValidFilePath(m_strImageDir + strName, std::string()) : std::string();
  if (!path.empty()) return true;
  std::string name = strName;  // sent NUL-terminated
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_DOWNLOAD_TEXTURE, name.data());
  return false;
}

namespace {

// Both ends are inclusive and an empty one is open. An end given as a bare date means midnight at
// the start of that day, so "2024-03-05" is already over at one o'clock on the 5th.
bool AcWithinShowWindow(const ActivityCenterConfig& record) {
  const bool hasBegin = !record.beginshowtime().empty();
  const bool hasEnd = !record.endshowtime().empty();
  if (!hasBegin && !hasEnd) return true;
  const DateTime now = DateTime::now();
  if (hasBegin && !(ActivityParseTime(record.beginshowtime()) <= now)) return false;
  if (hasEnd && !(now <= ActivityParseTime(record.endshowtime()))) return false;
  return true;
}

}  // namespace

// Rebuilds both lists in ascending order value and returns whether a listed or otherwise usable
// record is still unread. Flags come from the settings file, so only marks already saved take
// part. Mission data is cleared first because each visible mission record adds its own again.
bool ActivityCenterManager::buildDisplayLists() {
  bool unread = false;
  loadActivitySettings();
  if (m_pMissionLogic) m_pMissionLogic->clearMissionData();
  m_vecActivityIDDisplay.clear();
  m_vecNoticeIDDisplay.clear();
  std::vector<ActivityCenterConfig*>& configs = ActivityCenterConfigStore::getInstance()->configs();
  std::sort(configs.begin(), configs.end(),
            [](const ActivityCenterConfig* a, const ActivityCenterConfig* b) { return a->order() < b->order(); });
  for (ActivityCenterConfig* record : configs) {
    for (const ActivityReadFlag& flag : m_arrReadFlags) {
      if (flag.nActivityID == record->id()) {
        record->set_readflag(flag.nReadFlag);
        break;
      }
    }
    const bool visible = AcWithinShowWindow(*record);
    // Pictures are checked before hidden records are skipped, so those of an activity that has not
    // started yet can be fetched in advance.
    checkPicture(record->pictruecontent());
    checkPicture(record->banner());
    if (!visible) continue;
    const int kind = getActivityKind(record->id());
    if (kind == 0) continue;
    if (kind == 3 && m_pMissionLogic) m_pMissionLogic->parseJsonAddToMissionData(record->missionlist(), record->id());
    if (record->type() == 1)
      m_vecActivityIDDisplay.push_back(record->id());
    else if (record->type() == 2)
      m_vecNoticeIDDisplay.push_back(record->id());
    if (record->readflag() == 0) unread = true;
  }
  // The array is rewritten from the sorted records, which drops activities that no longer exist
  // and gives new ones an entry that onActivityRead can find. Hidden records keep theirs too, but
  // past kActivityMaxReadFlags records the rest get none.
  for (ActivityReadFlag& flag : m_arrReadFlags) flag = ActivityReadFlag();
  const size_t keep = std::min<size_t>(kActivityMaxReadFlags, configs.size());
  for (size_t i = 0; i < keep; ++i) {
    m_arrReadFlags[i].nActivityID = configs[i]->id();
    m_arrReadFlags[i].nReadFlag = static_cast<int8_t>(configs[i]->readflag());
  }
  return unread;
}

// ---- Kinds and red dots ---------------------------------------------------------------------

int ActivityCenterManager::getActivityKind(int32_t nActivityID) const {
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (record == nullptr) return 0;
  if (record->activitytype() != 0) {
    const int kind = record->activitytype();
    return kind >= 1 && kind <= 5 ? kind : 0;
  }
  if (!record->missionlist().empty()) return 3;
  if (!record->ranklist().empty()) return 0;
  return record->awardlist().empty() ? 1 : 2;
}

// A dot means unread (read flag 0) or claimable (red flag 2). An activity that is both still
// counts once in countRedDots.
bool ActivityCenterManager::hasRedDot(int32_t nActivityID) const {
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  return record != nullptr && (record->readflag() == 0 || record->redflag() == 2);
}

int ActivityCenterManager::countRedDots() const {
  int count = 0;
  for (int32_t id : m_vecActivityIDDisplay) count += hasRedDot(id) ? 1 : 0;
  for (int32_t id : m_vecNoticeIDDisplay) count += hasRedDot(id) ? 1 : 0;
  return count;
}

// Looks at the first list only, so a claimable notice adds to countRedDots but not to this number.
int ActivityCenterManager::countClaimableActivities() const {
  int count = 0;
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  for (int32_t id : m_vecActivityIDDisplay) {
    const ActivityCenterConfig* record = store->findConfig(id);
    count += record != nullptr && record->redflag() == 2 ? 1 : 0;
  }
  return count;
}

// Stores the result before sending, because notifyShowActivityDialog later decides by
// m_bHasRedDot. A claimable activity sets it even when n is 0.
void ActivityCenterManager::notifyRedDot(int n) {
  const int claimable = countClaimableActivities();
  m_bHasRedDot = n > 0 || claimable > 0;
  ActivityEventPara para;
  para.m_nIntValue = n;
  para.m_nIntValue2 = static_cast<uint32_t>(claimable);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_RED_DOT_COUNT, &para);
}

void ActivityCenterManager::notifyShowActivityDialog() {
  LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "notifyShowActivityDialog login=%d\n", m_bFromLogin ? 1 : 0);
  if (m_bFromLogin && m_bHasRedDot) {
    // Cleared before the event so that the dialog opens by itself once per login mark. Without a
    // red dot the mark stays set, and a later status answer can still open the dialog.
    m_bFromLogin = false;
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_GOTO_ACTIVITY_CENTER, nullptr);
  }
}

// Changes an existing entry in memory and adds none, so an ID outside the array has no effect. The
// file is written when onReadStateChanged runs.
bool ActivityCenterManager::onActivityRead(void* pParam) {
  auto* para = static_cast<ActivityEventPara*>(pParam);
  if (para == nullptr) return true;
  for (ActivityReadFlag& flag : m_arrReadFlags)
    if (flag.nActivityID == para->m_nIntValue) flag.nReadFlag = static_cast<int8_t>(para->m_nIntValue2);
  return true;
}

bool ActivityCenterManager::onReadStateChanged(void* /*pParam*/) {
  notifyRedDot(countRedDots());
  saveActivitySettings();
  return true;
}

void ActivityCenterManager::onShowTimeTick(float /*dt*/) {
  const int64_t now = DateTime::nowSeconds();
  for (ActivityCenterConfig* record : ActivityCenterConfigStore::getInstance()->configs()) {
    const int64_t begin = ActivityParseTime(record->beginshowtime()).toMilliseconds() / 1000;
    // Whole seconds, compared exactly: at today's epoch values a single-precision float is off
    // by up to a minute, which would leave the 30-second window almost always shut.
    if (begin <= now && begin + 30 > now) {
      notifyRedDot(1);
      break;
    }
  }
}

// ---- Red-dot status service -----------------------------------------------------------------

void ActivityCenterManager::queryActivityReddot() {
  LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "queryActivityReddot#start m_bLatestActivityCfg:%d",
         m_bLatestActivityCfg ? 1 : 0);
  if (!m_bLatestActivityCfg) return;
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  std::string info = "[";
  bool first = true;
  for (const std::vector<int32_t>* ids : {&m_vecActivityIDDisplay, &m_vecNoticeIDDisplay}) {
    for (int32_t id : *ids) {
      if (!first) info += ",";
      first = false;
      info += "{\"activityid\":" + std::to_string(static_cast<uint32_t>(id)) +
              ",\"type\":" + std::to_string(getActivityKind(id)) +
              ",\"configid\":" + std::to_string(store->findConfigId(id)) + "}";
    }
  }
  info += "]";
  // With both lists empty no answer will come, so the dialog check that normally follows the
  // answer is made here.
  if (first) {
    notifyShowActivityDialog();
    LM_LOG(NOVA::LOG_EVENT, kAcManagerTag, "no activity");
    return;
  }
  const std::string url = m_strRedDotCgi + "accounttype=" + std::to_string(m_accountInfo.accounttype) +
                          "&gameid=" + std::to_string(m_accountInfo.gameid) +
                          "&clienttype=" + std::to_string(m_accountInfo.clienttype) +
                          "&uin=" + std::to_string(m_accountInfo.uin) + "&index=0&cmd=get_status&info=" + info +
                          "&webskey=" + NOVA::PercentEncode(m_accountInfo.webskey);
  LM_LOG(NOVA::LOG_DEBUG, kAcManagerTag, "m_cgiActivityRequest.request URL = %s", ActivityUrlForLog(url).c_str());
  if (LMActivityCGIRequestMgr* cgi = LMActivityCGIRequestMgr::getInstance())
    cgi->request(ACTIVITY_CGI_RED_DOT, 0, 0, url, this);
}

bool ActivityCenterManager::OnActivityReddotCGIRsp(void* pParam) {
  LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "OnQueryFriendMailCGIRsp#start");
  auto* response = static_cast<ActivityCgiResponse*>(pParam);
  // Each failure still runs the dialog check, so a login with unread activities opens the dialog
  // even when the status service does not help.
  auto fail = [this](const char* text, int value, bool withValue) {
    notifyShowActivityDialog();
    if (withValue)
      LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "returnValue=%d", value);
    else
      LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "%s", text);
    return false;
  };
  if (response == nullptr) return fail("NULL == pParam. return", 0, false);
  if (response->nErrorCode != 0) return fail("m_bIsSuccess is false. return", 0, false);
  const size_t length = response->data != nullptr && response->length > 0 ? static_cast<size_t>(response->length) : 0;
  const std::string body(response->data != nullptr ? response->data : "", length);  // NUL-terminated copy
  const ActivityReddotAnswer answer = ParseActivityReddotAnswer(body.c_str(), body.size());
  LM_LOG(NOVA::LOG_INFO, kAcManagerTag, "return str=%s,json parse=%s", body.c_str(), answer.bParsed ? "ok" : "error");
  if (answer.strFailure == "return json error") return fail("return json error", 0, false);
  if (!answer.strFailure.empty()) return fail(nullptr, answer.nResult, true);
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  bool anyClaimable = false;
  for (const auto& [id, status] : answer.vecStatus) {
    LM_LOG(NOVA::LOG_EVENT, kAcManagerTag, "OnActivityReddotCGIRsp activityid=%d,status=%d\n", id, status);
    // The service's status 1 becomes red flag 2, the claimable value, and another status becomes
    // 1. An ID that is not in the store changes no record.
    if (ActivityCenterConfig* record = store->findConfig(id)) record->set_redflag(status == 1 ? 2 : 1);
    if (status == 1) anyClaimable = true;
  }
  if (anyClaimable) ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_RED_FLAG_CHANGED, nullptr);
  // The order matters: the record flags above feed this count, and the count sets m_bHasRedDot,
  // which the dialog check below reads.
  notifyRedDot(countRedDots());
  notifyShowActivityDialog();
  return true;
}

// Prize status is requested once per listed prize activity, while the mission logic gets a single
// call for all its activities.
void ActivityCenterManager::requestActivityStatus() {
  for (const std::vector<int32_t>* ids : {&m_vecActivityIDDisplay, &m_vecNoticeIDDisplay})
    for (int32_t id : *ids)
      if (getActivityKind(id) == 2 && m_pPrizeLogic) m_pPrizeLogic->GetPrizeCgiRequest(1, id);
  if (m_pMissionLogic) m_pMissionLogic->queryAllMissionStatus();
}
