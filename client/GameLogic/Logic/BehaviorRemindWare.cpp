// The red-dot reminders: the reminder table into the data store's tree, the player's seen
// versions, the time windows and the operations pages' switches.
#include "GameLogic/Logic/BehaviorRemindWare.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <limits>
#include <set>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr const char* kRemindTag = "GAME";
constexpr const char* kOperationsSuffix = "_RedDot_ForYunying";
// The red dots a button carries, in the lobby and at the table.
constexpr const char* kButtonDotSuffixes[] = {"_RedDot_ForYunying", "_RedDot_ForYunyingPlaying"};
constexpr const char* kOperationsDots[] = {"llcustom@activity_ui_RedDot_ForYunying",
                                           "llcustom@activity_ui_RedDot_ForYunyingPlaying"};
// Entries are indexed by 16-bit numbers from 1: the table may not name more.
constexpr int32_t kMaxRemindEntries = std::numeric_limits<int16_t>::max();

// Numbers are padded to at least two digits: "Name" with 1 gives Name_01, and with 100 gives
// Name_100. Keys longer than 47 characters are cut to fit the buffer.
std::string RemindWareKey(const char* prefix, int32_t number) {
  char key[48];
  std::snprintf(key, sizeof key, "%s_%02d", prefix, number);
  return key;
}

// Every part between the separators, empty ones included: "" gives one empty name.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
  // With ';' as separator, "a;;b" gives "a", "" and "b".
  std::vector<std::string> parts;
  size_t begin = 0;
  for (;;) {
    const size_t at = text.find(separator, begin);
    parts.push_back(text.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
    if (at == std::string::npos) break;
    begin = at + 1;
  }
  return parts;
}

// Year, month, day, hour and minute as one yyyymmddhhmm number; out-of-range parts wrap as
// unsigned numbers do (a hostile table gives a useless window, never undefined arithmetic).
uint64_t Stamp(long long year, long long month, long long day, long long hour, long long minute) {
  // Each part shifts the value by two decimal digits: 2024, 5, 7, 9 and 30 give 202405070930.
  // Because the largest unit comes first, two stamps of ordinary dates compare in time order as
  // plain numbers.
  uint64_t value = static_cast<uint64_t>(year);
  for (long long part : {month, day, hour, minute}) value = value * 100u + static_cast<uint64_t>(part);
  return value;
}

CRemindWareData* Reminders() { return CRemindWareData::getInstance(); }

// Returns 0 when there is no local player, after logging it. The callers still build a file path
// from that 0 and go on only if the path is not empty.
uint32_t LocalPlayerUin() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = data != nullptr ? data->GetSelfPlayer() : nullptr;
  if (self == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kRemindTag, "player invalid!");
    return 0;
  }
  return self->GetPlayerUin();
}

}  // namespace

// The countdown is a function static, so it is shared by all instances of the behaviour and
// survives them. It starts at the full interval, which puts the first check one interval after the
// first update.
double& CBehaviorRemindWare::checkTimer() {
  static double s_timer = kCheckSeconds;
  return s_timer;
}

void CBehaviorRemindWare::onEnter() { LMFramework::CBehavior::onEnter(); }

void CBehaviorRemindWare::onExit() { LMFramework::CBehavior::onExit(); }

void CBehaviorRemindWare::registerEvents() {
  subscribeEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, this, &CBehaviorRemindWare::onCassiaControl);
  subscribeEvent(LM_EV_UIE_BUTTON_CLICKED, this, &CBehaviorRemindWare::onButtonClicked);
}

bool CBehaviorRemindWare::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  // Only the operations event is handled here and answered with false; everything else returns
  // true untouched.
  if (nType == kOperationsEventType && nEventID == 0) {
    lightOperationsDots();
    return false;
  }
  return true;
}

