// The opponents' figures at the table drawn in a real window on the tests' own X server, on the
// shipped default figure: the right seat's figure faces the other way (it is drawn mirrored),
// yet the count of its remaining cards reads as the left seat's does. LM_WINDOW_SHOTS=<folder>
// keeps the frame as table_desk_avatars.png.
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
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonData.h"
#include "support/KelpTableWriter.h"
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

class DeskAvatarsWindowTest : public tablescreen::TableScreenFixture {
protected:
  DeskAvatarsWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [](NDisplay::CProvider* provider, GameSceneMode) {
      auto* avatars = new NDisplay::CRecipientAvatarAtDesk();
      avatars->setProvider(provider);
      provider->addRecipient(avatars);
    };
    lmtest::KelpTableWriter table(32, 1);
    table.addRecord(lmtest::RecordBytes().i32(0).i32(kDeskAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    configs = std::make_unique<LMConfigMgr>(100);
    auto& figures = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    figures[kDeskAvatar] = avatartest::avatarConfig(kDeskAvatar, "Moren");
    figures[LMAvatarBase::kDefaultAvatarId] = avatartest::avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
  }
  void TearDown() override {
    TableScreenFixture::TearDown();
    LMAvatarDeskManager::getInstancePtr()->onExit();
    LMAnimationManager::getInstance()->stopAll();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    configs.reset();
  }

  static LMPlayerData* seat(int chair) {
    return LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
  }
  void avatarChange(uint32_t chair) {
    LMFramework::LMEventParamBase param;
    param.unParam1 = chair;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    step();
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
    const spine::SkeletonData& data = counter->getSkeleton()->data();
    const int slot = data.findSlot(number);
    if (slot < 0) return false;
    const int picture = data.findAttachment(slot, data.slots[slot].attachment);
    const spine::Bone* bone = counter->findBone(data.bones[data.slots[slot].bone].name.c_str());
    if (picture < 0 || !bone) return false;
    const spine::RegionAttachment& a = data.attachments[picture];
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float cx : {a.x - a.width / 2, a.x + a.width / 2})
      for (float cy : {a.y - a.height / 2, a.y + a.height / 2}) {
        const cocos2d::CCPoint corner = counter->convertToWorldSpace(
            cocos2d::CCPoint(bone->a * cx + bone->b * cy + bone->worldX, bone->c * cx + bone->d * cy + bone->worldY));
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
      }
    for (int row = 0; row < kSamples; ++row)
      for (int col = 0; col < kSamples; ++col) {
        // The middle of the disc, where the digits are: the box's corners show what lies
        // around the figure, which differs from seat to seat.
        const float fx = 0.2f + 0.6f * (col + 0.5f) / kSamples, fy = 0.2f + 0.6f * (row + 0.5f) / kSamples;
        (*grid)[row][col] = frame.colourAt(cocos2d::CCPoint(left + fx * (right - left), top - fy * (top - bottom)));
      }
    return true;
  }

  std::unique_ptr<LMConfigMgr> configs;
};

TEST_F(DeskAvatarsWindowTest, TheMirroredRightFigureShowsItsCardCountTheRightWayRound) {
  runEmptyScene();
  for (int chair = 0; chair < 3; ++chair) seat(chair)->SetAvatarID(kDeskAvatar);
  ASSERT_NE(sitDown(0), nullptr);
  for (uint32_t chair : {1u, 2u}) avatarChange(chair);
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  desk->updateAvatarLeftCardCound(1, 15);
  desk->updateAvatarLeftCardCound(2, 15);
  steps(1.f);
  CCSkeletonAnimation* right = counterOf(1, "DP_Num15");
  CCSkeletonAnimation* left = counterOf(2, "DP_Num15");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  // The right figure is the mirrored one: its counter's world transform turns x over.
  const cocos2d::CCAffineTransform turned = right->nodeToWorldTransform();
  ASSERT_LT(turned.a * turned.d - turned.b * turned.c, 0.f);
  const cocos2d::CCAffineTransform straight = left->nodeToWorldTransform();
  ASSERT_GT(straight.a * straight.d - straight.b * straight.c, 0.f);

  const windowtest::Frame frame(m_window.get(), "table_desk_avatars.png");
  Grid rightNumber{}, leftNumber{};
  ASSERT_TRUE(sampleNumber(frame, right, "DP_Num15", &rightNumber));
  ASSERT_TRUE(sampleNumber(frame, left, "DP_Num15", &leftNumber));
  // "15" is no mirror image of itself: the comparison below can tell the two ways round apart.
  const long asymmetry = Distance(leftNumber, leftNumber, true);
  ASSERT_GT(asymmetry, 0);
  const long same = Distance(rightNumber, leftNumber, false);
  const long turnedOver = Distance(rightNumber, leftNumber, true);
  // The two seats' discs lie differently on the window's pixels: a quarter apart at least.
  EXPECT_LT(same * 4, turnedOver * 3) << "the right seat's count is drawn mirrored (" << same << " against "
                                      << turnedOver << ")";
}

}  // namespace
