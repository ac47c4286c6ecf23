/*
 * Keeps the three seats' information panels, action marks, trust images and landlord badge in step
 * with the data store. setProvider caches the widgets through initWidgets, and the event handlers
 * later read the current player of a seat and write into those cached pointers, skipping a widget
 * that was not found. Events come in both through the subscriptions of registerEvents and through
 * onEvent. The landlord badge is a chain in which each effect starts the next: flight, appearance,
 * standing mark. The bankrupt relief and match variants choose other panels and show scores, and
 * share the rest.
 */
#include "Display/InGameMain/RecipientPlayerInfo.h"

#include <cmath>
#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"

namespace NDisplay {
namespace {

using cocos2d::CCPoint;
using cocos2d::ui::ImageView;
using cocos2d::ui::Widget;

constexpr int kTableMsgGameStart = 101;
constexpr int kItemTypeSuperDouble = 3;
// These two are the multiples showMultiMark understands. onMultyUpRsp translates the round's mode
// into them, while a replay passes the player's own m_eMulti straight through.
constexpr int kMultiSuper = 4;
constexpr int kMultiDouble = 2;
constexpr const char* kSuperDoublePicture = "image/UI/playing_pc/chaojijiabei_playing.png";
constexpr const char* kDoublePicture = "image/UI/playing_pc/jiabei_playing.png";
constexpr const char* kLordFlyEffect = "image/CCB/CCBEffect/qiangdizhu.ccbi";
constexpr const char* kLordAppearEffect = "image/CCB/CCBEffect/dizhu_loge_chuxian_pc.ccbi";
constexpr const char* kLordMarkEffect = "image/CCB/CCBEffect/dizhu_loge_pc.ccbi";
constexpr const char* kTrustEffect = "image/CCB/CCBEffect/tuoguan_PC.ccbi";
constexpr const char* kInfoDefaultHead = "image/playerCircleBg64.png";

// Indexed by view chair like the other seat arrays here: self, right, left.
const char* const kTipsPanels[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
// Marks searched for by name inside a tips panel. "Img_jiabei" and "Img_Landlord_playing" also
// exist in the information panels, where hideInfoPanelMarks deals with them.
const char* const kActionMarks[] = {"Img_buchu",      "Img_buqiang", "Img_bujiabei",         "Img_bujiao",
                                    "Img_jiabei",     "Img_minpai",  "Img_jiaodizhu",        "Img_chaojijiabei",
                                    "Img_qiangdizhu", "Img_handup",  "Img_Landlord_playing", "Img_jiaofen"};

LMRoundData* roundData() { return store()->getRoundData(); }

// The range test comes before the cast, so a large chair number cannot wrap into a valid seat. The
// result is null for a bad chair, and callers test it before use.
LMPlayerData* infoSeat(int chair) {
  return chair >= 0 && chair < 3 ? store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair)) : nullptr;
}

// A player sits at the seat in states 2 (seated), 3 (ready) and 4 (playing).
bool infoSitting(const LMPlayerData* player) {
  return player && player->m_nPlayerState >= 2 && player->m_nPlayerState <= 4;
}

// A widget of the wrong type gives null just like a missing one, so one null test covers both.
template <class T>
T* findInfoAs(Widget* parent, const char* name) {
  return dynamic_cast<T*>(FindWidgetOrLog(parent, name));
}

void showInfo(Widget* widget, bool visible) {
  if (widget) widget->setVisible(visible);
}

// The view chair a table event names in its first integer; -1 without a base parameter.
int chairParam(LMFramework::LMEventParam* pParam) {
  // The -1 matches no seat, so handlers that compare or range-check the chair simply do nothing.
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return base ? base->nParam1 : -1;
}

// Several nodes can carry the same tag and one call takes off one of them, hence the loop.
void removeInfoTagged(Widget* widget, int tag) {
  while (widget && widget->getNodeByTag(tag)) widget->removeNodeByTag(tag);
}

// The world position of a widget's anchor point.
CCPoint worldOf(Widget* widget) { return widget->getPositionInWorld(); }

}  // namespace

CRecipientPlayerInfo::~CRecipientPlayerInfo() {
  if (m_pImgLordStartPos) m_pImgLordStartPos->stopAllActions();
}

Widget* CRecipientPlayerInfo::container() const {
  // The seats' panels live in "Panel_Container"; the table layout keeps it beside the bodies.
  Widget* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  // Body 1 is searched first and the provider's whole widget second. Without a provider the result
  // rests on a search from null.
  Widget* found = FindNamedWidget(body, "Panel_Container");
  if (!found && m_pProvider) found = FindNamedWidget(m_pProvider->getWidget(), "Panel_Container");
  return found;
}

// Null for a chair outside 0 to 2, and also for a seat whose panel was not found.
Widget* CRecipientPlayerInfo::getInfoPanel(int nViewChair) const {
  return nViewChair >= 0 && nViewChair < 3 ? m_pInfoPanelArray[nViewChair] : nullptr;
}

Widget* CRecipientPlayerInfo::getLordStartPos() const { return m_pImgLordStartPos; }

