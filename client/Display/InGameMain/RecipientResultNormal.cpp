#include "Display/InGameMain/RecipientResultNormal.h"

#include <algorithm>
#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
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

constexpr const char* kWinLayoutName = "ResultWinLeisure.json";
constexpr const char* kLoseLayoutName = "ResultLoseLeisure.json";
constexpr const char* kDetailPopup = "Panel_Detail_Result";
constexpr const char* kLimitDetailButton = "Btn_LimitedBtnDetail";
constexpr const char* kMultiDetailButton = "Img_DetailBtn";
const char* const kLimitIcons[3] = {"Img_LimitedBtnUnknown", "Img_LimitedBtnCeiling", "Img_LimitedBtnBroken"};
const char* const kBoardAnimations[3] = {"ResultAnimLeisure", "LightAnim", "DecarateAnim"};
constexpr int kNormalNameBudget = 12;
constexpr float kDetailTextWidth = 425.f;
constexpr int kLimitTipMargin = 24;
constexpr int kSeats = 3;
constexpr int kMultipleKinds = 6;

std::string lineName(int nLine) { return "Pnl_Detail" + std::to_string(nLine + 1); }

void setNamedText(Widget* pParent, const char* szName, const std::string& text) {
  tablewidgets::SetLabelText(FindNamedWidget(pParent, szName), text);
}

void clearPanel(Widget* pRoot, const char* szName) {
  if (auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, szName)))
    panel->clear();
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

}  // namespace

void CRecipientResultNormal::setProvider(IProvider* pProvider) {
  CRecipientResultBase::setProvider(pProvider);
  if (pProvider) {
    pProvider->registerUpdate(kWinLayoutFile, this);
    pProvider->registerUpdate(kLoseLayoutFile, this);
  }
  std::fill(std::begin(m_pMultiLabels), std::end(m_pMultiLabels), nullptr);
  std::fill(std::begin(m_pSummaryLabels), std::end(m_pSummaryLabels), nullptr);
  std::fill(std::begin(m_pLimitTips), std::end(m_pLimitTips), nullptr);
  m_pNameLabel = nullptr;
  m_pDetailImage = nullptr;
  m_pDetailButton = nullptr;
}

void CRecipientResultNormal::onEnter() {
  CRecipient::onEnter();
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
}

void CRecipientResultNormal::onExit() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(CRecipientResultNormal::onShowBoardTimer), this);
  m_bShowPending = false;
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  CRecipientResultBase::onExit();
  m_pDetailButton = nullptr;
  m_pDetailImage = nullptr;
  std::fill(std::begin(m_pLimitTips), std::end(m_pLimitTips), nullptr);
}

bool CRecipientResultNormal::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED) {
    onResultSaved();
    return true;
  }
  return CRecipientResultBase::onEvent(nType, nEventID, pParam);
}

const char* CRecipientResultNormal::getResultJsonName(bool bWin) const {
  return bWin ? kWinLayoutName : kLoseLayoutName;
}

Layout* CRecipientResultNormal::loadWinLayout() { return loadLayoutFile(kWinLayoutFile); }

Layout* CRecipientResultNormal::loadLoseLayout() { return loadLayoutFile(kLoseLayoutFile); }

void CRecipientResultNormal::onResultSaved() {
  if (!prepareBoard()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 0;
    sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
    return;
  }
  resetBoard();
  bindMultiDetail();
  fillValue();
  playSeatResultAvatars();
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_START, nullptr);
  scheduleShowBoard();
}

void CRecipientResultNormal::scheduleShowBoard() {
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  scheduler->unscheduleSelector(schedule_selector(CRecipientResultNormal::onShowBoardTimer), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientResultNormal::onShowBoardTimer), this, kShowDelaySeconds, 0,
                              kShowDelaySeconds, false);
  m_bShowPending = true;
}

void CRecipientResultNormal::onShowBoardTimer(float) {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(CRecipientResultNormal::onShowBoardTimer), this);
  m_bShowPending = false;
  doShowSpringAnim();
  playResultMusic();
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START, nullptr);
  onBoardShown();
}

