// One rank-tier change played on the result board's badge: star effects, the small-tier switch
// with the sliding names, the tier-group change with the shrinking badge and the flash, the
// settle-down of a lower tier and the unchanged-result bubble; exactly one completion a step.
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFightDuanAnim.h"

#include <algorithm>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

namespace fd = NDisplay::fightduan;
using cocos2d::extension::ActionNode;
using cocos2d::extension::ActionObject;

// Plays one rank change on the badge as a chain of effects and reports its end to the owner's
// callback. playFightDuanChange compares the two states and starts the first effect; completions
// carry the chain on, onCCBAnimationCompleted for sprites and onAnimationCallback for timelines,
// with continueAfterChange closing a tier change. These handlers keep no stage variable but
// compare m_stBefore and m_stAfter again, so both must stay unchanged while a step runs. The paths
// meet in notifyFinished, which m_bStepRunning lets through once a step. Where a star or an effect
// document is missing, the step ends early.
constexpr const char* kAddStarCcb = "image/CCB/CCBEffect/jiaxin_effect_paiwei.ccbi";
constexpr const char* kSubStarCcb = "image/CCB/CCBEffect/diaoxin_effect_paiwei.ccbi";
constexpr const char* kSmallSwitchCcb = "image/CCB/CCBEffect/effect_xiaoduanweiqiehuan.ccbi";
constexpr const char* kNameTextCcb = "image/CCB/CCBEffect/wenzi_effect.ccbi";
constexpr const char* kGroupFlashCcb = "image/CCB/CCBEffect/qiehuan_duanwei.ccbi";
constexpr const char* kShiftWin = "Pnl_FightIcon_Shift";
constexpr const char* kShiftLose = "Pnl_FightIcon_Shift_lose";
constexpr const char* kNameArea = "Panel_duanweimingcheng";
constexpr const char* kSoundUp = "Special_JingjiDuanResultUp";
// The tags let these two actions be stopped alone, leaving others on the same widgets running.
constexpr int kDelayActionTag = 0x2401;
constexpr int kBubbleActionTag = 0x2402;
constexpr float kBubbleMinWidth = 80.f;
constexpr float kBubblePadding = 30.f;
// The bubble's content is formatted into a buffer of 256 bytes (cut between characters).
constexpr size_t kBubbleTextLimit = 255;

// Null when the manager or its competitive data is absent, so callers test it and fall back to
// empty names or an empty texture path.
const LMCompetitiveData* AnimRanked() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getCompetitiveData() : nullptr;
}

std::string AnimTierName(const FightDuanInfo& info) {
  const LMCompetitiveData* ranked = AnimRanked();
  return ranked ? ranked->getFighterDuanName(info.iFightDuanID, info.iFightStar) : std::string();
}

std::string AnimText(unsigned id) {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = data ? data->getOuterGameData() : nullptr;
  return outer ? outer->getStringByID(id) : std::string();
}

cocos2d::ui::Widget* AnimFind(cocos2d::ui::Widget* pParent, const char* szName) {
  return NDisplay::FindNamedWidget(pParent, szName);
}

// Loops because several nodes may carry one tag and getNodeByTag gives one at a time.
void AnimRemoveTag(cocos2d::ui::Widget* pParent, int nTag) {
  if (!pParent) return;
  while (pParent->getNodeByTag(nTag)) pParent->removeNodeByTag(nTag);
}

// A linear (or eased) key frame of a timeline node.
void AddMoveFrame(ActionNode* pNode, int index, float x, float y) {
  auto* frame = cocos2d::extension::ActionMoveFrame::create();
  frame->setFrameIndex(index);
  frame->setPosition(cocos2d::CCPoint(x, y));
  pNode->addFrame(frame);
}

void AddScaleFrame(ActionNode* pNode, int index, float scale, int easing = 0) {
  auto* frame = cocos2d::extension::ActionScaleFrame::create();
  frame->setFrameIndex(index);
  frame->setScaleX(scale);
  frame->setScaleY(scale);
  frame->setEasingType(easing);
  pNode->addFrame(frame);
}

ActionNode* TimelineNode(ActionObject* pAction, cocos2d::CCNode* pObject) {
  ActionNode* node = ActionNode::create();
  node->setObject(pObject);
  pAction->addActionNode(node);
  return node;
}

