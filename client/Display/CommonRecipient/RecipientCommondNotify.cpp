// The server's client-command notices.
#include "Display/CommonRecipient/RecipientCommondNotify.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

void CRecipientCommondNotify::onEnter() {
  NDisplay::CRecipient::onEnter();
  showNextNotice();
}

void CRecipientCommondNotify::onExit() {
  // The scene closes its dialogs as it goes; the notice stays queued for the next scene.
  m_bNoticeOpen = false;
  NDisplay::CRecipient::onExit();
}

void CRecipientCommondNotify::registerEvents() {
  subscribeEvent(LM_EV_NTE_NOTIFE_CLIENT_EXE_COMMOND, this, &CRecipientCommondNotify::onNotifyCommand);
}

int CRecipientCommondNotify::onNotifyCommand(int, LMFramework::LMEventParam*) {
  showNextNotice();
  return 0;
}

void CRecipientCommondNotify::showNextNotice() {
  // Each arrival posts the event again: while a notice is up the others wait for its closing,
  // so that every notice is shown once and closing removes the notice that was shown.
  if (m_bNoticeOpen) return;
  const auto& queue = LMDataManager::GetInstancePtr()->m_vecClientCommandParams;
  if (queue.empty() || !queue.front()) return;
  const LMFramework::LMEventParamBase& notice = *queue.front();
  showCommandDialog(notice.strParam1, std::string(), notice.nParam1);
}

void CRecipientCommondNotify::showCommandDialog(const std::string& text, const std::string& secondText, int nKind) {
  if (!m_pProvider) return;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!dialogs) return;
  const char* layout = nKind == kKindQuitNotice ? kQuitLayout : kNoticeLayout;
  cocos2d::ui::LMTipsDialog* dialog = dialogs->createTipsDialog(m_pProvider->getWidget(), 0, layout);
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(text, secondText, false);
  dialog->setButtonCallbacksEx(this, dialogcallback(CRecipientCommondNotify::onNoticeClosed),
                               dialogcallback(CRecipientCommondNotify::onNoticeClosed),
                               dialogcallback(CRecipientCommondNotify::onNoticeClosed));
  dialog->setDialogId(nKind);
  m_bNoticeOpen = true;
  dialog->show();
}

void CRecipientCommondNotify::onNoticeClosed(int nKind, cocos2d::ui::LMDialogBase*) {
  m_bNoticeOpen = false;
  if (nKind == kKindQuit || nKind == kKindQuitNotice) {
    if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView()) view->endApp();
  }
  auto& queue = LMDataManager::GetInstancePtr()->m_vecClientCommandParams;
  if (!queue.empty()) queue.erase(queue.begin());
  showNextNotice();
}
