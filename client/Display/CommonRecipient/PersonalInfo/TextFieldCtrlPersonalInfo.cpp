// The six-field contact form of the prize exchange.
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlPersonalInfo.h"

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

const char* const TextFieldCtrlPersonalInfo::kFieldNames[6] = {"TextField_Name",       "TextField_IDCard",
                                                               "TextField_Telephone",  "TextField_PingoNumber",
                                                               "TextField_PostalCode", "TextField_Address"};
const char* const TextFieldCtrlPersonalInfo::kFilledLabels[6] = {"Lab_PlayerName",      "Lab_PlayerIDCard",
                                                                 "Lab_PlayerTelephone", "Lab_PlayerPingoNum",
                                                                 "Lab_PlayerPostCode",  "Lab_PlayerAddress"};

namespace {

// The saved details in the order of the six fields.
const std::string* PersonInfoFields(const PersonInformation& info, int nIndex) {
  const std::string* const fields[6] = {&info.name,  &info.idCardNo, &info.phoneNum,
                                        &info.pingo, &info.zipCode,  &info.address};
  return fields[nIndex];
}

}  // namespace

void TextFieldCtrlPersonalInfo::setCallbacks(cocos2d::CCObject* pOwner, cocos2d::SEL_CallFunc close,
                                             cocos2d::SEL_CallFunc saved, cocos2d::SEL_CallFunc ensure) {
  m_pOwner = pOwner;
  m_pfnClose = close;
  m_pfnSaved = saved;
  m_pfnEnsure = ensure;
}

void TextFieldCtrlPersonalInfo::setMode(int nMode) {
  if (nMode == 0)
    showEditMode();
  else if (nMode == 1)
    showFilledMode();
}

cocos2d::ui::TextField* TextFieldCtrlPersonalInfo::formField(int nIndex) const {
  return findTextField(NDisplay::FindNamedWidget(m_pRoot, kFormContainer), kFieldNames[nIndex]);
}

void TextFieldCtrlPersonalInfo::initTextFields() {
  for (int i = 0; i < 6; ++i) {
    cocos2d::ui::TextField* field = findTextField(m_pRoot, kFieldNames[i]);
    addTextField(field, kTagName + i);
    setCheckMark(field, 0);
  }
}

void TextFieldCtrlPersonalInfo::showEditMode() {
  if (!m_pRoot) return;
  m_nMode = 0;
  initTextFields();
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, kFormContainer), true, kFormContainer);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, kFilledContainer), false, kFilledContainer);
  NDisplay::BindChild(this, m_pRoot, kBtnSave, toucheventselector(TextFieldCtrlPersonalInfo::onBtnSave));
  NDisplay::BindChild(this, m_pRoot, kBtnClose, toucheventselector(TextFieldCtrlPersonalInfo::onBtnClose));
  updateDescription();
}

void TextFieldCtrlPersonalInfo::showFilledMode() {
  if (!m_pRoot) return;
  m_nMode = 1;
  const PersonInformation info = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, kFormContainer), false, kFormContainer);
  cocos2d::ui::Widget* filled = NDisplay::FindNamedWidget(m_pRoot, kFilledContainer);
  NDisplay::ShowWidget(filled, true, kFilledContainer);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, kFilledButtons), !m_request.bForExchange, kFilledButtons);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pRoot, kFilledExchangeButtons), m_request.bForExchange,
                       kFilledExchangeButtons);
  for (int i = 0; i < 6; ++i) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(filled, kFilledLabels[i])))
      label->setText(*PersonInfoFields(info, i));
  }
  NDisplay::BindChild(this, m_pRoot, kBtnMod, toucheventselector(TextFieldCtrlPersonalInfo::onBtnModify));
  NDisplay::BindChild(this, m_pRoot, kBtnModification, toucheventselector(TextFieldCtrlPersonalInfo::onBtnModify));
  NDisplay::BindChild(this, m_pRoot, kBtnEnsure, toucheventselector(TextFieldCtrlPersonalInfo::onBtnEnsure));
  NDisplay::BindChild(this, m_pRoot, kBtnClose, toucheventselector(TextFieldCtrlPersonalInfo::onBtnClose));
  updateDescription();
}

void TextFieldCtrlPersonalInfo::updateDescription() {
  cocos2d::ui::Widget* description = NDisplay::FindNamedWidget(m_pRoot, kDescription);
  NDisplay::ShowWidget(description, m_request.bForExchange, kDescription);
  if (!m_request.bForExchange || !description) return;
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(description))
    label->setText(formatConfiguredText(kStrExchangeDescription, m_request.strItemName));
  else if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(description))
    layout->requestDoLayout();
}

void TextFieldCtrlPersonalInfo::FillPersonInfoToTextField() {
  const PersonInformation info = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  if (!info.isValid()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[FillPersonInfoToTextField]: no saved personal information!");
    return;
  }
  for (int i = 0; i < 6; ++i) setTextFieldText(formField(i), *PersonInfoFields(info, i));
}

void TextFieldCtrlPersonalInfo::onBtnSave(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  std::string texts[6];
  int valid = 0;
  for (int i = 0; i < 6; ++i)
    if (readTextField(formField(i), texts[i], true)) ++valid;
  if (valid != 6) return;
  PersonInformation info;
  info.bSave = true;
  info.name = texts[0];
  info.idCardNo = texts[1];
  info.phoneNum = texts[2];
  info.pingo = texts[3];
  info.zipCode = texts[4];
  info.address = texts[5];
  LMExchangeDataManager::getInstancePtr()->setPersonInfor(info);
  callOwner(m_pfnSaved);
}

void TextFieldCtrlPersonalInfo::onBtnModify(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  showEditMode();
  FillPersonInfoToTextField();
}

void TextFieldCtrlPersonalInfo::onBtnEnsure(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) callOwner(m_pfnEnsure);
}

void TextFieldCtrlPersonalInfo::onBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) callOwner(m_pfnClose);
}

void TextFieldCtrlPersonalInfo::callOwner(cocos2d::SEL_CallFunc callback) {
  if (m_pOwner && callback) (m_pOwner->*callback)();
}
