// The session panel of the lobby's selection chain.
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"

#include <cstdio>

#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Source/GUI/CustomListView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Shows the sessions of a chosen mode as a list and leads on to the room panel or back to the
// modes. A switch-to-session event stores the mode, plays the appear timeline and has
// fillSessionList build the items. A touched item or the change-mode button sets m_bChangeMode,
// and the two disappear steps in handleAnimationEnd use it to choose where to go. m_bSwitching
// keeps the panel visible between those steps, and m_bAppearing tells onExit whether the appear
// timeline is still unfinished.
constexpr const char* kSessionEffectFolder = "image/CCB/CCBEffect/";
// Used for two limits in fillSessionList: up to this many configured sessions are spaced apart,
// and fewer listed ones than this get a placeholder.
constexpr int kSessionFewSessions = 3;

// Whether a match session's match is in the match list the game logic holds now.
bool SessionMatchListed(int nMatchId) {
  // Searches the current list on each call and keeps no result, so a refill after new match data
  // gives a new answer.
  for (const TMatchInfo& match : LMMatchDataManager::getInstance()->getAllMatchInfo())
    if (match.nMatchId == nMatchId) return true;
  return false;
}

void LoadSessionImage(Widget* pRoot, const char* name, const std::string& file) {
  // A missing root, a missing name or a widget that is not an image view leaves everything as it
  // is.
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pRoot ? pRoot->getOffspringByName(name) : nullptr))
    image->loadTexture(file.c_str());
}

// The effect under the holder with the tag, running its timeline; false when it has none.
bool AddSessionEffect(Widget* pHolder, CCSpriteCCB* pEffect, const std::string& timeline, const cocos2d::CCPoint& at,
                      int nTag) {
  // The timeline is tested before the effect is attached, so on false the holder is unchanged and
  // the caller can show something else in its place.
  if (!pHolder || !pEffect || !pEffect->hasAnimation(timeline.c_str())) return false;
  pHolder->addChild(pEffect, 0, nTag);
  pEffect->setPosition(at);
  pEffect->runAnimation(timeline.c_str(), false, true, true);
  return true;
}

}  // namespace

// Attaches the session layout to the lobby's hook and keeps the widgets found in it. What cannot
// be found stays null.
void LMSelectPlaySession::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  Widget* area = root ? root->getOffspringByName(selectflow::kSelectArea) : nullptr;
  auto* hook = dynamic_cast<Layout*>(area ? area->getOffspringByName(selectflow::kHookPanel) : nullptr);
  m_pHookSelectPlay = dynamic_cast<Layout*>(area ? area->getOffspringByName(selectflow::kSelectPlay) : nullptr);
  Widget* tree = selectflow::CreatePanelLayout(selectflow::kSessionLayout);
  if (tree && hook) {
    // Attached before the lookup of kRoot below, which starts at root and sees only widgets
    // already in its tree.
    hook->addChild(tree);
    tree->setVisible(false);
    BindChild(this, tree, selectflow::kChangeModeButton, toucheventselector(LMSelectPlaySession::onChangeModeTouch));
  }
  m_pSelectPlay = dynamic_cast<Layout*>(root ? root->getOffspringByName(kRoot) : nullptr);
  if (!m_pSelectPlay) return;
  m_pItemTemplate = dynamic_cast<Layout*>(m_pSelectPlay->getOffspringByName(kTemplate));
  // Hidden because it serves only as the model for clones; fillSessionList copies it for the items
  // and for the placeholder.
  if (m_pItemTemplate) m_pItemTemplate->setVisible(false);
  m_pSessionList = dynamic_cast<cocos2d::ui::CustomListView*>(m_pSelectPlay->getOffspringByName(kList));
  m_pTitleImage = dynamic_cast<cocos2d::ui::ImageView*>(m_pSelectPlay->getOffspringByName(kTitle));
}

// The panel listens to its own switch event to open, and to the mode, room and competitive ones to
// hide when another panel takes over.
void LMSelectPlaySession::registerEvents() {
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &LMSelectPlaySession::onSwitchToSelectPlaySession);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_MODE, this, &LMSelectPlaySession::onSwitchToSelectPlayMode);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_ROOM, this, &LMSelectPlaySession::onSwitchToSelectPlayRoom);
  subscribeEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, this, &LMSelectPlaySession::onSwitchToSelectPlayContinueCompetitive);
  subscribeEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, this, &LMSelectPlaySession::onNotityListBorderDirty);
  subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &LMSelectPlaySession::refreshSessionPlayerNumbers);
}

