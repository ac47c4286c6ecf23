/*
 * Plays the golden touch: a bonus effect on the panel of the side that used the skill and, for
 * side 0, a card part that marks a played card matching the bottom cards. The start event shows
 * the panel; a key frame of its effect starts the card part, which runs as a chain of delays on
 * one holder widget until onActionCallback. While that chain runs, m_bPlayingAni is true and the
 * game messages are held, so each way out of it has to clear the flag and release the hold. Title
 * and description appear when the panel's action ends in onAnimationFinish.
 */
#include "Display/InGameMain/RecipientSkillPigAlchemy.h"

#include "Data/Source/Card.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/CompetitiveData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/RecipientSkillCompetitive.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr const char* kBonusCcb = "image/CCB/CCBEffect/pige_dianjinshou_ui.ccbi";
constexpr const char* kBonusCcbRight = "image/CCB/CCBEffect/pige_dianjinshou_ui_right.ccbi";
constexpr const char* kCardFrameCcb = "image/CCB/CCBEffect/pige_dianjingshou_paikuang.ccbi";
constexpr const char* kGlowCcb = "image/CCB/CCBEffect/pige_dianjinshou_glow.ccbi";
// Each name is both the effect's file name without its ending and its timeline, as
// onCardShineCallback uses it.
constexpr const char* kSingleMultiple = "pige_dianjinshou_danbei";
constexpr const char* kDoubleMultiple = "pige_dianjinshou_shuangbei";
// The key frame that calls onSkillBgShowUp; an effect file without it would never start the card
// part.
constexpr const char* kSkillUiShowUp = "SkillUIShowUp";
constexpr int kSkillColour = 0xC84140;

void sendHold(int nEventID) { CEventManager::GetInstancePtr()->SendEvent(nEventID, nullptr); }

// A node of the widget's own (not a child widget) with the tag goes.
void removeTaggedNode(Widget* pWidget, int nTag) {
  if (pWidget) pWidget->removeNodeByTag(nTag);
}

// An effect file played once with tweening on a widget, replacing the node of the same tag;
// null when the file yields no effect.
CCSpriteCCB* attachEffect(Widget* pHolder, const std::string& path, const char* szTimeline, int nTag,
                          bool bKeepVisible) {
  if (!pHolder) return nullptr;
  // The old node goes before the new file is tried, so a file that does not load leaves no effect
  // under this tag.
  pHolder->removeNodeByTag(nTag);
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(path.c_str());
  if (!sprite || !sprite->getCCBNode()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[attachEffect]: %s does not load", path.c_str());
    return nullptr;
  }
  pHolder->addNode(sprite, 0, nTag);
  sprite->runAnimation(szTimeline, bKeepVisible, false, true);
  return sprite;
}

// The root of a skill layout: found below the table's root, else built and added to the skill
// layer of body 1 (or to body 1 itself).
Widget* findOrBuild(IProvider* pProvider, const char* szName, const char* szFile) {
  Widget* root = FindNamedWidget(pProvider ? pProvider->getWidget() : nullptr, szName);
  if (root) return root;
  cocos2d::ui::Layout* body = pProvider ? pProvider->getBody(1) : nullptr;
  CWidgetCache* cache = CWidgetCache::getInstance();
  if (!body || !cache) return nullptr;
  root = cache->createWidgetFromJsonFile(szFile);
  if (!root) return nullptr;
  Widget* holder = FindNamedWidget(body, "Pnl_Skill");
  if (!holder) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, not found Panel_jineng", "NDisplay::CRecipientSkillPigAlchemy::onEnter");
    holder = body;
  }
  tablewidgets::AddFollowingHolder(holder, root);
  return root;
}

}  // namespace

Widget* CRecipientSkillPigAlchemy::getRecipientRoot() { return SkillLayerOf(m_pProvider); }

Widget* CRecipientSkillPigAlchemy::sidePanel(int nSide) const {
  // Any side but 0 and 1 shares the third panel: 1 gives index 1, while 2, 5 and -1 all give 2, so
  // the index stays within the three panel names.
  const int index = nSide == 0 || nSide == 1 ? nSide : 2;
  return FindNamedWidget(m_pRootSkillJiaCheng, kSidePanels[index]);
}

// Looked up at each use and possibly null. The holder carries the multiple and glow effects and
// also runs the delays of the card part.
Widget* CRecipientSkillPigAlchemy::attachHolder() const { return FindNamedWidget(m_pRootPaixing, "Img_Bg_CCBAttach"); }

