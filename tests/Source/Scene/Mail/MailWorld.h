// The mail panel's test world: a scene of the program (root with the body panel 2) run by the real
// scene manager, holding the mail panel and the mail detail as the lobby creates them; the real
// data store, local event bus, window/server event manager, popup and dialog managers, the real
// mail behaviour and local record store (in a temporary program folder) in the game logic, a
// noting player-information unit, the lobby's main UI handler "lm_mainUI" as a probe, the shipped
// layouts, and clicks placed on widgets through the GL view.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/Mail/MailDialog.h"
#include "Source/Scene/Mail/MailItem.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "Source/Scene/Mail/RecipientMailDetail.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/SceneWorld.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace mailtest {

using Lines = std::vector<std::string>;

// A scene of the program as the lobby and the table are: the provider of its recipients, the
// root with the body panel 2.
class MailScene : public scenetest::BodyPanelScene {
public:
  // A window whose client area the program takes at its own size (no scaling of the scene).
  static constexpr float kSceneWidth = 1440;
  static constexpr float kSceneHeight = 1000;
  static MailScene* create() { return Made(new MailScene()); }

private:
  MailScene() : BodyPanelScene("class MailScene", kSceneWidth, kSceneHeight, "Panel_body_2") {}
};

// The lobby's main UI as the mail dialog reaches it: notes the reward effects asked of it.
class MainUiProbe : public LMFramework::LMEventHandler {
public:
  MainUiProbe() {
    setName("lm_mainUI");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
    if (nType != LM_EV_TP_MODULE_LOCAL || nEventID != LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT || !reward) {
      return false;
    }
    std::string line;
    for (int i = 0; i < reward->nItemCount && i < LMFramework::LMEventParamGetReward::kMaxItems; ++i) {
      if (!line.empty()) line += " ";
      line +=
          std::to_string(reward->nItemID[i]) + "x" + std::to_string(reward->nItemNum[i]) + ":" + reward->strItemName[i];
    }
    rewards.push_back(line);
    return true;
  }
  Lines rewards;
};

// Hears the local events the mail panel sends; the mail requests as "cmd type id".
class MailTap : public IEventHandler {
public:
  MailTap() {
    for (int id :
         {LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, LM_EV_LGE_TIMEOUT_REMIND_CHECK, LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE,
          LM_EV_UI_ROLE_SHARE, LM_EV_UTE_REFRESH_MAIL_NUM, LM_EV_UTE_SHOW_MAIL_DETAIL, LM_EV_UTE_SHOW_MAIL_ITEM_GET}) {
      subscribeEvent(id, this, &MailTap::on);
    }
  }
  int count(int id) const {
    int n = 0;
    for (int heard : events) n += heard == id ? 1 : 0;
    return n;
  }
  Lines requests;
  std::vector<int> events;
  std::vector<int> shared;   // avatar ids offered for sharing
  std::vector<int> details;  // message ids a detail was asked for

private:
  int on(int id, LMFramework::LMEventParam* pParam) {
    events.push_back(id);
    if (auto* req = dynamic_cast<LMEventParamUIProcessMailSystemReq*>(pParam)) {
      requests.push_back(std::to_string(req->cmd) + " " + std::to_string(req->msgtype) + " " +
                         std::to_string(req->msgid));
    }
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (id == LM_EV_UI_ROLE_SHARE && base) shared.push_back(base->nParam1);
    if (id == LM_EV_UTE_SHOW_MAIL_DETAIL && base) details.push_back(base->nParam1);
    return 0;
  }
};

// The player-information unit: notes the queries.
class PlayerInfoProbe : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t flag) override { queries.push_back(flag); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  static inline std::vector<int64_t> queries;
};

// Notes the engine notifications of the panel.
class NotificationProbe : public cocos2d::CCObject {
public:
  void onClick(cocos2d::CCObject*) { heard.push_back("MailClick"); }
  void onClose(cocos2d::CCObject*) { heard.push_back("MailClose"); }
  Lines heard;
};

// A mail as the mail behaviour stores it.
inline MailResponseMessage MakeMail(int id, int type, const std::string& title, const std::string& items = "",
                                    int64_t date = 0) {
  MailResponseMessage mail;
  mail.unMsgID = id;
  mail.unMsgType = type;
  mail.szMsgTitle = title;
  mail.szMsgContent = "邮件内容" + std::to_string(id);
  mail.szItemInfo = items;
  mail.nDate = date;
  mail.uiSenderUin = 1000u + static_cast<uint32_t>(id);
  return mail;
}

