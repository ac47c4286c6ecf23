// The dialog manager.
#include "Source/GUI/DialogManager.h"

#include <algorithm>

#include "Source/GUI/DialogBase.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/UILayerBase.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/tree/CCScene.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

using cocos2d::ui::LMDialogBase;

namespace {

// The kind numbers and the file numbers run crosswise: kind 0 takes Tips_2.json and kind 1 takes
// Tips_1.json.
const char* const kTips2Layout = "image/UI/Tips_1/Tips_2.json";
const char* const kTips1Layout = "image/UI/Tips_1/Tips_1.json";

// The standard control names of the tips kinds.
void setStandardNames(cocos2d::ui::LMTipsDialog* dialog) {
  dialog->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Txt_CuoWuMa", "", "");
}

// Runs a function when the dialog's confirm button is pressed; a child of the dialog, so it lives
// as long as the dialog.
class ConfirmAction : public cocos2d::CCNode {
public:
  // An empty function is allowed; onConfirm tests for it, so the button press then runs nothing
  // here.
  explicit ConfirmAction(std::function<void()> action) : m_action(std::move(action)) {}
  void onConfirm(int nId, cocos2d::ui::LMDialogBase* pDialog) {
    (void)nId, (void)pDialog;
    if (m_action) m_action();
  }

private:
  std::function<void()> m_action;
};

// A layout given by the caller wins over the kind. Null and "" both count as not given, so (0, "")
// yields kTips2Layout. Any kind but 0 falls to kTips1Layout, which is why the factories that take
// a kind refuse values other than 0 and 1 before they get here.
std::string layoutFor(int kind, const char* given) {
  if (given && *given) return given;
  return kind == 0 ? kTips2Layout : kTips1Layout;
}

}  // namespace

LMDialogManager* LMDialogManager::getInstance() { return ToolkitSlot<LMDialogManager>::Get(); }

LMDialogManager* LMDialogManager::peekInstance() { return ToolkitSlot<LMDialogManager>::Peek(); }

LMDialogManager::LMDialogManager() {
  setName(LM_ID_DIALOG_MANAGER);
  reRegister();
  // The scheduler is retained so that the destructor can still unschedule this object from the
  // very scheduler it was scheduled on. Without a scheduler nothing is scheduled here, and the
  // destructor skips its part too.
  m_pScheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  if (m_pScheduler) {
    m_pScheduler->retain();
    m_pScheduler->scheduleUpdateForTarget(this, 0, false);
  }
  NDisplay::DisplayServices::dialogManager = &m_factories;
}

LMDialogManager::~LMDialogManager() {
  // The slot is cleared only while it still points at this manager's factories; if another manager
  // has taken it since, that one's entry stays.
  if (NDisplay::DisplayServices::dialogManager == &m_factories) NDisplay::DisplayServices::dialogManager = nullptr;
  if (m_pScheduler) {
    m_pScheduler->unscheduleUpdateForTarget(this);
    m_pScheduler->release();
  }
  unRegister();
  // Each list is emptied by the swap before its references are dropped, so code that runs inside a
  // release finds an empty list and not one with dead entries.
  for (List* list : {&m_waiting, &m_removal, &m_atOnce}) {
    List dialogs;
    dialogs.swap(*list);
    for (LMDialogBase* d : dialogs) d->release();
  }
  if (m_pCurrent) m_pCurrent->release();
  m_pCurrent = nullptr;
}

// Every entry carries one retain, matched by the release in removeFirst or by the loops that empty
// a swapped-out list. Duplicates are not filtered here; callers that must not have them ask
// contains first.
void LMDialogManager::append(List& list, LMDialogBase* pDialog) {
  pDialog->retain();
  list.push_back(pDialog);
}

// Takes out one entry and drops the list's reference, which may be the last one. A caller that
// uses the dialog afterwards must hold a reference of its own. False means it was not listed, and
// then nothing is released.
bool LMDialogManager::removeFirst(List& list, LMDialogBase* pDialog) {
  auto it = std::find(list.begin(), list.end(), pDialog);
  if (it == list.end()) return false;
  list.erase(it);
  pDialog->release();
  return true;
}

bool LMDialogManager::contains(const List& list, const LMDialogBase* pDialog) {
  return std::find(list.begin(), list.end(), pDialog) != list.end();
}

