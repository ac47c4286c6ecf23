// The in-room panel's small notices: the mission bubble over the mission button, the short tips
// and the table's tips dialogs asked for by other parts, the multiple-change figure with the
// added-multiple tip, the show-cards multiple taken when the show-cards effect ends, the
// call-player messages (at once, or kept until the result boards are closed) and two small
// bookkeeping handlers.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/InRoomInputs.h"
#include "Display/InGameMain/RecipientInRoom.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/Event/Param/LMEventParamUIMissionCompletedRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionStatusRsp.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// These names are the keys for finding the widgets. kBubble, kBodyComplete and kMultiplePanel are
// also the names of the animations given to the provider, and onAnimationFinish compares them
// again, so changing one changes both uses.
constexpr const char* kMissionButton = "llcustom@mission_ui";
constexpr const char* kBubble = "Pnl_Bubble_RightTop_ForInnerMissionBtn";
constexpr const char* kBodyComplete = "Img_Body_Complete";
constexpr const char* kBody = "Img_Body";
constexpr const char* kMultiplePanel = "Panel_ChaoJijiabei_beishu";
constexpr const char* kLiteTipsLayout = "image/UI/Tips_1/Tips_3.json";
constexpr const char* kTips2Layout = "image/UI/Tips_1/Tips_2.json";
constexpr const char* kTips4Layout = "image/UI/Tips_1/Tips_4.json";
constexpr int kMissionDone = 3;
constexpr int kMissionRunning = 2;
// Compared with nParam3 of a dialog request, while kCodeTipsDialog is compared with nParam1, so
// the two numbers belong to different fields.
constexpr int kShortTipsKind = 10;
constexpr int kCodeTipsDialog = 3;
// Key in the newbie-tips config module under which the number of times the added-multiple tip was
// shown is kept.
constexpr int kAddedMultipleKey = 70005;
constexpr int kAddedMultipleTextMax = 99;
constexpr int kShareSkillKind = 5003;

std::string quotedMissionName(const MissionSysItem& mission) { return "\"" + mission.strTitle + "\""; }

// A null widget, or one that is not a Label, is passed over because the cast gives null. Callers
// can therefore hand in the result of a lookup unchecked.
void setLabelText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

bool isAnyOf(int value, std::initializer_list<int> values) {
  for (int v : values)
    if (v == value) return true;
  return false;
}

// Parses the whole message buffer for its kind alone; showCallPlayerDialog parses the same buffer
// again for the text.
int16_t callKind(const LMFramework::LMEventParamBuff& message) {
  return inroominputs::ReadCallPlayerMessage(message.m_szBuff, sizeof message.m_szBuff).nKind;
}

}  // namespace

// ---- mission tips

void CRecipientInRoom::onMissionComplete(int, LMFramework::LMEventParam* pParam) {
  if (privateRoom()) return;
  // A null parameter or one of another type fails the cast, and the notice is dropped.
  if (auto* param = dynamic_cast<NLogic::LMEventParamUIMissionCompletedRsp*>(pParam))
    showMissionCompleteTip(param->m_nMissionID);
}

// The progress notice names the mission in its status and the progress in its value.
void CRecipientInRoom::onMissionProgress(int, LMFramework::LMEventParam* pParam) {
  if (privateRoom()) return;
  if (auto* param = dynamic_cast<NLogic::LMEventParamUIMissionStatusRsp*>(pParam))
    showMissionProgressTip(param->m_nStatus, param->m_n64Value);
}

// Queues tips for the missions listed in a successful reply, in two passes: the finished ones
// first, then the running ones. With mission 7 running and mission 9 done, the tip for 9 comes
// before the tip for 7 whatever their order in the reply. A mission that is unknown or in another
// state gives no tip.
void CRecipientInRoom::onMissionNotRewardRsp(int, LMFramework::LMEventParam* pParam) {
  if (privateRoom()) return;
  auto* param = dynamic_cast<NLogic::LMEventParamUIMissionNotRewardRsp*>(pParam);
  if (!param || param->m_nResultID != 0) return;
  // While a tip is on screen, the waiting ones are kept and the new ones go behind them; otherwise
  // the queue starts empty.
  if (!m_bMissionTipShowing) m_vecMissionTips.clear();
  // A copy, so both loops walk a list of their own while the tips they start send further events.
  const std::vector<int32_t> ids = param->m_vecMissionIDs;
  DataMission* missions = DataMission::GetInstancePtr();
  for (int32_t id : ids) {
    const MissionSysItem* mission = missions->getMissionByID(id);
    if (mission && mission->nMissionState == kMissionDone) showMissionCompleteTip(id);
  }
  for (int32_t id : ids) {
    const MissionSysItem* mission = missions->getMissionByID(id);
    if (mission && mission->nMissionState == kMissionRunning) showMissionProgressTip(id, mission->nMissionCurrProgress);
  }
}

