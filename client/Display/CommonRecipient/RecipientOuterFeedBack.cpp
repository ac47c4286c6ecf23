// The feedback popup.
#include "Display/CommonRecipient/RecipientOuterFeedBack.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorSetting.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneBase.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace NDisplay {

CRecipientOuterFeedBack::~CRecipientOuterFeedBack() {
  if (cocos2d::ui::TextField* field = input()) field->addEventListenerTextField(nullptr, nullptr);
}

void CRecipientOuterFeedBack::setProvider(IProvider* pProvider) {
  CRecipient::init(pProvider);
  if (pProvider) pProvider->registerUpdate(kLayout, this);
}

void CRecipientOuterFeedBack::onResourceReady(std::string name) {
  if (name == kLayout) initWidget();
}

void CRecipientOuterFeedBack::onExit() {
  LMPopupPanelNormal::hidePanel();
  releasePanel();
  CRecipient::onExit();
}

bool CRecipientOuterFeedBack::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_UI_EVENT || nEventID != LM_EV_UIE_BTN_PRESS_COMMON) return true;
  onBtnPressCommon(pParam);
  return false;
}

void CRecipientOuterFeedBack::onBtnPressCommon(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->strParam1 == kCommand) requestShow();
}

cocos2d::ui::TextField* CRecipientOuterFeedBack::input() const {
  return dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(m_pPanelFeedback, kInput));
}

void CRecipientOuterFeedBack::initWidget() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!m_pPanelFeedback && root) {
    m_pPanelFeedback = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(root, kPanel));
    if (!m_pPanelFeedback) {
      CWidgetCache* cache = CWidgetCache::getInstance();
      cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
      cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
      if (made && body) {
        body->addChild(made);
        made->setVisible(false);
        m_pPanelFeedback = made;
      }
    }
    if (m_pPanelFeedback) {
      addFullScreenWidget(m_pPanelFeedback);
      cocos2d::ui::TextField* field = input();
      if (field) {
        field->addEventListenerTextField(this, textfieldeventselector(CRecipientOuterFeedBack::onInputEvent));
        field->setPlaceHolderColor(cocos2d::ccc3(102, 130, 195));
      }
      m_strInputPlaceHolder = field ? field->getPlaceHolder() : std::string();
      BindTouch(this, FindNamedWidget(m_pPanelFeedback, kBtnConfirm),
                toucheventselector(CRecipientOuterFeedBack::onTouchConfirm));
      BindTouch(this, FindNamedWidget(m_pPanelFeedback, kBtnClose),
                toucheventselector(CRecipientOuterFeedBack::onTouchClose));
    }
  }
  if (m_pPanelFeedback) m_pPanelFeedback->setVisible(false);
}

void CRecipientOuterFeedBack::onShow() {
  initWidget();
  if (!m_pPanelFeedback || !m_pProvider) return;
  onResize();
  showOnTop(m_pPanelFeedback);
  m_pPanelFeedback->setVisible(true);
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kPanel);
}

void CRecipientOuterFeedBack::onHide() {
  if (m_pPanelFeedback) m_pPanelFeedback->setVisible(false);
}

void CRecipientOuterFeedBack::onInputEvent(cocos2d::CCObject*, cocos2d::ui::TextFiledEventType type) {
  if (type != cocos2d::ui::TEXTFIELD_EVENT_ATTACH_WITH_IME) return;
  if (cocos2d::ui::TextField* field = input()) field->setPlaceHolder("");
}

void CRecipientOuterFeedBack::showTips(int nStringId) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 0, nullptr) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(
      LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nStringId)), false);
  dialog->show();
}

bool CRecipientOuterFeedBack::checkAndSendFeedback() {
  cocos2d::ui::TextField* field = input();
  if (!field) return false;
  const std::string text = field->getStringValue();
  if (text.empty()) {
    showTips(kStrEmpty);
    field->setPlaceHolder(m_strInputPlaceHolder);
    return false;
  }
  // Sent as typed, without trimming.
  NLogic::CBehaviorSetting* setting = nullptr;
  if (fetchLogicBehavior(&setting)) setting->submitFeedback(text);
  return true;
}

void CRecipientOuterFeedBack::onTouchConfirm(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !checkAndSendFeedback()) return;
  LMPopupPanelNormal::hidePanel();
  showTips(kStrThanks);
  if (cocos2d::ui::TextField* field = input()) field->setPlaceHolder(m_strInputPlaceHolder);
}

void CRecipientOuterFeedBack::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) LMPopupPanelNormal::hidePanel();
}

void CRecipientOuterFeedBack::releasePanel() {
  if (!m_pPanelFeedback) return;
  removeFullScreenWidget(m_pPanelFeedback);
  m_pPanelFeedback->setVisible(false);
  if (cocos2d::ui::TextField* field = input()) {
    field->addEventListenerTextField(nullptr, nullptr);
    field->setText("");
    field->setPlaceHolder(m_strInputPlaceHolder);
  }
  m_pPanelFeedback->removeFromParent();
  m_pPanelFeedback = nullptr;
}

}  // namespace NDisplay
