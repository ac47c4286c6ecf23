// The reward drop animation.
#include "Display/CommonRecipient/RecipientRewardDropAni.h"

#include <string>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Plays a received drop as a chain of timed actions in which one stage's action calls the next.
// storeDrop keeps the items and title and sets m_bNeedShow; onShow builds the layer once
// m_unDelayShowType is zero; then the title pops up, the cells burst and the cells fly to the bag
// button. m_bNeedShow stays set until reset, so it marks a waiting drop and also blocks a new one
// while this one plays. The later stages find the cells again by number, so m_mapRewardInfo must
// not change between onShow and reset.
const cocos2d::ccColor3B kDropTextColour = {255, 245, 175};
const cocos2d::ccColor4B kDropOutline = {137, 56, 17, 255};

// Builds the name that ties a cell to its place in the drop: 0 gives "Panel_Item0", 2 gives
// "Panel_Item2". onShow names the cells with it and findCell looks them up with it, so both must
// count from 0.
std::string DropCellName(int n) { return std::string(CRecipientRewardDropAni::kCellPrefix) + std::to_string(n); }

}  // namespace

// The glow hangs on the bag button, not on the layer, so releaseLayer does not take it away. It
// leaves its parent first and gives up this object's own reference second, which keeps the pointer
// valid between the two calls.
CRecipientRewardDropAni::~CRecipientRewardDropAni() {
  if (m_pBagGlow) {
    m_pBagGlow->removeFromParent();
    m_pBagGlow->release();
    m_pBagGlow = nullptr;
  }
}

void CRecipientRewardDropAni::onEnter() {
  CRecipient::onEnter();
  onResize();
}

// The layer goes before the base's exit, so no action of the animation is left to call a stage
// afterwards.
void CRecipientRewardDropAni::onExit() {
  releaseLayer();
  CRecipient::onExit();
}

// Welfare and share each have one event that sets their bit and one that clears it. The shop has
// only the clearing event here; its bit is set in storeDrop.
void CRecipientRewardDropAni::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOP_HAS_HIDEN, this, &CRecipientRewardDropAni::onShopHidden);
  subscribeEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, this, &CRecipientRewardDropAni::onWelfareSelect);
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, this, &CRecipientRewardDropAni::onWelfareDisplay);
  subscribeEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, this, &CRecipientRewardDropAni::onShareShow);
  subscribeEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, this, &CRecipientRewardDropAni::onShareNext);
}

// Takes the drop itself and the start and finish of the result panel. These three return false and
// everything else returns true.
bool CRecipientRewardDropAni::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_REWARD_DROP_ITEM) {
    storeDrop(pParam);
    return false;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START) {
    m_unDelayShowType |= kDelayResult;
    return false;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH) {
    clearDelay(kDelayResult);
    return false;
  }
  return true;
}

// The list arrives as an untyped pointer, so the sender must put a std::map<int, int> of item id
// to count there. It is copied, because the animation may start long after this event.
void CRecipientRewardDropAni::storeDrop(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const auto* dropped = param ? static_cast<const std::map<int, int>*>(param->pParam) : nullptr;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "Reward size=%d, m_bNeedShow = %d", dropped ? static_cast<int>(dropped->size()) : 0,
         m_bNeedShow ? 1 : 0);
  // A drop without its list, or with an empty one, has nothing to show: its animation would end
  // with the first item's landing, so it would never end and hold every later drop back.
  if (m_bNeedShow || !dropped || dropped->empty()) return;
  // A non-null list implies a non-null param, so the title can be read without another check.
  m_mapRewardInfo = *dropped;
  m_strTitle = param->strParam1;
  m_bNeedShow = true;
  // The shop's state is asked for at the moment of the drop. The bit must be set before onShow
  // below, or the animation would start at once over the open shop.
  if (ShopDataManager::getInstancePtr()->IsShopShown()) m_unDelayShowType |= kDelayShop;
  onShow();
}

// Removes one reason to wait and tries again. With result and shop both up the bits are 1 | 2 = 3;
// the result's finish leaves 2 and onShow still refuses, then the shop's hiding leaves 0 and the
// drop plays. Without a pending drop the call changes only the bit.
void CRecipientRewardDropAni::clearDelay(uint32_t bit) {
  m_unDelayShowType &= ~bit;
  onShow();
}

int CRecipientRewardDropAni::onShopHidden(int, LMFramework::LMEventParam*) {
  clearDelay(kDelayShop);
  return 0;
}

// The bit is set even when no drop is pending, so a drop that arrives later waits as well.
int CRecipientRewardDropAni::onWelfareSelect(int, LMFramework::LMEventParam*) {
  m_unDelayShowType |= kDelayWelfare;
  return 0;
}

