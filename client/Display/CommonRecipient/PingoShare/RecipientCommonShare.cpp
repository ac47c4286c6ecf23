// The common share card.
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"

#include <algorithm>

#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/PingoShare/ShareCard.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/LMWebView.h"
#include "Source/Scene/SceneBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventShareReport.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;
using NDisplay::ShowWidget;

namespace NDisplay {

namespace {
SharePageHosts& Hosts() {
  static SharePageHosts hosts;
  return hosts;
}
}  // namespace

const SharePageHosts& SharePageHosts::get() { return Hosts(); }
void SharePageHosts::set(const SharePageHosts& hosts) { Hosts() = hosts; }
void SharePageHosts::reset() { Hosts() = SharePageHosts(); }

}  // namespace NDisplay

namespace {

constexpr int kStatShareSession = 3001;
constexpr int kWebWidth = 740;
constexpr int kWebHeight = 540;

// The bus may be gone when the recipient is destroyed at the program's end.
void PostLocal(int nEventID) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(nEventID, nullptr);
}

void LoadPicture(Widget* pWidget, const std::string& file) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pWidget)) image->loadTexture(file.c_str());
}

void SetLabel(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

void RemoveFromTree(Widget*& pWidget) {
  if (!pWidget) return;
  pWidget->removeFromParent();
  pWidget = nullptr;
}

}  // namespace

CRecipientCommonShare::~CRecipientCommonShare() {
  closeWebView();
  PostLocal(LM_EV_LOCAL_UI_NEXT_SAHRE);
}

void CRecipientCommonShare::registerEvents() {
  subscribeEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, this, &CRecipientCommonShare::onShowCommonShare);
}

unsigned char CRecipientCommonShare::kindOf(const NLogic::LMEventShareMsg& msg) {
  return msg.m_nTransparentCount > 0 && msg.m_aiTransparent[0] != 0 ? kKindEvent : kKindRole;
}

int CRecipientCommonShare::roleOf(const NLogic::LMEventShareMsg& msg) {
  if (msg.m_nTransparentCount > 0 && msg.m_aiTransparent[0] == 0 && msg.m_aiTransparent[1] > 0)
    return msg.m_aiTransparent[1];
  return ShopDataManager::getInstancePtr()->getCurrentRoleID();
}

int CRecipientCommonShare::eventPictureOf(int nTemplateId) { return nTemplateId / 2000 >= 1 ? nTemplateId : 1000; }

std::string CRecipientCommonShare::sharePageUrl(int nTemplateId) {
  const NDisplay::SharePageHosts& hosts = NDisplay::SharePageHosts::get();
  auto enc = [](const std::string& text) { return StringUtil::urlEncode(text); };
  const std::string picture = hosts.preview +
                              "/PREVIEW_ROOT_DIR/marloweb//htdocs/m/image/texture/newkrl/pc_Pingo_share_Big_templeID" +
                              std::to_string(nTemplateId) + ".png";
  const std::string page =
      hosts.sharePage + "/act/a20170401test/index_krl_share.html?bodyContent=" + "&imgUrl=" + enc(picture);
  // The page's own query stays inside the one "url" value.
  return hosts.widget + "/widget/sharepingo/iframe_index.html?" + "title=" + enc("翠岭克尔牌") + "&url=" + enc(page) +
         "&desc=" + enc("我在翠岭克尔牌，快来和我一起玩吧！") +
         "&pics=" + enc(hosts.product + "/m/image/texture/newkrl/AppIcon_pc_260.png") +
         "&site=" + "&summary=" + enc("打比赛赢话费晶币，克尔牌爽不停，快来和我一起玩吧");
}

int CRecipientCommonShare::onShowCommonShare(int, LMFramework::LMEventParam* pParam) {
  if (auto* msg = dynamic_cast<NLogic::LMEventShareMsg*>(pParam)) {
    m_shareMsg = *msg;
    m_cShareKind = kindOf(m_shareMsg);
    showCommonShare();
  }
  onResize();
  return 0;
}

