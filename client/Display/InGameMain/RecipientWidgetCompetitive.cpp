/*
 * Keeps a ranked table's side widget in step with the records behind ranked(): event handlers
 * carry little data of their own and mostly make the labels and the score bar read those records
 * again. Two bars overlap, one for the run's stored score and one that walks ahead by this game's
 * gain; the end of that walk may raise the star notice. Entering the next fight is a chain of
 * request, loading sprite, reply, heart flight and start event, and the failure branches in the
 * flight still reach the start event. setProvider must have found or built the widget tree before
 * there is anything to show, so onEnter tries it again. Timers and animations hold callbacks into
 * this object, which is why both onExit and the destructor stop them.
 */
#include "Display/InGameMain/RecipientWidgetCompetitive.h"

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/AnimationLoadingBar.h"
#include "Display/Functional/DropHeartAnim.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// The star effect is loaded from this folder first; the fallback folder is tried when that gives
// no sprite or a sprite without a CCB node.
constexpr const char* kStarEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kStarFallbackFolder = "image/CCB/main_ccb/";
constexpr const char* kEntryDialogLayout = "image/UI/Tips_1/Tips_4.json";

// Returns a reference into the ranked record, not a copy, so a caller that keeps it sees later
// changes to the record.
const FightInfo_Competitive& fightInfo() { return ranked()->m_stFightInfor; }

void sendBare(int nEventID) { CEventManager::GetInstancePtr()->SendEvent(nEventID, nullptr); }

// The cast lets callers pass the result of a lookup directly: null or a widget that is not a
// Layout is skipped.
void doLayout(Widget* pWidget) {
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pWidget)) layout->doLayout();
}

// Shows or hides a member widget; a missing one logs "null ptr! name=<member>".
void showMember(Widget* pWidget, bool bShow, const char* szMember) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, szMember);
    return;
  }
  pWidget->setVisible(bShow);
}

// The game number of the run: a run before its first finished game shows game 1.
std::string roundNumber(int nFinished) { return StringUtil::intToString(nFinished == 0 ? 1 : nFinished); }

}  // namespace

CRecipientWidgetCompetitive::CRecipientWidgetCompetitive() = default;

// Timers go first, then the bar animation is stopped before its release, because it was started
// with callbacks to this object. Both animation objects come from new, so this widget holds one
// reference to each and gives it back here.
CRecipientWidgetCompetitive::~CRecipientWidgetCompetitive() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pGoingBarAnim) {
    m_pGoingBarAnim->stopAnim(false);
    m_pGoingBarAnim->release();
  }
  if (m_pDropHeartAnim) m_pDropHeartAnim->release();
}

Widget* CRecipientWidgetCompetitive::part(const char* szName) const { return FindNamedWidget(m_pCompWidget, szName); }

// Can be called again: a root already in the body is reused, and a new one is loaded from the
// layout file only when the body has none, so the panel is not added twice. Without a body or a
// loaded layout m_pCompWidget ends up null, which is the sign for onEnter to retry.
void CRecipientWidgetCompetitive::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  cocos2d::ui::Layout* body = pProvider ? pProvider->getBody(1) : nullptr;
  Widget* root = FindNamedWidget(body, kRootName);
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr;
    if (root) body->addChild(root);
  }
  m_pCompWidget = root;
  if (!root) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pCompWidget");
    return;
  }
  addFullScreenWidget(root);
  root->setVisible(true);
  m_pPanelTotal = part("Pnl_TotalCompetitive");
  m_pGotScoreBar = part("Pnl_GotScoreBar");
}

