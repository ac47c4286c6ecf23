/*
 * Shows a player's information panel at one of the three seats and hides it when the pointer
 * leaves. A show event checks the seat, hangs the panel on the seat's attach point and fills it
 * from the player's record; an incomplete record is first filled from the seat's data and then
 * queried, and the reply redraws the panel. m_pPanel, m_cShownChair and m_uShownUin say what is
 * shown and are shared by the filling, hiding, emoji, report and reply methods. onEnter must have
 * found the attach points before a show event, and show must run before the methods that fill the
 * panel.
 */
#include "Display/InGameMain/RecipientPersonalInfoInner.h"

#include <cstring>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/AvatarSkillRecord.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"

namespace NDisplay {
namespace {

using cocos2d::CCPoint;
using cocos2d::ui::Widget;
using NLogic::PlayerInfoRecord;

constexpr int kChatTypeEmoji = 8;
constexpr int kQueryNormal = 1;
constexpr int kQueryCompetitive = 2;
// The interactive emoji records: the id at byte 4, the name's text offset at byte 62.
constexpr int kEmojiIdOffset = 4;
// Four bytes are read from here, so a record needs at least 62 + 4 = 66 bytes; fillEmojiList
// checks that.
constexpr int kEmojiNameOffset = 62;
constexpr const char* kPersonalFolder = "image/UI/PersonalInfo/";
constexpr const char* kDefaultHead = "image/playerCircleBg64.png";
constexpr const char* kTierFont = "<font color=\"#FFEF93\" size = \"12\">";
constexpr const char* kFontEnd = "</font>";
// These arrays are indexed by view chair: 0 is the own seat, 1 the right and 2 the left opponent.
const char* const kInnerInfoImages[3] = {"Img_Selfxinxi_playing", "Img_Rightxinxi_playing", "Img_Leftxinxi_playing"};
const char* const kAttachPoints[3] = {"Img_selfguadian_playing", "Img_rightguadian_playing", "Img_leftguadian_playing"};
// The own panel hangs by its bottom middle and so grows upwards. The right seat's hangs near its
// right edge and the left seat's near its left edge, so both reach towards the middle of the
// table.
const CCPoint kAnchors[3] = {CCPoint(0.5f, 0.f), CCPoint(0.9f, 0.5f), CCPoint(0.1f, 0.5f)};

LMPlayerData* seatPlayer(int chair) {
  return chair >= 0 && chair < 3 ? store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair)) : nullptr;
}

// Only the states 2 to 4 count as sitting; a null player does not.
bool sitting(const LMPlayerData* player) {
  return player && player->m_nPlayerState >= 2 && player->m_nPlayerState <= 4;
}

int32_t innerSceneId() { return store()->getInGameUserData()->getSceneID(); }

// Gives 0 without login data, a value isOwnRecord never takes for a player.
uint32_t ownUin() {
  LMLoginInfoData* login = store()->getLoginInfoData();
  return login ? login->m_uUin : 0;
}

NLogic::IPlayerInfoQueries* playerInfo() {
  NLogic::IPlayerInfoQueries* unit = nullptr;
  return fetchLogicBehavior(&unit) ? unit : nullptr;
}

// A name that is missing, or that belongs to a widget other than a label, is passed over without
// an error.
void setInfoLabel(Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(parent, name))) label->setText(text);
}

// Negative amounts are shown as 0.
std::string withUnits(int64_t amount) {
  std::string text;
  LMUIUtils::formatNumberWithUnits(text, amount < 0 ? 0 : amount, true);
  return text;
}

// Touch and brightness change together, so a button that takes no press also looks grey.
void enable(Widget* widget, bool on) {
  if (!widget) return;
  widget->setTouchEnabled(on);
  widget->setBright(on);
}

// Asks the parent for a new layout after a text changed, as the label's width may have changed
// with it.
void relayoutParent(Widget* widget) {
  if (auto* layout = widget ? dynamic_cast<cocos2d::ui::Layout*>(widget->getParent()) : nullptr)
    layout->requestDoLayout();
}

// A picture of the rank tier enters the markup only as a plain resource path: no parent step, no
// absolute path, no drive.
bool plainResourcePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.find("..") != std::string::npos || path.find(':') != std::string::npos) return false;
  return true;
}

// Where the pointer is now. A widget the pointer left keeps its last position over itself, which
// would always lie inside it; the view's last pointer event tells where the pointer went.
CCPoint pointerAt(const CCPoint& fallback) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  return view ? view->getLastTouch() : fallback;
}

