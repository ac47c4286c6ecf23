// The game's side of the activity centre's host interface: every question the activity centre
// asks is answered from the game's own services (item configuration, common information, the
// SDK's account records, the game-logic behaviours, the picture downloader), read fresh on each
// call. The only state is the entry panel whose activity-centre events it can subscribe.
#pragma once

#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCenterInterface.h"

class CRecipientActivityCenter;

// The download address of a picture name: the configured picture base address, else the default
// one, followed by the name with A to Z lower-cased. Empty for a null name.
std::string makePictureUrl(const char* szName);

class CSingActivityCenter : public ActivityCenterInterface {
public:
  // The folders the activity centre loads its layouts, pictures and effects from.
  static constexpr const char* kLayoutDir = "image/UI/ActivityCenter/";
  static constexpr const char* kImageDir = "image/UI/ActivityCenter/";
  static constexpr const char* kEffectDir = "image/CCB/CCBEffect/";
  // The web-service paths; the activity centre appends its query.
  static constexpr const char* kRedDotCgi = "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot?";
  static constexpr const char* kLotteryCgi = "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery?";
  static constexpr const char* kMissionCgi = "/cgi-bin/CommonMobileCGI/Common_Mission?";
  // Every report of the activity centre goes out under this statistic type.
  static constexpr int kStatisticType = 14000;
  // Item kinds shown under a fixed name.
  static constexpr int kItemTypeBeans = 29;
  static constexpr int kItemTypeDiamonds = 30;
  // The path of the default picture server's folder.
  static constexpr const char* kDefaultPicturePath = "/images/vexel/m/texture/newkrl/pcpic/";

  CSingActivityCenter() = default;
  ~CSingActivityCenter() override = default;

  void getGiftInfoByID(uint32_t uGiftID, ActivityGiftInfo& info) override;
  std::string getValidFilePath(const std::string& strPath, const std::string& strDefaultPath) override;
  void oWrenReportSnsMore(int nSNSType, int nSNSSubtype, const std::vector<uint32_t>& values) override;
  void ReqFetchActMissionStatus(const std::vector<int>& missionIds) override;
  void getAccountInfo(ActivityAccountInfo& info) override;
  void getCgiPaths(std::string& strRedDot, std::string& strLottery, std::string& strMission) override;
  bool isAvailable() override { return true; }
  void getActivityDirs(std::string& strLayout, std::string& strImage, std::string& strEffect) override;
  void getTextColors(ActivityTextColors& colors) override;
  void sendCgiRequest(const std::string& strPathAndQuery, int nResponseIndex, uint32_t uRequestId) override;
  void ReqFetchActExchangeInfo(const std::vector<int>& exchangeIds) override;
  void ReqActItemExchange(int nExchangeId) override;
  // Subscribes the entry panel, when one is set, to the activity centre's events.
  virtual void openActivityCenterPanel();

  // A null panel leaves the one set before.
  void setPanel(CRecipientActivityCenter* pPanel) {
    if (pPanel != nullptr) m_pPanel = pPanel;
  }
  void clearPanel() { m_pPanel = nullptr; }
  CRecipientActivityCenter* getPanel() const { return m_pPanel; }

  // The default picture base address: the deployment's picture server and kDefaultPicturePath.
  static std::string defaultPictureBase();

private:
  CRecipientActivityCenter* m_pPanel = nullptr;  // not owned
};
