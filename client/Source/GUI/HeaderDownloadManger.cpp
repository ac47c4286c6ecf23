// Head-picture downloads and their cache.
#include "Source/GUI/HeaderDownloadManger.h"

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Source/GUI/HeadRequestInfo.h"
#include "Source/GUI/PictureHttpClient.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCImage.h"
#include "framework/PathFunctions.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// The completion handler passes one byte less than this, 511, and getHeaderCachePath wants the
// path shorter than what it is given, so the longest path that fits has 510 characters.
constexpr int kPathBufferSize = 512;
constexpr int kLoginTypeChirp = 2;
constexpr int kLoginTypeGuest = 6;

// Only web addresses: no local files, no other protocols.
bool IsWebAddress(const std::string& url) {
  auto startsWith = [&url](const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// Decodes the whole picture only to see whether it can be done; the result is thrown away, and
// what gets stored later is the received bytes.
bool DecodesAsPicture(const std::string& bytes) {
  if (bytes.empty()) return false;
  cocos2d::CCImage image;
  return image.initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Without login data the answer is 0, which getHeaderCachePath maps to its general prefix.
int CurrentLoginType() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMLoginInfoData* login = store ? store->getLoginInfoData() : nullptr;
  return login ? login->getLoginType() : 0;
}

// Null once the configuration layer has shut down (the manager's own end comes after it).
LMConfigDataBase* Index() {
  ConfigManager* tables = ConfigManager::GetInstance();
  return tables ? tables->GetConfigData(HeaderDownloadManger::indexPath(), CONFIG_FILE_INI, false) : nullptr;
}

// A missing entry reads as an empty string and gives 0, which purgeOldCache takes as "age
// unknown".
int64_t CreatedOf(LMConfigDataBase* index) {
  return std::atoll(
      index->getString(HeaderDownloadManger::kIndexSection, HeaderDownloadManger::kCreatedKey, false).c_str());
}

}  // namespace

HeaderDownloadManger* HeaderDownloadManger::getInstance() {
  static HeaderDownloadManger manager;
  // The window/server event manager may have been made after it, or made anew.
  manager.ensureRegistered();
  return &manager;
}

HeaderDownloadManger::HeaderDownloadManger() {
  // create() returns an autoreleased array, so each list is retained here and released in the
  // destructor.
  m_pInFlight = cocos2d::CCArray::create();
  m_pInFlight->retain();
  m_pWaiting = cocos2d::CCArray::create();
  m_pWaiting->retain();
  setName(LM_ID_HEAD_DOWNLOAD);
  reRegister();
  // The index's age, known from the start for the clean-up at the end.
  if (DirUtil::isPathExist(indexPath())) index();
}

HeaderDownloadManger::~HeaderDownloadManger() {
  // The client goes first: the callbacks it was given point at this manager and use the lists that
  // are taken apart below.
  m_pHttp.reset();
  // The entries are taken out one by one because each also stands for a reference on its head
  // view, which releasing the array alone would not give back.
  for (cocos2d::CCArray* list : {m_pInFlight, m_pWaiting}) {
    while (list->count() > 0) takeOut(list, static_cast<HeadRequestInfo*>(list->objectAtIndex(0)));
    list->release();
  }
  purgeOldCache(static_cast<int64_t>(std::time(nullptr)));
  unRegister();
}

// Takes ownership. After a null client the next send makes the default one.
void HeaderDownloadManger::setHttpClient(std::unique_ptr<IPictureHttpClient> client) { m_pHttp = std::move(client); }

std::string HeaderDownloadManger::indexPath() {
  return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + kIndexFile;
}

// Creates the folder on each call, so a path built from it can be written to even after a purge
// has removed it.
std::string HeaderDownloadManger::cacheFolder() {
  const std::string folder = JoinPath(DirUtil::getWritableDir(), kCacheFolder);
  DirUtil::makeDir(folder);
  return folder;
}

HeadRequestInfo* HeaderDownloadManger::findByUin(cocos2d::CCArray* pList, uint32_t dwUin) const {
  for (unsigned int i = 0; i < pList->count(); ++i) {
    auto* task = static_cast<HeadRequestInfo*>(pList->objectAtIndex(i));
    if (task->m_dwUin == dwUin) return task;
  }
  return nullptr;
}

// A listed task stands for two references: the array's on the task and the manager's on its head
// view. Both end here. The view is read out first, since removing the task may destroy it. For a
// task no longer listed nothing is released, so a second call for the same task does no harm.
bool HeaderDownloadManger::takeOut(cocos2d::CCArray* pList, HeadRequestInfo* pTask) {
  if (!pTask || !pList->containsObject(pTask)) return false;
  cocos2d::CCObject* view = pTask->m_pHeaderView;
  pList->removeObject(pTask);
  if (view) view->release();
  return true;
}

// A task with no address yet is taken as well; it waits until EventProc fills the address in.
void HeaderDownloadManger::addTask(HeadRequestInfo* pTask) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s url download = %s", "HeaderDownloadManger::addTask",
         pTask ? pTask->m_strUrl.c_str() : "");
  if (!pTask) return;
  for (cocos2d::CCArray* list : {m_pWaiting, m_pInFlight}) {
    for (unsigned int i = 0; i < list->count(); ++i) {
      auto* task = static_cast<HeadRequestInfo*>(list->objectAtIndex(i));
      // A request counts as a duplicate only if both player and view match. Example: player 500 on
      // views 7 and 9 makes two tasks, and a second request for player 500 on view 7 is dropped.
      // No view counts as id 0.
      const unsigned int viewID = task->m_pHeaderView ? task->m_pHeaderView->m_uID : 0;
      const unsigned int newID = pTask->m_pHeaderView ? pTask->m_pHeaderView->m_uID : 0;
      if (task->m_dwUin == pTask->m_dwUin && viewID == newID) return;
    }
  }
  // Keeps the view alive until its picture has arrived or the task is dropped. takeOut gives the
  // reference back, or sendTask when it refuses the address.
  if (pTask->m_pHeaderView) pTask->m_pHeaderView->retain();
  m_pWaiting->addObject(pTask);
  requestNextTask();
}

