// The season carry-over panel: its loading into body 3, the two badges, the title and line of the
// kind of carry-over, the glow and the arrow's timeline, the new badge's flash and the way on.
#include "Display/OuterMain/RecipientInheritanceFightDuan.h"

#include <cstdint>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCString.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

namespace fd = fightduan;

// Each of these two names is used twice, once to create the effect and once as the animation run
// on it, so a new effect has to carry an animation of its own name.
constexpr const char* kInheritGlow = "beijingguang_paiwei";
constexpr const char* kInheritFlash = "qiehuan_duanwei";

// Null when either the data manager or its ranked data is absent. The callers take that case as
// "no ranked data" and fall back to default values or do nothing.
LMCompetitiveData* InheritRanked() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getCompetitiveData() : nullptr;
}

// Loops because several nodes may hang under the same tag: with two of them, one removal would
// leave the second on screen below the new effect. A null holder is accepted.
void InheritRemoveTag(cocos2d::ui::Widget* pHolder, int nTag) {
  if (!pHolder) return;
  while (pHolder->getNodeByTag(nTag)) pHolder->removeNodeByTag(nTag);
}

// A null object or one that is not a string gives an empty name, which matches neither of the
// names that onAnimationFinish compares with.
std::string InheritName(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? std::string(text->getCString()) : std::string();
}

}  // namespace

void CRecipientInheritanceFightDuan::registerEvents() {
  subscribeEvent(kEventLoad, this, &CRecipientInheritanceFightDuan::onFightSeasonInheritance);
  subscribeEvent(kEventTrigger, this, &CRecipientInheritanceFightDuan::onFightSeasonInheritanceTrigger);
}

// Works without a loaded panel too: releasePanel then just frees the layout's actions and returns.
void CRecipientInheritanceFightDuan::onExit() {
  LMPopupPanelNormal::hidePanel();
  releasePanel();
  CRecipient::onExit();
}

void CRecipientInheritanceFightDuan::onShow() {
  if (m_pWidget) m_pWidget->setVisible(true);
}

void CRecipientInheritanceFightDuan::onHide() {
  if (m_pWidget) m_pWidget->setVisible(false);
}

// Takes the panel already in the provider's tree if there is one, and otherwise builds it from the
// layout and hangs it in the body. Both ways end with the panel invisible, since the load event
// merely prepares it and the trigger event shows it. Loading can fail, so callers have to test
// m_pWidget afterwards.
void CRecipientInheritanceFightDuan::loadPanel() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* panel = root ? FindNamedWidget(root, kRootName) : nullptr;
  if (!panel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    // A failed load and a root that is no Layout both come out as null here and end in the exit
    // below.
    auto* made = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
    if (made) {
      made->setZOrder(1);
      body->addChild(made);
      panel = made;
    }
  }
  if (!panel) {
    LMPopupPanelNormal::hidePanel();
    return;
  }
  // A panel already held (a second carry-over event before the way on) was reported once.
  if (panel != m_pWidget) {
    // Must come before the assignment, because releasePanel clears m_pWidget. It also reports the
    // old panel as hidden, so each notifyShow keeps its matching notifyHide.
    if (m_pWidget) releasePanel();
    m_pWidget = panel;
    addFullScreenWidget(m_pWidget);
    onResize();
    m_pWidget->setVisible(false);
    notifyShow(kDialogLevel, nullptr);
  } else {
    m_pWidget->setVisible(false);
  }
  // Done for a new and for a kept panel alike; the button's handler is a method of this object.
  BindChild(this, m_pWidget, "CBtn_Next", toucheventselector(CRecipientInheritanceFightDuan::onNextClicked));
}

// Prepares the whole panel while it is invisible. The two infos are copies of the ranked data;
// without that data they are default-built and showDisplay draws no badge.
int CRecipientInheritanceFightDuan::onFightSeasonInheritance(int, LMFramework::LMEventParam*) {
  loadPanel();
  if (!m_pWidget) return 0;
  const LMCompetitiveData* ranked = InheritRanked();
  const FightDuanInfo_Competitive last = ranked ? ranked->m_stLastFightDuanInfo : FightDuanInfo_Competitive();
  const FightDuanInfo_Competitive now = ranked ? ranked->m_stFightDuanInfo : FightDuanInfo_Competitive();
  showDisplay(FindNamedWidget(m_pWidget, "Img_FightDuanBefore"), last);
  cocos2d::ui::Widget* after = FindNamedWidget(m_pWidget, "Img_FightDuanAfter");
  showDisplay(after, now);
  // The new tier stays hidden while the arrow's timeline runs; onAnimationFinish reveals it.
  if (after)
    after->setVisible(false);
  else
    LogNullMember("pWgtAfter");

  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // The tier id of last season chooses title, line and statistic. With id 0 the player had no
  // tier, so the placement title and string 432 are used and the statistic is counted; with id 5
  // it is the carry-over title and string 420, and nothing is counted.
  const bool hadTier = last.iFightDuanID > 0;
  if (!hadTier) {
    NLogic::IClientStatistic* statistic = nullptr;
    if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatModule, kStatPlacement);
  }
  if (auto* title = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pWidget, "Img_Title")))
    title->loadTexture(hadTier ? kTitleCarriedOver : kTitlePlacement, cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
  cocos2d::ui::Widget* tips = FindNamedWidget(m_pWidget, "Lab_Tips");
  // Without the lobby data the line is emptied, so no text from the layout file stays visible.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(tips))
    label->setText(outer ? outer->getStringByID(hadTier ? kStrCarriedOver : kStrPlacement) : std::string());
  ShowWidget(tips, true, "Lab_Tips");
  return 0;
}

