// The game side's HTTP client: requests and responses as engine objects, transfers one after
// another on one worker thread, downloads into files that resume, and MD5 digests.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCScheduler;

namespace extension {

class CCHttpClient;
class CCHttpResponse;

typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
// (tag, total to download, downloaded, total to upload, uploaded).
typedef void (CCObject::*SEL_HttpProgress)(std::string tag, double totalToDownload, double downloaded,
                                           double totalToUpload, double uploaded);

#define httpresponse_selector(_SELECTOR) static_cast<cocos2d::extension::SEL_HttpResponse>(&_SELECTOR)
#define httpprogress_selector(_SELECTOR) static_cast<cocos2d::extension::SEL_HttpProgress>(&_SELECTOR)

class CCHttpRequest : public CCObject {
public:
  enum HttpRequestType {
    kHttpGet = 0,
    kHttpDownload = 1,  // the body into the download path, resumed through ".tmp" and ".hash"
    kHttpPost = 2,
    kHttpPut = 3,
    kHttpDelete = 4,
    kHttpNone = 5,  // transfers nothing
  };

  CCHttpRequest() = default;
  ~CCHttpRequest() override;

  void setRequestType(HttpRequestType type) { m_eRequestType = type; }
  HttpRequestType getRequestType() const { return m_eRequestType; }
  void setUrl(const char* url) { m_strUrl = url ? url : ""; }
  const char* getUrl() const { return m_strUrl.c_str(); }
  void setRequestData(const char* data, unsigned int size) { m_requestData.assign(data, data ? data + size : data); }
  char* getRequestData() { return m_requestData.data(); }
  int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }
  void setTag(const char* tag) { m_strTag = tag ? tag : ""; }
  const char* getTag() const { return m_strTag.c_str(); }

  // The target is retained until the request goes (or another target is set).
  void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
  // The older selector form: called with a null node and the response as its data.
  void setResponseCallback(CCObject* target, SEL_CallFuncND selector);
  CCObject* getTarget() const { return m_pTarget; }
  SEL_HttpResponse getSelector() const { return m_pSelector; }
  SEL_CallFuncND getSelectorND() const { return m_pSelectorND; }
  void setProgressCallback(CCObject* target, SEL_HttpProgress selector);
  CCObject* getProgressTarget() const { return m_pProgressTarget; }
  SEL_HttpProgress getProgressSelector() const { return m_pProgressSelector; }

  void setUserData(void* userData) { m_pUserData = userData; }
  void* getUserData() const { return m_pUserData; }
  // Complete header lines ("Name: value"); replaces the list.
  void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
  std::vector<std::string> getHeaders() const { return m_headers; }
  void setDownloadPath(const char* path) { m_strDownloadPath = path ? path : ""; }
  std::string getDownloadPath() const { return m_strDownloadPath; }
  // The MD5 text of the whole file of a download: a partial file is resumed only under the
  // same text, and the finished file must have this digest.
  void setExpectedMd5(const std::string& md5) { m_strExpectedMd5 = md5; }
  const std::string& getExpectedMd5() const { return m_strExpectedMd5; }

  // The most body bytes a request takes, in memory, in its body file or, for kHttpDownload,
  // in its download file (a resumed part included): a longer body fails the transfer, and a
  // download's partial file then goes. Each kind of request sets what fits what it fetches; the
  // default fits a picture or a configuration file, and no request takes more than
  // kMaxMemoryBody.
  static constexpr size_t kDefaultMaxBody = 4u << 20;
  static constexpr size_t kMaxMemoryBody = 256u << 20;
  void setMaxBodyBytes(size_t bytes) { m_maxBodyBytes = bytes < kMaxMemoryBody ? bytes : kMaxMemoryBody; }
  size_t getMaxBodyBytes() const { return m_maxBodyBytes; }

