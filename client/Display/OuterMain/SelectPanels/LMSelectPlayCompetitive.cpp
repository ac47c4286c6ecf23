// The ranked panel's frame: layout, events, show and hide, the view the fight detail chooses,
// the end-fight and enrolment answers and the season carry-over.
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/DropHeartAnim.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/SelectPanels/CompetitiveSegmentView.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

constexpr const char* kRankedTipsLayout = "image/UI/Tips_1/Tips_2.json";
constexpr const char* kRankedFinalDisplay = "CRecipientCompetitiveFinal";
constexpr int kRankedTipsBody = 5;
constexpr int kEnrollTextBytes = 128;

// Callers in this file use the result without a null test, so the data manager and its ranked
// record must exist before the panel gets its first event.
LMCompetitiveData* RankedData() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }

void RankedSend(int nEventId, LMFramework::LMEventParam* pParam = nullptr) {
  CEventManager::GetInstancePtr()->SendEvent(nEventId, pParam);
}

// The parameter lives on this call's stack, so a handler may read it during the send but must not
// keep the pointer.
void RankedSendFlag(int nEventId, bool bFlag) {
  LMFramework::LMEventParamBase param;
  param.bParam1 = bFlag;
  RankedSend(nEventId, &param);
}

// The panel's part by name, null (logged by the caller's check) when missing.
Widget* RankedPart(Widget* pRoot, const char* szName) { return pRoot ? pRoot->getOffspringByName(szName) : nullptr; }

// A missing part is logged and skipped, so one widget absent from the layout does not stop the
// other sub panels from switching.
void ShowRankedPart(Widget* pPanel, bool bShow, const char* szMember) {
  if (pPanel)
    pPanel->setVisible(bShow);
  else
    LogNullMember(szMember);
}

}  // namespace

// The segment view exists from construction to destruction, which is why setProvider and
// FightSegmentDisplay call it without a null test.
LMSelectPlayCompetitive::LMSelectPlayCompetitive() : m_pSegmentView(new CompetitiveSegmentView()) {}

LMSelectPlayCompetitive::~LMSelectPlayCompetitive() {
  // The heart animation stays null as long as no hearts have flown, hence the test; the segment
  // view needs none.
  if (m_pDropHeartAnim) m_pDropHeartAnim->release();
  m_pSegmentView->release();
}

// Walks from the provider's widget through the select area to the hook panel and reuses a ranked
// panel already hanging there. Only when the hook exists without one is the layout loaded, so a
// repeated call does not stack a second copy. A null provider makes each lookup null and ends at
// the log.
void LMSelectPlayCompetitive::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  Widget* area = RankedPart(root, selectflow::kSelectArea);
  Widget* hook = RankedPart(area, selectflow::kHookPanel);
  m_pSelectPlay = RankedPart(hook, kRoot);
  if (!m_pSelectPlay && hook) {
    m_pSelectPlay = selectflow::CreatePanelLayout(kLayout);
    if (m_pSelectPlay) {
      hook->addChild(m_pSelectPlay);
      // The new panel stays hidden until onShow makes it visible; loading the layout must not put
      // it over the lobby.
      m_pSelectPlay->setVisible(false);
      BindChild(this, m_pSelectPlay, selectflow::kChangeModeButton,
                toucheventselector(LMSelectPlayCompetitive::onChangeModeTouch));
    }
  }
  // Without the panel the sub panel pointers keep their earlier values, null on a first call, and
  // the segment view is not bound. Later code therefore tests the pointers before use.
  if (!m_pSelectPlay) {
    LogNullMember("m_pSelectPlay");
    return;
  }
  m_pPnlSelectSession = RankedPart(m_pSelectPlay, "Pnl_SelectSession");
  m_pPnlSelectRoom = RankedPart(m_pSelectPlay, "Pnl_SelectRoom");
  m_pPnlContinue = RankedPart(m_pSelectPlay, "Pnl_Continue");
  m_pPnlSegment = RankedPart(m_pSelectPlay, "Pnl_Segment");
  m_pSegmentView->bind(m_pSelectPlay, this);
}

