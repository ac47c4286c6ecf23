// The mission activity in the activity-centre dialog, on the shipped layouts, with the real
// manager, mission logic, request manager and event bus; clicks and hovers through the GL view.
// The dialog opens on a mission activity; the server's status answer fills the items (progress
// bar and texts, rewards, the action button by status); the go button hands its command to the
// panel; the claim button sends the claim, whose answer marks the mission taken, shows the
// reward, recounts parents and asks for fresh statuses; a group of steps shows its milestones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityScreenFixture.h"
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Mission/LMMissionActivity.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "ActivityCenter/Mission/LMSingleMissionMultiProgress.h"
#include "ActivityCenter/Mission/LMSingleMissionSingleProgress.h"
#include "ActivityCenter/ActivityTestHost.h"
#include "Data/Sub/DataMission.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "support/DrawnBoxes.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace missionuitest {

using actest::Blob;
using actest::Record;
using cocos2d::ui::Widget;

// The answer is matched to its request by this index together with the request id, so the claims
// sent and the answers made here have to use the same one.
constexpr int kMissionIndex = LMActivityCGIRequestMgr::kResponseIndexBase + ACTIVITY_CGI_MISSION;

// The panel's end of the bus: tips and actions, rewards shown, item tips, red flags.
class MissionEar : public actest::EventEar {
public:
  // Turns each event into text while it is being sent, as the payload belongs to the sender.
  // Forms: "11:kind:text", "6:idxcount" with one part per reward, "22:a:id:in" or ":out", and a
  // bare "2" when a reward was taken.
  MissionEar() {
    for (int id : {AC_EV_NOTIFICATION_OUT, AC_EV_SHOW_REWARD, AC_EV_ITEM_HOVER, AC_EV_MISSION_REWARD_TAKEN})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        std::string line = std::to_string(id);
        const auto* para = static_cast<const ActivityEventPara*>(p);
        if (id == AC_EV_NOTIFICATION_OUT) {
          line += ":" + std::to_string(para->m_nIntValue) + ":" + para->m_strValue;
        } else if (id == AC_EV_SHOW_REWARD) {
          // For this event the data sits behind m_pData; only the first nCount rewards are filled,
          // so the loop must not run over the whole array.
          const auto* list = reinterpret_cast<const ActivityRewardList*>(para->m_pData);
          for (int i = 0; i < list->nCount; ++i)
            line +=
                ":" + std::to_string(list->arrRewards[i].nItemID) + "x" + std::to_string(list->arrRewards[i].nCount);
        } else if (id == AC_EV_ITEM_HOVER) {
          line += ":" + std::to_string(para->m_nIntValue) + ":" + std::to_string(para->m_nIntValue2) + ":" +
                  (para->m_bValue ? "in" : "out");
        }
        heard.push_back(line);
        return true;
      });
  }
};

// A mission activity of the first tab.
ActivityCenterConfig MissionRecord(int32_t id, int32_t order, const std::string& missions) {
  // The last argument is the tab, the same 1 that Open passes to selectTab.
  ActivityCenterConfig r = Record(id, order, 1);
  r.set_missionlist(missions);
  r.set_readflag(1);
  return r;
}

// extra is pasted in before the closing brace, so it must be empty or begin with a comma.
// Single(12, 1, 5) gives {"missionID":12,"missiontype":1,"count":5,"description":"任务12"}.
std::string Single(int id, int type, int count, const std::string& extra = "") {
  return R"({"missionID":)" + std::to_string(id) + R"(,"missiontype":)" + std::to_string(type) + R"(,"count":)" +
         std::to_string(count) + R"(,"description":"任务)" + std::to_string(id) + "\"" + extra + "}";
}

// One progress value for each entry is enough here; the logic's own test covers none and several.
MissionStatusEntry Status(int16_t id, int16_t status, int64_t progress) {
  MissionStatusEntry e;
  e.nMissionID = id;
  e.nStatus = status;
  e.nCountValueNum = 1;
  e.alCountValue[0] = progress;
  return e;
}

