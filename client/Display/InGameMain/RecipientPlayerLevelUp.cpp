/*
 * Answers a level-up event with a panel loaded from a layout file, filled with the player's level,
 * head and rewards, then given blur filters, animations and a sound. No pointer to the panel is
 * kept: the entry, click and release paths each find it by name in the provider's body, so they
 * agree on whichever panel is in the tree. Taking the reward only hides the panel and drops its
 * filter, and the next level-up reuses it. Leaving the table is what removes it.
 */
#include "Display/InGameMain/RecipientPlayerLevelUp.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

constexpr const char* kLevelUpHeadFrame = "image/btn_sj_txmb.png";
constexpr const char* kLevelUpEffectFolder = "image/CCB/CCBEffect/";
// Tried only when the effect folder yields no usable sprite.
constexpr const char* kLevelUpFallbackFolder = "image/CCB/main_ccb/";

// The effects of the panel: host, effect, tag, whether its timeline repeats.
struct LevelUpEffect {
  const char* szHost;
  const char* szEffect;
  // Identifies the effect among its host's nodes, so that a replay can find and remove the earlier
  // one.
  int nTag;
  bool bLoop;
};
const LevelUpEffect kLevelUpEffects[3] = {
    {"Panel_effect_down", "gongxihuode_xiao_PC", CRecipientPlayerLevelUp::kEffectDownTag, true},
    {"Img_Desc", "upgrade_effect", CRecipientPlayerLevelUp::kEffectDescTag, true},
    {"Panel_effect_up", "guang04_common", CRecipientPlayerLevelUp::kEffectUpTag, false},
};

void setLevelUpText(Widget* pParent, const char* szName, const std::string& text) {
  tablewidgets::SetLabelText(FindNamedWidget(pParent, szName), text);
}

// Looks a container or row up, logging a missing one.
Widget* levelUpPart(Widget* pParent, const std::string& name) {
  // The result may be null after the log line; callers that go on to read the part test it first.
  Widget* widget = FindNamedWidget(pParent, name.c_str());
  if (!widget) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name.c_str());
  return widget;
}

// Hundredths as a percentage in the stream's default number form.
std::string additionText(uint32_t nHundredths) {
  // Trailing zeros are dropped: 1250 gives "12.5%" and 1200 gives "12%". The stream keeps six
  // significant digits, so 1234567 gives "12345.7%".
  std::ostringstream out;
  out << static_cast<double>(nHundredths) / 100 << "%";
  return out.str();
}

// The panel outlives a level-up, so nodes left under the same tag are removed before the new one
// is added; otherwise each level-up would stack another copy.
void addLevelUpEffect(Widget* pPanel, const LevelUpEffect& effect) {
  Widget* host = FindNamedWidget(pPanel, effect.szHost);
  if (!host) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", effect.szHost);
    return;
  }
  while (host->getNodeByTag(effect.nTag)) host->removeNodeByTag(effect.nTag);
  CCSpriteCCB* sprite =
      CCSpriteCCB::createByCcbi((std::string(kLevelUpEffectFolder) + effect.szEffect + ".ccbi").c_str());
  // A sprite can be created and still hold no CCB node, so both cases count as a failed load and
  // lead to the second folder.
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((std::string(kLevelUpFallbackFolder) + effect.szEffect + ".ccbi").c_str());
  if (!sprite) return;
  host->addNode(sprite, 0, effect.nTag);
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  // The effect's name serves twice, as the .ccbi file name and as the animation to run, so the two
  // must match.
  sprite->runAnimation(effect.szEffect, false, effect.bLoop, true);
}

}  // namespace

void CRecipientPlayerLevelUp::registerEvents() {
  subscribeEvent(LM_EV_UIE_PLAYER_LEVEL_UP, this, &CRecipientPlayerLevelUp::onPlayerLevelUp);
}

void CRecipientPlayerLevelUp::onExit() {
  releasePanel();
  CRecipient::onExit();
}

