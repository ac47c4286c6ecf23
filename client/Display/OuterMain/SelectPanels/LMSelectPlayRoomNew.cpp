// The room panel of the lobby's selection chain.
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"

#include <cstdio>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "Source/GUI/CustomListView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Shows the rooms of one session of a lobby mode and lets the player change session by tab, pick a
// room or go back to the modes. setProvider loads the layout and keeps the widgets that the other
// methods work on, so it has to come first. A switch-to-room event stores the mode and session,
// selectSessionTab then rebuilds the list, and refreshRecommendRoom marks one room in it. Going
// back to the modes takes two steps in handleAnimationEnd, with m_bSwitching keeping the panel
// visible between them.
constexpr const char* kRoomTabFormat = "Panel_Tab_Room_%02d";
// The order matters: showTabImage counts these from 1, and its callers use 1 for the selected tab,
// 2 for hover, 3 for pressed and 4 for a tab at rest.
constexpr const char* kRoomTabImages[] = {"Img_Tab_1", "Img_Tab_2", "Img_Tab_3", "Img_Tab_4"};
constexpr const char* kRoomScrollTrack = "image/Icon/Utility/main_scrollbar_1.png";
constexpr const char* kRoomScrollThumb = "image/Icon/Utility/main_scrollbar_2.png";

// Tabs count from 1 and are padded to two digits, so 1 gives Panel_Tab_Room_01. That is 17
// characters, which fits the buffer; snprintf would cut a longer name instead of writing past the
// end.
std::string RoomTabName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, kRoomTabFormat, n);
  return name;
}

// The list's room item carrying the tag, null when there is none.
UIRoomItem* RoomItemByTag(cocos2d::ui::CustomListView* pList, int nTag) {
  // A null list leaves items null, which ends the loop before its first round, so callers may pass
  // a list that was not found.
  cocos2d::CCArray* items = pList ? pList->getItems() : nullptr;
  for (unsigned i = 0; items && i < items->count(); ++i) {
    // The type is tested before the tag, so an entry of another class is passed over even when it
    // carries the same tag.
    auto* item = dynamic_cast<UIRoomItem*>(items->objectAtIndex(i));
    if (item && item->getTag() == nTag) return item;
  }
  return nullptr;
}

// The item's position in the list, 0 when it is not there.
int RoomListPosition(cocos2d::ui::CustomListView* pList, cocos2d::CCObject* pItem) {
  cocos2d::CCArray* items = pList && pItem ? pList->getItems() : nullptr;
  for (unsigned i = 0; items && i < items->count(); ++i)
    if (items->objectAtIndex(i) == pItem) return static_cast<int>(i);
  // Zero is also the position of the first item. The caller scrolls only for positions above 3, so
  // both cases mean no scrolling there.
  return 0;
}

}  // namespace

