/*
 * Answers the play event by rebuilding the flash layout from its JSON file, putting the picture
 * pair of the requested index into two image views, starting the layout's action and hanging two
 * CCB effects on one of its panels. The two CTextFlashBase entries share the same pair of views
 * and differ in their picture path. A one-shot scheduler call hides the flash but leaves the tree
 * attached. The next request or the exit releases it, and the raw widget pointers must be dropped
 * along with it.
 */
#include "Display/InGameMain/RecipientTextFlash.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::ImageView;
using cocos2d::ui::Layout;

constexpr const char* kFlashEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kFlashEffectFallbackFolder = "image/CCB/main_ccb/";
constexpr const char* kFlashLightEffect = "guang01_common";
constexpr const char* kFlashSparkEffect = "guang04_common";
constexpr float kFlashSparkScale = 0.8f;

cocos2d::CCScheduler* flashScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Asks again after each removal, so several nodes under one tag all go. A null panel ends the loop
// at once.
void removeFlashEffect(cocos2d::ui::Widget* pPanel, int nTag) {
  while (pPanel && pPanel->getNodeByTag(nTag)) pPanel->removeNodeByTag(nTag);
}

void loadFlashPicture(cocos2d::ui::Widget* pRoot, const char* szName, const std::string& path) {
  if (auto* image = dynamic_cast<ImageView*>(FindNamedWidget(pRoot, szName)))
    image->loadTexture(path.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

}  // namespace

// The position is the index showTextFlash takes. The list must stay as long as kTextCount: a
// shorter one would leave a null pointer that init turns into a std::string.
const char* const CRecipientTextFlash::kImageBases[kTextCount] = {"image/UI/chaojijiabei/ChaoJiJiaBeiWenzi",
                                                                  "image/UI/chaojijiabei/gongxijingji"};

// Stores plain pointers into the layout tree, so an entry must not outlive that tree. Null views
// are accepted here; play and hide check them.
void CTextFlashBase::init(CRecipientTextFlash* pOwner, ImageView* pTextRoot, ImageView* pGlowRoot,
                          const std::string& strImageBase) {
  m_pOwner = pOwner;
  m_pTextRoot = pTextRoot;
  m_pGlowRoot = pGlowRoot;
  m_strImageBase = strImageBase;
}

// A missing root is logged and the rest still runs. Both pictures are looked up below the text
// root, not the glow root.
void CTextFlashBase::play() {
  if (!m_pTextRoot) LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pTextRoot");
  if (!m_pGlowRoot) LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pGlowRoot");
  if (m_pTextRoot) m_pTextRoot->setVisible(true);
  if (m_pGlowRoot) m_pGlowRoot->setVisible(true);
  loadFlashPicture(m_pTextRoot, "Img_Content", m_strImageBase + ".png");
  loadFlashPicture(m_pTextRoot, "Img_Content_glow", m_strImageBase + "_glow.png");
}

void CTextFlashBase::hide() {
  if (m_pTextRoot)
    m_pTextRoot->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pTextRoot");
  if (m_pGlowRoot)
    m_pGlowRoot->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pGlowRoot");
}

CRecipientTextFlash::~CRecipientTextFlash() {
  // A table torn down without its exit must not leave the end timer pointing here.
  flashScheduler()->unscheduleAllForTarget(this);
}

void CRecipientTextFlash::registerEvents() {
  subscribeEvent(LOCAL_EVENT_RECIPIENT_PLAY_TEXT_FLASH, this, &CRecipientTextFlash::onPlayTextFlash);
}

// An event without a usable parameter becomes index -1: the layout, its action and the effects
// still show, but neither text does.
void CRecipientTextFlash::onPlayTextFlash(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  showTextFlash(param ? param->nParam1 : -1);
  onResize();
}

// Builds a fresh tree for each request. Without a provider it returns before the release, so a
// tree from an earlier request stays and showTextFlash goes on with it.
void CRecipientTextFlash::initTextFlashWidgets() {
  if (!m_pProvider) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[init]: provider NULL!");
    return;
  }
  releaseTextFlashWidgets();
  CWidgetCache* cache = CWidgetCache::getInstance();
  Layout* body = m_pProvider->getBody(kBody);
  m_pTextFlashRoot =
      cache ? dynamic_cast<Layout*>(cache->createWidgetFromJsonFile((std::string(kLayoutFolder) + kLayoutName).c_str()))
            : nullptr;
  if (m_pTextFlashRoot && body) {
    body->addChild(m_pTextFlashRoot);
    addFullScreenWidget(m_pTextFlashRoot);
  } else if (m_pTextFlashRoot) {
    // Without the body the tree has no place on the table: nothing of it is kept.
    m_pTextFlashRoot = nullptr;
  }
  m_pCCBPanel = dynamic_cast<Layout*>(FindNamedWidget(m_pTextFlashRoot, "Pnl_PlayCCB"));
  cocos2d::ui::Widget* layout = FindNamedWidget(m_pTextFlashRoot, "Pnl_Layout");
  auto* text = dynamic_cast<ImageView*>(FindNamedWidget(layout, "Img_PlayTextAnim"));
  auto* glow = dynamic_cast<ImageView*>(FindNamedWidget(layout, "Img_PlayGlowAnim"));
  // Filled in index order, also when the layout failed to load; the entries then hold whatever the
  // lookups gave, and showTextFlash stops at the null root.
  for (const char* base : kImageBases) {
    auto flash = std::make_unique<CTextFlashBase>();
    flash->init(this, text, glow, base);
    m_vecTextFlash.push_back(std::move(flash));
  }
  hideTextFlash();
}