void CRecipientSkillPigAlchemy::registerEvents() {
  subscribeEvent(LM_EV_UI_SKILL_START, this, &CRecipientSkillPigAlchemy::onSkillStart);
  // Listening to the resume event lets the card part renew its hold when something else releases
  // it.
  subscribeEvent(LM_EV_UI_LOCAL_RESUME_GAMEMSG, this, &CRecipientSkillPigAlchemy::onResumeGameMsg);
}

void CRecipientSkillPigAlchemy::onEnter() {
  CRecipient::onEnter();
  // Both layouts are fetched while the bonus root is unset; later entries only hide the panels
  // again.
  if (!m_pRootSkillJiaCheng) {
    m_pRootSkillJiaCheng = findOrBuild(m_pProvider, kBonusRoot, kBonusFile);
    m_pRootPaixing = findOrBuild(m_pProvider, kPointRoot, kPointFile);
    if (m_pRootPaixing)
      m_pRootPaixing->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pRootPaixing");
  }
  tablewidgets::ShowNamed(m_pRootSkillJiaCheng, false, "m_pRootSkillJiaCheng");
  for (int side = 0; side < 3; ++side) tablewidgets::ShowNamed(sidePanel(side), false, kSidePanels[side]);
}

void CRecipientSkillPigAlchemy::onExit() {
  for (int side = 0; side < 3; ++side)
    removeTaggedNode(FindNamedWidget(sidePanel(side), "Img_Bg_Skill"), kBonusEffectTag);
  Widget* holder = attachHolder();
  removeTaggedNode(holder, kMultipleTag);
  removeTaggedNode(holder, kGlowTag);
  // The card part's delays go with the table: a hold left behind would never be released.
  if (holder) holder->stopAllActions();
  if (m_bPlayingAni) {
    // Ends the hold with the reset event, not the resume one, and only if the card part was still
    // running.
    m_bPlayingAni = false;
    sendHold(LM_EV_UI_LOCAL_RESET_GAMEMSG);
  }
  CRecipient::onExit();
}

int CRecipientSkillPigAlchemy::onSkillStart(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nParam1 = %d", "NDisplay::CRecipientSkillPigAlchemy::onSkillStart",
         param ? param->nParam1 : -1);
  // Dividing by 10000 drops the last four digits of the skill id and leaves its kind; other kinds
  // on this event are ignored. A parameter of another type casts to null and is ignored too.
  if (!param || param->nParam1 / 10000 != kGoldenTouchKind) return 0;
  LMCompetitiveData* data = ranked();
  const int side = data->m_cCurSkillChair;
  const char* path = side == 1 ? kBonusCcbRight : kBonusCcb;
  const std::string timeline = LMUIUtils::getCcbiBaseName(path);
  std::string desc = data->getCurStSkill().strSkillDesc;
  if (desc.empty()) desc = "aa";
  showCommonJiaCheng(side, param->nParam1, path, timeline.c_str(), kSkillColour, desc);
  return 0;
}

void CRecipientSkillPigAlchemy::showCommonJiaCheng(int nSide, int nSkillID, const char* szCcbPath,
                                                   const char* szTimeline, int nColor,
                                                   const std::string& strSkillDesc) {
  if (!m_pRootSkillJiaCheng) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pRootSkillJiaCheng");
    return;
  }
  m_pRootSkillJiaCheng->setVisible(true);
  Widget* panel = sidePanel(nSide);
  const int index = nSide == 0 || nSide == 1 ? nSide : 2;
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "%s pPnlSkill=0x%x, strAniName=%s, chViewChair(%d), nSkillID(%d), nColor(0x%x), strParam1=%s, strSkillDesc=%s",
         "NDisplay::CRecipientSkillPigAlchemy::showCommonJiaCheng",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(panel)), kSidePanels[index], nSide, nSkillID,
         static_cast<unsigned>(nColor), szTimeline, strSkillDesc.c_str());
  if (!panel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "pPnlSkill");
    return;
  }
  // Done before the panel is shown, so it does not appear with title and description already
  // visible.
  setJiaChengBg(panel, szCcbPath, nSide);
  panel->setVisible(true);
  // A visible widget below a hidden parent is not drawn, so the layer has to be shown too.
  if (cocos2d::CCNode* parent = m_pRootSkillJiaCheng->getParent()) parent->setVisible(true);
  // The action bears the panel's own name; onAnimationFinish finds the panel again by it.
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(kSidePanels[index]));
}

