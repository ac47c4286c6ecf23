// What the first skeletal kind's node draws: each slot's picture on its bone, in slot order and
// one batch per page, faded by the slot's alpha; placeholders where a page or region is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/extension/SkeletonFixture.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The figure: a body on the avatar bone, a hand on an arm turned a quarter, a card that starts
// hidden, and a picture whose region the atlas lacks.
const char kFigure[] = R"({
  "bones": [{"name": "root"}, {"name": "avatar", "parent": "root", "x": 100, "y": 50},
            {"name": "arm", "parent": "avatar", "rotation": 90}],
  "slots": [{"name": "body", "bone": "avatar", "attachment": "body"},
            {"name": "card", "bone": "avatar", "attachment": "hand", "alpha": 0},
            {"name": "hand", "bone": "arm", "attachment": "hand"},
            {"name": "lost", "bone": "avatar", "attachment": "lost"},
            {"name": "bare", "bone": "avatar"}],
  "skins": {"default": {
    "body": {"body": {"y": 16, "width": 32, "height": 16}},
    "card": {"hand": {"width": 8, "height": 8}},
    "hand": {"hand": {"x": 10, "width": 8, "height": 8}},
    "lost": {"lost": {"width": 6, "height": 4}}}},
  "animations": {"daiji": {"slots": {"hand": {"alpha": [{"time": 0, "alpha": 0.5}]}}}}
})";

const char kAtlas[] = "fig.png\nsize: 64,32\nbody\n  xy: 0, 0\n  size: 32, 16\nhand\n  xy: 32, 0\n  size: 8, 8\n";

using skeletontest::Box;
using skeletontest::boxesOf;
using skeletontest::RecordingRenderer;

// Quad bounds within a thousandth: a bone turned a quarter lands off whole points by rounding.
void ExpectNear(const Box& want, const Box& got, const char* what) {
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], 1e-3) << what << " side " << i;
}

class SpineDrawingTest : public skeletontest::SkeletonFixture {
protected:
  // The node at (10, 20), twice its size, in the running scene.
  CCSkeletonAnimation* figure() {
    const std::string json = m_dir.write("Fig/Fig_PC.json", kFigure);
    const std::string atlas = m_dir.write("Fig/Fig_PC.atlas", kAtlas);
    CCSkeletonAnimation* node = CCSkeletonAnimation::createWithFile(json.c_str(), atlas.c_str(), 1.0f);
    if (!node) return nullptr;
    node->setPosition(10, 20);
    node->setScale(2);
    m_scene->addChild(node);
    return node;
  }
};

TEST_F(SpineDrawingTest, SlotsShowTheirPicturesOnTheirBonesInOneBatchPerPage) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Fig/fig.png", 64, 32));
  CCSkeletonAnimation* node = figure();
  ASSERT_NE(nullptr, node);
  const std::vector<RecordingRenderer::Batch> batches = frame();
  ASSERT_EQ(2u, batches.size());
  // The body and the hand share the page; the hidden card draws nothing.
  ASSERT_NE(nullptr, batches[0].texture);
  EXPECT_EQ(64u, batches[0].texture->getPixelsWide());
  ASSERT_EQ(12u, batches[0].vertices.size());
  // Body: 32 x 16 centred 16 above the avatar bone at (100, 50), then the node's place and scale.
  ExpectNear({10 + 2 * 84.f, 20 + 2 * 58.f, 10 + 2 * 116.f, 20 + 2 * 74.f}, boxesOf(batches[0]).at(0), "body");
  // Its bottom-left corner shows the region's bottom-left pixel: u 0, v 16 / 32.
  for (size_t i = 0; i < 6; ++i) {
    const ccVertex& v = batches[0].vertices[i];
    if (std::fabs(v.x - 178) < 1e-3 && std::fabs(v.y - 136) < 1e-3) {
      EXPECT_NEAR(0.f, v.u, 1e-5);
      EXPECT_NEAR(0.5f, v.v, 1e-5);
    }
    EXPECT_EQ(255, v.color.a);
  }
  // Hand: 10 along the arm, which points up: centred at (100, 60) in the figure.
  ExpectNear({10 + 2 * 96.f, 20 + 2 * 56.f, 10 + 2 * 104.f, 20 + 2 * 64.f}, boxesOf(batches[0]).at(1), "hand");
  // The picture without a region: a placeholder of its size on its bone.
  EXPECT_EQ(nullptr, batches[1].texture);
  ExpectNear({10 + 2 * 97.f, 20 + 2 * 48.f, 10 + 2 * 103.f, 20 + 2 * 52.f}, boxesOf(batches[1]).at(0), "lost");
  EXPECT_EQ(255, batches[1].vertices[0].color.r);
  EXPECT_EQ(255, batches[1].vertices[0].color.b);

  // An animation fades the hand; the caller hides the body and shows the card.
  ASSERT_NE(nullptr, node->setAnimation(0, "daiji", true));
  node->findSlot("body")->alpha = 0;
  node->findSlot("card")->alpha = 1;
  const std::vector<RecordingRenderer::Batch> after = frame();
  ASSERT_EQ(2u, after.size());
  ASSERT_EQ(12u, after[0].vertices.size());
  ExpectNear({10 + 2 * 96.f, 20 + 2 * 46.f, 10 + 2 * 104.f, 20 + 2 * 54.f}, boxesOf(after[0]).at(0), "card");
  EXPECT_EQ(255, after[0].vertices[0].color.a);
  EXPECT_EQ(128, after[0].vertices[6].color.a) << "the hand at half alpha";
}

