// A text field: a text label that a click attaches to the keyboard. Typed text is inserted
// (within the maximum length, counted in characters), backspace deletes the last character,
// Enter ends editing, and so does a press anywhere off the field (the field watches presses
// ahead of every other touch delegate while it is attached, and takes none). The listener
// hears 0 attach, 1 detach, 2 insert, 3 delete and 4 Enter (editing ended by the key; a
// detach follows). The place holder may have a colour of its own. With input restriction on, only the digits 0 to 9 are taken. The maximum
// length counts characters by the rule of ccUTF8.h.
#pragma once

#include <string>

#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLabelFreeType;

namespace ui {

enum TextFiledEventType {
  TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
  TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
  TEXTFIELD_EVENT_INSERT_TEXT = 2,
  TEXTFIELD_EVENT_DELETE_BACKWARD = 3,
  TEXTFIELD_EVENT_INPUT_ENDED = 4,
};
typedef void (CCObject::*SEL_TextFieldEvent)(CCObject*, TextFiledEventType);
#define textfieldeventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_TextFieldEvent>(&_SELECTOR)

class TextField : public Widget, public CCIMEDelegate, public CCTouchDelegate {
public:
  static TextField* create();
  ~TextField() override;

  bool init() override;
  void setText(const std::string& text);
  const std::string& getStringValue() const { return m_text; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeHolder; }
  // The colour of the place holder while it shows; typed text keeps the widget's colour.
  void setPlaceHolderColor(const ccColor3B& colour);
  const ccColor3B& getPlaceHolderColor() const { return m_placeHolderColor; }
  void setFontSize(float size);
  void setFontName(const std::string& name);
  void setMaxLengthEnabled(bool enabled) { m_bMaxLengthEnabled = enabled; }
  bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
  void setMaxLength(int length) { m_nMaxLength = length < 0 ? 0 : length; }
  int getMaxLength() const { return m_nMaxLength; }
  void setPasswordEnabled(bool enabled);
  bool isPasswordEnabled() const { return m_bPasswordEnabled; }
  // An addition of this engine build: only digits are taken.
  void setInputRestricted(bool restricted) { m_bInputRestricted = restricted; }
  bool isInputRestricted() const { return m_bInputRestricted; }
  void addEventListenerTextField(CCObject* target, SEL_TextFieldEvent selector);
  // What the label shows: the text (bullets in password mode), or the place holder.
  std::string getShownText() const;
  CCLabelFreeType* getVirtualRenderer() const { return m_pRenderer; }
  bool isAttached() const { return m_bAttached; }

  // CCIMEDelegate
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  void didAttachWithIME() override;
  void didDetachWithIME() override;
  void insertText(const char* text, int len) override;
  void deleteBackward() override;
  void keydownEvent(int virtualKey) override;
  const char* getContentText() override { return m_text.c_str(); }

  // CCTouchDelegate, while attached: a press off the field ends editing.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event, int button) override;

  std::string getDescription() const override { return "TextField"; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override;
  void releaseUpEvent() override;
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  void reportTextEvent(TextFiledEventType type);
  void watchPresses(bool watch);
  void refreshLabel();
  void refreshLabelColor();

  CCLabelFreeType* m_pRenderer = nullptr;  // child, z -1
  std::string m_text;
  std::string m_placeHolder;
  ccColor3B m_placeHolderColor = ccWHITE;
  bool m_bPlaceHolderColored = false;
  float m_fontSize = 20.f;
  std::string m_fontName;
  bool m_bMaxLengthEnabled = false;
  int m_nMaxLength = 10;
  bool m_bPasswordEnabled = false;
  bool m_bInputRestricted = false;
  bool m_bAttached = false;
  CCTouchDispatcher* m_pWatchedDispatcher = nullptr;  // retained while watching presses
  CCObject* m_pTextListener = nullptr;
  SEL_TextFieldEvent m_pfnTextSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
