/*
 * Drives the result board of a ranked game, from filling the win or lose layout to the buttons,
 * the streak item and the relive offer. Figures are read from the ranked data at the moment of
 * use, while the board keeps the running score bar, the number animation and a few flags. The show
 * is a chain: a layout animation ends, the board announces a stage on the event bus, and an event
 * coming back starts the next stage. A touch on the layout cuts the chain short and writes the
 * final figures at once. On the lose board, requests for a relive or the streak item go to the
 * logic layer, and their answers arrive as bus events that redraw hearts, buttons or the curtain.
 */
#include "Display/InGameMain/RecipientResultCompetitive.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/CompetitiveProgressBar.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/ResManager/AnimationNumberActive.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::TouchEventType;
using cocos2d::ui::Widget;
using tablewidgets::BindChild;

// Client statistics of the ranked board (type LM_WREN_FIGHT_DUAN).
enum RankedBoardStatistic {
  // Most of these go to reportStatistic in win and lose pairs, and the board on screen decides
  // which one is sent. Those that belong to a single board, such as the streak item or the relive,
  // are passed twice, so the choice makes no difference.
  kStatWinBtnUp = 29018,
  kStatWinBtnDown = 29019,
  kStatWinShareStart = 29023,
  kStatLoseShareStart = 29024,
  kStatWinBack = 29025,
  kStatLoseBack = 29026,
  kStatUseStreakItem = 29027,
  kStatRelive = 29028,
  kStatWinDetailUp = 29032,
  kStatLoseDetailUp = 29033,
  kStatStreakDetailUp = 29034,
  kStatWinForceEnd = 29035,
  kStatLoseForceEnd = 29036,
  kStatWinStart = 29037,
  kStatLoseStart = 29038,
  kStatWinChange = 29039,
  kStatLoseChange = 29040,
};

constexpr int kSoundWin = 1022;
constexpr int kSoundLose = 1006;
constexpr int kSoundTotalScore = 1023;
constexpr int kSoundProgress = 1024;
constexpr int kSoundLoseNode = 1025;
constexpr int kSoundHeartRestored = 1026;
constexpr int kSoundHeartLost = 1008;
constexpr int kSoundStreakItem = 1027;
// Upper length of a text built by tableText; longer results are cut to it.
constexpr size_t kTextBudget = 255;
// Must match the number of values listed in fillBonuses and the last index of kBonusNames, whose
// entry 0 is an unused filler because the keys start at 1.
constexpr int kItemBonusKinds = 5;
// The reward panel has one prepared layout for each number of drops from 1 to this.
constexpr int kRewardLayouts = 3;
// Result codes that onRspReliveViaDiamond tells apart. The first opens the dialog about missing
// diamonds, the second asks for confirmation when the answer carries a positive amount, and the
// third redraws the board without a dialog. Other codes that are not 0 end in the general failure
// text.
constexpr int kDiamondCode = 10000;
constexpr int kConfirmCode = 10007;
constexpr int kHeartsOnlyCode = 10011;
constexpr float kDetailTipsWidth = 200.f;
// A reward picture must be more opaque than this, on the scale up to 255, before hovering over it
// opens the item tips. A picture still fading in therefore stays quiet.
constexpr unsigned kTipsOpacity = 100;
constexpr int kDefaultAvatar = 10000000;
constexpr const char* kAvatarFolder = "image/Icon/AvatarShare/";
constexpr const char* kWinAnim1 = "ResultAnimWinCompetitive01";
constexpr const char* kWinAnim2 = "ResultAnimWinCompetitive02";
constexpr const char* kLoseAnim = "ResultAnimLoseCompetitive";
constexpr const char* kCrownAnim = "ImageView_GoldenCrown";
constexpr const char* kButtonsAnim = "Pnl_ButtonsAnim";
constexpr const char* kStreakAnim = "Pnl_UseContinueWin";
constexpr const char* kTextVictory = "胜利";
constexpr const char* kTextStreak = "连胜";
constexpr const char* kTextSpring = "春天";
// The bonus names by key: 1 first win (or streak), 2 games, 3 items, 4 skills, 5 level.
constexpr const char* kBonusNames[kItemBonusKinds + 1] = {"", "首胜", "场次", "道具", "技能", "等级"};

// Gives a reference into the ranked data, not a copy. A caller that holds it while the data is
// updated in place sees the new figures, so a value needed from before an update has to be copied.
const FightInfo_Competitive& fight() { return ranked()->m_stFightInfor; }

// The fight figures are the server's. The ranked unit adds a won game's score to the run's in
// wrapping 32-bit arithmetic; taking it off again the same way gives the score before the game.
int32_t scoreBefore() {
  // With 130 points now and 30 won in this game the result is 100. The subtraction runs on
  // unsigned values because signed overflow is undefined in C++, while unsigned arithmetic wraps
  // and so undoes the wrapping addition exactly.
  return static_cast<int32_t>(static_cast<uint32_t>(fight().iCurScore) -
                              static_cast<uint32_t>(ranked()->m_nGameingScore));
}

// A heart count one up or down, held at the int range's ends.
int32_t oneMore(int32_t nCount) { return nCount == std::numeric_limits<int32_t>::max() ? nCount : nCount + 1; }
int32_t oneLess(int32_t nCount) { return nCount == std::numeric_limits<int32_t>::min() ? nCount : nCount - 1; }

// A null parent gives null, so lookups can be nested, as in find(find(board, panel), child),
// without a test at each level. A name that is missing in one of the two layouts then ends as a
// null widget at the last step.
Widget* find(Widget* pParent, const char* szName) { return pParent ? FindNamedWidget(pParent, szName) : nullptr; }

void setRankedText(Widget* pParent, const char* szName, const std::string& text) {
  tablewidgets::SetLabelText(find(pParent, szName), text);
}

void show(Widget* pParent, const char* szName, bool bShow) { ShowWidget(find(pParent, szName), bShow, szName); }

std::string streakTitle(int nStreak) {
  // A streak of 0 or 1 reads as a plain victory; from 2 on the number is put in front, so 3 gives
  // "3连胜".
  return nStreak < 2 ? std::string(kTextVictory) : std::to_string(nStreak) + kTextStreak;
}

// A bonus in hundredths of a percent: whole percents plain, else one decimal.
std::string bonusPercent(int nValue) {
  // 1200 is a whole percent and gives "12"; 1250 leaves a remainder of 50 and gives "12.5". The
  // percent sign is added by the caller.
  if (nValue % 100 == 0) return std::to_string(nValue / 100);
  char text[32];
  StringUtil::format(text, sizeof text, "%.1f", nValue / 100.0);
  return text;
}

// A string of the outer-game table formatted with one integer, at most 255 characters.
std::string tableText(int nStringId, int nValue) {
  std::string text = StringUtil::formatText(store()->getOuterGameData()->getStringByID(nStringId), {nValue});
  if (text.size() > kTextBudget) text.resize(kTextBudget);
  return text;
}

// Takes off the children of the hook that carry the tag. It loops because getNodeByTag gives one
// node at a time and several may share the tag. A sprite animation is stopped before its node is
// removed, so it does not go on running without a place on the board.
void removeTagged(Widget* pHook, int nTag) {
  if (!pHook) return;
  while (cocos2d::CCNode* node = pHook->getNodeByTag(nTag)) {
    if (auto* sprite = dynamic_cast<CCSpriteCCB*>(node)) sprite->stopAnimation();
    pHook->removeNodeByTag(nTag);
  }
}

void sendOnBus(int nEventID, int nParam1) {
  // The parameter lives on the stack and is gone when this method returns, so a listener must copy
  // what it needs and not keep the pointer.
  LMFramework::LMEventParamBase param;
  param.nParam1 = nParam1;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

}  // namespace

// The board may be destroyed while it still holds its bar or number animation, for instance
// without a preceding onExit. Both release helpers accept that nothing is held, so running after
// onExit does no harm.
CRecipientResultCompetitive::~CRecipientResultCompetitive() {
  scheduler()->unscheduleAllForTarget(this);
  deleteScoreBar();
  releaseNumberAnim(false);
}

