// The ranked panel's start view: the ranked sessions, the rooms of the chosen one with the
// recommended room marked, four items a page, and the stamina hearts of a ranked room's entry.
#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Display/OuterMain/StaminaHearts.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::ListView;
using cocos2d::ui::Widget;

// Position of the ranked mode in the mode configuration. Code that looks up this mode first checks
// that the configuration holds more than one entry.
constexpr int kRankedModeIndex = 1;
constexpr int kStartNewbieGameType4Key = 10010;
constexpr const char* kSessionListName = "ListView_SelectSession";
constexpr const char* kRoomListName = "ListView_SelectRoom";
constexpr const char* kPageUpName = "CBtn_PageUp";
constexpr const char* kPageDownName = "CBtn_PageDown";
constexpr const char* kStartEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kRecommendEffect = "image/CCB/CCBEffect/paiwei_ui_icon_texiao.ccbi";
constexpr const char* kHoverEffect = "image/CCB/CCBEffect/paiwei_ui_xuankuang_texiao.ccbi";
constexpr const char* kHoverTimeline = "paiwei_ui_icon_texiao";

// Null for a missing panel, a missing child or a child that is not a list; the helpers below
// accept that null.
ListView* StartList(Widget* pPanel, const char* szName) {
  return dynamic_cast<ListView*>(pPanel ? pPanel->getOffspringByName(szName) : nullptr);
}

int StartItemCount(ListView* pList) {
  cocos2d::CCArray* items = pList ? pList->getItems() : nullptr;
  return items ? static_cast<int>(items->count()) : 0;
}

// Rounds up: 8 items make 2 pages, 9 items make (9 + 3) / 4 = 3, and an empty or missing list
// makes 0.
int StartPageCount(ListView* pList) {
  return (StartItemCount(pList) + LMSelectPlayCompetitive::kPageItems - 1) / LMSelectPlayCompetitive::kPageItems;
}

void LoadStartImage(Widget* pRoot, const char* szName, const std::string& file) {
  // A missing image is passed over without a log entry and the clone keeps the picture of its
  // template.
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pRoot ? pRoot->getOffspringByName(szName) : nullptr))
    image->loadTexture(file.c_str());
}

// Hides both page buttons of the panel, then shows the ones that lead to another page.
void ShowPageButtons(Widget* pPanel, int nPage, int nPages) {
  Widget* up = pPanel ? pPanel->getOffspringByName(kPageUpName) : nullptr;
  Widget* down = pPanel ? pPanel->getOffspringByName(kPageDownName) : nullptr;
  ShowWidget(up, false, kPageUpName);
  ShowWidget(down, false, kPageDownName);
  // Of three pages, page 0 shows only the down button, page 1 both and page 2 only the up button.
  // With 0 pages both stay hidden, since 0 is not below -1.
  if (nPage > 0) ShowWidget(up, true, kPageUpName);
  if (nPage < nPages - 1) ShowWidget(down, true, kPageDownName);
}

// Hangs the looping effect on the holder in place of the one under the tag.
void HangStartEffect(Widget* pHolder, const char* szFile, const std::string& timeline, const cocos2d::CCPoint& at,
                     int nTag, bool bKeepVisible) {
  if (!pHolder) return;
  // The old effect goes first, so repeated calls do not pile up effects under one tag. If the new
  // one cannot be created, the holder is left without any.
  RemoveChildrenByTag(pHolder, nTag);
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(szFile);
  if (!effect) return;
  effect->setPosition(at);
  pHolder->addChild(effect, 0, nTag);
  effect->runAnimation(timeline.c_str(), bKeepVisible, true, true);
}

// Ranked scenes cost stamina hearts.
bool IsRankedPlayMode(int nPlayMode) { return nPlayMode == 4 || nPlayMode == 5 || nPlayMode == 24 || nPlayMode == 27; }

}  // namespace

