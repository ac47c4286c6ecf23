// The common newbie-guide panels: the picture sequence, the one-page tips guide and its
// unlocking variant, and the display services' maker of them.
#include "Display/OuterMain/CommonNewbieGuide/CommonGuidePanels.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;

// The running scene's body layer for the guides.
cocos2d::ui::Layout* GuideBody(int nBody) {
  // Null when the scene service is not installed, no provider is running or the provider lacks
  // this layer.
  NDisplay::ICurrentScene* scenes = NDisplay::DisplayServices::currentScene;
  NDisplay::CProvider* provider = scenes ? scenes->getCurrentProvider() : nullptr;
  return provider ? provider->getBody(nBody) : nullptr;
}

// The tree of the layout added, hidden, to the body layer; null (logged) when either is missing.
Widget* LoadGuideLayout(const std::string& path, int nBody) {
  cocos2d::ui::Layout* body = GuideBody(nBody);
  CWidgetCache* cache = CWidgetCache::getInstance();
  // The layout is created before either pointer is tested, so the log line tells which of the two
  // was missing.
  Widget* widget = cache ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr;
  if (!widget || !body) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "m_pWidget = %p,pBody = %p", static_cast<void*>(widget), static_cast<void*>(body));
    return nullptr;
  }
  body->addChild(widget);
  // Hidden matters beyond looks: the panels' onShow takes a visible widget as already shown and
  // does nothing.
  widget->setVisible(false);
  return widget;
}

void SendGuideEvent(int nEventID, int nGuideID, int nValue) {
  // The parameter lives on the stack, so a receiver can use it during the call but must not keep
  // the pointer.
  LMFramework::LMEventParamBase param;
  param.nParam1 = nGuideID;
  param.nParam2 = nValue;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

// Actions are registered under the bare layout file name, without its folder.
void PlayGuideAction(const char* szLayout, const char* szAction) {
  cocos2d::extension::ActionManager::shareManager()->playActionByName(szLayout, szAction);
}

// Takes the panel off its body layer.
void DropGuideWidget(NDisplay::CResizable* pResizable, Widget*& pWidget) {
  // The pointer is passed by reference and cleared, so the destructor finds nothing left to do
  // after onHide.
  if (!pWidget) return;
  // Taken off the full-screen list while the widget still exists; removal from the parent may free
  // it.
  pResizable->removeFullScreenWidget(pWidget);
  pWidget->removeFromParent();
  pWidget = nullptr;
}

// Registered as full-screen, moved to the top of its layer (keeping its actions) and shown.
void RaiseGuideWidget(NDisplay::CResizable* pResizable, Widget* pWidget) {
  pResizable->addFullScreenWidget(pWidget);
  if (cocos2d::CCNode* parent = pWidget->getParent()) {
    // The parent may hold the last reference, so without this the widget could be freed between
    // removal and reattachment.
    pWidget->retain();
    parent->removeChildForReattach(pWidget);
    parent->addChildForReattach(pWidget);
    pWidget->release();
  }
  pWidget->setVisible(true);
}

// The player's answer sent, then the panel closed; held across both, as the manager lets the
// panel go once it hears it closed.
template <class Panel>
void AnswerGuide(Panel* pPanel, int nEventID, int nGuideID, int nValue) {
  pPanel->retain();
  SendGuideEvent(nEventID, nGuideID, nValue);
  pPanel->hidePanel();
  // autorelease instead of release: the touch handler that led here is still running in the panel
  // and must be able to return from it.
  pPanel->autorelease();
}

void GuideStatistic(int nSubType) {
  NLogic::CBehaviorStatistic* statistics = nullptr;
  if (fetchLogicBehavior(&statistics)) statistics->oWrenClientStatistic(CommonGuideTipsPanelEx::kStatistic, nSubType);
}

// An effect on the image: the nodes of its tag removed first, the new one at (0, 0) running its
// timeline (a single run hides the node at its end).
void PlayGuideEffect(Widget* pImage, const char* szName, int nTag, bool bLoop) {
  if (!pImage) return;
  while (pImage->getNodeByTag(nTag)) pImage->removeNodeByTag(nTag);
  cocos2d::CCNode* effect = NDisplay::CreateEffectSprite(szName);
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  if (!effect || !effects) return;
  effect->setPosition(cocos2d::CCPoint(0, 0));
  pImage->addNode(effect, 0, nTag);
  // A looping effect has no end to react to; for a single run the listener is set before the
  // timeline starts.
  if (!bLoop) {
    cocos2d::CCNode* node = effect;
    effects->setCompletedListener(effect, [node] { node->setVisible(false); });
  }
  effects->runAnimation(effect, szName, false, bLoop);
}

}  // namespace

