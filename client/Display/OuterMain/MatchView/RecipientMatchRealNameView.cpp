// The real-name registration view of matches: the entries checked while typed, the agreement,
// the adult-only check, the hand-over to the check dialog and the registration request.
#include "Display/OuterMain/MatchView/RecipientMatchRealNameView.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/IdCardCheck.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorAccount.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// The panel of each field, by its index; any other index reads the first.
const char* const kItemPanels[] = {"Panel_item_1", "Panel_item_2", "Panel_item_3"};
// All three panels use this same name for their input, so a field must be searched for inside its
// own panel, as fieldOf does, and not from the root.
constexpr const char* kField = "TextField_Input";
constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_1.json";
constexpr const char* kErrorLayout = "image/UI/Tips_1/Tips_4.json";
constexpr const char* kTimerLayout = "image/UI/Tips_1/Tips_5.json";

std::string RealNameText(uint32_t id) { return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id); }

// A reference to the shared record, not a copy: what reportRegisterInfo writes here is what
// initView reads back into the form.
TIdentityInfo& RealNameRecord() { return LMMatchDataManager::getInstance()->m_tIdentityInfo; }

const char* ItemPanel(int nIndex) { return nIndex >= 0 && nIndex < 3 ? kItemPanels[nIndex] : kItemPanels[0]; }

// The limit counts bytes, not characters. In UTF-8 a Chinese character usually takes three bytes,
// so such a name reaches the limit with a third as many characters as a Latin one.
bool ValidName(const std::string& text) {
  return !text.empty() && text.size() <= RecipientMatchRealNameView::kNameMaxBytes &&
         text.find_first_of("\n\r") == std::string::npos;
}

// An empty number passes just when it is optional. The minimum length counts separators as well as
// digits, so "12-34" counts as five.
bool ValidPhone(const std::string& text, bool bRequired) {
  if (text.empty() && !bRequired) return true;
  if (text.size() < RecipientMatchRealNameView::kPhoneMinChars) return false;
  for (char c : text)
    if (!(c >= '0' && c <= '9') && c != '-' && c != '+') return false;
  return true;
}

void ShowNamed(Widget* pParent, const char* szName, bool bShow) {
  ShowWidget(FindNamedWidget(pParent, szName), bShow, szName);
}

}  // namespace

// Releases the form at once: no touch handler of its buttons is running here, so there is nothing
// to wait for.
RecipientMatchRealNameView::~RecipientMatchRealNameView() { closeView(false); }

// The three dialog answers share a handler that tells them apart by event id. The replies to a
// first registration and to an update share another, because both end in the same success tip or
// error dialog.
void RecipientMatchRealNameView::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_MATCH_REAL_NAME_VIEW, this, &RecipientMatchRealNameView::onShow);
  subscribeEvent(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Cancel, this,
                 &RecipientMatchRealNameView::onConfirmationDialogClose);
  subscribeEvent(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK, this,
                 &RecipientMatchRealNameView::onConfirmationDialogClose);
  subscribeEvent(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Close, this,
                 &RecipientMatchRealNameView::onConfirmationDialogClose);
  subscribeEvent(LM_EV_UI_IDENTITY_BIND_RSP, this, &RecipientMatchRealNameView::onRspRegisterResult);
  subscribeEvent(LM_EV_UI_IDENTITY_UPDATE_RSP, this, &RecipientMatchRealNameView::onRspRegisterResult);
  subscribeEvent(LM_EV_UI_IDENTITY_INFO_RSP, this, &RecipientMatchRealNameView::onIdentityInfoRsp);
}

void RecipientMatchRealNameView::onExit() {
  closeView();
  CRecipient::onExit();
}