void LMSelectPlayCompetitive::registerEvents() {
  subscribeEvent(LM_EV_UIE_SWITCH_TO_ROOM, this, &LMSelectPlayCompetitive::onSwitchToSelectPlayRoom);
  // The panel also hears this event when it sends it itself from handleAnimationEnd; m_bSwitching
  // tells the two cases apart.
  subscribeEvent(LM_EV_UIE_SWITCH_TO_MODE, this, &LMSelectPlayCompetitive::onSwitchToSelectPlayMode);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &LMSelectPlayCompetitive::onSwitchToSelectPlaySession);
  subscribeEvent(LM_EV_LGE_RSP_UI_END_FIGHT, this, &LMSelectPlayCompetitive::onRspEndFight);
  subscribeEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, this, &LMSelectPlayCompetitive::onShow);
  subscribeEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, this, &LMSelectPlayCompetitive::onRspFetchFightDetail);
  subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &LMSelectPlayCompetitive::onOnlineNumberRsp);
  subscribeEvent(LM_EV_LGE_RSP_UI_ENROLL_FIGHT, this, &LMSelectPlayCompetitive::onEnrollFightRsp);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &LMSelectPlayCompetitive::onOutMainModuleDisplay);
}

void LMSelectPlayCompetitive::onEnter() {
  CRecipient::onEnter();
  // The detail is requested whether or not the panel is open, but onRspFetchFightDetail acts on
  // the answer only while the shown flag is set.
  RankedSend(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL);
  if (selectflow::Outer()->m_bIsCompetivitePanelOnShown) {
    // The lobby comes back to the open ranked panel.
    selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kHookSwitch);
    RankedSendFlag(LM_EV_UI_OUTERRANK_POSITION_CHANGED, false);
    // The view is chosen at once from the fight data already held; the answer to the request above
    // may switch it afterwards.
    if (RankedData()->m_stFightInfor.bInStyle)
      onSwitchToContinueCompetitive();
    else
      onSwitchToSelectPlayCompetitive();
  } else {
    selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kHookLeave);
    RankedSendFlag(LM_EV_UI_OUTERRANK_POSITION_CHANGED, true);
  }
}

void LMSelectPlayCompetitive::onExit() {
  // When the lobby leaves in the middle of the appearing timeline, the timeline is put on its last
  // frame, so the layout is not left half way in.
  if (m_bAppearing) {
    m_bAppearing = false;
    selectflow::StopAtLastFrame(kLayout, kAppear);
  }
  // This resets the number only and hides no widget. The reset matters because showSubPanel opens
  // the sessions or the continue view from kSubNone, while other starting points can leave the
  // widgets untouched.
  showSubPanel(kSubNone);
  CRecipient::onExit();
}

int LMSelectPlayCompetitive::onShow(int, LMFramework::LMEventParam*) {
  selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, selectflow::kHookSwitch);
  RankedSend(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientOuterCompetitive::onShow step 01");
  // Read before the segment view draws and checked again below. A series that was running here but
  // no longer is at the second test opens neither view, and the choice is left to the fight
  // detail.
  const bool running = RankedData()->m_stFightInfor.bInStyle;
  if (m_pSelectPlay) m_pSelectPlay->setVisible(true);
  // Set before the timeline starts, because handleAnimationEnd clears it; set afterwards, it could
  // stay on if the end had already been handled.
  m_bAppearing = true;
  const bool appearing = selectflow::PlayTimeline(m_pProvider, kLayout, kAppear);
  LMOuterGameData* outer = selectflow::Outer();
  outer->m_nCurSelectPlayModeIndex = 1;
  // From here on fight details are accepted; onRspFetchFightDetail drops those that come while
  // this flag is off.
  outer->m_bIsCompetivitePanelOnShown = true;
  // Clears whatever number the last visit left. Starting from kSubRooms, for example, a change to
  // kSubSessions would move the number but leave the rooms on screen.
  m_nSubPanel = kSubNone;
  FightSegmentDisplay();
  if (!running)
    onSwitchToSelectPlayCompetitive();
  else if (RankedData()->m_stFightInfor.bInStyle)
    onSwitchToContinueCompetitive();
  LMCompetitiveData* ranked = RankedData();
  // A new season is announced once. With rewards sendSeasonCarryOver passes them on; without any,
  // the two plain events go out instead. Clearing the flag then keeps the next opening and the
  // next fight detail from announcing it again.
  if (ranked->m_bNewFightSeason) {
    if (!ranked->m_vecFightSeasonReward.empty()) {
      sendSeasonCarryOver();
    } else {
      RankedSend(LM_EV_LTU_FIGHT_SEASON_INHERITANCE);
      RankedSend(LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER);
    }
    ranked->m_bNewFightSeason = false;
  }
  // Without the timeline its end would never come: the panel has appeared at once.
  if (!appearing) handleAnimationEnd(kAppear, kAppear);
  return 0;
}

