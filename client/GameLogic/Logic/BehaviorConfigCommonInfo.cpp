// The common-information table ("CommonInfo"): the client's operating switches, tips, texts and
// links, read whole into the common-information store at program start and after each
// download, and single values of it read straight from disk.
#include <cstdlib>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "GameLogic/Logic/VersionKeyedValue.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Turns the sections of one INI table into typed fields, lists and setter calls on the shared
// LMCommonInfoManager. parseCommonInfo fetches table and store, stops if either is null, then
// passes both to the Read helpers by subject and reads the remaining single keys itself. The lists
// of reasons, tips and games are cleared before they are filled, so a repeated parse replaces
// them, while protocol types accumulate. Two helpers reach beyond the store: one posts a new
// picture address to the main UI, the other asks CBehaviorSysInfoCheck for the system version.
// getCommonInfoValue shares the fetch but leaves the store alone.
constexpr const char* kCommonInfoTag = "GAME";
constexpr const char* kCommonInfoTable = "CommonInfo";
constexpr const char* kOldSystemName = "WinXP";

// Shared by the full parse and the single-value lookup, so both name the same table and format.
// The result can be null, and both callers test it before use.
LMConfigDataBase* FetchCommonInfo() {
  return ConfigManager::GetInstance()->GetConfigDataEx(kCommonInfoTable, CONFIG_FILE_INI, true);
}

// The number written under section/key is not used raw as a loop limit: it goes through
// BoundedTableCount together with the entry prefix, and the table and key names. The list readers
// below build their key or section names from that same prefix, so the two must be changed
// together.
int32_t CommonInfoCount(LMConfigDataBase& table, const char* section, const char* key, const char* entry) {
  return BoundedTableCount(table.getIntValue(section, key, false, 0), table, entry, kCommonInfoTable, key);
}

// The fields are assigned unconditionally, so a parse overwrites what an earlier one left, with 0
// as the fallback handed to each read.
void ReadScoreCaps(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_nBombScore_Max = t.getIntValue("AvatarAttribute", "BombScore_Max", false, 0);
  info.m_nFinishScore_Max = t.getIntValue("AvatarAttribute", "FinishScore_Max", false, 0);
  info.m_nLianduiScore_Max = t.getIntValue("AvatarAttribute", "LianduiScore_Max", false, 0);
  info.m_nPlaneScore_Max = t.getIntValue("AvatarAttribute", "PlaneScore_Max", false, 0);
  info.m_nSanDaiScore_Max = t.getIntValue("AvatarAttribute", "SanDaiScore_Max", false, 0);
  info.m_nShunZiScore_Max = t.getIntValue("AvatarAttribute", "ShunZiScore_Max", false, 0);
  info.m_nSuppressScore_Max = t.getIntValue("AvatarAttribute", "SuppressScore_Max", false, 0);
  info.m_nUpgradeAvatarPriceDiffer = t.getIntValue("UpgradeAvatarPrice", "UpgradeAvatarPriceDiffer", false, 0);
}

