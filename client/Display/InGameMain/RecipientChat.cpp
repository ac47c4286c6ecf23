/*
 * Runs the chat corner of the game table: it finds the chat widgets in the bottom bar of the
 * scene's play mode, fills the phrase and emoji pickers, passes on what the player picks and
 * appends rich text lines to a history list. A pick goes from the list or grid event to sendPick,
 * which either echoes it as a local chat event or sends it to the game logic. Chat events come
 * back through onChatMsgNotify, and player lines, system notices and results all end in
 * addHistoryLine. Sending depends on m_bLocalChat, which follows the table's chat channel, and on
 * m_bCoolDown. The widgets must be found before the welcome line is written, because
 * addHistoryLine drops a line when its list or template is missing.
 */
#include "Display/InGameMain/RecipientChat.h"

#include <cstring>
#include <limits>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableChatConfig.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamPlayerBean.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// Chat types for sendPick. In local mode they become shChatType of the echoed event, so they must
// agree with what TableChatConfig::dispatchChat reads there.
constexpr int kChatPhrase = 3;
constexpr int kChatEmoji = 7;
// Bits of m_dwTalkSwitch, read in setChatChannelOpen: a set bit leaves the matching picker button
// usable.
constexpr uint32_t kTalkEmoji = 0x40;
constexpr uint32_t kTalkPhrase = 0x04;
constexpr int kStatChat = 24700;        // LM_WREN_CHAT_AND_PERSION_INFO
constexpr int kStatChatPhrase = 24703;  // LM_WREN_CHAT_AND_PERSION_INFO_CHAT_VOICE
constexpr int kStatChatEmoji = 24704;   // LM_WREN_CHAT_AND_PERSION_INFO_CHAT_EMOJ

constexpr const char* kRoomTag = "[房间]";
constexpr const char* kResultHead = "本局结束，结果统计：";
constexpr const char* kEmojiSheet = "image/Icon/Emoji/emoj_static00.plist";
constexpr const char* kListThumb = "image/Icon/Utility/emoji_scrollbar_1.png";
constexpr const char* kListChannel = "image/Icon/Utility/emoji_scrollbar_2.png";
constexpr const char* kHistoryThumb = "image/Icon/Utility/chat_scrollbar_1.png";
constexpr const char* kHistoryChannel = "image/Icon/Utility/chat_scrollbar_2.png";
constexpr const char* kGreyLine = "Img_xian_playing_hui";
constexpr const char* kLine = "Img_xian_playing";
constexpr const char* kContent = "Panel_liaotianneirong_playing";
constexpr const char* kFoldButton = "CBtn_fold";

// A widget absent from the layout is logged by name and skipped, so callers may pass the result of
// a lookup without testing it.
void showChatWidget(Widget* pWidget, bool bShow, const char* szName) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

// The cast gives null both when the name is not found and when the widget is of another class, so
// the log entry can mean either. Callers test the member before using it.
template <class T>
T* member(Widget* pParent, const char* szName, const char* szMember) {
  T* widget = dynamic_cast<T*>(FindNamedWidget(pParent, szName));
  if (!widget) LogNullMember(szMember);
  return widget;
}

// The scene's play mode; false when the scene is not known.
const LMOneSceneData* currentScene() {
  // The pointer is null for an unknown scene, so initWidgets and showRoomWelcome test it before
  // reading the mode or the name.
  return store()->getOuterGameData()->getSceneDataBySceneID(TableChatConfig::currentSceneID());
}

bool oneOf(int mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

// The bottom bar of the scene's mode, tested in the order bankrupt, normal, challenge, ranked.
const char* bottomBarOf(int mode) {
  if (mode == 28) return "Panel_BottomBar_Bankrupt";
  if (oneOf(mode, {0, 1, 21, 26})) return "Panel_BottomBar_Normal";
  if (oneOf(mode, {2, 3, 6, 7, 22, 23, 29, 30})) return "Panel_BottomBar_Challenge";
  if (oneOf(mode, {4, 5, 24, 27})) return "Panel_BottomBar_Competitive";
  // A mode in none of the lists, such as 8 or 25, has no bar. initWidgets then looks none up and
  // leaves the picker layout name empty.
  return nullptr;
}

// The layout file a bottom bar is loaded from, as the UI action manager names its timelines.
std::string barLayoutOf(const char* szBar) {
  static const char* const kBars[][2] = {{"Panel_BottomBar_Bankrupt", "InGame_BottomBar_Bankrupt.json"},
                                         {"Panel_BottomBar_Normal", "InGame_BottomBar_Normal.json"},
                                         {"Panel_BottomBar_Challenge", "InGame_BottomBar_Challenge.json"},
                                         {"Panel_BottomBar_Competitive", "InGame_BottomBar_Competitive.json"}};
  // Names are compared by content, since equal literals need not share an address. The null test
  // must come before strcmp; a null or unlisted name matches no row and falls through to the empty
  // result.
  for (const auto& bar : kBars)
    if (szBar && std::strcmp(szBar, bar[0]) == 0) return bar[1];
  return std::string();
}

// The report is dropped when no logic behavior can be fetched, so a tap works the same with or
// without statistics.
void statistic(int nAction, int nValue) {
  NLogic::IClientStatisticInts* behavior = nullptr;
  if (fetchLogicBehavior(&behavior)) behavior->oWrenClientStatistic_int_int(kStatChat, nAction, nValue, 0);
}

// Only the plus has to be added, as the minus comes with the number: 50 gives "+50", 0 gives "0"
// and -50 gives "-50".
std::string signedText(int64_t value) { return (value > 0 ? "+" : "") + StringUtil::int64ToString(value); }

// A text of the string table with its values, cut on a character boundary to the buffer.
std::string configuredText(int nStringID, std::initializer_list<FormatArg> args, size_t nBuffer) {
  // nBuffer counts a terminator, so the limit handed to the cut is one less: a buffer of 256
  // allows 255 bytes. The cut comes after formatting, so inserted names and amounts count towards
  // the limit.
  std::string text = StringUtil::formatText(store()->getOuterGameData()->getStringByID(nStringID), args);
  StringUtil::cutUtf8StringWithSuffix(text, static_cast<int>(nBuffer) - 1, "");
  return text;
}

// One trailing carriage return is taken off, since the amount is set into the middle of a
// sentence. The empty test comes first because back() on an empty string is undefined.
std::string amountText(uint32_t amount) {
  std::string out;
  LMUIUtils::formatNumberWithUnits(out, amount, true);
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return out;
}

}  // namespace

