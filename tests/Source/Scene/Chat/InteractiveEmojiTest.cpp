// Interactive emoji thrown between the seated avatars: the local player's throw at once, the
// server's reports of the others' (never the local player's echo), the flight from its start to
// the target's hit point with the configured offsets and flips, the hit with its scale and sound,
// the target avatar's reaction at the end, and the throws that cannot start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/Scene/Chat/InteractiveEmojiFly.h"
#include "Source/Scene/Chat/RecipientInteractiveEmoji.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

using NDisplay::CRecipientInteractiveEmoji;

// The emoji of the table: egg (31) flies straight, rose (32) on a curve, grab (33) shows its
// stand figure at the target, spin (34) turns and grows, odd (35) has an unknown path, late (36)
// sounds after its end, bad (37) names a path outside its folder.
constexpr int kEgg = 31;
constexpr int kRose = 32;
constexpr int kGrab = 33;
constexpr int kSpin = 34;
constexpr int kOdd = 35;
constexpr int kLate = 36;
constexpr int kBad = 37;

// The rows fill these fields by position. Times are in milliseconds and scales in tenths: a
// hitScale of 15 shows the hit at 1.5, and 0 leaves it at its own size. sx, sy shift the start;
// rx, ry shift the end for a target in the right-hand seat and ex, ey for the others.
struct EmojiRow {
  int id, line, fly, hit, event, sx, sy, rx, ry, ex, ey, rotate, flyScale, hitScale, flyFlip, hitFlip;
  const char* name;
  // Counted from the landing, not from the throw: egg lands at 500 and sounds at 600.
  int soundDelay;
};

// An emoji figure: its flight, hit and stand animations.
std::string EmojiFigure(const std::string& name) {
  // A playTimes of 0 loops, so "fly" and "stand" run until something else replaces them. The hit
  // plays once, and its 12 frames at 30 a second last 0.4 s, the 400 ms that most rows give as
  // their hit time.
  return "<dragonBones name=\"" + name + "\" frameRate=\"30\"><armature name=\"" + name +
         "\"><bone name=\"root\"/>"
         "<animation name=\"fly\" duration=\"30\" playTimes=\"0\"><frame duration=\"30\"/></animation>"
         "<animation name=\"hit\" duration=\"12\" playTimes=\"1\"><frame duration=\"12\"/></animation>"
         "<animation name=\"stand\" duration=\"30\" playTimes=\"0\"><frame duration=\"30\"/></animation>"
         "</armature></dragonBones>";
}

// The scene of the table as the recipient sees it: the root with its first body layout.
class EmojiTable : public NDisplay::CProvider {
public:
  // The root is borrowed, not retained, so the fixture must keep it alive as long as this
  // provider.
  explicit EmojiTable(cocos2d::ui::Widget* root) : m_root(root) {}
  cocos2d::ui::Widget* getWidget() override { return m_root; }

private:
  cocos2d::ui::Widget* m_root;
};

// The sounds asked of the music controller.
class SoundTap : public IEventHandler {
public:
  // Subscribing in the constructor means the tap, a plain member of the fixture, already listens
  // before SetUp runs.
  SoundTap() { subscribeEvent(LM_EV_UI_MUSIC_CONTROL, this, &SoundTap::on); }
  std::vector<std::string> heard;

private:
  // Each request becomes "<operation> <path>", such as "1 Special/emoj_egg.ogg", so a test can
  // compare operation, path and order in one go. The cast skips parameters of another type.
  int on(int, LMFramework::LMEventParam* p) {
    if (auto* music = dynamic_cast<LMMusicParam*>(p))
      heard.push_back(std::to_string(music->m_enmOperation) + " " + music->m_strResPath);
    return 0;
  }
};