// The order matters: clear, store the provider, let initWidgets choose the panels, then look
// inside them. Clearing first keeps a pointer from an earlier table from surviving at a seat that
// initWidgets leaves out, as the match variant can do.
void CRecipientPlayerInfo::setProvider(IProvider* pProvider) {
  for (int i = 0; i < 3; ++i) {
    m_pInfoPanelArray[i] = m_pTipsPanelArray[i] = m_pPnlFightDuanArray[i] = nullptr;
    m_pImgPlayerTrust[i] = m_pImgMultiArray[i] = m_pLordImgArray[i] = nullptr;
    m_pLabNameArray[i] = nullptr;
    m_pLabBeanArray[i] = nullptr;
  }
  m_pImgLordStartPos = nullptr;
  m_pProvider = pProvider;
  // container() reads m_pProvider, so this has to follow the assignment.
  initWidgets();
  // These images are searched for in whichever seat panels initWidgets has just picked, so the
  // variants need no lookup of their own for them.
  for (int i = 0; i < 3; ++i) {
    m_pImgPlayerTrust[i] = findInfoAs<ImageView>(m_pInfoPanelArray[i], "Img_Trust");
    m_pLordImgArray[i] = findInfoAs<ImageView>(m_pInfoPanelArray[i], "Img_Landlord_playing");
    m_pImgMultiArray[i] = findInfoAs<ImageView>(m_pInfoPanelArray[i], "Img_jiabei");
  }
}

// The holder is the seat's panel or, in a match, one of its inner panels. With bBean false the
// bean label stays null and SetPlayerBean returns early; bankrupt relief relies on this because
// its score sits in a label of the same name.
void CRecipientPlayerInfo::takeSeatWidgets(int nViewChair, Widget* pHolder, bool bBean) {
  m_pLabNameArray[nViewChair] = findInfoAs<cocos2d::ui::Label>(pHolder, "Lab_name_playing");
  if (bBean) m_pLabBeanArray[nViewChair] = findInfoAs<cocos2d::ui::LabelBMFont>(pHolder, "LabelBMFont_douzi");
  m_pPnlFightDuanArray[nViewChair] = FindWidgetOrLog(pHolder, "Pnl_FightDuanIcon");
}

// The opponents' panels of all three modes lie in one container, so those of the other two modes
// are hidden before this mode's own are taken. The own seat uses the same panel in each mode.
void CRecipientPlayerInfo::initWidgets() {
  Widget* holder = container();
  for (const char* name : {"Panel_Rightinformation_Challenge", "Panel_Leftinformation_Challenge",
                           "Panel_Rightinformation_Bankrupt", "Panel_Leftinformation_Bankrupt"})
    ShowWidget(FindNamedWidget(holder, name), false, name);
  const char* const panels[3] = {"Panel_Selfinformation", "Panel_Rightinformation", "Panel_Leftinformation"};
  for (int i = 0; i < 3; ++i) {
    m_pInfoPanelArray[i] = FindWidgetOrLog(holder, panels[i]);
    takeSeatWidgets(i, m_pInfoPanelArray[i], true);
  }
  for (int i = 0; i < 3; ++i) m_pTipsPanelArray[i] = FindWidgetOrLog(holder, kTipsPanels[i]);
  m_pImgLordStartPos = findInfoAs<ImageView>(holder, "Img_LordStart_Pos");
}

// Starts at chair 1, so the own panel keeps its state on entering and leaving.
void CRecipientPlayerInfo::hideOpponentPanels() {
  for (int i = 1; i < 3; ++i) {
    if (m_pImgPlayerTrust[i])
      m_pImgPlayerTrust[i]->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pImgPlayerTrust[i]");
    if (m_pInfoPanelArray[i])
      m_pInfoPanelArray[i]->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pInfoPanelArray[i]");
  }
}

// Everything of the opponents is hidden first, and the refresh then brings back only the seats
// where somebody sits.
void CRecipientPlayerInfo::onEnter() {
  CRecipient::onEnter();
  hideOpponentPanels();
  refreshOnEnter();
}

void CRecipientPlayerInfo::onExit() {
  hideOpponentPanels();
  CRecipient::onExit();
}

// Takes effect nodes off the images while the images themselves stay cached. The flight effect
// hangs on the start image, the trust and appearance effects on the seats' images under their
// tags.
void CRecipientPlayerInfo::onExitCleanup() {
  if (m_pImgLordStartPos) m_pImgLordStartPos->removeAllNodes();
  for (int i = 0; i < 3; ++i) {
    removeInfoTagged(m_pImgPlayerTrust[i], kTagTrust);
    removeInfoTagged(m_pLordImgArray[i], kTagLordAppear);
  }
}

// The variants run this list first and then subscribe their own handler for entering the room.
// Entering the game scene, leaving the game and the moment before a replay share one handler that
// clears the marks.
void CRecipientPlayerInfo::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_MULTYUP, this, &CRecipientPlayerInfo::onMultyUpRsp);
  subscribeEvent(LM_EV_UIE_REFRESH_PLAYER_BEAN, this, &CRecipientPlayerInfo::onRefreshPlayerBean);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientPlayerInfo::onLocalReplay);
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientPlayerInfo::onGetInRoom);
  subscribeEvent(LM_EV_UI_OTHERMSG_GAME_START, this, &CRecipientPlayerInfo::onGameReallyStartMsg);
  subscribeEvent(LM_EV_UI_OTHERMSG_ENTER_GAMESCENE, this, &CRecipientPlayerInfo::onHideAllMarks);
  subscribeEvent(LM_EV_LOCAL_UI_SCENE_EXIT_GAME, this, &CRecipientPlayerInfo::onHideAllMarks);
  subscribeEvent(kTableMsgGameStart, this, &CRecipientPlayerInfo::onTableGameStart);
  subscribeEvent(LM_EV_UI_GAMEMSG_SHOWWILD, this, &CRecipientPlayerInfo::onShowWild);
  subscribeEvent(LM_EV_UIE_REPLAY_BEFORE, this, &CRecipientPlayerInfo::onHideAllMarks);
  subscribeEvent(LM_EV_UI_REFRESH_FIGHT_DUAN, this, &CRecipientPlayerInfo::onRefreshFightDuan);
}

