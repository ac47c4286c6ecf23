// The treasure hunt's opening animation and the rewards it reveals.
#include "Display/OuterMain/Xunbao/XunbaoAnimationView.h"

#include <cstdio>
#include <string>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Xunbao/XunbaoWidgets.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using xunbaoui::XunbaoBind;
using xunbaoui::XunbaoFind;
using xunbaoui::XunbaoSetText;
using xunbaoui::XunbaoShow;
using xunbaoui::XunbaoShowByName;

namespace {

// The delayed opening of the box, so that a later reply replaces an earlier one's.
constexpr int kXunbaoOpenDelayTag = 0x58420001;

// Plays one purchase reply through a single layout: first the gift's present item, then, after a
// delay or a tap on the box, the one, five or fifteen rewards. m_bWaitOpenBox lets whichever of
// delay and tap comes first open the box, and m_bCanSkip lets a tap send the fifteen-item reveal
// to its end. An avatar among the fifteen pauses that timeline until the share event resumes it.
// The layout is built on demand, held by a reference of its own and given back in close, which
// first stops the timelines reporting here.
cocos2d::extension::ActionManager* XunbaoActions() { return cocos2d::extension::ActionManager::shareManager(); }

// Pictures are numbered from 1 while the reply's arrays start at 0, so callers pair Img_goods1
// with entry 0 and Img_goods15 with entry 14.
std::string XunbaoPictureName(int i) { return "Img_goods" + std::to_string(i); }

bool XunbaoIsAvatar(int id) { return LMAvatarBaseData::GetInstancePtr()->IsEffectiveAvatar(id); }

// One effect sprite on an anchor, tagged and started.
void XunbaoAttachEffect(cocos2d::ui::Widget* anchor, const char* name, int tag, bool loop) {
  const std::string first = std::string("image/CCB/CCBEffect/") + name + ".ccbi";
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(first.c_str());
  // The effect may lie in either of two folders. A sprite that came without its node counts as not
  // found in the first.
  if (!sprite || !sprite->getCCBNode()) {
    const std::string second = std::string("image/CCB/main_ccb/") + name + ".ccbi";
    sprite = CCSpriteCCB::createByCcbi(second.c_str());
  }
  if (!sprite) return;
  sprite->setTag(tag);
  sprite->setPosition(cocos2d::CCPointZero);
  // The tag given here is the one XunbaoRemoveTagged searches for when the effect is replaced.
  anchor->addNode(sprite, sprite->getZOrder(), tag);
  sprite->runAnimation(name, false, loop, true);
}

// Goes on until the tag finds nothing, so no copy stays behind when several nodes share it.
void XunbaoRemoveTagged(cocos2d::ui::Widget* anchor, int tag) {
  while (anchor->getNodeByTag(tag)) anchor->removeNodeByTag(tag);
}

}  // namespace

XunbaoAnimationView::~XunbaoAnimationView() {
  if (m_pLayout) {
    // As in close, the timelines stop reporting before the layout and this view go. When close has
    // already run there is no layout, and nothing is left to do.
    XunbaoActions()->stopActionsReportingTo(this);
    m_pLayout->removeFromParent();
    m_pLayout->release();
    m_pLayout = nullptr;
  }
}

void XunbaoAnimationView::init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider,
                               cocos2d::ui::Layout* pPanel) {
  // The three pointers are taken without a retain, and a later call simply replaces them: the
  // panel is null at first and arrives when the tab is shown.
  m_pRecipient = pRecipient;
  m_pProvider = pProvider;
  m_pPanel = pPanel;
}

cocos2d::ui::Widget* XunbaoAnimationView::find(const char* name) const { return XunbaoFind(m_pLayout, name); }

void XunbaoAnimationView::show(const char* name, bool bShow) { XunbaoShow(find(name), name, bShow); }

cocos2d::ui::Widget* XunbaoAnimationView::panelOf(int nGiftType) const {
  // The free and single types, and any unknown one, share the first panel with the normal gift.
  if (nGiftType == CRecipientXunBao::kGiftHigh) return find(kPanels[1]);
  if (nGiftType == CRecipientXunBao::kGiftTop) return find(kPanels[2]);
  return find(kPanels[0]);
}

// ---- a reply ---------------------------------------------------------------------------------