// Seats three players, writes a config table and figure files, and runs the real recipient on
// them. Throws go in as events; the tests then step time and read the figure, the sounds and the
// avatar's action.
class InteractiveEmojiTest : public avatartest::AvatarFixture {
protected:
  void SetUp() override {
    AvatarFixture::SetUp();
    const std::vector<EmojiRow> rows = {
        {kEgg, 0, 500, 400, enumConfigActionVictory, 3, 4, 7, -5, -9, 6, 0, 0, 15, 2, 3, "egg", 100},
        {kRose, 1, 500, 400, enumConfigActionFailed, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "egg", 100},
        {kGrab, 0, 500, 400, enumConfigActionVictory, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "zhuaji", 100},
        {kSpin, 3, 500, 400, enumConfigActionVictory, 0, 0, 0, 0, 0, 0, 90, 20, 0, 1, 0, "egg", 100},
        {kOdd, 2, 500, 400, enumConfigActionVictory, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "egg", 100},
        {kLate, 0, 500, 200, enumConfigActionVictory, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "egg", 300},
        {kBad, 0, 500, 200, enumConfigActionVictory, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "../egg", 100},
    };
    lmtest::KelpTableWriter table(80, static_cast<int>(rows.size()));
    // These two strings are the same for all rows, so they are added once and their numbers are
    // reused in each record.
    const int fly = table.addString("fly");
    const int hit = table.addString("hit");
    for (const EmojiRow& r : rows) {
      const int name = table.addString(r.name);
      // The calls must follow the record's field order. The two flips are single bytes while the
      // other fields take four, so a wrong width here would shift all the fields behind it.
      table.addRecord(lmtest::RecordBytes()
                          .i32(0)
                          .i32(r.id)
                          .i32(r.line)
                          .i32(r.fly)
                          .i32(r.hit)
                          .i32(r.event)
                          .i32(r.sx)
                          .i32(r.sy)
                          .i32(r.rx)
                          .i32(r.ry)
                          .i32(r.ex)
                          .i32(r.ey)
                          .i32(r.rotate)
                          .i32(r.flyScale)
                          .i32(r.hitScale)
                          .i8(r.flyFlip)
                          .i8(r.hitFlip)
                          .i32(name)
                          .i32(fly)
                          .i32(hit)
                          .i32(r.soundDelay));
    }
    // The file name comes from the resource table's own entry, so the fixture writes to the name
    // listed there.
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_INTERACTIVE_EMOJ].fileName, table.build());
    m_configs = std::make_unique<LMConfigMgr>(100);
    for (const char* name : {"egg", "zhuaji"}) {
      const std::string base = std::string("image/Animation/EmojAnimation/") + name + "/";
      m_dir.write(base + "skeleton.xml", EmojiFigure(name));
      m_dir.write(base + "texture.xml", std::string("<TextureAtlas name=\"") + name + "\"/>");
    }
    // The throws attach their containers to this layout, which is found by its name; without it a
    // throw gets no container.
    auto* body = cocos2d::ui::Layout::create();
    body->setName("Panel_body_1");
    body->setSize(cocos2d::CCSize(800, 600));
    m_root->addChild(body);
    // Chairs 0, 1 and 2 get player ids 500, 501 and 502. Local throws name chairs and reported
    // ones name player ids, so a report from 502 to 501 flies from chair 2 to chair 1. Id 500 is
    // the local player.
    for (int chair = 0; chair < 3; ++chair) {
      desk()->onEnter(chair, avatartest::kFirstFormat, seat(chair));
      LMPlayerData* player = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
      player->m_iPlayerID = 500 + chair;
      player->m_cViewChair = static_cast<int8_t>(chair);
    }
    m_table = std::make_unique<EmojiTable>(m_root);
    m_emoji = new CRecipientInteractiveEmoji();
    m_emoji->init(m_table.get());
    m_emoji->onEnter();
  }
  void TearDown() override {
    // The recipient leaves and is deleted before the provider it was given in init, so it does not
    // outlive that pointer.
    m_emoji->onExit();
    delete m_emoji;
    m_table.reset();
    for (int chair = 0; chair < 3; ++chair) {
      // The player records belong to the data manager's singleton, not to this fixture, so the ids
      // and chairs set in SetUp are cleared by hand.
      LMPlayerData* player = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
      player->m_iPlayerID = 0;
      player->m_cViewChair = -1;
    }
    desk()->onExit();
    m_configs.reset();
    AvatarFixture::TearDown();
  }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }
  // Chair 0 is the local seat, 1 the right and 2 the left, which is what the flip modes and the
  // end offsets depend on. Only 0 to 2 are valid indexes.
  cocos2d::ui::Widget* seat(int chair) {
    static const char* const kSeats[] = {"Panel_self_avatar", "Panel_right_avatar", "Panel_left_avatar"};
    return widget(kSeats[chair]);
  }
  // Takes chairs, not player ids. The event is handled before SendEvent returns, so the tests can
  // look at the new throw at once.
  void throwLocal(int from, int to, int id) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = from;
    param.nParam2 = to;
    param.nParam3 = id;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_CHAT_UI_LOCAL_NOTIFY_UI, &param);
  }
  // Takes player ids, not chairs. Only kind 8 is shown as an emoji in these tests; 7 is ignored.
  void throwReported(int kind, int fromId, int toId, int id) {
    NLogic::LMEventParamUIChatMsgParamRsp chat;
    chat.shChatType = static_cast<int16_t>(kind);
    chat.iSpeakerPlayerID = fromId;
    chat.iTargetValue = toId;
    chat.shChatID = static_cast<int16_t>(id);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, &chat);
  }
  // A throw stays in the list after it ends or fails to start, so a non-null result may still have
  // a null container.
  CInteractiveEmojiFly* lastFly() { return m_emoji->getFlies().empty() ? nullptr : m_emoji->getFlies().back(); }
  // The flying figure of the last throw, or null.
  dragonBones::CCDragonBones* figure() {
    CInteractiveEmojiFly* fly = lastFly();
    // The container is null once the throw has ended, and its child array can be null while
    // nothing was added to it.
    cocos2d::CCNode* container = fly ? fly->getContainer() : nullptr;
    if (!container || !container->getChildren()) return nullptr;
    for (unsigned i = 0; i < container->getChildren()->count(); ++i) {
      auto* node = dynamic_cast<dragonBones::CCDragonBones*>(container->getChildren()->objectAtIndex(i));
      // The stand figure shares the container, so it is told apart by its tag and passed over.
      if (node && node->getTag() != CInteractiveEmojiFly::kStandTag) return node;
    }
    return nullptr;
  }
  // The hit point of a target without "yan" and "bi": "lian" raised by 20.
  cocos2d::CCPoint hitPoint(int chair) {
    // This is a window position. Callers add the row's end offsets first and then divide by
    // scale().
    cocos2d::CCPoint at = desk()->getAvatarDeskItem(chair)->getBoneDisplayPosByName("lian");
    at.y += 20;
    return at;
  }
  // Points of the window are placed in the body at the window's resize scale.
  static float scale() { return NDisplay::CResizeManager::getInstance()->getScale(); }
  static std::string animation(dragonBones::CCDragonBones* node) {
    dragonBones::AnimationState* state = node ? node->getAnimation()->getLastAnimationState() : nullptr;
    return state ? state->name : "<none>";
  }

  lmtest::TempProgramDir m_program;
  std::unique_ptr<LMConfigMgr> m_configs;
  std::unique_ptr<EmojiTable> m_table;
  // Owned by the fixture, but kept as a raw pointer because TearDown has to call onExit before
  // deleting it.
  CRecipientInteractiveEmoji* m_emoji = nullptr;
  SoundTap m_sounds;
};

