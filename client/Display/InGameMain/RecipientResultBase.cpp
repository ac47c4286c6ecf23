/*
 * Carries a result board through its round: prepareBoard picks the win or the lose layout by the
 * own score, doShowSpringAnim puts the spring animation in front of a won spring round, and
 * showBoardAfterSpring opens the board on both paths. Subclasses supply the layouts, the outcome
 * rule and the figures through virtual methods. m_pResult points at one of two layouts that are
 * kept and reused between rounds. afterClose hides the board and keeps its layout, while
 * cleanupBoard, run on exit, takes the widgets down. m_bSpringPending tells a spring animation
 * still awaited from one whose board was closed meanwhile.
 */
#include "Display/InGameMain/RecipientResultBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/AnimationLoadingBar.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

constexpr int kAvatarSitDown = 5;
constexpr int kAvatarVictory = 27;
constexpr int kAvatarFailed = 28;
constexpr int kNameBudget = 16;
const char* const kSpringAnimations[3] = {"Panel_chuntian_donghua", "Panel_hudie01_donghua", "Panel_hudie02_donghua"};

Layout* findLayout(Widget* pParent, const char* szName) {
  return dynamic_cast<Layout*>(FindNamedWidget(pParent, szName));
}

void setNamedLabel(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

// The levels and experience come from the server: a figure beyond the int range stays at its
// bound instead of overflowing.
int clampToInt(int64_t nValue) {
  // For example 3000000000 becomes 2147483647.
  return static_cast<int>(
      std::clamp<int64_t>(nValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Loops because several nodes can carry the same tag. A null hook is normal here: the other
// outcome's layout may not be loaded.
void removeTaggedNodes(Widget* pHook, int nTag) {
  if (!pHook) return;
  while (pHook->getNodeByTag(nTag)) pHook->removeNodeByTag(nTag);
}

}  // namespace

// The timers and the bar animation hold this object as their target, so they are stopped before it
// goes; otherwise they could call into freed memory.
CRecipientResultBase::~CRecipientResultBase() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pExpBarAnim) {
    m_pExpBarAnim->stopAnim(false);
    m_pExpBarAnim->release();
  }
}

const char* CRecipientResultBase::getResultJsonName(bool) const { return nullptr; }

LMPlayerData* CRecipientResultBase::playerAt(int nViewChair) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->GetPlayerDataByViewChair(static_cast<int8_t>(nViewChair)) : nullptr;
}

LMPlayerData* CRecipientResultBase::selfPlayer() { return playerAt(0); }

// Experience as a percentage of what the level's record asks: 150 of 600 gives 25. An unknown
// level or a record of 0 gives 0 instead of a division by zero. The result is not capped at 100.
int CRecipientResultBase::levelPercent(int nLevel, int nExperience) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOneGlobalLevelExpData* record =
      store ? store->getOuterGameData()->getGlobalLevelExpDataByLevel(nLevel) : nullptr;
  if (!record || record->unExp == 0) return 0;
  // Widened first, since an int experience above 21474836 would overflow when multiplied by 100.
  return clampToInt(static_cast<int64_t>(nExperience) * 100 / static_cast<int64_t>(record->unExp));
}

Layout* CRecipientResultBase::loadLayoutFile(const char* szFile) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  return cache ? dynamic_cast<Layout*>(cache->createWidgetFromJsonFile(szFile)) : nullptr;
}

void CRecipientResultBase::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientResultBase::onInRoom);
  subscribeEvent(kMsgGameStart, this, &CRecipientResultBase::onGameStartMessage);
  subscribeEvent(LM_EV_SOUND_PLAY_CALL_BACK, this, &CRecipientResultBase::onSoundPlayFinished);
}

void CRecipientResultBase::onInRoom(int, LMFramework::LMEventParam*) {
  // Cleared before the close, so an animation still running cannot open the board later in
  // onAnimationFinish.
  m_bSpringPending = false;
  afterClose();
}