// Looks up the panel's widgets by name and keeps the raw pointers. A widget that is missing or of
// another type leaves its pointer null through the dynamic_cast, and the methods that use these
// pointers test them first.
void LMSelectPlayRoomNew::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  Widget* area = root ? root->getOffspringByName(selectflow::kSelectArea) : nullptr;
  auto* hook = dynamic_cast<Layout*>(area ? area->getOffspringByName(selectflow::kHookPanel) : nullptr);
  m_pHookSelectPlay = dynamic_cast<Layout*>(area ? area->getOffspringByName(selectflow::kSelectPlay) : nullptr);
  Widget* tree = selectflow::CreatePanelLayout(selectflow::kRoomLayout);
  if (tree && hook) {
    // The tree has to hang under the hook before the lookups below: they start at root and find
    // only widgets that are already attached to it.
    hook->addChild(tree);
    tree->setVisible(false);
    BindChild(this, tree, selectflow::kChangeModeButton, toucheventselector(LMSelectPlayRoomNew::onChangeModeTouch));
  }
  m_pTitleImage = dynamic_cast<cocos2d::ui::ImageView*>(root ? root->getOffspringByName(kTitle) : nullptr);
  m_pSelectPlay = dynamic_cast<Layout*>(root ? root->getOffspringByName(kRoot) : nullptr);
  // The template is the model that selectSessionTab clones for each listed room, so it stays
  // hidden itself. Without it the list can be emptied but not filled.
  m_pRoomTemplate = dynamic_cast<Layout*>(m_pSelectPlay ? m_pSelectPlay->getOffspringByName(kTemplate) : nullptr);
  if (m_pRoomTemplate)
    m_pRoomTemplate->setVisible(false);
  else
    LogNullMember("m_pRoomTemplate");
  m_pRoomList =
      dynamic_cast<cocos2d::ui::CustomListView*>(m_pSelectPlay ? m_pSelectPlay->getOffspringByName(kList) : nullptr);
  // The lines below only set up the list, so a layout without one ends here with the other
  // pointers already set.
  if (!m_pRoomList) return;
  m_pRoomList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  m_pRoomList->setGravity(static_cast<cocos2d::ui::ListViewGravity>(0));
  m_pRoomList->setUpperTranslucentBorderPercent(0.99f);
  m_pRoomList->setButtomTranslucentBorderPercent(0.03f);
  m_pRoomList->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kRoomScrollThumb),
                                        cocos2d::CCScale9Sprite::create(kRoomScrollTrack), 0, 0, 0.98f);
  // The translucent border stays off while the panel is not shown. handleAnimationEnd turns it on
  // at the end of the appear step.
  m_pRoomList->setTranslucentBorderDirty(false);
  m_pRoomList->setTranslucentBorderEnable(false);
  m_pRoomList->removeAllItems();
}

// The three other switch events are subscribed so that this panel hides itself when another one
// takes over, as no other object is asked to hide it here.
void LMSelectPlayRoomNew::registerEvents() {
  subscribeEvent(LM_EV_UIE_SWITCH_TO_ROOM, this, &LMSelectPlayRoomNew::onSwitchToSelectPlayRoom);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_MODE, this, &LMSelectPlayRoomNew::onSwitchToSelectPlayMode);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &LMSelectPlayRoomNew::onSwitchToSelectPlaySession);
  subscribeEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, this, &LMSelectPlayRoomNew::onSwitchToSelectPlayContinueCompetitive);
  subscribeEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, this, &LMSelectPlayRoomNew::onBackgroundChanged);
  // The online counts' answer comes on the local bus, not to onEvent: without this the room
  // list kept the counts it was built with.
  subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &LMSelectPlayRoomNew::onOnlineNumberRsp);
}

// Items may have been built before the lobby was entered, so their player counts are brought up to
// date on entry.
void LMSelectPlayRoomNew::onEnter() {
  CRecipient::onEnter();
  if (m_pHookSelectPlay) refreshRoomPlayerNumbers();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  ShowWidget(root ? root->getOffspringByName("Panel_Power_action") : nullptr, false, "Panel_Power_action");
}

void LMSelectPlayRoomNew::hidePanel(const char* where) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", where);
  if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
}

// Handles the request to show a session's rooms. The event carries the panel number in nParam1,
// the mode index in nParam2, the session's position within the mode in unParam1 and its
// configuration index in nParam3.
int LMSelectPlayRoomNew::onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMSelectPlayRoom::onSwitchToSelectPlayRoom");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (nEventID != LM_EV_UIE_SWITCH_TO_ROOM || !param) return 0;
  // This event also announces panels that are not handled here; for those the room panel gives way
  // by hiding.
  if (param->nParam1 != selectflow::kPanelRanked && param->nParam1 != selectflow::kPanelRooms) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, panel false", "NDisplay::LMSelectPlayRoomNew::onSwitchToSelectPlayRoom");
    if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
    return 0;
  }
  m_nModeIndex = param->nParam2;
  m_nSessionPos = static_cast<int>(param->unParam1);
  m_nSessionIndex = param->nParam3;
  // The panel number is looked up again from the session itself, so the panel opens only if both
  // the event and the session's entry name one of its two kinds.
  const int panel = selectflow::Outer()->getEntryValueByIndex(m_nSessionIndex);
  if (panel != selectflow::kPanelRanked && panel != selectflow::kPanelRooms) return 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, panel true", "NDisplay::LMSelectPlayRoomNew::onSwitchToSelectPlayRoom");
  if (m_pSelectPlay) m_pSelectPlay->setVisible(true);
  // No appear timeline is played here, so its end is reported by hand; this is what switches on
  // the list's translucent border.
  handleAnimationEnd(kAppear, kAppear);
  Widget* ranked = m_pSelectPlay ? m_pSelectPlay->getOffspringByName("Img_jingjiwanfa_PC") : nullptr;
  if (ranked) ranked->setPosition(cocos2d::CCPoint(316, 426));
  // The list is rebuilt only for a position that exists in the mode, so selectSessionTab is not
  // started with one it would have to reject.
  if (selectflow::SessionOfMode(m_nModeIndex, m_nSessionPos)) selectSessionTab(m_nSessionPos);
  return 0;
}