  // A GET whose body streams into this file instead of memory: the file is made anew (one of
  // that name is replaced), synced once the body is whole and removed when the transfer fails,
  // so it is either the whole body or not there. An empty path fails the request with
  // kResultNoFile, without a transfer.
  void setBodyFile(const std::string& path) {
    m_bBodyToFile = true;
    m_strBodyFile = path;
  }
  bool hasBodyFile() const { return m_bBodyToFile; }
  const std::string& getBodyFile() const { return m_strBodyFile; }

private:
  HttpRequestType m_eRequestType = kHttpNone;
  std::string m_strUrl;
  std::string m_strDownloadPath;
  std::vector<char> m_requestData;
  std::string m_strTag;
  CCObject* m_pTarget = nullptr;
  SEL_HttpResponse m_pSelector = nullptr;
  SEL_CallFuncND m_pSelectorND = nullptr;
  CCObject* m_pProgressTarget = nullptr;
  SEL_HttpProgress m_pProgressSelector = nullptr;
  void* m_pUserData = nullptr;
  std::vector<std::string> m_headers;
  std::string m_strExpectedMd5;
  size_t m_maxBodyBytes = kDefaultMaxBody;
  bool m_bBodyToFile = false;
  std::string m_strBodyFile;
};

class CCHttpResponse : public CCObject {
public:
  // What the transfer came to (getResultCode).
  enum Result {
    kResultDone = 0,
    kResultFailed = 1,       // curl error, a status above 300 or a body over the limit
    kResultNoFile = 2,       // download: no path, or the ".tmp" file cannot be opened or renamed;
                             // GET into a body file: no path, or the file cannot be made
    kResultFileExists = 3,   // download: the final file exists; nothing transferred
    kResultMd5Mismatch = 4,  // download: the finished file has another MD5; it was discarded
    kResultCancelled = 5,    // download: cancelled through CCHttpClient::cancelDownload
  };

  // Retains the request for the response's whole life.
  explicit CCHttpResponse(CCHttpRequest* request);
  ~CCHttpResponse() override;

  CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }
  bool isSucceed() const { return m_bSucceed; }
  std::vector<char>* getResponseData() { return &m_responseData; }
  // The raw header lines as received.
  std::vector<char>* getResponseHeader() { return &m_responseHeader; }
  // The HTTP status; -1 when no request went out.
  int getResponseCode() const { return m_nResponseCode; }
  const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }
  int getResultCode() const { return m_nResultCode; }

  void setSucceed(bool succeed) { m_bSucceed = succeed; }
  void setResponseCode(int code) { m_nResponseCode = code; }
  void setErrorBuffer(const char* text) { m_errorBuffer = text ? text : ""; }
  void setResultCode(int code) { m_nResultCode = code; }

private:
  CCHttpRequest* m_pHttpRequest;
  bool m_bSucceed = false;
  std::vector<char> m_responseData;
  std::vector<char> m_responseHeader;
  int m_nResponseCode = -1;
  std::string m_errorBuffer;
  int m_nResultCode = 0;
};

// One per process. Callbacks run on the main thread, from the engine scheduler. https peers
// are verified against "NOVAConfig/cacert.pem" under the resource folder, as the SDK's clients are.
class CCHttpClient : public CCObject {
public:
  static CCHttpClient* getInstance();
  // Stops the worker (a running transfer is aborted), drops undelivered responses without
  // calling back, and forgets the client. For shut-down, before the director goes.
  static void destroyInstance();

  // Queues the request; the caller keeps its reference.
  void send(CCHttpRequest* request);
  // Queues the request and takes over the caller's reference.
  void sendAndRelease(CCHttpRequest* request);

  // Seconds; for transfers that start afterwards. The read time-out bounds the whole transfer.
  void setTimeoutForConnect(int seconds) { m_timeoutForConnect = seconds; }
  int getTimeoutForConnect() const { return m_timeoutForConnect; }
  void setTimeoutForRead(int seconds) { m_timeoutForRead = seconds; }
  int getTimeoutForRead() const { return m_timeoutForRead; }

  // Stops the running download (or, when none runs, the next one) at its next write.
  void cancelDownload();

  // The scheduler selector: progress and completions to their callbacks.
  void dispatchResponseCallbacks(float delta);

  struct Worker;

private:
  CCHttpClient();
  ~CCHttpClient() override;
  void ensureNetworkThread();
  void stopNetworkThread();

  std::atomic<int> m_timeoutForConnect{30};
  std::atomic<int> m_timeoutForRead{60};
  CCScheduler* m_pScheduler = nullptr;  // retained: the one the dispatcher is scheduled on
  int m_nOutstanding = 0;               // sent and not yet delivered (main thread)
  std::unique_ptr<Worker> m_worker;
};

}  // namespace extension
}  // namespace cocos2d

// MD5 as RFC 1321 defines it.
struct Md5Digest {
  unsigned char bytes[16] = {};

  static Md5Digest compute(const void* data, size_t size);
  // 32 lower-case hexadecimal digits.
  std::string toHex() const;
};