// The grid is released here only when onExit has not done it already: onExit sets the pointer to
// null, so the reference taken in initWidgets is given back once.
CRecipientChat::~CRecipientChat() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pEmojiGrid) m_pEmojiGrid->release();
}

// The text is escaped, so a player who types "<br/>" gets those characters shown instead of a line
// break. The colours go into the markup as they are and should stay constants from the code, never
// text from outside.
std::string CRecipientChat::piece(const std::string& strText, const char* szColour, const char* szOutline) {
  return std::string("<font color=\"") + szColour + "\" size = \"14\" outline = \"0\" outlinecolor = \"" + szOutline +
         "\">" + cocos2d::ui::richTextEscape(strText) + "</font>";
}

std::string CRecipientChat::systemLine(const std::string& strText) { return piece(strText, "#54e1ff", "#5d1a0d"); }

// Only these three events come by subscription. The opening and closing of the chat channel, bean
// changes and the match introduction are picked out by type and ID in onEvent.
void CRecipientChat::registerEvents() {
  subscribeEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, this, &CRecipientChat::onChatMsgNotify);
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientChat::onResultSaved);
  subscribeEvent(LM_EV_LGE_AVATAR_CHANGE, this, &CRecipientChat::onAvatarChange);
}

// initWidgets has to run before showRoomWelcome, which empties the history list and writes to it.
// The welcome also switches to local chat, so both picker buttons can be enabled here before the
// table's channel has opened.
void CRecipientChat::onEnter() {
  CRecipient::onEnter();
  initWidgets();
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
  showRoomWelcome();
  showLines(false);
  setButtonEnabled(m_pEmojiBtn, true);
  setButtonEnabled(m_pVoiceBtn, true);
}

void CRecipientChat::onExit() {
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  scheduler()->unscheduleAllForTarget(this);
  // The timer that would clear this flag has just been removed, so it is cleared by hand. Left
  // set, it would make every pick after the next entry count as too fast once the channel is open.
  m_bCoolDown = false;
  if (m_pHistoryList) m_pHistoryList->removeAllItems();
  // The grid is unhooked from this object before it leaves its parent, then the reference taken in
  // initWidgets is released. The null pointer matters twice: initWidgets builds a new grid on the
  // next entry, and the destructor does not release again.
  if (m_pEmojiGrid) {
    m_pEmojiGrid->removeAllItems();
    m_pEmojiGrid->addEventListenerGridView(nullptr, nullptr);
    m_pEmojiGrid->onExit();
    m_pEmojiGrid->removeFromParentAndCleanup(true);
    m_pEmojiGrid->release();
    m_pEmojiGrid = nullptr;
  }
  // The phrase list comes from the layout and was never retained here, so it is only emptied and
  // unhooked.
  if (m_pVoiceList) {
    m_pVoiceList->removeAllItems();
    m_pVoiceList->addEventListenerListView(nullptr, nullptr);
  }
  CRecipient::onExit();
}

void CRecipientChat::bindButton(Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector) {
  tablewidgets::BindTouch(this, pWidget, selector);
}

