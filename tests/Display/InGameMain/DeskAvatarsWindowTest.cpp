// The opponents' figures at the table drawn in a real 1280 x 720 window on the tests' own X
// server, on the shipped default figure and on the shipped figure of the second skeletal kind:
// the right seat's figure faces the other way (it is drawn mirrored), yet the count of its
// remaining cards reads as the left seat's does. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_desk_avatars.png and table_desk_avatars_second.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/DragonBonesData.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonData.h"
#include "DeskFigures.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using cocos2d::extension::CCSkeletonAnimation;

constexpr int kDeskAvatar = 100;
constexpr int kSamples = 16;  // across and down the number's box
using Grid = std::array<std::array<int, kSamples>, kSamples>;

// How far apart two grids of colours are; `flipped` compares the second turned over across.
long Distance(const Grid& a, const Grid& b, bool flipped) {
  long sum = 0;
  for (int row = 0; row < kSamples; ++row)
    for (int col = 0; col < kSamples; ++col) {
      const int p = a[row][col], q = b[row][flipped ? kSamples - 1 - col : col];
      for (int shift : {16, 8, 0}) sum += std::abs(((p >> shift) & 0xff) - ((q >> shift) & 0xff));
    }
  return sum;
}

class DeskAvatarsWindowTest : public avatartest::DeskFiguresWindowFixture {
protected:
  DeskAvatarsWindowTest() : DeskFiguresWindowFixture(kDeskAvatar) {}
  void SetUp() override {
    DeskFiguresWindowFixture::SetUp();
    panels = [](NDisplay::CProvider* provider, GameSceneMode) {
      auto* avatars = new NDisplay::CRecipientAvatarAtDesk();
      avatars->setProvider(provider);
      provider->addRecipient(avatars);
    };
  }
  // The bottom-card counter the seat's figure carries: a skeleton attached to the figure's.
  static CCSkeletonAnimation* counterOf(int chair, const std::string& number) {
    LMAvatarAtDesk* avatar = LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(chair);
    cocos2d::CCNode* figure = avatar && avatar->getAvatarAnim() ? avatar->getAvatarAnim()->getNode() : nullptr;
    if (!figure || !figure->getChildren()) return nullptr;
    for (unsigned i = 0; i < figure->getChildren()->count(); ++i) {
      auto* child = dynamic_cast<CCSkeletonAnimation*>(figure->getChildren()->objectAtIndex(i));
      if (child && child->findSlot(number.c_str())) return child;
    }
    return nullptr;
  }
  // The colours of the number's picture as the window shows it: the middle of its box on screen
  // sampled left to right, top to bottom. False when the picture cannot be found.
  static bool sampleNumber(const windowtest::Frame& frame, CCSkeletonAnimation* counter, const std::string& number,
                           Grid* grid) {
    cocos2d::CCRect box;
    if (!avatartest::SlotWorldBox(counter, number.c_str(), &box)) return false;
    sampleBox(frame, box, grid);
    return true;
  }
  // The second kind's counter is a child armature in the figure's "dipai_Num" slot: its number's
  // picture is centred on the holder's bone, the number's bone and the slot's own offset, in the
  // figure's space. The window box of the seat's number, its figure's node (for the transform) or
  // false when a part is missing.
  static bool secondKindNumberBox(int chair, const std::string& number, dragonBones::CCDragonBones** figure,
                                  cocos2d::CCRect* box) {
    LMAvatarAtDesk* avatar = LMAvatarDeskManager::getInstancePtr()->getAvatarDeskItem(chair);
    auto* anim = avatar ? dynamic_cast<LMAnimDragonBones*>(avatar->getAvatarAnim()) : nullptr;
    *figure = anim ? anim->getSkeletonNode() : nullptr;
    if (!*figure) return false;
    dragonBones::Slot* holder = (*figure)->getArmature()->getSlot("dipai_Num");
    dragonBones::Armature* counter = holder ? holder->childArmature() : nullptr;
    dragonBones::Slot* slot = counter ? counter->getSlot(number) : nullptr;
    auto atlas = dragonBones::CCDBFactory::factory().getTextureAtlas("Juese02");
    if (!slot || !slot->parent() || !atlas) return false;
    const dragonBones::TextureData* picture = nullptr;
    for (const dragonBones::TextureData& t : atlas->textures)
      if (t.name == slot->data().display) picture = &t;
    if (!picture) return false;
    const float x = holder->parent()->globalX() + slot->parent()->globalX() + slot->data().x;
    const float y = holder->parent()->globalY() + slot->parent()->globalY() + slot->data().y;
    const float w = static_cast<float>(picture->width) / CC_CONTENT_SCALE_FACTOR();
    const float h = static_cast<float>(picture->height) / CC_CONTENT_SCALE_FACTOR();
    *box = cocos2d::CCRectApplyAffineTransform(cocos2d::CCRect(x - w / 2, y - h / 2, w, h),
                                               (*figure)->nodeToWorldTransform());
    return true;
  }
  // The colours of a box as the window shows it: its middle sampled left to right, top to bottom.
  static void sampleBox(const windowtest::Frame& frame, const cocos2d::CCRect& box, Grid* grid) {
    for (int row = 0; row < kSamples; ++row)
      for (int col = 0; col < kSamples; ++col) {
        // The middle of the disc, where the digits are: the box's corners show what lies
        // around the figure, which differs from seat to seat.
        const float fx = 0.2f + 0.6f * (col + 0.5f) / kSamples, fy = 0.2f + 0.6f * (row + 0.5f) / kSamples;
        (*grid)[row][col] =
            frame.colourAt(cocos2d::CCPoint(box.getMinX() + fx * box.size.width, box.getMaxY() - fy * box.size.height));
      }
  }
  // The right figure is the mirrored one: its world transform turns x over, the left one's not.
  static void ExpectRightMirrored(cocos2d::CCNode* right, cocos2d::CCNode* left) {
    const cocos2d::CCAffineTransform turned = right->nodeToWorldTransform();
    ASSERT_LT(turned.a * turned.d - turned.b * turned.c, 0.f);
    const cocos2d::CCAffineTransform straight = left->nodeToWorldTransform();
    ASSERT_GT(straight.a * straight.d - straight.b * straight.c, 0.f);
  }
  // The right seat's number reads as the left seat's does, not turned over. The left number must
  // be no mirror image of itself (`asymmetric` says why it may not be), so that the comparison
  // can tell the two ways round apart.
  static void ExpectSameWayRound(const Grid& rightNumber, const Grid& leftNumber, const char* asymmetric) {
    const long asymmetry = Distance(leftNumber, leftNumber, true);
    ASSERT_GT(asymmetry, 0) << asymmetric;
    const long same = Distance(rightNumber, leftNumber, false);
    const long turnedOver = Distance(rightNumber, leftNumber, true);
    // The two seats' discs lie differently on the window's pixels: a quarter apart at least.
    EXPECT_LT(same * 4, turnedOver * 3) << "the right seat's count is drawn mirrored (" << same << " against "
                                        << turnedOver << ")";
  }
  // Everyone seated on the figure, both opponents holding fifteen cards, a
  // second on.
  void seatWithFifteenCards() {
    runEmptyScene();
    ASSERT_NO_FATAL_FAILURE(seatOnFigure());
    LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
    desk->updateAvatarLeftCardCound(1, 15);
    desk->updateAvatarLeftCardCound(2, 15);
    // In a 16:9 window: at 800 x 600 the counters' digits are a few points tall, too few for
    // their pixels to tell the two ways round apart.
    resizeWindow(1280, 720);
    steps(1.f);
  }
};