class MissionActivityTest : public actest::ActivityScreenFixture {
protected:
  void SetUp() override {
    // The engine comes up before the screen that is built on it, and both before the manager and
    // the dialog.
    EngineFixture::SetUp();
    SetUpScreen();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    host = new actest::TestHost();
    // These values return one by one in the claim's query string, so changing one here means
    // changing the address expected in the claim test.
    host->account.uin = 42;
    host->account.accounttype = 4;
    host->account.gameid = 9;
    host->account.clienttype = 32;
    host->account.openid = "OID";
    host->account.openkey = "OKEY";
    host->account.paytoken = "PTOK";
    host->account.pf = "desktop";
    host->pictureRoot = LM_RESOURCE_DIR;
    // Made after the host is filled and the old bus is gone. The ear follows last, so the events
    // of the first refresh are not heard.
    manager = ActivityCenterManager::getInstance();
    manager->refresh(false, false);
    ear = std::make_unique<MissionEar>();
  }
  void TearDown() override {
    // A test may end before Open made a dialog, hence the null check. The dialog leaves while the
    // manager, the request manager and the bus it works with still exist, and the step lets the
    // removal settle.
    if (ui != nullptr) ui->removeFromParent();
    step();
    // Before the bus, on which its handlers are registered.
    ear.reset();
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    m_window.reset();  // before the view it draws
    EngineFixture::TearDown();
  }
  void Load(const std::vector<ActivityCenterConfig>& records) {
    ActivityConfigAnswer answer;
    const std::string blob = Blob(records);
    // The entry only points into blob, so blob has to live until sendEvent returns. Calling Load
    // again hands over a whole new configuration, which rebuilds the mission records.
    answer.entries.push_back({1, true, static_cast<int32_t>(blob.size()), blob.data()});
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &answer);
  }
  // The dialog as the panel opens it, on the activity.
  void Open(int activity) {
    // Order matters: the dialog is put into the tree, then filled from the configuration, and only
    // then can a tab and activity be selected. A failed assertion here leaves Open but not the
    // calling test.
    ui = LMActivityCenterMainUI::create();
    ASSERT_NE(ui, nullptr);
    group->addWidget(ui);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_FILL_MAIN_UI, nullptr);
    ui->selectTab(1, activity);
    step(5);
    // The module is looked up after the tab was selected and some frames have run; before that
    // there may be none to find.
    module = dynamic_cast<LMMissionActivity*>(ui->cachedModule(LMMissionActivity::kKind));
    ASSERT_NE(module, nullptr) << "the mission module of kind 3";
    // Drops what opening itself caused, so a test sees only its own clicks. host->missionRequests
    // is left alone because tests check that opening asks for statuses.
    ear->take();
    host->reports.clear();
  }
  // The server's status answer, as the panel hands it on.
  void Answer(const std::vector<MissionStatusEntry>& entries) {
    // nResultID keeps its default, which counts as success. The block is local, so it must be used
    // up during sendEvent; the step then lets the dialog lay out the new rows.
    MissionStatusBlock block;
    block.vecStatus = entries;
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_MISSION_STATUS_IN, &block);
    step();
  }
  // The claim answer as the panel hands it on.
  void ClaimAnswer(const std::string& body, int error = 0) {
    ActivityCgiResponse response;
    response.data = body.data();
    response.length = static_cast<int32_t>(body.size());
    response.nErrorCode = error;
    response.nResponseIndex = kMissionIndex;
    // Answers the oldest claim still waiting, so a click that sent a claim has to come first.
    response.uRequestId = actest::OldestWaitingId(kMissionIndex);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, &response);
    step();
  }
  LMMissionItemUIBase* ItemOf(int missionID) {
    // Items whose record is gone give null data and are passed over. A group is found only by the
    // step it shows at the moment: with steps 21 to 23 and 22 shown, ItemOf(21) gives null.
    for (LMMissionItemUIBase* item : module->shownItems())
      if (item->getMissionData() != nullptr && item->getMissionData()->nMissionID == missionID) return item;
    return nullptr;
  }
  Widget* Button(LMMissionItemUIBase* item) {
    // The two item kinds share no accessor for the button, so each is tried. A null item falls
    // through both casts and gives null, which Click then reports.
    if (auto* single = dynamic_cast<LMSingleMissionSingleProgress*>(item)) return single->actionButton();
    if (auto* multi = dynamic_cast<LMSingleMissionMultiProgress*>(item)) return multi->actionButton();
    return nullptr;
  }
  std::string StatusPicture(LMMissionItemUIBase* item) {
    auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(Button(item)->getChildByName("Img_btn_status"));
    const std::string& file = picture->getTextureFile();
    // Leaves the bare file name whatever folder the picture is in. Without a slash rfind gives
    // npos, and npos + 1 wraps to 0, which keeps the whole text.
    return file.substr(file.rfind('/') + 1);
  }
  std::string Text(Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // Scrolls the content list so that the widget is in view, then clicks it.
  void Click(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    // The list must have moved before the click point is worked out, or the click would land where
    // the widget was.
    Reveal(widget);
    // Apart in time: a second click at one place within 0.3 s is a double click.
    step(20);
    viewinput::ClickOn(widget);
    step();
  }
  void Reveal(Widget* widget) {
    cocos2d::ui::CustomListView* list = ui->contentList();
    const cocos2d::CCRect box = viewinput::WorldBox(list);
    const float y = viewinput::WorldBox(widget).getMidY();
    // Tests the widget's middle with 10 units to spare at both edges, since a click there must hit
    // the list's visible part. The only move is to the end, so it suits lists whose rows are in
    // view at the start or at the end.
    if (y < box.getMinY() + 10 || y > box.getMaxY() - 10) {
      list->jumpToBottom();
      step();
    }
  }

  actest::TestHost* host = nullptr;
  ActivityCenterManager* manager = nullptr;
  std::unique_ptr<MissionEar> ear;
  LMMissionActivity* module = nullptr;
  std::unique_ptr<cocos2d::CSdlWindow> m_window;  // a window test's real window
};

