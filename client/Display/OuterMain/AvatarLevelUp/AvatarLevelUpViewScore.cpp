// The level-up window's score-bonus bars.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewScore.h"

#include <algorithm>
#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Display/Functional/AnimationLoadingBar.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Draws the bars that compare each score bonus at the avatar's current level with the one at its
// highest level. updateUI draws them at rest, showGainPreview adds an orange bar and a "+n" label
// for the chosen items, and playUpgradeAnim runs the green bar from the old level's value to the
// new one. The preview sets only a percent, so it relies on the widths that updateUI gave the
// bars. The animations live in m_barAnims, which this view owns, and stopBarAnims must clear them
// before a new set is stored.
const cocos2d::CCSize kScoreBlueSize(119.0f, 19.0f);
const cocos2d::CCSize kScoreGreenSize(117.0f, 18.0f);

void scoreLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

cocos2d::ui::LoadingBar* scoreBar(cocos2d::ui::Widget* pPanel, const char* szName) {
  return dynamic_cast<cocos2d::ui::LoadingBar*>(NDisplay::FindNamedWidget(pPanel, szName));
}

// The toolkit's percent is a whole number from 0 to 100; anything else leaves the bar as it is.
void scorePercent(cocos2d::ui::LoadingBar* pBar, float fPercent) {
  // The cast drops the fraction: 20 of 30 is 66.67 and is drawn as 66.
  if (pBar && fPercent >= 0.0f && fPercent <= 100.0f) pBar->setPercent(static_cast<int>(fPercent));
}

}  // namespace

// An upgrade animation holds this view as its callback target, so it must be stopped and deleted
// before the view goes.
AvatarLevelUpViewScore::~AvatarLevelUpViewScore() { stopBarAnims(); }

// Maps a bar number, counted from 1, to its column in the level row. The numbers do not always
// agree: bar 7 reads nAttribute8. An unknown bar gives 0, which drawBar shows as no bonus when it
// is the maximum.
int AvatarLevelUpViewScore::barValue(const stAvatarLevelConfig& row, int nBar) {
  switch (nBar) {
    case 1: return row.nAttribute1;
    case 2: return row.nAttribute2;
    case 3: return row.nAttribute3;
    case 4: return row.nAttribute4;
    case 5: return row.nAttribute5;
    case 6: return row.nAttribute6;
    case 7: return row.nAttribute8;
    default: return 0;
  }
}

// The cases must stay in step with barValue, because drawBar divides one by the other. A result of
// 0 makes drawBar fall back to the avatar's own maximum.
int AvatarLevelUpViewScore::barGlobalMax(int nBar) {
  const LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  switch (nBar) {
    case 1: return info->m_nSuppressScore_Max;
    case 2: return info->m_nFinishScore_Max;
    case 3: return info->m_nLianduiScore_Max;
    case 4: return info->m_nPlaneScore_Max;
    case 5: return info->m_nBombScore_Max;
    case 6: return info->m_nShunZiScore_Max;
    case 7: return info->m_nSanDaiScore_Max;
    default: return 0;
  }
}

cocos2d::ui::Widget* AvatarLevelUpViewScore::barPanel(cocos2d::ui::Widget* pContainer, int nBar) const {
  const std::string name = "Panel_chupaijindu_" + std::to_string(nBar);
  return NDisplay::FindNamedWidget(pContainer, name.c_str());
}

// Gives the full widths before scaling. They come from separate template widgets because drawBar
// resizes the real bars: reading those back at a share of 50 would shrink 119 to 59.5, then to
// 29.75 on the next draw. The constants stand in when a template is not found.
void AvatarLevelUpViewScore::getTemplateSizes(cocos2d::ui::Widget* pPanel, cocos2d::CCSize& blue,
                                              cocos2d::CCSize& green) {
  blue = kScoreBlueSize;
  green = kScoreGreenSize;
  if (cocos2d::ui::Widget* model = NDisplay::FindNamedWidget(pPanel, "LoadingBar_defen_jindu_lan_template"))
    blue = model->getSize();
  if (cocos2d::ui::Widget* model = NDisplay::FindNamedWidget(pPanel, "LoadingBar_defen_jindu_lv_template"))
    green = model->getSize();
}