// Copies the bytes because a field may lie at an unaligned offset, such as 62. The caller must
// make sure that offset + 4 lies within the record.
int32_t readRecordInt(const char* record, int offset) {
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// The avatar's skill lines: per skill the goods' text of that place and the skill record's
// description; without skill ids the goods' texts alone.
std::string skillText(int32_t avatarId) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  if (!shop) return std::string();
  const GoodData& goods = shop->getDataByID(static_cast<uint32_t>(avatarId), 1);
  // The lookup returns a reference and cannot answer null, so goods with another id are taken as
  // not found and give no text.
  if (goods.m_nGoodID != static_cast<uint32_t>(avatarId)) return std::string();
  // Capped at the array's size because the loop indexes m_arrSkillID with it.
  const int count = std::min<int>(goods.m_nSkillIDCount, GoodData::kMaxSkillID);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "Count = %d, SkillID[0]=%d, SkillID[1]=%d", goods.m_nSkillIDCount,
         goods.m_arrSkillID[0], goods.m_arrSkillID[1]);
  std::vector<std::string> lines;
  if (count >= 1) {
    LMConfigMgr* configs = LMConfigMgr::GetInstance();
    for (int i = 0; i < count; ++i) {
      // There may be fewer goods texts than skills; a skill without one starts with an empty line.
      std::string line = i < static_cast<int>(goods.m_skillDec.size()) ? goods.m_skillDec[i] : std::string();
      const int32_t skillId = goods.m_arrSkillID[i];
      const AvatarSkillRecord* record =
          configs ? configs->GetRecord<AvatarSkillRecord>(RES_TABLE_AVATAR_SKILL, skillId, 4) : nullptr;
      // The description is added only when the skill id is not 0 and the record found carries that
      // same id. iDescription is not the text itself but the index by which the table gives it.
      if (record && skillId != 0 && record->iSkillID == skillId)
        line += configs->GetRecordByIndex(RES_TABLE_AVATAR_SKILL, record->iDescription);
      // Added even when empty, so the lines keep the order and number of the skills.
      lines.push_back(line);
    }
  } else {
    lines = goods.m_skillDec;
  }
  std::string text;
  // The break goes before each line but the first, so the text has none at its end.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

}  // namespace

CRecipientPersonalInfoInner::~CRecipientPersonalInfoInner() = default;

Widget* CRecipientPersonalInfoInner::panelChild(const char* szName) const { return FindNamedWidget(m_pPanel, szName); }

// Finds the seat widgets once for the whole stay at the table. They belong to the table's widget
// tree; a missing one stays null, and the methods below test for it.
void CRecipientPersonalInfoInner::onEnter() {
  CRecipient::onEnter();
  Widget* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (int i = 0; i < 3; ++i) {
    m_pAttachPoints[i] = FindNamedWidget(body, kAttachPoints[i]);
    m_pInfoImages[i] = FindNamedWidget(body, kInnerInfoImages[i]);
  }
  // The opponents' information backgrounds; the own seat has none.
  m_pInfoBackgrounds[0] = nullptr;
  m_pInfoBackgrounds[1] = FindNamedWidget(FindNamedWidget(root, "Panel_Rightinformation"), "Img_infoBackground");
  m_pInfoBackgrounds[2] = FindNamedWidget(FindNamedWidget(root, "Panel_Leftinformation"), "Img_infoBackground");
  if (m_pPanel) m_pPanel->setVisible(false);
}

void CRecipientPersonalInfoInner::onExit() {
  if (m_pPanel) {
    // The listener is cleared before the panel is removed, so no later touch can call back into
    // this object. The pointer is cleared too, because removal may free the widget.
    m_pPanel->addTouchEventListener(nullptr, nullptr);
    m_pPanel->removeFromParent();
    m_pPanel = nullptr;
  }
  m_cShownChair = kNoChair;
  for (int i = 0; i < 3; ++i) m_pInfoBackgrounds[i] = m_pInfoImages[i] = m_pAttachPoints[i] = nullptr;
  CRecipient::onExit();
}

void CRecipientPersonalInfoInner::registerEvents() {
  subscribeEvent(LM_EV_UIE_SHOW_PERSONAL_INFO, this, &CRecipientPersonalInfoInner::onShowPersonalInfo);
  subscribeEvent(LM_EV_UIE_HIDE_PERSONAL_INFO, this, &CRecipientPersonalInfoInner::onHidePersonalInfo);
  subscribeEvent(LM_EV_LTU_RSP_PLAYER_INFO, this, &CRecipientPersonalInfoInner::onRspPlayerInfo);
}

// Leaves early for a seat that cannot be shown, then goes through fixed steps. show comes first
// because it sets m_pPanel and m_cShownChair, from which the later steps find their widgets and
// pick the side of the report button and the page.
void CRecipientPersonalInfoInner::onShowPersonalInfo(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int chair = param->nParam1;
  // The range test protects the seat arrays. A repeated event for the seat already shown does
  // nothing, so the panel is not filled again while the pointer stays.
  if (chair < 0 || chair > 2 || chair == m_cShownChair) return;
  // The own seat is shown whatever its player state; an opponent must be sitting.
  if (chair != 0 && !sitting(seatPlayer(chair))) return;
  if (LMMatchDataManager::getInstance()->getIsAnonymousMatch()) return;
  show(chair);
  updateData(chair);
  fillEmojiList();
  resetPages();
  setupHonourButtons();
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(kStatisticModule, chair == 0 ? kStatisticSelfPanel : kStatisticOtherPanel);
}

