/*
 * Drives the bottom bar of the card table: the player's own name, beans and tier, the trusteeship
 * controls, the round buttons, the card counter and the multiple with its breakdown. setProvider
 * must come first, because it loads the bar's root and caches the widgets that the handlers work
 * on; onEnter then resets what is shown and starts placing the counter, and onExit undoes that.
 * Table events arrive through the subscriptions or through onEvent, touches through the bound
 * handlers, and most handlers read the current player and round data afresh. Three pieces of state
 * link the handlers: the counter's state, the mark that results are running, and whether the chat
 * is folded.
 */
#include "Display/InGameMain/RecipientBottomBar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Source/RecordCardData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/Card/RecordCardUI.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/UIUtils.h"
#include "Source/Panel/PanelMultiAdd.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/Event/Param/RoundQuickBuyParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

constexpr uint8_t kForcedTrustBit = 0x10;
constexpr const char* kCancelTrust = "Btn_quxiaotuoguan";
constexpr const char* kTrustPanel = "Panel_tuoguan_playing";
constexpr const char* kTrustTips = "Img_tuoguan_tips";
constexpr const char* kForcedTrustTips = "Img_houtaituoguan_tips";
constexpr const char* kCounterRoot = "Panel_jipaiqi_root";
constexpr const char* kCounterBody = "Pnl_RecordCard_body";
constexpr const char* kCounterFile = "image/UI/jipaiqi_pc/jipaiqi_pc_1.json";
constexpr const char* kBeanEffectFile = "image/CCB/CCBEffect/Add_playing.ccbi";

// Gives null both when the name is not found and when the widget has another type, so one null
// check by the caller covers both cases.
template <class T>
T* findAs(Widget* pParent, const char* szName) {
  return dynamic_cast<T*>(FindNamedWidget(pParent, szName));
}

// Look and touch are switched together so that a grey button never reacts and a lit one does. Null
// is accepted, which lets callers pass a lookup result straight in.
void setBrightEnabled(Widget* pButton, bool bEnable) {
  if (!pButton) return;
  pButton->setBright(bEnable);
  pButton->setEnabled(bEnable);
}

void showUnder(Widget* pParent, const char* szName, bool bShow) {
  ShowNamed(FindNamedWidget(pParent, szName), bShow, szName);
}

// Trusteeship the player cannot cancel: the game's total time is used up, or the server marked it.
bool forcedTrust(const LMPlayerData* pSelf) {
  // A remaining time of 0 counts only while the total timer is in use; without that timer a 0
  // means nothing. The bit is tested on its own: an m_cTrust of 0x11 is forced, 0x01 can still be
  // cancelled. The cast to unsigned keeps a signed char from being widened with its sign.
  const LMInGameUserData* inGame = store()->getInGameUserData();
  const bool bTimeUsed = inGame->m_bNeedCalcTotalTimer && inGame->m_iTotalTimeOutLeft == 0;
  return bTimeUsed || (pSelf && (static_cast<uint8_t>(pSelf->m_cTrust) & kForcedTrustBit) != 0);
}

// Looks only for the fixed ids in kCounterItems, and one item of either is enough. Without an item
// manager the answer is no, which leads the record button to the shop.
bool ownsCounterItem() {
  ItemInfoManager* items = ItemInfoManager::getInstance();
  if (!items) return false;
  for (uint32_t id : CRecipientBottomBar::kCounterItems)
    if (items->getItemCount(id, 0) > 0) return true;
  return false;
}

// Decides by the configured type and not by id, so an item outside kCounterItems still counts when
// its type matches. An id without configuration is not a counter.
bool isCounterItem(uint32_t id) {
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  const ItemInfo* info = config ? config->find(id) : nullptr;
  return info && info->m_nType == CRecipientBottomBar::kCounterItemType;
}

std::string decimal(int64_t value) { return std::to_string(value); }

// The fallback equals the smallest column width in resizeMultipleDetail, so a label that was not
// found never widens the breakdown.
float widthOf(const Widget* pLabel) { return pLabel ? pLabel->getSize().width : 62.f; }

}  // namespace

// Before C++17 a static constexpr array that is iterated over also needs this definition outside
// the class; without it the program fails to link.
constexpr uint32_t CRecipientBottomBar::kCounterItems[2];

CRecipientBottomBar::CRecipientBottomBar() = default;

CRecipientBottomBar::~CRecipientBottomBar() {
  // The placement scheduled in onEnter holds this object as its target. It is cancelled here as
  // well as in onExit, so that no call can arrive during or after destruction if the exit did not
  // run.
  scheduler()->unscheduleAllForTarget(this);
  delete m_pRecordCardPanel;
  // Balances the retain in showMultiAddPanel. The counter's controller above is a plain owned
  // object and is deleted instead; the two must not be mixed up.
  CC_SAFE_RELEASE(m_pMultiAddPanel);
}

Widget* CRecipientBottomBar::getRecipientRoot() { return m_pBottomRoot; }

// Labels come in two unrelated classes with different setText parameters, so the type is found at
// run time. Null or any other widget is ignored, and callers therefore need no check of their own.
void CRecipientBottomBar::setText(Widget* pLabel, const std::string& text) const {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pLabel))
    label->setText(text);
  else if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(pLabel))
    font->setText(text.c_str());
}

