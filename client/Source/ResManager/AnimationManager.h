// The table's registry and player of effect animations by type name: it makes the effect,
// gives it an id, keeps it until it is stopped, and turns its end into LM_EV_ANIM_COMPLETED.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

class LMAnimation;
class LMAnimationInfo;
class LMAnimationCCBCardTypeInfo;

namespace cocos2d {
class CCScheduler;
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMAnimationManager : public LMFramework::LMEventHandler, public cocos2d::CCObject {
public:
  typedef LMAnimation* (*Creator)();

  // The process's manager, made on first use.
  static LMAnimationManager* getInstance();

  // Registers the handler, schedules the per-frame update and the six card-type effects.
  LMAnimationManager();
  ~LMAnimationManager() override;

  // False for an empty name or a name already registered (no overwrite).
  bool registerAnimation(const std::string& strName, Creator pfnCreator);
  // The new effect's id, or 0 (empty or unknown name, or the effect refused its info). The info
  // is handed over: the effect owns it, or it is deleted when no effect is made.
  int playCardTypeAnimation(const std::string& strTypeName, int64_t n64Notify, LMAnimationCCBCardTypeInfo* pInfo);
  // Sends LM_EV_ANIM_COMPLETED for a running id (nParam2: the info's seat, -1 without one).
  void notifyAnimationCompleted(int nID, const std::string& strTypeName, LMAnimationInfo* pInfo);
  bool stopAnimationById(int nID);
  void stopAll();

  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRootWidget = pRoot; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }

  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;
  // Stops and releases the effects that finished.
  void update(float dt) override;

  // Inspection, for the owner's checks and tests.
  size_t getRunningCount() const { return m_mapRunning.size(); }
  LMAnimation* getAnimation(int nID) const;

private:
  struct Record {
    int nID = 0;
    std::string strTypeName;
    LMAnimation* pAnimation = nullptr;  // one reference
    int64_t n64Notify = 0;
  };

  std::map<int, Record> m_mapRunning;
  std::map<std::string, Creator> m_mapCreators;
  std::list<LMAnimation*> m_listFinished;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;  // not retained
  int m_nNextID = 0;
  cocos2d::CCScheduler* m_pScheduler = nullptr;  // retained
};
