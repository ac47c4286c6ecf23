// The operating icons at the table: the same panel as the lobby's, on the table's shipped layout,
// takes the table's row with the column, the "more" buttons and the bubble templates beside it,
// and a hand's result panel that brought no beans to the bank leaves nothing to report.
#include <gtest/gtest.h>

#include "Display/CommonRecipient/RecipientOperating.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"

namespace {

using NDisplay::CRecipientOperating;

class TableOperatingIconsTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      operating = new CRecipientOperating();
      operating->init(provider);
      provider->addRecipient(operating);
    };
  }
  CRecipientOperating* operating = nullptr;
};

TEST_F(TableOperatingIconsTest, ThePanelTakesTheTablesRowAndAResultWithoutBeansReportsNothing) {
  lmtest::LogCapture log;
  ASSERT_NE(sitDown(0), nullptr);
  ASSERT_NE(operating, nullptr);
  EXPECT_TRUE(operating->isPlaying());
  ASSERT_NE(operating->getIconsContainer(), nullptr);
  EXPECT_EQ(operating->getIconsContainer()->getName(), std::string(CRecipientOperating::kRowPlaying));
  EXPECT_NE(operating->getIconsVertContainer(), nullptr);
  for (const char* name :
       {CRecipientOperating::kBubbleTemplate, CRecipientOperating::kMissionBubbleTemplate, "Btn_yunying_main_New_SDown",
        "Btn_yunying_main_New_SUp", "Btn_yunying_main_New_SDown_RedDot_ForYunying", "Img_yunying_main_New_vert",
        "Img_yunying_main_New_vert1"}) {
    EXPECT_NE(control(name), nullptr) << name;
  }
  // The row stands right of the bottom cards' bar and above the right seat.
  cocos2d::ui::Widget* row = operating->getIconsContainer();
  const cocos2d::CCPoint low = row->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  cocos2d::ui::Widget* seat = control("Panel_Rightinformation");
  ASSERT_NE(seat, nullptr);
  const cocos2d::CCPoint seatTop = seat->convertToWorldSpace(cocos2d::CCPoint(0, seat->getSize().height));
  EXPECT_GE(low.y, seatTop.y);

  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  step();
  EXPECT_EQ(log.count("null ptr!"), 0u);
  EXPECT_EQ(log.count("node not valid"), 0u);
  EXPECT_EQ(log.count("m_IconsContainer is NULL"), 0u);
}

}  // namespace
