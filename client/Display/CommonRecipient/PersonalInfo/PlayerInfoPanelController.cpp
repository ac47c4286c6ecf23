/*
 * Draws a player's record in a lobby panel from what is already known, asks the player-information
 * unit for the rest and redraws when the reply event arrives. attachToLayout comes first and picks
 * the mode: the lobby builds its panel on the first show, while a table gets listeners on its seat
 * areas and no panel. Records are edited through references handed out by the unit, not held here.
 * Two ids tie the flow together: m_uShownUin selects the record a reply redraws, and m_uPanelUin
 * says whom a vote is for.
 */
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"

#include <sstream>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Display/Controller/CursorController.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "Source/GUI/LMButton.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

using cocos2d::ui::TouchEventType;
using cocos2d::ui::Widget;
using NLogic::PlayerInfoRecord;

namespace {

// Both tables are indexed by view chair, the same number playerAt takes, with 0 for the user's own
// seat. Reordering one table alone would pair a seat's image with another seat's panel.
const char* const kSeatImages[] = {"Img_Selfxinxi_playing", "Img_Rightxinxi_playing", "Img_Leftxinxi_playing"};
const char* const kSeatPanels[] = {"Panel_SelfInfo", "Panel_Rightinformation", "Panel_Leftinformation"};
const char kMask[] = "image/playerCircleBg64.png";
const char kStar[] = "image/Icon/Competitive/Pic_Star_big.png";
const char kTierColour[] = "#F48920";
const char kNoTierColour[] = "#536DA3";
// Key into the outer-game string map for the text shown when a player has no rank tier.
constexpr uint32_t kNoTierString = 392;
constexpr int kLikeMessage = 47;
constexpr int kStatisticModule = 8000;
constexpr int kStatisticLike = 8003;
constexpr int kStatisticDislike = 8004;

// The pointer stays null when the behaviour cannot be fetched, so callers check the result before
// using it.
NLogic::IPlayerInfoQueries* playerInfo() {
  NLogic::IPlayerInfoQueries* unit = nullptr;
  fetchLogicBehavior(&unit);
  return unit;
}

LMDataManager* store() { return LMDataManager::GetInstancePtr(); }

// Gives 0 when there is no login data, so an id of 0 must not be taken for a real player;
// chairOfShownPlayer rules it out first.
uint32_t loginUin() {
  LMLoginInfoData* login = store() ? store()->getLoginInfoData() : nullptr;
  return login ? login->m_uUin : 0;
}

LMPlayerData* playerAt(int chair) {
  return store() ? store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair)) : nullptr;
}

// Ranked play counts its own medals.
bool rankedScene() {
  // A missing store, scene list or scene leaves the mode at 0, which counts as unranked.
  LMOuterGameData* outer = store() ? store()->getOuterGameData() : nullptr;
  const LMOneSceneData* scene = outer ? outer->getSceneDataBySceneID(outer->m_nCurSelectSceneID) : nullptr;
  const int mode = scene ? scene->nPlayMode : 0;
  return mode == 4 || mode == 5 || mode == 24 || mode == 27;
}

// A null parent, a missing child or a child that is not a label is skipped silently, so a layout
// may leave out a label that the drawing code names.
void setText(Widget* parent, const char* name, const std::string& text) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
  if (label) label->setText(text);
}

std::string amountText(int64_t amount) {
  std::string text;
  LMUIUtils::formatNumberWithUnits(text, amount, true);
  return text;
}

// Buttons whose pressed action is on take the click listener, other widgets the touch listener.
void bind(Widget* widget, cocos2d::CCObject* target, cocos2d::ui::SEL_TouchEvent selector) {
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    return;
  }
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(widget);
  if (button && button->isPressedActionEnabled())
    button->addClickEventListener(target, selector);
  else
    widget->addTouchEventListener(target, selector);
}

}  // namespace

LMPlayerInfoPanelController* LMPlayerInfoPanelController::getInstance() {
  static LMPlayerInfoPanelController instance;
  return &instance;
}