// Searches the tree anew on each call. The result is also null when a widget of that name exists
// but is not a Layout.
Layout* CRecipientPlayerLevelUp::getPanel() const {
  Layout* body = m_pProvider ? m_pProvider->getBody(kPanelBody) : nullptr;
  return dynamic_cast<Layout*>(FindNamedWidget(body, kPanelName));
}

// Loads the layout only if the body holds no panel yet. It returns nothing, so a failed load shows
// up as a null getPanel() in the caller.
void CRecipientPlayerLevelUp::initPanel() {
  Layout* body = m_pProvider ? m_pProvider->getBody(kPanelBody) : nullptr;
  if (!body) return;
  Widget* panel = getPanel();
  if (!panel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    Widget* made =
        cache ? cache->createWidgetFromJsonFile((std::string(kLayoutFolder) + kLayoutName).c_str()) : nullptr;
    if (!made) return;
    body->addChild(made);
    // The panel may be the root of the loaded layout or a widget inside it; both are accepted.
    panel = made->getName() == kPanelName ? made : FindNamedWidget(made, kPanelName);
    if (!panel) return;
  }
  // Applies to a reused panel too, so each level-up starts from a hidden one.
  panel->setVisible(false);
  addFullScreenWidget(panel);
  tablewidgets::BindTouch(this, FindNamedWidget(panel, "Btn_GetReward"),
                          toucheventselector(CRecipientPlayerLevelUp::onGetRewardClicked));
}

