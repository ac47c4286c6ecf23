// The share queue and the new-role dialog.
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"

#include <algorithm>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventShareMsg.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;
using NDisplay::ShowWidget;

namespace {

constexpr int kStatRoleOK = 3004;
constexpr int kStatRoleShare = 3003;
constexpr const char* kAnimatedContent = "Img_RewardDialog_Content";

LMPingoShareData* Shares() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getPingoShareData() : nullptr;
}

cocos2d::CCScheduler* ShareScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

void PostShareEvent(int nEventID) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(nEventID, nullptr);
}

std::string TextOf(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? std::string(text->getCString()) : std::string();
}

void ReportStatistic(int nType, int nSubType) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nType, nSubType);
}

// The offer as the common share card takes it, sent so that the card is open on return.
void ShowOnCommonCard(const LMShareInfo& info) {
  NLogic::LMEventShareMsg msg;
  msg.m_nShareKind = info.nReserved;
  msg.m_nTemplateID = info.iTemplateId;
  msg.m_cCanReward = info.bCanReward;
  msg.m_strTitle = info.strTitle;
  msg.m_strDesc = info.strDesc;
  msg.m_strRewardDesc = info.strRewardDesc;
  const int count = std::clamp<int>(info.nTransParamCount, 0, NLogic::LMEventShareMsg::kMaxTransparent);
  msg.m_nTransparentCount = count;
  for (int i = 0; i < count; ++i) msg.m_aiTransparent[i] = info.aiTransParam[i];
  const int cards = std::clamp<int>(info.shCardLen, 0, NLogic::LMEventShareMsg::kMaxCards);
  msg.m_ushCardLen = static_cast<uint16_t>(cards);
  for (int i = 0; i < cards; ++i) msg.m_acCards[i] = info.acCards[i];
  msg.m_mapPosText = info.mapPosText;
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, &msg);
}

}  // namespace

void CRecipientPingoShare::registerEvents() {
  subscribeEvent(LM_EV_UI_SHARE_EMISSION, this, &CRecipientPingoShare::onShareEmission);
  subscribeEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, this, &CRecipientPingoShare::onNextShare);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, this, &CRecipientPingoShare::onResultShowPanel);
  subscribeEvent(kMsgGameStart, this, &CRecipientPingoShare::onTableMessage);
  subscribeEvent(kMsgWildReplay, this, &CRecipientPingoShare::onTableMessage);
  subscribeEvent(kMsgReplay, this, &CRecipientPingoShare::onTableMessage);
  subscribeEvent(LM_EV_UI_ROLE_SHARE, this, &CRecipientPingoShare::onRoleShare);
}

void CRecipientPingoShare::onEnter() {
  CRecipient::onEnter();
  onResize();
}

int CRecipientPingoShare::onShareEmission(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  LMPingoShareData* shares = Shares();
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  if ((!param || !param->bParam1) && scenes && scenes->isCurrentScene(LMSceneManager::kGameScene) && shares &&
      shares->m_cReady == 1)
    showNextShare();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onShareEmission msg=%p,pending size=%d", static_cast<void*>(pParam),
         shares ? static_cast<int>(shares->getShareInfoCount()) : 0);
  return 0;
}

int CRecipientPingoShare::onNextShare(int, LMFramework::LMEventParam*) {
  if (LMPingoShareData* shares = Shares()) shares->m_cReady = 1;
  showNextShare();
  return 0;
}

int CRecipientPingoShare::onResultShowPanel(int, LMFramework::LMEventParam*) {
  LMPingoShareData* shares = Shares();
  if (!shares) return 0;
  shares->m_cReady = 1;
  // A role offer that already waited through a show gets no further game: its grant did not
  // come, and it would hold every later offer.
  if (shares->m_bFrontRoleWaits && shares->getShareInfoCount() > 0 &&
      !LMPingoShareData::isEventOffer(shares->frontShareInfo())) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "role offer %d dropped: no role grant came", shares->frontShareInfo().iTemplateId);
    shares->popShareInfo();
  }
  shares->m_bFrontRoleWaits = false;
  ShareScheduler()->unscheduleSelector(schedule_selector(CRecipientPingoShare::onShowTimer), this);
  ShareScheduler()->scheduleSelector(schedule_selector(CRecipientPingoShare::onShowTimer), this, kShowDelay, false);
  return 0;
}