// One frame index lasts 0.1 seconds, so a timeline whose last frame is 9 takes 0.9 seconds.
// onAnimationCallback tells timelines apart by this name, so a new name needs a branch there.
ActionObject* NewTimeline(const char* szName) {
  ActionObject* action = ActionObject::create();
  action->setName(szName);
  action->setLoop(false);
  action->setUnitTime(0.1f);
  return action;
}

float LabelWidth(cocos2d::ui::Widget* pLabel) { return pLabel ? pLabel->getContentSize().width : 0.f; }

}  // namespace

CCompetitiveFightDuanAnim::CCompetitiveFightDuanAnim(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget,
                                                     cocos2d::SEL_CallFunc pfnSelector)
    : m_pRoot(pRoot), m_stBefore(), m_stAfter(), m_pTarget(pTarget), m_pfnSelector(pfnSelector) {}

CCompetitiveFightDuanAnim::~CCompetitiveFightDuanAnim() { stopAll(); }

cocos2d::ui::Widget* CCompetitiveFightDuanAnim::badge() const { return AnimFind(m_pRoot, "Img_FightDuan"); }

// The sign gives the direction and the size the reach. The callers treat 1 and -1 as a star, 2 and
// -2 as a small tier, 3 and -3 as a tier group, and 0 as no change.
int CCompetitiveFightDuanAnim::compareFightDuan(const FightDuanInfo& before, const FightDuanInfo& after) const {
  return fd::CompareFightDuan(before, after);
}

void CCompetitiveFightDuanAnim::showDisplay(const FightDuanInfo& info) {
  fd::DrawBadge(badge(), info.iFightDuanID, info.iFightStar, fd::BadgeBase(), "CCompetitiveFightDuanAnim::showDisplay");
}

cocos2d::ui::Widget* CCompetitiveFightDuanAnim::getStarCtrl(const FightDuanInfo& info) {
  return fd::StarImage(badge(), info.iFightDuanID, info.iFightStar, "CCompetitiveFightDuanAnim::getStarCtrl");
}

// Ends the step without calling the owner. The flag falls first, so notifyFinished and
// onCCBAnimationCompleted drop a completion that still arrives.
void CCompetitiveFightDuanAnim::stopAll() {
  m_bStepRunning = false;
  if (m_pAction) {
    m_pAction->stop();
    m_pAction->release();
    m_pAction = nullptr;
  }
  if (!m_pRoot) return;
  m_pRoot->stopActionByTag(kDelayActionTag);
  if (cocos2d::ui::Widget* bubble = AnimFind(m_pRoot, "Img_Bubble")) bubble->stopActionByTag(kBubbleActionTag);
  // The effects that report here: their listeners go, so no completion reaches a freed object.
  auto silence = [](cocos2d::ui::Widget* pHolder) {
    if (!pHolder) return;
    for (cocos2d::CCNode* node : pHolder->getNodes())
      if (auto* sprite = dynamic_cast<CCSpriteCCB*>(node)) {
        sprite->setCompletedListenerData(nullptr, nullptr);
        sprite->stopAnimation();
      }
  };
  silence(m_pRoot);
  cocos2d::ui::Widget* stars = AnimFind(m_pRoot, "Pnl_Star");
  // Star effects hang on the star's parent widget rather than on the root, so the star panels are
  // searched as well.
  for (const char* panel : {"Pnl_Star3", "Pnl_Star4", "Pnl_Star5"}) silence(AnimFind(stars, panel));
}

void CCompetitiveFightDuanAnim::notifyFinished() {
  if (!m_bStepRunning) return;
  // Cleared before the callback, so a second completion is ignored and the owner may start the
  // next step from inside the callback. The delayed redraw is stopped beforehand too, since
  // afterwards the same tag could belong to the new step.
  m_bStepRunning = false;
  if (m_pRoot) m_pRoot->stopActionByTag(kDelayActionTag);
  if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)();
}

void CCompetitiveFightDuanAnim::drawAfterAndFinish() {
  // Drawn before notifying, because the callback may start a step with other states.
  showDisplay(m_stAfter);
  notifyFinished();
}

void CCompetitiveFightDuanAnim::finishAtOnce(const char* szWhy) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s %s", "CCompetitiveFightDuanAnim::playFightDuanChange", szWhy);
  drawAfterAndFinish();
}