// Rebuilds the session list from the configuration on every call and returns it to the first page.
// It also runs when a fight detail arrives, possibly while the rooms are on screen; showSubPanel
// then keeps the rooms visible.
void LMSelectPlayCompetitive::onSwitchToSelectPlayCompetitive() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "NDisplay::LMSelectPlayCompetitive::onSwitchToSelectPlayCompetitive");
  selectflow::Outer()->m_nCurShownSelectPlayPanel = selectflow::kPanelRanked;
  showSubPanel(kSubSessions);
  ListView* list = StartList(m_pPnlSelectSession, kSessionListName);
  if (list) list->removeAllItems();
  Widget* templ = m_pPnlSelectSession ? m_pPnlSelectSession->getOffspringByName("Panel_Item_SelectSession") : nullptr;
  if (!templ) {
    LogNullMember("pSessionTemplate");
  } else if (selectflow::Config().vecModeBtnCfg.size() > 1) {
    // The template is only a source for clones and stays hidden itself.
    templ->setVisible(false);
    const std::vector<int> sessions = selectflow::ModeAt(kRankedModeIndex)->vecSessionBtnCfgIndex;
    for (size_t k = 0; k < sessions.size(); ++k) {
      const SESSION_BTN_CFG* session = selectflow::SessionOfMode(kRankedModeIndex, static_cast<int>(k));
      Widget* clone = session ? templ->clone() : nullptr;
      // A session without a record or clone is skipped while k still advances, so the items that
      // follow keep their configuration position.
      if (!clone) continue;
      clone->setPosition(cocos2d::CCPoint(0, 0));
      UISessionItem* item = UISessionItem::create(clone, sessions[k]);
      if (!item) continue;
      LoadStartImage(clone, "Img_ItemBg",
                     std::string(selectflow::kIconFolder) + "session_bg_Ex_" + session->strBackColor + ".png");
      // The moving icon is used only if its file loads, the holder exists and it contains the
      // timeline named after the file. Otherwise the still picture with the same resource name is
      // loaded.
      const std::string icon = std::string(kStartEffectFolder) + "paiwei_ui_zhujue_" + session->strResource + ".ccbi";
      const std::string timeline = LMUIUtils::getCcbiBaseName(icon);
      CCSpriteCCB* moving = CCSpriteCCB::createByCcbi(icon.c_str());
      Widget* holder = clone->getOffspringByName("Img_item_icon_SelectRoom03");
      if (moving && holder && moving->hasAnimation(timeline.c_str())) {
        moving->setPosition(cocos2d::CCPoint(-36, -46));
        holder->addChild(moving, 0, kSessionIconTag);
        moving->runAnimation(timeline.c_str(), false, true, true);
      } else {
        LoadStartImage(clone, "Img_item_icon_SelectRoom03_img",
                       std::string(selectflow::kIconFolder) + "session_iconEx_" + session->strResource + ".png");
      }
      // Stores the position within the mode, not the index sessions[k], because onSelectSession
      // looks the session up by position. If the second of three sessions is skipped, the two
      // items carry 0 and 2.
      item->setUserDataInt(static_cast<unsigned>(k));
      item->setTouchListener(this,
                             static_cast<UISelectItem::SEL_ItemTouch>(&LMSelectPlayCompetitive::onSessionItemTouch));
      if (list) list->pushBackCustomItem(item);
    }
  }
  // A page count of 0 hides both buttons; the down button comes back below once the list is known
  // to hold more than one page.
  ShowPageButtons(m_pPnlSelectSession, 0, 0);
  if (list) {
    list->refreshView();
    // The list carries its page number in its user data. turnPage reads it there, so it must be
    // reset together with the scroll position.
    list->setUserDataInt(0);
    list->jumpToPercentHorizontal(0);
    // Four items fill one page, so the down button appears from the fifth on.
    if (StartItemCount(list) > kPageItems)
      ShowWidget(m_pPnlSelectSession->getOffspringByName(kPageDownName), true, kPageDownName);
  }
  BindChild(this, m_pPnlSelectSession, kPageUpName, toucheventselector(LMSelectPlayCompetitive::onSessionPageUp));
  BindChild(this, m_pPnlSelectSession, kPageDownName, toucheventselector(LMSelectPlayCompetitive::onSessionPageDown));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_START, nullptr);
}

