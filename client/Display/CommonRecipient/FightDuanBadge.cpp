// The rank-tier badge: icon, base, name and stars of one tier state, drawn the same way on
// every ranked screen.
#include "Display/CommonRecipient/FightDuanBadge.h"

#include <cstdint>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/SoundRecipient.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace fightduan {
namespace {

constexpr const char* kClearBase = "image/UI/Fight/touminggaudian.png";
// Totals from 3 to 5 have a panel with one image per star; larger totals share Pnl_StarMore, which
// shows a number instead.
constexpr int kFirstStarPanel = 3;
constexpr int kLastStarPanel = 5;

const LMCompetitiveData* BadgeRanked() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getCompetitiveData() : nullptr;
}

// Without ranked data the result is a default entry, so callers need no null check of their own.
FightDuanEntry BadgeEntry(int32_t tierId, int32_t star) {
  const LMCompetitiveData* ranked = BadgeRanked();
  return ranked ? ranked->findFighterDuanEntry(tierId, star) : FightDuanEntry();
}

void SetBadgeLabel(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

// A group without a picture shows none: an empty path loads nothing, and the picture of the tier
// drawn before would stand for this one.
void LoadBadgeImage(cocos2d::ui::Widget* pImage, const std::string& path) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pImage))
    image->loadTexture(path.empty() ? kClearBase : path.c_str());
}

// A total of 4 gives "Pnl_Star4", and star 2 inside it is "Img_StartSpark02". These must match the
// widget names in the layout.
std::string StarPanelName(int total) { return "Pnl_Star" + std::to_string(total); }
std::string StarImageName(int star) { return "Img_StartSpark0" + std::to_string(star); }

// The base: the animated document when it exists (rebuilt only on a tier change), else the
// group's picture.
void DrawBadgeBase(cocos2d::ui::Widget* pBadge, int32_t tierId, const BadgeBase& style) {
  const LMCompetitiveData* ranked = BadgeRanked();
  cocos2d::ui::Widget* base = FindNamedWidget(pBadge, "Img_Base");
  const std::string animated = ranked ? ranked->getDuanGroupAnimBase(tierId) : std::string();
  // The animated base needs three things: the style allows it, the tier group names a document,
  // and that document exists on disk. Otherwise the still picture is drawn.
  const bool hasAnimated =
      !style.bStaticOnly && !animated.empty() && cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(animated);
  if (!hasAnimated) {
    // An animated base of an earlier tier would stand over the picture: it goes.
    if (base) {
      while (base->getNodeByTag(kAnimBaseTag)) base->removeNodeByTag(kAnimBaseTag);
      // Tier 0 marks the base as holding no animation. Were the old id left, a return to that tier
      // would pass for unchanged and its animation would not be rebuilt.
      SetBaseTier(base, 0);
    }
    LoadBadgeImage(base, ranked ? ranked->getDuanGroupBase(tierId) : std::string());
    return;
  }
  // Redrawing the same tier leaves the running animation alone instead of restarting it, unless
  // the style asks for a rebuild each time.
  if (!base || (BaseTier(base) == tierId && !style.bRebuildAlways)) return;
  // The still picture of an earlier tier is swapped out here, since it would otherwise stay on the
  // widget along with the animation.
  LoadBadgeImage(base, kClearBase);
  while (base->getNodeByTag(kAnimBaseTag)) base->removeNodeByTag(kAnimBaseTag);
  SetBaseTier(base, tierId);
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(animated.c_str());
  if (!sprite) return;
  base->addNode(sprite, 0, kAnimBaseTag);
  sprite->setPosition(cocos2d::CCPoint(style.fX, style.fY));
  sprite->setScale(style.fScale);
  // The listener is attached before the timeline starts, so the completion of even a very short
  // one is reported.
  if (style.pListener && style.pfnListener) sprite->setCompletedListenerData(style.pListener, style.pfnListener);
  const std::string timeline = LMUIUtils::getCcbiBaseName(animated);
  // Timelines are named after the document: for a base name X this plays "X_start" when the style
  // wants the opening first, else "X".
  if (style.bStartFirst)
    sprite->runAnimation((timeline + "_start").c_str(), false, false, true);
  else
    sprite->runAnimation(timeline.c_str(), false, true, true);
  if (style.szStartSound) PlaySpecialSound(style.szStartSound);
  if (style.nStartSoundId != 0) CSoundRecipient::playSound(style.nStartSoundId, -1);
}

}  // namespace