void CRecipientResultCompetitive::setProvider(IProvider* pProvider) {
  CRecipientResultNormal::setProvider(pProvider);
  // A null provider is passed on to the normal board but registers nothing. Both layout files are
  // registered here, since which one is needed is known only when the result arrives.
  if (!pProvider) return;
  pProvider->registerUpdate(kWinLayoutFile, this);
  pProvider->registerUpdate(kLoseLayoutFile, this);
}

void CRecipientResultCompetitive::registerEvents() {
  CRecipientResultNormal::registerEvents();
  // The saved result is taken from the bus here, and onEvent drops the same event on the other
  // path. The two belong together: without this subscription the board would not be shown, and
  // without the drop it would be prepared twice.
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientResultCompetitive::onResultSavedOnBus);
  subscribeEvent(LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND, this, &CRecipientResultCompetitive::onRspReliveViaDiamond);
  subscribeEvent(LM_EV_LGE_RSP_USE_ITEM_IN_ROOM, this, &CRecipientResultCompetitive::onItemUsed);
  subscribeEvent(LM_EV_LGE_RESTORE_WINDOW, this, &CRecipientResultCompetitive::onRestoreWindow);
  // These two events carry the show on after the board has announced its first stage: the win one
  // starts the second win animation, the lose one starts the breaking heart.
  subscribeEvent(LM_EV_UI_COMPETITIVE_RESULT_WIN_NEWBIE_END, this, &CRecipientResultCompetitive::onWinNewbieEnd);
  subscribeEvent(LM_EV_UI_COMPETITIVE_RESULT_LOSE_NEWBIE_END, this, &CRecipientResultCompetitive::onLoseNewbieEnd);
}

bool CRecipientResultCompetitive::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // The same result arrives on the bus, where this board shows it; preparing it twice would
  // announce the board twice.
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED) return true;
  return CRecipientResultNormal::onEvent(nType, nEventID, pParam);
}

void CRecipientResultCompetitive::onExit() {
  // Timers go first, so neither the loading timeout nor the curtain switch can fire into a board
  // that is being taken down. The running animations are stopped before the normal board leaves,
  // and the objects behind them are released after it.
  scheduler()->unscheduleAllForTarget(this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  if (m_pNumberAnim) m_pNumberAnim->stopAllNumberAnim();
  if (m_pScoreBar) m_pScoreBar->stopLoadingAnim();
  CRecipientResultNormal::onExit();
  deleteScoreBar();
  releaseNumberAnim(false);
  // With the flag down, a late answer for the streak item or a window restore is ignored. The
  // pending mark is cleared as well, or a relive whose answer never came would block the relive
  // button on the next board.
  m_bShowing = false;
  m_bCanSkip = false;
  m_bRelivePending = false;
}

const char* CRecipientResultCompetitive::getResultJsonName(bool bWin) const {
  // This short name, not the file path, is what onWinBoard compares with m_strLayoutJson, and what
  // the animations are looked up under.
  return bWin ? kWinLayoutName : kLoseLayoutName;
}

Layout* CRecipientResultCompetitive::loadWinLayout() { return loadLayoutFile(kWinLayoutFile); }

Layout* CRecipientResultCompetitive::loadLoseLayout() { return loadLayoutFile(kLoseLayoutFile); }

void CRecipientResultCompetitive::showResultBoard() { onResultSaved(); }

void CRecipientResultCompetitive::onResultSavedOnBus(int, LMFramework::LMEventParam*) { showResultBoard(); }

// ---- reset and fill ------------------------------------------------------------------------------

void CRecipientResultCompetitive::doResetBoard() { LM_LOG(NOVA::LOG_INFO, "GAME", "[doResetBoard]: enter!"); }

void CRecipientResultCompetitive::doResetWinBoard() {
  if (!m_pResult) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doResetWinBoard]: enter!");
  // The previous bar is released before the pointer is reused. It belongs to the panel of an
  // earlier fill and would otherwise be leaked.
  deleteScoreBar();
  if (Widget* panel = find(m_pResult, "Pnl_GotPointBar")) {
    m_pScoreBar = new CCompetitiveProgressBar(panel, nullptr, nullptr);
    m_pScoreBar->setProgressData(ranked()->getCurSkillEntry());
  }
  // The bar starts at the score from before the game; the second win animation later moves it up
  // to the current score.
  if (m_pScoreBar) m_pScoreBar->setLoadingScore(scoreBefore());
}

void CRecipientResultCompetitive::doResetLoseBoard() {
  if (!m_pResult) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doResetLoseBoard]: enter!");
  // The lose layout holds two curtains in the same place, one for the loss and one for the kept
  // streak. The board starts on the loss, and showStreakCurtain swaps them after the item was
  // used.
  show(m_pResult, "Pnl_CurtainLose", true);
  show(m_pResult, "Pnl_CurtainContinue", false);
}

void CRecipientResultCompetitive::doFillValue() {
  CRecipientResultNormal::doFillValue();
  if (!m_pResult) return;
  // The show-cards multiple of the next round: the skill's, 5 without the skill.
  Widget* multiple = find(find(m_pResult, "Pnl_Buttons"), "CLab_MingMulti");
  LMPlayerData* self = selfPlayer();
  const int32_t skill = self ? self->GetSkillID(kFreeMultipleSkill) : 0;
  if (skill == 0) {
    tablewidgets::SetLabelText(multiple, "x" + std::to_string(kDefaultShareMultiple));
  } else {
    // The first multiple of the player's skill is shown. An empty list leaves the label with the
    // text it already has.
    const std::vector<int32_t> multiples = tablewidgets::ShareSkillMultiples(skill);
    if (!multiples.empty()) tablewidgets::SetLabelText(multiple, "x" + std::to_string(multiples.front()));
  }
  // The whole layout listens for touches, which is how a touch outside the buttons reaches
  // onTouchLayoutSkip.
  BindChild(this, m_pResult, "Pnl_Layout", toucheventselector(CRecipientResultCompetitive::onTouchLayoutSkip));
}

void CRecipientResultCompetitive::doFillWinValue(Layout* pLayout) {
  CRecipientResultNormal::doFillWinValue(pLayout);
  if (!m_pResult) return;
  BindChild(this, m_pResult, "CBtn_Down", toucheventselector(CRecipientResultCompetitive::onTouchContentDown));
  BindChild(this, m_pResult, "CBtn_Up", toucheventselector(CRecipientResultCompetitive::onTouchContentUp));
  BindChild(this, m_pResult, "Btn_DrawDown", toucheventselector(CRecipientResultCompetitive::onTouchDrawDown));
  BindChild(this, m_pResult, "Btn_PutUp", toucheventselector(CRecipientResultCompetitive::onTouchPutUp));
  BindChild(this, m_pResult, "Btn_EndRound", toucheventselector(CRecipientResultCompetitive::onTouchEndRound));
  const LMCompetitiveData* data = ranked();
  const FightInfo_Competitive& info = fight();
  // A spring outranks a streak: three wins in a row closed by a spring show the spring title, the
  // same streak without it shows "3连胜". A first win or no streak falls back to the plain victory
  // text.
  const std::string title = store()->getRoundData()->m_cSpring == 1 ? std::string(kTextSpring)
                            : info.iCurContinueWin > 1              ? streakTitle(info.iCurContinueWin)
                                                                    : std::string(kTextVictory);
  setRankedText(m_pResult, "LabBMF_Title", title);
  LMPlayerData* self = selfPlayer();
  loadAvatarImage(find(m_pResult, "Img_Charactor"), self ? self->GetAvatarID() : kDefaultAvatar);
  // The board opens on the state before the game: the old total here and a gain of 0 below.
  // onAnimationFinish rolls the gain up and then writes the new total, so writing the final
  // figures here would spoil the count.
  setRankedText(m_pResult, "LabBMF_Score", std::to_string(scoreBefore()));
  Widget* content = find(m_pResult, "Pnl_Content01");
  setRankedText(content, "LabBMF_CurGetScore", "0");
  setRankedText(m_pResult, "Lbl_GainBean", "+" + std::to_string(self ? self->m_n64OffsetBean : 0));
  fillBonuses(content);
  fillRewards(find(m_pResult, "Pnl_Content02"));
  // A bar that already exists is kept and only set back to its starting score. The one made here
  // reports its end to onScoreBarEnd.
  if (!m_pScoreBar) {
    if (Widget* panel = find(m_pResult, "Pnl_GotScoreBar")) {
      m_pScoreBar =
          new CCompetitiveProgressBar(panel, this, callfunc_selector(CRecipientResultCompetitive::onScoreBarEnd));
      m_pScoreBar->setProgressData(data->getCurSkillEntry());
    }
  }
  if (m_pScoreBar) m_pScoreBar->setLoadingScore(scoreBefore());
}

