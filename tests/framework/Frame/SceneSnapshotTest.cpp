// Scene snapshots: the target's size, the children scaled only while drawn and given back their
// exact scales, the picture released and the texture handed to the autorelease pool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "support/EngineFixture.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/textures/CCTexture2D.h"
#include "framework/Frame/LMSceneSnapshot.h"

using namespace cocos2d;

namespace {

struct Visit {
  std::string name;
  float scaleX;
  float scaleY;
};
std::vector<Visit> g_visits;
int g_freed = 0;

// Records its scale when drawn; optionally leaves its parent while being drawn.
class RecordingNode : public CCNode {
public:
  static RecordingNode* make(const std::string& name, float scaleX, float scaleY, bool leaves = false) {
    RecordingNode* node = new RecordingNode();
    node->m_name = name;
    node->m_bLeaves = leaves;
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->autorelease();
    return node;
  }
  ~RecordingNode() override { ++g_freed; }
  void visit() override {
    g_visits.push_back({m_name, getScaleX(), getScaleY()});
    CCNode::visit();
    if (m_bLeaves) removeFromParent();
  }

private:
  std::string m_name;
  bool m_bLeaves = false;
};

class SceneSnapshotTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_visits.clear();
    g_freed = 0;
    scene = CCScene::create();
    scene->retain();
    first = RecordingNode::make("first", 1.f, 1.f);
    // 1.3 and 0.45 do not come back from a multiplication by 0.3 and then by 1 / 0.3.
    second = RecordingNode::make("second", 1.3f, 0.9f);
    third = RecordingNode::make("third", 0.45f, 2.5f);
    grandchild = RecordingNode::make("grandchild", 0.7f, 0.7f);
    first->addChild(grandchild);
    scene->addChild(first);
    scene->addChild(second, 2);
    scene->addChild(third, 1);
  }
  void TearDown() override {
    scene->release();
    EngineFixture::TearDown();
  }

  void ExpectOriginalScales() {
    EXPECT_EQ(first->getScaleX(), 1.f);
    EXPECT_EQ(first->getScaleY(), 1.f);
    EXPECT_EQ(second->getScaleX(), 1.3f);
    EXPECT_EQ(second->getScaleY(), 0.9f);
    EXPECT_EQ(third->getScaleX(), 0.45f);
    EXPECT_EQ(third->getScaleY(), 2.5f);
    EXPECT_EQ(grandchild->getScaleX(), 0.7f);
  }

  CCScene* scene = nullptr;
  RecordingNode* first = nullptr;
  RecordingNode* second = nullptr;
  RecordingNode* third = nullptr;
  RecordingNode* grandchild = nullptr;
};

