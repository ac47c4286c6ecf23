/*
 * Drives an avatar figure through a Spine skeleton node. The static create loads the figure and
 * sets the blend times between its actions; later calls play actions and show or hide parts by
 * setting slot alpha, since slots and not bones carry the pictures. The bottom card counter and
 * the table picture are made on first use and attached to slots of the figure, after which the
 * same objects are reused. Skeleton events pass through onSkeletonEvent to the one receiver that
 * was set last.
 */
#include "Source/Avatar/AnimSpine.h"

#include <algorithm>

#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarPresets.h"
#include "engine/core/actions/CCAction.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "platform/Spine/Skeleton.h"

using cocos2d::extension::CCSkeletonAnimation;

namespace {

const char kSpineFolder[] = "image/Animation/SpineAvatar/";
const char kTablePicture[] = "image/Animation/SpineAvatar/Table/zhuo.png";
const char kBottomCardsJson[] = "image/Animation/SpineAvatar/Paibei/Paibei_PC.json";
const char kBottomCardsAtlas[] = "image/Animation/SpineAvatar/Paibei/Paibei_PC.atlas";
// Upper limit in seconds for the blend between two actions.
constexpr float kMaxMix = 0.25f;
constexpr int kSpineBottomCardParts = 20;
constexpr int kSpineHandCards = 5;

// Each pair is read as from, then to, and the direction counts: "daiji" to "deyi" has an entry,
// the way back has none.
const char* const kMixes[][2] = {
    {"daiji", "xuanpai"},  {"xuanpai", "daiji"},  {"daiji", "deyi"},    {"deyi", "xuanpai"},
    {"daiji", "wuliao"},   {"wuliao", "daiji"},   {"daiji", "shengli"}, {"daiji", "shibai"},
    {"xuanpai", "chupai"}, {"chupai", "shengli"}, {"chupai", "wuliao"}, {"chupai", "xuanpai"},
};

CCSkeletonAnimation* createSkeleton(const std::string& json, const std::string& atlas) {
  const std::string jsonPath = avatarpresets::ExistingResource(json);
  const std::string atlasPath = avatarpresets::ExistingResource(atlas);
  // One missing file is enough to give up, before the skeleton loader is called.
  if (jsonPath.empty() || atlasPath.empty()) return nullptr;
  CCSkeletonAnimation* skeleton = CCSkeletonAnimation::createWithFile(jsonPath.c_str(), atlasPath.c_str(), 1.0f);
  // Runs for each skeleton made here, so the bottom card counter gets the same mixes as the
  // figure.
  if (skeleton) LMAnimSpine::setActionMixes(skeleton);
  return skeleton;
}

void setSlotAlpha(spine::Slot* slot, bool visible) {
  // The slot keeps its attachment and just turns transparent. A null slot, from a name that was
  // not found, is skipped without a log line.
  if (slot) slot->alpha = visible ? 1.0f : 0.0f;
}

void showSlot(CCSkeletonAnimation* skeleton, const std::string& name, bool visible) {
  if (skeleton) setSlotAlpha(skeleton->findSlot(name.c_str()), visible);
}

// Every slot whose bone carries the name.
void showSlotsOfBone(CCSkeletonAnimation* skeleton, const std::string& bone, bool visible) {
  if (!skeleton) return;
  spine::Skeleton* posed = skeleton->getSkeleton();
  // Slots refer to their bone by index, so the name is looked up once and compared as a number.
  // This also reaches slots whose own name differs from the bone's.
  const int index = posed->data().findBone(bone);
  if (index < 0) return;
  for (spine::Slot& slot : posed->slots())
    if (slot.bone == index) setSlotAlpha(&slot, visible);
}

}  // namespace

LMAnimSpine* LMAnimSpine::create(const std::string& fileName, int avatarId) {
  // The name is used twice: "F" gives "image/Animation/SpineAvatar/F/F_PC.json" and the atlas
  // beside it.
  const std::string base = kSpineFolder + fileName + "/" + fileName;
  CCSkeletonAnimation* skeleton = createSkeleton(base + "_PC.json", base + "_PC.atlas");
  if (!skeleton) return nullptr;
  LMAnimSpine* anim = new LMAnimSpine();
  anim->m_pSkeleton = skeleton;
  // Balanced by the release in the destructor.
  skeleton->retain();
  // Kept for placeForView, which places one avatar differently.
  anim->m_nAvatarID = avatarId;
  anim->autorelease();
  return anim;
}

CAvatarAnimBase* createSpineAnim(const stAvatarConfigItem* config, int avatarId) {
  return config ? LMAnimSpine::create(config->strFileName, avatarId) : nullptr;
}