void LMSelectPlaySession::onEnter() {
  CRecipient::onEnter();
  if (!m_pHookSelectPlay) return;
  // onExit empties the list, so it has to be built again if the lobby is entered with the session
  // panel as the current one. The mode is the one stored by the last switch event.
  if (selectflow::Outer()->m_nCurShownSelectPlayPanel == selectflow::kPanelSessions) fillSessionList();
  refreshSessionPlayerNumbers();
}

// Takes down what must not outlive the visit: the buttons' select effects, the list items and an
// unfinished appear timeline.
void LMSelectPlaySession::onExit() {
  const std::vector<SESSION_BTN_CFG>& sessions = selectflow::Config().vecSessionBtnCfg;
  for (size_t n = 1; n <= sessions.size(); ++n) {
    if (!sessions[n - 1].bSelectEffect || !m_pHookSelectPlay) continue;
    char name[32];
    std::snprintf(name, sizeof name, "Btn_Session%02d", static_cast<int>(n));
    // Button names and effect tags both count from 1, so the third configured session has the
    // button Btn_Session03 and the tag kSelectEffectTagBase + 3.
    RemoveChildrenByTag(m_pHookSelectPlay->getOffspringByName(name), kSelectEffectTagBase + static_cast<int>(n));
  }
  if (m_pSessionList) m_pSessionList->removeAllItems();
  // Still set only if the appear timeline was started and its end has not been reported. The
  // timeline is then put on its last frame, so that the panel is not left halfway through it.
  if (m_bAppearing) {
    m_bAppearing = false;
    selectflow::StopAtLastFrame(selectflow::kSessionLayout, kAppear);
  }
  CRecipient::onExit();
}

// Opens the panel for the mode whose index is in nParam1. An unknown mode, or one without a choice
// of sessions, does not open it.
int LMSelectPlaySession::onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::LMSelectPlaySession::onSwitchToSelectPlaySession");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (nEventID != LM_EV_UIE_SWITCH_TO_SESSION || !param) return 0;
  // Asks the game logic for the match list, since fillSessionList leaves out match sessions whose
  // match is not in it.
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_MARCH_LIST, nullptr, LM_ID_GAME_LOGIC);
  const MODE_BTN_CFG* mode = selectflow::ModeAt(param->nParam1);
  if (!mode) return 0;
  m_nModeIndex = param->nParam1;
  if (!mode->bChooseSession) return 0;
  const bool showQuickStart = mode->bShowQuickStart;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, panel true", "NDisplay::LMSelectPlaySession::onSwitchToSelectPlaySession");
  if (m_pSelectPlay) m_pSelectPlay->setVisible(true);
  // Set before the timeline starts, so that an end reported at any later moment finds the flag set
  // and clears it.
  m_bAppearing = true;
  const bool playing = selectflow::PlayTimeline(m_pProvider, selectflow::kSessionLayout, kAppear);
  fillSessionList();
  // Without a timeline no end would be reported, so it is done by hand, after the list has been
  // filled. This clears m_bAppearing and turns on the list border.
  if (!playing) handleAnimationEnd(kAppear, kAppear);
  // The mode is recorded for quick start only if it offers that; otherwise the earlier value
  // stays.
  if (showQuickStart) selectflow::Outer()->m_nCurSelectPlayModeIndex = m_nModeIndex;
  selectflow::SendVisible(LM_EV_UIE_SET_QUICKSTART_VISIBLE, showQuickStart);
  selectflow::SendVisible(LM_EV_UIE_SET_WELFARE_VISIBLE, false);
  return 0;
}

