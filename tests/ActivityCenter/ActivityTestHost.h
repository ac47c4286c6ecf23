// The activity centre's tests: a host program that answers from the test's own values and
// records what the activity centre asked of it, and the record blobs the server sends, made
// with the real record class.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "engine/core/base/CCObject.h"
#include "gen/ActivityCenter/ActivityCenterConfig.pb.h"
#include "support/TempDir.h"

namespace actest {

// The request id of the oldest request of that response index still waiting for its answer, 0
// when none waits: what a web service answering in order hands back.
inline uint32_t OldestWaitingId(int32_t nResponseIndex) {
  LMActivityCGIRequestMgr* mgr = LMActivityCGIRequestMgr::GetInstancePtr();
  if (mgr == nullptr) return 0;
  for (const ActivityCgiRequestInfo& info : mgr->waiting())
    if (info.nResponseIndex == nResponseIndex) return info.uRequestId;
  return 0;
}

class TestHost : public ActivityCenterInterface {
public:
  void getGiftInfoByID(uint32_t uGiftID, ActivityGiftInfo& info) override {
    if (uGiftID != 7001) return;
    info.nItemID = 7001;
    info.strName = "宝石";
    info.strUnit = "pc";
    info.strIcon = "gem.png";
    info.strDescription = "一颗宝石";
  }
  // A picture exists when its file is under the picture folder given by the test.
  std::string getValidFilePath(const std::string& strPath, const std::string& strDefaultPath) override {
    if (!pictureRoot.empty() && lmtest::Exists(pictureRoot + "/" + strPath)) return pictureRoot + "/" + strPath;
    return strDefaultPath;
  }
  void oWrenReportSnsMore(int nSNSType, int nSNSSubtype, const std::vector<uint32_t>& values) override {
    reports.push_back({nSNSType, nSNSSubtype, values});
  }
  void ReqFetchActMissionStatus(const std::vector<int>& missionIds) override { missionRequests.push_back(missionIds); }
  void getAccountInfo(ActivityAccountInfo& info) override { info = account; }
  void getCgiPaths(std::string& strRedDot, std::string& strLottery, std::string& strMission) override {
    strRedDot = "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot?";
    strLottery = "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery?";
    strMission = "/cgi-bin/CommonMobileCGI/Common_Mission?";
  }
  bool isAvailable() override { return true; }
  void getActivityDirs(std::string& strLayout, std::string& strImage, std::string& strEffect) override {
    strLayout = "image/UI/ActivityCenter/";
    strImage = "image/UI/ActivityCenter/";
    strEffect = "image/CCB/CCBEffect/";
  }
  void getTextColors(ActivityTextColors& colors) override {
    colors.normal = cocos2d::ccColor3B{21, 78, 167};
    colors.selected = cocos2d::ccColor3B{170, 57, 2};
  }
  void sendCgiRequest(const std::string& strPathAndQuery, int nResponseIndex, uint32_t uRequestId) override {
    cgiRequests.emplace_back(strPathAndQuery, nResponseIndex);
    cgiRequestIds.push_back(uRequestId);
  }
  void ReqFetchActExchangeInfo(const std::vector<int>& exchangeIds) override {
    exchangeInfoRequests.push_back(exchangeIds);
  }
  void ReqActItemExchange(int nExchangeId) override { exchanges.push_back(nExchangeId); }

  struct Report {
    int type;
    int subtype;
    std::vector<uint32_t> values;
  };
  ActivityAccountInfo account;
  std::string pictureRoot;  // where the pictures of the test are, "" for none
  std::vector<std::pair<std::string, int>> cgiRequests;
  std::vector<uint32_t> cgiRequestIds;  // beside cgiRequests
  std::vector<Report> reports;
  std::vector<std::vector<int>> missionRequests;
  std::vector<std::vector<int>> exchangeInfoRequests;
  std::vector<int> exchanges;
};

// A complete record with the given id, order and list (1 first tab, 2 second).
inline ActivityCenterConfig Record(int32_t id, int32_t order, int32_t type) {
  ActivityCenterConfig r;
  r.set_id(id);
  r.set_title("活动" + std::to_string(id));
  r.set_order(order);
  r.set_titleicon("");
  r.set_titletag("");
  r.set_description("");
  r.set_action("");
  r.set_rule("");
  r.set_type(type);
  r.set_beginvalidtime("");
  r.set_endvalidtime("");
  r.set_beginshowtime("");
  r.set_endshowtime("");
  r.set_banner("");
  r.set_pictruecontent("");
  return r;
}

// One blob entry: the little-endian length, then the bytes.
inline std::string Entry(const std::string& bytes, int32_t length) {
  std::string out(4, '\0');
  const uint32_t v = static_cast<uint32_t>(length);
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out + bytes;
}

// A listener on the activity-centre bus that keeps one line per event heard; the derived ear
// registers itself for its events and formats the lines. Unregistered when gone.
class EventEar : public cocos2d::CCObject {
public:
  ~EventEar() override { ActivityCenterEventManager::getInstance()->unregisterEvent(this); }
  // The lines heard since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  std::vector<std::string> heard;
};

inline std::string Blob(const std::vector<ActivityCenterConfig>& records) {
  std::string out;
  for (const ActivityCenterConfig& r : records) {
    const std::string bytes = r.SerializePartialAsString();
    out += Entry(bytes, static_cast<int32_t>(bytes.size()));
  }
  return out;
}

}  // namespace actest
