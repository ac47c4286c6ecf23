// The ranked result board: layout, static state by result and scene, the tier replay (step,
// ring, full ring: effect and the next step ... then the end state), and its buttons and tips
// dialogs.
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalFightDuan.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFightDuanAnim.h"
#include "Display/CommonRecipient/CompetitiveFinal/RecipientCompetitiveFinal.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LableNumberAnim.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

namespace fd = fightduan;

constexpr const char* kRingFullCcb = "image/CCB/CCBEffect/doushidian_duanwei.ccbi";
constexpr const char* kStrategyCcb = "image/CCB/CCBEffect/paiwei_shengxinggongnue.ccbi";
// The badge's entrance after a won game, named by its document (sought in both effect folders).
constexpr const char* kIconAppearCcb = "image/CCB/CCBEffect/duanweiicon_chuxian.ccbi";
// The three names from here to kAnimPoints are not only requested from the owner:
// onAnimationFinish compares against them to move the replay on, so a renamed layout animation
// must be renamed here too.
constexpr const char* kAnimLose = "Pnl_FightIcon_Show_shibai";
constexpr const char* kAnimWin = "Pnl_FightIcon_Show_shengli";
constexpr const char* kAnimPoints = "Pnl_FightPointAnim";
constexpr const char* kAnimNext = "Pnl_Next";
constexpr const char* kTitleLose = "image/UI/Fight/pic_jjpw_shengxingfail1.png";
constexpr const char* kTitleWin = "image/UI/Fight/picjjpw_shengxingsucess1.png";
constexpr const char* kTitlePromoted = "image/UI/Fight/pic_jjpw_jinjisucess1.png";
// Shared by the ring's fill and the counting label in playFightPointProgress, so that both run for
// the same time.
constexpr float kRingSeconds = 2.0f;
// The two action tags let one kind of action be stopped on a widget by itself, without touching
// other actions that run there.
constexpr int kBumpActionTag = 0x2403;
constexpr int kRingActionTag = 0x2404;
// The too-many-beans note, as the server's code page writes it.
constexpr const char* kTooRichGbk =
    "\xb6\xb9\xd7\xd3\xcc\xab\xb6\xe0\xc0\xb2\xa3\xac\xc6\xe4\xcb\xfb\xb3\xa1\xb4\xce\xb8\xfc\xca\xca\xba\xcf\xc4\xfa"
    "\xb5\xc4\xcb\xae\xc6\xbd\xc5\xb6";
// The points text is formatted into a buffer of 256 bytes (cut between characters).
constexpr size_t kTextLimit = 255;

// Null while the data manager does not exist or has no ranked data; the callers test for it.
LMCompetitiveData* BoardRanked() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getCompetitiveData() : nullptr;
}

// Gives an empty text when the outer game data cannot be reached, so callers can pass the result
// on without a test.
std::string BoardText(unsigned id) {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = data ? data->getOuterGameData() : nullptr;
  return outer ? outer->getStringByID(id) : std::string();
}

// A missing widget, or one of that name that is not a label, is passed over silently; a changed
// layout then shows no text instead of failing.
void BoardLabel(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

// Loops because several nodes can carry the same tag and each call is given only the tag;
// afterwards getNodeByTag finds none.
void BoardRemoveTag(cocos2d::ui::Widget* pHolder, int nTag) {
  if (!pHolder) return;
  while (pHolder->getNodeByTag(nTag)) pHolder->removeNodeByTag(nTag);
}

void BoardSend(int nEventId, LMFramework::LMEventParam* pParam = nullptr) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventId, pParam);
}

// The click is simply not counted when no statistic behaviour can be fetched; the button's own
// action goes on regardless.
void BoardStatistic(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(CCompetitiveFinalFightDuan::kStatModule, nAction);
}

// An effect sprite of "<effect folder><name>.ccbi", else of the fallback folder.
CCSpriteCCB* BoardEffect(const std::string& name) { return fd::CreateEffect(name); }

