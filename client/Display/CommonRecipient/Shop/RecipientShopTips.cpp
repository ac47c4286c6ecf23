// The purchase notice: its layout, the text, the two-second timer, the flight effect and how the
// two end it.
#include "Display/CommonRecipient/Shop/RecipientShopTips.h"

#include <algorithm>
#include <vector>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;

const char kTipsBackground[] = "Img_BG_tip_shop";
const char kTipsTextLabel[] = "Label_wenzi_tip_shop";
const char kTipsEffectPanel[] = "Panel_CCBMDs_shop";
const char kTipsEffectAnchor[] = "Panel_CCBmaodian_shop";
const char kTipsBagAnchor[] = "Panel_CCBmaodian_beibao_shop";
const char kTipsBeanAnchor[] = "Panel_CCBmaodian_youxineijinbi_shop";
const char kTipsTextBefore[] = "购买";
const char kTipsTextAfter[] = "成功!";

cocos2d::CCScheduler* TipsScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// A missing widget counts as hidden, so a layout without the background or the effect panel cannot
// keep the notice open.
bool TipsVisible(Widget* pWidget) { return pWidget && pWidget->isVisible(); }

void TipsHide(Widget* pWidget, const char* szMember) {
  if (pWidget)
    pWidget->setVisible(false);
  else
    NDisplay::LogNullMember(szMember);
}

// Anything that is not a string object is refused, and the text is compared by content, not by
// pointer.
bool IsTipsAction(cocos2d::CCObject* pObject) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pObject);
  return name && name->m_sString == CRecipientShopTips::kAction;
}

// The effects under the anchor go, their end no longer heard.
void RemoveEffectsOf(Widget* pAnchor) {
  if (!pAnchor) return;
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  if (cocos2d::CCArray* children = pAnchor->getChildren()) {
    // The listeners are taken off before the nodes are removed below. They call onEffectEnd, so a
    // late call from an old effect would otherwise hide the effect panel of the notice now
    // showing.
    std::vector<cocos2d::CCNode*> tagged;
    for (cocos2d::CCObject* child : children->data()) {
      auto* node = static_cast<cocos2d::CCNode*>(child);
      if (node->getTag() == CRecipientShopTips::kEffectTag) tagged.push_back(node);
    }
    for (cocos2d::CCNode* node : tagged)
      if (effects) effects->setCompletedListener(node, nullptr);
  }
  NDisplay::RemoveChildrenByTag(pAnchor, CRecipientShopTips::kEffectTag);
}

}  // namespace

CRecipientShopTips::~CRecipientShopTips() {
  if (cocos2d::CCScheduler* scheduler = TipsScheduler()) scheduler->unscheduleAllForTarget(this);
}

void CRecipientShopTips::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_SHOP_TIPS, this, &CRecipientShopTips::onShowShopTips);
}

// Timer and effects go first, while the anchors still point to live widgets. The other widget
// pointers lead into the panel, so they are cleared together with it, and the null root lets build
// run again.
void CRecipientShopTips::onExit() {
  NDisplay::CRecipient::onExit();
  if (cocos2d::CCScheduler* scheduler = TipsScheduler()) scheduler->unscheduleAllForTarget(this);
  removeEffects();
  // The action manager is given the bare file name, not the full layout path used for loading.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (m_pPanelTipsRoot) {
    removeFullScreenWidget(m_pPanelTipsRoot);
    m_pPanelTipsRoot->removeFromParent();
    m_pPanelTipsRoot = nullptr;
  }
  m_pImgBG = nullptr;
  m_pTextLabel = nullptr;
  m_pPanelCCB = nullptr;
  m_pEffectAnchor = nullptr;
  m_pBagAnchor = nullptr;
  m_pBeanAnchor = nullptr;
}

void CRecipientShopTips::removeEffects() {
  RemoveEffectsOf(m_pEffectAnchor);
  RemoveEffectsOf(m_pBagAnchor);
  RemoveEffectsOf(m_pBeanAnchor);
}

void CRecipientShopTips::build() {
  if (m_pPanelTipsRoot) return;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* panel = FindNamedWidget(root, kRoot);
  if (!panel && m_pProvider) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
    panel = cache && body ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (panel) body->addChild(panel);
  }
  // Nothing has been stored at this point, so the next notice tries to build the panel again.
  if (!panel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "Shop_tip_pc.json   NULL");
    return;
  }
  m_pPanelTipsRoot = panel;
  addFullScreenWidget(m_pPanelTipsRoot);
  m_pPanelTipsRoot->setVisible(false);
  m_pTextLabel = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pPanelTipsRoot, kTipsTextLabel));
  if (m_pTextLabel) m_pTextLabel->setText("");
  m_pImgBG = FindNamedWidget(m_pPanelTipsRoot, kTipsBackground);
  m_pPanelCCB = FindNamedWidget(m_pPanelTipsRoot, kTipsEffectPanel);
  m_pEffectAnchor = FindNamedWidget(m_pPanelTipsRoot, kTipsEffectAnchor);
  m_pBagAnchor = FindNamedWidget(m_pPanelTipsRoot, kTipsBagAnchor);
  m_pBeanAnchor = FindNamedWidget(m_pPanelTipsRoot, kTipsBeanAnchor);
}