// Returns true so that the event goes on to later recipients; the one exception is a user list
// that arrives without a parameter.
bool CRecipientPlayerInfo::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_GAME_MSG && nEventID == LM_EV_UI_GAMEMSG_ORDER_RESULT) {
    onOrderResult();
  } else if (nType == LM_EV_TP_CLIENT_INNER) {
    if (nEventID == LM_EV_UI_LOCAL_USE_ITEM_REPLAY) onUseItemReplay();
    if (nEventID == LM_EV_LOCAL_UI_TRUST) onTrustNotify(pParam);
    if (nEventID == LM_EV_UI_OTHER_REPLAY) onOtherPlayerReplay(pParam);
  } else if (nType == LM_EV_TP_LOGIC_EVENT) {
    if (nEventID == LM_EV_LGE_REFRESH_USER_LIST) {
      if (!pParam) return false;
      onUserListRsp(pParam);
    } else if (nEventID == LM_EV_LGE_USER_ENTER) {
      onUserEnterRsp(pParam);
    } else if (nEventID == LM_EV_LGE_USER_EXIT) {
      onUserExitRsp(pParam);
    } else if (nEventID == LM_EV_LGE_RESULT_SAVED || nEventID == LM_EV_LGE_REFRESH_PLAYER_BEAN) {
      // A saved result and a bean refresh both change what the opponents own, but only the saved
      // result ends the round's marks.
      SetPlayerBean(1);
      SetPlayerBean(2);
      if (nEventID == LM_EV_LGE_RESULT_SAVED) hideAllMarks();
    }
  } else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_CLEAR_TABLE) {
    // Clearing the table affects the opponents' seats alone; the own panel and the own action
    // marks stay.
    for (int i = 1; i < 3; ++i) {
      showInfo(m_pInfoPanelArray[i], false);
      hideActionMarks(m_pTipsPanelArray[i]);
    }
  }
  return true;
}

// Returns at once for the own seat, so refreshOnEnter can call it for each chair without a test.
void CRecipientPlayerInfo::SetPlayerName(int nViewChair) {
  if (nViewChair != 1 && nViewChair != 2) return;
  LMPlayerData* player = infoSeat(nViewChair);
  cocos2d::ui::Label* label = m_pLabNameArray[nViewChair];
  if (!player || !label) return;
  const std::string nickname = player->GetNickname();
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo Nickname=%s, length=%d", NOVA::LogSecret(nickname).c_str(),
         static_cast<int>(nickname.size()));
  std::string text = StringUtil::displayTextOrDash(nickname);
  if (!nickname.empty()) {
    // A nickname that is not empty but has nothing left after the display conversion is shown raw
    // instead, so the label does not end up blank. The cut to kNameBytes follows, so it limits the
    // raw nickname too. An empty nickname skips both steps and keeps the converted text.
    if (text.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "ERROR: FilterEmoji, Nickname=%s, length=%d", NOVA::LogSecret(nickname).c_str(),
             static_cast<int>(nickname.size()));
      text = nickname;
    }
    StringUtil::cutUtf8StringWithSuffix(text, kNameBytes, "");
  }
  label->setText(text);
  label->setVisible(true);
}

// Does nothing where the bean label is null, which is how bankrupt relief keeps its score label
// from being overwritten by bean events.
void CRecipientPlayerInfo::SetPlayerBean(int nViewChair) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "SetPlayerBean  cViewChair :%d ", nViewChair);
  if ((nViewChair != 1 && nViewChair != 2) || !m_pLabBeanArray[nViewChair]) return;
  LMPlayerData* player = infoSeat(nViewChair);
  if (!player) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "SetPlayerBean  mn64Bean :%s ",
         NOVA::LogSecret(std::to_string(player->m_n64Bean)).c_str());
  std::string text;
  // A negative count is shown as zero: -300 in the record is formatted as 0, while the record
  // itself is left alone.
  LMUIUtils::formatNumberWithUnits(text, player->m_n64Bean < 0 ? 0 : player->m_n64Bean, true);
  m_pLabBeanArray[nViewChair]->setText(text.c_str());
}

// An opponent's seat without a sitting player loses its panel. The own panel is only ever switched
// on here, never off, so it stays as it was when the own player is not in states 2 to 4.
void CRecipientPlayerInfo::refreshOnEnter() {
  for (int i = 0; i < 3; ++i) {
    LMPlayerData* player = infoSeat(i);
    if (infoSitting(player)) {
      LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onEnter: pPlayer->m_nPlayerState = %d",
             player->m_nPlayerState);
      showInfo(m_pInfoPanelArray[i], true);
      SetPlayerName(i);
      SetPlayerBean(i);
      refreshFightDuan(i);
    } else if (i != 0) {
      showInfo(m_pInfoPanelArray[i], false);
    }
  }
}