// Several events share a handler, as the handlers ignore the event number. The three point events
// all lead to onPointUp, which reads the gain from the record, so it does not matter which of them
// came or in what order.
void CRecipientWidgetCompetitive::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientWidgetCompetitive::onRefresh);
  subscribeEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, this, &CRecipientWidgetCompetitive::onStartGame);
  subscribeEvent(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, this, &CRecipientWidgetCompetitive::onMarqueeShowOrHide);
  subscribeEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, this, &CRecipientWidgetCompetitive::onRspFetchFightDetail);
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientWidgetCompetitive::onRefresh);
  subscribeEvent(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP, this, &CRecipientWidgetCompetitive::onPointUp);
  subscribeEvent(LM_EV_UI_FIGHT_DUAN_RESULT_REQ_NEXT_ROUND, this, &CRecipientWidgetCompetitive::onReqNextRound);
  subscribeEvent(LM_EV_LGE_RSP_UI_ENROLL_FIGHT, this, &CRecipientWidgetCompetitive::onRspEnrollFight);
  subscribeEvent(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT, this, &CRecipientWidgetCompetitive::onPointUp);
  subscribeEvent(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, this, &CRecipientWidgetCompetitive::onPointUp);
}

void CRecipientWidgetCompetitive::onEnter() {
  // The table's layout is there by the table's entry at the latest.
  if (!m_pCompWidget) setProvider(m_pProvider);
  // The base entry runs once the widget tree has been looked for, and the labels and bar are
  // filled after it.
  CRecipient::onEnter();
  tablewidgets::ShowNamed(part("Pnl_UpStarTips"), false, "Pnl_UpStarTips");
  showMember(m_pCompWidget, true, "m_pCompWidget");
  tablewidgets::ShowNamed(part("Pnl_HeardDrop"), false, "Pnl_HeardDrop");
  updateLabels();
  // Entry shows the run's stored score with no gain. This call also rebuilds the milestone points
  // when the tier or star differs from the entry that onExit has reset.
  updateCompetitiveProgress(0);
}

void CRecipientWidgetCompetitive::onExit() {
  // Takes back the offset a marquee may have left, so the next entry starts with the panel at its
  // normal height.
  setPanelTopMargin(0.f);
  if (m_pDropHeartAnim) {
    // Hearts still flying would call back into this widget after it left the table.
    if (Widget* heartPanel = part("Pnl_Heart")) {
      cocos2d::CCArray* hearts = heartPanel->getChildren();
      for (unsigned i = 0; hearts && i < hearts->count(); ++i)
        static_cast<cocos2d::CCNode*>(hearts->objectAtIndex(i))->stopAllActions();
      heartPanel->setVisible(false);
    }
    // The release comes after the hearts' actions are stopped, and the pointer is cleared so that
    // neither the destructor nor the next flight releases it a second time.
    m_pDropHeartAnim->release();
    m_pDropHeartAnim = nullptr;
  }
  stopGoingBar();
  // The loading sprite may still be up if the player leaves while an entry request is open; this
  // also cancels its timeout.
  stopLoading();
  scheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onHideHeartDrop), this);
  showMember(m_pCompWidget, false, "m_pCompWidget");
  // The bar is built again for the tier of the next entry.
  m_stCurDuanCfg = FightDuanEntry();
  // The points go together with the tier entry above. They are a cache for that entry and must not
  // outlive it.
  m_mapProgressPoint.clear();
  CRecipient::onExit();
}

// Does nothing when no animation exists. The pointer is nulled after the release, so a later
// updateCompetitiveProgress makes a new object.
void CRecipientWidgetCompetitive::stopGoingBar() {
  if (!m_pGoingBarAnim) return;
  m_pGoingBarAnim->stopAnim(false);
  m_pGoingBarAnim->release();
  m_pGoingBarAnim = nullptr;
}

// ---- labels ---------------------------------------------------------------------------------------

void CRecipientWidgetCompetitive::showRoundNumber() {
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "Clab_Round_Number"),
                             roundNumber(fightInfo().iFinishGameCount));
}

void CRecipientWidgetCompetitive::updateLabels() {
  const FightInfo_Competitive& info = fightInfo();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[updateLabels]: finishCount = %d", info.iFinishGameCount);
  if (m_pPanelTotal) {
    showRoundNumber();
    tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "CLab_TotalComScore"),
                               StringUtil::intToString(info.iCurScore));
  }
  // The two rows are laid out after the texts are set, so that they are arranged with the new
  // label sizes.
  doLayout(part("Pnl_RoundInfo"));
  doLayout(part("Pnl_FightInfo"));
}

int CRecipientWidgetCompetitive::onRefresh(int, LMFramework::LMEventParam*) {
  updateLabels();
  updateCompetitiveProgress(0);
  return 0;
}