// The search narrows step by step, from the provider's root to Panel_body_1, the mode's bottom bar
// and Panel_talk. Everything after that is looked up below Panel_talk, which keeps widgets of the
// same name in another bar out of reach.
void CRecipientChat::initWidgets() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* body = FindNamedWidget(root, "Panel_body_1");
  const LMOneSceneData* scene = currentScene();
  const char* barName = scene ? bottomBarOf(scene->nPlayMode) : nullptr;
  Widget* bar = barName ? FindNamedWidget(body, barName) : nullptr;
  m_pPanelTalk = FindNamedWidget(bar, "Panel_talk");
  // Kept for openVoicePanel, which needs the layout's file name to play the picker's animation. It
  // must belong to the bar just found, or the animation would be sought in another layout.
  m_strPickerLayout = bar ? barLayoutOf(barName) : std::string();
  // Without this panel nothing below is looked up or bound. onEnter still goes on to the welcome
  // and the buttons, which is why those methods test their widgets for null.
  if (!m_pPanelTalk) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  Widget* talk = m_pPanelTalk;
  m_pPanelChat = member<Widget>(talk, "Panel_chat_playing", "m_pPanelChat");
  m_pPanelVoice = member<Widget>(talk, "Panel_quickchat_playing", "m_pPanelVoice");
  m_pPanelEmoji = member<Widget>(talk, "Panel_biaoqing_playing", "m_pPanelEmoji");
  m_pVoiceList = member<cocos2d::ui::CustomListView>(talk, "ListView_kuaijieyu_playing", "m_pVoiceList");
  m_pVoiceItemTemplate = member<Widget>(talk, "Panel_kuaijieyu_playing", "m_pVoiceItemTemplate");
  m_pEmojiScrollTemplate =
      member<cocos2d::ui::ScrollView>(talk, "ScrollView_biaoqing_playing", "m_pEmojiScrollTemplate");
  m_pEmojiItemTemplate = member<Widget>(talk, "Panel_dangebiaoqing_playing", "m_pEmojiItemTemplate");
  m_pHistoryList = member<cocos2d::ui::CustomListView>(talk, "ListView_chat", "m_pHistoryList");
  m_pPanelHistoryTemplate = member<Widget>(talk, "Panel_fangjian_playing", "m_pPanelHistoryTemplate");
  m_pSendMsgBtn = member<Widget>(talk, "Btn_shuru_playing", "m_pSendMsgBtn");
  m_pEmojiBtn = member<Widget>(talk, "Btn_biaoqing_playing", "m_pEmojiBtn");
  m_pVoiceBtn = member<Widget>(talk, "Btn_kuaijieyu_playing", "m_pVoiceBtn");
  m_pForbiddenLabel = member<Widget>(talk, "Label_jinzhishuru_playing", "m_pForbiddenLabel");

  if (m_pVoiceList) {
    m_pVoiceList->setThumbAndChannelSprite(cocos2d::CCSprite::create(kListThumb),
                                           cocos2d::CCSprite::create(kListChannel));
    m_pVoiceList->addEventListenerListView(this, listvieweventselector(CRecipientChat::onVoiceListEvent));
  }
  if (m_pHistoryList) {
    m_pHistoryList->setZOrder(1);
    m_pHistoryList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
    m_pHistoryList->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
    m_pHistoryList->setThumbAndChannelSprite(cocos2d::CCSprite::create(kHistoryThumb),
                                             cocos2d::CCSprite::create(kHistoryChannel));
    m_pHistoryList->setEnableAutoItemVisible(true);
    m_pHistoryList->removeAllItems();
  }
  // The template is only a source of clones and stays hidden; addHistoryLine makes each clone
  // visible itself.
  if (m_pPanelHistoryTemplate) m_pPanelHistoryTemplate->setVisible(false);

  bindButton(m_pVoiceBtn, toucheventselector(CRecipientChat::onVoiceButton));
  bindButton(m_pEmojiBtn, toucheventselector(CRecipientChat::onEmojiButton));
  bindButton(m_pSendMsgBtn, toucheventselector(CRecipientChat::onSendButton));
  // The widget names run opposite to the handlers. CBtn_UnFold is tapped while the chat is open
  // and folds it, and CBtn_fold is the button left on screen to open it again.
  bindButton(FindNamedWidget(talk, "CBtn_UnFold"), toucheventselector(CRecipientChat::onFold));
  bindButton(FindNamedWidget(talk, kFoldButton), toucheventselector(CRecipientChat::onUnfold));

  // The layout holds only a plain scroll view, so a grid is built with its position, anchor and
  // size, put under the same parent and shown in its place. The null test keeps a repeated call
  // from building a second grid over the first.
  if (m_pEmojiScrollTemplate && !m_pEmojiGrid) {
    m_pEmojiGrid = cocos2d::ui::CustomGridView::create();
    // By cocos2d convention create() hands out an autoreleased object. This reference keeps the
    // grid alive even if the template has no parent to add it to, and onExit or the destructor
    // gives it back.
    m_pEmojiGrid->retain();
    m_pEmojiGrid->copySpecialPropertiesFromScrollView(m_pEmojiScrollTemplate);
    m_pEmojiGrid->setPosition(m_pEmojiScrollTemplate->getPosition());
    m_pEmojiGrid->setAnchorPoint(m_pEmojiScrollTemplate->getAnchorPoint());
    m_pEmojiGrid->setSize(m_pEmojiScrollTemplate->getSize());
    m_pEmojiGrid->setZOrder(m_pEmojiScrollTemplate->getZOrder());
    if (cocos2d::CCNode* parent = m_pEmojiScrollTemplate->getParent()) parent->addChild(m_pEmojiGrid, 1);
    m_pEmojiGrid->setItemsMargin(0, 0);
    m_pEmojiScrollTemplate->setVisible(false);
    m_pEmojiGrid->addEventListenerGridView(this, gridvieweventselector(CRecipientChat::onEmojiGridEvent));
    m_pEmojiGrid->setThumbAndChannelSprite(cocos2d::CCSprite::create(kListThumb),
                                           cocos2d::CCSprite::create(kListChannel));
  }
  showChatWidget(m_pPanelChat, true, "Panel_chat_playing");
  fillVoiceList();
  fillEmojiGrid();
  // Chat starts open, the same state onUnfold leaves behind, but no event is sent for it.
  showChatWidget(FindNamedWidget(talk, kContent), true, kContent);
  showChatWidget(FindNamedWidget(talk, kFoldButton), false, kFoldButton);
}