// The own player is needed even for another seat's icon, because an opponent's tier is adjusted
// against the own one before it is shown. Icon and index are both taken from the adjusted id and
// extra value, so they agree with each other.
void CRecipientPlayerInfo::refreshFightDuan(int nViewChair) {
  LMPlayerData* self = infoSeat(0);
  LMPlayerData* player = infoSeat(nViewChair);
  if (!self || !player) return;
  Widget* panel = m_pPnlFightDuanArray[nViewChair];
  auto* icon = dynamic_cast<ImageView*>(FindNamedWidget(panel, "Img_FightDuanIcon"));
  if (!icon) return;
  LMCompetitiveData* competitive = store()->getCompetitiveData();
  int32_t id = player->GetFightDuanID();
  int32_t extra = player->GetFightDuanExtra();
  if (nViewChair != 0 && id > 0)
    competitive->adjustShownFightDuan(self->GetFightDuanID(), self->GetFightDuanExtra(), id, extra);
  const std::string path = competitive->getFightDuanIconPath(id);
  // Without an icon picture the hidden widget is narrowed from 40 to 14, so it claims less room in
  // the row. Both branches set the size because the same seat can later be taken by a player with
  // a tier, or by one without.
  if (path.empty()) {
    icon->setSize(cocos2d::CCSize(14.f, 40.f));
    icon->setVisible(false);
  } else {
    icon->setSize(cocos2d::CCSize(40.f, 40.f));
    icon->loadTexture(path.c_str());
    icon->setVisible(true);
    if (auto* index = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindNamedWidget(icon, "LabBMF_Index")))
      index->setText(competitive->getSkillEntryString(id, extra).c_str());
  }
  // Asked for last, since the size of the icon has been set in either branch by then.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(panel)) layout->requestDoLayout();
}

void CRecipientPlayerInfo::hideAllMarks() {
  for (int i = 0; i < 3; ++i) {
    hideActionMarks(m_pTipsPanelArray[i]);
    hideInfoPanelMarks(m_pInfoPanelArray[i]);
  }
}

// Nobody records which mark is showing, so every known name is switched off.
void CRecipientPlayerInfo::hideActionMarks(Widget* pTipsPanel) {
  if (!pTipsPanel) return;
  for (const char* name : kActionMarks) ShowWidget(FindNamedWidget(pTipsPanel, name), false, name);
}

// Covers the multiple mark and the landlord badge. The trust image in the same panel is left
// alone, as it follows its own events and not the round's marks.
void CRecipientPlayerInfo::hideInfoPanelMarks(Widget* pInfoPanel) {
  if (!pInfoPanel) return;
  ShowWidget(FindNamedWidget(pInfoPanel, "Img_jiabei"), false, "Img_jiabei");
  ShowWidget(FindNamedWidget(pInfoPanel, "Img_Landlord_playing"), false, "Img_Landlord_playing");
}

void CRecipientPlayerInfo::onHideAllMarks(int, LMFramework::LMEventParam*) { hideAllMarks(); }

// No opponent starts a game under the trust image, whatever the last one left there.
void CRecipientPlayerInfo::onTableGameStart(int, LMFramework::LMEventParam*) {
  for (int i = 1; i < 3; ++i) showInfo(m_pImgPlayerTrust[i], false);
}

void CRecipientPlayerInfo::onShowWild(int, LMFramework::LMEventParam* pParam) {
  // The number is compared with 1 here and not used as a seat. A missing base parameter gives -1
  // and hides nothing.
  if (chairParam(pParam) == 1) hideAllMarks();
}

void CRecipientPlayerInfo::onRefreshPlayerBean(int, LMFramework::LMEventParam* pParam) {
  // Without a base parameter the call is skipped altogether, which also saves SetPlayerBean from
  // logging chair -1.
  if (dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) SetPlayerBean(chairParam(pParam));
}

void CRecipientPlayerInfo::onRefreshFightDuan(int, LMFramework::LMEventParam* pParam) {
  // The range test is needed because refreshFightDuan indexes the panel array with the chair.
  const int chair = chairParam(pParam);
  if (chair >= 0 && chair < 3) refreshFightDuan(chair);
}

void CRecipientPlayerInfo::onGameReallyStartMsg(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientPlayerInfo::onGameReallyStartMsg SC_GAME_START");
  // Only the tips panels are cleared at this point; a multiple mark or landlord badge in the
  // information panels stays.
  for (Widget* tips : m_pTipsPanelArray) hideActionMarks(tips);
}

void CRecipientPlayerInfo::onGetInRoom(int, LMFramework::LMEventParam*) {
  for (int i = 1; i < 3; ++i) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onGetInRoom cViewChair = %d", i);
    showInfo(m_pImgPlayerTrust[i], false);
  }
  if (roundData()->m_nLastRoundEndClicked == 2)
    for (int i = 1; i < 3; ++i) showInfo(m_pInfoPanelArray[i], false);
  // Runs after the hiding above, so the panel of a sitting opponent is visible in the end. The
  // marks inside the panels are cleared last.
  refreshOnEnter();
  for (Widget* panel : m_pInfoPanelArray) hideInfoPanelMarks(panel);
}

