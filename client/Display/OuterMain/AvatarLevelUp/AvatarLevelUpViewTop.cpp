// The level-up window's tabs, level, experience bar and its upgrade animation.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewTop.h"

#include <algorithm>
#include <cstdlib>

#include "Display/Functional/AnimationLoadingBar.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Draws the region afresh from the shared context and the shop data on each change; the one thing
// it keeps is the running bar animation. updateTopUI shows the settled state, while previewExpGain
// fills the same labels and bars as if the given items had been spent. After an upgrade,
// playExpAnimation puts the old experience back through previewExpGain, runs the bar and ends in
// updateTopUI. A tap on a tab writes the chosen kind to the context and asks the recipient for a
// refresh, which comes back here as onAvatarChanged.
const cocos2d::ccColor3B kTopTabSelected = {187, 58, 1};
const cocos2d::ccColor3B kTopTabNormal = {72, 88, 201};
// showTabImage hides the images by this list, so a tab image missing from it would stay visible
// under the next one shown.
const char* const kTopTabImages[] = {"Img_title_tab_1", "Img_title_tab_2", "Img_title_tab_3", "Img_title_tab_sel"};

// A missing widget and one that is not a label both fail the cast and are passed over, so callers
// hand in lookups unchecked.
void topLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// The percentage is set on a hidden bar too, so it is already right when something else shows the
// bar later.
void topBar(cocos2d::ui::Widget* pWidget, bool bVisible, int nPercent, const char* szName) {
  NDisplay::ShowWidget(pWidget, bVisible, szName);
  if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(pWidget)) bar->setPercent(nPercent);
}

// Ownership means a record of the permanent type. hasExpCard goes through a different lookup, so
// the two can answer differently for the same avatar.
bool topOwned(int nAvatarID) {
  return ShopDataManager::getInstancePtr()->getRoleSvrDataByType(nAvatarID, E_AVATAR_TYPE_PERMANENT) != nullptr;
}

}  // namespace

// The animation is owned here and calls back into this view, so it must not outlive it.
AvatarLevelUpViewTop::~AvatarLevelUpViewTop() { stopExpAnimation(); }

bool AvatarLevelUpViewTop::hasExpCard() const {
  return m_pRecipient &&
         ShopDataManager::getInstancePtr()->getRoleSvrDataAnyType(m_pRecipient->getContext().m_nAvatarID) != nullptr;
}

void AvatarLevelUpViewTop::onAvatarChanged() {
  // A bar still running for the previous avatar would go on moving over the numbers drawn next, so
  // it is stopped first.
  stopExpAnimation();
  updateTopUI();
}

void AvatarLevelUpViewTop::onExpItemsChanged() {
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  previewExpGain(context.m_vecSelectedItems, context.getCurrentExp());
}

void AvatarLevelUpViewTop::showTabImage(cocos2d::ui::Widget* pTab, const char* szImage) {
  // Hiding the whole set first leaves at most one image visible; a null szImage leaves none.
  for (const char* name : kTopTabImages) NDisplay::ShowWidget(NDisplay::FindNamedWidget(pTab, name), false, name);
  if (szImage) NDisplay::ShowWidget(NDisplay::FindNamedWidget(pTab, szImage), true, szImage);
}

