// The lobby's advertisement board: building the pictures and dots from the configured list, the
// five-second rotation with its slide, the dots, the clicks and the late pictures.
#include "Display/OuterMain/RecipientAdvertisement.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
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

// Runs a rotating picture board. Entering the lobby and the refresh event both copy the configured
// list and rebuild the board from it, cloning one view per picture from a template kept for later
// rebuilds. A repeating timer and the dots both end in selectAdvert, which slides the next view in
// and the current one out, and then starts the wait again. Dots are filled from the right: picture
// i belongs to dot i + kMaxAdverts - m_nCount, and functions here take either a dot or a picture
// index, so the two must not be mixed.
cocos2d::CCScheduler* AdvertScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

void PlayAdvertAction(const char* szName) {
  cocos2d::extension::ActionManager::shareManager()->playActionByName(CRecipientAdvertisement::kLayoutFile, szName);
}

}  // namespace

CRecipientAdvertisement::~CRecipientAdvertisement() {
  // The timer calls back into this object, so it has to be gone before the object is.
  AdvertScheduler()->unscheduleAllForTarget(this);
  // The pictures went with the lobby's widgets; the template is still held here.
  if (m_pTemplate) {
    m_pTemplate->removeFromParent();
    m_pTemplate->release();
  }
}

cocos2d::ui::Widget* CRecipientAdvertisement::getView(int nIndex) const {
  // An index out of range gives null, so callers can pass m_nCurrent unchecked, even at -1.
  return nIndex >= 0 && nIndex < kMaxAdverts ? m_apViews[nIndex] : nullptr;
}

void CRecipientAdvertisement::registerEvents() {
  subscribeEvent(LM_EV_LTU_REFRESH_ADVERTISEMENT, this, &CRecipientAdvertisement::onRefreshAdvert);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientAdvertisement::onOutMainModuleDisplay);
}

void CRecipientAdvertisement::copyAdverts() {
  const LMAdvertList* adverts = LMDataManager::GetInstancePtr()->getAdvertList();
  // A copy of its own, so picture indices keep their meaning until the next call. It may hold more
  // entries than are shown; loops over the views go by m_nCount, not by its size.
  m_adverts = adverts ? *adverts : LMAdvertList();
  m_nCount = std::min(static_cast<int>(m_adverts.size()), kMaxAdverts);
}

void CRecipientAdvertisement::onEnter() {
  CRecipient::onEnter();
  PlayAdvertAction(kAppear);
  copyAdverts();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, num = %d", "NDisplay::CRecipientAdvertisement::onEnter",
         static_cast<int>(m_adverts.size()));
  initUI();
}

void CRecipientAdvertisement::onExit() {
  AdvertScheduler()->unscheduleAllForTarget(this);
  // A slide under way ends here: the lobby's widgets may go before this object does.
  for (cocos2d::ui::Widget* view : m_apViews)
    if (view) view->stopAllActions();
  CRecipient::onExit();
}

void CRecipientAdvertisement::onResourceReady(std::string name) {
  for (int i = 0; i < m_nCount; ++i) {
    auto* view = dynamic_cast<cocos2d::ui::ImageView*>(m_apViews[i]);
    // There is no early end: when several entries share one address, each of their views gets the
    // picture.
    if (view && m_adverts[static_cast<size_t>(i)].strResUrl == name) view->loadTexture(name.c_str());
  }
}

int CRecipientAdvertisement::onRefreshAdvert(int, LMFramework::LMEventParam*) {
  copyAdverts();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onRefreshAdvert num = %d", static_cast<int>(m_adverts.size()));
  initUI();
  return 0;
}

