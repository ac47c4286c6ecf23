// The dynamic resource manager's small download queue: the resource configuration (fetched into
// memory) and the packages of a resource list (streamed into a part file), checked, saved and
// extracted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ResMgr/ResourceItem.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace cocos2d

// The download id of the resource configuration file and of the resource packages.
const int kResourceConfigDownloadId = 999;
const int kResourcePackageDownloadId = 1000;

// What the asset download manager asks of its owner: request headers and a look at each body.
class HttpPreProcessor {
public:
  virtual ~HttpPreProcessor() = default;
  // False refuses the body (the download then fails with -4).
  virtual bool onProcessHttpResp(int downloadId, const char* data, int size) = 0;
  virtual void addRequestHeaders(int downloadId, std::vector<std::string>& headers) {
    (void)downloadId;
    (void)headers;
  }
};

// One queued download.
struct DownLoadInfo {
  int resVersion = 0;
  std::string url;
  std::string fileName;  // the key in both maps and the tag of the request
  std::string savePath;  // the folder the body is written into
  int downloadId = 0;
  std::string md5;  // 32 lower-case hexadecimal digits; tested for packages only
};

// (download id, file total, file received, list total, list received, package count, ordinal).
typedef void (cocos2d::CCObject::*SEL_AssetDownloadProgress)(int downloadId, double fileTotal, double fileReceived,
                                                             double listTotal, double listReceived, int packageCount,
                                                             int currentOrdinal);
// (download id, list kind).
typedef void (cocos2d::CCObject::*SEL_AssetDownloadCompleted)(int downloadId, int listKind);
#define assetprogress_selector(_SELECTOR) static_cast<SEL_AssetDownloadProgress>(&_SELECTOR)
#define assetcompleted_selector(_SELECTOR) static_cast<SEL_AssetDownloadCompleted>(&_SELECTOR)

class CAssertDownloadMgr : public cocos2d::CCObject {
public:
  // Downloads handed to the HTTP client at once, at most.
  static const size_t kMaxInFlight = 4;

  CAssertDownloadMgr() = default;
  ~CAssertDownloadMgr() override = default;

  // Queues one download; an empty file name, or one already queued, is not taken.
  void addDownload(const DownLoadInfo& info);
  // Replaces the list and its byte counts; the caller starts it with downloadResource.
  void setResourceList(const std::vector<ResourceItem>& list, int listKind);
  // Queues the first pending package of the list.
  void downloadResource();

  void setDownloadPath(const std::string& path) { m_strDownloadPath = path; }
  void setPreProcessor(HttpPreProcessor* preProcessor) { m_pPreProcessor = preProcessor; }
  // Targets are not retained: their owners clear them before they go.
  void setCompletionCallback(cocos2d::CCObject* target, SEL_AssetDownloadCompleted callback) {
    m_pCompletionTarget = target;
    m_pfnCompletion = callback;
  }
  void setProgressCallback(cocos2d::CCObject* target, SEL_AssetDownloadProgress callback) {
    m_pProgressTarget = target;
    m_pfnProgress = callback;
  }

  // The response and progress callbacks of every request.
  void onHttpRequestCompleted(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
  void onHttpProgress(std::string tag, double totalToDownload, double downloaded, double totalToUpload,
                      double uploaded);

  // Read by the owner and by tests.
  const std::vector<ResourceItem>& resourceList() const { return m_resourceList; }
  const std::string& getDownloadPath() const { return m_strDownloadPath; }
  size_t inFlightCount() const { return m_mapInFlight.size(); }
  size_t waitingCount() const { return m_mapWaiting.size(); }

private:
  typedef std::map<std::string, DownLoadInfo> InfoMap;

  void sendPendingRequests();
  DownLoadInfo* findInfo(InfoMap& map, const std::string& fileName);
  DownLoadInfo* findInfoById(InfoMap& map, int downloadId);
  void removeInfo(const std::string& fileName);
  int getPendingCount() const;
  unsigned int getFinishedBytes() const;
  ResourceItem* findResource(const std::string& fileName);
  // A failed attempt of a package: counted, marked failed past its limit.
  void countFailure(ResourceItem* item);
  // Logs the folder's creation, or that it failed.
  void makeSaveFolder(const std::string& savePath);
  // The result of a download whose body is in memory: looked at by the pre-processor, then
  // written whole under its name (0, -2, -3 or -4).
  int storeBody(cocos2d::extension::CCHttpResponse& response, int downloadId, const std::string& savePath,
                const std::string& fileName);
  // The result of a package streamed into its part file: its MD5 checked, then renamed to its
  // name (0, -1, -2 or -3); a failed one leaves no file.
  int storePackage(cocos2d::extension::CCHttpResponse& response, const std::string& savePath,
                   const std::string& fileName, const std::string& expectedMd5);

  InfoMap m_mapInFlight;
  InfoMap m_mapWaiting;
  HttpPreProcessor* m_pPreProcessor = nullptr;
  cocos2d::CCObject* m_pProgressTarget = nullptr;
  SEL_AssetDownloadProgress m_pfnProgress = nullptr;
  cocos2d::CCObject* m_pCompletionTarget = nullptr;
  SEL_AssetDownloadCompleted m_pfnCompletion = nullptr;
  int m_nPackageCount = 0;
  int m_nCurrentOrdinal = 0;
  unsigned int m_unListTotal = 0;
  unsigned int m_unListFinished = 0;
  std::vector<ResourceItem> m_resourceList;
  std::string m_strDownloadPath;
  int m_nListKind = 1;
};