TEST_F(MissionActivityTest, TheStatusAnswerFillsTheItemsInStatusOrder) {
  // Both elements name product 7001; they are not added up but get a panel each.
  const std::string rewards = R"(,"rewardlist":[{"productID":7001,"value":25000},{"productID":7001,"value":2}])";
  // One mission for each state of the button, with display orders that differ from the order
  // expected after the answer.
  Load({MissionRecord(5, 1,
                      "[" + Single(11, 1, 5, R"(,"displayorder":1,"missionaction":"llcustom@openbag~1")" + rewards) +
                          "," + Single(12, 2, 20, R"(,"displayorder":2,"rewardtype":1)") + "," +
                          Single(13, 1, 4, R"(,"displayorder":3,"rewarddeclare":"once a day")") + "," +
                          Single(14, 1, 20, R"(,"displayorder":4,"rewardtype":2)") + "]")});
  Open(5);
  ASSERT_FALSE(host->missionRequests.empty()) << "opening the dialog asks for the statuses";
  // The request is there before any status came: opening the dialog causes it, not the answer
  // below.
  EXPECT_EQ(host->missionRequests.back(), (std::vector<int>{11, 12, 13, 14}));
  Answer({Status(11, 2, 2), Status(12, 3, 20), Status(13, 4, 1), Status(14, 2, 1)});
  // Waiting for the reward, then in progress, then taken; ties by display order.
  ASSERT_EQ(module->shownItems().size(), 4u);
  std::vector<int> order;
  for (LMMissionItemUIBase* item : module->shownItems()) order.push_back(item->getMissionData()->nMissionID);
  // 12 has status 3 and leads; 11 and 14 both have status 2, so display orders 1 and 4 decide; 13
  // is taken and goes last.
  EXPECT_EQ(order, (std::vector<int>{12, 11, 14, 13}));
  // Stacked from the module's top, in that order.
  float top = viewinput::WorldBox(module).getMaxY();
  for (LMMissionItemUIBase* item : module->shownItems()) {
    // An item's own (0, 0) is its lower edge, so low.y must lie one item height under the previous
    // edge and is the next item's top.
    const cocos2d::CCPoint low = item->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    EXPECT_NEAR(low.y, top - item->getItemHeight(), 0.5f);
    top = low.y;
  }
  // The module is exactly as tall as its rows, which is what the surrounding list scrolls by.
  EXPECT_NEAR(module->getSize().height, 4 * module->shownItems()[0]->getItemHeight(), 0.5f);

  // What a row should show for its status. Mission 13 was reported with 1 of 4 but is taken, so it
  // reads 4 of 4; 14 is in progress like 11, yet its rewardtype 2 gives another picture and a
  // button that cannot be touched.
  struct Case {
    int id;
    std::string finish, total, picture;
    bool touch, bar;
    float barWidth;
  };
  // The bar is 160 wide: 5 steps of 32; 20 steps of 8 give the first step 20.
  const Case cases[] = {
      {11, "2", "/5", "text_go.png", true, true, 64.f},
      {12, "20", "/20", "text_get.png", true, true, 160.f},
      {13, "4", "/4", "text_hasget.png", false, true, 160.f},  // taken: a full bar
      {14, "1", "/20", "text_extract.png", false, true, 20.f},
  };
  for (const Case& c : cases) {
    auto* item = dynamic_cast<LMSingleMissionSingleProgress*>(ItemOf(c.id));
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(Text(item, "Label_progress_finish"), c.finish) << c.id;
    EXPECT_EQ(Text(item, "Label_progress_total"), c.total) << c.id;
    EXPECT_EQ(Text(item, "Label_description"), "任务" + std::to_string(c.id));
    EXPECT_EQ(StatusPicture(item), c.picture) << c.id;
    EXPECT_EQ(Button(item)->isTouchEnabled(), c.touch) << c.id;
    // A button that takes no touch must look dull as well, so both are checked against the same
    // value.
    EXPECT_EQ(Button(item)->isBright(), c.touch) << c.id;
    Widget* finish = item->getOffspringByName("Img_progress_finish");
    EXPECT_EQ(finish->isVisible(), c.bar) << c.id;
    EXPECT_FLOAT_EQ(finish->getSize().width, c.barWidth) << c.id;
    // "finish/total" meets over the bar's middle.
    Widget* bar = item->getOffspringByName("Img_progress_bg");
    // The total starts at the middle and the finished count ends there, so the pair stays centred
    // however many digits each side has.
    EXPECT_FLOAT_EQ(item->getOffspringByName("Label_progress_total")->getPositionX(),
                    bar->getPositionX() + bar->getSize().width / 2);
  }
  // The rewarddeclare text appears on the button of the mission already taken.
  EXPECT_EQ(Text(Button(ItemOf(13)), "Label_action_notice"), "once a day");
  // Rewards: two panels of 7001 with short counts; the other two hidden.
  auto* first = dynamic_cast<LMSingleMissionSingleProgress*>(ItemOf(11));
  EXPECT_EQ(Text(first->rewardPanel(0), "Label_name"), "宝石");
  // From ten thousand on the count is shortened: 25000 / 10000 = 2.5, followed by 万. The 2 in the
  // next panel stays as it is.
  EXPECT_EQ(Text(first->rewardPanel(0), "Label_number"), "2.5万");
  EXPECT_EQ(Text(first->rewardPanel(1), "Label_number"), "2");
  EXPECT_TRUE(first->rewardPanel(1)->isVisible());
  EXPECT_FALSE(first->rewardPanel(2)->isVisible());
  EXPECT_FALSE(first->rewardPanel(3)->isVisible());
  // The activity's red flag: a reward waits.
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(5)->redflag(), 2);
}

