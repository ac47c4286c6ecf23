// The whole normal table (every panel of the mode) with both opponents seated on the shipped
// default figure, drawn in a real window on the tests' own X server at the sizes a player uses:
// what the table lays over the seats leaves the figures in sight. The chat's history stays clear
// of the right seat's desk, and the opponents' information panels clear of their figures' heads;
// the landlord's full hand of twenty cards leaves the chat's history and buttons in sight; the
// three figures stand clear of each other, and the own one of the bottom bar, however the window
// is shaped. At the match table the progress panel and the trusteeship's tip and button stand
// clear of the seats, the bottom cards, the hand and the bar's boxes.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_seated.png, table_seated_wide.png,
// table_full_hand.png, table_full_hand_wide.png, table_figures_<width>x<height>.png and
// table_match_<width>x<height>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/PlayerData.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonData.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "DeskFigures.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using cocos2d::extension::CCSkeletonAnimation;

constexpr int kSeatedAvatar = 100;
constexpr int kMatchMode = 2;
// The landlord's full hand: every number of two suits, then the two jokers.
const std::vector<uint8_t> kTwenty = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 53, 54};

class TableSeatsWindowTest : public avatartest::DeskFiguresWindowFixture {
protected:
  TableSeatsWindowTest() : DeskFiguresWindowFixture(kSeatedAvatar) {}
  void SetUp() override {
    DeskFiguresWindowFixture::SetUp();
    panels = [](NDisplay::CProvider* provider, GameSceneMode mode) {
      GameSceneServices::addTablePanels(provider, mode);
    };
  }
  // The seat's figure (the default figure is of the first skeletal kind).
  static CCSkeletonAnimation* figureOf(int chair) {
    LMAvatarAtDesk* avatar = LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(chair);
    CAvatarAnimBase* anim = avatar ? avatar->getAvatarAnim() : nullptr;
    return anim ? dynamic_cast<CCSkeletonAnimation*>(anim->getNode()) : nullptr;
  }
  // The window box of a picture of the figure: its slot's region on its bone. Empty when the
  // slot shows nothing.
  static cocos2d::CCRect slotBox(CCSkeletonAnimation* figure, const char* name) {
    cocos2d::CCRect box;
    return avatartest::SlotWorldBox(figure, name, &box) ? box : cocos2d::CCRect();
  }
  // The box the figure draws in: the pictures of its shown slots and what it carries while shown
  // (the desk, the card counter's pictures).
  static cocos2d::CCRect figureBox(CCSkeletonAnimation* figure) {
    cocos2d::CCRect box, part;
    for (const spine::Slot& slot : figure->getSkeleton()->slots())
      if (slot.alpha > 0.f && avatartest::SlotWorldBox(figure, slot.data->name.c_str(), &part))
        box = drawnboxes::Union(box, part);
    cocos2d::CCArray* children = figure->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
      if (!child->isVisible()) continue;
      auto* carried = dynamic_cast<CCSkeletonAnimation*>(child);
      box = drawnboxes::Union(box, carried ? figureBox(carried) : drawnboxes::DrawnBox(child));
    }
    return box;
  }
  // The desk in front of the figure: the picture the figure carries in its desk slot.
  static cocos2d::ui::ImageView* deskOf(CCSkeletonAnimation* figure) {
    cocos2d::CCArray* children = figure ? figure->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (auto* desk = dynamic_cast<cocos2d::ui::ImageView*>(children->objectAtIndex(i))) return desk;
    return nullptr;
  }
  // Seated at the table of the play mode (the normal one by default) with both opponents on the
  // default figure.
  void seatEveryone(int playMode = 0) {
    runEmptyScene();
    seat(1)->SetNickname("右手玩家");
    seat(2)->SetNickname("左手玩家");
    ASSERT_NO_FATAL_FAILURE(seatOnFigure(playMode));
    steps(1.f);
  }

  struct WindowSize {
    float width, height;
    const char* shot;
  };
  static constexpr WindowSize kSizes[] = {{800, 600, "table_seated.png"}, {1280, 720, "table_seated_wide.png"}};
};