// The notice ends in two independent halves: the background goes with the timer, the effect panel
// with the effect. Both are made visible here, and whichever ends last hides the root.
int CRecipientShopTips::onShowShopTips(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !param->pParam) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientShopTips::onShowShopTips:param null");
    return 0;
  }
  build();
  if (m_pPanelTipsRoot) showOnTop(m_pPanelTipsRoot);
  // The goods are copied because playEffect needs their shop types only when the opening animation
  // has finished, after this event has been handled.
  m_goods = *static_cast<const GoodData*>(param->pParam);
  const std::string text = std::string(kTipsTextBefore) + m_goods.m_strFoodName + kTipsTextAfter;
  if (!m_pPanelTipsRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "m_pPanelTipsRoot == NULL");
    return 0;
  }
  if (m_pTextLabel) m_pTextLabel->setText(text);
  m_pPanelTipsRoot->setVisible(true);
  if (m_pImgBG)
    m_pImgBG->setVisible(true);
  else
    NDisplay::LogNullMember("m_pImgBG");
  if (m_pPanelCCB)
    m_pPanelCCB->setVisible(true);
  else
    NDisplay::LogNullMember("m_pPanelCCB");
  // This timer would repeat every two seconds; onTimerEnd takes it off at its first call, which
  // makes it a single shot.
  TipsScheduler()->scheduleSelector(schedule_selector(CRecipientShopTips::onTimerEnd), this, kTimerSeconds, false);
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(m_pPanelTipsRoot))
    m_pProvider->playAnimation(layout, cocos2d::CCString::create(kAction));
  onResize();
  return 0;
}

void CRecipientShopTips::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  // Both objects must name this notice's own action, so the end of another animation does not
  // start the effect.
  if (!IsTipsAction(pSender) || !IsTipsAction(pData)) return;
  playEffect();
}

void CRecipientShopTips::playEffect() {
  // An effect left from an earlier notice goes first, along with its listener, so that it cannot
  // end the new one.
  removeEffects();
  // With the switch off there is no flight, and both ends are called at once. onEffectEnd hides
  // the effect panel but sees the background still visible; onTimerEnd then hides that and the
  // root, without waiting for the two seconds.
  if (!ShopDataManager::getInstancePtr()->getShopSwitch()) {
    onEffectEnd();
    onTimerEnd(0.f);
    return;
  }
  Widget* anchor = m_pBagAnchor;
  std::string file;
  std::string timeline;
  const std::vector<EShopType>& types = m_goods.m_vecOriginalShopType;
  // Goods without an original shop type get no file name and so no effect. Others fly to the bag,
  // unless E_BEAN_SHOP is anywhere among their types: goods listed in a bean shop and another shop
  // fly to the bean counter.
  if (!types.empty()) {
    file = kBagEffect;
    // The bag effect's file and timeline names are spelled differently, so they are separate
    // constants; the bean effect uses one name for both.
    timeline = kBagTimeline;
    if (std::find(types.begin(), types.end(), E_BEAN_SHOP) != types.end()) {
      anchor = m_pBeanAnchor;
      file = kBeanEffect;
      timeline = kBeanEffect;
    }
  }
  if (!anchor) {
    onTimerEnd(0.f);
    return;
  }
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  cocos2d::CCNode* effect =
      effects && !file.empty() ? effects->createByCcbi(std::string(kEffectFolder) + file + ".ccbi") : nullptr;
  if (!effect) {
    onEffectEnd();
    onTimerEnd(0.f);
    return;
  }
  effect->setPosition(cocos2d::CCPoint(0.f, 0.f));
  // The tag is how RemoveEffectsOf finds this node again; an effect added without it would stay
  // under the anchor.
  anchor->addChild(effect, 0, kEffectTag);
  effects->runAnimation(effect, timeline, false, false);
  effects->setCompletedListener(effect, [this] { onEffectEnd(); });
}

// If the effect ends after one second, the background is still visible and the root stays until
// the timer ends.
void CRecipientShopTips::onEffectEnd() {
  TipsHide(m_pPanelCCB, "m_pPanelCCB");
  if (TipsVisible(m_pImgBG)) return;
  if (m_pPanelTipsRoot) m_pPanelTipsRoot->setVisible(false);
}

// If the effect runs for three seconds, only the background goes at two, and onEffectEnd hides the
// root at three. playEffect also calls this directly, so the timer is taken off here to keep it
// from firing later into another notice.
void CRecipientShopTips::onTimerEnd(float) {
  TipsScheduler()->unscheduleSelector(schedule_selector(CRecipientShopTips::onTimerEnd), this);
  TipsHide(m_pImgBG, "m_pImgBG");
  if (TipsVisible(m_pPanelCCB)) return;
  if (m_pPanelTipsRoot) m_pPanelTipsRoot->setVisible(false);
}
