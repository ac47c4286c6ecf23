// Turns an avatar id into a ready skeletal figure: the first format when its files exist,
// else the second, at once or, when the second's data must first load in the background,
// through a queue polled once a frame that completes requests strictly in arrival order. Keeps
// the figures it made for the local player's own avatar.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

class CAvatarAnimBase;
struct LMAvatarLoadRequest;

// The requester's completion: (request, figure); the figure is null when its data failed to
// load. The figure is autoreleased: the requester retains what it keeps.
typedef void (cocos2d::CCObject::*SEL_AvatarLoaded)(const LMAvatarLoadRequest& request, CAvatarAnimBase* anim);
#define avatarloaded_selector(_SELECTOR) static_cast<SEL_AvatarLoaded>(&_SELECTOR)

struct LMAvatarLoadRequest {
  int nAvatarID = 0;
  std::string strAction;
  cocos2d::CCObject* pTarget = nullptr;  // null once cancelled
  SEL_AvatarLoaded pCallback = nullptr;  // null once cancelled
  uint64_t nTicket = 0;                  // the requester's own mark of the request
};

class LMAvatarBaseFactory : public cocos2d::CCObject {
public:
  static LMAvatarBaseFactory* getInstance();
  ~LMAvatarBaseFactory() override;

  CAvatarAnimBase* createAnim(int avatarId, const std::string& action);
  // createAnim, keeping the figure when it is the local player's current avatar.
  CAvatarAnimBase* createAvatarSync(int avatarId, const std::string& action);
  // A first-format figure calls back before this returns (true); otherwise the second
  // format's data starts loading and the request waits (true), or false when it cannot load.
  bool requestAvatar(const LMAvatarLoadRequest& request);
  // The requests of that target stay queued but complete without a callback.
  void cancelRequests(cocos2d::CCObject* target);
  // Releases every kept figure but the local player's current avatar; drops unused textures
  // when something went.
  void purgeCache();

  // Runs once a frame while requests wait.
  void pollPending(float dt);
  void purgeTextures(float dt);

  // Shut-down and tests: every kept figure released, the queue dropped, polling stopped.
  void clear();

  const std::map<int, CAvatarAnimBase*>& cache() const { return m_mapCache; }
  size_t pendingCount() const { return m_queue.size(); }

private:
  LMAvatarBaseFactory() = default;
  void keep(int avatarId, CAvatarAnimBase* anim);

  std::map<int, CAvatarAnimBase*> m_mapCache;  // each holds one retainAnim
  std::deque<LMAvatarLoadRequest> m_queue;
};