// The chair indexes the panel array unchecked, so callers pass 1 or 2. Without a player or a head
// image the VIP marks are not updated either; without a header view only the frame is skipped. The
// log tag names the calling handler.
void CRecipientPlayerInfo::showSeatHead(int nViewChair, const char* szLogTag) {
  LMPlayerData* player = infoSeat(nViewChair);
  auto* head = dynamic_cast<ImageView*>(FindNamedWidget(m_pInfoPanelArray[nViewChair], "Img_head"));
  if (!player || !head) return;
  const std::string url = player->GetPlayerHeadUrl();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[%s]: HeaderInGame strContent=%s", szLogTag, NOVA::LogSecret(url).c_str());
  if (LMPlayerHeaderView* view = LMPlayerHeaderView::createWithUrl(head, player->m_uUin, url, kInfoDefaultHead, 0))
    view->updateAndShowHeadFrame(player->GetHeadFrameItemID(), true);
  LMUIUtils::SetVipIcon(dynamic_cast<ImageView*>(FindNamedWidget(m_pInfoPanelArray[nViewChair], "Img_cobalt")),
                        dynamic_cast<ImageView*>(FindNamedWidget(m_pInfoPanelArray[nViewChair], "Img_cobalt_nian")),
                        player->m_nPingoVip);
}

void CRecipientPlayerInfo::onUserEnterRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onUserEnterRsp]: enter!");
  if (!param) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onUserEnterRsp  m_nResultID :%d ", param->m_nResultID);
  if (param->m_nResultID != 0) return;
  const int chair = param->nParam1;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onUserEnterRsp  cViewChair :%d ", chair);
  // The panel is shown here whatever the player's state, and the refresh below then has the last
  // word: in the base class an opponent whose state is outside 2 to 4 is hidden again.
  if (chair == 1 || chair == 2) {
    showInfo(m_pInfoPanelArray[chair], true);
    SetPlayerName(chair);
    SetPlayerBean(chair);
    showSeatHead(chair, "onUserEnterRsp");
  }
  // Runs for chair 0 and for unknown chairs too, so the own seat's entry also brings the opponents
  // up to date.
  refreshOnEnter();
}

void CRecipientPlayerInfo::onUserListRsp(LMFramework::LMEventParam* pParam) {
  // The list comes with the room's own message as its parameter, not a base parameter: only its
  // result counts here, the seats are in the data store already.
  if (!pParam || pParam->m_nResultID != 0) return;
  // Heads are set for both opponents before the refresh decides which panels are seen;
  // showSeatHead skips an empty seat.
  for (int i = 1; i < 3; ++i) {
    showSeatHead(i, "onUserListRsp");
    if (Widget* azurite = FindNamedWidget(m_pInfoPanelArray[i], "Panel_Azurite")) azurite->setVisible(true);
  }
  refreshOnEnter();
}

void CRecipientPlayerInfo::onUserExitRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onUserExitRsp  m_nResultID :%d ", param->m_nResultID);
  if (param->m_nResultID != 0) return;
  const int chair = param->nParam1;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onUserExitRsp  cViewChair :%d ", chair);
  // An opponent who leaves takes only his own panel with him. When the own player leaves, both
  // opponents disappear, since their table is no longer his.
  if (chair == 1 || chair == 2) {
    showInfo(m_pInfoPanelArray[chair], false);
  } else if (chair == 0) {
    showInfo(m_pInfoPanelArray[1], false);
    showInfo(m_pInfoPanelArray[2], false);
  }
}

void CRecipientPlayerInfo::showMultiMark(int nViewChair, int nMulti) {
  ImageView* mark = m_pImgMultiArray[nViewChair];
  if (!mark) return;
  // Hidden first, so a multiple other than 4 or 2 leaves no mark. With 1, for example, neither
  // branch runs and the picture of an earlier double does not linger.
  mark->setVisible(false);
  if (nMulti == kMultiSuper) {
    mark->loadTexture(kSuperDoublePicture);
    mark->setVisible(true);
  } else if (nMulti == kMultiDouble) {
    mark->loadTexture(kDoublePicture);
    mark->setVisible(true);
  }
}

// The round names the seat by its table chair, so the view chair is taken from the player found
// there; no player gives -1 and ends the handler. Mode 2 shows the super double whatever chMulti
// says. Mode 1 with chMulti 2 shows the double, and mode 1 with chMulti 1 hides the mark.
void CRecipientPlayerInfo::onMultyUpRsp(int, LMFramework::LMEventParam*) {
  LMRoundData* round = roundData();
  LMPlayerData* player = store()->GetPlayerDataByChair(round->chChair);
  const int chair = player ? player->m_cViewChair : -1;
  if (chair < 0 || chair > 2) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "onMultyUpRsp viewChair=-1");
    return;
  }
  if (round->chMultiMode == 2)
    showMultiMark(chair, kMultiSuper);
  else if (round->chMultiMode == 1 && round->chMulti == 2)
    showMultiMark(chair, kMultiDouble);
  else if (m_pImgMultiArray[chair])
    m_pImgMultiArray[chair]->setVisible(false);
}

// Goes through the items each seat used, as kept in the round data, and looks for one of the super
// double type. Items missing from the configuration or of another type are passed over.
void CRecipientPlayerInfo::onUseItemReplay() {
  LMRoundData* round = roundData();
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int i = 0; i < 3; ++i) {
    for (const ST_ITEM& item : round->m_vecReplayItemList[i]) {
      const ItemInfo* info = items ? items->find(static_cast<uint32_t>(item.iItemID)) : nullptr;
      if (!info || info->m_nType != kItemTypeSuperDouble) continue;
      if (round->chMultiMode == 2 && m_pImgMultiArray[i]) {
        m_pImgMultiArray[i]->loadTexture(kSuperDoublePicture);
        m_pImgMultiArray[i]->setVisible(true);
      }
      // One matching item settles the seat. The mode belongs to the whole round, so further items
      // of the type would give the same answer.
      break;
    }
  }
}

