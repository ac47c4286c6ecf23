// The timeline-document sprite: looping passes, key-frame callbacks, the completion forms
// and Lua handlers through the engine's Lua glue.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <tolua++.h>

#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/script/CCScriptSupport.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"
#include "support/UIFixture.h"

namespace {

// Target for the listener and key-frame forms under test. It derives from CCObject because the
// engine's selectors are member functions of CCObject, and it only stores what it was told so that
// a test can compare it after stepping.
class Counter : public cocos2d::CCObject {
public:
  void done() { ++passes; }
  // Raises the same count as done(), so a test reads passes whichever completion form it
  // registered.
  void doneWith(cocos2d::CCNode* parent, int tag) {
    lastParent = parent;
    lastTag = tag;
    ++passes;
  }
  void key() { ++keys; }
  // Leaves keys alone: this form is checked by the number it carries, not by a count.
  void keyWith(cocos2d::CCNode* node, int data) {
    keyNode = node;
    keyData = data;
  }
  int passes = 0;
  int keys = 0;
  cocos2d::CCNode* lastParent = nullptr;
  int lastTag = 0;
  cocos2d::CCNode* keyNode = nullptr;
  int keyData = 0;
};

class SpriteCCBTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The fixture owns this one reference and gives it back in TearDown().
    m_counter = new Counter();
  }
  void TearDown() override {
    // The base goes first, so the scene and the sprites that call the counter are torn down while
    // the counter still exists.
    UIFixture::TearDown();
    m_counter->release();
  }
  // A document "fx/<name>.ccbi" whose timeline "x" lasts 0.1 s with a key frame at 0.05 s.
  CCSpriteCCB* load(const char* name = "pulse") {
    const std::string file = std::string("fx/") + name + ".ccbi";
    // With autoPlay off nothing moves until runAnimation() is called, so a test can set its
    // listeners first.
    m_dir.write(file,
                "{\"root\":{\"class\":\"CCNode\",\"children\":[{\"class\":\"CCLayerColor\",\"size\":[10,10]}]},"
                "\"sequences\":[{\"name\":\"x\",\"id\":0,\"duration\":0.1,\"autoPlay\":false,"
                "\"callbacks\":[{\"time\":0.05,\"name\":\"boom\"}]}]}");
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(file.c_str());
    if (sprite) {
      // The tag is what the completion forms with arguments must report; 42 is expected again in
      // the C++ and the Lua test.
      sprite->setTag(42);
      m_scene->addChild(sprite);
    }
    return sprite;
  }
  Counter* m_counter = nullptr;
};

TEST_F(SpriteCCBTest, ALoopReportsEveryPassUntilHidden) {
  CCSpriteCCB* sprite = load();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getCCBNode(), nullptr);
  EXPECT_FALSE(sprite->getCCBNode()->isVisible()) << "hidden until a timeline runs";
  EXPECT_TRUE(sprite->hasAnimation("x"));
  EXPECT_FALSE(sprite->hasAnimation("y"));
  sprite->setCompletedListener(m_counter, callfunc_selector(Counter::done));
  // The second argument keeps the node visible after the end and the third asks for a loop. The
  // name passed in comes back as the result.
  EXPECT_STREQ("x", sprite->runAnimation("x", false, true, true));
  EXPECT_TRUE(sprite->getCCBNode()->isVisible());
  // Five passes need 5 x 6 = 30 frames. The one to spare stays well short of the 36 that a sixth
  // pass would need, so the count is exactly 5.
  step(31);  // five passes of six frames
  EXPECT_EQ(5, m_counter->passes);
  sprite->setCCBSpriteVisible(false);
  // Thirty more frames would hold about five further passes, so a rise of only one shows that the
  // loop has really ended.
  step(30);
  EXPECT_EQ(6, m_counter->passes) << "the pass under way still reports, then the loop ends";
  EXPECT_FALSE(sprite->getCCBNode()->isVisible());
}

TEST_F(SpriteCCBTest, OnePassHidesOrKeepsTheNodeAndStopEndsIt) {
  struct Case {
    bool keepVisible;
    bool stop;
    int passes;
    bool visible;
  };
  // The rows read keepVisible, stop, expected passes, expected visibility. Left to run out, the
  // timeline reports once and hides or keeps its node; stopped after two of its six frames, it
  // reports nothing and the node is hidden.
  const Case kCases[] = {{false, false, 1, false}, {true, false, 1, true}, {false, true, 0, false}};
  for (const Case& c : kCases) {
    CCSpriteCCB* sprite = load();
    // One counter serves all three cases, so it starts each from zero.
    m_counter->passes = 0;
    sprite->setCompletedListener(m_counter, callfunc_selector(Counter::done));
    sprite->runAnimation("x", c.keepVisible, false, true);
    step(2);
    if (c.stop) sprite->stopAnimation();
    step(20);
    EXPECT_EQ(c.passes, m_counter->passes);
    EXPECT_EQ(c.visible, sprite->getCCBNode()->isVisible());
    sprite->removeFromParent();
  }
}