void CRecipientResultBase::onGameStartMessage(int, LMFramework::LMEventParam*) {
  m_bSpringPending = false;
  afterClose();
  // Must follow afterClose, which sets the flag to true when it closes a visible board.
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getRoundData()->m_bResultClosed = false;
}

void CRecipientResultBase::onSoundPlayFinished(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const std::string& path = param->strParam1;
  const bool jingle = path.find("MusicEx_Win") != std::string::npos || path.find("MusicEx_Lose") != std::string::npos;
  // m_pResult is set once a board was prepared and stays set after the close, until cleanupBoard.
  // Other sounds than the two jingles are ignored.
  if (jingle && m_pResult && !param->bParam1) sendMusic(kNormalMusic, LM_BG_MUSIC_PLAY);
}

void CRecipientResultBase::sendMusic(const char* szPath, int nCommand) {
  LMMusicParam music;
  music.m_enmOperation = nCommand;
  music.setMusicPath(szPath);
  sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &music, LM_ID_MUSIC_CONTROLLER);
}

void CRecipientResultBase::onExit() {
  scheduler()->unscheduleAllForTarget(this);
  cleanupBoard();
  CRecipient::onExit();
}

// Both the node and the action must carry the spring's name. The pending flag lets the first
// report through and drops any further one, so the board opens once.
void CRecipientResultBase::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* action = dynamic_cast<cocos2d::CCString*>(pData);
  if (!name || !action || std::string(name->getCString()) != kSpringAnimation ||
      std::string(action->getCString()) != kSpringAnimation)
    return;
  // A board closed meanwhile (the next game started) is not shown any more.
  if (!m_bSpringPending) return;
  m_bSpringPending = false;
  showBoardAfterSpring();
}

// The file name is not looked at: both installs are tried, which gives a layout that failed
// earlier another chance.
void CRecipientResultBase::onResourceReady(std::string) {
  installWinLayout();
  installLoseLayout();
}

// False without an own player or a layout; callers then must not show a board. Both m_pResult and
// m_strLayoutJson follow the current outcome, so this has to run for each result before anything
// is shown.
bool CRecipientResultBase::prepareBoard() {
  LMPlayerData* self = selfPlayer();
  if (!self) return false;
  const bool win = isWin(self->m_n64OffsetScore);
  if (win)
    installWinLayout();
  else
    installLoseLayout();
  const char* name = getResultJsonName(win);
  m_strLayoutJson = name ? name : "";
  m_pResult = win ? m_pWinLayout : m_pLoseLayout;
  return m_pResult != nullptr;
}

void CRecipientResultBase::installWinLayout() { installLayout(m_pWinLayout, true); }

void CRecipientResultBase::installLoseLayout() { installLayout(m_pLoseLayout, false); }

// pField is a reference to m_pWinLayout or m_pLoseLayout and is set only when both body and layout
// exist, so after a failure the next call tries again. The new layout stays hidden until the board
// is shown.
void CRecipientResultBase::installLayout(Layout*& pField, bool bWin) {
  // One layout per outcome, reused every round.
  if (pField || !m_pProvider) return;
  Layout* body = m_pProvider->getBody(kResultBody);
  Layout* layout = bWin ? loadWinLayout() : loadLoseLayout();
  if (!body || !layout) return;
  pField = layout;
  addFullScreenWidget(layout);
  body->addChild(layout);
  layout->setVisible(false);
}

void CRecipientResultBase::removeLayout(Layout*& pField) {
  if (!pField) return;
  // Taken off the full-screen handling while the widget still exists: removal from the parent may
  // destroy it. The null afterwards lets installLayout load a new one.
  removeFullScreenWidget(pField);
  pField->removeFromParentAndCleanup(true);
  pField = nullptr;
}

void CRecipientResultBase::playLayoutAnimation(const char* szLayoutFile, const char* szAnimation) {
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(szLayoutFile, szAnimation);
}