// On the way up, the tier change plays first and the gained star last. On the way down, a star
// held before goes first and the tier change follows: falling a small tier from 2 stars runs star
// loss, name change, final drawing, callback. From 0 stars there is none to take, so the tier
// change comes first and playSettleDown closes the step.
void CCompetitiveFightDuanAnim::playFightDuanChange(const FightDuanInfo& before, const FightDuanInfo& after) {
  m_stBefore = before;
  m_stAfter = after;
  m_bStepRunning = true;
  const unsigned step = ++m_nStep;
  if (!m_pRoot) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s no root", "CCompetitiveFightDuanAnim::playFightDuanChange");
    notifyFinished();
    return;
  }
  // The bubble of an unchanged result stays up after its step, so the next step hides it here.
  NDisplay::ShowWidget(AnimFind(m_pRoot, "Img_Bubble"), false, "Img_Bubble");
  const int result = compareFightDuan(before, after);
  if (result == 1) {
    cocos2d::ui::Widget* star = getStarCtrl(after);
    auto* parent = star ? dynamic_cast<cocos2d::ui::Widget*>(star->getParent()) : nullptr;
    if (!parent) return drawAfterAndFinish();
    // The gained star stays hidden while the effect plays in its place; the final drawing follows
    // on completion.
    star->setVisible(false);
    playAddStarEffect(parent);
  } else if (result == 2) {
    playSpecialSound(kSoundUp);
    AnimRemoveTag(m_pRoot, kTagSmallSwitch);
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(kSmallSwitchCcb);
    // Without a document no completion would arrive and the owner would wait for good, so the step
    // ends here.
    if (!sprite || !sprite->getCCBNode()) return finishAtOnce("small-tier switch without document");
    m_pRoot->addNode(sprite, 0, kTagSmallSwitch);
    sprite->setPosition(cocos2d::CCPoint(200, 200));
    sprite->setCompletedListenerData(
        this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFightDuanAnim::onCCBAnimationCompleted));
    sprite->runAnimation("effect_xiaoduanweiqiehuan", false, false, true);
    // Redraws the badge 0.2 seconds into the effect, while onCCBAnimationCompleted waits for the
    // effect's end to change the name.
    cocos2d::CCAction* delayed = cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCDelayTime::create(0.2f),
        cocos2d::CCCallFunc::create(this, callfunc_selector(CCompetitiveFightDuanAnim::onDuanSwitchDelayed)));
    delayed->setTag(kDelayActionTag);
    m_pRoot->runAction(delayed);
  } else if (result == 3) {
    playSpecialSound(kSoundUp);
    shiftFightIcon(after, kShiftWin);
    // shiftFightIcon may have ended the step through finishAtOnce, and the owner's callback may
    // have begun another. Hiding the star then would alter a badge that is already final or
    // belongs to the new step.
    if (step != m_nStep || !m_bStepRunning) return;
    cocos2d::ui::Widget* star = getStarCtrl(after);
    if (star && star->getParent()) star->setVisible(false);
  } else if (result < 0 && before.iFightStar > 0) {
    cocos2d::ui::Widget* star = getStarCtrl(before);
    auto* parent = star ? dynamic_cast<cocos2d::ui::Widget*>(star->getParent()) : nullptr;
    if (!parent) return drawAfterAndFinish();
    star->setVisible(false);
    playSubStarEffect(parent);
  } else if (result == -2) {
    playNameChange();
  } else if (result == -3) {
    shiftFightIcon(after, kShiftLose);
  } else if (result < 0) {
    drawAfterAndFinish();
  } else {
    showBubble();
  }
}

// Shows the new tier without its newest star, which continueAfterChange brings in after the name
// change.
void CCompetitiveFightDuanAnim::onDuanSwitchDelayed() {
  showDisplay(m_stAfter);
  cocos2d::ui::Widget* star = getStarCtrl(m_stAfter);
  if (star && star->getParent()) star->setVisible(false);
}

// On failure the step is already finished, callback included, when this returns, so a caller must
// do nothing more for it.
bool CCompetitiveFightDuanAnim::playStarEffect(cocos2d::ui::Widget* pParent, int nTag, const char* szPath,
                                               const char* szSound) {
  AnimRemoveTag(pParent, nTag);
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(szPath);
  if (!sprite || !sprite->getCCBNode()) {
    finishAtOnce("star effect without document");
    return false;
  }
  pParent->addNode(sprite, 0, nTag);
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  sprite->setCompletedListenerData(
      this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFightDuanAnim::onCCBAnimationCompleted));
  sprite->runAnimation(nTag == kTagAddStar ? "jiaxin_effect_paiwei" : "diaoxin_effect_paiwei", false, false, true);
  playSpecialSound(szSound);
  return true;
}