TEST_F(MissionActivityTest, TheGoButtonHandsItsCommandToThePanel) {
  // Three reasons for a click to act or not: 11 has an action, 12 has none, and 13 has one but
  // begins in 2999.
  Load(
      {MissionRecord(5, 1,
                     "[" + Single(11, 1, 5, R"(,"missionaction":"llcustom@openbag~1")") + "," + Single(12, 1, 5) + "," +
                         Single(13, 1, 5, R"(,"missionaction":"llcustom@openbag~2","begintime":"2999-01-01")") + "]")});
  Open(5);
  // 13 is reported as waiting for its reward, so only the begin time stands between the click and
  // a claim.
  Answer({Status(11, 2, 1), Status(12, 2, 1), Status(13, 3, 5)});
  Click(Button(ItemOf(11)));
  // The 2 after the event number marks a command for the panel; a tips text carries 0 in that
  // place.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"11:2:llcustom@openbag~1"}));
  ASSERT_EQ(host->reports.size(), 1u);
  EXPECT_EQ(host->reports[0].type, 33);
  EXPECT_EQ(host->reports[0].subtype, 5000000);
  // The activity comes first, then the mission. A go click is reported with subtype 5000000, a
  // claim with 6000000.
  EXPECT_EQ(host->reports[0].values, (std::vector<uint32_t>{5, 11}));
  // Without an action the button does not react; a claim that has not begun shows "not started".
  Click(Button(ItemOf(12)));
  EXPECT_EQ(StatusPicture(ItemOf(13)), "text_notstart.png");
  Click(Button(ItemOf(13)));
  EXPECT_TRUE(ear->take().empty());
  // Silence on the bus is not enough: the click on 13 must not have sent a claim to the server
  // either.
  for (const auto& request : host->cgiRequests) EXPECT_EQ(request.first.find("Common_Mission"), std::string::npos);
}

TEST_F(MissionActivityTest, AClaimMarksTheMissionTakenAndShowsTheReward) {
  // 30 is the parent and has count 0 of its own; the other three name it in parentID.
  Load({MissionRecord(5, 1,
                      "[" + Single(30, 1, 0) + "," + Single(31, 1, 1, R"(,"parentID":30)") + "," +
                          Single(32, 1, 1, R"(,"parentID":30)") + "," + Single(33, 1, 1, R"(,"parentID":30)") + "]")});
  Open(5);
  Answer({Status(30, 2, 0), Status(31, 3, 1), Status(32, 4, 1), Status(33, 2, 0)});
  ASSERT_FALSE(host->missionRequests.empty());
  // Opening has asked already, so the later check needs this number to see a further request.
  const size_t asked = host->missionRequests.size();
  // A login text holding the query's separators stays one field.
  manager->m_accountInfo.pf = "desk top&missionid=30";
  Click(Button(ItemOf(31)));
  ASSERT_FALSE(host->cgiRequests.empty());
  EXPECT_EQ(host->cgiRequests.back().first,
            "/cgi-bin/CommonMobileCGI/Common_Mission?accounttype=4&cmd=submit&uin=42&gameid=9&clienttype=32"
            "&openid=OID&openkey=OKEY&pfkey=pfKey&pf=desk%20top%26missionid%3D30&paytoken=PTOK&missionid=31");
  // The request carries the index by which ClaimAnswer later finds it.
  EXPECT_EQ(host->cgiRequests.back().second, kMissionIndex);
  ASSERT_EQ(host->reports.size(), 1u);
  EXPECT_EQ(host->reports[0].subtype, 6000000);
  EXPECT_EQ(host->reports[0].values, (std::vector<uint32_t>{5, 31}));
  // A second click while the claim waits sends and shows nothing.
  const size_t sent = host->cgiRequests.size();
  Click(Button(ItemOf(31)));
  EXPECT_EQ(host->cgiRequests.size(), sent);
  EXPECT_EQ(host->reports.size(), 1u);
  EXPECT_TRUE(ear->take().empty());

  // RewardNum is 2 while the list has four elements: only the first two are looked at, so items 9
  // and 10 are not shown. The second has no ItemID and drops out, which leaves 7001 alone.
  ClaimAnswer(R"({"result":0,"resultstr":"ok","CgiRet":0,"RPCRet":0,"ServiceRet":0,"RewardNum":2,"MissionID":31,)"
              R"("RewardInfo":[{"ItemID":7001,"ItemCount":3},{"ItemCount":1},{"ItemID":9,"ItemCount":4},)"
              R"({"ItemID":10,"ItemCount":5}]})");
  // The reward is shown first, then the mission is announced as taken.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"6:7001x3", "2"})) << "a reward element without an id is skipped";
  // No status answer has come since the claim, so the change was made on the record from the claim
  // answer alone.
  EXPECT_EQ(StatusPicture(ItemOf(31)), "text_hasget.png") << "taken before the fresh status answer";
  EXPECT_GT(host->missionRequests.size(), asked) << "fresh statuses asked for";
  // The parent counts its children: two of three taken or waiting.
  EXPECT_EQ(Text(ItemOf(30), "Label_progress_finish"), "2");
  EXPECT_EQ(Text(ItemOf(30), "Label_progress_total"), "/3");
  // 31 was the only mission waiting, so taking its reward puts the flag back to 1 at once.
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(5)->redflag(), 1);
}