// Shows the bonuses that are above 0, packed without gaps. Values of 500, 0, 1000, 0 and 0 leave
// keys 1 and 3, so the layout for two bonuses is shown, with key 1 in its first item and key 3 in
// its second. The map keeps the keys in rising order, and the key, not the position, picks the
// icon and the name. With no bonus above 0 no layout is shown.
void CRecipientResultCompetitive::fillBonuses(Widget* pContent) {
  const LMCompetitiveData* data = ranked();
  std::map<int, int> bonuses;
  const int values[kItemBonusKinds] = {data->m_nRoundWinScore, data->m_nSceneAddition, data->m_nItemAddition,
                                       data->m_nSkillAddition, data->m_nOtherAddition};
  for (int key = 1; key <= kItemBonusKinds; ++key)
    if (values[key - 1] > 0) bonuses[key] = values[key - 1];
  Widget* addition = find(pContent, "Pnl_Addtion");
  const int count = static_cast<int>(bonuses.size());
  Widget* shown = nullptr;
  for (int i = 1; i <= kItemBonusKinds; ++i) {
    const std::string name = "Pnl_Addtion0" + std::to_string(i);
    Widget* layout = find(addition, name.c_str());
    // Each layout is switched on or off explicitly, because the widgets may still carry the choice
    // of an earlier game.
    ShowWidget(layout, i == count, name.c_str());
    if (i == count) shown = layout;
  }
  if (!shown) return;
  int k = 0;
  for (const auto& [key, value] : bonuses) {
    Widget* item = find(shown, ("Pnl_Item0" + std::to_string(++k)).c_str());
    if (!item) continue;
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(find(item, "Img_Icon")))
      icon->loadTexture(("image/Icon/Competitive/jiachengicon_0" + std::to_string(key) + "_JSSL.png").c_str());
    // Key 1 stands for two things: it is named as the first win when the streak is exactly 1, and
    // as the streak bonus otherwise.
    const char* name = key == 1 && fight().iCurContinueWin != 1 ? kTextStreak : kBonusNames[key];
    setRankedText(item, "Lab_Txt", std::string(" ") + name + bonusPercent(value) + "%");
  }
}

void CRecipientResultCompetitive::fillRewards(Widget* pContent) {
  const std::vector<DropItem_competitve>& drops = ranked()->m_vecDropItemInfo;
  const int count = static_cast<int>(drops.size());
  Widget* inner = find(pContent, "Img_Inner");
  Widget* shown = nullptr;
  for (int j = 1; j <= kRewardLayouts; ++j) {
    const std::string name = "Pnl_Inner0" + std::to_string(j);
    Widget* layout = find(inner, name.c_str());
    // The layout is chosen by the exact number of drops, so two drops show Pnl_Inner02 and hide
    // the others. A count that matches no layout leaves them all hidden and ends the fill.
    ShowWidget(layout, j == count, name.c_str());
    if (j == count) shown = layout;
  }
  if (!shown) return;
  Widget* rewards = find(shown, "Pnl_GetReward");
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int k = 1; k <= count; ++k) {
    const DropItem_competitve& drop = drops[static_cast<size_t>(k - 1)];
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(find(rewards, ("Img_Item0" + std::to_string(k)).c_str()));
    const ItemInfo* info = items ? items->find(static_cast<uint32_t>(drop.nItemID)) : nullptr;
    // An item the configuration does not know keeps its picture.
    if (!image || !info) continue;
    image->setVisible(true);
    // The item id is stored on the picture, because onTouchRewardItem gets only the touched widget
    // and looks the tips up by this number.
    image->setUserDataInt(static_cast<unsigned>(drop.nItemID));
    image->setTouchEnabled(true);
    tablewidgets::BindTouch(this, image, toucheventselector(CRecipientResultCompetitive::onTouchRewardItem));
    char path[128];
    StringUtil::format(path, sizeof path, "image/Icon/ItemQuality/goods_BG%d_Role.png",
                       static_cast<int>(info->m_nQuality));
    image->loadTexture(path);
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(find(image, "Img_Icon")))
      icon->loadTexture(info->m_sIconName.c_str());
    StringUtil::format(path, sizeof path, "image/Icon/ItemQuality/lv_%d_Role.png", static_cast<int>(info->m_nQuality));
    if (auto* level = dynamic_cast<cocos2d::ui::ImageView*>(find(image, "Img_jielv"))) level->loadTexture(path);
  }
  LMPlayerData* self = selfPlayer();
  setRankedText(find(shown, "Pnl_GetExp"), "Lab_Exp", std::to_string(self ? self->m_nExpAddition : 0));
}

// Loads the large picture of the avatar, or that of the default avatar when the file does not
// exist. An image widget is required; anything else is logged and left alone.
void CRecipientResultCompetitive::loadAvatarImage(Widget* pImage, int nAvatarId) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pImage);
  if (!image) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[loadAvatarImage]: img invalid!");
    return;
  }
  std::string path = kAvatarFolder + std::to_string(nAvatarId) + "_big.png";
  if (!cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(path))
    path = kAvatarFolder + std::to_string(kDefaultAvatar) + "_big.png";
  // The size is read before the new picture is loaded, so the crop keeps the dimensions the widget
  // had, starting 30 to the right and 50 down in the picture.
  const cocos2d::CCSize size = image->getSize();
  image->loadTexture(path.c_str());
  image->setTextureRect(cocos2d::CCRect(30, 50, size.width, size.height));
}

void CRecipientResultCompetitive::doFillLoseValue(Layout* pLayout) {
  CRecipientResultNormal::doFillLoseValue(pLayout);
  if (!m_pResult) return;
  Widget* curtain = find(m_pResult, "Pnl_CurtainLose");
  ShowWidget(curtain, true, "Pnl_CurtainLose");
  show(m_pResult, "Pnl_CurtainContinue", false);
  BindChild(this, curtain, "Btn_DrawDown", toucheventselector(CRecipientResultCompetitive::onTouchDrawDown));
  BindChild(this, curtain, "Btn_PutUp", toucheventselector(CRecipientResultCompetitive::onTouchPutUp));
  BindChild(this, curtain, "Btn_Relive", toucheventselector(CRecipientResultCompetitive::onTouchRevive));
  BindChild(this, m_pResult, "Btn_EndRound", toucheventselector(CRecipientResultCompetitive::onTouchEndRound));
  LMPlayerData* self = selfPlayer();
  const LMCompetitiveData* data = ranked();
  setRankedText(curtain, "Lbl_GainBean", std::to_string(self ? self->m_n64OffsetBean : 0));
  // Exactly one of the two pictures is visible: the plain loss when there was no streak to lose,
  // the broken streak when it was at least 1.
  show(curtain, "Img_Fail", data->m_nLastContinueWinPoint <= 0);
  show(curtain, "Img_BreakContinueWin", data->m_nLastContinueWinPoint >= 1);
  fillLines(curtain);
  setRankedText(curtain, "LabBMF_Score", std::to_string(fight().iCurScore));
  setRankedText(curtain, "LabBMF_CurGetScore", "+" + std::to_string(data->m_nGameingScore));
  remakeScoreBar(find(curtain, "Pnl_GotScoreBar"), false, fight().iCurScore);
  // The heart lost in this game is still drawn here. With 2 hearts left out of 3 the row opens
  // with 3, and playHeartBreak later draws 2 and plays the break in the third slot.
  showHearts(find(curtain, "Img_HeartArea"), oneMore(fight().iCurHeart), fight().iMaxHeartCout);
}

// Replaces the bar by one on the given panel, since a bar stays tied to the panel it was made for.
// A null panel leaves the board without a bar, which the other methods accept. The new bar stands
// still at the given score until it is told to play.
void CRecipientResultCompetitive::remakeScoreBar(Widget* pPanel, bool bWithCallback, int nScore) {
  deleteScoreBar();
  if (pPanel) {
    m_pScoreBar = bWithCallback ? new CCompetitiveProgressBar(
                                      pPanel, this, callfunc_selector(CRecipientResultCompetitive::onScoreBarEnd))
                                : new CCompetitiveProgressBar(pPanel, nullptr, nullptr);
    m_pScoreBar->setProgressData(ranked()->getCurSkillEntry());
  }
  if (m_pScoreBar) m_pScoreBar->setLoadingScore(nScore);
}