// Rolling subtitles, reward tips and gift tips share one pattern: a daily text, a special text,
// and a begin and end time for the special one. The times are only stored here; nothing in this
// function compares them with the clock.
void ReadLobbyTips(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_strDailyRollingSubTitles = t.getString("EconomyMoneyMarket", "DailyRollingSubTitles", false);
  info.m_strSpecialRollingSubTitles = t.getString("EconomyMoneyMarket", "SpecialRollingSubTitles", false);
  info.m_n64SpecRollingSubTitlesShowTimeBegin =
      t.getInt64Value("EconomyMoneyMarket", "SpecRollingSubTitlesShowTimeBegin");
  info.m_n64SpecRollingSubTitlesShowTimeEnd = t.getInt64Value("EconomyMoneyMarket", "SpecRollingSubTitlesShowTimeEnd");
  info.m_strDailyRewardTips = t.getString("LastWeekRankReward", "DailyRewardTips", false);
  info.m_strSpecialRewardTips = t.getString("LastWeekRankReward", "SpecialRewardTips", false);
  info.m_n64SpecRewardTipsShowTimeBegin = t.getInt64Value("LastWeekRankReward", "SpecRewardTipsShowTimeBegin");
  info.m_n64SpecRewardTipsShowTimeEnd = t.getInt64Value("LastWeekRankReward", "SpecRewardTipsShowTimeEnd");
  info.m_strDailyGiftTips = t.getString("ContinueLoginGift", "DailyGiftTips", false);
  info.m_strSpecialGiftTips = t.getString("ContinueLoginGift", "SpecialGiftTips", false);
  info.m_n64SpecGiftTipsShowTimeBegin = t.getInt64Value("ContinueLoginGift", "SpecGiftTipsShowTimeBegin");
  info.m_n64SpecGiftTipsShowTimeEnd = t.getInt64Value("ContinueLoginGift", "SpecGiftTipsShowTimeEnd");
  info.m_nLessNormalTime = t.getIntValue("GiveCardLessTime", "LessNormal", false, 0);
  info.m_nLessObviousTime = t.getIntValue("GiveCardLessTime", "LessObvious", false, 0);
  info.m_nLessJokerTime = t.getIntValue("GiveCardLessTime", "LessJoker", false, 0);
}

// The complaint switches: the scene lists (parsed again on their next query) and the reasons.
void ReadComplaints(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.setPersonalInfoComplain(t.getString("ReportShowIcon", "GeRenXinXi", false));
  info.setResultComplain(t.getString("ReportShowIcon", "JieSuanMianBan", false));
  info.m_nChatMsgSendInterval = t.getIntValue("ChatMsgSendInterval", "ChatMsgSendInterval", false, 0);
  // The parser can run more than once in a session, so the old reasons must go first or they would
  // pile up.
  info.m_vecReportReason.clear();
  const int32_t reasons = CommonInfoCount(t, "ReportReason", "num", "str");
  // Reasons are numbered from 1, unlike the sections of the other lists, which start at 0. Empty
  // texts are dropped, so a reason's place in the vector need not match its key: with a count of 3
  // and an empty str2, str1 lands at index 0 and str3 at index 1.
  for (int32_t i = 1; i <= reasons; ++i) {
    std::string reason = t.getString("ReportReason", "str" + std::to_string(i), false);
    if (!reason.empty()) info.m_vecReportReason.push_back(std::move(reason));
  }
}

void ReadTreasureHuntTips(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_vecTreasureHuntBtnTips.clear();
  const int32_t count = CommonInfoCount(t, "TreasureHunt", "BtnNum", "TreasureHuntBtn");
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "TreasureHuntBtn" + std::to_string(i);
    BtnTipsInfo tips;
    // An empty section still takes a slot, which keeps the vector index equal to the section
    // number. With a count of 3 and no keys in TreasureHuntBtn1, index 1 holds a default
    // BtnTipsInfo and index 2 still belongs to TreasureHuntBtn2. Skipping the push would shift the
    // later buttons' tips.
    if (t.getSection(section).empty()) {
      info.m_vecTreasureHuntBtnTips.push_back(tips);  // without keys: the defaults
      continue;
    }
    tips.strBtnTips = t.getString(section, "BtnTips", false);
    tips.un64BeginShowBtnTipsTime = static_cast<uint64_t>(t.getInt64Value(section, "BtnTipsShowTimeBegin"));
    tips.un64EndShowBtnTipsTime = static_cast<uint64_t>(t.getInt64Value(section, "BtnTipsShowTimeEnd"));
    info.m_vecTreasureHuntBtnTips.push_back(std::move(tips));
  }
}

// The table yields signed numbers but the tips keep unsigned ones, so a negative entry wraps to a
// huge time: -1 becomes 18446744073709551615.
uint64_t ShowTime(LMConfigDataBase& t, const std::string& section, const char* key) {
  return static_cast<uint64_t>(t.getInt64Value(section, key));
}

