// The picture downloader over the game side's HTTP client.
#include "engine-changes/MiniDownloader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "engine-changes/HttpClient.h"
#include "engine/core/textures/CCImage.h"
#include "platform/ProgramDir.h"
#include "sdk/FileReplace.h"

using cocos2d::CCObject;
using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

namespace {

MiniDownloader* s_pMiniDownloader = nullptr;

const char kCacheFolder[] = "PictureDownload";
// The most bytes a picture may come to.
constexpr size_t kMaxPictureBytes = 4u << 20;
const char kContentType[] = "content-type: ";
// How much of the content-type line is looked at for "image/".
const size_t kContentTypeWindow = 50;

std::string headerLowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Where the head of the last response starts: after redirects the header holds the heads of
// every response followed, and only the last one describes the body.
size_t lastResponseHead(const std::string& lowerCaseHeader) {
  for (size_t at = lowerCaseHeader.rfind("http/"); at != std::string::npos && at > 0;
       at = lowerCaseHeader.rfind("http/", at - 1)) {
    if (lowerCaseHeader[at - 1] == '\n') return at;
  }
  return 0;
}

}  // namespace

MiniDownloader* MiniDownloader::getInstance() {
  if (!s_pMiniDownloader) s_pMiniDownloader = new MiniDownloader();
  return s_pMiniDownloader;
}

void MiniDownloader::destroyInstance() {
  MiniDownloader* downloader = s_pMiniDownloader;
  if (!downloader) return;
  s_pMiniDownloader = nullptr;
  // Released now, not autoreleased: no frame may follow to drain a pool.
  std::map<std::string, Entry> requests;
  requests.swap(downloader->m_requests);
  for (auto& entry : requests) {
    for (auto& pair : entry.second.callbacks) pair.first->release();
  }
  downloader->m_urlQueue.clear();
  downloader->m_inFlight.clear();
  downloader->m_askedWhileInFlight.clear();
  downloader->release();
}

MiniDownloader::~MiniDownloader() {
  for (auto& entry : m_requests) {
    for (auto& pair : entry.second.callbacks) pair.first->release();
  }
  if (s_pMiniDownloader == this) s_pMiniDownloader = nullptr;
}

void MiniDownloader::requestPicture(CCObject* target, Callback callback, const std::string& url, std::string savePath) {
  if (url.empty()) return;
  if (target && callback) {
    target->retain();
    Entry& entry = m_requests[url];
    entry.savePath = std::move(savePath);
    entry.callbacks.emplace_back(target, callback);
  }
  if (m_inFlight.count(url)) {
    m_askedWhileInFlight.insert(url);
  } else if (std::find(m_urlQueue.begin(), m_urlQueue.end(), url) == m_urlQueue.end()) {
    m_urlQueue.push_back(url);
  }
  processNext();
}

void MiniDownloader::removeCallbacks(CCObject* target) {
  if (!target) return;
  for (auto it = m_requests.begin(); it != m_requests.end();) {
    auto& callbacks = it->second.callbacks;
    for (auto pair = callbacks.begin(); pair != callbacks.end();) {
      if (pair->first == target) {
        pair = callbacks.erase(pair);
        target->autorelease();
      } else {
        ++pair;
      }
    }
    it = callbacks.empty() ? m_requests.erase(it) : std::next(it);
  }
}

std::string MiniDownloader::getCachePath(const std::string& url) {
  // Beside the program where it may write (the user's data folder for an installed program).
  const std::string folder = lm::WritableDir() + kCacheFolder;
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) mkdir(folder.c_str(), 0755);
  const size_t slash = url.rfind('/');
  return folder + "/" + (slash == std::string::npos ? std::string() : url.substr(slash + 1));
}

void MiniDownloader::processNext() {
  if (m_urlQueue.empty()) return;
  const std::string url = m_urlQueue.front();
  m_urlQueue.pop_front();
  if (isCached(url)) {
    dispatchCallbacks(url);
    return;
  }
  CCHttpRequest* request = new CCHttpRequest();
  request->setRequestType(CCHttpRequest::kHttpGet);
  request->setMaxBodyBytes(kMaxPictureBytes);
  request->setUrl(url.c_str());
  request->setResponseCallback(this, httpresponse_selector(MiniDownloader::onHttpResponse));
  m_inFlight.insert(url);
  CCHttpClient::getInstance()->sendAndRelease(request);
}

bool MiniDownloader::isCached(const std::string& url) {
  const std::string path = getCachePath(url);
  // A missing file is not tried, so that a picture not yet fetched is not logged as unreadable.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  cocos2d::CCImage image;
  return image.initWithImageFile(path.c_str(), cocos2d::CCImage::kFmtPng);
}

void MiniDownloader::dispatchCallbacks(const std::string& url) {
  auto it = m_requests.find(url);
  if (it == m_requests.end()) return;
  // Taken out first: a callback may ask for pictures or remove callbacks.
  Entry entry = std::move(it->second);
  m_requests.erase(it);
  for (auto& pair : entry.callbacks) {
    (pair.first->*pair.second)(entry.savePath);
    pair.first->autorelease();
  }
}

void MiniDownloader::onHttpResponse(CCHttpClient* client, CCHttpResponse* response) {
  CC_UNUSED_PARAM(client);
  if (!response) {
    processNext();
    return;
  }
  const std::string url = response->getHttpRequest()->getUrl();
  m_inFlight.erase(url);
  const bool askedAgain = m_askedWhileInFlight.erase(url) > 0;
  bool accepted = response->isSucceed();
  const std::vector<char>& header = *response->getResponseHeader();
  if (accepted && !header.empty()) {
    // Header names are case-insensitive; a server may send "content-type".
    const std::string text = headerLowerCase(std::string(header.begin(), header.end()));
    const size_t at = text.find(kContentType, lastResponseHead(text));
    if (at != std::string::npos && text.substr(at, kContentTypeWindow).find("image/") == std::string::npos) {
      accepted = false;
    }
  }
  if (accepted) {
    auto it = m_requests.find(url);
    if (it != m_requests.end()) {
      const std::vector<char>& body = *response->getResponseData();
      saveFile(body.data(), body.size(), it->second.savePath);
      dispatchCallbacks(url);
    }
  } else if (askedAgain && m_requests.count(url) &&
             std::find(m_urlQueue.begin(), m_urlQueue.end(), url) == m_urlQueue.end()) {
    // Those who asked while this transfer ran get the attempt they would have had.
    m_urlQueue.push_back(url);
  }
  processNext();
}

bool MiniDownloader::saveFile(const char* data, size_t size, const std::string& path) {
  makeDirs(path);
  // Through a temporary file and a rename: a full disk or a crash leaves the picture before whole.
  return NOVA::ReplaceFileContents(path, data, size) == NOVA::FileReplaceResult::kOk;
}

void MiniDownloader::makeDirs(const std::string& path) {
  // An absolute path's root is not a folder to make.
  size_t begin = path.empty() || path[0] != '/' ? 0 : 1;
  for (size_t slash = path.find('/', begin); slash != std::string::npos; slash = path.find('/', begin)) {
    if (slash == begin) return;  // an empty segment
    const std::string folder = path.substr(0, slash + 1);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) mkdir(folder.c_str(), 0755);
    begin = slash + 1;
  }
}
