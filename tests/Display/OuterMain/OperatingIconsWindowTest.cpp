// The lobby's operating icons drawn in a real window on the tests' own X server, the lobby
// fitted to the window: the row in the player's strip beside the currencies, the "more" button,
// the open column over the play modes, a red dot with its number, and the left list headed by
// the bean field's count-down, and a reward drop's glow on the bag icon. LM_WINDOW_SHOTS=<folder>
// keeps the frames as lobby_operating.png and lobby_reward_drop.png.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "Source/GUI/CustomButton.h"
#include "support/LobbyScreen.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientOperating;

class OperatingIconsWindowTest : public LobbyScreenFixture {
protected:
  OperatingIconsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    CRemindWareData::getInstance()->clear();
    LMDataManager::GetInstancePtr()->getBankruptCareInfoManager()->setEndTimeStamp(0);
  }
  static std::string section(int n, const char* url, const char* res) {
    return "[pos" + std::to_string(n) + "]\nIconUrl=" + url + "\nIconRes=image/UI/main/yunying/" + res +
           "\nIconShow=" + std::to_string(n) +
           "\nDefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2030.12.31\nTime=(0:0:0-23:59:59)\n";
  }
  // The lobby's operating table: four icons in the strip (the bag among them), two in the
  // column, one in the left list.
  static std::string iconTable() {
    std::string table = "[operatingVersion]\nver=1\n[operatingPosition]\nCount=6\nHorizonCount=4\n";
    table += section(1, "llcustom@mission_ui", "renwu");
    table += section(2, "llcustom@mail_ui", "youjian");
    table += section(3, "llcustom@bag_ui", "beibao");
    table += section(4, "llcustom@shop_ui~0", "shangcheng");
    table += section(5, "llcustom@activity_ui", "huodong");
    table += section(6, "llcustom@activity_ui~1", "huodong");
    table += "[Main]\nshowIcon=1,2,3,4,5,6\n[operatingLeft]\nCount=1\n";
    table +=
        "[Leftpos1]\nIconUrl=llcustom@activity_ui~2\nIconRes=image/UI/main/yunying/huodong\nIconShow=1\n"
        "DefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2030.12.31\nTime=(0:0:0-23:59:59)\n";
    return table;
  }
};

