// The lobby's user-information strip.
#include "Display/OuterMain/RecipientUserInfo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/MembershipPages.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

// Keeps the lobby's top strip in step with the local player's data: currencies, nickname, head,
// level, rank and membership. setProvider finds the widgets and must come first; onEnter asks for
// fresh player data, starts the stamina clock and paints the personal part, and later events
// repaint through refreshPersonalInfo, where part 0 is everything, 1 the currencies and 2 the
// personal part. The stamina clock counts down in the shared ranked data and adds a point locally
// when it runs out. The touch handlers open the matching panel, shop or page, and some also report
// a statistic.
const std::string kUserInfoTillboxCommand = "llcustom@" + FAKE_URL_OP_OPEN_TILLBOX;

using cocos2d::ui::Widget;

// The position in these tables is the Currency value with which refreshCurrency indexes the panels
// and labels. The label and shine tables must keep the same order.
constexpr const char* kStripPanels[] = {"Panel_zuanshiTop_main", "Panel_douziTop_main", "Panel_tiliTop_main",
                                        "Panel_fukaTop_main"};
constexpr const char* kStripLabels[] = {"Label_zuanshiNum_main", "Label_douziNum_main", "Label_tiliNum_main",
                                        "Label_fukaNum_main"};
// The looping shines of the currency icons: icon, effect, tag (the welfare-card icon bears the
// stamina icon's name).
struct StripShine {
  const char* icon;
  const char* effect;
  // Marks the shine among the icon's children, so that it can be found and removed again without a
  // stored pointer.
  int tag;
};
// The last two rows name the same icon but do not clash, because each is looked up inside its own
// currency panel.
constexpr StripShine kStripShines[] = {{"Img_zuanshi", "zuanshisaoguang_PC", 1001029},
                                       {"Img_douzi", "douzisaoguang_PC", 1001028},
                                       {"Img_tili", "aixinsaoguang_PC", 1001030},
                                       {"Img_tili", "fukasaoguang_PC", 1001031}};
constexpr const char* kDefaultHead = "image/playerCircleBg64.png";
constexpr int kStatisticMain = 6000;
constexpr int kStatisticAddBean = 6003;
constexpr int kStatisticDiamondShop = 6002;
constexpr int kStatisticPay = 29300;
constexpr int kStatisticPayBean = 29301;
constexpr int kStatisticPayDiamond = 29302;
constexpr int kStatisticCommon = 10000;
constexpr int kStatisticHead = 10022;
constexpr int kStatisticNick = 10023;
constexpr int kStatisticWelfare = 26000;
constexpr int kStatisticWelfareAdd = 26003;

LMPlayerData* StripSelf() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }
LMCompetitiveData* StripRanked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
cocos2d::CCScheduler* StripScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// When the logic offers no statistic unit the report is dropped silently, so callers need no
// check.
void StripStatistic(int nType, int nSubType) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nType, nSubType);
}

void StripPayStatistic(int nSubType) {
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(kStatisticPay, nSubType, {0, 0, 0, 0, 0});
}

// An amount as the strip shows it: with the units, a negative one as 0.
std::string StripAmount(int64_t amount) {
  std::string text;
  LMUIUtils::formatNumberWithUnits(text, amount < 0 ? 0 : amount, true);
  return text;
}

// "mm:ss" of the seconds.
std::string StripClock(int seconds) {
  char text[16];
  // Minutes are not carried into hours: 125 seconds give "02:05" and 3725 give "62:05".
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

// Acts on the two hover events alone, so a touch handler can pass each event through before it
// tests for the click.
void StripHover(cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) LMCursorController::getInstance()->showHandCursor();
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) LMCursorController::getInstance()->showArrowCursor();
}

// The account's uin; before the service knows the account, the local player's.
uint32_t StripUin() {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  // 0 stands for an account not known yet and leads to the local player's number; without a player
  // the result is 0 too.
  const uint32_t uin = service ? service->getUserNumber() : 0;
  if (uin != 0) return uin;
  LMPlayerData* self = StripSelf();
  return self ? self->GetPlayerUin() : 0;
}

cocos2d::ui::ImageView* StripImage(Widget* pParent, const char* name) {
  return dynamic_cast<cocos2d::ui::ImageView*>(pParent ? pParent->getOffspringByName(name) : nullptr);
}

}  // namespace

