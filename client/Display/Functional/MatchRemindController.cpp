// Match reminders.
#include "Display/Functional/MatchRemindController.h"

#include <cerrno>
#include <cstdlib>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/MatchRemindDialogs.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/tree/CCNode.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

// Keeps a list of match reminders and turns them into countdown dialogs shortly before a match
// starts. Entries arrive from the local record or from a logic event, and both go through
// addRemind, which starts a check that runs once a second. The check shows a dialog when an alert
// falls due, may enter the match just before its start, and drops entries whose match has begun. A
// dialog carries only its reminder's key, so button presses look the entry up again. A running
// parent node must have been set before a dialog can appear.
IMatchRemindDialogs* IMatchRemindDialogs::instance = nullptr;

namespace {

// The dialog's link back to its reminder: the reminder's key, held by the dialog itself, so it
// never points at an entry that went.
class RemindLink : public cocos2d::CCObject {
public:
  // The three values together form the key that find expects.
  int32_t nSeriesId = -1;
  int32_t nGameId = -1;
  int32_t nCountdown = 0;
};

// Gives null for a null dialog, for one whose link was cleared, and for a user object of another
// type.
RemindLink* LinkOf(cocos2d::CCNode* pDialog) {
  return pDialog ? dynamic_cast<RemindLink*>(pDialog->getUserObject()) : nullptr;
}

uint32_t Now() { return static_cast<uint32_t>(LMMatchDataManager::getInstance()->getCurrentServersTime()); }

// With no scene service registered this answers false, so the lobby form of the reminder is
// chosen.
bool InGameScene() {
  NDisplay::ICurrentScene* scene = NDisplay::DisplayServices::currentScene;
  return scene != nullptr && scene->isRunningSceneGameScene();
}

// A whole decimal number of the text, else the default.
long long Number(const std::string& text, long long defaultValue) {
  if (text.empty()) return defaultValue;
  // strtoll sets errno on overflow but does not clear it on success, so an old value would make a
  // good number look bad.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The end pointer must have reached the terminator, so "12x" yields the default and not 12.
  if (errno != 0 || end == text.c_str() || *end != '\0') return defaultValue;
  return value;
}

}  // namespace

// Reads a key of the form series|game|countdown and a value of the form start|name. The pair
// "12|34|300" and "5000|Cup" gives series 12, game 34, countdown 300, start 5000 and name "Cup".
// Missing or unreadable ids become -1, and a missing countdown or start becomes 0.
TRemindInfo ParseRemindPair(const std::string& key, const std::string& value) {
  TRemindInfo info;
  const size_t first = key.find('|');
  const size_t second = first == std::string::npos ? std::string::npos : key.find('|', first + 1);
  auto part = [&key](size_t from, size_t to) {
    // substr wants a length, hence the subtraction, while npos is passed through to mean the rest
    // of the key.
    return from > key.size() ? std::string() : key.substr(from, to == std::string::npos ? to : to - from);
  };
  const long long series = Number(part(0, first), -1);
  const long long game = first == std::string::npos ? -1 : Number(part(first + 1, second), -1);
  const long long countdown = second == std::string::npos ? 0 : Number(part(second + 1, std::string::npos), 0);
  // The numbers are parsed as long long and checked before narrowing, so an oversized value falls
  // back to its default and does not wrap to some other id.
  auto fits = [](long long v) { return v >= INT32_MIN && v <= INT32_MAX; };
  info.nSeriesId = fits(series) ? static_cast<int32_t>(series) : -1;
  info.nGameId = fits(game) ? static_cast<int32_t>(game) : -1;
  info.nJoinCountdownTime = fits(countdown) ? static_cast<int32_t>(countdown) : 0;
  const size_t bar = value.find('|');
  const long long start = Number(value.substr(0, bar), 0);
  // A start of 0 counts as already begun, so addRemind drops such an entry at once.
  info.nGameStartServersTime = start >= 0 && start <= UINT32_MAX ? static_cast<uint32_t>(start) : 0;
  // Only the first bar separates the fields, so a match name may itself contain bars.
  if (bar != std::string::npos) info.strMatchName = value.substr(bar + 1);
  return info;
}

CMatchRemindController* CMatchRemindController::getInstance() {
  static CMatchRemindController controller;
  controller.ensureRegistered();
  return &controller;
}

CMatchRemindController::CMatchRemindController() {
  setName(LM_ID_MATCH_REMIND_CONTROLLER);
  reRegister();
}

CMatchRemindController::~CMatchRemindController() {
  if (m_pParent) m_pParent->release();
}

