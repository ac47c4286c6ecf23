// Keyboard input: text typed into the attached text field, and key presses with Windows
// virtual-key codes (13 Enter, 8 backspace, 37 to 40 the arrows), as the program expects.
// The back and menu keys go through CCKeypadDispatcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class CCIMEDelegate {
public:
  virtual ~CCIMEDelegate();
  // Asks the dispatcher to make this the delegate that receives text.
  virtual bool attachWithIME();
  virtual bool detachWithIME();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* text, int len) { (void)text, (void)len; }
  virtual void deleteBackward() {}
  // A key press (an addition of this engine build).
  virtual void keydownEvent(int virtualKey) { (void)virtualKey; }
  virtual const char* getContentText() { return ""; }

protected:
  CCIMEDelegate();
};

class CCIMEDispatcher {
public:
  static CCIMEDispatcher* sharedDispatcher();

  void addDelegate(CCIMEDelegate* delegate);
  void removeDelegate(CCIMEDelegate* delegate);
  bool attachDelegateWithIME(CCIMEDelegate* delegate);
  bool detachDelegateWithIME(CCIMEDelegate* delegate);
  CCIMEDelegate* getAttachedDelegate() const { return m_pAttached; }
  // Told true when a delegate attaches and false when the attached one lets go (a window
  // starts and stops its text input).
  void setKeyboardStateListener(std::function<void(bool)> listener) { m_keyboardListener = std::move(listener); }

  // From the view.
  void dispatchInsertText(const char* text, int len);
  void dispatchDeleteBackward();
  void dispatchKeydown(int virtualKey);

private:
  std::vector<CCIMEDelegate*> m_delegates;
  CCIMEDelegate* m_pAttached = nullptr;
  std::function<void(bool)> m_keyboardListener;

  void setAttached(CCIMEDelegate* delegate);
};

}  // namespace cocos2d