TEST_F(MissionActivityTest, AFailedClaimShowsATipAndChangesNothing) {
  Load({MissionRecord(5, 1, "[" + Single(31, 1, 1) + "," + Single(32, 1, 1) + "]")});
  Open(5);
  Answer({Status(31, 3, 1), Status(32, 3, 1)});
  const std::string retry = "11:0:领奖失败，请稍后重试！";
  // The five fields every usable answer needs. The cases that include it get past this check and
  // fail on what they add.
  const std::string ok = R"("result":0,"resultstr":"ok","CgiRet":0,"RPCRet":0,"ServiceRet":0)";
  struct Case {
    const char* what;
    std::string body;
    int error;
    std::string tip;
  };
  // Each body breaks one condition of a good answer. The last one is well formed but names 32,
  // while 31 was claimed; it has a tip of its own, and 32 is waiting too, so the mix-up would
  // otherwise go unnoticed.
  const Case cases[] = {
      {"transfer failed", "{}", 7, retry},
      {"no JSON", "{\"result\":0", 0, retry},
      {"no ServiceRet", R"({"result":0,"resultstr":"ok","CgiRet":0,"RPCRet":0})", 0, retry},
      {"a failed code", R"({"result":0,"resultstr":"ok","CgiRet":0,"RPCRet":-1,"ServiceRet":0})", 0, retry},
      {"a code that is no number", R"({"result":"0","resultstr":"ok","CgiRet":0,"RPCRet":0,"ServiceRet":0})", 0, retry},
      {"no RewardNum", "{" + ok + R"(,"MissionID":31,"RewardInfo":[]})", 0, retry},
      {"RewardInfo no array", "{" + ok + R"(,"RewardNum":1,"MissionID":31,"RewardInfo":{}})", 0, retry},
      {"another mission", "{" + ok + R"(,"RewardNum":1,"MissionID":32,"RewardInfo":[]})", 0,
       "11:0:领奖失败，请检查网络"},
  };
  for (const Case& c : cases) {
    // The same button is used in each round. A failed claim has to free the mission again,
    // otherwise this click would be held back like the second click on a waiting claim.
    Click(Button(ItemOf(31)));
    // missionid is the last field of the address, so its final two characters name the mission
    // claimed.
    ASSERT_EQ(host->cgiRequests.back().first.substr(host->cgiRequests.back().first.size() - 2), "31") << c.what;
    ClaimAnswer(c.body, c.error);
    EXPECT_EQ(ear->take(), std::vector<std::string>{c.tip}) << c.what;
    // Still waiting for its reward, so the player can try again.
    EXPECT_EQ(ItemOf(31)->getMissionData()->nStatus, 3) << c.what;
  }
}