// ------------------------------------------------------------------------------ the pictures

CommonGuideSequenceImagePanel* CommonGuideSequenceImagePanel::createSequencePanel() {
  // A panel whose init fails is released at once. Otherwise it is handed out autoreleased, so a
  // caller that wants it beyond the current frame has to get it retained.
  auto* panel = new CommonGuideSequenceImagePanel();
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

// Covers a panel destroyed without onHide having run; otherwise its layout would stay on the body
// layer.
CommonGuideSequenceImagePanel::~CommonGuideSequenceImagePanel() { DropGuideWidget(this, m_pWidget); }

void CommonGuideSequenceImagePanel::loadWidget() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CommonGuideSequenceImagePanel::loadWidget");
  m_pWidget = LoadGuideLayout(std::string(kLayoutFolder) + kLayout, kBody);
}

void CommonGuideSequenceImagePanel::onInit() {
  // onShow calls this each time, but the layout is built once per load. Dots and pages come from
  // m_guideData, so the data must be set before the first show.
  if (m_pWidget) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CommonGuideSequenceImagePanel::onInit");
  loadWidget();
  m_nPageIndex = 0;
  Widget* dots = NDisplay::FindNamedWidget(m_pWidget, "Panel_dots");
  Widget* model = NDisplay::FindNamedWidget(m_pWidget, "Btn_dots_tamplete");
  if (model) model->setVisible(false);
  if (dots && model) {
    // The template stays where it is, hidden; the dots are its clones.
    model->retain();
    model->removeFromParent();
    dots->removeAllChildren();
    // Put back first and hidden, so that showPage finds it by name ahead of its clones and can
    // leave it out.
    dots->addChild(model);
    model->release();
    for (size_t i = 0; i < m_guideData.vecImages.size(); ++i) {
      Widget* dot = model->clone();
      if (!dot) continue;
      dot->setPositionType(cocos2d::ui::POSITION_ABSOLUTE);
      // One dot per picture, with the page number as tag: the third stands at 2 * kDotSpacing with
      // tag 2, and showPage matches that tag to the page.
      dot->setPosition(cocos2d::CCPoint(static_cast<float>(i) * kDotSpacing, 0));
      dot->setTag(static_cast<int>(i));
      dot->setVisible(true);
      dot->setBright(true);
      dots->addChild(dot);
    }
  }
  showPage();
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pWidget, "Btn_continue"),
                      toucheventselector(CommonGuideSequenceImagePanel::onTouchContinue));
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pWidget, "Btn_skip"),
                      toucheventselector(CommonGuideSequenceImagePanel::onTouchSkip));
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pWidget, "Btn_start"),
                      toucheventselector(CommonGuideSequenceImagePanel::onTouchStart));
}

// Redraws dots, picture and buttons from m_nPageIndex alone, so changing the index and calling
// this is all that turning a page takes.
void CommonGuideSequenceImagePanel::showPage() {
  const int count = static_cast<int>(m_guideData.vecImages.size());
  const int page = m_nPageIndex;
  if (Widget* dots = NDisplay::FindNamedWidget(m_pWidget, "Panel_dots")) {
    // The clones carry the template's name; the template is the hidden first child.
    Widget* model = NDisplay::FindNamedWidget(dots, "Btn_dots_tamplete");
    if (cocos2d::CCArray* children = dots->getChildren())
      for (unsigned i = 0; i < children->count(); ++i) {
        auto* dot = dynamic_cast<Widget*>(children->objectAtIndex(i));
        // The dot of the current page is the one that is not bright. The range test skips children
        // whose tag is no page number.
        if (dot && dot != model && dot->getTag() >= 0 && dot->getTag() < count) dot->setBright(dot->getTag() != page);
      }
  }
  // An index outside the list, such as 0 with no pictures, leaves the layout's own picture in
  // place.
  if (page >= 0 && page < count)
    if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(m_pWidget, "Img_bg")))
      picture->loadTexture(m_guideData.vecImages[static_cast<size_t>(page)].c_str());
  // The two buttons exclude each other. With three pictures, pages 0 and 1 offer Btn_continue and
  // page 2 offers Btn_start; with no pictures Btn_start is there at once.
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pWidget, "Btn_continue"), count != 0 && count != page + 1,
                       "Btn_continue");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pWidget, "Btn_start"), count == 0 || count == page + 1, "Btn_start");
}

void CommonGuideSequenceImagePanel::onShow() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CommonGuideSequenceImagePanel::onShow");
  onInit();
  // A visible panel has been announced already; returning here keeps notifyShow from being sent
  // twice for one hide.
  if (!m_pWidget || m_pWidget->isVisible()) return;
  RaiseGuideWidget(this, m_pWidget);
  onResize();
  notifyShow(3, getDialogName());
  PlayGuideAction(kLayout, kShowAction);
}