// The transfer itself is not stopped. Its answer later finds the task gone from m_pInFlight and is
// neither stored nor shown.
void HeaderDownloadManger::removeTask(uint32_t dwUin) {
  if (dwUin == 0) return;
  takeOut(m_pInFlight, findByUin(m_pInFlight, dwUin));
  takeOut(m_pWaiting, findByUin(m_pWaiting, dwUin));
}

void HeaderDownloadManger::requestNextTask() {
  unsigned int i = 0;
  // Tasks without an address or account number are stepped over and keep their place. Example:
  // with [A without address, B, C], A is skipped, B is taken from index 1, and C moves up to index
  // 1.
  while (i < m_pWaiting->count()) {
    auto* task = static_cast<HeadRequestInfo*>(m_pWaiting->objectAtIndex(i));
    if (task->m_strUrl.empty() || task->m_dwUin == 0) {
      ++i;
      continue;
    }
    // The walk goes on at the same place: the task leaves the waiting list either way.
    task->retain();
    // The array's reference ends here, but the one on the head view does not: it passes on with
    // the task to sendTask.
    m_pWaiting->removeObjectAtIndex(i);
    sendTask(task);
    task->release();
    if (static_cast<int>(m_pInFlight->count()) >= kMaxInFlight) break;
  }
}

// Expects a task that has left m_pWaiting but still carries its view reference. That reference is
// released on refusal, or by takeOut once the task has been in flight.
void HeaderDownloadManger::sendTask(HeadRequestInfo* pTask) {
  if (!IsWebAddress(pTask->m_strUrl)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s refused, not a web address: %s", "HeaderDownloadManger::requestNextTask",
           pTask->m_strUrl.c_str());
    if (pTask->m_pHeaderView) pTask->m_pHeaderView->release();
    return;
  }
  if (!m_pHttp) m_pHttp = MakeCurlPictureHttpClient();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s send http url %s", "HeaderDownloadManger::requestNextTask",
         pTask->m_strUrl.c_str());
  // The task is listed before the request goes out, so that its answer finds it there however soon
  // it comes.
  m_pInFlight->addObject(pTask);
  // The pending response keeps its task alive, whatever becomes of the lists and the view; the
  // reference goes with the callback, answered or dropped.
  pTask->retain();
  // The deleter gives back the retain above when the last copy of the callback is gone. A shared
  // pointer fits because the callback may be copied, and the copies share that one reference.
  std::shared_ptr<HeadRequestInfo> held(pTask, [](HeadRequestInfo* task) { task->release(); });
  const bool sent = m_pHttp->get(pTask->m_strUrl, kMaxPictureBytes,
                                 [this, held](const PictureHttpResponse& r) { onHttpRequestCompleted(held.get(), r); });
  if (sent) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "onHttpRequestCompleted fail %s", "request not sent");
  // The list's and the view's references end here; held still keeps the task itself valid up to
  // the end of this method.
  takeOut(m_pInFlight, pTask);
}