// After a release the list is empty, so the size test leaves just the root to check. Both entries
// hide the same two views, which does no harm.
void CRecipientTextFlash::hideTextFlash() {
  if (m_pTextFlashRoot) m_pTextFlashRoot->setVisible(false);
  if (m_vecTextFlash.size() == kTextCount)
    for (auto& flash : m_vecTextFlash) flash->hide();
}

void CRecipientTextFlash::showTextFlash(int nIndex) {
  initTextFlashWidgets();
  if (!m_pTextFlashRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[ResourceLack] CRecipientTextFlash chaojijiabei.json!");
    return;
  }
  // Hides the texts first, so an index outside the list leaves them hidden. With two entries, 0
  // and 1 play while -1 and 2 are skipped.
  hideTextFlash();
  m_pTextFlashRoot->setVisible(true);
  if (nIndex >= 0 && nIndex < static_cast<int>(m_vecTextFlash.size())) m_vecTextFlash[nIndex]->play();
  if (m_pProvider) m_pProvider->playAnimation(m_pTextFlashRoot, cocos2d::CCString::create(kAction));
  if (m_pCCBPanel) {
    removeEffects();
    CCSpriteCCB* light =
        CCSpriteCCB::createByCcbi((std::string(kFlashEffectFolder) + kFlashLightEffect + ".ccbi").c_str());
    // The second folder is tried both when the file gives no object and when the object has no CCB
    // node. The spark below has no such second try.
    if (!light || !light->getCCBNode())
      light =
          CCSpriteCCB::createByCcbi((std::string(kFlashEffectFallbackFolder) + kFlashLightEffect + ".ccbi").c_str());
    if (light) {
      m_pCCBPanel->addNode(light, 0, kLightTag);
      light->setPosition(cocos2d::CCPoint(0, 0));
      light->runAnimation(kFlashLightEffect, true, true, true);
    }
    if (CCSpriteCCB* spark =
            CCSpriteCCB::createByCcbi((std::string(kFlashEffectFolder) + kFlashSparkEffect + ".ccbi").c_str())) {
      m_pCCBPanel->addNode(spark, 0, kSparkTag);
      spark->setScale(kFlashSparkScale);
      spark->runAnimation(kFlashSparkEffect, false, false, true);
    }
  }
  // A request while one shows keeps the first request's end: everything hides two seconds after
  // the first.
  if (!m_bEndPending) {
    m_bEndPending = true;
    // A repeat count of 0 makes this a single call. With a first request at 0 s and another at 1.5
    // s, the second flash is visible for about half a second.
    flashScheduler()->scheduleSelector(schedule_selector(CRecipientTextFlash::onTextFlashEnd), this, kShowSeconds, 0,
                                       0.f, false);
  }
}

// Clears the flag first so that a later request can schedule its own end. The tree stays attached
// but hidden.
void CRecipientTextFlash::onTextFlashEnd(float) {
  m_bEndPending = false;
  flashScheduler()->unscheduleSelector(schedule_selector(CRecipientTextFlash::onTextFlashEnd), this);
  hideTextFlash();
  removeEffects();
}

void CRecipientTextFlash::removeEffects() {
  removeFlashEffect(m_pCCBPanel, kLightTag);
  removeFlashEffect(m_pCCBPanel, kSparkTag);
}

void CRecipientTextFlash::onExitCleanup() { removeEffects(); }

// The order matters: the effects come off while the panel pointer is still valid, then the tree
// leaves its parent, and the entries go last because they point at its image views.
void CRecipientTextFlash::releaseTextFlashWidgets() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  if (m_pTextFlashRoot) {
    onExitCleanup();
    m_pCCBPanel = nullptr;
    removeFullScreenWidget(m_pTextFlashRoot);
    m_pTextFlashRoot->removeFromParentAndCleanup(true);
    m_pTextFlashRoot = nullptr;
  }
  m_vecTextFlash.clear();
}

void CRecipientTextFlash::onExit() {
  // The end must not run on a table that is gone.
  flashScheduler()->unscheduleSelector(schedule_selector(CRecipientTextFlash::onTextFlashEnd), this);
  // A flag left set would keep the next flash from ever scheduling its end, since the pending call
  // has just been removed.
  m_bEndPending = false;
  releaseTextFlashWidgets();
  CRecipient::onExit();
}

}  // namespace NDisplay