TEST_F(MissionActivityTest, AGroupShowsItsStepsAlongTheBar) {
  // The steps stand in the text as 23, 21, 22; displayorder, not the text, decides their place
  // along the bar. Only 22 has an action and a reward, which tells it apart when shown.
  Load({MissionRecord(
      5, 1,
      R"([{"missionID":23,"missiontype":3,"groupID":4,"count":30,"displayorder":3,"description":"第3步"},)"
      R"({"missionID":21,"missiontype":3,"groupID":4,"count":10,"displayorder":1,"description":"第1步"},)"
      R"({"missionID":22,"missiontype":3,"groupID":4,"count":20,"displayorder":2,"description":"第2步",)"
      R"("missionaction":"llcustom@openbag~3","rewardlist":[{"productID":7001,"value":1}]}])")});
  Open(5);
  Answer({Status(21, 4, 15), Status(22, 2, 15), Status(23, 2, 15)});
  // Three records, but one row: steps with the same group key share an item.
  ASSERT_EQ(module->shownItems().size(), 1u);
  auto* group = dynamic_cast<LMSingleMissionMultiProgress*>(module->shownItems()[0]);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->milestones().size(), 3u);
  // 21 is taken, so the item moves on to 22. Its record is also what getMissionData gives, so the
  // button acts on the step shown.
  EXPECT_EQ(group->shownIndex(), 1) << "the first step in progress";
  EXPECT_EQ(group->getMissionData()->nMissionID, 22);
  Widget* bar = group->getOffspringByName("Img_progress_bg");
  const float W = bar->getSize().width;
  std::vector<std::string> labels;
  for (size_t i = 0; i < 3; ++i) {
    Widget* stone = group->milestones()[i];
    EXPECT_TRUE(stone->isVisible());
    // Milestones are spread evenly, not by their counts: W/3, 2W/3 and W for three steps, the last
    // at the bar's end.
    EXPECT_FLOAT_EQ(stone->getPositionX(), (i + 1) * W / 3);
    labels.push_back(Text(stone, "Label_unselect"));
    EXPECT_EQ(stone->getChildByName("Img_status_select")->isVisible(), i == 0) << "only the taken step is done";
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"10", "20", "30"}));
  // The first step is capped at 10; 15 lies half-way between the first and second milestones.
  Widget* finish = group->getOffspringByName("Img_progress_finish");
  EXPECT_TRUE(finish->isVisible());
  // 10 lies at W/3 and 20 at 2W/3, so 15 is W/3 + 0.5 * W/3 = W/2. Filling by 15 of 30 would give
  // the same width here, but only because the counts are evenly spaced.
  EXPECT_FLOAT_EQ(finish->getSize().width, W / 2);
  // The marker stands at the step shown, 22, not at the progress reached.
  EXPECT_FLOAT_EQ(group->getOffspringByName("Img_current_progress")->getPositionX(), 2 * W / 3);
  EXPECT_EQ(Text(group, "Label_description"), "第2步");
  EXPECT_EQ(Text(group, "Label_progress_finish"), "15");
  EXPECT_EQ(Text(group, "Label_progress_total"), "/20");
  EXPECT_EQ(StatusPicture(group), "text_go.png");
  EXPECT_TRUE(group->rewardPanel(0)->isVisible());

  // Touching the third milestone shows the third step.
  Click(group->milestones()[2]);
  EXPECT_EQ(group->shownIndex(), 2);
  EXPECT_EQ(Text(group, "Label_description"), "第3步");
  EXPECT_EQ(Text(group, "Label_progress_total"), "/30");
  // Step 23 has no rewards, so the panel used for 22 must be hidden and not keep the old one.
  EXPECT_FALSE(group->rewardPanel(0)->isVisible());
  EXPECT_FLOAT_EQ(group->getOffspringByName("Img_current_progress")->getPositionX(), W);
  // The next status answer goes back to the step in progress.
  Answer({Status(21, 4, 15), Status(22, 2, 16), Status(23, 2, 16)});
  EXPECT_EQ(group->shownIndex(), 1);
  EXPECT_EQ(Text(group, "Label_progress_finish"), "16");
  // No progress at all: no finish bar.
  Answer({Status(21, 2, 0), Status(22, 2, 0), Status(23, 2, 0)});
  // finish was fetched before the answers: the row is refilled, not replaced, so the same widget
  // is now hidden.
  EXPECT_FALSE(finish->isVisible());
  // Nothing is taken any more, so the first step is the one in progress.
  EXPECT_EQ(group->shownIndex(), 0);
}

TEST_F(MissionActivityTest, TheRewardPanelsShowTheItemTipsOnHover) {
  Load({MissionRecord(5, 1, "[" + Single(11, 1, 5, R"(,"rewardlist":[{"productID":7001,"value":1}])") + "]")});
  Open(5);
  Answer({Status(11, 2, 1)});
  auto* item = dynamic_cast<LMSingleMissionSingleProgress*>(ItemOf(11));
  ASSERT_NE(item, nullptr);
  const cocos2d::CCPoint at = viewinput::PointOf(item->rewardPanel(0));
  // An assertion failing inside the helper would leave only the helper; this wrapper ends the test
  // too. The step after each move lets the hover be noticed.
  ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, "the first reward"));
  step();
  // 300 lower is outside the panel, which must report the pointer leaving or the tips would stay
  // open.
  ASSERT_NO_FATAL_FAILURE(viewinput::Move(cocos2d::CCPoint(at.x, at.y - 300), "below the first reward"));
  step();
  // Exactly one event on entering and one on leaving, both with the product's id.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"22:4:7001:in", "22:4:7001:out"}));
}