RemindWindow CBehaviorRemindWare::parseWindow(const std::string& text) {
  // The zeroed array covers text that does not match: sscanf stops at the first mismatch and the
  // remaining parts stay 0. "2024_5_1_8:0-2024_5_31_23:59" gives the window 202405010800 to
  // 202405312359.
  long long v[10] = {};
  std::sscanf(text.c_str(), "%lld_%lld_%lld_%lld:%lld-%lld_%lld_%lld_%lld:%lld", &v[0], &v[1], &v[2], &v[3], &v[4],
              &v[5], &v[6], &v[7], &v[8], &v[9]);
  return {Stamp(v[0], v[1], v[2], v[3], v[4]), Stamp(v[5], v[6], v[7], v[8], v[9])};
}

uint64_t CBehaviorRemindWare::nowStamp() {
  // Windows are judged by server time rather than the device clock. The stamp is packed the same
  // way as in parseWindow, so the two can be compared directly.
  const auto server = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  const DateTime now = DateTime::fromSeconds(server);
  return Stamp(now.m_nYear, now.m_nMonth, now.m_nDay, now.m_nHour, now.m_nMinute);
}

// Recomputes bScheduleShow and returns true only if it changed, which lets the callers act on
// changes alone. bOperateShow plays no part here; it is a separate switch set by the operations
// handlers.
bool CBehaviorRemindWare::evaluateRemindItem(TRemindWareItem& item) {
  const uint64_t now = nowStamp();
  // A one-time reminder stays hidden until the table's version exceeds the one seen: version 3
  // with 3 seen is blocked, and raising the table to 4 shows it again.
  const bool blocked = item.bOnce && item.nVersion <= item.nSeenVersion;
  // The start minute is excluded and the end minute included: a window from 202405010800 opens at
  // 08:01 and lasts through its whole last minute. An end stamp of 0 can never be reached, so such
  // a window stays closed.
  const bool inWindow = item.ullStartTime < now && now <= item.ullEndTime;
  const bool state = item.bShow && !blocked && inWindow;
  if (state == item.bScheduleShow) return false;
  item.bScheduleShow = state;
  return true;
}

