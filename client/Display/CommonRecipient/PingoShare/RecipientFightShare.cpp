// The ranked share card.
#include "Display/CommonRecipient/PingoShare/RecipientFightShare.h"

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/CommonRecipient/PingoShare/ShareCard.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Scene/SceneBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;
using NDisplay::ShowWidget;

namespace {

constexpr const char* kRankedScenePrefix = "竞技模式———";

void SetFightLabel(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

}  // namespace

void CRecipientFightShare::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_FIGHT_SHARE, this, &CRecipientFightShare::onShowFightShare);
}

int CRecipientFightShare::onShowFightShare(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if ((m_pPanel && m_pPanel->isVisible()) || !param) return 0;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (body && !m_pPanel) m_pPanel = FindNamedWidget(body, kPanel);
  if (body && !m_pPanel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    m_pPanel = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (m_pPanel) {
      addFullScreenWidget(m_pPanel);
      body->addChild(m_pPanel);
    }
  }
  if (m_pPanel) {
    m_pPanel->setVisible(true);
    notifyShow(kModalLevel, nullptr);
    if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kPanel);
    NDisplay::BindTouch(this, FindNamedWidget(m_pPanel, "Btn_Close"),
                        toucheventselector(CRecipientFightShare::onTouchClose));
    NDisplay::BindTouch(this, FindNamedWidget(m_pPanel, "CBtn_Save"),
                        toucheventselector(CRecipientFightShare::onTouchSave));
    if (auto* title = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pPanel, "Img_FightTitle")))
      title->loadTexture(param->nParam1 == kResultStar ? kStarTitle : kPromotionTitle);
  }
  fillCommonContent();
  onResize();
  return 0;
}

void CRecipientFightShare::fillCommonContent() {
  static const char* const kFunction = "CRecipientFightShare::fillCommonContent";
  Widget* badge = FindNamedWidget(m_pPanel, "Img_FightDuan");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMCompetitiveData* ranked = store ? store->getCompetitiveData() : nullptr;
  if (!badge || !ranked) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s CompData NULL", kFunction);
    return;
  }
  const int tier = ranked->m_iCurFightDuanID;
  const int stars = ranked->m_iCurFightStar;
  // The card's name label keeps the layout's text when the tier has no name.
  auto* nameLabel = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(badge, "CLab_DuanName"));
  const std::string layoutName = nameLabel ? nameLabel->getStringValue() : std::string();
  NDisplay::fightduan::BadgeBase base;
  base.bStaticOnly = true;
  NDisplay::fightduan::DrawBadge(badge, tier, stars, base, kFunction);
  if (ranked->getFighterDuanName(tier, stars).empty()) {
    ShowWidget(FindNamedWidget(badge, "Lab_Shadow"), false, "Lab_Shadow");
    if (nameLabel) nameLabel->setText(layoutName);
  }

  Widget* background = FindNamedWidget(m_pPanel, "Pnl_BackGround");
  if (!background) return;
  NDisplay::sharecard::FillPlayer(background);
  const LMOneSceneData* scene = NDisplay::sharecard::CurrentScene();
  Widget* sceneName = FindNamedWidget(background, "Lab_SceneName");
  if (sceneName && scene) SetFightLabel(sceneName, std::string(kRankedScenePrefix) + scene->strSceneName);
}

void CRecipientFightShare::onTouchSave(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (!m_pPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientFightShare::onTouchSave");
    return;
  }
  NDisplay::sharecard::SaveCardPicture(m_pPanel, m_pProvider, "CRecipientFightShare::onTouchSave");
}

void CRecipientFightShare::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  release();
  notifyHide(kModalLevel, nullptr);
}

void CRecipientFightShare::release() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (!m_pPanel) return;
  m_pPanel->setVisible(false);
  removeFullScreenWidget(m_pPanel);
  m_pPanel->removeFromParent();
  m_pPanel = nullptr;
}

void CRecipientFightShare::onExit() {
  if (m_pPanel && m_pPanel->isVisible()) {
    release();
    notifyHide(kModalLevel, nullptr);
  }
  CRecipient::onExit();
}
