// The ranked panel's tier area: badge, star condition, season rewards and the fight-point ring,
// drawn from the data store, with the rule button and the pointer tips.
#include "Display/OuterMain/SelectPanels/CompetitiveSegmentView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

namespace fd = fightduan;

// The ranked panel draws the area; its logs name the panel's drawing step.
constexpr const char* kDrawName = "NDisplay::LMSelectPlayCompetitive::FightSegmentDisplay";

// Null as long as the data manager does not exist. display and onBaseStartFinished check the
// result; drawSeasonRewards does not, and relies on display having checked before calling it.
LMCompetitiveData* SegmentRanked() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getCompetitiveData() : nullptr;
}

// A widget that is not found, or is not a label, is passed over silently, so a layout lacking one
// of the names still draws the rest.
void SegmentLabel(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

void SegmentRelayout(cocos2d::ui::Widget* pWidget) {
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pWidget)) layout->doLayout();
}

// The action is reported under the ranked module's number, and only when the statistics behavior
// can be fetched; otherwise the touch goes uncounted.
void SegmentStatistic(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(CompetitiveSegmentView::kStatModule, nAction);
}

// The animated base document of the tier's group, "" when it is not there.
std::string SegmentAnimBase(int32_t tierId) {
  // The empty result covers three cases: no data store, no file named for the tier's group, and a
  // named file that is not on disk. onBaseStartFinished treats them alike and leaves the sprite as
  // it is.
  const LMCompetitiveData* ranked = SegmentRanked();
  const std::string file = ranked ? ranked->getDuanGroupAnimBase(tierId) : std::string();
  return !file.empty() && cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(file) ? file : std::string();
}

}  // namespace

void CompetitiveSegmentView::bind(cocos2d::ui::Widget* pSelectPlay, CRecipient* pOwner) {
  // Kept as a plain pointer without a retain, as are the widgets found below, so bind has to run
  // again if the layout is ever replaced.
  m_pOwner = pOwner;
  // A null widget takes the last branch and stays null.
  m_pSelectPlay =
      pSelectPlay && pSelectPlay->getName() != kRootName ? FindNamedWidget(pSelectPlay, kRootName) : pSelectPlay;
  m_pPnlSegment = FindNamedWidget(m_pSelectPlay, kSegmentName);
  // The rule button is looked up from the root, not from the tier area, which is why the root is
  // kept apart from the segment.
  BindChild(this, m_pSelectPlay, "CBtn_SegmentRule", toucheventselector(CompetitiveSegmentView::onSegmentRuleTouch));
  BindChild(this, m_pPnlSegment, "Pnl_FightPoint", toucheventselector(CompetitiveSegmentView::onFightPointTouch));
}

void CompetitiveSegmentView::display() {
  const LMCompetitiveData* ranked = SegmentRanked();
  if (!ranked) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s CompData NULL", kDrawName);
    return;
  }
  // Without the area there is nothing to draw on: bind has not run yet or did not find it.
  if (!m_pPnlSegment) return;
  const FightDuanInfo_Competitive& state = ranked->m_stFightDuanInfo;
  const int32_t id = state.iFightDuanID;

  // Icon, base, name and stars; the base is rebuilt on every draw and opens with its entry
  // timeline, after which onBaseStartFinished keeps it looping.
  fd::BadgeBase base;
  base.fX = 0.f;
  base.fY = 40.f;
  base.fScale = 0.6f;
  base.bStartFirst = true;
  base.bRebuildAlways = true;
  base.bHideEmptyName = true;
  base.szStartSound = "Special_DuanResultAnimStart";
  // The entry sound belongs to the start timeline; the looping sound follows in
  // onBaseStartFinished, the method handed over as listener here.
  base.pListener = this;
  base.pfnListener = static_cast<CCSpriteCCB::SEL_CompletedData>(&CompetitiveSegmentView::onBaseStartFinished);
  fd::DrawBadge(m_pPnlSegment, id, state.iFightStar, base, kDrawName);

  drawStarCondition(state.iFightScore2AddStar);
  // Two tiers go in: the current one decides whether rewards are shown at all, the best one
  // reached decides which rewards and which title.
  drawSeasonRewards(id, state.iBestFightDuanID);
  drawFightPoints(id, state.iFightPoint, state.iFightPoint2AddStar);
}