// One RoleN section feeds three independent tips (hunt, buy, upgrade), each with its own text and
// time window. A section without keys keeps its place as a default entry, so entry i stays tied to
// section "Role" + i; the role itself is identified by RoleID, not by that position.
void ReadRoleTips(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_vecRoleTipsInfo.clear();
  const int32_t count = CommonInfoCount(t, "RoleShop", "RoleNum", "Role");
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "Role" + std::to_string(i);
    RoleTipsInfo tips;
    if (t.getSection(section).empty()) {
      info.m_vecRoleTipsInfo.push_back(tips);  // without keys: the defaults
      continue;
    }
    tips.unRoleID = static_cast<uint32_t>(t.getIntValue(section, "RoleID", false, 0));
    tips.strHuntBtnTips = t.getString(section, "HuntBtnTips", false);
    tips.un64BeginShowHuntBtnTipsTime = ShowTime(t, section, "HuntBtnTipsShowTimeBegin");
    tips.un64EndShowHuntBtnTipsTime = ShowTime(t, section, "HuntBtnTipsShowTimeEnd");
    tips.strBuyBtnTips = t.getString(section, "BuyBtnTips", false);
    tips.un64BeginShowBuyBtnTipsTime = ShowTime(t, section, "BuyBtnTipsShowTimeBegin");
    tips.un64EndShowBuyBtnTipsTime = ShowTime(t, section, "BuyBtnTipsShowTimeEnd");
    tips.strUpgradeBtnTips = t.getString(section, "UpgradeBtnTips", false);
    tips.un64BeginShowUpgradeBtnTipsTime = ShowTime(t, section, "UpgradeBtnTipsShowTimeBegin");
    tips.un64EndShowUpgradeBtnTipsTime = ShowTime(t, section, "UpgradeBtnTipsShowTimeEnd");
    info.m_vecRoleTipsInfo.push_back(std::move(tips));
  }
}

void ReadMoreGames(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_vecMoreGamesItem.clear();
  // The visibility flag does not gate the loop below: a hidden list is filled all the same, so
  // code showing the games has to test the flag itself.
  info.m_bMoreGamesVisible = t.getIntValue("MoreGamesVisibleOption", "IOSVisible", false, 0) != 0;
  const int32_t count = CommonInfoCount(t, "MoreGamesItemNumber", "ItemNumber", "MoreGamesItem");
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "MoreGamesItem" + std::to_string(i);
    MoreGamesItem item;
    if (t.getSection(section).empty()) {
      info.m_vecMoreGamesItem.push_back(item);  // without keys: the defaults
      continue;
    }
    item.unItemTag = static_cast<uint32_t>(t.getIntValue(section, "ItemTag", false, 0));
    item.strItemAppName = t.getString(section, "ItemAppName", false);
    item.strItemAppDesc = t.getString(section, "ItemAppDesc", false);
    item.strItemAppID = t.getString(section, "ItemAndroidAppID", false);
    item.strItemAppIconUrl = t.getString(section, "ItemAndroidIconUrl", false);
    item.strItemAppDownloadUrl = t.getString(section, "ItemAndroidDownUrl", false);
    item.strItemAppSize = t.getString(section, "ItemAndroidAppSize", false);
    info.m_vecMoreGamesItem.push_back(std::move(item));
  }
}

// Must run after parseCommonInfo has set m_bIsSysCheck, because the last log line prints that
// stored flag beside the raw table number. The two can differ: a SysCheck of 2 logs 2 first and
// then 0, since only 1 sets the flag.
void ReadRetention(LMConfigDataBase& t, LMCommonInfoManager& info) {
  info.m_nMinStartGameBean = t.getIntValue("Retention", "MinStartGameBean", false, 1000);
  std::string percent = t.getString("Retention", "MissionAlmostDonePercent", false);
  // The text read takes no numeric fallback as the integer reads do, so the default is put in as
  // text before conversion. It covers only an empty value: "0.75" gives 0.75, while text that does
  // not start with a number makes atof return 0, not 0.6.
  if (percent.empty()) percent = "0.6";
  info.m_fMissionAlmostDonePercent = static_cast<float>(std::atof(percent.c_str()));
  info.m_nNextDayGiftMissionTimes = t.getIntValue("Retention", "NextDayGiftMissionTimes", false, 5);
  LM_LOG(NOVA::LOG_EVENT, kCommonInfoTag, "LM_COMMON_INFO_MGR SysInfo SysCheck =%d",
         t.getIntValue("SysInfo", "SysCheck", false, 0));
  LM_LOG(NOVA::LOG_EVENT, kCommonInfoTag, "LM_COMMON_INFO_MGR SysInfo m_bIsSysCheck =%d", info.m_bIsSysCheck ? 1 : 0);
}

