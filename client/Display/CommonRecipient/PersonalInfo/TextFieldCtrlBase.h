// What the two personal-information form controls share: the exchange request they serve, the
// text fields registered with a check tag (1 name, 2 identity card, 3 telephone, 4 account
// number, 5 postal code, 6 address), the place holder hidden while a field is focused empty and
// restored when it is left, the check of a field on every edit with its right or wrong marks,
// and the wrong circle's blink when a form is sent. A control is a plain engine object that its
// owner creates and releases; it never logs the texts typed into its fields.
#pragma once

#include <map>
#include <string>

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/TextField.h"

namespace cocos2d {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {
class CProvider;
}  // namespace NDisplay

class TextFieldCtrlBase : public cocos2d::CCObject {
public:
  // Check tags of the fields.
  enum { kTagName = 1, kTagIdCard = 2, kTagPhone = 3, kTagPingo = 4, kTagPostalCode = 5, kTagAddress = 6 };
  static constexpr int kPlaceHolderRed = 172;
  static constexpr int kPlaceHolderGreen = 193;
  static constexpr int kPlaceHolderBlue = 255;

  // The registered fields stop reporting here and are let go.
  ~TextFieldCtrlBase() override;

  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRoot = pRoot; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRoot; }
  void setExchangeRequest(const ExchangeInfoRequest& request) { m_request = request; }
  const ExchangeInfoRequest& getExchangeRequest() const { return m_request; }

  // Registers the field: its place holder remembered (the first one seen), this control as its
  // listener, the tag, touch on, the place-holder colour and an empty text. Nothing for null.
  void addTextField(cocos2d::ui::TextField* pField, int nTag);
  // Checks the field's text by its tag and shows the mark; a valid telephone is written back in
  // groups. A null field is valid; an unknown tag is invalid without a mark.
  bool checkTextField(cocos2d::ui::TextField* pField);
  void setCheckMark(cocos2d::ui::TextField* pField, int nMark);
  // The field's text into `out`; with `check` the check's result, a failure blinking the field's
  // wrong circle. A null field gives false.
  bool readTextField(cocos2d::ui::TextField* pField, std::string& out, bool check);
  // Sets the text and checks the field.
  void setTextFieldText(cocos2d::ui::TextField* pField, const std::string& text);
  // The listener of every registered field: focus, leave, insert and delete.
  void onTextFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);

  const std::map<cocos2d::ui::TextField*, std::string>& getPlaceHolders() const { return m_mapPlaceHolder; }

  // The configured text of the id used as a format with the texts, cut as a 260-byte buffer
  // would cut it (never inside a character).
  static std::string formatConfiguredText(int nStringId, const std::string& first, const std::string& second = "");

  // The provider of the running scene: the scene manager's, else the running scene itself.
  static NDisplay::CProvider* runningProvider();

protected:
  // The named text field under the holder (null when missing or not a text field).
  static cocos2d::ui::TextField* findTextField(cocos2d::ui::Widget* pHolder, const char* szName);

  cocos2d::ui::Widget* m_pRoot = nullptr;  // not owned
  ExchangeInfoRequest m_request;
  // Each registered field (retained) with the place holder it had when first registered.
  std::map<cocos2d::ui::TextField*, std::string> m_mapPlaceHolder;
};