void LMAnimSpine::setActionMixes(CCSkeletonAnimation* skeleton) {
  for (const auto& pair : kMixes) {
    // The blend lasts half the shorter action, at most 0.25 seconds. Actions of 0.4 and 1.0
    // seconds give 0.2; actions of 0.8 and 1.0 would give 0.4 and are cut to 0.25.
    const float shorter = std::min(skeleton->getAnimationDuration(pair[0]), skeleton->getAnimationDuration(pair[1]));
    skeleton->setMix(pair[0], pair[1], std::min(shorter / 2, kMaxMix));
  }
}

LMAnimSpine::~LMAnimSpine() {
  if (m_pSkeleton) m_pSkeleton->release();
}

cocos2d::CCNode* LMAnimSpine::getNode() { return m_pSkeleton; }

bool LMAnimSpine::playAction(const std::string& name, int count) {
  if (name.empty() || !m_pSkeleton) return false;
  // The count is reduced to a loop flag: 0 loops the action, any other value passes false.
  return m_pSkeleton->setAnimation(0, name.c_str(), count == 0) != nullptr;
}

void LMAnimSpine::continueLastAction() {
  // Starts "daiji" as a loop on track 0, whichever action ran there before.
  if (m_pSkeleton) m_pSkeleton->setAnimation(0, "daiji", true);
}

// The node moves itself with the scheduler.
void LMAnimSpine::advanceTime(float) {}

void LMAnimSpine::showShadow(bool zhuUI, bool shangcheng, bool daoying) {
  showSlot(m_pSkeleton, "daoying_zhuUI", zhuUI);
  showSlot(m_pSkeleton, "daoying_shangcheng", shangcheng);
  showSlot(m_pSkeleton, "daoying", daoying);
}

void LMAnimSpine::showCardCount(int count) {
  if (!m_pSkeleton) return;
  // Counts outside 0 to 5 show the full hand, so -1 and 9 both become 5. Zero hides all the cards.
  const int shown = count < 0 || count > kSpineHandCards ? kSpineHandCards : count;
  for (int i = 1; i <= kSpineHandCards; ++i) showSlot(m_pSkeleton, "Num_" + std::to_string(i), false);
  if (shown > 0) showSlot(m_pSkeleton, "Num_" + std::to_string(shown), true);
}

void LMAnimSpine::showBottomCards(int count, bool left) {
  if (!m_pSkeleton) return;
  // Made on the first call and kept. When loading fails the pointer stays null, so the next call
  // tries again.
  if (!m_pBottomCards) {
    m_pBottomCards = createSkeleton(kBottomCardsJson, kBottomCardsAtlas);
    if (!m_pBottomCards) return;
    // Its numbers read the right way round on a figure turned to face the other side.
    for (int i = 1; i <= kSpineBottomCardParts; ++i)
      m_pBottomCards->setSlotKeptReadable(("DP_Num" + std::to_string(i)).c_str());
    // The counter is now drawn with the figure's slot "Paibei_PC". This is done once, together
    // with its creation.
    m_pSkeleton->attachNodeToSlot(m_pBottomCards, "Paibei_PC", 1.0f);
  }
  // Every part is hidden first, the count's too: its other side would stay shown otherwise.
  for (int i = 1; i <= kSpineBottomCardParts; ++i) {
    const std::string n = std::to_string(i);
    // The number parts have no second underscore, unlike the side parts: "DP_Num7" but
    // "DP_left_7".
    showSlotsOfBone(m_pBottomCards, "DP_Num" + n, false);
    showSlotsOfBone(m_pBottomCards, "DP_right_" + n, false);
    showSlotsOfBone(m_pBottomCards, "DP_left_" + n, false);
  }
  // A count of zero or less ends with the whole counter hidden.
  if (count > 0) {
    const std::string n = std::to_string(count);
    showSlotsOfBone(m_pBottomCards, "DP_Num" + n, true);
    showSlotsOfBone(m_pBottomCards, (left ? "DP_left_" : "DP_right_") + n, true);
  }
}

