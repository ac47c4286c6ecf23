// The dynamic resource manager's folders, its resource information file and its start-up steps.
#include "ResMgr/DynamicResourceMgr.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "Data/Sub/CommonInfoManager.h"
#include "Display/Logic/Provider.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "ResMgr/SilentDownloadMgr.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/platform/CCFileUtilsWin32.h"
#include "framework/StringUtil.h"
#include "sdk/DirUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"

// Runs the resource update at start-up: it fetches an XML configuration, sorts the packages it
// lists into required, notice, silent and specified, and starts the downloads that the current
// scene allows. checkConfigUpdate leads through downloadConfig, onDownloadConfigCompleted and
// checkResourceUpdate to a list download or a dialog, and onDownloadAllResourceCompleted chains
// one list to the next. m_eFlow guards the configuration steps, which refuse to start unless it is
// idle. Installed package versions and the configuration version persist in a small binary file,
// read at construction. ensureAppResourceClean has to run before a list is downloaded, because it
// gives the download queue its folder.
#define DYNRES_LOG(level, ...)                                                                \
  (::NOVA::GameLogPasses((level), "GAME")                                                     \
       ? ::NOVA::LogGame((level), "ResMgr/DynamicResourceMgr", __LINE__, "GAME", __VA_ARGS__) \
       : (void)0)

namespace {

std::string DynamicResourceSeparator() { return std::string(1, DirUtil::getPathSeparator()); }

// The engine's file utilities when they have the dynamic folders, else null.
cocos2d::CCFileUtilsWin32* DynamicResourceFileUtils() {
  // A dynamic_cast of a null pointer, or of another file utilities class, gives null, so callers
  // test the result and skip the dynamic folders.
  return dynamic_cast<cocos2d::CCFileUtilsWin32*>(cocos2d::CCFileUtils::sharedFileUtils());
}

// Runs at construction and again after an upgrade has emptied the folders. The second call
// replaces what the engine holds about the two patch folders.
void DynamicResourceRegisterFolders() {
  if (cocos2d::CCFileUtilsWin32* utils = DynamicResourceFileUtils()) {
    utils->setDynamicResourcePathNormal(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_NORMAL));
    utils->setDynamicResourcePathTimeliness(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_TIMELINESS));
  }
}