TEST_F(TableSeatsWindowTest, TheChatAndTheInformationPanelsLeaveTheFiguresInSight) {
  ASSERT_NO_FATAL_FAILURE(seatEveryone());
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(size.shot);
    resizeWindow(size.width, size.height);
    const windowtest::Frame frame(m_window.get(), size.shot);
    ASSERT_EQ(frame.width(), static_cast<int>(size.width));

    // The chat's history, shown from the start, and the right seat's desk.
    cocos2d::ui::Widget* history = control("Panel_body_1")->getOffspringByName("Panel_liaotianneirong_playing");
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->isVisible() && history->getParent()->isVisible()) << "the chat's history shows";
    cocos2d::ui::ImageView* desk = deskOf(figureOf(1));
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->isVisible());
    const cocos2d::CCRect historyBox = drawnboxes::OwnBox(history), deskBox = drawnboxes::OwnBox(desk);
    EXPECT_FALSE(drawnboxes::Overlap(historyBox, deskBox))
        << "the history " << drawnboxes::Describe(historyBox) << " lies over the right desk "
        << drawnboxes::Describe(deskBox);

    // Each opponent's information panel (its frame and the bean strip below it) and the head.
    const struct {
      int chair;
      const char* panel;
    } kSeats[] = {{1, "Panel_Rightinformation"}, {2, "Panel_Leftinformation"}};
    for (const auto& s : kSeats) {
      SCOPED_TRACE(s.panel);
      cocos2d::ui::Widget* panel = control(s.panel);
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(panel->isVisible()) << "the seated player's panel shows";
      CCSkeletonAnimation* figure = figureOf(s.chair);
      ASSERT_NE(figure, nullptr);
      const cocos2d::CCRect head = slotBox(figure, "tou");
      ASSERT_GT(head.size.width, 0.f);
      EXPECT_TRUE(frame.drawnOverCloth(panel->getChildByName("Img_seatFrame")));
      const cocos2d::CCRect info = drawnboxes::DrawnBox(panel);
      EXPECT_FALSE(drawnboxes::Overlap(info, head))
          << "the panel " << drawnboxes::Describe(info) << " lies over the head " << drawnboxes::Describe(head);
      // Both stay inside the window.
      const cocos2d::CCSize window = director()->getWinSize();
      EXPECT_TRUE(drawnboxes::Inside(info, cocos2d::CCRect(0, 0, window.width, window.height)))
          << drawnboxes::Describe(info);
    }
  }
}

// Every seat's figure, with its desk and the cards in its hand, stands clear of the others and
// the own one of the bottom bar at every shape of window: 4:3 (the tallest table), between, 16:9
// and wider (the lowest).
TEST_F(TableSeatsWindowTest, TheSeatsFiguresStandClearOfEachOtherAtEveryShape) {
  ASSERT_NO_FATAL_FAILURE(seatEveryone());
  const WindowSize kShapes[] = {{800, 600, "table_figures_800x600.png"},   {1024, 768, "table_figures_1024x768.png"},
                                {1200, 700, "table_figures_1200x700.png"}, {1280, 720, "table_figures_1280x720.png"},
                                {1600, 900, "table_figures_1600x900.png"}, {1600, 700, "table_figures_1600x700.png"}};
  const char* const kSeatNames[3] = {"the own figure", "the right figure", "the left figure"};
  for (const WindowSize& size : kShapes) {
    SCOPED_TRACE(size.shot);
    resizeWindow(size.width, size.height);
    const windowtest::Frame frame(m_window.get(), size.shot);
    cocos2d::CCRect boxes[3];
    for (int chair = 0; chair < 3; ++chair) {
      CCSkeletonAnimation* figure = figureOf(chair);
      ASSERT_NE(figure, nullptr) << kSeatNames[chair];
      ASSERT_TRUE(figure->getParent()->isVisible()) << kSeatNames[chair] << " is shown";
      boxes[chair] = figureBox(figure);
      ASSERT_GT(boxes[chair].size.height, 0.f) << kSeatNames[chair];
    }
    ASSERT_TRUE(deskOf(figureOf(2)) && deskOf(figureOf(2))->isVisible()) << "the left figure sits at its desk";
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        EXPECT_FALSE(drawnboxes::Overlap(boxes[a], boxes[b]))
            << kSeatNames[a] << " " << drawnboxes::Describe(boxes[a]) << " and " << kSeatNames[b] << " "
            << drawnboxes::Describe(boxes[b]);
    // The buttons at the top left (missions, leaving the table) stay clear of the figures.
    for (const char* name : {"llcustom@mission_ui", "But_tuifang_playing"}) {
      cocos2d::ui::Widget* button = control(name);
      ASSERT_TRUE(button && button->isVisible()) << name;
      const cocos2d::CCRect box = drawnboxes::OwnBox(button);
      for (int chair = 0; chair < 3; ++chair)
        EXPECT_FALSE(drawnboxes::Overlap(boxes[chair], box))
            << kSeatNames[chair] << " " << drawnboxes::Describe(boxes[chair]) << " and " << name << " "
            << drawnboxes::Describe(box);
    }
    // The own figure stands above the bottom bar: the bar's strip, with the own head at its
    // left, stays in sight.
    cocos2d::ui::Widget* bar = control("Panel_BottomBar_Normal", "Pnl_Container");
    ASSERT_TRUE(bar && bar->isVisible()) << "the bottom bar";
    const cocos2d::CCRect barBox = drawnboxes::OwnBox(bar);
    EXPECT_FALSE(drawnboxes::Overlap(boxes[0], barBox))
        << kSeatNames[0] << " " << drawnboxes::Describe(boxes[0]) << " reaches into the bottom bar "
        << drawnboxes::Describe(barBox);
  }
}

