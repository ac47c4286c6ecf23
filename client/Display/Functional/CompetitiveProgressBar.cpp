// The competitive win-progress bar.
#include "Display/Functional/CompetitiveProgressBar.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/AnimationLoadingBar.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Turns a tier entry's thresholds and target score into points along a bar, and scores into
// percents between those points. setProgressData keeps the entry and has buildPoints fill
// m_mapPoints, whose keys double as the tags of the cloned widgets in Pnl_Progress, so touches and
// fill steps can get from widget to point and back. A score is either shown at once by
// setLoadingScore or run up by playScoreAnim, whose animation calls onPointWalk on its steps and
// onPointFinish at the end. The points have to be built before a score is shown, since its percent
// is computed from them.
constexpr const char* kFontTag = "<font color=\"#f4f4f4\" outline=\"1\" outlinecolor=\"#333333\" size=\"18\">";
constexpr const char* kStarGot = "image/Icon/Competitive/icon_jjpw_star_get.png";
constexpr const char* kStarLost = "image/Icon/Competitive/icon_jjpw_star_loss.png";
constexpr const char* kMilestoneEffect = "icon_shengfen_effect";
constexpr const char* kTargetEffect = "icon_shengxing_effect";
constexpr const char* kPointSound = "Special/Special_JingjiProgressBarNode.ogg";
constexpr size_t kMaxScoreText = 259;
constexpr size_t kMaxBubbleText = 255;
constexpr float kMinTextWidth = 120.f;
constexpr float kMinBubbleWidth = 80.f;

std::string StringOf(int nID) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(static_cast<uint32_t>(nID)) : std::string();
}