// Binds the bar to a provider and may run more than once. All cached widgets are dropped first,
// since they belong to the previous tree and a failed lookup must not leave an old pointer behind.
// CRecipient::init comes before loadBottomRoot, which reads m_pProvider, and every lookup after
// that starts from the new root.
void CRecipientBottomBar::setProvider(IProvider* pProvider) {
  m_pBottomRoot = nullptr;
  m_pBeanIcon = nullptr;
  m_pSelfInfoPanel = m_pBeanPanel = m_pButtonPanel = m_pMultiplePanel = nullptr;
  m_pTrustBtn = m_pBtnLastRound = m_pBtnSort = m_pBtnRecord = nullptr;
  m_pRecordCardRoot = nullptr;
  m_pMultipleLabel = nullptr;
  m_pMultipleDetailPanel = nullptr;
  m_pMultipleDetailBg = nullptr;
  std::fill(std::begin(m_pCommonMulti), std::end(m_pCommonMulti), nullptr);
  std::fill(std::begin(m_pSeatName), std::end(m_pSeatName), nullptr);
  std::fill(std::begin(m_pLordMark), std::end(m_pLordMark), nullptr);
  for (auto& row : m_pStake) std::fill(std::begin(row), std::end(row), nullptr);
  delete m_pRecordCardPanel;
  m_pRecordCardPanel = nullptr;
  m_nRecordCardState = kCounterNone;
  CC_SAFE_RELEASE_NULL(m_pMultiAddPanel);
  CRecipient::init(pProvider);
  loadBottomRoot();

  m_pSelfInfoPanel = findAs<cocos2d::ui::Layout>(m_pBottomRoot, "Panel_SelfInfo");
  m_pBeanPanel = findAs<cocos2d::ui::Layout>(m_pBottomRoot, "Pnl_Bean");
  m_pMultiplePanel = findAs<cocos2d::ui::Layout>(m_pBottomRoot, "Panel_beikuang_playing");
  m_pButtonPanel = findAs<cocos2d::ui::Layout>(m_pBottomRoot, "Panel_button");
  if (m_pButtonPanel) {
    m_pTrustBtn = findAs<cocos2d::ui::Button>(m_pButtonPanel, "Btn_tuoguan_playing");
    m_pBtnLastRound = findAs<cocos2d::ui::Button>(m_pButtonPanel, "Btn_shanglun_playing");
    m_pBtnSort = findAs<cocos2d::ui::Button>(m_pButtonPanel, "Btn_paixu_playing");
    m_pBtnRecord = findAs<cocos2d::ui::Button>(m_pButtonPanel, "Btn_jipaiqi_playing");
  }
  m_pMultipleLabel = findAs<cocos2d::ui::LabelBMFont>(m_pMultiplePanel, "LabelBMFont_beishu");
  m_pMultipleDetailPanel = findAs<cocos2d::ui::Layout>(m_pBottomRoot, "Panel_JBXQ_playing");
  m_pMultipleDetailBg = findAs<cocos2d::ui::ImageView>(m_pMultipleDetailPanel, "Img_XQdi_playing");
  // Names count from 01 while the arrays count from 0: i = 0 finds Label_MultiNum_01. The
  // temporary string lives until the end of the full expression, so its c_str() stays valid during
  // the lookup.
  for (int i = 0; i < 6; ++i)
    m_pCommonMulti[i] =
        findAs<cocos2d::ui::Label>(m_pMultipleDetailPanel, ("Label_MultiNum_0" + std::to_string(i + 1)).c_str());
  for (int i = 0; i < 3; ++i) {
    m_pSeatName[i] =
        findAs<cocos2d::ui::Label>(m_pMultipleDetailPanel, ("Label_MultiShenFen_0" + std::to_string(i + 1)).c_str());
    m_pLordMark[i] =
        FindNamedWidget(m_pMultipleDetailPanel, ("Img_dizhuloge_playing_0" + std::to_string(i + 1)).c_str());
  }
  // The cells carry the same three names in every row, so each is searched inside its own row
  // panel; a search from the detail panel could not tell the rows apart. The result is indexed by
  // row, then by view chair.
  for (int r = 0; r < 4; ++r) {
    Widget* row = FindNamedWidget(m_pMultipleDetailPanel, ("Pnl_beishuNum_0" + std::to_string(r + 1)).c_str());
    for (int c = 0; c < 3; ++c)
      m_pStake[r][c] = findAs<cocos2d::ui::Label>(row, ("Label_beishuNum_0" + std::to_string(c + 1)).c_str());
  }

  // The names serve only the log when a button is missing. The buttons found start switched off
  // and stay so until onFirstGive, or a replay in the play section, enables them.
  const std::pair<Widget*, const char*> kRoundButtons[] = {
      {m_pBtnLastRound, "m_pBtnLastRound"}, {m_pBtnSort, "m_pBtnSort"}, {m_pBtnRecord, "m_pBtnRecord"}};
  for (const auto& button : kRoundButtons) {
    if (button.first)
      setBrightEnabled(button.first, false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, button.second);
  }
  showTrustWidgets(false);
  m_nRecordCardState = kCounterNone;
  LMPlayerData* own = self();
  // Section -1 lets the trust button be enabled when the player is not in trusteeship. After a
  // reconnect, m_cTrust may already be set, and the bar then opens in the trusted form.
  showSelfTrustUI(own && own->m_cTrust != 0, -1);

  BindChild(this, m_pButtonPanel, "Btn_tuoguan_playing", toucheventselector(CRecipientBottomBar::onTouchButtonTrust));
  BindChild(this, m_pBottomRoot, kCancelTrust, toucheventselector(CRecipientBottomBar::onTouchButtonCancelTrust));
  BindChild(this, m_pButtonPanel, "Btn_shanglun_playing",
            toucheventselector(CRecipientBottomBar::onTouchButtonLastRound));
  BindChild(this, m_pButtonPanel, "Btn_paixu_playing", toucheventselector(CRecipientBottomBar::onTouchButtonSort));
  BindChild(this, m_pButtonPanel, "Btn_jipaiqi_playing", toucheventselector(CRecipientBottomBar::onTouchButtonRecord));
  BindChild(this, m_pSelfInfoPanel, "Panel_doukuang_playing", toucheventselector(CRecipientBottomBar::onTouchBean));
  BindChild(this, m_pBottomRoot, "Btn_add_playing", toucheventselector(CRecipientBottomBar::onTouchBean));
  BindChild(this, m_pMultiplePanel, "Panel_requ_beizhu", toucheventselector(CRecipientBottomBar::onTouchMultipleArea));
  subscribeEvent(LM_EV_UI_OTHERMSG_CALLPLAYER, this, &CRecipientBottomBar::onCallPlayer);
}

void CRecipientBottomBar::loadBottomRoot() {
  loadModeRoot("Panel_BottomBar_Normal", "image/UI/playing_pc/InGame_BottomBar_Normal.json");
}