// Egg's timeline is flight to 0.5 s, sound at 0.6 s and end at 0.9 s. The steps add up to 0.6,
// 0.75 and 1.15 s, which puts the checks in the hit, after the sound and past the end.
TEST_F(InteractiveEmojiTest, TheLocalThrowFliesLandsSoundsAndEndsWithTheTargetsReaction) {
  throwLocal(0, 1, kEgg);
  ASSERT_EQ(m_emoji->getFlies().size(), 1u);
  dragonBones::CCDragonBones* node = figure();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(lastFly()->getContainer()->getParent(), m_root->getChildByName("Panel_body_1"));
  const cocos2d::CCPoint start =
      (desk()->getAvatarDeskItem(0)->getBoneDisplayPosByName("lian") + cocos2d::CCPoint(3, 4)) / scale();
  EXPECT_FLOAT_EQ(node->getPositionX(), start.x);
  EXPECT_FLOAT_EQ(node->getPositionY(), start.y);
  EXPECT_EQ(animation(node), "fly");
  EXPECT_LT(node->getScaleX(), 0.f) << "flip mode 2 mirrors toward the right-hand seat";
  EXPECT_EQ(lastFly()->getArmatures().size(), 1u);

  stepSeconds(0.6f);
  const cocos2d::CCPoint end = (hitPoint(1) + cocos2d::CCPoint(7, -5)) / scale();  // the right-hand end offsets
  EXPECT_NEAR(node->getPositionX(), end.x, 0.01);
  EXPECT_NEAR(node->getPositionY(), end.y, 0.01);
  EXPECT_EQ(animation(node), "hit");
  // Mirroring makes the x scale negative, so the size is compared without its sign: 15 tenths is
  // 1.5.
  EXPECT_FLOAT_EQ(std::fabs(node->getScaleX()), 1.5f);
  EXPECT_LT(node->getScaleX(), 0.f) << "flip mode 3 always mirrors";
  stepSeconds(0.15f);
  EXPECT_EQ(m_sounds.heard, (std::vector<std::string>{"1 Special/emoj_egg.ogg"}));
  // The reaction belongs to the end of the throw, so at 0.75 s the target must not show it yet.
  EXPECT_NE(desk()->getAvatarActionName(1), "shengli");
  stepSeconds(0.4f);
  EXPECT_EQ(lastFly()->getContainer(), nullptr) << "the throw ended";
  EXPECT_TRUE(lastFly()->getArmatures().empty());
  EXPECT_EQ(desk()->getAvatarActionName(1), "shengli");
}