void CCompetitiveFightDuanAnim::playAddStarEffect(cocos2d::ui::Widget* pParent) {
  playStarEffect(pParent, kTagAddStar, kAddStarCcb, "Special_JingjiDuanResultAddStar");
}

void CCompetitiveFightDuanAnim::playSubStarEffect(cocos2d::ui::Widget* pParent) {
  playStarEffect(pParent, kTagSubStar, kSubStarCcb, "Special_JingjiDuanResultSubStar");
}

// Two things run side by side: the text effect, whose completion carries the step on, and the
// sliding labels, whose end merely hides the outgoing name.
void CCompetitiveFightDuanAnim::playNameChange() {
  cocos2d::ui::Widget* area = AnimFind(m_pRoot, kNameArea);
  CCSpriteCCB* sprite = nullptr;
  if (area) {
    // Earlier text effects go wherever they were put, so two changes never stack.
    AnimRemoveTag(area, kTagNameText);
    AnimRemoveTag(m_pRoot, kTagNameText);
    sprite = CCSpriteCCB::createByCcbi(kNameTextCcb);
    if (sprite && sprite->getCCBNode()) {
      m_pRoot->addNode(sprite, 0, kTagNameText);
      sprite->setPosition(cocos2d::CCPoint(200, 70));
      sprite->setCompletedListenerData(
          this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CCompetitiveFightDuanAnim::onCCBAnimationCompleted));
      sprite->runAnimation("wenzi_effect", false, false, true);
    } else {
      sprite = nullptr;
    }
  }
  ShiftFightDuan(AnimTierName(m_stBefore), AnimTierName(m_stAfter), kNameArea);
  // Comes after ShiftFightDuan because finishAtOnce calls the owner back; a slide started after
  // that would replace the timeline of a step begun in the callback.
  if (!sprite) finishAtOnce(area ? "text effect without document" : "no name area");
}

void CCompetitiveFightDuanAnim::ShiftFightDuan(const std::string& oldName, const std::string& newName,
                                               const char* szAction) {
  cocos2d::ui::Widget* pBadge = badge();
  if (!pBadge) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", "CCompetitiveFightDuanAnim::ShiftFightDuan");
    return;
  }
  cocos2d::ui::Widget* outgoing = AnimFind(m_pRoot, "Lab_Shadow_Copy0");
  cocos2d::ui::Widget* incoming = AnimFind(m_pRoot, "Lab_Shadow");
  if (!outgoing || !incoming) return;
  outgoing->setVisible(true);
  incoming->setVisible(true);
  auto setText = [](cocos2d::ui::Widget* pLabel, const std::string& text) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pLabel)) label->setText(text);
  };
  setText(outgoing, oldName);
  setText(AnimFind(outgoing, "CLab_DuanName_Copy"), oldName);
  setText(incoming, newName);
  setText(AnimFind(incoming, "CLab_DuanName"), newName);
  ActionObject* action = NewTimeline(szAction);
  ActionNode* out = TimelineNode(action, outgoing);
  // The old name rises 20 units in 0.2 seconds. The new one climbs from -21 to 24 in the same time
  // and settles at 19 after 0.4 seconds.
  AddMoveFrame(out, 0, 120, 39);
  AddMoveFrame(out, 2, 120, 59);
  ActionNode* in = TimelineNode(action, incoming);
  AddMoveFrame(in, 0, 100, -21);
  AddMoveFrame(in, 2, 100, 24);
  AddMoveFrame(in, 4, 100, 19);
  playTimeline(action);
}