// The avatar factory is made first, so that it outlives the panel's avatar.
LMPlayerInfoPanelController::LMPlayerInfoPanelController() {
  LMAvatarBaseFactory::getInstance();
  reset();
  // Subscribed once for the life of the singleton. reset leaves the subscription alone, so
  // attaching to another layout neither loses it nor doubles it.
  subscribeEvent(LM_EV_LTU_RSP_PLAYER_INFO, this, &LMPlayerInfoPanelController::onPlayerInfoRsp);
}

LMPlayerInfoPanelController::~LMPlayerInfoPanelController() {
  if (m_pAvatar) m_pAvatar->release();
}

// Drops everything tied to the current layout and returns to the unattached state. The constructor
// and attachToLayout both start from here.
void LMPlayerInfoPanelController::reset() {
  m_cHoveredChair = kNoChair;
  if (m_pAvatar) {
    // The avatar is entered only into a host, so without one there is nothing to exit.
    if (m_pAvatarHost) m_pAvatar->onExit();
    m_pAvatar->release();
    m_pAvatar = nullptr;
  }
  m_pAvatarHost = nullptr;
  if (m_pPanel) {
    // The parent holds the panel's reference, so the panel leaves the full-screen list before
    // removeFromParent can destroy it.
    removeFullScreenWidget(m_pPanel);
    m_pPanel->removeFromParent();
  }
  m_pPanel = nullptr;
  m_uShownUin = 0;
  m_uPanelUin = 0;
  m_bTable = false;
  m_pRoot = nullptr;
  m_pLayer = nullptr;
  for (int i = 0; i < kSeats; ++i) m_pSeatImages[i] = m_pSeatBackgrounds[i] = nullptr;
}

// Each call starts over, so the panel and avatar of the previous layout are gone afterwards and
// the next show builds new ones.
void LMPlayerInfoPanelController::attachToLayout(Widget* root, cocos2d::CCLayer* layer, bool table) {
  reset();
  m_pRoot = root;
  m_pLayer = layer;
  m_bTable = table;
  // In the lobby only the root and layer are noted here; showInfoPanel does the building when a
  // player is first shown.
  if (!table || !root) return;
  for (int i = 0; i < kSeats; ++i) {
    m_pSeatImages[i] = root->getOffspringByName(kSeatImages[i]);
    // The two opponents' images are made visible, and a missing one is logged. The own seat's
    // image keeps the visibility its layout gave it.
    if (i > 0) {
      if (m_pSeatImages[i])
        m_pSeatImages[i]->setVisible(true);
      else
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kSeatImages[i]);
    }
    Widget* panel = root->getOffspringByName(kSeatPanels[i]);
    m_pSeatBackgrounds[i] =
        dynamic_cast<cocos2d::ui::ImageView*>(panel ? panel->getOffspringByName("Img_infoBackground") : nullptr);
    // Hover reaches touch-enabled widgets.
    if (m_pSeatImages[i]) m_pSeatImages[i]->setTouchEnabled(true);
    if (m_pSeatBackgrounds[i]) {
      m_pSeatBackgrounds[i]->setTouchEnabled(true);
      m_pSeatBackgrounds[i]->addTouchEventListener(this,
                                                   toucheventselector(LMPlayerInfoPanelController::onTouchSeatInfo));
    }
  }
}

// Turns the widget back into a view chair by comparing it with the stored seat widgets. If the
// sender is m_pSeatBackgrounds[2], the chair is 2; an unknown sender leaves kNoChair and is
// dropped.
void LMPlayerInfoPanelController::onTouchSeatInfo(cocos2d::CCObject* sender, TouchEventType type) {
  uint8_t chair = kNoChair;
  for (int i = 0; i < kSeats; ++i)
    if (sender && (sender == m_pSeatImages[i] || sender == m_pSeatBackgrounds[i])) chair = static_cast<uint8_t>(i);
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN || chair == kNoChair || chair == m_cHoveredChair) return;
  LMPlayerData* player = playerAt(chair);
  // An empty seat counts as state 0 and so fails the test below. The own seat passes in any state,
  // while the others need state 2, 3 or 4.
  const int state = player ? player->m_nPlayerState : 0;
  if (chair == 0 || state == 2 || state == 3 || state == 4) updateSmallPanelOnShow(chair);
}