void CommonGuideSequenceImagePanel::onTouchContinue(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // There is no upper check: the button is hidden on the last page, which is what keeps the index
  // inside the list.
  ++m_nPageIndex;
  showPage();
}

void CommonGuideSequenceImagePanel::onTouchStart(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK);
}

void CommonGuideSequenceImagePanel::onTouchSkip(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_GUIDE_SEQUENCE_IMAGE_SKIP);
}

void CommonGuideSequenceImagePanel::answer(int nEventID) {
  // Finishing and skipping differ in the event alone; both carry the guide's id and value and
  // close the panel.
  AnswerGuide(this, nEventID, m_guideData.nGuideID, m_guideData.nValue);
}

void CommonGuideSequenceImagePanel::onHide() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CommonGuideSequenceImagePanel::onHide");
  // The hide is announced just for a panel that was really shown, matching the notifyShow in
  // onShow.
  if (m_pWidget && m_pWidget->isVisible()) {
    m_pWidget->setVisible(false);
    notifyHide(3, getDialogName());
  }
  // The layout's actions work on its widgets, so they are released before the widgets go. With
  // m_pWidget null afterwards, a later show loads the layout anew and starts at the first page.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayout);
  DropGuideWidget(this, m_pWidget);
}

// ------------------------------------------------------------------------------ the tips

CommonGuideTipsPanel* CommonGuideTipsPanel::createTipsPanel() {
  // Follows the same contract as createSequencePanel: null on a failed init, otherwise
  // autoreleased.
  auto* panel = new CommonGuideTipsPanel(kPriority, kLayout);
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

// The folder is put in front here, so szLayout is a bare file name.
CommonGuideTipsPanel::CommonGuideTipsPanel(int nPriority, const char* szLayout)
    : LMPopupPanelBase(nPriority), m_strLayoutFile(std::string(kLayoutFolder) + szLayout) {}

CommonGuideTipsPanel::~CommonGuideTipsPanel() { DropGuideWidget(this, m_pWidget); }

void CommonGuideTipsPanel::onInit() {
  // The texts and the title are filled in once, at loading, so guide data set after the first show
  // does not reach the widgets.
  if (m_pWidget) return;
  m_pWidget = LoadGuideLayout(m_strLayoutFile, kBody);
  // A failed load leaves m_pWidget null, so onShow gives up quietly and a later show tries again.
  if (!m_pWidget) return;
  if (auto* title = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindWidgetOrLog(m_pWidget, "Img_title")))
    title->loadTexture(m_guideData.strTitleImage.c_str());
  if (auto* text = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindWidgetOrLog(m_pWidget, "Label_text")))
    text->setText(m_guideData.strText);
  if (auto* text2 = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindWidgetOrLog(m_pWidget, "Label_text_2"))) {
    text2->setText(m_guideData.strText2);
    // An empty second text hides its label instead of leaving a blank one in the layout.
    text2->setVisible(!m_guideData.strText2.empty());
  }
  // A guide may forbid skipping; the player can then answer just through Btn_continue.
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pWidget, "Btn_skip"), !m_guideData.bHideSkip, "Btn_skip");
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pWidget, "Btn_continue"),
                      toucheventselector(CommonGuideTipsPanel::onTouchContinue));
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pWidget, "Btn_skip"),
                      toucheventselector(CommonGuideTipsPanel::onTouchSkip));
}

void CommonGuideTipsPanel::onShow() {
  onInit();
  if (!m_pWidget || m_pWidget->isVisible()) return;
  RaiseGuideWidget(this, m_pWidget);
  notifyShow(3, getDialogName());
  // Virtual, so the unlocking variant adds its effects here while sharing the rest of the show.
  playShowActions();
  onResize();
}

// Names this class's own layout, so a panel built on another layout file has to override it for
// its actions to be found.
void CommonGuideTipsPanel::playShowActions() { PlayGuideAction(kLayout, kShowAction); }

void CommonGuideTipsPanel::onTouchContinue(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_GUIDE_TIPS_CONTINUE);
}

void CommonGuideTipsPanel::onTouchSkip(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) answer(LM_EV_UI_GUIDE_TIPS_SKIP);
}

// Tips guides carry no value of their own, so the event's second parameter is 0.
void CommonGuideTipsPanel::answer(int nEventID) { AnswerGuide(this, nEventID, m_guideData.nGuideID, 0); }

