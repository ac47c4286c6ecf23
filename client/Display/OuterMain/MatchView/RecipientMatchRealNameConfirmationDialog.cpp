// The real-name check dialog: opened with the name and number to repeat, answered by one of its
// buttons, each told to the view that opened it.
#include "Display/OuterMain/MatchView/RecipientMatchRealNameConfirmationDialog.h"

#include <string>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Shows two strings for a last check and reports the pressed button as an event. onShow builds the
// widget from its layout, takes a reference of its own and stores the opener's source id; a
// non-null m_pConfirmWgt means the dialog is open. The three touch handlers differ just in the
// event id they pass to answer, which sends it with the source id and then closes. closeDialog and
// the destructor both undo what onShow set up, one with a deferred release and the other at once.
void SetItemName(cocos2d::ui::Widget* pRoot, const char* szItem, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(FindNamedWidget(pRoot, szItem), "Label_name")))
    label->setText(text);
}

}  // namespace

// Releases at once, unlike closeDialog. The reference taken in onShow keeps the widget alive while
// it is taken out of its parent, so release has to come last.
RecipientMatchRealNameConfirmationDialog::~RecipientMatchRealNameConfirmationDialog() {
  if (!m_pConfirmWgt) return;
  removeFullScreenWidget(m_pConfirmWgt);
  m_pConfirmWgt->removeFromParent();
  m_pConfirmWgt->release();
  m_pConfirmWgt = nullptr;
}

void RecipientMatchRealNameConfirmationDialog::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_MATCH_REAL_NAME_ConfirmationDialog, this,
                 &RecipientMatchRealNameConfirmationDialog::onShow);
}

void RecipientMatchRealNameConfirmationDialog::onExit() {
  closeDialog();
  CRecipient::onExit();
}

// While the dialog is open a new event changes nothing in it: the texts and the source id stay
// those of the first opening, and the parameter is not even looked at.
int RecipientMatchRealNameConfirmationDialog::onShow(int, LMFramework::LMEventParam* pParam) {
  if (m_pConfirmWgt) {
    // Already open: brought up again as it is.
    bringToFront(m_pConfirmWgt);
    m_pConfirmWgt->setVisible(true);
    onResize();
    return 0;
  }
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Without a parameter there are no texts to show and no source id to answer with, so nothing is
  // opened.
  if (!param) return 0;
  closeDialog();
  const std::string path = std::string(kLayoutFolder) + kLayout;
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // The body is tested before the widget is made, so none is created that would have no parent.
  cocos2d::ui::Widget* made = cache && body ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr;
  if (!made) return 0;
  m_pConfirmWgt = made;
  // A second reference beside the one the body takes; the autorelease in closeDialog or the
  // release in the destructor gives it back.
  m_pConfirmWgt->retain();
  BindTouch(this, FindNamedWidget(made, "Btn_guanbi_mail"),
            toucheventselector(RecipientMatchRealNameConfirmationDialog::onTouchClose));
  body->addChild(made);
  addFullScreenWidget(made);
  m_nSourceId = param->nParam1;
  BindTouch(this, FindNamedWidget(made, "Btn_modify"),
            toucheventselector(RecipientMatchRealNameConfirmationDialog::onTouchModify));
  BindTouch(this, FindNamedWidget(made, "Btn_confirm"),
            toucheventselector(RecipientMatchRealNameConfirmationDialog::onTouchConfirm));
  // A second close button, led to the same handler as Btn_guanbi_mail.
  BindTouch(this, FindNamedWidget(made, "Btn_guanbi_tips"),
            toucheventselector(RecipientMatchRealNameConfirmationDialog::onTouchClose));
  SetItemName(made, "Panel_RealNameItem", param->strParam1);
  SetItemName(made, "Panel_RealNameItem_2", param->strParam2);
  onResize();
  return 0;
}

// Sent as a cancel. The registration view takes no action on it, so its form stays open with the
// entries to be changed.
void RecipientMatchRealNameConfirmationDialog::onTouchModify(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Cancel);
}

void RecipientMatchRealNameConfirmationDialog::onTouchConfirm(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK);
}

void RecipientMatchRealNameConfirmationDialog::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Close);
}

// The parameter lives on the stack and is valid just for the duration of this call. The source id
// lets a listener tell its own dialog from one opened by somebody else.
void RecipientMatchRealNameConfirmationDialog::answer(int nEventID) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_nSourceId;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
  closeDialog();
}

// Does nothing when already closed, so onExit may call it at any time. The actions loaded with the
// layout refer to its widgets and are dropped before the widget is given up.
void RecipientMatchRealNameConfirmationDialog::closeDialog() {
  if (!m_pConfirmWgt) return;
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayout);
  removeFullScreenWidget(m_pConfirmWgt);
  m_pConfirmWgt->removeFromParent();
  // Given back at the frame's end: the close comes from one of its own buttons.
  m_pConfirmWgt->autorelease();
  m_pConfirmWgt = nullptr;
}

}  // namespace NDisplay
