/*
 * Runs the ranked table's bottom bar: it draws the hearts, shows the pop-ups for points won, rolls
 * the running score and builds the score breakdown on hover. Events bring most updates in, while
 * hearts, running score and pending skill points are read from the shared ranked data. A point
 * event fills a pop-up and plays its timeline; when that finishes, or when there is none,
 * popUpEnded rolls the score. Some pop-ups also hold game messages, tracked by m_bHoldGameMsg, and
 * popUpEnded sends the matching resume. The widgets are looked up by name below m_pBottomRoot, so
 * the layout has to be loaded first.
 */
#include "Display/InGameMain/RecipientBottomBarCompetitive.h"

#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/ResManager/AnimationNumberActive.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// Ids in the outer game data's string table. onPointUpSkill uses 300 for kind 30, 301 for kind 31,
// and 302 for the skill's share.
constexpr uint32_t kStrFarmerPoints = 300;
constexpr uint32_t kStrLordPoints = 301;
constexpr uint32_t kStrSkillPoints = 302;
constexpr const char* kPictureFolder = "image/UI/playing_pc/paixing_palying/";

// The card-type picture of a score kind's pop-up; null for a kind without one.
const char* kindPicture(int nKind) {
  // Kind 6 has a name in kindName but no picture here, so onPointUp hides the image for it. Kinds
  // 30 and 31 are the farmer and landlord scores and have a picture but no detail row.
  switch (nKind) {
    case 1: return "shunzi_paixing.png";
    case 2: return "sandai_paixing.png";
    case 3: return "liandui_paixing.png";
    case 4: return "feiji_paixing.png";
    case 5: return "zhadan_paixing.png";
    case 8: return "jiabei_paixing.png";
    case 30: return "nongmindefen_paixing.png";
    case 31: return "dizhudefen_paixing.png";
    default: return nullptr;
  }
}

// The name of a score kind in the detail; null for a kind the detail does not list.
const char* kindName(int nKind) {
  // The kinds named here are the same seven that showScoreDetail walks through, so a kind added to
  // the detail has to go into both places.
  switch (nKind) {
    case 1: return "顺子得分";
    case 2: return "三带得分";
    case 3: return "连对得分";
    case 4: return "飞机得分";
    case 5: return "炸弹得分";
    case 6: return "压制得分";
    case 8: return "加倍得分";
    default: return nullptr;
  }
}

// The layouts mix two text widgets that take different string types, so the real type is tested at
// run time. A null or any other widget is left alone without a log.
void setLabel(Widget* pLabel, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pLabel))
    label->setText(text);
  else if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(pLabel))
    font->setText(text.c_str());
}

// Unlike the quiet lookups elsewhere, a panel that is not found is logged under szMember, and the
// callers then give up their pop-up.
Widget* centrePanel(Widget* pRoot, const char* szName, const char* szMember) {
  Widget* panel = FindNamedWidget(FindNamedWidget(pRoot, "Pnl_ContainerCenter"), szName);
  if (!panel) LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, szMember);
  return panel;
}

}  // namespace

// The roller is created with new on the first finished pop-up, so the bar owns one reference to
// give back here. It is still null if no pop-up ever ended.
CRecipientBottomBarCompetitive::~CRecipientBottomBarCompetitive() {
  if (m_pScoreRoller) m_pScoreRoller->release();
}

// Both pointers refer to widgets of the previous layout. They are cleared before the base call,
// not after it, so that whatever loadBottomRoot may store during that call is kept.
void CRecipientBottomBarCompetitive::setProvider(IProvider* pProvider) {
  m_pCurScorePanel = nullptr;
  m_pGameComScoreDetail = nullptr;
  CRecipientBottomBar::setProvider(pProvider);
}

// The mode's root has to be loaded first, because the two cached panels and the hover binding are
// all looked up below m_pBottomRoot.
void CRecipientBottomBarCompetitive::loadBottomRoot() {
  loadModeRoot("Panel_BottomBar_Competitive", "image/UI/playing_pc/InGame_BottomBar_Competitive.json");
  m_pCurScorePanel = FindNamedWidget(m_pBottomRoot, "Pnl_CurCompetitiveScore");
  m_pGameComScoreDetail = FindNamedWidget(m_pBottomRoot, "Panel_JFXQ_playing");
  BindChild(this, m_pBottomRoot, "Pnl_CurCompetitiveScore",
            toucheventselector(CRecipientBottomBarCompetitive::onTouchCurScore));
}