// Clears memory only. The local record stays, so initReminds can load the reminders again. A
// dialog still open afterwards finds no entry for its key, which onDialogButton allows for.
void CMatchRemindController::reset() {
  stopChecking();
  m_reminds.clear();
  setParent(nullptr, 0);
}

void CMatchRemindController::setParent(cocos2d::CCNode* pNode, int nZOrder) {
  // The new node is retained before the old one is released, so handing over the same node again
  // cannot destroy it in between.
  if (pNode) pNode->retain();
  if (m_pParent) m_pParent->release();
  m_pParent = pNode;
  m_nZOrder = nZOrder;
}

// Anything that needs the parent should ask here and not read m_pParent, because this is where a
// stopped node is dropped. A node that is not running yet is dropped as well, so it must be
// running when first asked for.
cocos2d::CCNode* CMatchRemindController::parent() {
  // The scene that handed it over has gone: the node is forgotten with it.
  if (m_pParent && !m_pParent->isRunning()) setParent(nullptr, 0);
  return m_pParent;
}

// Asks the scheduler itself, so there is no separate flag to keep in step; the const_cast is there
// only to pass this object as the target.
bool CMatchRemindController::isChecking() const {
  return cocos2d::CCDirector::sharedDirector()->getScheduler()->isScheduled(
      schedule_selector(CMatchRemindController::timeToCheckRemind), const_cast<CMatchRemindController*>(this));
}

void CMatchRemindController::startChecking() {
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  // Removing the old schedule first leaves a single one and starts the one-second interval afresh.
  scheduler->unscheduleSelector(schedule_selector(CMatchRemindController::timeToCheckRemind), this);
  scheduler->scheduleSelector(schedule_selector(CMatchRemindController::timeToCheckRemind), this, 1.0f, false);
}

void CMatchRemindController::stopChecking() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(CMatchRemindController::timeToCheckRemind), this);
}

void CMatchRemindController::initReminds() { loadRemindsFromLocalRecord(); }

void CMatchRemindController::loadRemindsFromLocalRecord() {
  NLogic::IMatchRemindRecords* records = nullptr;
  if (!fetchLogicBehavior(&records)) return;
  // The pairs are a local copy, so addRemind may remove expired entries from the record while this
  // loop runs.
  std::map<std::string, std::string> pairs;
  records->getMatchRemindInfo(&pairs);
  for (const auto& pair : pairs) {
    const TRemindInfo info = ParseRemindPair(pair.first, pair.second);
    addRemind(info.nSeriesId, info.nGameId, info.nGameStartServersTime, info.nJoinCountdownTime, info.strMatchName);
  }
}

// The countdown is part of the key, so one game can have several reminders, say at 300 and at 60
// seconds. The returned pointer leads into m_reminds and must not be used after that entry is
// erased.
TRemindInfo* CMatchRemindController::find(int32_t nSeriesId, int32_t nGameId, int32_t nCountdown) {
  for (TRemindInfo& info : m_reminds) {
    if (info.nSeriesId == nSeriesId && info.nGameId == nGameId && info.nJoinCountdownTime == nCountdown) return &info;
  }
  return nullptr;
}

// Leaves the countdown out on purpose of the comparison, so two reminders for the same game do not
// open two dialogs.
bool CMatchRemindController::isRemindShowing(int32_t nSeriesId, int32_t nGameId) const {
  for (const TRemindInfo& info : m_reminds) {
    if (info.nSeriesId == nSeriesId && info.nGameId == nGameId && info.bShowing) return true;
  }
  return false;
}

void CMatchRemindController::eraseFromRecord(const TRemindInfo& info) {
  NLogic::IMatchRemindRecords* records = nullptr;
  if (fetchLogicBehavior(&records))
    records->removeMatchRemindInfo(info.nSeriesId, info.nGameId, info.nJoinCountdownTime);
}