// Rebuilds the marks from stored data, without the flight. Hiding has to come first, because
// showLordMark and showMultiMark then switch single marks on again. With no landlord yet, a chair
// outside 0 to 2 makes showLordMark return.
void CRecipientPlayerInfo::onLocalReplay(int, LMFramework::LMEventParam*) {
  hideAllMarks();
  for (ImageView* lord : m_pLordImgArray) showInfo(lord, false);
  showLordMark(roundData()->GetViewChairOfLord());
  for (int i = 0; i < 3; ++i) {
    LMPlayerData* player = infoSeat(i);
    if (!player || !m_pImgMultiArray[i]) continue;
    showMultiMark(i, player->m_eMulti);
  }
}

// The start is the origin, so end.y / end.x is the slope. For end (100, 50) and offset 20 the
// result is (120, 60), beyond the end on the same line; offset -20 gives (80, 40), short of it. An
// offset with the sign of end.x therefore passes the end. With end.x zero the point moves sideways
// only, which avoids the division by zero.
CCPoint CRecipientPlayerInfo::overshootPoint(const CCPoint& end, float fOffset) {
  // Along the line from the start through the end point; a vertical line has no slope.
  if (end.x == 0.f) return CCPoint(end.x + fOffset, end.y);
  return CCPoint(end.x + fOffset, end.y + end.y / end.x * fOffset);
}

// First step of the badge. All three landlord images are hidden before the chair is checked, so a
// badge from an earlier result goes even if no landlord is known now.
void CRecipientPlayerInfo::onOrderResult() {
  for (ImageView* lord : m_pLordImgArray) showInfo(lord, false);
  const int chair = roundData()->GetViewChairOfLord();
  if (chair < 0 || chair > 2 || !m_pImgLordStartPos) return;
  // Drops an earlier flight effect so that only one is on its way.
  m_pImgLordStartPos->removeAllNodes();
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kLordFlyEffect);
  if (!effect) return;
  effect->setScale(0.75f);
  // The effect starts at the start image's anchor point and flies to its seat's landlord image.
  effect->setPosition(CCPoint(0.f, 0.f));
  m_pImgLordStartPos->addNode(effect, 0, kTagLordFly);
  ImageView* target = m_pLordImgArray[chair];
  // Used as it stands when the seat has no landlord image: the effect then just rises by kEndRise
  // above its start.
  CCPoint end(0.f, kEndRise);
  // The target's anchor point as seen from the start image's: the same as the difference of
  // their world positions on an unscaled table, and still the target on a table fitted to a
  // smaller or larger window.
  if (target) end = m_pImgLordStartPos->convertToNodeSpaceAR(worldOf(target)) + CCPoint(0.f, kEndRise);
  const CCPoint over = overshootPoint(end, chair == 1 ? -kOvershoot : kOvershoot);
  // Delay, then move, fade and shrink together over kFlyOut, then the callback that starts the
  // badge at the seat. The effect has faded to zero by that time, and its last move to the end
  // point does not hold the badge up. Both argument lists need their closing nullptr.
  effect->runAction(cocos2d::CCSequence::create(
      cocos2d::CCDelayTime::create(kFlyDelay),
      cocos2d::CCSpawn::create(cocos2d::CCMoveTo::create(kFlyOut, over), cocos2d::CCFadeTo::create(kFlyOut, 0),
                               cocos2d::CCScaleTo::create(kFlyOut, 0.45f), nullptr),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientPlayerInfo::onLordFlyArrived)),
      cocos2d::CCMoveTo::create(kFlyBack, end), nullptr));
  effect->runAnimation("qiangdizhu", false, false, true);
}

// Second step, called from the flight's sequence. The landlord's chair is read again, because the
// round data may have changed while the effect was flying. If the image or the new effect is null,
// the image stays as it is and the chain stops here.
void CRecipientPlayerInfo::onLordFlyArrived() {
  const int chair = roundData()->GetViewChairOfLord();
  if (!m_pImgLordStartPos || chair < 0 || chair > 2) return;
  ImageView* lord = m_pLordImgArray[chair];
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kLordAppearEffect);
  if (!lord || !effect) return;
  lord->removeAllNodes();
  lord->setVisible(true);
  lord->addNode(effect, 0, kTagLordAppear);
  // Set before the animation starts so that its completion cannot be missed; it leads to the
  // standing mark.
  effect->setCompletedListener(this, callfunc_selector(CRecipientPlayerInfo::onLordLogoAppeared));
  effect->runAnimation("dizhu_loge_chuxian_PC", false, false, true);
}

void CRecipientPlayerInfo::onLordLogoAppeared() { showLordMark(roundData()->GetViewChairOfLord()); }

// Last step of the chain, and the direct way in for a replay. Removing the image's nodes first
// takes off the appearance effect and lets repeated calls leave a single mark. If the effect
// cannot be created, the plain image remains visible.
void CRecipientPlayerInfo::showLordMark(int nViewChair) {
  if (nViewChair < 0 || nViewChair > 2 || !m_pLordImgArray[nViewChair]) return;
  ImageView* lord = m_pLordImgArray[nViewChair];
  lord->setVisible(true);
  lord->removeAllNodes();
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kLordMarkEffect);
  if (!effect) return;
  lord->addNode(effect, 0, kTagLordMark);
  effect->runAnimation("dizhu_loge_pc", true, false, true);
}