void CRecipientBottomBarCompetitive::layoutCenter() {
  spreadCentre("Panel_beikuang_playing", "Pnl_HeartArea", "Pnl_CurCompetitiveScore");
}

// Draws the count held in the ranked data, so that data must already be up to date when an event
// leads here.
void CRecipientBottomBarCompetitive::currentHeartUpdate() { updateHeart(ranked()->m_stFightInfor.iCurHeart); }

void CRecipientBottomBarCompetitive::onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam) {
  CRecipientBottomBar::onGetInRoom(nEventID, pParam);
  setLabel(FindNamedWidget(m_pCurScorePanel, "LabelBM_CurScore"), "0");
  currentHeartUpdate();
  // The mark may hang on the image either as a plain node or as a child widget. The two are
  // removed by different calls, so both are tried to leave no mark from an earlier game.
  if (Widget* mark = FindNamedWidget(m_pCurScorePanel, "Img_CurScore")) {
    mark->removeNodeByTag(kScoreMarkTag);
    if (cocos2d::CCNode* child = mark->getChildByTag(kScoreMarkTag)) child->removeFromParent();
  }
}

void CRecipientBottomBarCompetitive::onEnter() {
  CRecipientBottomBar::onEnter();
  setLabel(FindNamedWidget(m_pCurScorePanel, "LabelBM_CurScore"), "0");
  currentHeartUpdate();
  // A hold left over from an earlier stay is forgotten here; otherwise the first pop-up to end
  // would send a resume that belongs to no pause of this stay.
  m_bHoldGameMsg = false;
}

void CRecipientBottomBarCompetitive::onExit() {
  // Stopped before the base leaves, so that no roll goes on changing the score label of a bar that
  // is no longer shown.
  if (m_pScoreRoller) m_pScoreRoller->stopAllNumberAnim();
  if (Widget* popUp = FindNamedWidget(FindNamedWidget(m_pBottomRoot, "Pnl_ContainerCenter"), "Panel_fenshu_jufen"))
    popUp->setVisible(false);
  CRecipientBottomBar::onExit();
}

// The hearts are redrawn before the base handles the event, and the base still receives it and
// decides the return value.
bool CRecipientBottomBarCompetitive::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if ((nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE) ||
      (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED))
    currentHeartUpdate();
  return CRecipientBottomBar::onEvent(nType, nEventID, pParam);
}

void CRecipientBottomBarCompetitive::registerEvents() {
  CRecipientBottomBar::registerEvents();
  // The handlers below are added to those of the base, which are registered first.
  subscribeEvent(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP, this, &CRecipientBottomBarCompetitive::onPointUp);
  subscribeEvent(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, this, &CRecipientBottomBarCompetitive::onPointUpSkill);
  subscribeEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, this, &CRecipientBottomBarCompetitive::onFetchFightDetail);
  subscribeEvent(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT, this, &CRecipientBottomBarCompetitive::onSyncPoint);
  subscribeEvent(LM_EV_UI_RESET_BOTTOM_BAR_COMPETITIVE, this, &CRecipientBottomBarCompetitive::onResetHeart);
  subscribeEvent(LM_EV_UI_BOTTOM_SKILL_SKILL_ADD_SCORE, this, &CRecipientBottomBarCompetitive::playSkillAddScore);
}

// ---- hearts ------------------------------------------------------------------------------------

