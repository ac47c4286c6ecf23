// The game's answers to the activity centre's questions.
#include "ActivityCenter/Host/SingActivityCenter.h"

#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "engine-changes/MiniDownloader.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "engine/core/platform/CCFileUtils.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

namespace {

// Answers the activity centre by looking up a game service at the time of the call and copying its
// data into the caller's structure, or by passing a request on to a game-logic behaviour. A
// request returns nothing to its caller, and when getBehavior cannot supply the behaviour it goes
// no further. Picture lookups share one address builder, makePictureUrl, whose result
// getValidFilePath uses to find an already downloaded copy. The entry panel pointer is the one
// piece of state kept between calls.
constexpr char kHostTag[] = "GAME";

// A file of that name; an empty name or a folder is none.
bool HostFileExists(const std::string& name) {
  // The empty test must come first, because back() on an empty string is undefined.
  if (name.empty() || name.back() == '/') return false;
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  // fullPathForFilename may hand back a name it could not resolve, so a non-empty result alone
  // does not prove that the file exists.
  const std::string full = files->fullPathForFilename(name);
  return !full.empty() && files->isFileExist(full);
}

}  // namespace

std::string CSingActivityCenter::defaultPictureBase() {
  // The deployment's picture server (scheme and host) is the one the widget textures use.
  const std::string widgets = DefaultPictureDownloadAddress();
  const size_t scheme = widgets.find("://");
  const size_t path = widgets.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  // Without a slash after the host, path is npos and substr keeps the whole text. The slash that
  // joins the two parts comes from kDefaultPicturePath.
  return widgets.substr(0, path) + kDefaultPicturePath;
}

std::string makePictureUrl(const char* szName) {
  // Building a std::string from a null pointer is undefined, so null leaves before the next line.
  if (szName == nullptr) return std::string();
  std::string name = szName;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  const std::string base = info != nullptr ? info->m_strNetworkTextureAddress : std::string();
  // Base and name are joined without a separator, so a configured base has to end with a slash, as
  // the default one does.
  return (base.empty() ? CSingActivityCenter::defaultPictureBase() : base) + name;
}

// An unknown id is logged and leaves info exactly as the caller passed it, so a caller that needs
// to notice this must preset the fields.
void CSingActivityCenter::getGiftInfoByID(uint32_t uGiftID, ActivityGiftInfo& info) {
  const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  const ItemInfo* item = items != nullptr ? items->find(uGiftID) : nullptr;
  if (item == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kHostTag, "getGiftInfoByID can't find uGiftID:%d", static_cast<int>(uGiftID));
    return;
  }
  info.nItemID = static_cast<int32_t>(item->m_nID);
  // Two item kinds replace the configured name with a fixed one, converted to UTF-8. Their unit,
  // icon and description still come from the item entry.
  if (item->m_nType == kItemTypeDiamonds)
    info.strName = gbkToUtf8Cached("\xD7\xEA\xCA\xAF");  // 钻石
  else if (item->m_nType == kItemTypeBeans)
    info.strName = gbkToUtf8Cached("\xB4\xE4\xC1\xEB\xB6\xB9");  // 翠岭豆
  else
    info.strName = item->m_sName;
  info.strUnit = item->m_sQuantifier;
  info.strIcon = item->m_sIconName;
  info.strDescription = item->m_sDescribe;
}

// Tries the activity picture folder, then the path as given, then the downloader's cache, and
// takes the first hit. The default is handed back as it stands, without a check that it exists.
std::string CSingActivityCenter::getValidFilePath(const std::string& strPath, const std::string& strDefaultPath) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  std::string result;
  const std::string inFolder = std::string(kImageDir) + strPath;
  // An empty strPath leaves inFolder ending with a slash, which HostFileExists rejects, so the
  // search goes on.
  if (HostFileExists(inFolder)) {
    result = files->fullPathForFilename(inFolder);
  } else if (HostFileExists(strPath)) {
    result = files->fullPathForFilename(strPath);
  } else {
    // A copy the picture downloader fetched earlier; nothing is fetched here.
    const std::string url = makePictureUrl(strPath.c_str());
    const std::string cached = MiniDownloader::getInstance()->getCachePath(url);
    // A cache path that is empty or ends with a slash names no file, so it falls to the default.
    const bool named = !cached.empty() && cached.back() != '/';
    result = named && files->isFileExist(cached) ? cached : strDefaultPath;
  }
  // The result is empty only when no place had the file and the default was empty too.
  if (result.empty())
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CSingActivityCenter::getValidFilePath Failed! strPath:%s defaultPath:%s",
           strPath.c_str(), strDefaultPath.c_str());
  return result;
}