// Adds the reminder or, when the key is known, updates its start and name and leaves its showing
// and dismissed flags alone. Returns 0 while the match is still ahead and 1 when it has already
// started.
int CMatchRemindController::addRemind(int32_t nSeriesId, int32_t nGameId, uint32_t nStart, int32_t nCountdown,
                                      const std::string& name) {
  TRemindInfo* info = find(nSeriesId, nGameId, nCountdown);
  if (info) {
    info->nGameStartServersTime = nStart;
    info->strMatchName = name;
  } else {
    TRemindInfo fresh;
    fresh.nSeriesId = nSeriesId;
    fresh.nGameId = nGameId;
    fresh.nGameStartServersTime = nStart;
    fresh.nJoinCountdownTime = nCountdown;
    fresh.strMatchName = name;
    m_reminds.push_back(fresh);
    info = &m_reminds.back();
  }
  const uint32_t now = Now();
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  LMServersTime* clock = LMServersTime::getInstance();
  LM_LOG(NOVA::LOG_DEBUG, "GAME",
         "CMatchRemindController::addRemind unServersTime:%d, unLocalTime:%d, unCurLocalTime:%d",
         static_cast<int>(matches->getServerTimeStamp()), clock->getLocalTime(), static_cast<int>(now));
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CMatchRemindController::addRemind unCurServersTime:%d, nGameStartServersTime:%d",
         static_cast<int>(now), static_cast<int>(nStart));
  if (now < nStart) {
    // The signed result tells how far off the alert is. With now 1000 and countdown 300, a start
    // of 1400 leaves 100 seconds to wait, 1300 gives 0 and shows the dialog at once, and 1200
    // gives -100, too late for the alert.
    const int32_t left = static_cast<int32_t>(nStart - static_cast<uint32_t>(nCountdown) - now);
    if (left > 0) {
      info->bAlertAhead = true;
    } else if (left == 0) {
      info->bAlertAhead = false;
      if (!info->bShowing && !isRemindShowing(nSeriesId, nGameId))
        showRemindTips(nSeriesId, nGameId, nStart, nCountdown, name);
    }
    // Also past its alert time (never shown) the entry is checked: its five-second entry and its
    // start, when it leaves the list and the record.
    startChecking();
    return 0;
  }
  // An entry whose dialog is open stays in the list, because the dialog's buttons still need to
  // find it.
  if (!info->bShowing) {
    // Copied because the erase destroys what info points to, and the record still has to be
    // cleared by its key.
    const TRemindInfo gone = *info;
    for (auto it = m_reminds.begin(); it != m_reminds.end(); ++it) {
      if (&*it != info) continue;
      m_reminds.erase(it);
      break;
    }
    eraseFromRecord(gone);
  }
  return 1;
}

// Each pass handles an entry in one of three ways: remove it after the start, raise its alert, or
// try the automatic entry. The calls made inside the loop must not add or erase entries, since the
// iterator and info lead into the list; onDialogButton keeps to this by changing flags only.
void CMatchRemindController::timeToCheckRemind(float) {
  const uint32_t now = Now();
  for (auto it = m_reminds.begin(); it != m_reminds.end();) {
    TRemindInfo& info = *it;
    if (now >= info.nGameStartServersTime) {
      // A begun match with an open dialog is passed over until the dialog reports back; a later
      // check then removes it.
      if (info.bShowing) {
        ++it;
        continue;
      }
      // Comes before the erase because info refers to the entry being removed.
      eraseFromRecord(info);
      it = m_reminds.erase(it);
      continue;
    }
    // Cannot wrap, since entries with now at or past the start were handled above.
    const uint32_t left = info.nGameStartServersTime - now;
    // A check that came late (a long frame) still handles what fell due since the last one.
    if (info.bAlertAhead && left <= static_cast<uint32_t>(info.nJoinCountdownTime)) {
      // Cleared before the tests below, so the alert gets one chance. If another reminder of the
      // same game is on screen, this one is used up and not postponed. With a countdown of 300, a
      // check arriving at 298 seconds left still counts.
      info.bAlertAhead = false;
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "nGameStartServersTime - unCurServersTime == iter->nJoinCountdownTime");
      if (!info.bShowing && !info.bDismissed && !isRemindShowing(info.nSeriesId, info.nGameId)) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "timeToCheckRemind showRemindTips");
        showRemindTips(info.nSeriesId, info.nGameId, info.nGameStartServersTime, info.nJoinCountdownTime,
                       info.strMatchName);
      }
    } else if (!info.bEntryChecked && left <= static_cast<uint32_t>(kEnterLeadSeconds)) {
      // Set before the conditions are tested, so the automatic entry is tried once per reminder; a
      // missing dialog at that moment is not looked for again.
      info.bEntryChecked = true;
      LMMatchDataManager* matches = LMMatchDataManager::getInstance();
      const bool inGame = InGameScene();
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "match start left time < 3s, canshowremind:%d, ingamescene:%d",
             matches->getIsCanShowMatchRemind() ? 1 : 0, inGame ? 1 : 0);
      IMatchRemindDialogs* dialogs = IMatchRemindDialogs::instance;
      if (matches->getIsCanShowMatchRemind() && !inGame && dialogs) {
        cocos2d::CCNode* dialog = dialogs->findDialogByType(kLobbyDialogType);
        if (!dialog) dialog = dialogs->findDialogByType(kBannerDialogType);
        RemindLink* link = LinkOf(dialog);
        // All three key parts must agree, otherwise an open dialog of another match, or of another
        // reminder for this game, would trigger the entry.
        if (link && link->nGameId == info.nGameId && link->nSeriesId == info.nSeriesId &&
            link->nCountdown == info.nJoinCountdownTime) {
          enterMatch(info.nSeriesId, info.nGameId);
          // With the link gone, a button report caused by closing the dialog can no longer lead
          // back to the reminder.
          dialog->setUserObject(nullptr);
          // The owner is read while the dialog is still open, as closing may take it out of the
          // tree.
          cocos2d::CCNode* owner = dialog->getParent();
          eraseFromRecord(info);
          m_reminds.erase(it);
          dialogs->closeDialogsOfOwner(owner);
          // The iterator was erased, so the loop cannot go on from it; the remaining entries wait
          // for the next check.
          break;
        }
      }
    }
    ++it;
  }
  if (m_reminds.empty()) stopChecking();
}