void LMPlayerInfoPanelController::sendRequest(PlayerInfoRecord& record, int flag) {
  // Noted before the query goes out, because onPlayerInfoRsp uses this id to find the record, even
  // if the reply came within the call.
  m_uShownUin = record.uUin;
  if (NLogic::IPlayerInfoQueries* unit = playerInfo())
    unit->QueryPlayerInfo(record.uUin, record.nQueryArg1, record.nQueryArg2, flag);
}

void LMPlayerInfoPanelController::showSelfInfo() {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  LMPlayerData* self = playerAt(0);
  if (!unit || !self) return;
  // This is a reference into the unit's data, so the fields set below stay there for the reply
  // handler and later shows.
  PlayerInfoRecord& record = unit->getPlayerInfo(loginUin());
  record.uUin = loginUin();
  record.strHeadUrl = self->GetPlayerHeadUrl();
  record.strNickname = self->GetNickname();
  record.n64Bean = self->m_n64Bean;
  record.nAvatarID = self->GetAvatarID();
  record.nVipFlags = self->m_nPingoVip;
  record.shPlayerLevel = static_cast<int16_t>(self->m_nLevel);
  record.shAvatarLevel = static_cast<int16_t>(self->m_iAvatarLevel);
  // Drawn first from the local values, so the panel does not wait for the reply. Unlike
  // showPlayerInfoByUin, this path asks again on each call.
  showInfoPanel(record);
  sendRequest(record, kSelfFlag);
}

void LMPlayerInfoPanelController::showPlayerInfoByUin(uint32_t uin, int32_t arg1, int32_t arg2) {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  if (!unit) return;
  PlayerInfoRecord& record = unit->getPlayerInfo(uin);
  // A record that does not yet carry this id is new: it is stamped and requested once. Later calls
  // find the id in place and show what the record holds, and their arg1 and arg2 are then ignored.
  if (record.uUin != uin) {
    record.uUin = uin;
    record.nQueryArg1 = arg1;
    record.nQueryArg2 = arg2;
    sendRequest(record, kOtherFlag);
  }
  showInfoPanel(record);
}

void LMPlayerInfoPanelController::showRankPlayerInfo(const CPlayerRankInfo& entry) {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  if (!unit) return;
  PlayerInfoRecord& record = unit->getPlayerInfo(entry.dwUin);
  // Id, name, picture and VIP flags are taken from the ranking entry each time, even when the
  // record is already complete.
  record.uUin = entry.dwUin;
  record.strNickname = entry.strNickName;
  record.strHeadUrl = entry.strFaceUrl;
  record.nVipFlags = entry.nPingoVip;
  // An incomplete record takes its levels from the entry and is requested. A complete one keeps
  // its own, since the entry knows less. The best win streak is set to 0 and shows as 0 until a
  // reply supplies it.
  if (!record.cComplete) {
    NovaGameService* service = NovaGameService::GetInstancePtr();
    record.nQueryArg1 = service ? service->getClientType() : 0;
    record.nQueryArg2 = service ? service->getAccountType() : 0;
    record.usBestWinStreak = 0;
    record.shPlayerLevel = entry.nPlayerLvl;
    record.shSuperLevel = entry.nSuperLvl;
    record.nPingoVip = entry.nPingoVip;
    sendRequest(record, kOtherFlag);
  }
  showInfoPanel(record);
}

