// The selection panels' shared state access, events and timeline helpers.
#include "Display/OuterMain/SelectPanels/SelectFlow.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace selectflow {

LMOuterGameData* Outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

SESSION_CFG& Config() { return Outer()->m_SessionCfg; }

// With three modes, indexes 0 to 2 give a mode, while -1 and 3 give null. The pointer leads into
// the vector's own storage, so use it at once rather than keep it across a change of the list.
MODE_BTN_CFG* ModeAt(int index) {
  std::vector<MODE_BTN_CFG>& modes = Config().vecModeBtnCfg;
  if (index < 0 || static_cast<size_t>(index) >= modes.size()) return nullptr;
  return &modes[static_cast<size_t>(index)];
}

// Goes from a position in the mode's list to a record in the shared session list: if the mode's
// index list holds 4 and 7, position 1 returns session record 7.
SESSION_BTN_CFG* SessionOfMode(int modeIndex, int position) {
  MODE_BTN_CFG* mode = ModeAt(modeIndex);
  if (!mode || position < 0 || static_cast<size_t>(position) >= mode->vecSessionBtnCfgIndex.size()) return nullptr;
  // The index list, not the pointer list, is read: the configuration's reload rebuilds the
  // sessions, and an index stays meaningful where a pointer would dangle.
  const int index = mode->vecSessionBtnCfgIndex[static_cast<size_t>(position)];
  std::vector<SESSION_BTN_CFG>& sessions = Config().vecSessionBtnCfg;
  // The index list and the session list are separate vectors, so an entry that no longer fits the
  // session list ends as null instead of a read past its end.
  if (index < 0 || static_cast<size_t>(index) >= sessions.size()) return nullptr;
  return &sessions[static_cast<size_t>(index)];
}

void SendLocal(int eventId) { CEventManager::GetInstancePtr()->SendEvent(eventId, nullptr); }

// The parameter lives in this stack frame, so a handler must copy the flag and not keep the
// address.
void SendVisible(int eventId, bool visible) {
  LMFramework::LMEventParamBase param;
  param.bParam1 = visible;
  CEventManager::GetInstancePtr()->SendEvent(eventId, &param);
}

// Receivers tell the three numbers apart by slot alone, so a change of slot here has to be matched
// in the code that reads the event.
void SendSwitchToRoom(int panel, int modeIndex, int sessionIndex, unsigned position, bool fromModePanel) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = panel;
  param.nParam2 = modeIndex;
  param.nParam3 = sessionIndex;
  param.unParam1 = position;
  param.bParam1 = fromModePanel;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_ROOM, &param);
}

bool Flag(int section, int key, bool defaultValue) {
  return LMPlayerConfigManager::getInstance()->getValue(section, key, defaultValue);
}

// A null object fails the cast like one of another class, so callers need no check of their own.
std::string NameOf(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? std::string(text->getCString()) : std::string();
}

bool HasTimeline(const char* layout, const char* name) {
  return cocos2d::extension::ActionManager::shareManager()->getActionByName(layout, name) != nullptr;
}

// On false no end callback will follow, so a caller that continues its work in that callback has
// to do the work itself. A null provider fails the cast and also gives false.
bool PlayTimeline(NDisplay::IProvider* pProvider, const char* layout, const char* name) {
  auto* scene = dynamic_cast<LMSceneBase*>(pProvider);
  if (!scene || !HasTimeline(layout, name)) return false;
  scene->playUIAction(layout, name);
  return true;
}

void PlayTimelineSilently(const char* layout, const char* name) {
  if (HasTimeline(layout, name)) cocos2d::extension::ActionManager::shareManager()->playActionByName(layout, name);
}

void StopAtLastFrame(const char* layout, const char* name) {
  if (auto* action = cocos2d::extension::ActionManager::shareManager()->getActionByName(layout, name))
    action->jumpToEnd();
}

void SetFrameTime(const char* layout, const char* name, float seconds) {
  if (auto* action = cocos2d::extension::ActionManager::shareManager()->getActionByName(layout, name))
    action->setUnitTime(seconds);
}

// For ChooseRoom_03.json the path becomes image/UI/main/ChooseRoom_03.json; it is held in a local
// so that the character pointer stays valid through the call.
cocos2d::ui::Widget* CreatePanelLayout(const char* file) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  if (!cache) return nullptr;
  const std::string path = std::string(kLayoutFolder) + file;
  return cache->createWidgetFromJsonFile(path.c_str());
}

}  // namespace selectflow
