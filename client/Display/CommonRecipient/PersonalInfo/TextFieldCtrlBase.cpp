// The shared part of the personal-information form controls.
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlBase.h"

#include "Display/CommonRecipient/PersonalInfo/PersonalFieldChecks.h"
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldMarks.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Provider.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCScene.h"
#include "framework/StringUtil.h"
#include "engine/ui/Widget.h"

namespace {

using personalfields::FieldMeaning;

// The contact forms' tags.
const personalfields::TagMeaning kContactFormMeanings[] = {
    {TextFieldCtrlBase::kTagName, FieldMeaning::NameSingleLine},
    {TextFieldCtrlBase::kTagIdCard, FieldMeaning::Identity},
    {TextFieldCtrlBase::kTagPhone, FieldMeaning::Phone},
    {TextFieldCtrlBase::kTagPingo, FieldMeaning::AccountNumber},
    {TextFieldCtrlBase::kTagPostalCode, FieldMeaning::PostalCode},
    {TextFieldCtrlBase::kTagAddress, FieldMeaning::Address},
};

}  // namespace

std::string TextFieldCtrlBase::formatConfiguredText(int nStringId, const std::string& first,
                                                    const std::string& second) {
  const std::string format =
      LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nStringId));
  std::string text = StringUtil::formatText(format, {first, second});
  constexpr size_t kBufferSize = 260;
  if (text.size() >= kBufferSize) {
    text.resize(kBufferSize - 1);
    // A character cut at the end is dropped whole.
    size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0 && static_cast<unsigned char>(text[start - 1]) >= 0xC0) {
      const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
      const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (text.size() - (start - 1) < need) text.resize(start - 1);
    }
  }
  return text;
}

NDisplay::CProvider* TextFieldCtrlBase::runningProvider() {
  if (NDisplay::DisplayServices::currentScene) return NDisplay::DisplayServices::currentScene->getCurrentProvider();
  return dynamic_cast<NDisplay::CProvider*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TextFieldCtrlBase::~TextFieldCtrlBase() {
  for (auto& entry : m_mapPlaceHolder) {
    entry.first->addEventListenerTextField(nullptr, nullptr);
    entry.first->release();
  }
}

cocos2d::ui::TextField* TextFieldCtrlBase::findTextField(cocos2d::ui::Widget* pHolder, const char* szName) {
  return dynamic_cast<cocos2d::ui::TextField*>(NDisplay::FindNamedWidget(pHolder, szName));
}

void TextFieldCtrlBase::addTextField(cocos2d::ui::TextField* pField, int nTag) {
  if (!pField) return;
  if (m_mapPlaceHolder.emplace(pField, pField->getPlaceHolder()).second) pField->retain();
  pField->addEventListenerTextField(this, textfieldeventselector(TextFieldCtrlBase::onTextFieldEvent));
  pField->setTag(nTag);
  pField->setTouchEnabled(true);
  pField->setPlaceHolderColor(cocos2d::ccc3(kPlaceHolderRed, kPlaceHolderGreen, kPlaceHolderBlue));
  pField->setText("");
}

void TextFieldCtrlBase::setCheckMark(cocos2d::ui::TextField* pField, int nMark) {
  if (!pField) return;
  personalfields::ShowFieldMarks(pField->getWidgetParent(), nMark);
}

bool TextFieldCtrlBase::checkTextField(cocos2d::ui::TextField* pField) {
  if (!pField) return true;
  const FieldMeaning meaning = personalfields::MeaningOfTag(kContactFormMeanings, pField->getTag());
  if (meaning == FieldMeaning::None) return false;
  const std::string& text = pField->getStringValue();
  const bool valid = personalfields::CheckField(meaning, text);
  if (valid && meaning == FieldMeaning::Phone) {
    const std::string grouped = personalfields::formatPhoneNumber(personalfields::removeSpaces(text));
    if (grouped != text) pField->setText(grouped);
  }
  setCheckMark(pField, valid ? personalfields::kMarkRight : personalfields::kMarkWrong);
  return valid;
}

bool TextFieldCtrlBase::readTextField(cocos2d::ui::TextField* pField, std::string& out, bool check) {
  if (!pField) return false;
  out = pField->getStringValue();
  if (!check) return true;
  const bool valid = checkTextField(pField);
  if (!valid)
    personalfields::BlinkWrongMark(
        NDisplay::FindNamedWidget(pField->getWidgetParent(), personalfields::kMarkCircleName));
  return valid;
}

void TextFieldCtrlBase::setTextFieldText(cocos2d::ui::TextField* pField, const std::string& text) {
  if (!pField) return;
  pField->setText(text);
  checkTextField(pField);
}

void TextFieldCtrlBase::onTextFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type) {
  auto* field = dynamic_cast<cocos2d::ui::TextField*>(pSender);
  if (!field || type > cocos2d::ui::TEXTFIELD_EVENT_DELETE_BACKWARD) return;
  switch (type) {
    case cocos2d::ui::TEXTFIELD_EVENT_ATTACH_WITH_IME:
      if (field->getStringValue().empty()) {
        field->setPlaceHolder("");
        return;
      }
      break;
    case cocos2d::ui::TEXTFIELD_EVENT_DETACH_WITH_IME:
      if (field->getStringValue().empty()) {
        auto it = m_mapPlaceHolder.find(field);
        if (it != m_mapPlaceHolder.end()) field->setPlaceHolder(it->second);
      }
      break;
    default: break;
  }
  checkTextField(field);
}