void LMPlayerInfoPanelController::updateSmallPanelOnShow(uint8_t chair) {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  LMPlayerData* player = playerAt(chair);
  if (!unit || !player) return;
  // The own seat is looked up by the login id, the same key showSelfInfo uses, so both work on one
  // record.
  const uint32_t uin = chair == 0 ? loginUin() : player->GetPlayerUin();
  PlayerInfoRecord& record = unit->getPlayerInfo(uin);
  // A complete record is drawn as it stands and no request is sent, so entering the same seat
  // again costs no query.
  if (record.cComplete) {
    updatePanel(record);
    return;
  }
  record.uUin = uin;
  record.strHeadUrl = player->GetPlayerHeadUrl();
  record.strNickname = player->GetNickname();
  record.nQueryArg1 = player->m_nClientType;
  record.nQueryArg2 = player->m_nAccountType;
  // For the own seat the running client's types replace those in the player data. Without a
  // service the player data's values stay.
  if (chair == 0) {
    if (NovaGameService* service = NovaGameService::GetInstancePtr()) {
      record.nQueryArg1 = service->getClientType();
      record.nQueryArg2 = service->getAccountType();
    }
  }
  record.nVipFlags = player->m_nPingoVip;
  record.shPlayerLevel = static_cast<int16_t>(player->m_nLevel);
  record.nPingoVip = player->m_nPingoVip;
  record.n64Bean = player->m_n64Bean;
  LM_LOG(NOVA::LOG_INFO, "GAME", "updateSmallPanelOnShow: uin:%d, viewChair:%d, mn64Bean:%lld", static_cast<int>(uin),
         chair, static_cast<long long>(record.n64Bean));
  updatePanel(record);
  sendRequest(record, kSelfFlag);
}

void LMPlayerInfoPanelController::resetPlayerInfoMarks() {
  if (NLogic::IPlayerInfoQueries* unit = playerInfo()) unit->clearRequestMarks();
}

// The event's parameter is not read: the record is looked up by the last requested id and must be
// marked ready. The redraw changes contents only, so a panel closed in the meantime stays hidden.
int LMPlayerInfoPanelController::onPlayerInfoRsp(int, LMFramework::LMEventParam*) {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  const PlayerInfoRecord* found = unit ? unit->findPlayerInfo(m_uShownUin) : nullptr;
  if (!found || found->cReady != 1) return 0;
  // Drawing works on a copy, so a change to the unit's record along the way cannot mix old and new
  // values.
  const PlayerInfoRecord copy = *found;
  if (m_bTable)
    updatePanel(copy);
  else
    updatePanelWithAvatar(copy);
  return 0;
}

void LMPlayerInfoPanelController::showInfoPanel(PlayerInfoRecord& record) {
  // Built once per attached lobby layout and then reused. A table never passes this test, so it
  // ends at the null check below.
  if (!m_pPanel && !m_bTable && m_pRoot) {
    Widget* panel = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    Widget* body = m_pRoot->getOffspringByName("Panel_body_2");
    // Checked before any member is set, so a failed load leaves m_pPanel null and the next show
    // tries again.
    if (!panel || !body) return;
    // The reference from new belongs to this class; reset or the destructor gives it back.
    m_pAvatar = new LMAvatarAtRoom();
    m_pAvatarHost = panel->getOffspringByName("Img_avatar_grzl");
    bind(panel->getOffspringByName("Btn_guanbi_grzl"), this,
         toucheventselector(LMPlayerInfoPanelController::onTouchClose));
    panel->setAnchorPoint(cocos2d::CCPoint(0, 0));
    panel->setPosition(cocos2d::CCPoint(0, 0));
    body->addChild(panel);
    m_pPanel = panel;
    addFullScreenWidget(panel);
    // Stays hidden until it has been filled and raised below, so the layout's placeholder contents
    // are not seen.
    panel->setVisible(false);
  }
  if (!m_pPanel) return;
  onResize();
  updatePanelWithAvatar(record);
  // Taking the panel out and adding it again puts it last among its siblings, which draws it on
  // top. The retain bridges the moment without a parent, when the panel could otherwise be
  // destroyed. Passing false leaves its actions and callbacks in place.
  if (Widget* parent = dynamic_cast<Widget*>(m_pPanel->getParent())) {
    m_pPanel->retain();
    parent->removeChild(m_pPanel, false);
    parent->addChild(m_pPanel);
    m_pPanel->release();
  }
  m_pPanel->setVisible(true);
  cocos2d::extension::ActionManager::shareManager()->playActionByName("PersonalInfoOut.json", "Panel_gerenxinxi");
}