// Reuses the panel if it already hangs at this seat and otherwise creates one from the layout
// file. m_cShownChair is set only once the panel really hangs in the tree.
void CRecipientPersonalInfoInner::show(int nViewChair) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  m_pPanel = FindNamedWidget(root, getPanelName());
  // A panel at another seat is removed, not moved: going from chair 1 to chair 2 drops the old
  // one, and a new one is created below and hung on attach point 2.
  if (m_pPanel && m_pPanel->getParent() != m_pAttachPoints[nViewChair]) {
    m_pPanel->removeFromParent();
    m_pPanel = nullptr;
  }
  if (!m_pPanel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pPanel = cache ? cache->createWidgetFromJsonFile(getLayoutFile()) : nullptr;
  }
  if (!m_pPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[show]: no widget! panel=0x%x, self=0x%x, right=0x%x, left=0x%x", 0u,
           m_pAttachPoints[0] ? 1u : 0u, m_pAttachPoints[1] ? 1u : 0u, m_pAttachPoints[2] ? 1u : 0u);
    return;
  }
  // Both report buttons share one handler; showPlayerInfo decides which of them is visible.
  const auto report = toucheventselector(CRecipientPersonalInfoInner::onReport);
  BindChild(this, m_pPanel, "Btn_jubao_zuo_grzl", report);
  BindChild(this, m_pPanel, "Btn_jubao_you_grzl", report);
  // The panel must take touches itself, since its hover-out event is what lets onTouchPanel close
  // it.
  m_pPanel->setTouchEnabled(true);
  m_pPanel->addTouchEventListener(this, toucheventselector(CRecipientPersonalInfoInner::onTouchPanel));
  // A reused panel already has its parent and anchor and skips this.
  if (m_pAttachPoints[nViewChair] && !m_pPanel->getParent()) {
    m_pAttachPoints[nViewChair]->addChild(m_pPanel);
    m_pPanel->setAnchorPoint(kAnchors[nViewChair]);
  }
  if (!m_pPanel->getParent()) {
    // A seat without its attach point: the panel made for it would hang nowhere and go at the
    // frame's end, so none is kept and none is shown.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[show]: no widget! panel=0x%x, self=0x%x, right=0x%x, left=0x%x", 1u,
           m_pAttachPoints[0] ? 1u : 0u, m_pAttachPoints[1] ? 1u : 0u, m_pAttachPoints[2] ? 1u : 0u);
    m_pPanel = nullptr;
    m_cShownChair = kNoChair;
    return;
  }
  m_cShownChair = static_cast<uint8_t>(nViewChair);
  m_pPanel->setVisible(true);
}

// The panel stays hanging, only invisible, so the next show at this seat can reuse it. Clearing
// the chair matters: otherwise onShowPersonalInfo would ignore the same seat as already shown.
void CRecipientPersonalInfoInner::hide() {
  m_cShownChair = kNoChair;
  if (m_pPanel) m_pPanel->setVisible(false);
}

// The seat's image, the panel and the seat's background count as one area, so moving the pointer
// from the image onto the panel does not close it. Hidden widgets do not count.
bool CRecipientPersonalInfoInner::hitTest(int nViewChair, const CCPoint& point) const {
  if (nViewChair < 0 || nViewChair > 2) return false;
  for (Widget* widget : {m_pInfoImages[nViewChair], m_pPanel, m_pInfoBackgrounds[nViewChair]}) {
    if (widget && widget->isVisible() && widget->hitTest(point)) return true;
  }
  return false;
}

void CRecipientPersonalInfoInner::onHidePersonalInfo(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // nParam1 is the seat; the event's own point is used only when there is no view to ask for the
  // pointer.
  if (hitTest(param->nParam1, pointerAt(CCPoint(param->fParam1, param->fParam2)))) return;
  hide();
}

// Only leaving the panel matters here. The seat is found through the panel's parent or, for an
// opponent's background, through the widget itself, and the rest is left to onHidePersonalInfo.
void CRecipientPersonalInfoInner::onTouchPanel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  auto* sender = dynamic_cast<Widget*>(pSender);
  if (!sender) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onTouchPanel]: widget cast failure!");
    return;
  }
  int chair = kNoChair;
  for (int i = 0; i < 3; ++i)
    if ((m_pAttachPoints[i] && sender->getParent() == m_pAttachPoints[i]) || sender == m_pInfoBackgrounds[i]) chair = i;
  LMFramework::LMEventParamBase param;
  param.nParam1 = chair;
  param.fParam1 = sender->getTouchMovePos().x;
  param.fParam2 = sender->getTouchMovePos().y;
  onHidePersonalInfo(LM_EV_UIE_HIDE_PERSONAL_INFO, &param);
}

