// The skeleton data the client ships (generated from resources/skeletons.desc) loads through
// the real avatar factory on both back ends: the default avatar and the avatar of the first
// kind at once, the second kind on the runtime's loader thread, each with every part the avatar
// code shows or hides, every configured action and the play-card moment of "chupai".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarFixture.h"
#include "engine/extension/skeleton/CCDragonBones.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShippedFirst = 41;
constexpr int kShippedSecond = 42;

class PlayCardEar : public cocos2d::CCObject {
public:
  void onEvent(cocos2d::CCNode*, void*) { ++heard; }
  int heard = 0;
};

class ShippedAvatarsThreadsTest : public avatartest::AvatarFixture {
protected:
  void SetUp() override {
    AvatarFixture::SetUp();
    // The shipped skeleton folders replace the fixture's files under the same names.
    const fs::path from = fs::path(LM_RESOURCE_DIR) / "image/Animation";
    const fs::path to = fs::path(m_dir.path()) / "image/Animation";
    ASSERT_TRUE(fs::is_directory(from)) << from;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto& avatars = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    avatars[kShippedFirst] = avatartest::avatarConfig(kShippedFirst, "Juese01");
    avatars[kShippedSecond] = avatartest::avatarConfig(kShippedSecond, "Juese02");
  }
  CAvatarAnimBase* request(int id) {
    LMAvatarLoadRequest r;
    r.nAvatarID = id;
    r.strAction = "daiji";
    r.pTarget = &m_target;
    r.pCallback = avatarloaded_selector(Target::onLoaded);
    m_target.loaded.clear();
    if (!LMAvatarBaseFactory::getInstance()->requestAvatar(r)) return nullptr;
    // Bounded by wall time: the loader thread may wait long for a core under the thread checker.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_target.loaded.empty() && std::chrono::steady_clock::now() < end) {
      step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return m_target.loaded.empty() ? nullptr : m_target.loaded.front();
  }
  struct Target : cocos2d::CCObject {
    // Held past the frame's autorelease pool; the test lets it go.
    void onLoaded(const LMAvatarLoadRequest&, CAvatarAnimBase* anim) {
      if (anim) anim->retainAnim();
      loaded.push_back(anim);
    }
    std::vector<CAvatarAnimBase*> loaded;
  };
  Target m_target;
};

TEST_F(ShippedAvatarsThreadsTest, BothKindsLoadWithTheirPartsActionsAndPlayCardMoment) {
  const struct {
    int id;
    bool secondKind;
    std::vector<std::string> parts;
  } kCases[] = {
      {LMAvatarBase::kDefaultAvatarId, false, {"zhuo_PC", "Paibei_PC"}},
      {kShippedFirst, false, {"zhuo_PC", "Paibei_PC"}},
      {kShippedSecond, true, {"zhuoA", "zhuoB", "dipai_Num", "shouA"}},
  };
  const stAvatarConfigItem config = avatartest::avatarConfig(0, "");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    CAvatarAnimBase* anim = request(c.id);
    ASSERT_NE(anim, nullptr) << "the factory builds the shipped figure";
    EXPECT_EQ(dynamic_cast<LMAnimDragonBones*>(anim) != nullptr, c.secondKind);
    std::vector<std::string> parts = avatartest::figureParts();
    parts.insert(parts.end(), c.parts.begin(), c.parts.end());
    if (!c.secondKind)
      for (int i = 1; i <= 5; ++i) parts.push_back("Num_" + std::to_string(i));
    for (const std::string& part : parts) EXPECT_TRUE(anim->hasBone(part)) << part;
    for (int type = 0; type < stAvatarConfigItem::kActionCount; ++type) {
      const std::string& action = config.nConfigActionName[type];
      EXPECT_GT(anim->getActionDuration(action), 0.0f) << action;
      EXPECT_TRUE(anim->playAction(action, 1)) << action;
    }
    EXPECT_FALSE(anim->playAction("nowhere", 1));
    // The hand and the bottom-card counter accept every count without a missing part.
    anim->showCardCount(5);
    anim->showBottomCards(17, true);
    anim->showTable(1);
    anim->showArmCopies(true);

    PlayCardEar ear;
    anim->addEventListener("animationFrameEvent", "PlayCardEvent", &ear, callfuncND_selector(PlayCardEar::onEvent));
    // The figure runs on the scene, with engine time stepped (the second kind is driven by
    // its owner's clock as at the desk).
    m_root->addNode(anim->getNode());
    ASSERT_TRUE(anim->playAction("chupai", 1));
    const float length = anim->getActionDuration("chupai");
    for (int frame = 0; frame * (1.0f / 60) < length + 0.1f; ++frame) {
      step();
      anim->advanceTime(1.0f / 60);
    }
    EXPECT_EQ(ear.heard, 1) << "one play-card moment during \"chupai\"";
    anim->addEventListener("animationFrameEvent", "PlayCardEvent", nullptr, nullptr);
    anim->getNode()->removeFromParent();
    anim->releaseAnim();
  }
}

}  // namespace
