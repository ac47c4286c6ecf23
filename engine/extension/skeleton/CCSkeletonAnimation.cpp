/*
 * Plays a skeleton's animations and draws the result through the current renderer. Setup builds
 * the skeleton, the mix table and the animation state from one shared set of data. A pose step
 * then applies the state to the skeleton, recomputes the bones' world transforms and moves the
 * attached nodes; it runs on every update, and at once when an animation is set or a node
 * attached. Drawing only reads the last pose, turning each visible slot into a quad and batching
 * neighbours from the same atlas page.
 */
#include "engine/extension/skeleton/CCSkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render/CCRenderer.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonJson.h"

namespace cocos2d {
namespace extension {

CCSkeletonAnimation* CCSkeletonAnimation::createWithFile(const char* skeletonDataFile, const char* atlasFile,
                                                         float scale) {
  if (!skeletonDataFile || !atlasFile) return nullptr;
  std::shared_ptr<spine::SkeletonData> data = spine::ReadSkeletonFiles(skeletonDataFile, atlasFile, scale);
  if (!data) return nullptr;
  CCSkeletonAnimation* node = new CCSkeletonAnimation();
  node->initWithData(std::move(data));
  node->autorelease();
  return node;
}

CCSkeletonAnimation::~CCSkeletonAnimation() {
  // Gives back the reference each attachment took, which is separate from the one the child list
  // holds.
  for (Attachment& a : m_attachments) a.node->release();
  for (CCTexture2D* page : m_pages)
    if (page) page->release();
}

bool CCSkeletonAnimation::initWithData(std::shared_ptr<spine::SkeletonData> data) {
  m_data = std::move(data);
  m_stateData = std::make_shared<spine::AnimationStateData>(m_data);
  const std::shared_ptr<const spine::SkeletonData> constData = m_data;
  const std::shared_ptr<const spine::AnimationStateData> constStateData = m_stateData;
  m_skeleton = std::make_unique<spine::Skeleton>(constData);
  // -1 stands for no picture, and draw skips such slots. The indices come from the setup
  // attachments and are not changed later.
  m_slotPictures.assign(m_data->slots.size(), -1);
  m_readableSlots.assign(m_data->slots.size(), false);
  for (size_t i = 0; i < m_data->slots.size(); ++i)
    if (!m_data->slots[i].attachment.empty())
      m_slotPictures[i] = m_data->findAttachment(static_cast<int>(i), m_data->slots[i].attachment);
  m_state = std::make_unique<spine::AnimationState>(constStateData);
  // Target and selector are read at each event, so the listener can be set, replaced or cleared
  // after this point without touching the state.
  m_state->setListener([this](int track, spine::EventType type, const spine::Event* event, int loopCount) {
    CCObject* target = m_listenerTarget;
    const SEL_AnimationStateEvent selector = m_listenerSelector;
    if (target && selector) (target->*selector)(this, track, type, const_cast<spine::Event*>(event), loopCount);
  });
  return true;
}

void CCSkeletonAnimation::onEnter() {
  CCNode::onEnter();
  // Scheduling follows enter and exit, so time stands still while the node is outside a running
  // scene.
  scheduleUpdate();
}

void CCSkeletonAnimation::onExit() {
  unscheduleUpdate();
  CCNode::onExit();
}

spine::TrackEntry* CCSkeletonAnimation::setAnimation(int trackIndex, const char* name, bool loop) {
  if (!name) return nullptr;
  spine::TrackEntry* entry = m_state->setAnimationByName(trackIndex, name, loop);
  // Posing now lets the next draw show the new animation even if no update comes in between.
  pose();
  return entry;
}

void CCSkeletonAnimation::clearTrack(int trackIndex) { m_state->clearTrack(trackIndex); }

bool CCSkeletonAnimation::setMix(const char* fromAnimation, const char* toAnimation, float duration) {
  return fromAnimation && toAnimation && m_stateData->setMix(fromAnimation, toAnimation, duration);
}

float CCSkeletonAnimation::getAnimationDuration(const char* name) const {
  const spine::Animation* a = name ? m_data->findAnimation(name) : nullptr;
  return a ? a->duration : 0.0f;
}

spine::Bone* CCSkeletonAnimation::findBone(const char* boneName) const {
  return boneName ? m_skeleton->findBone(boneName) : nullptr;
}

spine::Slot* CCSkeletonAnimation::findSlot(const char* slotName) const {
  return slotName ? m_skeleton->findSlot(slotName) : nullptr;
}

void CCSkeletonAnimation::setAnimationListener(CCObject* target, SEL_AnimationStateEvent selector) {
  // The target is not retained: whoever registers it must pass null here before it is destroyed.
  m_listenerTarget = target;
  m_listenerSelector = selector;
}

bool CCSkeletonAnimation::attachNodeToBone(CCNode* node, const char* boneName, float scale) {
  const int bone = node && boneName ? m_data->findBone(boneName) : -1;
  if (bone < 0) return false;
  detachNode(node);
  node->retain();
  // The entry must be in the list before pose runs, since pose is what gives the node its
  // position.
  m_attachments.push_back(Attachment{node, bone, -1});
  node->setScale(scale);
  addChild(node);
  pose();
  return true;
}

bool CCSkeletonAnimation::attachNodeToSlot(CCNode* node, const char* slotName, float scale) {
  const int slot = node && slotName ? m_data->findSlot(slotName) : -1;
  if (slot < 0) return false;
  detachNode(node);
  node->retain();
  // Keeps both indices: the bone gives the position, the slot decides whether the node is shown.
  m_attachments.push_back(Attachment{node, m_data->slots[slot].bone, slot});
  node->setScale(scale);
  addChild(node);
  pose();
  return true;
}

void CCSkeletonAnimation::detachNode(CCNode* node) {
  auto it =
      std::find_if(m_attachments.begin(), m_attachments.end(), [&](const Attachment& a) { return a.node == node; });
  if (it == m_attachments.end()) return;
  // Copied out because erase invalidates the iterator.
  CCNode* attached = it->node;
  m_attachments.erase(it);
  // The node may have been moved to another parent meanwhile; then only the attachment's reference
  // is dropped.
  if (attached->getParent() == this) removeChild(attached, true);
  attached->release();
}

bool CCSkeletonAnimation::setSlotKeptReadable(const char* slotName, bool readable) {
  const int slot = slotName ? m_data->findSlot(slotName) : -1;
  if (slot < 0) return false;
  m_readableSlots[slot] = readable;
  return true;
}

void CCSkeletonAnimation::update(float dt) {
  // Held through the step: a listener may let the last owner of this node go.
  retain();
  // The scale stretches the step: 0.02 s at timeScale 1.5 advances the animations by 0.03 s. At 0
  // they freeze, but the pose is still refreshed.
  m_state->update(dt * timeScale);
  pose();
  release();
}

// The order matters: apply writes the bones' local values, updateWorldTransform derives the world
// values from them, and the attachments read those.
void CCSkeletonAnimation::pose() {
  m_state->apply(*m_skeleton);
  m_skeleton->updateWorldTransform();
  for (const Attachment& a : m_attachments) {
    const spine::Bone& bone = m_skeleton->bones()[a.bone];
    // "World" here is the skeleton's own space, which is this node's space, so the values serve
    // directly as a child's position. Rotation and scale of the bone are not passed on.
    a.node->setPosition(bone.worldX, bone.worldY);
    // Overwrites any visibility set on the node from outside, at each pose.
    if (a.slot >= 0) a.node->setVisible(m_skeleton->slots()[a.slot].alpha > 0);
  }
}

namespace {

// A bone's world transform (x' = a x + b y + worldX, y' = c x + d y + worldY) in the
// engine's form.
CCAffineTransform BoneTransform(const spine::Bone& bone) {
  // The engine's form is x' = a x + c y + tx, y' = b x + d y + ty, so the bone's b and c change
  // places.
  return CCAffineTransformMake(bone.a, bone.c, bone.b, bone.d, bone.worldX, bone.worldY);
}

// Where an attachment's picture lies in its bone's space, the picture's corner at the origin.
CCAffineTransform PictureTransform(const spine::RegionAttachment& a) {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  const float r = a.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  const CCAffineTransform place =
      CCAffineTransformMake(cs * a.scaleX, sn * a.scaleX, -sn * a.scaleY, cs * a.scaleY, a.x, a.y);
  // Centres the picture first, then scales, rotates and moves it. An unrotated 40 by 20 picture at
  // (10, 5) with scale 1 has its corner at (-10, -5) and its middle at (10, 5).
  return CCAffineTransformConcat(CCAffineTransformMake(1, 0, 0, 1, -a.width / 2, -a.height / 2), place);
}

// A picture of that width turned over about its middle, before it is placed.
CCAffineTransform TurnedOver(float width) { return CCAffineTransformMake(-1, 0, 0, 1, width, 0); }

// A negative determinant means an odd number of flips: one flip gives -1, while two cancel out and
// give 1.
bool Mirrors(const CCAffineTransform& t) { return t.a * t.d - t.b * t.c < 0; }

}  // namespace

void CCSkeletonAnimation::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer) return;
  if (!m_pagesLoaded) {
    // Set before loading, so a page that fails is not tried again every frame.
    m_pagesLoaded = true;
    for (const spine::AtlasPage& page : m_data->atlasPages) {
      CCTexture2D* texture =
          page.file.empty() ? nullptr : CCTextureCache::sharedTextureCache()->addImage(page.file.c_str());
      if (texture) texture->retain();
      // Null is pushed too, to keep positions here equal to the data's page numbers.
      m_pages.push_back(texture);
    }
  }
  const CCAffineTransform toWorld = nodeToWorldTransform();
  std::vector<ccVertex>& vertices = m_vertices;
  vertices.clear();
  CCTexture2D* batch = nullptr;
  // Must run before batch changes, because it draws the collected quads with the texture batch
  // holds at that moment.
  auto flush = [&] {
    if (!vertices.empty()) renderer->drawTriangles(batch, kCCBlendFuncDefault, vertices.data(), vertices.size());
    vertices.clear();
  };
  const std::vector<spine::Slot>& slots = m_skeleton->slots();
  for (size_t i = 0; i < slots.size() && i < m_slotPictures.size(); ++i) {
    if (m_slotPictures[i] < 0 || slots[i].alpha <= 0) continue;
    const spine::RegionAttachment& picture = m_data->attachments[m_slotPictures[i]];
    // Applied from left to right: picture to bone, bone to node, node to screen.
    CCAffineTransform t = CCAffineTransformConcat(
        CCAffineTransformConcat(PictureTransform(picture), BoneTransform(m_skeleton->bones()[slots[i].bone])), toWorld);
    // The test uses the whole transform, so flips by bones or by the attachment count as well as
    // the node's. The turn comes first, in picture space: with width 40, x = 10 goes to 30 and the
    // covered rectangle stays the same.
    if (m_readableSlots[i] && Mirrors(t)) t = CCAffineTransformConcat(TurnedOver(picture.width), t);
    const CCSize size(picture.width, picture.height);
    CCTexture2D* texture =
        picture.page >= 0 && static_cast<size_t>(picture.page) < m_pages.size() ? m_pages[picture.page] : nullptr;
    if (!texture) {
      // Earlier quads go out first, so that the placeholder lies above them in slot order.
      flush();
      render::drawPlaceholder(renderer, t, size);
      continue;
    }
    // Only consecutive slots of one page share a call; gathering all slots by page would break the
    // slot order.
    if (texture != batch) flush();
    batch = texture;
    const spine::AtlasRegion& region = m_data->atlasPages[picture.page].regions[picture.region];
    const CCRect pixels(static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                        static_cast<float>(region.height));
    // Only the upper end needs a clamp, as slots at or below 0 were skipped above. An alpha of 0.5
    // gives 128.
    const GLubyte alpha = static_cast<GLubyte>(std::lround(std::min(1.0f, slots[i].alpha) * 255));
    render::appendQuad(&vertices, t, CCRect(0, 0, size.width, size.height),
                       render::textureRectToUV(texture, pixels, region.rotated), ccColor4B{255, 255, 255, alpha},
                       region.rotated);
  }
  flush();
}

}  // namespace extension
}  // namespace cocos2d