void CCompetitiveFightDuanAnim::shiftFightIcon(const FightDuanInfo& after, const char* szAction) {
  cocos2d::ui::Widget* holder = AnimFind(m_pRoot, "Img_FightDuanTemp");
  cocos2d::ui::Widget* pBadge = badge();
  if (!holder || !pBadge) return finishAtOnce("no outgoing badge holder");
  holder->removeAllChildren();
  // Cloned before showDisplay, so the copy keeps the old look while the badge itself takes the new
  // state.
  cocos2d::ui::Widget* copy = pBadge->clone();
  showDisplay(after);
  if (copy) {
    copy->setPosition(cocos2d::CCPoint(0, 0));
    if (auto* base = dynamic_cast<cocos2d::ui::ImageView*>(AnimFind(copy, "Img_Base"))) {
      const LMCompetitiveData* ranked = AnimRanked();
      base->loadTexture(ranked ? ranked->getDuanGroupBase(m_stBefore.iFightDuanID).c_str() : "");
    }
    holder->addChild(copy);
  }
  holder->setVisible(true);
  ActionObject* action = NewTimeline(szAction);
  ActionNode* out = TimelineNode(action, holder);
  // The old badge swells to 1.1 at 0.2 seconds and is gone at 0.4. The second zero frame of the
  // new badge, at index 4, holds it invisible until then; without it the badge would grow from the
  // start. It then jumps to 1.3, dips to 0.98 and rests at 1.0 after 0.9 seconds.
  AddScaleFrame(out, 0, 1.0f);
  AddScaleFrame(out, 2, 1.1f);
  AddScaleFrame(out, 4, 0.0f);
  ActionNode* in = TimelineNode(action, pBadge);
  AddScaleFrame(in, 0, 0.0f);
  AddScaleFrame(in, 4, 0.0f);
  AddScaleFrame(in, 5, 1.3f);
  AddScaleFrame(in, 7, 0.98f);
  AddScaleFrame(in, 9, 1.0f, 2);
  playTimeline(action);
}

void CCompetitiveFightDuanAnim::playTimeline(ActionObject* pAction) {
  // One timeline at a time: starting another stops the one before. The retain below keeps the new
  // one alive past the autorelease pool, balanced by the release here or in stopAll.
  if (m_pAction) {
    m_pAction->stop();
    m_pAction->release();
  }
  m_pAction = pAction;
  m_pAction->retain();
  m_pAction->play(this, actionobjecteventselector(CCompetitiveFightDuanAnim::onAnimationCallback));
}

// Closes a fall that began at 0 stars: the lower tier is drawn with one star more than the result,
// and that star is then lost. A result of 2 stars is drawn with 3, and the third goes.
void CCompetitiveFightDuanAnim::playSettleDown() {
  FightDuanInfo upper = m_stAfter;
  upper.iFightStar += 1;
  showDisplay(upper);
  cocos2d::ui::Widget* star = getStarCtrl(upper);
  auto* parent = star ? dynamic_cast<cocos2d::ui::Widget*>(star->getParent()) : nullptr;
  if (!parent) return drawAfterAndFinish();
  star->setVisible(false);
  playSubStarEffect(parent);
}

// Runs once the tier change has played. A fall that already lost its star at the start is
// complete; one from 0 stars still has to lose it in the lower tier; a rise still has to gain its
// star.
void CCompetitiveFightDuanAnim::continueAfterChange() {
  const int result = compareFightDuan(m_stBefore, m_stAfter);
  if (result < 0 && m_stBefore.iFightStar > 0) return drawAfterAndFinish();
  if (result < 0) return playSettleDown();
  showDisplay(m_stAfter);
  cocos2d::ui::Widget* star = getStarCtrl(m_stAfter);
  auto* parent = star ? dynamic_cast<cocos2d::ui::Widget*>(star->getParent()) : nullptr;
  if (!parent) return notifyFinished();
  star->setVisible(false);
  playAddStarEffect(parent);
}

void CCompetitiveFightDuanAnim::onAnimationCallback(ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone) {
  const std::string name = pAction ? pAction->getName() : "";
  // This handler is called for a single node's end as well as for the whole timeline's; the step
  // moves on with the latter.
  if (bNodeDone) {
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pNode);
    // The old badge's track ends at index 4, so the flash starts after 0.4 seconds, just as the
    // new badge begins to grow. It gets no completion listener and so has no part in ending the
    // step.
    if (name == kShiftWin && widget && std::string(widget->getName()) == "Img_FightDuanTemp") {
      AnimRemoveTag(m_pRoot, kTagGroupFlash);
      CCSpriteCCB* flash = CCSpriteCCB::createByCcbi(kGroupFlashCcb);
      if (flash) {
        m_pRoot->addNode(flash, 0, kTagGroupFlash);
        flash->setPosition(cocos2d::CCPoint(200, 230));
        flash->runAnimation("qiehuan_duanwei", false, false, true);
      }
    }
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, strAniName = %s", "CCompetitiveFightDuanAnim::onAnimationCallback", name.c_str());
  if (name == kShiftWin || name == kShiftLose) {
    if (cocos2d::ui::Widget* holder = AnimFind(m_pRoot, "Img_FightDuanTemp")) {
      holder->removeAllChildren();
      holder->setVisible(false);
    }
    continueAfterChange();
  } else if (name == kNameArea) {
    NDisplay::ShowWidget(AnimFind(m_pRoot, "Lab_Shadow_Copy0"), false, "Lab_Shadow_Copy0");
  }
}