void CRecipientAdvertisement::initUI() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientAdvertisement::initUI()");
  // Registered by address before the views are built; onResourceReady later finds the view by
  // comparing that same address.
  if (m_pProvider)
    for (const LMAdvertInfo& advert : m_adverts) m_pProvider->registerUpdate(advert.strResUrl, this);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return;
  m_pContainer = FindNamedWidget(root, kContainer);
  auto* container = dynamic_cast<cocos2d::ui::Layout*>(m_pContainer);
  if (!container) return;
  container->setClippingEnabled(true);
  if (m_nCount > 0) {
    if (!m_pTemplate) {
      m_pTemplate = FindNamedWidget(root, kTemplate);
      // removeAllChildren below takes the template out of the container, and without this
      // reference it would be destroyed there. The destructor gives the reference back.
      if (m_pTemplate) m_pTemplate->retain();
    }
    // A slide cut short here no longer reaches onSlideFinished with a view that is about to go.
    for (cocos2d::ui::Widget* view : m_apViews)
      if (view) view->stopAllActions();
    container->removeAllChildren();
    // The container owned the views, so these pointers are dead now. Null also tells the building
    // loop below to make new ones.
    std::fill(std::begin(m_apViews), std::end(m_apViews), nullptr);
  }
  for (int k = 0; k < kMaxAdverts; ++k) {
    // Widget names count from 1, the arrays from 0.
    const std::string number = std::to_string(k + 1);
    m_apSelected[k] = FindNamedWidget(root, (kDotSelected + number).c_str());
    if (m_apSelected[k]) m_apSelected[k]->setTouchEnabled(false);
    m_apUnselected[k] = FindNamedWidget(root, (kDotUnselected + number).c_str());
    // Only the unselected images listen; the selected dot's picture is already on show.
    if (m_apUnselected[k]) {
      m_apUnselected[k]->setTouchEnabled(true);
      m_apUnselected[k]->addTouchEventListener(this, toucheventselector(CRecipientAdvertisement::onTouchIndicator));
    }
  }
  m_pDotsBack = FindNamedWidget(root, kDotsBack);
  container->setTouchEnabled(false);
  for (int i = 0; i < m_nCount; ++i) {
    // Without a template the slot stays null, which is why users of m_apViews test each entry.
    if (m_apViews[i] || !m_pTemplate) continue;
    cocos2d::ui::Widget* view = m_pTemplate->clone();
    if (!view) continue;
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(view))
      image->loadTexture(m_adverts[static_cast<size_t>(i)].strResUrl.c_str());
    view->setTouchEnabled(true);
    view->setVisible(true);
    view->addTouchEventListener(this, toucheventselector(CRecipientAdvertisement::onTouchAdvertisement));
    container->addChild(view);
    m_apViews[i] = view;
  }
  if (m_nCount > 1) {
    // Picture 0 belongs to the first dot in use: with three pictures the dots kMaxAdverts - 3 to
    // kMaxAdverts - 1 are used, and this selects the first of them.
    showDots(kMaxAdverts - m_nCount);
    if (m_pDotsBack) {
      m_pDotsBack->setVisible(true);
      m_pDotsBack->setTouchEnabled(true);
    }
  } else {
    if (m_pDotsBack) m_pDotsBack->setVisible(false);
    for (int k = 0; k < kMaxAdverts; ++k) {
      if (m_apSelected[k]) m_apSelected[k]->setVisible(false);
      if (m_apUnselected[k]) m_apUnselected[k]->setVisible(false);
    }
  }
  if (m_nCount == 0) {
    // No advertisement configured: the layout's own picture in the container is the template,
    // which promises a click that runs nothing. It stays out of sight until an advertisement
    // comes (its clones are made visible).
    cocos2d::ui::Widget* shown = m_pTemplate ? m_pTemplate : FindNamedWidget(root, kTemplate);
    bool isView = false;
    for (cocos2d::ui::Widget* view : m_apViews) isView = isView || (view && view == shown);
    if (shown && !isView) {
      shown->setVisible(false);
      shown->setTouchEnabled(false);
    }
  }
  // A rebuild starts again at the first picture, whichever was shown before.
  m_nCurrent = 0;
  for (int i = 0; i < m_nCount; ++i) {
    if (!m_apViews[i]) continue;
    m_apViews[i]->setPosition(cocos2d::CCPoint(0, 0));
    m_apViews[i]->setVisible(i == 0);
  }
  // Scheduling a selector that is already scheduled would not restart its elapsed time. Removing
  // it first gives the first picture its full interval.
  AdvertScheduler()->unscheduleSelector(schedule_selector(CRecipientAdvertisement::showNextAdvert), this);
  AdvertScheduler()->scheduleSelector(schedule_selector(CRecipientAdvertisement::showNextAdvert), this, kInterval,
                                      false);
}

void CRecipientAdvertisement::showDots(int nSelected) {
  // Dots below the first one used show nothing; the selected one its selected image; the others
  // their unselected image.
  for (int k = 0; k < kMaxAdverts; ++k) {
    // With two pictures only the last two dots are in use.
    const bool used = k >= kMaxAdverts - m_nCount;
    if (m_apSelected[k]) m_apSelected[k]->setVisible(used && k == nSelected);
    if (m_apUnselected[k]) m_apUnselected[k]->setVisible(used && k != nSelected);
  }
}