int CRecipientRewardDropAni::onWelfareDisplay(int, LMFramework::LMEventParam*) {
  clearDelay(kDelayWelfare);
  return 0;
}

int CRecipientRewardDropAni::onShareShow(int, LMFramework::LMEventParam*) {
  m_unDelayShowType |= kDelayShare;
  return 0;
}

int CRecipientRewardDropAni::onShareNext(int, LMFramework::LMEventParam*) {
  clearDelay(kDelayShare);
  return 0;
}

// Called for a new drop and after every cleared bit, so it has to test both conditions itself. It
// loads the layer, fills one cell per item, hides the cells and hands over to the title stage.
void CRecipientRewardDropAni::onShow() {
  if (m_unDelayShowType != 0 || !m_bNeedShow) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "RewardDropAni No show m_unDelayShowType = 0x%x, m_bNeedShow = %d",
           m_unDelayShowType, m_bNeedShow ? 1 : 0);
    return;
  }
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  auto* layer =
      dynamic_cast<cocos2d::ui::Layout*>(cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout));
  if (!layer || !root || !body) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] RewardDropAni JSON Not Found!");
    return;
  }
  // The body owns the layer from here on; m_pLayer is a plain pointer without a reference of its
  // own.
  body->addChild(layer);
  m_pLayer = layer;
  m_pLayer->setVisible(true);
  m_pLayer->setLayoutType(cocos2d::ui::LAYOUT_ABSOLUTE);
  m_pLayer->setSize(root->getSize());
  m_pLayer->setScaleX(root->getScaleX());
  m_pLayer->setScaleY(root->getScaleY());

  auto* tools = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pLayer, kTemplate));
  if (!tools) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] RewardDropAni Panel_tools Not Found!");
    return;
  }
  // The template gives the cells their look and the row its height. Its position is divided by the
  // layer's scale because children are placed in the layer's unscaled units. With a layer 720
  // high, a template 120 high and scale 1, y is 600 * 2 / 3 + 50 = 450.
  const cocos2d::CCSize layerSize = m_pLayer->getSize();
  tools->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  tools->setPositionY(((layerSize.height - tools->getSize().height) * 2 / 3 + 50) / m_pLayer->getScaleY());
  tools->setVisible(false);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s m_mapRewardInfo.size = %d", "NDisplay::CRecipientRewardDropAni::onShow",
         static_cast<int>(m_mapRewardInfo.size()));

  int n = 0;
  // The map runs in ascending item id, which therefore is the order of the cells from left to
  // right.
  for (const auto& entry : m_mapRewardInfo) {
    const std::string name = DropCellName(n++);
    // A cell already present under this name is reused; otherwise the template is cloned and
    // named, so that findCell can reach it later.
    cocos2d::ui::Widget* cell = m_pLayer->getChildByName(name.c_str());
    if (!cell) {
      cell = tools->clone();
      if (!cell) continue;
      cell->setName(name.c_str());
      m_pLayer->addChild(cell);
    }
    auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(cell, kIcon));
    // An item that the configuration does not know keeps the picture the cell came with, but still
    // gets its count.
    if (LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(entry.first)) && icon) {
      // Turned off so that the image keeps the 100 x 100 set below instead of taking the size of
      // its texture.
      icon->ignoreContentAdaptWithSize(false);
      setItemIconTexture(icon, entry.first);
      icon->setSize(cocos2d::CCSize(100, 100));
    }
    if (auto* count = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(cell, kCount))) {
      count->setText("X" + std::to_string(entry.second));
      count->setColor(kDropTextColour);
      count->enableOutline(kDropOutline, 1);
      count->setFontSize(20);
    }
  }
  // Hides the cells until the title has finished. The comparison covers the 10 characters of
  // "Panel_Item", so it catches every numbered cell, also any in the layout beyond this drop's
  // items, and leaves "Panel_tools" alone.
  if (cocos2d::CCArray* children = m_pLayer->getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i) {
      auto* child = dynamic_cast<cocos2d::ui::Layout*>(children->objectAtIndex(i));
      if (child && child->getName().compare(0, 10, kCellPrefix) == 0) child->setVisible(false);
    }
  }
  playAniTitleShow();
}