void AvatarLevelUpViewTop::updateTopUI() {
  // getContext goes through the recipient pointer without a check, so this test has to come before
  // it.
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const int id = context.m_nAvatarID;
  const bool owned = topOwned(id);
  const bool card = context.m_nAvatarType == AvatarLevelUpContext::kExpCardKind;
  const bool cardExists = hasExpCard();
  // One of three panels shows: the card panel whenever the card kind is chosen, otherwise the
  // level panel for an owned avatar or the introduction for one that is not. An owned avatar
  // viewed on its card tab therefore hides its level panel.
  NDisplay::ShowWidget(NDisplay::FindWidgetOrLog(root(), "Panel_Level_container"), owned && !card,
                       "Panel_Level_container");
  NDisplay::ShowWidget(NDisplay::FindWidgetOrLog(root(), "Panel_avatar_introduce"), !owned && !card,
                       "Panel_avatar_introduce");
  cocos2d::ui::Widget* cardPanel = NDisplay::FindWidgetOrLog(root(), "Panel_avatar_exp_card");
  NDisplay::ShowWidget(cardPanel, card, "Panel_avatar_exp_card");

  const stAvatarConfigItem config = getAvatarConfig(id);
  cocos2d::ui::Widget* tabOwned = widget("Panel_title_tab_0");
  cocos2d::ui::Widget* tabCard = widget("Panel_title_tab_1");
  topLabel(NDisplay::FindNamedWidget(tabOwned, "Label_title_name"), config.strAvatarName);
  topLabel(NDisplay::FindNamedWidget(tabCard, "Label_title_name"), config.strAvatarName);
  // Both tabs start without an image and the owned one in the normal colour; this is also the
  // final look when there is no card, as nothing is then there to choose between.
  if (tabOwned) {
    tabOwned->setVisible(true);
    showTabImage(tabOwned, nullptr);
    if (cocos2d::ui::Widget* name = NDisplay::FindNamedWidget(tabOwned, "Label_title_name"))
      name->setColor(kTopTabNormal);
  } else {
    NDisplay::LogNullMember("pTabNormal");
  }
  if (tabCard) {
    tabCard->setVisible(cardExists);
    showTabImage(tabCard, nullptr);
  } else {
    NDisplay::LogNullMember("pTabExpCard");
  }
  if (cardExists) {
    // Exactly one of the two counts as selected; any kind other than the card's falls to the owned
    // tab.
    cocos2d::ui::Widget* selected = card ? tabCard : tabOwned;
    cocos2d::ui::Widget* other = card ? tabOwned : tabCard;
    showTabImage(selected, "Img_title_tab_sel");
    showTabImage(other, "Img_title_tab_1");
    if (cocos2d::ui::Widget* name = NDisplay::FindNamedWidget(selected, "Label_title_name"))
      name->setColor(kTopTabSelected);
    if (cocos2d::ui::Widget* name = NDisplay::FindNamedWidget(other, "Label_title_name")) name->setColor(kTopTabNormal);
  }
  NDisplay::BindTouch(this, tabOwned, toucheventselector(AvatarLevelUpViewTop::onTouchTabOwned));
  NDisplay::BindTouch(this, tabCard, toucheventselector(AvatarLevelUpViewTop::onTouchTabCard));

  if (cardExists && card) {
    if (const RoleSvrData* data = ShopDataManager::getInstancePtr()->getRoleSvrDataAnyType(id)) {
      topLabel(widget("Label_exp_level_val"), std::to_string(data->m_nCurrentLevel));
      topLabel(widget("Label_exp_remain_val"),
               ShopDataManager::getInstancePtr()->formatRoleLeftTime(id, data->m_nAvatarType, 0));
      // The two texts may have changed their width, so the panel arranges its children again.
      if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(cardPanel)) layout->requestDoLayout();
    }
  }
  if (owned) {
    const int level = context.getCurrentLevel();
    const int exp = context.getCurrentExp();
    const int max = context.getMaxLevel();
    topLabel(widget("Label_curr_level_num"), std::to_string(level));
    topLabel(widget("Label_max_level_num"), "/" + std::to_string(max));
    // True while at least one more level can be reached. A level's nExp is taken as the last point
    // still inside it, hence the + 1 below: with nExp 100 and 40 gathered, 61 are missing. At the
    // highest level the label shows 0 and the bar 100.
    const bool below = max >= level + 1;
    topLabel(widget("Label_next_level_jingyan_num"),
             std::to_string(below ? getLevelConfig(id, level).nExp - exp + 1 : 0));
    const int progress = below ? getLevelProgressPercent(id, exp) : 100;
    // The way to the highest level ends one point past the nExp of the level before it; experience
    // beyond that gives 0 instead of a negative number.
    topLabel(widget("Label_max_level_jingyan_num"),
             std::to_string(std::max(0, getLevelConfig(id, max - 1).nExp + 1 - exp)));
    topBar(widget("LoadingBar_level_lvdi"), true, progress, "LoadingBar_level_lvdi");
    // The second bar and the added-experience label belong to the preview, so the settled state
    // hides them.
    NDisplay::ShowWidget(widget("LoadingBar_level_chengdi"), false, "LoadingBar_level_chengdi");
    NDisplay::ShowWidget(widget("Label_jiacheng_level"), false, "Label_jiacheng_level");
  } else {
    topLabel(widget("Label_avatar_introduce"), config.strAvatarDesc);
  }
  // Each full redraw also lifts the touch block, so a region redrawn for another avatar does not
  // stay locked.
  if (cocos2d::ui::Widget* block = widget("Panel_untouch_area")) {
    block->setVisible(false);
    block->setTouchEnabled(false);
  }
}

