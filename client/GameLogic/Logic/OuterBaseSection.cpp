// Reading the scene table and merging scenes into the lobby data.
#include "GameLogic/Logic/OuterBaseSection.h"

#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kSceneTableTag = "GAME";
constexpr const char* kSceneTable = "SceneInfo";
// A scene without its own setting takes over after this many time-outs.
constexpr int32_t kDefaultTimeoutTrust = 2;

// Null when the data manager or its lobby data is not there; both callers test for it before
// touching the scenes.
LMOuterGameData* SceneStore() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->getOuterGameData() : nullptr;
}

// Builds a record from one section without touching the lobby data; SetSceneData decides
// afterwards whether it updates a known scene or adds a new one.
LMOneSceneData ReadScene(LMConfigDataBase& table, const std::string& section) {
  // Plain integer keys share the default 0. "TimeoutTrust" is read without this helper because its
  // default differs.
  const auto integer = [&](const char* key) { return table.getIntValue(section, key, false, 0); };
  LMOneSceneData scene;
  // Without keys every value reads empty: the defaults, the time-outs' among them.
  if (table.getSection(section).empty()) return scene;
  scene.unSceneID = static_cast<uint32_t>(integer("SceneID"));
  scene.nPlayMode = integer("PlayMode");
  scene.nRoomType = integer("RoomType");
  scene.strShowIconName = table.getString(section, "ShowIcon", false);
  scene.nBaseScore = integer("BaseScore");
  scene.n64BeanLow = table.getInt64Value(section, "BeanLow");
  scene.u64BeanUp = table.getInt64Value(section, "BeanUp");
  scene.n64BeanStartLow = table.getInt64Value(section, "BeanStartLow");
  scene.n64BeanStartUp = table.getInt64Value(section, "BeanStartUp");
  scene.n64BeanShowLow = table.getInt64Value(section, "BeanShowLow");
  scene.n64BeanShowUp = table.getInt64Value(section, "BeanShowUp");
  scene.n64BeanPromoLow = table.getInt64Value(section, "BeanPromoLow");
  scene.n64BeanPromoUp = table.getInt64Value(section, "BeanPromoUp");
  // Any value other than 0 allows talking; an absent key reads 0 and forbids it.
  scene.bCanTalk = integer("CanTalk") != 0;
  scene.strSceneName = table.getString(section, "SceneName", false);
  scene.nBuyBeanIndex = integer("BuyBeanIndex");
  // Present with any value, even 0, the key wins; absent or empty it is the default.
  scene.nTimeoutTrust = table.getIntValue(section, "TimeoutTrust", false, kDefaultTimeoutTrust);
  scene.nStandardMulti = integer("StandardMulti");
  scene.nLoseTimes = integer("LoseTimes");
  scene.nRoomTypeScoreUp = integer("RoomTypeScoreUp");
  return scene;
}

}  // namespace

