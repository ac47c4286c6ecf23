// Error and notice events into tips dialogs, timer tips and the two tips panels.
#include "Display/CommonRecipient/RecipientCommonTips.h"

#include <map>

#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "sdk/Data/NovaDataMgr.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// The query flags of the player-information reply that carry a text of their own.
const std::map<int32_t, uint32_t>& QueryErrorTexts() {
  // Built on the first call and kept. The key is the flag, the value the id of its text in the
  // outer game data: flag 4 shows string 116.
  static const std::map<int32_t, uint32_t> texts = {{1, 114}, {4, 116}, {16, 166}};
  return texts;
}

// Tested first in onDialogOK: confirming one of these kinds ends the application. Cancelling them
// does nothing.
bool QuitsProgram(int nKind) { return nKind == 1 || nKind == 11 || nKind == 12 || nKind == 14; }

// A room entry is under way or done: the held game's return may already be on its way (the
// login takes it up without asking).
bool RoomEntryStarted() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const NOVA::UserInfo* user = facade ? facade->GetUserInfo() : nullptr;
  // Without a service or user information the answer is false, so a declined game is then
  // forgotten as usual.
  return user && (user->nRoomStatus == NOVA::ROOM_ENTERING || user->nRoomStatus == NOVA::ROOM_IN_ROOM);
}

// Play modes whose scenes are never entered again from the in-session prompt.
bool KeepsOutOfSession(int32_t nPlayMode) {
  return nPlayMode == 4 || nPlayMode == 5 || nPlayMode == 24 || nPlayMode == 27;
}

// Sizes of an explanation block: the narrow block and every other one.
struct BlockMetrics {
  // MetricsOf fills these fields by position, so their order must match its two initialiser lists.
  float fBgLeft;
  float fBgWidth;
  float fIconLeft;
  float fContentTop;
  float fLineHeight;
  float fWidth;
  float fBgHeight;
  float fListTop;
};

constexpr float kBgHeight = 32;
constexpr float kContentLeft = 3;
constexpr float kContentWidth = 490;
// Added to the height of the wrapped text to get an item's full height, and used alone when an
// item has no content label.
constexpr float kItemBaseHeight = 60;
constexpr float kTitleHeight = 60;
constexpr float kFrameHeight = 448;
constexpr float kListHeight = 355;

// Any id other than kNarrowBlock gets the wide set, so a new block needs no entry here unless it
// has its own sizes.
BlockMetrics MetricsOf(int nBlockID) {
  if (nBlockID == CRecipientCommonTips::kNarrowBlock) return {20, 480, 36, 20, 36, 520, 340, 20};
  return {30, 516, 46, 10, 26, 576, 448, 0};
}

// Null for a missing widget as well as for one without a relative parameter, so callers need a
// single check.
cocos2d::ui::LayoutParameter* TipsRelativeParameter(Widget* pWidget) {
  return pWidget ? pWidget->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE) : nullptr;
}

// Reads the whole margin and writes it back with only the left side changed, which keeps the other
// three sides of the layout file.
void SetTipsLeftMargin(Widget* pWidget, float fLeft) {
  if (cocos2d::ui::LayoutParameter* parameter = TipsRelativeParameter(pWidget)) {
    cocos2d::ui::Margin margin = parameter->getMargin();
    margin.left = fLeft;
    parameter->setMargin(margin);
  }
}

// Does nothing when the widget is missing or is no label, so the result of a name lookup can be
// passed in unchecked.
void SetTipsLabel(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// Yields null for a null event parameter and for one of another class; the handlers test the
// result before reading fields.
LMFramework::LMEventParamBase* TipsParam(LMFramework::LMEventParam* pParam) {
  return dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
}

}  // namespace

// The subscriptions point at this object, so they have to end before it is gone.
CRecipientCommonTips::~CRecipientCommonTips() { unRegisterAllEvents(); }