void LMSelectPlayCompetitive::onSessionItemTouch(Widget* pItem, int nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED && pItem) onSelectSession(static_cast<int>(pItem->getUserDataInt()));
}

// Fills the room list for one session, marks the recommended room and scrolls to the page that
// holds it. The argument is the session's position within the ranked mode, as stored on the
// session item.
void LMSelectPlayCompetitive::onSelectSession(int nSession) {
  showSubPanel(kSubRooms);
  ListView* list = StartList(m_pPnlSelectRoom, kRoomListName);
  if (list) list->removeAllItems();
  Widget* templ = m_pPnlSelectRoom ? m_pPnlSelectRoom->getOffspringByName("Panel_Item_SelectRoom") : nullptr;
  if (!templ) {
    LogNullMember("pRoomTemplate");
  } else {
    templ->setVisible(false);
    const SESSION_BTN_CFG* session =
        selectflow::Config().vecModeBtnCfg.size() > 1 ? selectflow::SessionOfMode(kRankedModeIndex, nSession) : nullptr;
    if (session) {
      LMOuterGameData* outer = selectflow::Outer();
      const int gameType = session->nGameType;
      // A game type outside 0 to 4 leaves the selected type as it was; the rooms are listed
      // regardless.
      if (gameType >= 0 && gameType <= 4) {
        outer->setCurSelectGameType(gameType);
        if (gameType == 4 && !selectflow::Flag(selectflow::kSectionNewbie, kStartNewbieGameType4Key, true) &&
            selectflow::Flag(selectflow::kSectionUnlock, 0, false))
          selectflow::SendLocal(LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE);
      }
      outer->m_nCurSelectPlayModeIndex = kRankedModeIndex;
      LoadStartImage(m_pPnlSelectRoom, "Img_SessionTitle",
                     std::string(selectflow::kIconFolder) + "Txt_title_" + session->strResource + ".png");
      // The rooms are copied first: making items must not hold on to the session record.
      const std::vector<ROOM_BTN_CFG> rooms = session->vecRoomCfg;
      for (size_t j = 1; j <= rooms.size(); ++j) {
        const LMOneSceneData* scene = outer->getSceneDataBySceneID(rooms[j - 1].nSceneID);
        Widget* clone = scene ? templ->clone() : nullptr;
        if (!clone) continue;
        clone->setPosition(cocos2d::CCPoint(0, 0));
        UIRoomItem* item = UIRoomItem::create(clone, scene);
        if (!item) continue;
        // Tags start at 1 and follow the configuration, gaps included. The search below relies on
        // that to find the recommended room.
        item->setTag(static_cast<int>(j));
        item->setTouchListener(this,
                               static_cast<UISelectItem::SEL_ItemTouch>(&LMSelectPlayCompetitive::onRoomItemTouch));
        item->setSelected(false);
        if (list) list->pushBackCustomItem(item);
      }
    }
  }
  selectflow::SendVisible(LM_EV_UIE_SET_QUICKSTART_VISIBLE, true);
  // The recommended room by its tag (its configuration position + 1): rooms without a scene
  // record leave gaps, so the list position can differ; no such item, the first.
  int recommended = -1;
  NLogic::CBehaviorOuterRoom* roomUnit = nullptr;
  // Without the room behaviour the value stays -1, the search is skipped and the first room is
  // marked.
  if (fetchLogicBehavior(&roomUnit))
    roomUnit->getRecommandSceneIDByModeIndexAndSessionIndex(kRankedModeIndex, nSession, &recommended);
  const int count = StartItemCount(list);
  // If the second of three configured rooms has no scene, the items carry tags 1 and 3. A
  // recommendation of 2 then looks for tag 3 and finds it at list position 1.
  int position = 0;
  for (int i = 0; recommended >= 0 && i < count; ++i)
    if (list->getItem(static_cast<unsigned>(i))->getTag() == recommended + 1) {
      position = i;
      break;
    }
  // An empty list gives null here, so nothing is marked and getItem is not called for a position
  // that does not exist.
  if (auto* item = count > 0 ? dynamic_cast<UIRoomItem*>(list->getItem(static_cast<unsigned>(position))) : nullptr) {
    const std::string timeline = LMUIUtils::getCcbiBaseName(kRecommendEffect);
    HangStartEffect(item->getItemRoot(), kRecommendEffect, timeline, cocos2d::CCPoint(70, 80), kRecommendTag, true);
    item->setSelected(true);
  }
  const int pages = StartPageCount(list);
  // Position 5 lies on page 1, as four items fill each page.
  const int page = position / kPageItems;
  if (list) {
    // The list is laid out before scrollToPage, which measures the inner container and would
    // otherwise work with the width from before the new items.
    list->refreshView();
    scrollToPage(list, page);
  }
  ShowPageButtons(m_pPnlSelectRoom, page, pages);
  BindChild(this, m_pPnlSelectRoom, kPageUpName, toucheventselector(LMSelectPlayCompetitive::onRoomPageUp));
  BindChild(this, m_pPnlSelectRoom, kPageDownName, toucheventselector(LMSelectPlayCompetitive::onRoomPageDown));
}