void CRecipientPlayerInfo::onTrustNotify(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<NLogic::LMEventParamUILocalMsg*>(pParam);
  // Byte 0 is the chair and byte 1 the trust flag, so a shorter message is ignored. The chair is
  // read as signed: a byte of 0xFF becomes -1 and is turned away below.
  if (!param || param->getLength() < 2) return;
  const int chair = static_cast<int8_t>(param->getData()[0]);
  const int trust = param->getData()[1];
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onTrustNotify cViewChair = %d, bTrust = %d", chair, trust);
  if (chair != 1 && chair != 2) return;
  // Switching off needs no look at the player's flags.
  if (!trust) {
    showInfo(m_pImgPlayerTrust[chair], false);
    return;
  }
  LMPlayerData* player = infoSeat(chair);
  // Bit 0 and bits 1 to 3 differ only in what is logged; either shows the effect. Flags of 4 miss
  // the first test, pass the second (4 & 0xE is 4) and count as offline. With no flag set, or no
  // player, the image is left as it was.
  const int flags = player ? player->m_cTrust : 0;
  if (flags & 0x1) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[CRecipientPlayerInfo::doTrustUILogic]: player_%d clt trust!", chair);
  } else if (flags & 0xE) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[LMGameGiveCards::doTrustUILogic]: player_%d offline!", chair);
  } else {
    return;
  }
  showTrustEffect(m_pImgPlayerTrust[chair]);
}

void CRecipientPlayerInfo::showTrustEffect(Widget* pTrustImage) {
  if (!pTrustImage) return;
  pTrustImage->setVisible(true);
  // Hiding the image leaves its effect attached, so a later trust finds it by tag and restarts it
  // instead of stacking a second one.
  if (auto* running = dynamic_cast<CCSpriteCCB*>(pTrustImage->getNodeByTag(kTagTrust))) {
    running->runAnimation("tuoguan_PC", true, false, true);
    return;
  }
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kTrustEffect);
  if (!effect) return;
  effect->setPosition(CCPoint(0.f, 0.f));
  effect->setScale(1.f);
  pTrustImage->addNode(effect, 0, kTagTrust);
  effect->runAnimation("tuoguan_PC", true, false, true);
}

void CRecipientPlayerInfo::onOtherPlayerReplay(LMFramework::LMEventParam* pParam) {
  const int chair = chairParam(pParam);
  if (chair == 1 || chair == 2) showInfo(m_pImgPlayerTrust[chair], false);
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientPlayerInfo::onOtherPlayerReplay");
}

// Shared by both variants, each with its own SetPlayerScore. Unlike refreshOnEnter it skips an
// empty seat without hiding its panel, so hiding is left to the handlers for entering, leaving and
// clearing.
void CRecipientPlayerInfo::refreshSeatScores() {
  for (int i = 0; i < 3; ++i) {
    LMPlayerData* player = infoSeat(i);
    if (!infoSitting(player)) continue;
    LM_LOG(NOVA::LOG_INFO, "GAME", "COtherPlayerInfoGroup::onEnter: pPlayer->m_nPlayerState = %d",
           player->m_nPlayerState);
    showInfo(m_pInfoPanelArray[i], true);
    SetPlayerScore(i);
  }
}

// ---------------------------------------------------------------------------- bankrupt relief

void CRecipientPlayerInfoBankrupt::setProvider(IProvider* pProvider) {
  // Has to come before the base call, which runs initWidgets and fills these labels; clearing
  // afterwards would wipe them.
  for (auto*& label : m_pLabScoreArray) label = nullptr;
  CRecipientPlayerInfo::setProvider(pProvider);
}

void CRecipientPlayerInfoBankrupt::initWidgets() {
  Widget* holder = container();
  for (const char* name : {"Panel_Rightinformation", "Panel_Leftinformation", "Panel_Rightinformation_Challenge",
                           "Panel_Leftinformation_Challenge"})
    ShowWidget(FindNamedWidget(holder, name), false, name);
  const char* const panels[3] = {"Panel_Selfinformation", "Panel_Rightinformation_Bankrupt",
                                 "Panel_Leftinformation_Bankrupt"};
  for (int i = 0; i < 3; ++i) {
    m_pInfoPanelArray[i] = FindWidgetOrLog(holder, panels[i]);
    // No bean label is taken: in this panel "LabelBMFont_douzi" shows the score and is stored in
    // the score array on the next line.
    takeSeatWidgets(i, m_pInfoPanelArray[i], false);
    m_pLabScoreArray[i] = findInfoAs<cocos2d::ui::LabelBMFont>(m_pInfoPanelArray[i], "LabelBMFont_douzi");
  }
  for (int i = 0; i < 3; ++i) m_pTipsPanelArray[i] = FindWidgetOrLog(holder, kTipsPanels[i]);
  m_pImgLordStartPos = findInfoAs<ImageView>(holder, "Img_LordStart_Pos");
}