Widget* LMPlayerInfoPanelController::panelChild(const char* name) const {
  return m_pPanel ? m_pPanel->getOffspringByName(name) : nullptr;
}

uint8_t LMPlayerInfoPanelController::chairOfShownPlayer() const {
  // Without this test a panel id of 0 would match loginUin() when nobody is logged in, and chair 0
  // would be returned.
  if (m_uPanelUin == 0) return kNoChair;
  for (int chair = 0; chair < kSeats; ++chair) {
    LMPlayerData* player = playerAt(chair);
    const uint32_t uin = chair == 0 ? loginUin() : (player ? player->GetPlayerUin() : 0);
    // store() needs no check here, because a non-null player has come from it. Being in the seat
    // data is not enough: the player must also be on the table.
    if (player && uin == m_uPanelUin && store()->IsPlayerOnTable(static_cast<int8_t>(chair)))
      return static_cast<uint8_t>(chair);
  }
  return kNoChair;
}

// Redraws every field from the record without showing the panel or touching the avatar. With no
// panel it does nothing.
void LMPlayerInfoPanelController::updatePanel(const PlayerInfoRecord& record) {
  if (!m_pPanel) return;
  // Set before the vote buttons are handled, since chairOfShownPlayer reads it; vote reads it
  // again later.
  m_uPanelUin = record.uUin;
  setText(m_pPanel, "Label_name_grzl", StringUtil::displayTextOrDash(record.strNickname));
  const bool own = record.uUin == loginUin();
  if (auto* headHost = dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_headguadian_grzl"))) {
    LMPlayerHeaderView* head = LMPlayerHeaderView::createWithUrl(headHost, record.uUin, record.strHeadUrl, kMask, 0);
    LMPlayerData* self = playerAt(0);
    // The user's own head frame comes from the live player data, so a frame just changed shows
    // without a new reply. Others use the frame in their record.
    if (head) head->updateAndShowHeadFrame(own && self ? self->GetHeadFrameItemID() : record.nHeadFrameItemID, true);
  }
  setText(m_pPanel, "Label_dengji_grzl", StringUtil::displayTextOrDash(record.strLevelText));
  LMUIUtils::SetVipIcon(dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_cobalt_grzl")),
                        dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_nianfei_grzl")), record.nVipFlags);
  // A negative balance is shown as 0.
  setText(m_pPanel, "Label_douzishu_grzl", amountText(record.n64Bean > 0 ? record.n64Bean : 0));

  Widget* fukaIcon = panelChild("Img_Fuka");
  Widget* fukaCount = panelChild("Lab_Fuka_grzl");
  if (!fukaIcon) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "Img_Fuka");
  if (!fukaCount) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "Lab_Fuka_grzl");
  if (fukaIcon) fukaIcon->setVisible(own);
  if (fukaCount) fukaCount->setVisible(own);
  // This count is not part of the record. It is read from its own behaviour at drawing time, and
  // only for the user's own panel.
  if (own) {
    NLogic::IWelfareCardCount* cards = nullptr;
    fetchLogicBehavior(&cards);
    setText(m_pPanel, "Lab_Fuka_grzl", amountText(cards ? cards->getFukaTotalCount() : 0));
  }

  setText(m_pPanel, "Label_zongduijushu_grzl", std::to_string(record.nGameCount));
  setText(m_pPanel, "Label_shengjushu_grzl", std::to_string(record.nWinCount));
  // Every game not won counts as lost: 10 games with 4 wins give 6. Both counts are widened first,
  // so the difference is taken in signed 64-bit.
  setText(m_pPanel, "Label_fujushu_grzl",
          std::to_string(static_cast<int64_t>(record.nGameCount) - static_cast<int64_t>(record.nWinCount)));
  // 64-bit: a large count times 100 must not wrap.
  const int64_t rate = record.nGameCount > 0 ? static_cast<int64_t>(record.nWinCount) * 100 / record.nGameCount : 0;
  // The rate is already cut to a whole number, so no decimals appear: 2 wins in 3 games give 200 /
  // 3 = 66 and the text "66%". With no games it is "0%".
  std::ostringstream rateText;
  rateText << static_cast<double>(rate) << "%";
  setText(m_pPanel, "Label_shenglvshu_grzl", rateText.str());
  setText(m_pPanel, "Label_zuigaolianshengshu_grzl", std::to_string(record.usBestWinStreak));
  // The scene selected now decides which medals these three labels show. The throne labels further
  // down show the ranked medals in any scene.
  const bool ranked = rankedScene();
  setText(m_pPanel, "Label_jinshu_grzl", "x" + std::to_string(ranked ? record.nRankedGold : record.nGold));
  setText(m_pPanel, "Label_yinshu_grzl", "x" + std::to_string(ranked ? record.nRankedSilver : record.nSilver));
  setText(m_pPanel, "Label_tongshu_grzl", "x" + std::to_string(ranked ? record.nRankedBronze : record.nBronze));
  setText(m_pPanel, "Lbl_HighScore", std::to_string(record.nHighScore));
  setText(m_pPanel, "Lbl_GoldThrone", "x" + std::to_string(record.nRankedGold));
  setText(m_pPanel, "Lbl_SilverThrone", "x" + std::to_string(record.nRankedSilver));
  setText(m_pPanel, "Lbl_BronzeThrone", "x" + std::to_string(record.nRankedBronze));
  setText(m_pPanel, "Lbl_GoodNum", std::to_string(record.nLikes));
  setText(m_pPanel, "Lbl_BadNum", std::to_string(record.nDislikes));

  // A vote names a seat: only a player seated at this table can be voted for.
  Widget* like = panelChild("Button_dianzan_grzl");
  Widget* dislike = panelChild("Button_beicai_grzl");
  if (like && dislike) {
    // Both buttons are needed, or neither is set up. For a player not seated here they are
    // disabled and dimmed, which a later redraw can undo.
    const bool seated = chairOfShownPlayer() != kNoChair;
    like->addTouchEventListener(this, toucheventselector(LMPlayerInfoPanelController::onTouchLike));
    dislike->addTouchEventListener(this, toucheventselector(LMPlayerInfoPanelController::onTouchDislike));
    like->setTouchEnabled(seated);
    dislike->setTouchEnabled(seated);
    like->setBright(seated);
    dislike->setBright(seated);
  }
  if (Widget* change = panelChild("Button_changeHeaderFrame_grzl")) {
    change->setVisible(own);
    change->addTouchEventListener(this, toucheventselector(LMPlayerInfoPanelController::onTouchChangeHeadFrame));
  }
  // The text needs at most 17 bytes: two letters, three escaped bytes, up to ten digits, a space
  // and the terminator.
  char id[32];
  std::snprintf(id, sizeof id, "ID\xEF\xBC\x9A%u ", record.uUin);
  setText(m_pPanel, "Label_StrID", id);
  fillRankTier(record);
}