// Queues the tip only if the mission is known and checkDoneNotice agrees. The percentage of 100 is
// what makes showMissionTips choose the finished look. With no tip running it plays at once;
// otherwise it waits for playNextMissionTip.
void CRecipientInRoom::showMissionCompleteTip(int nMissionId) {
  DataMission* missions = DataMission::GetInstancePtr();
  const MissionSysItem* mission = missions->getMissionByID(nMissionId);
  if (!mission || !missions->checkDoneNotice(nMissionId)) return;
  m_vecMissionTips.push_back({"完成" + quotedMissionName(*mission) + "任务", 100});
  if (!m_bMissionTipShowing) playNextMissionTip();
}

void CRecipientInRoom::showMissionProgressTip(int nMissionId, int64_t n64Progress) {
  DataMission* missions = DataMission::GetInstancePtr();
  const MissionSysItem* mission = missions->getMissionByID(nMissionId);
  // The notice check takes an int, so a progress outside the 32-bit range is refused before the
  // cast could change its value. The same limit keeps the multiplication by 100 below from
  // overflowing 64 bits.
  if (!mission || n64Progress < INT32_MIN || n64Progress > INT32_MAX ||
      !missions->checkProgressNotice(nMissionId, static_cast<int>(n64Progress)))
    return;
  const int64_t target = mission->nCount;
  // Integer division rounds down, so an unfinished mission stays under 100: 3 of 8 gives 37, 199
  // of 200 gives 99. At 8 of 8 the result is 100 and the tip takes the finished look. A target of
  // zero or less gives 0 instead of a division by zero.
  const int percent = target > 0 ? static_cast<int>(n64Progress * 100 / target) : 0;
  m_vecMissionTips.push_back(
      {quotedMissionName(*mission) + "任务:" + std::to_string(n64Progress) + "/" + std::to_string(target), percent});
  if (!m_bMissionTipShowing) playNextMissionTip();
}

void CRecipientInRoom::onPlayNextMissionTip(int, LMFramework::LMEventParam*) { playNextMissionTip(); }

void CRecipientInRoom::playNextMissionTip() {
  // An empty queue ends the run of tips. Clearing the flag lets the next queued tip start by
  // itself instead of waiting for an animation to end.
  if (m_vecMissionTips.empty()) {
    m_bMissionTipShowing = false;
    return;
  }
  // Copied before the erase, since a reference to the front element would no longer be valid after
  // it.
  const MissionTip tip = m_vecMissionTips.front();
  m_vecMissionTips.erase(m_vecMissionTips.begin());
  showMissionTips(tip);
}

// Fills both bodies of the bubble with the text, shows the one that fits the percentage and starts
// its animation. The end of that animation, seen in onAnimationFinish, hides the bubble and asks
// for the next tip.
void CRecipientInRoom::showMissionTips(const MissionTip& tip) {
  if (privateRoom()) return;
  Widget* button = FindNamedWidget(root(), kMissionButton);
  if (!button) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[showMissionTips]: no %s under %s", kMissionButton,
           root() ? root()->getName().c_str() : "");
    return;
  }
  // From here on new tips are only queued, so they cannot replace the text of the one being shown.
  m_bMissionTipShowing = true;
  Widget* bubble = FindNamedWidget(button, kBubble);
  Widget* body = FindNamedWidget(bubble, kBody);
  Widget* complete = FindNamedWidget(bubble, kBodyComplete);
  setLabelText(FindNamedWidget(body, "Lbl_Content"), tip.strText);
  setLabelText(FindNamedWidget(complete, "Lbl_Content"), tip.strText);
  if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(body, "LoadingBar_progress")))
    bar->setPercent(tip.nPercent);
  SendLocal(LM_EV_UI_UPDATE_MISSION_RED_POINT);
  if (bubble) bubble->setVisible(true);
  const bool bDone = tip.nPercent == 100;
  ShowNamed(complete, bDone, kBodyComplete);
  ShowNamed(body, !bDone, kBody);
  // Remembers which of the two animations belongs to the current tip, so that onAnimationFinish
  // can tell its end from that of another.
  m_strMissionAction = bDone ? kBodyComplete : kBubble;
  playLayoutAction(bubble, m_strMissionAction.c_str());
}

