// A running scene with a widget layer over an 800 x 600 window, and mouse input injected
// in design coordinates (y up), as the window would report it. For the engine's UI tests and
// the program's panels alike. Teardown ends the scene while the event log its widgets report
// to is alive, and keeps the layout reader, where the registrations made before main live.
#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/ViewInput.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextureLoading.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"

namespace enginetest {

// Records the event kinds widgets report, as "name:kind".
class EventLog : public cocos2d::CCObject {
public:
  void onTouch(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type) {
    events.push_back(static_cast<cocos2d::ui::Widget*>(sender)->getName() + ":" + std::to_string(type));
  }
  void listen(cocos2d::ui::Widget* widget) {
    widget->addTouchEventListener(this, toucheventselector(EventLog::onTouch));
  }
  std::vector<std::string> events;
};

class UIFixture : public ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    m_scene = cocos2d::CCScene::create();
    m_group = cocos2d::ui::TouchGroup::create();
    m_scene->addChild(m_group);
    director()->runWithScene(m_scene);
    step();
    m_log = new EventLog();
  }
  void TearDown() override {
    cocos2d::ui::setTextureRequestHandler(nullptr);  // a test's handler must not outlive it
    cocos2d::extension::ActionManager::purge();
    ResourceFixture::TearDown();
    m_log->release();
  }
  cocos2d::CCEGLView* view() { return cocos2d::CCEGLView::sharedOpenGLView(); }
  // Pointer input at a design point (y up) of the 800 x 600 window, checked as viewinput checks
  // it: a press, wheel turn or hover outside the window fails the test and reaches nothing.
  void press(float x, float y, int button = cocos2d::kCCMouseButtonLeft) {
    viewinput::Press(cocos2d::CCPoint(x, kHeight - y), std::string(), button);
  }
  void release(float x, float y, int button = cocos2d::kCCMouseButtonLeft) {
    viewinput::Release(cocos2d::CCPoint(x, kHeight - y), std::string(), button);
  }
  void moveTo(float x, float y) { viewinput::Move(cocos2d::CCPoint(x, kHeight - y)); }
  void wheel(float delta, float x, float y) { viewinput::Wheel(delta, cocos2d::CCPoint(x, kHeight - y)); }
  void click(float x, float y, int button = cocos2d::kCCMouseButtonLeft) {
    viewinput::ClickAt(cocos2d::CCPoint(x, kHeight - y), std::string(), button);
  }
  // A touch-enabled widget of the given class, size and position (anchor at its corner).
  template <typename T>
  T* make(const char* name, float x, float y, float w, float h) {
    T* widget = T::create();
    widget->setName(name);
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(cocos2d::CCSize(w, h));
    widget->setAnchorPoint(cocos2d::CCPointZero);
    widget->setPosition(cocos2d::CCPoint(x, y));
    widget->setTouchEnabled(true);
    m_log->listen(widget);
    return widget;
  }

  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;
  cocos2d::CCScene* m_scene = nullptr;
  cocos2d::ui::TouchGroup* m_group = nullptr;
  EventLog* m_log = nullptr;
};

}  // namespace enginetest
