// A scene of the program as the lobby and the table are for their recipients: their provider,
// with the root widget "Panel_root" and, unless a test asks for none, one body panel of the
// root's size that they open in (the lobby's "Panel_body_2", the table's "Panel_body_4"). The
// local events the recipients send go to the local event bus, as the program's scenes send them.
//
// Use: BodyPanelScene::create("class MyScene", 960, 640, "Panel_body_2"), add the recipients,
// run it; a world that casts the running scene to a type of its own derives from it and makes
// itself with Made(new MyScene()).
#pragma once

#include <string>

#include "Display/Logic/Provider.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/SceneBase.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"

namespace scenetest {

class BodyPanelScene : public LMSceneBase, public NDisplay::CProvider {
public:
  // name: the scene's name in the log; body: the body panel's name, or nullptr for a root alone.
  static BodyPanelScene* create(const char* name, float width, float height, const char* body) {
    return Made(new BodyPanelScene(name, width, height, body));
  }
  bool init() override {
    if (!LMSceneBase::init()) return false;
    m_pUILayer = LMUILayerBase::create();
    addChild(m_pUILayer);
    auto* root = cocos2d::ui::Layout::create();
    root->setName("Panel_root");
    root->setSize(m_size);
    if (!m_body.empty()) {
      auto* body = cocos2d::ui::Layout::create();
      body->setName(m_body.c_str());
      body->setSize(m_size);
      root->addChild(body);
    }
    m_pUILayer->addRootWidget(root);
    m_pRootWidget = root;
    return true;
  }
  void onEnter() override {
    LMSceneBase::onEnter();
    onProviderEnter();
  }
  void onExit() override {
    onProviderExit();
    LMSceneBase::onExit();
  }
  const char* getName() const override { return m_name.c_str(); }
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
  }

protected:
  BodyPanelScene(const char* name, float width, float height, const char* body)
      : m_name(name), m_size(width, height), m_body(body ? body : "") {}
  // The scene initialised and autoreleased, or nullptr (and released) when it did not start.
  template <class Scene>
  static Scene* Made(Scene* scene) {
    if (!scene->init()) {
      scene->release();
      return nullptr;
    }
    scene->autorelease();
    return scene;
  }

private:
  std::string m_name;
  cocos2d::CCSize m_size;
  std::string m_body;
};

}  // namespace scenetest