// Four of these events end in showTips, which differs for them only in the kind and value it
// receives; the kind later tells onDialogOK and onDialogCancel what the answer means. The timer
// tip bypasses the dialogs, and the two panel events share installPanel.
void CRecipientCommonTips::registerEvents() {
  subscribeEvent(LM_EV_LGE_SHOW_ERROR, this, &CRecipientCommonTips::onShowError);
  subscribeEvent(LM_EV_NTE_QUREY_ERROR_INFO, this, &CRecipientCommonTips::onQueryErrorInfo);
  subscribeEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, this, &CRecipientCommonTips::onShowDialog);
  subscribeEvent(LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE, this, &CRecipientCommonTips::onShowComplexMessage);
  subscribeEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, this, &CRecipientCommonTips::onShowCommonExplanation);
  subscribeEvent(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, this, &CRecipientCommonTips::onCommonShowErrorDialog);
  subscribeEvent(LM_EV_LGE_COMMON_TIMER_TIPS, this, &CRecipientCommonTips::onCommonTimerTips);
}

int CRecipientCommonTips::onShowError(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) return 0;
  // Kind 0 counts as unset and becomes kKindError. The second number travels as the dialog's user
  // value, which onDialogOK compares with kValueSwitchMode.
  showTips({param->strParam1, param->strParam2, param->nParam1 != 0 ? param->nParam1 : kKindError, param->nParam2});
  return 0;
}

int CRecipientCommonTips::onQueryErrorInfo(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) return 0;
  // Only the low 32 bits carry the flag: 0x100000004 is read as 4 and shows string 116.
  const auto flag = static_cast<int32_t>(static_cast<uint32_t>(param->n64Param1 & 0xFFFFFFFF));
  const auto found = QueryErrorTexts().find(flag);
  // The whole value must match one entry. A combination such as 5 (1 and 4 together) is not in the
  // map and shows nothing.
  if (found == QueryErrorTexts().end()) return 0;
  const std::string text = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(found->second);
  showTips({text, std::string(), kKindError, 0});
  return 0;
}

int CRecipientCommonTips::onShowDialog(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) return 0;
  // As for errors, kind 0 gets a default, here kKindDialog. The user value is fixed at 0 and
  // nParam2 is ignored.
  showTips({param->strParam1, param->strParam2, param->nParam1 != 0 ? param->nParam1 : kKindDialog, 0});
  return 0;
}

int CRecipientCommonTips::onCommonShowErrorDialog(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) return 0;
  // The kind is passed on unchanged here; a 0 is not replaced by a default as in the two handlers
  // above.
  showTips({param->strParam1, param->strParam2, param->nParam1, param->nParam2});
  return 0;
}

int CRecipientCommonTips::onCommonTimerTips(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) return 0;
  LMUIUtility::showTimerTips2(param->strParam1, param->nParam1);
  return 0;
}

void CRecipientCommonTips::showTips(const TipsRequest& request) {
  if (!m_pProvider) return;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!dialogs) return;
  // The dialog id holds the request's kind, set below, so it shows whether the current dialog is a
  // reconnection notice.
  cocos2d::ui::LMDialogBase* current = dialogs->getCurrentDialog();
  // One reconnection notice at a time; the hidden kind is another panel's to show.
  if (current && current->getDialogId() == kKindReconnect && request.nKind == kKindReconnect) return;
  if (request.nKind == kKindReconnectHidden) return;
  cocos2d::ui::LMTipsDialog* dialog = dialogs->createTipsDialog(m_pProvider->getWidget(), 0, kTipsLayout);
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(request.strText, request.strSecondText, false);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientCommonTips::onDialogOK),
                             dialogcallback(CRecipientCommonTips::onDialogCancel));
  // Kind and value are stored before the dialog is shown, so both are in place by the time the
  // player can answer.
  dialog->setDialogId(request.nKind);
  dialog->setUserValue(request.nValue);
  dialog->show();
}