// Builds the form on the first show and reuses it while it stays open. It is filled at once from
// the record at hand, and the account is asked for the current data; onIdentityInfoRsp fills the
// form again when that arrives. An event without a usable parameter leaves m_bPhoneRequired as it
// was.
int RecipientMatchRealNameView::onShow(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::onShow");
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) m_bPhoneRequired = param->bParam1;
  if (!m_pRegisterWgt) {
    const std::string path = std::string(kLayoutFolder) + kLayout;
    CWidgetCache* cache = CWidgetCache::getInstance();
    cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
    // Made just when there is a body to hold it. If that fails, m_pRegisterWgt stays null and the
    // next show event tries again.
    Widget* made = cache && body ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr;
    if (made) {
      m_pRegisterWgt = made;
      // The form's own reference, given back by closeView; it keeps the widget valid after it has
      // left its parent.
      m_pRegisterWgt->retain();
      BindTouch(this, FindNamedWidget(made, "Btn_Close"),
                toucheventselector(RecipientMatchRealNameView::onTouchCloseBtn));
      body->addChild(made);
      addFullScreenWidget(made);
      initView();
    }
  }
  CBehaviorAccount* account = nullptr;
  // Sent on every show, also when the form was already open, so an old form is brought up to date
  // too.
  if (fetchLogicBehavior(&account)) account->requestIdentificationInfo();
  if (!m_pRegisterWgt) return 0;
  bringToFront(m_pRegisterWgt);
  m_pRegisterWgt->setVisible(true);
  onResize();
  return 0;
}

// Runs when the form is built and again after each successful identity reply, so it sets every
// state afresh: marks off, agreement unticked, fields refilled from the record. Whatever was typed
// before the reply is replaced.
void RecipientMatchRealNameView::initView() {
  if (!m_pRegisterWgt) return;
  const uint32_t texts[] = {kStrExplain1, kStrExplain2, kStrExplain3};
  const char* const labels[] = {"Label_Text_1", "Label_Text_2", "Label_Text_3"};
  for (int i = 0; i < 3; ++i)
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pRegisterWgt, labels[i])))
      LMUIUtility::setLabelWrapWidth(label, RealNameText(texts[i]), false, true);
  ShowNamed(m_pRegisterWgt, "Panel_Input", true);
  // The entries are repeated in a separate dialog, so this panel and Button_confirm_2nd both stay
  // hidden.
  ShowNamed(m_pRegisterWgt, "Panel_Confirm", false);
  for (int i = 0; i < 3; ++i) {
    Widget* panel = FindNamedWidget(m_pRegisterWgt, kItemPanels[i]);
    // The marks start hidden so that an untouched form shows no errors; checkField turns them on
    // once the player has been in a field.
    for (const char* mark : {"Img_hongkuang", "Img_tips_wrong", "Img_tips_right"}) ShowNamed(panel, mark, false);
    cocos2d::ui::TextField* field = fieldOf(i);
    if (!field) continue;
    field->addEventListenerTextField(this, textfieldeventselector(RecipientMatchRealNameView::onFieldEvent));
    field->setTouchEnabled(true);
    // The same index is stored twice for two uses in onFieldEvent: the user data selects the
    // field's rule, and the tag finds its saved placeholder.
    field->setUserDataInt(static_cast<unsigned>(i));
    field->setTag(i);
    // Saved because onFieldEvent blanks the placeholder when an empty field gets the focus and
    // needs the text to put it back.
    m_mapPlaceHolder[i] = field->getPlaceHolder();
  }
  const TIdentityInfo& record = RealNameRecord();
  cocos2d::ui::TextField* name = fieldOf(0);
  cocos2d::ui::TextField* number = fieldOf(1);
  if (name) {
    name->setText(record.strName.empty() ? std::string() : record.strName);
    // With an identity on record, name and number are shown but locked, and the phone stays
    // editable. This has to follow the loop above, which enables touch on all three fields.
    if (record.bHasIdent) name->setTouchEnabled(false);
  }
  if (number) {
    number->setText(record.strIdent.empty() ? std::string() : record.strIdent);
    if (record.bHasIdent) number->setTouchEnabled(false);
  }
  // The phone number is kept in strReservStr1; reportRegisterInfo writes it to the same member.
  if (cocos2d::ui::TextField* phone = fieldOf(2)) phone->setText(record.strReservStr1);
  BindTouch(this, FindNamedWidget(m_pRegisterWgt, "Button_confirm_1st"),
            toucheventselector(RecipientMatchRealNameView::onTouchFirstConfirm));
  ShowNamed(m_pRegisterWgt, "Button_confirm_1st", true);
  ShowNamed(m_pRegisterWgt, "Button_confirm_2nd", false);
  ShowNamed(m_pRegisterWgt, "Img_checked", false);
  BindTouch(this, FindNamedWidget(m_pRegisterWgt, "Button_checkBox"),
            toucheventselector(RecipientMatchRealNameView::onTouchCheckBox));
  BindTouch(this, FindNamedWidget(m_pRegisterWgt, "Button_protcol"),
            toucheventselector(RecipientMatchRealNameView::onTouchGameProtocol));
}

