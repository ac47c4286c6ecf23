// The retention flow on a close request, its dialogs and their contents.
#include "Display/CommonRecipient/RecipientRetention.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RetentionData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/script/CCScriptSupport.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

using cocos2d::ui::LMDialogBase;
using cocos2d::ui::LMTipsDialog;
using cocos2d::ui::Widget;

constexpr const char* kRetentionBtnClaim = "Btn_Qulingqu_Playing";
constexpr const char* kRetentionBtnComplete = "Btn_Quwancheng_Playing";
constexpr const char* kRetentionBtnContinue = "Btn_Jixuwan_Playing";
constexpr const char* kRetentionBtnPlay = "Btn_Quduiju_Playing";
constexpr const char* kRetentionBtnQuit = "Btn_Tuichu_Playing";
constexpr const char* kRetentionBtnClose = "Btn_Close_Playing";
constexpr const char* kRetentionMessageLabel = "Label_shuoming";
constexpr const char* kRetentionRichText = "RichText_Content";
constexpr const char* kRetentionPanelMission = "Panel_Renwu";
constexpr const char* kRetentionPanelNextDay = "Panel_Mingrilibao";
constexpr const char* kRetentionPanelOne = "Panel_dangejiangli";
constexpr const char* kRetentionPanelTwo = "Panel_lianggejiangli";
constexpr const char* kRetentionPackIcon = "image/UI/main/libao_mrjl.png";
constexpr const char* kRetentionNextDayGiftIcon = "image/Icon/Item/31000003.png";
constexpr const char* kRetentionItemIconFolder = "image/Icon/Item/";
const std::string kRetentionUrlMissions = "llcustom@" + FAKE_URL_OP_MISSION_UI;
constexpr const char* kRetentionPlain = "#fffeec";
constexpr const char* kRetentionHighlight = "#ffd235";
constexpr int kRetentionMissionCompleted = 3;
// The highest row of the kinds table in onShowRetentionTips. A new type needs a new row there and
// a higher value here, otherwise it is treated as none and leads to the quit confirmation.
constexpr int kRetentionMaxType = 7;
// Counts the closing zero, so formatOneNumber returns at most 49 bytes.
constexpr size_t kRetentionFormatBuffer = 50;

LMRetentionData* RetentionData() { return LMRetentionData::GetInstancePtr(); }

// The Lua engine the program installed at start (its default engine); none is made here, as
// an engine without the program's packages could run no script and would have no owner.
cocos2d::CCLuaEngine* RetentionLuaEngine() {
  // The cast gives null both when no engine is installed and when the installed one is of another
  // kind; the callers then leave out their script step.
  return dynamic_cast<cocos2d::CCLuaEngine*>(cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine());
}

std::string RetentionString(int id) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMOuterGameData* texts = store ? store->getOuterGameData() : nullptr;
  // A missing store or text table gives an empty string, so a dialog still opens, with that text
  // blank.
  return texts ? texts->getStringByID(static_cast<uint32_t>(id)) : std::string();
}

bool RetentionInGame() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Without a data manager the player counts as being outside a game, which selects the play
  // button instead of the continue button.
  return store && store->m_bIsLogicInGame;
}

NLogic::CBehaviorMission* RetentionMissions() {
  NLogic::CBehaviorMission* missions = nullptr;
  return fetchLogicBehavior(&missions) ? missions : nullptr;
}

void RetentionSetVisible(Widget* pRoot, const char* szName, bool bVisible) {
  // A null root is accepted and handled like a missing widget: logged and skipped. The fillers
  // rely on this when they pass on a panel that showPanel did not find, and the rest of the dialog
  // is still filled.
  Widget* widget = pRoot ? pRoot->getOffspringByName(szName) : nullptr;
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
    return;
  }
  widget->setVisible(bVisible);
}

void RetentionSetText(Widget* pRoot, const char* szName, const std::string& text) {
  // The cast of a null pointer is null too, so a null root, an unknown name and a widget of
  // another type all end in the same log line.
  auto* label = dynamic_cast<cocos2d::ui::Label*>(pRoot ? pRoot->getOffspringByName(szName) : nullptr);
  if (!label) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", szName);
    return;
  }
  label->setText(text);
}