int CRecipientWidgetCompetitive::onStartGame(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onStartGame]: finishCount = %d", fightInfo().iFinishGameCount);
  // Arms the star notice again. The flag is cleared here and not in onExit, so the notice comes at
  // most once between two start events.
  m_bUpStarTipsShown = false;
  showRoundNumber();
  return 0;
}

int CRecipientWidgetCompetitive::onPointUp(int, LMFramework::LMEventParam*) {
  // The gain is this game's total so far, not a step since the last event. Repeated events
  // therefore do not add up: the bar is worked out afresh from the stored score plus this total.
  updateCompetitiveProgress(ranked()->m_nGameingScore);
  return 0;
}

int CRecipientWidgetCompetitive::onMarqueeShowOrHide(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !m_pPanelTotal) return 0;
  // The panel moves down by 23 units while the marquee shows and returns to 0 when it hides.
  setPanelTopMargin(param->bParam1 ? kMarqueeMargin : 0.f);
  return 0;
}

void CRecipientWidgetCompetitive::setPanelTopMargin(float fTop) {
  if (!m_pPanelTotal) return;
  auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
      m_pPanelTotal->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
  if (!relative) return;
  // The margin is edited as a copy, so the other three sides keep their values, and it has to be
  // written back. The parent is then laid out again, since it is the parent that places the panel
  // by this parameter.
  cocos2d::ui::Margin margin = relative->getMargin();
  margin.top = fTop;
  relative->setMargin(margin);
  m_pPanelTotal->setLayoutParameter(relative);
  doLayout(m_pCompWidget);
}

// ---- the score bar --------------------------------------------------------------------------------

void CRecipientWidgetCompetitive::updateCompetitiveProgress(int nGain) {
  LMCompetitiveData* data = ranked();
  const FightInfo_Competitive& info = data->m_stFightInfor;
  // With 100 needed, 70 stored and a gain of 20 the label says 10. With a gain of 50 the result is
  // -20 and the label shows 0.
  const int missing = data->m_iFightScore2AddStar - info.iCurScore - nGain;
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "CLab_LeftScoreUpStar"),
                             StringUtil::intToString(missing < 0 ? 0 : missing));
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelTotal, "CLab_GameComScore"), "+" + StringUtil::intToString(nGain));
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s iFightDuanID = %d, iFightStar = %d",
         "NDisplay::CRecipientWidgetCompetitive::updateCompetitiveProgress", data->m_iCurFightDuanID,
         data->m_iCurFightStar);
  // The points are rebuilt only when the tier or star has changed, as that removes and clones
  // widgets. It must happen before setLoadingScore and scoreToPercent below, which both read the
  // points.
  if (m_stCurDuanCfg.iFightDuanID != data->m_iCurFightDuanID || m_stCurDuanCfg.iFightStar != data->m_iCurFightStar) {
    m_stCurDuanCfg = data->findFightDuanEntry(data->m_iCurFightDuanID, data->m_iCurFightStar);
    buildProgressPoints();
  }
  doLayout(part("Pnl_FightInfo"));
  setLoadingScore(info.iCurScore);

  const int target = info.iCurScore + nGain;
  // Not const, because a small gain can round to the same percent as the stored score. If both
  // come out as 40, the target becomes 41; at 100 it stays, so the bar never gets past its end.
  int percentTarget = scoreToPercent(target);
  const int percentCur = scoreToPercent(info.iCurScore);
  // A positive gain always moves the bar.
  if (info.iCurScore < target && percentCur == percentTarget && percentTarget != 100) ++percentTarget;

  auto* going = dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(m_pGotScoreBar, "Ldb_Progress_going"));
  if (!going) return;
  const int shown = going->getPercent();
  // A walk needs a target above both the shown place and the stored score's place. It starts from
  // the higher of the two: with 45 shown, 40 stored and a target of 60 it runs from 45 to 60, so a
  // new event during a walk does not throw the bar back.
  if (shown < percentTarget && percentCur < percentTarget) {
    if (!m_pGoingBarAnim) m_pGoingBarAnim = new LMAnimationLoadingBarEx();
    m_pGoingBarAnim->startWithWalk(going, shown > percentCur ? shown : percentCur, percentTarget, 0, 0, this,
                                   callfunc_selector(CRecipientWidgetCompetitive::onGoingBarFinished),
                                   loadingbarwalk_selector(CRecipientWidgetCompetitive::onGoingBarStep));
    return;
  }
  // No walk is needed when there is no gain or the bar is already there or beyond, as after a new
  // tier. The running walk is stopped first so it cannot overwrite the percent set here, and the
  // spark is placed by hand since no step callback does it.
  if (m_pGoingBarAnim) m_pGoingBarAnim->stopAnim(false);
  going->setPercent(percentTarget);
  onGoingBarStep(percentTarget);
}

