/*
 * Runs the report form from binding to fade-out. setRootWidget finds the layout, wires the buttons
 * and hides it; show then collects the round and the reported players into m_param, rebuilds the
 * reason rows and plays the opening animation. Picking a row reveals the report button, which
 * sends m_param to the game logic and closes the form. Closing only starts the fade, and the
 * layout is hidden when that animation reports its end. The caller sets the report target before
 * show, because show reads it.
 */
#include "Source/Panel/CheatReportPanel.h"

#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/CustomListView.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using cocos2d::ui::Widget;

constexpr const char* kShowAction = "Panel_chuxian";
constexpr const char* kHideAction = "Panel_xiaoshi";
// Row names are this prefix plus the index, such as "cheatReason0"; fillReasons writes them and
// markReason searches by them.
constexpr const char* kReasonRowPrefix = "cheatReason";

void showNamed(Widget* parent, const char* name, bool visible) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(parent, name), visible, name);
}

}  // namespace

LMCheatReportPanel* LMCheatReportPanel::create() {
  auto* panel = new LMCheatReportPanel();
  // This is the touch group's own init without arguments; the layout is bound later through
  // setRootWidget.
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

LMCheatReportPanel::~LMCheatReportPanel() = default;

Widget* LMCheatReportPanel::find(const char* szName) const { return NDisplay::FindNamedWidget(m_pLayoutRoot, szName); }

void LMCheatReportPanel::setRootWidget(Widget* pRoot) {
  m_pRootWidget = pRoot;
  // A null root leaves the previously bound layout in place.
  if (!pRoot) return;
  m_pLayoutRoot = NDisplay::FindNamedWidget(pRoot, kRootName);
  if (!m_pLayoutRoot) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
  const auto close = toucheventselector(LMCheatReportPanel::onTouchClose);
  for (const char* name : {"Btn_QueDing_Playing", "Btn_close_complain"})
    if (m_pLayoutRoot) NDisplay::BindChild(this, m_pLayoutRoot, name, close);
  // This button sends the report, while the two bound above only close the form.
  if (m_pLayoutRoot)
    NDisplay::BindChild(this, m_pLayoutRoot, "Btn_QuXiao_Playing",
                        toucheventselector(LMCheatReportPanel::onTouchReport));
  if (m_pLayoutRoot) {
    m_pLayoutRoot->setVisible(false);
    addFullScreenWidget(m_pLayoutRoot);
  }
  fillReasons();
}

// Runs at binding and again at each show, so reasons that arrive in between still appear. With no
// reasons the rows already in the list stay as they are.
void LMCheatReportPanel::fillReasons() {
  const std::vector<std::string>& reasons = LMCommonInfoManager::getInstance()->m_vecReportReason;
  if (!m_pLayoutRoot || reasons.empty()) return;
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(find("ListView_jubao"));
  if (!list) return;
  // Old rows go first, or each opening would append the same reasons again.
  list->removeAllItems();
  Widget* templ = find("Panel_jubao01_template");
  NDisplay::ShowWidget(templ, false, "Panel_jubao01_template");
  if (!templ) return;
  for (size_t i = 0; i < reasons.size(); ++i) {
    Widget* row = templ->clone();
    if (!row) continue;
    // The template was hidden above, so its copy has to be made visible.
    row->setVisible(true);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(row, "Label_jubao01")))
      label->setText(reasons[i]);
    row->setName(kReasonRowPrefix + std::to_string(i));
    // The tag carries the index back to onTouchReason, which passes it to selectReason.
    row->setTag(static_cast<int>(i));
    row->setTouchEnabled(true);
    row->addTouchEventListener(this, toucheventselector(LMCheatReportPanel::onTouchReason));
    list->pushBackCustomItem(row);
  }
}

void LMCheatReportPanel::show() {
  LM_LOG(NOVA::LOG_INFO, "NOVA", "LMCheatReportPanel::show");
  fillReportTargets();
  if (m_pLayoutRoot) {
    if (cocos2d::CCNode* parent = m_pLayoutRoot->getParent()) {
      // Drawn last: removed and added again, kept alive in between.
      m_pLayoutRoot->retain();
      parent->removeChildForReattach(m_pLayoutRoot);
      parent->addChildForReattach(m_pLayoutRoot);
      m_pLayoutRoot->release();
    }
    m_pLayoutRoot->setVisible(true);
  }
  fillReasons();
  // The selection is reset without unmarking a row, since fillReasons has just replaced the rows.
  // Until a reason is picked, the disabled image stands in for the report button.
  m_nSelectedReason = -1;
  m_bClosing = false;
  showNamed(m_pLayoutRoot, "Img_juebao_disable", true);
  showNamed(m_pLayoutRoot, "Btn_QuXiao_Playing", false);
  onResize();
  // A form opened again while it fades out: the fading would close it when it ends.
  if (cocos2d::extension::ActionObject* fading =
          cocos2d::extension::ActionManager::shareManager()->getActionByName(kLayoutFile, kHideAction))
    fading->stop();
  playLayoutAction(kShowAction);
}

