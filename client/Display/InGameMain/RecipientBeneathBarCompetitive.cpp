/*
 * Adds to the plain bar the own player's chance to change the wild rank at a ranked table. The
 * trigger event copies the current skill record into the competitive data, sets a flag there and
 * shows the initial rank. The next order event that puts the own seat on turn uses up the flag and
 * shows either the change button or a notice that no change is possible. A touch sends the
 * request, and the answer draws the new rank or opens a tip. After a reconnection the replay
 * handler restores the same flag and copy from the round's section, so that the order event
 * carries on as usual.
 */
#include "Display/InGameMain/RecipientBeneathBarCompetitive.h"

#include <string>

#include "Data/Source/Card.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using tablewidgets::ShowNamed;

constexpr int kMsgOrderResult = 27;
constexpr float kNoChangeSeconds = 3.0f;
constexpr const char* kRankedBubbles[2] = {"Img_Bubble_01", "Img_Bubble_02"};
constexpr const char* kLabels[2] = {"Lab_Content_01", "Lab_Content_02"};

bool HasReverseSkill() {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  return self && self->GetSkillID(CRecipientBeneathBarCompetitive::kSkillReverse) != 0;
}

// Values 1, 2 and 3 are the lowest, highest and initial rank, so at least four values are needed.
// This must be checked before Rank(), which does not check its index.
bool Usable(const CompetitiveSkillMsg& record) { return record.iSkillID != 0 && record.iValueCount >= 4; }

int8_t Rank(const CompetitiveSkillMsg& record, int index) { return static_cast<int8_t>(record.aiValue[index]); }

// level(lowest) <= level(initial) <= level(highest).
bool InRange(const CompetitiveSkillMsg& record) {
  // Both ends count as inside: with levels 4 and 9 as limits, an initial level of 9 passes and 10
  // does not.
  const uint8_t low = CardLevelOfNumber(static_cast<uint8_t>(Rank(record, 1)));
  const uint8_t high = CardLevelOfNumber(static_cast<uint8_t>(Rank(record, 2)));
  const uint8_t initial = CardLevelOfNumber(static_cast<uint8_t>(Rank(record, 3)));
  return low <= initial && initial <= high;
}

void LogRange(const CompetitiveSkillMsg& record) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CanChangeWildMinNum:%d, CanChangeWildMaxNum:%d, oriWildNum:%d", Rank(record, 1),
         Rank(record, 2), Rank(record, 3));
}

// An unknown chair gives -1, which can never be taken for the own seat, view chair 0.
int8_t ViewOfServerChair(int8_t chair) {
  LMPlayerData* player = store()->GetPlayerDataByChair(chair);
  return player ? player->m_cViewChair : -1;
}

}  // namespace

void CRecipientBeneathBarCompetitive::registerEvents() {
  // Has to run before the subscriptions below, because the replay handler set here is meant to
  // take the place of the plain bar's.
  CRecipientBeneathBar::registerEvents();
  subscribeEvent(LM_EV_UI_GAMEMSG_ORDER, this, &CRecipientBeneathBarCompetitive::onOrder);
  subscribeEvent(LM_EV_UTE_TRIGGER_REVERSE_SKILL, this, &CRecipientBeneathBarCompetitive::onPreShowWild);
  subscribeEvent(LM_EV_LGE_RSP_CHANGE_WILD, this, &CRecipientBeneathBarCompetitive::onChangeWildRsp);
  // Replaces the plain bar's X-ray handler for this event; the X-ray event itself stays.
  subscribeEvent(LM_EV_LGE_NOTIFY_USE_SKILL_REPLAY, this, &CRecipientBeneathBarCompetitive::onReverseSkillReplay);
  subscribeEvent(kMsgOrderResult, this, &CRecipientBeneathBarCompetitive::onOrderResult);
}

// Removes only nodes with the effect's tag, in a loop because more than one may carry it;
// clearEffects() empties the whole holder.
void CRecipientBeneathBarCompetitive::onExitCleanup() {
  Widget* holder = currentChild("Img_ccb_Node");
  if (!holder) return;
  while (cocos2d::CCNode* effect = holder->getNodeByTag(kEffectTag)) holder->removeNode(effect);
}

void CRecipientBeneathBarCompetitive::clearEffects() {
  if (Widget* holder = currentChild("Img_ccb_Node")) holder->removeAllNodes();
}

void CRecipientBeneathBarCompetitive::startEffect() {
  Widget* holder = currentChild("Img_ccb_Node");
  if (!holder) return;
  // Emptied first so that repeated announcements do not stack effects on each other.
  holder->removeAllNodes();
  holder->setVisible(true);
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/dianji_shuanglaizi.ccbi");
  if (!effect) return;
  holder->addNode(effect, kEffectTag, kEffectTag);
  effect->runAnimation("dianji_shuanglaizi", true, false, true);
}