// Copies the rewards into the fixed arrays of the event parameter, then sends the reward effect
// before the inheritance event. Neither caller passes an empty list, and both clear
// m_bNewFightSeason afterwards.
void LMSelectPlayCompetitive::sendSeasonCarryOver() {
  const std::vector<std::array<int32_t, 4>>& rewards = RankedData()->m_vecFightSeasonReward;
  LMFramework::LMEventParamGetReward param;
  // The parameter's arrays hold kMaxItems entries, so further rewards are cut off and logged;
  // writing them would run past the arrays.
  const size_t count = std::min(rewards.size(), static_cast<size_t>(LMFramework::LMEventParamGetReward::kMaxItems));
  if (rewards.size() > count)
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive::sendSeasonCarryOver %d rewards, %d shown",
           static_cast<int>(rewards.size()), static_cast<int>(count));
  param.nItemCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    // A reward entry: (kind, item, value, count).
    const int32_t item = rewards[i][1];
    param.nItemNum[i] = rewards[i][3];
    param.nItemID[i] = item;
    // An item without a configuration record keeps its number and id in the event and just lacks a
    // name, so the count still matches the filled entries.
    if (ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(item)))
      param.strItemName[i] = info->m_sName;
    else
      LM_LOG(NOVA::LOG_ERROR, "GAME", "CBehaviorOuterDownloadGift::onPrizeDownloadRsp:error,item not found");
  }
  RankedSend(LM_EV_LTU_REWARD_EFFECT_FIGHT_SEASON, &param);
  RankedSend(LM_EV_LTU_FIGHT_SEASON_INHERITANCE);
}

// Only sends the request: no fight data and no view changes here, so callers switch the view
// themselves where they need it. A refusal comes back later through onRspEndFight.
void LMSelectPlayCompetitive::endFight(int nReason) {
  NLogic::CBehaviorCompetitive* ranked = nullptr;
  if (fetchLogicBehavior(&ranked))
    ranked->onReqEndFight(0, nReason);
  else
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive: no ranked behaviour to end the fight (%d)", nReason);
}

// Chooses the view from the server's answer. The tests run in order: no running series, out of
// hearts or time, star reached, and finally a series that goes on. The first two endings ask the
// server to end the series and show the start view without waiting for its answer.
int LMSelectPlayCompetitive::onRspFetchFightDetail(int, LMFramework::LMEventParam* pParam) {
  // The cast gives null for a null pointer as well as for a parameter of another type, so the
  // single test below covers both.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s pParam == NULL", "NDisplay::LMSelectPlayCompetitive::onRspFetchFightDetail");
    return 0;
  }
  LMOuterGameData* outer = selectflow::Outer();
  if (!outer->m_bIsCompetivitePanelOnShown) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "OUTER_GAME_DATA_PTR->m_bIsCompetivitePanelOnShown == FALSE");
    return 0;
  }
  LMCompetitiveData* ranked = RankedData();
  // A failed answer leaves the current view alone, yet the season check further down still runs.
  if (param->nResult == 0) {
    FightSegmentDisplay();
    const FightInfo_Competitive& fight = ranked->m_stFightInfor;
    // A threshold of 0 counts as none, hence the test for more than 0 below. With a threshold of
    // 100 a score of 120 ends the series with kEndStarReached; with a threshold of 0 a score of 0
    // does not.
    const int32_t starScore = ranked->m_stFightDuanInfo.iFightScore2AddStar;
    if (!param->bParam1) {
      onSwitchToSelectPlayCompetitive();
    } else if (fight.iCurHeart < 1 || fight.iRoundEndLeftTime < 1) {
      endFight(kEndOutOfHearts);
      onSwitchToSelectPlayCompetitive();
    } else if (starScore > 0 && fight.iCurScore >= starScore) {
      endFight(kEndStarReached);
      onSwitchToSelectPlayCompetitive();
    } else {
      LM_LOG(NOVA::LOG_INFO, "GAME", "%s m_nCurShownSelectPlayPanel = %d",
             "NDisplay::LMSelectPlayCompetitive::onRspFetchFightDetail", outer->m_nCurShownSelectPlayPanel);
      // When the continue view is already up, its hearts, score and room name are refreshed in
      // place and the button bindings stay. The quick-select event goes out on both paths, since
      // onSwitchToContinueCompetitive sends it as well.
      if (outer->m_nCurShownSelectPlayPanel == selectflow::kPanelRankedContinue) {
        refreshHeart();
        refreshContinueScore();
        refreshRoomName();
        RankedSend(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE);
      } else {
        onSwitchToContinueCompetitive();
      }
    }
  }
  // Catches a season whose rewards arrive while the panel is open. If the list is empty the flag
  // stays set, so a later detail or the next onShow can still announce the season.
  if (!ranked->m_vecFightSeasonReward.empty() && ranked->m_bNewFightSeason) {
    sendSeasonCarryOver();
    ranked->m_bNewFightSeason = false;
  }
  return 0;
}