void CRecipientRewardDropAni::playAniTitleShow() {
  auto* title = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pLayer, kTitle));
  cocos2d::ui::Widget* tools = FindNamedWidget(m_pLayer, kTemplate);
  if (!title || !tools) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s Label_biaoti Not Found!",
           "NDisplay::CRecipientRewardDropAni::playAniTitleShow");
    return;
  }
  // Width over scale, halved, is the layer's middle in its own units: a width of 1280 at scale 0.8
  // gives 1600 / 2 = 800.
  title->setPosition(
      cocos2d::CCPoint(m_pLayer->getSize().width / m_pLayer->getScaleX() / 2, tools->getPositionY() + 180));
  title->setScale(0);
  title->setColor(kDropTextColour);
  title->enableOutline(kDropOutline, 1);
  title->setFontSize(23);
  title->setOpacity(255);
  title->setText(m_strTitle);
  title->runAction(cocos2d::CCSequence::create(
      cocos2d::CCScaleTo::create(0.1f, 1.2f), cocos2d::CCScaleTo::create(0.15f, 0.98f),
      cocos2d::CCScaleTo::create(0.2f, 1.0f),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientRewardDropAni::playItemShow)), nullptr));
}

cocos2d::ui::Widget* CRecipientRewardDropAni::findCell(int n) const {
  return m_pLayer ? m_pLayer->getChildByName(DropCellName(n).c_str()) : nullptr;
}

// Lays the cells out around the layer's middle and starts burst, icon and count of each together.
// For three items on a width of 1280 at scale 1, x starts at (1280 - 2 * 145) / 2 = 495 and goes
// on to 640 and 785; a single item stands at 640.
void CRecipientRewardDropAni::playItemShow() {
  cocos2d::ui::Widget* tools = FindNamedWidget(m_pLayer, kTemplate);
  if (!tools) return;
  const int entries = static_cast<int>(m_mapRewardInfo.size());
  // The row's middle is the title's (the layer's width over its scale, halved); the cells stand
  // kCellSpacing apart in the layer's own units, so the spacing is not scaled again.
  float x = (m_pLayer->getSize().width / m_pLayer->getScaleX() - (entries - 1) * kCellSpacing) / 2;
  // onShow put the template's anchor in its middle, so adding half its height gives its top edge.
  const float y = tools->getPositionY() + tools->getSize().height / 2;
  for (int n = 0; n < entries; ++n) {
    cocos2d::ui::Widget* cell = findCell(n);
    if (!cell) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s %s Not Found!", "NDisplay::CRecipientRewardDropAni::playItemShow",
             DropCellName(n).c_str());
      continue;
    }
    cell->setPosition(cocos2d::CCPoint(x, y));
    cell->setVisible(true);
    if (cocos2d::ui::Widget* burst = FindNamedWidget(cell, kBurst)) {
      // The burst grows to 1.5 in 0.2 seconds, then to 2.2 while fading out in 0.3. The icon has
      // settled after 0.35 seconds and the count is fully visible at 0.5, together with the
      // burst's end.
      burst->setScale(0);
      cocos2d::CCArray* steps = cocos2d::CCArray::create();
      steps->addObject(cocos2d::CCScaleTo::create(0.2f, 1.5f));
      steps->addObject(cocos2d::CCSpawn::createWithTwoActions(cocos2d::CCScaleTo::create(0.3f, 2.2f),
                                                              cocos2d::CCFadeOut::create(0.3f)));
      // Only the first cell's burst carries the call, so the next stage starts once and not once
      // per item.
      if (n == 0)
        steps->addObject(
            cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientRewardDropAni::onFirstBurstDone)));
      burst->runAction(cocos2d::CCSequence::create(steps));
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s ImageView_baokai Not Found!",
             "NDisplay::CRecipientRewardDropAni::playItemShow");
    }
    if (cocos2d::ui::Widget* icon = FindNamedWidget(cell, kIcon)) {
      icon->setScale(0);
      icon->setOpacity(255);
      icon->runAction(cocos2d::CCSequence::create(cocos2d::CCScaleTo::create(0.2f, 1.4f),
                                                  cocos2d::CCScaleTo::create(0.05f, 0.96f),
                                                  cocos2d::CCScaleTo::create(0.1f, 1.0f), nullptr));
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s ImageView_tupian Not Found!",
             "NDisplay::CRecipientRewardDropAni::playItemShow");
    }
    if (cocos2d::ui::Widget* count = FindNamedWidget(cell, kCount)) {
      count->setOpacity(0);
      count->runAction(cocos2d::CCFadeIn::create(0.5f));
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s Label_shuzi Not Found!",
             "NDisplay::CRecipientRewardDropAni::playItemShow");
    }
    x += kCellSpacing;
  }
}

// Title and cells leave together: the fade of 0.5 seconds runs during the cells' first waits.
void CRecipientRewardDropAni::onFirstBurstDone() {
  playAniTitleHide();
  playItemMove();
}

void CRecipientRewardDropAni::playAniTitleHide() {
  cocos2d::ui::Widget* title = FindNamedWidget(m_pLayer, kTitle);
  if (!title) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s Label_biaoti Not Found!",
           "NDisplay::CRecipientRewardDropAni::playAniTitleHide");
    return;
  }
  title->runAction(cocos2d::CCFadeOut::create(0.5f));
}

