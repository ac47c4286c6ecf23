// The activity centre's dialog on its shipped layout, with the real manager, record store and
// event bus, clicks through the GL view: the opening tab follows the red dots, tabs and tab items
// switch the shown activity, the top part is a picture or a text banner with the period and the
// remaining time, the rule and close buttons speak on the bus, and an activity of a kind without
// module shows the no-activity picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ActivityCenter/ActivityScreenFixture.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityTestHost.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace {

using actest::Blob;
using actest::Record;
using cocos2d::ui::Widget;

// A module as the activity kinds build them: a button that runs the activity's action.
class TestModule : public LMActivityModuleBase {
public:
  // Shared by all modules, because the dialog creates them itself and may hold several. One list
  // shows the order of calls across them, as in "reset", "reset", "show 3".
  static inline std::vector<std::string> calls;
  // Factory in the form registerModule takes. A failed init releases the object at once; a
  // successful one hands it to the autorelease pool, so the caller must retain it, for instance by
  // adding it to a parent.
  static LMActivityModuleBase* make(float width) {
    auto* module = new TestModule();
    if (!module->init(width)) {
      module->release();
      return nullptr;
    }
    module->autorelease();
    return module;
  }
  // The button is wired to the base class's onTouchAction, so a click on it runs the real action
  // code and not a test substitute.
  bool init(float width) override {
    if (!LMActivityModuleBase::init(width)) return false;
    setSize(cocos2d::CCSize(width, 120));
    m_pAction = cocos2d::ui::Button::create();
    m_pAction->setName("Button_Action");
    // The button has no picture. Left to adapt to its content it would ignore the size set next
    // and offer no area to click.
    m_pAction->ignoreContentAdaptWithSize(false);
    m_pAction->setSize(cocos2d::CCSize(100, 40));
    m_pAction->setPosition(cocos2d::CCPoint(60, 30));
    m_pAction->setTouchEnabled(true);
    m_pAction->addTouchEventListener(this, toucheventselector(LMActivityModuleBase::onTouchAction));
    addChild(m_pAction);
    return true;
  }
  // The id is stored in the inherited field as well as noted, so the module knows whose action its
  // button stands for.
  void refreshUIWithData(int nActivityID) override {
    m_nActivityID = nActivityID;
    calls.push_back("show " + std::to_string(nActivityID));
  }
  void resetActivityState() override { calls.push_back("reset"); }
  cocos2d::ui::Button* m_pAction = nullptr;
};

// The panel's end of the bus.
class UiEar : public actest::EventEar {
public:
  // Turns every heard event into a line that starts with its number: 4 read state changed, 7
  // activity read, 8 configuration request, 11 notification, 12 close panel, 20 click sound. A
  // notification adds its integer and text, as in "11:3:Play three rounds."; an activity read adds
  // the id, as in "7:4".
  UiEar() {
    for (int id : {AC_EV_READ_STATE_CHANGED, AC_EV_ACTIVITY_READ, AC_EV_REQUEST_CONFIG, AC_EV_NOTIFICATION_OUT,
                   AC_EV_CLOSE_PANEL, AC_EV_DOWNLOAD_TEXTURE, AC_EV_PLAY_CLICK_SOUND})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        // The parameter's type depends on the event, so it is cast only inside the branch for its
        // id. The other events are noted by number alone, without looking at the parameter.
        std::string line = std::to_string(id);
        if (id == AC_EV_NOTIFICATION_OUT) {
          const auto* para = static_cast<const ActivityEventPara*>(p);
          line += ":" + std::to_string(para->m_nIntValue) + ":" + para->m_strValue;
        } else if (id == AC_EV_ACTIVITY_READ) {
          line += ":" + std::to_string(static_cast<const ActivityEventPara*>(p)->m_nIntValue);
        } else if (id == AC_EV_DOWNLOAD_TEXTURE) {
          line += ":" + std::string(static_cast<const char*>(p));
        }
        heard.push_back(line);
        return true;
      });
  }
};