void CRecipientWidgetCompetitive::onGoingBarStep(int nPercent) {
  Widget* spark = FindNamedWidget(m_pGotScoreBar, "Img_ProgressSpark");
  if (!spark) return;
  // Near either end the spark is hidden. At 50 percent it stands at 50 * 387 / 100 - 8 = 185.5.
  const bool visible = nPercent >= 3 && nPercent <= 97;
  spark->setVisible(visible);
  if (visible) spark->setPosition(cocos2d::CCPoint(nPercent * kSparkTrack / 100.f - 8.f, 7.f));
}

int CRecipientWidgetCompetitive::scoreToPercent(int nScore) {
  // Without the points' panel every score counts as 0 percent; otherwise the milestone points
  // decide, so the scale need not be even along the bar.
  if (!FindNamedWidget(m_pGotScoreBar, "Pnl_Progress")) return 0;
  return ProgressPercentOf(m_mapProgressPoint, nScore);
}

// Sets the bar of the stored score, without this game's gain, and lights the points it has
// reached. A point at exactly the bar's percent counts as reached.
void CRecipientWidgetCompetitive::setLoadingScore(int nScore) {
  const int percent = scoreToPercent(nScore);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s nScore = %d, nPercent = %d",
         "NDisplay::CRecipientWidgetCompetitive::setLoadingScore", nScore, percent);
  if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(m_pGotScoreBar, "Ldb_Progress")))
    bar->setPercent(percent);
  Widget* panel = FindNamedWidget(m_pGotScoreBar, "Pnl_Progress");
  if (!panel) return;
  for (auto& [index, point] : m_mapProgressPoint) {
    // The map key doubles as the widget tag given in buildProgressPoints; the two must stay the
    // same or the wrong point lights up.
    auto* pointWidget = dynamic_cast<Widget*>(panel->getChildByTag(index));
    Widget* spark = FindNamedWidget(pointWidget, "Img_Spark");
    if (percent < point.nPercent) {
      if (spark) spark->setVisible(false);
      continue;
    }
    if (spark) spark->setVisible(true);
    point.bPlayed = true;
  }
}

void CRecipientWidgetCompetitive::buildProgressPoints() {
  Widget* panel = FindWidgetOrLog(m_pGotScoreBar, "Pnl_Progress");
  if (!panel) return;
  // Clears the clones of the previous tier. The two templates are looked up afterwards, so they
  // have to sit outside this panel in the layout.
  panel->removeAllChildren();
  Widget* ordinary = FindNamedWidget(m_pGotScoreBar, "Img_FightPoint");
  Widget* current = FindNamedWidget(m_pGotScoreBar, "Img_FightScore");
  if (!ordinary) LogNullMember("pImgFightPoint");
  if (!current) LogNullMember("pImgFightScore");
  // The templates and their sparks are hidden before cloning. A clone is made visible again on its
  // own, while its spark waits for setLoadingScore.
  for (Widget* tpl : {ordinary, current}) {
    if (!tpl) continue;
    tpl->setVisible(false);
    if (Widget* spark = FindNamedWidget(tpl, "Img_Spark")) spark->setVisible(false);
  }
  m_mapProgressPoint.clear();
  const std::vector<TPlacedPoint> placed =
      PlaceProgressPoints(m_stCurDuanCfg, kCurrentX, kBeyondX, 0.85f * panel->getSize().width);
  for (size_t i = 0; i < placed.size(); ++i) {
    const int index = static_cast<int>(i);
    // The point is stored before the template is checked, so scores still map to percents when a
    // template is missing and no widget can be drawn.
    m_mapProgressPoint[index] = placed[i].point;
    const bool isCurrent = placed[i].point.nKind == TProgressPoint::kTarget;
    Widget* tpl = isCurrent ? current : ordinary;
    if (!tpl) continue;
    Widget* pointWidget = tpl->clone();
    pointWidget->setTag(index);
    pointWidget->setVisible(true);
    pointWidget->setPosition(cocos2d::CCPoint(placed[i].fX, 0.f));
    panel->addChild(pointWidget);
  }
}

