// The welfare missions popup.
#include "Display/OuterMain/Welfare/RecipientWelfareMissionPoupup.h"

#include <algorithm>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

// Hangs the missions popup below the widget that opened it, fills it from a config file and takes
// it down again. Two events share onOpen, which builds the layout through createPopup, then fills
// the card notice and the mission rows. closePopup is the common way out for a repeated event, a
// touch outside, the row and welfare buttons, the end of the disappear animation and onExit.
// m_bShown, the exempt widgets and the command map carry the state from the opening to the later
// touches.
void MissionSend(int nEventID, LMFramework::LMEventParamBase* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

void MissionExplain() {
  // The parameter lives on this stack frame, so a receiver must not keep the pointer after the
  // call.
  LMFramework::LMEventParamBase param;
  param.nParam1 = CRecipientWelfareMissionPoupup::kExplainId;
  MissionSend(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
}

void MissionReport(int nType, int nSubType) {
  NLogic::IClientStatistic* stats = nullptr;
  if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(nType, nSubType);
}

// A missing label is logged under its name and the filling goes on.
void MissionSetText(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? FindNamedWidget(parent, name) : nullptr);
  if (label)
    label->setText(text);
  else
    LogNullMember(name);
}

// Accepts a null parent, so lookups can be chained without a test in between.
cocos2d::ui::Widget* MissionFind(cocos2d::ui::Widget* parent, const char* name) {
  return parent ? FindNamedWidget(parent, name) : nullptr;
}

LMConfigDataBase* MissionConfig() {
  ConfigManager* configs = ConfigManager::GetInstance();
  return configs ? configs->GetConfigDataEx(CRecipientWelfareMissionPoupup::kConfigName, CONFIG_FILE_INI, true)
                 : nullptr;
}

}  // namespace

CRecipientWelfareMissionPoupup::~CRecipientWelfareMissionPoupup() {
  // Unregisters here too, so that no pointer to a destroyed object stays behind.
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
}

void CRecipientWelfareMissionPoupup::registerEvents() {
  // Both events go to one handler, which picks the variant by the event number.
  subscribeEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_ZONE, this, &CRecipientWelfareMissionPoupup::onOpen);
  subscribeEvent(LM_EV_UTU_WELFARE_TO_GET_FUKA, this, &CRecipientWelfareMissionPoupup::onOpen);
}

void CRecipientWelfareMissionPoupup::onEnter() {
  CRecipient::onEnter();
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
}

void CRecipientWelfareMissionPoupup::onExit() {
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  closePopup();
  CRecipient::onExit();
}

// The second argument carries the animation's name; the end of the appear animation passes through
// without effect.
void CRecipientWelfareMissionPoupup::onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pData);
  if (name && std::string(name->getCString()) == kDisappear) closePopup();
}

// ---- opening -------------------------------------------------------------------------------