// Queues the new picture-download base address for the UI event centre, as the table wrote it.
void AnnounceNetworkTexture(const std::string& address) {
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  // Without an event manager the address is still in the store, since the caller sets it before
  // calling here; only the notice to the UI is dropped.
  if (events == nullptr) return;
  LMFramework::LMEventParamBase param;
  param.strParam1 = address;
  events->PostEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_UI_RESET_MINIDOWNLOAD_ADDRESS, &param,
                             events->GetHandlerByName(LM_ID_MAIN_UI), LMFramework::LMEventHandle::None());
}

// "id:type" pieces separated by ";"; a piece that is not exactly one id and one type is left
// out. Entries of earlier runs stay.
void ReadProtocolTypes(const std::string& text, LMCommonInfoManager& info) {
  std::vector<std::string> pieces;
  StringUtil::split(text, ";", pieces);
  for (const std::string& piece : pieces) {
    std::vector<std::string> parts;
    StringUtil::split(piece, ":", parts);
    // Comparing the first and last colon refuses a piece such as "7::2" however split treats the
    // empty part in the middle. "7:2;9:1" registers type 2 for id 7 and type 1 for id 9; a bad
    // piece is logged and the rest are still read.
    if (parts.size() != 2 || piece.find(':') != piece.rfind(':')) {
      LM_LOG(NOVA::LOG_ERROR, kCommonInfoTag, "CommonInfo ProtocolType: piece \"%s\" skipped", piece.c_str());
      continue;
    }
    info.setProtocolType(static_cast<int>(StringUtil::toUInt(parts[0])),
                         static_cast<int>(StringUtil::toUInt(parts[1])));
  }
}

// The operations bridge stays shut on the old system whatever the table says.
bool IsOldSystem() {
  CBehaviorSysInfoCheck* check = nullptr;
  // The pointer is used only when getBehavior succeeds. If the check unit cannot be had, the
  // system counts as not old and the table's own switch decides.
  return getBehavior(&check) && check->GetOSVersion() == kOldSystemName;
}

}  // namespace

