// The lobby as the scene manager and the director drive it: its recipients in table order and
// when each is made, what each entry and exit asks of the logic, the controllers and the event
// centre, the once-per-process duties ("GameAppInfo.ini", all missions, "LaunchLocal.ini"), and
// the newbie guide or the popup queue after the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/PlayerData.h"
#include "LobbySceneFixture.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/Main/LobbyRecipients.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/lm_version.h"

namespace gamescenetest {
namespace {

class LobbySceneTest : public LobbySceneFixture {
protected:
  void SetUp() override {
    LobbySceneFixture::SetUp();
    for (int id : {LM_EV_LOCAL_UI_SCENE_ENTER_OUTERMAIN, LM_EV_UI_SHOW_OUTER_MAIN_MARQUEE,
                   LM_EV_UI_HIDE_OUTER_MAIN_MARQUEE, LM_EV_UI_LOGIN_QUERY_PAY_LIMIT})
      locals.subscribeEvent(id, &locals, &LocalEvents::onEvent);
  }
  static std::vector<std::string> names(LMOuterMainScene* lobby) {
    std::vector<std::string> out;
    for (NDisplay::IRecipient* recipient : lobby->getRecipients()) out.push_back(recipient->getName());
    return out;
  }
  static std::vector<std::string> tableNames(size_t count) {
    size_t total = 0;
    const LobbyRecipients::Entry* entries = LobbyRecipients::entries(&total);
    std::vector<std::string> out;
    for (size_t i = 0; i < count && i < total; ++i) out.push_back(entries[i].className);
    return out;
  }
  static size_t count(const Log& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  LocalEvents locals;
};

TEST_F(LobbySceneTest, RecipientsAreMadeInTableOrderInitWelfareAndFirstEntryOnce) {
  size_t total = 0;
  const LobbyRecipients::Entry* entries = LobbyRecipients::entries(&total);
  ASSERT_EQ(total, 75u);
  int perStep[3] = {0, 0, 0};
  for (size_t i = 0; i < total; ++i) ++perStep[static_cast<int>(entries[i].step)];
  EXPECT_EQ(perStep[0], 62);
  EXPECT_EQ(perStep[1], 8);
  EXPECT_EQ(perStep[2], 5);
  EXPECT_EQ(std::string(entries[0].className), "class NDisplay::CRecipientQuickSelect");
  EXPECT_EQ(std::string(entries[61].className), "class CRecipientFightShare");
  EXPECT_EQ(std::string(entries[69].className), "class NDisplay::CRecipientWelfareWeeklyReport");
  EXPECT_EQ(std::string(entries[74].className), "class NDisplay::CRecipientCompetitiveNewbie");

  runEmptyScene();
  m_manager->preloadScene(LMOuterMainScene::kSceneName);
  step();
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(names(lobby), tableNames(75));
  EXPECT_EQ(count(log, "relief funds"), 1u);
  // Leaving for the table and coming back: the same lobby, nothing made again, the statistics
  // reported again.
  m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, 26);
  m_manager->replaceScene(LMGameScene::kSceneName);
  step();
  ASSERT_EQ(m_manager->getCurrentSceneName(), LMGameScene::kSceneName);
  log.clear();
  EXPECT_EQ(enterLobby(), lobby);
  EXPECT_EQ(names(lobby).size(), 75u);
  EXPECT_EQ(count(log, "relief funds"), 0u);
  EXPECT_EQ(count(log, "statistic 10000 10008"), 1u);
  EXPECT_EQ(count(log, "statistic 10000 10027 [10001]"), 1u);
}

TEST_F(LobbySceneTest, InitLeavesTheRootReadyAndEntryAsksItsNeighboursInOrder) {
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  LMDataManager::GetInstancePtr()->m_avatarCnt = 3;
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  cocos2d::ui::Widget* root = lobby->getRootWidget();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->getOffspringByName("Btn_normal")->isVisible());
  auto* version = dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Label_version"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->getStringValue(), std::string("版本 ") + LM_BUILD_VERSION_TEXT);
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bIsLogicInGame) << "the in-room flag is cleared";
  EXPECT_EQ(bag.root, root);
  EXPECT_EQ(only({"relief", "lm_", "ec sys", "retention", "clear", "bag", "statistic", "config", "avatar", "local",
                  "marquee", "go", "query", "activities"}),
            (Log{"bag root",
                 "relief funds",
                 "lm_GameLogic 9,100283",  // the newbie gift asks for its state
                 "lm_GameLogic 4,100031",  // last week's rank asks for the pop-up checks
                 "query 4",                // the strip asks for the stamina
                 "lm_GameLogic 9,100303",  // the match view asks for the match list on entry,
                 "lm_GameLogic 9,100303",  // again as its list view is shown,
                 "lm_GameLogic 9,100303",  // and once more by the extra show
                 "lm_GameLogic 9,100285",
                 "lm_mainUI 8,100549",
                 "ec sys info",
                 "retention tips 1",
                 "clear record flags",
                 "query 259",
                 "bag root",
                 "bag refresh",
                 "statistic 10000 10008",
                 "statistic 10000 10027 [10001]",
                 "config 60004 60002 60003 60006 60007",
                 "lm_mainUI 7,100168",
                 "local 100168",
                 "local 100355",  // the mission centre hands its red dot over
                 "lm_mainUI 7,100088",
                 "lm_mainUI 9,100089",  // the resize manager's finish notice: the lobby fitted
                 "marquee 10000",
                 "local 100578",
                 "local 100208",
                 "activities"}));