void RetentionLoadImage(Widget* pRoot, const char* szName, const std::string& file) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pRoot ? pRoot->getOffspringByName(szName) : nullptr);
  if (!image) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", szName);
    return;
  }
  // The local type reads the name as an image file of its own, not as a frame of a loaded sprite
  // sheet.
  image->loadTexture(file.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

// An icon name from the configuration becomes part of a file path: only a plain file name
// (no folder, no parent step) is taken.
bool RetentionPlainIconName(const std::string& name) {
  // For example "31000003" passes, while "a/b", "c:d" and "a..b" do not: two dots in a row are
  // refused anywhere in the name.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

// One reward slot from a reward list of (item id, amount) entries.
void RetentionFillSlot(Widget* pRoot, int nSlot, const std::vector<CDailyRewardItem>& rewards) {
  const std::string image = "Img_jiangpin_" + std::to_string(nSlot);
  const std::string label = "Lab_jiangpin_" + std::to_string(nSlot);
  // A single entry shows its own icon and amount, so an amount of 5 reads "x5". Several entries
  // share the pack picture and a general text. An empty list changes nothing, and the slot keeps
  // what the layout put there.
  if (rewards.size() == 1) {
    setItemIconTexture(pRoot ? pRoot->getOffspringByName(image.c_str()) : nullptr, rewards[0].nValue1);
    RetentionSetText(pRoot, label.c_str(), "x" + std::to_string(rewards[0].nValue2));
  } else if (rewards.size() > 1) {
    RetentionLoadImage(pRoot, image.c_str(), kRetentionPackIcon);
    RetentionSetText(pRoot, label.c_str(), RetentionString(CRecipientRetention::kPackText));
  }
}

std::vector<CDailyRewardItem> RetentionItems(const CDailyRewardGroup& group) {
  std::vector<CDailyRewardItem> items;
  // Null entries are dropped so that the size tells the real number of rewards: one reward beside
  // one null must count as a single reward in RetentionFillSlot, not as a pack.
  for (const auto& entry : group)
    if (entry) items.push_back(*entry);
  return items;
}

}  // namespace

// The time-out is dropped on exit, before the scene gives the recipient up.
CRecipientRetention::~CRecipientRetention() = default;

void CRecipientRetention::registerEvents() {
  // The second event starts the script and the time-out. The first brings the type to show, stops
  // the time-out and opens the dialog.
  subscribeEvent(LOCAL_EVENT_RECIPIENT_SHOW_RETENTION_TIPS_DIALOG, this, &CRecipientRetention::onShowRetentionTips);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_CALL_RETENTION_LUA, this, &CRecipientRetention::onCallLuaRetention);
}

void CRecipientRetention::onExit() {
  if (cocos2d::CCLuaEngine* engine = RetentionLuaEngine()) engine->removeScriptHandler(m_nLuaHandler);
  // A time-out still running would otherwise fire after the scene was left and ask for a quit
  // dialog there.
  if (cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler())
    scheduler->unscheduleAllForTarget(this);
  CRecipient::onExit();
}

int CRecipientRetention::onCallLuaRetention(int, LMFramework::LMEventParam*) {
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  // Armed before the engine is looked up and the script runs, for two reasons. A missing engine or
  // a script that never answers still ends in the quit confirmation, and an answer sent during the
  // script call finds the timer to stop. Armed afterwards, the timer would outlive such an answer
  // and open a second dialog.
  if (scheduler) {
    // Dropping a running timer first gives a repeated request the full waiting time again.
    scheduler->unscheduleSelector(schedule_selector(CRecipientRetention::onCallLuaRetentionTimeOut), this);
    scheduler->scheduleSelector(schedule_selector(CRecipientRetention::onCallLuaRetentionTimeOut), this, kScriptTimeout,
                                1, 0.f, false);
  }
  cocos2d::CCLuaEngine* engine = RetentionLuaEngine();
  if (!engine) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, no script engine", "NDisplay::CRecipientRetention::onCallLuaRetention");
    // The timer stays armed here, so the quit confirmation still opens when it runs out.
    return 0;
  }
  // The chunk runs before the global function is called, so whatever it loads or defines is in
  // place for that call.
  m_nLuaHandler = engine->executeString(kScriptRequire);
  engine->executeGlobalFunction(kScriptFunction);
  return 0;
}