// At most `limit` bytes, not cutting a UTF-8 character.
std::string Cut(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte dropped. If it is a continuation byte (10xxxxxx), the cut would
  // split a character, so the loop backs up to that character's lead byte and drops it whole: with
  // a limit of 4, two 3-byte characters are cut to 3 bytes.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

std::vector<TPlacedPoint> PlaceProgressPoints(const FightDuanEntry& entry, double beforeX, double beyondX,
                                              float targetX) {
  const int target = entry.iExtra2;
  std::vector<TPlacedPoint> points;
  // A target that is itself a threshold gets no extra point; the loop marks the threshold's own
  // point as the target instead.
  bool targetPlaced = entry.mapPairs.count(target) != 0;
  for (const auto& pair : entry.mapPairs) {
    // The map runs in ascending score order, so inserting before the first larger threshold keeps
    // the points sorted, which ProgressPercentOf relies on.
    if (!targetPlaced && target < pair.first) {
      points.push_back({{TProgressPoint::kTarget, target, -1, false, 0}, 0.f});
      targetPlaced = true;
    }
    const int kind = pair.first == target ? TProgressPoint::kTarget : TProgressPoint::kMilestone;
    points.push_back({{kind, pair.first, pair.second, false, 0}, 0.f});
  }
  // The target lies above all thresholds and goes last. An entry without thresholds yields no
  // points at all, not a lone target.
  if (!targetPlaced && !points.empty()) points.push_back({{TProgressPoint::kTarget, target, -1, false, 0}, 0.f});
  if (points.empty()) return points;

  // Exactly one target point lies among them, so both shares below divide by at least 1.
  const int n = static_cast<int>(points.size());
  // Index of the target, and so also the number of points before it. Thresholds 10, 20, 30 with
  // target 20 give c = 1 and after = 1.
  int c = 0;
  while (c < n && points[static_cast<size_t>(c)].point.nKind != TProgressPoint::kTarget) ++c;
  const int after = n - 1 - c;
  // Steps are cut to whole units. With 442 and 78 units and one point on either side of the
  // target, they are 442 / 2 = 221 and 78 / 2 = 39, which puts the outer points at 221 and 442 +
  // 39 = 481.
  const int stepBefore = static_cast<int>(beforeX / (c + 1));
  const int stepAfter = static_cast<int>(beyondX / (after + 1));
  for (int i = 0; i < n; ++i) {
    TPlacedPoint& placed = points[static_cast<size_t>(i)];
    if (i < c) {
      placed.fX = static_cast<float>((i + 1) * stepBefore);
      // Multiplying before the integer division loses the fraction once instead of once per step:
      // the last of 7 points before the target gets 7 * 85 / 8 = 74, not 7 * 10 = 70.
      placed.point.nPercent = (i + 1) * CCompetitiveProgressBar::kTargetPercent / (c + 1);
    } else if (i == c) {
      placed.fX = targetX;
      placed.point.nPercent = CCompetitiveProgressBar::kTargetPercent;
    } else {
      placed.fX = static_cast<float>((i - c) * stepAfter + beforeX);
      // The last point stays below 100, e.g. 1 * 15 / 2 + 85 = 92 for a single point after the
      // target; ProgressPercentOf fills the rest once that point is reached.
      placed.point.nPercent = (i - c) * (100 - CCompetitiveProgressBar::kTargetPercent) / (after + 1) +
                              CCompetitiveProgressBar::kTargetPercent;
    }
  }
  return points;
}

int ProgressPercentOf(const std::map<int, TProgressPoint>& points, int nScore) {
  int result = 0;
  // The first stretch runs from score 0 at 0 percent to the first point.
  int prevScore = 0;
  int prevPercent = 0;
  for (auto it = points.begin(); it != points.end(); ++it) {
    const TProgressPoint& point = it->second;
    if (nScore >= point.nScore) {
      result = point.nPercent;
      // Reaching the last point fills the bar completely, although its own percent is lower.
      if (std::next(it) == points.end()) {
        result = 100;
        break;
      }
      prevScore = point.nScore;
      prevPercent = point.nPercent;
      continue;
    }
    // A first point at or below 0 with a score below it: no span to divide by.
    const double span = static_cast<double>(point.nScore) - prevScore;
    if (span <= 0) {
      result = prevPercent;
      break;
    }
    // Straight line between the last point reached and the next one. With 10 at 42 percent and 20
    // at 85, a score of 15 gives 42 + 5 / 10 * 43 = 63.5, cut to 63. The differences are taken as
    // doubles, so they cannot overflow int.
    result = static_cast<int>(prevPercent + (static_cast<double>(nScore) - prevScore) / span *
                                                (static_cast<double>(point.nPercent) - prevPercent));
    break;
  }
  // A negative score extends the first stretch below 0: -5 before a first point of 10 at 42
  // percent gives -21, shown as 0.
  return std::clamp(result, 0, 100);
}

CCompetitiveProgressBar::CCompetitiveProgressBar(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget,
                                                 cocos2d::SEL_CallFunc pfnSelector)
    : m_pProgressBarRoot(pRoot), m_pTarget(pTarget), m_pfnSelector(pfnSelector) {
  // The bubble is looked up once and kept as a plain pointer, so it has to stay in place as long
  // as this object uses it.
  m_pImgBubble = NDisplay::FindNamedWidget(pRoot, "Img_Bubble");
  if (cocos2d::ui::Widget* spark = NDisplay::FindNamedWidget(pRoot, "Img_Spark")) spark->setVisible(false);
  if (m_pImgBubble)
    m_pImgBubble->setVisible(false);
  else
    NDisplay::LogNullMember("m_pImgBubble");
}

CCompetitiveProgressBar::~CCompetitiveProgressBar() {
  // While a fill runs, ending it here calls onPointFinish, which works on the root's widgets and
  // calls the target. Both must therefore still exist when this object is destroyed.
  if (!m_pAnim) return;
  LMAnimationLoadingBarEx* anim = m_pAnim;
  // A running fill ends at its end: its finish callback shows the final score and tells the
  // owner.
  if (anim->isAnimating()) anim->stopAnim(true);
  m_pAnim = nullptr;
  anim->release();
}

cocos2d::ui::Widget* CCompetitiveProgressBar::progressPanel() const {
  return NDisplay::FindNamedWidget(m_pProgressBarRoot, "Pnl_Progress");
}

void CCompetitiveProgressBar::setProgressData(const FightDuanEntry& entry) {
  m_stEntry = entry;
  if (!m_pProgressBarRoot) {
    NDisplay::LogNullMember("m_pProgressBarRoot");
    return;
  }
  if (entry.iFightDuanID <= 0) {
    m_pProgressBarRoot->setVisible(false);
    return;
  }
  m_pProgressBarRoot->setVisible(true);
  buildPoints();
}

void CCompetitiveProgressBar::buildPoints() {
  cocos2d::ui::Widget* panel = NDisplay::FindWidgetOrLog(m_pProgressBarRoot, "Pnl_Progress");
  if (!panel) return;
  // The clones of an earlier entry must go first: tags start again at 0, and a look-up by tag
  // could otherwise find an old widget.
  panel->removeAllChildren();
  cocos2d::ui::Widget* milestone = NDisplay::FindNamedWidget(m_pProgressBarRoot, "Img_FightPoint");
  cocos2d::ui::Widget* marker = NDisplay::FindNamedWidget(m_pProgressBarRoot, "Img_FightScore");
  // The templates stay hidden; their clones are what is shown. Either template may be missing.
  for (cocos2d::ui::Widget* tpl : {milestone, marker}) {
    if (!tpl) continue;
    tpl->setVisible(false);
    if (cocos2d::ui::Widget* spark = NDisplay::FindNamedWidget(tpl, "Img_Spark")) spark->setVisible(false);
  }
  if (cocos2d::ui::Widget* label = NDisplay::FindNamedWidget(milestone, "Lab_FightPoint")) label->setVisible(false);
  m_mapPoints.clear();

  const std::vector<TPlacedPoint> placed =
      PlaceProgressPoints(m_stEntry, kTargetX, kBeyondX, 0.85f * panel->getSize().width);
  for (size_t i = 0; i < placed.size(); ++i) {
    const TProgressPoint& point = placed[i].point;
    const float x = placed[i].fX;
    // Stored before the template check, so a point without a widget still counts when scores are
    // turned into percents.
    m_mapPoints[static_cast<int>(i)] = point;
    const bool isTarget = point.nKind == TProgressPoint::kTarget;
    cocos2d::ui::Widget* tpl = isTarget ? marker : milestone;
    if (!tpl) {
      NDisplay::LogNullMember(isTarget ? "pImgFightScore" : "pImgFightPoint");
      continue;
    }
    cocos2d::ui::Widget* widget = tpl->clone();
    // The tag is the point's key in m_mapPoints; the two must stay equal for onPointTouch,
    // onPointWalk and setLoadingScore.
    widget->setTag(static_cast<int>(i));
    widget->setVisible(true);
    widget->setPosition(cocos2d::CCPoint(x, 0.f));
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(this, toucheventselector(CCompetitiveProgressBar::onPointTouch));
    panel->addChild(widget);
  }
}

int CCompetitiveProgressBar::scoreToPercent(int nScore) const {
  if (!progressPanel()) return 0;
  int result = ProgressPercentOf(m_mapPoints, nScore);
  // A small positive score still shows a sliver: 10 points towards a first threshold of 1000 at 42
  // percent come to 0.42, cut to 0 and raised to 1.
  if (nScore > 0 && result == 0) result = 1;
  return result;
}

void CCompetitiveProgressBar::setLoadingScore(int nScore) {
  const int percent = scoreToPercent(nScore);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s nScore = %d, nPercent = %d", "CCompetitiveProgressBar::setLoadingScore", nScore,
         percent);
  if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(NDisplay::FindWidgetOrLog(m_pProgressBarRoot, "Ldb_Progress")))
    bar->setPercent(percent);
  if (cocos2d::ui::Widget* panel = progressPanel()) {
    for (auto& entry : m_mapPoints) {
      // A point without a widget gives null here, which FindNamedWidget accepts, so it is skipped.
      auto* widget = dynamic_cast<cocos2d::ui::Widget*>(panel->getChildByTag(entry.first));
      cocos2d::ui::Widget* spark = NDisplay::FindNamedWidget(widget, "Img_Spark");
      if (!spark) continue;
      if (percent < entry.second.nPercent) {
        spark->setVisible(false);
      } else {
        spark->setVisible(true);
        // Marks the point as already played, so a later fill lights its spark without repeating
        // effect, reward and sound.
        entry.second.bPlayed = true;
      }
    }
  }
  updateScoreText(nScore);
}