void CBehaviorConfigFile::parseCommonInfo(int32_t nArg) {
  (void)nArg;
  LM_LOG(NOVA::LOG_DEBUG, kCommonInfoTag, "parseCommonInfo");
  LMConfigDataBase* table = FetchCommonInfo();
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  // Leaving before the first write keeps the values of the last successful parse when the table
  // cannot be fetched.
  if (table == nullptr || info == nullptr) return;
  LMConfigDataBase& t = *table;
  ReadScoreCaps(t, *info);
  ReadLobbyTips(t, *info);
  ReadComplaints(t, *info);
  info->setUnlockMatchLevel(t.getIntValue("Unlock", "UnlockMatchLevel", false, 0));
  info->setUnlockCompetitiveLevel(t.getIntValue("Unlock", "UnlockCompetitiveLevel", false, 0));
  ReadTreasureHuntTips(t, *info);
  ReadRoleTips(t, *info);
  ReadMoreGames(t, *info);
  // No table key feeds this flag; each completed parse sets it back to false.
  info->m_bIosCheck = false;
  info->m_bHaoYouTongWan = t.getIntValue("HaoYou", "HaoYouTongWan", false, 0) == 1;
  info->m_strXunBaoImg = t.getString("Avatar", "XunBaoImg", false);
  // Has to stay ahead of ReadRetention, which logs this flag.
  info->m_bIsSysCheck = t.getIntValue("SysInfo", "SysCheck", false, 0) == 1;
  // The slots are assigned by index below, so the vector needs its size first. A present without
  // an image keeps its slot, and the three positions match TreasureHuntPresent0 to
  // TreasureHuntPresent2.
  info->m_vecTreasureHuntPresentImg.resize(3);
  for (size_t i = 0; i < 3; ++i) {
    info->m_vecTreasureHuntPresentImg[i] = t.getString("TreasureHuntPresent" + std::to_string(i), "ImgUrl", false);
  }
  ReadRetention(t, *info);
  info->m_bUseDownloadRes = t.getIntValue("DynamicDownload", "UseDownloadRes", false, 0) == 1;

  const std::string address = t.getString("NetworkTexture", "Address", false);
  // An empty or one-character address is treated as not given: the stored address stays and the UI
  // is not told. The store is updated before the event is queued, so a handler that consults the
  // store finds the new address.
  if (address.size() > 1) {
    info->setNetworkTextureAddress(address);
    AnnounceNetworkTexture(address);
  }
  info->m_nRVQGuideTipsTimes = t.getIntValue("RVQGuideTips", "Times", false, 0);
  // The switch is looked up by client version, and only the exact text "1" enables it; a value
  // such as "01" or "true" leaves the system off.
  info->m_bEnableWelfareSystem =
      getVersionKeyedString(t, "WelfareSystem", "WelfareSystemSwitch", ConfigClientVersionText()) == "1";
  info->m_bShowInGameMissionBubbleTips = t.getIntValue("WelfareSystem", "ShowInGameMissionBubbleTips", false, 0) == 1;
  // Only the low 32 bits of the number count.
  info->m_nBankruptDiamondNum =
      static_cast<int32_t>(static_cast<uint32_t>(t.getInt64Value("BankruptDiamondCheck", "DiamondNum")));
  info->setOpenCsProtocol(t.getIntValue("HTTP_TO_CS_CONFIG", "IsOpenCsProtocol", false, 0));
  // Numeric switches follow two rules in this function: some accept any non-zero number, others
  // only 1. A 2 here turns compression on, whereas a 2 for UseDownloadRes leaves that flag off, so
  // check the comparison before giving a key further values.
  info->m_bHttpToCsCompress = t.getIntValue("HTTP_TO_CS_CONFIG", "IsCompress", false, 0) != 0;
  ReadProtocolTypes(t.getString("HTTP_TO_CS_CONFIG", "ProtocolType", false), *info);
  info->m_bRecommandDiamond = t.getIntValue("RecommandDiamond", "Enable", false, 0) != 0;
  info->m_fRecommandDiamondLeastPrice =
      static_cast<float>(std::atof(t.getString("RecommandDiamond", "LeastPrice", false).c_str()));
  info->m_bWeeklyReportAutoOpen = t.getIntValue("WelfareWeeklyReport", "AutoOpen", false, 0) == 1;
  info->m_bWeeklyReportClickBigName = t.getIntValue("WelfareWeeklyReport", "ClickBigName", false, 0) == 1;
  if (IsOldSystem()) {
    info->m_bCassiaOpen = false;
  } else {
    // The fallback here is 1, not 0 as for the other switches, so a table that does not mention
    // this key leaves it open.
    info->setCassiaOpen(t.getIntValue("cassia", "Open", false, 1));
  }
  info->m_nFukaExpiredTips = t.getIntValue("fuka", "ExpiredTips", false, 7776000);
  info->m_strBuyLimitUrl = t.getString("BuyLimit", "URL", false);
  info->m_strPrivacyURL = t.getString("Setting", "PrivacyURL", false);
  info->m_strUserAgreeURL = t.getString("Setting", "UserAgreeURL", false);
  LM_LOG(NOVA::LOG_DEBUG, kCommonInfoTag, "m_bEnableWelfareSystem:%d", info->m_bEnableWelfareSystem ? 1 : 0);
}

// Fetches the table on each call and does not touch the parsed store. An empty result is
// ambiguous: the table could not be fetched, or the value itself is empty.
std::string CBehaviorConfigFile::getCommonInfoValue(const std::string& section, const std::string& key) {
  LMConfigDataBase* table = FetchCommonInfo();
  return table != nullptr ? table->getString(section, key, false) : std::string();
}

}  // namespace NLogic
