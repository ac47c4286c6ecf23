// The window chrome.
#include "Display/Controller/TitleBarController.h"

#include <cstdio>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Display/Controller/TitleBarCloseTips.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

using cocos2d::ui::TouchEventType;
using cocos2d::ui::Widget;

namespace {

// Sent as the type of every report; the constants below are the subtypes that tell the actions
// apart.
constexpr int kStatisticCommon = 10000;  // LM_WREN_COMMON
constexpr int kClickedMaximize = 10001;
constexpr int kClickedNormalize = 10002;
constexpr int kClickedMinimize = 10003;
constexpr int kClickedClose = 10004;
constexpr int kClickedSetting = 10005;
constexpr int kDoubleClickedTitle = 10006;

// Without a statistics behaviour the report is dropped silently, so callers need no check of their
// own.
void Statistic(int subtype) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatisticCommon, subtype);
}

// A missing dialog manager counts as no open dialog, so the buttons keep working without one.
bool DialogOpen() {
  NDisplay::IDialogManager* dialogs = NDisplay::DisplayServices::dialogManager;
  return dialogs != nullptr && dialogs->hasCurrentDialog();
}

cocos2d::CCEGLView* View() { return cocos2d::CCEGLView::sharedOpenGLView(); }

int LocalRecordInt(const char* section, const char* key, int defaultValue) {
  NLogic::ILocalRecordSettings* records = nullptr;
  if (!fetchLogicBehavior(&records)) return defaultValue;
  return records->getLocalRecordInt(section, key, defaultValue, true);
}

// The first widget of that name below the widget, depth first.
Widget* Descendant(Widget* parent, const char* name) {
  // Null is accepted so that lookups can be chained on a failed cast. It also ends the recursion
  // for a child that is not a widget.
  if (!parent) return nullptr;
  // Direct children are tried before any deeper level, so a direct child wins over a grandchild of
  // the same name under an earlier sibling.
  if (Widget* child = parent->getChildByName(name)) return child;
  cocos2d::CCArray* children = parent->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    if (Widget* found = Descendant(dynamic_cast<Widget*>(children->objectAtIndex(i)), name)) return found;
  }
  return nullptr;
}

// Looks among the direct children only. A missing parent or control is logged and skipped, so the
// remaining controls of the strip are still bound.
void Bind(Widget* parent, const char* name, LMTitleBarController* target, cocos2d::ui::SEL_TouchEvent handler) {
  if (!parent) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  Widget* control = parent->getChildByName(name);
  if (!control) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    return;
  }
  control->setTouchEnabled(true);
  control->addTouchEventListener(target, handler);
}

}  // namespace

LMTitleBarController* LMTitleBarController::getInstance() {
  static LMTitleBarController controller;
  // The window/server event manager may have been made after it, or made anew.
  controller.ensureRegistered();
  return &controller;
}

LMTitleBarController::LMTitleBarController() {
  // The name is set before registering, because the event manager knows the handler by it.
  setName(LM_ID_TITLE_BAR_CONTROLLER);
  reRegister();
}

void LMTitleBarController::initTitleBar(Widget* pRoot) {
  m_pRoot = pRoot;
  // The controller outlives the scenes, so a flag left set by the previous one would keep the
  // settings button blocked until a close event came.
  m_bSettingsShown = false;
  auto* title = pRoot ? dynamic_cast<cocos2d::ui::Layout*>(pRoot->getChildByName("Panel_title")) : nullptr;
  auto* setting = dynamic_cast<cocos2d::ui::Layout*>(Descendant(title, "Panel_setting"));
  Bind(title, "Panel_Click", this, toucheventselector(LMTitleBarController::onTouchTitle));
  Bind(setting, "Btn_setting", this, toucheventselector(LMTitleBarController::onTouchSetting));
  Bind(setting, "Btn_max", this, toucheventselector(LMTitleBarController::onTouchWndMax));
  Bind(setting, "Btn_min", this, toucheventselector(LMTitleBarController::onTouchWndMin));
  Bind(setting, "Btn_normal", this, toucheventselector(LMTitleBarController::onTouchWndNormal));
  Bind(setting, "Btn_close", this, toucheventselector(LMTitleBarController::onTouchClose));
  // The window keeps its state across scenes while each layout brings its own buttons, so the pair
  // is set from the window here.
  const bool maximised = View()->isWndMax();
  showButton("Btn_normal", maximised);
  showButton("Btn_max", !maximised);
}

// The button is looked up from m_pRoot on each call, so no button pointer is kept that could
// outlive its scene. m_pRoot itself is not retained and must be replaced through initTitleBar when
// the scene changes.
void LMTitleBarController::showButton(const char* name, bool bVisible) {
  auto* title = m_pRoot ? dynamic_cast<cocos2d::ui::Layout*>(m_pRoot->getChildByName("Panel_title")) : nullptr;
  auto* setting = dynamic_cast<cocos2d::ui::Layout*>(Descendant(title, "Panel_setting"));
  Widget* button = setting ? setting->getChildByName(name) : nullptr;
  if (!button) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
    return;
  }
  button->setVisible(bVisible);
}