void CRecipientRetention::onCallLuaRetentionTimeOut(float) {
  // The scheduler counts repeats on top of the first call, so a repeat of 1 would fire twice.
  // Unscheduling here keeps it to one dialog.
  if (cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler())
    scheduler->unscheduleSelector(schedule_selector(CRecipientRetention::onCallLuaRetentionTimeOut), this);
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, CallLuaRetentionTimeOut",
         "NDisplay::CRecipientRetention::onCallLuaRetentionTimeOut");
  showQuitConfirmDialog();
}

int CRecipientRetention::onShowRetentionTips(int, LMFramework::LMEventParam* pParam) {
  // Comes before the checks below, so that an answer without a usable parameter does not lead to
  // one dialog now and another from the time-out.
  if (cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler())
    scheduler->unscheduleSelector(schedule_selector(CRecipientRetention::onCallLuaRetentionTimeOut), this);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Covers a null parameter as well as one of another class. The user asked to close, so the plain
  // confirmation is shown instead of nothing.
  if (!param) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, no Param", "NDisplay::CRecipientRetention::onShowRetentionTips");
    showQuitConfirmDialog();
    return 0;
  }
  int type = param->nParam1;
  // Keeps the type within the rows of the kinds table: -1 and 8 both become none.
  if (type < 0 || type > kRetentionMaxType) type = E_RETENTION_SHOWTYPE_NONE;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s type=%d", "NDisplay::CRecipientRetention::onShowRetentionTips", type);
  // The two mission types are left to reportMissionShown, which adds the mission's type and id
  // once the filler has found the mission. Reporting them here as well would count them twice.
  if (type != E_RETENTION_SHOWTYPE_MISSION_COMPLETE && type != E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE) {
    NLogic::IClientStatisticInts* statistic = nullptr;
    if (fetchLogicBehavior(&statistic))
      statistic->oWrenClientStatistic_int_int(kWrenRetention, kWrenShowPanelType, type, 0);
  }
  // Stored before a dialog opens, because reportButtonClick reads it to tell which dialog a click
  // belongs to.
  RetentionData()->m_enumLastShowType = type;
  if (!m_pProvider) return 0;
  // Has to return before the table is used, as the first row holds neither a filler nor a handler.
  if (type == E_RETENTION_SHOWTYPE_NONE) {
    showQuitConfirmDialog();
    return 0;
  }

  using Filler = void (CRecipientRetention::*)(LMDialogBase*);
  using Handler = void (CRecipientRetention::*)(int, LMDialogBase*);
  struct Kind {
    Filler filler;
    const char* okName;
    Handler okHandler;
  };
  // Picks both the button name and its handler for the unfinished next-day gift. That dialog's
  // filler asks RetentionInGame again to decide which button to show, so the two answers must
  // agree or the visible button is not the one bound here.
  const bool inGame = RetentionInGame();
  // The type is the index, so the rows must stay in the order of the type numbers. The button
  // named in a row must also be the one its filler passes to showOkButton.
  const Kind kinds[kRetentionMaxType + 1] = {
      {nullptr, nullptr, nullptr},
      {&CRecipientRetention::onDlgMissionCompleteShow, kRetentionBtnClaim, &CRecipientRetention::onBtnGoClaim},
      {&CRecipientRetention::onDlgNextDayGiftUnfinishShow, inGame ? kRetentionBtnContinue : kRetentionBtnPlay,
       inGame ? &CRecipientRetention::onBtnContinue : &CRecipientRetention::onBtnGoPlay},
      {&CRecipientRetention::onDlgMissionAlmostDoneShow, kRetentionBtnComplete, &CRecipientRetention::onBtnGoComplete},
      {&CRecipientRetention::onDlgNewbieGiftShow, kRetentionBtnContinue, &CRecipientRetention::onBtnContinue},
      {&CRecipientRetention::onDlgDoubleDailyGiftShow, kRetentionBtnContinue, &CRecipientRetention::onBtnContinue},
      {&CRecipientRetention::onDlgNextDayGiftShow, kRetentionBtnContinue, &CRecipientRetention::onBtnContinue},
      {&CRecipientRetention::onDlgDailyGiftShow, kRetentionBtnContinue, &CRecipientRetention::onBtnContinue},
  };
  const Kind& kind = kinds[type];
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!dialogs) return 0;
  Widget* parent = m_pProvider->getWidget();
  // The filler is handed over as a callback instead of being called here, and it may still replace
  // the dialog through contentRoot. The cast to the general member pointer type is valid because
  // this object is passed along as the target.
  auto* dialog = dialogs->createTipsDialogShowCallback(parent, 0, kDialogLayout, this,
                                                       static_cast<cocos2d::ui::SEL_DialogShowCallback>(kind.filler));
  if (!dialog) return 0;
  dialog->setControlNames(kind.okName, kRetentionBtnQuit, kRetentionMessageLabel, kRetentionBtnClose, "", "");
  dialog->setButtonCallbacks(this, static_cast<cocos2d::ui::SEL_DialogCallback>(kind.okHandler),
                             dialogcallback(CRecipientRetention::onBtnQuit));
  dialog->addButtonCallback(kRetentionBtnClose, this, dialogcallback(CRecipientRetention::onBtnClose));
  dialog->show();
  return 0;
}