// A layout already present under the body is reused, so binding again does not stack a second bar
// on the first; otherwise it is built from the file and added. On failure m_pBottomRoot stays
// null, as setProvider left it, and only the log tells. The root is stored last, once it is known
// to be a Layout.
void CRecipientBottomBar::loadModeRoot(const char* szLayout, const char* szFile) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* body = root ? FindNamedWidget(root, "Panel_body_1") : nullptr;
  auto* bar = findAs<cocos2d::ui::Layout>(body, szLayout);
  if (!bar && body) {
    bar = dynamic_cast<cocos2d::ui::Layout*>(CWidgetCache::getInstance()->createWidgetFromJsonFile(szFile));
    if (bar) body->addChild(bar);
  }
  if (!bar) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pBottomRoot");
    return;
  }
  addFullScreenWidget(bar);
  m_pBottomRoot = bar;
  bar->setVisible(true);
}

// Events reach the bar on two paths: these subscriptions, one handler each, and onEvent, which
// compares type and id itself. Look in both places before adding a handler, or the same event may
// be handled twice.
void CRecipientBottomBar::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_MULTY_CHANGE_BOTTOM_BAR, this, &CRecipientBottomBar::onMultipleChanged);
  subscribeEvent(LM_EV_UI_GAMEMSG_SHOWWILD, this, &CRecipientBottomBar::onShowWild);
  subscribeEvent(LM_EV_LOCAL_UI_SOGIVERSP, this, &CRecipientBottomBar::onGiveRsp);
  subscribeEvent(LM_EV_UIE_SHOW_BTN_LAST_ROUND, this, &CRecipientBottomBar::onShowLastRoundButton);
  subscribeEvent(LM_EV_UIE_REFRESH_PLAYER_BEAN, this, &CRecipientBottomBar::onRefreshPlayerBean);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientBottomBar::onReplay);
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientBottomBar::onGetInRoom);
  subscribeEvent(LM_EV_UI_GAMEMSG_FIRST_GIVE, this, &CRecipientBottomBar::onFirstGive);
  subscribeEvent(LM_EV_UI_GAMEMSG_DEALCARD, this, &CRecipientBottomBar::onDealCardRsp_SetTrustBtnTrue);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, this, &CRecipientBottomBar::onResultShowFinish);
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientBottomBar::onResultSaved);
  subscribeEvent(LM_EV_LOCAL_UI_CHAT_FOLD, this, &CRecipientBottomBar::onChatFold);
  subscribeEvent(LM_EV_LOCAL_UI_CHAT_UNFOLD, this, &CRecipientBottomBar::onChatUnfold);
  subscribeEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, this, &CRecipientBottomBar::onUpdateHeadFrame);
}

// Brings the bar to its state before a round: buttons off, counter hidden, multiple at 0. The
// widgets must already be bound by setProvider; a missing root is logged and the rest goes on with
// null checks.
void CRecipientBottomBar::onEnter() {
  CRecipient::onEnter();
  if (m_pBottomRoot)
    m_pBottomRoot->setVisible(true);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pBottomRoot");
  for (const char* name : {"Btn_tuoguan_playing", "Btn_shanglun_playing", "Btn_paixu_playing", "Btn_jipaiqi_playing"})
    setBrightEnabled(m_pButtonPanel ? m_pButtonPanel->getChildByName(name) : nullptr, false);
  createRecordCard();
  LMRecordCardData::getInstance()->reset();
  if (m_pRecordCardPanel) {
    m_pRecordCardPanel->show(false, 0);
    placeRecordCard();
  }
  // The icon is found before refreshBeans runs, because without it the bean effect is skipped.
  m_pBeanIcon = findAs<cocos2d::ui::ImageView>(m_pSelfInfoPanel, "Img_dou_playing");
  setSelfInfo();
  refreshBeans();
  setText(FindNamedWidget(m_pMultiplePanel, "LabelBMFont_beishu"), "0");
  showTrustWidgets(false);
  // An interval of 0 calls the placement on every frame, so the counter follows changes of window
  // size and scale without an event of its own. onExit and the destructor end it.
  scheduler()->scheduleSelector(schedule_selector(CRecipientBottomBar::placeRecordCard), this, 0.f, false);
}

// The controller is deleted here while the counter's widgets stay in the tree, so it is told to
// hide them first. Every use of m_pRecordCardPanel checks for null because of this.
void CRecipientBottomBar::onExit() {
  if (m_pBottomRoot) m_pBottomRoot->setVisible(false);
  if (m_pRecordCardPanel) {
    m_pRecordCardPanel->show(false, 0);
    delete m_pRecordCardPanel;
    m_pRecordCardPanel = nullptr;
  }
  if (m_pBeanEffect && m_pBeanIcon) m_pBeanIcon->removeNode(m_pBeanEffect);
  m_pBeanEffect = nullptr;
  scheduler()->unscheduleAllForTarget(this);
  CRecipient::onExit();
}

// Removes by tag and not by the cached pointer, so every node carrying the tag goes. Each pass
// takes one out, which ends the loop. m_pBeanEffect is cleared when its node is removed, otherwise
// onExit would remove a node that may already be destroyed.
void CRecipientBottomBar::onExitCleanup() {
  if (!m_pBeanIcon) return;
  while (cocos2d::CCNode* node = m_pBeanIcon->getNodeByTag(kBeanEffectZ)) {
    if (auto* effect = dynamic_cast<CCSpriteCCB*>(node)) effect->stopAnimation();
    if (node == m_pBeanEffect) m_pBeanEffect = nullptr;
    m_pBeanIcon->removeNode(node);
  }
}

// The container is held at a height of 90 and the centre gets its width less 600: a container of
// 1920 leaves 1320. layoutCenter comes last, since the centre's width has to be final before
// anything is spread inside it.
void CRecipientBottomBar::onResize() {
  CRecipient::onResize();
  Widget* container = FindNamedWidget(m_pBottomRoot, "Pnl_Container");
  if (container) {
    container->setSize(cocos2d::CCSize(container->getSize().width, 90.f));
    if (Widget* centre = FindNamedWidget(container, "Pnl_ContainerCenter"))
      centre->setSize(cocos2d::CCSize(container->getSize().width - 600.f, centre->getSize().height));
  }
  layoutCenter();
}