void CRecipientResultCompetitive::deleteScoreBar() {
  // Cleared before the bar is stopped, and even when there is no bar, so an end that comes out of
  // the stopping is not announced as a finished count.
  m_bBarReports = false;
  if (!m_pScoreBar) return;
  m_pScoreBar->stopLoadingAnim();
  m_pScoreBar->release();
  m_pScoreBar = nullptr;
}

// Gives up the reference obtained with new and clears the pointer, so a second call does nothing.
// Without bStop the roll is not stopped here; callers that need it stopped do so beforehand.
void CRecipientResultCompetitive::releaseNumberAnim(bool bStop) {
  if (!m_pNumberAnim) return;
  if (bStop) m_pNumberAnim->stopBMFontNumberAnim();
  m_pNumberAnim->release();
  m_pNumberAnim = nullptr;
}

void CRecipientResultCompetitive::showUseContinueWin() {
  Widget* panel = find(m_pResult, "Pnl_UseContinueWin");
  ItemInfoManager* items = ItemInfoManager::getInstance();
  const int count = items ? items->getItemCount(kStreakItem, 0) : 0;
  const int streak = ranked()->m_nLastContinueWinPoint;
  // The offer needs at least one streak item, a streak that was lost and the panel, which only one
  // of the layouts may have.
  if (count < 1 || streak < 1 || !panel) return;
  const std::map<int32_t, int32_t>& table = ranked()->m_mapWinningScore;
  // The bonus shown is that of the next win if the streak is kept, held at the end of the table. A
  // lost streak of 3 looks up key 4; in a table of 10 entries a streak of 12 looks up key 10. The
  // sum is done in 64 bits so that the largest int cannot overflow.
  const int n = static_cast<int>(std::min<int64_t>(int64_t{streak} + 1, static_cast<int64_t>(table.size())));
  const auto entry = table.find(n);
  // The table holds hundredths of a percent, so 1500 is shown as 15. A missing key shows 0.
  const int bonus = entry == table.end() ? 0 : entry->second / 100;
  setRankedText(panel, "Lab_Cnt", std::to_string(count));
  setRankedText(panel, "Lab_Tips", tableText(kStrStreakBonus, bonus) + "%");
  setRankedText(panel, "Lab_Txt", tableText(kStrStreakKeep, streak));
  BindChild(this, panel, "Btn_Use", toucheventselector(CRecipientResultCompetitive::onUseStreakItem));
}

// ---- showing ------------------------------------------------------------------------------------

void CRecipientResultCompetitive::doShowResult() {
  // A fresh show may be skipped and has no relive under way, whatever state the last board ended
  // in.
  m_bShowing = true;
  m_bCanSkip = true;
  m_bRelivePending = false;
  doShowResultBase();
  show(m_pResult, "Btn_DrawDown", true);
  show(m_pResult, "Btn_PointDrawDown", true);
  show(m_pResult, "Btn_PutUp", false);
  show(m_pResult, "Btn_PointPutUp", false);
  // Only the lose board has the streak curtain.
  if (Widget* streakCurtain = find(m_pResult, "Pnl_CurtainContinue")) {
    show(streakCurtain, "Btn_DrawDown", true);
    show(streakCurtain, "Btn_PutUp", false);
  }
  // The buttons stay hidden until the animations end or are skipped; otherwise a player could
  // start the next game in the middle of the count.
  show(m_pResult, "Pnl_Buttons", false);
  show(m_pResult, "Btn_Relive", false);
  show(m_pResult, "Panel_lianshengfu", false);
  updateEndButtons();
}

void CRecipientResultCompetitive::doShowWinResult() {
  // The base class is called directly, passing over the normal board's own version. The win show
  // then begins with the score content, while the rewards wait for the second animation.
  CRecipientResultBase::doShowWinResult();
  show(m_pResult, "Pnl_Content01", true);
  show(m_pResult, "CBtn_Down", true);
  show(m_pResult, "Pnl_Content02", false);
  show(m_pResult, "CBtn_Up", false);
  playSound(kSoundWin, -1);
  playAction(kWinAnim1);
}

void CRecipientResultCompetitive::doShowLoseResult() {
  CRecipientResultBase::doShowLoseResult();
  playSound(kSoundLose, -1);
  Widget* buttons = find(m_pResult, "Pnl_Buttons");
  // Btn_Close goes with the loss curtain. Btn_Close2 takes its place once the streak item has been
  // used, and is put back here for the next loss.
  show(buttons, "Btn_Close", true);
  show(buttons, "Btn_Close2", false);
  if (!m_pProvider) return;
  playAction("LightAnim");
  playAction("DecarateAnim");
  playAction(kLoseAnim);
}

void CRecipientResultCompetitive::playAction(const char* szAnimation) {
  // Without a provider nothing is played. The layout name is the one loaded last, so the same call
  // serves both boards as long as the animation exists in that layout.
  if (m_pProvider) playLayoutAnimation(m_strLayoutJson.c_str(), szAnimation);
}

void CRecipientResultCompetitive::stopAction(const char* szAnimation) {
  if (auto* action =
          cocos2d::extension::ActionManager::shareManager()->getActionByName(m_strLayoutJson.c_str(), szAnimation))
    action->stop();
}

void CRecipientResultCompetitive::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  CRecipientResultNormal::onAnimationFinish(pSender, pData);
  auto* nameObject = dynamic_cast<cocos2d::CCString*>(pSender);
  auto* actionObject = dynamic_cast<cocos2d::CCString*>(pData);
  // The sender carries the name of the node that finished and the data the name of the animation.
  // If either is not a string, or the board is gone, the chain stops here.
  if (!m_pResult || !nameObject || !actionObject) return;
  const std::string name = nameObject->getCString();
  const std::string action = actionObject->getCString();
  // First stage of a win: the gain is rolled up from 0, the crown animation follows, and the end
  // of the whole animation is announced with 0. The second stage does not start by itself; it
  // waits for onWinNewbieEnd.
  if (action == kWinAnim1) {
    if (name == "Pnl_Anim_jufen") {
      playEffect(find(m_pResult, "Pnl_Anim_zongfen"), "effect_jufen_win_pc", kJuFenEffectTag, cocos2d::CCPoint(0, 0),
                 false);
      // An earlier number animation is released first, as the pointer can hold only one.
      releaseNumberAnim(false);
      m_pNumberAnim = new LMAnimationNumberActive();
      auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(find(m_pResult, "LabBMF_CurGetScore"));
      if (label)
        m_pNumberAnim->startBMFontNumberAnim(label, 0.f, static_cast<float>(ranked()->m_nGameingScore), kRollMs,
                                             nullptr, nullptr);
    } else if (name == kCrownAnim) {
      playAction(kCrownAnim);
    } else if (name == kWinAnim1) {
      sendOnBus(LM_EV_UI_SHOW_COMPETITIVE_RESULT_WIN, 0);
    }
  } else if (action == kWinAnim2) {
    // Second stage of a win: the new total replaces the old one and the rewards replace the score
    // content, then the bar climbs from the old to the new score, and last the buttons appear.
    const FightInfo_Competitive& info = fight();
    if (name == "Pnl_Anim_zongfen") {
      setRankedText(m_pResult, "LabBMF_Score", std::to_string(info.iCurScore));
      show(m_pResult, "Pnl_Content01", false);
      show(m_pResult, "Pnl_Content02", true);
      playEffect(find(m_pResult, "Pnl_Anim_zongfen"), "effect_jingjizongfen_win_pc", kZongFenEffectTag,
                 cocos2d::CCPoint(0, 0), false);
      playSound(kSoundTotalScore, -1);
    } else if (name == "Img_Progress") {
      if (m_pScoreBar) {
        // Set before the bar starts, so an end reported from inside playScoreAnim, for example
        // when there is no distance to cover, still counts.
        m_bBarReports = true;
        m_pScoreBar->playScoreAnim(scoreBefore(), info.iCurScore);
      }
      playSound(kSoundProgress, -1);
    } else if (name == kWinAnim2) {
      // Everything has been shown, so a later touch on the layout must not run the skip again and
      // jump animations that are already over.
      m_bCanSkip = false;
      show(m_pResult, "Pnl_Buttons", true);
      playAction(kButtonsAnim);
      onExpBarFinish();
    }
  } else if (action == kLoseAnim) {
    if (name == "Pnl_AnimNode01") {
      playSound(kSoundLoseNode, -1);
    } else if (name == kLoseAnim) {
      // The lose show pauses here in the same way and goes on with the breaking heart in
      // onLoseNewbieEnd.
      sendOnBus(LM_EV_UI_SHOW_COMPETITIVE_RESULT_LOSE, 0);
    }
  }
}

