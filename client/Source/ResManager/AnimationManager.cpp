// The effect animation manager.
#include "Source/ResManager/AnimationManager.h"

#include "Source/ResManager/Animation.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/ResManager/CardTypeAnimations.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace {
// Takes each effect from its creator to its release. playCardTypeAnimation makes the effect, files
// it in m_mapRunning under a new id and starts it. notifyAnimationCompleted only sends the event
// and leaves the record in place, while EventProc moves a finished effect to m_listFinished, where
// update stops and releases it. The manager's one reference sits in the map or in the list, not in
// both, so it is given back once.
cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
}  // namespace

LMAnimationManager* LMAnimationManager::getInstance() {
  static LMAnimationManager s_manager;
  return &s_manager;
}

LMAnimationManager::LMAnimationManager() : LMFramework::LMEventHandler(true) {
  // Kept: the manager may outlive the director (the process's manager goes at exit).
  m_pScheduler = scheduler();
  m_pScheduler->retain();
  m_pScheduler->scheduleUpdateForTarget(this, 0, false);
  RegisterCardTypeAnimations(*this);
}

LMAnimationManager::~LMAnimationManager() {
  // Comes first, since the scheduler would otherwise go on calling update on a manager that is
  // gone.
  m_pScheduler->unscheduleAllForTarget(this);
  m_pScheduler->release();
  for (auto& entry : m_mapRunning)
    if (entry.second.pAnimation) entry.second.pAnimation->release();
  for (LMAnimation* animation : m_listFinished) animation->release();
}

bool LMAnimationManager::registerAnimation(const std::string& strName, Creator pfnCreator) {
  // A null creator is refused as well, so playCardTypeAnimation can call whatever it finds in the
  // map.
  if (strName.empty() || !pfnCreator) return false;
  return m_mapCreators.emplace(strName, pfnCreator).second;
}

int LMAnimationManager::playCardTypeAnimation(const std::string& strTypeName, int64_t n64Notify,
                                              LMAnimationCCBCardTypeInfo* pInfo) {
  // The info is handed over with the call: when no effect takes it, it goes here.
  auto creator = m_mapCreators.find(strTypeName);
  LMAnimation* animation = strTypeName.empty() || creator == m_mapCreators.end() ? nullptr : creator->second();
  if (!animation) {
    delete pInfo;
    return 0;
  }
  // Must precede play, because the effect reaches the root widget through its manager as soon as
  // it starts.
  animation->setManager(this);
  // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
  const int nID = ++m_nNextID;
  // Filed before play runs, so an end reported from inside play already finds its record.
  Record& record = m_mapRunning[nID];
  record.nID = nID;
  record.strTypeName = strTypeName;
  record.pAnimation = animation;
  record.n64Notify = n64Notify;
  // A refused play keeps its record (and its id) until it is stopped.
  return animation->play(pInfo, nID) ? nID : 0;
}

void LMAnimationManager::notifyAnimationCompleted(int nID, const std::string& strTypeName, LMAnimationInfo* pInfo) {
  auto found = m_mapRunning.find(nID);
  if (found == m_mapRunning.end() || !found->second.pAnimation) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = nID;
  auto* seat = dynamic_cast<LMAnimationCCBCardTypeInfo*>(pInfo);
  // The cast gives null for a null info too: an effect that ends without its info reports -1,
  // shown cards at the left seat report 2.
  param.nParam2 = seat ? seat->m_cViewChair : -1;
  param.strParam1 = strTypeName;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_ANIM_COMPLETED, &param);
}

bool LMAnimationManager::stopAnimationById(int nID) {
  auto found = m_mapRunning.find(nID);
  if (found == m_mapRunning.end()) return false;
  LMAnimation* animation = found->second.pAnimation;
  // Erased before stop runs, so an end reported from inside it finds no record and is dropped. It
  // also makes stopAll's loop shrink the map on each pass, whatever stop returns.
  m_mapRunning.erase(found);
  if (!animation || !animation->stop()) return false;
  animation->release();
  return true;
}

void LMAnimationManager::stopAll() {
  while (!m_mapRunning.empty()) stopAnimationById(m_mapRunning.begin()->first);
}

bool LMAnimationManager::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                   LMFramework::LMEventHandle sender) {
  auto* param = dynamic_cast<LMAnimationParam*>(pParam);
  if (nType != LM_EV_TP_CLIENT_INNER || nEventID != LM_EV_ANIM_COMPLETED || !param)
    return LMFramework::LMEventHandler::EventProc(nType, nEventID, pParam, sender);
  auto found = m_mapRunning.find(param->m_nAnimationID);
  if (found == m_mapRunning.end()) return true;
  LMAnimation* animation = found->second.pAnimation;
  if (found->second.n64Notify != 0 && animation)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_ANIM_COMPLETED, param);
  // The send may have stopped the effect: look again.
  found = m_mapRunning.find(param->m_nAnimationID);
  // An unfinished report is passed on at most; the effect keeps running under its id.
  if (found == m_mapRunning.end() || !param->m_bFinished) return true;
  // The reference moves to the list and the stop waits for update, so an effect is not destroyed
  // while its own report may still be on the call stack.
  if (found->second.pAnimation) m_listFinished.push_back(found->second.pAnimation);
  m_mapRunning.erase(found);
  return true;
}

void LMAnimationManager::update(float) {
  if (m_listFinished.empty()) return;
  std::list<LMAnimation*> finished;
  // Effects that finish during the loop land in the emptied member list and wait for the next
  // update.
  finished.swap(m_listFinished);
  for (LMAnimation* animation : finished) {
    animation->stop();
    scheduler()->unscheduleAllForTarget(animation);
    animation->release();
  }
}

// The pointer is lent without a new reference. An effect waiting in m_listFinished is no longer
// found here.
LMAnimation* LMAnimationManager::getAnimation(int nID) const {
  auto found = m_mapRunning.find(nID);
  return found == m_mapRunning.end() ? nullptr : found->second.pAnimation;
}