// The test for 0 keeps an empty record from passing as the own one while no login data gives a uin
// of 0 too.
bool CRecipientPersonalInfoInner::isOwnRecord(const PlayerInfoRecord& record) const {
  return record.uUin != 0 && record.uUin == ownUin();
}

// Draws what is known at once and asks for the rest. A complete record is drawn without a new
// query.
void CRecipientPersonalInfoInner::updateData(int nViewChair) {
  LMPlayerData* player = seatPlayer(nViewChair);
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  if (!player || !unit) return;
  // The own uin comes from the login data, an opponent's from his seat.
  const uint32_t uin = nViewChair == 0 ? ownUin() : player->m_uUin;
  PlayerInfoRecord& record = unit->getPlayerInfo(uin);
  // Replies refresh the panel for the player it shows, whether or not his record was loaded.
  m_uShownUin = uin;
  // The seat's data fills the record so that the panel has something to show until the reply
  // arrives.
  if (!record.cComplete) {
    record.uUin = uin;
    record.strHeadUrl = player->GetPlayerHeadUrl();
    record.strNickname = player->GetNickname();
    record.nQueryArg1 = player->m_nClientType;
    record.nQueryArg2 = player->m_nAccountType;
    record.nVipFlags = player->m_nPingoVip;
    record.nAvatarID = player->GetAvatarID();
    record.shAvatarLevel = 1;
    // For the own seat, the self player's name and the game service's client and account types
    // replace the seat's values where they are available.
    if (nViewChair == 0) {
      if (LMPlayerData* self = store()->GetSelfPlayer()) record.strNickname = self->GetNickname();
      if (NovaGameService* service = NovaGameService::GetInstancePtr()) {
        record.nQueryArg1 = service->getClientType();
        record.nQueryArg2 = service->getAccountType();
      }
    }
    record.n64Bean = player->m_n64Bean;
    LM_LOG(NOVA::LOG_INFO, "GAME", "[updateData]: uin:%s, viewChair:%d, mn64Bean:%s",
           NOVA::LogSecret(std::to_string(uin)).c_str(), nViewChair,
           NOVA::LogSecret(std::to_string(record.n64Bean)).c_str());
    record.shPlayerLevel = static_cast<int16_t>(player->m_nLevel);
    record.nPingoVip = player->m_nPingoVip;
    // The query sends nQueryArg1 and nQueryArg2 from the record, so they must be filled before. A
    // competitive scene asks for another kind of query than the other scenes.
    unit->QueryPlayerInfo(uin, record.nQueryArg1, record.nQueryArg2,
                          store()->isCompetitiveScene(innerSceneId()) ? kQueryCompetitive : kQueryNormal);
  }
  // Draws from a copy, because the drawing calls other units and the reference points into storage
  // that this class does not own.
  const PlayerInfoRecord copy = record;
  showPlayerInfo(copy);
}

// The event's parameter is not read: the record is looked up by m_uShownUin, so a reply about
// another player can at most redraw the one shown. Nothing is drawn until that record's cReady is
// 1.
void CRecipientPersonalInfoInner::onRspPlayerInfo(int, LMFramework::LMEventParam*) {
  NLogic::IPlayerInfoQueries* unit = playerInfo();
  const PlayerInfoRecord* found = unit ? unit->findPlayerInfo(m_uShownUin) : nullptr;
  if (!found || found->cReady != 1) return;
  const PlayerInfoRecord copy = *found;
  showPlayerInfo(copy);
}