  // Leaving, in its order; a loading animation and an operator page still up go with the lobby.
  LoadingSprite::getInstance()->startOnWidget(root, 0);
  LMWebGeneralController* web = LMWebGeneralController::getInstance();
  web->showWebView(true, "https://act.landlord-game.net/pay/index.html");
  step();
  ASSERT_TRUE(LoadingSprite::peekInstance()->isShowing());
  ASSERT_NE(web->getPageWidget(), nullptr) << "the page opened over the lobby";
  log.clear();
  runEmptyScene();
  EXPECT_EQ(only({"clear", "bag", "lm_"}), (Log{"clear record flags", "bag close", "lm_mainUI 7,100170"}));
  EXPECT_EQ(count(log, "local 100579"), 1u) << "the marquee is hidden";
  EXPECT_FALSE(LoadingSprite::peekInstance()->isShowing());
  EXPECT_EQ(web->getPageWidget(), nullptr);
  EXPECT_EQ(web->getWebView(), nullptr);
}

TEST_F(LobbySceneTest, TheDownloadGiftCheckOfAppInfoRunsOncePerProcess) {
  struct Case {
    const char* file;  // the file's content before the first entry; null: no file
    bool newbie;
    const char* openId;
    bool asked;
    const char* gotAfter;
    const char* userAfter;
  };
  const std::string version = LM_BUILD_VERSION_TEXT;
  const std::string same = "[GameAppInfo]\nLastGameVersion=" + version + "\nLastUserId=OPEN-77\n";
  const Case kCases[] = {
      {nullptr, false, "OPEN-77", true, "0", "OPEN-77"},
      {"[GameAppInfo]\nLastGameVersion=2.17.2.14\nLastUserId=OPEN-77\nGotDownloadGift=1\n", false, "OPEN-77", true, "0",
       "OPEN-77"},
      {"[GameAppInfo]\nLastGameVersion=2.17.2.14\nGotDownloadGift=1\n", true, "OPEN-77", false, "0", "OPEN-77"},
      {nullptr, false, "", true, "0", "0"},
      {"", false, "", true, "0", "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::remove((DirUtil::getWritableDir() + LMOuterMainScene::kAppInfoFile).c_str());
    if (c.file) m_program.write(LMOuterMainScene::kAppInfoFile, c.file);
    LMDataManager::GetInstancePtr()->m_bIsNewbie = c.newbie;
    facade.setOpenId(c.openId);
    freshProcess();
    enterLobby();
    // A newbie's guide asks for its reward the same way.
    EXPECT_EQ(count(log, "lm_GameLogic 9,100285"), (c.asked ? 1u : 0u) + (c.newbie ? 1u : 0u));
    EXPECT_EQ(count(log, "guide finish 0 255 -1"), c.newbie ? 1u : 0u);
    EXPECT_EQ(appInfo("GameAppInfo", "GotDownloadGift"), c.gotAfter);
    EXPECT_EQ(appInfo("GameAppInfo", "LastGameVersion"), version);
    EXPECT_EQ(appInfo("GameAppInfo", "LastUserId"), c.userAfter);
    LMDataManager::GetInstancePtr()->m_bIsNewbie = false;
  }
  // Same version and user: the gift's state decides; its key is not written.
  for (const char* got : {"1", "0"}) {
    SCOPED_TRACE(got);
    facade.setOpenId("OPEN-77");
    m_program.write(LMOuterMainScene::kAppInfoFile,
                    same + "GotDownloadGift=" + got + "\n[CreateLink]\nCreated=1\nLastGameVersion=x\n");
    freshProcess();
    enterLobby();
    EXPECT_EQ(count(log, "lm_GameLogic 9,100285"), std::string(got) == "0" ? 1u : 0u);
    EXPECT_EQ(appInfo("GameAppInfo", "GotDownloadGift"), got);
    EXPECT_EQ(count(log, "statistic 10000 10016"), 1u) << "the desktop link was made";
    // A second entry in the same process does none of it again.
    log.clear();
    runEmptyScene();
    enterLobby();
    EXPECT_EQ(count(log, "lm_GameLogic 9,100285"), 0u);
    EXPECT_EQ(count(log, "lm_mainUI 8,100549"), 0u);
  }
}

TEST_F(LobbySceneTest, TheLaunchLocalCommandRunsOnceWhenItNamesOne) {
  struct Case {
    const char* file;
    const char* ran;
  };
  const Case kCases[] = {
      {nullptr, nullptr},
      {"[Public]\nFakeUrl=0\n", nullptr},
      {"[Public]\nOther=1\n", nullptr},
      {"[Public]\nFakeUrl=llcustom@open_shop~2\n", "go llcustom@open_shop~2 1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::remove((DirUtil::getWritableDir() + LMOuterMainScene::kLaunchLocalFile).c_str());
    if (c.file) m_program.write(LMOuterMainScene::kLaunchLocalFile, c.file);
    ConfigManager::GetInstance()->GetConfigData(DirUtil::getWritableDir() + LMOuterMainScene::kLaunchLocalFile,
                                                CONFIG_FILE_INI, true);
    freshProcess();
    enterLobby();
    EXPECT_EQ(only({"go "}), c.ran ? Log{c.ran} : Log{});
    runEmptyScene();
    enterLobby();
    EXPECT_EQ(only({"go "}), c.ran ? Log{c.ran} : Log{}) << "once per process";
  }
}

// A queued lobby popup that notes when it shows.
class Popup : public LMPopupPanelBase {
public:
  Popup(std::string name, int priority) : LMPopupPanelBase(priority), m_name(std::move(name)) {}
  void removeUI() override {}
  void onInit() override {}
  void onShow() override { Note(m_name + " show"); }
  void onHide() override {}
  const char* getDialogName() const override { return "class Popup"; }

private:
  std::string m_name;
};

TEST_F(LobbySceneTest, OthersSeeTheirQueuedPopupsANewbieTheGuideFirst) {
  Popup popup("popup", 5);
  popup.requestShow();
  EXPECT_EQ(only({"popup"}), Log{}) << "queued outside the lobby";
  enterLobby();
  // The play modes come in first, holding the queue until their timeline has ended.
  EXPECT_EQ(only({"popup", "guide"}), Log{});
  step(60);
  EXPECT_EQ(only({"popup", "guide"}), Log{"popup show"});
  popup.hidePanel();

  log.clear();
  runEmptyScene();
  LMDataManager::GetInstancePtr()->m_bIsNewbie = true;
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
  self->m_uUin = 5150;
  self->m_cSex = 'F';
  Popup reward("reward", 9), other("other", 5);
  reward.requestShow();
  other.requestShow();
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  LMNewbieGuideController* guide = LMNewbieGuideController::getInstance();
  EXPECT_EQ(guide->getRootWidget(), lobby->getRootWidget());
  EXPECT_EQ(guide->getCurrentState(), LMNewbieGuideController::kStateFinishRequested);
  EXPECT_EQ(only({"avatar", "guide", "reward", "other"}), (Log{"avatar 1", "guide finish 0 255 -1"}));
  // The guide ends; of what waited for it the priority-9 panel shows.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_DOWNLOAD_FINISH_REWARD, nullptr);
  step(60);
  EXPECT_EQ(only({"reward", "other"}), Log{"reward show"});
  reward.hidePanel();
  EXPECT_EQ(only({"reward", "other"}), Log{"reward show"});
  self->m_uUin = 0;
}

TEST_F(LobbySceneTest, ABankruptPlayerIsAskedForAndTheLobbyForwardsItsProviderEvents) {
  LMDataManager::GetInstancePtr()->getBankruptCareInfoManager()->setTaoDouStatus(1);
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(count(log, "query 512"), 1u);
  log.clear();
  lobby->sendEvent(4321, nullptr);
  lobby->sendGlobalEvent(7, 4322, nullptr, "lm_mainUI");
  EXPECT_EQ(only({"lm_"}), (Log{"lm_GameLogic 9,4321", "lm_mainUI 7,4322"}));
}

// The lobby's notice line on the shipped lobby layout: the lobby's notices (not the table's)
// scroll in the title's strip from the entry, the strip goes with the lobby, and when the
// welfare centre's line stops the lobby's notices are asked for at once.
TEST_F(LobbySceneTest, TheNoticeLineScrollsTheLobbysNoticesAndTakesOverFromTheWelfareCentre) {
  LMMarqueeDataManager* notices = LMMarqueeDataManager::getInstance();
  notices->reset();
  for (auto [text, flag] : {std::pair<const char*, int>{"table notice", 10002}, {"lobby notice", 10000}}) {
    auto item = std::make_unique<MarqueeData>();
    item->strContent = std::string("<font size='14'>") + text + "</font>";
    item->vecSceneFlag = {flag};
    notices->m_vecMarqueeItem.push_back(std::move(item));
  }
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  step(2);
  auto* strip = dynamic_cast<cocos2d::ui::Layout*>(lobby->getRootWidget()->getOffspringByName("Panel_notice_main"));
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isVisible());
  auto* rich = dynamic_cast<cocos2d::ui::RichText*>(strip->getChildByName("RichTextNotice"));
  ASSERT_NE(rich, nullptr);
  std::string shown;
  for (cocos2d::ui::RichElement* element : rich->getElements()) shown += element->getText();
  EXPECT_EQ(shown, "lobby notice");

  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(100581, nullptr);
  EXPECT_EQ(only({"marquee"}), Log{"marquee 10000"});

  runEmptyScene();
  step();
  EXPECT_FALSE(strip->isVisible()) << "the line stops with the lobby";
  EXPECT_EQ(strip->getChildByName("RichTextNotice"), nullptr);
  notices->reset();
}

}  // namespace
}  // namespace gamescenetest