void CRecipientPlayerInfoBankrupt::registerEvents() {
  CRecipientPlayerInfo::registerEvents();
  // Entering the room runs only the variant's refresh (the subscription replaces the base's).
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientPlayerInfoBankrupt::onRefreshScores);
  // A score notice leads to the same full refresh, so every sitting opponent's score is rewritten
  // and not just the one that changed.
  subscribeEvent(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY, this, &CRecipientPlayerInfoBankrupt::onRefreshScores);
}

void CRecipientPlayerInfoBankrupt::onRefreshScores(int, LMFramework::LMEventParam*) { refreshOnEnter(); }

// Replaces the base refresh, so names and tier icons are not rewritten by it. An opponent's name
// comes in through onUserEnterRsp.
void CRecipientPlayerInfoBankrupt::refreshOnEnter() { refreshSeatScores(); }

// The score is written as a plain number, so a negative one keeps its sign and no units are added,
// unlike the beans. The own seat has no score shown here.
void CRecipientPlayerInfoBankrupt::SetPlayerScore(int nViewChair) {
  if ((nViewChair != 1 && nViewChair != 2) || !m_pLabScoreArray[nViewChair]) return;
  LMPlayerData* player = infoSeat(nViewChair);
  if (!player) return;
  const std::string text = std::to_string(player->m_n64Score);
  m_pLabScoreArray[nViewChair]->setText(text.c_str());
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, %d, %s ", "NDisplay::CRecipientPlayerInfoBankrupt::SetPlayerScore", nViewChair,
         text.c_str());
}

// ---------------------------------------------------------------------------- match

void CRecipientPlayerInfoChallenge::setProvider(IProvider* pProvider) {
  for (auto*& label : m_pLabScoreArray) label = nullptr;
  CRecipientPlayerInfo::setProvider(pProvider);
}

// Each opponent's panel holds two alternative layouts, and the match result type picks one: 0
// takes "Pnl_HaveBean", 1 takes "Pnl_NoBean". The type is read only here, so a change shows after
// the widgets are set up again. The own seat has no such split and is searched as a whole.
void CRecipientPlayerInfoChallenge::initWidgets() {
  Widget* holder = container();
  for (const char* name : {"Panel_Rightinformation", "Panel_Leftinformation", "Panel_Rightinformation_Bankrupt",
                           "Panel_Leftinformation_Bankrupt"})
    ShowWidget(FindNamedWidget(holder, name), false, name);
  const char* const panels[3] = {"Panel_Selfinformation", "Panel_Rightinformation_Challenge",
                                 "Panel_Leftinformation_Challenge"};
  const int32_t resultType = store()->getInGameUserData()->m_nMatchResultType;
  for (int i = 0; i < 3; ++i) {
    m_pInfoPanelArray[i] = FindWidgetOrLog(holder, panels[i]);
    Widget* source = m_pInfoPanelArray[i];
    if (i != 0) {
      Widget* haveBean = FindWidgetOrLog(source, "Pnl_HaveBean");
      Widget* noBean = FindWidgetOrLog(source, "Pnl_NoBean");
      // Stays null for any other result type. The seat's labels then remain null from setProvider,
      // and the setters for name, bean and score skip it.
      source = nullptr;
      if (resultType == 0) {
        showInfo(haveBean, true);
        showInfo(noBean, false);
        source = haveBean;
      } else if (resultType == 1) {
        showInfo(haveBean, false);
        showInfo(noBean, true);
        source = noBean;
      }
    }
    if (!source) continue;
    // Searching only the chosen layout matters because the hidden one may hold widgets of the same
    // names.
    takeSeatWidgets(i, source, true);
    m_pLabScoreArray[i] = findInfoAs<cocos2d::ui::LabelBMFont>(source, "LabelBMFont_score");
  }
  for (int i = 0; i < 3; ++i) m_pTipsPanelArray[i] = FindWidgetOrLog(holder, kTipsPanels[i]);
  m_pImgLordStartPos = findInfoAs<ImageView>(holder, "Img_LordStart_Pos");
}

void CRecipientPlayerInfoChallenge::registerEvents() {
  CRecipientPlayerInfo::registerEvents();
  // Takes the place of the base handler, so entering the room refreshes the scores and nothing
  // else.
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientPlayerInfoChallenge::refreshOnGetInRoom);
}

bool CRecipientPlayerInfoChallenge::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // Match data touches only the two scores, so the base class does not see this event. All others
  // go on to it.
  if (nType == LM_EV_TP_OTHER_MSG && nEventID == LM_EV_LGE_MATCH_PLAYERDATA) {
    SetPlayerScore(1);
    SetPlayerScore(2);
    return true;
  }
  return CRecipientPlayerInfo::onEvent(nType, nEventID, pParam);
}

void CRecipientPlayerInfoChallenge::refreshOnGetInRoom(int, LMFramework::LMEventParam*) { refreshSeatScores(); }

// Reads the second value of the seat's entry in the match introduction, indexed by view chair. No
// player record is needed, so the score can be set even before the player is known.
void CRecipientPlayerInfoChallenge::SetPlayerScore(int nViewChair) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "SetPlayerBean  cViewChair :%d ", nViewChair);
  if ((nViewChair != 1 && nViewChair != 2) || !m_pLabScoreArray[nViewChair]) return;
  const int32_t score = store()->getChallengeData()->m_matchIntro.aaiSeatEntry[nViewChair][1];
  m_pLabScoreArray[nViewChair]->setText(std::to_string(score).c_str());
}

}  // namespace NDisplay
