// The bean checks. Limits and balance are signed 64-bit; a negative upper limit means none.
#include "Data/Sub/EconomicSys/WealthCheckBase.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Messages are built in a buffer of this size, so they hold at most one byte less.
constexpr size_t kMessageBuffer = 260;

std::string OuterString(uint32_t id) { return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id); }

// The string-table text is a format from outside: only the listed 64-bit values fill it.
std::string FormatMessage(uint32_t id, std::initializer_list<FormatArg> values) {
  std::string text = StringUtil::formatText(OuterString(id), values);
  if (text.size() >= kMessageBuffer) text.resize(kMessageBuffer - 1);
  return text;
}

int64_t SelfBeans() { return LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean; }

// The scene of that id (0: the current one); null with result 7 and its text when unknown.
LMOneSceneData* getSceneData(uint32_t& sceneId, std::string& message, int32_t& result) {
  result = E_WEALTH_CHECK_OK;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  if (sceneId == 0) sceneId = static_cast<uint32_t>(data->getInGameUserData()->m_nSceneID);
  LMOneSceneData* scene = data->getOuterGameData()->getSceneDataBySceneID(static_cast<int32_t>(sceneId));
  if (!scene) {
    message = OuterString(eStrSceneIDErr);
    result = E_WEALTH_CHECK_NO_SCENE;
  }
  return scene;
}

int32_t CheckStartRange(const LMOneSceneData& scene, std::string& message) {
  message.clear();
  const int64_t beans = SelfBeans();
  const long long low = scene.n64BeanStartLow;
  const long long up = scene.n64BeanStartUp;
  if (beans < low) {
    message = FormatMessage(eStrBeanLess, {low, low});
    return E_WEALTH_CHECK_TOO_POOR;
  }
  if (up >= 0 && beans > up) {
    message = FormatMessage(eStrBeanMore3, {up});
    return E_WEALTH_CHECK_TOO_RICH;
  }
  return E_WEALTH_CHECK_OK;
}

int32_t CheckEntryRange(const LMOneSceneData& scene, std::string& message) {
  message.clear();
  const int64_t beans = SelfBeans();
  const LMRetentionData* retention = LMRetentionData::GetInstancePtr();
  // Below the present trigger with presents left today, the player counts as already helped.
  const bool relief = retention->m_nLeftSubsidyTimes > 0 && beans < retention->m_nTriggerPresentPoint;
  const int64_t effective = relief ? beans + retention->m_nPresentBeanAmount : beans;
  const long long low = scene.n64BeanLow;
  const long long up = scene.u64BeanUp;
  if (low >= 0 && effective < low) {
    message = FormatMessage(eStrBeanLess, {low, low});
    return E_WEALTH_CHECK_TOO_POOR;
  }
  if (up >= 0 && beans > up) {
    message = OuterString(eStrBeanMore);
    return E_WEALTH_CHECK_TOO_RICH;
  }
  return E_WEALTH_CHECK_OK;
}

// The start check of a scene, logged under the caller's name.
int32_t StartCheckLogged(const char* caller, uint32_t sceneId, std::string& message) {
  int32_t result = E_WEALTH_CHECK_OK;
  const LMOneSceneData* scene = getSceneData(sceneId, message, result);
  if (!scene) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s pSceneData is Null. sceneId = %u,", caller, sceneId);
    return result;
  }
  result = CheckStartRange(*scene, message);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s result = %d,sceneId = %u,m_n64Bean = %ld,BeanStartup = %ld,StartLow = %ld",
         caller, result, sceneId, static_cast<long>(SelfBeans()), static_cast<long>(scene->n64BeanStartUp),
         static_cast<long>(scene->n64BeanStartLow));
  return result;
}

}  // namespace

int32_t LMWealthCheckBase::checkCanEnterScene(uint32_t sceneId, std::string& message) {
  int32_t result = E_WEALTH_CHECK_OK;
  const LMOneSceneData* scene = getSceneData(sceneId, message, result);
  return scene ? CheckEntryRange(*scene, message) : result;
}

int32_t LMWealthCheckBase::checkCanStartGame(std::string& message, bool& flag) {
  const int32_t result = StartCheckLogged("LMWealthCheckBase::checkCanStartGame", 0, message);
  flag = result == E_WEALTH_CHECK_TOO_RICH;
  return result;
}

int32_t LMWealthCheckBase::checkCanJoinMatch(uint32_t sceneId, std::string& message) {
  return StartCheckLogged("LMWealthCheckBase::checkCanJoinMatch", sceneId, message);
}
