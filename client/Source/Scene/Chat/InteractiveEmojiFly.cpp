// One interactive emoji's throw: its record, the flight, the hit, the sound and the end.
#include "Source/Scene/Chat/InteractiveEmojiFly.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarPresets.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

// The raw bytes of one record, as the record table hands them out.
struct InteractiveEmojRecordBytes {
  // The record is kept as plain bytes because its fields are packed: the integers from offset 62
  // on are not aligned to four bytes, so an ordinary struct would get padding and read the wrong
  // places.
  char bytes[TInteractiveEmojCfg::kRecordSize];
};

// Copies four bytes out instead of casting the pointer, since offsets such as 62, 66 and 74 are
// not multiples of four. The bytes are taken in the machine's own order, so the little-endian
// table needs a little-endian machine.
int32_t EmojRecordInt(const char* record, int offset) {
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// The record holds only a four-byte index at this offset; the config manager turns it into a text
// pointer. The text is copied, and a null pointer becomes an empty string, so callers need no null
// check.
std::string EmojRecordText(const char* record, int offset) {
  const char* text =
      LMConfigMgr::GetInstance()->GetRecordByIndex(RES_TABLE_INTERACTIVE_EMOJ, EmojRecordInt(record, offset));
  return text ? std::string(text) : std::string();
}

cocos2d::CCScheduler* EmojScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Whether the desk avatar's figure has the bone; false without a figure.
bool EmojAvatarHasBone(LMAvatarAtDesk* avatar, const char* bone) {
  CAvatarAnimBase* anim = avatar ? avatar->getAvatarAnim() : nullptr;
  return anim && anim->hasBone(bone);
}

// The animation's own play count.
constexpr float kEmojOwnLoop = NAN;

}  // namespace

// ---- the record ------------------------------------------------------------------------------

bool TInteractiveEmojCfg::find(int id, TInteractiveEmojCfg& out) {
  // The output is written only once the record is known to exist. On false it stays as the caller
  // passed it, which for a fresh object means zeros and empty texts.
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!configs || !configs->HasRecord(RES_TABLE_INTERACTIVE_EMOJ, id, 4)) return false;
  const char* record = configs->GetRecord<InteractiveEmojRecordBytes>(RES_TABLE_INTERACTIVE_EMOJ, id, 4)->bytes;
  // Reading starts at offset 4 and skips the first four bytes. Fourteen integers fill offsets 4 to
  // 59, two single bytes follow at 60 and 61, then three text indexes, and the last integer ends
  // at 78, the record size. A changed field moves every offset after it.
  out.iID = EmojRecordInt(record, 4);
  out.iLineType = EmojRecordInt(record, 8);
  out.iFlyTime = EmojRecordInt(record, 12);
  out.iHitTime = EmojRecordInt(record, 16);
  out.iAvatarEvent = EmojRecordInt(record, 20);
  out.iStartOffsetX = EmojRecordInt(record, 24);
  out.iStartOffsetY = EmojRecordInt(record, 28);
  out.iRightEndOffsetX = EmojRecordInt(record, 32);
  out.iRightEndOffsetY = EmojRecordInt(record, 36);
  out.iEndOffsetX = EmojRecordInt(record, 40);
  out.iEndOffsetY = EmojRecordInt(record, 44);
  out.iRotate = EmojRecordInt(record, 48);
  out.iFlyScale = EmojRecordInt(record, 52);
  out.iHitScale = EmojRecordInt(record, 56);
  // The signed cast fixes the sign of these one-byte fields, because plain char may be unsigned on
  // some platforms.
  out.cFlyFlip = static_cast<int8_t>(record[60]);
  out.cHitFlip = static_cast<int8_t>(record[61]);
  out.szName = EmojRecordText(record, 62);
  out.szFlyAnim = EmojRecordText(record, 66);
  out.szHitAnim = EmojRecordText(record, 70);
  out.iSoundDelay = EmojRecordInt(record, 74);
  return true;
}

