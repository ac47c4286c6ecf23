// The engine nodes of the two skeletal kinds: the first plays as the scheduler steps and
// carries attached nodes with its bones; the second moves by advanceTime, calls its listener
// target once per frame event and shows engine nodes on bones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCScene.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"
#include "platform/StandInLog.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

const char kSpine[] = R"({
  "bones": [{"name": "root"}, {"name": "avatar", "parent": "root", "x": 10, "y": 0}],
  "slots": [{"name": "zhuo_PC", "bone": "avatar"}],
  "events": {"PlayCard": {}},
  "animations": {
    "daiji": {"bones": {"avatar": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 60}]}},
              "slots": {"zhuo_PC": {"alpha": [{"time": 0, "alpha": 1}, {"time": 0.5, "alpha": 0}]}},
              "events": [{"time": 0.5, "name": "PlayCard"}]}}})";

const char kDragonBones[] = R"(<dragonBones name="Fig" frameRate="60">
  <armature name="Fig"><bone name="root"/><bone name="hat" parent="root" x="3" y="4"/>
    <animation name="chupai" duration="30" playTimes="1"><frame duration="15"/><frame duration="15" event="PlayCardEvent"/></animation>
  </armature></dragonBones>)";

class Receiver : public CCObject {
public:
  void onSpine(CCSkeletonAnimation*, int, spine::EventType type, spine::Event* e, int) {
    if (type == spine::ANIMATION_EVENT)
      log.push_back(e->data->name + "@" + std::to_string(CCDirector::sharedDirector()->getTotalFrames()));
  }
  void onBones(CCNode* node, void* data) {
    auto* e = static_cast<dragonBones::EventObject*>(data);
    log.push_back(e->type + " " + e->name + (node ? "" : " without node"));
  }
  std::vector<std::string> log;
};

class SkeletonNodesTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    lm::SetStandInLogSink([this](const std::string& line) { m_log.push_back(line); });
    m_scene = runEmptyScene();
  }
  void TearDown() override {
    lm::SetStandInLogSink(nullptr);
    ResourceFixture::TearDown();
  }
  CCScene* m_scene = nullptr;
  std::vector<std::string> m_log;
};

TEST_F(SkeletonNodesTest, FirstKindPlaysWithTheSchedulerAndCarriesAttachedNodes) {
  const std::string json = m_dir.write("Fig/Fig_PC.json", kSpine);
  const std::string atlas = m_dir.write("Fig/Fig_PC.atlas", "fig.png\nsize: 4,4\n");
  CCSkeletonAnimation* node = CCSkeletonAnimation::createWithFile(json.c_str(), atlas.c_str(), 1.0f);
  ASSERT_NE(nullptr, node);
  Receiver receiver;
  node->setAnimationListener(&receiver, animationStateEvent_selector(Receiver::onSpine));
  CCNode* table = CCNode::create();
  CCNode* hat = CCNode::create();
  EXPECT_TRUE(node->attachNodeToSlot(table, "zhuo_PC"));
  EXPECT_TRUE(node->attachNodeToBone(hat, "avatar", 2.0f));
  EXPECT_FALSE(node->attachNodeToBone(CCNode::create(), "nothing"));
  EXPECT_FLOAT_EQ(1.0f, node->getAnimationDuration("daiji"));
  EXPECT_FLOAT_EQ(0.0f, node->getAnimationDuration("jineng"));
  ASSERT_NE(nullptr, node->setAnimation(0, "daiji", true));
  m_scene->addChild(node);
  const unsigned start = director()->getTotalFrames();
  step(30);  // half a second at 1/60
  EXPECT_EQ((std::vector<std::string>{"PlayCard@" + std::to_string(start + 30)}), receiver.log);
  EXPECT_NEAR(10.0f, hat->getPositionX(), 1e-3);
  EXPECT_NEAR(30.0f, hat->getPositionY(), 0.1);
  EXPECT_FLOAT_EQ(2.0f, hat->getScale());
  EXPECT_FALSE(table->isVisible()) << "the slot's alpha reached 0";
  step(65);
  EXPECT_EQ(2u, receiver.log.size()) << "the looping animation fires again on its next pass";
  EXPECT_EQ(nullptr, node->setAnimation(0, "jineng", false));
  ASSERT_EQ(1u, m_log.size());
  EXPECT_EQ("Spine: Animation not found: jineng", m_log[0]);
  hat->retain();
  node->detachNode(hat);
  EXPECT_EQ(nullptr, hat->getParent());
  hat->release();
  m_scene->removeChild(node);
}

TEST_F(SkeletonNodesTest, SecondKindMovesByAdvanceTimeAndShowsNodesOnBones) {
  const std::string skeleton = m_dir.write("SkeletonData/Fig/skeleton.xml", kDragonBones);
  const std::string texture = m_dir.write("SkeletonData/Fig/texture.xml", R"(<TextureAtlas name="Fig"/>)");
  dragonBones::CCDragonBones* node =
      dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(), "FigTest", "Fig", "chupai");
  ASSERT_NE(nullptr, node);
  node->retain();
  EXPECT_TRUE(dragonBones::CCDBFactory::factory().existsSkeletonData("FigTest"));
  Receiver receiver;
  node->addEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent", &receiver,
                         callfuncND_selector(Receiver::onBones));
  m_scene->addChild(node);
  step(60);
  EXPECT_TRUE(receiver.log.empty()) << "scheduler steps alone do not move it";
  node->advanceTime(0.25f);
  EXPECT_TRUE(receiver.log.empty());
  node->advanceTime(0.25f);
  node->advanceTime(1.0f);
  EXPECT_EQ((std::vector<std::string>{"animationFrameEvent PlayCardEvent"}), receiver.log);

  CCNode* emoji = CCNode::create();
  ASSERT_TRUE(node->setBoneDisplay("hat", emoji));
  EXPECT_FALSE(node->setBoneDisplay("nothing", emoji));
  EXPECT_EQ(node, emoji->getParent());
  EXPECT_FLOAT_EQ(3.0f, emoji->getPositionX());
  EXPECT_FLOAT_EQ(4.0f, emoji->getPositionY());
  node->getArmature()->getBone("hat")->setVisible(false);
  node->advanceTime(0.1f);
  EXPECT_FALSE(emoji->isVisible());
  EXPECT_EQ(emoji, node->getBoneDisplayNode("hat"));
  node->removeDisplayNode(emoji);
  EXPECT_EQ(nullptr, node->getBoneDisplayNode("hat"));
  EXPECT_EQ(nullptr, emoji->getParent());

  dragonBones::CCDragonBones* second = dragonBones::CCDragonBones::createByName("Fig", "", "FigTest");
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(nullptr, second->getAnimation()->getLastAnimationState());
  EXPECT_EQ(nullptr, dragonBones::CCDragonBones::createByName("Fig", "", "NotLoaded"));
  m_scene->removeChild(node);
  node->release();
}

}  // namespace