void CRecipientRetention::showQuitConfirmDialog() {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!dialogs || !m_pProvider) return;
  LMTipsDialog* dialog = dialogs->createTipsDialog(m_pProvider->getWidget(), 1, kQuitLayout);
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(RetentionString(kQuitText), false);
  // Confirming runs the same handler as the quit button of the retention dialogs, so it is
  // reported and ends the program. The other button has no handler here and sends no report.
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientRetention::onBtnQuit), nullptr);
  dialog->show();
}

// ---- buttons

void CRecipientRetention::reportButtonClick(uint32_t nKind) {
  const int last = RetentionData()->m_enumLastShowType;
  std::vector<uint32_t> values = {nKind, static_cast<uint32_t>(last)};
  // The mission is fetched again at the click, so it is the one that matches at that moment. The
  // report holds two values, the button and the dialog type, or four when a mission is found, its
  // type and id coming last.
  const MissionSysItem* mission = nullptr;
  if (NLogic::CBehaviorMission* missions = RetentionMissions()) {
    if (last == E_RETENTION_SHOWTYPE_MISSION_COMPLETE) mission = missions->GetCompleteMission();
    if (last == E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE) mission = missions->GetAlmostDoneMission();
  }
  if (mission) {
    values.push_back(static_cast<uint32_t>(mission->nMissionType));
    values.push_back(static_cast<uint32_t>(mission->nMissionID));
  }
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(kWrenRetention, kWrenButtonClick, values);
}

void CRecipientRetention::onBtnQuit(int, LMDialogBase*) {
  // Reported before endApp, as the program starts to shut down there.
  reportButtonClick(kButtonQuit);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[userClicked]%s", "NDisplay::CRecipientRetention::onBtnQuit");
  cocos2d::CCEGLView::sharedOpenGLView()->endApp();
}

// Adds the report and nothing else; the user stays in the program. onBtnContinue works the same
// way.
void CRecipientRetention::onBtnClose(int, LMDialogBase*) { reportButtonClick(kButtonClose); }

void CRecipientRetention::onBtnGoClaim(int, LMDialogBase*) {
  reportButtonClick(kButtonGoClaim);
  // Without a handler installed the click is still reported, but no mission screen is asked for.
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler) commands->go(kRetentionUrlMissions, 1);
}

void CRecipientRetention::onBtnContinue(int, LMDialogBase*) { reportButtonClick(kButtonContinue); }

void CRecipientRetention::onBtnGoPlay(int, LMDialogBase*) {
  reportButtonClick(kButtonGoPlay);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, nullptr);
}

void CRecipientRetention::onBtnGoComplete(int, LMDialogBase*) {
  reportButtonClick(kButtonGoComplete);
  LMFramework::LMEventParamBase param;
  // The mission may have changed since the dialog opened, so it is looked up anew. When none is
  // found the parameter keeps its default number and the event is sent all the same.
  if (NLogic::CBehaviorMission* missions = RetentionMissions())
    if (const MissionSysItem* mission = missions->GetAlmostDoneMission()) param.nParam1 = mission->nMissionID;
  sendGlobalEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_MISSION, &param, LM_ID_MAIN_UI);
}

// ---- contents