bool TInteractiveEmojCfg::isSafeName(const std::string& name) {
  // The empty name needs its own test, since all_of is true for an empty range. With neither dot
  // nor slash allowed below, an accepted name stays one folder name and cannot climb out of
  // kFolder.
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// ---- the throw -------------------------------------------------------------------------------

CInteractiveEmojiFly::CInteractiveEmojiFly(cocos2d::ui::Layout* pParent) : m_pParent(pParent) {}

CInteractiveEmojiFly::~CInteractiveEmojiFly() { stop(); }

// Gives the turn about the Y axis, where 180 degrees mirrors the figure. It is asked once with the
// flight's mode and again with the hit's mode, so the two phases may face different ways. Mode 1
// with target chair 2 gives 180; with chair 1 it gives 0.
float CInteractiveEmojiFly::getFlipRotationY(int nFlipMode, int nTargetChair) {
  switch (nFlipMode) {
    case 1: return nTargetChair == 2 ? 180.f : 0.f;
    case 2: return nTargetChair == 1 ? 180.f : 0.f;
    case 3: return 180.f;
    default: return 0.f;
  }
}

// Checks everything that can fail before a figure is added or a callback scheduled, so an early
// return leaves at most an empty container behind, which stop() removes. After that the throw runs
// by itself: the flight action calls onFlyArrived, and that in turn leads to onHitFinished.
void CInteractiveEmojiFly::startFly(int8_t cFrom, int8_t cTo, int nEmojiID) {
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  LMAvatarAtDesk* thrower = desk->getAvatarDeskItem(cFrom);
  LMAvatarAtDesk* target = desk->getAvatarDeskItem(cTo);
  // Both avatars are needed, because the start and the end of the path are read from their bones.
  if (!thrower || !target) return;
  if (!m_pContainer && m_pParent) {
    m_pContainer = cocos2d::CCNode::create();
    // This reference belongs to the throw and keeps the pointer valid whatever the parent does
    // with its child. stop() gives it back.
    m_pContainer->retain();
    m_pParent->addNode(m_pContainer);
  }
  // A table without its body layout has nowhere to show the throw.
  if (!m_pContainer) return;
  TInteractiveEmojCfg cfg;
  if (!TInteractiveEmojCfg::find(nEmojiID, cfg)) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "didn't find interative emoj config, EmojID:%d", nEmojiID);
    return;
  }
  NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance();
  // The scale is a divisor further down, so a missing manager or a scale of zero or less falls
  // back to 1.
  const float scale = resize && resize->getScale() > 0.f ? resize->getScale() : 1.f;
  if (cfg.iID != nEmojiID) return;
  // The name comes from downloaded configuration and makes a file path: plain names only.
  if (!TInteractiveEmojCfg::isSafeName(cfg.szName)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "interative emoj name refused, EmojID:%d", nEmojiID);
    return;
  }
  // An empty path from either lookup ends the throw below, before a figure is built from it.
  const std::string skeleton = avatarpresets::ExistingResource(std::string(kFolder) + cfg.szName + "/skeleton.xml");
  const std::string texture = avatarpresets::ExistingResource(std::string(kFolder) + cfg.szName + "/texture.xml");

  // The preferred bone is tested first, because not every figure has it; "lian" is the fallback
  // for the start and, below, for the end.
  cocos2d::CCPoint start = thrower->getBoneDisplayPosByName(EmojAvatarHasBone(thrower, "yao") ? "yao" : "lian");
  cocos2d::CCPoint end;
  if (EmojAvatarHasBone(target, "yan")) {
    end = target->getBoneDisplayPosByName("yan");
  } else if (EmojAvatarHasBone(target, "bi")) {
    end = target->getBoneDisplayPosByName("bi");
  } else {
    end = target->getBoneDisplayPosByName("lian");
    // Only this last fallback is raised by 20; the two preferred bones are taken as they are.
    end.y += 20.f;
  }

  if (skeleton.empty() || texture.empty()) return;
  dragonBones::CCDragonBones* flying =
      dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(), cfg.szName.c_str(), cfg.szName.c_str(), "");
  if (!flying) return;

  // The configured offsets are added before the division by the scale, so they count in the same
  // units as the bone positions. With scale 2, a bone at x 300 and an offset of 20 the start is
  // 160; adding the offset after the division would give 170.
  start.x += static_cast<float>(cfg.iStartOffsetX);
  start.y += static_cast<float>(cfg.iStartOffsetY);
  // The target in chair 1 has its own pair of end offsets; every other chair shares the second
  // pair.
  if (cTo == 1) {
    end.x += static_cast<float>(cfg.iRightEndOffsetX);
    end.y += static_cast<float>(cfg.iRightEndOffsetY);
  } else {
    end.x += static_cast<float>(cfg.iEndOffsetX);
    end.y += static_cast<float>(cfg.iEndOffsetY);
  }
  start = start / scale;
  end = end / scale;

  m_pContainer->addChild(flying);
  flying->getAnimation()->gotoAndPlay(cfg.szFlyAnim, -1, -1, kEmojOwnLoop);
  flying->setPosition(start);
  // The target's chair travels on the node itself, so that onFlyArrived can choose the mirroring
  // and onHitFinished can find the avatar without a further member.
  flying->setUserDataInt(static_cast<unsigned int>(static_cast<uint8_t>(cTo)));
  avatarpresets::SetRotationY(flying, getFlipRotationY(cfg.cFlyFlip, cTo));
  if (cocos2d::CCFiniteTimeAction* action = createFlyAction(cfg, start, end)) flying->runAction(action);
  // The list only borrows the armature, which lives with its node. Interval 0 makes
  // updateArmatures run every frame; without it the flying figure would move along its path but
  // its animation would stand still.
  m_armatures.push_back(flying->getArmature());
  EmojScheduler()->scheduleSelector(schedule_selector(CInteractiveEmojiFly::updateArmatures), this, 0.f, false);

  // This one emoji gets a second figure, built from the same files, which waits at the end point
  // while the first is in flight. Its tag is how onFlyArrived finds and removes it on landing.
  if (cfg.szName == kGrab) {
    dragonBones::CCDragonBones* stand = dragonBones::CCDragonBones::create(skeleton.c_str(), texture.c_str(),
                                                                           cfg.szName.c_str(), cfg.szName.c_str(), "");
    if (stand) {
      stand->setPosition(end);
      m_pContainer->addChild(stand);
      stand->getAnimation()->gotoAndPlay(kStand, -1, -1, kEmojOwnLoop);
      stand->setTag(kStandTag);
      // The waiting figure takes the hit's flip and not the flight's, so it already faces the way
      // the hit will.
      avatarpresets::SetRotationY(stand, getFlipRotationY(cfg.cHitFlip, cTo));
    }
  }
}