// Adds the effect to the holder under the tag (earlier ones of the tag go) and runs its timeline
// once or in a loop. Null when the holder is missing or the document gives nothing to run.
CCSpriteCCB* AttachBoardEffect(cocos2d::ui::Widget* pHolder, CCSpriteCCB* pSprite, const std::string& timeline,
                               int nTag, float x, float y, bool bKeepVisible, bool bLoop) {
  if (!pHolder || !pSprite) return nullptr;
  BoardRemoveTag(pHolder, nTag);
  pHolder->addNode(pSprite, 0, nTag);
  pSprite->setPosition(cocos2d::CCPoint(x, y));
  // The timeline starts only after the sprite is in the tree and placed. A listener that must hear
  // its end therefore has to be set before this function is called, as the ring and strategy
  // effects do.
  pSprite->runAnimation(timeline.c_str(), bKeepVisible, bLoop, true);
  // Null here does not mean that nothing was added: a sprite without a loaded document stays under
  // the holder until its tag is removed. Callers that wait for the completion use the null to go
  // on by themselves.
  return pSprite->getCCBNode() ? pSprite : nullptr;
}

// The ring's fill from one percentage to another.
class RingFill : public cocos2d::CCActionInterval {
public:
  // The new action is handed to the autorelease pool, so the caller must run it or put it into a
  // sequence in the same frame, or it is gone.
  static RingFill* create(float duration, float from, float to) {
    auto* action = new RingFill();
    action->initWithDuration(duration);
    action->m_fFrom = from;
    action->m_fTo = to;
    action->autorelease();
    return action;
  }
  // The time t runs from 0 to 1 over the duration, so the fill is linear: from 30 to 100, t = 0.5
  // gives 65. A target that is not a progress timer is left alone.
  void update(float t) override {
    if (auto* ring = dynamic_cast<cocos2d::CCProgressTimer*>(getTarget()))
      ring->setPercentage(m_fFrom + (m_fTo - m_fFrom) * t);
  }

private:
  float m_fFrom = 0.f;
  float m_fTo = 0.f;
};

// Whole percent, rounded towards zero: 30 of 40 gives 75, 1 of 3 gives 33. A need of zero or less
// gives 0 instead of a division by zero.
int Percent(int have, int needed) { return needed < 1 ? 0 : have * 100 / needed; }

}  // namespace

CCompetitiveFinalFightDuan::CCompetitiveFinalFightDuan() : m_stCurDuanInfo(), m_vecDuanSteps() {}

// The step animation keeps a plain pointer to this board as its target, so it is stopped before
// the reference is dropped; otherwise a late completion could call into a deleted board.
CCompetitiveFinalFightDuan::~CCompetitiveFinalFightDuan() {
  dropTipsDialog();
  if (m_pFightDuanAnim) {
    m_pFightDuanAnim->stopAll();
    m_pFightDuanAnim->release();
  }
  if (m_pNumberAnim) m_pNumberAnim->release();
}

void CCompetitiveFinalFightDuan::setOwner(CRecipientCompetitiveFinal* pOwner, int nUnused) {
  CCompetitiveFinalBase::setOwner(pOwner, nUnused);
}

cocos2d::ui::Widget* CCompetitiveFinalFightDuan::find(const char* szName) const {
  return FindNamedWidget(m_pRoot, szName);
}

// Looks for the image among the children of its panel instead of by name through the whole layout;
// null while no layout is loaded.
cocos2d::ui::Widget* CCompetitiveFinalFightDuan::badge() const {
  cocos2d::ui::Widget* area = find("Pnl_FightDuan");
  return area ? area->getChildByName("Img_FightDuan") : nullptr;
}

// A result of 0 or -1 uses the losing panel, 1 and 2 the winning one. This is the same split as in
// show, which makes only one of the two panels visible.
cocos2d::ui::Widget* CCompetitiveFinalFightDuan::pointPanel() const {
  return find(m_nResultType < 1 ? "Pnl_FightPointDown" : "Pnl_FightPointUp");
}

