// Marquee notices and their rotation.
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/DataContext.h"

#include <algorithm>

#include "Data/Sub/ServersTime.h"
#include "sdk/Log/LMLog.h"

namespace {

// Hands out marquee notices in turn, one per call, for the scene a panel shows. The list is shared
// but the position is not: the caller passes in its own index, so panels can rotate independently.
// A call walks at most one full round from that index, lets IsDue check scene and time window, and
// leaves the index on the entry after the notice found.
const char kRotation[] = "LMMarqueeDataManager::getMarqueeStringByIdx";

// Whole seconds of a window edge.
uint64_t EdgeSeconds(const DateTime& edge) { return static_cast<uint64_t>(edge.toMilliseconds() / 1000); }

}  // namespace

LMMarqueeDataManager* LMMarqueeDataManager::getInstance() { return DataSlot<LMMarqueeDataManager>::Get(); }

void LMMarqueeDataManager::reset() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMMarqueeDataManager::reset");
  // The list owns its notices, so raw pointers taken from it dangle from here on.
  m_vecMarqueeItem.clear();
  m_nMarqueeCount = 0;
  m_nSpeed = 50;
  m_fStayTime = 5.0f;
  m_nReqIntervalTime = 20;
}

bool LMMarqueeDataManager::IsDue(const MarqueeData& notice, int32_t sceneFlag) {
  const auto& flags = notice.vecSceneFlag;
  if (std::find(flags.begin(), flags.end(), sceneFlag) == flags.end()) return false;
  if (notice.nTimeLimited != 1) return true;
  return isInServersTimeWindow(EdgeSeconds(notice.tStartTime), EdgeSeconds(notice.tEndTime));
}

std::string LMMarqueeDataManager::getMarqueeStringByIdx(int32_t sceneFlag, int32_t& index) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s:nSceneFlag:%d, nMarqueeIndex:%d", kRotation, sceneFlag, index);
  const int32_t size = static_cast<int32_t>(m_vecMarqueeItem.size());
  if (size == 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, vecMarqueeItem.size = %d, nMarqueeIndex = %d", kRotation, size, index);
    return std::string();
  }
  // An index kept from a longer list, or a negative one, restarts at the front.
  if (index < 0 || index >= size) index = 0;
  const int32_t start = index;
  std::string text;
  for (int32_t step = 0; step < size; ++step) {
    // With 3 notices and index 2 the order is 2, 0, 1. If notice 0 is due, the index becomes 1; if
    // notice 2 is due, it becomes 3 and is wrapped to 0 after the loop.
    const int32_t at = (start + step) % size;
    const MarqueeData* notice = m_vecMarqueeItem[static_cast<size_t>(at)].get();
    if (!notice || !IsDue(*notice, sceneFlag)) continue;
    index = at + 1;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "find nIndex:%d", at);
    text = notice->strContent;
    break;
  }
  if (index >= size) index = 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s:strOut:%s, nMarqueeIndex:%d", kRotation, text.c_str(), index);
  return text;
}
