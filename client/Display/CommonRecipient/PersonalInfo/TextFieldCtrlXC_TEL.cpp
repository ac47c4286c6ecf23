// The one-number form of a prize exchange.
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlXC_TEL.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldChecks.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/Provider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

TextFieldCtrlXC_TEL::~TextFieldCtrlXC_TEL() { dropConfirmDialog(); }

void TextFieldCtrlXC_TEL::dropConfirmDialog() {
  if (!m_pConfirmDialog) return;
  cocos2d::ui::LMTipsDialog* dialog = m_pConfirmDialog;
  m_pConfirmDialog = nullptr;
  dialog->dismiss();
  dialog->release();
}

void TextFieldCtrlXC_TEL::setCallbacks(cocos2d::CCObject* pOwner, cocos2d::SEL_CallFunc close,
                                       SEL_NumberConfirmed confirmed) {
  m_pOwner = pOwner;
  m_pfnClose = close;
  m_pfnConfirmed = confirmed;
}

cocos2d::ui::TextField* TextFieldCtrlXC_TEL::field() const { return findTextField(m_pRoot, kField); }

void TextFieldCtrlXC_TEL::initView(bool bPhoneMode) {
  m_bPhoneMode = bPhoneMode ? 1 : 0;
  cocos2d::ui::TextField* info = field();
  addTextField(info, m_bPhoneMode ? kTagPhone : kTagPingo);
  setCheckMark(info, 0);
  updateDescription();
  NDisplay::BindChild(this, m_pRoot, kBtnClose, toucheventselector(TextFieldCtrlXC_TEL::onBtnClose));
  NDisplay::BindChild(this, m_pRoot, kBtnEnsure, toucheventselector(TextFieldCtrlXC_TEL::onBtnEnsure));
}

void TextFieldCtrlXC_TEL::updateDescription() {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pRoot, kDescription)))
    label->setText(formatConfiguredText(kStrDescription, m_request.strItemName));
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pRoot, kDescriptionKind))) {
    const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    label->setText(outer->getStringByID(kStrKindLead) + outer->getStringByID(m_bPhoneMode ? kStrPhone : kStrAccount));
  }
}

void TextFieldCtrlXC_TEL::onBtnEnsure(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  std::string number;
  if (readTextField(field(), number, true)) showConfirmDialog(number);
}

void TextFieldCtrlXC_TEL::onBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pOwner && m_pfnClose) (m_pOwner->*m_pfnClose)();
}

void TextFieldCtrlXC_TEL::showConfirmDialog(const std::string& number) {
  NDisplay::CProvider* provider = runningProvider();
  cocos2d::ui::Widget* parent = provider ? provider->getBody(kConfirmBody) : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(parent, 0, kConfirmLayout) : nullptr;
  if (!dialog) return;
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  const std::string text =
      formatConfiguredText(kStrConfirmNumber, outer->getStringByID(m_bPhoneMode ? kStrPhone : kStrAccount), number);
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsTextEx(text, "", false);
  dialog->setButtonCallbacks(this, dialogcallback(TextFieldCtrlXC_TEL::onConfirmNumber), nullptr);
  dropConfirmDialog();
  m_pConfirmDialog = dialog;
  m_pConfirmDialog->retain();
  dialog->show();
}

void TextFieldCtrlXC_TEL::onConfirmNumber(int, cocos2d::ui::LMDialogBase*) {
  std::string number;
  readTextField(field(), number, false);
  if (m_pOwner && m_pfnConfirmed) (m_pOwner->*m_pfnConfirmed)(personalfields::removeSpaces(number));
}