// Needs a dialog whose attach widget is not null and for which the caller already holds a
// reference through m_pCurrent or m_atOnce. That reference keeps the dialog alive while it leaves
// its old parent and the removal list.
void LMDialogManager::attach(LMDialogBase* pDialog) {
  cocos2d::ui::Widget* parent = pDialog->getAttachWidget();
  if (pDialog->getParent() != parent) {
    // A dialog shown again after its hide may still hang where it was until the next frame.
    if (pDialog->getParent()) pDialog->removeFromParentAndCleanup(false);
    // Without this the next update would still find the dialog among the hidden ones. The other
    // branch does the same for a dialog that never left its parent.
    removeFirst(m_removal, pDialog);
    parent->addChild(pDialog);
  } else {
    removeFirst(m_removal, pDialog);
  }
  pDialog->setZOrder(LMDialogBase::kShownZOrder);
  pDialog->onShow();
}

// A dialog shown while nothing is current becomes current without entering m_waiting. One that
// comes from the queue stays at its front while it is current, until onDialogHidden takes it out.
// Example: with A current, a request for B makes the queue [B]; once A is hidden B gets its turn,
// and the queue is still [B] while B is on screen.
void LMDialogManager::showDialog(LMDialogBase* pDialog) {
  if (!pDialog) return;
  if (m_pCurrent) {
    append(m_waiting, pDialog);
    return;
  }
  if (!pDialog->getAttachWidget()) {
    // The dialog may be gone after removeFirst, so nothing below touches it. Each refused dialog
    // leaves the queue before the next is tried, so a row of such dialogs comes to an end.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "owner not wgt!");
    // Never shown, it would hold the queue for ever: it leaves, and the next one gets its turn.
    if (removeFirst(m_waiting, pDialog)) showNextDialog();
    return;
  }
  pDialog->retain();
  // m_pCurrent is set before attach, because attach calls onShow: a dialog requested from there
  // finds the place taken and queues up.
  m_pCurrent = pDialog;
  attach(pDialog);
}

// Shows the dialog regardless of m_pCurrent and the queue. A dialog already in m_atOnce is
// ignored, and the attach widget is checked before anything is listed, so a refusal leaves nothing
// to undo.
void LMDialogManager::showDialogAtOnce(LMDialogBase* pDialog) {
  if (!pDialog || contains(m_atOnce, pDialog)) return;
  if (!pDialog->getAttachWidget()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "owner not wgt!");
    return;
  }
  append(m_atOnce, pDialog);
  attach(pDialog);
}

// A dialog stands in m_removal at most once, however often it is reported hidden before the next
// update.
void LMDialogManager::toRemoval(LMDialogBase* pDialog) {
  if (!contains(m_removal, pDialog)) append(m_removal, pDialog);
}

// Works for the current dialog and for one that still waits, which is simply dropped from the
// queue. With bKeep set the dialog is not put up for removal, so update will not take it out of
// its parent.
void LMDialogManager::onDialogHidden(LMDialogBase* pDialog, bool bKeep) {
  if (!pDialog) return;
  pDialog->retain();  // the queue may hold the last reference
  // A dialog that came through the queue is still at its front; left there, showNextDialog would
  // bring it up again.
  removeFirst(m_waiting, pDialog);
  if (!bKeep) toRemoval(pDialog);
  if (m_pCurrent == pDialog) {
    m_pCurrent = nullptr;
    pDialog->release();
  }
  LM_LOG(NOVA::LOG_DEBUG, "Ver86", "notyHide and start process next dialog");
  pDialog->release();
  // This has to come after m_pCurrent is cleared, since showNextDialog does nothing while a dialog
  // is current.
  showNextDialog();
}

// Leaves m_pCurrent and m_waiting alone, so the end of an at-once dialog does not move the queue
// on.
void LMDialogManager::onDialogAtOnceHidden(LMDialogBase* pDialog, bool bKeep) {
  if (!pDialog) return;
  pDialog->retain();
  removeFirst(m_atOnce, pDialog);
  if (!bKeep) toRemoval(pDialog);
  pDialog->release();
}

void LMDialogManager::showNextDialog() {
  if (m_waiting.empty() || m_pCurrent) return;
  LMDialogBase* next = m_waiting.front();
  // During show() the queue may drop its reference, as showDialog does for a dialog without an
  // attach widget; this one keeps the object alive until the call returns.
  next->retain();
  next->show();
  next->release();
}

