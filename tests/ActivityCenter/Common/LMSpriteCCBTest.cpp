// The activity centre's effect sprite on real timeline documents in a temporary resource folder:
// where the reader looks, a missing document, one pass that hides the effect and tells the
// listener, a looping timeline that never does, and a sprite that left the scene.
#include <gtest/gtest.h>

#include <string>

#include "ActivityCenter/Common/LMSpriteCCB.h"
#include "engine/extension/ccb/CCBReader.h"
#include "support/EngineFixture.h"

namespace {

class SpriteListener : public cocos2d::CCObject {
public:
  void done(LMSpriteCCB* sprite, int data) {
    calls.push_back(sprite);
    lastData = data;
  }
  std::vector<LMSpriteCCB*> calls;
  int lastData = -1;
};

class LMSpriteCCBTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    scene = runEmptyScene();
  }
  // A document with one timeline "fx" of 0.1 s.
  void write(const std::string& path) {
    m_dir.write(path,
                "{\"root\":{\"class\":\"CCNode\",\"children\":[{\"class\":\"CCLayerColor\",\"size\":[10,10]}]},"
                "\"sequences\":[{\"name\":\"fx\",\"id\":0,\"duration\":0.1,\"autoPlay\":false}]}");
  }
  LMSpriteCCB* load(const std::string& path) {
    LMSpriteCCB* sprite = LMSpriteCCB::createByCcbi(path.c_str());
    if (sprite != nullptr) scene->addChild(sprite);
    return sprite;
  }
  cocos2d::CCScene* scene = nullptr;
  SpriteListener listener;
};

TEST_F(LMSpriteCCBTest, TheFolderOfThePathIsTheReadersRoot) {
  struct Case {
    std::string path;
    std::string root;
  };
  // A backslash separates folders too; the engine's files read it as a slash.
  for (const Case& c : {Case{"image/CCB/CCBEffect/click_effect.ccbi", "image/CCB/CCBEffect/"},
                        Case{"fx\\win.ccbi", "fx\\"}, Case{"plain.ccbi", ""}}) {
    write(c.path == "fx\\win.ccbi" ? "fx/win.ccbi" : c.path);
    LMSpriteCCB* sprite = load(c.path);
    ASSERT_NE(sprite, nullptr) << c.path;
    EXPECT_EQ(sprite->getReader()->getCCBRootPath(), c.root) << c.path;
    EXPECT_EQ(sprite->getCcbiPath(), c.path);
    ASSERT_NE(sprite->getRootNode(), nullptr);
    EXPECT_FALSE(sprite->getRootNode()->isVisible()) << "idle effects are hidden";
    EXPECT_EQ(sprite->getRootNode()->getParent(), sprite);
  }
  EXPECT_EQ(LMSpriteCCB::createByCcbi("image/CCB/CCBEffect/missing.ccbi"), nullptr);
  m_dir.write("broken.ccbi", "{not json");
  EXPECT_EQ(LMSpriteCCB::createByCcbi("broken.ccbi"), nullptr);
}

TEST_F(LMSpriteCCBTest, OnePassHidesTheEffectAndTellsTheListenerOnce) {
  write("image/CCB/CCBEffect/click_effect.ccbi");
  LMSpriteCCB* sprite = load("image/CCB/CCBEffect/click_effect.ccbi");
  ASSERT_NE(sprite, nullptr);
  sprite->setAnimationCallback(&listener, spriteccb_selector(SpriteListener::done));
  sprite->runAnimation("fx", false);
  EXPECT_TRUE(sprite->getRootNode()->isVisible());
  EXPECT_TRUE(sprite->isPlaying());
  EXPECT_EQ(sprite->getLastAnimation(), "fx");
  step(3);
  EXPECT_TRUE(sprite->getRootNode()->isVisible()) << "still within its 0.1 s";
  EXPECT_TRUE(listener.calls.empty());
  step(5);
  EXPECT_FALSE(sprite->getRootNode()->isVisible());
  EXPECT_FALSE(sprite->isPlaying());
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(listener.calls[0], sprite);
  EXPECT_EQ(listener.lastData, 0);
  step(20);
  EXPECT_EQ(listener.calls.size(), 1u);
  // Cleared, the listener hears nothing of the next pass.
  sprite->setAnimationCallback(nullptr, nullptr);
  sprite->runAnimation("fx", false);
  step(10);
  EXPECT_EQ(listener.calls.size(), 1u);
  EXPECT_FALSE(sprite->getRootNode()->isVisible());
}

TEST_F(LMSpriteCCBTest, ALoopingTimelineKeepsPlayingAndNeverTellsTheListener) {
  write("loop.ccbi");
  LMSpriteCCB* sprite = load("loop.ccbi");
  ASSERT_NE(sprite, nullptr);
  sprite->setAnimationCallback(&listener, spriteccb_selector(SpriteListener::done));
  sprite->runAnimation("fx", true);
  step(40);  // several passes
  EXPECT_TRUE(sprite->isPlaying());
  EXPECT_TRUE(sprite->getRootNode()->isVisible());
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(LMSpriteCCBTest, AfterLeavingTheSceneCompletionsChangeNothing) {
  write("gone.ccbi");
  LMSpriteCCB* sprite = load("gone.ccbi");
  ASSERT_NE(sprite, nullptr);
  sprite->retain();
  sprite->setAnimationCallback(&listener, spriteccb_selector(SpriteListener::done));
  sprite->runAnimation("fx", false);
  sprite->removeFromParent();  // onExit
  step(20);
  EXPECT_TRUE(sprite->getRootNode()->isVisible()) << "no completion reaches the sprite any more";
  EXPECT_TRUE(listener.calls.empty());
  // Back in the scene the callback is not installed again.
  scene->addChild(sprite);
  sprite->runAnimation("fx", false);
  step(20);
  EXPECT_TRUE(listener.calls.empty());
  sprite->release();
}

TEST_F(LMSpriteCCBTest, ASpriteGoingMidPassLeavesNothingBehind) {
  write("mid.ccbi");
  LMSpriteCCB* sprite = load("mid.ccbi");
  ASSERT_NE(sprite, nullptr);
  sprite->setAnimationCallback(&listener, spriteccb_selector(SpriteListener::done));
  sprite->runAnimation("fx", true);
  step(2);
  sprite->removeFromParent();  // the last reference: the sprite, its document and its manager go
  step(20);
  EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