void CRecipientResultCompetitive::onWinNewbieEnd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Only the answer carrying 0 moves the show on. Another number, or a parameter of another type,
  // is ignored, so the second animation is not started again by a later stage.
  if (!param || param->nParam1 != 0 || !m_pProvider) return;
  playAction(kWinAnim2);
}

void CRecipientResultCompetitive::onLoseNewbieEnd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->nParam1 != 0) return;
  playHeartBreak();
}

void CRecipientResultCompetitive::onScoreBarEnd() {
  // Lets one end through for each time the bar was started by the win show. Resetting or skipping
  // clears the flag, and an end that comes after that is dropped.
  if (!m_bBarReports) return;
  m_bBarReports = false;
  sendOnBus(LM_EV_UI_SHOW_COMPETITIVE_RESULT_WIN, 1);
}

Widget* CRecipientResultCompetitive::heartSlot(int nIndex) const {
  Widget* area = find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea");
  // Fewer than 4 hearts use the narrow row, more use the wide one. showHearts makes the same
  // split, and both must stay in step, or an effect would be placed in the hidden row. Slots count
  // from 1.
  Widget* row = find(area, fight().iMaxHeartCout < 4 ? "Panel_Heart" : "Panel_HeartEx");
  return find(row, ("Img_xincao0" + std::to_string(nIndex)).c_str());
}

// Draws a heart row: with 2 hearts of 3, slots 1 and 2 show a heart and slot 3 is empty. Remains
// of the breaking effect are cleared from the slots on the way, so a later redraw does not leave a
// broken heart lying over a full one.
void CRecipientResultCompetitive::showHearts(Widget* pArea, int nCurHeart, int nMaxHeart) {
  Widget* plain = find(pArea, "Panel_Heart");
  Widget* wide = find(pArea, "Panel_HeartEx");
  ShowWidget(plain, nMaxHeart <= 3, "Panel_Heart");
  ShowWidget(wide, nMaxHeart > 3, "Panel_HeartEx");
  Widget* row = nMaxHeart <= 3 ? plain : wide;
  // The maximum is the server's: the row holds one slot per heart it can show, and no more are
  // looked for than it has.
  const int slots = row ? static_cast<int>(row->getChildrenCount()) : 0;
  for (int k = 1; k <= std::min(nMaxHeart, slots); ++k) {
    const std::string heart = "Img_daxin0" + std::to_string(k);
    ShowWidget(find(row, heart.c_str()), k <= nCurHeart, heart.c_str());
    removeTagged(find(row, ("Img_xincao0" + std::to_string(k)).c_str()), kHeartLostTag);
  }
}

// Plays an effect on a widget, replacing one with the same tag. With bReportEnd the caller relies
// on onCCBAnimationCallBack coming in the end, so it is also called when the hook is missing or
// the effect does not load. In those cases it runs before this method returns.
void CRecipientResultCompetitive::playEffect(Widget* pHook, const char* szEffect, int nTag, const cocos2d::CCPoint& at,
                                             bool bReportEnd) {
  if (!pHook) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szEffect);
    if (bReportEnd) onCCBAnimationCallBack(nullptr, nTag);
    return;
  }
  removeTagged(pHook, nTag);
  // The effect is looked for in its own folder first and then in the fallback folder. A sprite
  // without a node inside counts as not loaded, so the test is repeated after each try.
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kEffectFolder) + szEffect + ".ccbi").c_str());
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((std::string(kFallbackEffectFolder) + szEffect + ".ccbi").c_str());
  if (!sprite || !sprite->getCCBNode()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[playEffect]: %s does not load", szEffect);
    // An effect that cannot play must not hold the board up.
    if (bReportEnd) onCCBAnimationCallBack(pHook, nTag);
    return;
  }
  pHook->addNode(sprite, 0, nTag);
  sprite->setPosition(at);
  // The listener is set before the animation runs, so that its end cannot pass unnoticed.
  if (bReportEnd)
    sprite->setCompletedListenerData(
        this, static_cast<CCSpriteCCB::SEL_CompletedData>(&CRecipientResultCompetitive::onCCBAnimationCallBack));
  sprite->runAnimation(szEffect, false, false, true);
}

void CRecipientResultCompetitive::playHeartBreak() {
  if (!m_pResult) return;
  const FightInfo_Competitive& info = fight();
  showHearts(find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea"), info.iCurHeart, info.iMaxHeartCout);
  // The count already lacks the lost heart, so that heart sat one slot further: with 2 hearts left
  // the effect goes to slot 3.
  Widget* slot = heartSlot(oneMore(info.iCurHeart));
  if (!slot) {
    // Without a slot the end of the effect is reported by hand, because the buttons and the relive
    // offer appear only from there.
    onCCBAnimationCallBack(nullptr, kHeartLostTag);
    return;
  }
  playSound(kSoundHeartLost, -1);
  playEffect(slot, "suixin_lose_jingji", kHeartLostTag, cocos2d::CCPoint(0, 3), true);
}

// Continues the board after a heart effect, told apart by the tag. It is also called directly with
// a null node when an effect could not be played, so it must not use its first argument.
void CRecipientResultCompetitive::onCCBAnimationCallBack(cocos2d::CCNode*, int nTag) {
  const FightInfo_Competitive& info = fight();
  if (nTag == kHeartLostTag) {
    sendOnBus(LM_EV_UI_SHOW_COMPETITIVE_RESULT_LOSE, 1);
    // The lose show is over here, and skipping it no longer makes sense.
    m_bCanSkip = false;
    show(m_pResult, "Pnl_Buttons", true);
    playAction(kButtonsAnim);
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s Lose,iCurHeart = %d nReliveCnt = %d nMaxReliveCnt = %d",
           "CRecipientResultCompetitive::onCCBAnimationCallBack", info.iCurHeart, info.iReliveCount,
           info.iMaxReliveCount);
    // A relive is offered only with no hearts left and while the limit is not reached: with 0
    // hearts and 1 of 2 relives used the button shows, at 2 of 2 it does not. With hearts left the
    // streak item is offered instead, so the two offers do not compete.
    doShowReliveBtn(info.iCurHeart == 0 && info.iReliveCount < info.iMaxReliveCount);
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s nCurHeart = %d", "CRecipientResultCompetitive::onCCBAnimationCallBack",
           info.iCurHeart);
    if (info.iCurHeart > 0) showButtonsPanel();
  } else if (nTag == kHeartRestoredTag) {
    // The restored heart changes which end button applies, so the choice is made again before the
    // streak item is offered.
    updateEndButtons();
    showHearts(find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea"), info.iCurHeart, info.iMaxHeartCout);
    showButtonsPanel();
  }
}

void CRecipientResultCompetitive::updateEndButtons() {
  Widget* buttons = find(m_pResult, "Pnl_Buttons");
  if (!buttons) return;
  const FightInfo_Competitive& info = fight();
  show(buttons, "Pnl_ForceEnd", false);
  show(buttons, "Pnl_NextGame", false);
  // The run can only be ended when the hearts are gone or the score has reached the limit;
  // otherwise the next game is offered. At a limit of 1000, a score of 1000 already counts as
  // reached. Both panels were hidden first, so one remains visible.
  if (info.iCurHeart < 1 || info.iCurScore >= ranked()->m_iFightScore2AddStar)
    show(buttons, "Pnl_ForceEnd", true);
  else
    show(buttons, "Pnl_NextGame", true);
  BindChild(this, buttons, "Btn_Start", toucheventselector(CRecipientResultCompetitive::onTouchRankedStart));
  BindChild(this, buttons, "Btn_ShareStart", toucheventselector(CRecipientResultCompetitive::onTouchRankedShareStart));
  BindChild(this, buttons, "Btn_Change", toucheventselector(CRecipientResultCompetitive::onTouchRankedChange));
  BindChild(this, buttons, "Btn_Close", toucheventselector(CRecipientResultCompetitive::onTouchRankedClose));
  BindChild(this, buttons, "Btn_Close2", toucheventselector(CRecipientResultCompetitive::onTouchRankedClose));
}