void LMDialogManager::update(float dt) {
  (void)dt;
  if (m_removal.empty()) return;
  List removal;
  // Dialogs hidden while this batch is being detached land in the fresh m_removal and wait for the
  // next frame, so the walk below is not disturbed.
  removal.swap(m_removal);
  // The last hidden goes first. A dialog shown again during this walk is no longer in m_removal
  // for attach to take out, so the test against m_pCurrent and m_atOnce spares it here. The
  // references are dropped only after the walk, which keeps all its entries valid.
  for (auto it = removal.rbegin(); it != removal.rend(); ++it)
    if ((*it)->getParent() && (*it) != m_pCurrent && !contains(m_atOnce, *it)) (*it)->removeFromParent();
  for (LMDialogBase* d : removal) d->release();
}

// Looks only at the scene's first LMUILayerBase child; a scene without one closes nothing. Waiting
// and current dialogs are closed if they attach inside that layer, at-once dialogs wherever they
// attach.
void LMDialogManager::closeDialogsOfScene(cocos2d::CCScene* pScene) {
  if (!pScene || !pScene->getChildren()) return;
  LMUILayerBase* layer = nullptr;
  cocos2d::CCArray* children = pScene->getChildren();
  for (unsigned int i = 0; i < children->count() && !layer; ++i)
    layer = dynamic_cast<LMUILayerBase*>(children->objectAtIndex(i));
  if (!layer) return;
  // The lookup goes by name, so the pointer is compared as well: a widget of the same name in this
  // layer does not make a dialog attached elsewhere belong to it.
  auto inLayer = [layer](LMDialogBase* d) {
    cocos2d::ui::Widget* attach = d->getAttachWidget();
    return attach && layer->getWidgetByName(attach->getName().c_str()) == attach;
  };
  // The waiting dialogs go before the current one, otherwise closing the current one would bring
  // up another dialog of the same layer. Walking from the back keeps the indices still to come
  // valid after an erase. The current dialog's own entry is left to onDialogHidden.
  for (size_t i = m_waiting.size(); i > 0; --i) {
    LMDialogBase* d = m_waiting[i - 1];
    if (d != m_pCurrent && inLayer(d)) removeFirst(m_waiting, d);
  }
  if (m_pCurrent && inLayer(m_pCurrent)) onDialogHidden(m_pCurrent, false);
  // onDialogAtOnceHidden erases from m_atOnce, so the walk needs a copy.
  const List atOnce = m_atOnce;
  for (auto it = atOnce.rbegin(); it != atOnce.rend(); ++it) onDialogAtOnceHidden(*it, false);
}

// Same order as closeDialogsOfScene, for the same reasons, but here the at-once dialogs are
// filtered by owner too.
void LMDialogManager::closeDialogsOfOwner(cocos2d::CCObject* pOwner) {
  if (!pOwner) return;
  for (size_t i = m_waiting.size(); i > 0; --i) {
    LMDialogBase* d = m_waiting[i - 1];
    if (d != m_pCurrent && d->getOwner() == pOwner) removeFirst(m_waiting, d);
  }
  if (m_pCurrent && m_pCurrent->getOwner() == pOwner) onDialogHidden(m_pCurrent, false);
  const List atOnce = m_atOnce;
  for (auto it = atOnce.rbegin(); it != atOnce.rend(); ++it)
    if ((*it)->getOwner() == pOwner) onDialogAtOnceHidden(*it, false);
}

// At-once dialogs come before the current one and the newest of them first, so with equal ids the
// latest at-once dialog is found. Waiting dialogs are not searched. The result is not retained for
// the caller.
LMDialogBase* LMDialogManager::findDialogById(int nId) const {
  for (auto it = m_atOnce.rbegin(); it != m_atOnce.rend(); ++it)
    if ((*it)->getDialogId() == nId) return *it;
  if (m_pCurrent && m_pCurrent->getDialogId() == nId) return m_pCurrent;
  return nullptr;
}

bool LMDialogManager::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                LMFramework::LMEventHandle sender) {
  if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE) {
    if (m_pCurrent) m_pCurrent->EventProc(nType, nEventID, pParam, sender);
    // A copy, because a dialog's handler may hide dialogs and so change m_atOnce.
    const List atOnce = m_atOnce;
    for (auto it = atOnce.rbegin(); it != atOnce.rend(); ++it) (*it)->EventProc(nType, nEventID, pParam, sender);
  }
  return false;
}

// ---- factories

cocos2d::ui::LMTipsDialog* LMDialogManager::createTipsDialog(cocos2d::CCObject* pOwner, int nKind,
                                                             const char* szLayout) {
  if (nKind != 0 && nKind != 1) return nullptr;
  cocos2d::ui::LMTipsDialog* dialog = cocos2d::ui::LMTipsDialog::create(pOwner, layoutFor(nKind, szLayout));
  if (dialog) setStandardNames(dialog);
  return dialog;
}