void XunbaoAnimationView::playBuyResult(TXunBaoBuyInfo buyInfo) {
  // Copied before anything else, because the delay, the touches and the timeline events that
  // follow all read the reply from this member.
  m_buyInfo = buyInfo;
  loadLayout();
  if (m_pLayout) m_pLayout->setVisible(true);
  addFullScreenWidget(m_pLayout);
  onResize();
  bindTouchEvents();
  startAnimation();
}

void XunbaoAnimationView::loadLayout() {
  if (!m_pLayout) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pLayout = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (!m_pLayout) return;
    // This reference keeps the layout alive while it is taken off its parent and added again
    // below; close gives it back.
    m_pLayout->retain();
  }
  // Taken off and added again: the last child of the body, drawn over the rest.
  m_pLayout->removeFromParentAndCleanup(false);
  // Without a provider or a body the layout stays off the screen, but alive through the reference
  // above.
  if (cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(2) : nullptr) body->addChild(m_pLayout);
}

void XunbaoAnimationView::bindTouchEvents() {
  if (!m_pLayout) return;
  show("Panel_avatar", false);
  // The three panels carry buttons of the same names, so each gets the same handlers. The panel
  // itself is bound as well: a tap beside the buttons means skip.
  for (const char* name : kPanels) {
    cocos2d::ui::Widget* panel = find(name);
    xunbaoui::XunbaoBindByName(panel, "Btn_queding", this, toucheventselector(XunbaoAnimationView::onTouchButtonOK));
    xunbaoui::XunbaoBindByName(panel, "Btn_buyagain", this,
                               toucheventselector(XunbaoAnimationView::onTouchButtonBuyAgain));
    XunbaoBind(panel, this, toucheventselector(XunbaoAnimationView::onTouchGoodsPanel));
  }
  XunbaoBind(find("Btn_queding_avatar"), this, toucheventselector(XunbaoAnimationView::onTouchAvatarOK));
  XunbaoBind(find("Panel_Box_Touch"), this, toucheventselector(XunbaoAnimationView::onTouchBox));
}

void XunbaoAnimationView::startAnimation() {
  // Sent ahead of the type check, so the event goes out even for a reply that is then turned away.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  const int gift = m_buyInfo.iBuyGiftType;
  // The types run from 1 to 5 without a gap, so testing the two ends is enough.
  if (gift < CRecipientXunBao::kGiftNormal || gift > CRecipientXunBao::kGiftSingle) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "error+++++++++++++++++++++++iBuyGiftType error, iBuyGiftType:%d", gift);
    return;
  }
  show("Panel_avatar", false);
  show("Panel_opend", true);
  show("Img_box_libao", true);
  show("Panel_Box_Touch", true);
  // All three go dark before showPresentItem brings the first one back, so no panel of an earlier
  // result stays on view.
  for (const char* name : kPanels) show(name, false);
  updateBuyAgainPrice();
  // Set before the present is shown, since the delay started there depends on it. A tap on the box
  // therefore works even when showPresentItem leaves early for want of its picture.
  m_bWaitOpenBox = true;
  showPresentItem();
}

void XunbaoAnimationView::updateBuyAgainPrice() {
  if (!m_pRecipient) return;
  const TXunBaoStatusInfo info = m_pRecipient->getXunBaoInfo();
  const int gift = m_buyInfo.iBuyGiftType;
  // Taken from the panel where the reveal will end, not from the one that shows the present. Free
  // and single openings land on the first panel and get the normal gift's price.
  cocos2d::ui::Widget* button = XunbaoFind(panelOf(gift), "Btn_buyagain");
  if (gift == CRecipientXunBao::kGiftHigh)
    m_pRecipient->updatePriceView(button, info.iHighGiftBuyValue, info.nHighGiftBuyDiscount,
                                  info.iHighGiftDiscountBeginTime, info.iHighGiftDiscountEndTime);
  else if (gift == CRecipientXunBao::kGiftTop)
    m_pRecipient->updatePriceView(button, info.iTopGiftBuyValue, info.nTopGiftBuyDiscount,
                                  info.iTopGiftDiscountBeginTime, info.iTopGiftDiscountEndTime);
  else
    m_pRecipient->updatePriceView(button, info.iNormalGiftBuyValue, info.nNormalGiftBuyDiscount,
                                  info.iNormalGiftDiscountBeginTime, info.iNormalGiftDiscountEndTime);
}

