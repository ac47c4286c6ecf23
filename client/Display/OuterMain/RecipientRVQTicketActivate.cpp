// The tournament ticket activation form.
#include "Display/OuterMain/RecipientRVQTicketActivate.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/IdCardCheck.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldChecks.h"
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldMarks.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorAccount.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {

// Runs a two-step form: entries are checked, copied to the shared ticket record and shown again
// for confirmation before an event passes the activation to the game logic. The show event builds
// the layout once, sets up and prefills the fields and opens the fill view; Enable validates and
// moves to the check view, Change moves back, OK sends. The record held by the match data manager
// is the link between the steps, as both the check view and the final event rely on it. The row
// order of this table is shared by the text arrays below, so a row moved here must move there too.
const CRecipientRVQTicketActivate::FieldRow CRecipientRVQTicketActivate::kFields[5] = {
    {"Pnl_Name", kKindName, "Lab_PlayerName"},
    {"Pnl_IDCard", kKindIdCard, "Lab_PlayerIDCard"},
    {"Pnl_Telephone", kKindPhone, "Lab_PlayerTelephone"},
    {"Pnl_EMail", kKindEmail, "Lbl_Content"},
    {"Pnl_Address", kKindAddress, "Lab_PlayerAddress"},
};

namespace {

using personalfields::FieldMeaning;

// The ticket form's kinds.
const personalfields::TagMeaning kTicketFieldMeanings[] = {
    {CRecipientRVQTicketActivate::kKindName, FieldMeaning::Name},
    {CRecipientRVQTicketActivate::kKindIdCard, FieldMeaning::AdultIdentity},
    {CRecipientRVQTicketActivate::kKindPhone, FieldMeaning::Phone},
    {CRecipientRVQTicketActivate::kKindEmail, FieldMeaning::Email},
    {CRecipientRVQTicketActivate::kKindAddress, FieldMeaning::Address},
};

cocos2d::CCScheduler* TicketScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Takes the id of a lobby string, not the text itself; the wording is looked up in the outer game
// data just before the dialog event is sent.
void SendTicketDialog(int nStringId) {
  LMFramework::LMEventParamBase param;
  param.strParam1 =
      LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nStringId));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
}

}  // namespace

// releaseWidget only parks the form for a later frame, and that frame would come after this object
// is gone. The direct call to releaseRetired drops the parked references now and cancels the
// timer.
CRecipientRVQTicketActivate::~CRecipientRVQTicketActivate() {
  releaseWidget();
  releaseRetired(0);
}

void CRecipientRVQTicketActivate::registerEvents() {
  subscribeEvent(LM_EV_UI_IDENTITY_INFO_RSP, this, &CRecipientRVQTicketActivate::onIdentityInfoRsp);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_SHOW_PRIVATE_FILL, this, &CRecipientRVQTicketActivate::onShowPrivateFill);
}

void CRecipientRVQTicketActivate::onExit() {
  releaseWidget();
  CRecipient::onExit();
}

// Asks for the identity on record and opens the form without waiting for it; an answer that comes
// later replaces the name and number filled here. initWidget has to come before the two field
// steps, which find the fields through the info panel it stores.
int CRecipientRVQTicketActivate::onShowPrivateFill(int, LMFramework::LMEventParam*) {
  CBehaviorAccount* account = nullptr;
  if (fetchLogicBehavior(&account)) account->requestIdentificationInfo();
  initWidget();
  initFields();
  fillFromTicketInfo();
  showPanel(0);
  return 0;
}

// Can be called repeatedly: the lookup, the loading and the button binding run only while no form
// root is held. Each successful call ends with the form on top but hidden, so a caller that wants
// it seen must make it visible afterwards, as showPanel does.
void CRecipientRVQTicketActivate::initWidget() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return;
  if (!m_pFormRoot) {
    m_pFormRoot = FindNamedWidget(root, kFormRoot);
    m_pOfflineMatchInfo = FindNamedWidget(root, kInfoPanel);
    // The form may already be part of the lobby's widget tree. Only when its info panel is not
    // found there is the layout loaded from its JSON file and hung into the provider's body.
    if (!m_pOfflineMatchInfo) {
      CWidgetCache* cache = CWidgetCache::getInstance();
      const std::string path = std::string(kLayoutFolder) + kLayout;
      cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr;
      cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
      if (made && body) {
        m_pFormRoot = made;
        body->addChild(made);
        m_pOfflineMatchInfo = FindNamedWidget(made, kInfoPanel);
      }
    }
    // With no root stored, nothing has been bound yet, so the next call tries the whole search
    // again.
    if (!m_pFormRoot) return;
    addFullScreenWidget(m_pFormRoot);
    const struct {
      const char* name;
      cocos2d::ui::SEL_TouchEvent handler;
    } kButtons[] = {
        {"Btn_Enable", toucheventselector(CRecipientRVQTicketActivate::onTouchEnable)},
        {"Btn_OK", toucheventselector(CRecipientRVQTicketActivate::onTouchOK)},
        {"Btn_Change", toucheventselector(CRecipientRVQTicketActivate::onTouchChange)},
        {"Btn_Protocol", toucheventselector(CRecipientRVQTicketActivate::onTouchProtocol)},
        {"Btn_Close", toucheventselector(CRecipientRVQTicketActivate::onTouchClose)},
    };
    for (const auto& button : kButtons)
      BindTouch(this, FindNamedWidget(m_pOfflineMatchInfo, button.name), button.handler);
  }
  showOnTop(m_pFormRoot);
  hidePanel();
}