Widget* CRecipientRetention::contentRoot(LMDialogBase* pDialog, bool bDataOk, const char* szFailure) {
  // The common entry check of the fillers. It returns the root when the data is good, and
  // otherwise logs the failure text, hides this dialog and opens the quit confirmation in its
  // place. After a null the caller must return at once, as its dialog may already be gone from
  // view.
  auto* dialog = dynamic_cast<cocos2d::ui::LMTipsDialogShowCallback*>(pDialog);
  if (!dialog) return nullptr;
  Widget* root = dialog->getRootWidget();
  if (bDataOk && root) return root;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s", szFailure);
  dialog->hide(true);
  showQuitConfirmDialog();
  return nullptr;
}

Widget* CRecipientRetention::showPanel(Widget* pRoot, const char* szName) {
  // The other panels go first, so that one content panel is visible at a time. The result may be
  // null, which the text and image helpers accept.
  hideContentPanels(pRoot);
  RetentionSetVisible(pRoot, szName, true);
  return pRoot ? pRoot->getOffspringByName(szName) : nullptr;
}

void CRecipientRetention::showOkButton(Widget* pRoot, const char* szName) {
  // The layout holds all the action buttons, and one of them has a handler in this dialog, so the
  // others are switched off before it is shown.
  hideActionButtons(pRoot);
  Widget* button = pRoot ? pRoot->getOffspringByName(szName) : nullptr;
  if (!button) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
    return;
  }
  button->setVisible(true);
  // Needed besides the visibility, because hideActionButtons has just turned touch off for this
  // button too.
  button->setTouchEnabled(true);
}

void CRecipientRetention::hideContentPanels(Widget* pRoot) {
  for (const char* name : {kRetentionPanelMission, kRetentionPanelNextDay, kRetentionPanelOne, kRetentionPanelTwo})
    RetentionSetVisible(pRoot, name, false);
}

void CRecipientRetention::hideActionButtons(Widget* pRoot) {
  // Quit and close are not in this list, so they stay usable in every retention dialog.
  for (const char* name : {kRetentionBtnClaim, kRetentionBtnComplete, kRetentionBtnContinue, kRetentionBtnPlay}) {
    Widget* button = pRoot ? pRoot->getOffspringByName(name) : nullptr;
    if (!button) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
      continue;
    }
    button->setVisible(false);
    // Touch is switched off together with the visibility, so that a hidden button takes no clicks.
    button->setTouchEnabled(false);
  }
}

std::string CRecipientRetention::fontSegment(const std::string& text, bool bHighlight) {
  // The text is put between the tags as it stands, so it must hold no markup of its own. The
  // callers pass fixed sentences and, in one case, a number.
  return std::string("<font color=\"") + (bHighlight ? kRetentionHighlight : kRetentionPlain) + "\" size = \"16\">" +
         text + "</font>";
}

int CRecipientRetention::missionPercent(int nProgress, int nCount) {
  // Also keeps the division below from a zero count; a mission that needs nothing counts as full.
  if (nCount <= 0) return 100;
  const float ratio = static_cast<float>(nProgress) / static_cast<float>(nCount);
  // Maps progress onto 11 to 100, so that a small share is still visible: 1 of 10 gives 19, 5 of
  // 10 gives 55 and 10 of 10 gives 100. The fraction is cut off.
  return static_cast<int>(ratio * 89.f + 11.f);
}

std::string CRecipientRetention::formatOneNumber(const std::string& format, int nValue) {
  // The text comes from the mission configuration: it is used as a format only when it holds
  // at most one "%d" and no other conversion, so nothing reads an argument that is not there.
  int numbers = 0;
  // "Win %d games" with 3 becomes "Win 3 games", and "50%% of %d" with 4 becomes "50% of 4". A
  // percent sign at the end, as in "100%", or before anything else, as in "%5d", returns the text
  // unformatted.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (next == 'd') ++numbers;
    if (next != 'd' && next != '%') return format.substr(0, kRetentionFormatBuffer - 1);
    // Steps over the second character of the pair, so that "%%d" is read as a percent sign and a
    // letter, not as a number to fill in.
    ++i;
  }
  if (numbers > 1) return format.substr(0, kRetentionFormatBuffer - 1);
  char buffer[kRetentionFormatBuffer];
  // Cuts the result to the same 49 bytes as the early returns and always closes it with a zero. A
  // format without a number is fine, as the extra argument is ignored.
  std::snprintf(buffer, sizeof buffer, format.c_str(), nValue);
  return buffer;
}

