// The one-field form of a prize exchange that takes the telephone number of a phone credit
// (phone mode) or the account number of a virtual-currency prize (account mode), and asks the
// player to confirm the number in a tips dialog. The confirmed number goes to the owner without
// its blanks.
#pragma once

#include <string>

#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlBase.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
class LMTipsDialog;
}  // namespace ui
}  // namespace cocos2d

// A member function of the owner that takes the confirmed number.
typedef void (cocos2d::CCObject::*SEL_NumberConfirmed)(const std::string&);
#define numberconfirmed_selector(_SELECTOR) static_cast<SEL_NumberConfirmed>(&_SELECTOR)

class TextFieldCtrlXC_TEL : public TextFieldCtrlBase {
public:
  static constexpr const char* kField = "TextField_info";
  static constexpr const char* kDescription = "Lab_Description";
  static constexpr const char* kDescriptionKind = "Lab_Description_Copy0";
  static constexpr const char* kBtnClose = "CBtn_Close";
  static constexpr const char* kBtnEnsure = "CBtn_Ensure";
  static constexpr const char* kConfirmLayout = "image/UI/Tips_1/Tips_2.json";
  static constexpr int kConfirmBody = 5;
  // Configured texts: the description (with the item's name), the kind's lead, the kind's
  // name (account, phone) and the confirmation (kind name, number).
  static constexpr int kStrDescription = 303;
  static constexpr int kStrKindLead = 368;
  static constexpr int kStrAccount = 369;
  static constexpr int kStrPhone = 370;
  static constexpr int kStrConfirmNumber = 277;

  // A confirm dialog still open calls nothing back any more and goes with the form.
  ~TextFieldCtrlXC_TEL() override;

  void setCallbacks(cocos2d::CCObject* pOwner, cocos2d::SEL_CallFunc close, SEL_NumberConfirmed confirmed);
  // Registers "TextField_info" with the telephone tag (phone mode) or the account tag, shows the
  // descriptions and binds the buttons.
  void initView(bool bPhoneMode);

  void onBtnEnsure(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // The confirm dialog's OK: the field's text without blanks to the owner.
  void onConfirmNumber(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  int getPhoneMode() const { return m_bPhoneMode; }

private:
  void updateDescription();
  // A second confirmation replaces the first one rather than queueing behind it.
  void showConfirmDialog(const std::string& number);
  // The last confirm dialog calls nothing back any more and goes.
  void dropConfirmDialog();
  cocos2d::ui::TextField* field() const;

  cocos2d::CCObject* m_pOwner = nullptr;  // not owned
  cocos2d::SEL_CallFunc m_pfnClose = nullptr;
  SEL_NumberConfirmed m_pfnConfirmed = nullptr;
  int m_bPhoneMode = 1;
  cocos2d::ui::LMTipsDialog* m_pConfirmDialog = nullptr;  // retained: the last confirm dialog
};