// The provider gets only the action's name, as a CCString. onAnimationStart and onAnimationFinish
// expect such a string as their sender and tell the animations apart by it.
void CRecipientInRoom::playLayoutAction(Widget*, const char* szAction) {
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(szAction));
}

// The multiple panel becomes visible when its animation starts, not when it is asked for, and
// onAnimationFinish hides it again.
void CRecipientInRoom::onAnimationStart(cocos2d::CCObject* pSender) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (name && std::strcmp(name->getCString(), kMultiplePanel) == 0 && m_pMultiplePanel)
    m_pMultiplePanel->setVisible(true);
}

void CRecipientInRoom::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject*) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!name) return;
  const std::string action = name->getCString();
  if (action == kBodyComplete || action == kBubble) {
    // Drops the end of an animation that is not the current tip's. As the name is cleared next, a
    // second end of the same animation cannot move the queue on twice.
    if (action != m_strMissionAction) return;
    // The name is cleared and the bubble hidden before the next tip is asked for. Done afterwards,
    // these steps could wipe the name and hide the bubble that the next tip has just set.
    m_strMissionAction.clear();
    Widget* bubble = FindNamedWidget(FindNamedWidget(root(), kMissionButton), kBubble);
    if (bubble) bubble->setVisible(false);
    SendLocal(LM_EV_UI_UPDATE_MISSION_RED_POINT);
    NLogic::LMEventParamUILocalMsg next;
    SendLocal(LM_EV_LOCAL_UI_RENWU_PLAY_NEXT, &next);
  } else if (action == kMultiplePanel && m_pMultiplePanel) {
    m_pMultiplePanel->setVisible(false);
  }
}

// ---- short tips and tips dialogs

void CRecipientInRoom::onShowDialogResponse(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // The text sent with the request wins; only when it is empty is nParam2 used as the id of a
  // configured string.
  const std::string text =
      param->strParam1.empty() ? outer()->getStringByID(static_cast<uint32_t>(param->nParam2)) : param->strParam1;
  // Tested before the plain short tip because both carry the same kind in nParam3; the other way
  // round, a forced leave would end as a passing tip without its dialog.
  if (param->nParam3 == kShortTipsKind && param->nParam1 == kCodeForcedLeave) {
    if (cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(nullptr, 1, kTips2Layout)) {
      dialog->setButtonCallbacksEx(this, dialogcallback(CRecipientInRoom::onExitDialogOk), nullptr,
                                   dialogcallback(CRecipientInRoom::onExitDialogOk));
      dialog->setTipsTextEx(text, "", false);
      dialog->setDialogId(param->nParam1);
      dialog->show();
    }
    // Takes away a short tip that is still showing, together with its timer, so it does not stand
    // beside the dialog.
    onLiteTips();
    return;
  }
  if (param->nParam3 == kShortTipsKind) {
    Widget* lite = FindNamedWidget(root(), kLiteTips);
    // Made only where it has a holder: a panel held nowhere would be freed at the end of the
    // frame while the full-screen widgets still keep it.
    cocos2d::ui::Layout* body = !lite && m_pProvider ? m_pProvider->getBody(2) : nullptr;
    if (body) {
      CWidgetCache* cache = CWidgetCache::getInstance();
      lite = cache ? cache->createWidgetFromJsonFile(kLiteTipsLayout) : nullptr;
      if (lite) {
        // The same name the lookup above searches for, so that a panel already in place can be
        // found by a later request.
        lite->setName(kLiteTips);
        // Hidden at first, or the visibility test below would take the new panel for a tip already
        // on display and return without setting the text.
        lite->setVisible(false);
        body->addChild(lite);
      }
    }
    if (!lite) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "[onShowDialogResponse]: qingdu tips can not create!");
      return;
    }
    addFullScreenWidget(lite);
    onResize();
    // A tip on display is left to finish: the new text is dropped, and the running timer is not
    // extended.
    if (lite->isVisible()) return;
    setLabelText(FindNamedWidget(lite, "Label_wenzi_tips"), text);
    lite->setVisible(true);
    const auto hide = schedule_selector(CRecipientInRoom::onLiteTips);
    // An already scheduled selector would keep its old timing, so it is removed first. With
    // interval 0 and repeat 0 the new one fires once, after kLiteTipsSeconds.
    scheduler()->unscheduleSelector(hide, this);
    scheduler()->scheduleSelector(hide, this, 0.f, 0, kLiteTipsSeconds, false);
    return;
  }
  if (param->nParam1 == kCodeTipsDialog) {
    if (cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(nullptr, 1, kTips4Layout)) {
      dialog->setButtonCallbacksEx(this, dialogcallback(CRecipientInRoom::onExitDialogOk), nullptr,
                                   dialogcallback(CRecipientInRoom::onExitDialogOk));
      dialog->setTipsText(text, false);
      dialog->setDialogId(kCodeTipsDialog);
      dialog->show();
    }
  }
}