// Carries out what the confirmed kind stands for. The quitting kinds come first and return at
// once; a kind that matches no branch needs no more than the closing of its dialog.
void CRecipientCommonTips::onDialogOK(int nKind, cocos2d::ui::LMDialogBase* pDialog) {
  if (QuitsProgram(nKind)) {
    if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView()) view->endApp();
    return;
  }
  if (nKind == kKindHeldGame) {
    NLogic::CBehaviorOuterRoom* room = nullptr;
    // The return to the held game is left to the room behaviour; if it cannot be fetched, the
    // confirmation has no effect.
    if (fetchLogicBehavior(&room)) room->enterCurrentScene();
    return;
  }
  if (nKind == kKindInSession) {
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    // The scene selected when the player confirms counts, not the one at the time the dialog
    // opened.
    const LMOneSceneData* scene = outer->getSceneDataBySceneID(outer->m_nCurSelectSceneID);
    if (!scene) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s pData==NULL", "NDisplay::CRecipientCommonTips::onDialogOK");
      return;
    }
    if (KeepsOutOfSession(scene->nPlayMode)) return;
    NLogic::CBehaviorOuterRoom* room = nullptr;
    if (!fetchLogicBehavior(&room)) return;
    // The recommended scene replaces the selection before doInSession runs, so code reading the
    // selection from there on finds the new one. The behaviour is fetched first, so a failure
    // leaves the selection unchanged.
    outer->m_nCurSelectSceneID = room->getRecommandSceneIDOfCurMode();
    room->doInSession();
    return;
  }
  if (nKind == kKindError) {
    auto* tips = dynamic_cast<cocos2d::ui::LMTipsDialog*>(pDialog);
    // Only an error raised with this user value leads to the mode switch; other errors are simply
    // acknowledged.
    if (tips && tips->getUserValue() == kValueSwitchMode)
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_MODE, nullptr);
  }
}

void CRecipientCommonTips::onDialogCancel(int nKind, cocos2d::ui::LMDialogBase*) {
  // Only the question whether to return to an unfinished game has a follow-up.
  if (nKind != kKindHeldGame) return;
  // Declined too late: the return is already entering the held game's room (or in it), and the
  // table that follows needs the held game's scene. Forgetting it now would leave the player
  // seated at the server with no table to show.
  if (RoomEntryStarted()) return;
  CEventManager* bus = CEventManager::GetInstancePtr();
  // From here the held game is given up: the loading display for entering a room is no longer
  // wanted.
  bus->SendEvent(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, nullptr);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // The fight details are requested only while the competitive panel is showing.
  if (store->getOuterGameData()->m_bIsCompetivitePanelOnShown)
    bus->SendEvent(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL, nullptr);
  LMInGameUserData* table = store->getInGameUserData();
  // Server, room and scene are cleared together with the replay and quick-server marks, so no part
  // of the old table remains to be taken for a game in progress.
  table->m_shSvrID = 0;
  table->m_shRoomID = 0;
  table->setSceneID(0);
  table->m_bIsReplay = false;
  store->getDateInfoData()->m_bIsInGameOnQuickSvr = false;
}

// Returns the named panel, creating it at the first request. Creation, attachment and the binding
// of the close button happen once, and later calls find the panel by name. Null means there is no
// provider widget, layout or body; callers then show nothing.
Widget* CRecipientCommonTips::installPanel(const char* szName, const char* szLayout,
                                           cocos2d::ui::SEL_TouchEvent onClose) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return nullptr;
  if (Widget* panel = FindNamedWidget(root, szName)) return panel;
  CWidgetCache* cache = CWidgetCache::getInstance();
  Widget* panel = cache ? cache->createWidgetFromJsonFile(szLayout) : nullptr;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  if (!panel || !body) return nullptr;
  body->addChild(panel);
  addFullScreenWidget(panel);
  BindChild(this, panel, "Btn_Close", onClose);
  return panel;
}

// The value is set first and the module saved after it, since the save has to include the new
// value.
void CRecipientCommonTips::markComplexMessageSeen() {
  LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_NEWBIE, kComplexMessageKey, true);
  NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_NEWBIE);
}

int CRecipientCommonTips::onShowComplexMessage(int, LMFramework::LMEventParam*) {
  Widget* panel =
      installPanel(kMessagePanel, kMessageLayout, toucheventselector(CRecipientCommonTips::onComplexMessageClose));
  if (!panel) return 0;
  panel->setVisible(true);
  // Marked as soon as it appears, so the message counts as seen even if the program ends before
  // the player closes it.
  markComplexMessageSeen();
  return 0;
}

