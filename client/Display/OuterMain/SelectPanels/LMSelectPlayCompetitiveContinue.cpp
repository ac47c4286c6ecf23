// The ranked panel's continue view: the running series' room, hearts and score, the button
// that continues it in its room and the one that abandons it after a confirmation.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// Client statistics of the continue view's buttons.
constexpr int kContinueStatModule = 29000;
constexpr int kContinueStatContinue = 29014;
constexpr int kContinueStatAbandon = 29015;
// Serves as the heart maximum that selects the four-heart row and as that row's size; one less is
// the size of the other row.
constexpr int kFourHeartRow = 4;
constexpr int kContinueTextBytes = 256;
constexpr const char* kAbandonLayout = "image/UI/Tips_1/Tips_1.json";

// Without the statistics behaviour the report is dropped silently and the button does its work all
// the same.
void ReportContinueStatistic(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

// A null panel, a missing child and a child that is not a label all end in the same log entry, so
// callers need no tests of their own.
void SetContinueLabel(Widget* pPanel, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pPanel ? pPanel->getOffspringByName(szName) : nullptr))
    label->setText(text);
  else
    LogNullMember(szName);
}

}  // namespace

// Opens the continue view and fills it from the fight data already held. It is safe to repeat in
// the sense that each label and heart is set anew from that data.
void LMSelectPlayCompetitive::onSwitchToContinueCompetitive() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "NDisplay::LMSelectPlayCompetitive::onSwitchToContinueCompetitive");
  LMOuterGameData* outer = selectflow::Outer();
  // onRspFetchFightDetail compares this number: once it is set, further details of a running
  // series refresh the view instead of opening it again.
  outer->m_nCurShownSelectPlayPanel = selectflow::kPanelRankedContinue;
  const int32_t sceneId = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.iSceneID;
  // A scene without a record leaves the selected game type unchanged; refreshRoomName then shows
  // the fallback text.
  if (const LMOneSceneData* scene = outer->getSceneDataBySceneID(sceneId))
    outer->setCurSelectGameType(LMDataManager::getModeCategory(scene->nPlayMode));
  showSubPanel(kSubContinue);
  refreshRoomName();
  refreshContinueScore();
  refreshHeart();
  BindChild(this, m_pPnlContinue, "Btn_kaishitiaozhan", toucheventselector(LMSelectPlayCompetitive::onContinueTouch));
  BindChild(this, m_pPnlContinue, "CBtn_Abandon", toucheventselector(LMSelectPlayCompetitive::onAbandonTouch));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE, nullptr);
}

void LMSelectPlayCompetitive::refreshHeart() {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  if (!ranked) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive::refreshHeart CompData NULL");
    return;
  }
  Widget* three = m_pPnlContinue ? m_pPnlContinue->getOffspringByName("Pnl_Heart_Mode_Three") : nullptr;
  Widget* four = m_pPnlContinue ? m_pPnlContinue->getOffspringByName("Pnl_Heart_Mode_Four") : nullptr;
  // Both rows are hidden before one is chosen, so a maximum that changes between three and four
  // never leaves two rows on screen.
  ShowWidget(three, false, "Pnl_Heart_Mode_Three");
  ShowWidget(four, false, "Pnl_Heart_Mode_Four");
  const FightInfo_Competitive& fight = ranked->m_stFightInfor;
  // Only a maximum of exactly 4 takes the four-heart row; every other value uses the row of three.
  const bool fourRow = fight.iMaxHeartCout == kFourHeartRow;
  Widget* row = fourRow ? four : three;
  if (!row) {
    LogNullMember("pPanel");
    return;
  }
  row->setVisible(true);
  // A row holds three or four hearts, whatever the server counts.
  const int hearts = std::min(fight.iMaxHeartCout, fourRow ? kFourHeartRow : kFourHeartRow - 1);
  // Heart i is visible while iCurHeart is at least i. With 2 of 3 hearts, Img_Heart_01 and
  // Img_Heart_02 show and Img_Heart_03 is hidden. A maximum of 5 is limited to the three widgets
  // of its row, and a maximum of 0 touches none.
  for (int i = 1; i <= hearts; ++i) {
    const std::string name = "Img_Heart_0" + std::to_string(i);
    ShowWidget(row->getOffspringByName(name.c_str()), fight.iCurHeart >= i, name.c_str());
  }
}

