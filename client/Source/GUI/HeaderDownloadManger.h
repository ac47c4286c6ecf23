// The players' head pictures: fetched over HTTP for the head views that ask, one cache file per
// player under "picCache", the time of each player's last fetch in an INI index, the whole cache
// removed at the program's end once it is a week old. Pictures are outside input: only http and
// https addresses, at most 1 MiB, and only bytes that decode as a picture are written or shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
class CCArray;
}

class HeadRequestInfo;
class IPictureHttpClient;
class LMConfigDataBase;
struct PictureHttpResponse;

class HeaderDownloadManger : public cocos2d::CCObject, public LMFramework::LMEventHandler {
public:
  static constexpr int kMaxInFlight = 5;
  static constexpr int64_t kMaxPictureBytes = 1024 * 1024;
  static constexpr int kMinPictureBytes = 100;
  static constexpr int64_t kCacheLifeSeconds = 604800;  // a week
  static constexpr const char* kCacheFolder = "picCache";
  static constexpr const char* kIndexFile = "ImgReqTime_.ini";
  static constexpr const char* kStampKey = "TimeStamp";
  // Where the index keeps the time it was made: file systems here keep no creation time.
  static constexpr const char* kIndexSection = "Index";
  static constexpr const char* kCreatedKey = "Created";

  static HeaderDownloadManger* getInstance();

  void addTask(HeadRequestInfo* pTask);
  // Takes the first in-flight and the first waiting task of the account out (0: nothing).
  void removeTask(uint32_t dwUin);
  void requestNextTask();
  void onHttpRequestCompleted(HeadRequestInfo* pTask, const PictureHttpResponse& response);
  // The view shows the cached file when the picture has at least 100 bytes; else it is logged.
  void refreshHeaderByImgData(cocos2d::CCObject* pHeaderView, const char* pData, int nLen, const char* szPath,
                              const char* szDefaultPic);
  // The cache file of the account for the login type, copied into the buffer without a
  // terminating zero when it fits (callers pass a zero-filled one); false otherwise.
  static bool getHeaderCachePath(uint32_t dwUin, int nLoginType, char* pBuffer, int nSize);
  int getReqTime(const std::string& section, const std::string& key, int defaultValue);
  void setReqTime(const std::string& section, const std::string& key, int value);
  // (1, 100057) gives the first waiting task of the account its player's address.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // The week-old clean-up the destructor runs; `now` in seconds since 1970. True when removed.
  // After the configuration layer has ended it goes by the index noted while the layer ran.
  bool purgeOldCache(int64_t now);
  // The HTTP client (for tests); the default is the curl client.
  void setHttpClient(std::unique_ptr<IPictureHttpClient> client);
  const cocos2d::CCArray* getInFlight() const { return m_pInFlight; }
  const cocos2d::CCArray* getWaiting() const { return m_pWaiting; }
  static std::string indexPath();
  static std::string cacheFolder();

private:
  HeaderDownloadManger();
  ~HeaderDownloadManger() override;
  // Takes the task out of the list, giving back the view's reference; false when not listed.
  bool takeOut(cocos2d::CCArray* pList, HeadRequestInfo* pTask);
  HeadRequestInfo* findByUin(cocos2d::CCArray* pList, uint32_t dwUin) const;
  void sendTask(HeadRequestInfo* pTask);
  // The index table (null once the configuration layer has ended), its file and age noted.
  LMConfigDataBase* index();

  cocos2d::CCArray* m_pInFlight = nullptr;  // retained, with its tasks
  cocos2d::CCArray* m_pWaiting = nullptr;
  std::unique_ptr<IPictureHttpClient> m_pHttp;
  std::string m_strNotedIndex;  // the index file last read while the configuration layer ran
  int64_t m_nNotedCreated = 0;  // when it was made, seconds since 1970 (0: unknown)
};