void CRecipientResultNormal::afterClose() {
  if (m_bShowPending && m_pResult && !m_pResult->isVisible()) {
    // The room was entered again or the next game began before the board showed: it does not
    // come over them any more, and its close announces itself as usual.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CRecipientResultNormal::onShowBoardTimer), this);
    m_bShowPending = false;
    m_pResult->setVisible(true);
  }
  CRecipientResultBase::afterClose();
}

void CRecipientResultNormal::doResetBoard() {
  if (!m_pResult) return;
  BindChild(this, m_pResult, "Btn_Start", toucheventselector(CRecipientResultNormal::onTouchStart));
  BindChild(this, m_pResult, "Btn_ShareStart", toucheventselector(CRecipientResultNormal::onTouchShareStart));
  BindChild(this, m_pResult, "Btn_Change", toucheventselector(CRecipientResultNormal::onTouchChange));
  BindChild(this, m_pResult, "Btn_Close", toucheventselector(CRecipientResultNormal::onTouchClose));
  for (int i = 0; i < kSeats; ++i) {
    Widget* line = FindNamedWidget(m_pResult, lineName(i).c_str());
    m_pLimitTips[i] = FindNamedWidget(line, "Img_Limited");
    // The layout is reused: a tip still open from the last round closes.
    if (m_pLimitTips[i]) {
      m_pLimitTips[i]->stopAllActions();
      m_pLimitTips[i]->setVisible(false);
    }
    for (const char* icon : kLimitIcons)
      BindChild(this, line, icon, toucheventselector(CRecipientResultNormal::onTouchLimitIcon));
    BindChild(this, line, kLimitDetailButton, toucheventselector(CRecipientResultNormal::onTouchLimitDetail));
    for (const char* name : {kLimitIcons[0], kLimitIcons[1], kLimitIcons[2], kLimitDetailButton}) {
      Widget* widget = FindNamedWidget(line, name);
      if (!widget) continue;
      widget->setUserDataInt(static_cast<unsigned>(line->getTag()));
      widget->setVisible(false);
    }
    if (i == 0) {
      m_pDetailImage = FindNamedWidget(line, "Img_Detail");
      BindChild(this, m_pResult, kMultiDetailButton, toucheventselector(CRecipientResultNormal::onTouchMultiDetail));
    }
  }
  ShowWidget(FindNamedWidget(m_pResult, kMultiDetailButton), false, kMultiDetailButton);
}

void CRecipientResultNormal::doFillValue() {
  doFillBaseValue();
  if (!m_pResult) return;
  Widget* display = FindNamedWidget(m_pResult, "Pnl_Display");
  for (int i = 0; i < kSeats; ++i) {
    LMPlayerData* player = m_pLinePlayers[i];
    if (!player) continue;
    setNamedText(FindNamedWidget(display, lineName(i).c_str()), "Lbl_Desc", player->m_strWinLimitTips);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doFillValue]: desc content:%s", player->m_strWinLimitTips.c_str());
  }
  Widget* popup = FindNamedWidget(m_pResult, kDetailPopup);
  if (!popup) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    Widget* made = cache ? cache->createWidgetFromJsonFile(kDetailLayoutFile) : nullptr;
    // The file's root or the named panel inside it.
    popup = made && made->getName() != std::string(kDetailPopup) ? FindNamedWidget(made, kDetailPopup) : made;
    if (popup) m_pResult->addChild(made);
  }
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(popup, "ListView_label_result"));
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(popup, "Label_content_result"));
  if (list && label) {
    list->setThumbAndChannelSprite(cocos2d::CCSprite::create("image/Icon/Utility/secondary_scrollbar_1.png"),
                                   cocos2d::CCSprite::create("image/Icon/Utility/secondary_scrollbar_2.png"), 0, 0,
                                   1.0f);
    label->setText("");
    label->setTextAreaSize(cocos2d::CCSize(kDetailTextWidth, 0));
    label->setText(store() ? store()->getRoundData()->m_strRoundDetail : std::string());
    const float height = std::max(label->getContentSize().height, list->getSize().height);
    label->setTextAreaSize(cocos2d::CCSize(kDetailTextWidth, height));
    list->setInnerContainerSize(cocos2d::CCSize(list->getSize().width, height));
  }
  ShowWidget(popup, false, kDetailPopup);
  if (auto* layout = dynamic_cast<Layout*>(display)) layout->requestDoLayout();
  Widget* inform = FindNamedWidget(m_pResult, "Btn_Inform");
  const int sceneId = store() ? store()->getInGameUserData()->getSceneID() : 0;
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  ShowWidget(inform, common && common->isResultComplainVisible(sceneId), "Btn_Inform");
  BindChild(this, m_pResult, "Btn_Inform", toucheventselector(CRecipientResultNormal::onTouchInform));
}