// Second step, after the load event has drawn the badges: renews the glow, makes the panel visible
// and starts the arrow's timeline. The end of that timeline comes back through onAnimationFinish.
int CRecipientInheritanceFightDuan::onFightSeasonInheritanceTrigger(int, LMFramework::LMEventParam*) {
  if (cocos2d::ui::Widget* spark = FindNamedWidget(m_pWidget, "Pnl_CCBNodeSpark")) {
    // Clears the glow of an earlier trigger, as a kept panel would otherwise collect one more each
    // time.
    InheritRemoveTag(spark, kGlowTag);
    if (CCSpriteCCB* glow = fd::CreateEffect(kInheritGlow)) {
      spark->addNode(glow, 0, kGlowTag);
      glow->setPosition(cocos2d::CCPoint(0, 0));
      // The same flags as for the looping badge base in onBaseStartFinished; the flash passes
      // false for the second one.
      glow->runAnimation(kInheritGlow, false, true, true);
    }
  }
  if (!m_pWidget) {
    LogNullMember("m_pWidget");
  } else {
    m_pWidget->setVisible(true);
  }
  if (m_pProvider)
    m_pProvider->playAnimation(dynamic_cast<cocos2d::ui::Layout*>(m_pWidget), cocos2d::CCString::create(kTimeline));
  return 0;
}

void CRecipientInheritanceFightDuan::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  // Node and timeline must both match, so the end of some other animation does not reveal the
  // badge early. The panel may also have been released while the timeline ran.
  if (InheritName(pFirst) != kAnimNode || InheritName(pSecond) != kTimeline || !m_pWidget) return;
  ShowWidget(FindNamedWidget(m_pWidget, "Img_FightDuanAfter"), true, "Img_FightDuanAfter");
  cocos2d::ui::Widget* holder = FindNamedWidget(m_pWidget, "Pnl_FightDuan");
  if (!holder) return;
  // One flash at a time: an earlier one still hanging there goes first.
  InheritRemoveTag(holder, kFlashTag);
  if (CCSpriteCCB* flash = fd::CreateEffect(kInheritFlash)) {
    holder->addNode(flash, 0, kFlashTag);
    flash->setPosition(cocos2d::CCPoint(200, 230));
    flash->runAnimation(kInheritFlash, false, false, true);
  }
}

// Draws one badge and hooks this object to its animated base: the base plays its entry timeline
// first, with the sound, and its end calls onBaseStartFinished.
void CRecipientInheritanceFightDuan::showDisplay(cocos2d::ui::Widget* pBadge, const FightDuanInfo_Competitive& info) {
  if (!InheritRanked()) return;
  fd::BadgeBase base;
  base.bStartFirst = true;
  base.nStartSoundId = kBaseSound;
  base.pListener = this;
  base.pfnListener = static_cast<CCSpriteCCB::SEL_CompletedData>(&CRecipientInheritanceFightDuan::onBaseStartFinished);
  fd::DrawBadge(pBadge, info.iFightDuanID, info.iFightStar, base,
                "NDisplay::CRecipientInheritanceFightDuan::showDisplay");
}

// Serves both badges. Which of them has finished is told by the parent widget, from which the tier
// and then the animation file are read.
void CRecipientInheritanceFightDuan::onBaseStartFinished(cocos2d::CCNode* pParent, int nTag) {
  auto* holder = dynamic_cast<cocos2d::ui::Widget*>(pParent);
  if (nTag != fd::kAnimBaseTag || !holder) return;
  const LMCompetitiveData* ranked = InheritRanked();
  const std::string file = ranked ? ranked->getDuanGroupAnimBase(fd::BaseTier(holder)) : std::string();
  auto* sprite = dynamic_cast<CCSpriteCCB*>(holder->getNodeByTag(nTag));
  if (!sprite || file.empty() || !cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(file)) return;
  // Taken off before the next animation starts, or that animation's completion could call this
  // method again.
  sprite->setCompletedListenerData(nullptr, nullptr);
  sprite->runAnimation(LMUIUtils::getCcbiBaseName(file).c_str(), false, true, true);
}

void CRecipientInheritanceFightDuan::onNextClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // Press, move and cancel also arrive here; just the release on the button counts.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Cleared before the event goes out, so whoever handles the room selection already finds the new
  // season as seen.
  if (LMCompetitiveData* ranked = InheritRanked()) ranked->m_bNewFightSeason = false;
  closePanel();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_COMPETITIVE_SELECT_ROOM, nullptr);
}

// The panel goes first, so an onHide reached through hidePanel finds m_pWidget null and leaves it
// alone.
void CRecipientInheritanceFightDuan::closePanel() {
  releasePanel();
  LMPopupPanelNormal::hidePanel();
}

// Can be called repeatedly: after the first call m_pWidget is null and the tracker gets no second
// notifyHide.
void CRecipientInheritanceFightDuan::releasePanel() {
  // The action manager keeps timelines under the bare file name, not the full path used for
  // loading. They go before the widgets they move.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (!m_pWidget) return;
  // Shown to the dialog tracker when it was loaded, whether or not it became visible.
  notifyHide(kDialogLevel, nullptr);
  // Unregistered while the pointer is still good: removeFromParent drops the parent's reference
  // and may destroy the widget.
  removeFullScreenWidget(m_pWidget);
  m_pWidget->removeFromParent();
  m_pWidget = nullptr;
}

}  // namespace NDisplay
