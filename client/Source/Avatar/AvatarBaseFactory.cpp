/*
 * Makes skeletal avatar figures, trying the Spine format first and DragonBones second. A
 * synchronous call returns the figure directly. A request either calls back at once or joins
 * m_queue, which pollPending works through from the front, so a request still loading holds back
 * those behind it. Targets are stored as plain pointers, so a requester must call cancelRequests
 * before it goes away. Figures in m_mapCache each hold one reference, given back by purgeCache,
 * clear or the destructor.
 */
#include "Source/Avatar/AvatarBaseFactory.h"

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ShopData.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

namespace {

const stAvatarConfigItem* configOf(int avatarId) {
  return LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatarId);
}

int currentRole() { return ShopDataManager::getInstancePtr()->getCurrentRoleID(); }

cocos2d::CCScheduler* factoryScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

LMAvatarBaseFactory* LMAvatarBaseFactory::getInstance() {
  static LMAvatarBaseFactory instance;
  return &instance;
}

LMAvatarBaseFactory::~LMAvatarBaseFactory() {
  for (auto& entry : m_mapCache) entry.second->releaseAnim();
  m_mapCache.clear();
}

void LMAvatarBaseFactory::clear() {
  for (auto& entry : m_mapCache) entry.second->releaseAnim();
  m_mapCache.clear();
  m_queue.clear();
  factoryScheduler()->unscheduleAllForTarget(this);
}

// The first figure kept for an id stays: a later one for the same id is neither stored nor
// retained, so the map owes exactly one releaseAnim per entry.
void LMAvatarBaseFactory::keep(int avatarId, CAvatarAnimBase* anim) {
  if (m_mapCache.count(avatarId)) return;
  m_mapCache[avatarId] = anim;
  anim->retainAnim();
}

// The action reaches only the DragonBones figure; a Spine figure is made without it.
CAvatarAnimBase* LMAvatarBaseFactory::createAnim(int avatarId, const std::string& action) {
  const stAvatarConfigItem* config = configOf(avatarId);
  CAvatarAnimBase* anim = createSpineAnim(config, avatarId);
  return anim ? anim : createDragonBonesAnim(config, action);
}

CAvatarAnimBase* LMAvatarBaseFactory::createAvatarSync(int avatarId, const std::string& action) {
  const uint64_t start = lm::MonotonicMs();
  CAvatarAnimBase* anim = createAnim(avatarId, action);
  if (anim && avatarId == currentRole()) keep(avatarId, anim);
  const double elapsed = static_cast<double>(lm::MonotonicMs() - start);
  LM_LOG(NOVA::LOG_INFO, "GAME", "orvalbrisk LoadAvatar:%d confuse time:%lf", avatarId, elapsed);
  return anim;
}

bool LMAvatarBaseFactory::requestAvatar(const LMAvatarLoadRequest& request) {
  const stAvatarConfigItem* config = configOf(request.nAvatarID);
  if (CAvatarAnimBase* anim = createSpineAnim(config, request.nAvatarID)) {
    keep(request.nAvatarID, anim);
    if (request.pTarget && request.pCallback) (request.pTarget->*request.pCallback)(request, anim);
    return true;
  }
  // A refusal here means no queue entry and no callback, so the caller has to act on the false
  // result itself.
  const bool loading = preloadDragonBones(config);
  if (!loading) return false;
  // During a callback from pollPending the queue can be empty while the poll is still scheduled;
  // the isScheduled test avoids scheduling it twice then.
  if (m_queue.empty() && !factoryScheduler()->isScheduled(schedule_selector(LMAvatarBaseFactory::pollPending), this))
    factoryScheduler()->scheduleSelector(schedule_selector(LMAvatarBaseFactory::pollPending), this, 0, false);
  m_queue.push_back(request);
  return true;
}

void LMAvatarBaseFactory::cancelRequests(cocos2d::CCObject* target) {
  if (!target) return;
  // Entries are blanked, not erased; pollPending still takes them in turn and then frees the
  // textures loaded for nobody.
  for (LMAvatarLoadRequest& request : m_queue) {
    if (request.pTarget != target) continue;
    request.pTarget = nullptr;
    request.pCallback = nullptr;
  }
}

void LMAvatarBaseFactory::purgeCache() {
  const int own = currentRole();
  bool removed = false;
  for (auto it = m_mapCache.begin(); it != m_mapCache.end();) {
    if (it->first == own) {
      ++it;
      continue;
    }
    // The release comes before the texture purge below, because textures still used by a figure
    // would not count as unused.
    it->second->releaseAnim();
    it = m_mapCache.erase(it);
    removed = true;
  }
  if (removed) cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void LMAvatarBaseFactory::pollPending(float) {
  dragonBones::CCDBFactory& runtime = dragonBones::CCDBFactory::factory();
  const size_t passes = m_queue.size();
  // The bound is the queue length at the start, so requests added by callbacks cannot keep this
  // loop running. The empty test covers a callback that calls clear().
  for (size_t i = 0; i < passes && !m_queue.empty(); ++i) {
    // A copy, because pop_front destroys the entry before the callback receives the request.
    const LMAvatarLoadRequest request = m_queue.front();
    const stAvatarConfigItem* config = configOf(request.nAvatarID);
    // An id without a config is neither loading nor loaded, so it counts as failed and its
    // requester gets a null figure.
    const std::string name = config ? config->strFileName : std::string();
    // Whether the loads still run is asked before whether their data is in: the loader files its
    // data before it drops the load, so data missing after the loads had ended is a failure,
    // whereas the other order takes an atlas filed between the two questions for a failed load.
    const bool loading = config && runtime.isLoading(name);
    const bool loaded = config && runtime.existsSkeletonData(name) && runtime.existsTextureAtlas(name);
    // A load that ended without data never completes; its request must not hold the queue.
    const bool failed = !loaded && !loading;
    if (!loaded && !failed) continue;
    m_queue.pop_front();
    if (request.pTarget && request.pCallback) {
      CAvatarAnimBase* anim = loaded ? createAnim(request.nAvatarID, request.strAction) : nullptr;
      if (!anim) LM_LOG(NOVA::LOG_ERROR, "NOVA", "avatar %d: skeleton data did not load", request.nAvatarID);
      (request.pTarget->*request.pCallback)(request, anim);
    } else {
      // Unscheduling first leaves a single one-shot purge pending, however many cancelled requests
      // are reached in this pass.
      factoryScheduler()->unscheduleSelector(schedule_selector(LMAvatarBaseFactory::purgeTextures), this);
      factoryScheduler()->scheduleSelector(schedule_selector(LMAvatarBaseFactory::purgeTextures), this, 0, 0, 0, false);
    }
  }
  if (m_queue.empty())
    factoryScheduler()->unscheduleSelector(schedule_selector(LMAvatarBaseFactory::pollPending), this);
}

void LMAvatarBaseFactory::purgeTextures(float) {
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}