void CompetitiveSegmentView::drawStarCondition(int nScore2AddStar) {
  cocos2d::ui::Widget* condition = FindNamedWidget(m_pPnlSegment, "Pnl_AddStarCondition");
  cocos2d::ui::Widget* withScore = FindNamedWidget(condition, "Pnl_Condition01");
  // The two conditions exclude each other for every value: 3 shows the first panel with "3" in the
  // label, 0 or a negative number shows the second.
  ShowWidget(withScore, nScore2AddStar >= 1, "Pnl_Condition01");
  ShowWidget(FindNamedWidget(condition, "Pnl_Condition02"), nScore2AddStar <= 0, "Pnl_Condition02");
  SegmentLabel(condition, "CLab_AddStarScore", std::to_string(nScore2AddStar));
  // Laid out from the inside outwards, after the text is set, so that the outer panel is arranged
  // around the inner one's new content. The inner panel is skipped while hidden.
  if (nScore2AddStar > 0) SegmentRelayout(withScore);
  SegmentRelayout(condition);
}

void CompetitiveSegmentView::drawSeasonRewards(int nTierId, int nBestTierId) {
  cocos2d::ui::Widget* season = FindNamedWidget(m_pPnlSegment, "Pnl_SeasonReward");
  ShowWidget(FindNamedWidget(season, "Pnl_Container01"), nTierId >= 1, "Pnl_Container01");
  ShowWidget(FindNamedWidget(season, "Pnl_Container02"), nTierId <= 0, "Pnl_Container02");
  std::string title = "段位";
  // Without a tier the generic title stays and the list is not touched, since the other container
  // is shown in its place.
  if (nTierId >= 1) {
    const LMCompetitiveData* ranked = SegmentRanked();
    title = ranked->getDuanGroupName(nBestTierId);
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(season, "ListView_Reward"));
    if (list) {
      // An item taken away under the pointer hears no hover-out: its tips would stay, following
      // the pointer, over the rewards drawn anew.
      cocos2d::CCArray* items = list->getItems();
      for (unsigned int i = 0; items && i < items->count(); ++i) {
        auto* item = dynamic_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
        if (item && item->isHovered()) {
          // One hit is enough, because all items share the single tips sprite.
          DetailTipsSprite::getInstance()->hideTips();
          break;
        }
      }
      // Every draw fills the list again from the start; without this the rewards would pile up
      // with each redraw.
      list->removeAllItems();
    }
    cocos2d::ui::Widget* itemTemplate = FindNamedWidget(season, "Pnl_RewardItem");
    // The template only serves for cloning and stays hidden, so each clone has to be made visible
    // itself.
    ShowWidget(itemTemplate, false, "Pnl_RewardItem");
    if (list && itemTemplate) {
      for (const FightRewardItem& reward : ranked->getFightDuanRewards(nBestTierId)) {
        cocos2d::ui::Widget* item = itemTemplate->clone();
        if (!item) continue;
        item->setVisible(true);
        setItemIconTexture(FindNamedWidget(item, "Img_Icon"), reward.iItemID);
        SegmentLabel(item, "CLab_RewardCount", "x" + std::to_string(reward.iItemNum));
        list->pushBackCustomItem(item);
        // The item id travels with the widget: onRewardItemTouch reads it back to look up the name
        // and description for the tips.
        item->setUserDataInt(static_cast<unsigned int>(reward.iItemID));
        BindTouch(this, item, toucheventselector(CompetitiveSegmentView::onRewardItemTouch));
      }
    }
    BindChild(this, season, "Pnl_RewardDetail", toucheventselector(CompetitiveSegmentView::onRewardDetailTouch));
  }
  // The suffix is joined to either title, so a player without a tier reads "段位奖励" and others see
  // their best tier's group name before "奖励".
  SegmentLabel(season, "CLab_SegmentReward", title + "奖励");
}