// Shows a text that asks for no decision, so no button callbacks are set. If the provider, its
// body or the dialog is missing, the text ends up in the log instead.
void LMSelectPlayCompetitive::showTipsDialog(const std::string& text) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kRankedTipsBody) : nullptr;
  cocos2d::ui::LMTipsDialog* dialog = dialogs && body ? dialogs->createTipsDialog(body, 0, kRankedTipsLayout) : nullptr;
  if (!dialog) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive: no tips dialog for \"%s\"", text.c_str());
    return;
  }
  // The names must match the controls in the layout file, because the dialog is given its buttons
  // and labels by name here.
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(text, "", false);
  dialog->show();
}

int LMSelectPlayCompetitive::onRspEndFight(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[LMSelectPlayCompetitive::onRspEndFight]: enter!");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A result of 0 means the end was accepted and needs no dialog; the view was already switched by
  // the caller or follows from a later event.
  if (!param || param->nResult == 0) return 0;
  // The ranked final display answers a failed end with its own dialog: one dialog is enough.
  if (m_pProvider && m_pProvider->getRecipientByName(kRankedFinalDisplay)) return 0;
  // Result 16231 gets text 134, any other failure text 83.
  const unsigned text = param->nResult == kErrorRoundOver ? kStrRoundOver : kStrEndFailed;
  showTipsDialog(selectflow::Outer()->getStringByID(text));
  return 0;
}

int LMSelectPlayCompetitive::onEnrollFightRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->nResult == 0) return 0;
  // The loading cover is taken down before the dialog is built, so that a failed enrolment does
  // not leave the player waiting for a room.
  RankedSend(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING);
  // The result code is put into the configured text, and the finished text is then cut to at most
  // 127 bytes.
  std::string text = StringUtil::formatText(selectflow::Outer()->getStringByID(kStrEnrollFailed), {param->nResult});
  // The text buffer's bytes, its end included: whole characters only.
  StringUtil::cutUtf8StringWithSuffix(text, kEnrollTextBytes - 1, "");
  showTipsDialog(text);
  return 0;
}

// Reduces both objects to their names, so onShow and onChangeModeTouch can run the same steps with
// plain names when a timeline could not be played.
void LMSelectPlayCompetitive::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  handleAnimationEnd(selectflow::NameOf(pSender), selectflow::NameOf(pData));
}

// Leaving comes in two steps. The marker inside the disappearing timeline starts the lobby's
// timeline and the switch to the modes; the timeline's own end then hides the panel. Pairs of
// names other than the three below are ignored.
void LMSelectPlayCompetitive::handleAnimationEnd(const std::string& first, const std::string& second) {
  if (first == kDisappearMarker && second == kDisappear) {
    selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, selectflow::kHookLeave);
    // Must be set before the event is sent. The panel receives that event too, and without the
    // flag onSwitchToSelectPlayMode would hide it while its disappearing timeline still runs.
    m_bSwitching = true;
    RankedSend(LM_EV_UIE_SWITCH_TO_MODE);
  } else if (first == kDisappear && second == kDisappear) {
    m_bSwitching = false;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, panel false", "NDisplay::LMSelectPlayCompetitive::onAnimationFinish");
    if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
  } else if (first == kAppear && second == kAppear) {
    m_bAppearing = false;
    const FightInfo_Competitive& fight = RankedData()->m_stFightInfor;
    // A series whose hearts ran out is ended only once the panel has fully appeared; the current
    // view stays until a later event changes it.
    if (fight.bInStyle && fight.iCurHeart == 0) endFight(kEndOutOfHearts);
    LMFramework::LMEventParamBase empty;
    RankedSend(LM_EV_UI_SHOW_COMPETITIVE_SELECT_ROOM, &empty);
  }
}