// Shares the free width of the centre between its three named panels. Nothing is changed unless
// all three are found, as a missing one would falsify the sum. With a centre of 1320 and panels of
// 300, 200 and 220, the margin is (1320 - 720 - 30 - 206) / 3, about 121.
void CRecipientBottomBar::spreadCentre(const char* szFirst, const char* szSecond, const char* szThird) {
  Widget* centre = FindNamedWidget(FindNamedWidget(m_pBottomRoot, "Pnl_Container"), "Pnl_ContainerCenter");
  Widget* panels[3] = {FindNamedWidget(centre, szFirst), FindNamedWidget(centre, szSecond),
                       FindNamedWidget(centre, szThird)};
  if (!panels[0] || !panels[1] || !panels[2]) return;
  const float margin = (centre->getSize().width - panels[0]->getSize().width - panels[1]->getSize().width -
                        panels[2]->getSize().width - 30.f - 206.f) /
                       3.f;
  for (const char* name : {"Pnl_Margin_01", "Pnl_Margin_02"})
    if (Widget* gap = FindNamedWidget(centre, name)) gap->setSize(cocos2d::CCSize(margin, gap->getSize().height));
  // Resizing the gaps alone does not move their neighbours; the layout has to arrange its children
  // again.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(centre)) layout->requestDoLayout();
}

// ---- trusteeship -------------------------------------------------------------------------------

void CRecipientBottomBar::showTrustWidgets(bool bTrust) {
  // Unlike showSelfTrustUI, this switches only the panels: it leaves the trust button as it is and
  // sends no event. In forced trusteeship the panel appears with the forced tips and without the
  // cancel button.
  const bool bCancel = bTrust && !forcedTrust(self());
  showUnder(m_pBottomRoot, kCancelTrust, bCancel);
  showUnder(m_pBottomRoot, kTrustPanel, bTrust);
  showUnder(m_pBottomRoot, kTrustTips, !bTrust || bCancel);
  showUnder(m_pBottomRoot, kForcedTrustTips, bTrust && !bCancel);
}

void CRecipientBottomBar::showSelfTrustUI(bool bTrust, int nSection) {
  // The trust button is enabled only when bTrust is false and nSection is -1. Any other section
  // keeps it off even without trusteeship, which is how onGetInRoom (1) and the start of the
  // results (kSectionResult) block it.
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBar::showSelfTrustUI bTrust = %d, Section = %d", bTrust ? 1 : 0,
         nSection);
  if (m_pTrustBtn)
    setBrightEnabled(m_pTrustBtn, !bTrust && nSection == -1);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pTrustBtn");
  const bool bCancel = bTrust && !forcedTrust(self());
  showUnder(m_pBottomRoot, kCancelTrust, bCancel);
  showUnder(m_pBottomRoot, kTrustTips, bCancel);
  showUnder(m_pBottomRoot, kForcedTrustTips, !bCancel);
  showUnder(m_pBottomRoot, kTrustPanel, bTrust);
  LMFramework::LMEventParamBase param;
  // Other parts of the table learn of the change from this event, so a caller that must not
  // announce anything uses showTrustWidgets instead.
  param.nParam1 = bTrust ? 1 : 0;
  SendLocal(LM_EV_UIE_SHOW_SELF_TURS_UI, &param);
}

// Acts only on an nParam1 of 1. The state comes from the player data and not from the event, so a
// player already in trusteeship keeps the panel and gets no live trust button.
void CRecipientBottomBar::onShowWild(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  LMPlayerData* own = self();
  if (!param || param->nParam1 != 1 || !own) return;
  const bool bTrust = own->m_cTrust != 0;
  setTrustTouchable(!bTrust);
  showTrustWidgets(bTrust);
}

void CRecipientBottomBar::onDealCardRsp_SetTrustBtnTrue(int, LMFramework::LMEventParam*) {
  LMPlayerData* own = self();
  const bool bTrust = own && own->m_cTrust != 0;
  if (!bTrust) LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameDealCards::onDealCardRsp_SetTrustBtnTrue");
  setTrustTouchable(!bTrust);
}

void CRecipientBottomBar::setTrustTouchable(bool bTouchable) {
  // A disabled widget takes no touches at all: the deal's bright and touchable trust button is
  // enabled as well, or it would stay dead for the whole game after entering the table.
  Widget* trust = m_pButtonPanel ? m_pButtonPanel->getChildByName("Btn_tuoguan_playing") : nullptr;
  if (!trust) return;
  setBrightEnabled(trust, bTouchable);
  trust->setTouchEnabled(bTouchable);
}

// The message needs two bytes: the first must be 0, the second is the new state. {0, 1} shows
// trusteeship, {1, 1} is ignored and a single byte is dropped. While the results are running
// nothing is taken, so that a late message does not bring the panel back over them.
void CRecipientBottomBar::onTrust(LMFramework::LMEventParam* pParam) {
  auto* msg = dynamic_cast<NLogic::LMEventParamUILocalMsg*>(pParam);
  if (!msg || !msg->getData() || msg->getLength() < 2) return;
  const unsigned char* data = msg->getData();
  if (data[0] != 0 || m_bResultStarted) return;
  showSelfTrustUI(data[1] != 0, -1);
}

// The panel changes at once, before the request is sent and without waiting for an answer. A later
// trust event passes through onTrust and sets the state again from its own byte. Other touch types
// go on to the hover bubble.
void CRecipientBottomBar::onTouchButtonTrust(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    showSelfTrustUI(true, -1);
    SendLocal(LM_EV_UIE_BTN_PRESS_TRUST);
    return;
  }
  hoverBubble(pSender, nType, "Img_Bubble_01");
}

void CRecipientBottomBar::onTouchButtonCancelTrust(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    showSelfTrustUI(false, -1);
    SendLocal(LM_EV_UIE_BTN_PRESS_DONT_TRUST);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    playSound(kHoverSound, -1);
  }
}

// ---- round buttons ------------------------------------------------------------------------------

