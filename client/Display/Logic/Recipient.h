// The base of every panel: one piece of the widget tree, the local events it reacts to while on
// screen, its child panels, the window-size, sound and backdrop mix-ins.
#pragma once

#include <vector>

#include "Display/Logic/EnterExitChecker.h"
#include "Display/Logic/FrameFilterUtil.h"
#include "Display/Logic/IRecipient.h"
#include "Display/Logic/Resizable.h"
#include "Display/Logic/SoundRecipient.h"
#include "framework/Event/LocalEventHandler.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace NDisplay {

class IRecipientChild;

class CRecipient : public EnterExitChecker,
                   public IRecipient,
                   public CResizable,
                   public LMFramework::CLocalEventHandler,
                   public CSoundRecipient,
                   public LMFrameFilterUtil {
public:
  CRecipient() = default;
  // Releases or deletes the children first.
  ~CRecipient() override;

  void init(IProvider* pProvider) override { m_pProvider = pProvider; }
  // Logs, marks entered, registers for resizes (laid out once) and subscribes the events.
  void onEnter() override;
  void onEnterFinish() override {}
  // Logs, marks exited, removes the backdrops, cleans up, leaves the resizes and unsubscribes.
  void onExit() override;
  void update(double) override {}
  void onAnimationStart(cocos2d::CCObject*) override {}
  void onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject*) override {}
  const char* getName() const override { return "class NDisplay::CRecipient"; }
  void onResourceReady(std::string) override {}
  cocos2d::ui::Widget* getRecipientRoot() override { return nullptr; }
  IProvider* getProvider() override { return m_pProvider; }

  // The window/server event hook (false: consumed) and the scripts' own hook.
  using LMFramework::CLocalEventHandler::onEvent;
  virtual void onEvent(cocos2d::CCObject* pData) { (void)pData; }
  // The animation sprites a panel added under fixed tags go here.
  virtual void onExitCleanup() {}

  // The full-screen widgets, then the backdrops.
  void onResize() override;

  // Children: a null child is skipped; the child takes the provider as its sender when the
  // provider is a CProvider. Each operation logs and returns the number of children.
  void addRecipientChild(IRecipientChild* pChild);
  void clearRecipientChild();
  int onRecipientInit();
  int onRecipientEnter();
  int onRecipientExit();
  int LoadWidget();
  int UnloadWidget();

  // The descendant of the parent with that name when it is a layout; else a layout made from
  // the file and added under the parent. Null without a provider or when the file gives none.
  cocos2d::ui::Layout* getOrCreateLayout(const char* childName, cocos2d::ui::Widget* pParent, const char* fileName);
  // Detached and attached again to its parent, drawn last, keeping its actions.
  void bringToFront(cocos2d::ui::Widget* pWidget);
  void showOnTop(cocos2d::ui::Widget* pWidget);
  // Removed from its parent and added again (drawn last), made visible.
  void reshowNode(cocos2d::CCNode*& pNode);

  const std::vector<IRecipientChild*>& getChildren() const { return m_vecChildren; }

protected:
  IProvider* m_pProvider = nullptr;
  std::vector<IRecipientChild*> m_vecChildren;
};

}  // namespace NDisplay