void CCompetitiveProgressBar::updateScoreText(int nScore) {
  cocos2d::ui::Widget* frame = NDisplay::FindWidgetOrLog(m_pProgressBarRoot, "Img_Txt");
  if (!frame) return;
  cocos2d::ui::RichText* text = LMUIUtils::GetOrCreateRichTextWithLabel(frame, "Lab_Txt", "RLab_Txt");
  if (!text) return;
  cocos2d::ui::Widget* label = NDisplay::FindNamedWidget(frame, "Lab_Txt");
  // The rich text takes the label's place; the hidden label still supplies the vertical position
  // below.
  if (label) label->setVisible(false);
  text->removeAllElements();
  using cocos2d::ui::richTextEscape;
  std::string markup;
  const int target = m_stEntry.iExtra2;
  if (nScore < target) {
    const std::string missing = StringUtil::formatText(StringOf(kScoreTextStringID), {target - nScore});
    // Cut before escaping, so the limit cannot split an escape sequence. The missing score (target
    // 20, score 15: 5) is followed by a legend: the won star for "reached", the lost star for "not
    // reached".
    markup = kFontTag + richTextEscape(Cut(missing, kMaxScoreText)) + ",</font>" + kFontTag + "达到</font><img src=\"" +
             kStarGot + "\"></img>" + kFontTag + "未达到</font><img src=\"" + kStarLost + "\"></img>";
  } else {
    markup = kFontTag + richTextEscape(StringOf(kScoreReachedStringID)) + "</font>";
  }
  text->initWithString(markup, 18, cocos2d::CCSizeZero);
  // The frame is 30 wider than the text and never under 150: a text of 90 gives 150, one of 200
  // gives 230. It is resized before the corner is read below, because that corner can depend on
  // the size.
  const float width = std::max(text->getContentSize().width, kMinTextWidth) + 30.f;
  frame->setSize(cocos2d::CCSize(width, frame->getSize().height));
  // One pixel below the label's lower-left corner, however often the text changes.
  float y = text->getPositionY() - 1.f;
  if (label) y = label->getPositionY() - label->getAnchorPoint().y * label->getContentSize().height - 1.f;
  // The text's left end 14 in from the frame's left end, so the frame, 30 wider than the text,
  // holds it whichever way it grew (on a frame anchored at its right end: 14 - width).
  const float left = frame->getChildSpaceCorner().x + 14.f;
  // The position names the anchor point, not the left edge, so the anchored share of the width is
  // added: 100 for a text 200 wide anchored at its middle.
  text->setPosition(cocos2d::CCPoint(left + text->getAnchorPoint().x * text->getContentSize().width, y));
}