// Searched by name on each call, so no field pointer can outlive the form. The result is null if
// the input is missing or of another type, and an index outside 0 to 2 gives the first field.
cocos2d::ui::TextField* RecipientMatchRealNameView::fieldOf(int nIndex) const {
  Widget* panel = FindNamedWidget(m_pRegisterWgt, ItemPanel(nIndex));
  return dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(panel, kField));
}

// Applies the rule of one field and, if asked, redraws its marks. A field that cannot be found
// counts as invalid, so a broken layout stops the confirmation and does not slip through it.
bool RecipientMatchRealNameView::checkField(int nIndex, bool bMarks) {
  cocos2d::ui::TextField* field = fieldOf(nIndex);
  if (!field) return false;
  const std::string& text = field->getStringValue();
  bool valid = false;
  // Index 1 is the identity number and 2 the phone. Everything else is checked as a name, matching
  // ItemPanel, which falls back to the first panel.
  switch (nIndex) {
    case 1: valid = checkIdCard(text); break;
    case 2: valid = ValidPhone(text, m_bPhoneRequired); break;
    default: valid = ValidName(text); break;
  }
  if (bMarks) {
    Widget* panel = FindNamedWidget(m_pRegisterWgt, ItemPanel(nIndex));
    ShowNamed(panel, "Img_hongkuang", !valid);
    ShowNamed(panel, "Img_tips_wrong", !valid);
    // Valid is not enough for the right mark. An optional phone left empty passes, yet shows
    // neither the right nor the wrong mark.
    ShowNamed(panel, "Img_tips_right", valid && !text.empty());
  }
  return valid;
}

// Only redraws marks and placeholders; invalid text is never refused here, so the player can pass
// through unfinished entries while typing.
void RecipientMatchRealNameView::onFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type) {
  auto* field = dynamic_cast<cocos2d::ui::TextField*>(pSender);
  if (!field) return;
  const int index = static_cast<int>(field->getUserDataInt());
  const bool empty = field->getStringValue().empty();
  switch (type) {
    case cocos2d::ui::TEXTFIELD_EVENT_ATTACH_WITH_IME:
      // An empty field just entered has its hint cleared and is not checked, so it is not marked
      // wrong before anything is typed.
      if (empty)
        field->setPlaceHolder("");
      else
        checkField(index, true);
      break;
    case cocos2d::ui::TEXTFIELD_EVENT_DETACH_WITH_IME:
      // On leaving, the hint returns if the field is still empty. The check then runs in either
      // case, so a skipped name gets its wrong mark now.
      if (empty) {
        auto it = m_mapPlaceHolder.find(field->getTag());
        if (it != m_mapPlaceHolder.end()) field->setPlaceHolder(it->second);
      }
      checkField(index, true);
      break;
    // Checked after each keystroke, so the marks turn as soon as the text becomes valid or stops
    // being so.
    case cocos2d::ui::TEXTFIELD_EVENT_INSERT_TEXT:
    case cocos2d::ui::TEXTFIELD_EVENT_DELETE_BACKWARD: checkField(index, true); break;
    default: break;
  }
}