void HeaderDownloadManger::onHttpRequestCompleted(HeadRequestInfo* pTask, const PictureHttpResponse& response) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onHttpRequestCompleted");
  if (!pTask) {
    requestNextTask();
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, URL : %s", "HeaderDownloadManger::onHttpRequestCompleted",
         pTask->m_strUrl.c_str());
  const std::string section = std::to_string(pTask->m_dwUin);
  // Only a picture is a success: anything else must neither be written nor shown.
  if (!response.bSucceed || !DecodesAsPicture(response.strBody)) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "onHttpRequestCompleted fail %s", "info!=NULL");
    takeOut(m_pInFlight, pTask);
    // HTTP 304 means "not modified": the cached picture is still current, so just its time is
    // renewed. No file is written and no view is refreshed.
    if (response.nCode == 304) setReqTime(section, kStampKey, LMServersTime::getInstance()->getCurServersTime());
    requestNextTask();
    return;
  }
  const std::string body = response.strBody;
  // removeTask may have taken the task out while the answer was on its way. The view's reference
  // went with it, so m_pHeaderView must not be touched any more.
  if (!m_pInFlight->containsObject(pTask)) {
    requestNextTask();
    return;
  }
  char path[kPathBufferSize] = {};
  // The buffer is zeroed and its last byte is held back, so the path is always terminated. If the
  // path does not fit, the picture is neither stored nor shown, but the task still ends below.
  if (getHeaderCachePath(pTask->m_dwUin, CurrentLoginType(), path, sizeof(path) - 1)) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, size = %d", path, static_cast<int>(body.size()));
    // The picture replaces the cached one only whole, and only a picture that is stored counts as
    // fetched: after a failed write the cached picture (or none) stays and is asked for again.
    if (NOVA::ReplaceFileContents(path, body.data(), body.size()) == NOVA::FileReplaceResult::kOk)
      setReqTime(section, kStampKey, LMServersTime::getInstance()->getCurServersTime());
    else
      LM_LOG(NOVA::LOG_ERROR, "GAME", "the head picture is not stored: %s", path);
    refreshHeaderByImgData(pTask->m_pHeaderView, body.data(), static_cast<int>(body.size()), path,
                           pTask->m_strDefaultPic.c_str());
  }
  // Comes after the refresh, because it releases the reference that kept the view alive.
  takeOut(m_pInFlight, pTask);
  requestNextTask();
}

// The bytes are only checked for presence and least size; the view loads the picture from the file
// at szPath. The cast gives null for a missing view as well as for an object that is no
// IHeadPictureView.
void HeaderDownloadManger::refreshHeaderByImgData(cocos2d::CCObject* pHeaderView, const char* pData, int nLen,
                                                  const char* szPath, const char* szDefaultPic) {
  auto* view = dynamic_cast<IHeadPictureView*>(pHeaderView);
  if (!view || !pData || nLen < kMinPictureBytes) {
    LM_LOG(NOVA::LOG_EVENT, "GAME",
           "[refreshHeaderByImgData]: headerView=%d imgData=%d dataLen=%d, use default picture!", pHeaderView ? 1 : 0,
           pData ? 1 : 0, nLen);
    return;
  }
  view->loadTexture(szPath, szDefaultPic);
}

// Writes no terminating zero, so the caller must pass a zeroed buffer. A path of nSize characters
// or more is refused and the buffer stays as it was.
bool HeaderDownloadManger::getHeaderCachePath(uint32_t dwUin, int nLoginType, char* pBuffer, int nSize) {
  // The prefix keeps the same number under different login types in separate files: account 12345
  // gives "nt12345" for login type 2, "gs12345" for 6 and "pingo12345" for the rest.
  const char* prefix = nLoginType == kLoginTypeChirp ? "nt" : nLoginType == kLoginTypeGuest ? "gs" : "pingo";
  const std::string path = JoinPath(cacheFolder(), prefix + std::to_string(dwUin));
  if (!pBuffer || path.empty() || static_cast<int>(path.size()) >= nSize) return false;
  path.copy(pBuffer, path.size());
  return true;
}

