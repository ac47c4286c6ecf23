// The engine nodes of the two skeletal kinds: the first plays as the scheduler steps and
// carries attached nodes with its bones; the second moves by advanceTime, calls its listener
// target once per frame event, shows engine nodes on bones and draws its slots' pictures from
// its atlas (placeholders when the atlas's image is missing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/extension/SkeletonFixture.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The figures the first test reads back: avatar rests at (10, 0) and daiji raises it by 60 over
// one second, so at 0.5 s it stands at (10, 30). At that same moment the slot's alpha reaches 0
// and PlayCard falls due.
const char kSpine[] = R"({
  "bones": [{"name": "root"}, {"name": "avatar", "parent": "root", "x": 10, "y": 0}],
  "slots": [{"name": "zhuo_PC", "bone": "avatar"}],
  "events": {"PlayCard": {}},
  "animations": {
    "daiji": {"bones": {"avatar": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 60}]}},
              "slots": {"zhuo_PC": {"alpha": [{"time": 0, "alpha": 1}, {"time": 0.5, "alpha": 0}]}},
              "events": [{"time": 0.5, "name": "PlayCard"}]}}})";

// The animation is 30 frames at 60 a second, 0.5 s, played once. The event sits on the second
// keyframe, which begins at frame 15, or 0.25 s.
const char kDragonBones[] = R"(<dragonBones name="Fig" frameRate="60">
  <armature name="Fig"><bone name="root"/><bone name="hat" parent="root" x="3" y="4"/>
    <animation name="chupai" duration="30" playTimes="1"><frame duration="15"/><frame duration="15" event="PlayCardEvent"/></animation>
  </armature></dragonBones>)";

// Turns callbacks into strings, so that one vector comparison checks which events came, how many
// and in what order.
class Receiver : public CCObject {
public:
  // Start, end and loop notices come through the same listener and are dropped here, so the log
  // counts frame events alone. The frame number appended lets a test name the exact step an event
  // fired on.
  void onSpine(CCSkeletonAnimation*, int, spine::EventType type, spine::Event* e, int) {
    if (type == spine::ANIMATION_EVENT)
      log.push_back(e->data->name + "@" + std::to_string(CCDirector::sharedDirector()->getTotalFrames()));
  }
  // The data pointer arrives untyped and is cast unchecked, so this may be registered only where
  // an EventObject is what gets passed. A null sender would change the logged text and so fail the
  // comparison.
  void onBones(CCNode* node, void* data) {
    auto* e = static_cast<dragonBones::EventObject*>(data);
    log.push_back(e->type + " " + e->name + (node ? "" : " without node"));
  }
  std::vector<std::string> log;
};

class SkeletonNodesTest : public skeletontest::SkeletonFixture {};

// The table follows a slot and takes over its visibility; the hat follows a bone and takes its
// position, at a scale of its own.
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
  // An animation the skeleton lacks has length 0, and asking for the length logs nothing: the log
  // is later expected to hold a single line, from setAnimation.
  EXPECT_FLOAT_EQ(0.0f, node->getAnimationDuration("jineng"));
  ASSERT_NE(nullptr, node->setAnimation(0, "daiji", true));
  m_scene->addChild(node);
  // The director's frame count is not assumed to start at 0 here, so the event's frame is checked
  // relative to this reading, taken just before the first step.
  const unsigned start = director()->getTotalFrames();
  step(30);  // half a second at 1/60
  EXPECT_EQ((std::vector<std::string>{"PlayCard@" + std::to_string(start + 30)}), receiver.log);
  // Avatar is halfway up its rise: 60 * 0.5 = 30, with x still at 10. The looser tolerance on y
  // allows for the rounding of thirty added time steps.
  EXPECT_NEAR(10.0f, hat->getPositionX(), 1e-3);
  EXPECT_NEAR(30.0f, hat->getPositionY(), 0.1);
  EXPECT_FLOAT_EQ(2.0f, hat->getScale());
  EXPECT_FALSE(table->isVisible()) << "the slot's alpha reached 0";
  // 30 + 65 = 95 steps are about 1.58 s. The second pass reaches its event at 1.5 s, step 90, and
  // the third would not before 2.5 s, so the count is exactly two.
  step(65);
  EXPECT_EQ(2u, receiver.log.size()) << "the looping animation fires again on its next pass";
  EXPECT_EQ(nullptr, node->setAnimation(0, "jineng", false));
  ASSERT_EQ(1u, m_log.size());
  EXPECT_EQ("Spine: Animation not found: jineng", m_log[0]);
  // After the steps above the skeleton node may hold the last reference to the hat, so detaching
  // could destroy it; this reference keeps it alive for the getParent check.
  hat->retain();
  node->detachNode(hat);
  EXPECT_EQ(nullptr, hat->getParent());
  hat->release();
  m_scene->removeChild(node);
}