// Turns the reported star changes into the list of states the replay walks through, and sets the
// result type: -1 for a loss, 1 for a gain within the tier, 2 for a higher tier. The type keeps
// its earlier value when there are no changes or none has reason 1 or 2.
void CCompetitiveFinalFightDuan::setResultData(const std::vector<FightStarChange_Competitive>& changes,
                                               int nAddFightPoint) {
  // Two copies with different uses: the added points stay as they are for the "+" label, while the
  // left points shrink by what each full ring takes. Both are set even if there turns out to be
  // nothing to replay.
  m_nAddFightPoint = m_nLeftFightPoint = nAddFightPoint;
  m_vecDuanSteps.clear();
  const LMCompetitiveData* ranked = BoardRanked();
  if (changes.empty() || !ranked) return;
  // The states the fight's end reported: before it, and after it (the current one).
  m_stCurDuanInfo = ranked->m_stBeforeEndFightDuanInfo;
  // The current state is where the replay has to arrive; the loop below stops at the first step
  // that reaches this tier and star.
  const int32_t lastTier = ranked->m_stFightDuanInfo.iFightDuanID;
  const int32_t lastStar = ranked->m_stFightDuanInfo.iFightStar;
  // The running state starts as a copy of the one before the fight, so fields that are not
  // overwritten below carry over into every step.
  FightDuanInfo state = m_stCurDuanInfo;
  for (const FightStarChange_Competitive& change : changes) {
    if (change.iReason == 1) {
      m_nResultType = -1;
    } else if (change.iReason == 2) {
      // Compared with the state before the fight, not with the previous change, because
      // m_stCurDuanInfo does not move in this loop. From tier 5, a change to tier 6 gives 2 and
      // another star in tier 5 gives 1; the last such change decides.
      m_nResultType = change.iFightDuanID > m_stCurDuanInfo.iFightDuanID ? 2 : 1;
    }
    const FightDuanEntry& entry = ranked->findFighterDuanEntry(change.iFightDuanID, change.iFightStar);
    if (entry.iFightDuanID == -1) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s iFightDuanID = %d, iFightStar = %d",
             "NDisplay::CCompetitiveFinalFightDuan::setResultData", state.iFightDuanID, state.iFightStar);
      // A tier and star without an entry adds no step, but its reason has already counted for the
      // result type.
      continue;
    }
    state.iFightDuanID = entry.iFightDuanID;
    state.iFightStar = entry.iFightStar;
    // Steps carry no points of their own; onFightDuanStepFinished puts the points held so far back
    // in.
    state.iFightPoint = 0;
    state.iFightPoint2AddStar = entry.iExtra3;
    state.iFightScore2AddStar = entry.iExtra2;
    m_vecDuanSteps.push_back(state);
    // Changes listed after the current state has been reached are not replayed.
    if (entry.iFightDuanID == lastTier && entry.iFightStar == lastStar) break;
  }
}

// Safe to call on every show: without a provider it returns at once, and the timelines are
// released only when the root is not yet in the provider's body.
void CCompetitiveFinalFightDuan::initLayout() {
  IProvider* provider = m_pOwner ? m_pOwner->getProvider() : nullptr;
  if (!provider) return;
  cocos2d::ui::Layout* parent = provider->getBody(2);
  // A newly read layout brings its timelines again; the earlier copies go.
  if (parent && !FindNamedWidget(parent, kRootName))
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  m_pRoot = m_pOwner->createLayoutWidget(kRootName, parent, (std::string(kLayoutFolder) + kLayoutName).c_str());
  if (!m_pRoot) return;
  m_pOwner->addFullScreenWidget(m_pRoot);
  // The button names repeat from row to row (CBtn_Next is in both the up and the down row), so
  // each button is sought inside its own row.
  auto bind = [this](const char* szRow, const char* szButton, cocos2d::ui::SEL_TouchEvent selector) {
    BindChild(this, find(szRow), szButton, selector);
  };
  bind("Pnl_UpButton", "CBtn_Next", toucheventselector(CCompetitiveFinalFightDuan::onBtnNext));
  bind("Pnl_DownButton", "CBtn_Next", toucheventselector(CCompetitiveFinalFightDuan::onBtnNext));
  bind("Pnl_UpButton", "CBtn_Close", toucheventselector(CCompetitiveFinalFightDuan::onBtnClose));
  bind("Pnl_DownButton", "CBtn_Close", toucheventselector(CCompetitiveFinalFightDuan::onBtnClose));
  bind("Pnl_UpButton", "CBtnSave", toucheventselector(CCompetitiveFinalFightDuan::onBtnShare));
  bind("Pnl_UpButtonEx", "CBtnSave", toucheventselector(CCompetitiveFinalFightDuan::onBtnShare));
  bind("Pnl_UpButtonEx", "CBtn_OK", toucheventselector(CCompetitiveFinalFightDuan::onBtnClose));
  bind("Pnl_DownButtonEx", "CBtn_OK", toucheventselector(CCompetitiveFinalFightDuan::onBtnClose));
  BindChild(this, m_pRoot, "CBtn_UpStarStrategy", toucheventselector(CCompetitiveFinalFightDuan::onBtnUpStarStrategy));
}

