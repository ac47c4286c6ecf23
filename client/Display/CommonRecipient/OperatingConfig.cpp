// The operating panel's table "YunyingNew": the icons of the row, the column and the left list,
// their schedules, the recommended games, the two membership icons and the icons' pictures.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "engine/core/platform/CCFileUtils.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The recommended game chosen last, for the whole process: the next choice skips it.
int g_nOperatingLastRecommendTag = -1;

// The built-in commands of the two membership icons when the common table names none. The
// pages' host is the operator's; none is built in, so the defaults name only the pages' paths.
constexpr char kOperatingSaffronDefault[] = "llcustom@urlin~/cp/a20161125vip/~576*512";
constexpr char kOperatingCobaltDefault[] = "llcustom@urlin~/a20160523gamepop/vexel.html~576*512";

// A day "year.month.day"; the zero date when the text holds no such day.
DateTime OperatingReadDate(const std::string& text) {
  DateTime date;
  NLogic::ParseAdvertDate(text, &date);
  return date;
}

}  // namespace

// Back to the start value -1, so the next pick leaves out no game with a real tag.
void CRecipientOperating::resetLastRecommendGame() { g_nOperatingLastRecommendTag = -1; }

// Rebuilds the icon lists from the table when its version changed, then sorts them, applies the
// show requests and lays them out. Without a table or a new version the lists in use stay as they
// are.
void CRecipientOperating::GetOperatingInfo() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::GetOperatingInfo");
  ConfigManager* configs = ConfigManager::GetInstance();
  LMConfigDataBase* config = configs ? configs->GetConfigDataEx(kConfigName, CONFIG_FILE_INI, true) : nullptr;
  if (!config) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientOperating::onNotifyCutomConfigDownload! no config file exist!");
    return;
  }
  const int ver = config->getIntValue("operatingVersion", "ver", false, 0);
  const int count = config->getIntValue("operatingPosition", "Count", false, 0);
  // A missing version reads as 0 and counts as no change. The test is for difference, not for
  // greater, so a table with a lower number is taken as well.
  if (ver == 0 || ver == m_nCfgVersion) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::GetOperatingInfo() there is no change of the cfg version=%d",
           ver);
    return;
  }
  m_nHorizonCount = config->getIntValue("operatingPosition", "HorizonCount", false, 0);
  vec_PositionInfo.clear();
  readRecommendGames(config);
  readLeftItems(config);
  // Stored before the loop because its queries can run commands: a further call for the same
  // version then stops at the test above and does not rebuild the lists halfway through.
  m_nCfgVersion = ver;
  for (int n = 1; n <= count; ++n) {
    OperatingIconItem item;
    if (!parseIconItem(config, "pos" + std::to_string(n), n, item)) continue;
    vec_PositionInfo.push_back(item);
    if (!item.AuxilliaryFunction.empty() && item.AuxilliaryFunction.find(kStorageTank) != std::string::npos)
      queryCassiaInfo(item.AuxilliaryFunction);
  }
  // A command the queries ran may have asked for tables again: the table's object is fetched anew.
  config = configs->GetConfigDataEx(kConfigName, CONFIG_FILE_INI, false);
  m_vecMainShowIcon.clear();
  m_vecPlayingShowIcon.clear();
  const struct {
    const char* section;
    std::vector<int>* list;
  } lists[] = {{"Main", &m_vecMainShowIcon}, {"Playing", &m_vecPlayingShowIcon}};
  for (const auto& entry : lists) {
    std::vector<std::string> pieces;
    // If the table is gone by now, both lists simply stay empty. A piece that is no number becomes
    // 0 through atoi.
    if (config) StringUtil::split(config->getString(entry.section, "showIcon", false), ",", pieces);
    for (const std::string& piece : pieces) entry.list->push_back(std::atoi(piece.c_str()));
  }
  if (vec_PositionInfo.empty()) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "vec_PositionInfo.size:%d", static_cast<int>(vec_PositionInfo.size()));
  // Stable, so icons with equal IconShow keep their order in the table: pos1 to pos3 with 3, 1, 3
  // become pos2, pos1, pos3.
  std::stable_sort(vec_PositionInfo.begin(), vec_PositionInfo.end(),
                   [](const OperatingIconItem& a, const OperatingIconItem& b) { return a.IconShow < b.IconShow; });
  applyIconShowRequests();
  CreateLayout();
  createLeftLayout();
}