void CRecipientResultCompetitive::showButtonsPanel() {
  ItemInfoManager* items = ItemInfoManager::getInstance();
  const int count = items ? items->getItemCount(kStreakItem, 0) : 0;
  const int streak = ranked()->m_nLastContinueWinPoint;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[showButtonsPanel]: [[Competitive]] item:%d last continue:%d", count, streak);
  // Tested before the panel is shown: showUseContinueWin makes the same test but returns quietly,
  // and the panel would otherwise appear without its texts.
  if (count < 1 || streak < 1) return;
  showUseContinueWin();
  show(m_pResult, "Panel_lianshengfu", true);
  playAction(kStreakAnim);
}

void CRecipientResultCompetitive::releaseSpringAnim() {
  CRecipientResultBase::releaseSpringAnim();
  stopLayoutActions();
}

void CRecipientResultCompetitive::stopLayoutActions() {
  // An empty name means that no layout has been loaded yet, so there is nothing to stop.
  if (!m_strLayoutJson.empty())
    cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(m_strLayoutJson.c_str());
}

void CRecipientResultCompetitive::afterClose() {
  CRecipientResultNormal::afterClose();
  // The bar and the number animation act on widgets of the board, so they end together with it.
  // The flag goes down last and makes the board deaf to item and restore events until the next
  // show.
  deleteScoreBar();
  if (m_pNumberAnim) {
    m_pNumberAnim->stopAllNumberAnim();
    releaseNumberAnim(false);
  }
  m_bShowing = false;
}

// ---- skip -----------------------------------------------------------------------------------------

void CRecipientResultCompetitive::onTouchLayoutSkip(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !m_bCanSkip || !m_pResult) return;
  // Cleared before anything else, so a second touch cannot skip again. The layout's animations are
  // stopped first and then moved to their end by the method for the board on screen.
  m_bCanSkip = false;
  stopLayoutActions();
  if (onWinBoard())
    skipWin();
  else
    skipLose();
  show(m_pResult, "Pnl_Buttons", true);
}

void CRecipientResultCompetitive::skipWin() {
  const FightInfo_Competitive& info = fight();
  // Must come before the bar is stopped below, so that its end is not announced as a finished
  // count.
  m_bBarReports = false;
  playAction(kCrownAnim);
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  for (const char* animation : {kWinAnim1, kWinAnim2})
    if (auto* action = actions->getActionByName(m_strLayoutJson.c_str(), animation)) action->jumpToEnd();
  // Writes the same figures and panels that the two animations would have left behind, since a
  // skip may come at any point, even before the second one started.
  setRankedText(m_pResult, "LabBMF_Score", std::to_string(info.iCurScore));
  setRankedText(m_pResult, "LabBMF_CurGetScore", std::to_string(ranked()->m_nGameingScore));
  show(m_pResult, "Pnl_Content01", false);
  show(m_pResult, "Pnl_Content02", true);
  if (m_pScoreBar) {
    m_pScoreBar->stopLoadingAnim();
    m_pScoreBar->setLoadingScore(info.iCurScore);
  }
  if (m_pNumberAnim) m_pNumberAnim->stopBMFontNumberAnim();
  // The normal end of the second animation makes the same call, so both ways finish alike.
  onExpBarFinish();
}

void CRecipientResultCompetitive::skipLose() {
  const FightInfo_Competitive& info = fight();
  if (auto* action =
          cocos2d::extension::ActionManager::shareManager()->getActionByName(m_strLayoutJson.c_str(), kLoseAnim))
    action->jumpToEnd();
  Widget* area = find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea");
  ShowWidget(area, true, "Img_HeartArea");
  // The hearts are drawn with the final count and the breaking effect is left out. What its end
  // would have decided is decided below.
  showHearts(area, info.iCurHeart, info.iMaxHeartCout);
  if (m_pScoreBar) {
    m_pScoreBar->stopLoadingAnim();
    m_pScoreBar->setLoadingScore(info.iCurScore);
  }
  if (info.iCurHeart < 1) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s Lose,iCurHeart = %d nReliveCnt = %d nMaxReliveCnt = %d",
           "CRecipientResultCompetitive::onTouchLayoutSkip", info.iCurHeart, info.iReliveCount, info.iMaxReliveCount);
    // The hearts are known to be gone here, so only the relive limit is left to check. The streak
    // item is not offered in this case.
    doShowReliveBtn(info.iReliveCount < info.iMaxReliveCount);
    return;
  }
  ItemInfoManager* items = ItemInfoManager::getInstance();
  // Same conditions as in showButtonsPanel, but the panel appears at once, without its entry
  // animation.
  if (items && items->getItemCount(kStreakItem, 0) >= 1 && ranked()->m_nLastContinueWinPoint >= 1) {
    showUseContinueWin();
    show(m_pResult, "Panel_lianshengfu", true);
  }
}

// Goes by the layout loaded last. Code that closes the board should ask before the close, as
// onTouchEndRound does.
bool CRecipientResultCompetitive::onWinBoard() const { return m_strLayoutJson == kWinLayoutName; }

// ---- buttons --------------------------------------------------------------------------------------

void CRecipientResultCompetitive::reportStatistic(int nWinSubType, int nLoseSubType) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(LM_WREN_FIGHT_DUAN, onWinBoard() ? nWinSubType : nLoseSubType);
}

void CRecipientResultCompetitive::showFinalResult(int nEndReason) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[showFinalResult]: send end fight");
  NLogic::ICompetitiveRequests* requests = nullptr;
  // The reason passed on is 2 when the player ends the run from the win board and 0 on the other
  // ways out.
  if (fetchLogicBehavior(&requests)) requests->onReqEndFight(1, nEndReason);
}

void CRecipientResultCompetitive::onTouchEndRound(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Asked before the close, because the answer depends on the loaded layout and is still needed
  // for the end reason afterwards. The statistic is sent before the close for the same cause.
  const bool win = onWinBoard();
  reportStatistic(kStatWinForceEnd, kStatLoseForceEnd);
  afterClose();
  showFinalResult(win ? 2 : 0);
}

// The win board shows one of two contents, the score or the rewards. CBtn_Down is visible with the
// rewards and CBtn_Up with the score, so this handler and onTouchContentUp swap the buttons and
// the contents together.
void CRecipientResultCompetitive::onTouchContentDown(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show(m_pResult, "CBtn_Down", false);
  show(m_pResult, "CBtn_Up", true);
  show(m_pResult, "Pnl_Content01", true);
  show(m_pResult, "Pnl_Content02", false);
  reportStatistic(kStatWinBtnDown, kStatWinBtnDown);
}

void CRecipientResultCompetitive::onTouchContentUp(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show(m_pResult, "CBtn_Down", true);
  show(m_pResult, "CBtn_Up", false);
  show(m_pResult, "Pnl_Content01", false);
  show(m_pResult, "Pnl_Content02", true);
  reportStatistic(kStatWinBtnUp, kStatWinBtnUp);
}

void CRecipientResultCompetitive::onTouchDrawDown(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  // The opposite animation may still be running after a quick second touch. It is stopped first,
  // so the two do not pull the same panel both ways.
  stopAction("PutUp");
  playAction("DrawDown");
  show(m_pResult, "Btn_DrawDown", false);
  show(m_pResult, "Btn_PutUp", true);
}

void CRecipientResultCompetitive::onTouchPutUp(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  stopAction("DrawDown");
  playAction("PutUp");
  show(m_pResult, "Btn_DrawDown", true);
  show(m_pResult, "Btn_PutUp", false);
  reportStatistic(kStatWinDetailUp, kStatLoseDetailUp);
}

// The drawer of the streak curtain, with its own animations and buttons. showStreakCurtain
// connects it, and the lookup is limited to that curtain.
void CRecipientResultCompetitive::onTouchDrawDown2(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  playAction("DrawDown2");
  Widget* curtain = find(m_pResult, "Pnl_CurtainContinue");
  show(curtain, "Btn_DrawDown2", false);
  show(curtain, "Btn_PutUp2", true);
}