TEST_F(SpineDrawingTest, AReadableSlotDrawsTheRightWayRoundInItsPlaceWhenTheNodeIsMirrored) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Fig/fig.png", 64, 32));
  struct Case {
    float parentScaleX, nodeScaleX;
    bool readable;
    bool bodyReadsLeftToRight;
  };
  const Case cases[] = {
      {1, 2, false, true},                         // plain
      {1, 2, true, true},                          // nothing to turn back
      {1, -2, false, false},                       // mirrored with the node
      {1, -2, true, true},   {-1, 2, true, true},  // mirrored by a parent
      {-1, -2, true, true},                        // mirrored twice: plain again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parentScaleX << " " << c.nodeScaleX << " " << c.readable);
    CCNode* parent = CCNode::create();
    parent->setPosition(400, 0);
    parent->setScaleX(c.parentScaleX);
    m_scene->addChild(parent);
    CCSkeletonAnimation* node = figure();
    ASSERT_NE(nullptr, node);
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setScaleX(c.nodeScaleX);
    parent->addChild(node);
    node->release();
    ASSERT_TRUE(node->setSlotKeptReadable("body", c.readable));
    const std::vector<RecordingRenderer::Batch> batches = frame();
    ASSERT_FALSE(batches.empty());
    ASSERT_EQ(12u, batches[0].vertices.size());
    EXPECT_EQ(c.bodyReadsLeftToRight, skeletontest::readsLeftToRight(batches[0], 0)) << "body";
    // Turned back or not, the body keeps its place: 84..116 across in the figure, from (10, 20).
    const float sx = c.parentScaleX * c.nodeScaleX, x0 = 400 + c.parentScaleX * 10;
    ExpectNear({x0 + std::min(sx * 84, sx * 116), 20 + 2 * 58.f, x0 + std::max(sx * 84, sx * 116), 20 + 2 * 74.f},
               boxesOf(batches[0]).at(0), "body");
    m_scene->removeChild(parent);
  }
  CCSkeletonAnimation* node = figure();
  ASSERT_NE(nullptr, node);
  EXPECT_FALSE(node->setSlotKeptReadable("nothing"));
  EXPECT_FALSE(node->setSlotKeptReadable(nullptr));
}

TEST_F(SpineDrawingTest, AMissingPagePictureShowsPlaceholdersNotACrash) {
  CCSkeletonAnimation* node = figure();  // no fig.png written
  ASSERT_NE(nullptr, node);
  const std::vector<RecordingRenderer::Batch> batches = frame();
  ASSERT_EQ(3u, batches.size()) << "body, hand and the picture without a region";
  for (const RecordingRenderer::Batch& b : batches) {
    EXPECT_EQ(nullptr, b.texture);
    ASSERT_EQ(6u, b.vertices.size());
    EXPECT_EQ(0, b.vertices[0].color.g) << "magenta";
  }
  ExpectNear({10 + 2 * 84.f, 20 + 2 * 58.f, 10 + 2 * 116.f, 20 + 2 * 74.f}, boxesOf(batches[0]).at(0), "body");
  // Headless (no renderer) the node draws nothing and nothing fails.
  step();
}

}  // namespace
