// The base of every screen: an engine scene that is also a window/server event handler (under
// an empty name), a local-event subscriber and a holder of the input delegates. On entry it
// runs its first-enter hook once and, when the entry is done, tells the popup-panel manager it
// shows (7, 100226) and announces its name locally (100608); on exit it closes its dialogs,
// stops its timers and tells the popup-panel manager. It shows server messages (2, 100052) in a
// tips dialog, plays the UI actions of its layouts and can put a blurred snapshot of itself
// under what is added later.
#pragma once

#include <string>

#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/input/CCAccelerometer.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "engine/core/tree/CCScene.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
namespace ui {
class Widget;
class LMTipsDialog;
}  // namespace ui
namespace extension {
class ActionObject;
}
}  // namespace cocos2d

class LMUILayerBase;

class LMSceneBase : public cocos2d::CCScene,
                    public cocos2d::CCTouchDelegate,
                    public cocos2d::CCAccelerometerDelegate,
                    public cocos2d::CCKeypadDelegate,
                    public IEventHandler {
public:
  // The layout and the controls of the tips dialog that shows a server message.
  static constexpr const char* kMessageTipsLayout = "image/UI/Tips_1/Tips_2.json";
  static constexpr const char* kMessageTipsLabel = "Label_neir_tips";

  LMSceneBase();
  ~LMSceneBase() override;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  virtual std::string getSceneName() const { return m_strSceneName; }
  virtual void setSceneName(const std::string& name) { m_strSceneName = name; }
  // The completion of a UI action played by playUIAction: once per driven node (perNode) and
  // once at the end.
  virtual void onUIActionCallback(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bPerNode);
  virtual void showBlurBackground();
  virtual void hideBlurBackground();
  virtual bool isBlurBackgroundShown() const { return m_pBlurBackground != nullptr; }
  virtual bool isTouchEnabled() const { return false; }
  virtual bool isAccelerometerEnabled() const { return false; }
  virtual bool isKeypadEnabled() const { return false; }
  virtual void onAnimationStart(const std::string& actionName) { (void)actionName; }
  virtual void onAnimationFinish(const std::string& name, const std::string& actionName) {
    (void)name, (void)actionName;
  }
  // Runs on the first entry only.
  virtual bool onFirstEnter() { return true; }
  // (2, 100052) with a server message shows it in a tips dialog (true); everything else false.
  virtual bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle sender);

  // Plays / stops a UI action of a layout; nothing without names.
  void playUIAction(const std::string& layoutFile, const std::string& actionName);
  void stopUIAction(const std::string& layoutFile, const std::string& actionName);

  LMUILayerBase* getUILayer() const { return m_pUILayer; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }
  cocos2d::CCNode* getBlurBackground() const { return m_pBlurBackground; }
  const LMFramework::LMEventHandle& getHandle() const { return m_eventHandler.getHandle(); }

protected:
  // Registers the scene's event handler again, under the name; unRegisterEvents takes it away.
  void reRegisterEvents(const std::string& name) {
    m_eventHandler.setName(name);
    m_eventHandler.reRegister();
  }
  void unRegisterEvents() { m_eventHandler.unRegister(); }
  // A tips dialog of kind 0 over the root widget on the message layout, with the standard
  // control names when the layout has them; not shown yet. Null without a dialog manager.
  cocos2d::ui::LMTipsDialog* createMessageTipsDialog();

  LMUILayerBase* m_pUILayer = nullptr;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;

private:
  // The scene's registration with the window/server event manager (a member: the handler's
  // own init could not share a class with the engine's).
  class EventPart : public LMFramework::LMEventHandler {
  public:
    explicit EventPart(LMSceneBase* pOwner) : LMEventHandler(true), m_pOwner(pOwner) {}
    bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                   LMFramework::LMEventHandle sender) override {
      return m_pOwner->EventProc(nType, nEventID, pParam, sender);
    }

  private:
    LMSceneBase* m_pOwner;
  };

  std::string m_strSceneName;
  cocos2d::CCNode* m_pBlurBackground = nullptr;  // a retained child while shown
  bool m_bEnteredOnce = false;
  EventPart m_eventHandler;
};