void CRecipientResultNormal::doFillWinValue(Layout* pLayout) {
  LMPlayerData* self = selfPlayer();
  if (!self || !pLayout) return;
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(pLayout, "Img_Head"))) {
    const std::string url = self->GetPlayerHeadUrl();
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[SET_HEAD_IMAGE]: Head strContent=%s", url.c_str());
    LMPlayerHeaderView::createWithUrl(head, self->m_uUin, url, "image/headmask_jjwin.png", 0);
  }
  const int percent = levelPercent(std::max(self->m_nOldLevel, 1), self->m_uOldExperience);
  setNamedText(pLayout, "Lbl_Lv", "LV." + std::to_string(self->m_nOldLevel));
  m_nShownLevel = self->m_nOldLevel;
  setNamedText(pLayout, "Lbl_AddExp", "+" + std::to_string(self->m_nExpAddition));
  if (auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(pLayout, "Ldb_Exp"))) bar->setPercent(percent);
  LMOuterGameData* outer = store()->getOuterGameData();
  const std::string title = self->m_nContinueWinCount < 2
                                ? outer->getStringByID(kStrVictory)
                                : std::to_string(self->m_nContinueWinCount) + outer->getStringByID(kStrContinueWin);
  setNamedText(FindNamedWidget(pLayout, "Img_RibbonOut"), "Bmf_Win", title);
}

void CRecipientResultNormal::doFillLoseValue(Layout* pLayout) {
  Widget* ribbon = FindNamedWidget(pLayout, "Img_RibbonOut");
  const bool streakEnded = store() && store()->getRoundData()->m_bLastRoundWin;
  ShowWidget(FindNamedWidget(ribbon, "Img_Lose"), !streakEnded, "Img_Lose");
  ShowWidget(FindNamedWidget(ribbon, "Img_ContinueEnd"), streakEnded, "Img_ContinueEnd");
}

void CRecipientResultNormal::doShowResult() {
  doShowResultBase();
  if (m_pProvider)
    for (const char* animation : kBoardAnimations) playLayoutAnimation(m_strLayoutJson.c_str(), animation);
  LMPlayerData* self = selfPlayer();
  const bool detailText = store() && !store()->getRoundData()->m_strRoundDetail.empty();
  int limited = 0;
  int lastLimited = -1;
  for (int i = 0; i < kSeats; ++i) {
    Widget* line = FindNamedWidget(m_pResult, lineName(i).c_str());
    LMPlayerData* player = m_pLinePlayers[i];
    if (!line || !player) continue;
    line->setUserDataInt(static_cast<unsigned>(i));
    if (player->m_bLord && detailText) {
      if (Widget* button = FindNamedWidget(line, kLimitDetailButton)) {
        button->setVisible(true);
        m_pDetailButton = button;
      }
    } else if (!player->m_strWinLimitTips.empty()) {
      ++limited;
      lastLimited = i;
      const int kind = player->m_nWinLimitKind;
      const char* icon = kind == 1 || kind == 2 ? kLimitIcons[1] : kind == 3 ? kLimitIcons[2] : kLimitIcons[0];
      ShowWidget(FindNamedWidget(line, icon), true, icon);
    }
  }
  if (limited == 1)
    showLimitedTips(lastLimited, "");
  else if (limited > 1 && self && !self->m_strWinLimitTips.empty())
    showLimitedTips(0, "");
  ShowWidget(FindNamedWidget(m_pResult, kMultiDetailButton), true, kMultiDetailButton);
  Widget* display = FindNamedWidget(m_pResult, "Pnl_Display");
  for (int i = 0; i < kSeats; ++i) {
    Widget* line = FindNamedWidget(display, lineName(i).c_str());
    auto* desc = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(line, "Lbl_Desc"));
    Widget* tip = FindNamedWidget(line, "Img_Limited");
    if (!desc || !tip) continue;
    const int width = static_cast<int>(desc->getContentSize().width) + kLimitTipMargin;
    tip->ignoreContentAdaptWithSize(false);
    tip->setSize(cocos2d::CCSize(static_cast<float>(width), tip->getSize().height));
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[doShowResult]: alter desc width to: %d", width);
  }
  if (auto* layout = dynamic_cast<Layout*>(display)) {
    layout->requestDoLayout();
    layout->sortAllChildren();
  }
}