void CSingActivityCenter::oWrenReportSnsMore(int nSNSType, int nSNSSubtype, const std::vector<uint32_t>& values) {
  LM_LOG(NOVA::LOG_INFO, kHostTag, "CSingActivityCenter::oWrenReportSnsMore nSNSType:%d nSNSSubtype:%d", nSNSType,
         nSNSSubtype);
  NLogic::IClientStatisticValues* statistic = nullptr;
  // nSNSType appears only in the log line above; the report itself carries kStatisticType and the
  // subtype.
  if (getBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(kStatisticType, nSNSSubtype, values);
}

void CSingActivityCenter::ReqFetchActMissionStatus(const std::vector<int>& missionIds) {
  LM_LOG(NOVA::LOG_INFO, kHostTag, "CSingActivityCenter::ReqFetchActMissionStatus");
  NLogic::CBehaviorMission* missions = nullptr;
  if (getBehavior(&missions))
    missions->RefreshMissionProgress(std::vector<int32_t>(missionIds.begin(), missionIds.end()));
}

// Each service is tested on its own, so a missing one gives zero or empty text for its fields
// while the others are still filled. Every field set here is overwritten, so nothing stale
// survives in a reused info.
void CSingActivityCenter::getAccountInfo(ActivityAccountInfo& info) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = data != nullptr ? data->getOuterGameData() : nullptr;
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  info.clienttype = facade != nullptr ? facade->getClientType() : 0;
  info.gameid = outer != nullptr ? outer->m_nGameID : 0;
  info.deviceid = device != nullptr ? NOVA::StrToInt(device->GetDeviceId()) : 0;
  info.uin = facade != nullptr ? facade->getUserNumber() : 0;
  info.accounttype = facade != nullptr ? facade->getAccountType() : 0;
  info.appid = outer != nullptr ? outer->getAppid() : std::string();
  info.openid = facade != nullptr ? facade->getOpenId() : std::string();
  info.openkey = facade != nullptr ? facade->getOpenKey() : std::string();
  info.paytoken = facade != nullptr ? facade->getPayToken() : std::string();
  info.pf = facade != nullptr ? facade->getPf() : std::string();
  // Login data is reached through the data manager, so both must exist before the key is read.
  LMLoginInfoData* login = data != nullptr ? data->getLoginInfoData() : nullptr;
  info.webskey = login != nullptr ? login->getPingoWebSkey() : std::string();
}

// All three outputs have the same type, so arguments passed in the wrong order would still
// compile; the order is red dot, lottery, mission.
void CSingActivityCenter::getCgiPaths(std::string& strRedDot, std::string& strLottery, std::string& strMission) {
  strRedDot = kRedDotCgi;
  strMission = kMissionCgi;
  strLottery = kLotteryCgi;
}

void CSingActivityCenter::getActivityDirs(std::string& strLayout, std::string& strImage, std::string& strEffect) {
  strLayout = kLayoutDir;
  strImage = kImageDir;
  strEffect = kEffectDir;
}

void CSingActivityCenter::getTextColors(ActivityTextColors& colors) {
  colors.normal = cocos2d::ccColor3B{21, 78, 167};
  colors.selected = cocos2d::ccColor3B{170, 57, 2};
}

// The response index and request id pass through unchanged.
void CSingActivityCenter::sendCgiRequest(const std::string& strPathAndQuery, int nResponseIndex, uint32_t uRequestId) {
  NLogic::CBehaviorActivityCenter* center = nullptr;
  if (getBehavior(&center)) center->sendActivityCgi(strPathAndQuery, nResponseIndex, uRequestId);
}

void CSingActivityCenter::ReqFetchActExchangeInfo(const std::vector<int>& exchangeIds) {
  // The request has room for 64 ids; the behaviour asks for the first 64 of a longer list.
  NLogic::CBehaviorExchange* exchange = nullptr;
  if (getBehavior(&exchange))
    exchange->reqFetchActivityItemExchangeInfo(std::vector<int32_t>(exchangeIds.begin(), exchangeIds.end()));
}

void CSingActivityCenter::ReqActItemExchange(int nExchangeId) {
  NLogic::CBehaviorExchange* exchange = nullptr;
  if (getBehavior(&exchange)) exchange->reqActivityItemExchange(nExchangeId);
}

void CSingActivityCenter::openActivityCenterPanel() {
  LM_LOG(NOVA::LOG_INFO, kHostTag, "LMActivityCenterPanel::LMActivityCenterPanel");
  // The panel is not owned, so clearPanel has to run before the panel is destroyed, or this call
  // would use a dangling pointer.
  if (m_pPanel != nullptr) m_pPanel->registerActivityEvents();
}