// Removes a folder with everything in it; a link is removed as the link, never followed.
void DynamicResourceRemoveTree(std::string path) {
  while (path.size() > 1 && path.back() == DirUtil::getPathSeparator()) path.pop_back();
  // The error_code overload reports trouble through its argument instead of throwing a
  // filesystem_error. A folder that does not exist is no error, and one that can be removed only
  // in part goes unreported.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Reads the leading digits and clamps to the int range: "12abc" gives 12, "" and "abc" give 0, and
// "3000000000" gives 2147483647. Text beyond 64 bits is held at the limit by strtoll first and
// then clamped here in the same way.
int DynamicResourceDecimal(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

// The product's game number on the operator's platform and the host of the configuration
// request's referer belong to the deployment (build settings).
#ifndef LM_RESOURCE_GAME_NUMBER
#error "LM_RESOURCE_GAME_NUMBER must be set by the build"
#endif
#ifndef LM_RESOURCE_REFERER_HOST
#error "LM_RESOURCE_REFERER_HOST must be set by the build"
#endif
const char* const kResourceGameNumber = LM_RESOURCE_GAME_NUMBER;
const char* const kResourceRefererHost = LM_RESOURCE_REFERER_HOST;

const char* const kResourceConfigPath = "/cgi-bin/CommonMobileCGI/GetResCfg?gameid=";
// Used both as the download's file name and in getConfigPath, so the parser opens the very file
// the download queue wrote.
const char* const kResourceConfigFile = "UpgradeRes.xml";
const char* const kForceUpdateLayout = "image/UI/Tips_1/Tips_Upgrade_1.json";
const char* const kNoticeUpdateLayout = "image/UI/Tips_1/Tips_Upgrade_2.json";
const char* const kUpdateTextLabel = "Label_neir_tips";
const char* const kUpgradeButton = "Btn_Upgrade";
const char* const kCancelButton = "Btn_Cancel";
const char* const kCloseButton = "Btn_guanbi_tips";

// "a.b.c" as a << 24 | b << 16 | c: the first two parts as bytes, the third as 16 bits,
// missing parts 0, a fourth part ignored.
uint32_t DynamicResourcePackVersion(const std::string& version) {
  // "7.1.2" becomes 0x07010002, which is 117506050, and "7.1" becomes 0x07010000. Each part is
  // masked to its width, so it cannot spill into its neighbour: a first part of 256 counts as 0.
  std::vector<std::string> parts;
  StringUtil::split(version, ".", parts);
  uint32_t part[3] = {0, 0, 0};
  for (size_t i = 0; i < 3 && i < parts.size(); ++i)
    part[i] = static_cast<uint32_t>(std::strtoul(parts[i].c_str(), nullptr, 10));
  return ((part[0] & 0xFFu) << 24) | ((part[1] & 0xFFu) << 16) | (part[2] & 0xFFFFu);
}

// A package is saved and extracted as the download folder followed by its name: only a plain
// file name stays inside that folder.
bool DynamicResourceIsPlainName(const std::string& name) {
  // Both slash kinds are refused, whatever the platform's own separator. An empty name is refused
  // too, which also catches an address that ends in a slash.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::string CDynamicResourceMgr::secureUrl(const std::string& url) {
  const auto scheme = [&url](const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (url.size() < n) return false;
    // The prefixes are written in lower case, so only the address is folded. The cast to unsigned
    // char is needed because tolower is undefined for negative values other than EOF.
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (scheme("https://")) return url;
  if (scheme("http://")) return "https://" + url.substr(7);
  return std::string();
}

CDynamicResourceMgr* CDynamicResourceMgr::getInstance() {
  CDynamicResourceMgr* instance = GetInstancePtr();
  return instance != nullptr ? instance : new CDynamicResourceMgr();
}

// The last check date starts at today, so an unforced checkConfigUpdate on the day of construction
// finds the day already used and asks for nothing. Only a forced check gets through on that day.
CDynamicResourceMgr::CDynamicResourceMgr() : m_lastUpateConfigDate(DateTime::now()) {
  m_pAssertDownloadMgr = new CAssertDownloadMgr();
  m_pSilentDownloadMgr = new CSilentDownloadMgr();
  if (!DirUtil::isPathExist(getResourceInfoPath())) {
    m_configVersion = 0;
    m_vecInstalledVersions.clear();
  } else {
    loadResourceInfo();
  }
  DynamicResourceRegisterFolders();
  m_pAssertDownloadMgr->setCompletionCallback(
      this, assetcompleted_selector(CDynamicResourceMgr::onDownloadAllResourceCompleted));
  // As pre-processor this object supplies the referer of the configuration request and judges the
  // configuration body before it is written to disk. The progress callback stays unset until
  // setUpdateCallbacks.
  m_pAssertDownloadMgr->setPreProcessor(this);
}

CDynamicResourceMgr::~CDynamicResourceMgr() {
  // Saved first, while the members are still intact. Versions installed during this run were
  // already saved as each package finished.
  saveResourceInfo();
  // Requests in flight keep the download manager alive; it must not call back into us then.
  m_pAssertDownloadMgr->setCompletionCallback(nullptr, nullptr);
  m_pAssertDownloadMgr->setProgressCallback(nullptr, nullptr);
  m_pAssertDownloadMgr->setPreProcessor(nullptr);
  // Gives up this object's reference rather than deleting the manager. The callbacks and the
  // pre-processor are cleared before this, since the manager holds them as plain pointers to this
  // object.
  m_pAssertDownloadMgr->release();
  m_pSilentDownloadMgr->release();
}

std::string CDynamicResourceMgr::getDownloadPath() {
  return DirUtil::getResourceDir() + "DyDownload" + DynamicResourceSeparator();
}

// Each folder ends in a separator, so a file name can be appended directly. The normal and
// timeliness folders lie under the root, which is why removing the root also removes both of them
// and the saved configuration. A kind outside the listed ones gives the root; only
// E_RES_PATCH_NONE gives an empty path.
std::string CDynamicResourceMgr::getPatchPath(int kind) {
  const std::string sep = DynamicResourceSeparator();
  const std::string root = DirUtil::getResourceDir() + "DyResource" + sep;
  switch (kind) {
    case E_RES_PATCH_NORMAL: return root + "Normal" + sep;
    case E_RES_PATCH_TIMELINESS: return root + "Timeliness" + sep;
    case E_RES_PATCH_NONE: return std::string();
    default: return root;
  }
}

std::string CDynamicResourceMgr::getResourceInfoPath() {
  return DirUtil::getResourceDir() + "Config" + DynamicResourceSeparator() + "UpgradeRes.info";
}

// Reads the record in the order saveResourceInfo writes it: configuration version, application
// version, count, then that many package versions, each a 32-bit integer in the machine's byte
// order. A file that cannot be opened leaves the members as they are.
void CDynamicResourceMgr::loadResourceInfo() {
  NOVA::LMFileDataStream file;
  if (!file.Open(getResourceInfoPath().c_str(), NOVA::LMFileDataStream::kRead)) return;
  int32_t value = 0;
  // Succeeds only when all four bytes were read. A field is assigned only after a full read, so a
  // file cut short keeps the earlier value of whatever is missing.
  const auto readInt = [&file, &value] { return file.Read(&value, sizeof value) == sizeof value; };
  if (readInt()) m_configVersion = value;
  if (readInt()) m_lastAppVersion = value;
  int32_t count = 0;
  if (readInt()) count = value;
  // The count is not trusted: a damaged file ends the list where its bytes end.
  m_vecInstalledVersions.clear();
  std::string text = "m_configVersion = " + StringUtil::intToString(m_configVersion) +
                     ", m_lastAppVersion = " + StringUtil::intToString(m_lastAppVersion) +
                     ",unCount = " + StringUtil::intToString(count);
  // Nothing is reserved from the count, and the loop stops at the first incomplete read. A count
  // of 1000 followed by two versions yields two entries, and a negative count yields none.
  for (int32_t i = 0; i < count && readInt(); ++i) {
    m_vecInstalledVersions.push_back(value);
    text += " Ver:" + StringUtil::intToString(value);
  }
  DYNRES_LOG(NOVA::LOG_EVENT, "%s,%s", "CDynamicResourceMgr::loadResourceInfo", text.c_str());
}

// Rewrites the whole record from the members. With configuration version 12 and installed packages
// 3 and 5, the file holds five integers, 20 bytes: 12, the application version, 2, 3, 5. If the
// file cannot be opened, the members keep their values and nothing is reported.
void CDynamicResourceMgr::saveResourceInfo() {
  // The writable folder of a fresh user has no "Config" folder yet.
  const std::string configFolder = DirUtil::getResourceDir() + "Config";
  if (!DirUtil::isPathExist(configFolder)) DirUtil::makeDir(configFolder);
  NOVA::LMFileDataStream file;
  // "w+b": the file is replaced by the current record.
  if (!file.Open(getResourceInfoPath().c_str(),
                 NOVA::LMFileDataStream::kRead | NOVA::LMFileDataStream::kWrite | NOVA::LMFileDataStream::kCreate))
    return;
  const int32_t head[3] = {m_configVersion, m_lastAppVersion, static_cast<int32_t>(m_vecInstalledVersions.size())};
  file.Write(head, sizeof head);
  for (int32_t version : m_vecInstalledVersions) file.Write(&version, sizeof version);
  file.Close();
}

// Decides whether parseResourceConfig skips a package. The download manager asks it too before it
// appends a version, so that a package is not recorded twice.
bool CDynamicResourceMgr::isResVersionInstalled(int version) const {
  for (int installed : m_vecInstalledVersions)
    if (installed == version) return true;
  return false;
}

// Drops everything downloaded for another application version, then makes sure the folders exist.
// The comparison is for any difference, so a downgrade empties the folders just as an upgrade
// does.
void CDynamicResourceMgr::ensureAppResourceClean() {
  const int current = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  DYNRES_LOG(NOVA::LOG_EVENT, "ensureAppResourceClean+++++++++++++++currentAppVersion:%d, m_lastAppVersion:%d", current,
             m_lastAppVersion);
  const bool upgraded = current != m_lastAppVersion;
  if (upgraded) {
    DirUtil::removeFile(getResourceInfoPath());
    DynamicResourceRemoveTree(getDownloadPath());
    DynamicResourceRemoveTree(getPatchPath(E_RES_PATCH_ROOT));
    // The saved configuration went with the patch root, so its version returns to 0 and the next
    // request reports 0. The installed list has to be emptied as well: a version left in it would
    // make parseResourceConfig skip a package whose files are gone.
    m_configVersion = 0;
    m_vecInstalledVersions.clear();
    m_lastAppVersion = current;
    // Saved at once, after the removals, so that the next start finds matching versions and keeps
    // what has been downloaded in between.
    saveResourceInfo();
  }
  // The patch root comes before the two folders inside it. Each message doubles as the log's
  // format string and therefore holds exactly one %s, for the path.
  const struct {
    std::string path;
    const char* error;
  } folders[] = {
      {getDownloadPath(), "create dir error++++++++++++++++getDownloadPath:%s"},
      {getPatchPath(E_RES_PATCH_ROOT), "create dir error++++++++++++++++getPatchPath:%s"},
      {getPatchPath(E_RES_PATCH_NORMAL), "create dir error++++++++++++++++getPatchPath _ normal :%s"},
      {getPatchPath(E_RES_PATCH_TIMELINESS), "create dir error++++++++++++++++getPatchPath _ timeliness:%s"},
  };
  for (const auto& folder : folders) {
    if (DirUtil::isPathExist(folder.path)) continue;
    if (!DirUtil::makeDir(folder.path)) DYNRES_LOG(NOVA::LOG_EVENT, folder.error, folder.path.c_str());
  }
  // The engine read the old folders' path maps at construction; they describe files now gone.
  if (upgraded) DynamicResourceRegisterFolders();
  // The queue's folder is an empty string until this call. downloadResource copies it into each
  // package's save path, so a list started earlier would not go to the download folder.
  m_pAssertDownloadMgr->setDownloadPath(getDownloadPath());
}

void CDynamicResourceMgr::initSearchPath() {
  DYNRES_LOG(NOVA::LOG_EVENT, "%s", "CDynamicResourceMgr::initSearchPath");
  const std::string path = DirUtil::getResourceDir() + "Version7" + DynamicResourceSeparator() + "gameConfig.xml";
  tinyxml2::XMLDocument document;
  const bool loaded = document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
  DYNRES_LOG(NOVA::LOG_INFO, "Parse resource config : file = %s result = %d", path.c_str(), loaded ? 1 : 0);
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  // A file that loads settles the switch: only the number 1 turns it on, and a missing element or
  // other text turns it off. A file that does not load leaves the switch at its present value,
  // which is still passed to the engine below.
  if (loaded) {
    bool enabled = false;
    if (const tinyxml2::XMLElement* root = document.RootElement()) {
      if (const tinyxml2::XMLElement* element = root->FirstChildElement("IsUseDynamicResource"))
        enabled = element->IntText(0) == 1;
    }
    info->m_bIsUseDynamicDownloadRes = enabled;
  }
  if (cocos2d::CCFileUtilsWin32* utils = DynamicResourceFileUtils())
    utils->setDynamicResourceEnable(info->m_bIsUseDynamicDownloadRes);
}

int CDynamicResourceMgr::versionToNumber(const std::string& version) {
  std::vector<std::string> parts;
  StringUtil::split(version, ".", parts);
  static const int64_t kWeights[4] = {100000000, 1000000, 10000, 1};
  // Summed in 64 bits, which has ample room: the largest clamped part times the largest weight is
  // about 2.1e17. Only the final conversion narrows it.
  int64_t number = 0;
  for (size_t i = 0; i < 4 && i < parts.size(); ++i) number += kWeights[i] * DynamicResourceDecimal(parts[i]);
  // A part too large for its place wraps like the 32-bit arithmetic the bounds were stored with.
  const int result = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
  DYNRES_LOG(NOVA::LOG_DEBUG, "CurAppVer, string:%s, int:%d", version.c_str(), result);
  return result;
}

bool CDynamicResourceMgr::onProcessHttpResp(int downloadId, const char* data, int size) {
  // The body comes as a pointer and a length, and the copy adds the terminating null that the %s
  // below needs. Null data or a size of zero or less becomes an empty body, which the XML parser
  // then rejects.
  const std::string body(data ? data : "", data && size > 0 ? static_cast<size_t>(size) : 0);
  DYNRES_LOG(NOVA::LOG_DEBUG, "onProcessHttpResp+++++++++++++++++++++++++data:%s", body.c_str());
  if (downloadId == kResourceConfigDownloadId) return validateConfigXml(body.data(), static_cast<int>(body.size()));
  return true;
}

// Refuses a body that is not well-formed XML or whose version is negative. The queue then reports
// -4 and leaves the configuration already on disk untouched. A missing version element, or one
// whose text is no number, is accepted, since IntText falls back to 0.
bool CDynamicResourceMgr::validateConfigXml(const char* data, int size) {
  tinyxml2::XMLDocument document;
  if (document.Parse(data, static_cast<size_t>(size)) != tinyxml2::XML_SUCCESS) {
    DYNRES_LOG(NOVA::LOG_EVENT, "xml validate fialed .");
    return false;
  }
  const tinyxml2::XMLElement* root = document.RootElement();
  const tinyxml2::XMLElement* version = root ? root->FirstChildElement("version") : nullptr;
  if (version) {
    const int code = version->IntText(0);
    if (code < 0) {
      DYNRES_LOG(NOVA::LOG_EVENT, "versionCode is %d", code);
      return false;
    }
  }
  return true;
}

// Adds a referer to the configuration request only; packages are requested without extra headers.
// Without a game service the client type is written as 0.
void CDynamicResourceMgr::addRequestHeaders(int downloadId, std::vector<std::string>& headers) {
  if (downloadId != kResourceConfigDownloadId) return;
  NovaGameService* service = NovaGameService::GetInstancePtr();
  const int record = service ? service->getClientType() : 0;
  headers.push_back(std::string("referer: http://") + kResourceRefererHost + "/client/" + kResourceGameNumber + "/" +
                    StringUtil::intToString(record) + "/0");
}

std::string CDynamicResourceMgr::getConfigPath() {
  return getPatchPath(E_RES_PATCH_ROOT) + "Config" + DynamicResourceSeparator() + kResourceConfigFile;
}

// Starts a round unless one is running, the feature is off, or an unforced check has already had
// its turn today. In those cases no callback is made; when the feature is off or the day is used,
// the outcome is set to E_RES_UPDATE_NONE.
void CDynamicResourceMgr::checkConfigUpdate(bool force) {
  if (m_eFlow != E_RES_FLOW_IDLE) {
    DYNRES_LOG(NOVA::LOG_EVENT, "%s, %d++++++++++++++++status error, m_eFlow:%d",
               "CDynamicResourceMgr::checkConfigUpdate", 322, m_eFlow);
    return;
  }
  // A completion kept from an earlier round must not be handed to a listener that subscribes
  // during this one.
  m_bCompletionUnheard = false;
  const bool enabled = LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes;
  if (!enabled) {
    m_eUpdateType = E_RES_UPDATE_NONE;
    DYNRES_LOG(NOVA::LOG_EVENT, "%s, m_bIsUseDynamicDownloadRes:%d", "CDynamicResourceMgr::checkConfigUpdate", 0);
    return;
  }
  if (!force) {
    const DateTime today = DateTime::now();
    DYNRES_LOG(NOVA::LOG_EVENT,
               "m_lastUpateConfigDate+++++++++++++++++++year:%d, month:%d, day:%d, dt year:%d, month:%d, day:%d",
               m_lastUpateConfigDate.m_nYear, m_lastUpateConfigDate.m_nMonth, m_lastUpateConfigDate.m_nDay,
               today.m_nYear, today.m_nMonth, today.m_nDay);
    if (m_lastUpateConfigDate.m_nYear == today.m_nYear && m_lastUpateConfigDate.m_nMonth == today.m_nMonth &&
        m_lastUpateConfigDate.m_nDay == today.m_nDay) {
      m_eUpdateType = E_RES_UPDATE_NONE;
      return;
    }
  }
  // Set before the request goes out, so another check made meanwhile stops at the first test.
  // onDownloadConfigCompleted brings it back to idle.
  m_eFlow = E_RES_FLOW_DOWNLOAD_CONFIG;
  downloadConfig();
}

// Seeds from the clock in whole seconds, so two calls within the same second return the same
// number. The seed belongs to the whole C library generator and also restarts the sequence of
// other users of rand.
int CDynamicResourceMgr::getRandomNumber() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return std::rand();
}

void CDynamicResourceMgr::downloadConfig() {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  std::string url = service ? service->getCgiBaseUrl() : std::string();
  url += kResourceConfigPath;
  url += kResourceGameNumber;
  url += "&clienttype=" + StringUtil::intToString(device->GetClientType());
  url += "&_=" + StringUtil::intToString(getRandomNumber());
  url += "&clientcfgversion=" + StringUtil::intToString(m_configVersion);
  url += "&systemversion=" + device->GetClientVersion();
  DownLoadInfo info;
  // Without a game service the address begins with the path, has no scheme, and comes back empty.
  // The test below then ends the update instead of queueing a request.
  info.url = secureUrl(url);
  info.fileName = kResourceConfigFile;
  // Folder and name together must equal getConfigPath, because parseResourceConfig reads from
  // there.
  info.savePath = getPatchPath(E_RES_PATCH_ROOT) + "Config" + DynamicResourceSeparator();
  info.downloadId = kResourceConfigDownloadId;
  DYNRES_LOG(NOVA::LOG_INFO,
             "CDynamicResourceMgr::downloadConfig+++++++++++++++++++fileName:%s,url=%s, downloadPath:%s",
             info.fileName.c_str(), info.url.c_str(), info.savePath.c_str());
  if (!m_pAssertDownloadMgr || info.url.empty()) {
    if (info.url.empty())
      DYNRES_LOG(NOVA::LOG_ERROR, "the resource configuration has no HTTPS address: %s", url.c_str());
    finishUpdate();
    return;
  }
  // The result returns through onDownloadConfigCompleted, which the queue calls directly. Its
  // general completion callback follows with the configuration's id and is ignored by
  // onDownloadAllResourceCompleted.
  m_pAssertDownloadMgr->addDownload(info);
}

void CDynamicResourceMgr::onDownloadConfigCompleted(int result) {
  // Must be idle before checkResourceUpdate, which otherwise returns at its first test.
  m_eFlow = E_RES_FLOW_IDLE;
  if (result != 0) DYNRES_LOG(NOVA::LOG_EVENT, "dowload confi faile, result:%d", result);
  // Set on failure as well, so a failed request also uses up the day for unforced checks.
  m_lastUpateConfigDate = DateTime::now();
  // After a failure the configuration an earlier run saved is read.
  checkResourceUpdate();
}

// Rebuilds the package lists from the saved configuration and picks one outcome. Required packages
// come before notice ones; when both are listed, the notice packages follow once the required list
// has ended.
void CDynamicResourceMgr::checkResourceUpdate() {
  if (m_eFlow != E_RES_FLOW_IDLE) {
    DYNRES_LOG(NOVA::LOG_INFO, "%s, status error, m_eFlow:%d", "CDynamicResourceMgr::checkResourceUpdate", m_eFlow);
    return;
  }
  m_eFlow = E_RES_FLOW_PARSE_CONFIG;
  m_mapResourceLists.clear();
  parseResourceConfig();
  // Stores the configuration version just parsed, so the next run can report it in its request.
  saveResourceInfo();
  // Back to idle before the branches below, because processDownload_Force and
  // processDownload_Notice refuse to work in any other state.
  m_eFlow = E_RES_FLOW_IDLE;
  const auto listed = [this](int kind) {
    auto found = m_mapResourceLists.find(kind);
    return found != m_mapResourceLists.end() && !found->second.empty();
  };
  if (listed(E_RES_LIST_REQUIRED)) {
    m_eUpdateType = E_RES_UPDATE_FORCE;
    processDownload_Force();
  } else if (listed(E_RES_LIST_NOTICE)) {
    m_eUpdateType = E_RES_UPDATE_NOTICE;
    processDownload_Notice();
  } else {
    // Silent packages (list 1) do not hold the login up; the specified ones (list 4) are read
    // but not downloaded.
    m_eUpdateType = listed(E_RES_LIST_SILENT) ? E_RES_UPDATE_SILENT : E_RES_UPDATE_NONE;
    if (m_pUpdateTarget && m_pfnUpdateCompleted) (m_pUpdateTarget->*m_pfnUpdateCompleted)(0, 0);
  }
}

// Fills the lists with the packages this client still needs. An entry that is incomplete,
// installed, outside its version range, badly named, a duplicate or without a usable address is
// skipped, and the rest are still read. False means the file did not load; the lists are then
// empty and the configuration version is unchanged.
bool CDynamicResourceMgr::parseResourceConfig() {
  const std::string path = getConfigPath();
  tinyxml2::XMLDocument document;
  const bool loaded = document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
  DYNRES_LOG(NOVA::LOG_INFO, "Parse resource config : file = %s result = %d", path.c_str(), loaded ? 1 : 0);
  m_mapResourceLists.clear();
  if (!loaded) return false;

  // Compared as unsigned, so a version whose first part is 128 or more does not turn negative and
  // sort below the others.
  const uint32_t clientVersion = static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
  const tinyxml2::XMLElement* root = document.RootElement();
  const tinyxml2::XMLElement* version = root ? root->FirstChildElement("version") : nullptr;
  m_configVersion = version ? DynamicResourceDecimal(version->GetText() ? version->GetText() : "") : 0;

  static const char* const kAttributes[] = {
      "res_version", "mix_app_version", "max_app_version", "zip_size", "status", "md5", "title"};
  const tinyxml2::XMLElement* entry = root ? root->FirstChildElement("resource") : nullptr;
  // Steps through siblings of whatever name after the first resource element, so an element of
  // another kind is dropped only by the attribute test below.
  for (; entry != nullptr; entry = entry->NextSiblingElement()) {
    bool complete = true;
    for (const char* name : kAttributes) complete = complete && entry->Attribute(name) != nullptr;
    if (!complete) {
      DYNRES_LOG(NOVA::LOG_EVENT, "%s,parse update config error, strFilePath:%s",
                 "CDynamicResourceMgr::parseResourceConfig", path.c_str());
      continue;
    }
    const int resVersion = DynamicResourceDecimal(entry->Attribute("res_version"));
    const std::string minVersion = entry->Attribute("mix_app_version");
    const std::string maxVersion = entry->Attribute("max_app_version");
    const int zipSize = DynamicResourceDecimal(entry->Attribute("zip_size"));
    const std::string status = entry->Attribute("status");
    const std::string md5 = entry->Attribute("md5");
    const std::string title = entry->Attribute("title");
    const std::string url = entry->GetText() ? entry->GetText() : "";
    DYNRES_LOG(NOVA::LOG_DEBUG,
               "resVersion:%d, mixAppVersion:%s, maxAppVersion:%s, zipSize:%d, status:%s, md5:%s, text:%s, title:%s",
               resVersion, minVersion.c_str(), maxVersion.c_str(), zipSize, status.c_str(), md5.c_str(), url.c_str(),
               title.c_str());
    const uint32_t lowest = DynamicResourcePackVersion(minVersion);
    const uint32_t highest = DynamicResourcePackVersion(maxVersion);
    DYNRES_LOG(NOVA::LOG_DEBUG, "resVersion:%d, appVersion:%d, mixVer:%d, maxVer:%d", resVersion,
               static_cast<int>(clientVersion), static_cast<int>(lowest), static_cast<int>(highest));
    // Both bounds are inclusive. With a range of "7.1.0" to "7.1.5", that is 0x07010000 to
    // 0x07010005, a client number of 0x07010005 passes and 0x07010006 does not.
    if (isResVersionInstalled(resVersion) || clientVersion < lowest || clientVersion > highest) continue;

    const std::string fileName = getFileNameFromUrl(url);
    // The name becomes a file of the download folder: anything else is refused here.
    if (!DynamicResourceIsPlainName(fileName)) {
      DYNRES_LOG(NOVA::LOG_EVENT, "%s, package name refused, fileName:%s", "CDynamicResourceMgr::parseResourceConfig",
                 fileName.c_str());
      continue;
    }
    // The file name is the key by which the queue finds a package and its transfer, so it must be
    // unique across all the lists. The first entry wins, even when the second has another status.
    if (findResourceByFileName(fileName)) {
      DYNRES_LOG(NOVA::LOG_EVENT, "%s, %d error+++++++++++++++++found the same name, fileName:%s",
                 "CDynamicResourceMgr::parseResourceConfig", 805, fileName.c_str());
      continue;
    }
    ResourceItem item;
    item.resVersion = resVersion;
    item.fileName = fileName;
    item.url = secureUrl(url);
    if (item.url.empty()) {
      DYNRES_LOG(NOVA::LOG_EVENT, "%s, package address refused (no HTTPS), fileName:%s",
                 "CDynamicResourceMgr::parseResourceConfig", fileName.c_str());
      continue;
    }
    item.localPath = getDownloadPath();
    item.size = zipSize;
    item.md5 = md5;
    item.title = title;
    item.minAppVersion = versionToNumber(minVersion);
    item.maxAppVersion = versionToNumber(maxVersion);
    int list = E_RES_LIST_SILENT;
    // The queue gives a package up only when its failures exceed this limit. A limit of 1
    // therefore allows two attempts there, and the 2 set for required packages allows three. A
    // status that matches none of the names below stays in the silent list.
    item.failureLimit = 1;
    if (status == "required") {
      item.failureLimit = 2;
      list = E_RES_LIST_REQUIRED;
    } else if (status == "notice") {
      list = E_RES_LIST_NOTICE;
    } else if (status == "specify") {
      list = E_RES_LIST_SPECIFY;
    }
    m_mapResourceLists[list].push_back(item);
  }
  return true;
}

std::string CDynamicResourceMgr::getFileNameFromUrl(const std::string& url) {
  const size_t slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The pointer refers into the lists and is valid only until the list holding it grows or is
// cleared.
ResourceItem* CDynamicResourceMgr::findResourceByFileName(const std::string& fileName) {
  for (auto& list : m_mapResourceLists)
    for (ResourceItem& item : list.second)
      if (item.fileName == fileName) return &item;
  return nullptr;
}

// The title of the last package stands for the whole list in the dialog; a missing or empty list
// gives an empty title.
std::string CDynamicResourceMgr::getListTitle(int listKind) const {
  auto found = m_mapResourceLists.find(listKind);
  return found == m_mapResourceLists.end() || found->second.empty() ? std::string() : found->second.back().title;
}

void CDynamicResourceMgr::downloadList(int listKind) {
  if (!m_pAssertDownloadMgr) {
    finishUpdate();
    return;
  }
  // A copy: the lists change while the download manager works its own.
  const ResourceItemList list = m_mapResourceLists[listKind];
  // Sets the totals and the list kind, and has to come before downloadResource, which looks for a
  // pending package in the list just set. The kind comes back in onDownloadAllResourceCompleted
  // when no package is waiting or in flight.
  m_pAssertDownloadMgr->setResourceList(list, listKind);
  m_pAssertDownloadMgr->downloadResource();
}

void CDynamicResourceMgr::requestSilentList() {
  if (m_pSilentDownloadMgr) m_pSilentDownloadMgr->requestNextZip(m_mapResourceLists[E_RES_LIST_SILENT]);
}

// The current scene decides what happens. The login scene downloads at once, the lobby asks
// through a dialog, and a game or another scene starts nothing. Without a current provider there
// is nothing to attach a dialog to, and the method returns before looking at the scene.
void CDynamicResourceMgr::processDownload(int listKind, const char* layout, int tag) {
  const std::string title = getListTitle(listKind);
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  NDisplay::CProvider* provider = scenes ? scenes->getCurrentProvider() : nullptr;
  if (!provider) return;
  if (scenes->isCurrentScene(LMSceneManager::kLoginScene)) {
    downloadList(listKind);
  } else if (scenes->isCurrentScene(LMSceneManager::kGameScene)) {
    // No dialog during a game.
  } else if (scenes->isCurrentScene(LMSceneManager::kOuterMainScene)) {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(provider->getWidget(), 1, layout) : nullptr;
    if (!dialog) return;
    dialog->addButtonCallback(kUpgradeButton, this, dialogcallback(CDynamicResourceMgr::onUpgradeDialogButton));
    if (tag == kForceUpdateDialogTag) {
      // The forced dialog has no way out but the upgrade.
      dialog->addButtonCallback(kCloseButton, this, dialogcallback(CDynamicResourceMgr::onUpgradeDialogButton));
    } else {
      dialog->addButtonCallback(kCancelButton, this, dialogcallback(CDynamicResourceMgr::onNoticeDialogDismiss));
      dialog->addButtonCallback(kCloseButton, this, dialogcallback(CDynamicResourceMgr::onNoticeDialogDismiss));
    }
    dialog->addTextItem(kUpdateTextLabel, title, false);
    // The button handlers compare their tag with the same two constants to pick the list.
    dialog->setDialogId(tag);
    dialog->show();
  }
}

void CDynamicResourceMgr::processDownload_Force() {
  if (m_eFlow != E_RES_FLOW_IDLE) {
    DYNRES_LOG(NOVA::LOG_EVENT, "%s, %d++++++++++++++++status error, m_eFlow:%d",
               "CDynamicResourceMgr::processDownload_Force", 516, m_eFlow);
    return;
  }
  processDownload(E_RES_LIST_REQUIRED, kForceUpdateLayout, kForceUpdateDialogTag);
}

void CDynamicResourceMgr::processDownload_Notice() {
  if (m_eFlow != E_RES_FLOW_IDLE) {
    DYNRES_LOG(NOVA::LOG_EVENT, "%s,status error, m_eFlow:%d", "CDynamicResourceMgr::processDownload_Notice", m_eFlow);
    return;
  }
  processDownload(E_RES_LIST_NOTICE, kNoticeUpdateLayout, kNoticeUpdateDialogTag);
}

// Needs no scene test and shows no dialog: it only hands the silent list to the silent download
// manager.
void CDynamicResourceMgr::processDownload_Silence() {
  if (m_eFlow != E_RES_FLOW_IDLE) {
    DYNRES_LOG(NOVA::LOG_EVENT, "%s,status error, m_eFlow:%d", "CDynamicResourceMgr::processDownload_Silence", m_eFlow);
    return;
  }
  requestSilentList();
}

void CDynamicResourceMgr::onUpgradeDialogButton(int tag, cocos2d::ui::LMDialogBase* dialog) {
  (void)dialog;
  int listKind = 0;
  if (tag == kForceUpdateDialogTag)
    listKind = E_RES_LIST_REQUIRED;
  else if (tag == kNoticeUpdateDialogTag)
    listKind = E_RES_LIST_NOTICE;
  else
    return;
  // The new login scene finds the outcome at forced or notice and follows the download.
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr())
    scenes->replaceScene(LMSceneManager::kLoginScene, LM_TRANSITION_DEFAULT, 1.0f);
  // Started after the scene change has been requested. If the list ends before the login scene
  // subscribes, tellUpdateCompleted keeps the outcome for it.
  downloadList(listKind);
}

void CDynamicResourceMgr::onNoticeDialogDismiss(int tag, cocos2d::ui::LMDialogBase* dialog) {
  (void)dialog;
  // The notice packages wait for the next run; the silent ones go on in the background.
  if (tag == kNoticeUpdateDialogTag) requestSilentList();
}

// Called by the queue once no download with this id is waiting or in flight. The queue adds the
// next package before it makes that test, so this marks the end of a list and not of each package.
// Packages that failed past their limit do not prevent it.
void CDynamicResourceMgr::onDownloadAllResourceCompleted(int downloadId, int listKind) {
  DYNRES_LOG(NOVA::LOG_EVENT, "GResourceMgr::onDownloadAllResourceCompleted++++++++++++++++++++++++");
  if (downloadId == kResourceConfigDownloadId) return;
  if (listKind == E_RES_LIST_REQUIRED) {
    // Emptied before the notice list is considered. If there are notice packages, the listener is
    // not told yet; it hears once, when the notice list ends.
    m_mapResourceLists[E_RES_LIST_REQUIRED].clear();
    if (!m_mapResourceLists[E_RES_LIST_NOTICE].empty())
      processDownload_Notice();
    else
      tellUpdateCompleted(downloadId, listKind);
  } else if (listKind == E_RES_LIST_NOTICE) {
    // The listener is told before the silent packages start, so it does not wait for them. The
    // notice list is still filled during the call.
    tellUpdateCompleted(downloadId, listKind);
    m_mapResourceLists[E_RES_LIST_NOTICE].clear();
    processDownload_Silence();
  }
}

// The queue's progress goes straight to the target, while completion passes through this object
// first so that the lists can be chained. Passing null pointers unsubscribes; a completion after
// that is kept for the next subscriber.
void CDynamicResourceMgr::setUpdateCallbacks(cocos2d::CCObject* target, SEL_AssetDownloadProgress progress,
                                             SEL_ResourceUpdateCompleted completion) {
  if (!m_pAssertDownloadMgr) return;
  m_pAssertDownloadMgr->setCompletionCallback(
      this, assetcompleted_selector(CDynamicResourceMgr::onDownloadAllResourceCompleted));
  m_pAssertDownloadMgr->setProgressCallback(target, progress);
  m_pUpdateTarget = target;
  m_pfnUpdateCompleted = completion;
  if (m_bCompletionUnheard && target && completion) {
    // Cleared before the call, so a target that subscribes again from inside its callback does not
    // receive the same completion twice.
    m_bCompletionUnheard = false;
    (target->*completion)(m_nUnheardDownloadId, m_nUnheardListKind);
  }
}

void CDynamicResourceMgr::tellUpdateCompleted(int downloadId, int listKind) {
  // A list can end before the login scene that follows it has subscribed (the switch to it
  // takes a second); kept, it reaches that scene instead of leaving it to its time-out.
  if (m_pUpdateTarget && m_pfnUpdateCompleted) {
    m_bCompletionUnheard = false;
    (m_pUpdateTarget->*m_pfnUpdateCompleted)(downloadId, listKind);
    return;
  }
  // Holds one completion only: a later one overwrites it, and a new checkConfigUpdate that is not
  // refused discards it.
  m_bCompletionUnheard = true;
  m_nUnheardDownloadId = downloadId;
  m_nUnheardListKind = listKind;
}

void CDynamicResourceMgr::setSceneHooks(std::function<void(bool)> preloadInGamePlayingLayout,
                                        std::function<void()> startLogin) {
  m_preloadInGamePlayingLayout = std::move(preloadInGamePlayingLayout);
  m_startLogin = std::move(startLogin);
}

// Ends the update without a download, for instance when the configuration has no usable address.
// Both hooks may be unset, and login starts only if the login scene is current and has a provider.
void CDynamicResourceMgr::finishUpdate() {
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  // The lobby's kept instance is built again from the updated files.
  if (scenes) scenes->preloadScene(LMSceneManager::kOuterMainScene);
  if (m_preloadInGamePlayingLayout) m_preloadInGamePlayingLayout(true);
  if (scenes && scenes->getCurrentProvider() && scenes->isCurrentScene(LMSceneManager::kLoginScene) && m_startLogin)
    m_startLogin();
}