void CRecipientCommonShare::showCommonShare() {
  const bool role = m_cShareKind == kKindRole;
  const char* panelName = role ? kRolePanel : kEventPanel;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  Widget* panel = body ? FindNamedWidget(body, panelName) : nullptr;
  if (!panel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(role ? kRoleLayout : kEventLayout) : nullptr;
    if (panel) body->addChild(panel);
  }
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider))
    scene->playUIAction(role ? kRoleLayoutFile : kEventLayoutFile, panelName);
  (role ? m_pMainRole : m_pMainEvent) = panel;
  m_pCurPanel = panel;
  if (!panel) return;
  addFullScreenWidget(panel);
  panel->setVisible(true);
  panel->setTouchEnabled(true);
  notifyShow(kModalLevel, nullptr);

  fillShareContent(m_cShareKind);
  if (Widget* tips = FindNamedWidget(panel, "Lab_RewardTips"))
    tips->setVisible(false);
  else
    NDisplay::LogNullMember("pLabReward");
  NDisplay::BindTouch(this, FindNamedWidget(panel, "Btn_Close"),
                      toucheventselector(CRecipientCommonShare::onTouchClose));
  NDisplay::BindTouch(this, FindNamedWidget(panel, "CBtn_Save"),
                      toucheventselector(CRecipientCommonShare::onTouchSave));

  NLogic::CBehaviorSysInfoCheck* sysInfo = nullptr;
  const std::string system = fetchLogicBehavior(&sysInfo) ? sysInfo->GetOSVersion() : std::string();
  ShowWidget(FindNamedWidget(panel, "CBtn_SharePavilion"), false, "CBtn_SharePavilion");
  ShowWidget(FindNamedWidget(panel, "CBtn_ShareSession"), false, "CBtn_ShareSession");
  Widget* save = FindNamedWidget(panel, "CBtn_Save");
  ShowWidget(save, true, "CBtn_Save");
  if (save) save->setPositionX(system == "WinXP" ? 360.0f : -360.0f);
  NDisplay::BindTouch(this, FindNamedWidget(panel, "CBtn_ShareSession"),
                      toucheventselector(CRecipientCommonShare::onTouchShareSession));
}

void CRecipientCommonShare::fillShareContent(unsigned char cKind) {
  Widget* background = FindNamedWidget(m_pCurPanel, "Pnl_BackGround");
  if (!background) return;
  NDisplay::sharecard::FillPlayer(background);
  const int role = roleOf(m_shareMsg);
  if (cKind == kKindRole) {
    ShowWidget(FindNamedWidget(background, "Lab_SceneName"), false, "Lab_SceneName");
    Widget* roleName = FindNamedWidget(background, "Img_RoleName");
    ShowWidget(roleName, true, "Img_RoleName");
    LoadPicture(roleName, "image/Icon/AvatarShare/Name_" + std::to_string(role) + ".png");
  } else {
    const LMOneSceneData* scene = NDisplay::sharecard::CurrentScene();
    const auto sceneText = m_shareMsg.m_mapPosText.find(kPosScene);
    if (sceneText != m_shareMsg.m_mapPosText.end())
      SetLabel(FindNamedWidget(background, "Lab_SceneName"), sceneText->second);
    else if (scene)
      SetLabel(FindNamedWidget(background, "Lab_SceneName"), scene->strSceneName);
    ShowWidget(FindNamedWidget(background, "Img_Fix"), true, "Img_Fix");
    fillShareCards();
  }
  LoadPicture(FindNamedWidget(background, "Img_Event"),
              "image/Icon/AvatarShare/ShareEvent_" + std::to_string(eventPictureOf(m_shareMsg.m_nTemplateID)) + ".png");
  if (auto* rolePicture = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(background, "Img_Role"))) {
    rolePicture->ignoreContentAdaptWithSize(true);
    rolePicture->loadTexture(("image/Icon/AvatarShare/" + std::to_string(role) + "_big.png").c_str());
    const cocos2d::CCSize size = rolePicture->getSize();
    rolePicture->setTextureRect(cocos2d::CCRect(-60, 50, size.width, size.height));
  }
  const auto desc = m_shareMsg.m_mapPosText.find(kPosDesc);
  SetLabel(FindNamedWidget(background, "Lab_Desc"),
           desc != m_shareMsg.m_mapPosText.end() ? desc->second : m_shareMsg.m_strTitle);
}

void CRecipientCommonShare::fillShareCards() {
  auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(m_pCurPanel, "Panel_Card"));
  if (!panel) return;
  panel->clear();
  const int count = std::min<int>(m_shareMsg.m_ushCardLen, NLogic::LMEventShareMsg::kMaxCards);
  if (count <= 0) return;
  CardSet cards;
  cards.AddCardsByCode(m_shareMsg.m_acCards, count);
  panel->addCardSet(&cards, true, true);
}

void CRecipientCommonShare::onTouchSave(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  NDisplay::sharecard::SaveCardPicture(m_pCurPanel, m_pProvider, "CRecipientCommonShare::onTouchSave");
}

void CRecipientCommonShare::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  closeWebView();
  if (m_pWebPanel) {
    removeFullScreenWidget(m_pWebPanel);
    RemoveFromTree(m_pWebPanel);
  }
  // A card kind never shown has no panel yet: nothing is missing then.
  for (Widget* panel : {m_pMainEvent, m_pMainRole}) {
    if (!panel) continue;
    removeFullScreenWidget(panel);
    panel->setVisible(false);
  }
  notifyHide(kModalLevel, nullptr);
  PostLocal(LM_EV_LOCAL_UI_NEXT_SAHRE);
}

