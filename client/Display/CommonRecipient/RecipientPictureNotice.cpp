// The picture notices: downloads for the behaviour and one queued window per released notice.
#include "Display/CommonRecipient/RecipientPictureNotice.h"

#include <vector>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "GameLogic/Logic/BehaviorPictureNotice.h"
#include "Source/Scene/SceneManager.h"
#include "engine-changes/MiniDownloader.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kPictureNoticeTag = "GAME";

}  // namespace

// ---- the window

LMPictureNoticeUI* LMPictureNoticeUI::create() {
  auto* window = new LMPictureNoticeUI();
  if (!window->cocos2d::ui::TouchGroup::init()) {
    window->release();
    return nullptr;
  }
  window->autorelease();
  return window;
}

LMPictureNoticeUI::LMPictureNoticeUI() : LMPopupPanelBase(kPriority) {}

LMPictureNoticeUI::~LMPictureNoticeUI() { hideLayout(); }

void LMPictureNoticeUI::setNoticeData(const std::string& strPicturePath, const std::string& strFakeLink,
                                      int32_t nNoticeID) {
  m_strPicturePath = strPicturePath;
  m_fakeLink = strFakeLink;
  m_nNoticeID = nNoticeID;
}

void LMPictureNoticeUI::showPanel() {
  if (!m_pRoot) {
    m_pRoot = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
    NDisplay::CProvider* provider = scenes ? scenes->getCurrentProvider() : nullptr;
    cocos2d::ui::Layout* body = provider ? provider->getBody(kBody) : nullptr;
    if (m_pRoot && body) {
      // Held while the window has it: the queue may keep the window beyond its scene.
      m_pRoot->retain();
      body->addChild(m_pRoot);
      m_pRoot->setVisible(false);
    } else {
      // A layout without a place to stand is not kept.
      m_pRoot = nullptr;
    }
  }
  if (m_pRoot && !m_pRoot->isVisible()) {
    addFullScreenWidget(m_pRoot);
    onResize();
    notifyShow(kModalLevel, getDialogName());
  }
  if (m_pRoot) {
    m_pRoot->retain();
    cocos2d::CCNode* parent = m_pRoot->getParent();
    m_pRoot->removeFromParentAndCleanup(false);
    if (parent) parent->addChild(m_pRoot);
    m_pRoot->release();
    m_pRoot->setVisible(true);
  }
  bindClose();
}

void LMPictureNoticeUI::bindClose() {
  NDisplay::BindChild(this, m_pRoot, kBtnClose, toucheventselector(LMPictureNoticeUI::onClose));
}

void LMPictureNoticeUI::onPopup() {
  showPanel();
  if (m_pRoot) {
    if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(m_pRoot, kPicture))) {
      picture->loadTexture(m_strPicturePath.c_str());
      picture->setTouchEnabled(true);
      picture->addTouchEventListener(this, toucheventselector(LMPictureNoticeUI::onPictureTouched));
    }
    bindClose();
  }
  report(kWrenPictureNoticeShow);
}

void LMPictureNoticeUI::report(int nSubType) const {
  NLogic::IClientStatisticTexts* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  statistic->oWrenClientStatistic_VecStr(kWrenPictureNotice, nSubType,
                                         {StringUtil::intToString(m_nNoticeID), m_fakeLink});
}

void LMPictureNoticeUI::onPictureTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, kPictureNoticeTag, "m_fakeLink = %s", m_fakeLink.c_str());
  if (m_fakeLink.empty()) return;
  ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
  if (!commands) return;
  // The window may go with the panel's close: what the report needs is taken first.
  retain();
  commands->go(m_fakeLink, 1);
  report(kWrenPictureNoticeGoToFakeUrl);
  LMPopupPanelBase::hidePanel();
  release();
}

void LMPictureNoticeUI::onClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  retain();
  LMPopupPanelBase::hidePanel();
  release();
}

void LMPictureNoticeUI::hideLayout() {
  if (!m_pRoot) return;
  if (m_pRoot->isVisible()) {
    m_pRoot->setVisible(false);
    notifyHide(kModalLevel, getDialogName());
  }
  removeFullScreenWidget(m_pRoot);
  m_pRoot->removeFromParent();
  m_pRoot->release();
  m_pRoot = nullptr;
}

// ---- the recipient

void CRecipientPictureNotice::onEnter() {
  NDisplay::CRecipient::onEnter();
  NLogic::CBehaviorPictureNotice* notices = nullptr;
  if (fetchLogicBehavior(&notices)) notices->reqPictureNoticeConfig();
}

void CRecipientPictureNotice::onExit() {
  MiniDownloader::getInstance()->removeCallbacks(this);
  NDisplay::CRecipient::onExit();
}

void CRecipientPictureNotice::registerEvents() {
  subscribeEvent(LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE, this, &CRecipientPictureNotice::OnDownloadTexture);
  subscribeEvent(LM_EV_UI_SHOW_PICTURE_NOTICE, this, &CRecipientPictureNotice::OnShowPictureNotice);
}

std::string CRecipientPictureNotice::computePath(const std::string& url) {
  const std::string folder = lm::WritableDir() + kPictureFolder;
  if (!DirUtil::makeDir(folder) && !DirUtil::isPathExist(folder))
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "computePath makedir failed! path=%s", folder.c_str());
  LM_LOG(NOVA::LOG_DEBUG, kPictureNoticeTag, "computePath path=%s", folder.c_str());
  const size_t slash = url.rfind('/');
  const std::string name = slash == std::string::npos ? std::string() : url.substr(slash + 1);
  return folder + "/" + name;
}

int CRecipientPictureNotice::OnDownloadTexture(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kPictureNoticeTag, "CRecipientPictureNotice OnDownloadTexture");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  const std::string url = TextureDownloadUrl(param->strParam1);
  const std::string savePath = computePath(url);
  LM_LOG(NOVA::LOG_INFO, kPictureNoticeTag, "CRecipientActivityCenter::OnDownloadTexture url:%s,strSavePath = %s",
         url.c_str(), savePath.c_str());
  // The name comes from the server: only a plain file name is fetched, and written nowhere but
  // in the picture folder.
  const std::string name = savePath.substr(savePath.rfind('/') + 1);
  if (url.empty() || !NLogic::CBehaviorPictureNotice::isPlainName(param->strParam1) ||
      !NLogic::CBehaviorPictureNotice::isPlainName(name)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientPictureNotice::OnDownloadTexture refused name:%s",
           param->strParam1.c_str());
    return 0;
  }
  MiniDownloader::getInstance()->requestPicture(
      this, static_cast<MiniDownloader::Callback>(&CRecipientPictureNotice::onTextureDownloaded), url, savePath);
  return 0;
}

void CRecipientPictureNotice::onTextureDownloaded(const std::string& strSavePath) {
  NLogic::CBehaviorPictureNotice* notices = nullptr;
  if (fetchLogicBehavior(&notices)) notices->onTextureDownloaded(strSavePath);
}

int CRecipientPictureNotice::OnShowPictureNotice(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kPictureNoticeTag, "OnShowPictureNotice");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LMPictureNoticeUI* window = LMPictureNoticeUI::create();
  if (!window) return 0;
  window->setNoticeData(param->strParam1, param->strParam2, param->nParam1);
  window->requestShow();
  return 0;
}