// nBubble must be 0 or 1, as 1 - nBubble picks the other bubble to hide. The result is null when
// the skill panel or the bubble is missing, so a caller that goes on to use it must check.
Widget* CRecipientBeneathBarCompetitive::showBubble(int nBubble, unsigned int nText) {
  Widget* skill = currentChild("Panel_jineng");
  if (!skill) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pJineng");
    return nullptr;
  }
  skill->setVisible(true);
  Widget* bubbles[2] = {skill->getOffspringByName(kRankedBubbles[0]), skill->getOffspringByName(kRankedBubbles[1])};
  ShowNamed(bubbles[nBubble], true, kRankedBubbles[nBubble]);
  ShowNamed(bubbles[1 - nBubble], false, kRankedBubbles[1 - nBubble]);
  Widget* bubble = bubbles[nBubble];
  auto* label = dynamic_cast<cocos2d::ui::Label*>(bubble ? bubble->getOffspringByName(kLabels[nBubble]) : nullptr);
  if (label) {
    label->setText(store()->getOuterGameData()->getStringByID(nText));
    // The bubble follows its text: a label 120 wide gives a bubble 140 wide, the height staying as
    // it was. A label can only have been found inside a bubble, so the bubble is not null here.
    bubble->setSize(cocos2d::CCSize(label->getContentSize().width + 20, bubble->getSize().height));
  }
  return bubble;
}

void CRecipientBeneathBarCompetitive::showAnnouncement() {
  showBubble(0, kStrAnnounced);
  startEffect();
}

void CRecipientBeneathBarCompetitive::showChangePossible() {
  showBubble(1, kStrCanChange);
  Widget* skill = currentChild("Panel_jineng");
  // Each offer takes one request: the button is touchable again for a new offer.
  if (Widget* button = skill ? FindNamedWidget(skill, "CBtn_change_wild") : nullptr) button->setTouchEnabled(true);
  tablewidgets::BindChild(this, skill, "CBtn_change_wild",
                          toucheventselector(CRecipientBeneathBarCompetitive::onTouchChangeWild));
}

void CRecipientBeneathBarCompetitive::showNoChange() {
  Widget* bubble = showBubble(0, kStrNoChange);
  clearEffects();
  if (!bubble) return;
  // Stops a timer left from an earlier notice, which would otherwise hide this one before its
  // three seconds are over.
  bubble->stopAllActions();
  bubble->runAction(cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCDelayTime::create(kNoChangeSeconds),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientBeneathBarCompetitive::onNoChangeBubbleTimeout))));
}

// Looks the bubble up again because the layout may have been changed during the delay. Only the
// notice's bubble is hidden, so an offer shown in the other one stays.
void CRecipientBeneathBarCompetitive::onNoChangeBubbleTimeout() {
  if (Widget* skill = currentChild("Panel_jineng"))
    ShowNamed(skill->getOffspringByName(kRankedBubbles[0]), false, kRankedBubbles[0]);
}

// Hides the panel with both bubbles and the button; showBubble() makes it visible again.
void CRecipientBeneathBarCompetitive::hideSkillPanel() {
  Widget* skill = currentChild("Panel_jineng");
  if (skill)
    skill->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "pJineng");
}

// The record must have passed Usable(), as the initial rank is its fourth value.
void CRecipientBeneathBarCompetitive::showInitialWild(const CompetitiveSkillMsg& record) {
  showWildCard(kFirstWildPanel, kWildShape, Rank(record, 3), kWildLevel);
  showAnnouncement();
}

void CRecipientBeneathBarCompetitive::onPreShowWild(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "onPreShowWild");
  if (!HasReverseSkill()) return;
  LMCompetitiveData* data = ranked();
  data->m_bTriggerReverseSkill = true;
  // Copied, since the order event that uses the record comes later and the current skill may be
  // another one by then.
  data->m_stSkillMsg2 = data->getCurSkill();
  const CompetitiveSkillMsg& saved = data->m_stSkillMsg2;
  if (!Usable(saved)) return;
  // The flag stays set on this path: only the drawing is skipped, and the order event still
  // decides about the offer.
  if (Rank(saved, 3) < 1) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "onPreShowWild chWildNum invaild(<=0)");
    return;
  }
  showInitialWild(saved);
}