// Fills the whole panel from one record, for the first drawing and for a reply alike, so each
// widget has to be set for both outcomes and not only when a value is present.
void CRecipientPersonalInfoInner::showPlayerInfo(const PlayerInfoRecord& record) {
  if (!m_pPanel) return;
  const bool own = isOwnRecord(record);
  setInfoLabel(m_pPanel, "Label_name_grzl", StringUtil::displayTextOrDash(record.strNickname));
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_headguadian_grzl"))) {
    if (LMPlayerHeaderView* view =
            LMPlayerHeaderView::createWithUrl(head, record.uUin, record.strHeadUrl, kDefaultHead, 0)) {
      LMPlayerData* self = seatPlayer(0);
      // The own head frame is taken from the player at seat 0 when there is one, otherwise from
      // the record.
      view->updateAndShowHeadFrame(own && self ? self->GetHeadFrameItemID() : record.nHeadFrameItemID, true);
    }
  }
  auto* vip = dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_cobalt_grzl"));
  auto* year = dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_nianfei_grzl"));
  if (vip || year) LMUIUtils::SetVipIcon(vip, year, record.nVipFlags);
  if (vip && year) {
    for (const char* grey : {"Img_cobalthui_grzl", "Img_nianfeihui_grzl"})
      if (Widget* widget = panelChild(grey)) widget->setVisible(false);
  }
  setInfoLabel(m_pPanel, "Label_douzishu_grzl", withUnits(record.n64Bean));
  Widget* fuka = panelChild("Img_Fuka");
  Widget* fukaCount = panelChild("Lab_Fuka_grzl");
  // The card count belongs to the own player only, so icon and number are hidden for the others.
  // Without the unit that counts, the own number is 0.
  if (fuka) fuka->setVisible(own);
  if (fukaCount) fukaCount->setVisible(own);
  if (own) {
    NLogic::IWelfareCardCount* cards = nullptr;
    setInfoLabel(m_pPanel, "Lab_Fuka_grzl", withUnits(fetchLogicBehavior(&cards) ? cards->getFukaTotalCount() : 0));
  }
  // The picture is named after the avatar id: 12 loads image/Icon/Competitive/12.png.
  if (auto* portrait = dynamic_cast<cocos2d::ui::ImageView*>(panelChild("Img_Head")))
    portrait->loadTexture(("image/Icon/Competitive/" + std::to_string(record.nAvatarID) + ".png").c_str());
  setInfoLabel(m_pPanel, "Lbl_Lv", "Lv." + std::to_string(record.shAvatarLevel));
  const std::string skills = skillText(record.nAvatarID);
  setInfoLabel(m_pPanel, "Lbl_Desc", skills);
  // The description and the no-skill picture exclude each other; exactly one is switched on.
  if (Widget* desc = panelChild("Lbl_Desc")) desc->setVisible(!skills.empty());
  if (Widget* none = panelChild("Img_NoSkill")) none->setVisible(skills.empty());
  setInfoLabel(m_pPanel, "Label_zongduijushu_grzl", std::to_string(record.nGameCount));
  // 64-bit: a large count times 100 must not wrap.
  const int64_t rate = record.nGameCount > 0 ? int64_t{record.nWinCount} * 100 / record.nGameCount : 0;
  setInfoLabel(m_pPanel, "Label_shenglvshu_grzl", std::to_string(rate) + "%");
  setInfoLabel(m_pPanel, "Label_zuigaolianshengshu_grzl", std::to_string(record.usBestWinStreak));
  const bool competitive = store()->isCompetitiveScene(innerSceneId());
  // showHonour, called further down, writes labels of the same names with the counts of the
  // scene's own honours, so it has to stay after these lines.
  setInfoLabel(m_pPanel, "Label_jinshu_grzl", "x" + std::to_string(competitive ? record.nRankedGold : record.nGold));
  setInfoLabel(m_pPanel, "Label_yinshu_grzl",
               "x" + std::to_string(competitive ? record.nRankedSilver : record.nSilver));
  setInfoLabel(m_pPanel, "Label_tongshu_grzl",
               "x" + std::to_string(competitive ? record.nRankedBronze : record.nBronze));
  setInfoLabel(m_pPanel, "Label_shengjushu_grzl", std::to_string(record.nWinCount));
  // Widened to 64 bits before the subtraction, so it cannot overflow.
  setInfoLabel(m_pPanel, "Label_fujushu_grzl", std::to_string(int64_t{record.nGameCount} - record.nWinCount));
  setInfoLabel(m_pPanel, "Lbl_GoodNum", std::to_string(record.nLikes));
  setInfoLabel(m_pPanel, "Lbl_BadNum", std::to_string(record.nDislikes));
  // A vote is possible only during the play section, for another player, and while neither a like
  // nor a dislike has been given.
  const bool canVote =
      !record.cVotedLike && !record.cVotedDislike && store()->getRoundData()->m_nCurSOSection == kSectionPlay && !own;
  enable(panelChild("Button_dianzan_grzl"), canVote);
  enable(panelChild("Button_beicai_grzl"), canVote);
  Widget* left = panelChild("Btn_jubao_zuo_grzl");
  Widget* right = panelChild("Btn_jubao_you_grzl");
  const bool reportable =
      !own && LMCommonInfoManager::getInstance()->isPersonalInfoComplainVisible(store()->getRoundData()->m_nSceneID);
  const bool onRight = m_cShownChair == 1;
  for (Widget* button : {left, right}) {
    // Exactly one button can match. At chair 1 the left one does, as the panel lies at the table's
    // right side; at the other chairs the right one does.
    const bool shown = reportable && (button == left) == onRight;
    if (!button) continue;
    button->setVisible(shown);
    enable(button, shown);
  }
  showOwnStats(record);
  showHonour(record);
  showHighScore(record);
  showRankTier(record);
}

// The number in the item's widget name is also the index into an64OwnStats, so both must keep the
// same order.
void CRecipientPersonalInfoInner::showOwnStats(const PlayerInfoRecord& record) {
  Widget* page = panelChild("Panel_Info_self");
  for (int i = 0; i < 4; ++i) {
    Widget* item = FindNamedWidget(page, ("Panel_selfinfo_item" + std::to_string(i)).c_str());
    Widget* count = FindNamedWidget(item, "Label_selfinfo_cnt");
    setInfoLabel(item, "Label_selfinfo_cnt", withUnits(record.an64OwnStats[i]));
    relayoutParent(count);
  }
}