// The text fields share one child name, so the search has to go through the field's own panel;
// searching from the container for that name could not tell them apart. The result is null when
// the widget is missing or is no text field.
cocos2d::ui::TextField* CRecipientRVQTicketActivate::fieldOf(const char* szPanel) const {
  cocos2d::ui::Widget* container = FindNamedWidget(m_pOfflineMatchInfo, kFillContainer);
  return dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(FindNamedWidget(container, szPanel), kField));
}

// Runs at each show event, also on a form kept from an earlier opening, and so clears the old
// marks and ticks the terms box again.
void CRecipientRVQTicketActivate::initFields() {
  if (!m_pOfflineMatchInfo) return;
  for (const FieldRow& row : kFields) initField(row.panel, row.kind);
  cocos2d::ui::Widget* container = FindNamedWidget(m_pOfflineMatchInfo, kFillContainer);
  for (const FieldRow& row : kFields) setFieldMark(FindNamedWidget(container, row.panel), personalfields::kMarkNone);
  if (auto* agree = dynamic_cast<cocos2d::ui::CheckBox*>(FindNamedWidget(m_pOfflineMatchInfo, kAgree)))
    agree->setSelectedState(true);
}

void CRecipientRVQTicketActivate::initField(const char* szPanel, int nKind) {
  cocos2d::ui::TextField* field = fieldOf(szPanel);
  if (!field) return;
  // emplace keeps an entry that is already there. On a later opening the field may hold the blank
  // placeholder set when it took the focus, and overwriting would lose the real hint.
  m_mapPlaceHolders.emplace(nKind, field->getPlaceHolder());
  field->addEventListenerTextField(this, textfieldeventselector(CRecipientRVQTicketActivate::onTextFieldEvent));
  // A reused form may still have its name and number locked by onIdentityInfoRsp; this opens them
  // again until a new answer arrives.
  field->setTouchEnabled(true);
  field->setPlaceHolderColor(cocos2d::ccc3(172, 193, 255));
  // The tag is the field's only link to its kind: checkFieldContent picks the rule by it and
  // onTextFieldEvent finds the stored placeholder by it.
  field->setTag(nKind);
}

void CRecipientRVQTicketActivate::fillFromTicketInfo() {
  const TOfflineTicketInfo& info = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  // Index i here must mean the same field as kFields[i]: entry 2, for example, is the phone text
  // and goes to Pnl_Telephone.
  const std::string* const texts[5] = {&info.strName, &info.strIDCard, &info.strPhone, &info.strEmail,
                                       &info.strAddress};
  for (int i = 0; i < 5; ++i)
    if (cocos2d::ui::TextField* field = fieldOf(kFields[i].panel)) field->setText(*texts[i]);
}

// Reads the stored record, not the text fields, so onTouchEnable has to write the record before it
// calls this.
void CRecipientRVQTicketActivate::fillCheckView() {
  const TOfflineTicketInfo& info = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  const std::string* const texts[5] = {&info.strName, &info.strIDCard, &info.strPhone, &info.strEmail,
                                       &info.strAddress};
  cocos2d::ui::Widget* container = FindNamedWidget(FindNamedWidget(m_pOfflineMatchInfo, kCheckView), kCheckContainer);
  for (int i = 0; i < 5; ++i)
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(container, kFields[i].checkLabel)))
      label->setText(*texts[i]);
}

