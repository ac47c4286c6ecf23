// The asset download queue: at most four GETs in flight, bodies checked (the owner's look, the
// package's MD5) before they are written, packages extracted and recorded one after another.
#include "ResMgr/AssertDownloadMgr.h"

#include <cstdio>

#include "ConfigTables/Config/Md5.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "ResMgr/ZipDepress.h"
#include "engine-changes/HttpClient.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/Log/LMLog.h"

#define ASSETDL_LOG(...)                                                                               \
  (::NOVA::GameLogPasses(::NOVA::LOG_EVENT, "GAME")                                                    \
       ? ::NOVA::LogGame(::NOVA::LOG_EVENT, "ResMgr/AssertDownloadMgr", __LINE__, "GAME", __VA_ARGS__) \
       : (void)0)

using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

namespace {

// The most bytes the resource configuration may come to.
constexpr size_t kMaxConfigurationBytes = 1u << 20;

// The body is saved under the download's name inside its folder, never anywhere else.
bool AssetDownloadIsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Where a package's body goes while it transfers; it takes the package's name only when whole
// and checked.
std::string PartFileOf(const std::string& savePath, const std::string& fileName) {
  return savePath + fileName + ".part";
}

// The MD5 text of a whole file; empty when it cannot be read.
std::string FileMd5Text(const std::string& path) {
  Md5Digest digest;
  return getFileMd5(path, digest.bytes) ? digest.toHex() : std::string();
}

}  // namespace

void CAssertDownloadMgr::addDownload(const DownLoadInfo& info) {
  if (info.fileName.empty()) return;
  const bool inFlight = findInfo(m_mapInFlight, info.fileName) != nullptr;
  const bool waiting = findInfo(m_mapWaiting, info.fileName) != nullptr;
  if (inFlight || waiting) {
    ASSETDL_LOG("error++++++++++++++++downLoadInfo0 == NULL:%d, downLoadInfo1 == NULL:%d", inFlight ? 0 : 1,
                waiting ? 0 : 1);
    return;
  }
  m_mapWaiting[info.fileName] = info;
  sendPendingRequests();
}

void CAssertDownloadMgr::sendPendingRequests() {
  for (auto it = m_mapWaiting.begin(); it != m_mapWaiting.end();) {
    if (m_mapInFlight.size() >= kMaxInFlight) break;
    const DownLoadInfo& info = it->second;
    if (info.url.empty() || info.fileName.empty()) {
      ++it;
      continue;
    }
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    if (info.downloadId == kResourcePackageDownloadId) {
      // A package streams into its part file, never whole into memory; a name that is no plain
      // file name gets no file, and the request fails without a transfer.
      makeSaveFolder(info.savePath);
      request->setMaxBodyBytes(kMaxResourcePackageBytes);
      request->setBodyFile(AssetDownloadIsPlainName(info.fileName) ? PartFileOf(info.savePath, info.fileName)
                                                                   : std::string());
    } else {
      // The configuration is a small XML file, looked at in memory.
      request->setMaxBodyBytes(kMaxConfigurationBytes);
    }
    request->setUrl(info.url.c_str());
    request->setResponseCallback(this, httpresponse_selector(CAssertDownloadMgr::onHttpRequestCompleted));
    request->setProgressCallback(this, httpprogress_selector(CAssertDownloadMgr::onHttpProgress));
    request->setTag(info.fileName.c_str());
    if (m_pPreProcessor) {
      std::vector<std::string> headers;
      m_pPreProcessor->addRequestHeaders(info.downloadId, headers);
      if (!headers.empty()) request->setHeaders(headers);
    }
    CCHttpClient::getInstance()->sendAndRelease(request);
    m_mapInFlight[it->first] = info;
    it = m_mapWaiting.erase(it);
  }
}

void CAssertDownloadMgr::onHttpProgress(std::string tag, double totalToDownload, double downloaded,
                                        double totalToUpload, double uploaded) {
  (void)totalToUpload;
  (void)uploaded;
  const DownLoadInfo* info = findInfo(m_mapInFlight, tag);
  const int downloadId = info ? info->downloadId : kResourcePackageDownloadId;
  if (m_pProgressTarget && m_pfnProgress)
    (m_pProgressTarget->*m_pfnProgress)(downloadId, totalToDownload, downloaded, m_unListTotal,
                                        m_unListFinished + downloaded, m_nPackageCount, m_nCurrentOrdinal);
}