// The shown node is driven by hand here: each advanceTime moves the animation by the seconds
// given, and events and bone displays are checked between the calls.
TEST_F(SkeletonNodesTest, SecondKindMovesByAdvanceTimeAndShowsNodesOnBones) {
  const std::string skeleton = m_dir.write("SkeletonData/Fig/skeleton.xml", kDragonBones);
  const std::string texture = m_dir.write("SkeletonData/Fig/texture.xml", R"(<TextureAtlas name="Fig"/>)");
  dragonBones::CCDragonBones* node =
      dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(), "FigTest", "Fig", "chupai");
  ASSERT_NE(nullptr, node);
  // The test's own reference, given back on the last line, so that the node does not live or die
  // with its place in the scene.
  node->retain();
  EXPECT_TRUE(dragonBones::CCDBFactory::factory().existsSkeletonData("FigTest"));
  Receiver receiver;
  node->addEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent", &receiver,
                         callfuncND_selector(Receiver::onBones));
  m_scene->addChild(node);
  // Sixty steps are a full second, twice the animation's length, so the event would be in the log
  // by now if the scheduler moved the node.
  step(60);
  EXPECT_TRUE(receiver.log.empty()) << "scheduler steps alone do not move it";
  // This lands exactly on 0.25 s, where the event's keyframe begins, and the event is not yet
  // reported; it takes a further advance to pass it.
  node->advanceTime(0.25f);
  EXPECT_TRUE(receiver.log.empty());
  node->advanceTime(0.25f);
  // Runs far beyond the 0.5 s end. As the animation plays once, the event must not come a second
  // time.
  node->advanceTime(1.0f);
  EXPECT_EQ((std::vector<std::string>{"animationFrameEvent PlayCardEvent"}), receiver.log);

  CCNode* emoji = CCNode::create();
  ASSERT_TRUE(node->setBoneDisplay("hat", emoji));
  // The refused call must also leave the emoji where the first one put it: a child of the node, at
  // the hat bone's (3, 4).
  EXPECT_FALSE(node->setBoneDisplay("nothing", emoji));
  EXPECT_EQ(node, emoji->getParent());
  EXPECT_FLOAT_EQ(3.0f, emoji->getPositionX());
  EXPECT_FLOAT_EQ(4.0f, emoji->getPositionY());
  node->getArmature()->getBone("hat")->setVisible(false);
  // A bone's visibility reaches the engine node shown on it when the armature advances, so the
  // emoji is checked after this call and not straight after setVisible.
  node->advanceTime(0.1f);
  EXPECT_FALSE(emoji->isVisible());
  // Hiding is not removing: the bone still knows its display.
  EXPECT_EQ(emoji, node->getBoneDisplayNode("hat"));
  // Removal undoes both links, bone to emoji and parent to child. The emoji can be read afterwards
  // without a retain because no frame has run since it was created, so the autorelease pool still
  // holds it.
  node->removeDisplayNode(emoji);
  EXPECT_EQ(nullptr, node->getBoneDisplayNode("hat"));
  EXPECT_EQ(nullptr, emoji->getParent());

  // Built from the data already loaded under FigTest, without naming a file. It has a playing
  // state of its own: nothing has been played on it, though the first node ran chupai.
  dragonBones::CCDragonBones* second = dragonBones::CCDragonBones::createByName("Fig", "", "FigTest");
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(nullptr, second->getAnimation()->getLastAnimationState());
  EXPECT_EQ(nullptr, dragonBones::CCDragonBones::createByName("Fig", "", "NotLoaded"));
  m_scene->removeChild(node);
  node->release();
}