void CRecipientBottomBar::hoverBubble(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType, const char* szBubble) {
  // Press, move and cancel also arrive here from the button handlers and must not touch the
  // bubble. The sound belongs to entering only.
  if (nType != cocos2d::ui::TOUCH_EVENT_HOVER_IN && nType != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  const bool bIn = nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
  showUnder(m_pButtonPanel, szBubble, bIn);
  if (bIn) playSound(kHoverSound, -1);
}

void CRecipientBottomBar::enableRoundButtons(bool bEnable) {
  for (Widget* button :
       {static_cast<Widget*>(m_pBtnLastRound), static_cast<Widget*>(m_pBtnSort), static_cast<Widget*>(m_pBtnRecord)})
    setBrightEnabled(button, bEnable);
}

void CRecipientBottomBar::onTouchButtonLastRound(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameGiveCards::onTouchButtonLastRound touch LastRound Button");
    // Switched off before the event goes out: if a receiver answers immediately with the event
    // that shows the button again, that answer must have the last word. It also stops a second
    // press in the meantime.
    setBrightEnabled(m_pBtnLastRound, false);
    SendLocal(LM_EV_UIE_DO_PRESSED_LAST_ROUND);
    return;
  }
  hoverBubble(pSender, nType, "Img_Bubble_02");
}

void CRecipientBottomBar::onTouchButtonSort(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    SendLocal(LM_EV_UIE_DO_PRESSED_SORT);
    return;
  }
  hoverBubble(pSender, nType, "Img_Bubble_03");
}

void CRecipientBottomBar::onShowLastRoundButton(int, LMFramework::LMEventParam*) {
  setBrightEnabled(m_pBtnLastRound, true);
}

// Works in both directions: a replay outside the play section switches the buttons off, also when
// they were on before.
void CRecipientBottomBar::onReplay(int, LMFramework::LMEventParam*) {
  enableRoundButtons(round()->m_nCurSOSection == kSectionPlay);
}

// Section 1 keeps the trust button off although there is no trusteeship. The deal turns it on
// again through setTrustTouchable.
void CRecipientBottomBar::onGetInRoom(int, LMFramework::LMEventParam*) {
  showSelfTrustUI(false, 1);
  if (m_pTrustBtn) m_pTrustBtn->setEnabled(false);
  if (m_pMultipleLabel) m_pMultipleLabel->setText("0");
}

void CRecipientBottomBar::onFirstGive(int, LMFramework::LMEventParam*) { enableRoundButtons(true); }

void CRecipientBottomBar::onResultShowFinish(int, LMFramework::LMEventParam*) { m_bResultStarted = false; }

// The counter's state returns to none, so a counter used in this round does not stay usable in the
// next. It takes a new use-item event, or a replay, to reach kCounterInUse again.
void CRecipientBottomBar::onResultSaved(int, LMFramework::LMEventParam*) {
  if (m_pRecordCardPanel) m_pRecordCardPanel->show(false, 0);
  refreshBeans();
  m_nRecordCardState = kCounterNone;
  enableRoundButtons(false);
}

void CRecipientBottomBar::onChatFold(int, LMFramework::LMEventParam*) {
  m_bChatFolded = 1;
  placeRecordCard();
}

void CRecipientBottomBar::onChatUnfold(int, LMFramework::LMEventParam*) {
  m_bChatFolded = 0;
  placeRecordCard();
}

void CRecipientBottomBar::onUpdateHeadFrame(int, LMFramework::LMEventParam*) { setSelfInfo(); }

void CRecipientBottomBar::onMultipleChanged(int, LMFramework::LMEventParam*) {
  LMPlayerData* own = self();
  if (m_pMultipleLabel && own) m_pMultipleLabel->setText(decimal(own->m_n64Multi).c_str());
}

void CRecipientBottomBar::onCallPlayer(int, LMFramework::LMEventParam*) { refreshBeans(); }

void CRecipientBottomBar::onRefreshPlayerBean(int, LMFramework::LMEventParam*) { refreshBeans(); }

// ---- own information -----------------------------------------------------------------------------

void CRecipientBottomBar::refreshBeans() {
  // A negative bean count is shown as 0. The label's old text is read before it is overwritten,
  // because it decides below whether the effect plays.
  LMPlayerData* own = self();
  if (!own) return;
  std::string text;
  LMUIUtils::formatNumberWithUnits(text, std::max<int64_t>(own->m_n64Bean, 0), true);
  auto* label = findAs<cocos2d::ui::LabelBMFont>(m_pBeanPanel, "LabelBMFont_douzi");
  if (!label) return;
  const std::string previous = label->getStringValue();
  label->setText(text.c_str());
  // The effect marks a visible change only. Equal text means that nothing changed, or that the
  // change disappeared in the rounded units; an old text of "0" is treated as a first fill, so
  // going from "0" to any amount stays quiet.
  if (previous == text || previous == "0" || !m_pBeanIcon) return;
  // Created once and kept under the icon (tagged as well, so that the exit finds it).
  m_pBeanEffect = dynamic_cast<CCSpriteCCB*>(m_pBeanIcon->getNodeByTag(kBeanEffectZ));
  if (!m_pBeanEffect) {
    m_pBeanEffect = CCSpriteCCB::createByCcbi(kBeanEffectFile);
    if (!m_pBeanEffect) return;
    m_pBeanEffect->setPosition(cocos2d::CCPoint(0.f, 0.f));
    m_pBeanIcon->addNode(m_pBeanEffect, kBeanEffectZ, kBeanEffectZ);
  }
  m_pBeanEffect->runAnimation("Add_playing", false, false, true);
}

