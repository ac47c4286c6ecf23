// The lobby's strip, notice line, quick-start corner, loading screen and download wait drawn in a real window
// on the tests' own X server, the lobby fitted to the window. LM_WINDOW_SHOTS=<folder> keeps the
// frames as lobby_strip.png, lobby_entering.png and lobby_download.png.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LobbyScreen.h"
#include "support/WindowFrame.h"
#include "engine/ui/Label.h"

namespace lobbyscreen {
namespace {

class LobbyStripWindowTest : public LobbyScreenFixture {
protected:
  LobbyStripWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_nPower = ranked->m_nMaxPower = ranked->m_nPowerTimer = ranked->m_nSecondPerPower = 0;
    selfPlayer()->SetNickname("");
    selfPlayer()->m_n64Diamond = 0;
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LobbyScreenFixture::TearDown();
    LMMarqueeDataManager::getInstance()->reset();
  }
  static int ground(const windowtest::Frame& frame) { return frame.colourAt(cocos2d::CCPoint(4, 4)); }
};

TEST_F(LobbyStripWindowTest, TheStripTheQuickStartTheLoadingScreenAndTheDownloadWaitAreDrawn) {
  selfPlayer()->SetNickname("地主老李");
  selfPlayer()->m_n64Bean = 500;
  selfPlayer()->m_n64Diamond = 36;
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_nPower = 3;
  ranked->m_nMaxPower = 5;
  ranked->m_nPowerTimer = 125;
  ranked->m_nSecondPerPower = 300;
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  outer()->m_SessionCfg.nDefaultGameType = 1;  // classic, from the first play mode
  outer()->m_bIsFirstInGame = true;
  auto notice = std::make_unique<MarqueeData>();
  notice->strContent = "<font size='14' color='#FFE08A'>本周末经典场豆子翻倍</font>";
  notice->vecSceneFlag = {10000};
  LMMarqueeDataManager::getInstance()->m_vecMarqueeItem.push_back(std::move(notice));
  openFitted();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PLAYER_INFO_RSP, nullptr);
  settle();
  int lobbyGround = -1;
  {
    windowtest::Frame frame(m_window.get(), "lobby_strip.png");
    lobbyGround = ground(frame);
    for (const char* name : {"Panel_douziTop_main", "Panel_zuanshiTop_main", "Panel_tiliTop_main", "Panel_fukaTop_main",
                             "Img_topHead_main", "Btn_QuickStart_main", "Btn_Fuli_Center_main"}) {
      cocos2d::ui::Widget* widget = control(name);
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(widget->isVisible()) << name;
      EXPECT_GE(frame.colourAt(widget, 0.5f, 0.5f), 0) << name << " inside the window";
      EXPECT_NE(frame.colourAt(widget, 0.5f, 0.5f), ground(frame)) << name;
    }
    EXPECT_TRUE(control("Img_daojishidi")->isVisible()) << "the stamina count-down";
    cocos2d::ui::Widget* line = control("Panel_notice_main");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible()) << "the notice scrolls under the player's strip";
    EXPECT_NE(frame.colourAt(line, 0.02f, 0.5f), ground(frame)) << "the strip darkens the lobby under it";
    auto* name = dynamic_cast<cocos2d::ui::Label*>(control("Btn_QuickStart_main", "Label_changci_main_Copy"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), "新手场") << "the room a quick start enters";
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
  step(10);
  {
    windowtest::Frame frame(m_window.get(), "lobby_entering.png");
    cocos2d::ui::Widget* cover = control("Panel_EnterRoom_Loading");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_NE(ground(frame), lobbyGround) << "the lobby is dimmed";
    cocos2d::ui::Widget* host = control("Panel_EnterRoom_Loading", "Pnl_Loading");
    EXPECT_NE(frame.colourAt(host, 0.5f, 0.55f), ground(frame)) << "the loading animation turns in the middle";
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, nullptr);
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr);
  LMFramework::LMEventParamBase progress;
  progress.nParam1 = 42;
  progress.strParam1 = NDisplay::CRecipientOuterWaitingDownload::WatchedPackage();
  lobby()->dispatchEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, &progress, 0, 0);
  step(10);
  {
    windowtest::Frame frame(m_window.get(), "lobby_download.png");
    cocos2d::ui::Widget* bar = control("Pnl_WaitDownload", "Ldb_Progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(frame.colourAt(bar, 0.2f, 0.5f), frame.colourAt(bar, 0.8f, 0.5f)) << "42 per cent filled";
  }
}

// The quick start's and the welfare centre's looping glows ring their own buttons: in every frame
// of more than a whole loop, the start of the next pass included, their colours show along each
// button's edge (not only inside it, as a glow starting small again would) and never in the band
// a little further out, over the buttons beside them and the bottom of the window.
TEST_F(LobbyStripWindowTest, TheStartButtonsGlowsRingTheirButtons) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  outer()->m_SessionCfg.nDefaultGameType = 1;
  openFitted();
  struct Glow {
    const char* button;
    int colour;  // the glow's colour in the effect descriptions
    int beyond = 0;
  };
  Glow glows[] = {{"Btn_QuickStart_main", 0xFFDC5A}, {"Btn_Fuli_Center_main", 0xFF6E5A}};
  for (int frame = 0; frame < 20; ++frame) {  // 2 s of engine time, more than one 1.4 s loop
    settle(6);
    windowtest::Frame shot(m_window.get(), frame == 9 ? "lobby_start_glows.png" : "");
    for (Glow& glow : glows) {
      cocos2d::ui::Widget* button = control(glow.button);
      ASSERT_NE(button, nullptr) << glow.button;
      ASSERT_TRUE(button->isVisible()) << glow.button;
      const int inner = shot.countNear(button, glow.colour, 40, 6.f);
      EXPECT_GT(inner - shot.countNear(button, glow.colour, 40, -8.f), 0)
          << glow.button << ": no glow along the button's edge at " << (frame + 1) / 10.f << " s";
      glow.beyond += shot.countNear(button, glow.colour, 40, 30.f) - inner;
    }
  }
  for (const Glow& glow : glows) EXPECT_EQ(glow.beyond, 0) << glow.button << ": the glow reaches past its button";
}

}  // namespace
}  // namespace lobbyscreen