void LMCheatReportPanel::fillReportTargets() {
  // m_param outlives each opening, so without clearing these lists the players of the last report
  // would be sent again.
  m_param.zrnick.clear();
  m_param.zruin.clear();
  m_param.zropenid.clear();
  m_param.zraccount.clear();
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMRoundData* round = store->getRoundData();
  m_param.roundid = round->m_strRoundID;
  m_param.sceneid = round->m_nSceneID;
  // kNoChair and 0 name no opponent, so the lists stay empty.
  if (m_cReportChair <= 0) return;
  // Target 3 adds view chair 2 and then 1; target 1 or 2 adds that chair alone.
  if (m_cReportChair >= kBothOpponents) {
    m_param.beportnum = 2;
    addReportedPlayer(2);
    addReportedPlayer(1);
  } else {
    m_param.beportnum = 1;
    addReportedPlayer(m_cReportChair);
  }
}

void LMCheatReportPanel::addReportedPlayer(int8_t cViewChair) {
  const LMPlayerData* player = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(cViewChair);
  // The four lists run in parallel, one index per player. A missing player is skipped in all of
  // them, which keeps their lengths equal.
  if (!player) return;
  m_param.zrnick.push_back(player->GetNickname());
  m_param.zruin.push_back(static_cast<int32_t>(player->m_uUin));
  m_param.zropenid.push_back(player->m_strReserved);
  m_param.zraccount.push_back(static_cast<int32_t>(player->m_nAccountType));
}

void LMCheatReportPanel::onTouchReason(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  auto* row = dynamic_cast<Widget*>(pSender);
  if (!row) return;
  // Only the end of a touch selects; hovering just shows or hides the row's frame.
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED)
    selectReason(row->getTag());
  else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    showNamed(row, "Img_waikuang", true);
  else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    showNamed(row, "Img_waikuang", false);
}

void LMCheatReportPanel::selectReason(int nIndex) {
  // The old mark is removed before the new one is set, so pressing the selected row again leaves
  // it marked.
  if (m_nSelectedReason >= 0) markReason(m_nSelectedReason, false);
  if (nIndex >= 0) {
    m_nSelectedReason = nIndex;
    markReason(nIndex, true);
  }
  if (m_nSelectedReason >= 0) {
    showNamed(m_pLayoutRoot, "Img_juebao_disable", false);
    showNamed(m_pLayoutRoot, "Btn_QuXiao_Playing", true);
  }
}

void LMCheatReportPanel::markReason(int nIndex, bool bOn) {
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(find("ListView_jubao"));
  // Indexes outside the current rows are ignored, for example when the list is empty.
  if (!list || nIndex < 0 || nIndex >= static_cast<int>(list->getItems()->count())) return;
  Widget* row = NDisplay::FindNamedWidget(list, (kReasonRowPrefix + std::to_string(nIndex)).c_str());
  showNamed(row, "Img_xuanzhong", bOn);
  showNamed(row, "Img_gou", bOn);
}

void LMCheatReportPanel::onTouchReport(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // The buttons stay under the pointer while the form fades: a second press would report again.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || m_bClosing) return;
  // Without a picked reason nothing is sent or counted, but the form still closes.
  if (m_nSelectedReason >= 0) {
    sendReport();
    NLogic::IClientStatistic* statistic = nullptr;
    if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatisticModule, kStatisticReport);
  }
  close();
}

void LMCheatReportPanel::sendReport() {
  // Reasons are sent counting from 1, so the first row, index 0, goes out as 1.
  m_param.reason1 = m_nSelectedReason + 1;
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_CAMPLAIN, &m_param,
                             events->GetHandlerByName(LM_ID_GAME_LOGIC), getHandle());
}

void LMCheatReportPanel::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED && !m_bClosing) close();
}

void LMCheatReportPanel::close() {
  // Set before the animation starts, so presses during the fade are ignored; show clears it.
  m_bClosing = true;
  playLayoutAction(kHideAction);
}

void LMCheatReportPanel::playLayoutAction(const char* szName) {
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutFile, szName, this, actionobjecteventselector(LMCheatReportPanel::onActionFinished));
}

void LMCheatReportPanel::onActionFinished(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode*, bool bNodeDone) {
  // Calls with bNodeDone set are skipped, so the layout is not hidden before the action as a whole
  // has ended.
  if (bNodeDone || !pAction) return;
  // The opening animation reports here too, and the name check keeps its end from hiding the form.
  if (std::string(pAction->getName()) == kHideAction && m_pLayoutRoot) m_pLayoutRoot->setVisible(false);
}

void LMCheatReportPanel::cleanup() {
  removeFullScreenWidget(m_pLayoutRoot);
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  // Both animations were started with this panel as their callback target, so they are stopped
  // here.
  for (const char* name : {kShowAction, kHideAction})
    if (cocos2d::extension::ActionObject* action = actions->getActionByName(kLayoutFile, name)) action->stop();
}