void CCompetitiveFightDuanAnim::onCCBAnimationCompleted(cocos2d::CCNode*, int nTag) {
  if (!m_bStepRunning) return;
  const int result = compareFightDuan(m_stBefore, m_stAfter);
  switch (nTag) {
    case kTagAddStar: drawAfterAndFinish(); break;
    case kTagSubStar:
      // With 0 stars before, a star loss can only be the one from playSettleDown, which comes
      // last. Without this test a result of -2 would start the name change again and the step
      // would circle.
      if (m_stBefore.iFightStar <= 0 || result == -1)
        drawAfterAndFinish();
      else if (result == -2)
        playNameChange();
      else if (result == -3)
        shiftFightIcon(m_stAfter, kShiftLose);
      break;
    case kTagSmallSwitch: playNameChange(); break;
    case kTagNameText: continueAfterChange(); break;
    default: break;
  }
}

void CCompetitiveFightDuanAnim::showBubble() {
  cocos2d::ui::Widget* star = getStarCtrl(m_stAfter);
  // A state without a star image, such as one with 0 stars, borrows the place of the first star.
  if (!star) {
    FightDuanInfo first = m_stAfter;
    first.iFightStar = 1;
    star = getStarCtrl(first);
  }
  cocos2d::ui::Widget* bubble = AnimFind(m_pRoot, "Img_Bubble");
  if (!star || !bubble) return finishAtOnce(star ? "no bubble" : "no star for the bubble");
  const LMCompetitiveData* ranked = AnimRanked();
  const std::string group = ranked ? ranked->getDuanGroupName(m_stAfter.iFightDuanID) : std::string();
  std::string content = StringUtil::formatText(AnimText(kStrBubbleContent), {group});
  StringUtil::cutUtf8StringWithSuffix(content, static_cast<int>(kBubbleTextLimit), "");
  cocos2d::ui::Widget* title = AnimFind(bubble, "Lab_Title");
  cocos2d::ui::Widget* body = AnimFind(bubble, "Lab_Content");
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(title)) label->setText(AnimText(kStrBubbleTitle));
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(body)) label->setText(content);
  // Measured after the texts are set. Widths of 60 and 95 give a bubble 125 wide; 40 and 50 fall
  // under the minimum and give 80 + 30 = 110.
  const float width = std::max({LabelWidth(title), LabelWidth(body), kBubbleMinWidth});
  bubble->setSize(cocos2d::CCSize(width + kBubblePadding, bubble->getSize().height));
  const cocos2d::CCPoint world = star->getPositionInWorld();
  // The star lies deeper in the widget tree, so its place goes through world coordinates into the
  // root's own.
  const cocos2d::CCPoint local = m_pRoot->convertToNodeSpace(world);
  bubble->setPosition(cocos2d::CCPoint(local.x + 5, local.y + 20));
  // Springs from nothing to 1.1 in 0.1 seconds and back to 1.0 in 0.05; the step ends when
  // onBubbleShown runs after that.
  bubble->setScale(0.f);
  cocos2d::CCArray* steps = cocos2d::CCArray::create();
  steps->addObject(cocos2d::CCScaleTo::create(0.1f, 1.1f));
  steps->addObject(cocos2d::CCScaleTo::create(0.05f, 1.0f));
  steps->addObject(cocos2d::CCCallFunc::create(this, callfunc_selector(CCompetitiveFightDuanAnim::onBubbleShown)));
  cocos2d::CCAction* spring = cocos2d::CCSequence::create(steps);
  spring->setTag(kBubbleActionTag);
  bubble->runAction(spring);
  bubble->setVisible(true);
}

void CCompetitiveFightDuanAnim::onBubbleShown() { notifyFinished(); }

void CCompetitiveFightDuanAnim::playSpecialSound(const char* szName) { fd::PlaySpecialSound(szName); }