TEST_F(InteractiveEmojiTest, OnlyEmojiReportsOfOtherPlayersAreShown) {
  // Both ids are seated players, so the kind alone keeps this report out.
  throwReported(7, 501, 502, kEgg);
  throwReported(8, 500, 501, kEgg);  // the local player's echo
  throwReported(8, 777, 501, kEgg);  // nobody at the table
  EXPECT_TRUE(m_emoji->getFlies().empty());
  throwReported(8, 502, 501, kRose);
  ASSERT_EQ(m_emoji->getFlies().size(), 1u);
  dragonBones::CCDragonBones* node = figure();
  ASSERT_NE(node, nullptr);
  // Halfway through the 0.5 s flight, where a curve is well away from its ends.
  stepSeconds(0.25f);
  // On the curve, the figure is off the straight line between its ends.
  const cocos2d::CCPoint start = desk()->getAvatarDeskItem(2)->getBoneDisplayPosByName("lian") / scale();
  const cocos2d::CCPoint end = hitPoint(1) / scale();
  // The height a straight path would have at the figure's current x. From (0, 0) to (100, 50), an
  // x of 40 gives 20. The ends must differ in x, as the left and right seats do.
  const float straightY = start.y + (end.y - start.y) * (node->getPositionX() - start.x) / (end.x - start.x);
  EXPECT_GT(std::fabs(node->getPositionY() - straightY), 1.f);
  stepSeconds(0.3f);
  EXPECT_NEAR(node->getPositionX(), end.x, 0.01) << "the left player's throw at the right seat uses the other offsets";
  // 1.05 s in all, past the end at 0.9 s. The row's failure event shows as "shibai", where egg's
  // victory event gives "shengli".
  stepSeconds(0.5f);
  EXPECT_EQ(desk()->getAvatarActionName(1), "shibai");
}

TEST_F(InteractiveEmojiTest, ThrowsThatCannotStartShowNothing) {
  lmtest::LogCapture log;
  desk()->leaveTable(2);
  throwLocal(0, 2, kEgg);
  EXPECT_EQ(lastFly()->getContainer(), nullptr) << "no avatar in that chair";
  // Unlike the empty chair, an unknown id still leaves a container, only with no figure in it.
  throwLocal(0, 1, 99);
  EXPECT_TRUE(log.contains("didn't find interative emoj config, EmojID:99"));
  ASSERT_NE(lastFly()->getContainer(), nullptr);
  EXPECT_EQ(lastFly()->getContainer()->getChildrenCount(), 0u);
  throwLocal(0, 1, kBad);
  EXPECT_EQ(lastFly()->getContainer()->getChildrenCount(), 0u) << "a name outside its folder is refused";
  EXPECT_EQ(m_emoji->getFlies().size(), 3u) << "every throw is kept";

  throwLocal(0, 1, kOdd);
  EXPECT_TRUE(log.contains("didn't support line type, type:2"));
  dragonBones::CCDragonBones* node = figure();
  ASSERT_NE(node, nullptr);
  // Copied by value, so it keeps the starting point whatever the figure does in the 2 s that
  // follow.
  const cocos2d::CCPoint start = node->getPosition();
  stepSeconds(2.f);
  EXPECT_FLOAT_EQ(node->getPositionX(), start.x) << "no path: the figure stays at its start";
  EXPECT_EQ(animation(node), "fly");
  // With no path there is no landing, and the sound is timed from the landing.
  EXPECT_TRUE(m_sounds.heard.empty());

  // A table without its first body layout has nowhere to show a throw.
  cocos2d::ui::Widget* body = m_root->getChildByName("Panel_body_1");
  // This reference keeps the body alive while it is out of the tree; it is released only after
  // addChild has taken its own.
  body->retain();
  m_root->removeChild(body, false);
  throwLocal(0, 1, kEgg);
  throwReported(8, 502, 501, kEgg);
  // The empty chair, id 99, the bad name, the odd path and the two throws without a body make six.
  EXPECT_EQ(m_emoji->getFlies().size(), 6u);
  EXPECT_EQ(lastFly()->getContainer(), nullptr);
  stepSeconds(2.f);
  EXPECT_TRUE(m_sounds.heard.empty());
  m_root->addChild(body);
  body->release();
}