// Used by both hide and onClose. The second call finds no root and only asks for the timelines to
// be released once more.
void CCompetitiveFinalFightDuan::releaseLayout() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  if (!m_pRoot) return;
  // Unregistered from the owner while the pointer is still good: the board holds no reference, so
  // removeFromParent may destroy the widget, and the pointer is cleared right after.
  if (m_pOwner) m_pOwner->removeFullScreenWidget(m_pRoot);
  m_pRoot->setVisible(false);
  m_pRoot->removeFromParent();
  m_pRoot = nullptr;
}

// Draws the state before the fight and starts the entrance animation; nothing of the replay runs
// here. It begins when the owner reports that animation's end to onAnimationFinish, so
// setResultData has to be called before show.
void CCompetitiveFinalFightDuan::show() {
  initLayout();
  if (!m_pRoot) return;
  CCompetitiveFinalBase::show();
  // Makes the first finished step of this showing play the point panel's entrance again.
  m_bPointAnimPlayed = false;
  const bool won = m_nResultType > 0;
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  // Decides between the rows: in the game scene the row with the next button, anywhere else the Ex
  // row with an OK button that closes. Together with won, exactly one of the four rows is shown.
  const bool inGame = scenes && scenes->getCurrentSceneName() == LMSceneManager::kGameScene;
  for (const char* name : {"Img_Bg_Up", "Pnl_FightPointUp"}) ShowWidget(find(name), won, name);
  for (const char* name : {"Img_Bg_Down", "Pnl_FightPointDown"}) ShowWidget(find(name), !won, name);
  cocos2d::ui::Widget* captions = find("Panel_duanweimingcheng");
  ShowWidget(FindNamedWidget(captions, "Img_Pic_Win"), won, "Img_Pic_Win");
  ShowWidget(FindNamedWidget(captions, "Img_Pic_Lose"), !won, "Img_Pic_Lose");
  ShowWidget(find("Pnl_UpStarStrategy"), true, "Pnl_UpStarStrategy");
  ShowWidget(find("Pnl_UpButton"), inGame && won, "Pnl_UpButton");
  ShowWidget(find("Pnl_DownButton"), inGame && !won, "Pnl_DownButton");
  ShowWidget(find("Pnl_UpButtonEx"), !inGame && won, "Pnl_UpButtonEx");
  ShowWidget(find("Pnl_DownButtonEx"), !inGame && !won, "Pnl_DownButtonEx");
  m_pRoot->setVisible(true);
  // The points appear with the first finished step, and Pnl_Next only when the replay ends.
  ShowWidget(find("Pnl_FightPoint"), false, "Pnl_FightPoint");
  ShowWidget(find("Pnl_Next"), false, "Pnl_Next");

  showDisplay(m_stCurDuanInfo);

  const char* title = kTitleLose;
  if (!won) {
    // The owner needs no test here, because initLayout could only have created the root through
    // it.
    m_pOwner->requestProviderAnimation(kAnimLose);
  } else {
    title = m_nResultType == 2 ? kTitlePromoted : kTitleWin;
    m_pOwner->requestProviderAnimation(kAnimWin);
    if (cocos2d::ui::Widget* spark = find("Pnl_CCBNodeSpark"))
      AttachBoardEffect(spark, BoardEffect("beijingguang_paiwei"), "beijingguang_paiwei", kTagBackLight, 0, 0, false,
                        true);
    if (cocos2d::ui::Widget* node = find("Pnl_CCBNode")) {
      AttachBoardEffect(node, BoardEffect("sidai_baoxing"), "sidai_baoxing", kTagRibbon, 0, 0, false, true);
      const std::string appear = LMUIUtils::getCcbiBaseName(kIconAppearCcb);
      AttachBoardEffect(node, BoardEffect(appear), appear, kTagIconAppear, 0, 0, false, false);
    }
  }
  m_pOwner->requestProviderAnimation("pai_Anim");
  m_pOwner->onResize();
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(find("Img_Title"))) image->loadTexture(title);
}

void CCompetitiveFinalFightDuan::showDisplay(const FightDuanInfo& info) {
  fd::BadgeBase base;
  base.bStartFirst = true;
  base.szStartSound = "Special_DuanResultAnimStart";
  base.pListener = this;
  // When the base's effect ends, the callback arrives in onCCBAnimationCompleted under
  // fd::kAnimBaseTag, where the looping timeline takes over.
  base.pfnListener = static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFinalFightDuan::onCCBAnimationCompleted);
  fd::DrawBadge(badge(), info.iFightDuanID, info.iFightStar, base, "NDisplay::CCompetitiveFinalFightDuan::showDisplay");
}