// Fills the head, name, VIP icons and ranked tier anew on each call, so it can be repeated
// whenever the player's data changes. Each part copes with its own missing widget, except that a
// missing tier icon ends the method.
void CRecipientBottomBar::setSelfInfo() {
  LMPlayerData* own = self();
  if (!own) return;
  if (auto* head = findAs<cocos2d::ui::ImageView>(m_pSelfInfoPanel, "Img_head")) {
    const std::string url = own->GetPlayerHeadUrl();
    LM_LOG(NOVA::LOG_INFO, "GAME", "[setSelfInfo]: HeaderInGame strContent=%s", NOVA::LogSecret(url).c_str());
    if (LMPlayerHeaderView* view =
            LMPlayerHeaderView::createWithUrl(head, own->m_uUin, url, "image/playerCircleBg64.png", 0))
      view->updateAndShowHeadFrame(own->GetHeadFrameItemID(), true);
  }
  std::string name = own->GetNickname();
  StringUtil::cutUtf8StringWithSuffix(name, 16, "");
  setText(FindNamedWidget(m_pSelfInfoPanel, "Lab_name"), StringUtil::displayTextOrDash(name));
  LMUIUtils::SetVipIcon(findAs<cocos2d::ui::ImageView>(m_pSelfInfoPanel, "Img_cobalt"),
                        findAs<cocos2d::ui::ImageView>(m_pSelfInfoPanel, "Img_cobalt_nian"), own->m_nPingoVip);
  auto* tier = findAs<cocos2d::ui::ImageView>(m_pSelfInfoPanel, "Img_FightDuanIcon");
  if (!tier) return;
  const LMCompetitiveData* ranked = store()->getCompetitiveData();
  const std::string path = ranked->getFightDuanIconPath(ranked->m_iCurFightDuanID);
  // Without this the image takes the size of its texture, and the sizes set below would be lost.
  tier->ignoreContentAdaptWithSize(false);
  // Having no tier picture is a normal case. The icon is narrowed to 14 as well as hidden, and
  // must be widened to 40 again when a picture returns.
  if (path.empty()) {
    tier->setSize(cocos2d::CCSize(14.f, 40.f));
    tier->setVisible(false);
    return;
  }
  tier->setSize(cocos2d::CCSize(40.f, 40.f));
  tier->loadTexture(path.c_str());
  tier->setVisible(true);
  setText(tier->getChildByName("LabBMF_Index"),
          ranked->getSkillEntryString(ranked->m_iCurFightDuanID, ranked->m_iCurFightStar));
}

// The shop opens first, so a missing statistics interface costs only the count and not the
// purchase. The scene id goes in as the fifth value, after four zeros.
void CRecipientBottomBar::onTouchBean(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  SendLocal(LM_EV_UTE_SHOW_SHOP_BEAN);
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  const auto scene = static_cast<uint32_t>(store()->getInGameUserData()->getSceneID());
  statistic->oWrenClientStatistic_VecVal(kStatisticPayment, kStatisticBeanPlus, {0, 0, 0, 0, scene});
}

// ---- card counter ------------------------------------------------------------------------------

void CRecipientBottomBar::createRecordCard() {
  // Prefers a counter already present under the body and builds one from the file only if there is
  // none, then adds it to its holder. If the body, holder or file is missing, m_pRecordCardPanel
  // is left as it was, so callers still have to check it.
  if (m_pRecordCardRoot) return;
  Widget* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  if (!body) return;
  m_pRecordCardRoot = findAs<cocos2d::ui::Layout>(body, kCounterRoot);
  if (!m_pRecordCardRoot) {
    Widget* holder = FindNamedWidget(body, kCounterBody);
    if (!holder) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Pnl_RecordCard_body not found");
      return;
    }
    m_pRecordCardRoot =
        dynamic_cast<cocos2d::ui::Layout*>(CWidgetCache::getInstance()->createWidgetFromJsonFile(kCounterFile));
    if (!m_pRecordCardRoot) return;
    holder->addChild(m_pRecordCardRoot);
  }
  // The controller binds the counter's panel anew (its close button, hidden).
  delete m_pRecordCardPanel;
  m_pRecordCardPanel = new LMRecordCardUI(m_pRecordCardRoot);
}

// Puts the counter at the right edge of the window, at a scaled height that depends on the chat
// being folded. The point is in window coordinates and is converted into the holder's space,
// because setPosition is relative to the parent. Without a resize manager the scale is 1. The
// unused float is the scheduler's elapsed time.
void CRecipientBottomBar::placeRecordCard(float) {
  Widget* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  Widget* holder = body ? FindNamedWidget(body, kCounterBody) : nullptr;
  Widget* counter = body ? FindNamedWidget(body, kCounterRoot) : nullptr;
  if (!holder || !counter) return;
  CResizeManager* resize = CResizeManager::peekInstance();
  const float scale = resize ? resize->getScale() : 1.f;
  const float y = (m_bChatFolded ? kCounterFoldedY : kCounterOpenY) * scale;
  const float width = cocos2d::CCDirector::sharedDirector()->getWinSize().width;
  counter->setPosition(holder->convertToNodeSpace(cocos2d::CCPoint(width, y)));
}

// Uses the panel without a check: callers must have made sure that m_pRecordCardPanel is not null.
// The counts are refreshed before the panel appears, so old numbers are never seen.
void CRecipientBottomBar::showCounterInUse(bool bRefresh) {
  m_nRecordCardState = kCounterInUse;
  if (bRefresh) m_pRecordCardPanel->refreshCounts();
  m_pRecordCardPanel->show(true, 0);
}

// A press has three outcomes. A counter in use is toggled; an owned one that is not in use only
// brings a dialog saying that it takes effect in the next round; with none, the shop opens.
// Ownership is looked up at each press, so a purchase made since the last press counts.
void CRecipientBottomBar::onTouchButtonRecord(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) {
    hoverBubble(pSender, nType, "Img_Bubble_04");
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBar::onTouchButtonRecord touch LastRound Button, has Record Item=%d",
         m_nRecordCardState);
  if (m_pRecordCardPanel && m_nRecordCardState == kCounterInUse) {
    m_pRecordCardPanel->show(true, LMRecordCardUI::kModeToggle);
    placeRecordCard();
    return;
  }
  if (ownsCounterItem()) m_nRecordCardState = kCounterOwned;
  if (m_nRecordCardState == kCounterNone) {
    openCardCounterShop();
    return;
  }
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && m_pProvider ? dialogs->createTipsDialog(m_pProvider->getBody(5), 1, "image/UI/Tips_1/Tips_2.json")
                             : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientBottomBar::onRecordCardTipsClosed), nullptr);
  // The closing handler recognises its dialog by this id, so the two have to use the same
  // constant.
  dialog->setDialogId(kCounterTipsCode);
  dialog->setTipsTextEx("您已经拥有记牌器，普通场下局生效哦！", "(如果您在比赛房间，是不能使用记牌器的哦！)", true);
  dialog->show();
}