// Uses m_pProvider unchecked; both close handlers test it before they call.
void CRecipientCommonTips::hidePanel(const char* szName) {
  ShowWidget(FindNamedWidget(m_pProvider->getWidget(), szName), false, szName);
}

void CRecipientCommonTips::onComplexMessageClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  hidePanel(kMessagePanel);
  markComplexMessageSeen();
}

int CRecipientCommonTips::onShowCommonExplanation(int, LMFramework::LMEventParam* pParam) {
  LMFramework::LMEventParamBase* param = TipsParam(pParam);
  if (!param) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::onShowCommonExplanation param is NULL !");
    return 0;
  }
  const int32_t blockID = param->nParam1;
  // An unknown id is recognised by comparing: the block handed back then carries another id. This
  // is tested before the panel is installed, so a bad id does not bring up an empty panel.
  if (LMCommonTipsConfig::find(blockID).m_nBlockID != blockID) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::onShowCommonExplanation not found blockID = %d", blockID);
    return 0;
  }
  Widget* panel = installPanel(kBlockPanel, kBlockLayout, toucheventselector(CRecipientCommonTips::onCommonBlockClose));
  if (!panel) return 0;
  panel->setVisible(true);
  // The panel stays in the tree between uses, so other widgets may have come to lie above it since
  // the last time.
  bringToFront(panel);
  onResize();
  updateCommonBlockPanel(panel, blockID);
  NLogic::CBehaviorLocalRecord* records = nullptr;
  // Stores the time of this display under the block id as text, so block 7 uses the key "7". A
  // missing record behaviour costs only this entry, as the panel is already up.
  if (fetchLogicBehavior(&records))
    records->setLocalRecordInt64(kTipsShownSection, std::to_string(blockID), DateTime::nowSeconds(), false);
  return 0;
}

void CRecipientCommonTips::onCommonBlockClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  hidePanel(kBlockPanel);
}

// Rebuilds the title and the list from the configuration each time. Every paragraph becomes a
// clone of the template item, measured by layoutBlockItem; the frame around the list is fitted
// last.
void CRecipientCommonTips::updateCommonBlockPanel(Widget* pPanel, int nBlockID) {
  const ExplanationBlock& block = LMCommonTipsConfig::find(nBlockID);
  if (block.m_nBlockID != nBlockID) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::updateCommonBlockPanel not found blockID = %d", nBlockID);
    return;
  }
  if (!pPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::updateCommonBlockPanel pPanel is NULL !");
    return;
  }
  SetTipsLabel(FindNamedWidget(pPanel, "Label_Title"), block.m_strTitle);
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(pPanel, "ListView_content"));
  if (!list) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::updateCommonBlockPanel ListView_content is NULL !");
    return;
  }
  // The panel is reused, so the paragraphs of the block shown before must go first.
  list->removeAllItems();
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_LEFT);
  list->setThumbAndChannelSprite(cocos2d::CCSprite::create(kScrollThumb), cocos2d::CCSprite::create(kScrollChannel), 0,
                                 0, 0.94f);
  list->setUpperTranslucentBorderPercent(0.97f);
  list->setButtomTranslucentBorderPercent(0.03f);
  list->setTranslucentBorderDirty(true);
  list->setTranslucentBorderEnable(true);
  Widget* itemTemplate = FindNamedWidget(pPanel, "Pnl_Item_template");
  if (!itemTemplate) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::updateCommonBlockPanel Pnl_Item_template is NULL !");
    return;
  }
  // The template only serves for cloning and must not appear itself. Its clones are taken while it
  // is hidden, which is why each one is made visible below.
  itemTemplate->setVisible(false);
  for (const ExplanationParagraph& entry : block.m_vecParagraph) {
    Widget* item = itemTemplate->clone();
    if (!item) continue;
    item->setVisible(true);
    SetTipsLabel(FindNamedWidget(item, "Lbl_Title"), entry.m_strTitle);
    SetTipsLabel(FindNamedWidget(item, "Lbl_Content"), entry.m_strContent);
    const float height = layoutBlockItem(item, nBlockID);
    // The height differs per item and is set before the item joins the list, so the list can place
    // the items by their real sizes.
    item->setSize(cocos2d::CCSize(MetricsOf(nBlockID).fWidth, height));
    list->pushBackCustomItem(item);
  }
  layoutBlockFrame(pPanel, nBlockID);
}