class ActivityMainUITest : public actest::ActivityScreenFixture {
protected:
  // State left in the singletons is cleared first, then the test modules are registered for kinds
  // 1 and 2 and the host is set up before the manager is fetched. The ear comes last, so what the
  // manager's refresh sends is not noted.
  void SetUp() override {
    EngineFixture::SetUp();
    SetUpScreen();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    LMActivityModuleBase::registerModule(1, &TestModule::make);
    LMActivityModuleBase::registerModule(2, &TestModule::make);
    TestModule::calls.clear();
    host = new actest::TestHost();
    host->account.uin = 42;
    // Pictures are looked up in the shipped resources, which lets a test name a banner such as
    // banner_default.png and have it found.
    host->pictureRoot = LM_RESOURCE_DIR;
    manager = ActivityCenterManager::getInstance();
    manager->refresh(false, false);
    ear = std::make_unique<UiEar>();
  }
  // The dialog and the ear use the bus, so they go before it does. The module factories are set
  // back to null, or later tests in the same process would still build TestModule.
  void TearDown() override {
    if (ui != nullptr) ui->removeFromParent();
    ear.reset();
    delete manager;
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    LMActivityModuleBase::registerModule(1, nullptr);
    LMActivityModuleBase::registerModule(2, nullptr);
    delete ActivityCenterEventManager::GetInstancePtr();
    EngineFixture::TearDown();
  }
  // The configuration as the server sends it, then the dialog opened as the panel opens it.
  void Load(const std::vector<ActivityCenterConfig>& records) {
    // The entry holds only a pointer to the blob and its size, so the blob has to live until
    // sendEvent returns.
    ActivityConfigAnswer answer;
    const std::string blob = Blob(records);
    answer.entries.push_back({1, true, static_cast<int32_t>(blob.size()), blob.data()});
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &answer);
  }
  // With -1 for both arguments the dialog chooses the tab and activity itself. At the end the
  // noted events and reports are thrown away, so a test sees only what its own clicks cause; a
  // test about the opening itself must not use this helper.
  void Open(int tab = -1, int activity = -1) {
    ui = LMActivityCenterMainUI::create();
    ASSERT_NE(ui, nullptr);
    group->addWidget(ui);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_FILL_MAIN_UI, nullptr);
    ui->selectTab(tab, activity);
    step(10);
    ear->take();
    host->reports.clear();
  }
  Widget* find(const char* name) { return ui->root()->getOffspringByName(name); }
  // Tabs count from 1, items within a tab from 0.
  Widget* item(int tab, int index) { return ui->tabList(tab)->getItem(static_cast<unsigned>(index)); }
  std::string text(Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // Works on a copy and returns it marked as read, so the record adds no red dot for being unread.
  ActivityCenterConfig Read(ActivityCenterConfig r) {
    r.set_readflag(1);
    return r;
  }

  actest::TestHost* host = nullptr;
  ActivityCenterManager* manager = nullptr;
  std::unique_ptr<UiEar> ear;
};

TEST_F(ActivityMainUITest, RedDotsOnlyInTheSecondTabOpenItsFirstRedItem) {
  // The last argument of Record is the tab. The second tab thus holds 3, 4 and 5, and once 3 is
  // read its first red item is 4, at index 1.
  Load({Record(1, 1, 1), Record(2, 2, 1), Record(3, 3, 2), Record(4, 4, 2), Record(5, 5, 2)});
  // Read before the dialog opens: all but 4 and 5.
  for (int id : {1, 2, 3}) ActivityCenterConfigStore::getInstance()->findConfig(id)->set_readflag(1);
  // The steps of Open are written out without selectTab and without emptying the lists, because
  // the choice of tab and the events and reports of the opening are what is checked here.
  ui = LMActivityCenterMainUI::create();
  ASSERT_NE(ui, nullptr);
  group->addWidget(ui);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_FILL_MAIN_UI, nullptr);
  EXPECT_EQ(ui->currentTab(), 2);
  EXPECT_EQ(ui->selectedIndex(2), 1);
  EXPECT_EQ(ui->currentActivityID(), 4);
  EXPECT_TRUE(find("Img_notice")->isVisible());
  EXPECT_FALSE(find("Img_activity")->isVisible());
  EXPECT_TRUE(ui->tabList(2)->isVisible());
  EXPECT_FALSE(ui->tabList(1)->isVisible());
  // Copy1 is the dot of the second tab. It stays lit although 4 has just been read, because 5 is
  // still unread.
  EXPECT_TRUE(find("Img_reddot_Copy1")->isVisible());
  EXPECT_FALSE(find("Img_reddot_Copy0")->isVisible());
  // No "reset" comes first, as there is no cached module yet when the first activity is shown.
  EXPECT_EQ(TestModule::calls, (std::vector<std::string>{"show 4"}));
  EXPECT_EQ(ActivityCenterConfigStore::getInstance()->findConfig(4)->readflag(), 1) << "shown is read";
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"7:4", "4"}));
  // At least two reports are asked for, so further ones do not break the test; the first names the
  // shown activity, 4.
  ASSERT_GE(host->reports.size(), 2u);
  EXPECT_EQ(host->reports[0].subtype, 1000000);
  EXPECT_EQ(host->reports[0].values, (std::vector<uint32_t>{4}));
  EXPECT_EQ(host->reports[1].subtype, 7000001);
  // The item of 4 has lost its red dot; 5 keeps it.
  EXPECT_FALSE(item(2, 1)->getOffspringByName("Img_reddot")->isVisible());
  EXPECT_TRUE(item(2, 2)->getOffspringByName("Img_reddot")->isVisible());
  EXPECT_EQ(text(item(2, 0), "Label_title"), "活动3");
}