void XunbaoAnimationView::showPresentItem() {
  // The present is shown in the one-item panel whatever was bought; the five and fifteen places
  // come into use only once the box is open.
  cocos2d::ui::Widget* panel = find(kPanels[0]);
  XunbaoShow(panel, kPanels[0], true);
  cocos2d::ui::Widget* holder = XunbaoFind(panel, "Img_goods01");
  if (!holder) return;
  const TXunBaoStatusInfo info = m_pRecipient ? m_pRecipient->getXunBaoInfo() : TXunBaoStatusInfo();
  // The normal gift's present also serves the free and single types; the two tests below replace
  // it for the high and top gifts.
  int present = info.iNormalGiftPresentItemID;
  if (m_buyInfo.iBuyGiftType == CRecipientXunBao::kGiftHigh) present = info.iHighGiftPresentItemID;
  if (m_buyInfo.iBuyGiftType == CRecipientXunBao::kGiftTop) present = info.iTopGiftPresentItemID;
  // Tier 0 keeps the tier badge hidden, and a count of 1 leaves the name without a number.
  setGoodsItem(XunbaoFind(holder, "Img_goods1"), present, 0, 1);
  // The buttons and the tips stay away until showOneGoods brings them back with the reward.
  XunbaoShowByName(panel, "Btn_queding", false);
  XunbaoShowByName(panel, "Btn_buyagain", false);
  XunbaoShowByName(panel, "Panel_tipsContainer", false);
  XunbaoShowByName(panel, "Img_biaoti", true);
  addEffects(panel, false);
  // Played without a listener: it is the delay below, not the end of this timeline, that opens the
  // box.
  XunbaoActions()->playActionByName(kLayoutFile, kActionOne);
  // The layout can outlive a reply, and a delay left from the earlier one would open this box
  // ahead of its time.
  m_pLayout->stopActionByTag(kXunbaoOpenDelayTag);
  cocos2d::CCAction* delayed = cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCDelayTime::create(kOpenDelaySeconds),
      cocos2d::CCCallFunc::create(this, callfunc_selector(XunbaoAnimationView::onPresentDelayEnd)));
  delayed->setTag(kXunbaoOpenDelayTag);
  // Run on the layout itself, so the delay ends when close takes the layout down.
  m_pLayout->runAction(delayed);
}

// ---- opening the box -------------------------------------------------------------------------

void XunbaoAnimationView::onPresentDelayEnd() {
  // Already false when a tap opened the box first, so the rewards are not started twice.
  if (!m_bWaitOpenBox) return;
  m_bWaitOpenBox = false;
  onOpenBoxAnimationFinish();
}

void XunbaoAnimationView::onTouchBox(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Only the release of a touch counts, and only while the box waits: a second tap, or one after
  // the delay has run out, changes nothing.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_bWaitOpenBox) return;
  m_bWaitOpenBox = false;
  show("Img_box_libao", false);
  // The tap cuts the box's own timeline short. There may be none by that name, hence the test.
  if (cocos2d::extension::ActionObject* action = XunbaoActions()->getActionByName(kLayoutFile, kActionBox))
    action->stop();
  onOpenBoxAnimationFinish();
}

void XunbaoAnimationView::onOpenBoxAnimationFinish() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "XunbaoAnimationView::onOpenBoxAnimationFinish()");
  show("Img_box_libao", false);
  show("Panel_Box_Touch", false);
  // Done before the reveal starts, so the text is in place when showOneGoods shows the tips.
  setTipsItemName();
  switch (m_buyInfo.iBuyGiftType) {
    case CRecipientXunBao::kGiftNormal:
    case CRecipientXunBao::kGiftFree:
    case CRecipientXunBao::kGiftSingle: showOneGoods(); break;
    case CRecipientXunBao::kGiftHigh: showFiveGoods(); break;
    case CRecipientXunBao::kGiftTop: showFifteenGoods(); break;
    // Can be reached when a reply of unknown type has replaced m_buyInfo while an earlier box was
    // still waiting to open.
    default:
      LM_LOG(NOVA::LOG_EVENT, "GAME", "error++++++++++++++++gift type error, m_buyInfo.iBuyGiftType:%d",
             m_buyInfo.iBuyGiftType);
      break;
  }
}

