// What the activity centre asks of the host program: item texts, picture files, statistics,
// mission status, the account values of its web requests, its web-service paths, folders and
// tab colours, the sending of its web requests and the two item-exchange requests. The host
// implements it once; constructing the object makes it the singleton, and the activity-centre
// manager deletes it when the manager goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCommon.h"
#include "engine/core/base/ccTypes.h"
#include "framework/Base/LMSingleton.h"

// The player's account values that the activity web requests carry.
struct ActivityAccountInfo {
  int32_t clienttype = 0;
  int32_t gameid = 0;
  int32_t deviceid = 0;  // not sent
  uint32_t uin = 0;
  int32_t accounttype = 0;
  std::string appid;  // not sent
  std::string openid;
  std::string openkey;
  std::string paytoken;
  std::string pf;
  std::string reserved;
  std::string webskey;
};

// Text colours of an activity tab item: normal, then selected.
struct ActivityTextColors {
  cocos2d::ccColor3B normal{255, 255, 255};
  cocos2d::ccColor3B selected{0, 0, 0};
};

class ActivityCenterInterface : public LMSingleton<ActivityCenterInterface> {
public:
  ActivityCenterInterface() = default;
  virtual ~ActivityCenterInterface() = default;

  // Fills the four texts of the gift from the item configuration; unknown ids leave it as it is.
  virtual void getGiftInfoByID(uint32_t uGiftID, ActivityGiftInfo& info) = 0;
  // The first existing file for the picture path, else the default path.
  virtual std::string getValidFilePath(const std::string& strPath, const std::string& strDefaultPath) = 0;
  virtual void oWrenReportSnsMore(int nSNSType, int nSNSSubtype, const std::vector<uint32_t>& values) = 0;
  virtual void ReqFetchActMissionStatus(const std::vector<int>& missionIds) = 0;
  virtual void getAccountInfo(ActivityAccountInfo& info) = 0;
  virtual void getCgiPaths(std::string& strRedDot, std::string& strLottery, std::string& strMission) = 0;
  virtual bool isAvailable() = 0;
  virtual void getActivityDirs(std::string& strLayout, std::string& strImage, std::string& strEffect) = 0;
  virtual void getTextColors(ActivityTextColors& colors) = 0;
  // Sends the web-service path with its query; the answer comes back under the response index
  // and the request id.
  virtual void sendCgiRequest(const std::string& strPathAndQuery, int nResponseIndex, uint32_t uRequestId) = 0;
  virtual void ReqFetchActExchangeInfo(const std::vector<int>& exchangeIds) = 0;
  virtual void ReqActItemExchange(int nExchangeId) = 0;
};