// Mode 0 shows the fill view and mode 1 the check view; another value would hide both.
void CRecipientRVQTicketActivate::showPanel(int nMode) {
  initWidget();
  if (!m_pFormRoot) return;
  showOnTop(m_pFormRoot);
  // initWidget has just hidden the form, so this must stay after it.
  m_pFormRoot->setVisible(true);
  onResize();
  ShowWidget(m_pOfflineMatchInfo, true, kInfoPanel);
  ShowWidget(FindNamedWidget(m_pOfflineMatchInfo, kFillView), nMode == 0, kFillView);
  ShowWidget(FindNamedWidget(m_pOfflineMatchInfo, kCheckView), nMode == 1, kCheckView);
  ShowWidget(FindNamedWidget(m_pOfflineMatchInfo, "Btn_OK"), true, "Btn_OK");
  ShowWidget(FindNamedWidget(m_pOfflineMatchInfo, "Btn_Change"), true, "Btn_Change");
}

void CRecipientRVQTicketActivate::hidePanel() {
  if (m_pFormRoot) m_pFormRoot->setVisible(false);
}

// Takes the form off the screen but keeps it alive for the code that may still be running on it.
// When no form is held, only the layout's actions and the full-screen entries are cleared, so a
// second call does no harm to the parked list.
void CRecipientRVQTicketActivate::releaseWidget() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayout);
  clearFullScreenWidgets();
  if (m_pFormRoot) {
    // Cuts the fields' callbacks so that a text event raised while the form is taken down does not
    // come back here. It must run before the info panel pointer is cleared, since fieldOf searches
    // through that panel.
    for (const FieldRow& row : kFields)
      if (cocos2d::ui::TextField* field = fieldOf(row.panel)) field->addEventListenerTextField(nullptr, nullptr);
    // Removing the form drops its parent's reference, which may be the last one; this extra one is
    // owned by m_retired and given back in releaseRetired.
    m_pFormRoot->retain();
    m_pFormRoot->removeFromParent();
    m_retired.push_back(m_pFormRoot);
    TicketScheduler()->scheduleSelector(schedule_selector(CRecipientRVQTicketActivate::releaseRetired), this, 0.f, 0,
                                        0.f, false);
  }
  m_pFormRoot = nullptr;
  m_pOfflineMatchInfo = nullptr;
}

void CRecipientRVQTicketActivate::releaseRetired(float) {
  TicketScheduler()->unscheduleSelector(schedule_selector(CRecipientRVQTicketActivate::releaseRetired), this);
  std::vector<cocos2d::ui::Widget*> retired;
  // The member list is emptied before the first release, so each reference is given back once even
  // if a release leads back into this object.
  retired.swap(m_retired);
  for (cocos2d::ui::Widget* widget : retired) widget->release();
}

// Applies the rule for the field's tag and returns whether the text passes. It may also open the
// under-age dialog or rewrite the phone text, so it is more than a plain test.
bool CRecipientRVQTicketActivate::checkFieldContent(cocos2d::ui::TextField* pField) {
  if (!pField) return true;
  const FieldMeaning meaning = personalfields::MeaningOfTag(kTicketFieldMeanings, pField->getTag());
  const std::string& text = pField->getStringValue();
  const bool valid = personalfields::CheckField(meaning, text);
  // A number that passes the general check but fails the adult one is refused for the holder's
  // age, so only then is the dialog shown. A half-typed or malformed number gets just the wrong
  // mark.
  if (meaning == FieldMeaning::AdultIdentity && !valid && checkIdCard(text)) SendTicketDialog(kStrUnderAge);
  if (valid && meaning == FieldMeaning::Phone) {
    // Spaces are taken out first, so a number that is already grouped comes out the same and the
    // field is left alone.
    const std::string grouped = personalfields::formatPhoneNumber(personalfields::removeSpaces(text));
    if (grouped != text) pField->setText(grouped);
  }
  return valid;
}

void CRecipientRVQTicketActivate::setFieldMark(cocos2d::ui::Widget* pPanel, int nState) {
  personalfields::ShowFieldMarks(pPanel, nState);
}

// Returns false for a missing field, and with validate also for a wrong one, whose mark then
// blinks. The text is copied to out before the check, so if the check regroups a phone number, out
// still holds the earlier spacing.
bool CRecipientRVQTicketActivate::getFieldContent(const char* szPanel, std::string& out, bool validate) {
  cocos2d::ui::TextField* field = fieldOf(szPanel);
  if (!field) return false;
  out = field->getStringValue();
  if (!validate) return true;
  const bool valid = checkFieldContent(field);
  if (!valid) {
    cocos2d::ui::Widget* container = FindNamedWidget(m_pOfflineMatchInfo, kFillContainer);
    personalfields::BlinkWrongMark(
        FindNamedWidget(FindNamedWidget(container, szPanel), personalfields::kMarkCircleName));
  }
  return valid;
}