void CRecipientResultNormal::showLimitedTips(int nLine, const std::string& strTopName) {
  if ((nLine < 0 || nLine >= kSeats) && strTopName.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientResultNormal::showLimitedTips wrong param!");
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientResultNormal::showLimitedTips Chair=%d, strTopName=%s", nLine,
         strTopName.c_str());
  if (nLine == -1) {
    Widget* top = FindNamedWidget(m_pResult, strTopName.c_str());
    nLine = top ? static_cast<int>(top->getUserDataInt()) : -1;
  }
  Widget* tip = nLine >= 0 && nLine < kSeats ? m_pLimitTips[nLine] : nullptr;
  if (!tip) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientResultNormal::showLimitedTips pTipsPanel is null");
    return;
  }
  // A tip already open keeps its remaining time.
  if (tip->isVisible()) return;
  tip->setVisible(true);
  tip->stopAllActions();
  tip->runAction(cocos2d::CCSequence::createWithTwoActions(cocos2d::CCDelayTime::create(kLimitTipSeconds),
                                                           cocos2d::CCHide::create()));
}

void CRecipientResultNormal::bindMultiDetail() {
  if (!m_pDetailImage) return;
  m_pDetailImage->setVisible(false);
  for (int k = 0; k < kMultipleKinds; ++k)
    m_pMultiLabels[k] = FindNamedWidget(m_pDetailImage, ("Label_MultiNum_0" + std::to_string(k + 1)).c_str());
  m_pNameLabel = FindNamedWidget(m_pDetailImage, "Label_MultiShenFen_01");
  Widget* summary = FindNamedWidget(m_pDetailImage, "Panel_Multihang03");
  for (int k = 0; k < 4; ++k)
    m_pSummaryLabels[k] = FindNamedWidget(summary, ("Label_beishuNum_0" + std::to_string(k + 1)).c_str());
}

void CRecipientResultNormal::fillMultiDetail() {
  LMPlayerData* self = selfPlayer();
  if (!self || !store()) return;
  const MultiDetailBlock_t& detail = store()->getRoundData()->m_stMultiDetail[0];
  int64_t common = 1;
  for (int k = 0; k < kMultipleKinds; ++k) {
    const int32_t value = detail.astDetail[k].TypeCount;
    tablewidgets::SetLabelText(m_pMultiLabels[k], value > 1 ? "x" + std::to_string(value) : "--");
    common *= value;
  }
  if (m_pNameLabel) {
    std::string name = StringUtil::displayTextOrDash(self->GetNickname());
    StringUtil::cutUtf8StringWithSuffix(name, kNormalNameBudget, "");
    tablewidgets::SetLabelText(m_pNameLabel, name);
    tablewidgets::SetLabelText(m_pSummaryLabels[0], std::to_string(common));
  }
  bool lordFound = false;
  int64_t lordMulti = 1;
  for (int chair = 0; chair < kSeats; ++chair) {
    LMPlayerData* player = playerAt(chair);
    if (!player || !player->m_bLord) continue;
    lordFound = true;
    lordMulti = player->m_eMulti;
  }
  tablewidgets::SetLabelText(m_pSummaryLabels[1],
                             lordFound || self->m_n64Multi != 0 ? "x" + std::to_string(lordMulti) : "x0");
  tablewidgets::SetLabelText(m_pSummaryLabels[3], std::to_string(static_cast<int32_t>(self->m_n64Multi)));
  if (self->m_n64Multi <= 0) {
    tablewidgets::SetLabelText(m_pSummaryLabels[2], "x0");
    return;
  }
  const int64_t divisor = (common == 0 ? 1 : common) * (lordMulti == 0 ? 1 : lordMulti);
  const int64_t own = std::max<int64_t>(self->m_n64Multi / divisor, 1);
  tablewidgets::SetLabelText(m_pSummaryLabels[2], "x" + std::to_string(own));
}