// Dresses one cloned item from the session's colour and resource names. The still background is
// always requested, with an effect on top if its file exists; the icon is either an animated
// effect or a still image with a shine.
void LMSelectPlaySession::decorateItem(Widget* pClone, const SESSION_BTN_CFG& session) {
  const std::string folder = selectflow::kIconFolder;
  // The file name is built from the colour, so gray gives session_bg_gray.png.
  LoadSessionImage(pClone, "Img_ItemBg", folder + "session_bg_" + session.strBackColor + ".png");
  const std::string backEffect = "session_bg_" + session.strBackColor + "_effect";
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const std::string backFile = files->fullPathForFilename(kSessionEffectFolder + backEffect + ".ccbi");
  if (files->isFileExist(backFile))
    AddSessionEffect(pClone->getOffspringByName("Img_ItemBg"),
                     CCSpriteCCB::createByCcbi((kSessionEffectFolder + backEffect + ".ccbi").c_str()), backEffect,
                     cocos2d::CCPoint(0, 2), kBackgroundEffectTag);
  Widget* iconHolder = pClone->getOffspringByName(kIconHolder);
  const std::string moving = "session_icon_" + session.strResource + "_MC";
  // An animated icon replaces both the still icon and the shine, hence the early return. Either
  // way the holder gets at most one effect with kIconEffectTag, which fillSessionList can remove
  // by that tag.
  if (AddSessionEffect(iconHolder, CCSpriteCCB::createByCcbi((kSessionEffectFolder + moving + ".ccbi").c_str()), moving,
                       cocos2d::CCPoint(0, -26), kIconEffectTag))
    return;
  LoadSessionImage(pClone, kIconImage, folder + "session_icon_" + session.strResource + ".png");
  const std::string shine = "session_icon_sws_" + session.strBackColor;
  AddSessionEffect(iconHolder, CCSpriteCCB::createByCcbi((kSessionEffectFolder + shine + ".ccbi").c_str()), shine,
                   cocos2d::CCPoint(25, -20), kIconEffectTag);
}

// Rebuilds the whole list for the stored mode, so it can be called again whenever the mode or the
// entry state changes.
void LMSelectPlaySession::fillSessionList() {
  const MODE_BTN_CFG* mode = selectflow::ModeAt(m_nModeIndex);
  if (!mode) return;
  if (m_pTitleImage)
    m_pTitleImage->loadTexture(
        (std::string(selectflow::kIconFolder) + "mode_title_" + mode->strResource + ".png").c_str());
  if (!m_pSessionList) return;
  cocos2d::CCArray* items = m_pSessionList->getItems();
  for (unsigned i = 0; items && i < items->count(); ++i) {
    auto* item = dynamic_cast<Widget*>(items->objectAtIndex(i));
    if (!item) continue;
    // Effects are taken off the old items before the items themselves are removed. The background
    // effect is looked for under both holder names.
    RemoveChildrenByTag(item->getOffspringByName(kIconHolder), kIconEffectTag);
    RemoveChildrenByTag(item->getOffspringByName(kItemBackground), kBackgroundEffectTag);
    RemoveChildrenByTag(item->getOffspringByName("Img_ItemBg"), kBackgroundEffectTag);
  }
  m_pSessionList->removeAllItems();
  m_pSessionList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  m_pSessionList->setGravity(static_cast<cocos2d::ui::ListViewGravity>(0));
  m_pSessionList->setUpperTranslucentBorderPercent(0.99f);
  m_pSessionList->setButtomTranslucentBorderPercent(0.03f);
  const size_t sessionCount = mode->vecSessionBtnCfgIndex.size();
  // The spacing goes by the configured number of sessions, not the listed one: three sessions with
  // one left out still get 25, while four sessions get 0.
  m_pSessionList->setItemsMargin(sessionCount <= kSessionFewSessions ? 25.f : 0.f);
  if (!m_pItemTemplate) return;
  // A match session whose match the list does not hold is left out; the configuration keeps it,
  // so that it shows again once the match list that was asked for arrives. Items carry their
  // position in the mode's full list.
  int listed = 0;
  for (size_t p = 0; p < sessionCount; ++p) {
    const int index = mode->vecSessionBtnCfgIndex[p];
    const SESSION_BTN_CFG* session = selectflow::SessionOfMode(m_nModeIndex, static_cast<int>(p));
    // A position without a session is skipped, but p still counts it, so later items keep their
    // true positions.
    if (!session) continue;
    if (session->nRoomPanelIndex == selectflow::kPanelMatch && !SessionMatchListed(session->nMatchId)) continue;
    Widget* clone = m_pItemTemplate->clone();
    if (!clone) continue;
    clone->setPosition(cocos2d::CCPoint(0, 0));
    UISessionItem* item = UISessionItem::create(clone, index);
    if (!item) continue;
    decorateItem(clone, *session);
    // onTouchListItem reads this back. If the second of three sessions is left out, the two items
    // carry 0 and 2, and touching the lower one still selects the third session.
    item->setUserDataInt(static_cast<unsigned>(p));
    item->setTouchListener(this, static_cast<UISelectItem::SEL_ItemTouch>(&LMSelectPlaySession::onTouchListItem));
    m_pSessionList->pushBackCustomItem(item);
    ++listed;
  }
  // With fewer than three items one grey entry is added at the end, and only one: a single session
  // gives a list of two entries.
  if (listed >= kSessionFewSessions) return;
  Widget* placeholder = m_pItemTemplate->clone();
  if (!placeholder) return;
  // The clone takes over the template's hidden state, so it has to be made visible.
  placeholder->setVisible(true);
  LoadSessionImage(placeholder, "Img_ItemBg", std::string(selectflow::kIconFolder) + "session_bg_gray.png");
  ShowWidget(placeholder->getOffspringByName("Img_ItemTitle"), false, "Img_ItemTitle");
  ShowWidget(placeholder->getOffspringByName("Lab_PlayerNum"), false, "Lab_PlayerNum");
  // The placeholder is a plain widget without a touch listener. It does not react to touches, and
  // refreshSessionPlayerNumbers passes over it because of its type.
  m_pSessionList->pushBackCustomItem(placeholder);
}

