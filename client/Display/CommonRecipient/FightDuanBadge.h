// The one rank-tier badge drawer of the ranked screens: the tier group's icon, its base (the
// animated base document when it exists, else the static picture), the tier name and the star
// row of the tier's star count; the star image of a state; and the comparison of two states.
#pragma once

#include <cstdint>
#include <string>

#include "Source/ResManager/SpriteCCB.h"

struct FightDuanInfo_Competitive;

namespace cocos2d {
class CCProgressTimer;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {
namespace fightduan {

// Tag of the animated base sprite inside "Img_Base".
constexpr int kAnimBaseTag = 1001077;

// How the badge's base is drawn.
struct BadgeBase {
  float fX = 0.f;
  float fY = 58.f;
  float fScale = 0.85f;
  // Run "<base>_start" once first (the listener then starts the loop), else loop at once.
  bool bStartFirst = false;
  // Sound name (under "Special/", ".ogg") played when the animated base is rebuilt; null none.
  const char* szStartSound = nullptr;
  // Told of the base's completions (with "Img_Base" and the tag); null none.
  cocos2d::CCObject* pListener = nullptr;
  CCSpriteCCB::SEL_CompletedData pfnListener = nullptr;
  // Never the animated base: the group's static base picture only.
  bool bStaticOnly = false;
  // Rebuild the animated base on every draw, even when "Img_Base" holds the same tier.
  bool bRebuildAlways = false;
  // Sound id played through the sound mix-in (no chair) when the animated base is rebuilt; 0 none.
  int nStartSoundId = 0;
  // An empty tier name hides "Lab_Shadow" instead of showing it empty.
  bool bHideEmptyName = false;
};

// 0 same tier and stars; +-1 same tier, more or fewer stars; +-2 same group (tier id / 10),
// higher or lower tier; +-3 another group, higher or lower.
int CompareFightDuan(const FightDuanInfo_Competitive& before, const FightDuanInfo_Competitive& after);

// Draws the badge "Img_FightDuan" (the widget itself) for the tier and stars. The animated base
// is rebuilt only when the tier differs from the one "Img_Base" holds in its user data (on every
// draw with bRebuildAlways); a static base takes an earlier animated one away. A null badge logs
// "<caller>" at level 2. False when nothing was drawn.
bool DrawBadge(cocos2d::ui::Widget* pBadge, int32_t tierId, int32_t star, const BadgeBase& base, const char* szCaller);

// The image of star `star` in the star panel of the tier's star count (the panel made
// visible); null for 0 stars, counts outside 3..5 (below 3 logged) or a null badge (logged).
cocos2d::ui::Widget* StarImage(cocos2d::ui::Widget* pBadge, int32_t tierId, int32_t star, const char* szCaller);

// The tier id "Img_Base" holds as its user data.
int32_t BaseTier(const cocos2d::ui::Widget* pBase);
void SetBaseTier(cocos2d::ui::Widget* pBase, int32_t tierId);

// Sends the effect-sound request for "Special/<name>.ogg".
void PlaySpecialSound(const char* szName);

// The effect sprite of "image/CCB/CCBEffect/<name>.ccbi", made again from
// "image/CCB/main_ccb/<name>.ccbi" when the first holds no content; null when neither loads.
CCSpriteCCB* CreateEffect(const std::string& name);

// The radial fight-point ring under the holder: its node of the tag, else one made from the
// picture (midpoint in the middle, at (0, 0)) and hung there. Null without holder or picture.
cocos2d::CCProgressTimer* PointRing(cocos2d::ui::Widget* pHolder, int nTag, const char* szPicture);

}  // namespace fightduan
}  // namespace NDisplay
