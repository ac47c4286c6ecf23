// Single pictures for the UI, fetched over HTTP by URL and saved where the caller says; every
// caller waiting for a URL is called back on the main thread when its picture is there.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace cocos2d

class MiniDownloader : public cocos2d::CCObject {
public:
  // Called with the save path of the request.
  typedef void (cocos2d::CCObject::*Callback)(const std::string& savePath);

  static MiniDownloader* getInstance();
  // Releases every waiting target and forgets the downloader; for shut-down, after the HTTP
  // client is stopped.
  static void destroyInstance();

  // Calls target->*callback(savePath) once the picture of `url` is saved at `savePath` (or found
  // in the picture cache). The target is retained until then or until removeCallbacks. A later
  // request for the same URL replaces the save path of every waiting callback.
  void requestPicture(cocos2d::CCObject* target, Callback callback, const std::string& url, std::string savePath);
  // Drops every waiting callback of the target.
  void removeCallbacks(cocos2d::CCObject* target);
  // The picture cache file of a URL: the cache folder and the URL's last segment. Creates the
  // cache folder when missing.
  std::string getCachePath(const std::string& url);

  // For tests and diagnostics: URLs with waiting callbacks.
  size_t waitingUrlCount() const { return m_requests.size(); }

private:
  struct Entry {
    std::string savePath;
    std::vector<std::pair<cocos2d::CCObject*, Callback>> callbacks;
  };

  MiniDownloader() = default;
  ~MiniDownloader() override;

  void processNext();
  bool isCached(const std::string& url);
  void dispatchCallbacks(const std::string& url);
  void onHttpResponse(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
  // True when the file at `path` holds the bytes whole; otherwise what was there stays.
  bool saveFile(const char* data, size_t size, const std::string& path);
  void makeDirs(const std::string& path);

  std::deque<std::string> m_urlQueue;
  std::map<std::string, Entry> m_requests;
  // URLs whose transfer runs: a new request waits for it instead of starting another; when it
  // fails, the URL is fetched once more for the callers that asked meanwhile.
  std::set<std::string> m_inFlight;
  std::set<std::string> m_askedWhileInFlight;
};
