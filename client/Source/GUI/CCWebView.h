// The widget that hosts a browser window: the platform's web host shows the page in a native
// window, which this widget keeps exactly over itself (or over a bound placeholder widget)
// whenever it moves or the engine draws a frame, and shows or hides with it. Page script
// reaches the client through the view's script object.
#pragma once

#include <memory>

#include "engine/ui/Widget.h"

class JsCallCppDispatch;

namespace lm {
class IWebHost;
}

class CCWebView : public cocos2d::ui::Widget {
public:
  CCWebView();
  // Releases the browser and the script object, destroys the host window and removes this
  // view's message hook.
  ~CCWebView() override;

  bool init() override { return true; }
  void setPosition(const cocos2d::CCPoint& position) override;
  using cocos2d::ui::Widget::setPosition;
  void setAnchorPoint(const cocos2d::CCPoint& anchor) override;
  void setContentSize(const cocos2d::CCSize& size) override;
  // The node and the native window alike.
  void setVisible(bool visible) override;
  // Draws as a widget; first follows the bound widget and places the native window, also
  // while this view is hidden.
  void visit() override;

  // Records the flag and shows or hides the host window.
  virtual void showNativeWindow(bool show);
  // Makes the host window (a top-level one for a popup), its browser and the script object;
  // hides the view; registers the message hook. False only when no host could be had.
  virtual bool initWebView(bool popup);

  // Moves the host window over the view's rectangle (window pixels, y down); nothing without
  // a parent.
  void updateNativeWindow();
  // Lets the page translate one of the engine loop's messages; false without a browser.
  bool translateAccelerator(void* message);

  bool isNativeShown() const { return m_bNativeShown; }
  lm::IWebHost* getWebHost() const { return m_pHost.get(); }
  JsCallCppDispatch* getScriptObject() const { return m_pScript; }
  int getHookId() const { return m_nHookId; }
  // The number of web views made so far in this process (the hooks' numbers).
  static int getCreatedCount();

protected:
  bool hasBrowser() const;

  std::unique_ptr<lm::IWebHost> m_pHost;
  JsCallCppDispatch* m_pScript = nullptr;  // one reference
  bool m_bNativeShown = false;
  cocos2d::ui::Widget* m_pBoundWidget = nullptr;  // not retained

private:
  int m_nHookId = 0;
  bool m_bFollowing = false;  // copying the bound widget: place the window once, after
};
