// The toolkit's test bench: a running scene with the program's UI layer holding a root with
// "Panel_body_5" (where dialogs attach), over the engine's UI fixture; the real window/server
// event manager and UI event centre; fresh display and toolkit contexts; and scene names set by
// the test. Dialog layouts are fixture layouts with only the widgets a test looks up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/UIScale.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitServices.h"
#include "Source/GUI/UILayerBase.h"
#include "Display/Logic/WidgetCache.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

namespace toolkittest {

class SceneQuery : public IToolkitSceneQuery {
public:
  std::string getRunningSceneName() override { return running; }
  std::string getCurrentSceneName() override { return current; }
  bool isLoadingShowing() override { return loading; }
  std::string running = "LMOuterMainScene";
  std::string current = "LMOuterMainScene";
  bool loading = false;
};

// The frame's neighbours with nothing above the frame; records what the UI centre offers.
using Neighbours = lmtest::RecordingFrameNeighbours;

// A dialog on a fixture layout read when it is shown; its buttons log "name:type".
class TestDialog : public cocos2d::ui::LMDialogBase {
public:
  static TestDialog* create(cocos2d::CCObject* pOwner, const std::string& layout, bool bAnimated) {
    auto* dialog = new TestDialog(pOwner, layout, bAnimated);
    if (!dialog->init()) {
      dialog->release();
      return nullptr;
    }
    dialog->autorelease();
    return dialog;
  }
  TestDialog(cocos2d::CCObject* pOwner, std::string layout, bool bAnimated)
      : LMDialogBase(pOwner), m_layout(std::move(layout)), m_bAnimatedDialog(bAnimated) {}

  void initBackground() override {}
  std::string getActionFileKey() const override { return m_layout.substr(m_layout.rfind('/') + 1); }
  bool isAnimated() const override { return m_bAnimatedDialog; }
  LMDialogBase* getDialogObject() override { return this; }
  bool isShownAtOnce() const override { return m_bAtOnce; }
  const char* getDialogName() const override { return "class toolkittest::TestDialog"; }
  void onShow() override {
    if (!getRootWidget()) {
      cocos2d::ui::Widget* root = CWidgetCache::getInstance()->createWidgetFromJsonFile(m_layout.c_str());
      if (root) {
        addChild(root);
        setRootWidget(root);
        for (const char* name : {"Btn_a", "Btn_b", "Panel_keep"})
          if (cocos2d::ui::Widget* w = root->getOffspringByName(name))
            w->addTouchEventListener(this, toucheventselector(TestDialog::onTouch));
      }
    }
    LMDialogBase::onShow();
  }
  void onLevelChanged(int nDepth, int nCount) override {
    levels.push_back(std::to_string(nDepth) + "/" + std::to_string(nCount));
  }
  void onTouch(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type) {
    const std::string name = static_cast<cocos2d::ui::Widget*>(sender)->getName();
    events.push_back(name + ":" + std::to_string(type));
    if (type == cocos2d::ui::TOUCH_EVENT_ENDED && closeOnClick) hide(false);
  }

  std::vector<std::string> events;
  std::vector<std::string> levels;
  bool closeOnClick = false;
  bool m_bAtOnce = false;

private:
  std::string m_layout;
  bool m_bAnimatedDialog;
};

class ToolkitFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_centre = std::make_unique<LMFramework::LMUIEventCenter>(&m_neighbours);
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    ToolkitServices::sceneQuery = &m_query;
  }
  void TearDown() override {
    // The dialogs leave the scene while the managers and the tracker they report to live.
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_toolkit.reset();
    m_display.reset();
    m_centre.reset();
    m_events.reset();
    ToolkitServices::sceneQuery = nullptr;
    UIFixture::TearDown();
  }

  // The program's layer in the running scene with a root "Panel_root" and its "Panel_body_5".
  void addProgramLayer() {
    m_layer = LMUILayerBase::create();
    m_scene->addChild(m_layer);
    m_root = cocos2d::ui::Layout::create();
    m_root->setName("Panel_root");
    m_root->setSize(cocos2d::CCSize(kWidth, kHeight));
    m_body = cocos2d::ui::Layout::create();
    m_body->setName("Panel_body_5");
    m_body->setSize(cocos2d::CCSize(kWidth, kHeight));
    m_root->addChild(m_body);
    m_layer->addRootWidget(m_root);
    step();
  }

  // A dialog layout: "Btn_a" and "Btn_b" and the 0.2-second appear and disappear actions.
  std::string writeDialogLayout(const std::string& file, bool keepPanel = false) {
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_dialog").size(kWidth, kHeight).actionTag(7);
    root.child("Button", "Btn_a").size(100, 50).pos(100, 100).anchor(0, 0).touch();
    if (keepPanel) {
      auto& panel = root.child("Layout", "Panel_keep").size(200, 100).pos(400, 300).anchor(0, 0).touch();
      panel.child("Button", "Btn_b").size(50, 50).pos(10, 10).anchor(0, 0).touch();
    } else {
      root.child("Button", "Btn_b").size(100, 50).pos(300, 100).anchor(0, 0).touch();
    }
    layout.action("Panel_chuxian", 0.1).node(7).fade(0, 0).fade(2, 255);
    layout.action("Panel_xiaoshi", 0.1).node(7).fade(0, 255).fade(2, 0);
    m_dir.write(file, layout.json());
    return file;
  }
  // Steps the engine for that many seconds.
  void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

  SceneQuery m_query;
  Neighbours m_neighbours;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_centre;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  LMUILayerBase* m_layer = nullptr;
  cocos2d::ui::Layout* m_root = nullptr;
  cocos2d::ui::Layout* m_body = nullptr;
};

}  // namespace toolkittest