CRecipientUserInfo::CRecipientUserInfo() = default;

// The timers go first, so that none fires on a destroyed object. The effects still held are those
// onExit has not already released and set to null.
CRecipientUserInfo::~CRecipientUserInfo() {
  StripScheduler()->unscheduleAllForTarget(this);
  for (cocos2d::CCNode*& effect : m_apGainEffects)
    if (effect) {
      effect->release();
      effect = nullptr;
    }
}

// Looks up the widgets once and keeps plain pointers to them, so they are valid only as long as
// the provider's widget tree. A widget the layout lacks is stored as null, and the refresh methods
// test for that.
void CRecipientUserInfo::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  m_pRoot = pProvider ? pProvider->getWidget() : nullptr;
  if (!m_pRoot) return;
  m_pTop = m_pRoot->getOffspringByName("Panel_top_main");
  for (int i = 0; i < kCurrencies; ++i) {
    m_apPanels[i] = m_pTop ? m_pTop->getOffspringByName(kStripPanels[i]) : nullptr;
    m_apLabels[i] = dynamic_cast<cocos2d::ui::Label*>(m_pTop ? m_pTop->getOffspringByName(kStripLabels[i]) : nullptr);
    // The dash also marks a label that has had no amount yet; refreshCurrency reads it back to
    // keep the gain effect from playing on the first value.
    if (m_apLabels[i]) m_apLabels[i]->setText("-");
  }
  m_pTimeBack = m_pRoot->getOffspringByName("Img_daojishidi");
  m_pTime = dynamic_cast<cocos2d::ui::Label*>(m_pTimeBack ? m_pTimeBack->getOffspringByName("Label_Time") : nullptr);
  m_pNick = dynamic_cast<cocos2d::ui::Label*>(m_pTop ? m_pTop->getOffspringByName("Label_Selfname_main") : nullptr);
  m_pHead = m_pTop ? m_pTop->getOffspringByName("Img_topHead_main") : nullptr;
  bindMembership();
  refreshMembership();
  BindTouch(this, m_pRoot->getOffspringByName("Panel_headTop_main"),
            toucheventselector(CRecipientUserInfo::onTouchHead));
  BindTouch(this, m_pRoot->getOffspringByName("Label_Selfname_main"),
            toucheventselector(CRecipientUserInfo::onTouchNick));
  BindTouch(this, m_pRoot->getOffspringByName("Button_addDZ_main"),
            toucheventselector(CRecipientUserInfo::onTouchAddBean));
  BindTouch(this, m_pRoot->getOffspringByName("Button_addZS_main"),
            toucheventselector(CRecipientUserInfo::onTouchAddDiamond));
  BindTouch(this, m_pRoot->getOffspringByName("Button_addTL_main"),
            toucheventselector(CRecipientUserInfo::onTouchAddPower));
  BindTouch(this, m_pRoot->getOffspringByName("Button_addFK_main"),
            toucheventselector(CRecipientUserInfo::onTouchWelfare));
  // The welfare area has two touch targets, the button and this panel, and both lead to the same
  // handler.
  BindTouch(this, m_pRoot->getOffspringByName("Pnl_WelfareAdd_Touch"),
            toucheventselector(CRecipientUserInfo::onTouchWelfare));
  refreshWelfareCardButton();
}

void CRecipientUserInfo::registerEvents() {
  subscribeEvent(LM_EV_UI_PLAYER_INFO_RSP, this, &CRecipientUserInfo::onPlayerInfoRsp);
  subscribeEvent(LM_EV_LTU_RSP_PLAYER_INFO, this, &CRecipientUserInfo::refreshHeadAndMembership);
  subscribeEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, this, &CRecipientUserInfo::onTransformDownloadComplete);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &CRecipientUserInfo::onEconomicInfoChange);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientUserInfo::onOutMainModuleDisplay);
  subscribeEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, this, &CRecipientUserInfo::refreshHeadAndMembership);
}

