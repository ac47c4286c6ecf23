// The base of the program's pop-up dialogs: a layout the size of the client area that loads its
// own layout file, plays "Panel_chuxian" when shown and "Panel_xiaoshi" when hidden, takes
// touches and pointer hover before the layers under it, and reports itself to the modal-dialog
// tracker (level 5) while it is on screen. Dialogs are shown through LMDialogManager.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/Resizable.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
namespace extension {
class ActionObject;
}

namespace ui {

class LMDialogBase;
// Button callbacks of the dialogs: (target, dialog id, dialog).
typedef void (CCObject::*SEL_DialogCallback)(int, LMDialogBase*);
#define dialogcallback(_SELECTOR) static_cast<cocos2d::ui::SEL_DialogCallback>(&_SELECTOR)
// Show callbacks: (target, dialog).
typedef void (CCObject::*SEL_DialogShowCallback)(LMDialogBase*);
#define dialogshowcallback(_SELECTOR) static_cast<cocos2d::ui::SEL_DialogShowCallback>(&_SELECTOR)

class LMDialogBase : public Layout, public CCTouchDelegate, public NDisplay::CResizable, public CModalDialog {
public:
  static constexpr int kModalLevel = 5;
  static constexpr int kShownZOrder = 5000;
  static constexpr float kDesignWidth = 1440;
  static constexpr float kDesignHeight = 810;
  static constexpr int kTouchPriority = -2;

  // `pOwner` (not retained): the key of closeDialogsOfOwner; a widget owner gives the attach
  // widget, its direct child "Panel_body_5" when it has one, else itself.
  explicit LMDialogBase(CCObject* pOwner);
  ~LMDialogBase() override;

  using Layout::getName;
  // The layout's init, the widget lists, the design size, z-order 100, then initBackground.
  bool init() override;

  // Shows through the manager's queue; nothing while an animation runs.
  virtual void show();
  // Closes the dialog, animated when it can be; ignored while an animation runs or when hidden.
  virtual void hide(bool bStopActions);
  // Stores a name and a value (the base keeps nothing).
  virtual void setDialogName(const std::string& name, int nValue) { (void)name, (void)nValue; }
  // The key of the layout whose actions animate the dialog ("" = none).
  virtual std::string getActionFileKey() const { return std::string(); }
  virtual bool isAnimated() const { return false; }
  virtual void initBackground() = 0;
  // Shown: full-screen sizing, the appear action, the tracker report.
  virtual void onShow();
  // Hidden: the tracker report (once).
  virtual void onHide();
  virtual LMDialogBase* getDialogObject() = 0;
  // Dialogs shown at once beside the queue report their disappearance through the at-once path.
  virtual bool isShownAtOnce() const { return false; }

  void setTouchPassThrough(bool bPassThrough) { m_bPassThrough = bPassThrough; }
  bool isTouchPassThrough() const { return m_bPassThrough; }
  void setDialogId(int nId) { m_nDialogId = nId; }
  int getDialogId() const { return m_nDialogId; }
  CCObject* getOwner() const { return m_pOwner; }
  Widget* getAttachWidget() const { return m_pAttachWidget; }
  Widget* getRootWidget() const { return m_pRootWidget; }
  bool isHidden() const { return m_bHidden; }
  bool isAnimating() const { return m_bAnimating; }
  // The dialog-level callbacks (used by the count-down dialog's own handlers).
  void setDialogCallbacks(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel);
  const std::vector<Widget*>& getHoveredWidgets() const { return m_hovered; }
  // A widget of this dialog that keeps its hover while the pointer stays inside it, even when a
  // widget above it (a child) takes the pointer.
  void setKeepHover(Widget* pWidget, bool bKeep);
  bool isKeepHover(Widget* pWidget) const;

  // Stops both actions and forgets them; the animating flag clears.
  void stopActions();
  // The action runtime's report: per finished node (bNodeDone) and once at the end.
  void onActionFinished(extension::ActionObject* pAction, CCNode* pNode, bool bNodeDone);

  void onEnter() override;
  void onExit() override;

  bool ccTouchBegan(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  bool ccTouchHover(CCTouch* touch, CCEvent* event) override;
  // With pass-through off the dialog's dimmed area covers the window for the pointer too.
  bool ccTouchCovers(CCTouch* touch) override;

  // The window/server entry: (7, 100088) answers the resize hook; nothing else is taken.
  virtual bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle sender);
  // A dialog keeps the size it got when shown.
  bool onWindowResize(LMFramework::LMEventParam* pParam) override;
  const char* getDialogName() const override { return "class cocos2d::ui::LMDialogBase"; }
  std::string getDescription() const override { return "LMDialogBase"; }
  // Sends window/server events as the dialog's own handler.
  LMFramework::LMEventHandler& eventHandler() { return m_eventHandler; }

protected:
  // Tells the manager the dialog has disappeared.
  void reportDisappeared();
  void setRootWidget(Widget* pRoot) { m_pRootWidget = pRoot; }

  CCObject* m_pTargetCallback = nullptr;  // not retained
  SEL_DialogCallback m_pfnConfirm = nullptr;
  SEL_DialogCallback m_pfnCancel = nullptr;

private:
  // The dialog's registration with the window/server event manager.
  class EventPart : public LMFramework::LMEventHandler {
  public:
    explicit EventPart(LMDialogBase* pOwner) : LMEventHandler(true), m_pOwner(pOwner) {}
    bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                   LMFramework::LMEventHandle sender) override {
      return m_pOwner->EventProc(nType, nEventID, pParam, sender);
    }

  private:
    LMDialogBase* m_pOwner;
  };

  bool pressWalk(Widget* pWidget, CCTouch* touch, CCEvent* event);
  bool hoverWalk(Widget* pWidget, CCTouch* touch, CCEvent* event, bool bInsideClip);
  void onHoverEnter(Widget* pWidget, CCTouch* touch);
  void onHoverLeave(Widget* pWidget, CCTouch* touch);
  void clearSelected();
  void clearHovered();
  void registerTouch();
  void unregisterTouch();

  EventPart m_eventHandler;
  CCObject* m_pOwner;
  Widget* m_pAttachWidget = nullptr;
  std::vector<Widget*> m_selected;   // retained
  std::vector<Widget*> m_hovered;    // retained
  std::vector<Widget*> m_keepHover;  // widgets of the dialog's tree, not retained
  Widget* m_pRootWidget = nullptr;
  extension::ActionObject* m_pShowAction = nullptr;  // retained
  extension::ActionObject* m_pHideAction = nullptr;  // retained
  bool m_bExiting = false;
  bool m_bPassThrough = true;
  int m_nDialogId = 0;
  bool m_bAnimating = false;
  bool m_bHidden = true;
  bool m_bTouchRegistered = false;
};

}  // namespace ui
}  // namespace cocos2d