void CRecipientResultBase::doShowSpringAnim() {
  LMPlayerData* self = selfPlayer();
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const bool win = self && isWin(self->m_n64OffsetScore);
  // The animation belongs to a won round with m_cSpring equal to 1; in other cases, and when no
  // own player is there, the board opens at once.
  if (!win || !store || store->getRoundData()->m_cSpring != 1 || !m_pProvider) {
    showBoardAfterSpring();
    LM_LOG(NOVA::LOG_INFO, "GAME", "[doShowSpringAnim]: not spring, no anim!");
    return;
  }
  // Found again by name after the first spring, so the file need not be loaded again until
  // cleanupBoard removes the panel.
  Layout* panel = findLayout(m_pProvider->getWidget(), kSpringPanel);
  if (!panel) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s: load Spring animation", "CRecipientResultBase::doShowSpringAnim");
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? dynamic_cast<Layout*>(cache->createWidgetFromJsonFile(kSpringLayoutFile)) : nullptr;
    if (!panel) {
      m_pProvider->registerUpdate(kSpringLayoutFile, this);
      showBoardAfterSpring();
      LM_LOG(NOVA::LOG_INFO, "GAME", "[doShowSpringAnim]: spring, no anim!");
      return;
    }
    if (Layout* body = m_pProvider->getBody(kResultBody)) body->addChild(panel);
  }
  addFullScreenWidget(panel);
  panel->setVisible(true);
  // Set before the animations start, since onAnimationFinish ignores an end that nobody waits for.
  m_bSpringPending = true;
  for (const char* animation : kSpringAnimations) playLayoutAnimation(kSpringLayoutName, animation);
  onResize();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doShowSpringAnim]: show spring anim!");
}

void CRecipientResultBase::showBoardAfterSpring() {
  // The spring's panel is loaded with the first spring; before it there is nothing to hide.
  if (Widget* spring = m_pProvider ? FindNamedWidget(m_pProvider->getWidget(), kSpringPanel) : nullptr)
    spring->setVisible(false);
  doShowResult();
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
}

void CRecipientResultBase::doShowResultBase() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doShowResultBase]: enter!");
  onResize();
  if (m_pResult) {
    m_pResult->setVisible(true);
    cocos2d::CCArray* filters = cocos2d::CCArray::create();
    // Two one-way passes, vertical and horizontal, together blur in both directions. m_bBlurAdded
    // tells afterClose that there is a filter to remove.
    filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurValue));
    filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurValue));
    addFilterNode(m_pResult, filters, 2, 1, nullptr, nullptr);
    m_bBlurAdded = true;
  } else {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[doShowResultBase]: no m_pResult!");
  }
  LMPlayerData* self = selfPlayer();
  if (!self) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[doShowResultBase]: no self player!");
    return;
  }
  if (isWin(self->m_n64OffsetScore))
    doShowWinResult();
  else
    doShowLoseResult();
}

// Both layouts are cleared, because the last round may have had the other outcome and its layout
// is kept. The ribbon is attached in the win layout alone.
void CRecipientResultBase::clearResultEffects() {
  removeTaggedNodes(FindNamedWidget(m_pWinLayout, "Img_RoleHook"), kRoleEffectTag);
  removeTaggedNodes(FindNamedWidget(m_pLoseLayout, "Img_RoleHook"), kRoleEffectTag);
  removeTaggedNodes(FindNamedWidget(m_pWinLayout, "Img_EffectHook"), kRibbonEffectTag);
}

// szEffect serves as file name and as animation name: "xiuxjs_caipian_pc" loads that name plus
// ".ccbi" and then runs the animation called the same. A missing hook or file is logged and the
// board goes on without the effect.
void CRecipientResultBase::attachEffect(Layout* pLayout, const char* szHook, const char* szEffect, int nTag) {
  Widget* hook = FindNamedWidget(pLayout, szHook);
  if (!hook) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szHook);
    return;
  }
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kEffectFolder) + szEffect + ".ccbi").c_str());
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((std::string(kFallbackEffectFolder) + szEffect + ".ccbi").c_str());
  if (!sprite) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[attachEffect]: %s does not load", szEffect);
    return;
  }
  hook->addNode(sprite, 0, nTag);
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  sprite->runAnimation(szEffect, false, true, true);
}