// Takes the tab number counted from 1, one more than the session position; the result is null when
// the panel or the tab is missing.
Widget* LMSelectPlayRoomNew::tab(int n) const {
  return m_pSelectPlay ? m_pSelectPlay->getOffspringByName(RoomTabName(n).c_str()) : nullptr;
}

// Shows one of the four images and hides the other three. With nShown 3, only i = 2 matches, so
// Img_Tab_3 is visible.
void LMSelectPlayRoomNew::showTabImage(Widget* pTab, int nShown) const {
  for (int i = 0; i < 4; ++i)
    ShowWidget(pTab->getOffspringByName(kRoomTabImages[i]), i + 1 == nShown, kRoomTabImages[i]);
}

// Makes the session at nPos, counted from 0, the current one: it updates the tabs, records the
// choice in the shared lobby data, and rebuilds the room list. It serves both the switch event and
// a click on a tab.
void LMSelectPlayRoomNew::selectSessionTab(int nPos) {
  static const cocos2d::ui::SEL_TouchEvent kHandlers[kTabs] = {
      toucheventselector(LMSelectPlayRoomNew::onTouchTab01), toucheventselector(LMSelectPlayRoomNew::onTouchTab02),
      toucheventselector(LMSelectPlayRoomNew::onTouchTab03), toucheventselector(LMSelectPlayRoomNew::onTouchTab04)};
  for (int i = 1; i <= kTabs; ++i) {
    Widget* each = tab(i);
    if (!each) continue;
    BindChild(this, m_pSelectPlay, RoomTabName(i).c_str(), kHandlers[i - 1]);
    // Position and tab number differ by one: nPos 2 gives image 1 to tab 3 and image 4 to tabs 1,
    // 2 and 4.
    showTabImage(each, i == nPos + 1 ? 1 : 4);
  }
  LMOuterGameData* outer = selectflow::Outer();
  outer->m_nCurSelectPlayType = nPos;
  const MODE_BTN_CFG* mode = selectflow::ModeAt(m_nModeIndex);
  if (!mode) return;
  const SESSION_BTN_CFG* session = selectflow::SessionOfMode(m_nModeIndex, nPos);
  if (!session || !m_pSelectPlay) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "room panel not found! index=%d", nPos);
    return;
  }
  // Stored only once the session is known to exist, because refreshRecommendRoom and onTabTouch
  // rely on this position.
  m_nSessionPos = nPos;
  const int gameType = session->nGameType;
  // A game type outside 0 to 4 leaves the lobby's current type as it was. Type 4 also brings up a
  // message while its newbie flag is unset and the unlock flag is set.
  if (gameType >= 0 && gameType <= 4) {
    outer->setCurSelectGameType(gameType);
    if (gameType == 4 && !selectflow::Flag(selectflow::kSectionNewbie, kNewbieGameType4Key, true) &&
        selectflow::Flag(selectflow::kSectionUnlock, 0, false))
      selectflow::SendLocal(LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE);
  }
  outer->m_nCurSelectPlayModeIndex = m_nModeIndex;
  selectflow::SendVisible(LM_EV_UIE_SET_QUICKSTART_VISIBLE, true);
  selectflow::SendVisible(LM_EV_UIE_SET_WELFARE_VISIBLE, false);
  if (m_pTitleImage)
    m_pTitleImage->loadTexture(
        (std::string(selectflow::kIconFolder) + "mode_title_" + mode->strResource + ".png").c_str());
  // The old items go before the template is tested, so rooms of the previous session do not stay
  // under the new tab.
  if (m_pRoomList) m_pRoomList->removeAllItems();
  if (!m_pRoomTemplate) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayRoomCompetitive: Not found m_pRoomTemplate");
    return;
  }
  // The session's rooms are copied first: making items must not hold on to the session record.
  const std::vector<ROOM_BTN_CFG> rooms = session->vecRoomCfg;
  for (size_t j = 1; j <= rooms.size(); ++j) {
    const LMOneSceneData* scene = outer->getSceneDataBySceneID(rooms[j - 1].nSceneID);
    if (!scene) continue;
    Widget* clone = m_pRoomTemplate->clone();
    if (!clone) continue;
    clone->setPosition(cocos2d::CCPoint(0, 0));
    UIRoomItem* item = UIRoomItem::create(clone, scene);
    if (!item) continue;
    // The tag follows the room's place in the session, not in the list. If the second of three
    // rooms has no scene, the items get tags 600 and 602 and stand at positions 0 and 1.
    item->setTag(kItemTagBase - 1 + static_cast<int>(j));
    item->setTouchListener(this, static_cast<UISelectItem::SEL_ItemTouch>(&LMSelectPlayRoomNew::onRoomItemTouch));
    if (m_pRoomList) m_pRoomList->pushBackCustomItem(item);
  }
  // Runs after the loop because it finds the recommended room among the items just added.
  refreshRecommendRoom();
}