void CRecipientSkillPigAlchemy::setJiaChengBg(Widget* pPanel, const char* szCcbPath, int nSide) {
  Widget* background = FindNamedWidget(pPanel, "Img_Bg_Skill");
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s pImgBg=0x%x", "NDisplay::CRecipientSkillPigAlchemy::setJiaChengBg",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(background)));
  if (background) {
    background->removeNodeByTag(kBonusEffectTag);
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(szCcbPath);
    if (sprite && sprite->getCCBNode()) {
      background->addNode(sprite, 0, kBonusEffectTag);
      background->setVisible(true);
      // Set before the animation starts, so that the key frame cannot pass unheard; the side
      // travels with the callback.
      sprite->setKeyFrameCallback(kSkillUiShowUp, this, callfuncNI_selector(CRecipientSkillPigAlchemy::onSkillBgShowUp),
                                  nSide);
      sprite->runAnimation(LMUIUtils::getCcbiBaseName(szCcbPath).c_str(), false, false, true);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "[setJiaChengBg]: %s does not load", szCcbPath);
    }
  }
  // Both stay hidden while the bonus effect plays; onAnimationFinish brings them back.
  tablewidgets::ShowNamed(FindNamedWidget(pPanel, "Img_Title_Skill"), false, "Img_Title_Skill");
  tablewidgets::ShowNamed(FindNamedWidget(pPanel, "Label_Detail_Skill"), false, "Label_Detail_Skill");
}

void CRecipientSkillPigAlchemy::onSkillBgShowUp(cocos2d::CCNode* pNode, int nSide) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s pNode=0x%x", "NDisplay::CRecipientSkillPigAlchemy::onSkillBgShowUp",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(pNode)));
  // The card part reads the played cards and card widgets of side 0, so the other sides stop after
  // the bonus effect.
  if (nSide == 0) playCardPointFlyEffect();
}

// Looks for the first played card whose number occurs among the bottom cards; the multiple is 2 if
// that very card is there, else 1. If the first match is a heart 9, a heart 9 at the bottom gives
// 2 and a spade 9 alone gives 1. Cards after the first match are not looked at.
void CRecipientSkillPigAlchemy::playCardPointFlyEffect() {
  CCardManager* manager = cards();
  CardSet* played = manager->GetGivenCards(0);
  const CardSet& bottom = manager->bottomCards();
  const int count = played ? played->GetCount() : 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, pSelfGive->Size() = %d",
         "NDisplay::CRecipientSkillPigAlchemy::playCardPointFlyEffect", count);
  // This return and the one for no match come before the hold is set, so they have nothing to
  // release.
  if (count == 0 || bottom.GetCount() == 0) return;
  int matched = -1;
  int multiple = 0;
  for (int i = 0; i < count; ++i) {
    const CCard* card = played->GetCard(static_cast<int16_t>(i));
    if (!card || !manager->HasBottomNumber(card->getNumber())) continue;
    matched = i;
    multiple = manager->HasBottomCard(*card) ? 2 : 1;
    break;
  }
  if (matched < 0) return;
  auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(
      FindNamedWidget(m_pProvider ? m_pProvider->getWidget() : nullptr, "Panel_selfGive_card"));
  // The index in the played set serves as the index in the panel, so both must keep the same
  // order. Without a card widget only the frame is missing; the rest goes on.
  cocos2d::ui::LMCardWidget* cardWidget =
      panel && matched < panel->getCardChildrenCount() ? panel->getCardAt(matched) : nullptr;
  if (cardWidget) {
    // One tag per card index, so a frame left on this card by an earlier use is replaced instead
    // of doubled.
    const int tag = kCardFrameTag + matched;
    cardWidget->removeChildByTag(tag);
    CCSpriteCCB* frame = CCSpriteCCB::createByCcbi(kCardFrameCcb);
    if (frame && frame->getCCBNode()) {
      const cocos2d::CCSize size = cardWidget->getContentSize();
      // Half of the content size is the card's centre: 100 by 140 gives (50, 70).
      frame->setPosition(cocos2d::CCPoint(size.width / 2, size.height / 2));
      frame->setScale(kCardFrameScale);
      cardWidget->addChild(frame, 0, tag);
      frame->runAnimation(LMUIUtils::getCcbiBaseName(kCardFrameCcb).c_str(), true, false, true);
    }
  }
  PlayEffectSound("Special/Special_pig_givebottomcard.ogg");
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nMultiple = %d", "NDisplay::CRecipientSkillPigAlchemy::playCardPointFlyEffect",
         multiple);
  // The flag comes first: from here on onResumeGameMsg answers each resume with a new pause, until
  // onActionCallback or onExit clears it.
  m_bPlayingAni = true;
  sendHold(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
  tablewidgets::ShowNamed(m_pRootPaixing, true, "m_pRootPaixing");
  tablewidgets::ShowNamed(FindNamedWidget(m_pRootPaixing, "Panel_piaofen_jufen"), false, "Panel_piaofen_jufen");
  Widget* holder = attachHolder();
  if (!holder) {
    // Without the holder nothing would run the rest: the part ends here.
    onActionCallback();
    return;
  }
  // The delay runs on the holder, so onExit can cancel it with stopAllActions; the multiple is
  // handed on to the callback.
  holder->runAction(cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCDelayTime::create(kShineDelay),
      cocos2d::CCCallFuncNI::create(this, callfuncNI_selector(CRecipientSkillPigAlchemy::onCardShineCallback),
                                    multiple)));
}

