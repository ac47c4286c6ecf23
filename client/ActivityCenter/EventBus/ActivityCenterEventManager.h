// The activity centre's own event bus: small event ids that join the activity-centre panel,
// its managers, its main UI and the activity kinds, delivered at once on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Base/LMSingleton.h"

namespace cocos2d {
class CCObject;
}

// The bus's events; what each carries is written beside it.
enum ActivityCenterEventId {
  AC_EV_CGI_RESPONSE = 0,             // the request manager's answer, to the asker only
  AC_EV_FILL_MAIN_UI = 1,             // none
  AC_EV_MISSION_REWARD_TAKEN = 2,     // none
  AC_EV_RED_FLAG_CHANGED = 3,         // none
  AC_EV_READ_STATE_CHANGED = 4,       // none
  AC_EV_RED_DOT_COUNT = 5,            // ActivityEventPara: red dots, first tab's flagged ones
  AC_EV_SHOW_REWARD = 6,              // ActivityEventPara: m_pData is the reward list
  AC_EV_ACTIVITY_READ = 7,            // ActivityEventPara: activity id, read flag
  AC_EV_REQUEST_CONFIG = 8,           // none
  AC_EV_CONFIG_DIGESTS_OUT = 9,       // the cached configurations' digests
  AC_EV_CONFIG_LIST_IN = 10,          // the server's changed configurations
  AC_EV_NOTIFICATION_OUT = 11,        // ActivityEventPara: kind and text
  AC_EV_CLOSE_PANEL = 12,             // none
  AC_EV_GOTO_ACTIVITY_CENTER = 13,    // none, or LMEventParamBase: nParam1 tab, nParam2 activity
  AC_EV_MISSION_STATUS_IN = 14,       // the server's mission status answer
  AC_EV_DOWNLOAD_TEXTURE = 15,        // NUL-terminated picture file name
  AC_EV_PRIZE_MESSAGE = 16,           // ActivityEventPara with a message text
  AC_EV_PRIZE_SUCCESS = 17,           // ActivityEventPara: activity id, drawn slot
  AC_EV_MISSION_STATUS_UPDATED = 18,  // none
  AC_EV_TEXTURE_DOWNLOADED = 19,      // NUL-terminated picture file name
  AC_EV_PLAY_CLICK_SOUND = 20,        // none
  AC_EV_CGI_RESPONSE_IN = 21,         // the panel's copy of a web service answer
  AC_EV_ITEM_HOVER = 22,              // ActivityEventPara: kind 4, item id, show
  AC_EV_EXCHANGE_INFO = 23,           // the server's exchange information
  AC_EV_EXCHANGE_RESULT = 24,         // the server's exchange answer
};

// The general parameter of the bus's events: built on the sender's stack and passed by address,
// so a receiver never keeps the address.
struct ActivityEventPara {
  ActivityEventPara() { reset(); }
  // Every field back to its default.
  void reset();

  int32_t m_nIntValue;
  uint32_t m_nIntValue2;
  uint32_t m_nIntValue3;
  std::string m_strValue;
  std::string m_strValue2;
  std::string m_strValue3;
  bool m_bValue;
  uintptr_t m_pData;
  uint32_t m_nIntValue4;
};

// One subscription; kept in the list after its target unsubscribed, for the next subscription
// of the same id to take over.
struct ActivityCenterSubscription {
  using Handler = std::function<bool(void* pParam)>;

  int32_t m_nEventId = 0;
  cocos2d::CCObject* m_pTarget = nullptr;  // not retained
  Handler m_handler;
  bool m_bActive = false;
};

class ActivityCenterEventManager : public LMSingleton<ActivityCenterEventManager> {
public:
  // Made on the first call and kept to the exit.
  static ActivityCenterEventManager* getInstance();

  ActivityCenterEventManager() = default;
  virtual ~ActivityCenterEventManager();

  // Subscribes the target; the first inactive subscription of the id is taken over, else one
  // is appended. Always true; a second subscription of one target is called twice.
  bool registerEvent(int nEventId, cocos2d::CCObject* pTarget, ActivityCenterSubscription::Handler handler);
  // The usual form: a member function of the target taking the event's parameter.
  template <class T>
  bool registerEvent(int nEventId, T* pTarget, bool (T::*pfnHandler)(void*)) {
    return registerEvent(nEventId, pTarget,
                         [pTarget, pfnHandler](void* pParam) { return (pTarget->*pfnHandler)(pParam); });
  }

  // Calls every active subscriber of the id (only pOnlyTarget's when given), in list order; a
  // subscription made during the send is reached by it. The last handler's result, false when
  // none ran.
  bool sendEvent(int nEventId, void* pParam, cocos2d::CCObject* pOnlyTarget = nullptr);
  // Ends every subscription of the target; each subscriber calls it in its destructor.
  void unregisterEvent(cocos2d::CCObject* pTarget);

  const std::vector<ActivityCenterSubscription>& getSubscriptions() const { return m_vecSubscriptions; }

private:
  std::vector<ActivityCenterSubscription> m_vecSubscriptions;
};