void CRecipientWelfareMissionPoupup::onOpen(int nEventID, LMFramework::LMEventParam* pParam) {
  // A second event closes the popup and opens nothing, even when it is the other of the two.
  if (m_bShown) {
    closePopup();
    return;
  }
  NLogic::IPlayerInfoEvents* info = nullptr;
  if (fetchLogicBehavior(&info)) info->QueryInfoBitFlag(kFukaQueryFlag);

  float ratio = kZoneRatio;
  float topOffset = kZoneTop;
  bool zoneTitles = true;
  // Holds the widgets whose touch must not close the popup through onPenetration. If it did,
  // m_bShown would already be false when the same touch raised the opening event, and the popup
  // would open again at once.
  m_setTouchExempt.clear();
  m_bOpenedForCards = false;
  cocos2d::ui::Widget* lobbyRoot = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (nEventID == LM_EV_UTU_WELFARE_TO_GET_FUKA) {
    ratio = kCardsRatio;
    topOffset = kCardsTop;
    zoneTitles = false;
    m_bOpenedForCards = true;
    // The lookup may give null, which goes into the set as it is; onPenetration skips it.
    m_setTouchExempt.insert(MissionFind(lobbyRoot, "Pnl_FukaNum"));
  } else {
    m_setTouchExempt.insert(MissionFind(lobbyRoot, "Button_addFK_main"));
    m_setTouchExempt.insert(MissionFind(lobbyRoot, "Pnl_WelfareAdd_Touch"));
  }

  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The sender has to pass a pointer to a ui::Widget, since the static cast checks nothing.
  auto* trigger = param ? static_cast<cocos2d::ui::Widget*>(param->pParam) : nullptr;
  if (!trigger) return;
  // World coordinates link the trigger to the body, which converts the point into its own space.
  const cocos2d::CCPoint anchor = trigger->convertToWorldSpace(cocos2d::CCPoint(0, 0));

  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
  cocos2d::ui::Widget* root = createPopup(anchor, topOffset);
  if (root) {
    // The frame hangs at the trigger's x, the variant's offset below the top of the body.
    if (cocos2d::ui::Widget* holder = FindNamedWidget(root, kHolderName)) {
      cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
      const cocos2d::CCPoint local = body->convertToNodeSpace(anchor);
      // Never above the trigger itself: a trigger lower than the offset keeps its frame below it.
      const float top = std::min(body->getSize().height - topOffset, local.y);
      // With a body 720 high and an offset of 60 the limit is 660: a trigger at y 700 puts the
      // frame at 660, one at y 600 puts it at 600.
      holder->setPosition(cocos2d::CCPoint(local.x, top));
    }
    m_bShown = true;
    LMFramework::LMEventParamBase record;
    record.bParam1 = false;
    MissionSend(LM_EV_UTU_WELFARE_MODLE_RECORD, &record);

    // One ratio places all three parts: it is the background's anchor in x and the share of their
    // width by which the centre panel and the list move left. At a ratio of 0.25, a part 400 wide
    // starts 100 left of the holder, so the parts stay aligned.
    cocos2d::ui::Widget* bg = FindNamedWidget(root, "Img_bg");
    if (bg)
      bg->setAnchorPoint(cocos2d::CCPoint(ratio, 1.0f));
    else
      LogNullMember("Img_bg");
    if (cocos2d::ui::Widget* center = FindNamedWidget(root, "Panel_Anchor_Center"))
      center->setPositionX(-(center->getContentSize().width * ratio));
    if (cocos2d::ui::Widget* items = FindNamedWidget(root, "Panel_ItemContainer"))
      items->setPosition(cocos2d::CCPoint(-(items->getContentSize().width * ratio), kListStartY));
    // The template stays hidden; the rows cloned from it are shown one by one.
    ShowWidget(FindNamedWidget(root, "Panel_Item_template"), false, "Panel_Item_template");

    LMConfigDataBase* config = MissionConfig();
    const std::string title = config ? config->getString(kMainSection, "title", false) : std::string();
    cocos2d::ui::Widget* center = FindNamedWidget(root, "Panel_Anchor_Center");
    // Both variants show the same configured title, each in its own label.
    const char* titleName = zoneTitles ? "Label_Title" : "Label_TitleEx";
    if (zoneTitles) {
      ShowWidget(MissionFind(center, "Label_Title"), true, "Label_Title");
      ShowWidget(MissionFind(center, "Label_TitleEx"), false, "Label_TitleEx");
      cocos2d::ui::Widget* welfare = FindNamedWidget(root, "CBtn_Welfare");
      ShowWidget(welfare, true, "CBtn_Welfare");
      BindTouch(this, welfare, toucheventselector(CRecipientWelfareMissionPoupup::onTouchWelfare));
    } else {
      ShowWidget(FindNamedWidget(root, "CBtn_Welfare"), false, "CBtn_Welfare");
      ShowWidget(MissionFind(center, "Label_Title"), false, "Label_Title");
      ShowWidget(MissionFind(center, "Label_TitleEx"), true, "Label_TitleEx");
    }
    MissionSetText(center, titleName, title);

    fillCardNotice(root);

    float height = 0.0f;
    // With no missions configured the opening ends here, before the resize, the appear animation
    // and the explanation. m_bShown is already set, so the next event closes the popup.
    if (!fillMissions(root, &height)) return;
    if (bg) bg->setSize(cocos2d::CCSize(bg->getSize().width, height + kBgExtra));
  }
  onResize();
  playAction(kAppear);
  // The explanation comes up by itself as long as the local record reads 0; this method just reads
  // the record.
  if (NLogic::getLocalRecordInt64(kTipsSection, kTipsKey, 0, false) == 0) MissionExplain();
}