void CRecipientPingoShare::onShowTimer(float) {
  ShareScheduler()->unscheduleSelector(schedule_selector(CRecipientPingoShare::onShowTimer), this);
  showNextShare();
}

int CRecipientPingoShare::onTableMessage(int, LMFramework::LMEventParam*) {
  if (LMPingoShareData* shares = Shares()) shares->m_cReady = 0;
  return 0;
}

void CRecipientPingoShare::showNextShare() {
  LMPingoShareData* shares = Shares();
  if (!shares || shares->getShareInfoCount() == 0) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "pending size=%d", static_cast<int>(shares->getShareInfoCount()));
  const LMShareInfo front = shares->frontShareInfo();
  shares->m_cReady = 0;
  if (!LMPingoShareData::isEventOffer(front)) {
    // Stays at the front until its role grant takes it.
    shares->m_bFrontRoleWaits = true;
    return;
  }
  shares->popShareInfo();
  ShowOnCommonCard(front);
}

int CRecipientPingoShare::onRoleShare(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LMPingoShareData* shares = Shares();
  LMShareInfo info = shares ? shares->findRoleShareInfo(param->nParam1) : LMShareInfo();
  m_bIsShowExpRole = param->bParam1;
  if (m_bIsShowExpRole) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientPingoShare::onRoleShare");
    info.strTitle = param->strParam1;
    info.strDesc = param->strParam2;
  }
  if (info.iTemplateId != 0 && shares) {
    shares->m_cReady = 0;
    showRoleShare(param->nParam1, info);
    if (shares->getShareInfoCount() > 0 && LMPingoShareData::isRoleOffer(shares->frontShareInfo(), param->nParam1))
      shares->m_bFrontRoleWaits = false;
    shares->removeRoleShareInfo(param->nParam1);
  } else {
    showRoleShare(param->nParam1, info);
  }
  return 0;
}

void CRecipientPingoShare::showRoleShare(int nRoleId, const LMShareInfo& info) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s,%d,%d", "CRecipientPingoShare::showRoleShare", nRoleId, info.iTemplateId);
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  m_pRoleShare = body ? getOrCreateLayout(kPanel, body, kLayout) : nullptr;
  if (m_pRoleShare) {
    showOnTop(m_pRoleShare);
    addFullScreenWidget(m_pRoleShare);
    onResize();
  }
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kPanel);
  if (m_pRoleShare) {
    m_nRoleId = nRoleId;
    m_pRoleShare->setVisible(true);
    const std::string role = std::to_string(nRoleId);
    auto load = [this](const char* name, const std::string& file) {
      if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pRoleShare, name)))
        image->loadTexture(file.c_str());
    };
    load("Img_Name", "image/UI/RewardDialog/RewardRoleName/RewardDlg_name_" + role + ".png");
    load("Img_Background_Scenery", nRoleId == kFortuneRole ? "image/UI/RewardDialog/bg_caishen_NewRoles.png"
                                                           : "image/UI/RewardDialog/bg_show_NewRoles.png");
    load("Img_Role", "image/Icon/AvatarShare/" + role + "_big.png");
  }
  m_roleShare = info;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, m_nTemplateID = %d, m_bIsShowExpRole = %d",
         "CRecipientPingoShare::showRoleShare", m_roleShare.iTemplateId, m_bIsShowExpRole ? 1 : 0);
  if (!m_pRoleShare) return;
  const bool exp = m_bIsShowExpRole;
  auto show = [this](const char* name, bool visible) {
    ShowWidget(FindNamedWidget(m_pRoleShare, name), visible, name);
  };
  show("Btn_OK_Center", false);
  show("Btn_Share", !exp);
  show("Btn_OK", true);
  show("Btn_Detail", exp);
  show("Pnl_Title", !exp);
  show("Pnl_Title_Exp_Card", exp);
  show("Pnl_Level_Time_Exp_Card", exp);
  show("Btn_Close", !exp);
  if (exp) {
    if (auto* level = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pRoleShare, "Label_Level_Exp_Card")))
      level->setText(m_roleShare.strTitle);
    if (auto* time = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pRoleShare, "Label_Time_Exp_Card")))
      time->setText(m_roleShare.strDesc);
  }
  NDisplay::BindTouch(this, FindNamedWidget(m_pRoleShare, "Btn_Close"),
                      toucheventselector(CRecipientPingoShare::onTouchClose));
  NDisplay::BindTouch(this, FindNamedWidget(m_pRoleShare, "Btn_OK"),
                      toucheventselector(CRecipientPingoShare::onTouchOK));
  NDisplay::BindTouch(this, FindNamedWidget(m_pRoleShare, "Btn_OK_Center"),
                      toucheventselector(CRecipientPingoShare::onTouchOK));
  NDisplay::BindTouch(this, FindNamedWidget(m_pRoleShare, "Btn_Share"),
                      toucheventselector(CRecipientPingoShare::onTouchShare));
  NDisplay::BindTouch(this, FindNamedWidget(m_pRoleShare, "Btn_Detail"),
                      toucheventselector(CRecipientPingoShare::onTouchDetail));
}

