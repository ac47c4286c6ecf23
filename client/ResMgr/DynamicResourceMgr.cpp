// The dynamic resource manager's folders, its resource information file and its start-up steps.
#include "ResMgr/DynamicResourceMgr.h"

#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Data/Sub/CommonInfoManager.h"
#include "ResMgr/SilentDownloadMgr.h"
#include "engine/core/platform/CCFileUtilsWin32.h"
#include "framework/StringUtil.h"
#include "sdk/DirUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"

#define DYNRES_LOG(level, ...)                                                                \
  (::NOVA::GameLogPasses((level), "GAME")                                                     \
       ? ::NOVA::LogGame((level), "ResMgr/DynamicResourceMgr", __LINE__, "GAME", __VA_ARGS__) \
       : (void)0)

namespace {

std::string DynamicResourceSeparator() { return std::string(1, DirUtil::getPathSeparator()); }

// The engine's file utilities when they have the dynamic folders, else null.
cocos2d::CCFileUtilsWin32* DynamicResourceFileUtils() {
  return dynamic_cast<cocos2d::CCFileUtilsWin32*>(cocos2d::CCFileUtils::sharedFileUtils());
}

void DynamicResourceRegisterFolders() {
  if (cocos2d::CCFileUtilsWin32* utils = DynamicResourceFileUtils()) {
    utils->setDynamicResourcePathNormal(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_NORMAL));
    utils->setDynamicResourcePathTimeliness(CDynamicResourceMgr::getPatchPath(E_RES_PATCH_TIMELINESS));
  }
}

// Removes a folder with everything in it; a link is removed as the link, never followed.
void DynamicResourceRemoveTree(std::string path) {
  while (path.size() > 1 && path.back() == DirUtil::getPathSeparator()) path.pop_back();
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

int DynamicResourceDecimal(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

CDynamicResourceMgr* CDynamicResourceMgr::getInstance() {
  CDynamicResourceMgr* instance = GetInstancePtr();
  return instance != nullptr ? instance : new CDynamicResourceMgr();
}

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
  m_pAssertDownloadMgr->setPreProcessor(this);
}

CDynamicResourceMgr::~CDynamicResourceMgr() {
  saveResourceInfo();
  // Requests in flight keep the download manager alive; it must not call back into us then.
  m_pAssertDownloadMgr->setCompletionCallback(nullptr, nullptr);
  m_pAssertDownloadMgr->setProgressCallback(nullptr, nullptr);
  m_pAssertDownloadMgr->setPreProcessor(nullptr);
  m_pAssertDownloadMgr->release();
  m_pSilentDownloadMgr->release();
}

std::string CDynamicResourceMgr::getDownloadPath() {
  return DirUtil::getResourceDir() + "DyDownload" + DynamicResourceSeparator();
}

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

void CDynamicResourceMgr::loadResourceInfo() {
  NOVA::LMFileDataStream file;
  if (!file.Open(getResourceInfoPath().c_str(), NOVA::LMFileDataStream::kRead)) return;
  int32_t value = 0;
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
  for (int32_t i = 0; i < count && readInt(); ++i) {
    m_vecInstalledVersions.push_back(value);
    text += " Ver:" + StringUtil::intToString(value);
  }
  DYNRES_LOG(NOVA::LOG_EVENT, "%s,%s", "CDynamicResourceMgr::loadResourceInfo", text.c_str());
}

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

bool CDynamicResourceMgr::isResVersionInstalled(int version) const {
  for (int installed : m_vecInstalledVersions)
    if (installed == version) return true;
  return false;
}

void CDynamicResourceMgr::ensureAppResourceClean() {
  const int current = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  DYNRES_LOG(NOVA::LOG_EVENT, "ensureAppResourceClean+++++++++++++++currentAppVersion:%d, m_lastAppVersion:%d", current,
             m_lastAppVersion);
  const bool upgraded = current != m_lastAppVersion;
  if (upgraded) {
    DirUtil::removeFile(getResourceInfoPath());
    DynamicResourceRemoveTree(getDownloadPath());
    DynamicResourceRemoveTree(getPatchPath(E_RES_PATCH_ROOT));
    m_configVersion = 0;
    m_vecInstalledVersions.clear();
    m_lastAppVersion = current;
    saveResourceInfo();
  }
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
  m_pAssertDownloadMgr->setDownloadPath(getDownloadPath());
}

void CDynamicResourceMgr::initSearchPath() {
  DYNRES_LOG(NOVA::LOG_EVENT, "%s", "CDynamicResourceMgr::initSearchPath");
  const std::string path = DirUtil::getResourceDir() + "Version7" + DynamicResourceSeparator() + "gameConfig.xml";
  tinyxml2::XMLDocument document;
  const bool loaded = document.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
  DYNRES_LOG(NOVA::LOG_INFO, "Parse resource config : file = %s result = %d", path.c_str(), loaded ? 1 : 0);
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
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
  int64_t number = 0;
  for (size_t i = 0; i < 4 && i < parts.size(); ++i) number += kWeights[i] * DynamicResourceDecimal(parts[i]);
  // A part too large for its place wraps like the 32-bit arithmetic the bounds were stored with.
  const int result = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number)));
  DYNRES_LOG(NOVA::LOG_DEBUG, "CurAppVer, string:%s, int:%d", version.c_str(), result);
  return result;
}

bool CDynamicResourceMgr::onProcessHttpResp(int downloadId, const char* data, int size) {
  const std::string body(data ? data : "", data && size > 0 ? static_cast<size_t>(size) : 0);
  DYNRES_LOG(NOVA::LOG_DEBUG, "onProcessHttpResp+++++++++++++++++++++++++data:%s", body.c_str());
  if (downloadId == kResourceConfigDownloadId) return validateConfigXml(body.data(), static_cast<int>(body.size()));
  return true;
}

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

void CDynamicResourceMgr::onDownloadConfigCompleted(int result) {
  m_eFlow = E_RES_FLOW_IDLE;
  if (result != 0) DYNRES_LOG(NOVA::LOG_EVENT, "dowload confi faile, result:%d", result);
  m_lastUpateConfigDate = DateTime::now();
  // Reading the saved configuration and choosing an update process are not in the client yet.
}

void CDynamicResourceMgr::onDownloadAllResourceCompleted(int downloadId, int listKind) {
  (void)downloadId;
  (void)listKind;
  DYNRES_LOG(NOVA::LOG_EVENT, "GResourceMgr::onDownloadAllResourceCompleted++++++++++++++++++++++++");
  // The chain of the finished lists (required, then notice, then silent) is not in the client
  // yet: nothing hands a list over to the asset download manager so far.
}