void CRecipientRVQTicketActivate::onTextFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type) {
  auto* field = dynamic_cast<cocos2d::ui::TextField*>(pSender);
  if (!field || type > cocos2d::ui::TEXTFIELD_EVENT_DELETE_BACKWARD) return;
  const bool empty = field->getStringValue().empty();
  // Focus on an empty field only blanks the hint; returning here avoids marking the field wrong
  // before anything is typed.
  if (type == cocos2d::ui::TEXTFIELD_EVENT_ATTACH_WITH_IME && empty) {
    field->setPlaceHolder("");
    return;
  }
  // Leaving an empty field brings its hint back and then goes on to the check below, so the empty
  // entry is marked as well.
  if (type == cocos2d::ui::TEXTFIELD_EVENT_DETACH_WITH_IME && empty) {
    auto it = m_mapPlaceHolders.find(field->getTag());
    if (it != m_mapPlaceHolders.end()) field->setPlaceHolder(it->second);
  }
  setFieldMark(field->getWidgetParent(),
               checkFieldContent(field) ? personalfields::kMarkRight : personalfields::kMarkWrong);
}

void CRecipientRVQTicketActivate::onTouchEnable(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  std::string texts[5];
  int passed = 0;
  // The loop does not stop at the first failure, so one click makes every wrong field blink. With
  // two wrong fields passed ends at 3 and the form stays in the fill view.
  for (int i = 0; i < 5; ++i)
    if (getFieldContent(kFields[i].panel, texts[i], true)) ++passed;
  if (passed < 5) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEnable]: content check failed!");
    return;
  }
  auto* agree = dynamic_cast<cocos2d::ui::CheckBox*>(FindNamedWidget(m_pOfflineMatchInfo, kAgree));
  // A missing checkbox counts as terms not agreed.
  if (!agree || !agree->getSelectedState()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEnable]: check failed!");
    SendTicketDialog(kStrAgreeTerms);
    return;
  }
  // The record is touched only after the fields and the terms have passed, so a refused click
  // leaves the earlier entries in place.
  TOfflineTicketInfo& info = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  info.strName = texts[0];
  info.strIDCard = texts[1];
  info.strPhone = texts[2];
  info.strEmail = texts[3];
  info.strAddress = texts[4];
  fillCheckView();
  showPanel(1);
}

// The fill view was only hidden, so its fields still hold what the player typed.
void CRecipientRVQTicketActivate::onTouchChange(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) showPanel(0);
}

void CRecipientRVQTicketActivate::onTouchOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  // The event carries no entries; they were put in the shared record by onTouchEnable. The form is
  // hidden but not released, so the next opening reuses it.
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_ACTIVE_OFFLINE_TICKET, nullptr, LM_ID_GAME_LOGIC);
}

void CRecipientRVQTicketActivate::onTouchProtocol(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMFramework::LMEventParamBase param;
  param.nParam2 = kTermsExplanation;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
}

// Unlike OK, this gives the layout up, and the next show event builds it anew. The click comes
// from a button inside that layout, which is why releaseWidget delays the last release.
void CRecipientRVQTicketActivate::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  releaseWidget();
}

int CRecipientRVQTicketActivate::onIdentityInfoRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The identity unit gives its result in the first number; both must be 0.
  if (!param || param->nParam2 != 0 || param->nParam1 != 0) return 0;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* fill = FindNamedWidget(FindNamedWidget(root, kInfoPanel), kFillView);
  cocos2d::ui::Widget* namePanel = FindNamedWidget(fill, "Pnl_Name");
  cocos2d::ui::Widget* idPanel = FindNamedWidget(fill, "Pnl_IDCard");
  auto* name = dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(namePanel, kField));
  auto* number = dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(idPanel, kField));
  // Both fields are required, so that the name and the number of the record are filled in and
  // locked together.
  if (name && number) {
    const TIdentityInfo& identity = LMMatchDataManager::getInstance()->m_tIdentityInfo;
    name->setText(identity.strName);
    number->setText(identity.strIdent);
    name->setTouchEnabled(false);
    number->setTouchEnabled(false);
  }
  // The marks are set without running the check; onTouchEnable still validates both texts, so an
  // identity that fails the adult rule is stopped there.
  setFieldMark(namePanel, personalfields::kMarkRight);
  setFieldMark(idPanel, personalfields::kMarkRight);
  return 0;
}

}  // namespace NDisplay