void LMAnimSpine::showTable(int type) {
  if (!m_pSkeleton) return;
  // A figure without this slot gets no table picture; the rest of the method still runs for it.
  if (m_pSkeleton->findSlot("zhuo_PC") && !m_pTable) {
    m_pTable = cocos2d::ui::ImageView::create();
    m_pTable->loadTexture(kTablePicture);
    cocos2d::CCNode* parent = m_pSkeleton->getParent();
    // Cancels the parent's scale so that the table keeps its size: a parent at 0.5 gives the
    // picture a scale of 2. No parent, or a scale of 0, counts as 1. The value is taken once, at
    // creation, so a later change of the parent's scale is not followed.
    const float parentScale = parent && parent->getScaleY() != 0 ? parent->getScaleY() : 1.0f;
    m_pSkeleton->attachNodeToSlot(m_pTable, "zhuo_PC", 1.0f / parentScale);
  }
  if (m_pTable) {
    // The skeleton shows a slot's attached node as long as the slot is opaque.
    const bool visible = type == 1 || type == 2;
    showSlot(m_pSkeleton, "zhuo_PC", visible);
    m_pTable->setVisible(visible);
  }
  // Type 3 shows the normal arms, hides their copies and leaves the figure's scale and hand cards
  // alone.
  if (type == 3) {
    showArmCopies(false);
    return;
  }
  if (spine::Bone* avatar = m_pSkeleton->findBone("avatar")) {
    // The scale is assigned and not multiplied, so repeated calls do not make the figure grow.
    // This happens for all types except 3, also for those that show no table.
    avatar->scaleX = 1.08f;
    avatar->scaleY = 1.08f;
  }
  // The hand goes back to five cards, so a caller that wants another count has to set it after
  // this call.
  showCardCount(kSpineHandCards);
}

void LMAnimSpine::showArmCopies(bool on) {
  // Copies and arms get opposite values, so just one set is opaque at a time.
  for (const char* copy : {"shouB_copy", "shangbiB_copy", "qianbiB_copy"}) showSlotsOfBone(m_pSkeleton, copy, on);
  for (const char* arm : {"shouB", "shangbiB", "qianbiB"}) showSlotsOfBone(m_pSkeleton, arm, !on);
}

bool LMAnimSpine::hasBone(const std::string& name) {
  return m_pSkeleton && m_pSkeleton->findBone(name.c_str()) != nullptr;
}

cocos2d::CCPoint LMAnimSpine::getBoneWorldPosition(const std::string& name) {
  if (!m_pSkeleton) return cocos2d::CCPoint(0, 0);
  cocos2d::CCPoint world = m_pSkeleton->getPositionInWorld();
  // Without such a bone the result is the position of the skeleton node itself, not (0, 0).
  if (const spine::Bone* bone = m_pSkeleton->findBone(name.c_str())) {
    world.x += bone->worldX;
    world.y += bone->worldY;
  }
  return world;
}

float LMAnimSpine::getActionDuration(const std::string& name) {
  return m_pSkeleton ? m_pSkeleton->getAnimationDuration(name.c_str()) : 0.0f;
}

const avatarpresets::Table& LMAnimSpine::presetTable() const { return avatarpresets::kSpine; }

void LMAnimSpine::placeForView(int preset, cocos2d::ui::Widget* widget) {
  if (!m_pSkeleton) return;
  // The common placement comes first; the shift below is then taken from the bone's y.
  CAvatarAnimBase::placeForView(preset, widget);
  if (m_nAvatarID != kLowSeatedAvatar || preset < 7 || preset > 9) return;
  // For this avatar, preset 7 lowers the bone by 40, and presets 8 and 9 lower it by 80.
  if (spine::Bone* avatar = m_pSkeleton->findBone("avatar")) avatar->y -= preset == 7 ? 40.0f : 80.0f;
}

void LMAnimSpine::addEventListener(const std::string&, const std::string&, cocos2d::CCObject* target,
                                   cocos2d::SEL_CallFuncND callback) {
  if (!m_pSkeleton) return;
  // One receiver is kept, and a second call replaces the first. The target is not retained here,
  // so it has to outlive its use as receiver. The type and name arguments are not used as filters.
  m_pEventTarget = target;
  m_pEventCallback = callback;
  m_pSkeleton->setAnimationListener(this, animationStateEvent_selector(LMAnimSpine::onSkeletonEvent));
}

// Only the skeleton's own events (not starts and ends) reach the receiver.
void LMAnimSpine::onSkeletonEvent(CCSkeletonAnimation* node, int, spine::EventType type, spine::Event* event, int) {
  // The receiver gets the skeleton node as sender and the Spine event as data; both target and
  // callback must be set.
  if (type == spine::ANIMATION_EVENT && m_pEventTarget && m_pEventCallback)
    (m_pEventTarget->*m_pEventCallback)(node, event);
}

void LMAnimSpine::removeNodeFromBone(cocos2d::CCNode* node) {
  if (m_pSkeleton && node) m_pSkeleton->detachNode(node);
}

void LMAnimSpine::addNodeToBone(const std::string& boneName, cocos2d::CCNode* node) {
  if (m_pSkeleton && node) m_pSkeleton->attachNodeToBone(node, boneName.c_str(), 1.0f);
}