// Slots in document order (not bone order), a child armature's picture in its slot's place.
// Bone globals: root (100, 50), body (110, 70), arm (115, 65); the child's Num_1 (1, 1) from arm.
const char kPictured[] = R"(<dragonBones name="Pic" frameRate="24">
  <armature name="Pic">
    <bone name="root" x="100" y="50"/><bone name="body" parent="root" x="10" y="20"/>
    <bone name="arm" parent="body" x="5" y="-5"/>
    <slot name="body" parent="body" display="body"/>
    <slot name="hat" parent="root" display="hat"/>
    <slot name="hand" parent="arm" display="hand" x="2" y="3"/>
    <slot name="cards" parent="arm" childArmature="cards"/>
    <slot name="badge" parent="root" display="badge" x="-20"/>
  </armature>
  <armature name="cards"><bone name="Num_1" x="1" y="1"/><slot name="Num_1" parent="Num_1" display="card"/></armature>
</dragonBones>)";

// A 16 x 16 image; "badge" only when asked for.
std::string pictureAtlas(const char* imagePathAttribute, bool withBadge) {
  // The attribute is pasted straight behind the name attribute, so a caller that passes one must
  // begin it with a space.
  return std::string("<TextureAtlas name=\"Pic\"") + imagePathAttribute + R"(>
    <SubTexture name="body" x="0" y="0" width="8" height="4"/>
    <SubTexture name="hat" x="8" y="0" width="6" height="2"/>
    <SubTexture name="hand" x="0" y="4" width="4" height="4"/>
    <SubTexture name="card" x="4" y="4" width="2" height="6"/>)" +
         (withBadge ? R"(<SubTexture name="badge" x="8" y="8" width="8" height="8"/>)" : "") + "</TextureAtlas>";
}

using skeletontest::Box;
using skeletontest::boxesOf;
using skeletontest::RecordingRenderer;

// Where each picture lies in the node's own space: its size centred on bone + slot offset.
const Box kBody = {106, 68, 114, 72};  // 8 x 4 at (110, 70)
const Box kHat = {97, 49, 103, 51};    // 6 x 2 at (100, 50)
// Worked through: the arm (115, 65) plus the slot's (2, 3) gives the centre (117, 68), and 2 to
// each side gives 115..119 by 66..70.
const Box kHand = {115, 66, 119, 70};  // 4 x 4 at (115 + 2, 65 + 3)
const Box kCard = {115, 63, 117, 69};  // 2 x 6 at (115 + 1, 65 + 1)
// The badge slot gives no y, which counts as 0, so its centre is (80, 50).
const Box kBadge = {76, 46, 84, 54};   // 8 x 8 at (100 - 20, 50)

// Keeps a reference to each node made by show() until TearDown, so a test may take such a node out
// of the scene and leave the rest to the fixture.
class DragonBonesDrawTest : public SkeletonNodesTest {
protected:
  void TearDown() override {
    // Some tests have already taken their node out of the scene; the reference held in m_nodes
    // keeps the pointer valid for this second removal. The loop comes before the base TearDown
    // because it still needs m_scene.
    for (dragonBones::CCDragonBones* node : m_nodes) {
      m_scene->removeChild(node);
      node->release();
    }
    SkeletonNodesTest::TearDown();
  }
  // The skeleton and an atlas written under `folder` and loaded under the data name `name`
  // (the factory is shared by the whole program: each test loads under names of its own).
  dragonBones::CCDragonBones* show(const std::string& folder, const std::string& name, const std::string& atlas) {
    const std::string skeleton = m_dir.write(folder + "/skeleton.xml", kPictured);
    const std::string texture = m_dir.write(folder + "/texture.xml", atlas);
    dragonBones::CCDragonBones* node =
        dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(), name.c_str(), "Pic", "");
    // A failed load returns before the node is stored, so m_nodes never holds null and TearDown
    // needs no check; callers assert on the result instead.
    if (!node) return nullptr;
    node->retain();
    m_nodes.push_back(node);
    m_scene->addChild(node);
    return node;
  }
  std::vector<dragonBones::CCDragonBones*> m_nodes;
};