// Turns a page number into the percentage of the scrollable distance, which is the inner width
// less the visible width, and records the page on the list.
void LMSelectPlayCompetitive::scrollToPage(ListView* pList, int nPage) {
  if (!pList) return;
  const float inner = pList->getInnerContainerSize().width;
  const float width = pList->getSize().width;
  const float d = inner - width;
  float percent = 0.f;
  // With an inner width of 1000 and a visible width of 400 the distance is 600: page 1 gives 400 /
  // 600, about 66.7 percent, and page 2 would need 800 and is held at 100. Content that fits gives
  // 0 and avoids a division by zero.
  if (d <= 0.f)
    percent = 0.f;
  else if (d <= nPage * width)
    percent = 100.f;
  else
    percent = nPage * width / d * 100.f;
  pList->scrollToPercentHorizontal(percent, 0.5f, false);
  pList->setUserDataInt(static_cast<unsigned>(nPage));
}

void LMSelectPlayCompetitive::turnPage(Widget* pPanel, const char* szList, int nStep) {
  ListView* list = StartList(pPanel, szList);
  if (!list) return;
  // A hidden button takes no click: the page stays within the list all the same.
  const int pages = StartPageCount(list);
  // On page 2 of 3 a step forward gives 3 and is limited to 2. With no pages the inner limit is
  // -1, and the outer max brings it back to 0, so the order of the two matters.
  const int page = std::max(0, std::min(static_cast<int>(list->getUserDataInt()) + nStep, pages - 1));
  scrollToPage(list, page);
  ShowPageButtons(pPanel, page, pages);
}

// The page buttons and the counts act on the list on screen. The sub view's number is not enough:
// a fight detail that comes while the rooms are shown rebuilds the sessions behind them and
// moves the number to the sessions, the rooms staying on screen.
bool LMSelectPlayCompetitive::listShown(Widget* pArea) const { return pArea && pArea->isVisible(); }

// Both panels use the same button names, so each handler is bound through its own panel and turns
// only the list of that panel.
void LMSelectPlayCompetitive::onSessionPageUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && listShown(m_pPnlSelectSession))
    turnPage(m_pPnlSelectSession, kSessionListName, -1);
}

void LMSelectPlayCompetitive::onSessionPageDown(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && listShown(m_pPnlSelectSession))
    turnPage(m_pPnlSelectSession, kSessionListName, 1);
}

void LMSelectPlayCompetitive::onRoomPageUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && listShown(m_pPnlSelectRoom))
    turnPage(m_pPnlSelectRoom, kRoomListName, -1);
}