void CRecipientPingoShare::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  if (TextOf(pSender) == kAnimatedContent && TextOf(pData) == kPanel && m_pRoleShare) playNewRoleEffect();
}

void CRecipientPingoShare::playNewRoleEffect() {
  Widget* holder = FindNamedWidget(m_pRoleShare, kEffectNode);
  if (!holder) {
    NDisplay::LogNullMember(kEffectNode);
    return;
  }
  if (auto* sprite = dynamic_cast<CCSpriteCCB*>(holder->getChildByTag(kEffectTag))) {
    sprite->runAnimation(kEffectTimeline, false, true, true);
    return;
  }
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi(kEffectFile);
  if (!sprite) return;
  holder->addChild(sprite, 0, kEffectTag);
  sprite->runAnimation(kEffectTimeline, false, true, true);
  sprite->setPosition(cocos2d::CCPoint(720, 413));
}

void CRecipientPingoShare::removeEffect() {
  if (m_pRoleShare) NDisplay::RemoveChildrenByTag(FindNamedWidget(m_pRoleShare, kEffectNode), kEffectTag);
}

void CRecipientPingoShare::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  PostShareEvent(LM_EV_UI_SHARE_CONTINUE);
  PostShareEvent(LM_EV_LOCAL_UI_NEXT_SAHRE);
  if (!m_pRoleShare) {
    NDisplay::LogNullMember("m_pRoleShare");
    return;
  }
  m_pRoleShare->setVisible(false);
  removeFullScreenWidget(m_pRoleShare);
  removeEffect();
}

void CRecipientPingoShare::onTouchOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  PostShareEvent(LM_EV_UI_SHARE_CONTINUE);
  PostShareEvent(LM_EV_LOCAL_UI_NEXT_SAHRE);
  ReportStatistic(kStatRoleOK, m_roleShare.iTemplateId);
  if (m_pRoleShare)
    m_pRoleShare->setVisible(false);
  else
    NDisplay::LogNullMember("m_pRoleShare");
}

void CRecipientPingoShare::onTouchShare(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The card opens as a role card: the offer's values name the role, or the worn role shows.
  ShowOnCommonCard(m_roleShare);
  ReportStatistic(kStatRoleShare, m_roleShare.iTemplateId);
  if (m_pRoleShare)
    m_pRoleShare->setVisible(false);
  else
    NDisplay::LogNullMember("m_pRoleShare");
  PostShareEvent(LM_EV_UI_SHARE_CONTINUE);
}

void CRecipientPingoShare::onTouchDetail(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (NDisplay::IBagPanel* bag = NDisplay::DisplayServices::bagPanel) bag->closeBag();
  PostShareEvent(LM_EV_UI_SHARE_CONTINUE);
  PostShareEvent(LM_EV_LOCAL_UI_NEXT_SAHRE);
  if (m_pRoleShare)
    m_pRoleShare->setVisible(false);
  else
    NDisplay::LogNullMember("m_pRoleShare");
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_nRoleId;
  param.bParam1 = m_bIsShowExpRole;
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
}

void CRecipientPingoShare::onExit() {
  ShareScheduler()->unscheduleSelector(schedule_selector(CRecipientPingoShare::onShowTimer), this);
  removeEffect();
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  PostShareEvent(LM_EV_UI_SHARE_CONTINUE);
  if (m_pRoleShare) {
    m_pRoleShare->setVisible(false);
    removeFullScreenWidget(m_pRoleShare);
    m_pRoleShare->removeFromParent();
    m_pRoleShare = nullptr;
  }
  CRecipient::onExit();
}