// The step stays at the front of the list while it plays; onFightDuanStepFinished takes it off.
// With an empty list nothing starts and no completion follows.
void CCompetitiveFinalFightDuan::startNextStep() {
  if (m_vecDuanSteps.empty()) return;
  cocos2d::ui::Widget* area = find("Pnl_FightDuan");
  // Created on first use, because it needs the badge panel of the loaded layout and does not
  // retain it. hide drops the object, so the next showing gets one bound to the new panel.
  if (!m_pFightDuanAnim)
    m_pFightDuanAnim = new CCompetitiveFightDuanAnim(
        area, this, callfunc_selector(CCompetitiveFinalFightDuan::onFightDuanStepFinished));
  m_pFightDuanAnim->playFightDuanChange(m_stCurDuanInfo, m_vecDuanSteps.front());
}

// Two of the owner's notifications drive the replay: the end of the badge's entrance starts the
// first step, and the end of the point panel's entrance starts the first ring. Other names are
// ignored.
void CCompetitiveFinalFightDuan::onAnimationFinish(const std::string& nodeName, const std::string& animationName) {
  if (nodeName == "Img_FightDuan" && (animationName == kAnimLose || animationName == kAnimWin)) {
    startNextStep();
  } else if (nodeName == "Pnl_Layout02" && animationName == kAnimPoints) {
    playFightPointProgress(m_stCurDuanInfo);
  }
}

void CCompetitiveFinalFightDuan::onFightDuanStepFinished() {
  if (m_vecDuanSteps.empty()) return;
  // The step's own points are 0, so the points already held are carried over. With 30 points
  // before the fight, the first ring starts at 30; after a full ring the held value has been set
  // to 0.
  const int held = m_stCurDuanInfo.iFightPoint;
  m_stCurDuanInfo = m_vecDuanSteps.front();
  m_stCurDuanInfo.iFightPoint = held;
  m_vecDuanSteps.erase(m_vecDuanSteps.begin());
  updateFightPointInfo(m_stCurDuanInfo.iFightPoint, m_stCurDuanInfo.iFightPoint2AddStar);
  // The first ring has to wait for the point panel's entrance, whose end arrives in
  // onAnimationFinish. Later steps find the panel in place and fill the ring directly.
  if (!m_bPointAnimPlayed) {
    m_bPointAnimPlayed = true;
    if (m_pOwner) m_pOwner->requestProviderAnimation(kAnimPoints);
  } else {
    playFightPointProgress(m_stCurDuanInfo);
  }
}

// Sets texts and ring to a state at once, without animation; playFightPointProgress then animates
// from there.
void CCompetitiveFinalFightDuan::updateFightPointInfo(int nHave, int nNeeded) {
  ShowWidget(find("Pnl_FightPoint"), true, "Pnl_FightPoint");
  cocos2d::ui::Widget* panel = pointPanel();
  if (!panel) return;
  BoardLabel(panel, "Lab_HavePoint", std::to_string(nHave));
  BoardLabel(panel, "Lab_FightPoint2AddStar", "/" + std::to_string(nNeeded));
  BoardLabel(panel, "Lab_AddFightPoint", "+" + std::to_string(m_nAddFightPoint));
  std::string fix = StringUtil::formatText(BoardText(kStrPointsPerStar), {nNeeded});
  StringUtil::cutUtf8StringWithSuffix(fix, static_cast<int>(kTextLimit), "");
  BoardLabel(panel, "CLab_Fix2", fix);
  cocos2d::CCProgressTimer* ring = fd::PointRing(find("Img_LoadingBar"), kTagRing, kRingPicture);
  if (!ring) return;
  ring->setPercentage(static_cast<float>(Percent(nHave, nNeeded)));
}