cocos2d::ui::LMTipsDialogWithTextCountdown* LMDialogManager::createCountdownTipsDialog(cocos2d::CCObject* pOwner,
                                                                                       int nKind, const char* szLayout,
                                                                                       bool bNoBackground) {
  if (nKind != 0 && nKind != 1) return nullptr;
  auto* dialog = cocos2d::ui::LMTipsDialogWithTextCountdown::create(pOwner, layoutFor(nKind, szLayout), bNoBackground);
  if (dialog) setStandardNames(dialog);
  return dialog;
}

cocos2d::ui::LMTimerTipsDialog* LMDialogManager::createTimerTipsDialog(cocos2d::CCObject* pOwner,
                                                                       const char* szLayout) {
  if (!pOwner) return nullptr;
  // Neither the kind layouts nor the standard control names apply here or in
  // createCountdownDialog; a null layout is passed on as an empty string.
  return cocos2d::ui::LMTimerTipsDialog::create(pOwner, szLayout ? szLayout : "");
}

cocos2d::ui::LMTipsDialogWithTextCountdown* LMDialogManager::createCountdownDialog(cocos2d::CCObject* pOwner,
                                                                                   const char* szLayout,
                                                                                   bool bNoBackground) {
  if (!pOwner) return nullptr;
  return cocos2d::ui::LMTipsDialogWithTextCountdown::create(pOwner, szLayout ? szLayout : "", bNoBackground);
}

cocos2d::ui::LMTipsDialogShowCallback* LMDialogManager::createTipsDialogShowCallback(
    cocos2d::CCObject* pOwner, int nUnused, const char* szLayout, cocos2d::CCObject* pTarget,
    void (cocos2d::CCObject::*callback)(cocos2d::ui::LMDialogBase*)) {
  (void)nUnused;
  // The kind is fixed to 1, so without a layout this uses Tips_1.json. The standard control names
  // are not set.
  return cocos2d::ui::LMTipsDialogShowCallback::create(pOwner, layoutFor(1, szLayout), pTarget, callback);
}

cocos2d::CCNode* LMDialogManager::DisplayFactories::createTipsDialog(cocos2d::ui::Widget* pParent, int nKind,
                                                                     const std::string& layout) {
  // The display framework says "no layout" with an empty string, the manager's factories with
  // null; the wrappers translate between the two.
  return m_pManager->createTipsDialog(pParent, nKind, layout.empty() ? nullptr : layout.c_str());
}

cocos2d::CCNode* LMDialogManager::DisplayFactories::createCountdownTipsDialog(cocos2d::CCNode* pOwner, int nKind,
                                                                              const std::string& layout,
                                                                              bool bNoBackground) {
  return m_pManager->createCountdownTipsDialog(pOwner, nKind, layout.empty() ? nullptr : layout.c_str(), bNoBackground);
}

cocos2d::CCNode* LMDialogManager::DisplayFactories::createTimerTipsDialog(cocos2d::CCNode* pParent,
                                                                          const std::string& layout) {
  return m_pManager->createTimerTipsDialog(pParent, layout.empty() ? nullptr : layout.c_str());
}

bool LMDialogManager::DisplayFactories::showConfirmTips(cocos2d::ui::Widget* pParent, int nKind,
                                                        const std::string& layout,
                                                        const std::array<std::string, 6>& controlNames,
                                                        const std::string& text, std::function<void()> onConfirm) {
  cocos2d::ui::LMTipsDialog* dialog =
      m_pManager->createTipsDialog(pParent, nKind, layout.empty() ? nullptr : layout.c_str());
  if (!dialog) return false;
  // These names replace the standard ones that createTipsDialog has just set.
  dialog->setControlNames(controlNames[0], controlNames[1], controlNames[2], controlNames[3], controlNames[4],
                          controlNames[5]);
  // The new node starts with one reference and addChild takes a second; the release below leaves
  // the dialog as the owner, so the action goes when the dialog does.
  auto* action = new ConfirmAction(std::move(onConfirm));
  dialog->addChild(action);
  action->release();
  dialog->setButtonCallbacks(action, dialogcallback(ConfirmAction::onConfirm), nullptr);
  dialog->setTipsText(text, false);
  dialog->show();
  // True means the dialog was made and asked to show, not that it is on screen yet.
  return true;
}