void CRecipientResultBase::doShowWinResult() {
  clearResultEffects();
  attachEffect(m_pResult, "Img_EffectHook", "xiuxjs_caipian_pc", kRibbonEffectTag);
  LMPlayerData* self = selfPlayer();
  const bool lord = self && self->m_bLord;
  attachEffect(m_pResult, "Img_RoleHook", lord ? "dizhu_shengli_xiuxjs" : "nongmin_shengli_xiuxjs", kRoleEffectTag);
}

void CRecipientResultBase::doShowLoseResult() {
  clearResultEffects();
  LMPlayerData* self = selfPlayer();
  const bool lord = self && self->m_bLord;
  attachEffect(m_pResult, "Img_RoleHook", lord ? "dizhu_shibai_xiuxjs" : "nongmin_shibai_xiuxjs", kRoleEffectTag);
}

void CRecipientResultBase::afterClose() {
  // A second close stops here, so the events and the music are sent once per shown board, even if
  // both the in-room and the game-start event arrive.
  if (!m_pResult || !m_pResult->isVisible()) return;
  m_pResult->setVisible(false);
  if (m_bBlurAdded) {
    removeFilterNode(m_pResult);
    m_bBlurAdded = false;
  }
  if (m_pProvider) {
    for (uint8_t chair = 0; chair < 3; ++chair) m_pProvider->playAvatar(chair, kAvatarSitDown, false);
  }
  // Set before the finish events, so their receivers already read the board as closed.
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->getRoundData()->m_bResultClosed = true;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[afterClose]: LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH");
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  sendMusic(kNormalMusic, LM_BG_MUSIC_PLAY);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
}

// No own player counts as a loss here. When the jingle has ended, onSoundPlayFinished brings the
// normal music back.
void CRecipientResultBase::playResultMusic() {
  LMPlayerData* self = selfPlayer();
  const bool win = self && isWin(self->m_n64OffsetScore);
  sendMusic(win ? "MusicEx/MusicEx_Win.m4a" : "MusicEx/MusicEx_Lose.m4a", LM_LONG_EFFECT);
}

void CRecipientResultBase::playSeatResultAvatars() {
  if (!m_pProvider) return;
  for (int chair = 0; chair < 3; ++chair) {
    LMPlayerData* player = playerAt(chair);
    if (!player || player->m_uUin == 0) continue;
    m_pProvider->playAvatar(static_cast<uint8_t>(chair),
                            isWin(player->m_n64OffsetScore) ? kAvatarVictory : kAvatarFailed, false);
  }
}

void CRecipientResultBase::arrangeLines() {
  LMPlayerData* p0 = playerAt(0);
  LMPlayerData* p1 = playerAt(1);
  LMPlayerData* p2 = playerAt(2);
  m_pLinePlayers[0] = p0;
  if (p0 && p0->m_bLord) {
    m_pLinePlayers[1] = p1;
    m_pLinePlayers[2] = p2;
  } else if (p2 && p2->m_bLord) {
    m_pLinePlayers[1] = p1;
    m_pLinePlayers[2] = p2;
  } else {
    m_pLinePlayers[1] = p2;
    m_pLinePlayers[2] = p1;
  }
}

void CRecipientResultBase::doFillBaseValue() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doFillBaseValue]: enter!");
  if (!m_pResult) return;
  arrangeLines();
  fillLines(m_pResult);
}

void CRecipientResultBase::fillLines(Widget* pParent) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  int base = store ? store->getInGameUserData()->m_iScoreBeanScale : 0;
  // A scale below 1 counts as not set, and the scene's base score stands in: scale 0 and a scene
  // base of 50 show 50. With no scene record the scale is shown as it is.
  if (base < 1 && store) {
    if (const LMOneSceneData* scene =
            store->getOuterGameData()->getSceneDataBySceneID(store->getInGameUserData()->getSceneID()))
      base = scene->nBaseScore;
  }
  for (int i = 1; i <= 3; ++i) {
    LMPlayerData* player = m_pLinePlayers[i - 1];
    if (!player) continue;
    Layout* line = findLayout(pParent, ("Pnl_Detail" + std::to_string(i)).c_str());
    std::string name = player->GetNickname();
    StringUtil::cutUtf8StringWithSuffix(name, kNameBudget, "");
    setNamedLabel(line, "Lbl_Name", StringUtil::displayTextOrDash(name));
    std::string beans;
    LMUIUtils::formatNumberWithUnits(beans, player->m_n64OffsetBean, true);
    setNamedLabel(line, "Lbl_Bean", beans);
    setNamedLabel(line, "Lbl_Base", std::to_string(base));
    setNamedLabel(line, "Lbl_Multi", "x" + std::to_string(player->m_n64Multi));
    ShowWidget(FindNamedWidget(line, "Img_Lord"), player->m_bLord, "Img_Lord");
  }
}