void CRecipientCommonShare::onTouchShareSession(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) openSharePage();
}

void CRecipientCommonShare::openSharePage() {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatShareSession, m_shareMsg.m_nTemplateID);
  showWebPanel(kWebWidth, kWebHeight, sharePageUrl(m_shareMsg.m_nTemplateID));
  NLogic::LMEventShareReport report;
  const int count = std::clamp<int>(m_shareMsg.m_nTransparentCount, 0, NLogic::LMEventShareMsg::kMaxTransparent);
  report.m_shCount = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) report.m_auValues[i] = static_cast<uint32_t>(m_shareMsg.m_aiTransparent[i]);
  report.m_cCanReward = m_shareMsg.m_cCanReward;
  report.m_shShareKind = 0;
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(LM_EV_LOGIC_REPORT_SHARE, &report);
}

void CRecipientCommonShare::showWebPanel(int nWidth, int nHeight, const std::string& url) {
  NDisplay::ICurrentScene* scenes = NDisplay::DisplayServices::currentScene;
  NDisplay::CProvider* provider = scenes ? scenes->getCurrentProvider() : nullptr;
  cocos2d::ui::Layout* body = provider ? provider->getBody(kBody) : nullptr;
  if (!m_pWebPanel && body) m_pWebPanel = FindNamedWidget(body, kWebPanel);
  if (!m_pWebPanel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pWebPanel = cache ? cache->createWidgetFromJsonFile(kWebLayout) : nullptr;
    if (m_pWebPanel) {
      // Found again by this name while it stays.
      m_pWebPanel->setName(kWebPanel);
      body->addChild(m_pWebPanel);
      addFullScreenWidget(m_pWebPanel);
    }
  }
  onResize();
  if (!m_pWebPanel) return;
  m_pWebPanel->setVisible(true);
  NDisplay::BindTouch(this, FindNamedWidget(m_pWebPanel, "Btn_close"),
                      toucheventselector(CRecipientCommonShare::onTouchWebClose));
  Widget* frame = FindNamedWidget(m_pWebPanel, "Img_tongyong");
  Widget* page = FindNamedWidget(m_pWebPanel, "Img_tongyongyemian");
  if (frame) frame->setResizeCompensation(true);
  closeWebView();
  m_pShareWebView = ModalWebView::create();
  if (m_pShareWebView) {
    m_pShareWebView->setSilent(true);
    m_pShareWebView->setModalLevel(kModalLevel);
    if (frame) frame->addChild(m_pShareWebView);
    m_pShareWebView->bindToWidget(page);
  }
  if (nWidth != 0 && nHeight != 0 && frame) {
    frame->setSize(cocos2d::CCSize(static_cast<float>(nWidth), static_cast<float>(nHeight)));
    if (page) page->setSize(cocos2d::CCSize(static_cast<float>(nWidth - 30), static_cast<float>(nHeight - 30)));
    if (Widget* close = FindNamedWidget(frame, "Btn_close"))
      close->setPosition(cocos2d::CCPoint(static_cast<float>((nWidth - 30) / 2 + 21),
                                          static_cast<float>(nHeight / 2) - close->getSize().height / 2 - 1));
  }
  if (m_pShareWebView) m_pShareWebView->openUrl(url);
  if (frame) frame->setVisible(true);
  if (m_pShareWebView) m_pShareWebView->setVisible(true);
}

void CRecipientCommonShare::closeWebView() {
  if (!m_pShareWebView) return;
  m_pShareWebView->setVisible(false);
  m_pShareWebView->removeFromParent();
  m_pShareWebView = nullptr;
}

void CRecipientCommonShare::onTouchWebClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pWebPanel) return;
  closeWebView();
  removeFullScreenWidget(m_pWebPanel);
  RemoveFromTree(m_pWebPanel);
}

void CRecipientCommonShare::releaseAll() {
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  actions->releaseActionsByFile(kEventLayoutFile);
  actions->releaseActionsByFile(kRoleLayoutFile);
  closeWebView();
  for (Widget** panel : {&m_pWebPanel, &m_pMainRole, &m_pMainEvent}) {
    if (!*panel) continue;
    removeFullScreenWidget(*panel);
    RemoveFromTree(*panel);
  }
  m_pCurPanel = nullptr;
}

void CRecipientCommonShare::onExit() {
  if (m_pCurPanel && m_pCurPanel->isVisible()) {
    m_pCurPanel->setVisible(false);
    notifyHide(kModalLevel, nullptr);
  }
  releaseAll();
  PostLocal(LM_EV_UI_SHARE_CONTINUE);
  CRecipient::onExit();
}