// Reads one section and fills the item only if its schedule covers the present; on false the item
// is untouched and the caller leaves it out. A missing section reads as empty texts and zeros and
// goes through the same schedule test.
bool CRecipientOperating::parseIconItem(LMConfigDataBase* pConfig, const std::string& section, int position,
                                        OperatingIconItem& item) {
  if (!pConfig) return false;
  const std::string url = pConfig->getString(section, "IconUrl", false);
  const std::string res = pConfig->getString(section, "IconRes", false);
  const std::string ccb = pConfig->getString(section, "IconCCB", false);
  const int iconShow = pConfig->getIntValue(section, "IconShow", false, 0);
  const int defaultShow = pConfig->getIntValue(section, "DefaultShow", false, 0);
  const std::string dayText = pConfig->getString(section, "Day", false);
  const std::string startText = pConfig->getString(section, "StartDate", false);
  const std::string endText = pConfig->getString(section, "EndDate", false);
  const std::string timeText = pConfig->getString(section, "Time", false);
  const std::string function = pConfig->getString(section, "AuxilliaryFunction", false);

  std::vector<int> days;
  // One digit per day without separators: "135" gives 1, 3 and 5.
  for (char c : dayText) days.push_back(c - '0');
  const DateTime startDate = OperatingReadDate(startText);
  const DateTime endDate = OperatingReadDate(endText);
  // The daily windows, the same form as the advertisements' (a piece that does not read as a
  // whole window is no window).
  std::vector<DateTime> starts;
  std::vector<DateTime> ends;
  std::vector<std::string> pieces;
  StringUtil::split(timeText, ",", pieces);
  for (const std::string& piece : pieces) {
    DateTime start;
    DateTime end;
    if (!NLogic::ParseAdvertWindow(piece, &start, &end)) continue;
    // Start and end are added together, so the same index in both lists is one window; a refused
    // piece adds to neither.
    starts.push_back(start);
    ends.push_back(end);
  }
  if (!isInTimeSchedule(days, startDate, endDate, starts, ends)) return false;

  item.position = position;
  item.IconShow = iconShow;
  // Only the value 1 shows the icon at first; a missing entry reads as 0 and hides it.
  item.show = defaultShow == 1;
  item.IconRes = res;
  item.IconCCB = ccb;
  item.IconUrl = url;
  item.startDate = startDate;
  item.endDate = endDate;
  item.days = days;
  item.startTimes = starts;
  item.endTimes = ends;
  item.AuxilliaryFunction = function;
  item.recommendTag = 0;
  return true;
}

void CRecipientOperating::readLeftItems(LMConfigDataBase* pConfig) {
  m_vecLeftInfo.clear();
  if (!pConfig) return;
  const int count = pConfig->getIntValue("operatingLeft", "Count", false, 0);
  // Section names count from 1 but the stored position from 0: "Leftpos1" gets position 0, unlike
  // the main icons, where "pos1" gets position 1.
  for (int i = 0; i < count; ++i) {
    OperatingIconItem item;
    if (parseIconItem(pConfig, "Leftpos" + std::to_string(i + 1), i, item)) m_vecLeftInfo.push_back(item);
  }
}

// Keeps each counted entry, even one whose section is missing; such an entry has rate 0 and is
// never picked by pickRecommendGame.
void CRecipientOperating::readRecommendGames(LMConfigDataBase* pConfig) {
  m_vecRecommendGame.clear();
  if (!pConfig) return;
  const int count = pConfig->getIntValue("RecommendGame", "RecommondGameCount", false, 0);
  for (int i = 0; i < count; ++i) {
    const std::string section = "RecommendGameItem" + std::to_string(i + 1);
    RecommendGameItem game;
    game.ItemTag = pConfig->getIntValue(section, "ItemTag", false, 0);
    game.ItemAppName = pConfig->getString(section, "ItemAppName", false);
    game.ItemIconRes = pConfig->getString(section, "ItemIconRes", false);
    game.ItemRate = pConfig->getIntValue(section, "ItemRate", false, 0);
    m_vecRecommendGame.push_back(game);
  }
}