TEST_F(MissionActivityTest, TheModuleReusesItsItemsAndListsOnlyItsActivity) {
  std::string six = "[";
  // Six singles, two more than the four rows kept ready, so two extra rows have to be made.
  for (int i = 0; i < 6; ++i) six += (i ? "," : "") + Single(100 + i, 1, 5, R"(,"displayorder":)" + std::to_string(i));
  six += "]";
  const std::string other = "[" + Single(200, 1, 5) + R"(,{"missionID":201,"missiontype":3,"groupID":4,"count":3},)" +
                            R"({"missionID":202,"missiontype":3,"groupID":300,"count":3}])";
  // Activities 6 and 7 both have a group 4, and 8 has an empty list, to check that rows are chosen
  // by activity and that nothing is left over from the one before.
  Load({MissionRecord(5, 1, six), MissionRecord(6, 2, other),
        MissionRecord(7, 3, R"([{"missionID":301,"missiontype":3,"groupID":4,"count":3}])"),
        MissionRecord(8, 4, "[]")});
  Open(5);
  ASSERT_EQ(module->shownItems().size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(module->shownItems()[static_cast<size_t>(i)], module->preSingle(i));
  // Counted with both extra rows in place, for the comparison after the switch.
  const unsigned children = module->getChildrenCount();
  Widget* extra = module->shownItems()[5];
  // Keeps the row alive after the module lets go of it, so that its parent can still be asked for.
  // The release below pairs with it and must come after that check.
  extra->retain();
  EXPECT_NE(extra->getParent(), nullptr);

  ui->selectTab(1, 6);
  step();
  EXPECT_EQ(extra->getParent(), nullptr) << "extra items go on the next rebuild";
  extra->release();
  // The two extra rows are gone; the rows kept ready remain children and are only hidden.
  EXPECT_EQ(module->getChildrenCount(), children - 2);
  // Activity 6: its single mission and its group 4; group 300 cannot be found again.
  ASSERT_EQ(module->shownItems().size(), 2u);
  EXPECT_EQ(module->shownItems()[0], module->preSingle(0));
  EXPECT_EQ(module->shownItems()[1], module->preMulti(0));
  auto* group = dynamic_cast<LMSingleMissionMultiProgress*>(module->preMulti(0));
  // Looking up by group number alone could have found 301 as well.
  EXPECT_EQ(group->getMissionData()->nMissionID, 201) << "not activity 7's step of group 4";
  // Rows filled for activity 5 must be hidden, or its old missions would show below those of
  // activity 6.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(module->preSingle(i)->isVisible());
  EXPECT_FALSE(module->preMulti(1)->isVisible());

  ui->selectTab(1, 8);
  step();
  EXPECT_TRUE(module->shownItems().empty());
  // With no rows the height has to fall to 0, or the list would keep scrolling over empty space.
  EXPECT_FLOAT_EQ(module->getSize().height, 0.f);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(module->preSingle(i)->isVisible());
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(module->preMulti(i)->isVisible());
}

TEST_F(MissionActivityTest, ParentsComeFirstThenStatusThenDisplayOrder) {
  // 4 names no parent and has the largest display order, so only the parent rule can bring it to
  // the front.
  Load({MissionRecord(5, 1,
                      "[" + Single(1, 1, 5, R"(,"parentID":9,"displayorder":1)") + "," +
                          Single(2, 1, 5, R"(,"parentID":9,"displayorder":2)") + "," +
                          Single(3, 1, 5, R"(,"parentID":9,"displayorder":3)") + "," +
                          Single(4, 1, 5, R"(,"displayorder":9)") + "]")});
  Open(5);
  Answer({Status(1, 4, 5), Status(2, 2, 1), Status(3, 3, 5), Status(4, 0, 0)});
  std::vector<int> order;
  for (LMMissionItemUIBase* item : module->shownItems()) order.push_back(item->getMissionData()->nMissionID);
  // 4 leads in spite of its status 0. The children follow by status, 3 waiting, 2 in progress, 1
  // taken, which here is the reverse of their display order.
  EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(MissionActivityTest, ItemsOfRebuiltRecordsNoLongerAct) {
  const std::string list = "[" + Single(11, 1, 5, R"(,"missionaction":"llcustom@openbag~1")") + "]";
  Load({MissionRecord(5, 1, list)});
  Open(5);
  Answer({Status(11, 2, 1)});
  // Kept over the reload below: the dialog is not rebuilt by it, so this is the button the player
  // would still see.
  Widget* button = Button(ItemOf(11));
  ASSERT_NE(button, nullptr);
  // A fresh configuration rebuilds the records while the dialog shows the old items.
  Load({MissionRecord(5, 1, list), MissionRecord(6, 2, "[]")});
  // The items point at records that the reload has replaced. The pointer is cleared, so a touch
  // finds no mission instead of reading freed memory.
  EXPECT_EQ(module->shownItems()[0]->getMissionData(), nullptr);
  Click(button);
  EXPECT_TRUE(ear->take().empty()) << "the old record is gone; the touch does nothing";
  // Away and back again makes the module rebuild its rows on the new records; activity 6 was
  // loaded only to have somewhere to go.
  ui->selectTab(1, 6);
  ui->selectTab(1, 5);
  Answer({Status(11, 2, 1)});
  Click(Button(ItemOf(11)));
  // The same click works once the row has a record again.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"11:2:llcustom@openbag~1"}));
}

// The mission activity drawn in a real window on the display the run has (skipped without one);
// LM_WINDOW_SHOTS=<folder> keeps the frame as mission_activity.png for a person to look at.
class MissionActivityWindowTest : public windowtest::OnDisplay<MissionActivityTest> {};

TEST_F(MissionActivityWindowTest, TheMissionsAreDrawnInTheDialog) {
  // Both kinds of row in one picture: two singles, one with a reward, and a group of two steps.
  Load({MissionRecord(
      5, 1,
      "[" + Single(11, 1, 5, R"(,"missionaction":"llcustom@openbag~1","rewardlist":[{"productID":7001,"value":2}])") +
          "," + Single(12, 1, 20, R"(,"rewardtype":1)") +
          R"(,{"missionID":21,"missiontype":3,"groupID":4,"count":10,"displayorder":1,"description":"第1步","rewardtype":2},)"
          R"({"missionID":22,"missiontype":3,"groupID":4,"count":20,"displayorder":2,"description":"第2步"}])")});
  Open(5);
  // Where the panel holds the dialog: over the whole window, its middle at the window's middle.
  CentreDialog();
  Answer({Status(11, 2, 2), Status(12, 3, 20), Status(21, 3, 12), Status(22, 2, 12)});
  step(20);
  int width = 0, height = 0;
  // The frame comes as one block of bytes, four to a pixel, and width and height are set by the
  // call.
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  ASSERT_GT(width, 0);
  // Without the variable, or with an empty one, the frame is only checked and no file is written.
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/mission_activity.png"));
  }
  // The first item's action button is drawn in its own colours, not the dialog's background.
  Widget* button = Button(module->shownItems()[0]);
  const cocos2d::CCPoint middle =
      button->convertToWorldSpace(cocos2d::CCPoint(button->getSize().width / 2, button->getSize().height / 2));
  int x = 0, y = 0;
  const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  // From the dialog's units to window pixels: scale the point, then add the viewport's corner,
  // which is not 0 when the picture has borders.
  x = static_cast<int>(view->getViewPortRect().origin.x + middle.x * view->getScaleX());
  // The view counts upwards from the bottom, the frame's rows downwards from the top, hence the
  // flip; the -1 is there because the last row is height - 1.
  y = height - 1 - static_cast<int>(view->getViewPortRect().origin.y + middle.y * view->getScaleY());
  // Has to hold before the index is used, or the read would fall outside the pixels.
  ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height);
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // Sums red, green and blue; a sum up to 30 would be nearly black, as if nothing had been drawn
  // there.
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the button is drawn";
  // Every text a row shows (its description, progress, rewards' names and counts, the button's
  // notice) is drawn inside that row's ground.
  for (LMMissionItemUIBase* item : module->shownItems()) {
    Widget* ground = item->getOffspringByName("ImageView_bg");
    ASSERT_NE(ground, nullptr);
    const cocos2d::CCRect row = drawnboxes::OwnBox(ground);
    // A stack instead of recursion visits the item and everything below it; the order does not
    // matter, as each label is judged alone.
    std::vector<cocos2d::CCNode*> todo = {item};
    while (!todo.empty()) {
      cocos2d::CCNode* node = todo.back();
      todo.pop_back();
      // Skipping before the children are added leaves out the whole branch, so texts inside a
      // hidden reward panel are not measured.
      if (!node->isVisible()) continue;
      // A node without children may have no array at all.
      if (cocos2d::CCArray* children = node->getChildren())
        for (unsigned i = 0; i < children->count(); ++i)
          todo.push_back(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
      auto* label = dynamic_cast<cocos2d::ui::Label*>(node);
      if (!label || label->getStringValue().empty() || !label->getVirtualRenderer()) continue;
      // Measures what is really drawn for the text, not the label widget around it, whose size may
      // be set apart from the text.
      const cocos2d::CCRect text = drawnboxes::OwnBox(label->getVirtualRenderer());
      // On failure the message names the mission, the label, its text and both boxes, enough to
      // find the layout entry without opening the picture.
      EXPECT_TRUE(drawnboxes::Inside(text, row))
          << item->getMissionData()->nMissionID << " " << label->getName() << " '" << label->getStringValue() << "' "
          << drawnboxes::Describe(text) << " leaves its row " << drawnboxes::Describe(row);
    }
  }
}

}  // namespace missionuitest