TEST_F(TableSeatsWindowTest, TheLandlordsFullHandLeavesTheChatInSight) {
  ASSERT_NO_FATAL_FAILURE(seatEveryone());
  dealOwnHand(kTwenty);
  ASSERT_EQ(handPanel()->getCardChildrenCount(), 20);
  const WindowSize kHandSizes[] = {{800, 600, "table_full_hand.png"}, {1280, 720, "table_full_hand_wide.png"}};
  for (const WindowSize& size : kHandSizes) {
    SCOPED_TRACE(size.shot);
    resizeWindow(size.width, size.height);
    const windowtest::Frame frame(m_window.get(), size.shot);
    cocos2d::CCRect hand;
    for (int i = 0; i < handPanel()->getCardChildrenCount(); ++i)
      hand = drawnboxes::Union(hand, drawnboxes::OwnBox(handPanel()->getCardAt(i)));
    cocos2d::ui::Widget* body = control("Panel_body_1");
    for (const char* name :
         {"Panel_liaotianneirong_playing", "Btn_kuaijieyu_playing", "Btn_biaoqing_playing", "Btn_shuru_playing"}) {
      SCOPED_TRACE(name);
      cocos2d::ui::Widget* chat = body->getOffspringByName(name);
      ASSERT_NE(chat, nullptr);
      ASSERT_TRUE(chat->isVisible());
      const cocos2d::CCRect box = drawnboxes::OwnBox(chat);
      EXPECT_FALSE(drawnboxes::Overlap(hand, box))
          << "the hand " << drawnboxes::Describe(hand) << " lies over " << drawnboxes::Describe(box);
      EXPECT_TRUE(frame.drawnOverCloth(chat));
    }
  }
}