void CRecipientSkillPigAlchemy::onCardShineCallback(cocos2d::CCNode*, int nMultiple) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nMultiple = %d", "NDisplay::CRecipientSkillPigAlchemy::onCardShineCallback",
         nMultiple);
  Widget* holder = attachHolder();
  const char* effect = nMultiple > 1 ? kDoubleMultiple : kSingleMultiple;
  // An effect that does not load is skipped; the sound and the next delay still follow, so the
  // chain reaches onActionCallback in either case.
  if (CCSpriteCCB* sprite =
          attachEffect(holder, std::string("image/CCB/CCBEffect/") + effect + ".ccbi", effect, kMultipleTag, false))
    sprite->setPositionY(-25.f);
  PlayEffectSound("Special/Special_pig_light.ogg");
  if (!holder) {
    onActionCallback();
    return;
  }
  holder->runAction(cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCDelayTime::create(kGlowDelay),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientSkillPigAlchemy::onActionCallback))));
}

void CRecipientSkillPigAlchemy::onActionCallback() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, m_bPlayingAni = %d", "NDisplay::CRecipientSkillPigAlchemy::onActionCallback",
         m_bPlayingAni ? 1 : 0);
  attachEffect(attachHolder(), kGlowCcb, LMUIUtils::getCcbiBaseName(kGlowCcb).c_str(), kGlowTag, false);
  // Cleared before the resume event: with the flag still set, the class's own onResumeGameMsg
  // would answer by pausing again and the messages would stay held. The glow has only just started
  // and is not waited for.
  m_bPlayingAni = false;
  sendHold(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

int CRecipientSkillPigAlchemy::onResumeGameMsg(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, m_bPlayingAni = %d", "NDisplay::CRecipientSkillPigAlchemy::onResumeGameMsg",
         m_bPlayingAni ? 1 : 0);
  if (m_bPlayingAni) sendHold(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
  return 0;
}

void CRecipientSkillPigAlchemy::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* group = dynamic_cast<cocos2d::CCString*>(pData);
  // Both names must be present and equal to stand for the end of a whole action; a pair that
  // differs is ignored.
  if (!name || !group) return;
  const std::string action = name->getCString();
  if (action != group->getCString()) return;
  for (const char* panelName : kSidePanels) {
    if (action != panelName) continue;
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s, AniName = %s, GroupName = %s",
           "NDisplay::CRecipientSkillPigAlchemy::onAnimationFinish", action.c_str(), group->getCString());
    Widget* panel = FindNamedWidget(m_pRootSkillJiaCheng, panelName);
    removeTaggedNode(FindNamedWidget(panel, "Img_Bg_Skill"), kBonusEffectTag);
    tablewidgets::ShowNamed(FindNamedWidget(panel, "Img_Title_Skill"), true, "Img_Title_Skill");
    tablewidgets::ShowNamed(FindNamedWidget(panel, "Label_Detail_Skill"), true, "Label_Detail_Skill");
    return;
  }
}

}  // namespace NDisplay
