// The whole normal table (every panel of the mode) with both opponents seated on the shipped
// default figure, drawn in a real window on the tests' own X server at the sizes a player uses:
// what the table lays over the seats leaves the figures in sight. The chat's history stays clear
// of the right seat's desk, and the opponents' information panels clear of their figures' heads;
// the landlord's full hand of twenty cards leaves the chat's history and buttons in sight.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_seated.png, table_seated_wide.png,
// table_full_hand.png and table_full_hand_wide.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonData.h"
#include "support/DrawnBoxes.h"
#include "DeskFigures.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using cocos2d::extension::CCSkeletonAnimation;

constexpr int kSeatedAvatar = 100;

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
    const spine::SkeletonData& data = figure->getSkeleton()->data();
    const int slot = data.findSlot(name);
    if (slot < 0) return cocos2d::CCRect();
    const int picture = data.findAttachment(slot, data.slots[slot].attachment);
    const spine::Bone* bone = figure->findBone(data.bones[data.slots[slot].bone].name.c_str());
    if (picture < 0 || !bone) return cocos2d::CCRect();
    const spine::RegionAttachment& a = data.attachments[picture];
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float cx : {a.x - a.width / 2, a.x + a.width / 2})
      for (float cy : {a.y - a.height / 2, a.y + a.height / 2}) {
        const cocos2d::CCPoint corner = figure->convertToWorldSpace(
            cocos2d::CCPoint(bone->a * cx + bone->b * cy + bone->worldX, bone->c * cx + bone->d * cy + bone->worldY));
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
      }
    return cocos2d::CCRect(left, bottom, right - left, top - bottom);
  }
  // The desk in front of the figure: the picture the figure carries in its desk slot.
  static cocos2d::ui::ImageView* deskOf(CCSkeletonAnimation* figure) {
    cocos2d::CCArray* children = figure ? figure->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (auto* desk = dynamic_cast<cocos2d::ui::ImageView*>(children->objectAtIndex(i))) return desk;
    return nullptr;
  }
  // The window's frame at a new size, as the program reports each change to the table.
  void resizeWindow(float width, float height) {
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(width, height);
    NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
    steps(0.5f);
  }
  // Seated at the normal table with both opponents on the default figure.
  void seatEveryone() {
    runEmptyScene();
    seat(1)->SetNickname("RightPlayer");
    seat(2)->SetNickname("LeftPlayer");
    for (int chair = 0; chair < 3; ++chair) seat(chair)->SetAvatarID(kSeatedAvatar);
    ASSERT_NE(sitDown(0), nullptr);
    for (uint32_t chair : {1u, 2u}) avatarChange(chair);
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

TEST_F(TableSeatsWindowTest, TheLandlordsFullHandLeavesTheChatInSight) {
  ASSERT_NO_FATAL_FAILURE(seatEveryone());
  std::vector<uint8_t> twenty;  // every number of two suits, then the two jokers
  for (int number = 1; number <= 13; ++number) twenty.push_back(static_cast<uint8_t>(number));
  for (int number = 1; number <= 5; ++number) twenty.push_back(static_cast<uint8_t>(13 + number));
  twenty.push_back(53);
  twenty.push_back(54);
  dealOwnHand(twenty);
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

}  // namespace
