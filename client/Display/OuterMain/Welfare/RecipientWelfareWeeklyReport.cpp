// The welfare weekly report.
#include "Display/OuterMain/Welfare/RecipientWelfareWeeklyReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

// Shows the stored weekly report as a panel of up to four list sections. A show event is answered
// with a failure dialog when there is no good report, otherwise the panel is asked for and onShow
// fills it. onShow builds the layout once and keeps it, then empties the list at each show and
// lets the pushBack methods clone hidden templates into it, skipping sections without data.
// setHead stores the player's number and a tag on each head, which onTouchHead later reads to open
// that player's information.
const std::string kWeeklyReportCentreCommand = "llcustom@" + FAKE_URL_OP_WELFARE_UI;

constexpr uint32_t kWelfareCardItem = 33000000;

// The pointer is borrowed from the data manager and may be null, so callers test it and do not
// keep it.
const CWelfareWeeklyReportData* StoredReport() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->getWelfareWeeklyReportData() : nullptr;
}

// A text whose label is missing from the layout is logged by name and skipped; the rest of the
// section is still filled.
void ReportText(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? FindNamedWidget(parent, name) : nullptr))
    label->setText(text);
  else
    LogNullMember(name);
}

void LogMissing(const char* szFunction, const char* szWhat) {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, %s", szFunction, szWhat);
}

}  // namespace

CRecipientWelfareWeeklyReport::~CRecipientWelfareWeeklyReport() {
  // Gives back the reference taken by retain in onShow.
  if (m_pRootWidget) m_pRootWidget->release();
}

void CRecipientWelfareWeeklyReport::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_WELFARE_WEEKLY_REPORT, this, &CRecipientWelfareWeeklyReport::onShowRequest);
}

void CRecipientWelfareWeeklyReport::onShowRequest(int, LMFramework::LMEventParam*) {
  const CWelfareWeeklyReportData* report = StoredReport();
  // A report with a non-zero result counts as no report: the player gets a dialog and the panel
  // stays closed.
  if (!report || report->nResultID != 0) {
    const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    LMFramework::LMEventParamBase param;
    // Without the outer game data the dialog is still sent, with an empty text.
    param.strParam1 = outer ? outer->getStringByID(kTextFailed) : std::string();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
    return;
  }
  requestShow();
}

void CRecipientWelfareWeeklyReport::onShow() {
  // The layout is loaded at the first show only. If the body, the cache or the file is missing,
  // the pointer stays null and the next show tries again.
  if (!m_pRootWidget) {
    cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
    CWidgetCache* cache = CWidgetCache::getInstance();
    cocos2d::ui::Widget* root = body && cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr;
    if (root) {
      // Kept between shows: it must outlive its body only as long as this panel does.
      root->retain();
      body->addChild(root);
      addFullScreenWidget(root);
      m_pRootWidget = root;
    }
  }
  if (!m_pRootWidget) {
    LogNullMember("pWidget");
    return;
  }
  // The kept root was hidden by onHide, so it has to be shown and brought forward each time.
  m_pRootWidget->setVisible(true);
  bringToFront(m_pRootWidget);
  onResize();

  BindTouch(this, FindNamedWidget(m_pRootWidget, "Button_Close"),
            toucheventselector(CRecipientWelfareWeeklyReport::onTouchClose));
  cocos2d::ui::Widget* gotoCentre = FindNamedWidget(m_pRootWidget, "Btn_Goto_FuliCenter");
  if (gotoCentre) {
    BindTouch(this, gotoCentre, toucheventselector(CRecipientWelfareWeeklyReport::onTouchGotoCentre));
    const CWelfareState* state = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareState();
    // The way to the welfare centre is offered only while bShowing is 0.
    gotoCentre->setVisible(state->bShowing == 0);
  } else {
    LogNullMember("GET_BUTTON(pWidget, \"Btn_Goto_FuliCenter\")");
  }

  auto* list = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport"));
  // The close button is already bound at this point, so the panel can be closed even without its
  // list.
  if (!list) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found ListView", "NDisplay::CRecipientWelfareWeeklyReport::onShow");
    return;
  }
  // The root outlives a show, so the sections of the last one are still in the list; without this
  // they would appear twice.
  list->removeAllItems();
  if (auto* custom = dynamic_cast<cocos2d::ui::CustomListView*>(list))
    custom->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                     cocos2d::CCScale9Sprite::create(kScrollChannel), 0, 0, 1.0f);
  NLogic::CBehaviorLocalRecord* records = nullptr;
  if (fetchLogicBehavior(&records)) records->markFuliWeeklyReportRequested();
  // The templates are patterns only. They are hidden here, and appendSection shows the clones.
  for (const char* name :
       {"Panel_Temp_MyOwn", "Panel_Temp_MyFriends", "Panel_Temp_OtherFriends", "Panel_Temp_ServerTops"})
    ShowWidget(FindNamedWidget(m_pRootWidget, name), false, name);

  // A copy: a head click may bring a new report while the sections are filled.
  const CWelfareWeeklyReportData* stored = StoredReport();
  // With no report stored, a default one takes its place, so the section methods need no null
  // test.
  const CWelfareWeeklyReportData report = stored ? *stored : CWelfareWeeklyReportData();
  // Each call appends to the end of the list, so the order here is the order on screen.
  pushBackPanelMyOwn(report);
  pushBackPanelMyFriends(report);
  pushBackPanelOtherFriends(report);
  pushBackPanelServerTops(report);

  ReportText(m_pRootWidget, "Label_Bottom_Tips", LMConfigMgr::GetInstance()->GetString(kTextBottom));
  ReportText(m_pRootWidget, "Label_Bottom_Tips_Time", report.strDate);
}