// Falls back in steps: mode and room type names joined by a space, the scene's own name if either
// record is missing, and kNoRoomText if the scene itself is unknown.
void LMSelectPlayCompetitive::refreshRoomName() {
  LMOuterGameData* outer = selectflow::Outer();
  const int32_t sceneId = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.iSceneID;
  const LMOneSceneData* scene = outer->getSceneDataBySceneID(sceneId);
  if (!scene) {
    SetContinueLabel(m_pPnlContinue, "Lab_RoomName", kNoRoomText);
    return;
  }
  const LMPlayModeNameData* mode = outer->getPlayModeDataByMode(scene->nPlayMode);
  const LMRoomTypeNameData* type = outer->getRoomTypeDataByType(scene->nRoomType);
  if (mode && type)
    SetContinueLabel(m_pPnlContinue, "Lab_RoomName", mode->strPlayModeName + " " + type->strRoomTypeName);
  else
    SetContinueLabel(m_pPnlContinue, "Lab_RoomName", scene->strSceneName);
}

void LMSelectPlayCompetitive::refreshContinueScore() {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  const int32_t score = ranked->m_stFightInfor.iCurScore;
  SetContinueLabel(m_pPnlContinue, "Lab_CompetitiveScore", std::to_string(score));
  // Computed in 64 bits because a negative score could push the difference past the 32-bit range.
  // A threshold of 100 and a score of 70 leave 30 missing; a score of 120 gives -20 and therefore
  // no text.
  const int64_t missing = static_cast<int64_t>(ranked->m_stFightDuanInfo.iFightScore2AddStar) - score;
  std::string text;
  if (missing > 0) {
    // The difference is limited to INT32_MAX before it is narrowed to int; the finished text is
    // then cut to at most 255 bytes.
    text = StringUtil::formatText(selectflow::Outer()->getStringByID(kStrScoreMissing),
                                  {static_cast<int>(std::min<int64_t>(missing, INT32_MAX))});
    StringUtil::cutUtf8StringWithSuffix(text, kContinueTextBytes - 1, "");
  }
  // Set even when the text is empty, which clears the line left from an earlier score.
  SetContinueLabel(m_pPnlContinue, "Lab_AddStarNeedScore", text);
}

void LMSelectPlayCompetitive::onContinueTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ReportContinueStatistic(kContinueStatModule, kContinueStatContinue);
  CWidgetCache* cache = CWidgetCache::getInstance();
  // Entering a room needs the layout package. Until it is ready the touch opens the download wait
  // and changes neither the auto-sit flag nor the scene id.
  if (!cache || !cache->isLayoutPackageReady()) {
    sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr);
    return;
  }
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_bCompetitiveAutoSit = false;
  // enterCurrentScene takes no argument, so the scene of the running series has to be stored
  // before it is called.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(ranked->m_stFightInfor.iSceneID);
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  if (fetchLogicBehavior(&rooms))
    rooms->enterCurrentScene();
  else
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive::onContinueTouch no room behaviour");
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
}

// Asks before abandoning. If the dialog cannot be created, the method returns and the series
// simply goes on; it is never ended without the confirmation.
void LMSelectPlayCompetitive::onAbandonTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ReportContinueStatistic(kContinueStatModule, kContinueStatAbandon);
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::LMTipsDialog* dialog = dialogs && root ? dialogs->createTipsDialog(root, 1, kAbandonLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(selectflow::Outer()->getStringByID(kStrAbandonAsk), false);
  // The id is what onAbandonDialogOk checks; id and callbacks are both set before the dialog is
  // shown.
  dialog->setDialogId(kAbandonDialogId);
  dialog->setButtonCallbacks(this, dialogcallback(LMSelectPlayCompetitive::onAbandonDialogOk),
                             dialogcallback(LMSelectPlayCompetitive::onAbandonDialogCancel));
  dialog->show();
}

void LMSelectPlayCompetitive::onAbandonDialogOk(int nDialogId, cocos2d::ui::LMDialogBase*) {
  if (nDialogId != kAbandonDialogId) return;
  // The answer arrives in onRspEndFight. No view is switched here, so the continue view stays
  // until a later event replaces it.
  endFight(kEndAbandoned);
}

void LMSelectPlayCompetitive::onAbandonDialogCancel(int, cocos2d::ui::LMDialogBase*) {
  // The dialog closes; the series goes on.
}

}  // namespace NDisplay