void CAssertDownloadMgr::onHttpRequestCompleted(CCHttpClient* client, CCHttpResponse* response) {
  (void)client;
  if (!response) {
    ASSETDL_LOG("error+++++++Response is NULL !!!");
    return;
  }
  const CCHttpRequest* request = response->getHttpRequest();
  const std::string fileName = request ? request->getTag() : "";
  const DownLoadInfo* info = findInfo(m_mapInFlight, fileName);
  if (!info) {
    ASSETDL_LOG("%s, %d, error++++++++++++++strFileName:%s", "CAssertDownloadMgr::onHttpRequestCompleted", 153,
                fileName.c_str());
    return;
  }
  const int downloadId = info->downloadId;
  const std::string savePath = info->savePath;
  const std::string expectedMd5 = info->md5;
  removeInfo(fileName);

  const int result = downloadId == kResourcePackageDownloadId ? storePackage(*response, savePath, fileName, expectedMd5)
                                                              : storeBody(*response, downloadId, savePath, fileName);

  if (downloadId == kResourcePackageDownloadId) {
    if (ResourceItem* item = findResource(fileName)) {
      if (result != 0) {
        countFailure(item);
        downloadResource();
      } else {
        const int size = item->size;
        if (m_pProgressTarget && m_pfnProgress)
          (m_pProgressTarget->*m_pfnProgress)(kResourcePackageDownloadId, size, size, m_unListTotal,
                                              m_unListFinished + static_cast<unsigned int>(size), m_nPackageCount,
                                              m_nCurrentOrdinal);
        // Looked up again: the progress target may have handed over another list.
        item = findResource(fileName);
        if (item && !unzipResourcePackage(item)) {
          countFailure(item);
          downloadResource();
        } else if (item) {
          CDynamicResourceMgr* owner = CDynamicResourceMgr::GetInstancePtr();
          if (owner && !owner->isResVersionInstalled(item->resVersion)) {
            owner->installedVersions().push_back(item->resVersion);
            owner->saveResourceInfo();
          }
          item->state = E_RES_ITEM_DONE;
          downloadResource();
        }
      }
    }
  } else if (CDynamicResourceMgr* owner = CDynamicResourceMgr::GetInstancePtr()) {
    owner->onDownloadConfigCompleted(result);
  }

  if (!findInfoById(m_mapInFlight, downloadId) && !findInfoById(m_mapWaiting, downloadId) && m_pCompletionTarget &&
      m_pfnCompletion)
    (m_pCompletionTarget->*m_pfnCompletion)(downloadId, m_nListKind);
  sendPendingRequests();
}

void CAssertDownloadMgr::makeSaveFolder(const std::string& savePath) {
  if (DirUtil::isPathExist(savePath)) return;
  ASSETDL_LOG("create dir++++++++++++++++++downloadPath:%s", savePath.c_str());
  if (!DirUtil::makeDir(savePath)) ASSETDL_LOG("create dir error++++++++++++++++++downloadPath:%s", savePath.c_str());
}

int CAssertDownloadMgr::storeBody(CCHttpResponse& response, int downloadId, const std::string& savePath,
                                  const std::string& fileName) {
  const std::vector<char>& body = *response.getResponseData();
  int result = 0;
  if (!response.isSucceed())
    result = -2;
  else if (m_pPreProcessor &&
           !m_pPreProcessor->onProcessHttpResp(downloadId, body.data(), static_cast<int>(body.size())))
    result = -4;
  ASSETDL_LOG("onHttpRequestCompleted ：%d", result);
  if (result != 0) return result;
  makeSaveFolder(savePath);
  // A name from the configuration that is no plain file name is not written. The body replaces
  // the file of that name only whole (a temporary file, a sync, a rename); one that cannot be
  // stored fails like a failed transfer and leaves the file before it whole.
  if (!AssetDownloadIsPlainName(fileName) ||
      NOVA::ReplaceFileContents(savePath + fileName, body.data(), body.size()) != NOVA::FileReplaceResult::kOk) {
    ASSETDL_LOG("not stored: %s%s", savePath.c_str(), fileName.c_str());
    return -3;
  }
  return 0;
}

