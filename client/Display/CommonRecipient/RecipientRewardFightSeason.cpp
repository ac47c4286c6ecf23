// The ranked season's reward popup.
#include "Display/CommonRecipient/RecipientRewardFightSeason.h"

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// Shows the ranked season's rewards in one popup, together with the rank and stars reached. The
// reward event drives it: onShowEffect drops an old dialog, gets a hidden panel from
// prepareDialog, fills items and season, and only then makes it visible. The layout has one
// sub-panel per item count, and the count picks which one is filled, shown and animated.
// m_pDialogPanel is the shared state; it is null while no dialog exists, and releaseDialog is the
// common way out for the next button, a new reward and the recipient's exit.
void SeasonText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// Gives the layout's numbered names, which count from 1: "Panel_Reward_" and 3 make
// "Panel_Reward_3".
std::string SeasonNumbered(const char* szPrefix, int nNumber) { return szPrefix + std::to_string(nNumber); }

}  // namespace

// After onExit the pointer is already null and nothing is left to do. Otherwise the panel is taken
// out directly, without the hide notice that releaseDialog sends.
CRecipientRewardFightSeason::~CRecipientRewardFightSeason() {
  if (m_pDialogPanel) {
    removeFullScreenWidget(m_pDialogPanel);
    m_pDialogPanel->removeFromParent();
  }
}

void CRecipientRewardFightSeason::registerEvents() {
  subscribeEvent(LM_EV_LTU_REWARD_EFFECT_FIGHT_SEASON, this, &CRecipientRewardFightSeason::onShowEffect);
}

void CRecipientRewardFightSeason::onExit() {
  LMPopupPanelNormal::hidePanel();
  releaseDialog();
  CRecipient::onExit();
}

// A parameter of another type is refused before anything is released, so a popup already open
// stays as it is.
int CRecipientRewardFightSeason::onShowEffect(int, LMFramework::LMEventParam* pParam) {
  auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
  if (!reward) return 0;
  releaseDialog();
  prepareDialog();
  if (!m_pDialogPanel) return 0;
  hideRewardPanels();
  // The layout has four variants and the parameter four slots: more items are not shown.
  int count = reward->nItemCount;
  // A negative count becomes 0 and a count of 6 becomes 4, which keeps fillItems inside the
  // parameter's arrays. With 0 no sub-panel is chosen, but the popup still opens with the season
  // block.
  if (count < 0) count = 0;
  if (count > kMaxItems) count = kMaxItems;
  const std::string variantName = SeasonNumbered("Panel_Reward_", count);
  Widget* variant = count > 0 ? FindNamedWidget(m_pDialogPanel, variantName.c_str()) : nullptr;
  fillItems(*reward, variant, count);
  fillSeason();
  // prepareDialog hands the panel over hidden, so the notice goes out here, before it becomes
  // visible. releaseDialog sends the matching one only for a visible panel, which keeps the two in
  // pairs.
  if (!m_pDialogPanel->isVisible()) notifyShow(kModalLevel, getDialogName());
  showOnTop(m_pDialogPanel);
  if (count > 0) {
    ShowWidget(variant, true, variantName.c_str());
    // The animation bears the same name as the sub-panel, so three items play "Panel_Reward_3".
    if (m_pProvider) m_pProvider->playAnimation(m_pDialogPanel, cocos2d::CCString::create(variantName));
  }
  onResize();
  PlayEffectSound(kSound);
  return 0;
}

// Item i of the parameter goes into cell i + 1 of the chosen sub-panel. The cells are looked up
// inside that sub-panel because the others use the same cell names.
void CRecipientRewardFightSeason::fillItems(const LMFramework::LMEventParamGetReward& reward, Widget* pVariant,
                                            int nCount) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  for (int i = 0; i < nCount; ++i) {
    Widget* cell = FindNamedWidget(pVariant, SeasonNumbered("Panel_Item_", i + 1).c_str());
    const int id = reward.nItemID[i];
    // An id of 0 stands for a pack: it gets the fixed pack picture and text, and no item tips.
    // With an amount of 2 the name ends in "x2"; without the outer-game data it is just "x2".
    if (id != 0) {
      if (cell) DetailTipsSprite::getInstance()->attachToWidget(cell, id);
      setItemIconTexture(FindNamedWidget(cell, "Img_Item"), id);
      // The amount comes from the shared calculation with the bonus percent and may differ from
      // the raw number; the pack branch below prints the raw number.
      const int amount = CRecipientGetReward::shownAmount(id, reward.nItemNum[i], reward.nBonusPercent);
      SeasonText(FindNamedWidget(cell, "Lbl_Name"), reward.strItemName[i] + "x" + std::to_string(amount));
    } else {
      setItemIconTexture(FindNamedWidget(cell, "Img_Item"), kPackItem);
      SeasonText(FindNamedWidget(cell, "Label_Num"), "1");
      SeasonText(FindNamedWidget(cell, "Lbl_Name"),
                 (outer ? outer->getStringByID(kStrPack) : std::string()) + "x" + std::to_string(reward.nItemNum[i]));
    }
  }
}