// The phrases depend on the avatar at view chair 0 and on the scene, so the list is rebuilt on
// entry and after an avatar change. Removing the old rows first keeps the second call from
// doubling the list.
void CRecipientChat::fillVoiceList() {
  if (!m_pVoiceList || !m_pVoiceItemTemplate) return;
  m_pVoiceList->removeAllItems();
  m_pVoiceList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  m_pVoiceList->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
  std::vector<LMChatVoiceEntry> phrases;
  LMAvatarSound::getInstance()->getChatVoiceList(store()->GetPlayerDataByViewChair(0)->GetAvatarID(), phrases);
  const int sceneID = TableChatConfig::currentSceneID();
  for (const LMChatVoiceEntry& phrase : phrases) {
    if (!TableChatConfig::isChatAllowedInScene(phrase.strSceneList, sceneID)) continue;
    Widget* item = m_pVoiceItemTemplate->clone();
    if (!item) continue;
    item->setVisible(true);
    // The tag carries the phrase ID to onVoiceListEvent. The row index would not do, because
    // phrases barred from the scene are skipped: of phrases 5, 6 and 7 with 6 barred, row 1 holds
    // phrase 7.
    item->setTag(phrase.nPhraseID);
    auto* text = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "Label_kuaijieyu_playing"));
    auto* lit = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "Label_kuaijieyuliang_playing"));
    // Both labels get the same words, so a highlighted row reads like a plain one. If either is
    // missing, neither is changed and the row is still added.
    if (text && lit) {
      text->setText(phrase.strText);
      lit->setText(phrase.strText);
    }
    m_pVoiceList->pushBackCustomItem(item);
  }
  m_pVoiceItemTemplate->setVisible(false);
}

void CRecipientChat::fillEmojiGrid() {
  if (!m_pEmojiGrid) return;
  m_pEmojiGrid->removeAllItems();
  m_pEmojiGrid->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  m_pEmojiGrid->setNumOfItemsInARow(kEmojisPerRow);
  if (!m_pEmojiItemTemplate) return;
  // The sheet's frames must be in the cache before the loop, since loadTexture with
  // UI_TEX_TYPE_PLIST finds its picture by frame name and not as a file.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kEmojiSheet);
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  std::vector<const char*> records;
  if (configs) configs->GetRecordsOfTable(TableChatConfig::kEmojiTable, records);
  // Each record is a raw table row with the emoji ID as a 32-bit value at byte offset 4. It is
  // copied out with memcpy because a row pointer need not be aligned for an int32_t. A change to
  // the table's layout has to be followed here.
  for (const char* bytes : records) {
    int32_t id = 0;
    std::memcpy(&id, bytes + 4, sizeof id);
    std::string name;
    // An ID without a name gets no cell, so grid positions and IDs can drift apart.
    // onEmojiGridEvent therefore reads the ID from the tag.
    if (!TableChatConfig::emojiName(id, &name)) continue;
    Widget* item = m_pEmojiItemTemplate->clone();
    if (!item) continue;
    item->setVisible(true);
    item->setTag(id);
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(item, "Img_biaoqing_playing"))) {
      // A name that is no plain file name is never made into a path.
      if (TableChatConfig::isPlainName(name))
        image->loadTexture(("image/Icon/Emoji/emoj_" + name + ".png").c_str(), cocos2d::ui::UI_TEX_TYPE_PLIST);
      image->setScale(1.0f);
    }
    m_pEmojiGrid->pushBackCustomItem(item);
  }
  m_pEmojiItemTemplate->setVisible(false);
}

void CRecipientChat::setButtonEnabled(Widget* pButton, bool bEnabled) {
  if (!pButton) return;
  pButton->setBright(bEnabled);
  pButton->setTouchEnabled(bEnabled);
}

// Exactly one of the two line images is shown. setChatChannelOpen picks the grey one when the
// table has turned off phrases, emojis or both.
void CRecipientChat::showLines(bool bGrey) {
  showChatWidget(FindNamedWidget(m_pPanelTalk, kGreyLine), bGrey, kGreyLine);
  showChatWidget(FindNamedWidget(m_pPanelTalk, kLine), !bGrey, kLine);
}