void AvatarLevelUpViewScore::stopBarAnims() {
  // Taken by reference so that the slot itself becomes null; a second call, or the destructor,
  // then skips it instead of deleting twice.
  for (LMAnimationLoadingBar*& anim : m_barAnims) {
    if (!anim) continue;
    anim->stopAnim(false);
    delete anim;
    anim = nullptr;
  }
}

void AvatarLevelUpViewScore::updateUI() {
  if (!m_pRecipient || !root()) return;
  cocos2d::ui::Widget* container = widget("Panel_chupaidefen_container");
  if (!container) return;
  AvatarLevelUpContext& context = getContext();
  const stAvatarLevelConfig current = getLevelConfig(context.m_nAvatarID, context.getCurrentLevel());
  const stAvatarLevelConfig top = getLevelConfig(context.m_nAvatarID, context.getMaxLevel());
  // Must come before the loop overwrites the slots, which hold the only pointers for deleting the
  // old animations.
  stopBarAnims();
  // Bars count from 1 as in the widget names, the array from 0.
  for (int i = 1; i <= kBars; ++i)
    m_barAnims[i - 1] = drawBar(barPanel(container, i), barValue(current, i), barValue(top, i), barGlobalMax(i));
}

LMAnimationLoadingBar* AvatarLevelUpViewScore::drawBar(cocos2d::ui::Widget* pPanel, int nCur, int nMax,
                                                       int nGlobalMax) {
  // A maximum below 1 means that the avatar never gains this bonus, so the empty panel is shown. A
  // current value of 0 with a maximum of 10 still gets its bar.
  const bool has = nCur >= 0 && nMax >= 1;
  cocos2d::ui::Widget* progress = NDisplay::FindNamedWidget(pPanel, "Panel_youjindu");
  NDisplay::ShowWidget(progress, has, "Panel_youjindu");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pPanel, "Panel_wujindu"), !has, "Panel_wujindu");
  if (!has) return nullptr;
  // Never 0, since nMax is at least 1 here. With the fallback the share becomes 100 and the bar
  // has its full width.
  const float divisor = static_cast<float>(nGlobalMax != 0 ? nGlobalMax : nMax);
  cocos2d::ui::LoadingBar* blueBar = scoreBar(pPanel, "LoadingBar_defen_jindu_lan");
  cocos2d::ui::LoadingBar* greenBar = scoreBar(pPanel, "LoadingBar_defen_jindu_lv");
  cocos2d::ui::LoadingBar* orangeBar = scoreBar(pPanel, "LoadingBar_defen_jindu_cheng");
  LMAnimationLoadingBar* anim = nullptr;
  if (blueBar && greenBar && orangeBar) {
    cocos2d::CCSize blue;
    cocos2d::CCSize green;
    getTemplateSizes(pPanel, blue, green);
    // The width shows the avatar's maximum against the global one, and the fill shows the current
    // value against the avatar's maximum. With 15 now, 30 at the top and 60 globally, the share is
    // 50, blue is 59.5 wide, green is 58.5 wide and green fills to 50 percent.
    const float share = static_cast<float>(nMax) * 100.0f / divisor;
    // Scale-9 drawing lets the bars take a new width without distorting their ends.
    greenBar->setScale9Enabled(true);
    orangeBar->setScale9Enabled(true);
    blueBar->setSize(cocos2d::CCSize(blue.width * share / 100.0f, blue.height));
    greenBar->setSize(cocos2d::CCSize(green.width * share / 100.0f, green.height));
    orangeBar->setSize(cocos2d::CCSize(green.width * share / 100.0f, green.height));
    blueBar->setPercent(100);
    anim = new LMAnimationLoadingBar();
    // The target stops at 99, so 30 of 30 runs to 99 and not 100.
    anim->startAnim(greenBar, 0, std::min(static_cast<int>(static_cast<float>(nCur) * 100.0f / nMax), 99), 0, 1, 0,
                    nullptr, nullptr, nullptr);
    greenBar->setVisible(true);
    // Orange belongs to the preview and stays hidden until previewBar finds a gain.
    orangeBar->setVisible(false);
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(progress)) layout->requestDoLayout();
  }
  scoreLabel(NDisplay::FindNamedWidget(pPanel, "Label_curr_jiacheng"), std::to_string(nCur));
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pPanel, "Label_jiacheng"), false, "Label_jiacheng");
  return anim;
}