// Ownership is checked again on closing, since the item may have been used up or have expired
// while the dialog was open.
void CRecipientBottomBar::onRecordCardTipsClosed(int nDialogCode, cocos2d::ui::LMDialogBase*) {
  if (nDialogCode == kCounterTipsCode && !ownsCounterItem()) openCardCounterShop();
}

void CRecipientBottomBar::openCardCounterShop() {
  // The event carries only the address of this local request. It is valid until the method
  // returns, so a receiver must copy what it wants to keep.
  RoundQuickBuyParam request;
  request.strTips = store()->getOuterGameData()->getStringByID(kStrQuickBuyTitle);
  request.vecGoodsID.assign(std::begin(kCounterItems), std::end(kCounterItems));
  LMFramework::LMEventParamBase param;
  param.pParam = &request;
  SendLocal(LM_EV_SHOW_ROUND_QUICK_BUY, &param);
}

void CRecipientBottomBar::onGiveRsp(int, LMFramework::LMEventParam*) {
  if (m_pRecordCardPanel) m_pRecordCardPanel->refreshCounts();
}

// The first matching item is enough: the counter is shown once and the loop ends. The return is
// false whether or not one was found, and onEvent passes that on.
bool CRecipientBottomBar::onUseItemList() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientBottomBar::onUseItemList");
  for (const ST_ITEM& item : round()->m_vecInGameUseItemList) {
    if (!isCounterItem(static_cast<uint32_t>(item.iItemID)) || !m_pRecordCardPanel) continue;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMGameGiveCards:onUseItemList,m_pRecordCardPanel:true");
    showCounterInUse(true);
    placeRecordCard();
    break;
  }
  return false;
}

void CRecipientBottomBar::onReplayUseItemList() {
  // Replayed items count only in the play section; before or after it the counter stays as it is.
  // Placement runs in any case, even with an empty list.
  const std::vector<ST_ITEM> items = round()->m_vecReplayItemList[0];
  for (const ST_ITEM& item : items) {
    if (!isCounterItem(static_cast<uint32_t>(item.iItemID)) || !m_pRecordCardPanel ||
        round()->m_nCurSOSection != kSectionPlay)
      continue;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientBottomBar:onReplayUseItemList,m_pRecordCardPanel:true");
    showCounterInUse(true);
  }
  placeRecordCard();
}

void CRecipientBottomBar::onReplayRecordCard() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientBottomBar:onReplayRecordCard,m_pRecordCardPanel:true");
  if (!m_pRecordCardPanel || round()->m_nCurSOSection != kSectionPlay) return;
  showCounterInUse(true);
  placeRecordCard();
}

// ---- window events -----------------------------------------------------------------------------

bool CRecipientBottomBar::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // Both type and id must match. Three branches answer for themselves: used items and the counter
  // replay give false, and the user list gives its handler's result. Everything else, including
  // events not listed here, ends in true.
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_REFRESH_PLAYER_BEAN) {
    refreshBeans();
  } else if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UI_LOCAL_USE_ITEM) {
    return onUseItemList();
  } else if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UI_LOCAL_USE_ITEM_REPLAY) {
    onReplayUseItemList();
  } else if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_UI_LOCAL_RECORD_CARD_REPLAY) {
    onReplayRecordCard();
    return false;
  } else if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_TRUST) {
    onTrust(pParam);
  } else if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_USER_EXIT) {
    onUserExitRsp(pParam);
  } else if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_USER_ENTER) {
    onUserEnterRsp(pParam);
  } else if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_REFRESH_USER_LIST) {
    return onRefreshUserList(pParam);
  } else if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_START) {
    // Set before showSelfTrustUI, which itself sends an event: a trust message that follows from
    // it already meets the mark in onTrust. The mark stays until onResultShowFinish.
    m_bResultStarted = true;
    showSelfTrustUI(false, kSectionResult);
  }
  return true;
}

void CRecipientBottomBar::onUserExitRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBar::onUserExitRsp  m_nResultID :%d ", param->m_nResultID);
  // During the results the multiple stays on display although a player leaves. Otherwise only a
  // successful exit from view chair 0 sets it back to 0.
  if (round()->m_nCurSOSection == kSectionResult || param->m_nResultID != 0) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameInroom::onUserExitRsp  cViewChair :%d ", param->nParam1);
  if (param->nParam1 == 0 && m_pMultipleLabel) m_pMultipleLabel->setText("0");
}

void CRecipientBottomBar::onUserEnterRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBottomBar  m_nResultID :%d ", param->m_nResultID);
  // Only a successful entry at view chair 0, the bar's own seat, matters here. Other players
  // taking their seats change nothing on this bar.
  if (param->m_nResultID != 0 || param->nParam1 != 0) return;
  refreshBeans();
  setSelfInfo();
}

// A missing parameter gives false. A failed result still gives true but leaves the beans as they
// are.
bool CRecipientBottomBar::onRefreshUserList(LMFramework::LMEventParam* pParam) {
  if (!pParam) return false;
  if (pParam->m_nResultID == 0) refreshBeans();
  return true;
}

// ---- the multiple and its breakdown ----------------------------------------------------------------

void CRecipientBottomBar::onTouchMultipleArea(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // The game's multiple type decides which view the pointer brings up: the separate panel when it
  // is not 0, otherwise the breakdown table. The table is filled at each entry, so it needs no
  // updates while hidden.
  const bool bMultiAdd = store()->getInGameUserData()->getMultiType() != 0;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (bMultiAdd) {
      showMultiAddPanel(true);
      return;
    }
    fillMultipleDetail();
    if (m_pMultipleDetailPanel) m_pMultipleDetailPanel->setVisible(true);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (bMultiAdd)
      showMultiAddPanel(false);
    else if (m_pMultipleDetailPanel)
      m_pMultipleDetailPanel->setVisible(false);
  }
}

void CRecipientBottomBar::showMultiAddPanel(bool bShow) {
  if (!m_pMultiAddPanel) {
    m_pMultiAddPanel = CPanelMultiAdd::create();
    if (!m_pMultiAddPanel) return;
    // create() follows the engine's convention of returning an autoreleased object, so without
    // this retain the kept pointer would go stale after the current frame. The panel is made once
    // and released by setProvider or the destructor.
    m_pMultiAddPanel->retain();
  }
  Widget* anchor = FindNamedWidget(m_pBottomRoot, "Panel_requ_beizhu");
  if (bShow)
    m_pMultiAddPanel->showPanelMultiAdd(anchor, cocos2d::CCPoint(-20.f, 20.f));
  else
    m_pMultiAddPanel->hidePanelMultiAdd(anchor);
}