// Serves as the timer's callback and as a direct call. Unscheduling matters in the direct case,
// where a timer left behind could cut a later tip short.
void CRecipientInRoom::onLiteTips(float) {
  hideLiteTipsPanel();
  scheduler()->unscheduleSelector(schedule_selector(CRecipientInRoom::onLiteTips), this);
}

// ---- multiples

void CRecipientInRoom::onMultyChangeRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Only a positive multiple is announced; zero and negative values bring neither the figure nor
  // the tip.
  if (!param || param->n64Param1 <= 0) return;
  showMutiplyNumAnimation(param->n64Param1);
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  const int shown = config->getValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, kAddedMultipleKey, 0);
  // The figure above has been requested in any case; the explaining tip needs multiple type 1, the
  // play section, match type 0 and a shown count under the configured limit. With a limit of 3 and
  // 2 stored, the tip appears and 3 is stored, so the next change stops here.
  if (inGame()->getMultiType() != 1 || round()->m_nCurSOSection != kSectionPlay ||
      shown >= LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes ||
      matches->getMatchTypeByMatchId(matches->getCurMatchId()) != 0)
    return;
  std::string text = StringUtil::formatText(outer()->getStringByID(kStrAddedMultiple), {param->n64Param1});
  // The configured text may be longer than the tip's 99 bytes: it ends on a whole character.
  StringUtil::cutUtf8StringWithSuffix(text, kAddedMultipleTextMax, "");
  if (text.empty()) return;
  LMFramework::LMEventParamBase tip;
  tip.strParam1 = text;
  SendLocal(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &tip);
  // Counted and saved only after the tip has been sent, so an empty configured text uses up none
  // of the allowed showings.
  config->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, kAddedMultipleKey, shown + 1);
  NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_INGAMENEWBIETIPS);
}

void CRecipientInRoom::onPlayMultiUpWords(int, LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) showMutiplyNumAnimation(param->nParam1);
}

// Type 1 writes an added multiple with "+", the others write a factor with "x". A factor of 1
// changes nothing, so type 0 starts at 2: 2 gives "x2", while type 1 turns 1 into "+1" and skips
// 0. The panel itself is made visible by onAnimationStart.
void CRecipientInRoom::showMutiplyNumAnimation(int64_t n64Num) {
  const int type = inGame()->getMultiType();
  if ((type == 0 && n64Num <= 1) || (type == 1 && n64Num < 1)) return;
  auto* figure = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindNamedWidget(m_pMultiplePanel, "LabelBMFont_beishu"));
  if (figure) figure->setText(((type == 1 ? "+" : "x") + std::to_string(n64Num)).c_str());
  playLayoutAction(m_pMultiplePanel, kMultiplePanel);
}