void CRecipientUserInfo::onEnter() {
  CRecipient::onEnter();
  NovaGameService* service = NovaGameService::GetInstancePtr();
  NLogic::IPlayerInfoQueries* queries = nullptr;
  // The query needs the account's number and types from the service, so it is skipped while there
  // is no service. The answer comes back through onPlayerInfoRsp.
  if (service && fetchLogicBehavior(&queries))
    queries->QueryPlayerInfo(service->getUserNumber(), service->getClientType(), service->getAccountType(),
                             kPlayerInfoRequestKind);
  NLogic::IPlayerInfoEvents* flags = nullptr;
  if (fetchLogicBehavior(&flags)) flags->QueryInfoBitFlag(kPowerQueryFlag);
  readTopCurrencyCfg();
  startPowerCountdown();
  // Part 2 leaves the currencies out. Their labels keep what they show until a player-info answer,
  // an economic change or the main module's display repaints them.
  refreshPersonalInfo(2);
  refreshWelfareCardButton();
  selectflow::PlayTimelineSilently(kMainLayout, kAppear);
  attachShineEffects();
}

void CRecipientUserInfo::attachShineEffects() {
  for (int i = 0; i < kCurrencies; ++i) {
    Widget* icon = m_apPanels[i] ? m_apPanels[i]->getOffspringByName(kStripShines[i].icon) : nullptr;
    if (!icon) continue;
    // onEnter can run again on the same widgets; without this each entry would stack one more
    // shine on the icon.
    RemoveChildrenByTag(icon, kStripShines[i].tag);
    const std::string name = kStripShines[i].effect;
    // An effect file may lie in either of two folders. The first is tried, and the second is used
    // when the file does not load or has no animation of the effect's own name; for the first row
    // both paths end in "zuanshisaoguang_PC.ccbi".
    CCSpriteCCB* shine = CCSpriteCCB::createByCcbi(("image/CCB/CCBEffect/" + name + ".ccbi").c_str());
    if (!shine || !shine->hasAnimation(name.c_str()))
      shine = CCSpriteCCB::createByCcbi(("image/CCB/main_ccb/" + name + ".ccbi").c_str());
    if (!shine) continue;
    icon->addChild(shine, 0, kStripShines[i].tag);
    // At the icon's anchor point, where its picture is centred.
    shine->setPosition(icon->getChildSpaceCorner() + icon->getAnchorPointInPoints());
    shine->runAnimation(name.c_str(), false, true, true);
  }
}

// Undoes what onEnter and the refreshes have set up: both timers, the shines and the gain effects.
// The widgets themselves stay, so a later onEnter can start again from them.
void CRecipientUserInfo::onExit() {
  CRecipient::onExit();
  stopPowerCountdown();
  StripScheduler()->unscheduleSelector(schedule_selector(CRecipientUserInfo::onDelayedHeadReload), this);
  for (int i = 0; i < kCurrencies; ++i) {
    if (Widget* icon = m_apPanels[i] ? m_apPanels[i]->getOffspringByName(kStripShines[i].icon) : nullptr)
      for (const StripShine& shine : kStripShines) RemoveChildrenByTag(icon, shine.tag);
    if (m_apGainEffects[i]) {
      m_apGainEffects[i]->removeFromParentAndCleanup(true);
      // Gives back the reference taken in refreshCurrency, which is separate from the panel's.
      // With the pointer null, the next change creates a new effect.
      m_apGainEffects[i]->release();
      m_apGainEffects[i] = nullptr;
    }
  }
}

// Builds the new text, plays the effect if the shown text is about to change, and then sets the
// label. Without a label nothing happens; without a player, beans and diamonds show as 0.
void CRecipientUserInfo::refreshCurrency(Currency which, bool bEffect) {
  cocos2d::ui::Label* label = m_apLabels[which];
  if (!label) return;
  LMPlayerData* self = StripSelf();
  std::string text;
  switch (which) {
    case kBeans: text = StripAmount(self ? self->m_n64Bean : 0); break;
    case kDiamonds: text = StripAmount(self ? self->m_n64Diamond : 0); break;
    // Stamina is written as a plain number, without the units and the floor at 0 that StripAmount
    // gives the others.
    case kPower: text = std::to_string(StripRanked()->m_nPower); break;
    default: {
      NLogic::IWelfareCardCount* cards = nullptr;
      text = StripAmount(fetchLogicBehavior(&cards) ? cards->getFukaTotalCount() : 0);
      break;
    }
  }
  const std::string current = label->getStringValue();
  Widget* panel = m_apPanels[which];
  // The shown texts are compared, not the amounts, so a change that formats to the same text plays
  // nothing. From "-" to "500" the label is filled quietly; from "500" to "600" the effect runs.
  if (bEffect && text != current && current != "-" && panel) {
    cocos2d::CCNode*& effect = m_apGainEffects[which];
    // The effect is made at the first need and then reused. One that no longer hangs in the
    // current panel is dropped and built again.
    if (!effect || effect->getParent() != panel) {
      if (effect) {
        effect->removeFromParentAndCleanup(true);
        effect->release();
        effect = nullptr;
      }
      if (CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/Add_PC.ccbi")) {
        effect = sprite;
        // The member keeps its own reference, so the pointer stays valid for the parent test above
        // even if the panel has let the effect go.
        effect->retain();
        effect->setPosition(which == kDiamonds ? cocos2d::CCPoint(65, 25) : cocos2d::CCPoint(82, 25));
        panel->addChild(effect);
      }
    }
    // If the effect could not be created the cast gives null and only the label changes.
    if (auto* sprite = dynamic_cast<CCSpriteCCB*>(effect)) sprite->runAnimation(kGainEffect, false, false, true);
  }
  label->setText(text);
}

