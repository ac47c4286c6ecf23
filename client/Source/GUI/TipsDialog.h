// The program's message boxes: a layout with one or two texts, optional pictures and up to three
// buttons (confirm, cancel, close). Every registered button closes the dialog and then calls its
// callback with (target, dialog id, dialog). Variants: a callback when shown, a clickable link
// handed to the in-app URL commands, and a count-down shown at once beside the queue.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Source/GUI/DialogBase.h"
#include "Source/GUI/RichText.h"

namespace cocos2d {
namespace ui {

class Label;

class LMTipsDialog : public LMDialogBase {
public:
  static constexpr const char* kDefaultLayout = "image/UI/Tips_1/Tips_1.json";

  static LMTipsDialog* create(CCObject* pOwner, const std::string& layout);
  LMTipsDialog(CCObject* pOwner, const std::string& layout);
  // Takes the buttons' listeners off when a root exists.
  ~LMTipsDialog() override;

  // Stores the six names, then gives the three buttons no callbacks (they still close).
  void setControlNames(const std::string& confirm, const std::string& cancel, const std::string& textLabel,
                       const std::string& close, const std::string& secondTextLabel, const std::string& sixth);
  // Confirm: confirm button; cancel: cancel button and close control.
  virtual void setButtonCallbacks(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel);
  void setButtonCallbacksEx(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel,
                            SEL_DialogCallback close);
  void addButtonCallback(const std::string& buttonName, CCObject* pTarget, SEL_DialogCallback callback);
  // For an opener that goes or asks again: every button callback is dropped, then the dialog
  // hides when it is shown, or leaves the manager's queue while it still waits for its turn.
  void dismiss();
  // GBK texts are converted when asked. The second text goes to the second label even when empty.
  void setTipsTextEx(const std::string& text, const std::string& secondText, bool bConvert);
  void setTipsText(const std::string& text, bool bConvert);
  void addTextItem(const std::string& labelName, const std::string& text, bool bConvert);
  void addImageItem(const std::string& imageViewName, const std::string& textureFile);
  void setUserValue(int nValue) { m_nUserValue = nValue; }
  int getUserValue() const { return m_nUserValue; }
  void setAnimated(bool bAnimated) { m_bAnimated = bAnimated; }

  void setDialogName(const std::string& name, int nValue) override;
  const std::string& getStoredDialogName() const { return m_strDialogName; }
  int getStoredDialogValue() const { return m_nDialogValue; }
  std::string getActionFileKey() const override;
  bool isAnimated() const override { return m_bAnimated; }
  void initBackground() override;
  // Builds the content from the layout, then the base's showing.
  void onShow() override;
  LMDialogBase* getDialogObject() override { return this; }
  const char* getDialogName() const override { return "class cocos2d::ui::LMTipsDialog"; }

  void onButtonTouched(CCObject* pSender, TouchEventType type);

  // A layout that dialogs with different control names share holds one set of controls per
  // naming, each in a direct child of the root named "Pnl_ControlSet_...": the set that holds
  // this dialog's confirm button is shown, the others are hidden.
  static constexpr const char* kControlSetPrefix = "Pnl_ControlSet_";
  void showOwnControlSet(Widget* root) const;

  // "$" separates lines: "a$$b$" shows "a\nb" (tabs become spaces, empty pieces are dropped).
  static std::string joinDollarLines(const std::string& text);

  struct ButtonEntry {
    std::string strName;
    CCObject* pTarget = nullptr;  // not retained
    SEL_DialogCallback pfnCallback = nullptr;
  };
  const std::vector<ButtonEntry>& getButtonEntries() const { return m_buttons; }
  const std::string& getLayoutFile() const { return m_strLayout; }

protected:
  const ButtonEntry& findEntry(const std::string& name) const;
  void registerEntry(const std::string& name, CCObject* pTarget, SEL_DialogCallback callback);