void CRecipientBottomBarCompetitive::updateHeart(int nHeart) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[updateHeart]: nHeartNum = %d", nHeart);
  Widget* area = FindNamedWidget(m_pBottomRoot, "Pnl_HeartArea");
  if (!area) return;
  Widget* three = FindNamedWidget(area, "Pnl_Heart_Mode_Three");
  Widget* four = FindNamedWidget(area, "Pnl_Heart_Mode_Four");
  // Both variants are hidden before the count is checked, so a count outside 0 to 4 leaves no
  // hearts on screen.
  for (Widget* mode : {three, four})
    if (mode) mode->setVisible(false);
  int slots = 0;
  Widget* shown = nullptr;
  // Four hearts have a panel of their own, and every count from 0 to 3 uses the three-slot one. A
  // player who drops from 4 to 3 therefore switches panels and sees three full hearts, not three
  // of four.
  if (nHeart == 4) {
    slots = 4;
    shown = four;
  } else if (nHeart >= 0 && nHeart <= 3) {
    slots = 3;
    shown = three;
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientBottomBarCompetitive::updateHeart nHeart error ");
    return;
  }
  if (!shown) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "pPnlHeart");
    return;
  }
  shown->setVisible(true);
  // Slots are numbered from 1 and slot i shows when the count reaches i. With a count of 2,
  // Img_Heart_01 and Img_Heart_02 are shown and Img_Heart_03 is hidden; with 0 all three are
  // hidden.
  for (int i = 1; i <= slots; ++i) {
    const std::string name = "Img_Heart_0" + std::to_string(i);
    ShowNamed(FindNamedWidget(shown, name.c_str()), nHeart >= i, name.c_str());
  }
}

void CRecipientBottomBarCompetitive::onFetchFightDetail(int, LMFramework::LMEventParam*) { currentHeartUpdate(); }

// Takes the count from the event instead of the ranked data. The next currentHeartUpdate replaces
// it with the stored value.
void CRecipientBottomBarCompetitive::onResetHeart(int, LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) updateHeart(param->nParam1);
}

// ---- point pop-ups ---------------------------------------------------------------------------------

void CRecipientBottomBarCompetitive::playPopUp(const char* szAction) {
  // A layout without the pop-up's timeline ends the pop-up at once: held messages never stay held.
  if (cocos2d::extension::ActionManager::shareManager()->findFileOfAction(szAction).empty()) {
    popUpEnded();
    return;
  }
  // The action's name goes along as a string object, and onAnimationFinish compares such a name to
  // know which timeline has ended.
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(szAction));
}

void CRecipientBottomBarCompetitive::onPointUp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  Widget* popUp = centrePanel(m_pBottomRoot, "Panel_fenshu_jufen", "pPnlPiaofen");
  if (!popUp) return;
  popUp->setVisible(true);
  if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(popUp, "Img_paixing"))) {
    const char* file = kindPicture(param->nParam1);
    if (file) {
      picture->loadTexture((std::string(kPictureFolder) + file).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
      picture->setVisible(true);
    } else {
      picture->setVisible(false);
    }
  }
  // The flag and the pause must come before playPopUp. Without a timeline it calls popUpEnded
  // straight away, which sends the resume only if the flag is already set.
  if (param->nParam1 == kBombKind) {
    m_bHoldGameMsg = true;
    SendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
  }
  setLabel(FindNamedWidget(popUp, "Lab_jufen"), std::to_string(param->nParam2));
  playPopUp(kPointAction);
}

void CRecipientBottomBarCompetitive::onPointUpSkill(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  Widget* popUp = centrePanel(m_pBottomRoot, "Panel_fenshu_jineng", "pPnlPiaofenSkill");
  if (!popUp) return;
  popUp->setVisible(true);
  LMOuterGameData* outer = store()->getOuterGameData();
  std::string format;
  if (param->nParam1 == 30) format = outer->getStringByID(kStrFarmerPoints);
  if (param->nParam1 == 31) format = outer->getStringByID(kStrLordPoints);
  // Only the flag is set here and no pause is sent; popUpEnded will still send the resume when
  // this pop-up is over.
  if (param->nParam1 == kSkillKind) m_bHoldGameMsg = true;
  // The texts come from the string table: filled as outside formats, cut to 260 bytes.
  std::string plain = StringUtil::formatText(format, {param->nParam2 - param->nParam3});
  // nParam2 is the total and nParam3 the skill's part of it, so the two lines add up to the total.
  // A total of 50 with a skill part of 20 shows 30 and 20.
  std::string skill = StringUtil::formatText(outer->getStringByID(kStrSkillPoints), {param->nParam3});
  StringUtil::cutUtf8StringWithSuffix(plain, 259, "");
  StringUtil::cutUtf8StringWithSuffix(skill, 259, "");
  setLabel(FindNamedWidget(popUp, "LabelBMFont_yazhi"), plain);
  setLabel(FindNamedWidget(popUp, "LabelBMFont_jineng"), skill);
  playPopUp(kSkillAction);
}