// Part 1 repaints the four currencies, part 2 the personal details, and 0 does both; another value
// does nothing.
void CRecipientUserInfo::refreshPersonalInfo(int nPart) {
  if (nPart == 0 || nPart == 1) {
    refreshCurrency(kDiamonds, true);
    refreshCurrency(kBeans, true);
    refreshCurrency(kPower, true);
    refreshCurrency(kWelfareCards, true);
  }
  if (nPart != 0 && nPart != 2) return;
  LMPlayerData* self = StripSelf();
  if (m_pNick) {
    const std::string nick = self ? self->GetNickname() : std::string();
    if (nick.empty()) LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientUserInfo::refreshPersonalInfo, strNick empty");
    const std::string cleaned = StringUtil::displayTextOrDash(nick);
    std::string cut = cleaned;
    StringUtil::cutUtf8StringWithSuffix(cut, kNickBytes, "");
    // When the cut to kNickBytes leaves only a "?", the uncut text is shown instead.
    m_pNick->setText(cut == "?" ? cleaned : cut);
  }
  if (m_pHead) {
    refreshHead();
    // The head is drawn now and once more after kHeadReloadSeconds. Cancelling first makes several
    // refreshes in a row share one later reload, counted from the last of them.
    StripScheduler()->unscheduleSelector(schedule_selector(CRecipientUserInfo::onDelayedHeadReload), this);
    StripScheduler()->scheduleSelector(schedule_selector(CRecipientUserInfo::onDelayedHeadReload), this,
                                       kHeadReloadSeconds, 0, 0.f, false);
  }
  if (m_pTop) {
    // The badges are bound again at each repaint, not just in setProvider, so the touch handler is
    // in place whenever the membership is shown.
    bindMembership();
    refreshMembership();
  }
  if (auto* level =
          dynamic_cast<cocos2d::ui::Label*>(m_pTop ? m_pTop->getOffspringByName("Label_SelfLevel_main") : nullptr))
    level->setText("LV." + std::to_string(self ? self->m_nLevel : 0));
  if (Widget* segment = m_pTop ? m_pTop->getOffspringByName("Pnl_Segment") : nullptr) {
    // A tier below 1 means no rank, and a missing player counts as that. At tier 0 the icon and
    // name are hidden and the fallback label takes the default string; from tier 1 on the fallback
    // is hidden and the name is built from tier and star.
    const int32_t tier = self ? self->GetFightDuanID() : 0;
    const int32_t star = self ? self->GetFightDuanExtra() : 0;
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s iFightDuanID = %d,iFightStar = %d ",
           "NDisplay::CRecipientUserInfo::refreshPersonalInfo", tier, star);
    Widget* icon = segment->getOffspringByName("Img_SegmentIcon");
    auto* name = dynamic_cast<cocos2d::ui::Label*>(segment->getOffspringByName("Lab_Segment"));
    auto* fallback = dynamic_cast<cocos2d::ui::Label*>(segment->getOffspringByName("Lab_Default"));
    // A group without an icon shows none: an empty path loads nothing, and the icon of the tier
    // shown before would stand for this one.
    const std::string iconPath = tier >= 1 ? StripRanked()->getDuanGroupIcon(tier) : std::string();
    ShowWidget(icon, !iconPath.empty(), "Img_SegmentIcon");
    ShowWidget(name, tier >= 1, "Lab_Segment");
    ShowWidget(fallback, tier < 1, "Lab_Default");
    if (tier < 1) {
      if (fallback)
        fallback->setText(LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kDefaultTierString));
    } else {
      if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(icon)) image->loadTexture(iconPath.c_str());
      if (name) name->setText(StripRanked()->getFighterDuanName(tier, star));
    }
  }
  const int32_t frame = self ? self->GetHeadFrameItemID() : 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s， iHeadFrame = %d", "NDisplay::CRecipientUserInfo::refreshPersonalInfo", frame);
  refreshHeadFramePicture();
}