Widget* CRecipientResultNormal::detailPopup() const { return FindNamedWidget(m_pResult, kDetailPopup); }

void CRecipientResultNormal::placeDetailPopup() {
  Widget* popup = detailPopup();
  if (!popup || !m_pDetailButton || !m_pDetailButton->getParent() || !popup->getParent()) return;
  const cocos2d::CCPoint world = m_pDetailButton->getPositionInWorld();
  const cocos2d::CCPoint local = popup->getParent()->convertToNodeSpace(world);
  popup->setPosition(cocos2d::CCPoint(local.x + kDetailOffsetX, local.y + kDetailOffsetY));
}

void CRecipientResultNormal::onResize() {
  // The board takes the new size first: the popup follows where its button is now.
  CRecipientResultBase::onResize();
  Widget* popup = detailPopup();
  if (popup && popup->isVisible() && m_pDetailButton && m_pDetailButton->isVisible()) placeDetailPopup();
}

void CRecipientResultNormal::onPenetration(cocos2d::CCTouch* pTouch) {
  Widget* popup = detailPopup();
  if (!pTouch || !popup || !popup->isVisible() || !m_pDetailButton || !m_pDetailButton->isVisible()) return;
  const cocos2d::CCPoint at = pTouch->getLocation();
  if (!popup->hitTest(at) && !m_pDetailButton->hitTest(at)) popup->setVisible(false);
}

void CRecipientResultNormal::startGameDelegate(int nKind) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nKind;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_STARTGAME_DELEGATE, &param);
}

void CRecipientResultNormal::onTouchStart(cocos2d::CCObject*, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) playSound(kHoverSound, -1);
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  afterClose();
  if (store()) store()->getRoundData()->m_nLastRoundEndClicked = enum_Start_LClick;
  startGameDelegate(LM_EV_UIE_BTN_PRESS_STARTGAME);
}

void CRecipientResultNormal::onTouchShareStart(cocos2d::CCObject*, TouchEventType nType) {
  Widget* multiple = FindNamedWidget(m_pResult, "CLab_MingMulti");
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (multiple) {
      multiple->setScale(1.05f);
      multiple->setPosition(multiple->getPosition() + cocos2d::CCPoint(2, -1));
    }
    playSound(kHoverSound, -1);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (multiple) {
      multiple->setScale(1.0f);
      multiple->setPosition(multiple->getPosition() + cocos2d::CCPoint(-2, 1));
    }
  } else if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    afterClose();
    startGameDelegate(LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME);
  }
}

void CRecipientResultNormal::onTouchChange(cocos2d::CCObject*, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) playSound(kHoverSound, -1);
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  afterClose();
  if (store()) store()->getRoundData()->m_nLastRoundEndClicked = enum_Change_LClick;
  startGameDelegate(LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME);
}

void CRecipientResultNormal::onTouchClose(cocos2d::CCObject*, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) playSound(kHoverSound, -1);
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  afterClose();
  LMFramework::LMEventParamBase param;
  param.nParam1 = 0;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN, &param, LM_ID_MAIN_UI);
  if (store()) store()->getRoundData()->m_nLastRoundEndClicked = enum_Close_LClick;
}

