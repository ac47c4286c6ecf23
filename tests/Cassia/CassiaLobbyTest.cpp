// The operations entries as a player meets them: the real lobby scene on the shipped layout with
// its operating icons from the table "YunyingNew", the bridge over the loopback library, and the
// library's messages reaching the icons through the local bus; the lobby announces the entries
// when it has entered; clicks go through the GL view; the test environment's tip at the login; and
// the row drawn in a window of the client's size (LM_WINDOW_SHOTS=<folder> keeps the frame as
// lobby_operating_row.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "CassiaTestBench.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/CustomButton.h"
#include "engine/ui/Label.h"
#include "support/LobbyScreen.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Names = std::vector<std::string>;

using cassiatest::kRowBank;
using cassiatest::kRowEntry;
using cassiatest::kRowMission;
using cassiatest::OperatingRowTable;

class CassiaLobbyTest : public cassiatest::LobbyBench {
protected:
  CassiaLobbyTest() : LobbyBench(cassiatest::kLoopback) {}
  void SetUp() override {
    LobbyBench::SetUp();
    ASSERT_TRUE(bridge.init());
    loopback.take();
  }
  // The library's entry message for a1.
  int entry(int state) {
    return loopback.emit(R"({"type":"cassia_activity_entry","content":{"activityname":"a1","cmd":1,"entrystate":)" +
                         std::to_string(state) + "}}");
  }
  // The text of the timer tip over the lobby, "" for none.
  static std::string tip() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    auto* tips = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialogs ? dialogs->getCurrentDialog() : nullptr);
    if (!tips || !tips->isVisible()) return "";
    auto* label = dynamic_cast<cocos2d::ui::Label*>(tips->getRootWidget()->getOffspringByName("Label_wenzi_tips"));
    return label ? label->getStringValue() : "<no label>";
  }
  Names goes() const { return only({"go "}); }

  cassiatest::Loopback loopback{cassiatest::kLoopback};
};

// The library closed the entry before the lobby came: the lobby, once entered, hears the stored
// state and leaves the icon out; the library opens it and the player's click runs its command.
TEST_F(CassiaLobbyTest, TheLibrarysEntriesShowAndHideTheLobbyIcons) {
  m_program.write("Config/YunyingNew_OL.ini", OperatingRowTable(false));
  ASSERT_EQ(entry(0), 0);
  openLobby();
  EXPECT_EQ(names(), (Names{kRowMission}));

  ASSERT_EQ(entry(1), 0);
  EXPECT_EQ(names(), (Names{kRowEntry, kRowMission}));
  log.clear();
  clickOn(icon(kRowEntry));
  EXPECT_EQ(goes(), Names{std::string("go ") + kRowEntry + " 1"});

  ASSERT_EQ(entry(0), 0);
  EXPECT_EQ(names(), (Names{kRowMission}));
  // With the switch off the library's word is not read.
  LMCommonInfoManager::getInstance()->m_bCassiaOpen = false;
  EXPECT_EQ(entry(1), 0);
  EXPECT_EQ(names(), (Names{kRowMission}));
}

// The library's word on the bean bank decides its icon and picture.
TEST_F(CassiaLobbyTest, ActivityInformationSwitchesTheBeanBankIcon) {
  m_program.write("Config/YunyingNew_OL.ini", OperatingRowTable(true));
  enterLobby();
  ASSERT_NE(icon(kRowBank), nullptr);
  const std::string info =
      R"({"type":"InfoData","content":{"name":"Storagetank","result":0,"status":%d,"iconPath":"image/UI/main/yunying/cunqianguan","redPoint":1}})";
  auto status = [&](int value) {
    std::string text = info;
    text.replace(text.find("%d"), 2, std::to_string(value));
    return loopback.emit(text);
  };
  ASSERT_EQ(status(0), 0);
  EXPECT_EQ(names(), (Names{kRowEntry, kRowMission}));
  ASSERT_EQ(status(2), 0);
  EXPECT_EQ(names(), (Names{kRowEntry, kRowMission, kRowBank}));
  auto* bank = dynamic_cast<cocos2d::ui::CustomButton*>(icon(kRowBank));
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->getUserDataInt(), 2u) << "the state is the picture's last digit";
}

// In the library's test environment the login shows the tip for five seconds.
TEST_F(CassiaLobbyTest, TheTestEnvironmentShowsItsTipAtTheLogin) {
  m_program.write("Config/YunyingNew_OL.ini", OperatingRowTable(false));
  m_program.write("ClientTestKeys.txt", "FillLog,CassiaTest");
  openLobby();
  // The scene change hid the web page, and the library heard of it.
  EXPECT_EQ(loopback.sent(),
            std::vector<std::string>{R"({"type":"cassia_fake_link","content":{"action": "close_fake_link"}})"});
  LMFramework::LMEventParamBase ready;
  CEventManager::GetInstancePtr()->SendEvent(LMCassiaController::kEvLoginReady, &ready);
  const std::vector<std::string> sent = loopback.sent();
  ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
  EXPECT_NE(sent[0].find("\"gameEnv\":\"0\""), std::string::npos) << sent[0];
  EXPECT_EQ(tip(), "!!!Cassia Test Env");
  step(60 * 4);
  EXPECT_EQ(tip(), "!!!Cassia Test Env");
  step(60 * 2);
  EXPECT_EQ(tip(), "");
}

class CassiaLobbyWindowTest : public CassiaLobbyTest {
protected:
  CassiaLobbyWindowTest() { m_bWindowed = true; }
};

// The library opens its entry and reports the bean bank: the three icons stand in the row side by
// side, each inside the window and drawn, and the bridge's entry answers a click.
TEST_F(CassiaLobbyWindowTest, TheBridgesEntriesStandInTheRowSideBySide) {
  m_program.write("Config/YunyingNew_OL.ini", OperatingRowTable(true));
  openLobby();
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  ASSERT_EQ(entry(1), 0);
  ASSERT_EQ(loopback.emit(R"({"type":"InfoData","content":{"name":"Storagetank","result":0,"status":1,)"
                          R"("iconPath":"image/UI/main/yunying/cunqianguan","redPoint":1}})"),
            0);
  step(3);
  ASSERT_EQ(names(), (Names{kRowEntry, kRowMission, kRowBank}));
  windowtest::Frame frame(m_window.get(), "lobby_operating_row.png");
  using viewinput::WorldBox;
  const cocos2d::CCRect window = WorldBox(lobby()->getBody(2));
  const char* const urls[] = {kRowEntry, kRowMission, kRowBank};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(urls[i]);
    const cocos2d::CCRect box = WorldBox(icon(urls[i]));
    EXPECT_TRUE(window.containsPoint(box.origin) &&
                window.containsPoint(cocos2d::CCPoint(box.getMaxX(), box.getMaxY())))
        << "inside the window";
    EXPECT_GE(frame.colourAt(icon(urls[i]), 0.5f, 0.5f), 0);
    // The row fills from its right end: each icon stands left of the one before it.
    if (i > 0) {
      const cocos2d::CCRect before = WorldBox(icon(urls[i - 1]));
      EXPECT_LE(box.getMaxX(), before.getMinX() + 0.5f) << "beside the one before, not over it";
      EXPECT_NEAR(before.getMidY(), box.getMidY(), 0.5f) << "on one line";
    }
  }
  log.clear();
  clickOn(icon(kRowEntry));
  EXPECT_EQ(goes(), Names{std::string("go ") + kRowEntry + " 1"});
}

}  // namespace
}  // namespace lobbyscreen