void XunbaoAnimationView::setTipsItemName() {
  const TXunBaoStatusInfo info = m_pRecipient ? m_pRecipient->getXunBaoInfo() : TXunBaoStatusInfo();
  // The normal gift's description stands for the free and single types as well, as with the
  // present item.
  std::string box = info.strNormalGiftDesc;
  if (m_buyInfo.iBuyGiftType == CRecipientXunBao::kGiftHigh) box = info.strHighGiftDesc;
  if (m_buyInfo.iBuyGiftType == CRecipientXunBao::kGiftTop) box = info.strTopGiftDesc;
  const std::string format = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrBoxName);
  // The format is configuration: filled as an outside text, within 100 bytes with the end.
  std::string text = StringUtil::formatText(format, {box});
  // size() counts bytes, and a common Chinese character takes three of them in UTF-8, so the limit
  // is met at about a third as many characters.
  if (text.size() > static_cast<size_t>(kBoxNameBytes)) StringUtil::cutUtf8StringWithSuffix(text, kBoxNameBytes, "");
  // Written into all three panels, so it does not matter which one the reveal shows.
  for (const char* name : kPanels) XunbaoSetText(find(name), "Label_tips_item_name", text);
}

// ---- the reveals -----------------------------------------------------------------------------

void XunbaoAnimationView::showOneGoods() {
  // The same panel and picture that showed the present. The reward overwrites it, the buttons and
  // tips return and the heading goes.
  cocos2d::ui::Widget* panel = find(kPanels[0]);
  XunbaoShow(panel, kPanels[0], true);
  cocos2d::ui::Widget* holder = XunbaoFind(panel, "Img_goods01");
  if (!holder) return;
  setGoodsItem(XunbaoFind(holder, "Img_goods1"), m_buyInfo.ItemIndex[0], m_buyInfo.ItemOrder[0],
               m_buyInfo.ItemCount[0]);
  XunbaoShowByName(panel, "Btn_queding", true);
  XunbaoShowByName(panel, "Btn_buyagain", true);
  XunbaoShowByName(panel, "Panel_tipsContainer", true);
  XunbaoShowByName(panel, "Img_biaoti", false);
  addEffects(panel, false);
  XunbaoActions()->playActionByName(kLayoutFile, kActionOne, this,
                                    actionobjecteventselector(XunbaoAnimationView::onNoActionEvent));
}

void XunbaoAnimationView::showFiveGoods() {
  cocos2d::ui::Widget* panel = find(kPanels[1]);
  XunbaoShow(panel, kPanels[1], true);
  cocos2d::ui::Widget* holder = XunbaoFind(panel, "Img_goods05");
  if (!holder) return;
  // The loop follows the panel's five places, not the reply's count: Img_goods5 takes entry 4 of
  // each array. A picture missing from the layout is passed over.
  for (int i = 1; i <= 5; ++i) {
    if (cocos2d::ui::Widget* picture = XunbaoFind(holder, XunbaoPictureName(i).c_str()))
      setGoodsItem(picture, m_buyInfo.ItemIndex[i - 1], m_buyInfo.ItemOrder[i - 1], m_buyInfo.ItemCount[i - 1]);
  }
  addEffects(panel, true);
  XunbaoActions()->playActionByName(kLayoutFile, kActionFive, this,
                                    actionobjecteventselector(XunbaoAnimationView::onNoActionEvent));
}

void XunbaoAnimationView::showFifteenGoods() {
  cocos2d::ui::Widget* panel = find(kPanels[2]);
  XunbaoShow(panel, kPanels[2], true);
  cocos2d::ui::Widget* holder = XunbaoFind(panel, "Img_goods015");
  if (!holder) return;
  for (int i = 1; i <= 15; ++i) {
    if (cocos2d::ui::Widget* picture = XunbaoFind(holder, XunbaoPictureName(i).c_str()))
      setGoodsItem(picture, m_buyInfo.ItemIndex[i - 1], m_buyInfo.ItemOrder[i - 1], m_buyInfo.ItemCount[i - 1]);
  }
  addEffects(panel, true);
  // Set before the timeline starts, because an event of that same timeline clears it again.
  m_bCanSkip = true;
  XunbaoActions()->playActionByName(kLayoutFile, kActionFifteen, this,
                                    actionobjecteventselector(XunbaoAnimationView::onGoods15ActionEvent));
}

