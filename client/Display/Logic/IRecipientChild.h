// A tab or sub-panel of a recipient: the recipient's life cycle without window-size handling
// or a provider of its own, plus loading and unloading of its widgets.
#pragma once

#include <string>

namespace cocos2d {
class CCObject;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipient;

class IRecipientChild {
public:
  virtual ~IRecipientChild() = default;
  virtual void setParentRecipient(CRecipient* pParent) = 0;
  virtual void onEnter() = 0;
  virtual void onEnterFinish() = 0;
  virtual void onExit() = 0;
  virtual void update(double dt) = 0;
  virtual void onAnimationStart(cocos2d::CCObject* pSender) = 0;
  virtual void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) = 0;
  virtual const char* getName() const = 0;
  virtual void onResourceReady(std::string strName) = 0;
  virtual cocos2d::ui::Widget* getRecipientRoot() = 0;
  virtual void LoadWidget() = 0;
  virtual void UnloadWidget() = 0;
  virtual void onEvent(cocos2d::CCObject* pData) = 0;
  virtual void onExitCleanup() = 0;
};

}  // namespace NDisplay