// Builds a fresh popup each time and returns null without a body or a layout. The margins give the
// trigger's x from the left and the variant's offset from the top of the body.
cocos2d::ui::Widget* CRecipientWelfareMissionPoupup::createPopup(const cocos2d::CCPoint& anchor, float topOffset) {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!body) return nullptr;
  if (cocos2d::ui::Widget* former = FindNamedWidget(body, kRootName)) {
    // Taken off the full-screen list first, because the removal from the parent may destroy the
    // widget.
    removeFullScreenWidget(former);
    former->removeFromParent();
  }
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* root = cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr;
  if (!root) {
    LogNullMember("pWidget");
    return nullptr;
  }
  body->addChild(root);
  const cocos2d::CCPoint local = body->convertToNodeSpace(anchor);
  cocos2d::ui::RelativeLayoutParameter* layout = cocos2d::ui::RelativeLayoutParameter::create();
  layout->setRelativeName(root->getName().c_str());
  layout->setRelativeToWidgetName(body->getName().c_str());
  layout->setAlign(cocos2d::ui::RELATIVE_ALIGN_PARENT_TOP_LEFT);
  layout->setMargin(cocos2d::ui::Margin(local.x, topOffset, 0, 0));
  root->setLayoutParameter(layout);
  addFullScreenWidget(root);
  return root;
}

void CRecipientWelfareMissionPoupup::fillCardNotice(cocos2d::ui::Widget* root) {
  const LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  const int64_t lead = common ? common->m_nFukaExpiredTips : kDefaultExpiryLead;
  // Stays 0 without the behaviour, which keeps the notice hidden.
  int32_t count = 0;
  NLogic::CBehaviorFuka* cards = nullptr;
  if (fetchLogicBehavior(&cards)) count = cards->getCurYearFukaCount();
  cocos2d::ui::Widget* notice = FindNamedWidget(root, "Panel_Fuka_Year");
  // Hidden first, so that the early return below leaves no notice.
  ShowWidget(notice, false, "Panel_Fuka_Year");
  const int64_t now = DateTime::nowSeconds();
  // The notice needs cards in hand and a change of year within the lead time, which is in seconds.
  // With a lead of 2592000, or 30 days, it shows from 2 December to the end of the year.
  if (DateTime::fromSeconds(now + lead).m_nYear == DateTime::fromSeconds(now).m_nYear || count <= 0) return;
  ShowWidget(notice, true, "Panel_Fuka_Year");
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  MissionSetText(notice, "Label_Fuka_Tips2", outer ? outer->getStringByID(kTextExpiring) : std::string());
  MissionSetText(notice, "Label_Fuka_Num", StringUtil::intToString(count));
  MissionSetText(notice, "Label_Fuka_Tips1", outer ? outer->getStringByID(kTextExpiringEnd) : std::string());
  BindTouch(this, MissionFind(notice, "Btn_Fuka_Help"),
            toucheventselector(CRecipientWelfareMissionPoupup::onTouchFukaHelp));
}

