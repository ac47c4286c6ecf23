// What a recipient and a script see of the scene or layer that owns it.
#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
class CCObject;
namespace ui {
class Layout;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class IRecipient;

class IProvider {
public:
  virtual ~IProvider() = default;
  // The provider's root widget.
  virtual cocos2d::ui::Widget* getWidget() = 0;
  // The root's direct child "Panel_body_<index>" when it is a layout (1 is the first).
  virtual cocos2d::ui::Layout* getBody(int index) = 0;
  virtual void playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) = 0;
  virtual void stopAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) = 0;
  virtual void sendEvent(int nEventID, LMFramework::LMEventParam* pParam) = 0;
  // The recipient hears when the named resource is ready; an empty name: every resource.
  virtual void registerUpdate(const std::string& strResource, IRecipient* pRecipient) = 0;
  virtual void playAvatar(uint8_t cViewChair, int nAvatarEvent, bool bFlag) = 0;
  virtual int getAnimCallback() = 0;
  // The recipient whose name, after "class NDisplay::", is the name; null when none is.
  virtual IRecipient* getRecipientByName(const std::string& strName) = 0;
};

}  // namespace NDisplay
