// The reminder dialogs over the dialog manager's count-down tips dialogs.
#include "Display/Functional/MatchRemindToolkitDialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"

using cocos2d::ui::LMDialogBase;

namespace {

// The dialog's buttons as the reminders hear them: a child of the dialog, so it lives as long as
// the dialog. One answer per dialog; a dialog that leaves the tree without one closed itself at
// the end of its count-down (or went with its scene) and is reported as ended.
class RemindAnswer : public cocos2d::CCNode {
public:
  explicit RemindAnswer(IMatchRemindDialogs::ButtonCallback callback) : m_callback(std::move(callback)) {}

  void onOK(int nType, LMDialogBase* pDialog) { answer(RemindDialogButton::kOK, pDialog, nType); }
  void onCancel(int nType, LMDialogBase* pDialog) { answer(RemindDialogButton::kCancel, pDialog, nType); }
  void onClose(int nType, LMDialogBase* pDialog) { answer(RemindDialogButton::kClose, pDialog, nType); }

  void onExit() override {
    CCNode::onExit();
    if (m_bAnswered) return;
    m_bAnswered = true;
    // The callback may let the dialog go.
    cocos2d::CCNode* dialog = getParent();
    retain();
    if (dialog) dialog->retain();
    if (m_callback) m_callback(RemindDialogButton::kExpired, dialog);
    if (dialog) dialog->release();
    release();
  }

private:
  void answer(RemindDialogButton button, LMDialogBase* pDialog, int nType) {
    (void)nType;
    if (m_bAnswered) return;
    m_bAnswered = true;
    if (m_callback) m_callback(button, pDialog);
  }

  IMatchRemindDialogs::ButtonCallback m_callback;
  bool m_bAnswered = false;
};

}  // namespace

void CMatchRemindToolkitDialogs::install() {
  static CMatchRemindToolkitDialogs dialogs;
  instance = &dialogs;
}

cocos2d::CCNode* CMatchRemindToolkitDialogs::showCountdownDialog(cocos2d::CCNode* pOwner, const RemindDialogSpec& spec,
                                                                 ButtonCallback onButton) {
  LMDialogManager* manager = LMDialogManager::getInstance();
  if (!manager || !pOwner) return nullptr;
  // The lobby's dialog dims what is under it; the in-game banner does not.
  cocos2d::ui::LMTipsDialogWithTextCountdown* dialog =
      spec.bLobby ? manager->createCountdownTipsDialog(pOwner, 1, spec.layout.c_str(), false)
                  : manager->createCountdownDialog(pOwner, spec.layout.c_str(), true);
  if (!dialog) return nullptr;
  dialog->setDialogId(spec.nType);
  dialog->setAnimated(spec.bAnimated);
  const std::array<std::string, 6>& names = spec.controlNames;
  dialog->setControlNames(names[0], names[1], names[2], names[3], names[4], names[5]);
  dialog->setTipsTextEx(spec.text, std::string(), false);
  dialog->setCountdownLabelName(spec.countdownLabel);
  dialog->setCountdownSeconds(spec.nSeconds);
  auto* answer = new RemindAnswer(std::move(onButton));
  dialog->addChild(answer);
  answer->release();
  // The banner has no OK.
  dialog->setButtonCallbacksEx(answer, spec.bLobby ? dialogcallback(RemindAnswer::onOK) : nullptr,
                               dialogcallback(RemindAnswer::onCancel), dialogcallback(RemindAnswer::onClose));
  dialog->show();
  // An owner that is no widget gives the dialog nowhere to show.
  return dialog->isHidden() ? nullptr : dialog;
}

cocos2d::CCNode* CMatchRemindToolkitDialogs::findDialogByType(int nType) {
  LMDialogManager* manager = LMDialogManager::peekInstance();
  return manager ? manager->findDialogById(nType) : nullptr;
}

void CMatchRemindToolkitDialogs::closeDialogsOfOwner(cocos2d::CCNode* pOwner) {
  LMDialogManager* manager = LMDialogManager::peekInstance();
  if (!manager || !pOwner) return;
  std::vector<cocos2d::CCObject*> owners{pOwner};
  auto attachedHere = [&owners, pOwner](LMDialogBase* dialog) {
    if (dialog && dialog->getAttachWidget() == pOwner &&
        std::find(owners.begin(), owners.end(), dialog->getOwner()) == owners.end())
      owners.push_back(dialog->getOwner());
  };
  for (LMDialogBase* dialog : manager->getAtOnceList()) attachedHere(dialog);
  for (LMDialogBase* dialog : manager->getWaitingQueue()) attachedHere(dialog);
  attachedHere(manager->getCurrentDialog());
  for (cocos2d::CCObject* owner : owners) manager->closeDialogsOfOwner(owner);
}
