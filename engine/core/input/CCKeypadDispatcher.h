// The back and menu keys (Escape and the context-menu key on a desktop): delegates in order of
// adding, each told of every press.
#pragma once

#include <vector>

namespace cocos2d {

class CCKeypadDelegate {
public:
  virtual ~CCKeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

enum ccKeypadMSGType {
  kTypeBackClicked = 1,
  kTypeMenuClicked,
};

class CCKeypadDispatcher {
public:
  static CCKeypadDispatcher* sharedDispatcher();
  void addDelegate(CCKeypadDelegate* delegate);
  void removeDelegate(CCKeypadDelegate* delegate);
  // Every delegate, in order of adding; true when there was one.
  bool dispatchKeypadMSG(ccKeypadMSGType msgType);

private:
  std::vector<CCKeypadDelegate*> m_delegates;
};

}  // namespace cocos2d