// Refreshes three things in turn: play-mode names, room-type names and scenes. The first two lists
// are emptied and refilled, while scenes are merged so that their online numbers survive a reload.
bool LMOuterBaseSection::readCfgSceneInfo(bool reload) {
  LMOuterGameData* store = SceneStore();
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx(kSceneTable, CONFIG_FILE_INI, reload);
  // Both are tested before the first clear, so a failed read leaves the earlier lists in place.
  if (table == nullptr || store == nullptr) return false;

  // Rebuilt on every read: the table is read at start, after login and after each download.
  store->m_vecPlayModeData.clear();
  // The declared count goes through BoundedTableCount together with the prefix of the numbered
  // names. Numbering starts at 0, so a count of 3 reads ShowScenesInfo0, ShowScenesInfo1 and
  // ShowScenesInfo2.
  const int32_t modes = NLogic::BoundedTableCount(table->getIntValue("all", "ShowScenesInfoCount", false, 0), *table,
                                                  "ShowScenesInfo", kSceneTable, "ShowScenesInfoCount");
  for (int32_t i = 0; i < modes; ++i) {
    const std::string section = "ShowScenesInfo" + std::to_string(i);
    LMPlayModeNameData mode;
    mode.unPlayModeID = static_cast<uint32_t>(table->getIntValue(section, "PlayMode", false, 0));
    mode.strPlayModeName = table->getString(section, "PlayModeName", false);
    store->m_vecPlayModeData.push_back(mode);
  }

  store->m_vecRoomTypeData.clear();
  // Room types have no sections of their own: all are keys of "ShowRoomType", the id under
  // "RoomType0" and its name under "RoomType0Name".
  const int32_t roomTypes = NLogic::BoundedTableCount(table->getIntValue("ShowRoomType", "RoomTypeCount", false, 0),
                                                      *table, "RoomType", kSceneTable, "RoomTypeCount");
  for (int32_t i = 0; i < roomTypes; ++i) {
    const std::string key = "RoomType" + std::to_string(i);
    LMRoomTypeNameData roomType;
    // The default -1 marks a missing id, since 0 could be a real one. The signed value is kept for
    // the test below because the stored field is unsigned.
    const int32_t id = table->getIntValue("ShowRoomType", key, false, -1);
    roomType.unRoomTypeID = static_cast<uint32_t>(id);
    roomType.strRoomTypeName = table->getString("ShowRoomType", key + "Name", false);
    if (id == -1 || roomType.strRoomTypeName.empty()) {
      LM_LOG(NOVA::LOG_ERROR, kSceneTableTag,
             "LMOuterBaseSection::readCfgSceneInfo RoomType error in config:SceneInfo");
      // The first bad entry ends the list: if RoomType2 has no name, RoomType0 and RoomType1 stay
      // and RoomType3 is not read. The scenes are still read afterwards and the answer is still
      // true.
      break;
    }
    store->m_vecRoomTypeData.push_back(roomType);
  }

  const int32_t scenes = NLogic::BoundedTableCount(table->getIntValue("all", "SceneCount", false, 0), *table, "Scene",
                                                   kSceneTable, "SceneCount");
  // The scene list is not cleared beforehand, so a scene that has left the table stays in the
  // lobby data until something else removes it.
  for (int32_t i = 0; i < scenes; ++i) SetSceneData(ReadScene(*table, "Scene" + std::to_string(i)));

  LM_LOG(NOVA::LOG_DEBUG, kSceneTableTag, "DATA_MANAGER_PTR()->getOuterGameData().m_vecSceneData.size:%d",
         static_cast<int>(store->m_vecSceneData.size()));
  for (size_t i = 0; i < store->m_vecSceneData.size(); ++i) {
    LM_LOG(NOVA::LOG_DEBUG, kSceneTableTag, "###i:%d, unSceneID:%u", static_cast<int>(i),
           store->m_vecSceneData[i].unSceneID);
  }
  // Comes after the merge, when the list already holds the new scenes, whose online number
  // SetSceneData has set to 0.
  store->updateAllSceneOnlineNum();
  return true;
}

// Finds the scene by a linear search over the list. When two sections of the table carry the same
// id, the first adds the scene and the second overwrites its values, so the later section wins.
void LMOuterBaseSection::SetSceneData(const LMOneSceneData& scene) {
  LMOuterGameData* store = SceneStore();
  if (store == nullptr) return;
  // Taken by reference, so the assignments below change the stored scene itself and its place in
  // the list stays the same.
  for (LMOneSceneData& known : store->m_vecSceneData) {
    if (known.unSceneID != scene.unSceneID) continue;
    // Copied field by field because assigning the whole record would replace the online number
    // with the one in the table's record. A field newly added to the scene record has to be added
    // here too, or known scenes will not pick it up on a reload.
    known.nPlayMode = scene.nPlayMode;
    known.nRoomType = scene.nRoomType;
    known.strShowIconName = scene.strShowIconName;
    known.nBaseScore = scene.nBaseScore;
    known.n64BeanLow = scene.n64BeanLow;
    known.u64BeanUp = scene.u64BeanUp;
    known.n64BeanStartLow = scene.n64BeanStartLow;
    known.n64BeanStartUp = scene.n64BeanStartUp;
    known.n64BeanShowLow = scene.n64BeanShowLow;
    known.n64BeanShowUp = scene.n64BeanShowUp;
    known.bCanTalk = scene.bCanTalk;
    known.strSceneName = scene.strSceneName;
    known.n64BeanPromoLow = scene.n64BeanPromoLow;
    known.n64BeanPromoUp = scene.n64BeanPromoUp;
    known.nBuyBeanIndex = scene.nBuyBeanIndex;
    known.nTimeoutTrust = scene.nTimeoutTrust;
    known.nStandardMulti = scene.nStandardMulti;
    known.nLoseTimes = scene.nLoseTimes;
    return;
  }
  // A copy, since the argument is const and a new scene has to start with nobody online whatever
  // the record says.
  LMOneSceneData added = scene;
  added.unOnlineNumber = 0;
  // The map key is the low 16 bits of the id, so ids need to stay below 65536 to have distinct
  // keys: 70000 would be entered as 4464. emplace does nothing when the key is already taken.
  store->m_mapSceneData.emplace(static_cast<uint16_t>(added.unSceneID), added);
  store->m_vecSceneData.push_back(added);
  LM_LOG(NOVA::LOG_DEBUG, kSceneTableTag, "###LMOuterBaseSection::SetSceneData unSceneID:%u", added.unSceneID);
}