// The scene decides icons, counts and title together. In a scene without honours the page keeps
// its content, and setupHonourButtons offers no way to open it there.
void CRecipientPersonalInfoInner::showHonour(const PlayerInfoRecord& record) {
  Widget* page = panelChild("Panel_rongyu_grzl");
  if (!page) return;
  const int32_t scene = innerSceneId();
  const char* const kMedalIcons[3] = {"icon_jhg.png", "icon_yhg.png", "icon_thg.png"};
  const char* const kMatchIcons[3] = {"icon_grxi_jjb.png", "icon_grxi_yjb.png", "icon_grxi_tjb.png"};
  const char* const* icons = nullptr;
  int32_t counts[3] = {};
  const char* title = nullptr;
  if (store()->isCompetitiveScene(scene)) {
    icons = kMedalIcons;
    counts[0] = record.nRankedGold, counts[1] = record.nRankedSilver, counts[2] = record.nRankedBronze;
    title = "竞技榜荣誉";
  } else if (store()->isNormalMatchScene(scene)) {
    // The normal matches only: a global match's table offers no honour page.
    icons = kMatchIcons;
    counts[0] = record.nGold, counts[1] = record.nSilver, counts[2] = record.nBronze;
    title = "挑战赛荣誉";
  } else if (store()->isBaseModeScene(scene)) {
    icons = kMedalIcons;
    counts[0] = record.nWinListGold, counts[1] = record.nWinListSilver, counts[2] = record.nWinListBronze;
    title = "胜局榜荣誉";
  } else {
    return;
  }
  const char* const kImages[3] = {"Img_jin_grzl", "Img_yin_grzl", "Img_tong_grzl"};
  const char* const kCounts[3] = {"Label_jinshu_grzl", "Label_yinshu_grzl", "Label_tongshu_grzl"};
  // Index 0 is gold, 1 silver and 2 bronze in all the arrays used here.
  for (int i = 0; i < 3; ++i) {
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(page, kImages[i])))
      image->loadTexture((std::string(kPersonalFolder) + icons[i]).c_str());
    setInfoLabel(page, kCounts[i], "x" + std::to_string(counts[i]));
  }
  setInfoLabel(page, "Label_rongyu_title", title);
}

// Starts with the number of wins and replaces text and value together for the three match scenes.
// Unlike the honour page, a global match has its own value here.
void CRecipientPersonalInfoInner::showHighScore(const PlayerInfoRecord& record) {
  const int32_t scene = innerSceneId();
  const char* desc = "历史胜局数";
  int64_t value = record.nWinCount;
  if (store()->isNormalMatchScene(scene)) {
    desc = "挑战赛参赛次数";
    value = record.nMatchEntries;
  } else if (store()->isCompetitiveScene(scene)) {
    desc = "最高竞技分";
    value = record.nHighScore;
  } else if (store()->isGlobalMatchScene(scene)) {
    desc = "历史参赛次数";
    value = record.nGlobalMatchEntries;
  }
  setInfoLabel(m_pPanel, "Lbl_HighScoreDesc", desc);
  setInfoLabel(m_pPanel, "Lbl_HighScore", withUnits(value));
  relayoutParent(panelChild("Lbl_HighScore"));
}

// Builds the line in reading order: tier picture, tier name, star picture, number of stars,
// suffix. An empty result means there is no tier to show.
std::string CRecipientPersonalInfoInner::tierMarkup(int32_t nFightDuanID, int32_t nStar) {
  LMCompetitiveData* competitive = store()->getCompetitiveData();
  if (nFightDuanID <= 0) return std::string();
  const FightDuanEntry& entry = competitive->findFightDuanEntry(nFightDuanID, nStar);
  // The entry comes as a reference, so a tier that was not found shows by its different id.
  if (entry.iFightDuanID != nFightDuanID) return std::string();
  const std::string icon = competitive->getSkillString4(nFightDuanID);
  std::string markup;
  // An icon path that is not plain only leaves out the picture; the rest of the line is still
  // built. The texts are escaped because a quote or an angle bracket in them would break the
  // markup.
  if (plainResourcePath(icon)) markup += "<img scale=\"0.6\" src=\"" + cocos2d::ui::richTextEscape(icon) + "\"> </img>";
  markup += kTierFont + cocos2d::ui::richTextEscape(entry.strName) + kFontEnd;
  markup += "<img scale=\"0.6\" src=\"image/Icon/Competitive/Pic_Star_big.png\"> </img>";
  markup += kTierFont + std::to_string(nStar) + kFontEnd;
  markup +=
      kTierFont + cocos2d::ui::richTextEscape(store()->getOuterGameData()->getStringByID(kStrTierSuffix)) + kFontEnd;
  return markup;
}