void XunbaoAnimationView::addEffects(cocos2d::ui::Widget* pPanel, bool bLarge) {
  cocos2d::ui::Widget* ground = XunbaoFind(pPanel, "Img_effectguang_diguang");
  cocos2d::ui::Widget* light = XunbaoFind(pPanel, "Panel_ccb_gaoguang_guadian");
  cocos2d::ui::Widget* ribbon = bLarge ? XunbaoFind(pPanel, "Img_effect_caidaiguadian") : nullptr;
  // Checked before anything is changed: if an anchor is missing, the effects already there stay as
  // they are. The ribbon is asked for only in the large form.
  if (!ground || !light || (bLarge && !ribbon)) return;
  // The one-item panel is decorated for the present and again for the reward, so old effects go
  // first or they would pile up on the anchors.
  XunbaoRemoveTagged(ground, kTagSmall);
  XunbaoRemoveTagged(ground, kTagLarge);
  XunbaoRemoveTagged(light, kTagLight);
  if (bLarge) XunbaoRemoveTagged(ribbon, kTagRibbon);
  if (bLarge) {
    // The ground effect loops for as long as the panel stands; the light and the ribbon play once.
    XunbaoAttachEffect(ground, kEffectLarge, kTagLarge, true);
    XunbaoAttachEffect(light, kEffectLight, kTagLight, false);
    XunbaoAttachEffect(ribbon, kEffectRibbon, kTagRibbon, false);
  } else {
    XunbaoAttachEffect(ground, kEffectSmall, kTagSmall, true);
    XunbaoAttachEffect(light, kEffectLight, kTagLight, false);
  }
}

void XunbaoAnimationView::setGoodsItem(cocos2d::ui::Widget* pItem, int nItemID, int nTier, int nCount) {
  const ItemInfo* info = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(nItemID));
  // An item without configuration leaves the picture exactly as it was.
  if (!info || !pItem) return;
  if (DetailTipsSprite* tips = DetailTipsSprite::getInstance()) tips->attachToWidget(pItem, nItemID);
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(XunbaoFind(pItem, "Img_icon")))
    icon->loadTexture(info->m_sIconName.c_str());
  // Three of an item named X read 3X, a single one just X.
  XunbaoSetText(pItem, "Label_name", nCount > 1 ? std::to_string(nCount) + info->m_sName : info->m_sName);
  // A tier of 0 means no badge, and avatars go without one whatever tier they carry.
  const bool badge = nTier != 0 && !XunbaoIsAvatar(nItemID);
  const bool high = nTier >= 4;
  // Tiers from 4 up use the pair ending in 4, lower ones the pair ending in 3. All four widgets
  // are set on each call, so a picture used before keeps no old badge: tier 5 shows the first pair
  // and hides the second.
  XunbaoShowByName(pItem, "Img_jieshu_bg4", badge && high);
  XunbaoShowByName(pItem, "Label_jieshu_num_4", badge && high);
  XunbaoShowByName(pItem, "Img_jieshu_bg3", badge && !high);
  XunbaoShowByName(pItem, "Label_jieshu_num_3", badge && !high);
  XunbaoSetText(pItem, high ? "Label_jieshu_num_4" : "Label_jieshu_num_3", std::to_string(nTier) + "阶");
}

// ---- the fifteen-item reveal and sharing -----------------------------------------------------

void XunbaoAnimationView::onGoods15ActionEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode,
                                               bool) {
  // Searching backwards from position 0 makes this a prefix test, so a name that only begins with
  // the fifteen-item action's also passes.
  if (!pAction || std::string(pAction->getName()).rfind(kActionFifteen, 0) != 0) return;
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pNode);
  const std::string name = widget ? widget->getName() : std::string();
  // Once the timeline reports the buy-again button, taps no longer skip.
  if (name == "Btn_buyagain") m_bCanSkip = false;
  for (int i = 1; i <= 15; ++i) {
    if (name != XunbaoPictureName(i)) continue;
    const int id = m_buyInfo.ItemIndex[i - 1];
    if (XunbaoIsAvatar(id)) {
      // Held before the share is posted, so the next pictures wait until onShareContinue resumes
      // the timeline.
      pAction->pause();
      shareAvatar(id);
    }
    break;
  }
}

