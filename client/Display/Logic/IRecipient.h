// One panel of the UI as its provider drives it: life cycle, animations, ready resources.
#pragma once

#include <string>

namespace cocos2d {
class CCObject;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class IProvider;

class IRecipient {
public:
  virtual ~IRecipient() = default;
  virtual void init(IProvider* pProvider) = 0;
  virtual void onEnter() = 0;
  virtual void onEnterFinish() = 0;
  virtual void onExit() = 0;
  virtual void update(double dt) = 0;
  virtual void onAnimationStart(cocos2d::CCObject* pSender) = 0;
  virtual void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) = 0;
  // The class's name as "class <namespace>::<class>".
  virtual const char* getName() const = 0;
  virtual void onResourceReady(std::string strName) = 0;
  virtual cocos2d::ui::Widget* getRecipientRoot() = 0;
  virtual IProvider* getProvider() = 0;
};

}  // namespace NDisplay
