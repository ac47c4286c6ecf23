// The lobby's operating icons open the panels they name, the whole way a player's click goes:
// the shipped lobby on its layout with every recipient, the icons read from a downloaded
// "YunyingNew" table, a click through the GL view, the real in-app command component, the UI
// event centre handing the command's event to the running scene, and the mission centre and the
// mailbox of the scene opening. The window case draws the mission centre in a real window on the
// tests' own X server, the lobby fitted to it; LM_WINDOW_SHOTS=<folder> keeps the frame as
// lobby_mission_centre.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/Panel/Mission/RecipientMission.h"
#include "Source/Scene/Mail/RecipientMail.h"
#include "Source/Scene/SceneBase.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "platform/Clock.h"
#include "support/LobbyScreen.h"
#include "support/RunningSceneNeighbours.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

constexpr char kLobbyOpsMission[] = "llcustom@mission_ui";
constexpr char kLobbyOpsMail[] = "llcustom@mail_ui";

class LobbyOperatingIconsTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    // The UI event centre takes the name the bench's recording handler had.
    mainUI.reset();
    centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
    commands = std::make_unique<LMFakeUrlHandler>();
    // The server's clock agrees with this one: the icons' schedules are read by it.
    LMServersTime::getInstance()->setServersTime(static_cast<int>(lm::WallMs() / 1000));
    m_program.write("Config/YunyingNew_OL.ini",
                    "[operatingVersion]\nver=4\n[operatingPosition]\nCount=2\nHorizonCount=4\n"
                    "[pos1]\nIconUrl=llcustom@mission_ui\nIconRes=image/UI/main/yunying/renwu\nIconShow=1\n"
                    "DefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2030.12.31\nTime=(0:0:0-23:59:59)\n"
                    "[pos2]\nIconUrl=llcustom@mail_ui\nIconRes=image/UI/main/yunying/youjian\nIconShow=2\n"
                    "DefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2030.12.31\nTime=(0:0:0-23:59:59)\n"
                    "[Main]\nshowIcon=1,2\n");
  }
  void TearDown() override {
    commands.reset();
    centre.reset();
    LobbyScreenFixture::TearDown();
  }
  cocos2d::ui::Widget* icon(const char* url) { return control(NDisplay::CRecipientOperating::kRowMain, url); }
  bool mailOpen() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    CRecipientMail* mail = panel<CRecipientMail>();
    if (!popups || !mail) return false;
    for (LMPopupPanelNormal* open : popups->getOpenNormalPanels())
      if (open == mail) return true;
    return false;
  }

  lmtest::RunningSceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
  std::unique_ptr<LMFakeUrlHandler> commands;
};

TEST_F(LobbyOperatingIconsTest, TheMissionIconOpensTheMissionCentre) {
  openLobby();
  NDisplay::CRecipientOperating* operating = panel<NDisplay::CRecipientOperating>();
  ASSERT_NE(operating, nullptr);
  ASSERT_EQ(operating->getCfgVersion(), 4) << "the downloaded table was read";
  ASSERT_EQ(operating->getPositionInfo().size(), 2u) << "both icons are in their schedules";
  CRecipientMission* missions = panel<CRecipientMission>();
  ASSERT_NE(missions, nullptr);
  ASSERT_NE(icon(kLobbyOpsMission), nullptr);
  EXPECT_EQ(missions->getMissionWidgetRoot(), nullptr);
  clickOn(icon(kLobbyOpsMission));
  settle();
  ASSERT_NE(missions->getMissionWidgetRoot(), nullptr) << "the click opened the mission centre";
  EXPECT_TRUE(missions->getMissionWidgetRoot()->isVisible());
  EXPECT_FALSE(mailOpen());
}

TEST_F(LobbyOperatingIconsTest, TheMailIconOpensTheMailbox) {
  openLobby();
  ASSERT_NE(icon(kLobbyOpsMail), nullptr);
  EXPECT_FALSE(mailOpen());
  clickOn(icon(kLobbyOpsMail));
  settle();
  EXPECT_TRUE(mailOpen()) << "the click opened the mailbox";
  EXPECT_EQ(panel<CRecipientMission>()->getMissionWidgetRoot(), nullptr);
}

class LobbyOperatingIconsWindowTest : public LobbyOperatingIconsTest {
protected:
  LobbyOperatingIconsWindowTest() { m_bWindowed = true; }
};

// The centre's dimmed cover spreads over the whole body of the lobby (the window below the
// title strip) and its face stands whole in its middle; its close button is drawn and closes it.
TEST_F(LobbyOperatingIconsWindowTest, TheMissionCentreCoversTheLobbyWithItsFaceInTheMiddle) {
  openFitted();
  ASSERT_NE(icon(kLobbyOpsMission), nullptr);
  clickOn(icon(kLobbyOpsMission));
  settle();
  windowtest::Frame frame(m_window.get(), "lobby_mission_centre.png");
  ASSERT_NE(control("Panel_body_3"), nullptr);
  const cocos2d::CCRect lobbyBox = viewinput::WorldBox(control("Panel_body_3"));
  ASSERT_GT(lobbyBox.size.height, viewinput::WorldBox(lobby()->getRootWidget()).size.height * 0.9f);
  cocos2d::ui::Widget* cover = control("Panel_renwu");
  cocos2d::ui::Widget* face = control("Panel_mianban_renwu");
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(cover->isVisible());
  const cocos2d::CCRect coverBox = viewinput::WorldBox(cover);
  EXPECT_LE(coverBox.getMinX(), lobbyBox.getMinX() + 1);
  EXPECT_LE(coverBox.getMinY(), lobbyBox.getMinY() + 1);
  EXPECT_GE(coverBox.getMaxX(), lobbyBox.getMaxX() - 1);
  EXPECT_GE(coverBox.getMaxY(), lobbyBox.getMaxY() - 1);
  const cocos2d::CCRect faceBox = viewinput::WorldBox(face);
  EXPECT_NEAR(faceBox.getMidX(), lobbyBox.getMidX(), 2);
  EXPECT_NEAR(faceBox.getMidY(), lobbyBox.getMidY(), 2);
  EXPECT_TRUE(lobbyBox.containsPoint(faceBox.origin));
  EXPECT_TRUE(lobbyBox.containsPoint(cocos2d::CCPoint(faceBox.getMaxX(), faceBox.getMaxY())));
  cocos2d::ui::Widget* close = control("Btn_guanbi_renwu");
  ASSERT_NE(close, nullptr);
  EXPECT_GE(frame.colourAt(close, 0.5f, 0.5f), 0) << "the close button inside the window";
  clickOn(close);
  settle();
  EXPECT_FALSE(cover->isVisible() && cover->isRunning());
}

}  // namespace
}  // namespace lobbyscreen