// Fills one ring with the points still left. Holding 30 of 100 with 150 left makes 180: the ring
// runs from 30 to 100 and 80 points remain. The next ring starts at 0, reaches 80 of 100 and is
// not full, which ends the replay.
void CCompetitiveFinalFightDuan::playFightPointProgress(const FightDuanInfo& info) {
  const int have = info.iFightPoint;
  const int needed = info.iFightPoint2AddStar;
  const int from = Percent(have, needed);
  const int total = m_nLeftFightPoint + have;
  int endPoints = needed;
  int to = 100;
  // Kept in a member because the ring's callback takes no arguments; onRingDone reads it when the
  // fill is over. Exactly enough points count as full.
  m_bRingFull = total >= needed;
  if (!m_bRingFull) {
    // Fewer points than none needed (points lost) must not divide by the zero.
    endPoints = total;
    to = Percent(total, needed);
  } else {
    m_nLeftFightPoint = total - needed;
  }
  cocos2d::ui::Widget* holder = find("Img_LoadingBar");
  cocos2d::CCNode* ring = holder ? holder->getNodeByTag(kTagRing) : nullptr;
  if (holder && !ring) {
    // The ring is made on demand by updateFightPointInfo, so it is looked up once more afterwards.
    updateFightPointInfo(have, needed);
    ring = holder->getNodeByTag(kTagRing);
  }
  if (!m_pNumberAnim) m_pNumberAnim = new CLableNumberAnim();
  ShowWidget(find("Pnl_FightPoint"), true, "Pnl_FightPoint");
  if (cocos2d::ui::Widget* panel = pointPanel())
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(panel, "Lab_HavePoint")))
      m_pNumberAnim->start(label, have, endPoints, kRingSeconds);
  if (!ring) {
    // Without a ring nothing would ever end the fill: it ends at once.
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s no ring", "NDisplay::CCompetitiveFinalFightDuan::playFightPointProgress");
    onFightPointProgressEnd(m_bRingFull);
    return;
  }
  // An earlier fill that still runs would move the same ring and call onRingDone a second time, so
  // it is stopped first.
  ring->stopActionByTag(kRingActionTag);
  cocos2d::CCAction* fill = cocos2d::CCSequence::createWithTwoActions(
      RingFill::create(kRingSeconds, static_cast<float>(from), static_cast<float>(to)),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CCompetitiveFinalFightDuan::onRingDone)));
  fill->setTag(kRingActionTag);
  ring->runAction(fill);
}

void CCompetitiveFinalFightDuan::onRingDone() { onFightPointProgressEnd(m_bRingFull); }

void CCompetitiveFinalFightDuan::onFightPointProgressEnd(bool bFull) {
  // A full ring without a further step also ends the replay: there is no next state to lead to.
  if (!bFull || m_vecDuanSteps.empty()) return endReplay();
  playSpecialSound("Special_JingjiDuanResultFighterPointAdd");
  if (cocos2d::ui::Widget* pBadge = badge()) {
    cocos2d::CCArray* steps = cocos2d::CCArray::create();
    // The badge waits 0.6 seconds, shrinks to 0.9 and returns to full size, 0.8 seconds in all.
    // Nothing waits for it; the next step follows from the ring effect's completion.
    steps->addObject(cocos2d::CCDelayTime::create(0.6f));
    steps->addObject(cocos2d::CCScaleTo::create(0.1f, 0.9f));
    steps->addObject(cocos2d::CCScaleTo::create(0.1f, 1.0f));
    cocos2d::CCAction* bump = cocos2d::CCSequence::create(steps);
    bump->setTag(kBumpActionTag);
    pBadge->runAction(bump);
  }
  cocos2d::ui::Widget* holder = find("Img_LoadingBar");
  CCSpriteCCB* effect = holder ? CCSpriteCCB::createByCcbi(kRingFullCcb) : nullptr;
  if (effect)
    effect->setCompletedListenerData(
        this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFinalFightDuan::onCCBAnimationCompleted));
  if (!AttachBoardEffect(holder, effect, "doushidian_duanwei", kTagRingFull, 0, 0, false, false)) {
    // No effect would report its end: the next star follows at once.
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s no ring effect",
           "NDisplay::CCompetitiveFinalFightDuan::onFightPointProgressEnd");
    // The holder may be null here; the ring branch of the handler does not use it.
    onCCBAnimationCompleted(holder, kTagRingFull);
  }
}

// Clearing the steps makes sure that no late notification starts the replay again. The strategy
// hint plays once and is then replaced in onCCBAnimationCompleted.
void CCompetitiveFinalFightDuan::endReplay() {
  ShowWidget(find("Pnl_Next"), true, "Pnl_Next");
  if (m_pOwner) m_pOwner->requestProviderAnimation(kAnimNext);
  m_vecDuanSteps.clear();
  if (cocos2d::ui::Widget* holder = find("Img_Strategy")) {
    CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kStrategyCcb);
    if (effect)
      effect->setCompletedListenerData(
          this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFinalFightDuan::onCCBAnimationCompleted));
    AttachBoardEffect(holder, effect, "paiwei_shengxinggongnue", kTagStrategy, 15, -30, false, false);
  }
  LMFramework::LMEventParamBase param;
  BoardSend(LM_EV_UI_SHOW_COMPETITIVE_ROUND_RESULT, &param);
}