void CRecipientRetention::fillMissionPanel(Widget* pRoot, const MissionSysItem& mission) {
  RetentionSetVisible(pRoot, kRetentionPanelMission, true);
  Widget* panel = pRoot ? pRoot->getOffspringByName(kRetentionPanelMission) : nullptr;
  // RetentionSetVisible has already logged the missing panel.
  if (!panel) return;
  setItemIconTexture(panel->getOffspringByName("Img_jiangping_zuan"), mission.nItemID);
  std::string desc = mission.strDesc;
  // A description without a number, or with a count of 0 or less, is shown as configured and at
  // full length. The reward text below always goes through formatOneNumber and is therefore cut to
  // its limit.
  if (desc.find("%d") != std::string::npos && mission.nCount > 0) desc = formatOneNumber(desc, mission.nCount);
  RetentionSetText(panel, "Lab_renwushuoming", desc);
  RetentionSetText(panel, "Lab_jiangping", formatOneNumber(mission.strRewardDesc, mission.nRewardValue));
  // A completed mission shows its full count whatever progress is stored: with a count of 5 and a
  // progress of 4 it reads "5/5" and the bar is full.
  const int progress =
      mission.nMissionState == kRetentionMissionCompleted ? mission.nCount : mission.nMissionCurrProgress;
  RetentionSetText(panel, "Lab_jindushu_renwu", std::to_string(progress) + "/" + std::to_string(mission.nCount));
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(panel->getOffspringByName("LoadingBar_jindu_renwu"));
  if (!bar) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pBarProgress");
    return;
  }
  // Without progress the bar is hidden, since missionPercent would give 11 for 0 and draw a piece
  // that was not earned.
  if (progress < 1) {
    bar->setVisible(false);
    return;
  }
  bar->setVisible(true);
  bar->setPercent(missionPercent(progress, mission.nCount));
}

void CRecipientRetention::setRichTextContent(Widget* pRoot, const std::string& markup) {
  if (!pRoot) return;
  const cocos2d::CCSize fit(0, 0);
  // Finds a rich text that an earlier call added under this name, and refills it in place instead
  // of laying a second one over it.
  if (auto* rich = dynamic_cast<cocos2d::ui::RichText*>(pRoot->getOffspringByName(kRetentionRichText))) {
    // Re-initialising appends: the old message goes first.
    rich->removeAllElements();
    rich->initWithString(markup, 14, fit);
    return;
  }
  cocos2d::ui::RichText* rich = cocos2d::ui::RichText::createWithString(markup, 14, fit);
  if (!rich) return;
  Widget* label = pRoot->getOffspringByName(kRetentionMessageLabel);
  if (!label || !label->getParent()) return;
  // The rich text takes the place of the plain label, which stays in the tree as the position
  // mark.
  label->setVisible(false);
  // Centred on the label's place: the lower left corner at P - S / 2, whatever the anchor.
  const cocos2d::CCSize size = rich->getContentSize();
  const cocos2d::CCPoint at = label->getPosition();
  const cocos2d::CCPoint anchor = rich->getAnchorPoint();
  // With the label at (200, 100) and a text of 120 by 20, an anchor of (0, 0) gives (140, 90) and
  // an anchor of (0.5, 0.5) gives (200, 100). Both cover the same area.
  rich->setPosition(
      cocos2d::CCPoint(at.x - size.width / 2 + anchor.x * size.width, at.y - size.height / 2 + anchor.y * size.height));
  label->getParent()->addChild(rich);
  // The name is what lets the next call find this widget again.
  rich->setName(kRetentionRichText);
}

void CRecipientRetention::reportMissionShown(int nType, const MissionSysItem& mission) {
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  // Sent under the same module and kind as the general report in onShowRetentionTips, but with the
  // mission's type and id after the dialog type.
  statistic->oWrenClientStatistic_VecVal(kWrenRetention, kWrenShowPanelType,
                                         {static_cast<uint32_t>(nType), static_cast<uint32_t>(mission.nMissionType),
                                          static_cast<uint32_t>(mission.nMissionID)});
}