void LMPlayerInfoPanelController::fillRankTier(const PlayerInfoRecord& record) {
  cocos2d::ui::RichText* tier =
      LMUIUtils::GetOrCreateRichTextWithLabel(m_pPanel, "Lab_FightDuanInfo", "RichText_FightDuanInfon");
  if (!tier) return;
  tier->setAlignment(0, 1);
  // The rich text is reused between draws, so the previous player's tier has to be cleared first.
  tier->removeAllElements();
  LMCompetitiveData* competitive = store() ? store()->getCompetitiveData() : nullptr;
  // Stays null when the record has no tier or the competitive data is missing, which leads to the
  // no-tier text below.
  const FightDuanEntry* entry = record.nFightDuanID > 0 && competitive
                                    ? &competitive->findFightDuanEntry(record.nFightDuanID, record.nFightStar)
                                    : nullptr;
  std::string markup;
  // Text and image paths are escaped, so characters such as < or & are shown rather than read as
  // markup.
  auto font = [](const char* colour, const std::string& text) {
    return std::string("<font color=\"") + colour + "\" size = \"14\">" + cocos2d::ui::richTextEscape(text) + "</font>";
  };
  auto img = [](const std::string& src) {
    return "<img scale=\"0.7\" src=\"" + cocos2d::ui::richTextEscape(src) + "\" />";
  };
  // The lookup returns a reference and cannot report a miss with null, so the entry's own id is
  // compared. A match with star 3 gives the tier picture, the tier name, a star picture and "3".
  if (entry && entry->iFightDuanID == record.nFightDuanID) {
    markup = img(competitive->getSkillString4(record.nFightDuanID)) + font(kTierColour, entry->strName) + img(kStar) +
             font(kTierColour, std::to_string(record.nFightStar));
  } else {
    LMOuterGameData* outer = store() ? store()->getOuterGameData() : nullptr;
    // The default iterator stands in when there is no data. It is never compared, because the test
    // of outer below comes first. A missing string gives empty text.
    auto text = outer ? outer->m_mapStringInfo.find(kNoTierString) : std::map<uint32_t, std::string>::iterator();
    markup = font(kNoTierColour, outer && text != outer->m_mapStringInfo.end() ? text->second : std::string());
  }
  tier->initWithString(markup, 14, cocos2d::CCSize(0, 0));
}