void CRecipientWelfareWeeklyReport::onHide() {
  // Only hidden, not removed, so that the next show can use the same widgets again.
  if (m_pRootWidget)
    m_pRootWidget->setVisible(false);
  else
    LogNullMember("m_pRootWidget");
}

// ---- the sections --------------------------------------------------------------------------

cocos2d::ui::Widget* CRecipientWelfareWeeklyReport::appendSection(const char* szTemplate, const char* szFunction) {
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(
      m_pRootWidget ? FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport") : nullptr);
  cocos2d::ui::Widget* templ = m_pRootWidget ? FindNamedWidget(m_pRootWidget, szTemplate) : nullptr;
  // Both parts are checked before cloning, so a null result means that nothing was added to the
  // list.
  if (!list || !templ) {
    LogMissing(szFunction, "not found...");
    return nullptr;
  }
  cocos2d::ui::Widget* clone = templ->clone();
  clone->setVisible(true);
  // The clone joins the list before it is filled. A caller that stops early leaves its section in
  // place with what was set so far.
  list->pushBackCustomItem(clone);
  return clone;
}

void CRecipientWelfareWeeklyReport::setHead(cocos2d::ui::Widget* pHead, uint32_t uin, const std::string& url, int tag,
                                            bool bClickable) {
  auto* head = dynamic_cast<cocos2d::ui::ImageView*>(pHead);
  if (!head) {
    LogNullMember("Img_Icon_Friend_head");
    return;
  }
  // Touch stays on for every head; whether a tap does anything depends on the listener below.
  head->setTouchEnabled(true);
  if (bClickable)
    head->addTouchEventListener(this, toucheventselector(CRecipientWelfareWeeklyReport::onTouchHead));
  else
    head->addTouchEventListener(nullptr, nullptr);
  // onTouchHead gets nothing but the widget, so the head carries the player's number as user data
  // and the kind of head as its tag.
  head->setUserDataInt(uin);
  head->setTag(tag);
  LMPlayerHeaderView::createWithUrl(head, uin, url, kDefaultHead, 0);
}

void CRecipientWelfareWeeklyReport::pushBackPanelMyOwn(const CWelfareWeeklyReportData& report) {
  const char* function = "NDisplay::CRecipientWelfareWeeklyReport::pushBackPanelMyOwn";
  // The layout is checked before the data, so a missing widget is logged as an error while a
  // report without own data is only an event.
  if (!m_pRootWidget || !FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport") ||
      !FindNamedWidget(m_pRootWidget, "Panel_Temp_MyOwn")) {
    LogMissing(function, "not found...");
    return;
  }
  if (report.nMyInfoNum == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not have myOwn Data", function);
    return;
  }
  cocos2d::ui::Widget* section = appendSection("Panel_Temp_MyOwn", function);
  if (!section) return;
  std::string cards = StringUtil::intToString(report.iFukaIncr);
  // The item's own counting word is added when the item is configured; otherwise the bare number
  // is shown.
  if (const ItemInfo* card = LMItemInfoConfig::getInstance()->find(kWelfareCardItem)) cards += card->m_sQuantifier;
  ReportText(section, "Label_LastWeekOwn_Num", cards);
  // The count is the server's unsigned number, kept as it came.
  ReportText(section, "Label_LastWeekParticipate_Num",
             StringUtil::intToDecimalString(static_cast<uint32_t>(report.dwJoinNum)) +
                 LMConfigMgr::GetInstance()->GetString(kTextParticipants));
  const LMLoginInfoData* login = LMDataManager::GetInstancePtr()->getLoginInfoData();
  // Without login data the head gets number 0 and an empty address, next to the default picture
  // passed by setHead.
  setHead(FindNamedWidget(section, "Img_Icon_Myhead"), login ? login->m_uUin : 0,
          login ? login->m_strHeadUrl : std::string(), kHeadOwn, true);

  cocos2d::ui::Widget* container = FindNamedWidget(section, "Panel_Icon_Reward_Container");
  if (!container) {
    LogMissing(function, "not found pContainer");
    return;
  }
  // Takes out whatever the layout or the template put in the container. The prize template is
  // looked up in the section afterwards, so it must sit outside the container.
  container->removeAllChildren();
  cocos2d::ui::Widget* templ = FindNamedWidget(section, "Panel_Icon_Reward_temp");
  if (!templ) {
    LogMissing(function, "not found pImgRewardTemp");
    return;
  }
  templ->setVisible(false);
  // Takes the smaller of the list's size and kMaxPrizes, so a short list is not read past its end
  // and a long one is cut.
  const size_t count = std::min(report.vecMyAward.size(), static_cast<size_t>(kMaxPrizes));
  for (size_t i = 0; i < count; ++i) {
    const WelfareMyAward& award = report.vecMyAward[i];
    cocos2d::ui::Widget* prize = templ->clone();
    if (!prize) {
      LogMissing(function, "clone error");
      // Leaves the loop, not the method, so the prizes already added are still centred.
      break;
    }
    prize->setVisible(true);
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(prize, "Img_Icon_Reward_temp"))) {
      icon->setVisible(true);
      // Despite its name, strIconUrl is loaded as a local texture file.
      icon->loadTexture(award.strIconUrl.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    }
    ReportText(prize, "Label_Icon_Reward_name", award.strTitle);
    // A count of 0 leaves the label empty; 3 shows as x3.
    ReportText(prize, "Label_Icon_Reward_num",
               award.nAwardTimes == 0 ? std::string() : "x" + StringUtil::intToString(award.nAwardTimes));
    container->addChild(prize);
  }
  // Comes last, as the placing depends on how many prizes were added.
  LMUIUtility::centeringChildren(container);
}