void CRecipientRetention::onDlgMissionCompleteShow(LMDialogBase* pDialog) {
  NLogic::CBehaviorMission* missions = RetentionMissions();
  const MissionSysItem* mission = missions ? missions->GetCompleteMission() : nullptr;
  Widget* root = contentRoot(pDialog, mission != nullptr, "NDisplay::CRecipientRetention::onDlgMissionCompleteShow");
  // A root comes back only when the mission was found, so the mission can be used without a
  // further check below.
  if (!root) return;
  reportMissionShown(E_RETENTION_SHOWTYPE_MISSION_COMPLETE, *mission);
  // Must come before fillMissionPanel, which turns the mission panel on; the other way round would
  // hide it again.
  hideContentPanels(root);
  fillMissionPanel(root, *mission);
  showOkButton(root, kRetentionBtnClaim);
  setRichTextContent(root, fontSegment("你有任务奖励还未领取，快去领取奖励吧~", false));
}

void CRecipientRetention::onDlgMissionAlmostDoneShow(LMDialogBase* pDialog) {
  NLogic::CBehaviorMission* missions = RetentionMissions();
  const MissionSysItem* mission = missions ? missions->GetAlmostDoneMission() : nullptr;
  // The mission may be gone between the script's answer and this moment; contentRoot then changes
  // over to the quit confirmation.
  Widget* root = contentRoot(pDialog, mission != nullptr, "NDisplay::CRecipientRetention::onDlgMissionAlmostDoneShow");
  if (!root) return;
  reportMissionShown(E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE, *mission);
  hideContentPanels(root);
  fillMissionPanel(root, *mission);
  showOkButton(root, kRetentionBtnComplete);
  setRichTextContent(root, fontSegment("你有任务即将完成，完成即可获得丰厚奖励哦~", false));
}

void CRecipientRetention::onDlgNextDayGiftUnfinishShow(LMDialogBase* pDialog) {
  const LMRetentionData* data = RetentionData();
  // The dialog promises a gift after some more games, so the gift must not have been received
  // today and at least one game must be left to play.
  const bool ok = !data->m_bHasGotNextDayGiftToday && data->m_nNeedGamesForNextDayGift >= 1;
  char failure[160];
  // Built in advance so that the log line carries both values and shows which condition failed.
  std::snprintf(failure, sizeof failure, "%s: %d, %d", "NDisplay::CRecipientRetention::onDlgNextDayGiftUnfinishShow",
                data->m_bHasGotNextDayGiftToday ? 1 : 0, data->m_nNeedGamesForNextDayGift);
  Widget* root = contentRoot(pDialog, ok, failure);
  if (!root) return;
  Widget* panel = showPanel(root, kRetentionPanelNextDay);
  RetentionLoadImage(panel, "Img_jiangpin_1", kRetentionNextDayGiftIcon);
  RetentionSetText(panel, "Lab_jiangpin_1", RetentionString(kNextDayGiftText));
  // The same choice as in onShowRetentionTips, where the handler was bound to the button of that
  // name.
  showOkButton(root, RetentionInGame() ? kRetentionBtnContinue : kRetentionBtnPlay);
  setRichTextContent(root,
                     fontSegment("再对局" + std::to_string(data->m_nNeedGamesForNextDayGift) + "局，就能获得", false) +
                         fontSegment("明日礼包", true) + fontSegment("，赢取丰厚奖励哦~", false));
}

void CRecipientRetention::onDlgNewbieGiftShow(LMDialogBase* pDialog) {
  const LMRetentionData* data = RetentionData();
  // The day stays null when the flag is off, so the single test in contentRoot covers both the
  // flag and the lookup.
  const NewbieGiftDayItem* day =
      data->m_bHasNewbieGiftNextDay ? NewbieGiftBagData::getInstance()->getFirstUngotDay() : nullptr;
  char failure[160];
  std::snprintf(failure, sizeof failure, "%s: %d", "NDisplay::CRecipientRetention::onDlgNewbieGiftShow",
                data->m_bHasNewbieGiftNextDay ? 1 : 0);
  Widget* root = contentRoot(pDialog, day != nullptr, failure);
  if (!root) return;
  Widget* panel = showPanel(root, kRetentionPanelOne);
  // A refused name leaves the picture of the layout in place, and the dialog still opens with its
  // text. A name such as "31000003" becomes "image/Icon/Item/31000003.png".
  if (RetentionPlainIconName(day->strIconURL))
    RetentionLoadImage(panel, "Img_jiangpin_1", kRetentionItemIconFolder + day->strIconURL + ".png");
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s: icon name refused", "NDisplay::CRecipientRetention::onDlgNewbieGiftShow");
  RetentionSetText(panel, "Lab_jiangpin_1", day->strRewardDesc);
  showOkButton(root, kRetentionBtnContinue);
  setRichTextContent(root, fontSegment("明天可以领取专属", false) + fontSegment("新手礼包", true) +
                               fontSegment("，记得一定要回来哦~", false));
}