// Returns false just for a mission count of 0. When the config, the template or the container is
// missing it returns true with a height of 0, so the opening goes on with an empty list.
bool CRecipientWelfareMissionPoupup::fillMissions(cocos2d::ui::Widget* root, float* pHeight) {
  *pHeight = 0.0f;
  LMConfigDataBase* config = MissionConfig();
  cocos2d::ui::Widget* templ = FindNamedWidget(root, "Panel_Item_template");
  cocos2d::ui::Widget* container = FindNamedWidget(root, "Panel_ItemContainer");
  if (!templ) LogNullMember("pItemTemplate");
  if (!config || !templ || !container) return true;
  // The rows are cloned after this call, so the template has to live outside the container.
  container->removeAllChildren();
  const int nums = config->getIntValue(kMainSection, "nums", false, 0);
  if (nums == 0) return false;
  // Drops the commands of the last filling, which may have had more rows.
  m_mapFakeUrl.clear();
  // Sections count from 1, while the command map and the button data count from 0. With three
  // missions, i = 2 reads section number 3 and sits at y = 0, and i = 0 reads number 1 and sits
  // two row heights up, so the first mission is on top.
  for (int i = nums - 1; i >= 0; --i) {
    const std::string section = kMissionSection + StringUtil::intToString(i + 1);
    const std::string title = config->getString(section, "title", false);
    const std::string icon = config->getString(section, "icon", false);
    const std::string desc = config->getString(section, "desc", false);
    m_mapFakeUrl[i] = config->getString(section, "fakeUrl", false);
    cocos2d::ui::Widget* row = templ->clone();
    row->setVisible(true);
    MissionSetText(row, "Label_Item_title", title);
    MissionSetText(row, "Label_Item_desc", desc);
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(row, "Img_Icon")))
      image->loadTexture(icon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    cocos2d::ui::Widget* go = FindNamedWidget(row, "Btn_Go");
    BindTouch(this, go, toucheventselector(CRecipientWelfareMissionPoupup::onTouchGo));
    // onTouchGo uses this number to find the row's command.
    if (go) go->setUserDataInt(static_cast<unsigned int>(i));
    templ->setVisible(false);
    ShowWidget(FindNamedWidget(row, "Img_fengexian_top"), true, "Img_fengexian_top");
    ShowWidget(FindNamedWidget(row, "Img_fengexian_bottom"), false, "Img_fengexian_bottom");
    container->addChild(row);
    row->setPosition(cocos2d::CCPoint(0, static_cast<float>(nums - i - 1) * kRowHeight));
  }
  // Widened: a large count must not overflow the height.
  const float height = static_cast<float>(static_cast<int64_t>(nums)) * kRowHeight;
  container->setSize(cocos2d::CCSize(container->getSize().width, height));
  // The list grows downwards: the position drops by the full height, so its top stays at kListTop.
  container->setPositionY(kListTop - height);
  *pHeight = height;
  return true;
}

// ---- closing and touches -------------------------------------------------------------------

void CRecipientWelfareMissionPoupup::closePopup() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // The popup may already be gone, as onExit calls this in any case; the rest of the state is
  // reset all the same.
  if (cocos2d::ui::Widget* root = body ? FindNamedWidget(body, kRootName) : nullptr) {
    removeFullScreenWidget(root);
    root->removeFromParent();
  }
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  // The command map is left alone here, because onTouchGo looks up its command after the close.
  m_setTouchExempt.clear();
  m_bShown = false;
}

void CRecipientWelfareMissionPoupup::onPenetration(cocos2d::CCTouch*) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (!view) return;
  // The position comes from the view's last touch; the touch passed in is not used.
  const cocos2d::CCPoint at = view->getLastTouch();
  cocos2d::ui::Widget* lobbyRoot = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* panel = MissionFind(lobbyRoot, kRootName);
  cocos2d::ui::Widget* bg = MissionFind(panel, "Img_bg");
  if (!panel || !panel->isVisible() || !bg) return;
  // A touch on the background belongs to the popup, so the exempt widgets matter just for touches
  // outside it.
  if (bg->hitTest(at)) return;
  for (cocos2d::ui::Widget* exempt : m_setTouchExempt)
    if (exempt && exempt->hitTest(at)) return;
  closePopup();
}

void CRecipientWelfareMissionPoupup::onTouchGo(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  MissionReport(kStatWelfare, kStatGo);
  // Read before the close: the button goes with the popup.
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // A sender that is not a widget gives -1, which no row uses, so the lookup below finds nothing.
  const int index = button ? static_cast<int>(button->getUserDataInt()) : -1;
  closePopup();
  auto found = m_mapFakeUrl.find(index);
  if (found == m_mapFakeUrl.end()) return;
  // Copied, since a handler that opens the popup again would clear the map while the command is
  // still in use.
  const std::string command = found->second;
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  // The call with 0 comes first and has to return 0; any other result ends here, and the call with
  // 1 is not made.
  if (!commands || commands->go(command, 0) != 0) return;
  // When the popup was opened for cards, the welfare page is asked to hide before the command
  // runs.
  if (m_bOpenedForCards) MissionSend(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, nullptr);
  commands->go(command, 1);
}

void CRecipientWelfareMissionPoupup::onTouchWelfare(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Closed first, so that m_bShown and the exempt widgets are already reset when the receivers of
  // the event run.
  closePopup();
  MissionReport(kStatWelfare, kStatWelfareBtn);
  MissionSend(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
}

void CRecipientWelfareMissionPoupup::onTouchFukaHelp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) MissionExplain();
}

void CRecipientWelfareMissionPoupup::playAction(const char* szName) {
  // With a provider that is not an LMSceneBase the popup simply appears without its animation.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, szName);
}

}  // namespace NDisplay