cocos2d::CCFiniteTimeAction* CInteractiveEmojiFly::createFlyAction(const TInteractiveEmojCfg& cfg,
                                                                   const cocos2d::CCPoint& start,
                                                                   const cocos2d::CCPoint& end) {
  // Times in the record are milliseconds and actions take seconds: 800 becomes 0.8.
  const float d = static_cast<float>(cfg.iFlyTime) / 1000.f;
  cocos2d::CCFiniteTimeAction* flight = nullptr;
  switch (cfg.iLineType) {
    case kLineStraight: flight = cocos2d::CCMoveTo::create(d, end); break;
    case kLineBezier: {
      // The control points follow from the distance, so the curve keeps its shape at any length.
      // From (0, 0) to (600, 300) they are (100, 198) and (396, 300): the figure gains most of its
      // height early and comes in level with the target.
      const cocos2d::CCPoint delta = end - start;
      cocos2d::ccBezierConfig bezier;
      bezier.controlPoint_1 = cocos2d::CCPoint(start.x + delta.x / 6.f, start.y + delta.y * 0.66f);
      bezier.controlPoint_2 = cocos2d::CCPoint(start.x + delta.x * 0.66f, end.y);
      bezier.endPosition = end;
      flight = cocos2d::CCBezierTo::create(d, bezier);
      break;
    }
    case kLineTurning: {
      flight = cocos2d::CCMoveTo::create(d, end);
      // Turning and scaling run beside the move for the same time, so they end exactly on landing.
      // Each is added only for a positive value. The scale is in tenths: 15 means growing to 1.5.
      if (cfg.iRotate > 0)
        flight = cocos2d::CCSpawn::createWithTwoActions(
            flight, cocos2d::CCRotateBy::create(d, static_cast<float>(cfg.iRotate)));
      if (cfg.iFlyScale > 0)
        flight = cocos2d::CCSpawn::createWithTwoActions(
            flight, cocos2d::CCScaleTo::create(d, static_cast<float>(cfg.iFlyScale) / 10.f));
      break;
    }
    default: LM_LOG(NOVA::LOG_DEBUG, "GAME", "didn't support line type, type:%d", cfg.iLineType); return nullptr;
  }
  // The callback carries the emoji id inside the pointer value and not the address of cfg, because
  // that record is a local of startFly and is gone long before the figure lands.
  cocos2d::CCFiniteTimeAction* arrived =
      cocos2d::CCCallFuncND::create(this, callfuncND_selector(CInteractiveEmojiFly::onFlyArrived),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(cfg.iID)));
  return cocos2d::CCSequence::createWithTwoActions(flight, arrived);
}

