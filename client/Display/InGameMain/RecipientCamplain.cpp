/*
 * Runs the cheat report of the table: it opens the report panel on a local event and shows the
 * server's answer in a tips dialog. The layout and the panel are built once, either when the
 * layout's resource is ready or when a complaint is first requested, whichever comes first. The
 * panel is held by a reference of its own, which releasePanel gives back.
 */
#include "Display/InGameMain/RecipientCamplain.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Panel/CheatReportPanel.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

CRecipientCamplain::~CRecipientCamplain() { releasePanel(); }

void CRecipientCamplain::init(IProvider* pProvider) {
  CRecipient::init(pProvider);
  // Every resource-ready notification is heard; only the report layout's builds the panel.
  if (pProvider) pProvider->registerUpdate(std::string(), this);
}

void CRecipientCamplain::registerEvents() {
  subscribeEvent(LM_EV_UI_CGIMSG_CHEAT_REPORT_RSP, this, &CRecipientCamplain::onCheatReportRsp);
}

// Can be called repeatedly: each part is created only while it is missing, and a step that yields
// null leaves the rest for the next call.
void CRecipientCamplain::buildReportPanel() {
  if (!m_pProvider) return;
  if (!m_pRootJubao)
    m_pRootJubao = getOrCreateLayout(LMCheatReportPanel::kRootName, m_pProvider->getBody(2), kLayoutPath);
  if (!m_pRootJubao || m_pCheatReportPanel) return;
  m_pCheatReportPanel = LMCheatReportPanel::create();
  if (!m_pCheatReportPanel) return;
  // The panel from create() is not owned yet; this reference keeps it alive between uses and is
  // matched by the release in releasePanel.
  m_pCheatReportPanel->retain();
  m_pCheatReportPanel->init(m_pProvider->getWidget());
}

void CRecipientCamplain::onResourceReady(std::string strResource) {
  if (strResource == kLayoutPath) buildReportPanel();
}

// Returns true for every event, whether or not it was the complaint request.
bool CRecipientCamplain::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_SHOW_COMPLAIN) onShowComplain(pParam);
  return true;
}

// A request may arrive before the resource notification, so building is tried here as well; if it
// fails, the request is dropped.
void CRecipientCamplain::onShowComplain(LMFramework::LMEventParam* pParam) {
  buildReportPanel();
  if (!m_pRootJubao || !m_pCheatReportPanel) return;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  int8_t target = LMCheatReportPanel::kBothOpponents;
  // Only 1 to 3 name a single target: 2 is passed on as 2, while 0, 4 or a missing parameter
  // leaves the report against both opponents.
  if (param && param->nParam2 >= 1 && param->nParam2 <= 3) target = static_cast<int8_t>(param->nParam2);
  m_pCheatReportPanel->setReportTarget(target);
  m_pCheatReportPanel->show();
}

void CRecipientCamplain::onCheatReportRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  // A missing dialog manager or a dialog that cannot be created ends the handling without a
  // message.
  cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(root, 1, kResultLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_QueDing_Playing", "Btn_quxiao_tips", "Txt_WenZi_Playing", "Btn_guanbi_tips", "", "");
  // The complaint unit gives the report's result in the first unsigned integer (0: accepted).
  const bool accepted = static_cast<int32_t>(param->unParam1) == 0;
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  dialog->setTipsText(outer->getStringByID(accepted ? kStrAccepted : kStrRefused), false);
  dialog->addImageItem("Img_title_tips_complain",
                       accepted ? "image/UI/Tips_1/jbcg_title.png" : "image/UI/Tips_1/jbsb_title.png");
  dialog->setAnimated(false);
  dialog->show();
}

// Clears the pointer after giving the reference back, so the destructor's call after onExit does
// nothing and the reference is released once.
void CRecipientCamplain::releasePanel() {
  if (!m_pCheatReportPanel) return;
  m_pCheatReportPanel->cleanup();
  m_pCheatReportPanel->release();
  m_pCheatReportPanel = nullptr;
}

// The layout's actions refer to its widgets, so they go first, then the panel, then the layout
// itself. With both pointers cleared, buildReportPanel can start afresh.
void CRecipientCamplain::onExit() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutPath);
  releasePanel();
  if (m_pRootJubao) {
    m_pRootJubao->removeFromParent();
    m_pRootJubao = nullptr;
  }
  CRecipient::onExit();
}

}  // namespace NDisplay