// ---- the up-a-star notice -------------------------------------------------------------------------

void CRecipientWidgetCompetitive::onGoingBarFinished() {
  LMCompetitiveData* data = ranked();
  const int total = data->m_stFightInfor.iCurScore + data->m_nGameingScore;
  const int need = data->m_iFightScore2AddStar;
  // A need below 1 means there is no star to reach. With 80 stored, 30 from this game and 100
  // needed, 110 passes and the notice shows; the flag then holds it back for later walks of the
  // same game.
  if (m_bUpStarTipsShown || total < need || need < 1) return;
  m_bUpStarTipsShown = true;
  Widget* tips = part("Pnl_UpStarTips");
  showMember(tips, true, "pPnlUpStarTips");
  if (Widget* hook = FindNamedWidget(tips, "Img_ccbNode")) {
    // Removes an effect left from an earlier notice, so that two never play on the same hook.
    hook->removeNodeByTag(kUpStarEffectTag);
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kStarEffectFolder) + kUpStarEffect + ".ccbi").c_str());
    if (!sprite || !sprite->getCCBNode())
      sprite = CCSpriteCCB::createByCcbi((std::string(kStarFallbackFolder) + kUpStarEffect + ".ccbi").c_str());
    if (sprite) {
      hook->addNode(sprite, 0, kUpStarEffectTag);
      sprite->setPosition(cocos2d::CCPoint(160.f, -30.f));
      sprite->runAnimation("Default Timeline", true, false, true);
    }
  }
  tablewidgets::SetLabelText(FindNamedWidget(tips, "CLab_TipsTxt"), outer()->getStringByID(kStrUpStar));
  // The end of this animation comes back through onAnimationFinish, which hides the notice and
  // removes the effect.
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(kUpStarAnim));
}

void CRecipientWidgetCompetitive::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* group = dynamic_cast<cocos2d::CCString*>(pData);
  // Both strings must carry the notice's name; animations of other widgets, or objects that are
  // not strings, are ignored.
  if (!name || !group || std::string(name->getCString()) != kUpStarAnim ||
      std::string(group->getCString()) != kUpStarAnim)
    return;
  Widget* tips = part("Pnl_UpStarTips");
  showMember(tips, false, "pPnlUpStarTips");
  if (Widget* hook = FindNamedWidget(tips, "Img_ccbNode")) hook->removeNodeByTag(kUpStarEffectTag);
}

// ---- the run: its end, the next fight, the hearts -------------------------------------------------

