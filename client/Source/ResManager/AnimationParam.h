// What effect animations are told and what their ends carry: the seat of a card-type effect
// and the parameters of LM_EV_ANIM_COMPLETED (100003) and LM_EV_ANIM_AVATAR_COMPLETED (100004).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/base/CCGeometry.h"
#include "framework/Event/Param/LMEventParam.h"

// A position and a number for an effect; every info the table makes leaves both zero.
class LMAnimationInfo {
public:
  virtual ~LMAnimationInfo() = default;
  cocos2d::CCPoint m_pos;
  int m_nParam = 0;
};

// The seat of a card-type effect: 0 the player, 1 the right seat, 2 the left seat.
class LMAnimationCCBCardTypeInfo : public LMAnimationInfo {
public:
  explicit LMAnimationCCBCardTypeInfo(int8_t cViewChair = 0) : m_cViewChair(cViewChair) {}
  int8_t m_cViewChair;
};

class LMAnimationParam : public LMFramework::LMEventParam {
public:
  // A heap copy of the id, the name, the four numbers and the finished flag (not the info).
  LMFramework::LMEventParam* Clone() const override;

  int m_nAnimationID = 0;
  std::string m_strTypeName;
  int m_nParam1 = 0;
  int m_nParam2 = 0;
  int m_nParam3 = 0;
  int m_nParam4 = 0;
  bool m_bFinished = true;
  LMAnimationInfo* m_pInfo = nullptr;  // not owned
};

class LMAvatarAnimationParam : public LMFramework::LMEventParam {
public:
  LMFramework::LMEventParam* Clone() const override;

  int m_nViewChair = 255;  // 255: unset
  std::string m_strActionName;
};