// Sends the series and game ids to the game logic as a start request and puts the loading
// animation over the parent node. It serves both the OK button and the automatic entry, and takes
// the ids by value, so it does not depend on the list entry.
void CMatchRemindController::enterMatch(int32_t nSeriesId, int32_t nGameId) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nSeriesId;
  param.nParam2 = nGameId;
  if (LMInGameUserData* user = LMDataManager::GetInstancePtr()->getInGameUserData())
    user->m_eLifeStyle = kLifeStyleMatch;
  if (LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr())
    sendEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_MARCH_STARTGAME, &param, manager->GetHandlerByName(LM_ID_GAME_LOGIC));
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onDialogOK enter match req nSeriesId:%d, nGameId:%d", nSeriesId, nGameId);
  if (NDisplay::ILoadingAnimation* loading = NDisplay::DisplayServices::loadingAnimation)
    loading->show(parent(), m_nZOrder, false);
}

// Can end without a dialog: when reminders are not allowed, the entry is unknown, a match scene is
// running, or there is no dialog service or running parent. In these cases bShowing is left as it
// was.
void CMatchRemindController::showRemindTips(int32_t nSeriesId, int32_t nGameId, uint32_t nStart, int32_t nCountdown,
                                            const std::string& name) {
  TRemindInfo* info = find(nSeriesId, nGameId, nCountdown);
  if (!LMMatchDataManager::getInstance()->getIsCanShowMatchRemind() || !info) return;
  const uint32_t now = Now();
  // Counts down to the match start, not to the alert time.
  const int secondsLeft = static_cast<int>(nStart - now);
  LM_LOG(NOVA::LOG_EVENT, "GAME", " nGameStartServersTime:%d unCurServersTime:%d nSecLeftToRemind:%d",
         static_cast<int>(nStart), static_cast<int>(now), secondsLeft);
  // Sent before the scene is examined, so it goes out even when no dialog follows.
  if (ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler)
    commands->go(std::string("llcustom@") + FAKE_URL_OP_NOTIFY_ICON, 1);

  RemindDialogSpec spec;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (InGameScene()) {
    LMInGameUserData* user = store->getInGameUserData();
    const int sceneID = user ? user->getSceneID() : 0;
    LM_LOG(NOVA::LOG_INFO, "GAME", "CMatchRemindController::showRemindTips is isInGameScene SceneId = %d", sceneID);
    // A player already in a match is not shown a banner for another one.
    if (store->isMatchScene(sceneID)) return;
    spec.bLobby = false;
    spec.layout = kBannerLayout;
    spec.text = "您报名的【" + name + "】将在";
    spec.nType = kBannerDialogType;
    spec.bAnimated = false;
    // Both branches fill the list in the same slot order: a closing button second and the text
    // label third.
    spec.controlNames = {"", "Btn_Close", "Lab_Txt_Fix01", "", "", ""};
    spec.countdownLabel = "Lab_Txt_Tips_CountDown";
  } else {
    LM_LOG(NOVA::LOG_INFO, "GAME", "CMatchRemindController::showRemindTips is not InGameScene");
    spec.bLobby = true;
    spec.layout = kLobbyLayout;
    spec.text = "您报名的【" + name + "】";
    spec.nType = kLobbyDialogType;
    spec.controlNames = {"Btn_EnterGame", "Btn_Known", "Lab_Txt_matchname", "Btn_guanbi_tips", "", ""};
    spec.countdownLabel = "Lab_Txt_CountDown";
  }
  spec.nSeconds = secondsLeft;
  IMatchRemindDialogs* dialogs = IMatchRemindDialogs::instance;
  cocos2d::CCNode* owner = parent();
  if (!dialogs || !owner) return;
  cocos2d::CCNode* dialog = dialogs->showCountdownDialog(
      owner, spec, [this](RemindDialogButton button, cocos2d::CCNode* pDialog) { onDialogButton(button, pDialog); });
  if (!dialog) return;
  auto* link = new RemindLink();
  link->nSeriesId = nSeriesId;
  link->nGameId = nGameId;
  link->nCountdown = nCountdown;
  dialog->setUserObject(link);
  // The node retains its user object, so after this release the dialog is the link's owner and the
  // link goes away with it.
  link->release();
  // Set only once a dialog really exists; otherwise the entry would look shown, block other
  // reminders of its game and never be removed after the start.
  info->bShowing = true;
}