// Picks the room to recommend, brings it into view and marks it. Room 0 is the choice when the
// logic gives no answer or names a room without an item.
void LMSelectPlayRoomNew::refreshRecommendRoom() {
  m_nRecommendIndex = 0;
  if (!m_pRoomList) return;
  const int count = m_pRoomList->getItems() ? static_cast<int>(m_pRoomList->getItems()->count()) : 0;
  for (int p = 0; p < count; ++p) {
    auto* item = RoomItemByTag(m_pRoomList, kItemTagBase + p);
    if (!item || !item->getItemRoot()) continue;
    // Items found here lose their earlier effect and selection, since showRecommendTag adds a new
    // effect without looking for an old one.
    RemoveChildrenByTag(item->getItemRoot(), kRecommendTag);
    item->setSelected(false);
  }
  // The answer is a position in the session's rooms, which the items' tags follow; a room left
  // out before it puts its item one place up the list.
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  if (fetchLogicBehavior(&rooms)) {
    // Starting at -1 lets a call that leaves the value untouched count as no answer.
    int recommended = -1;
    rooms->getRecommandSceneIDByModeIndexAndSessionIndex(m_nModeIndex, m_nSessionPos, &recommended);
    if (recommended >= 0 && RoomItemByTag(m_pRoomList, kItemTagBase + recommended)) m_nRecommendIndex = recommended;
  }
  // Scrolling needs the place in the list, so the tag is turned back into a position. With tags
  // 600 and 602, a recommended 2 finds the item at position 1.
  const int listed = RoomListPosition(m_pRoomList, RoomItemByTag(m_pRoomList, kItemTagBase + m_nRecommendIndex));
  m_pRoomList->refreshView();
  m_pRoomList->scrollToPercent(1.0f);
  // Only the fifth entry and later ones, positions 4 and up, are scrolled to the top.
  if (count > 0 && listed > 3) m_pRoomList->scrollItemToTop(listed);
  showRecommendTag();
}

// Does nothing when the recommended room has no item, for example when room 0 is the fallback but
// was left out of the list.
void LMSelectPlayRoomNew::showRecommendTag() {
  UIRoomItem* item = RoomItemByTag(m_pRoomList, kItemTagBase + m_nRecommendIndex);
  if (!item || !item->getItemRoot()) return;
  if (CCSpriteCCB* effect = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/PC_tuijian.ccbi")) {
    item->getItemRoot()->addChild(effect, 0, kRecommendTag);
    effect->setScaleX(1.0509091f);
    effect->setScaleY(1.1f);
    effect->setPosition(cocos2d::CCPoint(301, 45));
    effect->runAnimation("PC_tuijian", true, true, true);
  }
  // Stands outside the effect's block, so the room is still selected when the effect cannot be
  // created.
  item->setSelected(true);
}