void CCompetitiveProgressBar::playScoreAnim(int nFromScore, int nToScore) {
  if (m_pImgBubble) m_pImgBubble->setVisible(false);
  // Created on first use and reused by later fills. This object owns the reference until
  // stopLoadingAnim or the destructor releases it.
  if (!m_pAnim) m_pAnim = new LMAnimationLoadingBarEx();
  // The animation knows percents only, and several scores can share one, so the exact score is
  // kept for onPointFinish.
  m_nAnimTargetScore = nToScore;
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(NDisplay::FindWidgetOrLog(m_pProgressBarRoot, "Ldb_Progress"));
  m_pAnim->startWithWalk(bar, scoreToPercent(nFromScore), scoreToPercent(nToScore), 1, 0, this,
                         callfunc_selector(CCompetitiveProgressBar::onPointFinish),
                         loadingbarwalk_selector(CCompetitiveProgressBar::onPointWalk));
  // The text shows the final score from the start, while the bar is still filling.
  updateScoreText(nToScore);
}

void CCompetitiveProgressBar::stopLoadingAnim() {
  if (!m_pAnim) return;
  LMAnimationLoadingBarEx* anim = m_pAnim;
  // Cleared before stopping, because the finish callback reaches the owner. If the owner stops
  // again from there, it finds nothing to release twice; if it starts a new fill, that one gets an
  // animation of its own.
  m_pAnim = nullptr;
  if (anim->isAnimating()) anim->stopAnim(true);
  anim->release();
}

void CCompetitiveProgressBar::onPointWalk(int nPercent) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]: nPercent=%d", "CCompetitiveProgressBar::onPointWalk", nPercent);
  cocos2d::ui::Widget* panel = progressPanel();
  if (!panel) return;
  for (auto& entry : m_mapPoints) {
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(panel->getChildByTag(entry.first));
    cocos2d::ui::Widget* spark = NDisplay::FindNamedWidget(widget, "Img_Spark");
    // Compares percents, as the walk reports no scores. Sparks ahead of the fill are put out,
    // including those lit by an earlier, higher score.
    if (nPercent < entry.second.nPercent) {
      if (spark) spark->setVisible(false);
      continue;
    }
    if (!spark) continue;
    spark->setVisible(true);
    // Plays once per built point: bPlayed is set here or in setLoadingScore and cleared only by
    // building the points anew. Points at or below the starting percent also count as newly passed
    // unless setLoadingScore marked them before the fill.
    if (!entry.second.bPlayed) playPoint(widget, entry.second);
  }
}