void LMSelectPlaySession::onTouchListItem(Widget* pItem, int nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !pItem) return;
  // This is the position in the mode's full list, which can be larger than the item's place on
  // screen when sessions before it were left out.
  const int pos = static_cast<int>(pItem->getUserDataInt());
  if (const MODE_BTN_CFG* mode = selectflow::ModeAt(m_nModeIndex)) {
    const SESSION_BTN_CFG* session = selectflow::SessionOfMode(m_nModeIndex, pos);
    if (!session) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA",
             "LMSelectPlaySession::onTouchListItem:touch index error nSelectedSessionIndex=%d, size=%d", pos,
             static_cast<int>(mode->vecSessionBtnCfgIndex.size()));
      return;
    }
    // The series match has its own view and no room panel. Its newbie flag decides between that
    // view and the guide, and the session panel stays as it is.
    if (session->nMatchId == kSeriesMatchId) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "LMSelectPlaySession::onTouchListItem pButtonCfg->nMatchId == 1 ");
      if (selectflow::Flag(selectflow::kSectionNewbie, kSeriesNewbieKey, false)) {
        selectflow::SendLocal(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW);
      } else {
        LM_LOG(NOVA::LOG_EVENT, "GAME", "LMSelectPlaySession::onTouchListItem RVQ newbie");
        selectflow::SendLocal(LM_EV_UI_SHOW_RVQ_NEWBIE_GUIDE);
      }
      return;
    }
  }
  m_nSelectedSessionPos = pos;
  // Cleared before the disappear steps, because the marker step reads it: false leads to the
  // rooms, true back to the modes.
  m_bChangeMode = false;
  if (!m_pProvider) return;
  // Choosing a session plays no timeline, so both steps run at once. The marker sends the switch
  // and has to come first, as the end clears the m_bSwitching it sets.
  handleAnimationEnd(kDisappearMarker, kDisappear);
  handleAnimationEnd(kDisappear, kDisappear);
}

void LMSelectPlaySession::onChangeModeTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Has to be set before the timeline starts, since the marker that reads it comes back through
  // onAnimationFinish.
  m_bChangeMode = true;
  if (!m_pProvider) return;
  selectflow::Outer()->m_nCurSelectPlayType = -1;
  if (!selectflow::PlayTimeline(m_pProvider, selectflow::kSessionLayout, kDisappear)) {
    // Without the timeline nothing would come back: its marker and end come at once.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlaySession::onChangeModeTouch no timeline %s", kDisappear);
    handleAnimationEnd(kDisappearMarker, kDisappear);
    handleAnimationEnd(kDisappear, kDisappear);
  }
}

void LMSelectPlaySession::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  handleAnimationEnd(selectflow::NameOf(pSender), selectflow::NameOf(pData));
}