void CRecipientBeneathBarCompetitive::onOrder(int, LMFramework::LMEventParam*) {
  LMRoundData* round = store()->getRoundData();
  const int8_t next = ViewOfServerChair(round->chNextChar);
  const int8_t current = ViewOfServerChair(round->chCurChair);
  LMCompetitiveData* data = ranked();
  // The offer needs both the own seat next and a trigger not yet used. Otherwise the panel is
  // taken down only when the own seat is the current one; orders of other seats leave it as it is.
  if (next != 0 || !data->m_bTriggerReverseSkill) {
    if (current == 0) {
      hideSkillPanel();
      clearEffects();
    }
    return;
  }
  // Used up before the record is checked, so one trigger leads to one decision at most, even when
  // its record turns out to be unusable or another seat's.
  data->m_bTriggerReverseSkill = false;
  const CompetitiveSkillMsg& saved = data->m_stSkillMsg2;
  if (ViewOfServerChair(saved.chChair) != 0 || !Usable(saved)) return;
  LogRange(saved);
  if (InRange(saved))
    showChangePossible();
  else
    showNoChange();
}

void CRecipientBeneathBarCompetitive::onTouchChangeWild(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The server changes the wild rank once: a second click while its answer is on the way would
  // only bring a refusal after the change.
  if (auto* button = dynamic_cast<Widget*>(pSender)) button->setTouchEnabled(false);
  tablewidgets::SendLocal(LM_EV_UTE_REQ_CHANGE_WILD);
}

// The effect ends with any answer. A missing parameter is treated like a refusal, so the player
// still gets the tip.
void CRecipientBeneathBarCompetitive::onChangeWildRsp(int, LMFramework::LMEventParam* pParam) {
  clearEffects();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nResult == 0) {
    // Only the low byte is the rank, read as signed: 0x0D gives 13, while 0x80 to 0xFF come out
    // negative and are turned away together with 0.
    const auto rank = static_cast<int8_t>(param->nParam1 & 0xff);
    if (rank < 1) {
      LM_LOG(NOVA::LOG_INFO, "GAME", "onChangeWildRsp chWildNum invaild(<=0)");
      return;
    }
    showWildCard(kFirstWildPanel, kWildShape, rank, kWildLevel);
    hideSkillPanel();
    return;
  }
  hideSkillPanel();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::LMTipsDialog* dialog = tablewidgets::CreateTableTipsDialog(root, 1, "image/UI/Tips_1/Tips_2.json");
  if (!dialog) return;
  dialog->setTipsText(store()->getOuterGameData()->getStringByID(kStrRefused), false);
  dialog->show();
}

// Once the order is settled the offer no longer applies, so both the panel and the effect go,
// whether or not it was used.
void CRecipientBeneathBarCompetitive::onOrderResult(int, LMFramework::LMEventParam*) {
  hideSkillPanel();
  clearEffects();
}

// Only sections 3, 4 and 10 can show anything. Section 3 restores the announcement, section 4
// depends on whose turn it is, and section 10 ends with the notice that no change is possible.
void CRecipientBeneathBarCompetitive::onReverseSkillReplay(int, LMFramework::LMEventParam*) {
  LMRoundData* round = store()->getRoundData();
  const int section = round->m_nCurSOSection;
  if (section != 3 && section != 4 && section != 10) {
    hideSkillPanel();
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientBeneathBarCompetitive::onReverseSkillReplay nSec = %d", section);
    return;
  }
  LMCompetitiveData* data = ranked();
  const CompetitiveSkillMsg& current = data->getCurSkill();
  if (!HasReverseSkill() || !Usable(current)) return;
  LogRange(current);
  bool canChange = false;
  if (section == 4 && InRange(current)) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "cViewNextChair = %d, cCurChair = %d", round->GetOnTurnViewChair(),
           round->GetLastTurnChair());
    // Another seat is on turn, so the flag and the copy are set as onPreShowWild() would have
    // done, and onOrder() decides when the turn reaches the own seat.
    if (round->GetOnTurnViewChair() != 0) {
      data->m_bTriggerReverseSkill = true;
      data->m_stSkillMsg2 = current;
      showInitialWild(current);
      return;
    }
    const auto bid = [](int8_t viewChair) {
      LMPlayerData* player = store()->GetPlayerDataByViewChair(viewChair);
      return player ? player->m_cOrderType : 0;
    };
    // The own seat is on turn, and the offer returns if no seat had a turn before (-1) or the
    // other seats' order types allow it. With a last turn chair of 2, types 0 for seat 1 and -1
    // for seat 2 give the offer; -1 for seat 1 and 0 for seat 2 give the notice. A missing player
    // counts as 0.
    canChange = round->GetLastTurnChair() == -1 || bid(1) == 1 || bid(2) == 1 || bid(2) == -1;
  } else if (section == 3) {
    data->m_bTriggerReverseSkill = true;
    data->m_stSkillMsg2 = current;
    showInitialWild(current);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientBeneathBarCompetitive::onReverseSkillReplay bCanChange = %d", canChange);
  if (canChange)
    showChangePossible();
  else
    showNoChange();
}

}  // namespace NDisplay