// Sets the margins and sizes of one item and returns the height it needs: text height plus
// kItemBaseHeight. Three lines in a wide block give 3 * 26 + 60 = 138, two lines in the narrow
// block 2 * 36 + 60 = 132. The caller must already have set the text, because the lines are
// counted here.
float CRecipientCommonTips::layoutBlockItem(Widget* pItem, int nBlockID) {
  if (!pItem) return kItemBaseHeight;
  const BlockMetrics metrics = MetricsOf(nBlockID);
  Widget* background = FindNamedWidget(pItem, "Img_Bg");
  SetTipsLeftMargin(background, metrics.fBgLeft);
  if (background) background->setSize(cocos2d::CCSize(metrics.fBgWidth, kBgHeight));
  SetTipsLeftMargin(FindNamedWidget(pItem, "Img_Icon"), metrics.fIconLeft);
  auto* content = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pItem, "Lbl_Content"));
  if (!content) return kItemBaseHeight;
  if (cocos2d::ui::LayoutParameter* parameter = TipsRelativeParameter(content)) {
    cocos2d::ui::Margin margin = parameter->getMargin();
    margin.left = kContentLeft;
    margin.top = metrics.fContentTop;
    parameter->setMargin(margin);
  }
  // The text wraps at the content width; its height follows the lines it takes.
  content->setTextAreaSize(cocos2d::CCSize(kContentWidth, 0));
  cocos2d::CCLabelFreeType* renderer = content->getVirtualRenderer();
  // Line height and text go to the renderer before it is asked for the number of lines, so the
  // count belongs to the current text and wrap width.
  if (renderer) {
    renderer->setLineHeight(metrics.fLineHeight);
    renderer->setString(content->getStringValue().c_str());
  }
  const float lineHeight = renderer ? renderer->getLineHeight() : metrics.fLineHeight;
  // Without a renderer the text counts as a single line.
  const float lines = renderer ? static_cast<float>(renderer->getStringNumLines()) : 1.f;
  const float contentHeight = lineHeight * lines;
  content->setSize(cocos2d::CCSize(kContentWidth, contentHeight));
  return contentHeight + kItemBaseHeight;
}

// Fits title, background and list to the metrics of the block. It sets values for both variants,
// so a panel that last showed the narrow block is right again for a wide one.
void CRecipientCommonTips::layoutBlockFrame(Widget* pPanel, int nBlockID) {
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(pPanel, "ListView_content"));
  cocos2d::ui::LayoutParameter* listParameter = TipsRelativeParameter(list);
  // A missing list also yields a null parameter, so one test covers both cases.
  if (!list || !listParameter) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientCommonTips::updateCommonBlockPanel ListView_content is NULL !");
    return;
  }
  const BlockMetrics metrics = MetricsOf(nBlockID);
  if (auto* board = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(pPanel, "Pnl_Board")))
    board->setLayoutType(cocos2d::ui::LAYOUT_ABSOLUTE);
  if (Widget* title = FindNamedWidget(pPanel, "Panel_Title"))
    title->setSize(cocos2d::CCSize(metrics.fWidth, kTitleHeight));
  cocos2d::ui::Margin margin = listParameter->getMargin();
  margin.top = metrics.fListTop;
  listParameter->setMargin(margin);
  if (Widget* background = FindNamedWidget(pPanel, "Pnl_Bg")) {
    background->setSize(cocos2d::CCSize(metrics.fWidth, metrics.fBgHeight));
    // Keeps the upper edge at the frame's height of 448, as y grows upwards: the narrow background
    // of 340 starts at 108, the wide one of 448 at 0.
    background->setPositionY(kFrameHeight - metrics.fBgHeight);
  }
  // Only the width depends on the block; the height is the same for both, and longer content
  // scrolls.
  list->setSize(cocos2d::CCSize(metrics.fWidth, kListHeight));
}

}  // namespace NDisplay