cocos2d::ui::Widget* CRecipientRewardDropAni::findBagButton() const {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  return FindNamedWidget(root, kBagButton);
}

// Sends the cells to the bag button, the last one first. Without a button there is nowhere to fly,
// so reset ends the drop at once and lets the next one in.
void CRecipientRewardDropAni::playItemMove() {
  cocos2d::ui::Widget* bag = findBagButton();
  if (!bag || !m_pLayer) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s btnBag Not Found!", "NDisplay::CRecipientRewardDropAni::playItemMove");
    reset();
    return;
  }
  const cocos2d::CCSize size = bag->getSize();
  // The button and the layer are separate nodes with their own position and scale, so the point
  // goes through world coordinates into the layer's.
  const cocos2d::CCPoint centre = bag->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  const cocos2d::CCPoint target = m_pLayer->convertToNodeSpace(centre);
  // The wait shrinks by 0.3 per cell: 0.8, 0.5, 0.2, then 0. With the flight of 0.3 seconds the
  // cells land at 1.1, 0.8, 0.5 and 0.3, so cell 0 arrives last however many there are.
  float delay = 0.8f;
  const int entries = static_cast<int>(m_mapRewardInfo.size());
  for (int n = 0; n < entries; ++n) {
    cocos2d::ui::Widget* cell = findCell(n);
    if (!cell) continue;
    cocos2d::CCArray* steps = cocos2d::CCArray::create();
    // From the fourth cell on the wait is none.
    steps->addObject(cocos2d::CCDelayTime::create(delay > 0 ? delay : 0));
    steps->addObject(cocos2d::CCSpawn::createWithTwoActions(cocos2d::CCMoveTo::create(0.3f, target),
                                                            cocos2d::CCRotateBy::create(0.3f, 360)));
    // Runs for every cell, so the glow is started again at each landing.
    steps->addObject(cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientRewardDropAni::playBtnBagCCB)));
    // As the first cell lands last, its landing ends the whole drop. Moving the call to another
    // cell would hide the layer while cells are still in the air.
    if (n == 0)
      steps->addObject(
          cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientRewardDropAni::onFirstCellLanded)));
    else
      steps->addObject(cocos2d::CCFadeOut::create(0));
    cell->runAction(cocos2d::CCSequence::create(steps));
    delay -= 0.3f;
  }
}

// From here a new drop is accepted again, since reset clears m_bNeedShow.
void CRecipientRewardDropAni::onFirstCellLanded() { reset(); }

void CRecipientRewardDropAni::playBtnBagCCB() {
  cocos2d::ui::Widget* bag = findBagButton();
  if (!bag) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Err] %s btnBag Not Found!", "NDisplay::CRecipientRewardDropAni::playBtnBagCCB");
    return;
  }
  // Made at the first landing and kept for later drops. The extra reference lets it outlive a
  // change of parent; a failed load is tried again at the next landing.
  if (!m_pBagGlow) {
    m_pBagGlow = CCSpriteCCB::createByCcbi(kGlowFile);
    if (!m_pBagGlow) return;
    m_pBagGlow->retain();
  }
  // The glow follows the button found now, which need not be the widget it was attached to before.
  if (m_pBagGlow->getParent() != bag) {
    m_pBagGlow->removeFromParent();
    bag->addNode(m_pBagGlow);
  }
  const cocos2d::CCSize size = bag->getSize();
  const cocos2d::CCPoint anchor = bag->getAnchorPoint();
  // The offset from the button's anchor to its middle: zero for an anchor of 0.5, and (40, 40) for
  // an 80 x 80 button anchored at its corner.
  m_pBagGlow->setPosition(cocos2d::CCPoint(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
  m_pBagGlow->runAnimation(kGlowTimeline, false, false, true);
}

// Leaves the deferral bits alone, because they tell what is open on screen and not what this drop
// has done. The layer is only hidden here; removing it is releaseLayer's work.
void CRecipientRewardDropAni::reset() {
  m_bNeedShow = false;
  m_mapRewardInfo.clear();
  if (m_pLayer) m_pLayer->setVisible(false);
}

void CRecipientRewardDropAni::releaseLayer() {
  if (!m_pLayer) return;
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kActionFile);
  // Must come before the removal, which can destroy the layer.
  removeFullScreenWidget(m_pLayer);
  // With clean-up: the running animations stop and let go of this recipient.
  m_pLayer->removeFromParentAndCleanup(true);
  m_pLayer = nullptr;
}

}  // namespace NDisplay