TEST_F(DragonBonesDrawTest, PicturesDrawInSlotOrderAtTheirBonesInOneBatchOfTheAtlas) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Pic/texture.png", 16, 16));
  dragonBones::CCDragonBones* node = show("Pic", "PicDraw", pictureAtlas(R"( imagePath="texture.png")", true));
  ASSERT_NE(nullptr, node);
  // Different factors for x and y make a mix-up of the axes visible. The body's left edge 106 goes
  // to 200 + 2 * 106 = 412, its bottom 68 to 100 + 3 * 68 = 304.
  node->setPosition(200, 100);
  node->setScaleX(2);
  node->setScaleY(3);
  const std::vector<RecordingRenderer::Batch> drawn = frame();
  ASSERT_EQ(1u, drawn.size()) << "one texture, one draw call";
  ASSERT_NE(nullptr, drawn[0].texture);
  EXPECT_EQ(16u, drawn[0].texture->getPixelsWide());
  // World = (200 + 2x, 100 + 3y) of the boxes above.
  const std::vector<Box> expected = {
      {412, 304, 428, 316},  // body
      {394, 247, 406, 253},  // hat, on the root bone, after body as the document has it
      {430, 298, 438, 310},  // hand
      {430, 289, 434, 307},  // card of the child armature, offset by the cards slot's bone
      {352, 238, 368, 262},  // badge, after the child armature's picture
  };
  // Compares order as well as place. Exact equality holds because each coordinate is a small whole
  // number, which a float stores without rounding.
  EXPECT_EQ(expected, boxesOf(drawn[0]));
  // Opaque white leaves the picture's colours as they are, and rules out the magenta of a
  // placeholder.
  for (const ccVertex& v : drawn[0].vertices) EXPECT_EQ(ccc4(255, 255, 255, 255), v.color);
  // The body's top-left corner shows the picture's top-left pixel: the atlas's rows run down.
  // The card's corners span its pixels (4, 4)-(6, 10) of the 16 x 16 image.
  const auto bodyEnd = drawn[0].vertices.begin() + 6;
  const auto bodyTopLeft =
      std::find_if(drawn[0].vertices.begin(), bodyEnd, [](const ccVertex& v) { return v.x == 412 && v.y == 316; });
  // bodyEnd is not the end of the batch but the hat's first corner, so without this stop a failed
  // search would go on to check the wrong picture.
  ASSERT_NE(bodyEnd, bodyTopLeft);
  EXPECT_FLOAT_EQ(0, bodyTopLeft->u);
  EXPECT_FLOAT_EQ(0, bodyTopLeft->v);
  // Each bound starts at the opposite end of the 0..1 range, so the first corner read replaces it.
  float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
  // The card is the fourth quad, index 3, so its corners are vertices 18 to 23.
  for (size_t i = 18; i < 24; ++i) {
    u0 = std::min(u0, drawn[0].vertices[i].u), v0 = std::min(v0, drawn[0].vertices[i].v);
    u1 = std::max(u1, drawn[0].vertices[i].u), v1 = std::max(v1, drawn[0].vertices[i].v);
  }
  // Box serves here for least u, least v, most u, most v: 4 / 16, 4 / 16, 6 / 16 and 10 / 16,
  // fractions a float holds exactly.
  EXPECT_EQ((Box{0.25f, 0.25f, 0.375f, 0.625f}), (Box{u0, v0, u1, v1}));

  // A second node of the same data by name draws from the same atlas.
  dragonBones::CCDragonBones* again = dragonBones::CCDragonBones::createByName("Pic", "", "PicDraw");
  ASSERT_NE(nullptr, again);
  m_scene->addChild(again);
  const std::vector<RecordingRenderer::Batch> both = frame();
  // Quads are joined within one node, not across nodes: two nodes give two batches even though the
  // texture is the same.
  ASSERT_EQ(2u, both.size());
  EXPECT_EQ(both[0].texture, both[1].texture);
  // The second node has neither position nor scale set, so its boxes come out in the node's own
  // space, unchanged.
  EXPECT_EQ((std::vector<Box>{kBody, kHat, kHand, kCard, kBadge}), boxesOf(both[1]));
  m_scene->removeChild(again);
  EXPECT_EQ(std::vector<std::string>{}, m_log);
}

