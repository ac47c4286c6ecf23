// The one shared, full-panel loading animation: a 13-frame flip-book and a caption image over a
// scene's "Panel_body_4" or over any widget. Starting it elsewhere moves it. While it shows it
// counts as a modal window of level 4, and the popup queue waits.
#pragma once

#include <array>
#include <functional>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/Resizable.h"
#include "engine/core/sprites/CCSprite.h"

namespace cocos2d::ui {
class ImageView;
class Layout;
class Widget;
}  // namespace cocos2d::ui

class LoadingSprite : public cocos2d::CCSprite, public NDisplay::CResizable, public CModalDialog {
public:
  static constexpr const char* kLayout = "image/UI/LoadingSprite_pc/Loading_sprite.json";
  static constexpr int kFrames = 13;
  static constexpr float kFrameInterval = 1.f / 26;
  static constexpr int kModalLevel = 4;
  static constexpr const char* kSceneBody = "Panel_body_4";

  // The shared object, made on first use.
  static LoadingSprite* getInstance();
  // The shared object if it was made, without making it.
  static LoadingSprite* peekInstance();
  // Stops and lets the shared object go (the engine must still live); the next getInstance
  // makes a new one. For the program's end and tests.
  static void purgeInstance();

  LoadingSprite();
  ~LoadingSprite() override;

  const char* getDialogName() const override { return "class LoadingSprite"; }

  // Over the root's "Panel_body_4", sized to the client area; the integer is not used.
  void startOnScene(cocos2d::ui::Widget* pRoot, int nUnused, int nCaption);
  // Over the widget, sized to it.
  void startOnWidget(cocos2d::ui::Widget* pWidget, int nCaption);
  // Detaches it and runs the stop callback once.
  void stopOnWidget();
  bool isShowing() const { return m_bShowing; }
  void setStopCallback(std::function<void()> callback) { m_stopCallback = std::move(callback); }

  // For callers that spell it so.
  void show(cocos2d::ui::Widget* pRoot, int nCaption) { startOnScene(pRoot, 0, nCaption); }
  void hide() { stopOnWidget(); }

  cocos2d::ui::Layout* getLayout() const { return m_pLayout; }
  cocos2d::ui::Widget* getHost() const { return m_pHost; }
  int getFrameIndex() const { return m_nFrameIndex; }
  int getCaption() const { return m_nCaption; }

private:
  void initUI();
  void updateCaption();
  // Steps 3 to 6 of a start: attach to the host and run the flip-book.
  void attach(cocos2d::ui::Widget* pHost, cocos2d::ui::Widget* pSceneRoot);
  void onFrameTick(float dt);

  cocos2d::ui::Widget* m_pSceneRoot = nullptr;  // not retained
  cocos2d::ui::Widget* m_pHost = nullptr;       // not retained
  cocos2d::ui::Layout* m_pLayout = nullptr;     // retained
  int m_nFrameIndex = 0;
  std::array<cocos2d::ui::ImageView*, kFrames> m_frames{};
  bool m_bShowing = false;
  std::function<void()> m_stopCallback;
  int m_nCaption = 0;
};