void CRecipientUserInfo::refreshHeadFramePicture() {
  LMPlayerData* self = StripSelf();
  if (cocos2d::ui::ImageView* image = StripImage(m_pTop, "Img_kuang_main"))
    image->loadTexture(LMUIUtils::getHeadFrameImagePath(self ? self->GetHeadFrameItemID() : 0).c_str());
}

// Needs both an image view as host and a player; if either is missing, the picture on screen stays
// as it is. The frame is passed on here as well, apart from the strip's own frame picture set by
// refreshHeadFramePicture.
void CRecipientUserInfo::refreshHead() {
  auto* host = dynamic_cast<cocos2d::ui::ImageView*>(m_pHead);
  LMPlayerData* self = StripSelf();
  if (!host || !self) return;
  if (LMPlayerHeaderView* head =
          LMPlayerHeaderView::createWithUrl(host, self->GetPlayerUin(), self->GetPlayerHeadUrl(), kDefaultHead, 0))
    head->updateAndShowHeadFrame(self->GetHeadFrameItemID(), true);
}

void CRecipientUserInfo::bindMembership() {
  for (const char* name : {"Img_cobalt_main", "Img_nianhui_main"})
    BindTouch(this, m_pTop ? m_pTop->getOffspringByName(name) : nullptr,
              toucheventselector(CRecipientUserInfo::onTouchImgCobalt));
}

void CRecipientUserInfo::refreshMembership() {
  cocos2d::ui::ImageView* vip = StripImage(m_pTop, "Img_cobalt_main");
  cocos2d::ui::ImageView* year = StripImage(m_pTop, "Img_nianhui_main");
  if (!vip || !year) return;
  // Both badges are hidden before SetVipIcon decides, so one it does not turn on cannot remain
  // from an earlier membership. Without a player the level passed is 0.
  vip->setVisible(false);
  year->setVisible(false);
  LMPlayerData* self = StripSelf();
  LMUIUtils::SetVipIcon(vip, year, self ? self->m_nPingoVip : 0);
}

void CRecipientUserInfo::onDelayedHeadReload(float) {
  StripScheduler()->unscheduleSelector(schedule_selector(CRecipientUserInfo::onDelayedHeadReload), this);
  refreshHead();
}

// Safe to call while a countdown runs, since the old timer is stopped first and at most one ticks.
// The clock stays hidden unless stamina is below its maximum and seconds are left; a timer of 0 or
// -1 starts nothing.
void CRecipientUserInfo::startPowerCountdown() {
  stopPowerCountdown();
  if (m_pTimeBack) m_pTimeBack->setVisible(false);
  LMCompetitiveData* ranked = StripRanked();
  if (ranked->m_nPower < ranked->m_nMaxPower && ranked->m_nPowerTimer > 0) {
    StripScheduler()->scheduleSelector(schedule_selector(CRecipientUserInfo::onPowerCountdownTick), this, 1.0f, false);
    // Ticks at once so that the clock does not wait a second to appear. With 60 seconds left it
    // shows "01:00" now, stores 59 and shows "00:59" at the first timed tick.
    onPowerCountdownTick(0);
  }
}

void CRecipientUserInfo::stopPowerCountdown() {
  StripScheduler()->unscheduleSelector(schedule_selector(CRecipientUserInfo::onPowerCountdownTick), this);
}