int CRecipientWidgetCompetitive::onRspFetchFightDetail(int, LMFramework::LMEventParam* pParam) {
  // Labels and bar are refreshed even for a failed reply. The decision about the run's end below
  // needs a good result and no game in play, so a running game is not cut off.
  updateLabels();
  updateCompetitiveProgress(ranked()->m_nGameingScore);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->nResult != 0 || round()->getIsPlaying()) return 0;
  LMCompetitiveData* data = ranked();
  const FightInfo_Competitive& info = data->m_stFightInfor;
  if (info.bInStyle) {
    LM_LOG(NOVA::LOG_EVENT, "GAME",
           "%s, iCurHeart = %d, iRoundEndLeftTime = %d, iFightScore2AddStar = %d, iCurScore = %d",
           "NDisplay::CRecipientWidgetCompetitive::onRspFetchFightDetail", info.iCurHeart, info.iRoundEndLeftTime,
           data->m_iFightScore2AddStar, info.iCurScore);
    NLogic::ICompetitiveRequests* requests = nullptr;
    if (!fetchLogicBehavior(&requests)) return 0;
    // The run ends at 0 seconds left or when the score reaches the star: 100 of 100 is enough. A
    // star score of 0 or less means no goal and does not end the run.
    const bool timeUp = info.iRoundEndLeftTime <= 0;
    const bool starReached = data->m_iFightScore2AddStar > 0 && info.iCurScore >= data->m_iFightScore2AddStar;
    if (timeUp || starReached) requests->onReqEndFight(1, 0);
    return 0;
  }
  // The run is no longer active, so the ranked screen is asked for. If the player is still outside
  // the lobby scene, the leave events go out before the scene is replaced.
  sendBare(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  if (scenes && scenes->getCurrentSceneName() != LMSceneManager::kOuterMainScene) {
    sendBare(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
    sendBare(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM);
    leaveToLobby();
  }
  return 0;
}

void CRecipientWidgetCompetitive::leaveToLobby() {
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr())
    scenes->replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_DEFAULT, 1.0f);
  // The table's UI state is reset even if there is no scene manager to change the scene.
  inGame()->m_stUIData.Reset();
}

int CRecipientWidgetCompetitive::onReqNextRound(int, LMFramework::LMEventParam*) {
  NLogic::IRankedFightEnrol* requests = nullptr;
  if (fetchLogicBehavior(&requests)) requests->onReqEnrollFight(static_cast<uint32_t>(inGame()->getSceneID()), 1);
  // The sprite starts whether or not the request could be sent; without a reply the timeout takes
  // it down after 10 seconds.
  startLoading(kLoadingSeconds);
  return 0;
}

void CRecipientWidgetCompetitive::startLoading(float fSeconds) {
  if (m_pProvider) LoadingSprite::getInstance()->startOnWidget(m_pProvider->getWidget(), 0);
  // Dropping the old timer first gives a second call its full time. The repeat count of 0 with a
  // delay of fSeconds makes the timer fire once.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onLoadingTimeout), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onLoadingTimeout), this, fSeconds, 0,
                                fSeconds, false);
}

void CRecipientWidgetCompetitive::onLoadingTimeout(float) { stopLoading(); }