void CommonGuideTipsPanel::onHide() {
  if (m_pWidget && m_pWidget->isVisible()) {
    m_pWidget->setVisible(false);
    notifyHide(3, getDialogName());
  }
  // The actions are released by bare file name, so the folder is cut off: "a/b/tips.json" gives
  // "tips.json". Without a slash rfind returns npos, and adding 1 wraps to 0, which keeps the
  // whole string. Taken from the member, it fits the variant's layout too.
  const std::string file = m_strLayoutFile.substr(m_strLayoutFile.rfind('/') + 1);
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(file.c_str());
  DropGuideWidget(this, m_pWidget);
}

// ------------------------------------------------------------------------------ the variant

CommonGuideTipsPanelEx* CommonGuideTipsPanelEx::createTipsPanelEx() {
  // Same creation contract as the other two panels; the caller gets an autoreleased panel or null.
  auto* panel = new CommonGuideTipsPanelEx();
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

// Two layout actions plus three effects. The single runs hide themselves at their end, while the
// looping one stays until the panel goes.
void CommonGuideTipsPanelEx::playShowActions() {
  PlayGuideAction(kLayout, kShowAction);
  PlayGuideAction(kLayout, "Panel_xing");
  Widget* top = NDisplay::FindNamedWidget(m_pWidget, "Img_upguang_effect");
  Widget* back = NDisplay::FindNamedWidget(m_pWidget, "Img_diguang_effect");
  PlayGuideEffect(top, "guang04_common", kTagTopLight, false);
  PlayGuideEffect(back, "gongxihuode_da_diguang", kTagBackLight, true);
  // Shares the image with the effect above, so the two need different tags: PlayGuideEffect first
  // removes what carries its own tag.
  PlayGuideEffect(back, "caidai_common", kTagRibbons, false);
}

void CommonGuideTipsPanelEx::onTouchContinue(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // This sends the answer and closes the panel. The object outlasts it through the autorelease in
  // AnswerGuide, and the count after it uses no member.
  CommonGuideTipsPanel::onTouchContinue(pSender, type);
  GuideStatistic(kStatisticContinue);
}

// Unlike the plain tips panel, a tap does not skip at once: it opens a question over the panel,
// and the skip event waits for onSkipConfirmed.
void CommonGuideTipsPanelEx::onTouchSkip(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && m_pWidget ? dialogs->createTipsDialog(m_pWidget, 1, kSkipLayout) : nullptr;
  if (dialog) {
    dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                            "Label_neir02_tips_Copy0", "");
    dialog->setTipsText(LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrSkipQuestion), false);
    dialog->setDialogId(kSkipDialogId);
    // The second callback is null, so declining runs no code here and the guide remains open.
    dialog->setButtonCallbacks(this, dialogcallback(CommonGuideTipsPanelEx::onSkipConfirmed), nullptr);
    dialog->show();
  }
  GuideStatistic(kStatisticSkipAsked);
}

void CommonGuideTipsPanelEx::onSkipConfirmed(int, cocos2d::ui::LMDialogBase*) {
  // Held for the whole handler, as answer() closes the panel and the manager may then let it go.
  // The autorelease at the end puts the final drop after this call has returned.
  retain();
  answer(LM_EV_UI_GUIDE_TIPS_SKIP);
  GuideStatistic(kStatisticSkipped);
  autorelease();
}

// ------------------------------------------------------------------------------ the service

namespace commonguide {

namespace {

// Hands the data over before requestShow, because the panel builds its widgets from that data when
// it is shown. The pointer is not kept: the panel is autoreleased, and its life after the request
// is the dialog manager's matter.
class GuidePanels : public NDisplay::IGuidePanels {
public:
  void showTips(const NDisplay::CommonGuideTipsData& data, bool bUnlockVariant) override {
    CommonGuideTipsPanel* panel =
        bUnlockVariant ? CommonGuideTipsPanelEx::createTipsPanelEx() : CommonGuideTipsPanel::createTipsPanel();
    if (!panel) return;
    panel->setGuideData(data);
    panel->requestShow();
  }
  void showSequence(const NDisplay::CommonGuideSequenceData& data) override {
    CommonGuideSequenceImagePanel* panel = CommonGuideSequenceImagePanel::createSequencePanel();
    if (!panel) return;
    panel->setGuideData(data);
    panel->requestShow();
  }
};

}  // namespace

void InstallGuidePanels() {
  // Static, so the pointer given to the display services stays valid for the rest of the run. A
  // service already installed is left in place, which also makes a second call do nothing.
  static GuidePanels s_panels;
  if (!NDisplay::DisplayServices::guidePanels) NDisplay::DisplayServices::guidePanels = &s_panels;
}

}  // namespace commonguide