TEST_F(ActivityMainUITest, TabsAndTabItemsAreClicked) {
  Load({Read(Record(1, 1, 1)), Read(Record(2, 2, 1)), Read(Record(3, 3, 2))});
  Open();
  EXPECT_EQ(ui->currentTab(), 1) << "no red dot: the first tab";
  EXPECT_EQ(ui->currentActivityID(), 1);
  click(find("Img_tabF2"));
  EXPECT_EQ(ui->currentTab(), 2);
  EXPECT_EQ(ui->currentActivityID(), 3);
  // Only the first line is compared; the events of showing activity 3 follow it.
  EXPECT_EQ(ear->take().front(), "20") << "the click sound first";
  click(find("Img_tabF1"));
  EXPECT_EQ(ui->currentActivityID(), 1);
  // Drops the lines of the click back to the first tab, so the next check sees the item's click
  // alone.
  ear->take();
  click(item(1, 1)->getOffspringByName("Img_subtab_item"));
  EXPECT_EQ(ui->currentActivityID(), 2);
  EXPECT_EQ(ui->selectedIndex(1), 1);
  // Record 2 was loaded as read, yet showing it still announces the reading and the changed read
  // state.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"20", "7:2", "4"}));
  auto* selectedTitle = dynamic_cast<cocos2d::ui::Label*>(item(1, 1)->getOffspringByName("Label_title"));
  auto* otherTitle = dynamic_cast<cocos2d::ui::Label*>(item(1, 0)->getOffspringByName("Label_title"));
  // The selected title has the host's selected colour, the other one its normal colour.
  EXPECT_EQ(selectedTitle->getColor(), (cocos2d::ccColor3B{170, 57, 2}));
  EXPECT_EQ(otherTitle->getColor(), (cocos2d::ccColor3B{21, 78, 167}));
  // The selected item again: nothing, not even the sound.
  click(item(1, 1)->getOffspringByName("Img_subtab_item"));
  EXPECT_EQ(ear->take(), std::vector<std::string>{});
  // Close: the read flags are saved, then the panel closes.
  click(find("Button_Close"));
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"4", "12"}));
}

