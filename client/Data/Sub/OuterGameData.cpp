// The lobby's configuration: look-ups, online counts, ids of the game and the login, and the
// newbie-mission window.
#include "Data/Sub/OuterGameData.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/LoginInfoData.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

// App ids belong to the deployment: the build passes them in (client/CMakeLists.txt).
#ifndef LM_LATCHKEY_APPID
#error "LM_LATCHKEY_APPID must be defined by the build"
#endif
#ifndef LM_NUMERIC_APPID
#error "LM_NUMERIC_APPID must be defined by the build"
#endif
#ifndef LM_MESSENGER_APPID
#error "LM_MESSENGER_APPID must be defined by the build"
#endif

namespace {

// Answers questions about the lobby's configuration from tables held in public members. Maps are
// searched by key and vectors from the front, and a miss gives an empty text, null or -1 depending
// on the return type. Other methods combine sources: online counts are merged into the scenes, the
// app id follows the login type, and the newbie window is checked against the local clock and the
// day count in DataMission.
template <typename Map>
std::string TextOrEmpty(const Map& map, uint32_t id) {
  auto it = map.find(id);
  return it == map.end() ? std::string() : it->second;
}

}  // namespace

LMOuterGameData::LMOuterGameData() : m_strLatchkeyAppid(LM_LATCHKEY_APPID) {}

LMOuterGameData::~LMOuterGameData() = default;

std::string LMOuterGameData::getStringByID(uint32_t id) const { return TextOrEmpty(m_mapStringInfo, id); }

std::string LMOuterGameData::getSoundByID(uint32_t id) const { return TextOrEmpty(m_mapSoundInfo, id); }

LMOneGlobalLevelExpData* LMOuterGameData::getGlobalLevelExpDataByLevel(int32_t level) {
  // Uses find rather than the index operator, which would add an empty level on a miss.
  auto it = m_mapLevelExpData.find(level);
  return it == m_mapLevelExpData.end() ? nullptr : &it->second;
}

LMOneSysVoiceData* LMOuterGameData::getSysVoiceByStrId(uint32_t id) {
  auto it = m_mapSysVoiceData.find(id);
  return it == m_mapSysVoiceData.end() ? nullptr : &it->second;
}

LMOneSceneData* LMOuterGameData::getSceneDataBySceneID(int32_t sceneID) {
  for (auto& scene : m_vecSceneData) {
    if (scene.unSceneID == static_cast<uint32_t>(sceneID)) return &scene;
  }
  return nullptr;
}

LMOneSceneData* LMOuterGameData::getSceneDataByModeType(int32_t playMode, int32_t roomType) {
  for (auto& scene : m_vecSceneData) {
    // When several scenes share a play mode and room type, the first in the list is returned.
    if (scene.nPlayMode == playMode && scene.nRoomType == roomType) return &scene;
  }
  return nullptr;
}

void LMOuterGameData::getSceneDatasByPlayMode(int32_t playMode, std::vector<LMOneSceneData>& out) const {
  // Do not pass m_vecSceneData itself as the output, because it would be emptied before it is
  // read. The entries are copies, so changing them does not affect the store.
  out.clear();
  for (const auto& scene : m_vecSceneData) {
    if (scene.nPlayMode == playMode) out.push_back(scene);
  }
}

LMPlayModeNameData* LMOuterGameData::getPlayModeDataByMode(int32_t id) {
  for (auto& mode : m_vecPlayModeData) {
    // The cast turns -1 into 0xFFFFFFFF, the default id of an entry, so looking up -1 finds an
    // entry whose id was never set.
    if (mode.unPlayModeID == static_cast<uint32_t>(id)) return &mode;
  }
  return nullptr;
}

LMRoomTypeNameData* LMOuterGameData::getRoomTypeDataByType(int32_t id) {
  for (auto& type : m_vecRoomTypeData) {
    if (type.unRoomTypeID == static_cast<uint32_t>(id)) return &type;
  }
  return nullptr;
}

void LMOuterGameData::updateAllSceneOnlineNum() {
  // Zeroing first drops counts left from an earlier update for scenes that are no longer in the
  // online map.
  for (auto& scene : m_vecSceneData) scene.unOnlineNumber = 0;
  for (auto& scene : m_vecSceneData) {
    // The lobby server counts scenes by a 16-bit id.
    auto it = m_mapSceneOnlineData.find(static_cast<uint16_t>(scene.unSceneID));
    if (it != m_mapSceneOnlineData.end()) scene.unOnlineNumber = it->second.unOnlineNumber;
  }
}

int32_t LMOuterGameData::getEntryValueByIndex(int32_t index) const {
  const auto& buttons = m_SessionCfg.vecSessionBtnCfg;
  if (index < 0 || static_cast<size_t>(index) >= buttons.size()) return -1;
  return buttons[static_cast<size_t>(index)].nRoomPanelIndex;
}

std::string LMOuterGameData::getStrGameID() const { return std::to_string(m_nGameID); }

std::string LMOuterGameData::getAppid() const {
  // The login type is read on each call, so the id follows a change of login. The data manager and
  // its login record must already exist.
  const int loginType = LMDataManager::GetInstancePtr()->getLoginInfoData()->getLoginType();
  if (loginType == E_LOGIN_TYPE_CHIRP || loginType == E_LOGIN_TYPE_GUEST) {
    return LM_MESSENGER_APPID;
  }
  return LM_NUMERIC_APPID;
}

void LMOuterGameData::setCurSelectGameType(int32_t type) {
  // Logged before the assignment, while the old value is still there to show.
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[setCurSelectGameType]: change value %d to %d", m_nCurSelectGameType, type);
  m_nCurSelectGameType = type;
}

bool LMOuterGameData::isNewBieMissionValid() const {
  const int64_t start = static_cast<int64_t>(m_un64NewBieStartTime);
  // Held as a signed number so that a day count of 0 gives an end before the start, and so an
  // invalid window, rather than wrapping.
  const int64_t days = DataMission::GetInstancePtr()->nNewBieValidDays;
  const int64_t now = lm::WallMs() / 1000;
  // Both ends are included. With 7 days the window closes 6 * 86400 = 518400 seconds after the
  // start; with 1 day it covers just the starting second.
  return start <= now && now <= start + (days - 1) * kSecondsPerDay;
}