// The base experience is a parameter because playExpAnimation passes the amount from before the
// upgrade, which the context need not hold any more. An empty item list gives gain 0 and draws
// that amount alone.
void AvatarLevelUpViewTop::previewExpGain(const std::vector<std::pair<int, int>>& items, int nExp) {
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const int id = context.m_nAvatarID;
  const int gain = getItemsExp(items);
  const int after = nExp + gain;
  const int level = context.getCurrentLevel();
  const int newLevel = getLevelByExp(id, after);
  const int max = context.getMaxLevel();
  cocos2d::ui::Widget* added = widget("Label_jiacheng_level");
  // The label shows no more than the avatar can still use: items worth 500 with 300 left to the
  // highest level read "+300". The level and the remaining amounts are worked out from the
  // uncapped sum.
  topLabel(added, "+" + std::to_string(std::min(gain, context.getExpToMaxLevel())));
  NDisplay::ShowWidget(added, gain != 0 && level < max, "Label_jiacheng_level");
  // The first bar stands for progress inside the present level, so it is hidden once the preview
  // reaches another one. Going from 80% of level 4 to 20% of level 5 leaves just the second bar,
  // at 20; inside one level both show, the gain reaching past the base.
  topBar(widget("LoadingBar_level_lvdi"), newLevel == level, max >= level + 1 ? getLevelProgressPercent(id, nExp) : 100,
         "LoadingBar_level_lvdi");
  topBar(widget("LoadingBar_level_chengdi"), gain != 0, max >= newLevel + 1 ? getLevelProgressPercent(id, after) : 100,
         "LoadingBar_level_chengdi");
  topLabel(widget("Label_curr_level_num"), std::to_string(newLevel));
  topLabel(widget("Label_next_level_jingyan_num"),
           std::to_string(max >= newLevel + 1 ? getLevelConfig(id, newLevel).nExp - after + 1 : 0));
  topLabel(widget("Label_max_level_jingyan_num"),
           std::to_string(std::max(0, getLevelConfig(id, max - 1).nExp + 1 - after)));
}