TEST_F(DeskAvatarsWindowTest, TheMirroredRightFigureShowsItsCardCountTheRightWayRound) {
  ASSERT_NO_FATAL_FAILURE(seatWithFifteenCards());
  CCSkeletonAnimation* right = counterOf(1, "DP_Num15");
  CCSkeletonAnimation* left = counterOf(2, "DP_Num15");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  // The right figure's counter is turned over with it.
  ASSERT_NO_FATAL_FAILURE(ExpectRightMirrored(right, left));

  const windowtest::Frame frame(m_window.get(), "table_desk_avatars.png");
  Grid rightNumber{}, leftNumber{};
  ASSERT_TRUE(sampleNumber(frame, right, "DP_Num15", &rightNumber));
  ASSERT_TRUE(sampleNumber(frame, left, "DP_Num15", &leftNumber));
  ExpectSameWayRound(rightNumber, leftNumber, "\"15\" is no mirror image of itself");
}

TEST_F(DeskAvatarsWindowTest, TheMirroredRightFigureOfTheSecondKindShowsItsCardCountTheRightWayRound) {
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kDeskAvatar] = avatartest::avatarConfig(kDeskAvatar, "Juese02");
  ASSERT_NO_FATAL_FAILURE(seatWithFifteenCards());
  dragonBones::CCDragonBones *right = nullptr, *left = nullptr;
  cocos2d::CCRect rightBox, leftBox;
  ASSERT_TRUE(secondKindNumberBox(1, "DP_Num_15", &right, &rightBox));
  ASSERT_TRUE(secondKindNumberBox(2, "DP_Num_15", &left, &leftBox));
  ASSERT_NO_FATAL_FAILURE(ExpectRightMirrored(right, left));

  const windowtest::Frame frame(m_window.get(), "table_desk_avatars_second.png");
  Grid rightNumber{}, leftNumber{};
  sampleBox(frame, rightBox, &rightNumber);
  sampleBox(frame, leftBox, &leftNumber);
  ExpectSameWayRound(rightNumber, leftNumber, "the number is drawn where its box says");
}

}  // namespace