TEST_F(SceneSnapshotTest, DrawsTheScaledChildrenIntoATargetOfTheTruncatedSize) {
  struct Case {
    float width, height, scale;
    unsigned int wide, high;
  };
  const Case kCases[] = {
      {960.f, 640.f, 0.125f, 120, 80},
      {1001.f, 607.f, 0.125f, 125, 75},  // 125.125 and 75.875 truncated
      {1280.f, 720.f, 0.3f, 384, 216},
      {7.9f, 3.2f, 1.f, 7, 3},
  };
  EXPECT_EQ(LMSceneSnapshot::GetInstance(), LMSceneSnapshot::GetInstance());
  for (const auto& c : kCases) {
    g_visits.clear();
    CCTexture2D* texture = LMSceneSnapshot::GetInstance()->captureSceneTexture(c.width, c.height, scene, c.scale);
    ASSERT_NE(texture, nullptr) << c.width << " x " << c.height;
    EXPECT_EQ(texture->getPixelsWide(), c.wide);
    EXPECT_EQ(texture->getPixelsHigh(), c.high);
    EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    ASSERT_EQ(texture->getPixelDataLen(), static_cast<size_t>(c.wide) * c.high * 4);
    // Nothing is rasterised headless: the picture is the blank target.
    EXPECT_EQ(texture->getPixels()[texture->getPixelDataLen() - 1], 0);

    // Direct children in drawing order (z-order), each scaled; the grandchild keeps its own.
    const std::vector<std::string> order = {"first", "grandchild", "third", "second"};
    ASSERT_EQ(g_visits.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(g_visits[i].name, order[i]);
    EXPECT_EQ(g_visits[0].scaleX, 1.f * c.scale);
    EXPECT_EQ(g_visits[1].scaleX, 0.7f);
    EXPECT_EQ(g_visits[2].scaleX, 0.45f * c.scale);
    EXPECT_EQ(g_visits[2].scaleY, 2.5f * c.scale);
    EXPECT_EQ(g_visits[3].scaleX, 1.3f * c.scale);
    EXPECT_EQ(g_visits[3].scaleY, 0.9f * c.scale);
    ExpectOriginalScales();
  }
  // The case above would have caught a multiplication back by 1 / scale.
  volatile float scale = 0.3f;
  volatile float down = 1.3f * scale;
  EXPECT_NE(down * (1.f / scale), 1.3f);
}

TEST_F(SceneSnapshotTest, ThePictureIsReleasedAndTheTextureLivesUntilThePoolDrains) {
  CCPoolManager* pools = CCPoolManager::sharedPoolManager();
  pools->pop();  // the scene's own autoreleases are done with
  CCTexture2D* texture = LMSceneSnapshot::GetInstance()->captureSceneTexture(64.f, 32.f, scene, 0.5f);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->retainCount(), 1u);
  EXPECT_EQ(texture->autoreleaseCount(), 1u);
  texture->retain();
  pools->pop();
  EXPECT_EQ(texture->autoreleaseCount(), 0u);
  EXPECT_EQ(texture->retainCount(), 1u);  // the pool's reference went, ours is the last
  EXPECT_EQ(texture->getPixelsWide(), 32u);
  texture->release();
#if defined(__SANITIZE_ADDRESS__)
  // The picture made from the target is released inside the capture: nothing is left over.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(SceneSnapshotTest, InvalidRequestsDrawNothingAndChangeNothing) {
  struct Case {
    const char* name;
    float width, height, scale;
    bool withScene;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case kCases[] = {
      {"no scene", 960.f, 640.f, 0.125f, false},
      {"zero scale", 960.f, 640.f, 0.f, true},
      {"negative scale", 960.f, 640.f, -0.125f, true},
      {"scale not a number", 960.f, 640.f, nan, true},
      {"infinite scale", 960.f, 640.f, inf, true},
      {"less than a pixel wide", 7.f, 640.f, 0.125f, true},
      {"no height", 960.f, 0.f, 0.125f, true},
      {"negative width", -960.f, 640.f, 0.125f, true},
      {"wider than any target", 1e30f, 640.f, 0.125f, true},
      {"height not a number", 960.f, nan, 1.f, true},
  };
  for (const auto& c : kCases) {
    g_visits.clear();
    EXPECT_EQ(
        LMSceneSnapshot::GetInstance()->captureSceneTexture(c.width, c.height, c.withScene ? scene : nullptr, c.scale),
        nullptr)
        << c.name;
    EXPECT_TRUE(g_visits.empty()) << c.name;
    ExpectOriginalScales();
  }
}

TEST_F(SceneSnapshotTest, AChildLeavingWhileDrawnGetsItsScaleBackBeforeItGoes) {
  scene->addChild(RecordingNode::make("leaving", 0.9f, 1.3f, true), 3);  // drawn last
  CCPoolManager::sharedPoolManager()->pop();                             // the scene is the children's only owner now
  ASSERT_EQ(g_freed, 0);
  CCTexture2D* texture = LMSceneSnapshot::GetInstance()->captureSceneTexture(100.f, 100.f, scene, 0.3f);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(g_visits.size(), 5u);
  EXPECT_EQ(g_visits.back().name, "leaving");
  EXPECT_EQ(g_visits.back().scaleX, 0.9f * 0.3f);
  EXPECT_EQ(scene->getChildrenCount(), 3u);
  EXPECT_EQ(g_freed, 1);  // freed once, after its scale was given back
  ExpectOriginalScales();
}

}  // namespace