TEST_F(ActivityMainUITest, APictureBannerShowsThePeriodTheRemainingTimeAndTheRule) {
  const int64_t now = clock.WallMs();
  const DateTime begin = DateTime::fromMilliseconds(now - 3600 * 1000);
  // The end lies 26 hours, 3 minutes and 30 seconds ahead, which the label shows as 1 day, 2 hours
  // and 3 minutes. The 30 seconds are a margin: without them a small loss in the conversion to
  // whole seconds would already show 2 minutes.
  const DateTime end = DateTime::fromMilliseconds(now + ((24 + 2) * 60 + 3) * 60 * 1000 + 30 * 1000);
  // This local name hides the fixture's text(), so the label checks below are written
  // this->text().
  auto text = [](const DateTime& t) {
    char s[32];
    snprintf(s, sizeof(s), "%04d-%02d-%02d %02d:%02d:%02d", t.m_nYear, t.m_nMonth, t.m_nDay, t.m_nHour, t.m_nMinute,
             t.m_nSecond);
    return std::string(s);
  };
  ActivityCenterConfig r = Record(1, 1, 1);
  r.set_banner("banner_default.png");  // shipped beside the layout
  r.set_beginvalidtime(text(begin));
  r.set_endvalidtime(text(end));
  r.set_rule("Play three rounds.");
  Load({r});
  Open();
  EXPECT_EQ(ui->bannerMode(), 1);
  ASSERT_NE(ui->topPart(), nullptr);
  EXPECT_EQ(ui->contentList()->getItem(0), ui->topPart());
  // The label shows month and day without leading zeros, unlike the record's own text, and the
  // expected dates are computed because they depend on the test's clock.
  const std::string dates = std::to_string(begin.m_nYear) + "." + std::to_string(begin.m_nMonth) + "." +
                            std::to_string(begin.m_nDay) + "-" + std::to_string(end.m_nYear) + "." +
                            std::to_string(end.m_nMonth) + "." + std::to_string(end.m_nDay);
  EXPECT_EQ(this->text(ui->topPart(), "Label_activity_time"),
            "\xE6\xB4\xBB\xE5\x8A\xA8\xE6\x97\xB6\xE9\x97\xB4:" + dates);
  EXPECT_EQ(this->text(ui->topPart(), "Label_left_time"),
            "   \xE5\x89\xA9\xE4\xBD\x99:1\xE5\xA4\xA9"
            "2\xE5\xB0\x8F\xE6\x97\xB6"
            "3\xE5\x88\x86\xE9\x92\x9F");
  // Thirty seconds on the label follows the clock.
  clock.advance(61 * 1000);
  // 3 minutes 30 seconds less 61 seconds leaves 2 minutes 29 seconds, so the label must drop to 2.
  // Moving the clock does not redraw it; the frames stepped here carry the dialog past its next
  // update.
  for (int i = 0; i < 31 * 60; ++i) step();
  EXPECT_EQ(this->text(ui->topPart(), "Label_left_time"),
            "   \xE5\x89\xA9\xE4\xBD\x99:1\xE5\xA4\xA9"
            "2\xE5\xB0\x8F\xE6\x97\xB6"
            "2\xE5\x88\x86\xE9\x92\x9F");
  Widget* rule = ui->topPart()->getOffspringByName("Button_Rule");
  ASSERT_TRUE(rule->isVisible());
  click(rule);
  // The rule's text travels in the notification itself, with the integer 3, and no click sound is
  // heard before it.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"11:3:Play three rounds."}));
  ASSERT_EQ(host->reports.size(), 1u);
  EXPECT_EQ(host->reports[0].subtype, 2000000);
}

// A missing banner or content picture is fetched; once the panel says it arrived (under the
// saved path, whose name is the address's, in lower case) the shown activity is built again.
TEST_F(ActivityMainUITest, AFetchedPictureOfTheShownActivityShowsItAgain) {
  // (banner, content picture, the saved path the panel names, built again)
  const std::tuple<const char*, const char*, const char*, bool> cases[] = {
      {"sale_banner.png", "", "/game/PictureDownload/sale_banner.png", true},
      {"Sale_Banner.PNG", "", "/game/PictureDownload/sale_banner.png", true},
      {"", "Story_Page.png", "/game/PictureDownload/story_page.png", true},
      {"Sale_Banner.PNG", "", "/game/PictureDownload/other_banner.png", false},
  };
  // In the second case the record's mixed-case name still matches the lower-case saved file. In
  // the last one another picture arrives, and the shown activity must be left alone.
  for (const auto& [banner, content, savedPath, again] : cases) {
    SCOPED_TRACE(std::string(banner) + content + " " + savedPath);
    ActivityCenterConfig r = Record(1, 1, 1);
    r.set_banner(banner);
    r.set_pictruecontent(content);
    r.set_description("A story.");
    Load({r});
    Open();
    // Opening has already noted "show 1"; with the list emptied, what is found later comes from
    // the arrived picture.
    TestModule::calls.clear();
    // The event takes a pointer to non-const data, so the path is copied into a string whose
    // buffer can be passed.
    std::string path = savedPath;
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_TEXTURE_DOWNLOADED, path.data());
    EXPECT_EQ(TestModule::calls, again ? (std::vector<std::string>{"reset", "show 1"}) : std::vector<std::string>{});
    ui->removeFromParent();
    // The dialog has been removed here, so the pointer is cleared to keep TearDown from removing
    // it again.
    ui = nullptr;
  }
}