void CRecipientChat::openVoicePanel() {
  showChatWidget(m_pPanelVoice, true, "Panel_quickchat_playing");
  // The animation plays only while the provider is the running scene, which it is not during a
  // cocos2d scene transition. The panel is already visible by then, so only the animation is lost.
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  if (scene && scene == cocos2d::CCDirector::sharedDirector()->getRunningScene())
    scene->playUIAction(m_strPickerLayout, "Panel_quickchat_playing");
  m_bVoicePanelShown = true;
  // At most one picker stays open: each open method closes the other. The close methods never open
  // anything, so the two cannot call each other in a circle.
  if (m_bEmojiPanelShown) closeEmojiPanel();
}

void CRecipientChat::openEmojiPanel() {
  showChatWidget(m_pPanelEmoji, true, "Panel_biaoqing_playing");
  m_bEmojiPanelShown = true;
  if (m_bVoicePanelShown) closeVoicePanel();
}

// The flag is cleared even when the panel widget is missing, so the button's next tap opens
// instead of trying to close again.
void CRecipientChat::closeVoicePanel() {
  if (m_pPanelVoice) m_pPanelVoice->setVisible(false);
  m_bVoicePanelShown = false;
}

void CRecipientChat::closeEmojiPanel() {
  if (m_pPanelEmoji) m_pPanelEmoji->setVisible(false);
  m_bEmojiPanelShown = false;
}

void CRecipientChat::onVoiceButton(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // Only the end of a touch counts, so one tap toggles once. In an anonymous match the tap is
  // ignored, and the picker cannot be opened by its button.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || LMMatchDataManager::getInstance()->getIsAnonymousMatch()) return;
  if (m_bVoicePanelShown)
    closeVoicePanel();
  else
    openVoicePanel();
}

void CRecipientChat::onEmojiButton(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || LMMatchDataManager::getInstance()->getIsAnonymousMatch()) return;
  if (m_bEmojiPanelShown)
    closeEmojiPanel();
  else
    openEmojiPanel();
}

void CRecipientChat::onSendButton(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  closeVoicePanel();
  closeEmojiPanel();
}

// Hides the chat body and shows CBtn_fold as the way back, then announces the change. The event
// carries no parameter, so listeners must not read one.
void CRecipientChat::onFold(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showChatWidget(FindNamedWidget(m_pPanelTalk, kContent), false, kContent);
  showChatWidget(FindNamedWidget(m_pPanelTalk, kFoldButton), true, kFoldButton);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CHAT_FOLD, nullptr);
}

void CRecipientChat::onUnfold(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showChatWidget(FindNamedWidget(m_pPanelTalk, kContent), true, kContent);
  showChatWidget(FindNamedWidget(m_pPanelTalk, kFoldButton), false, kFoldButton);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_CHAT_UNFOLD, nullptr);
}

void CRecipientChat::onVoiceListEvent(cocos2d::CCObject*, cocos2d::ui::ListViewEventType nType) {
  if (!m_pVoiceList) return;
  const int selected = m_pVoiceList->getCurSelectedIndex();
  if (nType == cocos2d::ui::LISTVIEW_ONSELECTEDITEM_END) {
    // The index is tested before the cast, because -1 as an unsigned value would become
    // 4294967295.
    Widget* item = selected >= 0 ? m_pVoiceList->getItem(static_cast<unsigned>(selected)) : nullptr;
    if (!item) return;
    const int phrase = item->getTag();
    sendVoice(phrase);
    // Counts every pick, including one that sendPick only echoes or refuses during the cool-down,
    // since sendVoice reports nothing back.
    statistic(kStatChatPhrase, phrase);
    closeVoicePanel();
    return;
  }
  // The pointer's highlight (kind 4 of the list's item events).
  if (nType != cocos2d::ui::LISTVIEW_ONSELECTEDITEM_HOVER || !m_pVoiceList->getItems()) return;
  const int count = static_cast<int>(m_pVoiceList->getItems()->count());
  // All rows are set on each hover, not just the new one, so the former highlight disappears. With
  // a selected index of -1 every row goes back to its plain look.
  for (int i = 0; i < count; ++i) {
    Widget* item = m_pVoiceList->getItem(static_cast<unsigned>(i));
    if (Widget* lit = FindNamedWidget(item, "Panel_display02")) lit->setVisible(i == selected);
    if (Widget* plain = FindNamedWidget(item, "Panel_display01")) plain->setVisible(i != selected);
  }
}

void CRecipientChat::onEmojiGridEvent(cocos2d::CCObject*, int nType) {
  if (!m_pEmojiGrid) return;
  const int selected = m_pEmojiGrid->getCurSelectedIndex();
  if (nType == cocos2d::ui::CustomGridView_ONSELECTEDITEM_END) {
    Widget* item = m_pEmojiGrid->getItem(selected);
    if (!item) return;
    const int emoji = item->getTag();
    sendEmoji(emoji);
    statistic(kStatChatEmoji, emoji);
    closeEmojiPanel();
    return;
  }
  // Kind 4 moves the selection mark: the cell at the selected index shows it and all others hide
  // it.
  if (nType != 4 || !m_pEmojiGrid->getItems()) return;
  const int count = static_cast<int>(m_pEmojiGrid->getItems()->count());
  for (int i = 0; i < count; ++i)
    if (Widget* mark = FindNamedWidget(m_pEmojiGrid->getItem(i), "Img_xuanzhongBQ_playing"))
      mark->setVisible(i == selected);
}