void LMPlayerInfoPanelController::updatePanelWithAvatar(const PlayerInfoRecord& record) {
  updatePanel(record);
  if (!m_pAvatar || !m_pAvatarHost) return;
  int id = record.nAvatarID;
  // An id the avatar data does not accept is replaced by the default avatar, so the host does not
  // stay empty.
  if (!LMAvatarBaseData::GetInstancePtr()->IsEffectiveAvatar(id)) id = LMAvatarBase::kDefaultAvatarId;
  // The same avatar stays on stage, so a reply that changes only numbers does not restart it.
  if (id == m_pAvatar->getAvatarId()) return;
  m_pAvatar->onExit();
  m_pAvatar->onEnter(id, m_pAvatarHost, enumConfigActionOutGamePersonInfo, false, nullptr, nullptr, 1.0f);
}

void LMPlayerInfoPanelController::vote(bool like) {
  // Looked up again at the press, because the player may have left the table since the buttons
  // were drawn. In that case nothing is sent.
  const uint8_t chair = chairOfShownPlayer();
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  LMPlayerData* player = chair == kNoChair ? nullptr : playerAt(chair);
  if (!unit || !player) return;
  // The message carries two bytes: the player's own m_cChair, not the view chair, which depends on
  // who is looking, and then 1 for a like or 0 for a dislike. The counts on the panel are not
  // changed here.
  unit->sendTableMessage(kLikeMessage, {static_cast<uint8_t>(player->m_cChair), static_cast<uint8_t>(like ? 1 : 0)});
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(kStatisticModule, like ? kStatisticLike : kStatisticDislike);
}

void LMPlayerInfoPanelController::onTouchLike(cocos2d::CCObject*, TouchEventType type) {
  // Other touch phases are ignored, so one press casts one vote.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) vote(true);
}

void LMPlayerInfoPanelController::onTouchDislike(cocos2d::CCObject*, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) vote(false);
}

void LMPlayerInfoPanelController::onTouchClose(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pPanel) return;
  // Only hidden, not removed: the next show reuses the panel and its avatar.
  m_pPanel->setVisible(false);
  LMCursorController::getInstance()->showArrowCursor();
}

void LMPlayerInfoPanelController::onTouchChangeHeadFrame(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pPanel) return;
  m_pPanel->setVisible(false);
  LMCursorController::getInstance()->showArrowCursor();
  // Without a registered handler the press just closes the panel.
  if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler)
    handler->go(std::string("llcustom@") + FAKE_URL_OP_BAG_UI + "~6", 1);
}