// Carries out the panel's changes by name pair: the disappear marker sends the player on, the
// disappear end hides the panel, and the appear end completes the opening. Other pairs do nothing.
void LMSelectPlaySession::handleAnimationEnd(const std::string& first, const std::string& second) {
  if (first == kDisappearMarker && second == kDisappear) {
    // Set ahead of the events below, which this panel also receives; without it
    // hideUnlessSwitching would hide the panel before the end step.
    m_bSwitching = true;
    if (m_bChangeMode) {
      selectflow::SendLocal(LM_EV_UIE_SWITCH_TO_MODE);
      return;
    }
    const MODE_BTN_CFG* mode = selectflow::ModeAt(m_nModeIndex);
    // The position is checked through SessionOfMode before the vector is indexed with it, as the
    // mode or its sessions may not match the stored position.
    if (mode && selectflow::SessionOfMode(m_nModeIndex, m_nSelectedSessionPos)) {
      const int index = mode->vecSessionBtnCfgIndex[static_cast<size_t>(m_nSelectedSessionPos)];
      // The session's entry value decides which panel opens. The configuration index and the
      // position both go along because the receiving panel needs the first for its lookup and the
      // second for its tab.
      selectflow::SendSwitchToRoom(selectflow::Outer()->getEntryValueByIndex(index), m_nModeIndex, index,
                                   static_cast<unsigned>(m_nSelectedSessionPos), false);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA",
             "LMSelectPlaySession::onTouchListItem:touch index error index=%d, mnSelectModeIndex=%d, size=%d",
             m_nSelectedSessionPos, m_nModeIndex, mode ? static_cast<int>(mode->vecSessionBtnCfgIndex.size()) : 0);
    }
  } else if (first == kDisappear && second == kDisappear) {
    m_bSwitching = false;
    // If the sessions are the current panel again by the time the end arrives, the panel stays
    // visible; only the switching flag is cleared.
    if (selectflow::Outer()->m_nCurShownSelectPlayPanel == selectflow::kPanelSessions) return;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, panel false", "NDisplay::LMSelectPlaySession::onAnimationFinish");
    if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
  } else if (first == kAppear && second == kAppear) {
    m_bAppearing = false;
    if (m_pSessionList) {
      m_pSessionList->setTranslucentBorderEnable(true);
      m_pSessionList->setTranslucentBorderDirty(true);
    }
  }
}

// Common answer to another panel opening. During a switch started here the disappear end does the
// hiding instead.
void LMSelectPlaySession::hideUnlessSwitching(const char* where) {
  if (m_bSwitching) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", where);
  if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
}

int LMSelectPlaySession::onSwitchToSelectPlayMode(int, LMFramework::LMEventParam*) {
  hideUnlessSwitching("NDisplay::LMSelectPlaySession::onSwitchToSelectPlayMode");
  return 0;
}

int LMSelectPlaySession::onSwitchToSelectPlayRoom(int, LMFramework::LMEventParam*) {
  hideUnlessSwitching("NDisplay::LMSelectPlaySession::onSwitchToSelectPlayRoom");
  return 0;
}

int LMSelectPlaySession::onSwitchToSelectPlayContinueCompetitive(int, LMFramework::LMEventParam*) {
  hideUnlessSwitching("NDisplay::LMSelectPlaySession::onSwitchToSelectPlayContinueCompetitive");
  return 0;
}

// Redraws the border over a changed background while the panel is visible and turns it off while
// it is hidden; the appear end enables it again.
int LMSelectPlaySession::onNotityListBorderDirty(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::LMSelectPlaySession::onNotityListBorderDirty");
  if (!m_pSessionList) return 0;
  if (m_pSelectPlay && m_pSelectPlay->isVisible())
    m_pSessionList->setTranslucentBorderDirty(true);
  else
    m_pSessionList->setTranslucentBorderEnable(false);
  return 0;
}

void LMSelectPlaySession::onResize() {
  CRecipient::onResize();
  // A hidden panel is passed over, as its border is marked for redrawing when it next appears.
  if (m_pSessionList && m_pSelectPlay && m_pSelectPlay->isVisible()) m_pSessionList->setTranslucentBorderDirty(true);
}

// Serves both as the handler for the online-count answer and as a direct call from onEnter. It
// updates the counts in place and does nothing until the widgets and the list's items exist.
int LMSelectPlaySession::refreshSessionPlayerNumbers(int, LMFramework::LMEventParam*) {
  if (!m_pHookSelectPlay || !m_pSessionList || !m_pSessionList->getItems()) return 0;
  cocos2d::CCArray* items = m_pSessionList->getItems();
  for (unsigned i = 0; i < items->count(); ++i)
    if (auto* item = dynamic_cast<UISessionItem*>(items->objectAtIndex(i))) item->refreshPlayerNumber();
  return 0;
}

}  // namespace NDisplay