void CRecipientResultNormal::onTouchInform(cocos2d::CCObject*, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  sendGlobalEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_COMPLAIN, nullptr, LM_ID_MAIN_UI);
}

void CRecipientResultNormal::onTouchLimitIcon(cocos2d::CCObject* pSender, TouchEventType nType) {
  auto* icon = dynamic_cast<Widget*>(pSender);
  Widget* line = icon ? dynamic_cast<Widget*>(icon->getParent()) : nullptr;
  if (!line) return;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    showLimitedTips(-1, line->getName());
    playSound(kHoverSound, -1);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (Widget* tip = FindNamedWidget(line, "Img_Limited")) tip->setVisible(false);
  }
}

void CRecipientResultNormal::onTouchLimitDetail(cocos2d::CCObject* pSender, TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (auto* button = dynamic_cast<Widget*>(pSender)) m_pDetailButton = button;
  if (Widget* popup = detailPopup()) {
    if (popup->isVisible()) {
      popup->setVisible(false);
    } else {
      placeDetailPopup();
      popup->setVisible(true);
    }
  }
  playSound(kHoverSound, -1);
}

void CRecipientResultNormal::onTouchMultiDetail(cocos2d::CCObject*, TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (!m_pDetailImage) return;
    if (m_pDetailImage->isVisible()) {
      m_pDetailImage->setVisible(false);
    } else {
      m_pDetailImage->setVisible(true);
      fillMultiDetail();
    }
    playSound(kHoverSound, -1);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (m_pDetailImage) m_pDetailImage->setVisible(false);
  }
}

void CRecipientResultNormal::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  CRecipientResultBase::onAnimationFinish(pSender, pData);
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!m_pResult || !name || std::string(name->getCString()) != "Pnl_Buttons") return;
  startExpBarAnim(dynamic_cast<cocos2d::ui::LoadingBar*>(FindNamedWidget(m_pResult, "Ldb_Exp")),
                  callfunc_selector(CRecipientResultNormal::onExpBarStep),
                  callfunc_selector(CRecipientResultNormal::onExpBarFinish));
}

void CRecipientResultNormal::onExpBarStep() {
  ++m_nShownLevel;
  setNamedText(m_pResult, "Lbl_Lv", "LV." + std::to_string(m_nShownLevel));
}

void CRecipientResultNormal::onExpBarFinish() {
  LMPlayerData* self = selfPlayer();
  if (self && self->m_nOldLevel < self->m_nLevel)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PLAYER_LEVEL_UP, nullptr);
}

void CRecipientResultNormal::releaseSpringAnim() {
  CRecipientResultBase::releaseSpringAnim();
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  actions->releaseActionsByFile(kWinLayoutName);
  actions->releaseActionsByFile(kLoseLayoutName);
}

void CRecipientResultNormal::hideBottomCards() {
  static const char* const kBars[] = {"Panel_dipai_playing", "Panel_dipaiLZ_playing", "Panel_dipaiSLZ_playing"};
  static const char* const kPanels[] = {"Panel_Bottom_card", "Panel_LZBottom_card", "Panel_TLZBottom_card"};
  static const char* const kMarks[] = {"Img_bottomBg", "Panel_dipaifanbei_playing", "Panel_dipaifanbeiLZ_playing",
                                       "Panel_dipaifanbeiLZ2_playing"};
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (const char* barName : kBars) {
    Widget* bar = FindNamedWidget(root, barName);
    if (!bar) continue;
    for (const char* panelName : kPanels)
      if (auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(bar, panelName))) panel->clear();
    for (const char* mark : kMarks) ShowWidget(FindNamedWidget(bar, mark), false, mark);
  }
}

void CRecipientResultNormal::clearHandCard() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientResultNormal::clearHandCard()");
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (const char* name : tablewidgets::kHands) clearPanel(root, name);
}

void CRecipientResultNormal::clearOutCard() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientResultNormal::clearOutCard()");
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (const char* name : tablewidgets::kGives) clearPanel(root, name);
}

}  // namespace NDisplay