void CRecipientBottomBarCompetitive::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  // The name is looked for in the data first and then in the sender, so either argument may carry
  // it. Timelines other than the two pop-ups are ignored, as they must not roll the score or
  // resume messages.
  auto* name = dynamic_cast<cocos2d::CCString*>(pData);
  if (!name) name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!name) return;
  const std::string action = name->getCString();
  if (action != kPointAction && action != kSkillAction) return;
  popUpEnded();
}

void CRecipientBottomBarCompetitive::popUpEnded() {
  if (Widget* popUp = FindNamedWidget(FindNamedWidget(m_pBottomRoot, "Pnl_ContainerCenter"), "Panel_fenshu_jufen"))
    popUp->setVisible(false);
  const LMCompetitiveData* data = ranked();
  if (auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindNamedWidget(m_pCurScorePanel, "LabelBM_CurScore"))) {
    label->setText(std::to_string(data->m_nGameingScore).c_str());
    if (!m_pScoreRoller) m_pScoreRoller = new LMAnimationNumberActive();
    // The stored score already includes the change, so the roll starts at the score minus the
    // change. With a score of 120 and a change of 20 it counts from 100 to 120.
    m_pScoreRoller->startBMFontNumberAnim(label, static_cast<float>(data->m_nGameingScore - data->m_nPointChange),
                                          static_cast<float>(data->m_nGameingScore), kRollMs, nullptr, nullptr);
  }
  // This sits outside the label check, so held messages resume even if the score label is missing.
  // The flag is cleared before the send, so one hold gives one resume.
  if (m_bHoldGameMsg) {
    m_bHoldGameMsg = false;
    SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
  }
}

void CRecipientBottomBarCompetitive::onSyncPoint(int, LMFramework::LMEventParam*) {
  // The synced score is written directly, without the roll that follows a pop-up.
  setLabel(FindNamedWidget(m_pCurScorePanel, "LabelBM_CurScore"), std::to_string(ranked()->m_nGameingScore));
  // A detail on screen shows the new points at once.
  if (m_pGameComScoreDetail && m_pGameComScoreDetail->isVisible()) showScoreDetail();
}

// ---- score detail ------------------------------------------------------------------------------

void CRecipientBottomBarCompetitive::onTouchCurScore(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    // The detail is rebuilt on each hover, so it shows the current points. Touch types other than
    // hover in and out do nothing.
    showScoreDetail();
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (m_pGameComScoreDetail)
      m_pGameComScoreDetail->setVisible(false);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pGameComScoreDetail");
  }
}