void XunbaoAnimationView::shareAvatar(int nItemID) {
  show("Panel_avatar", false);
  LMFramework::LMEventParamBase param;
  param.nParam1 = nItemID;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_ROLE_SHARE, &param);
}

void XunbaoAnimationView::onShareContinue() {
  show("Panel_avatar", false);
  show("Panel_opend", true);
  // Two callers end here: the share event, by way of the recipient, and the end of the avatar's
  // exit animation. The action is looked up by name because no pointer to it is kept.
  if (cocos2d::extension::ActionObject* action = XunbaoActions()->getActionByName(kLayoutFile, kActionFifteen))
    action->resume();
}

void XunbaoAnimationView::hideAvatarAnimation() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "XunbaoAnimationView::hideAvatarAnimation++++++++++++++++++++++++");
  XunbaoActions()->playActionByName(kLayoutFile, kActionAvatarExit, this,
                                    actionobjecteventselector(XunbaoAnimationView::onAvatarExitActionEvent));
}

void XunbaoAnimationView::onAvatarExitActionEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode,
                                                  bool) {
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pNode);
  // The exit timeline may report for several nodes; only the one for Img_getavatar lets the reveal
  // go on.
  if (pAction && std::string(pAction->getName()) == kActionAvatarExit && widget &&
      widget->getName() == std::string("Img_getavatar")) {
    onShareContinue();
  }
}

// The one-item and five-item reveals need no answer to their events; only the fifteen-item one has
// to stop for an avatar.
void XunbaoAnimationView::onNoActionEvent(cocos2d::extension::ActionObject*, cocos2d::CCNode*, bool) {}

void XunbaoAnimationView::skipItemAnimation() {
  // Only showFifteenGoods raises this flag, though the tap handler is bound to all three panels.
  if (!m_bCanSkip) return;
  int count = m_buyInfo.iItemNum;
  if (count > TXunBaoBuyInfo::kMaxItems) count = TXunBaoBuyInfo::kMaxItems;
  // One avatar anywhere in the reply rules the skip out, because a jump to the end could pass over
  // the event that shares it. Avatars already revealed count too.
  for (int i = 0; i < count; ++i)
    if (XunbaoIsAvatar(m_buyInfo.ItemIndex[i])) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "XunbaoAnimationView::skipItemAnimation()");
  // Lowered before the jump, so a second tap does not jump again.
  m_bCanSkip = false;
  if (cocos2d::extension::ActionObject* action = XunbaoActions()->getActionByName(kLayoutFile, kActionFifteen))
    action->jumpToEnd();
}

// ---- buttons ---------------------------------------------------------------------------------

void XunbaoAnimationView::onTouchGoodsPanel(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) skipItemAnimation();
}

void XunbaoAnimationView::onTouchAvatarOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) hideAvatarAnimation();
}

void XunbaoAnimationView::onTouchButtonOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "XunbaoAnimationView::onTouchButtonOK++++++++++++++++++++++++");
  show("Panel_opend", false);
  close();
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kOkQueryFlag);
}

void XunbaoAnimationView::onTouchButtonBuyAgain(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "XunbaoAnimationView::onTouchButtonBuyAgain++++++++++++++++++++++++");
  show("Panel_opend", false);
  // The recipient holds the last purchase, so the layout can go right after this; with none left,
  // the next reply builds a new one in loadLayout. When the diamonds fall short, the shortage
  // dialog appears and the layout closes all the same.
  if (m_pRecipient) m_pRecipient->buyAgain();
  close();
}

// ---- taking it down --------------------------------------------------------------------------

void XunbaoAnimationView::close() {
  // May be called again at will: without a layout only the panel pointer is cleared.
  if (m_pLayout) {
    // Its timelines report here; none may call on after the layout went.
    XunbaoActions()->stopActionsReportingTo(this);
    // The full-screen entry goes while the layout is still valid. The release further down may
    // destroy it, so the pointer is emptied straight after.
    removeFullScreenWidget(m_pLayout);
    m_pLayout->removeFromParent();
    m_pLayout->release();
    m_pLayout = nullptr;
  }
  // The recipient manages the tab's panel, so it is only forgotten here, not removed.
  m_pPanel = nullptr;
}

void XunbaoAnimationView::hide() {
  close();
  // What sets this apart from close: it is used when the whole recipient is left, whereas closing
  // the tab or the result leaves the resize handling as it is.
  disableResize();
}