// A finished touch selects the session; press and hover only change the tab's image. Other touch
// types are ignored.
void LMSelectPlayRoomNew::onTab(int nPos, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    selectSessionTab(nPos);
  else if (type == cocos2d::ui::TOUCH_EVENT_BEGAN || type == cocos2d::ui::TOUCH_EVENT_HOVER_IN ||
           type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    onTabTouch(nPos, type);
}

// The touch callback does not pass a position, so each tab has its own handler that supplies it,
// counted from 0.
void LMSelectPlayRoomNew::onTouchTab01(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) { onTab(0, type); }
void LMSelectPlayRoomNew::onTouchTab02(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) { onTab(1, type); }
void LMSelectPlayRoomNew::onTouchTab03(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) { onTab(2, type); }
void LMSelectPlayRoomNew::onTouchTab04(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) { onTab(3, type); }

void LMSelectPlayRoomNew::onTabTouch(int nPos, int nType) {
  // The current tab keeps its selected image whatever the pointer does over it.
  if (nPos == m_nSessionPos) return;
  Widget* each = tab(nPos + 1);
  if (!each) return;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    showTabImage(each, 2);
  else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    showTabImage(each, 4);
  else if (nType == cocos2d::ui::TOUCH_EVENT_BEGAN)
    showTabImage(each, 3);
}

// A finished touch goes on to the ranked-room check; hover puts a looping effect on the item or
// takes it off.
void LMSelectPlayRoomNew::onRoomItemTouch(Widget* pItem, int nType) {
  auto* item = dynamic_cast<UIRoomItem*>(pItem);
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED && item) {
    readyForRankedRoom(item->getSceneID());
    return;
  }
  Widget* holder = item && item->getItemRoot() ? item->getItemRoot()->getOffspringByName(kItemHoverHolder) : nullptr;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (!holder) return;
    // Clearing first means that two hover-in events in a row still leave a single effect.
    RemoveChildrenByTag(holder, kHoverTag);
    if (CCSpriteCCB* effect = CCSpriteCCB::createByCcbi("image/CCB/main_ccb/xuanchanghover.ccbi")) {
      holder->addChild(effect, 0, kHoverTag);
      effect->setScaleX(0.979661f);
      effect->setPosition(cocos2d::CCPoint(294, 25));
      effect->runAnimation("Default Timeline", true, true, true);
    }
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    RemoveChildrenByTag(holder, kHoverTag);
  }
}

// Each test can end the attempt: the scene must exist and be competitive, the room logic must
// allow entry, and the ranked logic must accept. Only then is the loading screen requested.
void LMSelectPlayRoomNew::readyForRankedRoom(int nSceneId) {
  // The item's click has asked for the room; a ranked room is entered once the lobby says it is
  // ready, which the ranked lists say when their hearts have landed. This list flies none.
  const LMOneSceneData* scene = selectflow::Outer()->getSceneDataBySceneID(nSceneId);
  if (!scene || !LMDataManager::isCompetitiveMode(scene->nPlayMode)) return;
  NLogic::IEnterRoomScene* check = nullptr;
  if (!fetchLogicBehavior(&check) ||
      check->checkCanEnterScene(static_cast<uint32_t>(nSceneId), nullptr) != NLogic::CBehaviorOuterRoom::kCanEnter)
    return;
  NLogic::CBehaviorCompetitive* ranked = nullptr;
  if (!fetchLogicBehavior(&ranked)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayRoomNew: no ranked behaviour for scene %d", nSceneId);
    return;
  }
  // A refused enrolment has its dialog: no loading screen covers it.
  if (ranked->setReadyToEnter()) selectflow::SendLocal(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
}

void LMSelectPlayRoomNew::onChangeModeTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  // When the timeline plays, its marker and its end come back through onAnimationFinish, and the
  // switch happens there.
  if (!selectflow::PlayTimeline(m_pProvider, selectflow::kRoomLayout, kDisappear)) {
    // Without the timeline nothing would come back: its marker and end come at once.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayRoomNew::onChangeModeTouch no timeline %s", kDisappear);
    selectflow::Outer()->m_nCurSelectPlayType = -1;
    // The marker step must come before the end step. It sets m_bSwitching and the end clears it;
    // in reverse order the flag would stay set and later switch events would no longer hide the
    // panel.
    handleAnimationEnd(kDisappearMarker, kDisappear);
    handleAnimationEnd(kDisappear, kDisappear);
    return;
  }
  selectflow::Outer()->m_nCurSelectPlayType = -1;
}