// At the match table the progress panel stands in the middle of the top, under the bottom cards
// and clear of both opponents' figures and name panels, its caption in sight;
// in trusteeship the tip and the cancel button lie in the bar right of its centre boxes, below the
// own full hand, at every shape of window.
TEST_F(TableSeatsWindowTest, AtTheMatchTableTheProgressAndTheTrusteeshipStandClear) {
  ASSERT_NO_FATAL_FAILURE(seatEveryone(kMatchMode));
  NovaMatch::MatchInfoRecord info;  // 300 entrants, 120 still in, the player 40th, in game 1
  info.nPlayerStatus = 3;
  info.nSessionStatus = 3;
  info.nGameIdx = 1;
  info.iRank = 40;
  info.iLuckyDogNum = 120;
  info.iPlayerNum = 300;
  info.iDieOutPoint = 100;
  kit->injectOtherMsg(NovaMatch::SC_MATCH_MATCH_INFO, std::string(reinterpret_cast<const char*>(&info), sizeof info));
  step();
  cocos2d::ui::Widget* bar = control("Panel_BottomBar_Challenge");
  ASSERT_NE(bar, nullptr) << "the match table's bar";
  auto in = [bar](const char* name) { return bar->getOffspringByName(name); };
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_DEALCARD, nullptr);
  steps(0.4f);
  clickOn(in("Btn_tuoguan_playing"));
  moveAway();
  dealOwnHand(kTwenty);
  ASSERT_EQ(handPanel()->getCardChildrenCount(), 20);
  ASSERT_TRUE(in("Btn_quxiaotuoguan")->isVisible() && in("Panel_tuoguan_playing")->isVisible()) << "in trusteeship";
  cocos2d::ui::Widget* progress = control("Pnl_GameProgress");
  ASSERT_TRUE(progress && progress->isVisible()) << "the progress panel";
  const std::string caption =
      static_cast<cocos2d::ui::Label*>(progress->getChildByName("Label_lunci"))->getStringValue();
  ASSERT_FALSE(caption.empty());
  const std::vector<std::string> kTexts = {caption, "取消托管", "托管中，点击取消托管恢复出牌"};

  const WindowSize kShapes[] = {{800, 600, "table_match_800x600.png"},
                                {1280, 720, "table_match_1280x720.png"},
                                {1600, 900, "table_match_1600x900.png"},
                                {1600, 700, "table_match_1600x700.png"}};
  for (const WindowSize& size : kShapes) {
    SCOPED_TRACE(size.shot);
    resizeWindow(size.width, size.height);
    const windowtest::Frame frame(m_window.get(), size.shot);
    const cocos2d::CCRect panel = drawnboxes::OwnBox(progress->getChildByName("Pnl_ProgressBack"));
    EXPECT_TRUE(frame.drawnOverCloth(progress->getChildByName("Pnl_ProgressBack")));
    for (int chair : {1, 2}) {
      const cocos2d::CCRect figure = figureBox(figureOf(chair));
      EXPECT_FALSE(drawnboxes::Overlap(panel, figure))
          << "the progress panel " << drawnboxes::Describe(panel) << " and the figure of chair " << chair << " "
          << drawnboxes::Describe(figure);
    }
    // The bottom cards' panel (hidden until the deal ends) where it shows them.
    for (const char* name : {"Panel_Rightinformation", "Panel_Leftinformation", "Panel_dipai_playing"}) {
      const cocos2d::CCRect box = drawnboxes::DrawnBox(control(name));
      EXPECT_FALSE(drawnboxes::Overlap(panel, box)) << "the progress panel " << drawnboxes::Describe(panel) << " and "
                                                    << name << " " << drawnboxes::Describe(box);
    }
    cocos2d::CCRect hand;
    for (int i = 0; i < handPanel()->getCardChildrenCount(); ++i)
      hand = drawnboxes::Union(hand, drawnboxes::OwnBox(handPanel()->getCardAt(i)));
    const cocos2d::CCRect strip = drawnboxes::OwnBox(in("Pnl_Container"));
    for (const char* name : {"Img_tuoguan_tips", "Btn_quxiaotuoguan"}) {
      SCOPED_TRACE(name);
      const cocos2d::CCRect box = drawnboxes::OwnBox(in(name));
      EXPECT_TRUE(drawnboxes::Inside(box, strip))
          << drawnboxes::Describe(box) << " in the bar " << drawnboxes::Describe(strip);
      EXPECT_FALSE(drawnboxes::Overlap(box, hand))
          << drawnboxes::Describe(box) << " under the hand " << drawnboxes::Describe(hand);
      for (const char* part :
           {"Panel_beikuang_playing", "Panel_fenkuang_playing", "Panel_mingkuang_playing", "Panel_button"}) {
        const cocos2d::CCRect other = drawnboxes::OwnBox(in(part));
        EXPECT_FALSE(drawnboxes::Overlap(box, other))
            << drawnboxes::Describe(box) << " over " << part << " " << drawnboxes::Describe(other);
      }
    }
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), kTexts),
              std::vector<std::string>(kTexts.size()));
  }
}

}  // namespace