void RecipientMatchRealNameView::onTouchCheckBox(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pRegisterWgt) return;
  // The visibility of the tick is the agreement itself; no flag is kept beside it.
  // onTouchFirstConfirm reads it, and hiding the tick in initView withdraws the agreement.
  if (Widget* tick = FindNamedWidget(m_pRegisterWgt, "Img_checked")) tick->setVisible(!tick->isVisible());
}

// The steps run from agreement to entries to age, and each one that fails ends the tap with its
// own sign to the player. After them the entries go out directly or through the check dialog.
void RecipientMatchRealNameView::onTouchFirstConfirm(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pRegisterWgt) return;
  Widget* tick = FindNamedWidget(m_pRegisterWgt, "Img_checked");
  if (!tick || !tick->isVisible()) {
    showTips(kStrAgreeFirst, 1, kTipsLayout, false);
    return;
  }
  // The test stops at the first failure: with a bad name the number is not checked on this tap,
  // and its marks stay as they were.
  if (!checkField(0, true) || !checkField(1, true)) return;
  cocos2d::ui::TextField* number = fieldOf(1);
  // Compared with exactly 0, so any other result of checkIsAdult goes on. The number has already
  // passed checkField at this point.
  if (m_bAdultOnly && number && checkIsAdult(number->getStringValue()) == 0) {
    showAdultOnlyTipsDialog();
    return;
  }
  // With an identity on record the name and number are locked, so there is nothing to repeat and
  // the update is sent at once. A first registration waits for the dialog's OK, which comes back
  // through onConfirmationDialogClose.
  if (RealNameRecord().bHasIdent)
    reportRegisterInfo();
  else
    showConfirmationDialog();
}

// The tip hangs on the form, so none is shown without it. bAdultOnly does not alter the look; it
// just ties the OK button to onTouchAdultOnlyDialogOk, while other tips simply close.
void RecipientMatchRealNameView::showTips(uint32_t nTextId, int nKind, const char* szLayout, bool bAdultOnly) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && m_pRegisterWgt ? dialogs->createTipsDialog(m_pRegisterWgt, nKind, szLayout) : nullptr;
  if (!dialog) return;
  // Tells the dialog which widgets of the chosen layout are its buttons and labels, so it comes
  // before the text is set.
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(RealNameText(nTextId), false);
  if (bAdultOnly)
    dialog->setButtonCallbacks(this, dialogcallback(RecipientMatchRealNameView::onTouchAdultOnlyDialogOk), nullptr);
  dialog->show();
}

void RecipientMatchRealNameView::showAdultOnlyTipsDialog() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::showAdultOnlyTipsDialog");
  showTips(kStrAdultOnly, 1, kTipsLayout, true);
}

// Reached through the callback that showTips sets for the adult-only tip; it carries on to the
// check dialog, where onTouchFirstConfirm had stopped.
void RecipientMatchRealNameView::onTouchAdultOnlyDialogOk(int, cocos2d::ui::LMDialogBase*) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::onTouchAdultOnlyDialogOk");
  showConfirmationDialog();
}

// Hands the two texts to the check dialog by event and keeps no pointer to it. kSourceId travels
// along and comes back with the answer.
void RecipientMatchRealNameView::showConfirmationDialog() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::showConfirmationDialog");
  cocos2d::ui::TextField* name = fieldOf(0);
  cocos2d::ui::TextField* number = fieldOf(1);
  if (!name || !number) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = kSourceId;
  param.strParam1 = name->getStringValue();
  param.strParam2 = number->getStringValue();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_MATCH_REAL_NAME_ConfirmationDialog, &param);
}

// Takes all three answers but acts on one: an OK carrying this view's own source id sends the
// registration. Cancel and Close leave the form and its entries as they are, and so do answers
// meant for another opener.
int RecipientMatchRealNameView::onConfirmationDialogClose(int nEventID, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int id = param ? param->nParam1 : -1;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "RecipientMatchRealNameView::onConfirmationDialogClose ID = %d", id);
  if (id == kSourceId && nEventID == LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK) reportRegisterInfo();
  return 0;
}

