// The web view the program's pages use: navigation, the script functions a page may call,
// placement over a placeholder widget, following the window's size, and snapshots, which
// replace the live page by a still picture while something must be drawn over it. Snapshots
// stay in memory, as a texture under a key of this view's own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/Resizable.h"
#include "Source/GUI/CCWebView.h"

namespace cocos2d {
class CCImage;
}
namespace cocos2d::ui {
class ImageView;
}

class LMWebView : public CCWebView, public NDisplay::CResizable {
public:
  using JsFunction = std::function<void(std::vector<std::string>)>;

  LMWebView();
  ~LMWebView() override;

  // The window changed size: the page is placed again.
  void onResize() override;
  bool initWebView(bool popup) override;

  // Navigates without the browser's cache; the URL is widened byte by byte. Only http and
  // https addresses are opened.
  void openUrl(const std::string& url);
  // Makes a client function callable from page script as external.<name>(...).
  void addJsFunction(const std::string& name, JsFunction function);
  // Places the view over the widget now and in every frame (not retained).
  void bindToWidget(cocos2d::ui::Widget* widget);
  void setSilent(bool silent);
  // Whether page script may call the client now: the browser's current page is an operator
  // page (LMOperatorPages). Checked on every call.
  bool isCallingPageTrusted() const;

  // A picture of the page now (autoreleased), or null when the window is empty.
  cocos2d::ui::ImageView* takeSnapshot();
  // Writes the page's picture to the path as PNG (the path must end in ".png"); false for an
  // empty window or a failed write.
  bool saveSnapshot(const std::string& path);
  // With the native window shown: the picture replaces it (the window is hidden either way).
  void showSnapshot();
  // The live page again.
  void hideSnapshot();
  // Pointing at the picture (event 6) brings the live page back.
  void onTouchImg(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::ImageView* getShownSnapshot() const { return m_pImg; }
  const std::string& getSnapshotKey() const { return m_strSnapshotKey; }

private:
  // The page's pixels; false for an empty window.
  bool capturePage(cocos2d::CCImage* image);
  // The page's pixels as an image in the texture cache under this view's key.
  bool captureToCache();

  cocos2d::ui::ImageView* m_pImg = nullptr;
  std::vector<cocos2d::ui::ImageView*> m_retiredImgs;  // retained
  std::string m_strSnapshotKey;
};

// A web view that takes part in the modal-dialog order: it reports itself shown and hidden at
// its level, and while another dialog lies above it the live page gives way to a snapshot.

class ModalWebView : public CModalDialog, public LMWebView {
public:
  // A hidden view with its browser, autoreleased; null when it cannot be made.
  static ModalWebView* create();
  ~ModalWebView() override;

  void setModalLevel(int level) { m_nModalLevel = level; }
  int getModalLevel() const { return m_nModalLevel; }
  // On top: the live page; covered: the snapshot.
  void onLevelChanged(int nDepth, int nCount) override;
  void setVisible(bool visible) override;
  const char* getDialogName() const override { return "class ModalWebView"; }

private:
  int m_nModalLevel = -1;
};