void CRecipientWidgetCompetitive::stopLoading() {
  // Called by the reply, the timeout and onExit alike, so it has to work when the timer or the
  // sprite is already gone.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onLoadingTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

int CRecipientWidgetCompetitive::onRspEnrollFight(int, LMFramework::LMEventParam* pParam) {
  // Comes before the reply is judged, so the loading sprite is gone in the success and the failure
  // case.
  stopLoading();
  sendBare(LM_EV_UIE_CLEAR_TABLE);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A reply without parameters, or for a scene other than the current one, counts as a failed
  // entry just like an error result.
  if (param && param->nResult == 0 && param->nParam3 == inGame()->getSceneID() && param->nParam1 == 1) {
    // The second number is the low 32 bits of the 64-bit parameter: 0x100000005 gives 5.
    showDropHeartAnim(param->nParam2, static_cast<int32_t>(param->n64Param1 & 0xffffffff));
    return 0;
  }
  cocos2d::ui::LMTipsDialog* dialog =
      m_pProvider ? tablewidgets::CreateTableTipsDialog(m_pProvider->getWidget(), 1, kEntryDialogLayout) : nullptr;
  if (!dialog) return 0;
  dialog->setTipsText(outer()->getStringByID(kStrEntryFailed), false);
  // Both buttons share one callback, so closing the dialog leaves the table just as confirming
  // does. The id set below is what the callback checks.
  dialog->addButtonCallback("Btn_queding_tips", this, dialogcallback(CRecipientWidgetCompetitive::onTipsDialogButton));
  dialog->addButtonCallback("Btn_guanbi_tips", this, dialogcallback(CRecipientWidgetCompetitive::onTipsDialogButton));
  dialog->setDialogId(kEntryFailedDialog);
  dialog->show();
  return 0;
}

void CRecipientWidgetCompetitive::onTipsDialogButton(int nDialogId, cocos2d::ui::LMDialogBase*) {
  if (nDialogId != kEntryFailedDialog) return;
  sendBare(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  leaveToLobby();
}

void CRecipientWidgetCompetitive::showDropHeartAnim(int nLeft, int nCost) {
  LM_LOG(NOVA::LOG_ERROR, "GAME", "%s nLeftNum = %d, nCostNum = %d",
         "NDisplay::CRecipientWidgetCompetitive::showDropHeartAnim", nLeft, nCost);
  // The number of hearts to fly: 5 for nCost and 3 for nLeft give 2. Below 1 there is nothing to
  // animate, and refreshHearts starts the game directly.
  const int drops = nCost - nLeft;
  if (drops < 1) {
    refreshHearts();
    return;
  }
  LMFramework::LMEventParamBase reset;
  reset.nParam1 = nLeft;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RESET_BOTTOM_BAR_COMPETITIVE, &reset);
  // Every widget of the flight is looked for before anything shows: hearts that cannot fly land
  // at once, or the next game would never be started.
  Widget* heartPanel = part("Pnl_Heart");
  if (!heartPanel) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: not found Panel_Power_action");
    refreshHearts();
    return;
  }
  Widget* drop = part("Pnl_HeardDrop");
  Widget* startHeart = FindNamedWidget(drop, "Img_heart01");
  if (!startHeart) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: not found Panel_tiliTop_main");
    refreshHearts();
    return;
  }
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  Widget* area = FindNamedWidget(FindNamedWidget(body, "Panel_BottomBar_Competitive"), "Pnl_HeartArea");
  if (!area) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: pSelectRoom NULL");
    refreshHearts();
    return;
  }
  drop->setVisible(true);
  // The label starts at the count before the drop: with m_nPower at 3 and 2 hearts to fly it reads
  // +5, and refreshHearts brings it to +3 when they land.
  tablewidgets::SetLabelText(part("Lab_HaveHeartNum"), "+" + StringUtil::intToString(ranked()->m_nPower + drops));
  // Start and end lie in different parts of the tree, so both go through world coordinates into
  // the space of heartPanel, the parent of the flying hearts.
  const cocos2d::CCPoint start = heartPanel->convertToNodeSpace(startHeart->getPositionInWorld());
  // The top centre of the bottom bar's hearts.
  const cocos2d::CCSize size = area->getSize();
  const cocos2d::CCPoint end =
      heartPanel->convertToNodeSpace(area->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height)));
  heartPanel->setVisible(true);
  // The layer takes touches during the flight; refreshHearts turns that off again.
  heartPanel->setTouchEnabled(true);
  if (m_pDropHeartAnim) m_pDropHeartAnim->release();
  m_pDropHeartAnim = new CDropHeartAnim(heartPanel);
  // The next game hangs on this callback: refreshHearts sends the start event once the flight is
  // done.
  m_pDropHeartAnim->playDropHeart(drops, start, end, false, this,
                                  callfunc_selector(CRecipientWidgetCompetitive::refreshHearts));
}

void CRecipientWidgetCompetitive::refreshHearts() {
  // The next game is started whether or not the layer is there to hide.
  if (Widget* heartPanel = part("Pnl_Heart")) {
    heartPanel->setVisible(false);
    heartPanel->setTouchEnabled(false);
  } else {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: not found Panel_Power_action");
  }
  tablewidgets::SetLabelText(part("Lab_HaveHeartNum"), "+" + StringUtil::intToString(ranked()->m_nPower));
  LMFramework::LMEventParamBase start;
  // The start event travels as a number inside a local event, for the delegate's receiver to act
  // on.
  start.nParam1 = LM_EV_UIE_BTN_PRESS_STARTGAME;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_STARTGAME_DELEGATE, &start);
  // Restarts the wait, so the heart notice stays for two full seconds after the latest landing,
  // then onHideHeartDrop hides it.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onHideHeartDrop), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onHideHeartDrop), this,
                                kHeartPanelSeconds, 0, kHeartPanelSeconds, false);
}

void CRecipientWidgetCompetitive::onHideHeartDrop(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientWidgetCompetitive::onHideHeartDrop), this);
  tablewidgets::ShowNamed(part("Pnl_HeardDrop"), false, "Pnl_HeardDrop");
}

}  // namespace NDisplay