TEST_F(ActivityMainUITest, TextBannersOnlyForKindsWithAStory) {
  // Three records without a banner picture: one with an award list and a description, one with a
  // description only, one with an award list only. Only the first gets a text banner.
  ActivityCenterConfig prize = Record(1, 1, 1);
  prize.set_awardlist("[1]");
  prize.set_description("Draw every day.");
  prize.set_beginvalidtime("2020-01-01");
  prize.set_endvalidtime("2020-01-02");
  ActivityCenterConfig word = Record(2, 2, 1);
  word.set_description("Only words.");
  ActivityCenterConfig bare = Record(3, 3, 1);
  bare.set_awardlist("[2]");
  Load({prize, word, bare});
  Open();
  EXPECT_EQ(ui->currentActivityID(), 1);
  EXPECT_EQ(ui->bannerMode(), 2);
  Widget* banner = ui->topPart()->getOffspringByName("Panel_Text_Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(text(banner, "Label_Title"), "\xE6\xB4\xBB\xE5\x8A\xA8\xE4\xBB\x8B\xE7\xBB\x8D");
  EXPECT_EQ(text(banner, "Label_Description"), "Draw every day.");
  EXPECT_EQ(text(banner, "Label_left_time"),
            "  2020.1.1-2020.1.2   \xE5\x89\xA9\xE4\xBD\x99:0\xE5\xA4\xA9"
            "0\xE5\xB0\x8F\xE6\x97\xB6"
            "0\xE5\x88\x86\xE9\x92\x9F")
      << "a past end shows zeros";
  // Two entries are the top part and the module; where there is no top part, the module stands
  // alone and the count is 1.
  EXPECT_EQ(ui->contentList()->getItems()->count(), 2u);
  // A picture-and-word activity without banner has no top part; nor has a prize without text.
  click(item(1, 1)->getOffspringByName("Img_subtab_item"));
  EXPECT_EQ(ui->currentActivityID(), 2);
  EXPECT_EQ(ui->bannerMode(), 0);
  EXPECT_EQ(ui->contentList()->getItems()->count(), 1u);
  click(item(1, 2)->getOffspringByName("Img_subtab_item"));
  EXPECT_EQ(ui->currentActivityID(), 3);
  EXPECT_EQ(ui->contentList()->getItems()->count(), 1u);
  // When 2 is shown one module is cached and gets one reset; by the time 3 is shown there are two,
  // hence two resets before it.
  EXPECT_EQ(TestModule::calls, (std::vector<std::string>{"show 1", "reset", "show 2", "reset", "reset", "show 3"}))
      << "every cached module is reset before another activity";
}

TEST_F(ActivityMainUITest, TheActionButtonRunsTheActivitysAction) {
  ActivityCenterConfig r = Record(1, 1, 1);
  r.set_action("llcustom@shop_ui~2");
  Load({r, Read(Record(2, 2, 1))});
  Open();
  // The module is taken from the dialog's cache. The cache keeps it when another activity is
  // chosen, so the same pointer can be clicked again at the end.
  auto* module = dynamic_cast<TestModule*>(ui->cachedModule(1));
  ASSERT_NE(module, nullptr);
  click(module->m_pAction);
  // The action's text goes out unchanged with the integer 2, after the read state event.
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"4", "11:2:llcustom@shop_ui~2"}));
  ASSERT_EQ(host->reports.size(), 1u);
  EXPECT_EQ(host->reports[0].subtype, 3000000);
  // Without an action the button does nothing.
  click(item(1, 1)->getOffspringByName("Img_subtab_item"));
  ear->take();
  click(module->m_pAction);
  EXPECT_EQ(ear->take(), std::vector<std::string>{});
}

TEST_F(ActivityMainUITest, AKindWithoutModuleShowsTheNoActivityPicture) {
  ActivityCenterConfig kind4 = Record(1, 1, 1);
  // Only kinds 1 and 2 have a registered module, so kind 4 finds none.
  kind4.set_activitytype(4);
  Load({kind4});
  Open();
  EXPECT_TRUE(find("Img_no_activity")->isVisible());
  EXPECT_FALSE(find("Panel_ActivityModule")->isVisible());
}