void AvatarLevelUpViewScore::showGainPreview() {
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const int id = context.m_nAvatarID;
  // Total experience if the chosen items were used; getLevelByExp turns it into the level to
  // preview. With nothing chosen the gain should come out as 0, which hides the preview again.
  const int newExp = getItemsExp(context.m_vecSelectedItems) + context.getCurrentExp();
  cocos2d::ui::Widget* container = widget("Panel_chupaidefen_container");
  if (!container) return;
  const stAvatarLevelConfig current = getLevelConfig(id, context.getCurrentLevel());
  const stAvatarLevelConfig next = getLevelConfig(id, getLevelByExp(id, newExp));
  const stAvatarLevelConfig top = getLevelConfig(id, context.getMaxLevel());
  for (int i = 1; i <= kBars; ++i)
    previewBar(barPanel(container, i), barValue(current, i), barValue(next, i), barValue(top, i));
}

// Orange already has the width scaled by drawBar, so its percent is taken against nMax, not the
// global maximum. From 10 to 15 with a maximum of 30, it fills to 50 and the label reads "+5". A
// gain of 0 hides both.
void AvatarLevelUpViewScore::previewBar(cocos2d::ui::Widget* pPanel, int nCur, int nNew, int nMax) {
  const int gain = nNew - nCur;
  cocos2d::ui::LoadingBar* orange = scoreBar(pPanel, "LoadingBar_defen_jindu_cheng");
  // A maximum of 0 has no share to draw.
  if (nMax != 0) scorePercent(orange, static_cast<float>(nNew) * 100.0f / static_cast<float>(nMax));
  NDisplay::ShowWidget(orange, gain != 0, "LoadingBar_defen_jindu_cheng");
  cocos2d::ui::Widget* added = NDisplay::FindNamedWidget(pPanel, "Label_jiacheng");
  scoreLabel(added, "+" + std::to_string(gain));
  NDisplay::ShowWidget(added, gain != 0, "Label_jiacheng");
}

// The context must already hold the experience before and after the upgrade in m_nUpgradeValue1
// and m_nUpgradeValue2. Running animations end in any case, but new ones start only if the level
// rose: experience gained within a level leaves these scores unchanged.
void AvatarLevelUpViewScore::playUpgradeAnim() {
  stopBarAnims();
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const int id = context.m_nAvatarID;
  const int before = getLevelByExp(id, context.m_nUpgradeValue1);
  const int after = getLevelByExp(id, context.m_nUpgradeValue2);
  cocos2d::ui::Widget* container = widget("Panel_chupaidefen_container");
  if (!container || before >= after) return;
  const stAvatarLevelConfig rowBefore = getLevelConfig(id, before);
  const stAvatarLevelConfig rowAfter = getLevelConfig(id, after);
  const stAvatarLevelConfig top = getLevelConfig(id, context.getMaxLevel());
  for (int i = 1; i <= kBars; ++i)
    m_barAnims[i - 1] =
        animateBar(barPanel(container, i), barValue(rowBefore, i), barValue(rowAfter, i), barValue(top, i));
}

LMAnimationLoadingBar* AvatarLevelUpViewScore::animateBar(cocos2d::ui::Widget* pPanel, int nBefore, int nAfter,
                                                          int nMax) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pPanel, "Label_jiacheng"), false, "Label_jiacheng");
  // The number jumps to the new value at once, while the bar is still running towards it.
  scoreLabel(NDisplay::FindNamedWidget(pPanel, "Label_curr_jiacheng"), std::to_string(nAfter));
  cocos2d::ui::LoadingBar* green = scoreBar(pPanel, "LoadingBar_defen_jindu_lv");
  // A maximum of 0 has no share to run through.
  if (!green || nMax == 0) return nullptr;
  // The caller stores the result in m_barAnims, and stopBarAnims deletes it from there.
  auto* anim = new LMAnimationLoadingBar();
  // From 10 to 15 with a maximum of 30, the bar runs from 33 to 50. The end is capped at 99 as in
  // drawBar, so both leave a full bar at the same place.
  anim->startAnim(green, static_cast<int>(static_cast<float>(nBefore) * 100.0f / static_cast<float>(nMax)),
                  std::min(static_cast<int>(static_cast<float>(nAfter) * 100.0f / static_cast<float>(nMax)), 99), 0, 1,
                  0, this, nullptr, callfunc_selector(AvatarLevelUpViewScore::onBarAnimEnd));
  return anim;
}