// The sign gives the direction and the size gives the level of the change: 1 for stars within a
// tier, 2 for a tier within the same group of ten, 3 for another group. Tier 23 to 24 gives 2, 29
// to 31 gives 3 (group 2 against 3), and 2 stars down to 1 in one tier gives -1. Stars are ignored
// once the tiers differ.
int CompareFightDuan(const FightDuanInfo_Competitive& before, const FightDuanInfo_Competitive& after) {
  if (before.iFightDuanID == after.iFightDuanID) {
    if (after.iFightStar > before.iFightStar) return 1;
    return after.iFightStar < before.iFightStar ? -1 : 0;
  }
  if (before.iFightDuanID / 10 == after.iFightDuanID / 10) return after.iFightDuanID > before.iFightDuanID ? 2 : -2;
  return after.iFightDuanID / 10 > before.iFightDuanID / 10 ? 3 : -3;
}

// The tier id itself is stored in the user data pointer, so that value must never be dereferenced
// or freed, and the base widget cannot use its user data for anything else. An unset pointer reads
// as 0, the mark for no animated base.
int32_t BaseTier(const cocos2d::ui::Widget* pBase) {
  return pBase ? static_cast<int32_t>(reinterpret_cast<intptr_t>(pBase->getUserData())) : 0;
}

void SetBaseTier(cocos2d::ui::Widget* pBase, int32_t tierId) {
  if (pBase) pBase->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tierId)));
}

// Draws every part from the tier and star given, so one badge can be redrawn for state after
// state. It returns false only for a null badge; szCaller serves only to label the log lines.
bool DrawBadge(cocos2d::ui::Widget* pBadge, int32_t tierId, int32_t star, const BadgeBase& base, const char* szCaller) {
  if (!pBadge) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", szCaller);
    return false;
  }
  const LMCompetitiveData* ranked = BadgeRanked();
  const FightDuanEntry entry = BadgeEntry(tierId, star);
  LoadBadgeImage(FindNamedWidget(pBadge, "Img_Icon"), ranked ? ranked->getDuanGroupIcon(tierId) : std::string());
  DrawBadgeBase(pBadge, tierId, base);
  // The name is looked up with the ids of the entry found, while the icon and base use the tier id
  // passed in.
  const std::string name = ranked ? ranked->getFighterDuanName(entry.iFightDuanID, entry.iFightStar) : std::string();
  SetBadgeLabel(pBadge, "Lab_Shadow", name);
  SetBadgeLabel(pBadge, "CLab_DuanName", name);
  ShowWidget(FindNamedWidget(pBadge, "Lab_Shadow_Copy0"), false, "Lab_Shadow_Copy0");
  ShowWidget(FindNamedWidget(pBadge, "Lab_Shadow"), !(base.bHideEmptyName && name.empty()), "Lab_Shadow");

  cocos2d::ui::Widget* stars = FindNamedWidget(pBadge, "Pnl_Star");
  // All star panels are hidden first, because the previous state may have used a different total
  // and its panel would stay visible beside the new one.
  for (int total = kFirstStarPanel; total <= kLastStarPanel; ++total) {
    const std::string panel = StarPanelName(total);
    ShowWidget(FindNamedWidget(stars, panel.c_str()), false, panel.c_str());
  }
  ShowWidget(FindNamedWidget(stars, "Pnl_StarMore"), false, "Pnl_StarMore");
  const int total = entry.iExtra1;
  if (total >= kFirstStarPanel && total <= kLastStarPanel) {
    const std::string panelName = StarPanelName(total);
    cocos2d::ui::Widget* panel = FindNamedWidget(stars, panelName.c_str());
    ShowWidget(panel, true, panelName.c_str());
    // With a total of 4 and 2 stars won, Pnl_Star4 shows images 1 and 2 and hides 3 and 4. Hiding
    // matters when a star is lost on a badge already drawn.
    for (int k = 1; k <= total; ++k) {
      const std::string image = StarImageName(k);
      ShowWidget(FindNamedWidget(panel, image.c_str()), k <= star, image.c_str());
    }
  } else if (total > kLastStarPanel) {
    // With a total of 10 and 7 stars won, the label reads "7"; the total itself is not shown.
    ShowWidget(FindNamedWidget(stars, "Pnl_StarMore"), true, "Pnl_StarMore");
    SetBadgeLabel(FindNamedWidget(stars, "Pnl_StarMore"), "Lab_StarNum", std::to_string(star));
  } else {
    // A total below 3 has no panel, so the stars stay hidden and the case is only logged.
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s iFightTotalStar = %d, iFightStar = %d", szCaller, total, star);
  }
  return true;
}

