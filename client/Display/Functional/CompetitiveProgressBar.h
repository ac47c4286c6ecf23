// The win-progress track of the competitive result board: a bar with milestone points (each
// worth fight points) and a marker for the tier's target score. It fills up to the player's
// score, flashes every milestone passed with an effect, its reward and a sound, shows a
// bubble for the point under the pointer and tells how many points are still missing. It
// works on the board's widgets; the board creates and deletes it.
#pragma once

#include <map>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMAnimationLoadingBarEx;

namespace cocos2d {
namespace ui {
class RichText;
}
}  // namespace cocos2d

// Client statistics of the competitive result board.
enum LMWrenFightStatistic {
  LM_WREN_FIGHT_DUAN = 29000,
  LM_WREN_FIGHT_RESULT_WIN_PROGRESS_POINT = 29016,
  LM_WREN_FIGHT_RESULT_WIN_PROGRESS_SCORE = 29017,
};

struct TProgressPoint {
  enum Kind { kUnset = -1, kMilestone = 0, kTarget = 1 };

  int32_t nKind = kUnset;
  int32_t nScore = 0;
  // The milestone's fight-point reward; -1 for a target marker that is no threshold.
  int32_t nValue = 0;
  bool bPlayed = false;
  // Place on the bar, 0 to 100.
  int32_t nPercent = 0;
};

// A point of a tier's bar with its place along the bar.
struct TPlacedPoint {
  TProgressPoint point;
  float fX = 0.f;
};

// The points of a tier entry in bar order: every threshold in ascending order, the one equal to
// the entry's target score (iExtra2) marked as the target; a target that is no threshold gets a
// point of its own (value -1) among them in score order. The points up to the target share
// `beforeX` units and 85 % of the bar, the target sits at `targetX`, those after it share the
// next `beyondX` units and the rest of the bar.
std::vector<TPlacedPoint> PlaceProgressPoints(const FightDuanEntry& entry, double beforeX, double beyondX,
                                              float targetX);
// The bar's place of a score, 0 to 100: a point's percent from its score on, the last point's
// score and above 100, the straight line between two points in between; 0 without points.
int ProgressPercentOf(const std::map<int, TProgressPoint>& points, int nScore);

class CCompetitiveProgressBar : public cocos2d::CCObject {
public:
  // The points up to the target share this share of the bar, on its first kTargetX units.
  static constexpr int kTargetPercent = 85;
  static constexpr double kTargetX = 442.0;
  static constexpr double kBeyondX = 78.0;
  static constexpr int kMilestoneEffectTag = 1001069;
  static constexpr int kTargetEffectTag = 1001070;
  static constexpr int kScoreTextStringID = 401;
  static constexpr int kScoreReachedStringID = 402;
  static constexpr int kTargetTitleStringID = 393;
  static constexpr int kTargetTextStringID = 394;
  static constexpr int kMilestoneTitleStringID = 395;
  static constexpr int kMilestoneTextStringID = 396;

  // The root holds the bar's widgets (not retained); the selector is called on the target
  // when a fill animation ends.
  CCompetitiveProgressBar(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnSelector);
  ~CCompetitiveProgressBar() override;

  // Builds the points of the tier entry (its target score is iExtra2); an id of 0 or less
  // hides the bar.
  void setProgressData(const FightDuanEntry& entry);
  // Shows the final state for a score at once.
  void setLoadingScore(int nScore);
  // Fills the bar from one score to another, playing each milestone passed.
  void playScoreAnim(int nFromScore, int nToScore);
  // Ends a running fill at its end and lets the animation go.
  void stopLoadingAnim();

  // The bar's place for a score, 0 to 100 (1 for any positive score).
  int scoreToPercent(int nScore) const;
  const std::map<int, TProgressPoint>& getPoints() const { return m_mapPoints; }

  // Callbacks of the fill animation and the point widgets.
  void onPointWalk(int nPercent);
  void onPointFinish();
  void onPointTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType);

private:
  void buildPoints();
  void updateScoreText(int nScore);
  void showBubble(const TProgressPoint& point, float x);
  void playPoint(cocos2d::ui::Widget* pPointWidget, TProgressPoint& point);
  cocos2d::ui::Widget* progressPanel() const;

  cocos2d::ui::Widget* m_pProgressBarRoot;
  cocos2d::ui::Widget* m_pImgBubble = nullptr;
  FightDuanEntry m_stEntry;
  std::map<int, TProgressPoint> m_mapPoints;
  LMAnimationLoadingBarEx* m_pAnim = nullptr;
  cocos2d::CCObject* m_pTarget;
  cocos2d::SEL_CallFunc m_pfnSelector;
  int m_nAnimTargetScore = 0;
};