void CRecipientPersonalInfoInner::showRankTier(const PlayerInfoRecord& record) {
  cocos2d::ui::RichText* tier =
      LMUIUtils::GetOrCreateRichTextWithLabel(m_pPanel, "Lab_FightDuanInfo", "RichText_FightDuanInfon");
  if (!tier) return;
  tier->setAlignment(0, 1);
  // The rich text is reused, so the old elements must go first; for a player without a tier it
  // then stays empty.
  tier->removeAllElements();
  int32_t id = record.nFightDuanID;
  int32_t star = record.nFightStar;
  LMPlayerData* self = seatPlayer(0);
  // For another player's tier the own tier is passed along for the adjustment. It is given the
  // local id and star, so the record itself keeps its values.
  if (!isOwnRecord(record) && id > 0 && self)
    store()->getCompetitiveData()->adjustShownFightDuan(self->GetFightDuanID(), self->GetFightDuanExtra(), id, star);
  const std::string markup = tierMarkup(id, star);
  if (!markup.empty()) tier->initWithString(markup, 12, cocos2d::CCSize(0, 0));
}

// Builds the items only while the list is empty, as for a newly created panel. Later calls just
// refresh touch and colour and go back to the first page.
void CRecipientPersonalInfoInner::fillEmojiList() {
  Widget* page = panelChild("Panel_Info_Emoji");
  Widget* templ = FindNamedWidget(page, "Img_ScrollView_Item");
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(page, "ListView_Emoji"));
  if (!list) return;
  if (list->getItems()->count() == 0 && templ) {
    LMConfigMgr* configs = LMConfigMgr::GetInstance();
    std::vector<const char*> records;
    if (configs) configs->GetRecordsOfTable(RES_TABLE_INTERACTIVE_EMOJ, records);
    auto* table = configs ? dynamic_cast<CRecordTable*>(configs->GetTable(RES_TABLE_INTERACTIVE_EMOJ)) : nullptr;
    const int unit = table ? table->getUnitSize() : 0;
    for (const char* record : records) {
      // Shorter records would be read past their end. A missing table gives a unit size of 0 and
      // stops here as well.
      if (unit < kEmojiNameOffset + 4) break;
      Widget* item = templ->clone();
      Widget* icon = FindNamedWidget(item, "Img_item_icon");
      if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(icon)) {
        // The field at this offset is not the name but the index by which the table gives it.
        const std::string name =
            configs->GetRecordByIndex(RES_TABLE_INTERACTIVE_EMOJ, readRecordInt(record, kEmojiNameOffset));
        image->loadTexture((std::string(kPersonalFolder) + "ic_" + name + ".png").c_str());
        // The tag carries the emoji's id to onEmojiClick, which has nothing else to tell the icons
        // apart.
        image->setTag(readRecordInt(record, kEmojiIdOffset));
        image->setTouchEnabled(true);
        image->addTouchEventListener(this, toucheventselector(CRecipientPersonalInfoInner::onEmojiClick));
      }
      // Set explicitly, since the template that was cloned may itself be hidden; it is hidden
      // below so that only the clones show.
      item->setVisible(true);
      list->pushBackCustomItem(item);
    }
    list->setItemsMargin(5.f);
  }
  if (templ) templ->setVisible(false);
  // Applied at each showing, not only when the items are built, because the switch can have
  // changed since then.
  const bool talk = (store()->getInGameUserData()->m_dwTalkSwitch & kTalkSwitchEmoji) != 0;
  cocos2d::CCArray* items = list->getItems();
  for (unsigned int i = 0; i < items->count(); ++i) {
    auto* item = dynamic_cast<Widget*>(items->objectAtIndex(i));
    Widget* icon = FindNamedWidget(item, "Img_item_icon");
    enable(icon, talk);
    // Grey while the talk switch keeps emoji off.
    if (icon) icon->setColor(talk ? cocos2d::ccc3(255, 255, 255) : cocos2d::ccc3(128, 128, 128));
  }
  list->scrollToPercent(0.f);
  // Comes after the scrolling, since the page buttons depend on the list's position.
  updatePageButtons();
}

// Shows a page button only where there is more to see on its side. Called after each change of the
// list's position made here.
void CRecipientPersonalInfoInner::updatePageButtons() {
  auto* list =
      dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(panelChild("Panel_Info_Emoji"), "ListView_Emoji"));
  Widget* left = panelChild("Button_page_left");
  Widget* right = panelChild("Button_page_right");
  if (!list || !left || !right) return;
  const auto width = static_cast<int>(list->getSize().width);
  const auto content = static_cast<int>(list->getInnerContainerSize().width);
  BindTouch(this, left, toucheventselector(CRecipientPersonalInfoInner::onPageLeft));
  BindTouch(this, right, toucheventselector(CRecipientPersonalInfoInner::onPageRight));
  // Everything fits on one page. Returning here also keeps the division below from dividing by
  // zero.
  if (width == content) {
    left->setVisible(false);
    right->setVisible(false);
    return;
  }
  left->setVisible(true);
  right->setVisible(true);
  // The inner container runs from 0 at the start to width - content, a negative number, at the
  // end. With width 300 and content 900, a position of -300 gives -30000 / -600 = 50, so both
  // buttons stay; 0 hides the left one and -600 the right one.
  const int percent =
      static_cast<int>(100.f * list->getInnerContainer()->getPositionX() / static_cast<float>(width - content));
  if (percent == 0) left->setVisible(false);
  if (percent == 100) right->setVisible(false);
}