void CRecipientResultCompetitive::onTouchPutUp2(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pProvider) return;
  playAction("PutUp2");
  Widget* curtain = find(m_pResult, "Pnl_CurtainContinue");
  show(curtain, "Btn_DrawDown2", true);
  show(curtain, "Btn_PutUp2", false);
  reportStatistic(kStatStreakDetailUp, kStatStreakDetailUp);
}

void CRecipientResultCompetitive::onTouchRankedStart(cocos2d::CCObject* pSender, TouchEventType nType) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onTouchStartGame]: enter!");
  // The statistic is sent once, on release, while the normal board's handler below gets each kind
  // of touch and decides for itself.
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) reportStatistic(kStatWinStart, kStatLoseStart);
  onTouchStart(pSender, nType);
}

void CRecipientResultCompetitive::onTouchRankedShareStart(cocos2d::CCObject* pSender, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) reportStatistic(kStatWinShareStart, kStatLoseShareStart);
  onTouchShareStart(pSender, nType);
}

void CRecipientResultCompetitive::onTouchRankedChange(cocos2d::CCObject* pSender, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) reportStatistic(kStatWinChange, kStatLoseChange);
  onTouchChange(pSender, nType);
}

void CRecipientResultCompetitive::onTouchRankedClose(cocos2d::CCObject*, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) playSound(kHoverSound, -1);
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  reportStatistic(kStatWinBack, kStatLoseBack);
  LMFramework::LMEventParamBase param;
  param.nParam1 = 0;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
  store()->getRoundData()->m_nLastRoundEndClicked = 0;
  // Kept in a local variable, so that the effects can be looked up after afterClose without
  // relying on m_pResult.
  Widget* board = m_pResult;
  afterClose();
  // Closing the board with no hearts left gives up the relive and ends the run. With a heart left
  // the run stays open for another game.
  if (fight().iCurHeart < 1) showFinalResult(0);
  removeTagged(find(board, "Panel_effect_jufen"), kJuFenEffectTag);
  removeTagged(find(board, "Panel_effect_zongfen"), kZongFenEffectTag);
  removeTagged(find(board, "Panel_effect_jingji"), kJingJiEffectTag);
}

void CRecipientResultCompetitive::onTouchRewardItem(cocos2d::CCObject* pSender, TouchEventType nType) {
  auto* image = dynamic_cast<Widget*>(pSender);
  if (!image) return;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN && image->getDisplayedOpacity() > kTipsOpacity) {
    LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
    const ItemInfo* info = items ? items->find(image->getUserDataInt()) : nullptr;
    if (!info) return;
    DetailTipsInfo tips;
    tips.strTitle = info->m_sName;
    tips.strDetail = info->m_sDescribe;
    tips.fWidth = kDetailTipsWidth;
    DetailTipsSprite::getInstance()->setTipsContent(tips);
    DetailTipsSprite::getInstance()->showTips(0);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}

// ---- streak item ----------------------------------------------------------------------------------

void CRecipientResultCompetitive::onUseStreakItem(cocos2d::CCObject*, TouchEventType nType) {
  // Sends the request and then waits: a loading sign covers the board until onItemUsed arrives, or
  // at the latest until the timer of kLoadingSeconds runs out. The timer is taken off before it is
  // set, so a repeated use starts the full time again. The offer is hidden at once, so the item is
  // not requested twice.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  reportStatistic(kStatUseStreakItem, kStatUseStreakItem);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_USE_ITEM, nullptr);
  if (m_pProvider) LoadingSprite::getInstance()->startOnWidget(m_pProvider->getWidget(), 0);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientResultCompetitive::onLoadingTimeout), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientResultCompetitive::onLoadingTimeout), this, kLoadingSeconds,
                                0, kLoadingSeconds, false);
  show(m_pResult, "Panel_lianshengfu", false);
}

void CRecipientResultCompetitive::onLoadingTimeout(float) {
  // Ends the wait both when time runs out and when the answer has come, as onItemUsed calls it
  // directly. Taking the timer off therefore matters: otherwise it could later stop a loading sign
  // that belongs to something else.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientResultCompetitive::onLoadingTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

void CRecipientResultCompetitive::onItemUsed(int, LMFramework::LMEventParam*) {
  // Only the shown board switches to the streak curtain.
  if (!m_bShowing || !m_pResult) return;
  playSound(kSoundStreakItem, -1);
  // The answer is here, so the loading sign and its timer are ended before the transition starts.
  onLoadingTimeout(0);
  playEffect(find(m_pResult, "Img_ScreenEffectHook"), "guochang_lose_jingji", kCurtainEffectTag, cocos2d::CCPoint(0, 0),
             false);
  Widget* buttons = find(m_pResult, "Pnl_Buttons");
  show(buttons, "Btn_Close", false);
  show(buttons, "Btn_Close2", true);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), this);
  // The transition effect starts first, and the curtain changes kCurtainDelaySeconds later in
  // onStreakCurtainTimer. A timer still pending is replaced, so the switch happens once.
  scheduler()->scheduleSelector(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), this,
                                kCurtainDelaySeconds, 0, kCurtainDelaySeconds, false);
}

void CRecipientResultCompetitive::onStreakCurtainTimer(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientResultCompetitive::onStreakCurtainTimer), this);
  showStreakCurtain();
}

void CRecipientResultCompetitive::showStreakCurtain() {
  if (!m_pResult) return;
  show(m_pResult, "Pnl_CurtainLose", false);
  Widget* curtain = find(m_pResult, "Pnl_CurtainContinue");
  ShowWidget(curtain, true, "Pnl_CurtainContinue");
  BindChild(this, curtain, "Btn_DrawDown2", toucheventselector(CRecipientResultCompetitive::onTouchDrawDown2));
  BindChild(this, curtain, "Btn_PutUp2", toucheventselector(CRecipientResultCompetitive::onTouchPutUp2));
  // The curtain is filled from the current fight figures, read after the item took effect, and not
  // from what the loss curtain showed. The bar has to be made anew because it now sits on another
  // panel.
  const FightInfo_Competitive& info = fight();
  setRankedText(curtain, "LabBMF_Title", streakTitle(info.iCurContinueWin));
  setRankedText(curtain, "LabBMF_Score", std::to_string(info.iCurScore));
  showHearts(find(curtain, "Img_HeartArea"), info.iCurHeart, info.iMaxHeartCout);
  remakeScoreBar(find(curtain, "Pnl_GotScoreBar"), false, info.iCurScore);
  LMPlayerData* self = selfPlayer();
  setRankedText(curtain, "Lbl_GainBean", std::to_string(self ? self->m_n64OffsetBean : 0));
  // The lines are arranged before fillLines writes them into the new curtain.
  arrangeLines();
  fillLines(curtain);
}

// ---- relive ---------------------------------------------------------------------------------------

int CRecipientResultCompetitive::getReliveDiamondCost() const {
  const std::vector<int32_t>& prices = ranked()->m_vecReliveDiamond;
  // Each further relive takes the next price, and the last price holds from then on. With prices
  // 10, 20 and 30, one relive used gives 20 and five used give 30. An empty list makes the index
  // -1 and gives kNoPriceCost.
  int index = static_cast<int>(prices.size()) - 1;
  index = std::min(index, fight().iReliveCount);
  LM_LOG(NOVA::LOG_INFO, "GAME", "cfgSize=%d reliveCount=%d", static_cast<int>(prices.size()), fight().iReliveCount);
  for (size_t i = 0; i < prices.size(); ++i)
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_vecReliveDiamond[%d]=%d", static_cast<int>(i), prices[i]);
  return index < 0 ? kNoPriceCost : prices[static_cast<size_t>(index)];
}

void CRecipientResultCompetitive::doShowReliveBtn(bool bShow) {
  Widget* button = find(m_pResult, "Btn_Relive");
  if (!button) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "null ptr! name=%s", "pBtnRelive");
    return;
  }
  button->setVisible(bShow);
  if (!bShow) return;
  const int cost = getReliveDiamondCost();
  // Both price panels are hidden first, because the button may show the other one from an earlier
  // offer. A player who has never relived gets the free panel, everyone else the diamond price.
  show(button, "Pnl_Free", false);
  show(button, "Pnl_UseDiamond", false);
  const int total = fight().iTotalReliveCnt;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s nTotalReliveCnt = %d nDiamondCount = %d",
         "CRecipientResultCompetitive::doShowReliveBtn", total, cost);
  if (total != 0) {
    show(button, "Pnl_UseDiamond", true);
    setRankedText(button, "Lab_DiamondNum", std::to_string(cost));
  } else {
    show(button, "Pnl_Free", true);
  }
}