// One handler for three effects, told apart by tag: the full ring leads to the next step, the
// badge's base goes over to its loop, and the strategy hint is replaced by its lasting form.
void CCompetitiveFinalFightDuan::onCCBAnimationCompleted(cocos2d::CCNode* pHolder, int nTag) {
  auto* holder = dynamic_cast<cocos2d::ui::Widget*>(pHolder);
  if (nTag == kTagRingFull) {
    // The full ring's points are used up, so the next step starts from an empty ring; the surplus
    // waits in m_nLeftFightPoint.
    m_stCurDuanInfo.iFightPoint = 0;
    updateFightPointInfo(0, m_stCurDuanInfo.iFightPoint2AddStar);
    startNextStep();
  } else if (nTag == fd::kAnimBaseTag) {
    if (!holder) return;
    const LMCompetitiveData* ranked = BoardRanked();
    const std::string file = ranked ? ranked->getDuanGroupAnimBase(fd::BaseTier(holder)) : std::string();
    auto* sprite = dynamic_cast<CCSpriteCCB*>(holder->getNodeByTag(fd::kAnimBaseTag));
    // Without a known or existing file the sprite is left as it is and keeps its listener.
    if (!sprite || file.empty() || !cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(file)) return;
    // The listener goes before the new timeline starts, so the looping one does not come back into
    // this branch.
    sprite->setCompletedListenerData(nullptr, nullptr);
    sprite->runAnimation(LMUIUtils::getCcbiBaseName(file).c_str(), false, true, true);
    playSpecialSound("Special_DuanResultAnimNormal");
  } else if (nTag == kTagStrategy) {
    BoardRemoveTag(holder, kTagStrategy);
    BoardRemoveTag(holder, kTagStrategyStay);
    // This effect gets no listener here and its tag has no branch above, so the chain ends with
    // it.
    AttachBoardEffect(holder, BoardEffect("paiwei_shengxinggongnue01"), "paiwei_shengxinggongnue01", kTagStrategyStay,
                      15, -30, true, false);
  }
}

// Undoes what show and the replay started. The order matters: find and badge work through the
// root, so effects and actions are taken off first and the layout goes last.
void CCompetitiveFinalFightDuan::hide() {
  dropTipsDialog();
  BoardRemoveTag(find("Pnl_CCBNodeSpark"), kTagBackLight);
  cocos2d::ui::Widget* node = find("Pnl_CCBNode");
  BoardRemoveTag(node, kTagRibbon);
  BoardRemoveTag(node, kTagIconAppear);
  // Everything started here that would call back goes quiet before the owned objects go.
  if (cocos2d::ui::Widget* holder = find("Img_LoadingBar")) {
    if (cocos2d::CCNode* ring = holder->getNodeByTag(kTagRing)) ring->stopActionByTag(kRingActionTag);
    BoardRemoveTag(holder, kTagRingFull);
  }
  if (cocos2d::ui::Widget* holder = find("Img_Strategy")) {
    BoardRemoveTag(holder, kTagStrategy);
    BoardRemoveTag(holder, kTagStrategyStay);
  }
  if (cocos2d::ui::Widget* pBadge = badge()) {
    pBadge->stopActionByTag(kBumpActionTag);
    if (cocos2d::ui::Widget* base = FindNamedWidget(pBadge, "Img_Base"))
      if (auto* sprite = dynamic_cast<CCSpriteCCB*>(base->getNodeByTag(fd::kAnimBaseTag)))
        sprite->setCompletedListenerData(nullptr, nullptr);
  }
  if (m_pNumberAnim) {
    m_pNumberAnim->release();
    m_pNumberAnim = nullptr;
  }
  if (m_pFightDuanAnim) {
    m_pFightDuanAnim->stopAll();
    m_pFightDuanAnim->release();
    m_pFightDuanAnim = nullptr;
  }
  releaseLayout();
  // The root is already null at this point, so the base has nothing left to hide.
  CCompetitiveFinalBase::hide();
}

void CCompetitiveFinalFightDuan::onClose() {
  releaseLayout();
  CCompetitiveFinalBase::onClose();
}

void CCompetitiveFinalFightDuan::playSpecialSound(const char* szName) { fd::PlaySpecialSound(szName); }