TEST_F(InteractiveEmojiTest, ASoundLaterThanTheEndIsLostAndTheGrabsStandFigureGoesAtLanding) {
  throwLocal(1, 0, kLate);
  // The throw ends at 0.7 s, 0.5 of flight and 0.2 of hit, while its sound would come at 0.8 s.
  // The next half second shows that it was dropped and not merely delayed.
  stepSeconds(0.5f + 0.25f);
  EXPECT_EQ(lastFly()->getContainer(), nullptr);
  stepSeconds(0.5f);
  EXPECT_TRUE(m_sounds.heard.empty());

  throwLocal(1, 2, kGrab);
  cocos2d::CCNode* stand = lastFly()->getContainer()->getChildByTag(CInteractiveEmojiFly::kStandTag);
  ASSERT_NE(stand, nullptr);
  // The grab row has no end offsets, so the hit point alone is the place.
  const cocos2d::CCPoint end = hitPoint(2) / scale();
  EXPECT_FLOAT_EQ(stand->getPositionX(), end.x);
  EXPECT_LT(stand->getScaleX(), 0.f) << "hit flip 1 mirrors toward the left-hand seat";
  EXPECT_EQ(lastFly()->getArmatures().size(), 1u) << "the stand figure is not advanced";
  // 0.6 s is past the landing but before the end at 0.9 s, so the container still exists and only
  // the stand figure has gone.
  stepSeconds(0.6f);
  EXPECT_EQ(lastFly()->getContainer()->getChildByTag(CInteractiveEmojiFly::kStandTag), nullptr);
}

TEST_F(InteractiveEmojiTest, TheTurningPathRotatesAndScalesAndLeavingEndsEveryThrow) {
  throwLocal(0, 2, kSpin);
  throwLocal(0, 1, kEgg);
  dragonBones::CCDragonBones* spin = nullptr;
  {
    // Throws are listed in the order they were made, and figure() looks only at the last one, so
    // the first is fetched directly.
    cocos2d::CCNode* container = m_emoji->getFlies()[0]->getContainer();
    ASSERT_TRUE(container && container->getChildren());
    spin = dynamic_cast<dragonBones::CCDragonBones*>(container->getChildren()->objectAtIndex(0));
  }
  ASSERT_NE(spin, nullptr);
  stepSeconds(0.4f);
  // The y scale is read because flip mode 1 mirrors x for the left seat. At 0.4 of 0.5 s, even
  // growth from 1 to 2 would have reached 1.8.
  EXPECT_GT(spin->getScaleY(), 1.5f) << "growing toward twice its size";
  stepSeconds(0.2f);
  // The turn reached in flight stays on during the hit, while the scale goes back to 1 because the
  // row's hitScale is 0.
  EXPECT_NEAR(spin->getRotation(), 90.f, 0.01);
  EXPECT_FLOAT_EQ(spin->getScaleY(), 1.f) << "the hit at its own size";
  cocos2d::ui::Widget* body = m_root->getChildByName("Panel_body_1");
  EXPECT_EQ(body->getNodes().size(), 2u) << "two throws at once";
  // Both throws are still in their hit at 0.6 s, so leaving has to remove live containers.
  m_emoji->onExit();
  EXPECT_TRUE(m_emoji->getFlies().empty());
  EXPECT_TRUE(body->getNodes().empty());
  // Entered again so that the onExit in TearDown has a matching onEnter.
  m_emoji->onEnter();
}

// The function is static and needs only a mode and a chair, so no fixture is used. Mode 1 mirrors
// for the left seat, 2 for the right and 3 whatever the chair; 0 and the unknown 4 leave the
// figure as it is.
TEST(InteractiveEmojiFlip, TheFlipModesMirrorByTargetChair) {
  const struct {
    int mode, chair;
    float degrees;
  } cases[] = {{1, 2, 180}, {1, 1, 0}, {2, 1, 180}, {2, 2, 0}, {3, 0, 180}, {0, 1, 0}, {4, 2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CInteractiveEmojiFly::getFlipRotationY(c.mode, c.chair), c.degrees) << c.mode << " " << c.chair;
}

}  // namespace