// Merges the table into the store by name, so it can run again. Known items are updated in place
// and keep their index, seen version and current show state; new names get a new item. Parents are
// linked only after the whole table has been read.
void CBehaviorRemindWare::loadRemindConfigData() {
  CRemindWareData* reminders = Reminders();
  ConfigManager* configs = ConfigManager::GetInstance();
  LMConfigDataBase* table = configs != nullptr ? configs->GetConfigDataEx(kTableName, CONFIG_FILE_INI, true) : nullptr;
  if (reminders == nullptr || table == nullptr) return;
  reminders->m_vecChangedItems.clear();
  reminders->m_vecTopItems.clear();
  std::set<std::string> namesOfThisTable;
  for (int32_t n = 1;; ++n) {
    const std::string name = table->getString(kSection, RemindWareKey("Name", n), false);
    // The first number without a name ends the table, so a gap in the numbering hides every entry
    // after it. This test comes before the limit, so a table of exactly 32767 entries logs no
    // error.
    if (name.empty()) break;
    if (n > kMaxRemindEntries) {
      LM_LOG(NOVA::LOG_ERROR, kRemindTag, "[loadRemindConfigData]: more than %d entries, the rest ignored",
             kMaxRemindEntries);
      break;
    }
    TRemindWareItem* item = nullptr;
    const bool known = reminders->countByKey(name) != 0;
    if (known) {
      // The existing object is reused instead of replaced, so pointers to it remain usable. Its
      // lists are emptied before being filled again.
      item = reminders->itemByIndex(reminders->indexByName(name));
      item->vecParents.clear();
      item->vecRelatives.clear();
      item->m_setChildren.clear();
    } else {
      item = reminders->createItem();
    }
    item->strName = name;
    // An entry without a parent gets one empty parent name. The linking step passes over it,
    // because this loop never registers an empty name.
    item->vecParents = SplitKeepingEmpty(table->getString(kSection, RemindWareKey("Parent", n), false), ';');
    item->bShow = table->getIntValue(kSection, RemindWareKey("Show", n), false, 0) == 1;
    const RemindWindow window = parseWindow(table->getString(kSection, RemindWareKey("Time", n), false));
    item->ullStartTime = window.start;
    item->ullEndTime = window.end;
    item->bOnce = table->getIntValue(kSection, RemindWareKey("Once", n), false, 0) == 1;
    item->nVersion = table->getIntValue(kSection, RemindWareKey("Ver", n), false, 0);
    item->strAnim = table->getString(kSection, RemindWareKey("Anim", n), false);
    item->strText = table->getString(kSection, RemindWareKey("Text", n), false);
    item->vecRelatives = SplitKeepingEmpty(table->getString(kSection, RemindWareKey("Relative", n), false), ',');
    item->bAutoSize = table->getIntValue(kSection, RemindWareKey("SupportAutoSize", n), false, 0) == 1;
    if (!known) {
      // Indices run upward from 1 in the order in which names first appear. The player's file
      // stores seen versions under this index, not under the name, so an entry inserted in the
      // middle of the table moves later items onto other saved numbers at the next start. Adding
      // new entries at the end keeps them matched.
      const auto index = static_cast<int16_t>(reminders->m_mapIndexToItem.size() + 1);
      reminders->m_mapNameToIndex[name] = index;
      reminders->m_mapIndexToItem[index] = item;
    }
    // A name the table already gave: its second entry overwrote the first one's settings.
    const bool repeated = !namesOfThisTable.insert(name).second;
    if (reminders->m_mapIndexToItem.size() != reminders->m_mapNameToIndex.size() || repeated) {
      LM_LOG(
          NOVA::LOG_ERROR, kRemindTag, "[loadRemindConfigData]: map size not match! name conflict! cfg:%d -- table:%d",
          static_cast<int>(reminders->m_mapIndexToItem.size()), static_cast<int>(reminders->m_mapNameToIndex.size()));
    }
    if (table->getIntValue(kSection, RemindWareKey("Top", n), false, 0) == 1) reminders->m_vecTopItems.push_back(item);
    reminders->indexOf(item);
  }
  // All child sets are emptied in a pass of their own, including those of items this table no
  // longer names. Clearing inside the linking loop would wipe children that earlier items had
  // already added.
  for (auto& [index, item] : reminders->m_mapIndexToItem) {
    (void)index;
    if (item != nullptr) item->m_setChildren.clear();
  }
  // By now every item exists, so a parent may stand after its child in the table. An item with
  // several parents is added to each one that is known; unknown parent names are skipped.
  for (auto& [index, item] : reminders->m_mapIndexToItem) {
    (void)index;
    if (item == nullptr) continue;
    for (const std::string& parent : item->vecParents) {
      if (reminders->countByKey(parent) == 0) continue;
      TRemindWareItem* owner = reminders->itemByIndex(reminders->indexByName(parent));
      if (owner != nullptr) owner->addChild(item);
    }
  }
}

// Fills in seen versions only for items already in the store, so the table has to be loaded first.
// If there is no file, the versions stay as they are, but each item is still evaluated.
void CBehaviorRemindWare::loadLocalData() {
  CRemindWareData* reminders = Reminders();
  if (reminders == nullptr) return;
  const std::string path = LocalDataFilePath(LocalPlayerUin());
  ConfigManager* configs = ConfigManager::GetInstance();
  if (!path.empty() && configs != nullptr && DirUtil::isPathExist(path)) {
    if (LMConfigDataBase* file = configs->GetConfigData(path, CONFIG_FILE_INI, true)) {
      for (auto& [index, item] : reminders->m_mapIndexToItem) {
        // The key uses the store's index, the same one onButtonClicked writes under. A missing
        // entry reads as 0, meaning that no version has been seen.
        if (item != nullptr) item->nSeenVersion = file->getIntValue(kSection, RemindWareKey("Ver", index), false, 0);
      }
    }
  }
  for (auto& [index, item] : reminders->m_mapIndexToItem) {
    (void)index;
    if (item != nullptr) evaluateRemindItem(*item);
  }
  // Sent even if no state changed, unlike the periodic check.
  announce();
}

