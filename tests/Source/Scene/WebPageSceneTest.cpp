// The web-general controller in a scene of the program: a scene hands the controller its root
// on entry and closes the page on exit (as the lobby and table scenes do), the page opens over
// the scene's "Panel_body_3", reports to the modal-dialog tracker under the running scene, and
// leaving the scene takes the page, its view and the tracker's entry away.
#include <gtest/gtest.h>

#include "Source/GUI/LMWebView.h"
#include "Source/GUI/ModalDialogListener.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "SceneFixture.h"
#include "engine/core/base/ccMacros.h"
#include "engine/ui/Layout.h"
#include "platform/Web/RecordingWebHost.h"
#include "support/LayoutBuilder.h"

namespace scenetest {
namespace {

// A scene with the one thing the controller looks for, a body panel by name, that connects it in
// onEnter and disconnects it in onExit.
class WebPageScene : public TestScene {
public:
  CREATE_FUNC(WebPageScene)
  bool init() override {
    // The base init runs first because the body is added to the root widget it provides.
    if (!TestScene::init()) return false;
    auto* body = cocos2d::ui::Layout::create();
    body->setName("Panel_body_3");
    body->setSize(cocos2d::CCSize(800, 600));
    m_pRootWidget->addChild(body);
    return true;
  }
  void onEnter() override {
    // The base enters first and leaves last, so the controller opens and closes its page while the
    // scene is still in place.
    TestScene::onEnter();
    LMWebGeneralController::getInstance()->setRootWidget(m_pRootWidget, 0, m_pUILayer);
    LMWebGeneralController::getInstance()->onEnter();
  }
  void onExit() override {
    LMWebGeneralController::getInstance()->onExit();
    TestScene::onExit();
  }
};

class WebPageSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_webview").size(kWidth, kHeight);
    auto& frame = root.child("ImageView", "Img_tongyong").size(500, 400).pos(400, 300).anchor(0.5, 0.5);
    frame.child("ImageView", "Img_tongyongyemian").size(470, 370).pos(250, 200).anchor(0.5, 0.5);
    frame.child("Button", "Btn_close").size(40, 40).pos(521, 379).anchor(0.5, 0.5).touch();
    m_dir.write("image/UI/WebView_pc/WebView_tongyong_pc.json", layout.json());
    // The lobby's name is registered with the scene that has a body panel. The login scene is a
    // plain one, so moving to it leaves the controller without a new root.
    manager()->registerScene("LMOuterMainScene", [] { return WebPageScene::create(); });
    registerTestScene("LMLoginSceneEx");
  }
  void TearDown() override {
    // The controller outlives the scenes and must not keep a pointer to the root of one that is
    // gone.
    LMWebGeneralController::getInstance()->setRootWidget(nullptr, 0, nullptr);
    SceneFixture::TearDown();
  }
  static size_t trackedIn(const std::string& scene) {
    const auto& scenes = ModalDialogListener::getInstance()->getScenes();
    const auto it = scenes.find(scene);
    // A scene the tracker has no entry for counts as 0, so an emptied entry and a removed one look
    // the same here.
    return it == scenes.end() ? 0 : it->second.size();
  }
};

TEST_F(WebPageSceneTest, APageOpensOverTheSceneBodyAndGoesWhenTheSceneIsLeft) {
  ASSERT_TRUE(manager()->runScene("LMOuterMainScene"));
  step(2);
  LMWebGeneralController* controller = LMWebGeneralController::getInstance();
  controller->showWebView(true, "https://act.landlord-game.net/pay~600*500");
  step();
  cocos2d::ui::Widget* page = controller->getPageWidget();
  ASSERT_NE(page, nullptr);
  auto* scene = dynamic_cast<WebPageScene*>(director()->getRunningScene());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(page->getParent(), scene->getRootWidget()->getChildByName("Panel_body_3"));
  ModalWebView* view = controller->getWebView();
  ASSERT_NE(view, nullptr);
  // The view would otherwise be freed with the page, and its host with it, yet both are examined
  // after the scene has changed. The release at the end balances this.
  view->retain();
  auto* host = dynamic_cast<lm::RecordingWebHost*>(view->getWebHost());
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->shown());
  // A 600 x 500 frame in the middle of 800 x 600 starts at (100, 50). The margin of 15 gives (115,
  // 65) and takes 30 off each dimension.
  EXPECT_EQ(host->rect(), (lm::RecordingWebHost::Rect{115, 65, 570, 470}));
  EXPECT_EQ(trackedIn("LMOuterMainScene"), 1u);

  manager()->replaceScene("LMLoginSceneEx");
  step(2);
  EXPECT_EQ(controller->getPageWidget(), nullptr);
  EXPECT_EQ(controller->getWebView(), nullptr);
  // The browser window must be hidden by the closing itself, as the view is still held here and
  // has not been destroyed.
  EXPECT_FALSE(host->shown());
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(trackedIn("LMOuterMainScene"), 0u);
  view->release();
}

}  // namespace
}  // namespace scenetest