void CRecipientPlayerLevelUp::onPlayerLevelUp(int, LMFramework::LMEventParam*) {
  initPanel();
  Layout* panel = getPanel();
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* player = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  if (!panel || !player) return;
  LMOuterGameData* outer = store->getOuterGameData();
  // Levels below 1 are raised to 1 for the table lookups and the reward sum; the level label
  // prints the stored value unclamped.
  const int newLevel = std::max(player->m_nLevel, 1);
  const int oldLevel = std::max(player->m_nOldLevel, 1);
  const LMOneGlobalLevelExpData* newRecord = outer->getGlobalLevelExpDataByLevel(newLevel);
  const LMOneGlobalLevelExpData* oldRecord = outer->getGlobalLevelExpDataByLevel(oldLevel);

  setLevelUpText(panel, "Bmf_Lv", std::to_string(player->m_nLevel));
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(panel, "Img_Head"))) {
    const std::string url = player->GetPlayerHeadUrl();
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[SET_HEAD_IMAGE]: Head strContent=%s", url.c_str());
    LMPlayerHeaderView::createWithUrl(head, player->m_uUin, url, kLevelUpHeadFrame, 0);
  }

  Widget* container = nullptr;
  // The two containers are alternatives, and one is hidden whenever the other is shown. Reward
  // rows are later looked up under the chosen container, because both use the same row names. Only
  // the competitive one comes with the addition figures.
  if (store->isCompetitiveScene(store->getInGameUserData()->getSceneID())) {
    container = levelUpPart(panel, "Pnl_LayoutContainer");
    ShowWidget(container, true, "Pnl_LayoutContainer");
    ShowWidget(FindNamedWidget(panel, "Pnl_LayoutContainer_Ex"), false, "Pnl_LayoutContainer_Ex");
    // A level without a record counts as an addition of 0 and reads "0%".
    showLevelAddition(panel, newRecord ? newRecord->unAddition : 0, oldRecord ? oldRecord->unAddition : 0);
  } else {
    ShowWidget(FindNamedWidget(panel, "Pnl_LayoutContainer"), false, "Pnl_LayoutContainer");
    container = levelUpPart(panel, "Pnl_LayoutContainer_Ex");
    ShowWidget(container, true, "Pnl_LayoutContainer_Ex");
  }

  // Without a record for the new level the reward rows are left untouched, but the panel is still
  // shown.
  if (newRecord) {
    // Every level gained adds its power and beans; the new level's record alone says which
    // rewards are listed.
    int64_t power = 0;
    int64_t beans = 0;
    // The old level is excluded and the new one included: going from 3 to 5 sums levels 4 and 5.
    // Levels without a record add nothing.
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
      if (const LMOneGlobalLevelExpData* record = outer->getGlobalLevelExpDataByLevel(level)) {
        power += record->nPower;
        beans += record->unBeans;
      }
    }
    std::vector<std::pair<uint32_t, int64_t>> rewards;
    if (newRecord->nPower > 0) rewards.emplace_back(kPowerItem, power);
    if (newRecord->unBeans != 0) rewards.emplace_back(kBeanItem, beans);
    const int listed = static_cast<int>(rewards.size());
    // The row's number is the count of rewards it has room for: two rewards show Pnl_Items2 and
    // hide Pnl_Items1, and none hides both.
    for (int n = 1; n <= 2; ++n) {
      const std::string rowName = "Pnl_Items" + std::to_string(n);
      ShowWidget(levelUpPart(container, rowName), n == listed, rowName.c_str());
    }
    Widget* row = listed > 0 ? levelUpPart(container, "Pnl_Items" + std::to_string(listed)) : nullptr;
    LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
    for (int k = 1; row && k <= listed; ++k) {
      const auto& reward = rewards[static_cast<size_t>(k - 1)];
      const ItemInfo* item = items ? items->find(reward.first) : nullptr;
      // A reward without item data is skipped and the next one keeps its own numbered slot.
      if (!item) continue;
      Widget* detail = levelUpPart(row, "Pnl_Detail" + std::to_string(k));
      if (!detail) continue;
      DetailTipsSprite::getInstance()->attachToWidget(detail, static_cast<int>(reward.first));
      if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(detail, "Img_ItemIcon")))
        icon->loadTexture(item->m_sIconName.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
      setLevelUpText(detail, "Lbl_Num", "x" + std::to_string(reward.second));
    }
  }

  // A Gaussian blur separates into a vertical and a horizontal pass, so both filters are needed
  // for an even blur.
  cocos2d::CCArray* filters = cocos2d::CCArray::create();
  filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurValue));
  filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurValue));
  addFilterNode(panel, filters, 2, 1, nullptr, nullptr);
  showOnTop(panel);
  // The timelines play only when the provider is itself a scene; with another provider the panel
  // appears without them.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) {
    scene->playUIAction(kLayoutName, "PlayerUpgrade");
    scene->playUIAction(kLayoutName, "Panel_xingxing");
  }
  for (const LevelUpEffect& effect : kLevelUpEffects) addLevelUpEffect(panel, effect);
  playSound(kLevelUpSound, -1);
  onResize();
}

void CRecipientPlayerLevelUp::showLevelAddition(Widget* pPanel, uint32_t nNewAddition, uint32_t nOldAddition) {
  setLevelUpText(pPanel, "Bmf_To", additionText(nNewAddition));
  setLevelUpText(pPanel, "Bmf_From", additionText(nOldAddition));
}

void CRecipientPlayerLevelUp::onGetRewardClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // Touch events arrive for press and move as well; only the release inside the button closes the
  // panel.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  Layout* panel = getPanel();
  ShowWidget(panel, false, kPanelName);
  // The filter was added for this showing and is added again on the next, so it must go when the
  // panel hides.
  if (panel) removeFilterNode(panel);
}

// The layout's actions are released first, even when no panel is found. The filter and full-screen
// registration are undone while the panel is still attached, since removal from its parent may
// destroy it and leave the pointer dangling.
void CRecipientPlayerLevelUp::releasePanel() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  Layout* panel = getPanel();
  if (!panel) return;
  removeFilterNode(panel);
  removeFullScreenWidget(panel);
  panel->removeFromParentAndCleanup(true);
}

}  // namespace NDisplay