// Draws a game with a chance in proportion to its rate, leaving out the tag chosen last. False,
// with out unchanged, when no other game has a positive rate, for example when the list holds a
// single game that was just chosen.
bool CRecipientOperating::pickRecommendGame(RecommendGameItem& out) {
  if (m_vecRecommendGame.empty()) return false;
  // Rates are summed in 64 bits: a table with huge rates must not wrap to a negative sum.
  int64_t sum = 0;
  for (const RecommendGameItem& game : m_vecRecommendGame) {
    if (game.ItemTag != g_nOperatingLastRecommendTag && game.ItemRate > 0) sum += game.ItemRate;
  }
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The test for sum keeps the remainder from dividing by zero when no game is eligible.
  const int64_t r = sum >= 1 ? static_cast<int64_t>(std::rand()) % sum : 0;
  int64_t total = 0;
  for (const RecommendGameItem& game : m_vecRecommendGame) {
    if (game.ItemTag == g_nOperatingLastRecommendTag) continue;
    const int64_t rate = game.ItemRate > 0 ? game.ItemRate : 0;
    // Each game owns a stretch as long as its rate. With rates 10, 30 and 60 and the second chosen
    // last, the sum is 70: r from 0 to 9 takes the first, 10 to 69 the third. A rate of 0 has no
    // stretch and cannot match.
    if (total <= r && r < total + rate) {
      // Changes the state shared by the whole process, so each successful call affects the next
      // one, whichever panel makes it.
      g_nOperatingLastRecommendTag = game.ItemTag;
      out = game;
      return true;
    }
    total += rate;
  }
  return false;
}

// Puts a drawn game into the icon: its picture, its tag and a page command carrying both game ids.
// The "~" test comes before the draw, so an icon that cannot take a game does not use up a choice.
void CRecipientOperating::applyRecommendGame(OperatingIconItem& item) {
  // A command without "~" has no page to put a game into: the icon stays as configured (the
  // rewrite would leave an empty command and a button without a name).
  const size_t tilde = item.IconUrl.rfind('~');
  if (tilde == std::string::npos) return;
  RecommendGameItem game;
  if (!pickRecommendGame(game)) return;
  item.IconRes = game.ItemIconRes;
  item.IconCCB = "";
  const size_t query = item.IconUrl.rfind('?');
  // An existing query is replaced, not extended; without one the new query goes in right before
  // the "~".
  const size_t cut = query != std::string::npos ? query : tilde;
  const std::string gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->getStrGameID();
  // With own game id 12 and tag 7, "page?x=1~576*512" becomes "page?tGameId=12&pGameId=7~576*512".
  // The tail from the last "~" on is kept.
  item.IconUrl = item.IconUrl.substr(0, cut) + "?tGameId=" + gameId + "&pGameId=" + std::to_string(game.ItemTag) +
                 item.IconUrl.substr(tilde);
  item.recommendTag = game.ItemTag;
}

// Recognises the icon by its whole command, size tail included, so the table's text must equal the
// configured or default command exactly. Another icon is left alone; a match overrides DefaultShow
// and depends on the platform alone.
void CRecipientOperating::applySaffronIcon(OperatingIconItem& item) {
  std::string url = NLogic::CBehaviorConfigFile::getCommonInfoValue("Saffron", "URL");
  if (url.empty()) url = kOperatingSaffronDefault;
  if (url != item.IconUrl) return;
  NovaGameService* service = NovaGameService::GetInstancePtr();
  item.show = service && service->isPavilionPlatform();
}

void CRecipientOperating::applyCobaltIcon(OperatingIconItem& item) {
  std::string url = NLogic::CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL");
  if (url.empty()) url = kOperatingCobaltDefault;
  if (url != item.IconUrl) return;
  NovaGameService* service = NovaGameService::GetInstancePtr();
  // Without a game service the platform is unknown and the icon is hidden, whatever the table
  // says.
  item.show = service && service->isLumoraPlatform();
}

// The kind picks the ending: 0 normal, 1 click, 2 disabled, 3 mouse-over, so kind 1 of "a" is
// "a_click.png". Any other kind gives an empty path.
std::string CRecipientOperating::getIconTexturePath(const std::string& iconRes, int nKind) {
  static const char* const kSuffixes[] = {".png", "_click.png", "_disable.png", "_mouseover.png"};
  if (nKind < 0 || nKind > 3) return std::string();
  const std::string path = iconRes + kSuffixes[nKind];
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const bool exists = !iconRes.empty() && files && files->isFileExist(files->fullPathForFilename(path));
  // Only the disabled picture has a substitute. For the other kinds the path is returned even if
  // the file is absent, so a caller cannot take it as proof that the picture exists.
  if (!exists && nKind == 2) return kDefaultDisabledIcon;
  return path;
}

}  // namespace NDisplay