// The same node goes on from flight to hit: its animation, scale and flip are replaced, then a
// delay leads to onHitFinished. The record is read again by id, since only the id came along.
void CInteractiveEmojiFly::onFlyArrived(cocos2d::CCNode* pNode, void* pData) {
  auto* node = dynamic_cast<dragonBones::CCDragonBones*>(pNode);
  if (!node) return;
  const int id = static_cast<int>(reinterpret_cast<intptr_t>(pData));
  TInteractiveEmojCfg cfg;
  TInteractiveEmojCfg::find(id, cfg);
  node->getAnimation()->gotoAndPlay(cfg.szHitAnim, -1, -1, 1.f);
  // The hit scale is also in tenths, so 12 gives 1.2. Zero or less gives 1, so a scale reached in
  // flight does not carry over into the hit.
  avatarpresets::SetScaleKeepingMirror(node, cfg.iHitScale > 0 ? static_cast<float>(cfg.iHitScale) / 10.f : 1.f);
  avatarpresets::SetRotationY(node, getFlipRotationY(cfg.cHitFlip, static_cast<int>(node->getUserDataInt())));
  // The configured hit time ends the throw, not the end of the animation, so a hit animation
  // longer than iHitTime is cut off.
  node->runAction(cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCDelayTime::create(static_cast<float>(cfg.iHitTime) / 1000.f),
      cocos2d::CCCallFuncND::create(this, callfuncND_selector(CInteractiveEmojiFly::onHitFinished),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(cfg.iID)))));
  if (cfg.szName == kGrab && m_pContainer) {
    if (cocos2d::CCNode* stand = m_pContainer->getChildByTag(kStandTag)) stand->removeFromParent();
  }
  // A scheduled callback receives nothing but the elapsed time, so the id is left in a member for
  // playEmojiSound.
  m_nSoundEmojiID = id;
  // Repeat count 0 makes the sound play once, after the delay. stop() cancels it if it is still
  // waiting: with a hit time of 1000 and a sound delay of 1200 nothing is heard.
  EmojScheduler()->scheduleSelector(schedule_selector(CInteractiveEmojiFly::playEmojiSound), this, 0.f, 0,
                                    static_cast<float>(cfg.iSoundDelay) / 1000.f, false);
}

void CInteractiveEmojiFly::playEmojiSound(float) {
  TInteractiveEmojCfg cfg;
  TInteractiveEmojCfg::find(m_nSoundEmojiID, cfg);
  char path[256];
  // The buffer is bounded and snprintf cuts a longer path short. The name has already passed
  // isSafeName in startFly, or the figure would never have flown.
  std::snprintf(path, sizeof path, "Special/emoj_%s.ogg", cfg.szName.c_str());
  LMMusicParam param;
  param.m_enmOperation = LM_EFFECT_PLAY;
  param.m_strResPath = path;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
}

void CInteractiveEmojiFly::onHitFinished(cocos2d::CCNode* pNode, void* pData) {
  auto* node = dynamic_cast<dragonBones::CCDragonBones*>(pNode);
  if (!node) return;
  const int id = static_cast<int>(reinterpret_cast<intptr_t>(pData));
  auto it = std::find(m_armatures.begin(), m_armatures.end(), node->getArmature());
  if (it != m_armatures.end()) m_armatures.erase(it);
  // All that is needed from the node is read before stop() below, which removes the node from the
  // container.
  const int chair = static_cast<int>(node->getUserDataInt());
  TInteractiveEmojCfg cfg;
  TInteractiveEmojCfg::find(id, cfg);
  // The avatar is looked up anew by chair, because the player may have left the table during the
  // flight; then there is no reaction to play, but the throw still ends.
  if (LMAvatarAtDesk* avatar = LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(chair))
    avatar->avatarPlayEvent(cfg.iAvatarEvent, false);
  stop();
}

// Takes itself off the scheduler once no armature is left, so an idle throw costs nothing per
// frame. startFly schedules it again.
void CInteractiveEmojiFly::updateArmatures(float dt) {
  if (m_armatures.empty()) {
    EmojScheduler()->unscheduleSelector(schedule_selector(CInteractiveEmojiFly::updateArmatures), this);
    return;
  }
  for (dragonBones::Armature* armature : m_armatures) armature->advanceTime(dt);
}

// Ends the throw at any stage and may be called repeatedly: the container pointer is cleared, so a
// second call finds nothing to remove. onHitFinished, the destructor and the owning recipient all
// end a throw through here.
void CInteractiveEmojiFly::stop() {
  if (m_pContainer) {
    // The nodes' actions go with them: none may call on after the throw ended.
    m_pContainer->removeAllChildrenWithCleanup(true);
    // The container was hung in with the widget's addNode, so it leaves through the matching
    // removeNode. The other branch also covers a container that no longer has a parent.
    if (auto* parent = dynamic_cast<cocos2d::ui::Widget*>(m_pContainer->getParent()))
      parent->removeNode(m_pContainer);
    else
      m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer->release();
    m_pContainer = nullptr;
  }
  // Drops the frame callback and a waiting sound together. The borrowed armature pointers go in
  // the same call as their nodes, so no later frame can advance a dead one.
  EmojScheduler()->unscheduleAllForTarget(this);
  m_armatures.clear();
}
