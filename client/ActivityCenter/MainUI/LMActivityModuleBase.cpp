// The activity modules' base: the makers by kind, the bottom panel and the action button.
#include "ActivityCenter/MainUI/LMActivityModuleBase.h"

#include <map>
#include <utility>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Exchange/LMExchangeActivity.h"
#include "ActivityCenter/Mission/LMMissionActivity.h"
#include "ActivityCenter/PicWord/LMPicWordActivity.h"
#include "ActivityCenter/Prize/LMPrizeActivity.h"

namespace {

// Makes activity modules by kind and gives them their shared click and bottom-panel behaviour.
// Registered makers sit in one map built on first use, so a registration can run during static
// initialisation whatever the order, and createModule asks that map before its built-in switch. A
// click looks the activity up afresh in the config store and leaves through the event bus.
std::map<int, LMActivityModuleBase::Maker>& ActivityModuleMakers() {
  static std::map<int, LMActivityModuleBase::Maker> makers;
  return makers;
}

}  // namespace

void LMActivityModuleBase::registerModule(int nKind, Maker maker) { ActivityModuleMakers()[nKind] = std::move(maker); }

LMActivityModuleBase* LMActivityModuleBase::createModule(int nKind, float width) {
  auto it = ActivityModuleMakers().find(nKind);
  // An empty maker counts as none and falls through to the switch, but a maker that returns null
  // ends the search and its null goes to the caller. Kind 4 has no case below, so it gives null
  // unless a maker is registered.
  if (it != ActivityModuleMakers().end() && it->second) return it->second(width);
  // The modules of the activity kinds, when no maker stands in for one.
  switch (nKind) {
    case 1: return LMPicWordActivity::create(width);
    case 2: return LMPrizeActivity::create(width);
    case 3: return LMMissionActivity::create(width);
    case 5: return LMExchangeActivity::create(width);
    default: return nullptr;
  }
}

bool LMActivityModuleBase::init(float width) {
  m_fWidth = width;
  return cocos2d::ui::Widget::init();
}

float LMActivityModuleBase::layoutBottomBar(cocos2d::ui::Layout* pFixedPanel, int /*nActivityID*/) {
  if (pFixedPanel != nullptr) pFixedPanel->setVisible(false);
  return 0.f;
}

void LMActivityModuleBase::onTouchAction(cocos2d::CCObject* /*pSender*/, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  // An activity gone from the store, or one without an action text, ignores the click, so neither
  // event below is sent.
  if (record == nullptr || record->action().empty()) return;
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
    host->oWrenReportSnsMore(33, 3000000, {static_cast<uint32_t>(m_nActivityID)});
  ActivityEventPara para;
  para.m_nIntValue = 2;
  para.m_strValue = record->action();
  bus->sendEvent(AC_EV_NOTIFICATION_OUT, &para);
}