// Closes an open picker when a touch lands outside it. The picker's own button is left out because
// it toggles by itself: if the picker were closed here, the end of the same tap would find it
// closed and open it again.
void CRecipientChat::onPenetration(cocos2d::CCTouch* pTouch) {
  if (!pTouch) return;
  const cocos2d::CCPoint at = pTouch->getLocation();
  // A hidden widget never counts as hit, even if the point lies within its bounds.
  auto inside = [&](Widget* pWidget) { return pWidget && pWidget->isVisible() && pWidget->hitTest(at); };
  if (m_bEmojiPanelShown && !inside(m_pPanelEmoji) && !inside(m_pEmojiBtn)) closeEmojiPanel();
  if (m_bVoicePanelShown && !inside(m_pPanelVoice) && !inside(m_pVoiceBtn)) closeVoicePanel();
}

// Builds the same event a chat message from the server arrives with, naming the player at view
// chair 0 as speaker, so the pick takes the usual path through onChatMsgNotify. Type and ID are
// narrowed to 16 bits, so IDs have to stay within 32767; 40000 would arrive as -25536.
void CRecipientChat::echoLocally(int nType, int nID) {
  NLogic::LMEventParamUIChatMsgParamRsp param;
  param.iSpeakerPlayerID = store()->GetPlayerDataByViewChair(0)->m_iPlayerID;
  param.shChatType = static_cast<int16_t>(nType);
  param.shChatID = static_cast<int16_t>(nID);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, &param);
}

void CRecipientChat::startCoolDown() {
  m_bCoolDown = true;
  // An older timer is removed first, so the new wait runs its full length from this pick.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChat::onCoolDownEnd), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientChat::onCoolDownEnd), this, kCoolDownSeconds, 1, 0.f,
                                false);
}

// The timer was scheduled with a repeat count of 1, which in cocos2d means a second call after the
// first. Unscheduling here makes the first call the only one; a late second call could otherwise
// cut short the wait of a newer pick.
void CRecipientChat::onCoolDownEnd(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChat::onCoolDownEnd), this);
  m_bCoolDown = false;
}

void CRecipientChat::sendEmoji(int nEmojiID) { sendPick(kChatEmoji, LM_EV_UIE_BTN_PRESS_EMOJI_MSG, nEmojiID); }

void CRecipientChat::sendVoice(int nPhraseID) { sendPick(kChatPhrase, LM_EV_UIE_BTN_PRESS_VOICE_MSG, nPhraseID); }

// The order of the tests matters. Local chat comes first and returns, so echoed picks neither
// start nor feel the cool-down, which applies only to requests that go to the game logic.
void CRecipientChat::sendPick(int nChatType, int nEventID, int nID) {
  if (m_bLocalChat) {
    echoLocally(nChatType, nID);
    return;
  }
  // A pick during the wait is dropped, not queued, and does not lengthen the wait. The player only
  // gets a system line.
  if (m_bCoolDown) {
    addHistoryLine(systemLine(kTooFastText));
    return;
  }
  startCoolDown();
  // Nothing is written to the history for a request that is sent. The player's own line appears
  // when a chat event for it comes back.
  LMFramework::LMEventParamBase param;
  param.nParam1 = nID;
  // The chat unit takes the request among the logic's window events.
  sendGlobalEvent(LM_EV_TP_UI_EVENT, nEventID, &param, LM_ID_GAME_LOGIC);
}

// A closed channel means local chat: both buttons work and picks are echoed on this client only.
// An open channel sends picks out and lets the table's talk switch decide which buttons work. The
// normal line is restored first, so a grey one from an earlier table does not linger.
void CRecipientChat::setChatChannelOpen(bool bOpen) {
  m_bLocalChat = !bOpen;
  showLines(false);
  if (!bOpen) {
    setButtonEnabled(m_pEmojiBtn, true);
    setButtonEnabled(m_pVoiceBtn, true);
    closeVoicePanel();
    closeEmojiPanel();
    return;
  }
  const uint32_t talk = store()->getInGameUserData()->m_dwTalkSwitch;
  setButtonEnabled(m_pEmojiBtn, (talk & kTalkEmoji) != 0);
  setButtonEnabled(m_pVoiceBtn, (talk & kTalkPhrase) != 0);
  // With switch 0x44 both buttons work and the normal line stays. With 0x40 only emojis work, the
  // phrase button is dimmed and the grey line shows.
  if ((talk & kTalkEmoji) == 0 || (talk & kTalkPhrase) == 0) showLines(true);
}

// The two channel events return false and the bean and introduction events return true; none of
// the four reaches the base class. Everything else does, including the events subscribed in
// registerEvents.
bool CRecipientChat::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_CHAT_MSG && nEventID == LM_EV_CHAT_UI_SVR_ENTER_TABLE) {
    setChatChannelOpen(true);
    return false;
  }
  if (nType == LM_EV_TP_CHAT_MSG && nEventID == LM_EV_CHAT_UI_SVR_EXIT_TABLE) {
    setChatChannelOpen(false);
    return false;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_REFRESH_PLAYER_BEAN) {
    onChangeBeanNotify(pParam);
    return true;
  }
  if (nType == LM_EV_TP_OTHER_MSG && nEventID == LM_EV_LGE_MATCH_INTRODUCTION) {
    onMatchIntroduction(pParam);
    return true;
  }
  return CRecipient::onEvent(nType, nEventID, pParam);
}