// No UI event centre: nothing offers the window/server events to the running scene.
class MailFixture : public sceneworld::SceneWorldFixture<lmtest::RecordingFrameNeighbours> {
protected:
  static constexpr float kWidth = MailScene::kSceneWidth;
  static constexpr float kHeight = MailScene::kSceneHeight;
  static constexpr int kAvatar = 10250000;

  MailFixture() : SceneWorldFixture(kWidth, kHeight, sceneworld::UiCentre::kNone) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    PlayerInfoProbe::queries.clear();
    startLogic([](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorLocalRecord(), NLogic::CBehaviorLocalRecord::kUnitName);
      units.addUnit(new NLogic::CBehaviorMailSystem(), NLogic::CBehaviorMailSystem::kUnitName);
      units.addUnit(new PlayerInfoProbe(), NLogic::IPlayerInfoEvents::kUnitName);
    });
    m_mainUi = std::make_unique<MainUiProbe>();
    m_tap = std::make_unique<MailTap>();

    LMDataManager* store = LMDataManager::GetInstancePtr();
    mailbox()->resetMailMessage();
    mailbox()->resetAllInfo();
    mailbox()->SetMsgStatus(E_MESSAGE_WATTING);
    LMOuterGameData* outer = store->getOuterGameData();
    outer->m_mapStringInfo[LMMailDialog::kStrFriendHint] = "今天收了%d豆，还能收%d封";
    outer->m_mapStringInfo[LMMailDialog::kStrSystemHint] = "系统邮件";
    outer->m_mapStringInfo[LMMailDialog::kStrRecvFailed] = "领取失败";
    outer->m_mapStringInfo[LMMailDialog::kStrMailGone] = "邮件已过期";
    outer->m_mapStringInfo[LMMailDialog::kStrHeartLimit] = "爱心已满";
    outer->m_mapStringInfo[LMMailDialog::kStrPowerLimit] = "体力已满";
    outer->m_mapStringInfo[LMMailDialog::kStrBeanLimit] = "每天最多领%d豆";
    addItem(40000001, "欢乐豆", "bean.png");
    addItem(40000010, "钻石", "diamond.png");
    addItem(30000000, "体力", "power.png");
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kAvatar];
    for (const char* key : {CRecipientMail::kLobbyRedDot, CRecipientMail::kTableRedDot}) {
      CRemindWareData* reminders = CRemindWareData::getInstance();
      TRemindWareItem* item = reminders->createItem();
      item->strName = key;
      const auto index = static_cast<int16_t>(reminders->m_mapNameToIndex.size() + 1);
      reminders->m_mapNameToIndex[key] = index;
      reminders->m_mapIndexToItem[index] = item;
    }
    // The server's clock alone: the local clock "was set back" far behind it.
    LMServersTime::getInstance()->setServersTime(kNow);
    LMServersTime::getInstance()->setLocalTime(2000000000);

    m_notes = new NotificationProbe();
    auto* centre = cocos2d::CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(m_notes, callfuncO_selector(NotificationProbe::onClick), "MailClick", nullptr);
    centre->addObserver(m_notes, callfuncO_selector(NotificationProbe::onClose), "MailClose", nullptr);

    m_scenes = std::make_unique<LMSceneManager>();
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      MailScene* scene = MailScene::create();
      m_mail = new CRecipientMail();  // the scene releases them
      m_mail->init(scene);
      scene->addRecipient(m_mail);
      m_detail = new NDisplay::CRecipientMailDetail();
      m_detail->init(scene);
      scene->addRecipient(m_detail);
      return scene;
    });
  }
  void endWorld() override {
    if (m_notes) {
      cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(m_notes);
      m_notes->release();
      m_notes = nullptr;
    }
    DetailTipsSprite::purgeInstance();
    m_tap.reset();
    m_mainUi.reset();
    LMItemInfoConfig::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.erase(kAvatar);
    CRemindWareData::getInstance()->clear();
    LMServersTime::getInstance()->setServersTime(0);
    LMServersTime::getInstance()->setLocalTime(0);
  }

  static void addItem(int id, const std::string& name, const std::string& icon) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(id);
    item->m_sName = name;
    item->m_sIconName = icon;
    item->m_sDescribe = name + "的说明";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  static LMMailData* mailbox() { return LMDataManager::GetInstancePtr()->getMailData(); }

  // Runs the lobby scene (the mail panel fetches the mailbox as it enters).
  void enter() {
    m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
    step();
    ASSERT_NE(scene(), nullptr);
    NDisplay::CResizeManager::getInstance()->computeClientSize();
  }
  MailScene* scene() { return dynamic_cast<MailScene*>(director()->getRunningScene()); }
  void leave() {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
  }

  // The mail behaviour's answer to a fetch: the mails stored, the status, the event.
  void answerFetch(const std::vector<MailResponseMessage>& mails, int status = E_MESSAGE_SUCCESS) {
    for (const MailResponseMessage& mail : mails) {
      mailbox()->SaveMailRspList(static_cast<unsigned>(mail.unMsgType) > 999u ? E_MAIL_TYPE_SYS : E_MAIL_TYPE_FRI,
                                 mail);
    }
    mailbox()->SetMsgStatus(status);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REFRESH_MAIL_MSG_RSP, nullptr);
    frame();
  }
  // The mail behaviour's answer to a receive request: received mails leave the store first.
  void answerReceive(int cmd, int cgiRet, int result, const std::vector<int32_t>& ids,
                     const std::vector<MailItemInfo>& items) {
    LMEventParamUIProcessMailSystemResp rsp;
    rsp.m_nCmd = cmd;
    rsp.m_nCgiRet = cgiRet;
    rsp.m_nResult = result;
    rsp.m_vecRecvMsgIDs = ids;
    rsp.m_vecItemInfo = items;
    if (cgiRet == 0 && result == 0) {
      for (int32_t id : ids) mailbox()->removeMailMessageByID(id);
    }
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RECV_ITEM_RSP, &rsp);
    frame();
  }
  // The in-app command "mail_ui" and the opening animation.
  void open() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DIALOG, nullptr);
    step(30);
  }
  bool isOpen() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    if (!popups) return false;
    for (LMPopupPanelNormal* panel : popups->getOpenNormalPanels())
      if (panel == m_mail) return true;
    return false;
  }
  void frame() { frames(); }
  // Game time in half-second frames.
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) director()->mainLoop(0.5f);
    m_events->DispatchQueuedEvents();
  }

  LMMailDialog* dialog() { return m_mail ? m_mail->getMailDialog() : nullptr; }
  cocos2d::ui::Widget* panel() { return m_mail ? m_mail->getMailWidget() : nullptr; }
  cocos2d::ui::Widget* control(const char* name) { return FindIn(panel(), name); }
  // The widget and every holder above it are visible.
  static bool Seen(cocos2d::ui::Widget* widget) {
    for (cocos2d::ui::Widget* at = widget; at; at = at->getWidgetParent())
      if (!at->isVisible()) return false;
    return widget != nullptr;
  }
  bool seen(const char* name) { return Seen(control(name)); }
  static std::string TextOf(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : std::string("<no label>");
  }
  cocos2d::ui::ListView* list(const char* name) { return dynamic_cast<cocos2d::ui::ListView*>(control(name)); }
  cocos2d::ui::Widget* tab(int i) {
    cocos2d::ui::ListView* tabs = list(LMMailDialog::kTabList);
    return tabs ? tabs->getItem(static_cast<unsigned>(i)) : nullptr;
  }
  cocos2d::ui::Widget* row(int i) {
    cocos2d::ui::ListView* rows = list(LMMailDialog::kMailList);
    return rows ? rows->getItem(static_cast<unsigned>(i)) : nullptr;
  }
  int rowCount() {
    cocos2d::ui::ListView* rows = list(LMMailDialog::kMailList);
    return rows && rows->getItems() ? static_cast<int>(rows->getItems()->count()) : -1;
  }
  // The selected tab, by its selected background.
  int selectedTab() {
    for (int i = 0; i < 2; ++i)
      if (Seen(FindIn(tab(i), LMMailDialog::kTabSelected))) return i;
    return -1;
  }
  // The text of the current tips dialog, or "<none>".
  static std::string TipsText() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    auto* dialog = dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
    if (!dialog || !dialog->getRootWidget()) return "<none>";
    return TextOf(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"));
  }
  static bool RedDot(const char* key) {
    CRemindWareData* reminders = CRemindWareData::getInstance();
    return reminders->itemByIndex(reminders->indexByName(key))->bOperateShow;
  }

  void clickAt(cocos2d::ui::Widget* widget, float fx, float fy) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = pointIn(widget, fx, fy);
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, viewinput::NameOf(widget)));
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    // Half a second: the next click is not taken for the second of a double click.
    step(30);
    m_events->DispatchQueuedEvents();
  }
  void clickOn(cocos2d::ui::Widget* widget) { clickAt(widget, 0.5f, 0.5f); }

  static constexpr int kNow = 1700000000;

  std::unique_ptr<MainUiProbe> m_mainUi;
  std::unique_ptr<MailTap> m_tap;
  NotificationProbe* m_notes = nullptr;
  CRecipientMail* m_mail = nullptr;
  NDisplay::CRecipientMailDetail* m_detail = nullptr;
};

}  // namespace mailtest