void LMSelectPlayCompetitive::onRoomPageDown(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && listShown(m_pPnlSelectRoom))
    turnPage(m_pPnlSelectRoom, kRoomListName, 1);
}

// A finished touch starts the entry into a ranked room; hovering only puts the frame on the item
// or takes it off.
void LMSelectPlayCompetitive::onRoomItemTouch(Widget* pItem, int nType) {
  auto* item = dynamic_cast<UIRoomItem*>(pItem);
  if (!item) return;
  Widget* content = item->getItemRoot();
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    const int sceneId = item->getSceneID();
    NLogic::IEnterRoomScene* check = nullptr;
    // A missing behaviour counts as not allowed, so no hearts fly unless the check has really
    // answered kCanEnter.
    const bool allowed =
        fetchLogicBehavior(&check) &&
        check->checkCanEnterScene(static_cast<uint32_t>(sceneId), nullptr) == NLogic::CBehaviorOuterRoom::kCanEnter;
    const LMOneSceneData* scene = selectflow::Outer()->getSceneDataBySceneID(sceneId);
    // An allowed scene whose play mode is not among the ranked ones gets no hearts and no entry
    // from here.
    if (allowed && scene && IsRankedPlayMode(scene->nPlayMode)) playDropHeart(item);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    HangStartEffect(content, kHoverEffect, kHoverTimeline, cocos2d::CCPoint(74, 84), kHoverTag, true);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    // Removal by tag takes only the hover frame; the recommendation effect hangs on the same root
    // under its own tag and stays.
    RemoveChildrenByTag(content, kHoverTag);
  }
}

void LMSelectPlayCompetitive::playDropHeart(Widget* pItem) {
  const cocos2d::CCSize size = pItem->getSize();
  // The hearts aim at the middle of the item: half its size in its own coordinates, converted to
  // world space. An item of 200 by 100 gives the local point (100, 50).
  const cocos2d::CCPoint centre = pItem->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  // Hearts that cannot fly land at once: the enrolment is out, and the ranked room is entered only
  // once the hearts have landed.
  if (!FlyStaminaHeartsTo(m_pProvider ? m_pProvider->getWidget() : nullptr, centre, m_pDropHeartAnim, this,
                          callfunc_selector(LMSelectPlayCompetitive::onDropHeartFinished)))
    onDropHeartFinished();
}

// Runs when the hearts have landed, or directly from playDropHeart when they could not fly.
// Telling the ranked behaviour comes first, because its answer decides whether the loading cover
// may be shown.
void LMSelectPlayCompetitive::onDropHeartFinished() {
  NLogic::CBehaviorCompetitive* ranked = nullptr;
  if (!fetchLogicBehavior(&ranked)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayCompetitive::onDropHeartFinished no ranked behaviour");
  } else if (!ranked->setReadyToEnter()) {
    // The enrolment failed while the hearts flew: its dialog stays uncovered, no room is coming.
    return;
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
}

int LMSelectPlayCompetitive::onOnlineNumberRsp(int, LMFramework::LMEventParam*) {
  // Player numbers matter only in the start view; in the continue view or with no sub view the
  // answer is ignored.
  if (m_nSubPanel != kSubSessions && m_nSubPanel != kSubRooms) return 0;
  // Visibility, not the sub view number, decides which list is refreshed. A list whose panel is
  // hidden becomes null and the loop passes over it.
  for (ListView* list : {listShown(m_pPnlSelectSession) ? StartList(m_pPnlSelectSession, kSessionListName) : nullptr,
                         listShown(m_pPnlSelectRoom) ? StartList(m_pPnlSelectRoom, kRoomListName) : nullptr}) {
    cocos2d::CCArray* items = list ? list->getItems() : nullptr;
    for (unsigned i = 0; items && i < items->count(); ++i)
      if (auto* item = dynamic_cast<UISelectItem*>(items->objectAtIndex(i))) item->refreshPlayerNumber();
  }
  return 0;
}

}  // namespace NDisplay