void CRecipientInRoom::onCCBAnimationComplete(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->strParam1 != "CCBMingPai") return;
  const int chair = param->nParam2;
  // Checked before the chair is narrowed to int8_t, which could turn a large wrong number into a
  // valid seat.
  if (chair < 0 || chair > 2) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[onCCBAnimationComplete]: view chair err!");
    return;
  }
  LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
  if (!player || !player->m_bShare) return;
  const int stage = player->m_cShareType;
  // Stages 3 to 5 are worth their own number, any other stage 2; the skill list below may replace
  // this value.
  int multiple = (stage >= 3 && stage <= 5) ? stage : 2;
  const int32_t skill = player->GetSkillID(kShareSkillKind);
  if (isAnyOf(currentPlayMode(), {4, 5, 24, 27}) && skill != 0) {
    const std::vector<int32_t> multiples = ShareSkillMultiples(skill);
    const int count = static_cast<int>(multiples.size());
    // The list starts with the value for stage 5. With three entries, stage 5 reads index 0, stage
    // 4 index 1 and stage 3 index 2; stage 2 gives index 3, one past the end, and takes the last
    // entry. A stage further off keeps the multiple chosen above.
    const int i = 5 - stage;
    if (i >= 0 && i < count)
      multiple = multiples[static_cast<size_t>(i)];
    else if (i == count && count > 0)
      multiple = multiples.back();
  }
  // Only ever raised here, so when several players show their cards the highest multiple stays.
  if (multiple > round()->m_cMaxShareTimes) round()->m_cMaxShareTimes = multiple;
}

// ---- call-player messages

void CRecipientInRoom::onNotifyCallPlayerRsp(int, LMFramework::LMEventParam*) {
  auto& pending = store()->m_vecCallPlayerParams;
  std::vector<std::unique_ptr<LMFramework::LMEventParamBuff>> taken;
  // The store's list is emptied before anything is handled, so a message that arrives meanwhile
  // goes into a fresh list and does not disturb this loop. Entries with a failing result are freed
  // along with the taken list.
  taken.swap(pending);
  for (std::unique_ptr<LMFramework::LMEventParamBuff>& entry : taken) {
    if (!entry || entry->m_nResultID != 0) continue;
    const int section = round()->m_nCurSOSection;
    // A message of kind 1 would cover the game or its result, so during those sections its
    // ownership moves to the round data until the boards are closed. Other kinds, and other
    // sections, show the dialog at once.
    if (callKind(*entry) == 1 && (section == kSectionPlay || section == kSectionResult))
      round()->m_vecDeferredCallPlayer.push_back(std::move(entry));
    else
      showCallPlayerDialog(*entry);
  }
}

void CRecipientInRoom::onResultShowFinish(int, LMFramework::LMEventParam*) {
  if (round()->m_vecDeferredCallPlayer.empty()) return;
  // In these modes a pending final board still follows the result, so the messages stay kept until
  // onChallengeFinalShowFinish is called for that board.
  if (isAnyOf(currentPlayMode(), {2, 3, 22, 29}) && round()->m_bFinalPending) return;
  onChallengeFinalShowFinish(0, nullptr);
}

void CRecipientInRoom::onChallengeFinalShowFinish(int, LMFramework::LMEventParam*) {
  std::vector<std::unique_ptr<LMFramework::LMEventParamBuff>> deferred;
  // Swapped out first, so each kept message is shown once even if this is called again while the
  // dialogs open.
  deferred.swap(round()->m_vecDeferredCallPlayer);
  for (const auto& message : deferred)
    if (message) showCallPlayerDialog(*message);
}

void CRecipientInRoom::showCallPlayerDialog(const LMFramework::LMEventParamBuff& message) {
  cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(nullptr, 0, nullptr);
  if (!dialog) return;
  dialog->setTipsText(inroominputs::ReadCallPlayerMessage(message.m_szBuff, sizeof message.m_szBuff).strText, false);
  dialog->show();
}

// ---- bookkeeping

void CRecipientInRoom::onGameStartNotify(int, LMFramework::LMEventParam*) {
  if (LMPlayerInfoPanelController* info = LMPlayerInfoPanelController::getInstance()) info->resetPlayerInfoMarks();
}

void CRecipientInRoom::onSceneEnterGame(int, LMFramework::LMEventParam*) {
  LMOneSceneData* scene = outer()->getSceneDataBySceneID(inGame()->getSceneID());
  // The table's own scene comes first, then the one selected last. If neither is known, the stored
  // id keeps its former value.
  if (!scene) scene = outer()->getSceneDataBySceneID(outer()->m_nCurSelectSceneID);
  if (scene) outer()->m_uBuyBeanSceneId = scene->unSceneID;
}

}  // namespace NDisplay