void CompetitiveSegmentView::drawFightPoints(int nTierId, int nPoint, int nPoint2AddStar) {
  cocos2d::ui::Widget* points = FindNamedWidget(m_pPnlSegment, "Pnl_FightPoint");
  ShowWidget(points, nTierId >= 1, "Pnl_FightPoint");
  // The label and ring keep their former values here, which does not show because the panel has
  // just been hidden.
  if (nTierId <= 0) return;
  SegmentLabel(points, "CLab_Fight2AddStar", std::to_string(nPoint) + "/" + std::to_string(nPoint2AddStar));
  // In 64 bits: the server's point counts times 100 overflow an int past some 21 million.
  const int64_t share = nPoint2AddStar < 1 ? 0 : static_cast<int64_t>(nPoint) * 100 / nPoint2AddStar;
  // Clamped while still 64 bits wide, so the narrowing cannot overflow. With 30 of 120 points the
  // share is 3000 / 120 = 25; 150 of 120 gives 125 and is cut to 100; a negative count gives 0. A
  // goal below 1 never reaches the division. The label above shows the unclamped numbers.
  const int percent = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(share, 100)));
  cocos2d::CCProgressTimer* ring = fd::PointRing(FindNamedWidget(points, "Img_LoadingBar"), kRingTag, kRingPicture);
  if (!ring) return;
  ring->setPosition(cocos2d::CCPoint(0, 0));
  ring->setPercentage(static_cast<float>(percent));
}

void CompetitiveSegmentView::onBaseStartFinished(cocos2d::CCNode* pParent, int nTag) {
  // The tag tells the animated base apart from other nodes that might report here.
  if (nTag != fd::kAnimBaseTag || !pParent) return;
  const LMCompetitiveData* ranked = SegmentRanked();
  if (!ranked) return;
  // The base hangs on "Img_Base" as one of its nodes.
  auto* holder = dynamic_cast<cocos2d::ui::Widget*>(pParent);
  // Nodes hung on a widget are fetched with getNodeByTag; a parent that is a plain node is
  // searched among its children instead.
  auto* sprite = dynamic_cast<CCSpriteCCB*>(holder ? holder->getNodeByTag(nTag) : pParent->getChildByTag(nTag));
  // The file is worked out from the tier in the store at this moment, not from the one at the time
  // of drawing.
  const std::string file = SegmentAnimBase(ranked->m_stFightDuanInfo.iFightDuanID);
  if (!sprite || file.empty()) return;
  // Removed before the next timeline starts, so that the end of that one does not lead back here
  // and play the sound again.
  sprite->setCompletedListenerData(nullptr, nullptr);
  sprite->runAnimation(LMUIUtils::getCcbiBaseName(file).c_str(), false, true, true);
  playSpecialSound("Special_DuanResultAnimNormal");
}

void CompetitiveSegmentView::onSegmentRuleTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // A local object: the pointer given to the event is valid only until this method returns.
  LMFramework::LMEventParamBase param;
  param.nParam1 = kRuleExplanation;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
  SegmentStatistic(kStatRule);
}

void CompetitiveSegmentView::onFightPointTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    DetailTipsSprite* tips = DetailTipsSprite::getInstance();
    // The content is set before the tips are shown, so they never appear with the text of an
    // earlier hover.
    tips->setTipsContent(
        {outer->getStringByID(kStrPointTipsTitle), outer->getStringByID(kStrPointTipsText), kTipsWidth});
    tips->showTips(0);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}

void CompetitiveSegmentView::onRewardItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    auto* item = dynamic_cast<cocos2d::ui::Widget*>(pSender);
    const ItemInfo* info = item ? LMItemInfoConfig::getInstance()->find(item->getUserDataInt()) : nullptr;
    // An item id missing from the configuration shows no tips.
    if (!info) return;
    DetailTipsSprite* tips = DetailTipsSprite::getInstance();
    tips->setTipsContent({info->m_sName, info->m_sDescribe, kTipsWidth});
    tips->showTips(0);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}

void CompetitiveSegmentView::onRewardDetailTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  SegmentStatistic(kStatRewardDetail);
  // The event carries no parameter, so its receivers must not expect one.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UT_SHOW_FIGHT_DUAN_REWARD_DETAIL, nullptr);
}

void CompetitiveSegmentView::playSpecialSound(const char* szName) { fd::PlaySpecialSound(szName); }

}  // namespace NDisplay