void LMSelectPlayCompetitive::onChangeModeTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Only the sub view number is reset. The widgets remain visible so they can move out with the
  // timeline.
  showSubPanel(kSubNone);
  const bool leaving = selectflow::PlayTimeline(m_pProvider, kLayout, kDisappear);
  selectflow::Outer()->m_nCurSelectPlayType = -1;
  if (!leaving) {
    // Without the timeline nothing would come back: its marker and end come at once.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive::onChangeModeTouch no timeline %s", kDisappear);
    // Both steps are needed in this order: the marker sets m_bSwitching and the end clears it.
    // With the first alone, later switch events would no longer hide the panel.
    handleAnimationEnd(kDisappearMarker, kDisappear);
    handleAnimationEnd(kDisappear, kDisappear);
  }
}

// Shared by the three switch handlers. While the panel is moving out by itself the hiding is left
// to the end of its timeline; a switch that comes from elsewhere hides it at once.
void LMSelectPlayCompetitive::hideUnlessSwitching(const char* szLog) {
  if (m_bSwitching) return;
  if (szLog) LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", szLog);
  if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
}

int LMSelectPlayCompetitive::onSwitchToSelectPlayMode(int, LMFramework::LMEventParam*) {
  hideUnlessSwitching("LMSelectPlayRoom::onSwitchToSelectPlayMode");
  LMOuterGameData* outer = selectflow::Outer();
  outer->m_nCurShownSelectPlayPanel = selectflow::kPanelModes;
  // Cleared even while the panel is still moving out, so a fight detail that arrives late cannot
  // reopen a ranked view over the modes.
  outer->m_bIsCompetivitePanelOnShown = false;
  return 0;
}

int LMSelectPlayCompetitive::onSwitchToSelectPlayRoom(int, LMFramework::LMEventParam*) {
  // Only the widget is hidden; unlike the mode and session handlers, this one leaves the shown
  // panel number and the shown flag as they are.
  hideUnlessSwitching(nullptr);
  return 0;
}

int LMSelectPlayCompetitive::onSwitchToSelectPlaySession(int, LMFramework::LMEventParam* pParam) {
  hideUnlessSwitching("LMSelectPlayRoom::onSwitchToSelectPlaySession");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  LMOuterGameData* outer = selectflow::Outer();
  outer->m_nCurShownSelectPlayPanel = selectflow::kPanelSessions;
  // The flag stays on only for a parameter whose nParam1 is 1. Any other value, a null parameter
  // or one of another type turns it off.
  outer->m_bIsCompetivitePanelOnShown = param && param->nParam1 == 1;
  return 0;
}

int LMSelectPlayCompetitive::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !selectflow::Outer()->m_bIsCompetivitePanelOnShown || !param->bParam1) return 0;
  // The lobby's appearing action is stopped first, so that it and the switch timeline, both of the
  // main layout, do not run against each other.
  if (auto* action = cocos2d::extension::ActionManager::shareManager()->getActionByName(selectflow::kMainLayout,
                                                                                        selectflow::kHookAppear))
    action->stop();
  selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, selectflow::kHookSwitch);
  return 0;
}

// Four changes move widgets: none to sessions, sessions to rooms, none to continue, and continue
// to sessions. Any other change stores the new number and nothing else, so the number alone does
// not tell which panel is visible.
void LMSelectPlayCompetitive::showSubPanel(int nSubPanel) {
  const int from = m_nSubPanel;
  m_nSubPanel = nSubPanel;
  // A handled change sets exactly one of these, so the calls at the end show one panel and hide
  // the other two.
  bool sessions = false;
  bool rooms = false;
  bool running = false;
  if (from == kSubNone && nSubPanel == kSubSessions) {
    sessions = true;
    selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kRankLeave);
  } else if (from == kSubSessions && nSubPanel == kSubRooms) {
    rooms = true;
    selectflow::PlayTimeline(m_pProvider, kLayout, kRoomListIn);
  } else if (from == kSubNone && nSubPanel == kSubContinue) {
    running = true;
    selectflow::PlayTimeline(m_pProvider, kLayout, kContinueIn);
    selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kRankLeave);
  } else if (from == kSubContinue && nSubPanel == kSubSessions) {
    sessions = true;
    selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kRankLeave);
  } else {
    return;  // every other change leaves the widgets as they are
  }
  ShowRankedPart(m_pPnlSelectSession, sessions, "m_pPnlSelectSession");
  ShowRankedPart(m_pPnlSelectRoom, rooms, "m_pPnlSelectRoom");
  ShowRankedPart(m_pPnlContinue, running, "m_pPnlContinue");
}

void LMSelectPlayCompetitive::FightSegmentDisplay() { m_pSegmentView->display(); }

}  // namespace NDisplay