void RecipientMatchRealNameView::reportRegisterInfo() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::reportRegisterInfo");
  cocos2d::ui::TextField* name = fieldOf(0);
  cocos2d::ui::TextField* number = fieldOf(1);
  cocos2d::ui::TextField* phone = fieldOf(2);
  // All three inputs must exist before anything is written, so the shared record cannot end up
  // half changed.
  if (!name || !number || !phone) return;
  TIdentityInfo& record = RealNameRecord();
  // The record is filled before the request, because the request calls below are passed no entries
  // themselves. The texts are read from the form again, not taken from the dialog's answer.
  record.strName = name->getStringValue();
  record.strIdent = number->getStringValue();
  record.strReservStr1 = phone->getStringValue();
  CBehaviorAccount* account = nullptr;
  if (!fetchLogicBehavior(&account)) return;
  // An identity already on record is updated, otherwise a new one is bound. Both replies end in
  // onRspRegisterResult.
  if (record.bHasIdent)
    account->requestIdentificationUpdate();
  else
    account->requestIdentificationBind();
}

int RecipientMatchRealNameView::onRspRegisterResult(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::onRspRegisterResult");
  // The loading sign and this view's timers are cleared before the parameter is tested, so even a
  // reply without one ends the wait.
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // The dialogs hang on the provider's widget and not on the form, because on success the form is
  // removed right after the tip appears.
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (param->nParam1 == 0) {
    if (cocos2d::ui::LMTimerTipsDialog* tip =
            dialogs && root ? dialogs->createTimerTipsDialog(root, kTimerLayout) : nullptr) {
      tip->setTextLabelName("Label_wenzi_tips");
      tip->setTipsText(RealNameText(kStrRegistered), false);
      // The dialog counts whole seconds, so the cast cuts off any fraction.
      tip->setShowSeconds(static_cast<int>(kSuccessTipSeconds));
      tip->show();
    }
    // The form closes on success even if the tip could not be created.
    closeView();
    return 0;
  }
  // On failure the form stays open with its entries, so the player can correct and send them
  // again. The message shown is the text that came with the reply.
  cocos2d::ui::LMTipsDialog* dialog = dialogs && root ? dialogs->createTipsDialog(root, 0, kErrorLayout) : nullptr;
  if (!dialog) return 0;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(param->strParam1, "", false);
  dialog->show();
  return 0;
}

int RecipientMatchRealNameView::onIdentityInfoRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The reply may come after the form has been closed, and there is then nothing to fill. A failed
  // reply leaves the form as it stands, typed text included.
  if (param && param->nParam1 == 0 && m_pRegisterWgt) initView();
  return 0;
}

// The agreement is shown through an event with its page number; the form stays open and the tick
// is not changed by reading it.
void RecipientMatchRealNameView::onTouchGameProtocol(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::onTouchGameProtocol");
  LMFramework::LMEventParamBase param;
  param.nParam1 = kAgreementPage;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
}

void RecipientMatchRealNameView::onTouchCloseBtn(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::RecipientMatchRealNameView::onTouchCloseBtn");
  closeView();
}

// Does nothing when no form is open, so repeated closing does no harm. bDeferred chooses how the
// reference from onShow is given back; all other steps are the same for both ways.
void RecipientMatchRealNameView::closeView(bool bDeferred) {
  if (!m_pRegisterWgt) return;
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayout);
  // The fields stop reporting to this view before the form is taken down. fieldOf searches through
  // m_pRegisterWgt, so this must happen while the pointer is still set.
  for (int i = 0; i < 3; ++i)
    if (cocos2d::ui::TextField* field = fieldOf(i)) field->addEventListenerTextField(nullptr, nullptr);
  removeFullScreenWidget(m_pRegisterWgt);
  m_pRegisterWgt->removeFromParent();
  // Given back at the frame's end when the close may come from one of its own buttons.
  if (bDeferred)
    m_pRegisterWgt->autorelease();
  else
    m_pRegisterWgt->release();
  // Null marks the form as closed: the next show event builds a new one, and initView saves its
  // placeholders again.
  m_pRegisterWgt = nullptr;
}

}  // namespace NDisplay