// An empty chair, or one whose m_uUin is 0, gives an empty name, which callers take as the sign to
// leave the name out of the line.
std::string CRecipientChat::speakerName(int8_t cViewChair) const {
  LMPlayerData* player = store()->GetPlayerDataByViewChair(cViewChair);
  if (!player || player->m_uUin == 0) return std::string();
  return StringUtil::displayTextOrDash(player->GetNickname()) + ":";
}

// Each part is escaped and coloured on its own, so nothing in a name can change the look of the
// text after it. A message "hi" from Player1 reads "[房间]Player1:hi".
void CRecipientChat::writePlayerLine(int8_t cViewChair, const std::string& strText) {
  std::string markup = piece(kRoomTag, "#b3ff68", "#16401e");
  const std::string name = speakerName(cViewChair);
  if (!name.empty()) markup += piece(name, "#ff9454", "#1c2d42");
  addHistoryLine(markup + piece(strText, "#ffffff", "#1b2e44"));
}

int CRecipientChat::onChatMsgNotify(int, LMFramework::LMEventParam* pParam) {
  // The dispatcher is handed this object, whose onTextChat, InsertUserChatMsgByID and
  // InsertUserEmojiMsgByID turn a message into a history line.
  TableChatConfig::dispatchChat(pParam, this);
  return 0;
}

void CRecipientChat::onTextChat(int8_t cViewChair, const std::string& strText) { writePlayerLine(cViewChair, strText); }

// phraseSpeaker yields both the speaker and the phrase text, and without a speaker no line is
// written. The player ID is turned into a view chair because writePlayerLine looks names up by
// chair.
void CRecipientChat::InsertUserChatMsgByID(int32_t nPlayerID, int nPhraseID) {
  std::string text;
  LMPlayerData* speaker =
      TableChatConfig::phraseSpeaker("NDisplay::CRecipientChat::InsertUserChatMsgByID", nPlayerID, nPhraseID, &text);
  if (!speaker) return;
  writePlayerLine(speaker->m_cViewChair, text);
}

void CRecipientChat::InsertUserEmojiMsgByID(int32_t nPlayerID, int nEmojiID) {
  LMPlayerData* speaker = store()->GetPlayerDataByID(nPlayerID);
  if (!speaker || speaker->m_uUin == 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientChat : InsertUserEmojiMsgByID playerData == Null");
    return;
  }
  std::string markup = piece(kRoomTag, "#b3ff68", "#16401e");
  const std::string name = speakerName(speaker->m_cViewChair);
  if (!name.empty()) markup += piece(name, "#ff9454", "#1c2d42");
  std::string image;
  // emojiName has to run first, as it fills the name that isPlainName then checks. If either
  // fails, the line is still added with the room tag and the speaker but without a picture.
  if (TableChatConfig::emojiName(nEmojiID, &image) && TableChatConfig::isPlainName(image))
    markup += "<img scale=\"0.5\" src=\"Icon/Emoji/emoj_" + cocos2d::ui::richTextEscape(image) + ".png\"> </img>";
  addHistoryLine(markup);
}

// Rows pile up without a limit here; they go only when showRoomWelcome, initWidgets or onExit
// empties the list.
void CRecipientChat::addHistoryLine(const std::string& strMarkup) {
  if (!m_pHistoryList || !m_pPanelHistoryTemplate) return;
  const float width = m_pPanelHistoryTemplate->getSize().width;
  cocos2d::ui::RichText* rich = cocos2d::ui::RichText::create();
  if (!rich) return;
  rich->setAlignment(0, 1);
  // The wrap width leaves room for the side margins. In a template 300 wide the text wraps at 275,
  // and a text block of 275 by 40 gives a row of 300 by 48.
  rich->initWithString(strMarkup, 14, cocos2d::CCSize(width - 25, 0));
  // The text must be laid out before getContentSize is read below, because the row takes its size
  // from the result.
  rich->formatText();
  // Its lower left corner at (15, 4): the line is the text with margins of 15 and 10 across,
  // 4 above and below (the widget's own anchor is its middle).
  rich->setAnchorPoint(cocos2d::CCPointZero);
  rich->setPosition(cocos2d::CCPoint(15, 4));
  Widget* line = m_pPanelHistoryTemplate->clone();
  if (!line) return;
  // The labels of the template are hidden in the clone, since the rich text takes their place.
  for (const char* label : {"Label_liaotianzi_playing", "Label_ming_playing", "Label_fangjian_playing"})
    if (Widget* hidden = FindNamedWidget(line, label)) hidden->setVisible(false);
  line->addChild(rich);
  const cocos2d::CCSize size = rich->getContentSize();
  line->setSize(cocos2d::CCSize(size.width + 25, size.height + 8));
  line->setVisible(true);
  m_pHistoryList->pushBackCustomItem(line);
  m_pHistoryList->refreshView();
  m_pHistoryList->resetInnerContainerPosition();
}

