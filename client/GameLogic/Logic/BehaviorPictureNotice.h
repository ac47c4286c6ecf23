// NLogic::CBehaviorPictureNotice: the picture notices the operators configure (configuration
// group 2). It asks for the group with the digests of the copies it caches, caches each
// configuration of a reply as a file and loads its notices, asks the picture-notice panel to
// download the pictures of the notices whose window holds the server time, and shows a
// downloaded picture's notice at most once a day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Logic/Behavior.h"

namespace NLogic {

// One notice as its record holds it (texts up to their zero).
struct PictureNotice {
  int32_t key = 0;
  int32_t noticeId = 0;
  std::string beginTime;
  std::string endTime;
  std::string texture;
  std::string link;
};

// The cached list of configuration ids: at most 32.
struct PictureNoticeConfigList {
  static constexpr int kMaxIds = 32;
  int32_t count = 0;
  int32_t ids[kMaxIds] = {};
};

class CBehaviorPictureNotice : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPictureNotice";
  static constexpr int32_t kGroupId = 2;
  static constexpr int kRecordSize = 370;
  static constexpr int kListFileSize = 136;

  void registerEvents() override;
  // The group request with one entry (id and the digest of its cached file) per listed id.
  void reqPictureNoticeConfig();
  // Event 100435 with the group reply in pParam.
  int OnPictureNoticeConfigRsp(int nEventID, LMFramework::LMEventParam* pParam);
  // A picture was saved at that path: its notice is shown when due and not yet shown today.
  void onTextureDownloaded(const std::string& strSavePath);

  const std::vector<PictureNotice>& notices() const { return m_vecNotices; }

  // The folder of the cached files and the two file names.
  static std::string cacheFolder();
  static std::string listFilePath();
  static std::string configFilePath(int32_t configId);
  // The list file's bytes: a missing, short or foreign file is no list; the count is cut to 32.
  static PictureNoticeConfigList readConfigList(const std::string& bytes);
  static std::string writeConfigList(const PictureNoticeConfigList& list);
  // A notice of a 370-byte record.
  static PictureNotice readNotice(const char* record);
  // Whether the server time (seconds) lies in [begin, end) read as local calendar times.
  static bool isInWindow(int64_t serverTime, const std::string& beginTime, const std::string& endTime);
  // A picture name that may become a file name and a record section: letters, digits, "_",
  // "." and "-", without "..".
  static bool isPlainName(const std::string& name);

private:
  std::vector<PictureNotice> m_vecNotices;
};

}  // namespace NLogic