void LMSelectPlayRoomNew::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  handleAnimationEnd(selectflow::NameOf(pSender), selectflow::NameOf(pData));
}

// Acts on a pair of names. The marker within the disappear timeline starts the switch to the
// modes, the timeline's own end hides this panel, and the appear pair turns on the list border.
// Other pairs have no effect.
void LMSelectPlayRoomNew::handleAnimationEnd(const std::string& first, const std::string& second) {
  if (first == kDisappearMarker && second == kDisappear) {
    // Set before the event goes out, because this panel is subscribed to that event too and would
    // otherwise hide before its timeline has ended.
    m_bSwitching = true;
    selectflow::SendLocal(LM_EV_UIE_SWITCH_TO_MODE);
  } else if (first == kDisappear && second == kDisappear) {
    m_bSwitching = false;
    hidePanel("NDisplay::LMSelectPlayRoomNew::onAnimationFinish, panel false");
  } else if (first == kAppear && second == kAppear && m_pRoomList) {
    m_pRoomList->setTranslucentBorderDirty(true);
    m_pRoomList->setTranslucentBorderEnable(true);
  }
}

int LMSelectPlayRoomNew::onSwitchToSelectPlayMode(int, LMFramework::LMEventParam*) {
  // While the panel's own switch is running, hiding is left to the end of the disappear timeline.
  if (!m_bSwitching) hidePanel("LMSelectPlayRoom::onSwitchToSelectPlayMode");
  return 0;
}

int LMSelectPlayRoomNew::onSwitchToSelectPlaySession(int, LMFramework::LMEventParam*) {
  if (!m_bSwitching) hidePanel("LMSelectPlayRoom::onSwitchToSelectPlaySession");
  return 0;
}

int LMSelectPlayRoomNew::onSwitchToSelectPlayContinueCompetitive(int, LMFramework::LMEventParam*) {
  if (!m_bSwitching) hidePanel("LMSelectPlayRoomCompetitive::onSwitchToSelectPlayContinueCompetitive");
  return 0;
}

// A visible panel has its border marked for redrawing over the new background. A hidden one has it
// turned off, and the next appear step turns it on again.
int LMSelectPlayRoomNew::onBackgroundChanged(int, LMFramework::LMEventParam*) {
  if (!m_pRoomList) return 0;
  if (m_pSelectPlay && m_pSelectPlay->isVisible())
    m_pRoomList->setTranslucentBorderDirty(true);
  else
    m_pRoomList->setTranslucentBorderEnable(false);
  return 0;
}

int LMSelectPlayRoomNew::onOnlineNumberRsp(int, LMFramework::LMEventParam*) {
  refreshRoomPlayerNumbers();
  return 0;
}

// Gives the online-count answer the same effect as the local subscription does, for the case where
// it arrives by this route with type 0.
bool LMSelectPlayRoomNew::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == 0 && nEventID == LM_EV_UI_ONLINE_NUMBER_RSP) refreshRoomPlayerNumbers();
  return true;
}

// Updates the counts in the existing items without rebuilding the list, so the scroll position,
// selection and effects are not touched here.
void LMSelectPlayRoomNew::refreshRoomPlayerNumbers() {
  if (!m_pHookSelectPlay || !m_pRoomList || !m_pRoomList->getItems()) return;
  cocos2d::CCArray* items = m_pRoomList->getItems();
  for (unsigned i = 0; i < items->count(); ++i)
    if (auto* item = dynamic_cast<UIRoomItem*>(items->objectAtIndex(i))) item->refreshPlayerNumber();
}

}  // namespace NDisplay