// Writes the whole result as one history row, with a break after the heading and after each
// player. The player at view chair 0 comes first, and empty chairs are skipped.
int CRecipientChat::onResultSaved(int, LMFramework::LMEventParam*) {
  const int sceneID = TableChatConfig::currentSceneID();
  LMDataManager* data = store();
  std::string markup = systemLine(kResultHead) + "<br/>";
  for (int8_t chair : {int8_t{0}, int8_t{2}, int8_t{1}}) {
    LMPlayerData* player = data->GetPlayerDataByViewChair(chair);
    if (!player || player->m_uUin == 0) continue;
    std::string result;
    // The first matching kind of scene decides what is shown, so a scene that is both a global
    // match and a match shows the score alone. In a plain match scene, -200 beans and a score of 3
    // read "-200豆,+3分".
    if (data->isGlobalMatchScene(sceneID))
      result = signedText(player->m_n64OffsetScore) + "分";
    else if (data->isMatchScene(sceneID))
      result = signedText(player->m_n64OffsetBean) + "豆," + signedText(player->m_n64OffsetScore) + "分";
    else if (data->isMode28Scene(sceneID))
      result = signedText(player->m_n64OffsetScore);
    else
      result = signedText(player->m_n64OffsetBean);
    markup += piece(StringUtil::displayTextOrDash(player->GetNickname()) + ":", "#ff9454", "#1c2d42") +
              piece(result, "#ffffff", "#1b2e44") + "<br/>";
  }
  addHistoryLine(markup);
  return 0;
}

int CRecipientChat::onAvatarChange(int, LMFramework::LMEventParam*) {
  fillVoiceList();
  return 0;
}

// Starts the chat afresh rather than adding a line: history emptied, pickers closed and local chat
// on until LM_EV_CHAT_UI_SVR_ENTER_TABLE arrives. It runs on entry and again after a match
// introduction. An unknown scene returns before anything is changed.
void CRecipientChat::showRoomWelcome() {
  LMDataManager* data = store();
  const int sceneID = TableChatConfig::currentSceneID();
  const LMOneSceneData* scene = currentScene();
  if (!scene) return;
  if (m_pSendMsgBtn) {
    m_pSendMsgBtn->setVisible(true);
    m_pSendMsgBtn->setBright(false);
    m_pSendMsgBtn->setTouchEnabled(false);
  }
  m_bLocalChat = true;
  showChatWidget(m_pForbiddenLabel, false, "Label_jinzhishuru_playing");
  closeVoicePanel();
  closeEmojiPanel();
  if (m_pHistoryList) m_pHistoryList->removeAllItems();
  std::string text;
  if (data->isGlobalMatchScene(sceneID)) {
    text = configuredText(kStringMatchWelcome, {data->getChallengeData()->m_strMatchName.c_str()}, kWelcomeBuffer);
  } else if (data->isMatchScene(sceneID) || data->isMode28Scene(sceneID)) {
    text = configuredText(kStringMatchWelcome, {scene->strSceneName.c_str()}, kWelcomeBuffer);
  } else {
    const LMInGameUserData* table = data->getInGameUserData();
    // The amounts are kept in named strings because only their character pointers go into the
    // argument list, and these must stay valid until configuredText returns.
    const std::string ticket = amountText(table->m_unTicket);
    const std::string limit = amountText(table->m_unMoneyLimit);
    text = configuredText(kStringRoomWelcome, {scene->strSceneName.c_str(), ticket.c_str(), limit.c_str()},
                          kWelcomeBuffer);
  }
  addHistoryLine(systemLine(text));
}

void CRecipientChat::onChangeBeanNotify(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientChat::onChangeBeanNotify");
  auto* bean = dynamic_cast<LMFramework::LMEventParamPlayerBean*>(pParam);
  // Only a bean change at view chair 0 with the reason kBeanReasonRelief gets a line. A parameter
  // that is null or of another type ends here too, as the cast then gives null.
  if (!bean || bean->cViewChair != 0 || bean->m_nMoneyChangeReason != kBeanReasonRelief || bean->n64Change == 0) return;
  // The amount without its sign; the server's smallest value is clamped rather than overflowed.
  const int64_t change = bean->n64Change > 0                                      ? bean->n64Change
                         : bean->n64Change == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                                                  : -bean->n64Change;
  // A change of -500 is announced as 500. The cast gives the format argument one fixed type, since
  // int64_t is long on some platforms and long long on others.
  addHistoryLine(systemLine(configuredText(kStringBeanNotice, {static_cast<long long>(change)}, kBeanBuffer)));
}

void CRecipientChat::onMatchIntroduction(LMFramework::LMEventParam* pParam) {
  // Only an introduction with result 0 rewrites the welcome; a null parameter or another result
  // leaves the history and the chat mode as they were.
  if (pParam && pParam->m_nResultID == 0) showRoomWelcome();
}

}  // namespace NDisplay