TEST_F(DragonBonesDrawTest, AReadableSlotDrawsTheRightWayRoundInItsPlaceWhenTheNodeIsMirrored) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "PicTurn/texture.png", 16, 16));
  dragonBones::CCDragonBones* node = show("PicTurn", "PicTurn", pictureAtlas(R"( imagePath="texture.png")", false));
  ASSERT_NE(nullptr, node);
  // The child armature's card and the top armature's hand: slots found by name at any depth.
  node->setSlotKeptReadable("Num_1");
  node->setSlotKeptReadable("hand");
  struct Case {
    float scaleX;
    bool handReadable;
  };
  // The same node goes through the three cases, so the last one also shows that the setting can be
  // taken back. Num_1 is left alone and stays readable throughout.
  for (const Case c : {Case{2, true}, Case{-2, true}, Case{-2, false}}) {
    SCOPED_TRACE(testing::Message() << c.scaleX << " " << c.handReadable);
    node->setSlotKeptReadable("hand", c.handReadable);
    node->setPosition(300, 0);
    node->setScaleX(c.scaleX);
    const std::vector<RecordingRenderer::Batch> drawn = frame();
    ASSERT_EQ(1u, drawn.size());
    // body, hat, hand, card: only the body and the hat turn with the node.
    ASSERT_EQ(24u, drawn[0].vertices.size());
    const bool plain = c.scaleX > 0;
    EXPECT_EQ(plain, skeletontest::readsLeftToRight(drawn[0], 0)) << "body";
    // The hand reads wrongly in one case only: node mirrored and setting off.
    EXPECT_EQ(plain || c.handReadable, skeletontest::readsLeftToRight(drawn[0], 2)) << "hand";
    EXPECT_TRUE(skeletontest::readsLeftToRight(drawn[0], 3)) << "card";
    // Each keeps its place: (300 + sx * x) across of the boxes in the node's space.
    const auto across = [&](const Box& b) {
      // A negative scale swaps left and right, hence min and max. At -2 the body's 106..114
      // becomes 300 - 228 = 72 to 300 - 212 = 88.
      return Box{300 + std::min(c.scaleX * b[0], c.scaleX * b[2]), b[1],
                 300 + std::max(c.scaleX * b[0], c.scaleX * b[2]), b[3]};
    };
    // Bounds say nothing about which way a picture faces, so this holds in all three cases; the
    // facing is what the checks above cover.
    EXPECT_EQ((std::vector<Box>{across(kBody), across(kHat), across(kHand), across(kCard)}), boxesOf(drawn[0]));
  }
}

TEST_F(DragonBonesDrawTest, HiddenBonesHideTheirSlotsAndThoseBelowThem) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Pic/texture.png", 16, 16));
  dragonBones::CCDragonBones* node = show("Pic", "PicHidden", pictureAtlas(R"( imagePath="texture.png")", true));
  ASSERT_NE(nullptr, node);
  struct Case {
    const char* bone;
    bool inChild;  // a bone of the child armature
    std::vector<Box> drawn;
  };
  const Case kCases[] = {
      {"arm", false, {kBody, kHat, kBadge}},          // the hand and the child armature's slot
      {"body", false, {kHat, kBadge}},                // an ancestor of the arm
      {"Num_1", true, {kBody, kHat, kHand, kBadge}},  // inside the child armature
      {"root", false, {}},
  };
  // Num_1 belongs to the child armature, so the bone must be looked up there and not in the top
  // one.
  dragonBones::Armature* cards = node->getArmature()->getSlot("cards")->childArmature();
  ASSERT_NE(nullptr, cards);
  for (const Case& c : kCases) {
    dragonBones::Bone* bone = (c.inChild ? cards : node->getArmature())->getBone(c.bone);
    ASSERT_NE(nullptr, bone) << c.bone;
    // No advanceTime follows: for the slots' pictures, hiding a bone counts from the next frame
    // drawn.
    bone->setVisible(false);
    const std::vector<RecordingRenderer::Batch> drawn = frame();
    // With nothing visible there is no batch at all, rather than an empty one, so drawn[0] must
    // not be touched.
    if (c.drawn.empty()) {
      EXPECT_TRUE(drawn.empty()) << c.bone;
    } else {
      ASSERT_EQ(1u, drawn.size()) << c.bone;
      EXPECT_EQ(c.drawn, boxesOf(drawn[0])) << c.bone;
    }
    // Undone before the next case, so that each list shows the effect of one hidden bone.
    bone->setVisible(true);
  }
  ASSERT_EQ(1u, frame().size());
  // The renderer still holds the batches of the frame just drawn; they are cleared when frame() is
  // next called.
  EXPECT_EQ(5u, boxesOf(m_renderer.batches[0]).size()) << "shown again";
}