void CRecipientWelfareWeeklyReport::pushBackPanelMyFriends(const CWelfareWeeklyReportData& report) {
  const char* function = "NDisplay::CRecipientWelfareWeeklyReport::pushBackPanelMyFriends";
  if (!m_pRootWidget || !FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport") ||
      !FindNamedWidget(m_pRootWidget, "Panel_Temp_MyFriends")) {
    LogMissing(function, "not found...");
    return;
  }
  // Only the friend count decides here. With friends but no big awards the section still appears,
  // without entries.
  if (report.nFriendInfoNum == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not have friend Data", function);
    return;
  }
  cocos2d::ui::Widget* section = appendSection("Panel_Temp_MyFriends", function);
  if (!section) return;
  cocos2d::ui::Widget* container = FindNamedWidget(section, "Panel_MyFriends_Top3_Container");
  if (!container) {
    LogMissing(function, "not found pContainer");
    return;
  }
  container->removeAllChildren();
  cocos2d::ui::Widget* templ = FindNamedWidget(section, "Panel_MyFriends_Top3_Temp1");
  if (!templ) {
    LogMissing(function, "not found pPanelFriendTemp");
    return;
  }
  templ->setVisible(false);
  // Limited to kMaxBigFriends entries, taken from the front in the report's order.
  const size_t count = std::min(report.vecBigAward.size(), static_cast<size_t>(kMaxBigFriends));
  for (size_t i = 0; i < count; ++i) {
    const WelfareBigAward& award = report.vecBigAward[i];
    cocos2d::ui::Widget* entry = templ->clone();
    entry->setVisible(true);
    // The tag tells this kind of head apart from the other sections in the statistics that
    // onTouchHead sends.
    setHead(FindNamedWidget(entry, "Img_Icon_Friend_head"), award.dwGameUin, award.strHead, kHeadBigFriend, true);
    ReportText(entry, "Label_Friend_Reward", award.strTitle);
    ReportText(entry, "Label_Friend_Reward_2", award.strDesc);
    container->addChild(entry);
  }
  LMUIUtility::centeringChildren(container);
}