TEST_F(OperatingIconsWindowTest, TheIconsSitInTheStripAndTheColumnAndTheLeftListAreDrawn) {
  CRemindWareData* reminders = CRemindWareData::getInstance();
  reminders->clear();
  TRemindWareItem* mail = reminders->createItem();
  mail->strName = "llcustom@mail_ui_RedDot_ForYunying";
  mail->bOperateShow = true;
  mail->nCount = 3;
  reminders->m_mapIndexToItem[1] = mail;
  reminders->m_mapNameToIndex[mail->strName] = 1;
  m_program.write("Config/YunyingNew_OL.ini", iconTable());
  openFitted();
  CBankruptCareInfoManager* care = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  care->setTaoDouStatus(1);
  care->setEndTimeStamp(LMServersTime::getInstance()->calcCurServersTime() + 3725);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_ENTRANCE, nullptr);
  clickOn(control(CRecipientOperating::kMoreDown));
  settle(30);

  windowtest::Frame frame(m_window.get(), "lobby_operating.png");
  const int ground = frame.colourAt(cocos2d::CCPoint(4, 4));
  cocos2d::ui::Widget* row = control(CRecipientOperating::kRowMain);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->getChildrenCount(), 4u);
  // Every icon of the row is drawn inside the window, in the strip's band and clear of the
  // currencies; the row's icons do not overlap one another.
  const cocos2d::CCRect strip = viewinput::WorldBox(control("Panel_top_main"));
  cocos2d::CCRect previous;
  for (const char* url : {"llcustom@mission_ui", "llcustom@mail_ui", "llcustom@bag_ui", "llcustom@shop_ui~0"}) {
    cocos2d::ui::Widget* icon = row->getChildByName(url);
    ASSERT_NE(icon, nullptr) << url;
    const cocos2d::CCRect box = viewinput::WorldBox(icon);
    EXPECT_GE(frame.colourAt(icon, 0.5f, 0.5f), 0) << url << " inside the window";
    EXPECT_NE(frame.colourAt(icon, 0.5f, 0.5f), ground) << url;
    EXPECT_GE(box.getMinY(), strip.getMinY() - 1) << url;
    EXPECT_LE(box.getMaxY(), strip.getMaxY() + 1) << url;
    for (const char* currency :
         {"Panel_douziTop_main", "Panel_zuanshiTop_main", "Panel_tiliTop_main", "Panel_fukaTop_main"})
      EXPECT_FALSE(box.intersectsRect(viewinput::WorldBox(control(currency)))) << url << " over " << currency;
    if (previous.size.width > 0) {
      EXPECT_LE(box.getMaxX(), previous.getMinX() + 0.5f) << url << " right to left";
    }
    previous = box;
  }
  // The "up" button stands left of the row, the open column under it with both icons.
  const cocos2d::CCRect up = viewinput::WorldBox(control(CRecipientOperating::kMoreUp));
  EXPECT_LE(up.getMaxX(), previous.getMinX() + 0.5f);
  cocos2d::ui::Widget* column = control(CRecipientOperating::kColumn);
  ASSERT_TRUE(column->isVisible());
  for (const char* url : {"llcustom@activity_ui", "llcustom@activity_ui~1"}) {
    cocos2d::ui::Widget* icon = column->getChildByName(url);
    ASSERT_NE(icon, nullptr) << url;
    const cocos2d::CCRect box = viewinput::WorldBox(icon);
    EXPECT_LE(box.getMaxY(), strip.getMinY() + 1) << url << " under the strip";
    EXPECT_NE(frame.colourAt(icon, 0.5f, 0.5f), ground) << url;
  }
  auto* mailIcon = dynamic_cast<cocos2d::ui::CustomButton*>(row->getChildByName("llcustom@mail_ui"));
  ASSERT_NE(mailIcon, nullptr);
  EXPECT_TRUE(mailIcon->getRedDotNode()->isVisible());
  // The left list at the lobby's left edge: the count-down entry, then the configured icon.
  cocos2d::ui::Widget* entry = control("pnl_Taodou");
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(frame.colourAt(entry->getChildByName(CRecipientOperating::kLeftButton), 0.5f, 0.5f), ground);
  EXPECT_LT(viewinput::WorldBox(entry).getMaxX(), viewinput::WorldBox(control("Panel_top_main")).size.width / 4);
}

// A reward drop flies into the bag icon, which glows: the glow is drawn on the icon's middle,
// ringing it, and reaches no further. LM_WINDOW_SHOTS keeps the frame as lobby_reward_drop.png.
TEST_F(OperatingIconsWindowTest, TheRewardDropsGlowRingsTheBagIcon) {
  m_program.write("Config/YunyingNew_OL.ini", iconTable());
  openFitted();
  settle(30);
  cocos2d::ui::Widget* bag = control("llcustom@bag_ui");
  ASSERT_NE(bag, nullptr);
  std::map<int, int> items{{40000001, 2}};
  LMFramework::LMEventParamBase param;
  param.strParam1 = "treasure";
  param.pParam = &items;
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  manager->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REWARD_DROP_ITEM, &param,
                              manager->GetHandlerByName(LMOuterMainScene::kSceneName), LMFramework::LMEventHandle());
  for (int frame = 0; frame < 600 && bag->getNodes().empty(); ++frame) step(1);
  ASSERT_EQ(bag->getNodes().size(), 1u) << "the glow on the bag";
  step(12);
  cocos2d::CCNode* glow = bag->getNodes()[0];
  const cocos2d::CCPoint middle =
      bag->convertToWorldSpace(cocos2d::CCPoint(bag->getSize().width / 2, bag->getSize().height / 2));
  EXPECT_NEAR(viewinput::DrawnAt(glow).x, middle.x, 0.01f);
  EXPECT_NEAR(viewinput::DrawnAt(glow).y, middle.y, 0.01f);
  windowtest::Frame shot(m_window.get(), "lobby_reward_drop.png");
  const int colour = 0xFFDC78;  // the glow's colour in the effect descriptions
  const int around = shot.countNear(bag, colour, 40, 8.f);
  EXPECT_GT(around, 0) << "the glow lights its icon";
  EXPECT_EQ(shot.countNear(bag, colour, 40, 40.f) - around, 0) << "the glow reaches past its icon";
}

}  // namespace
}  // namespace lobbyscreen