TEST_F(DragonBonesDrawTest, AnImageThatCannotBeLoadedShowsPlaceholdersInThePicturesPlaces) {
  struct Case {
    const char* what;
    const char* imagePathAttribute;
    const char* fileBytes;  // written as the image; null: no file
  };
  const Case kCases[] = {
      {"missing file", R"( imagePath="texture.png")", nullptr},
      {"not an image", R"( imagePath="texture.png")", "not a picture"},
      {"no image named", "", nullptr},
  };
  int n = 0;
  for (const Case& c : kCases) {
    // Folder and data name both carry the case number, as the factory keeps loaded data between
    // cases. n is stepped in the show() call, after the folder has used it: Pic0 goes with
    // PicPlaceholder0.
    const std::string folder = "Pic" + std::to_string(n);
    if (c.fileBytes) m_dir.write(folder + "/texture.png", c.fileBytes);
    // Cleared before loading, so the single line expected below may come from the load or from the
    // first draw.
    m_log.clear();
    dragonBones::CCDragonBones* node =
        show(folder, "PicPlaceholder" + std::to_string(n++), pictureAtlas(c.imagePathAttribute, true));
    ASSERT_NE(nullptr, node) << c.what;
    std::vector<RecordingRenderer::Batch> drawn = frame();
    std::vector<Box> boxes;
    // Without a texture each picture is a batch of its own, five in place of one. Sizes still come
    // from the atlas's entries, which is why the boxes match those of the real pictures.
    for (const RecordingRenderer::Batch& b : drawn) {
      EXPECT_EQ(nullptr, b.texture) << c.what;
      ASSERT_EQ(6u, b.vertices.size()) << c.what;
      for (const ccVertex& v : b.vertices) EXPECT_EQ(ccc4(255, 0, 255, 255), v.color) << c.what;
      boxes.push_back(boxesOf(b)[0]);
    }
    EXPECT_EQ((std::vector<Box>{kBody, kHat, kHand, kCard, kBadge}), boxes) << c.what;
    EXPECT_EQ(5u, frame().size()) << c.what << ": again in the next frame";
    ASSERT_EQ(1u, m_log.size()) << c.what << ": logged once, not every frame";
    EXPECT_NE(std::string::npos, m_log[0].find("placeholders")) << m_log[0];
    // Out of the scene, so the next case's frames hold its own node alone.
    m_scene->removeChild(node);
  }
}

TEST_F(DragonBonesDrawTest, APictureNotInTheAtlasOrWithoutAnAtlasDrawsNothing) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "Pic/texture.png", 16, 16));
  ASSERT_NE(nullptr, show("Pic", "PicNoBadge", pictureAtlas(R"( imagePath="texture.png")", false)));
  // Two frames, so that a message repeated on each draw would show up in the count below.
  for (int i = 0; i < 2; ++i) {
    const std::vector<RecordingRenderer::Batch> drawn = frame();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ((std::vector<Box>{kBody, kHat, kHand, kCard}), boxesOf(drawn[0]));
  }
  ASSERT_EQ(1u, m_log.size()) << "logged once, not every frame";
  EXPECT_NE(std::string::npos, m_log[0].find("no picture badge")) << m_log[0];

  // Skeleton data without an atlas: nothing to draw from.
  m_log.clear();
  ASSERT_TRUE(dragonBones::CCDBFactory::factory().loadSkeletonData(m_dir.write("Bare/skeleton.xml", kPictured),
                                                                   "PicWithoutAtlas"));
  dragonBones::CCDragonBones* bare = dragonBones::CCDragonBones::createByName("Pic", "", "PicWithoutAtlas");
  ASSERT_NE(nullptr, bare);
  // The first node would otherwise go on drawing its four pictures into the frames expected to be
  // empty. It stays alive through m_nodes.
  m_scene->removeAllChildren();
  m_scene->addChild(bare);
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(frame().empty());
  ASSERT_EQ(1u, m_log.size());
  EXPECT_NE(std::string::npos, m_log[0].find("PicWithoutAtlas is not loaded")) << m_log[0];
  // This node did not come from show(), so TearDown does not know it and the test removes it
  // itself.
  m_scene->removeChild(bare);
}

}  // namespace