void CCompetitiveProgressBar::playPoint(cocos2d::ui::Widget* pPointWidget, TProgressPoint& point) {
  using namespace cocos2d;
  if (ui::Widget* spark = NDisplay::FindNamedWidget(pPointWidget, "Img_Spark")) {
    // The spark pops up from nothing, overshoots to 1.3, dips to 0.95 and settles at full size,
    // 0.45 s in all.
    spark->setScale(0.f);
    spark->runAction(CCSequence::create(CCScaleTo::create(0.15f, 1.3f), CCScaleTo::create(0.15f, 0.95f),
                                        CCScaleTo::create(0.15f, 1.0f), nullptr));
  }
  point.bPlayed = true;
  const bool milestone = point.nKind != TProgressPoint::kTarget;
  const int tag = milestone ? kMilestoneEffectTag : kTargetEffectTag;
  const char* name = milestone ? kMilestoneEffect : kTargetEffect;
  // Keeps at most one effect per tag on the widget.
  NDisplay::RemoveChildrenByTag(pPointWidget, tag);
  if (CCNode* effect = NDisplay::CreateEffectSprite(name)) {
    pPointWidget->addChild(effect, 0, tag);
    effect->setPosition(CCPoint(0.f, 5.f));
    // effectSprites needs no check here: CreateEffectSprite returns null without it.
    NDisplay::DisplayServices::effectSprites->runAnimation(effect, name, false, false);
  }
  if (auto* reward = dynamic_cast<ui::Label*>(NDisplay::FindNamedWidget(pPointWidget, "Lab_FightPoint"))) {
    reward->stopAllActions();
    reward->setText("+" + StringUtil::intToString(point.nValue));
    // An earlier run ends at y = -15, so the start is set again. The reward stands for 0.3 s, then
    // fades while dropping 35 units in 0.15 s.
    reward->setPosition(CCPoint(20.f, 20.f));
    reward->runAction(CCSequence::create(
        CCShow::create(), CCDelayTime::create(0.3f),
        CCSpawn::createWithTwoActions(CCFadeOut::create(0.15f), CCMoveTo::create(0.15f, CCPoint(20.f, -15.f))),
        CCHide::create(), nullptr));
  }
  NDisplay::PlayEffectSound(kPointSound);
}

void CCompetitiveProgressBar::onPointFinish() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[%s]", "CCompetitiveProgressBar::onPointFinish");
  // Settles bar, sparks and text on the exact score. A fill to 0 skips this and leaves the bar as
  // the animation left it.
  if (m_nAnimTargetScore > 0) setLoadingScore(m_nAnimTargetScore);
  // Called last, so the owner sees the final state and may start another fill from here.
  if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)();
}

void CCompetitiveProgressBar::onPointTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType) {
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // Any event other than the pointer entering hides the bubble, a press included.
  if (eType != cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (m_pImgBubble) m_pImgBubble->setVisible(false);
    return;
  }
  if (!widget) return;
  auto it = m_mapPoints.find(widget->getTag());
  if (it == m_mapPoints.end()) return;
  showBubble(it->second, widget->getPositionX());
  NLogic::IClientStatistic* statistic = nullptr;
  // The bubble is already up by now; a missing statistics behavior costs only the report.
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(LM_WREN_FIGHT_DUAN, it->second.nKind == TProgressPoint::kTarget
                                                            ? LM_WREN_FIGHT_RESULT_WIN_PROGRESS_SCORE
                                                            : LM_WREN_FIGHT_RESULT_WIN_PROGRESS_POINT);
}

void CCompetitiveProgressBar::showBubble(const TProgressPoint& point, float x) {
  if (!m_pImgBubble) {
    NDisplay::LogNullMember("m_pImgBubble");
    return;
  }
  cocos2d::ui::Widget* content = NDisplay::FindWidgetOrLog(m_pImgBubble, "Pnl_Content");
  if (!content) return;
  std::string title;
  std::string text;
  if (point.nKind == TProgressPoint::kTarget) {
    title = StringOf(kTargetTitleStringID);
    text = StringUtil::formatText(StringOf(kTargetTextStringID), {point.nScore});
  } else {
    title = StringOf(kMilestoneTitleStringID);
    // The milestone string takes two values in this order, score then reward; the target string
    // takes the score alone.
    text = StringUtil::formatText(StringOf(kMilestoneTextStringID), {point.nScore, point.nValue});
  }
  auto* titleLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindWidgetOrLog(content, "Lab_Title"));
  auto* textLabel = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindWidgetOrLog(content, "Lab_Content"));
  // The content is as wide as the widest of 80, title and text, measured after the texts are set.
  // A title of 60 and a text of 140 give 140, and a bubble of 170.
  float width = kMinBubbleWidth;
  if (titleLabel) {
    titleLabel->setText(title);
    width = std::max(width, titleLabel->getSize().width);
  }
  if (textLabel) {
    textLabel->setText(Cut(text, kMaxBubbleText));
    width = std::max(width, textLabel->getSize().width);
  }
  content->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  content->setSize(cocos2d::CCSize(width, content->getSize().height));
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(content)) layout->requestDoLayout();
  m_pImgBubble->setSize(cocos2d::CCSize(width + 30.f, m_pImgBubble->getSize().height));
  m_pImgBubble->setPositionX(x);
  m_pImgBubble->setVisible(true);
}
