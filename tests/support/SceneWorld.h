// The frame the panels' test worlds share: the engine with its resource root in a temporary
// folder and the shipped resources behind it, the view at the world's size, a temporary program
// folder, the real data store, window/server event manager, UI event centre over the world's
// neighbours (a world may go without one), display and toolkit contexts, the game logic with the
// toolkit's units and the world's own, and the scene manager the world registers its scenes
// with. Their end comes in the order they need: the scenes leave the screen while the managers
// they report to live, then the world's own end (endWorld), the logic, the contexts, the data
// store, the timelines, and a window test's window before the view it draws.
//
// Use: derive the world's fixture from SceneWorldFixture<Neighbours>, give it the view's size,
// and after SetUp start the logic (startLogic) and make m_scenes with the world's scenes, which
// may derive from RecipientsScene.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/DataContext.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/ResizeNotice.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace sceneworld {

// A scene of the program as the lobby and the table are for a world's recipients: their
// provider, handing them the window/server events offered to it, noting the timelines they ask
// for and playing those the loaded layouts hold.
class RecipientsScene : public scenetest::BodyPanelScene {
public:
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    const bool handled = !dispatchEvent(nType, nEventID, pParam, 0, 0);
    return LMSceneBase::EventProc(nType, nEventID, pParam, sender) || handled;
  }
  void playAnimation(cocos2d::ui::Layout*, cocos2d::CCObject* pAction) override {
    auto* name = dynamic_cast<cocos2d::CCString*>(pAction);
    if (!name) return;
    played.push_back(name->getCString());
    const std::string file = cocos2d::extension::ActionManager::shareManager()->findFileOfAction(name->getCString());
    if (!file.empty()) playUIAction(file, name->getCString());
  }

  // A layout of that name, size and place in the parent.
  static cocos2d::ui::Layout* panel(cocos2d::ui::Widget* parent, const char* name, float x, float y, float w, float h) {
    auto* layout = cocos2d::ui::Layout::create();
    layout->setName(name);
    layout->setSize(cocos2d::CCSize(w, h));
    layout->setPosition(cocos2d::CCPoint(x, y));
    parent->addChild(layout);
    return layout;
  }
  // A 40 by 30 button of that name in the parent, its lower left corner at the point.
  static cocos2d::ui::Button* button(cocos2d::ui::Widget* parent, const char* name, float x, float y) {
    auto* made = cocos2d::ui::Button::create();
    made->setName(name);
    made->ignoreContentAdaptWithSize(false);
    made->setSize(cocos2d::CCSize(40, 30));
    made->setAnchorPoint(cocos2d::CCPointZero);
    made->setPosition(cocos2d::CCPoint(x, y));
    parent->addChild(made);
    return made;
  }

  std::vector<std::string> played;

protected:
  using BodyPanelScene::BodyPanelScene;
  // A global event to the handler of that name on the window/server bus, as the lobby scene
  // sends it.
  void sendToNamedHandler(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) {
    LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
    manager->SendEventToHandler(nType, nEventID, pParam, manager->GetHandlerByName(target), getHandle());
  }
};

enum class UiCentre { kMade, kNone };

template <class Neighbours>
class SceneWorldFixture : public enginetest::ResourceFixture {
protected:
  SceneWorldFixture(float width, float height, UiCentre centre = UiCentre::kMade)
      : m_viewWidth(width), m_viewHeight(height), m_centreMade(centre == UiCentre::kMade) {}

  void SetUp() override {
    ResourceFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(m_viewWidth, m_viewHeight);
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(LM_RESOURCE_DIR);
    ASSERT_TRUE(m_data.Start());
    m_events = std::make_unique<LMFramework::LMEventManager>();
    if (m_centreMade) m_centre = std::make_unique<LMFramework::LMUIEventCenter>(&m_neighbours);
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
  }
  void TearDown() override {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_scenes.reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    endWorld();
    m_logic.reset();
    m_toolkit.reset();
    m_display.reset();
    m_centre.reset();
    m_events.reset();
    m_data.Stop();
    cocos2d::extension::ActionManager::purge();
    m_window.reset();  // before the view it draws
    ResourceFixture::TearDown();
  }
  // The world's own end, once its scenes are gone and before the logic and the contexts end.
  virtual void endWorld() {}

  // The game logic with the toolkit's units and those the world adds.
  void startLogic(std::function<void(toolkittest::ToolkitUnits&)> units) {
    toolkittest::ToolkitUnits::moreUnits = std::move(units);
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
  }
  // Fitted to the window as the program's scenes are: the root given to the resize manager on
  // entry, then the resize notice.
  void fitToWindow(cocos2d::ui::Widget* root) {
    NDisplay::CResizeManager::getInstance()->setRootWidget(root);
    ASSERT_TRUE(lmtest::SendResizeNotice());
  }
  // Frames, with the window/server events queued for each delivered as the frame does.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      step();
      m_events->DispatchQueuedEvents();
    }
  }

  // The pointer over the widget's middle, one frame on; then away in the window's corner.
  void hover(cocos2d::ui::Widget* widget) {
    const cocos2d::CCPoint at = pointIn(widget, 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, viewinput::NameOf(widget)));
    step();
  }
  void hoverAway() {
    cocos2d::CCEGLView::sharedOpenGLView()->handleMouseMove(2, 2);
    step();
  }

  // The widget of that name: a child of the parent, else one further down.
  static cocos2d::ui::Widget* FindIn(cocos2d::ui::Widget* parent, const char* name) {
    if (!parent) return nullptr;
    if (cocos2d::ui::Widget* child = parent->getChildByName(name)) return child;
    return parent->getOffspringByName(name);
  }
  // Window pixels of a design point, for the window's current size.
  static cocos2d::CCPoint toWindow(const cocos2d::CCPoint& design) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const cocos2d::CCRect& port = view->getViewPortRect();
    return cocos2d::CCPoint(design.x * view->getScaleX() + port.origin.x,
                            view->getFrameSize().height - port.origin.y - design.y * view->getScaleY());
  }
  // The window point at that fraction of the widget's size.
  static cocos2d::CCPoint pointIn(cocos2d::ui::Widget* widget, float fx, float fy) {
    const cocos2d::CCSize size = widget->getSize();
    return toWindow(widget->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy)));
  }

  lmtest::TempProgramDir m_program;
  CDataContext m_data;
  Neighbours m_neighbours;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_centre;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<toolkittest::ScopedLogic> m_logic;
  std::unique_ptr<LMSceneManager> m_scenes;
  std::unique_ptr<cocos2d::CSdlWindow> m_window;  // a window test's real window

private:
  float m_viewWidth;
  float m_viewHeight;
  bool m_centreMade;
};

}  // namespace sceneworld