void CCompetitiveFinalFightDuan::onBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // Buttons report every phase of a touch; acting only on the end phase makes one tap count once.
  // The other button handlers do the same.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  BoardStatistic(kStatClose);
  if (m_pOwner) m_pOwner->exitCompetitiveFinal();
}

void CCompetitiveFinalFightDuan::onBtnShare(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  BoardStatistic(kStatShare);
  LMFramework::LMEventParamBase param;
  // Tells the receiver of the share event which result it is: -1, 1 or 2 as set by setResultData.
  param.nParam1 = m_nResultType;
  BoardSend(LM_EV_UI_SHOW_FIGHT_SHARE, &param);
}

void CCompetitiveFinalFightDuan::onBtnUpStarStrategy(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) BoardSend(LM_EV_UT_SHOW_FIGHT_UP_STAR_STRATEGY);
}

void CCompetitiveFinalFightDuan::onBtnNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  BoardStatistic(kStatNext);
  const LMCompetitiveData* ranked = BoardRanked();
  // A new season comes before the room check: the player gets the notice, and confirming it leaves
  // the board instead of asking for another round.
  if (ranked && ranked->m_bNewFightSeason) {
    showTipsDialog(BoardText(kStrNewSeason), kDialogNewSeason);
    return;
  }
  NLogic::IEnterRoomScene* enterRoom = nullptr;
  if (!fetchLogicBehavior(&enterRoom)) return;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  // Falls back to scene 0 when there is no data manager; the check below then decides on that
  // number.
  const int32_t scene = data ? data->getInGameUserData()->getSceneID() : 0;
  std::string error;
  // Code 0 goes on to the next round, 1 shows the too-many-beans note, 4 and 5 open the shop or
  // the power purchase while the board stays, and any other code leaves the board.
  const int result = enterRoom->checkCanEnterScene(static_cast<uint32_t>(scene), &error);
  LMFramework::LMEventParamBase param;
  switch (result) {
    case 0:
      // The table starts the next game; the board goes on the owner's next frame.
      BoardSend(LM_EV_UI_FIGHT_DUAN_RESULT_REQ_NEXT_ROUND);
      if (m_pOwner) m_pOwner->hideCompetitiveFinal();
      break;
    case 1: showTipsDialog(StringUtil::gbkToUtf8(kTooRichGbk), kDialogTooRich); break;
    case 4:
      param.nParam1 = 3;
      param.bParam1 = false;
      BoardSend(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
      break;
    case 5:
      param.nParam1 = 1;
      BoardSend(LM_EV_UI_SHOW_BUY_POWER, &param);
      break;
    default:
      if (m_pOwner) m_pOwner->exitCompetitiveFinal();
      break;
  }
}

void CCompetitiveFinalFightDuan::showTipsDialog(const std::string& text, int nDialogId) {
  IProvider* provider = m_pOwner ? m_pOwner->getProvider() : nullptr;
  cocos2d::ui::Widget* parent = provider ? provider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = parent && dialogs ? dialogs->createTipsDialog(parent, 1, kTipsLayout) : nullptr;
  if (!dialog) return;
  // The old dialog is dropped only once the new one exists, so a failed creation leaves the old
  // one on screen and at most one is held.
  dropTipsDialog();
  m_pTipsDialog = dialog;
  // The board's own reference keeps the dialog valid for dropTipsDialog, even if the dialog has
  // left its parent by then.
  m_pTipsDialog->retain();
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  dialog->setTipsText(text, false);
  dialog->addButtonCallback("Btn_queding_tips", this, dialogcallback(CCompetitiveFinalFightDuan::onTipsDialogConfirm));
  dialog->setDialogId(nDialogId);
  dialog->show();
}

// The member is cleared before dismiss, so a call that comes back here during the dismissal finds
// nothing and cannot release twice. The reference taken in showTipsDialog is given back last.
void CCompetitiveFinalFightDuan::dropTipsDialog() {
  if (!m_pTipsDialog) return;
  cocos2d::ui::LMTipsDialog* dialog = m_pTipsDialog;
  m_pTipsDialog = nullptr;
  dialog->dismiss();
  dialog->release();
}

// Both notes mean that no further round is started from here, so confirming either one leaves the
// display.
void CCompetitiveFinalFightDuan::onTipsDialogConfirm(int nDialogId, cocos2d::ui::LMDialogBase*) {
  if ((nDialogId == kDialogNewSeason || nDialogId == kDialogTooRich) && m_pOwner) m_pOwner->exitCompetitiveFinal();
}

}  // namespace NDisplay