void CRecipientResultCompetitive::onTouchRevive(cocos2d::CCObject*, TouchEventType nType) {
  // While an answer is awaited further touches are ignored, so that one relive is not requested
  // twice. The mark is taken back by the answer, by a new show and by leaving the board.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED || m_bRelivePending) return;
  reportStatistic(kStatRelive, kStatRelive);
  const FightInfo_Competitive& info = fight();
  LMPlayerData* self = selfPlayer();
  const int64_t diamonds = self ? self->m_n64Diamond : 0;
  const int cost = getReliveDiamondCost();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onTouchRevive]: diamond=%d/%d, revive count=%d/%d,totalReliveCnt = %d",
         static_cast<int>(diamonds >> 32), static_cast<int>(diamonds & 0xffffffff), cost, info.iReliveCount,
         info.iMaxReliveCount);
  NLogic::ICompetitiveRequests* requests = nullptr;
  const bool free = info.iTotalReliveCnt == 0;
  // The free relive asks for neither diamonds nor the limit. A paid one needs both: at a cost of
  // 50, a player with 50 diamonds passes as long as relives are left.
  if (free || (diamonds >= cost && info.iReliveCount < info.iMaxReliveCount)) {
    if (fetchLogicBehavior(&requests)) {
      requests->reqRelive(0, free ? 1u : 0u);
      m_bRelivePending = true;
    }
    // The run must not be ended while the relive is on its way. If the relive fails,
    // updateEndButtons brings the panel back.
    show(find(m_pResult, "Pnl_Buttons"), "Pnl_ForceEnd", false);
    return;
  }
  // The dialog carries the missing amount: a cost of 50 with 20 diamonds gives 30. OnDialogOK
  // hands this number to the shop.
  openTipsDialog(store()->getOuterGameData()->getStringByID(kStrDiamondLess),
                 static_cast<int>(static_cast<int64_t>(cost) - diamonds), kDialogDiamondLess);
}

void CRecipientResultCompetitive::openTipsDialog(const std::string& text, int nUserData, int nDialogId) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // Without a dialog manager or a provider no dialog is made and the method ends quietly. The
  // number and the id set below are what OnDialogOK gets back, so the dialog remembers by itself
  // what it was about.
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && m_pProvider ? dialogs->createTipsDialog(m_pProvider->getBody(5), 1, "image/UI/Tips_1/Tips_1.json")
                             : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(text, false);
  dialog->setUserDataInt(static_cast<unsigned>(nUserData));
  dialog->setDialogId(nDialogId);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientResultCompetitive::OnDialogOK),
                             dialogcallback(CRecipientResultCompetitive::OnDialogCancel));
  dialog->show();
}

void CRecipientResultCompetitive::OnDialogCancel(int, cocos2d::ui::LMDialogBase*) {}

void CRecipientResultCompetitive::OnDialogOK(int nDialogId, cocos2d::ui::LMDialogBase* pDialog) {
  if (nDialogId == kDialogDiamondLess) {
    sendOnBus(LM_EV_UTE_SHOW_SHOP_DIAMOND, pDialog ? static_cast<int>(pDialog->getUserDataInt()) : 0);
    return;
  }
  if (nDialogId != kDialogConfirmRelive) return;
  const int total = fight().iTotalReliveCnt;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s nTotalReliveCnt = %d", "NDisplay::CRecipientResultCompetitive::OnDialogOK", total);
  // Price, diamonds and the free relive are read again on confirmation, since they may have
  // changed while the dialog was open. If the diamonds no longer suffice, the shortage dialog
  // follows instead of a request.
  const int cost = getReliveDiamondCost();
  LMPlayerData* self = selfPlayer();
  if (self && (self->m_n64Diamond >= cost || total == 0)) {
    NLogic::ICompetitiveRequests* requests = nullptr;
    if (fetchLogicBehavior(&requests)) {
      requests->reqRelive(0, total == 0 ? 1u : 0u);
      m_bRelivePending = true;
    }
    doShowReliveBtn(false);
    show(find(m_pResult, "Pnl_Buttons"), "Pnl_ForceEnd", false);
    return;
  }
  const int64_t diamonds = self ? self->m_n64Diamond : 0;
  openTipsDialog(store()->getOuterGameData()->getStringByID(kStrDiamondLess),
                 static_cast<int>(static_cast<int64_t>(cost) - diamonds), kDialogDiamondLess);
}

void CRecipientResultCompetitive::onRspReliveViaDiamond(int, LMFramework::LMEventParam* pParam) {
  if (!pParam) return;
  // Taken back for success and failure alike, so that the button works again after a refused
  // relive.
  m_bRelivePending = false;
  const int code = pParam->m_nResultID;
  if (code == 0) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[onRspReliveViaDiamond]: [[Competitive]] [[Result]] do revive!");
    playReviveAnim();
    return;
  }
  const FightInfo_Competitive& info = fight();
  // The failed request had hidden buttons, so hearts, relive button and end buttons are put back
  // to match the current figures before a dialog opens over them.
  showHearts(find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea"), info.iCurHeart, info.iMaxHeartCout);
  // As at the end of the heart-lost animation: another try while the hearts are gone and
  // relives are left.
  doShowReliveBtn(info.iCurHeart == 0 && info.iReliveCount < info.iMaxReliveCount);
  updateEndButtons();
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onRspReliveViaDiamond]: [[Competitive]] [[Result]] revive failed! code=%d", code);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The amount for the confirmation comes with the answer. If the parameter is of another type, or
  // the amount is not positive, the code for confirming falls through to the general failure text.
  const int extra = param ? param->nParam3 : 0;
  LMOuterGameData* outer = store()->getOuterGameData();
  if (code == kDiamondCode)
    openTipsDialog(outer->getStringByID(kStrDiamondLess), getReliveDiamondCost(), kDialogDiamondLess);
  else if (code == kConfirmCode && extra > 0)
    openTipsDialog(tableText(kStrConfirmRelive, extra), 0, kDialogConfirmRelive);
  else if (code != kHeartsOnlyCode)
    openTipsDialog(outer->getStringByID(kStrReliveFailed), 0, 0);
}

void CRecipientResultCompetitive::playReviveAnim() {
  if (!m_pResult) return;
  doShowReliveBtn(false);
  const FightInfo_Competitive& info = fight();
  // The restored heart is already in the count, so the row is first drawn with one less: with 1
  // heart now it shows none, and the effect fills slot 1. Its end draws the true count.
  showHearts(find(find(m_pResult, "Pnl_CurtainLose"), "Img_HeartArea"), oneLess(info.iCurHeart), info.iMaxHeartCout);
  Widget* slot = heartSlot(info.iCurHeart);
  if (!slot) {
    // As with the breaking heart, a missing slot reports the end directly, so that the end buttons
    // and the streak item still follow.
    onCCBAnimationCallBack(nullptr, kHeartRestoredTag);
    return;
  }
  playSound(kSoundHeartRestored, -1);
  removeTagged(slot, kHeartRestoredTag);
  playEffect(slot, "buxin_lose_jingji", kHeartRestoredTag, cocos2d::CCPoint(0, 3), true);
}

void CRecipientResultCompetitive::onRestoreWindow(int, LMFramework::LMEventParam*) {
  // The handlers below act as if touched, so on a closed board they would start animations and
  // count statistics for nothing.
  if (!m_bShowing || !m_pResult) return;
  // As if each were released, statistics included.
  onTouchPutUp(find(m_pResult, "Btn_PutUp"), cocos2d::ui::TOUCH_EVENT_ENDED);
  onTouchPutUp2(find(m_pResult, "Btn_PutUp2"), cocos2d::ui::TOUCH_EVENT_ENDED);
  onTouchContentUp(find(m_pResult, "CBtn_Up"), cocos2d::ui::TOUCH_EVENT_ENDED);
}

}  // namespace NDisplay