// Each access also notes the index's path and creation time, because purgeOldCache may run when
// the tables can no longer be read.
LMConfigDataBase* HeaderDownloadManger::index() {
  LMConfigDataBase* table = Index();
  if (table) {
    m_strNotedIndex = indexPath();
    m_nNotedCreated = CreatedOf(table);
  }
  return table;
}

int HeaderDownloadManger::getReqTime(const std::string& section, const std::string& key, int defaultValue) {
  LMConfigDataBase* index = this->index();
  if (!index) return defaultValue;
  // Read as a string first, so that a missing or empty entry gives defaultValue and a stored 0 can
  // be told from no entry.
  const std::string value = index->getString(section, key, false);
  return value.empty() ? defaultValue : index->getIntValue(section, key, false, defaultValue);
}

void HeaderDownloadManger::setReqTime(const std::string& section, const std::string& key, int value) {
  const bool fresh = !DirUtil::isPathExist(indexPath());
  LMConfigDataBase* index = this->index();
  if (!index) return;
  index->setOption(true);
  // The creation time is set once, when the file or its entry is missing; later writes leave it,
  // so the cache's age counts from its first entry. It comes from the local clock, as does the
  // time the destructor passes to purgeOldCache, while the request times saved by the completion
  // handler are server time. The two should not be compared.
  if (fresh || index->getString(kIndexSection, kCreatedKey, false).empty()) {
    m_nNotedCreated = static_cast<int64_t>(std::time(nullptr));
    index->setString(kIndexSection, kCreatedKey, std::to_string(m_nNotedCreated), false, false);
  }
  index->setString(section, key, std::to_string(value), false, false);
  index->flush();
}

bool HeaderDownloadManger::purgeOldCache(int64_t now) {
  // While the configuration layer runs the index is read afresh. It has ended before the
  // manager's own end at exit, the clean-up's usual moment: then the index noted while it ran
  // (its file and the time it was made) stands, and its file is removed directly.
  ConfigManager* tables = ConfigManager::GetInstance();
  const std::string path = tables ? indexPath() : m_strNotedIndex;
  if (path.empty() || !DirUtil::isPathExist(path)) return false;
  if (tables) index();
  // Purges only with a known creation time that belongs to this very index file. An age exactly
  // equal to kCacheLifeSeconds is already old enough.
  if (m_strNotedIndex != path || m_nNotedCreated <= 0 || now - m_nNotedCreated < kCacheLifeSeconds) return false;
  if (tables) {
    // Pending writes go out first; the fresh object read afterwards has nothing to write back.
    tables->GetConfigData(path, CONFIG_FILE_INI, true);
    DirUtil::removeFile(path);
    tables->GetConfigData(path, CONFIG_FILE_INI, true);
  } else {
    DirUtil::removeFile(path);
  }
  // The noted values describe a file that is gone; once cleared, a further call without the
  // configuration layer stops at the empty path.
  m_strNotedIndex.clear();
  m_nNotedCreated = 0;
  // A link in the cache is removed, never followed.
  std::error_code error;
  // The path is joined here because cacheFolder() would create the folder anew. The overload with
  // an error code does not throw on a file system error, which matters as this also runs from the
  // destructor.
  std::filesystem::remove_all(JoinPath(DirUtil::getWritableDir(), kCacheFolder), error);
  return true;
}

bool HeaderDownloadManger::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                     LMFramework::LMEventHandle sender) {
  if (nType != LM_EV_TP_GAME_MSG || nEventID != LM_EV_UI_HEADER_URL_RSP)
    return LMEventHandler::EventProc(nType, nEventID, pParam, sender);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return true;
  // unParam1 is the account number whose address has arrived. The event counts as handled even if
  // no task waits for it.
  HeadRequestInfo* task = findByUin(m_pWaiting, param->unParam1);
  if (!task) return true;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* player = store ? store->GetPlayerDataByUin(param->unParam1) : nullptr;
  if (!player) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[HeaderDownloadManger]: no player %u for its head address, task waits",
           param->unParam1);
    return true;
  }
  // If the address is still empty, requestNextTask steps over the task and it goes on waiting.
  task->m_strUrl = player->GetPlayerHeadUrl();
  requestNextTask();
  return true;
}