// Shows the remaining time and then lowers it, so "00:00" is seen before the point comes. From 2
// the ticks show "00:02", "00:01" and "00:00", leaving -1, and the fourth tick grants the point.
void CRecipientUserInfo::onPowerCountdownTick(float) {
  LMCompetitiveData* ranked = StripRanked();
  if (m_pTimeBack) m_pTimeBack->setVisible(ranked->m_nPower < ranked->m_nMaxPower);
  if (ranked->m_nPowerTimer < 0) {
    onPowerPointGained();
    // The timer has already been set for the next point, or to -1, so the rest of this tick must
    // not touch it.
    return;
  }
  if (m_pTime) m_pTime->setText(StripClock(ranked->m_nPowerTimer));
  --ranked->m_nPowerTimer;
}

// Adds the point in the local data, without waiting for a player-info answer, and never beyond the
// maximum.
void CRecipientUserInfo::onPowerPointGained() {
  stopPowerCountdown();
  LMCompetitiveData* ranked = StripRanked();
  if (ranked->m_nPower < ranked->m_nMaxPower) ++ranked->m_nPower;
  refreshCurrency(kPower, true);
  const bool below = ranked->m_nPower < ranked->m_nMaxPower;
  if (m_pTimeBack) m_pTimeBack->setVisible(below);
  if (below) {
    // The full interval must be stored before the restart, because startPowerCountdown reads it.
    // That call ticks at once, but with a positive timer the tick only shows the clock and does
    // not come back here.
    ranked->m_nPowerTimer = ranked->m_nSecondPerPower;
    startPowerCountdown();
  } else {
    // At the maximum -1 marks that nothing is running. Going from 4 to 5 of 5, for example, hides
    // the clock and leaves the timer at -1.
    ranked->m_nPowerTimer = -1;
  }
}

// Fills the show type for each last digit of an account number from the TopCurrency table. Digits
// that no section lists, and all of them when the table is missing, keep the value they had.
void CRecipientUserInfo::readTopCurrencyCfg() {
  ConfigManager* manager = ConfigManager::GetInstance();
  LMConfigDataBase* table = manager ? manager->GetConfigDataEx("TopCurrency", 1, true) : nullptr;
  if (!table) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s no config file exist!", "NDisplay::CRecipientUserInfo::readTopCurrencyCfg");
    return;
  }
  const int groups = table->getIntValue("DiamondCount", "groupCount", false, 0);
  // Sections are numbered from 1 and read in order, so a digit listed twice takes the type of the
  // later section.
  for (int i = 1; i <= groups; ++i) {
    const std::string section = "Diamond" + std::to_string(i);
    std::vector<std::string> digits;
    StringUtil::split(table->getString(section, "uinLastNumber", false), ",", digits);
    const int showType = table->getIntValue(section, "ShowType", false, 0);
    // Only the first character of a piece counts, and the digit test keeps the index within 0 to
    // 9. "3,4" with ShowType 1 sets entries 3 and 4 to 1; a piece that starts with a space is
    // skipped.
    for (const std::string& piece : digits)
      if (!piece.empty() && piece[0] >= '0' && piece[0] <= '9') m_anShowTypes[piece[0] - '0'] = showType;
  }
}

// An account number ending in 7 reads entry 7. While no number is known StripUin gives 0, and
// entry 0 decides.
int CRecipientUserInfo::getTopCurrencyShowType() const { return m_anShowTypes[StripUin() % 10]; }

void CRecipientUserInfo::refreshWelfareCardButton() {
  ShowWidget(m_pRoot ? m_pRoot->getOffspringByName("Button_addFK_main") : nullptr,
             LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem, "Button_addFK_main");
}

// A downloaded table can change what the strip has already read, so the matching part is read
// again: the welfare button for the common info table, the show types for the currency table.
int CRecipientUserInfo::onTransformDownloadComplete(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->nParam1 == kCommonInfoTable) refreshWelfareCardButton();
  if (param->nParam1 == kTopCurrencyTable) readTopCurrencyCfg();
  return 0;
}

int CRecipientUserInfo::onPlayerInfoRsp(int, LMFramework::LMEventParam*) {
  // While a game is running the answer is ignored: neither the strip nor the competitive lock is
  // updated.
  if (LMDataManager::GetInstancePtr()->m_bIsLogicInGame) return 0;
  refreshPersonalInfo(0);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK, nullptr);
  return 0;
}

int CRecipientUserInfo::refreshHeadAndMembership(int, LMFramework::LMEventParam*) {
  if (m_pHead) refreshHead();
  // A frame put on, or one expired and replaced by the default, shows on the strip's own frame
  // picture too, not only on the head.
  refreshHeadFramePicture();
  refreshMembership();
  return 0;
}