void CRecipientResultBase::fillValue() {
  doFillValue();
  LMPlayerData* self = selfPlayer();
  Layout* layout = findLayout(m_pResult, "Pnl_Layout");
  if (!self || !layout) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[fillValue]: no self player!");
    return;
  }
  if (isWin(self->m_n64OffsetScore))
    doFillWinValue(layout);
  else
    doFillLoseValue(layout);
}

void CRecipientResultBase::resetBoard() {
  doResetBoard();
  LMPlayerData* self = selfPlayer();
  if (!self) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[resetBoard]: no self player!");
    return;
  }
  if (isWin(self->m_n64OffsetScore))
    doResetWinBoard();
  else
    doResetLoseBoard();
}

// Runs the bar across level borders as one range of 100 per level: from level 5 at 80 percent to
// level 7 at 30 the start is 80 and the end 2 * 100 + 30 = 230. Levels below 1 count as 1. With a
// null bar the object is made but not started.
LMAnimationLoadingBar* CRecipientResultBase::startExpBarAnim(cocos2d::ui::LoadingBar* pBar,
                                                             cocos2d::SEL_CallFunc pfnStep,
                                                             cocos2d::SEL_CallFunc pfnFinish) {
  LMPlayerData* self = selfPlayer();
  if (!self) return nullptr;
  const int newLevel = std::max(self->m_nLevel, 1);
  const int oldLevel = std::max(self->m_nOldLevel, 1);
  const int newPercent = levelPercent(newLevel, self->m_uExperience);
  const int oldPercent = levelPercent(oldLevel, self->m_uOldExperience);
  if (m_pExpBarAnim) {
    m_pExpBarAnim->stopAnim(false);
    m_pExpBarAnim->release();
  }
  m_pExpBarAnim = new LMAnimationLoadingBar();
  const int64_t gained = static_cast<int64_t>(newLevel) - oldLevel;
  if (pBar)
    m_pExpBarAnim->startAnim(pBar, oldPercent, clampToInt(gained * 100 + newPercent), 6, clampToInt(gained), 0, this,
                             pfnStep, pfnFinish);
  // The caller gets a borrowed pointer; the reference stays with m_pExpBarAnim and is dropped in
  // cleanupBoard.
  return m_pExpBarAnim;
}

void CRecipientResultBase::releaseSpringAnim() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kSpringLayoutName);
}

void CRecipientResultBase::cleanupBoard() {
  releaseSpringAnim();
  m_bSpringPending = false;
  if (m_pExpBarAnim) {
    m_pExpBarAnim->stopAnim(false);
    m_pExpBarAnim->release();
    m_pExpBarAnim = nullptr;
  }
  if (Widget* spring = m_pProvider ? FindNamedWidget(m_pProvider->getWidget(), kSpringPanel) : nullptr) {
    removeFullScreenWidget(spring);
    spring->removeFromParentAndCleanup(true);
  }
  if (m_pResult) {
    // m_pResult is one of the two layouts removed below, so the filter goes and the pointer is
    // cleared while that layout still exists.
    removeFilterNode(m_pResult);
    m_bBlurAdded = false;
    m_pResult = nullptr;
  }
  removeLayout(m_pWinLayout);
  removeLayout(m_pLoseLayout);
  for (LMPlayerData*& player : m_pLinePlayers) player = nullptr;
}

}  // namespace NDisplay
