/*
 * Shows an armature as a scene node: the create functions get skeleton and atlas data into the
 * shared factory under one name, build the armature from it and hand it to createWith. advanceTime
 * moves the armature and then places the nodes that stand in for bone displays, which are children
 * of this node and drawn by the scene tree. draw() walks the slots instead and gathers their atlas
 * pictures into one triangle call. Pictures holds what lasts between frames, Frame what one draw()
 * passes down through nested armatures.
 */
#include "engine/extension/skeleton/CCDragonBones.h"

#include <unordered_map>
#include <vector>

#include "engine/core/render/CCRenderer.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "platform/StandInLog.h"

namespace dragonBones {

namespace {

// Hiding a bone hides every slot on it and on the bones below it.
bool shownWithAncestors(const Bone* bone) {
  // The walk ends above the root bone, whose parent is null.
  for (; bone; bone = bone->parent())
    if (!bone->visible()) return false;
  return true;
}

}  // namespace

// What the node draws with: its atlas (looked up by the skeleton data's name) and the atlas's
// image, loaded the first time a picture is drawn.
struct CCDragonBones::Pictures {
  // Shared, so the entries that byName points to live as long as this node holds the atlas.
  std::shared_ptr<const TextureAtlasData> atlas;
  std::unordered_map<std::string, const TextureData*> byName;  // the first SubTexture of a name
  cocos2d::CCTexture2D* texture = nullptr;                     // retained; null: placeholders
  bool imageTried = false;
  bool reportedMissing = false;            // a picture of no atlas or not in it, logged once per node
  std::vector<cocos2d::ccVertex> scratch;  // the frame's quads, kept to spare an allocation a frame