void CRecipientAdvertisement::selectAdvert(int nDot) {
  // Turns the dot into a picture index: with three pictures, dot kMaxAdverts - 2 gives -2 + 3 = 1,
  // the second picture. An unused dot gives a negative index and is turned away below.
  const int i = nDot + m_nCount - kMaxAdverts;
  if (i < 0 || i >= m_nCount || !m_apViews[i] || !m_pContainer) return;
  const float width = m_pContainer->getSize().width;
  cocos2d::ui::Widget* next = m_apViews[i];
  // If this view is still sliding out from an earlier change, its pending onSlideFinished is
  // dropped too, which would otherwise be left to run on it.
  next->stopAllActions();
  // Starts one container width to the right, so the move by -width ends exactly at 0.
  next->setPosition(cocos2d::CCPoint(width, 0));
  next->setVisible(true);
  if (cocos2d::ui::Widget* current = getView(m_nCurrent)) {
    // Choosing the picture already shown lets it slide in again on its own; an outgoing move on
    // the same view would add to the incoming one.
    if (current != next) {
      current->stopAllActions();
      current->runAction(cocos2d::CCSequence::createWithTwoActions(
          cocos2d::CCMoveBy::create(kSlideSeconds, cocos2d::CCPoint(-width, 0)),
          cocos2d::CCCallFuncN::create(this, callfuncN_selector(CRecipientAdvertisement::onSlideFinished))));
    }
  }
  next->runAction(cocos2d::CCMoveBy::create(kSlideSeconds, cocos2d::CCPoint(-width, 0)));
  // Set before the slide ends, because onSlideFinished compares against it to tell the outgoing
  // view from the shown one.
  m_nCurrent = i;
  if (m_nCount > 1) showDots(nDot);
  // Starts the wait anew, so a picture chosen by its dot also stays for a whole interval.
  AdvertScheduler()->unscheduleSelector(schedule_selector(CRecipientAdvertisement::showNextAdvert), this);
  AdvertScheduler()->scheduleSelector(schedule_selector(CRecipientAdvertisement::showNextAdvert), this, kInterval,
                                      false);
}

void CRecipientAdvertisement::onSlideFinished(cocos2d::CCNode* pView) {
  // A view that has become the current one again must stay visible.
  if (m_nCurrent == -1 || pView == getView(m_nCurrent)) return;
  // Back to the resting place, out of sight, ready for its next turn.
  pView->setPosition(cocos2d::CCPoint(0, 0));
  pView->setVisible(false);
}

void CRecipientAdvertisement::showNextAdvert(float) {
  // Wraps round: with three pictures and the last one shown, (2 + 1) % 3 = 0, which is passed on
  // as dot kMaxAdverts - 3. With one picture the timer runs on without effect.
  if (m_nCount > 1) selectAdvert((m_nCurrent + 1) % m_nCount + kMaxAdverts - m_nCount);
}

void CRecipientAdvertisement::onTouchAdvertisement(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    LMCursorController::getInstance()->showHandCursor();
    return;
  }
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    LMCursorController::getInstance()->showArrowCursor();
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  int index = -1;
  for (int i = 0; i < m_nCount; ++i)
    if (m_apViews[i] && m_apViews[i] == pSender) index = i;
  if (index < 0) return;
  // Taken as a copy, so the text stays valid even if the list is replaced while the command runs.
  const std::string command = m_adverts[static_cast<size_t>(index)].strActionURL;
  if (command.empty()) return;
  ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler;
  if (!urls) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientAdvertisement::onTouchAdvertisement ILMFakeUrlHandler == NULL!");
    return;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientAdvertisement::onTouchAdvertisement, strllcustom == %s", command.c_str());
  urls->go(command, 1);
  NLogic::IClientStatistic* statistic = nullptr;
  // Each picture has its own number: index 2 reports kStatisticFirstButton + 2. Clicks without a
  // command or a handler have returned above and are not counted.
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kStatistic, kStatisticFirstButton + index);
}

void CRecipientAdvertisement::onTouchIndicator(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Hovering over a dot selects its picture just as a click does.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED && type != cocos2d::ui::TOUCH_EVENT_HOVER_IN) return;
  LMCursorController::getInstance()->showHandCursor();
  for (int k = 0; k < kMaxAdverts; ++k)
    if (m_apUnselected[k] && m_apUnselected[k] == pSender) selectAdvert(k);
}

int CRecipientAdvertisement::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // While the ranked panel is shown the board goes away, whatever the event's parameter says.
  if (LMDataManager::GetInstancePtr()->getOuterGameData()->m_bIsCompetivitePanelOnShown) {
    PlayAdvertAction(kDisappear);
    return 0;
  }
  // Otherwise bParam1 decides between the two timelines; a provider that is not a scene plays
  // neither.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider))
    scene->playUIAction(kLayoutFile, param->bParam1 ? kAppear : kDisappear);
  return 0;
}

}  // namespace NDisplay