// Finds the reminder through the dialog's link, and copes with a link or entry that has gone. OK
// enters the match; the other buttons only update the flags. The entry itself stays listed until
// the periodic check removes it.
void CMatchRemindController::onDialogButton(RemindDialogButton button, cocos2d::CCNode* pDialog) {
  RemindLink* link = LinkOf(pDialog);
  TRemindInfo* info = link ? find(link->nSeriesId, link->nGameId, link->nCountdown) : nullptr;
  if (button == RemindDialogButton::kOK) {
    if (!info) return;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CMatchRemindController::onDialogOK REQ_STARTGAME");
    enterMatch(info->nSeriesId, info->nGameId);
    info->bShowing = false;
    info->bDismissed = true;
    // Without its link the dialog no longer matches in timeToCheckRemind, so the match is not
    // entered a second time shortly before the start.
    pDialog->setUserObject(nullptr);
    return;
  }
  if (info) {
    info->bShowing = false;
    // A count-down that ran out is not an answer: the entry may still be entered at five seconds.
    if (button != RemindDialogButton::kExpired) info->bDismissed = true;
  }
  if (button != RemindDialogButton::kClose && pDialog) pDialog->setUserObject(nullptr);
  if (m_reminds.empty()) stopChecking();
}

// Handles the add-reminder event and reports it as consumed even if its parameter turns out
// unusable; all other events go to the base class.
bool CMatchRemindController::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                       LMFramework::LMEventHandle sender) {
  if (nType != LM_EV_TP_LOGIC_EVENT || nEventID != LM_EV_LGE_MATCH_GAME_ADD_REMIND)
    return LMEventHandler::EventProc(nType, nEventID, pParam, sender);
  onNotifyAddRemind(pParam);
  return true;
}

void CMatchRemindController::onNotifyAddRemind(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CMatchRemindController::onNotifyAddRemind");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int32_t series = param->nParam1;
  const int32_t game = param->nParam2;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  const TSeriesInfo seriesInfo = matches->getSeriesInfoById(series, 0);
  // An id of -1 marks a series that was not found, so no reminder is made.
  if (seriesInfo.nSeriesId == -1) return;
  const uint32_t start = static_cast<uint32_t>(seriesInfo.tCurGame.nStartTime);
  const TMatchInfo matchInfo = matches->getMatchInfoById(seriesInfo.nMatchId);
  // For match type 1 the series title stands alone. Otherwise the match title goes in front, so
  // "Cup" and "Final" become "CupFinal".
  const std::string name = matchInfo.nMatchType == 1 ? seriesInfo.strTitle : matchInfo.strTitle + seriesInfo.strTitle;
  const TAlertTimeInfo* alerts = matches->getAlertTimeBySeriesId(series);
  if (!alerts) return;
  // A copy, so the loop does not depend on the data manager's list staying unchanged while
  // reminders are added and dialogs open.
  const std::vector<int32_t> times = alerts->vecAlertTime;
  for (int32_t countdown : times) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME",
           "CMatchRemindController::onNotifyAddRemind matchInfo nSeriesId:%d, nGameId:%d ,matchInfo.strTitle:%s, "
           "seriesInfo.strTitle:%s, strMatchName:%s",
           series, game, matchInfo.strTitle.c_str(), seriesInfo.strTitle.c_str(), name.c_str());
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "nGameStartServersTime:%d, curLocalTime:%d, nJoinCountdownTime:%d, leftToStartTime",
           static_cast<int>(start), LMServersTime::getInstance()->getCurLocalTime(), countdown);
    addRemind(series, game, start, countdown, name);
    NLogic::IMatchRemindRecords* records = nullptr;
    // Stored with the same key parts that find uses, so loadRemindsFromLocalRecord can rebuild the
    // same entry later.
    if (fetchLogicBehavior(&records)) records->saveMatchRemindInfo(series, game, start, countdown, name);
  }
}