void CRecipientBottomBarCompetitive::showScoreDetail() {
  if (!m_pGameComScoreDetail) return;
  m_pGameComScoreDetail->setVisible(true);
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  if (!self) return;
  std::vector<int32_t> kinds;
  // The list depends on the own avatar and its level, and its order decides the cell of each kind.
  getLevelAttributes(self->GetAvatarID(), self->m_iAvatarLevel, kinds);
  const int n = static_cast<int>(kinds.size());
  // Two kinds share a row of 40 units, rounded up: 5 kinds need 3 rows, giving a container 120
  // high and a background of 160.
  const int rows = (n + 1) / 2;
  Widget* container = FindNamedWidget(m_pGameComScoreDetail, "Pnl_InnerContainer");
  Widget* background = FindNamedWidget(m_pGameComScoreDetail, "Img_background");
  if (!container) return;
  container->setSize(cocos2d::CCSize(320.f, rows * 40.f));
  if (background) background->setSize(cocos2d::CCSize(350.f, rows * 40.f + 40.f));
  // Lines and texts of the previous showing are dropped first, or each hover would stack another
  // set on top.
  container->removeAllChildren();
  // Lines go only between rows, one fewer than there are rows. Three rows get lines at heights 40
  // and 80; one row or none gets no line.
  for (int i = 0; i + 1 < rows; ++i) {
    auto* line = cocos2d::ui::ImageView::create();
    line->loadTexture("image/UI/playing_pc/fengexian_benju.png", cocos2d::ui::UI_TEX_TYPE_LOCAL);
    line->ignoreContentAdaptWithSize(false);
    line->setSize(cocos2d::CCSize(320.f, 2.f));
    line->setAnchorPoint(cocos2d::CCPoint(0.f, 0.5f));
    line->setPosition(cocos2d::CCPoint(0.f, i * 40.f + 40.f));
    container->addChild(line);
  }
  const float top = rows * 40.f - 40.f;
  // This order only decides the order in which texts are added. The cell comes from k, the kind's
  // place in the avatar's list, so a kind not named here leaves its cell empty.
  for (int kind : {6, 8, 3, 4, 5, 1, 2}) {
    for (int k = 0; k < n; ++k) {
      if (kinds[static_cast<size_t>(k)] != kind || !kindName(kind)) continue;
      // Even places go left and odd ones right, filling from the top down. With 5 kinds top is 80,
      // so k = 0 lands at (10, 80), k = 1 at (160, 80) and k = 4 at (10, 0).
      const float x = k % 2 == 0 ? 10.f : 160.f;
      const float y = top - static_cast<float>(k / 2) * 40.f;
      auto* name = cocos2d::ui::Label::create();
      name->ignoreContentAdaptWithSize(false);
      name->setSize(cocos2d::CCSize(80.f, 30.f));
      name->setText(kindName(kind));
      name->setColor(cocos2d::ccc3(27, 82, 123));
      name->setPosition(cocos2d::CCPoint(x, y));
      container->addChild(name);
      auto* value = cocos2d::ui::Label::create();
      value->setText(std::to_string(ranked()->getGameingCardPoint(kind)));
      value->setColor(cocos2d::ccc3(217, 72, 24));
      value->setPosition(cocos2d::CCPoint(x + 80.f, y + 12.f));
      container->addChild(value);
    }
  }
}

// ---- skill effect ------------------------------------------------------------------------------

void CRecipientBottomBarCompetitive::playSkillAddScore(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "playSkillAddScore");
  if (!m_pCurScorePanel) return;
  // An effect still attached from an earlier event is removed by its tag, so a new one replaces it
  // instead of playing over it.
  m_pCurScorePanel->removeNodeByTag(kSkillEffectTag);
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/jineng_jiafen_fuermoswang.ccbi");
  if (!effect) return;
  m_pCurScorePanel->addNode(effect, 0, kSkillEffectTag);
  // The rest of the skill sequence hangs on this listener: onJiaFenCCBCallback either asks for the
  // skill pop-up or lets the game messages go on.
  effect->setCompletedListener(this, callfunc_selector(CRecipientBottomBarCompetitive::onJiaFenCCBCallback));
  effect->setPosition(cocos2d::CCPoint(80.f, 20.f));
  effect->runAnimation("jineng_jiafen_fuermoswang", false, false, true);
}

void CRecipientBottomBarCompetitive::onJiaFenCCBCallback() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onJiaFenCCBCallback， post_event:LM_EV_UI_FUERMOWANG_SKILL_POINTUP");
  LMCompetitiveData* data = ranked();
  if (data->m_nSkillPoint > 0 && data->m_nSkillPointType == kSkillKind) {
    // The values are copied into a local object that ends with this block, so a receiver must not
    // keep the pointer.
    LMFramework::LMEventParamBase param;
    param.nParam1 = kSkillKind;
    param.nParam2 = data->m_nPointChange;
    param.nParam3 = data->m_nSkillPoint;
    SendLocal(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, &param);
  } else if (NovaGameService* service = NovaGameService::GetInstancePtr()) {
    // With no skill points to show there will be no pop-up to end, so the message channel is told
    // to continue directly.
    if (LMNOVAFacade::LMNOVAMsgChannel* channel = service->getMsgChannel())
      channel->ContinueGameMsgFire("NDisplay::CRecipientBottomBarCompetitive::onJiaFenCCBCallback");
  }
  // Cleared on both paths, after the values were copied, so a later effect does not announce the
  // same skill points again.
  data->m_nSkillPointType = 0;
  data->m_nSkillPoint = 0;
}

}  // namespace NDisplay