// The currencies are repainted for each such event, even one without a usable parameter. The
// countdown is restarted only when the stamina bit is set, so a change in beans alone does not
// disturb the clock.
int CRecipientUserInfo::onEconomicInfoChange(int, LMFramework::LMEventParam* pParam) {
  refreshPersonalInfo(1);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && (param->nParam1 & kPowerChangedBit)) startPowerCountdown();
  return 0;
}

int CRecipientUserInfo::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->bParam1) {
    selectflow::PlayTimeline(m_pProvider, kMainLayout, kAppear);
    // The strip is repainted in full as it comes back, which picks up what changed while another
    // module was shown.
    refreshPersonalInfo(0);
  } else {
    selectflow::PlayTimeline(m_pProvider, kMainLayout, kDisappear);
  }
  return 0;
}

bool CRecipientUserInfo::rootShown() const { return m_pRoot && m_pRoot->isVisible(); }

void CRecipientUserInfo::runFakeUrl(const std::string& command) {
  // Without a registered handler the command is dropped silently.
  if (ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler) urls->go(command, 1);
}

// Both membership badges lead here. The page depends on the platform the account runs on; a URL
// from the common info table goes first and the built-in page is used when that entry is empty. On
// any other platform the command stays empty and the click does nothing.
void CRecipientUserInfo::onTouchImgCobalt(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  StripHover(type);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler;
  if (!urls) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientUserInfo::onTouchImgCobalt, error!");
    return;
  }
  NovaGameService* service = NovaGameService::GetInstancePtr();
  if (!service) return;
  std::string command;
  if (service->isLumoraPlatform()) {
    command = NLogic::CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL");
    if (command.empty()) command = MembershipPages::command(MembershipPages::lobbyPage());
  } else if (service->isPavilionPlatform()) {
    command = NLogic::CBehaviorConfigFile::getCommonInfoValue("Saffron", "URL");
    if (command.empty()) command = MembershipPages::command(MembershipPages::socialPage());
  }
  if (!command.empty()) urls->go(command, 1);
}

// Opens the same panel as onTouchNick and differs only in the statistic. The hover change comes
// before the tests, so the cursor follows the mouse even when the click is not accepted.
void CRecipientUserInfo::onTouchHead(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  StripHover(type);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !rootShown()) return;
  LMPlayerInfoPanelController::getInstance()->showSelfInfo();
  StripStatistic(kStatisticCommon, kStatisticHead);
}

void CRecipientUserInfo::onTouchNick(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  StripHover(type);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !rootShown()) return;
  LMPlayerInfoPanelController::getInstance()->showSelfInfo();
  StripStatistic(kStatisticCommon, kStatisticNick);
}

// Counts twice: once as a click in the main lobby and once among the pay entries.
void CRecipientUserInfo::onTouchAddBean(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !rootShown()) return;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_BEAN, nullptr);
  StripStatistic(kStatisticMain, kStatisticAddBean);
  StripPayStatistic(kStatisticPayBean);
}

void CRecipientUserInfo::onTouchAddDiamond(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !rootShown()) return;
  // The account's last digit chooses the way to pay: a show type other than 0 opens the tillbox
  // page, 0 the diamond shop. The shop's own statistic is sent only in the second case, the pay
  // statistic in both.
  if (getTopCurrencyShowType() != 0) {
    runFakeUrl(kUserInfoTillboxCommand);
  } else {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP, nullptr);
    StripStatistic(kStatisticMain, kStatisticDiamondShop);
  }
  StripPayStatistic(kStatisticPayDiamond);
}

void CRecipientUserInfo::onTouchAddPower(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_BUY_POWER, nullptr);
}

void CRecipientUserInfo::onTouchWelfare(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  StripStatistic(kStatisticWelfare, kStatisticWelfareAdd);
  LMFramework::LMEventParamBase param;
  // The receiver gets the pop-up's widget itself through the parameter, or null when the welfare
  // panel or that child is not in the layout.
  param.pParam =
      m_apPanels[kWelfareCards] ? m_apPanels[kWelfareCards]->getOffspringByName("Pnl_WelfarePopMission") : nullptr;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_ZONE, &param);
}

}  // namespace NDisplay