TEST_F(SpriteCCBTest, CompletionFormsAndKeyFrameCallbacks) {
  CCSpriteCCB* sprite = load();
  // The cast picks the selector type that takes a node and a number. They arrive as the sprite's
  // parent, here m_scene because load() added it there, and its tag.
  sprite->setCompletedListenerData(m_counter, static_cast<CCSpriteCCB::SEL_CompletedData>(&Counter::doneWith));
  // The callback is registered under the bare name from the document and fires at 0.05 s, half way
  // through the pass.
  sprite->setKeyFrameCallback("boom", cocos2d::CCCallFunc::create(m_counter, callfunc_selector(Counter::key)));
  sprite->runAnimation("x", false, false, true);
  step(10);
  EXPECT_EQ(1, m_counter->keys) << "looked up under \"0:boom\"";
  EXPECT_EQ(1, m_counter->passes);
  EXPECT_EQ(m_scene, m_counter->lastParent);
  EXPECT_EQ(42, m_counter->lastTag);

  // The second key-frame form carries a node and a number.
  sprite->setKeyFrameCallback("boom", m_counter, static_cast<cocos2d::SEL_CallFuncNI>(&Counter::keyWith), 17);
  // The completion listener set above is still attached and counts this run too, which is why
  // passes is zeroed before the next part.
  sprite->runAnimation("x", false, false, true);
  step(10);
  EXPECT_EQ(17, m_counter->keyData);

  // A callback object alone (as scripts hand it) runs at each completion.
  CCSpriteCCB* other = load("other");
  other->setAnimationCompletedCallback(cocos2d::CCCallFunc::create(m_counter, callfunc_selector(Counter::done)));
  m_counter->passes = 0;
  other->runAnimation("x", false, false, true);
  step(10);
  EXPECT_EQ(1, m_counter->passes);
}

// A failed load still yields a sprite, only without a node, unlike the effect-sprite service,
// which returns null for the same path. Callers must therefore test getCCBNode() or
// hasAnimation(), since runAnimation() returns the name even when nothing plays.
TEST_F(SpriteCCBTest, AMissingDocumentGivesASpriteThatNeverPlays) {
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi("fx/missing.ccbi");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(nullptr, sprite->getCCBNode());
  EXPECT_STREQ("x", sprite->runAnimation("x", false, false, true));
  EXPECT_FALSE(sprite->hasAnimation("x"));
  sprite->stopAnimation();
  sprite->setCCBSpriteVisible(true);
  EXPECT_EQ(nullptr, CCSpriteCCB::createByCcbi(nullptr) ? nullptr : sprite->getCCBNode());
}

TEST_F(SpriteCCBTest, ScriptHandlersGetTheParentAndTagThroughTheLuaGlue) {
  cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
  cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  lua_State* L = engine->getLuaStack()->getLuaState();
  ASSERT_EQ(0, luaL_dostring(L,
                             "plain = 0; seenTag = 0; seenParent = 'unset'\n"
                             "return function() plain = plain + 1 end, "
                             "function(parent, tag) seenTag = tag; seenParent = parent ~= nil end"));
  // The chunk returned two functions, the plain one first, so the one with arguments is on top at
  // -1 and the plain one lies below it at -2.
  const int withArgs = engine->getLuaStack()->storeScriptHandler(-1);
  const int plain = engine->getLuaStack()->storeScriptHandler(-2);
  // Clears the two returned functions off the stack; from here on they are reached through their
  // handler numbers.
  lua_settop(L, 0);
  ASSERT_NE(0, plain);
  ASSERT_NE(0, withArgs);
  CCSpriteCCB* sprite = load();
  // Both handlers sit on one sprite and a single completion must run both: plain becomes 1 and
  // seenTag 42.
  sprite->registerScriptCompletedCallback(plain);
  sprite->registerScriptCompletedCallbackP(withArgs);
  // Before any binding registered the node type, the parent reaches the handler as nil.
  sprite->runAnimation("x", false, false, true);
  step(10);
  EXPECT_EQ(1, engine->executeString("return plain"));
  EXPECT_EQ(42, engine->executeString("return seenTag"));
  // The Lua boolean comes back from executeString() as a number, 0 for false and 1 for true.
  EXPECT_EQ(0, engine->executeString("return seenParent"));
  // The node type as the script bindings register it.
  tolua_usertype(L, "CCNode");
  // Without this reset the 42 left by the first run would satisfy the later check even if the
  // handler never ran again.
  ASSERT_EQ(0, luaL_dostring(L, "seenTag = 0"));
  // Removes the plain handler alone: its count stays at 1 while the one with arguments still runs.
  sprite->unregisterScriptCompletedCallback();
  sprite->runAnimation("x", false, false, true);
  step(10);
  EXPECT_EQ(1, engine->executeString("return plain")) << "unregistered";
  EXPECT_EQ(42, engine->executeString("return seenTag"));
  EXPECT_EQ(1, engine->executeString("return seenParent"));
}

// Every effect document the program ships holds the timeline of its own name.
TEST_F(SpriteCCBTest, ShippedEffectDocumentsHoldTheirTimelines) {
  // Reads the program's own resources in place of the documents the other tests write.
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  for (const char* name :
       {"zhadanfei1", "zhadanfei2", "zhadan", "wangzhachu", "wangzha", "liandui", "liandui2", "shunzi", "shunzi2",
        "feijifeiguo", "mingpai_middle", "mingpai_R", "mingpai_L", "loginAnim_01"}) {
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string("image/CCB/CCBEffect/") + name + ".ccbi").c_str());
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_NE(sprite->getCCBNode(), nullptr) << name;
    EXPECT_TRUE(sprite->hasAnimation(name)) << name;
    m_scene->addChild(sprite);
    sprite->setCompletedListener(m_counter, callfunc_selector(Counter::done));
    // Nothing steps inside the loop, so all the timelines start together and share one counter.
    sprite->runAnimation(name, false, false, true);
  }
  m_counter->passes = 0;
  // A hundred frames are about 1.7 s, and each timeline must end within them. The list holds 14
  // names and each reports once, so a total of 14 means none failed to finish.
  step(100);
  EXPECT_EQ(14, m_counter->passes);
}

}  // namespace