// Moves by one full list width. A direction of 1 shifts the content right, back towards the start,
// and -1 shifts it on towards the end.
void CRecipientPersonalInfoInner::pageEmoji(float fDirection) {
  auto* list =
      dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(panelChild("Panel_Info_Emoji"), "ListView_Emoji"));
  if (!list) return;
  Widget* inner = list->getInnerContainer();
  inner->setPositionX(inner->getPositionX() + fDirection * list->getSize().width);
  updatePageButtons();
}

void CRecipientPersonalInfoInner::onPageLeft(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pageEmoji(1.f);
}

void CRecipientPersonalInfoInner::onPageRight(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pageEmoji(-1.f);
}

// Shows the emoji at the own table through a local event and sends it to the shown player as a
// chat message. The local event goes out even when the chat unit or the player is missing.
void CRecipientPersonalInfoInner::onEmojiClick(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  auto* icon = dynamic_cast<Widget*>(pSender);
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !icon) return;
  const int emoji = icon->getTag();
  // Taken before hide() below, which clears m_cShownChair.
  const int chair = m_cShownChair;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 0;
  param.nParam2 = chair;
  param.nParam3 = emoji;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_CHAT_UI_LOCAL_NOTIFY_UI, &param);
  NLogic::IChatRequests* chat = nullptr;
  LMPlayerData* target = seatPlayer(chair);
  if (fetchLogicBehavior(&chat) && target) chat->ReqSendChat(emoji, kChatTypeEmoji, target->m_uUin);
  // Closed only after the message has gone out, since the target is the player whose panel is
  // open.
  hide();
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(kStatisticModule, kStatisticEmoji, emoji, 0);
}

void CRecipientPersonalInfoInner::onReport(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  NLogic::IPlayerInfoComplain* unit = nullptr;
  // Passes on the view chair, so the panel must still count as shown when the button is pressed.
  if (fetchLogicBehavior(&unit)) unit->showComplain(m_cShownChair);
}

// Sets the opening page by the shown chair: the own seat gets its statistics on the large
// background, an opponent the emoji page on the small one. The honour page starts closed for both.
void CRecipientPersonalInfoInner::resetPages() {
  const bool self = m_cShownChair == 0;
  for (const char* name : {"Panel_rongyu_grzl"}) ShowWidget(panelChild(name), false, name);
  for (const char* name : {"Panel_Info_Emoji", "Img_mbg_grzl_small"}) ShowWidget(panelChild(name), !self, name);
  for (const char* name : {"Panel_Info_self", "Img_mbg_grzl_large"}) ShowWidget(panelChild(name), self, name);
}

// Bound at each showing because the panel may be newly created. The opening button appears in just
// the three kinds of scene for which showHonour has content.
void CRecipientPersonalInfoInner::setupHonourButtons() {
  Widget* down = panelChild("Btn_rongyao_down");
  Widget* up = panelChild("Btn_rongyao_up");
  ShowWidget(up, false, "Btn_rongyao_up");
  BindTouch(this, down, toucheventselector(CRecipientPersonalInfoInner::onOpenHonour));
  BindTouch(this, up, toucheventselector(CRecipientPersonalInfoInner::onCloseHonour));
  const int32_t scene = innerSceneId();
  const bool honour =
      store()->isBaseModeScene(scene) || store()->isCompetitiveScene(scene) || store()->isNormalMatchScene(scene);
  ShowWidget(down, honour, "Btn_rongyao_down");
}

// Hides both the statistics and the emoji page, because either can be the open one depending on
// the seat. The honour page uses the small background for every seat.
void CRecipientPersonalInfoInner::onOpenHonour(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  for (const char* name : {"Btn_rongyao_down", "Panel_Info_self", "Panel_Info_Emoji", "Img_mbg_grzl_large"})
    ShowWidget(panelChild(name), false, name);
  for (const char* name : {"Btn_rongyao_up", "Panel_rongyu_grzl", "Img_mbg_grzl_small"})
    ShowWidget(panelChild(name), true, name);
}

void CRecipientPersonalInfoInner::onCloseHonour(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ShowWidget(panelChild("Btn_rongyao_down"), true, "Btn_rongyao_down");
  ShowWidget(panelChild("Btn_rongyao_up"), false, "Btn_rongyao_up");
  // Brings back the page that belongs to the shown seat, so opening the honour page does not need
  // to remember which one it hid.
  resetPages();
}

}  // namespace NDisplay