// The command is the operation followed by its arguments. A normal size of 1280 by 720 gives
// "~1,1,1280,720". That size is sent after maximising and minimising as well, not the current one.
void LMTitleBarController::sendWindowState(bool bClosing) {
  ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
  if (!commands) return;
  std::string command = std::string("llcustom@") + FAKE_URL_OP_SEND_CMD2CASSIA;
  if (bClosing) {
    command += "~0,0";
  } else {
    const cocos2d::CCSize normal = View()->calNormalResolution();
    // The longest text is 5 characters, two integers of up to 11 and a comma, 28 in all, so it
    // fits with its terminator.
    char arguments[64];
    std::snprintf(arguments, sizeof(arguments), "~1,1,%d,%d", static_cast<int>(normal.width),
                  static_cast<int>(normal.height));
    command += arguments;
  }
  commands->go(command, 1);
}

bool LMTitleBarController::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                     LMFramework::LMEventHandle sender) {
  // Only the settings panel's close is consumed here; every other event goes on to the base
  // handler.
  if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UIE_SETTING_CLOSE) {
    m_bSettingsShown = false;
    return true;
  }
  return LMEventHandler::EventProc(nType, nEventID, pParam, sender);
}

void LMTitleBarController::onTouchTitle(cocos2d::CCObject*, TouchEventType type) {
  // Dragging is handled before the dialog check, so the window can still be moved while a dialog
  // is open.
  if (type == cocos2d::ui::TOUCH_EVENT_MOVED) {
    View()->move();
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_DOUBLE_CLICK || DialogOpen()) return;
  // The state is read before wndShift changes it, so the buttons are set to its opposite. From a
  // normal window the value is false, which shows Btn_normal and hides Btn_max.
  const bool maximised = View()->isWndMax();
  showButton("Btn_normal", !maximised);
  showButton("Btn_max", maximised);
  View()->wndShift();
  sendWindowState(false);
  Statistic(kDoubleClickedTitle);
}

void LMTitleBarController::onTouchWndMax(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || DialogOpen()) return;
  // The buttons and the overlay follow only a change the window reports as done, while the click
  // is counted either way. checkAutoFullScreen also calls this handler with a null sender, so the
  // sender must not be relied on.
  if (View()->wndMax()) {
    showButton("Btn_normal", true);
    showButton("Btn_max", false);
    sendWindowState(false);
  }
  Statistic(kClickedMaximize);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[userClicked]LMTitleBarController::onTouchWndMax");
}

void LMTitleBarController::onTouchWndNormal(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || DialogOpen()) return;
  if (View()->wndNormal()) {
    showButton("Btn_max", true);
    showButton("Btn_normal", false);
    sendWindowState(false);
  }
  Statistic(kClickedNormalize);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[userClicked]LMTitleBarController::onTouchWndNormal");
}

// Unlike maximise and restore, this works while a dialog is open. The button pair is left alone,
// since minimising does not choose between them.
void LMTitleBarController::onTouchWndMin(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  View()->wndMin();
  sendWindowState(false);
  Statistic(kClickedMinimize);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[userClicked]LMTitleBarController::onTouchWndMin");
}

void LMTitleBarController::onTouchSetting(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Counted before the guards, so clicks that open nothing are reported too.
  Statistic(kClickedSetting);
  // The flag keeps a second panel from being requested. It is cleared by the close event in
  // EventProc or by the next initTitleBar.
  if (m_bSettingsShown || DialogOpen()) return;
  if (LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr())
    sendEvent(LM_EV_TP_UI_EVENT, LM_EV_UIE_SHOW_SETTING, nullptr, manager->GetHandlerByName(LM_ID_MAIN_UI));
  m_bSettingsShown = true;
}

void LMTitleBarController::onTouchClose(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  Statistic(kClickedClose);
  if (DialogOpen()) return;
  sendWindowState(true);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Only the login scene asks for confirmation here. Any other scene, or a missing data store,
  // hands the request to the retention behaviour, and without that behaviour the click ends here.
  if (!store || store->m_strCurrentSceneName != kLoginScene) {
    NLogic::IRetentionCloseRequest* retention = nullptr;
    if (fetchLogicBehavior(&retention)) retention->onCloseRequest();
    return;
  }
  ShowCloseConfirmation(m_pRoot);
}

// A stored 1 starts the window normal and 2 maximised. With 0 the screen decides, and any other
// value leaves the window as it is. The changes go through the touch handlers, so the buttons, the
// overlay and the statistics follow, and an open dialog blocks them.
void LMTitleBarController::checkAutoFullScreen() {
  const int value = LocalRecordInt("FullScreen", "value", 0);
  const cocos2d::CCSize desktop = View()->getDesktopClientSize();
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMTitleBarController::checkAutoFullScreen() nValue = %d", value);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[initTitleBar] resolution: %d x %d", static_cast<int>(desktop.width),
         static_cast<int>(desktop.height));
  if (value == 1) {
    // The handlers act only on TOUCH_EVENT_ENDED, so that type is passed to stand for a finished
    // click.
    onTouchWndNormal(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    return;
  }
  if (value == 2) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "LMTitleBarController::checkAutoFullScreen() AutoFullScreen nValue  = %d", value);
    onTouchWndMax(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    return;
  }
  if (value != 0) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMTitleBarController::checkAutoFullScreen() Width = %f,Height = %f",
         static_cast<double>(desktop.width), static_cast<double>(desktop.height));
  if (!View()->isLowResolution()) {
    onTouchWndNormal(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    return;
  }
  NLogic::ILocalRecordSettings* records = nullptr;
  // Storing 2 makes the choice last: the next start takes the branch for 2 above without asking
  // about the screen. The normal case stores nothing, so a 0 is decided afresh each time.
  if (fetchLogicBehavior(&records)) records->setLocalRecordInt("FullScreen", "value", 2, true);
  onTouchWndMax(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
}