TEST_F(ActivityMainUITest, ManyClaimableActivitiesShowNinetyNinePlus) {
  std::vector<ActivityCenterConfig> records;
  for (int i = 1; i <= 120; ++i) {
    // Marked as read, so unread records play no part and the number comes from the red flag 2
    // alone.
    ActivityCenterConfig r = Read(Record(i, i, 1));
    r.set_redflag(2);
    records.push_back(r);
  }
  Load(records);
  Open();
  Widget* dot = find("Img_reddot_Copy0");
  EXPECT_TRUE(dot->isVisible());
  // 120 claimable activities exceed the two digits the dot can show, so it reads "99+".
  EXPECT_EQ(text(dot, "Label_reddot"), "99+");
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  for (int i = 1; i <= 117; ++i) store->findConfig(i)->set_redflag(1);
  // The flags were changed directly in the store, which the dialog does not notice by itself; this
  // event makes it count again. 120 less 117 leaves 3.
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_RED_FLAG_CHANGED, nullptr);
  EXPECT_EQ(text(dot, "Label_reddot"), "3");
}

TEST_F(ActivityMainUITest, APreviewTagTurnsNewOnceItsActivityBegan) {
  ActivityCenterConfig soon = Record(1, 1, 1);
  soon.set_titletag("yugao");
  // One start lies far ahead and the other far back, so the two records differ in whether their
  // activity has begun while carrying the same tag.
  soon.set_beginvalidtime("2099-01-01");
  ActivityCenterConfig begun = Record(2, 2, 1);
  begun.set_titletag("yugao");
  begun.set_beginvalidtime("2020-01-01");
  begun.set_banner("missing_banner.png");
  Load({soon, begun});
  ear->take();
  // The second argument is an activity id, not an index: activity 2 is the item at index 1.
  Open(1, 2);
  EXPECT_EQ(ui->currentActivityID(), 2) << "the asked activity";
  auto* tag1 = dynamic_cast<cocos2d::ui::ImageView*>(item(1, 0)->getOffspringByName("Img_tag"));
  auto* tag2 = dynamic_cast<cocos2d::ui::ImageView*>(item(1, 1)->getOffspringByName("Img_tag"));
  // Only the file name is searched for, since the texture's path also contains its folder.
  EXPECT_NE(tag1->getTextureFile().find("acitivity_yugao.png"), std::string::npos);
  EXPECT_NE(tag2->getTextureFile().find("acitivity_new.png"), std::string::npos);
}

TEST_F(ActivityMainUITest, WithoutRecordsOrCacheTheDialogAsksForConfigurationAndFails) {
  // The result is not kept in ui, which stays null, so there is nothing to remove if the test ends
  // early.
  EXPECT_EQ(LMActivityCenterMainUI::create(), nullptr);
  const std::vector<std::string> heard = ear->take();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "8");
  // The integer 0 marks this notification, and its text asks the player to try again later.
  EXPECT_EQ(heard[1],
            "11:0:\xE6\xB4\xBB\xE5\x8A\xA8\xE5\xBC\x80\xE5\xB0\x8F\xE5\xB7\xAE\xE4\xBA\x86"
            "\xEF\xBC\x8C\xE6\xAD\xA3\xE5\x9C\xA8\xE6\x8B\xBC\xE5\x91\xBD\xE8\xB5\xB6\xE5\x9B\x9E"
            "\xE6\x9D\xA5\xEF\xBC\x8C\xE8\xAF\xB7\xE7\xA8\x8D\xE5\x80\x99\xE5\x86\x8D\xE8\xAF\x95");
  // With a cache it opens from the files.
  Load({Record(1, 1, 1)});
  // Empties the store in memory only; what loading left in the cache files remains, and create()
  // below fills the store from it.
  ActivityCenterConfigStore::getInstance()->clear();
  ui = LMActivityCenterMainUI::create();
  ASSERT_NE(ui, nullptr);
  group->addWidget(ui);
  EXPECT_NE(ActivityCenterConfigStore::getInstance()->findConfig(1), nullptr);
}

}  // namespace