// Finds the image of a single star so that a caller can work on it. The result is null for totals
// above 5, which have no image per star, and for totals below 3, which are also logged, so callers
// must check it.
cocos2d::ui::Widget* StarImage(cocos2d::ui::Widget* pBadge, int32_t tierId, int32_t star, const char* szCaller) {
  if (!pBadge) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", szCaller);
    return nullptr;
  }
  const int total = BadgeEntry(tierId, star).iExtra1;
  if (total < kFirstStarPanel) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s iFightTotalStar = %d, iFightStar = %d", szCaller, total, star);
    return nullptr;
  }
  if (total > kLastStarPanel) return nullptr;
  cocos2d::ui::Widget* panel = FindNamedWidget(FindNamedWidget(pBadge, "Pnl_Star"), StarPanelName(total).c_str());
  if (!panel) return nullptr;
  // The lookup has a side effect: it shows the panel, since a star inside a hidden panel could not
  // be seen. The star's own visibility is left as it was.
  panel->setVisible(true);
  return FindNamedWidget(panel, StarImageName(star).c_str());
}

// The name is given without folder or extension: "abc" plays "Special/abc.ogg", and null plays
// nothing.
void PlaySpecialSound(const char* szName) {
  if (szName) PlayEffectSound(std::string("Special/") + szName + ".ogg");
}

// Looks in CCBEffect first, then in main_ccb. A sprite without a node counts as a failed load in
// the first folder, but the second result is returned unchecked and may be null.
CCSpriteCCB* CreateEffect(const std::string& name) {
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(("image/CCB/CCBEffect/" + name + ".ccbi").c_str());
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi(("image/CCB/main_ccb/" + name + ".ccbi").c_str());
  return sprite;
}

// Creates the ring on first use and finds it again by tag afterwards, so the picture counts only
// on the call that creates it. The holder owns the ring once it is added; null means no holder or
// no loadable picture.
cocos2d::CCProgressTimer* PointRing(cocos2d::ui::Widget* pHolder, int nTag, const char* szPicture) {
  if (!pHolder) return nullptr;
  if (auto* ring = dynamic_cast<cocos2d::CCProgressTimer*>(pHolder->getNodeByTag(nTag))) return ring;
  cocos2d::CCSprite* sprite = szPicture ? cocos2d::CCSprite::create(szPicture) : nullptr;
  cocos2d::CCProgressTimer* ring = sprite ? cocos2d::CCProgressTimer::create(sprite) : nullptr;
  if (!ring) return nullptr;
  ring->setType(cocos2d::kCCProgressTimerTypeRadial);
  // The midpoint is a fraction of the sprite's size, so 0.5 and 0.5 make the radial fill sweep
  // around its centre.
  ring->setMidpoint(cocos2d::CCPoint(0.5f, 0.5f));
  ring->setPosition(cocos2d::CCPoint(0, 0));
  pHolder->addNode(ring, 0, nTag);
  return ring;
}

}  // namespace fightduan
}  // namespace NDisplay