void AvatarLevelUpViewTop::playExpAnimation() {
  // Frees the animation of an earlier upgrade, so that m_pExpBar can take a new one without losing
  // the old.
  stopExpAnimation();
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const int id = context.m_nAvatarID;
  const int before = context.m_nUpgradeValue1;
  const int after = context.m_nUpgradeValue2;
  const int levelBefore = getLevelByExp(id, before);
  const int levelAfter = getLevelByExp(id, after);
  const int max = context.getMaxLevel();
  const int start = getLevelProgressPercent(id, before);
  // The end mark counts 100 for each level gained plus the percentage in the last one. From 40% of
  // level 3 to 20% of level 5 the bar runs from 40 to 220; if 5 is the highest level it stops at
  // 200. Within one level it is the plain percentage.
  int end = getLevelProgressPercent(id, after);
  // Reaching the highest level runs the bar to that level's mark.
  if (levelAfter >= max && levelAfter > levelBefore)
    end = (max - levelBefore) * 100;
  else if (levelAfter > levelBefore)
    end = (levelAfter - levelBefore) * 100 + end;
  // Must come before the run: it writes the old level into the label, and onExpLevelPassed counts
  // up from that text.
  previewExpGain({}, before);
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(widget("LoadingBar_level_lvdi"));
  // The preview hides this bar when the context's level differs from the one drawn for the old
  // experience, so it is shown again here.
  NDisplay::ShowWidget(bar, true, "LoadingBar_level_lvdi");
  if (!bar) {
    // Without the bar there is nothing to run: the region redraws and the window is released.
    onExpAnimationEnd();
    return;
  }
  m_pExpBar = new LMAnimationLoadingBar();
  // end / 300 is an integer division: 220 gives 0, 650 gives 2.
  m_pExpBar->startAnim(bar, start, end, 0, end / 300, 0, this,
                       callfunc_selector(AvatarLevelUpViewTop::onExpLevelPassed),
                       callfunc_selector(AvatarLevelUpViewTop::onExpAnimationEnd));
  NDisplay::CSoundRecipient::playSound(kTabSound, -1);
}

// Takes the level from the label's own text and adds one, so "3" becomes "4"; the final redraw
// then replaces the count with the context's level.
void AvatarLevelUpViewTop::onExpLevelPassed() {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget("Label_curr_level_num")))
    label->setText(std::to_string(std::atoi(label->getStringValue().c_str()) + 1));
  NDisplay::CSoundRecipient::playSound(kTabSound, -1);
}

// The animation object is not deleted here because this runs as its callback; stopExpAnimation
// frees it at the next change, hide or upgrade.
void AvatarLevelUpViewTop::onExpAnimationEnd() {
  updateTopUI();
  if (cocos2d::ui::Widget* block = widget("Panel_untouch_area")) {
    block->setVisible(false);
    block->setTouchEnabled(false);
  }
}

// Null means that there is nothing to free, so hide, avatar change and destructor may call this
// one after another.
void AvatarLevelUpViewTop::stopExpAnimation() {
  if (!m_pExpBar) return;
  m_pExpBar->stopAnim(false);
  delete m_pExpBar;
  m_pExpBar = nullptr;
}

void AvatarLevelUpViewTop::onTouchTabOwned(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Also false without a recipient, which keeps getContext and the refresh below from going
  // through a null pointer.
  if (!hasExpCard()) return;
  auto* tab = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  AvatarLevelUpContext& context = getContext();
  // Hover images apply just while the other tab is chosen; otherwise moving the pointer away would
  // replace the selected image.
  const bool onCard = context.m_nAvatarType == AvatarLevelUpContext::kExpCardKind;
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN && onCard) {
    showTabImage(tab, "Img_title_tab_2");
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT && onCard) {
    showTabImage(tab, "Img_title_tab_1");
  } else if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    showTabImage(tab, "Img_title_tab_sel");
    // A tap on the tab already chosen goes through here as well, and the refresh empties the
    // chosen items.
    context.m_nAvatarType = E_AVATAR_TYPE_BY_TIME;
    m_pRecipient->refreshAllViews();
  }
}

void AvatarLevelUpViewTop::onTouchTabCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (!hasExpCard()) return;
  auto* tab = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  AvatarLevelUpContext& context = getContext();
  // The window opened without an avatar (kind 0) draws the owned tab as chosen, as kind 1 does.
  const bool onOwned = context.m_nAvatarType != AvatarLevelUpContext::kExpCardKind;
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN && onOwned) {
    showTabImage(tab, "Img_title_tab_2");
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT && onOwned) {
    showTabImage(tab, "Img_title_tab_1");
  } else if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    showTabImage(tab, "Img_title_tab_sel");
    // refreshAllViews keeps this kind as long as the avatar has a record, which hasExpCard has
    // just confirmed.
    context.m_nAvatarType = AvatarLevelUpContext::kExpCardKind;
    m_pRecipient->refreshAllViews();
  }
}
