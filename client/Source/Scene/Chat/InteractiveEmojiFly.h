// One throw of an interactive emoji at the table: a skeletal figure flies from the thrower's
// avatar to the target's along the configured path, plays its hit once with a sound on landing,
// and the target's avatar then plays the configured reaction. The object owns a container node
// under the table's body layout and advances its armatures itself, once a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"
#include "engine/core/base/CCGeometry.h"

namespace cocos2d {
class CCFiniteTimeAction;
class CCNode;
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace dragonBones {
class Armature;
}

// One emoji's record of the interactive-emoji table (little-endian, packed; texts are offsets
// into the table's text area, read here as texts).
struct TInteractiveEmojCfg {
  static constexpr int kRecordSize = 78;

  int32_t iID = 0;
  int32_t iLineType = 0;
  int32_t iFlyTime = 0;
  int32_t iHitTime = 0;
  int32_t iAvatarEvent = 0;
  int32_t iStartOffsetX = 0;
  int32_t iStartOffsetY = 0;
  int32_t iRightEndOffsetX = 0;
  int32_t iRightEndOffsetY = 0;
  int32_t iEndOffsetX = 0;
  int32_t iEndOffsetY = 0;
  int32_t iRotate = 0;
  int32_t iFlyScale = 0;
  int32_t iHitScale = 0;
  int8_t cFlyFlip = 0;
  int8_t cHitFlip = 0;
  std::string szName;
  std::string szFlyAnim;
  std::string szHitAnim;
  int32_t iSoundDelay = 0;

  // The record of that emoji id; false when the table has none.
  static bool find(int id, TInteractiveEmojCfg& out);
  // A name that may stand in a resource path: letters, digits, '_' and '-' only.
  static bool isSafeName(const std::string& name);
};

class CInteractiveEmojiFly : public cocos2d::CCObject {
public:
  static constexpr const char* kFolder = "image/Animation/EmojAnimation/";
  static constexpr const char* kGrab = "zhuaji";
  static constexpr const char* kStand = "stand";
  static constexpr int kStandTag = 2;
  static constexpr int kLineStraight = 0;
  static constexpr int kLineBezier = 1;
  static constexpr int kLineTurning = 3;

  explicit CInteractiveEmojiFly(cocos2d::ui::Layout* pParent);
  ~CInteractiveEmojiFly() override;

  void startFly(int8_t cFrom, int8_t cTo, int nEmojiID);
  cocos2d::CCFiniteTimeAction* createFlyAction(const TInteractiveEmojCfg& cfg, const cocos2d::CCPoint& start,
                                               const cocos2d::CCPoint& end);
  void onFlyArrived(cocos2d::CCNode* pNode, void* pData);
  void onHitFinished(cocos2d::CCNode* pNode, void* pData);
  void updateArmatures(float dt);
  void playEmojiSound(float dt);
  static float getFlipRotationY(int nFlipMode, int nTargetChair);
  void stop();

  cocos2d::CCNode* getContainer() const { return m_pContainer; }
  const std::vector<dragonBones::Armature*>& getArmatures() const { return m_armatures; }

private:
  cocos2d::CCNode* m_pContainer = nullptr;   // a node of the parent while the throw lasts
  cocos2d::ui::Layout* m_pParent = nullptr;  // not retained
  std::vector<dragonBones::Armature*> m_armatures;
  int m_nSoundEmojiID = 0;
};