// Rows count from 1 and chairs from 0, so stakeCell(2, 4) is m_pStake[3][2]. Out of range gives
// null, which setText and widthOf both accept.
cocos2d::ui::Label* CRecipientBottomBar::stakeCell(int nViewChair, int nRow) const {
  if (nViewChair < 0 || nViewChair > 2 || nRow < 1 || nRow > 4) return nullptr;
  return m_pStake[nRow - 1][nViewChair];
}

void CRecipientBottomBar::fillMultipleDetail() {
  // Products over six common multiples reach far past 32 bits: they saturate instead of wrapping.
  constexpr int64_t kMax = INT64_MAX;
  // The builtin reports overflow by returning true, and the result is then the limit with the
  // proper sign. For example 2^40 times 2^30 gives INT64_MAX.
  const auto times = [](int64_t a, int64_t b) -> int64_t {
    if (a == 0 || b == 0) return 0;
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return ((a < 0) == (b < 0)) ? kMax : INT64_MIN;
    return out;
  };
  LMRoundData* data = round();
  int64_t product = 1;
  // Counts of 1 or less are shown as "--" but still enter the product. Counts 3, 2, 1, 1, 1, 1
  // show "x3", "x2" and four dashes, and make a product of 6.
  for (int i = 0; i < 6; ++i) {
    const int32_t v = data->m_stMultiDetail[0].astDetail[i].TypeCount;
    product = times(product, v);
    setText(m_pCommonMulti[i], v > 1 ? "x" + decimal(v) : "--");
  }
  LMPlayerData* seats[3];
  // A seat may be empty, so each use below checks for null; an empty seat shows a blank name and a
  // total of 0.
  for (int c = 0; c < 3; ++c) seats[c] = store()->GetPlayerDataByViewChair(static_cast<int8_t>(c));
  int lordChair = -1;
  int64_t lordDouble = 1;
  for (int c = 0; c < 3; ++c) {
    LMPlayerData* seat = seats[c];
    if (m_pLordMark[c]) m_pLordMark[c]->setVisible(seat && seat->m_bLord);
    std::string name = seat ? seat->GetNickname() : std::string();
    StringUtil::cutUtf8StringWithSuffix(name, 12, "");
    setText(m_pSeatName[c], name);
    setText(stakeCell(c, 1), "x" + decimal(product));
    if (seat && seat->m_bLord) {
      lordChair = c;
      lordDouble = seat->m_eMulti;
    }
  }
  // Row 2 shows the lord's own multiple in all three columns, hence the separate loop: the lord
  // may sit in the last chair and is known only after the first one. Before there is a lord, a
  // seat with a total of 0 shows "0" instead of the default 1.
  for (int c = 0; c < 3; ++c) {
    const int64_t total = seats[c] ? seats[c]->m_n64Multi : 0;
    setText(stakeCell(c, 2), lordChair < 0 && total == 0 ? "0" : decimal(lordDouble));
    setText(stakeCell(c, 4), decimal(total));
  }
  std::vector<int64_t> own;
  // A farmer's own multiple is not read from the data but worked out from the total. With a
  // product of 6 and a lord's multiple of 2, the divisor is 12: totals of 24 and 12 give "x2" and
  // "x1".
  for (int c = 0; c < 3; ++c) {
    if (lordChair >= 0 && data->GetViewChairOfLord() == c) continue;
    // Zeros become 1 for the division only. Row 1 has already been written, so it keeps showing
    // "x0".
    if (product == 0) product = 1;
    const int64_t common = product;
    const int64_t dbl = lordDouble == 0 ? 1 : lordDouble;
    const int64_t total = seats[c] ? seats[c]->m_n64Multi : 0;
    const int64_t divisor = times(common, dbl);
    const int64_t value = divisor == 0 ? 0 : total / divisor;
    own.push_back(value);
    setText(stakeCell(c, 3), "x" + decimal(value));
  }
  // The lord plays against both farmers, so his cell joins their two values, "x(2+1)" for the
  // totals above. They appear in the order of the chairs.
  if (lordChair >= 0) {
    const std::string a = own.size() > 0 ? decimal(own[0]) : std::string();
    const std::string b = own.size() > 1 ? decimal(own[1]) : std::string();
    setText(stakeCell(lordChair, 3), "x(" + a + "+" + b + ")");
  }
  // Has to come last, because it measures the labels whose texts have just been set.
  resizeMultipleDetail();
}

void CRecipientBottomBar::resizeMultipleDetail() {
  // Rows 1 and 4 hold the long numbers and grow to their widest cell, but never below 62. With 62
  // and 62 the sum is 392, so the minimum of 400 applies; with 100 and 120 the background becomes
  // 488 and the panel around it 508.
  float col1 = 62.f, col4 = 62.f;
  for (int c = 0; c < 3; ++c) {
    col1 = std::max(col1, widthOf(stakeCell(c, 1)));
    col4 = std::max(col4, widthOf(stakeCell(c, 4)));
  }
  Widget* row1 = FindNamedWidget(m_pMultipleDetailPanel, "Pnl_beishuNum_01");
  Widget* row4 = FindNamedWidget(m_pMultipleDetailPanel, "Pnl_beishuNum_04");
  if (row1) row1->setSize(cocos2d::CCSize(col1, row1->getSize().height));
  if (row4) row4->setSize(cocos2d::CCSize(col4, row4->getSize().height));
  const float total = std::max(400.f, 232.f + col1 + col4 + 36.f);
  if (m_pMultipleDetailBg) m_pMultipleDetailBg->setSize(cocos2d::CCSize(total, m_pMultipleDetailBg->getSize().height));
  if (m_pMultipleDetailPanel) {
    m_pMultipleDetailPanel->setSize(cocos2d::CCSize(total + 20.f, m_pMultipleDetailPanel->getSize().height));
    m_pMultipleDetailPanel->requestDoLayout();
  }
}

}  // namespace NDisplay