  std::string m_strLayout;
  bool m_bAnimated = true;
  std::vector<ButtonEntry> m_buttons;
  ButtonEntry m_emptyEntry;
  std::string m_strSixthName;
  std::string m_strConfirmName, m_strCancelName, m_strCloseName;
  std::string m_strTextLabelName, m_strSecondTextLabelName;
  std::vector<std::pair<std::string, std::string>> m_texts;
  std::vector<std::pair<std::string, std::string>> m_images;
  int m_nUserValue = 0;
  std::string m_strDialogName;
  int m_nDialogValue = 0;
};

class LMTipsDialogShowCallback : public LMTipsDialog {
public:
  static LMTipsDialogShowCallback* create(CCObject* pOwner, const std::string& layout, CCObject* pShowTarget,
                                          SEL_DialogShowCallback showCallback);
  LMTipsDialogShowCallback(CCObject* pOwner, const std::string& layout, CCObject* pShowTarget,
                           SEL_DialogShowCallback showCallback)
      : LMTipsDialog(pOwner, layout), m_pShowTarget(pShowTarget), m_pfnShowCallback(showCallback) {}
  void onShow() override;
  const char* getDialogName() const override { return "class cocos2d::ui::LMTipsDialogShowCallback"; }

private:
  CCObject* m_pShowTarget;  // not retained
  SEL_DialogShowCallback m_pfnShowCallback;
};

class LMTipsDialogURL : public LMTipsDialog, public iRichTextCallBack {
public:
  static constexpr const char* kLinkLabel = "Label_richtxt_URL";
  static constexpr const char* kLinkRichText = "RichTxt_URL";

  static LMTipsDialogURL* create(CCObject* pOwner, const std::string& layout);
  using LMTipsDialog::LMTipsDialog;
  ~LMTipsDialogURL() override;

  void setLink(const std::string& text, const std::string& url);
  void onShow() override;
  // The link of the line goes to the in-app URL commands; the dialog stays open.
  void onLinkClicked(const std::string& link);
  void onRichElementLinkClick(std::string url) override { onLinkClicked(url); }
  const char* getDialogName() const override { return "class cocos2d::ui::LMTipsDialogURL"; }
  // The markup of the link line; URL and text are escaped, so they show as they are.
  static std::string linkMarkup(const std::string& text, const std::string& url);

private:
  std::string m_strLinkText;
  std::string m_strLinkUrl;
};

class LMTipsDialogWithTextCountdown : public LMTipsDialog {
public:
  static LMTipsDialogWithTextCountdown* create(CCObject* pOwner, const std::string& layout, bool bNoBackground);
  LMTipsDialogWithTextCountdown(CCObject* pOwner, const std::string& layout, bool bNoBackground)
      : LMTipsDialog(pOwner, layout), m_bNoBackground(bNoBackground) {}

  void setCountdownLabelName(const std::string& name) { m_strCountdownLabel = name; }
  // The count and its end: the local time now plus the count.
  void setCountdownSeconds(int nSeconds);
  int getEndTime() const { return m_nEndTime; }

  // At once beside the queue, unless an animation runs.
  void show() override;
  bool isShownAtOnce() const override { return true; }
  void initBackground() override;
  void onShow() override;
  void onHide() override;
  void onCountdownTick(float dt);
  // The count-down dialog's own handlers (closing, then the dialog-level callbacks).
  virtual void onConfirmTouched(CCObject* pSender, TouchEventType type);
  virtual void onCancelTouched(CCObject* pSender, TouchEventType type);
  const char* getDialogName() const override { return "class cocos2d::ui::LMTipsDialogWithTextCountdown"; }

private:
  int m_nCount = 0;
  int m_nEndTime = 0;
  std::string m_strCountdownLabel;
  Label* m_pCountdownLabel = nullptr;  // in the root's tree
  bool m_bNoBackground;
};

}  // namespace ui
}  // namespace cocos2d
