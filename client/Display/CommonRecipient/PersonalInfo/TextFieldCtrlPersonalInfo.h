// The six-field contact form (name, identity card, telephone, account number, postal code,
// address) of the prize exchange: an edit mode that checks every field while the player types
// and saves the details when all six are right, and a filled mode that shows the saved details
// with the buttons to change them or to confirm them for the exchange. It reports to its owner
// through three callbacks: close, saved and ensure.
#pragma once

#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlBase.h"
#include "engine/ui/Widget.h"

class TextFieldCtrlPersonalInfo : public TextFieldCtrlBase {
public:
  static constexpr const char* kFormContainer = "Pnl_ToFill_Container";
  static constexpr const char* kFilledContainer = "Pnl_Filled_Container";
  static constexpr const char* kFilledButtons = "Panel_Filled_Btns";
  static constexpr const char* kFilledExchangeButtons = "Panel_Filled_Exchange_Btns";
  static constexpr const char* kDescription = "Lab_Description_Filled";
  static constexpr const char* kBtnSave = "CBtn_Save";
  static constexpr const char* kBtnClose = "CBtn_Close";
  static constexpr const char* kBtnMod = "CBtn_Mod";
  static constexpr const char* kBtnModification = "CBtn_Modification";
  static constexpr const char* kBtnEnsure = "CBtn_Ensure";
  // The description of an exchange: formatted with the item's name.
  static constexpr int kStrExchangeDescription = 378;
  // The six fields in their order, with the labels of the filled mode.
  static const char* const kFieldNames[6];
  static const char* const kFilledLabels[6];

  void setCallbacks(cocos2d::CCObject* pOwner, cocos2d::SEL_CallFunc close, cocos2d::SEL_CallFunc saved,
                    cocos2d::SEL_CallFunc ensure);
  // 0 edit mode, 1 filled mode, other values nothing.
  void setMode(int nMode);
  // The saved details into the six fields, each checked; without valid saved details (logged)
  // the form stays empty.
  void FillPersonInfoToTextField();

  void onBtnSave(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBtnModify(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBtnEnsure(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int getMode() const { return m_nMode; }

private:
  void showEditMode();
  void showFilledMode();
  void initTextFields();
  void updateDescription();
  void callOwner(cocos2d::SEL_CallFunc callback);
  cocos2d::ui::TextField* formField(int nIndex) const;

  cocos2d::CCObject* m_pOwner = nullptr;  // not owned
  cocos2d::SEL_CallFunc m_pfnClose = nullptr;
  cocos2d::SEL_CallFunc m_pfnSaved = nullptr;
  cocos2d::SEL_CallFunc m_pfnEnsure = nullptr;
  int m_nMode = -1;
};