void CRecipientRetention::onDlgDoubleDailyGiftShow(LMDialogBase* pDialog) {
  const LMRetentionData* data = RetentionData();
  const CDailyRewardData* daily = CDailyRewardData::getInstance();
  // Looks up the cumulative reward of the day after the current one: on day 6 it asks for day 7.
  // Null means that day has none, and the dialog is then given up.
  const CDailyRewardCumulative* cumulative = daily->findDayReward(daily->getCurDay() + 1);
  const bool ok = data->m_bHasTotalDailyNextDay && cumulative != nullptr;
  char failure[160];
  std::snprintf(failure, sizeof failure, "%s, %d, %d, %d", "NDisplay::CRecipientRetention::onDlgDoubleDailyGiftShow",
                data->m_bHasTotalDailyNextDay ? 1 : 0, 1, cumulative ? 1 : 0);
  Widget* root = contentRoot(pDialog, ok, failure);
  if (!root) return;
  Widget* panel = showPanel(root, kRetentionPanelTwo);
  // The first slot takes the daily reward with its null entries removed, the second the cumulative
  // reward. Each is reduced to one icon on its own, so one can show an amount while the other
  // shows the pack.
  RetentionFillSlot(panel, 1, RetentionItems(daily->getCurDayReward()));
  RetentionFillSlot(panel, 2, cumulative->vecItems);
  showOkButton(root, kRetentionBtnContinue);
  setRichTextContent(root, fontSegment("明天签到有额外", false) + fontSegment("签到礼包", true) +
                               fontSegment("，记得一定要回来哦~", false));
}

void CRecipientRetention::onDlgNextDayGiftShow(LMDialogBase* pDialog) {
  const LMRetentionData* data = RetentionData();
  char failure[160];
  std::snprintf(failure, sizeof failure, "%s: %d", "NDisplay::CRecipientRetention::onDlgNextDayGiftShow",
                data->m_bHasGotNextDayGiftToday ? 1 : 0);
  // The opposite condition to the unfinished dialog: here the gift must already have been received
  // today. Both use the same panel and slot, but this one takes the icon from the gift's item id
  // instead of a fixed picture.
  Widget* root = contentRoot(pDialog, data->m_bHasGotNextDayGiftToday, failure);
  if (!root) return;
  Widget* panel = showPanel(root, kRetentionPanelNextDay);
  setItemIconTexture(panel ? panel->getOffspringByName("Img_jiangpin_1") : nullptr, data->m_nNextDayGiftID);
  RetentionSetText(panel, "Lab_jiangpin_1", RetentionString(kNextDayGiftText));
  showOkButton(root, kRetentionBtnContinue);
  setRichTextContent(root, fontSegment("您已获得了", false) + fontSegment("明日礼包", true) +
                               fontSegment("，明天记得来开启哦~", false));
}

void CRecipientRetention::onDlgDailyGiftShow(LMDialogBase* pDialog) {
  // No condition on the data is set, so the quit confirmation replaces this dialog only when its
  // root is missing. With an empty reward list the slot keeps what the layout holds.
  Widget* root = contentRoot(pDialog, true, "NDisplay::CRecipientRetention::onDlgDailyGiftShow");
  if (!root) return;
  Widget* panel = showPanel(root, kRetentionPanelOne);
  RetentionFillSlot(panel, 1, RetentionItems(CDailyRewardData::getInstance()->getCurDayReward()));
  showOkButton(root, kRetentionBtnContinue);
  setRichTextContent(root, fontSegment("明天签到有", false) + fontSegment("签到礼包", true) +
                               fontSegment("，记得一定要回来哦~", false));
}

}  // namespace NDisplay