int CAssertDownloadMgr::storePackage(CCHttpResponse& response, const std::string& savePath, const std::string& fileName,
                                     const std::string& expectedMd5) {
  // The HTTP client leaves the part file only whole and synced, and removes it otherwise. The
  // body is on the disk, not in memory, so it is not handed to the pre-processor, which looks
  // at the configuration only.
  const std::string part = PartFileOf(savePath, fileName);
  int result = 0;
  if (response.getResultCode() == CCHttpResponse::kResultNoFile)
    result = -3;
  else if (!response.isSucceed())
    result = -2;
  else if (FileMd5Text(part) != expectedMd5)
    result = -1;
  ASSETDL_LOG("onHttpRequestCompleted ：%d", result);
  if (result == 0 && NOVA::MoveFileIntoPlace(part, savePath + fileName) != NOVA::FileReplaceResult::kOk) result = -3;
  if (result == -3) ASSETDL_LOG("not stored: %s%s", savePath.c_str(), fileName.c_str());
  // A damaged body is not kept; nor is anything of a package that failed.
  if (result != 0 && AssetDownloadIsPlainName(fileName)) std::remove(part.c_str());
  return result;
}

void CAssertDownloadMgr::countFailure(ResourceItem* item) {
  ++item->failures;
  if (item->failures > item->failureLimit) item->state = E_RES_ITEM_FAILED;
}

void CAssertDownloadMgr::downloadResource() {
  m_nCurrentOrdinal = m_nPackageCount - getPendingCount() + 1;
  if (m_resourceList.empty()) return;
  const ResourceItem* next = nullptr;
  for (const ResourceItem& item : m_resourceList) {
    if (item.state == E_RES_ITEM_PENDING) {
      next = &item;
      break;
    }
  }
  if (!next) {
    // The normal end of a list.
    ASSETDL_LOG("error++++++++++++++not found zip");
    return;
  }
  m_unListFinished = getFinishedBytes();
  DownLoadInfo info;
  info.resVersion = next->resVersion;
  info.url = next->url;
  info.fileName = next->fileName;
  info.md5 = next->md5;
  info.savePath = m_strDownloadPath;
  info.downloadId = kResourcePackageDownloadId;
  ASSETDL_LOG("CDynamicResourceMgr::downloadResource+++++++++++++++++++fileName:%s", info.fileName.c_str());
  addDownload(info);
}

void CAssertDownloadMgr::setResourceList(const std::vector<ResourceItem>& list, int listKind) {
  m_unListTotal = 0;
  m_unListFinished = 0;
  m_resourceList = list;
  m_nListKind = listKind;
  for (const ResourceItem& item : m_resourceList) m_unListTotal += static_cast<unsigned int>(item.size);
  m_nPackageCount = static_cast<int>(m_resourceList.size());
}

DownLoadInfo* CAssertDownloadMgr::findInfo(InfoMap& map, const std::string& fileName) {
  auto found = map.find(fileName);
  return found == map.end() ? nullptr : &found->second;
}

DownLoadInfo* CAssertDownloadMgr::findInfoById(InfoMap& map, int downloadId) {
  for (auto& entry : map)
    if (entry.second.downloadId == downloadId) return &entry.second;
  return nullptr;
}

void CAssertDownloadMgr::removeInfo(const std::string& fileName) {
  m_mapInFlight.erase(fileName);
  m_mapWaiting.erase(fileName);
}

int CAssertDownloadMgr::getPendingCount() const {
  int pending = 0;
  for (const ResourceItem& item : m_resourceList)
    if (item.state == E_RES_ITEM_PENDING) ++pending;
  return pending;
}

unsigned int CAssertDownloadMgr::getFinishedBytes() const {
  unsigned int finished = 0;
  for (const ResourceItem& item : m_resourceList)
    if (item.state == E_RES_ITEM_DONE || item.state == E_RES_ITEM_FAILED)
      finished += static_cast<unsigned int>(item.size);
  return finished;
}

ResourceItem* CAssertDownloadMgr::findResource(const std::string& fileName) {
  for (ResourceItem& item : m_resourceList)
    if (item.fileName == fileName) return &item;
  return nullptr;
}