  ~Pictures() { CC_SAFE_RELEASE(texture); }
};

// One frame's drawing: the pictures' quads gather into one draw call of the atlas's image.
struct CCDragonBones::Frame {
  cocos2d::CCRenderer* renderer;
  cocos2d::CCAffineTransform toWorld;
  std::vector<cocos2d::ccVertex>& vertices;
};

CocosNode::CocosNode(cocos2d::CCNode* node) : m_node(node) { m_node->retain(); }

// Destroying the display takes the node off its parent with cleanup, which stops its actions.
// Clearing a bone's display is thus enough to remove its node from the scene.
CocosNode::~CocosNode() {
  m_node->removeFromParentAndCleanup(true);
  m_node->release();
}

CCDBFactory& CCDBFactory::factory() {
  static CCDBFactory instance;
  return instance;
}

CCDragonBones* CCDragonBones::create(const char* skeletonXMLFile, const char* textureXMLFile,
                                     const char* dragonBonesName, const char* armatureName, const char* animationName) {
  // The animation name may be null: createWith then leaves the armature without a started
  // animation.
  if (!skeletonXMLFile || !textureXMLFile || !dragonBonesName || !armatureName) return nullptr;
  CCDBFactory& f = CCDBFactory::factory();
  // The files are read only if the factory does not hold the name yet. A second call with the same
  // name but other files gets the data loaded first.
  if (!f.existsSkeletonData(dragonBonesName) && !f.loadSkeletonData(skeletonXMLFile, dragonBonesName)) return nullptr;
  if (!f.existsTextureAtlas(dragonBonesName) && !f.loadTextureAtlas(textureXMLFile, dragonBonesName)) return nullptr;
  return createWith(f.buildArmature(armatureName, dragonBonesName), animationName, dragonBonesName);
}

CCDragonBones* CCDragonBones::createByName(const char* armatureName, const char* animationName,
                                           const char* skeletonName) {
  if (!armatureName) return nullptr;
  // The factory's own default: without a skeleton name the armature's names the data.
  const std::string dataName = skeletonName && *skeletonName ? skeletonName : armatureName;
  return createWith(CCDBFactory::factory().buildArmature(armatureName, dataName), animationName, dataName);
}

CCDragonBones* CCDragonBones::createWith(std::unique_ptr<Armature> armature, const char* animationName,
                                         const std::string& dataName) {
  // No node is made without an armature, and the other methods, the destructor included, use
  // m_armature without a test.
  if (!armature) return nullptr;
  CCDragonBones* node = new CCDragonBones();
  node->m_armature = std::move(armature);
  node->m_dataName = dataName;
  if (animationName && *animationName) node->m_armature->getAnimation().gotoAndPlay(animationName);
  node->autorelease();
  return node;
}

CCDragonBones::CCDragonBones() : m_pictures(new Pictures()) {}

CCDragonBones::~CCDragonBones() {
  // Bone displays detach their nodes from this node while it is still whole.
  for (auto& bone : m_armature->getBones()) bone->setDisplay(nullptr);
}

void CCDragonBones::advanceTime(float seconds) {
  m_armature->advanceTime(seconds);
  // Comes after the armature has moved, or the attached nodes would trail their bones by one step.
  syncDisplays();
}

void CCDragonBones::addEventListener(const std::string& type, const std::string& key, cocos2d::CCObject* target,
                                     cocos2d::SEL_CallFuncND selector) {
  if (!target || !selector) return;
  // The target is captured without being retained, so the listener has to be removed before the
  // target dies. The selector gets this node and the event's address as void*, which it casts back
  // to EventObject*.
  m_armature->addEventListener(type, key, [this, target, selector](const EventObject& e) {
    (target->*selector)(this, const_cast<EventObject*>(&e));
  });
}

void CCDragonBones::removeEventListener(const std::string& type, const std::string& key) {
  m_armature->removeEventListener(type, key);
}

// Replaces whatever the bone displays; a null node just clears it. False means that the name is
// null or no bone has it.
bool CCDragonBones::setBoneDisplay(const char* boneName, cocos2d::CCNode* node) {
  Bone* bone = boneName ? m_armature->getBone(boneName) : nullptr;
  if (!bone) return false;
  if (!node) {
    bone->setDisplay(nullptr);
    return true;
  }
  node->retain();  // across the old display's removal, which may hold the same node
  bone->setDisplay(nullptr);
  // A node can have only one parent, so it leaves its old one before addChild. Without cleanup its
  // running actions survive the move.
  if (node->getParent()) node->removeFromParentAndCleanup(false);
  bone->setDisplay(std::make_unique<CocosNode>(node));
  addChild(node);
  node->release();
  // Places the node at its bone now instead of leaving it at its old position until the next
  // advanceTime.
  syncDisplays();
  return true;
}

void CCDragonBones::removeDisplayNode(cocos2d::CCNode* node) {
  if (!node) return;
  for (auto& bone : m_armature->getBones()) {
    auto* display = dynamic_cast<CocosNode*>(bone->display());
    // Clearing the display may free the node, so the loop goes on to compare only its address.
    if (display && display->getNode() == node) bone->setDisplay(nullptr);
  }
}

cocos2d::CCNode* CCDragonBones::getBoneDisplayNode(const char* boneName) const {
  Bone* bone = boneName ? m_armature->getBone(boneName) : nullptr;
  auto* display = bone ? dynamic_cast<CocosNode*>(bone->display()) : nullptr;
  return display ? display->getNode() : nullptr;
}

void CCDragonBones::syncDisplays() {
  for (auto& bone : m_armature->getBones()) {
    auto* display = dynamic_cast<CocosNode*>(bone->display());
    if (!display) continue;
    // Only position and visibility follow the bone; rotation and scale stay as the node's owner
    // set them.
    display->getNode()->setPosition(bone->globalX(), bone->globalY());
    display->getNode()->setVisible(bone->visible());
  }
}

void CCDragonBones::setSlotKeptReadable(const std::string& slotName, bool readable) {
  if (readable)
    m_readableSlots.insert(slotName);
  else
    m_readableSlots.erase(slotName);
}

void CCDragonBones::draw() {
  cocos2d::CCRenderer* renderer = cocos2d::ccCurrentRenderer();
  if (!renderer) return;
  Pictures& p = *m_pictures;
  if (!p.atlas) {
    // An atlas loaded after the node was made is picked up by the next frame.
    p.atlas = CCDBFactory::factory().getTextureAtlas(m_dataName);
    if (p.atlas)
      for (const TextureData& t : p.atlas->textures) p.byName.emplace(t.name, &t);
  }
  p.scratch.clear();
  // The world transform is taken once and serves all slots, nested armatures included.
  Frame frame{renderer, nodeToWorldTransform(), p.scratch};
  drawArmature(*m_armature, 0, 0, frame);
  // Runs after the walk because p.texture may be loaded during it. One call is enough, as all the
  // quads take their pictures from the same atlas image.
  if (!frame.vertices.empty())
    renderer->drawTriangles(p.texture, cocos2d::kCCBlendFuncDefault, frame.vertices.data(), frame.vertices.size());
}

// Nested armatures recurse with their bone's position as the offset, and only that: a bone at (10,
// 20) whose child armature has a bone at (5, 5) puts that one at (15, 25). The child's pictures
// come from the same atlas.
void CCDragonBones::drawArmature(Armature& armature, float offsetX, float offsetY, Frame& frame) {
  Pictures& p = *m_pictures;
  for (auto& slot : armature.getSlots()) {
    const Bone* bone = slot->parent();
    if (!shownWithAncestors(bone)) continue;
    const float boneX = offsetX + bone->globalX(), boneY = offsetY + bone->globalY();
    // The parser bounds how deep child armatures nest.
    if (Armature* child = slot->childArmature()) {
      drawArmature(*child, boneX, boneY, frame);
      continue;
    }
    const SlotData& data = slot->data();
    if (data.display.empty()) continue;
    auto found = p.byName.find(data.display);
    if (found == p.byName.end()) {
      if (!p.reportedMissing && p.atlas)
        lm::StandInLog("DragonBones: no picture %s in atlas %s; the slot stays empty", data.display.c_str(),
                       m_dataName.c_str());
      if (!p.reportedMissing && !p.atlas)
        lm::StandInLog("DragonBones: atlas %s is not loaded; its pictures are not drawn", m_dataName.c_str());
      p.reportedMissing = true;
      continue;
    }
    const TextureData& picture = *found->second;
    // A picture was found, so p.atlas is set, which loadImage relies on.
    if (!p.imageTried) loadImage();
    // Atlas sizes are in pixels, positions in points: 64 pixels at a scale factor of 2 are 32
    // points. The slot's x and y give the picture's middle, so with the bone at x 10 and the slot
    // at 5 the left edge is 10 + 5 - 16 = -1.
    const float width = static_cast<float>(picture.width) / CC_CONTENT_SCALE_FACTOR();
    const float height = static_cast<float>(picture.height) / CC_CONTENT_SCALE_FACTOR();
    const cocos2d::CCRect where(boneX + data.x - width / 2, boneY + data.y - height / 2, width, height);
    if (!p.texture) {
      cocos2d::render::drawPlaceholder(
          frame.renderer, cocos2d::CCAffineTransformTranslate(frame.toWorld, where.origin.x, where.origin.y),
          where.size);
      continue;
    }
    if (width <= 0 || height <= 0) continue;
    // Left in pixels, unlike the rectangle above, because it picks the part of the image to show.
    const cocos2d::CCRect pixels(static_cast<float>(picture.x), static_cast<float>(picture.y),
                                 static_cast<float>(picture.width), static_cast<float>(picture.height));
    cocos2d::CCAffineTransform toWorld = frame.toWorld;
    // A negative determinant means an odd number of flips. Scale x of -1 gives -1 * 1 - 0 = -1,
    // mirrored; flipping both axes gives 1, which is just a half turn and leaves text readable.
    const bool mirrored = toWorld.a * toWorld.d - toWorld.b * toWorld.c < 0;
    if (mirrored && m_readableSlots.count(slot->name())) {
      // Turned over about the picture's middle first, so that it keeps its place.
      const float middle = where.origin.x + width / 2;
      // Maps x to 2 * middle - x: with edges at -1 and 31 the middle is 15, so the edges change
      // places and the picture stays put. Concat applies its first argument first, so this flip
      // happens before the node's own transform and cancels the mirroring.
      toWorld = cocos2d::CCAffineTransformConcat(cocos2d::CCAffineTransformMake(-1, 0, 0, 1, 2 * middle, 0), toWorld);
    }
    cocos2d::render::appendQuad(&frame.vertices, toWorld, where,
                                cocos2d::render::textureRectToUV(p.texture, pixels, false),
                                cocos2d::ccColor4B{255, 255, 255, 255});
  }
}

void CCDragonBones::loadImage() {
  Pictures& p = *m_pictures;
  // Set before the attempt, so a failed load is tried and logged once for this node and not on
  // each frame.
  p.imageTried = true;
  const std::string& file = p.atlas->imageFile;
  p.texture = file.empty() ? nullptr : cocos2d::CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  if (!p.texture) {
    lm::StandInLog("DragonBones: the image of atlas %s cannot be loaded (%s); placeholders are shown",
                   m_dataName.c_str(), file.empty() ? "none named" : file.c_str());
    return;
  }
  // Holds the texture for this node even if the cache drops it; ~Pictures gives the reference
  // back.
  p.texture->retain();
}

}  // namespace dragonBones