// Without ranked data or with a rank id of 0 or less, the block keeps what the layout holds.
void CRecipientRewardFightSeason::fillSeason() {
  const LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  Widget* block = FindNamedWidget(m_pDialogPanel, "Pnl_SeasonContainer");
  if (!ranked || ranked->m_nSeasonDuanID <= 0 || !block) return;
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(block, "Img_Icon")))
    icon->loadTexture(ranked->getFightDisplayString1(ranked->m_nSeasonDuanID).c_str());
  SeasonText(FindNamedWidget(block, "Lab_FightName"),
             ranked->getSkillEntryString(ranked->m_nSeasonDuanID, ranked->m_nSeasonStar));
  SeasonText(FindNamedWidget(block, "Lab_FightStar"), std::to_string(ranked->m_nSeasonStar));
}

// Uses a panel already under the provider's widget if there is one, and otherwise loads the layout
// into the body. If neither works m_pDialogPanel stays null, which is what onShowEffect tests
// before going on.
void CRecipientRewardFightSeason::prepareDialog() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  m_pDialogPanel = root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(kScenePanel)) : nullptr;
  if (!m_pDialogPanel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    const std::string file = std::string(kLayoutFolder) + kLayoutFile;
    m_pDialogPanel =
        dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(file.c_str()) : nullptr);
    if (m_pDialogPanel) {
      m_pDialogPanel->setZOrder(1);
      body->addChild(m_pDialogPanel);
    }
  }
  if (!m_pDialogPanel) {
    LMPopupPanelNormal::hidePanel();
    return;
  }
  addFullScreenWidget(m_pDialogPanel);
  // Kept hidden while it is filled, so the player does not see half-filled cells.
  m_pDialogPanel->setVisible(false);
  BindTouch(this, FindNamedWidget(m_pDialogPanel, kBtnNext),
            toucheventselector(CRecipientRewardFightSeason::onTouchNext));
}

// Clears all the sub-panels first, so that only the one chosen for this reward shows, whatever the
// panel displayed before.
void CRecipientRewardFightSeason::hideRewardPanels() {
  for (int count = 1; count <= kMaxItems; ++count) {
    const std::string name = SeasonNumbered("Panel_Reward_", count);
    ShowWidget(FindNamedWidget(m_pDialogPanel, name.c_str()), false, name.c_str());
  }
}

// Can be called repeatedly: without a panel it only stops the actions. Tips and visibility are
// checked while the panel is still in the tree, and the pointer is cleared last.
void CRecipientRewardFightSeason::releaseDialog() {
  // Actions are stopped by the bare file name, whereas prepareDialog loads the layout with its
  // folder in front.
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayoutFile);
  if (!m_pDialogPanel) return;
  hideItemTips();
  if (m_pDialogPanel->isVisible()) notifyHide(kModalLevel, getDialogName());
  removeFullScreenWidget(m_pDialogPanel);
  m_pDialogPanel->removeFromParent();
  m_pDialogPanel = nullptr;
}

void CRecipientRewardFightSeason::hideItemTips() {
  // A cell taken away under the pointer hears no hover-out, so the item's tips would stay.
  for (int count = 1; count <= kMaxItems; ++count) {
    Widget* variant = FindNamedWidget(m_pDialogPanel, SeasonNumbered("Panel_Reward_", count).c_str());
    // Sub-panel n has n cells, so at most 1 + 2 + 3 + 4 = 10 are checked. The first one under the
    // pointer ends the search.
    for (int index = 1; index <= count; ++index) {
      Widget* cell = FindNamedWidget(variant, SeasonNumbered("Panel_Item_", index).c_str());
      if (cell && cell->isHovered()) {
        DetailTipsSprite::getInstance()->hideTips();
        return;
      }
    }
  }
}

void CRecipientRewardFightSeason::closeDialog() {
  releaseDialog();
  LMPopupPanelNormal::hidePanel();
}

// Reacts to the release only, so one press closes the popup once. The dialog is gone before the
// event is sent, so whoever answers it does not meet this popup still open.
void CRecipientRewardFightSeason::onTouchNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  closeDialog();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER, nullptr);
}

}  // namespace NDisplay