void CRecipientWelfareWeeklyReport::pushBackPanelOtherFriends(const CWelfareWeeklyReportData& report) {
  const char* function = "NDisplay::CRecipientWelfareWeeklyReport::pushBackPanelOtherFriends";
  if (!m_pRootWidget || !FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport") ||
      !FindNamedWidget(m_pRootWidget, "Panel_Temp_OtherFriends")) {
    LogMissing(function, "not found...");
    return;
  }
  // Stricter than the section above: there must be friends and at least one small award, so this
  // section does not appear with an empty row.
  if (report.nFriendInfoNum == 0 || report.vecSmallAward.empty()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not have friend Data", function);
    return;
  }
  cocos2d::ui::Widget* section = appendSection("Panel_Temp_OtherFriends", function);
  if (!section) return;
  cocos2d::ui::Widget* container = FindNamedWidget(section, "Panel_OtherFriends_Container");
  if (!container) {
    LogMissing(function, "not found pContainer");
    return;
  }
  container->removeAllChildren();
  cocos2d::ui::Widget* templ = FindNamedWidget(section, "Panel_OtherFriends_Temp1");
  if (!templ) {
    LogMissing(function, "not found pPanelFriendTemp");
    return;
  }
  // The original is hidden within this section's clone, and each entry made from it is shown
  // again.
  templ->setVisible(false);
  const size_t count = std::min(report.vecSmallAward.size(), static_cast<size_t>(kMaxOtherFriends));
  for (size_t i = 0; i < count; ++i) {
    const WelfareSmallAward& award = report.vecSmallAward[i];
    cocos2d::ui::Widget* entry = templ->clone();
    entry->setVisible(true);
    // These entries show a head alone, with no award text.
    setHead(FindNamedWidget(entry, "Img_Icon_Friend_head"), award.dwGameUin, award.strHead, kHeadOtherFriend, true);
    container->addChild(entry);
  }
  LMUIUtility::centeringChildren(container);
}

void CRecipientWelfareWeeklyReport::pushBackPanelServerTops(const CWelfareWeeklyReportData& report) {
  const char* function = "NDisplay::CRecipientWelfareWeeklyReport::pushBackPanelServerTops";
  if (!m_pRootWidget || !FindNamedWidget(m_pRootWidget, "ListView_WeeklyReport") ||
      !FindNamedWidget(m_pRootWidget, "Panel_Temp_ServerTops")) {
    LogMissing(function, "not found...");
    return;
  }
  if (report.nBigNamesNum == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not have BigNames Data", function);
    return;
  }
  cocos2d::ui::Widget* section = appendSection("Panel_Temp_ServerTops", function);
  if (!section) return;
  cocos2d::ui::Widget* container = FindNamedWidget(section, "Panel_ServerTops_Top5_Container");
  if (!container) {
    LogMissing(function, "not found pContainer");
    return;
  }
  // One switch decides for all top players whether their heads can be tapped; with it off, setHead
  // leaves them without a listener.
  const bool clickable = LMCommonInfoManager::getInstance()->m_bWeeklyReportClickBigName;
  const size_t count = std::min(report.vecSpecPerson.size(), static_cast<size_t>(kMaxTops));
  for (size_t i = 0; i < count; ++i) {
    const WelfareSpecPerson& person = report.vecSpecPerson[i];
    // Unlike the friends, the top players use slots already in the layout, numbered from 1: index
    // 0 fills Panel_ServerTops_1.
    const std::string name = "Panel_ServerTops_" + StringUtil::intToString(static_cast<int>(i) + 1);
    cocos2d::ui::Widget* slot = FindNamedWidget(container, name.c_str());
    if (!slot) {
      LogNullMember(name.c_str());
      // A missing slot drops that one player; the others keep their own places and are not moved
      // up.
      continue;
    }
    slot->setVisible(true);
    setHead(FindNamedWidget(slot, "Img_Icon_Friend_head"), person.dwGameUin, person.strHead, kHeadTop, clickable);
    ReportText(slot, "Label_Friend_Reward", person.strDesc);
    ReportText(slot, "Label_Friend_Title", person.strTitle);
  }
  ReportText(section, "Label_ServerTops_tips1", report.strExtra);
}

// ---- touches -------------------------------------------------------------------------------

void CRecipientWelfareWeeklyReport::onTouchHead(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* head = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // Reacts when the finger lifts, and only when the sender is a widget that can carry the player's
  // number.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !head) return;
  const uint32_t uin = head->getUserDataInt();
  int32_t clientType = 0;
  int32_t accountType = 0;
  // Reads the report stored now, not the copy that onShow filled the heads from. With no report
  // both types stay 0.
  if (const CWelfareWeeklyReportData* report = StoredReport()) report->findSpecPerson(uin, accountType, clientType);
  if (LMPlayerInfoPanelController* panel = LMPlayerInfoPanelController::getInstance())
    panel->showPlayerInfoByUin(uin, clientType, accountType);
  NLogic::IClientStatisticValues* stats = nullptr;
  // The tag set by setHead is sent along as the value, so taps are counted by kind of head.
  if (fetchLogicBehavior(&stats))
    stats->oWrenClientStatistic_VecVal(kStatReport, kStatFriend, {static_cast<uint32_t>(head->getTag())});
}

void CRecipientWelfareWeeklyReport::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) hidePanel();
}

void CRecipientWelfareWeeklyReport::onTouchGotoCentre(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The report is closed before the command runs, so it does not stay open over the welfare
  // centre.
  hidePanel();
  // Without a handler the command is skipped, but the tap is still counted below.
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler) commands->go(kWeeklyReportCentreCommand, 1);
  NLogic::IClientStatistic* stats = nullptr;
  if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(kStatReport, kStatCentre);
}

}  // namespace NDisplay