void CBehaviorRemindWare::update(double dt) {
  double& timer = checkTimer();
  // Counts down by the elapsed time and restarts from the full interval, without carrying over any
  // overshoot. One long frame therefore causes a single check, not several.
  timer -= dt;
  if (timer > 0) return;
  timer = kCheckSeconds;
  CRemindWareData* reminders = Reminders();
  if (reminders == nullptr) return;
  for (auto& [index, item] : reminders->m_mapIndexToItem) {
    (void)index;
    // Items with a start stamp of 0 are left out of the periodic check. Their state is settled
    // when the local data is loaded and again when their button is clicked.
    if (item == nullptr || item->ullStartTime == 0) continue;
    if (evaluateRemindItem(*item)) reminders->indexOf(item);
  }
  // Depends on the store's list of changed items, not on the results of this pass alone.
  if (!reminders->m_vecChangedItems.empty()) announce();
}

int CBehaviorRemindWare::onCassiaControl(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  CRemindWareData* reminders = Reminders();
  if (param == nullptr || reminders == nullptr) return 0;
  // The event names the control without its suffix: "llcustom@activity_ui" leads to the item
  // llcustom@activity_ui_RedDot_ForYunying. Only this suffix is tried, so the playing variant is
  // not switched here.
  const std::string name = param->strParam1 + kOperationsSuffix;
  if (reminders->countByKey(name) == 0) return 0;
  TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(name));
  if (item == nullptr) return 0;
  // The flag is taken as given, so this handler can turn the switch off as well as on. No
  // announcement is sent from here.
  item->bOperateShow = param->bParam2;
  reminders->indexOf(item);
  return 0;
}

// Marks the clicked button's one-time reminders as seen, both in the player's file and in memory.
// The lobby dot and the table dot are separate items with their own versions, so each is tested by
// itself.
int CBehaviorRemindWare::onButtonClicked(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  CRemindWareData* reminders = Reminders();
  if (param == nullptr || reminders == nullptr || param->strParam1.empty()) return 0;
  bool seen = false;
  for (const char* suffix : kButtonDotSuffixes) {
    const std::string name = param->strParam1 + suffix;
    if (reminders->countByKey(name) == 0) continue;
    const int16_t index = reminders->indexByName(name);
    TRemindWareItem* item = reminders->itemByIndex(index);
    // Only a one-time reminder the player was shown and had not seen in this version.
    if (item == nullptr || !item->bOnce || !item->bScheduleShow || item->nVersion <= item->nSeenVersion) continue;
    const std::string path = LocalDataFilePath(LocalPlayerUin());
    ConfigManager* configs = ConfigManager::GetInstance();
    if (!path.empty() && configs != nullptr) {
      std::error_code error;
      // The folder may not exist yet on a first save. The error_code overload reports failure
      // without throwing, and the code goes on to try the file anyway.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
      if (LMConfigDataBase* file = configs->GetConfigData(path, CONFIG_FILE_INI, false)) {
        file->setOption(true);
        file->setIntValue(kSection, RemindWareKey("Ver", index), item->nVersion, true);
      }
    }
    // Set even when nothing could be written, so the dot still goes out for this session. It must
    // precede the evaluation: with version 4 and 3 seen, raising the seen version to 4 makes the
    // item blocked, and evaluateRemindItem then turns it off and returns true.
    item->nSeenVersion = item->nVersion;
    if (evaluateRemindItem(*item)) reminders->indexOf(item);
    seen = true;
  }
  // One announcement covers both dots and is skipped when the click marked nothing as seen.
  if (seen) announce();
  return 0;
}

void CBehaviorRemindWare::lightOperationsDots() {
  CRemindWareData* reminders = Reminders();
  if (reminders == nullptr) return;
  for (const char* name : kOperationsDots) {
    if (reminders->countByKey(name) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(name));
    if (item == nullptr) continue;
    // This path only switches the dots on; switching one off goes through onCassiaControl. The
    // announcement below follows even if neither name is in the store.
    item->bOperateShow = true;
    reminders->indexOf(item);
  }
  announce();
}

void CBehaviorRemindWare::announce() {
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
}

}  // namespace NLogic
