// SDK data store: defaults and resets.
#include "sdk/Data/NovaDataMgr.h"

namespace NOVA {
namespace {

// Endpoints of the operator's services.
#ifndef LM_APP_WEB_HOST
#error "LM_APP_WEB_HOST must be set by the build"
#endif
const char* const kAppWebHost = LM_APP_WEB_HOST;
// Every web address the store starts with is https: they carry the player's keys, uploads and
// logs. The feedback service keeps its own port.
const char* const kPingoLoginHost = "https://login.pingo.landlord-game.net";
const char* const kNtLoginHost = "https://login.nt.landlord-game.net";
const char* const kFeedbackHost = "https://feedback.landlord-game.net:8081";
const char* const kDirectoryHost = "heron.landlord-game.net";
const char* const kGatewayHost = "gateway.landlord-game.net";
const char* const kReportHost = "report.landlord-game.net";
const char* const kReportWebHost = "https://reportweb.landlord-game.net";
const char* const kMobileSdkHost = "https://msdk.landlord-game.net";
const char* const kPingoProfileHost = "https://profile.pingo.landlord-game.net";
const char* const kNtProfileHost = "https://profile.nt.landlord-game.net";

void SetDomainDefault(SvrAddress& addr) {
  addr = SvrAddress();
  addr.Set(kDirectoryHost, "443");
  addr.level = -1;  // 255 as an unsigned byte: below every listed level
}

}  // namespace

UserInfo::UserInfo()
    : strPingoServiceUrl(std::string(kAppWebHost) + "/pingo/service"),
      strNtServiceUrl(std::string(kAppWebHost) + "/nt/service"),
      strPingoLoginUrl(std::string(kPingoLoginHost) + "/login"),
      strNtLoginUrl(std::string(kNtLoginHost) + "/login"),
      strPingoPurchaseUrl(std::string(kAppWebHost) + "/pingo/purchase"),
      strNtPurchaseUrl(std::string(kAppWebHost) + "/nt/purchase"),
      strPingoFeedbackUrl(std::string(kFeedbackHost) + "/ugc/upload.cgi"),
      strNtFeedbackUrl(std::string(kFeedbackHost) + "/ugc/upload.cgi"),
      strPingoLoginHost(kPingoLoginHost),
      strNtLoginHost(kNtLoginHost),
      strPingoProfileHost(kPingoProfileHost),
      strNtProfileHost(kNtProfileHost) {}

void UserInfo::Reset() {
  const UserInfo defaults;
  dwSceneId = defaults.dwSceneId;
  dwSecondSceneId = defaults.dwSecondSceneId;
  nGameSvrId = defaults.nGameSvrId;
  nRoomId = defaults.nRoomId;
  nRoomValue1 = defaults.nRoomValue1;
  nRoomValue2 = defaults.nRoomValue2;
  nTableId = defaults.nTableId;
  nSeatId = defaults.nSeatId;
  dwRoomValue = defaults.dwRoomValue;
  strChannelId = defaults.strChannelId;
  nRoomStatus = defaults.nRoomStatus;
  nLoginStage = defaults.nLoginStage;
  bHttps = defaults.bHttps;
  strKey = defaults.strKey;
}

void LoginResult::ResetPlayerBaseInfo() {
  const std::string receivedSkey = strAccountTexts[6];
  const SelfProfile kept = profile;
  const int32_t status1 = nStatus1;
  const int32_t status2 = nStatus2;
  *this = LoginResult();
  strAccountTexts[6] = receivedSkey;
  profile = kept;
  nStatus1 = status1;
  nStatus2 = status2;
}

SvrConfigInfo::SvrConfigInfo()
    : strGameGatewayHost(kGatewayHost),
      strReportHost(kReportHost),
      strReportUploadUrl(std::string(kReportWebHost) + "/lookout/cgi-bin/LookoutEye/LookoutEye_TransFile"),
      strNtFirstRegUrl(std::string(kMobileSdkHost) + "/profile/ntget_first_reg"),
      strPingoFirstRegUrl(std::string(kMobileSdkHost) + "/profile/pingoget_first_reg") {
  SetDomainDefault(pingoHeronDomain);
  SetDomainDefault(ntHeronDomain);
}

void SvrConfigInfo::Reset() {
  const SvrConfigInfo defaults;
  strGameGatewayHost = defaults.strGameGatewayHost;
  wGameGatewayPort = defaults.wGameGatewayPort;
  wCarrierHint = defaults.wCarrierHint;
  dwHeronRetryCount = defaults.dwHeronRetryCount;
  dwHeronTimeout = defaults.dwHeronTimeout;
  dwHeronHelloInterval = defaults.dwHeronHelloInterval;
  dwHeronHelloTimeout = defaults.dwHeronHelloTimeout;
  nGameSvrCount = defaults.nGameSvrCount;
  nGameSvrRetryLimit = defaults.nGameSvrRetryLimit;
  dwGameTimeout = defaults.dwGameTimeout;
  dwGameHelloInterval = defaults.dwGameHelloInterval;
  nReportRetryCount = defaults.nReportRetryCount;
  dwReportTimeout = defaults.dwReportTimeout;
}

CNovaDataMgr::CNovaDataMgr()
    : m_pLogConfig(std::make_shared<CLogConfigInfo>()), m_pRecvBuffer(std::make_unique<RecvBuffer>()) {
  // The logging threads read the configuration of the newest store.
  PublishLogConfig(m_pLogConfig);
}

CNovaDataMgr::~CNovaDataMgr() = default;

}  // namespace NOVA
