// Scene backgrounds and head frames: lists built from the item configuration, ownership kept
// over reloads, expiry by the server clock and the choice of what to show.
#include "Data/Sub/SceneUIData.h"

#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ServersTime.h"
#include "support/SettableClock.h"

namespace scene_ui_data_test {

// Tests the background list and the head-frame list against the process-wide objects they depend
// on: the server clock, the player configuration and the item configuration. The fixtures set that
// shared state in SetUp and restore or clear it in TearDown, so one test does not colour the next.
// Background tests load a list with setSceneUIData, store a choice and ask what to show or what
// has lapsed. Head-frame tests fill the item configuration first and build the list from it. The
// stores under test are fixture members, so their lists start anew in each test.
constexpr int32_t kDefaultScene = SceneUIDataManager::kDefaultSceneID;
constexpr int kServerNow = 500000;

// Ownership and validity come from one flag, so a test that later finds either one false knows the
// store cleared it. The end time is in absolute server seconds, to be read against kServerNow.
SceneUIData Background(int32_t id, bool owned, int32_t validTime, const std::string& name = "") {
  SceneUIData data;
  data.nID = id;
  data.bOwned = data.bValid = owned;
  data.nValidTime = validTime;
  data.sName = name;
  return data;
}

// The server clock at kServerNow and the chosen background restored afterwards.
class BackgroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The whole clock object is copied before setServersTime changes it, because other tests in
    // the process share it.
    m_savedClock = *LMServersTime::getInstance();
    LMServersTime::getInstance()->setServersTime(kServerNow);
    // Has to be read before a test calls choose, which overwrites the same key.
    m_savedChoice =
        config()->getValue(E_PLAYER_CONFIG_BACKGROUND, LMPlayerConfigManager::kBackgroundKey, kDefaultScene);
  }
  void TearDown() override {
    config()->setValue(E_PLAYER_CONFIG_BACKGROUND, LMPlayerConfigManager::kBackgroundKey, m_savedChoice);
    *LMServersTime::getInstance() = m_savedClock;
  }

  static LMPlayerConfigManager* config() { return LMPlayerConfigManager::getInstance(); }
  static void choose(int32_t id) {
    config()->setValue(E_PLAYER_CONFIG_BACKGROUND, LMPlayerConfigManager::kBackgroundKey, id);
  }

  // Constructed before SetUp runs, so the synchronisation there already takes its local time from
  // the settable clock.
  lmtest::ScopedClock clock;
  SceneUIDataManager scenes;

private:
  LMServersTime m_savedClock;
  int m_savedChoice = kDefaultScene;
};

TEST_F(BackgroundTest, CurrentBackground) {
  choose(kDefaultScene);
  EXPECT_EQ(scenes.getCurSceneUIData().nID, -1);  // empty list: the fallback

  // The default background is deliberately not the first entry, so falling back to it cannot be
  // confused with simply taking the head of the list.
  scenes.setSceneUIData({Background(32000001, false, 0), Background(kDefaultScene, true, 0, "default"),
                         Background(32000002, true, kServerNow + 100, "owned")});
  choose(32000002);
  EXPECT_EQ(scenes.getCurSceneUIData().sName, "owned");
  choose(32000001);  // not owned: the default background
  EXPECT_EQ(scenes.getCurSceneUIData().sName, "default");
  choose(32000099);  // not listed
  EXPECT_EQ(scenes.getCurSceneUIData().nID, kDefaultScene);
  // The look-up by id does not fall back to the default background as the current choice does; an
  // unlisted id gives an entry with id -1.
  EXPECT_EQ(scenes.getSceneUIDataByID(32000099).nID, -1);

  scenes.setSceneUIData({Background(32000001, false, 0)});
  EXPECT_EQ(scenes.getCurSceneUIData().nID, -1);  // no default background listed: the fallback
  EXPECT_EQ(scenes.getDefaultSceneUIData().nID, -1);
}

TEST_F(BackgroundTest, ExpiryByTheServerClock) {
  // The ends lie at -5, 0, +1 and +50 seconds from the server's now, and the second and fourth
  // entries share an id.
  scenes.setSceneUIData({Background(kDefaultScene, true, kServerNow - 5), Background(32000001, true, kServerNow),
                         Background(32000002, true, kServerNow + 1), Background(32000001, true, kServerNow + 50)});
  // The result equals the length of the list, not the number of entries that lapsed, which is two
  // here.
  EXPECT_EQ(scenes.checkExpired(), 4);
  EXPECT_TRUE(scenes.getSceneUIDataByID(kDefaultScene).bOwned);  // never expires
  EXPECT_TRUE(scenes.getSceneUIData()[2].bValid);
  // Both entries of the id whose first entry ends now are expired.
  EXPECT_FALSE(scenes.getSceneUIData()[1].bOwned);
  // This entry's own end is still 50 seconds away; it lapses only because it shares its id with
  // entry 1.
  EXPECT_FALSE(scenes.getSceneUIData()[3].bValid);
  // The step is in milliseconds: one second brings the server clock to 500001, exactly the end of
  // entry 2, and an end that is reached counts as expired.
  clock.advance(1000);
  scenes.checkExpired();
  EXPECT_FALSE(scenes.getSceneUIData()[2].bOwned);
}

TEST_F(BackgroundTest, ReloadKeepsOwnership) {
  scenes.setSceneUIData({Background(32000001, true, 77), Background(32000002, true, 88)});
  // The look-up returns a reference into the list, so this edit must be what the reload carries
  // over: 99, not the 77 first loaded.
  scenes.getSceneUIDataByID(32000001).nValidTime = 99;
  SceneUIData renamed = Background(32000001, false, 0, "renamed");
  renamed.sPicUrl = "pic.png";
  // Entries are matched by id. For 32000001 the name and picture come from the new entry, while
  // its false and 0 give way to the old ownership and end time.
  scenes.setSceneUIData({renamed, Background(32000003, true, 5)});
  ASSERT_EQ(scenes.getSceneUIData().size(), 2u);
  const SceneUIData& kept = scenes.getSceneUIData()[0];
  EXPECT_EQ(kept.sName, "renamed");
  EXPECT_EQ(kept.sPicUrl, "pic.png");
  EXPECT_TRUE(kept.bOwned);
  EXPECT_EQ(kept.nValidTime, 99);
  EXPECT_EQ(scenes.getSceneUIDataByID(32000002).nID, -1);  // dropped with everything of it
  EXPECT_EQ(scenes.getSceneUIData()[1].nValidTime, 5);     // new ids keep their own values

  scenes.expireSceneUIData(32000001);
  EXPECT_FALSE(scenes.getSceneUIData()[0].bOwned);
  EXPECT_FALSE(scenes.getSceneUIData()[0].bValid);
}

TEST(SceneUIDataManager, BackgroundFromAnItem) {
  ItemInfo item;
  item.m_nID = 32000007;
  item.m_sName = "sea";
  item.m_sIconName = "sea_icon.png";
  item.m_sUseGet = "sea.png";
  item.m_sFakeUrl2 = "sea_anim";
  SceneUIData data = SceneUIDataManager::makeSceneUIDataFromItem(item);
  EXPECT_EQ(data.nID, 32000007);
  EXPECT_EQ(data.sName, "sea");
  EXPECT_EQ(data.sIconUrl, "sea_icon.png");
  EXPECT_EQ(data.sPicUrl, "sea.png");
  EXPECT_EQ(data.sAnimUrl, "sea_anim");
  EXPECT_FALSE(data.bOwned);
  EXPECT_FALSE(data.bResReady);
  // A text of "0" means no animation and becomes an empty address.
  item.m_sFakeUrl2 = "0";
  // The id alone makes the difference: the default background comes out owned and valid, while the
  // same item under another id did not.
  item.m_nID = kDefaultScene;
  data = SceneUIDataManager::makeSceneUIDataFromItem(item);
  EXPECT_EQ(data.sAnimUrl, "");
  EXPECT_TRUE(data.bOwned);
  EXPECT_TRUE(data.bValid);
  EXPECT_EQ(SceneUIDataManager::getInstancePtr(), SceneUIDataManager::getInstancePtr());
}

// Name and icon are derived from the id, so 32010001 gives "frame 32010001" and "32010001.png".
// Passing another type makes an item the frame list has to leave out.
std::unique_ptr<ItemInfo> FrameItem(uint32_t id, int32_t type = LMHeadFrameData::kHeadFrameItemType) {
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = id;
  item->m_nType = type;
  item->m_sName = "frame " + std::to_string(id);
  item->m_sIconName = std::to_string(id) + ".png";
  item->m_sFakeUrl2 = "url2";
  return item;
}

class HeadFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedClock = *LMServersTime::getInstance();
    LMServersTime::getInstance()->setServersTime(kServerNow);
    LMItemInfoConfig::getInstance()->clear();
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    *LMServersTime::getInstance() = m_savedClock;
  }

  lmtest::ScopedClock clock;
  LMHeadFrameData frames;

private:
  LMServersTime m_savedClock;
};

TEST_F(HeadFrameTest, ListFromTheItemConfiguration) {
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  items->addItemInfo(FrameItem(32010001));
  // Three items go in and two frames come out, because the build filters by item type.
  items->addItemInfo(FrameItem(5, E_ITEM_TYPE_BEAN));
  items->addItemInfo(FrameItem(LMHeadFrameData::kDefaultFrameID));
  frames.buildFromItemConfig();
  ASSERT_EQ(frames.m_vecHeadFrames.size(), 2u);
  const LMHeadFrameInfo& first = frames.m_vecHeadFrames[0];
  EXPECT_EQ(first.nFrameID, 32010001);
  EXPECT_EQ(first.sFrameName, "frame 32010001");
  EXPECT_EQ(first.sFrameIcon, "32010001.png");
  EXPECT_EQ(first.sFrameFakeUrl2, "url2");
  EXPECT_FALSE(first.bFrameOwned);
  // The default frame is usable as soon as the list is built.
  EXPECT_TRUE(frames.isHeadFrameUsable(LMHeadFrameData::kDefaultFrameID));
  EXPECT_FALSE(frames.isHeadFrameUsable(32010001));

  // A configuration without head frames keeps the list.
  items->clear();
  // The configuration is not empty here, so the list is kept because no head frame was found, not
  // because there were no items.
  items->addItemInfo(FrameItem(5, E_ITEM_TYPE_BEAN));
  frames.buildFromItemConfig();
  EXPECT_EQ(frames.m_vecHeadFrames.size(), 2u);
}

TEST_F(HeadFrameTest, UsableWhileOwnedAndValid) {
  LMHeadFrameInfo timed = LMHeadFrameData::makeHeadFrameInfo(*FrameItem(32010002));
  timed.bFrameOwned = timed.bFrameValid = true;
  // The frame is listed twice so that clearHeadFrame below has to reach both entries, not just the
  // first match.
  frames.m_vecHeadFrames = {timed, timed};
  struct Case {
    int32_t validTime;
    bool usable;
  };
  // With both flags set, only the end time decides. An end equal to now is already over, one
  // second later is usable, and zero or a negative number means no end.
  const Case kCases[] = {{kServerNow, false}, {kServerNow + 1, true}, {kServerNow - 1, false}, {0, true}, {-3, true}};
  for (const auto& c : kCases) {
    frames.findHeadFrame(32010002).nFrameValidTime = c.validTime;
    EXPECT_EQ(frames.isHeadFrameUsable(32010002), c.usable) << c.validTime - kServerNow;
  }

  // A miss yields an entry with id -1 that is not owned, so callers can read its fields without a
  // null check.
  const LMHeadFrameInfo& unknown = frames.findHeadFrame(32019999);
  EXPECT_EQ(unknown.nFrameID, -1);
  EXPECT_FALSE(unknown.bFrameOwned);
  EXPECT_FALSE(frames.isHeadFrameUsable(32019999));

  frames.clearHeadFrame(32010002);
  for (const LMHeadFrameInfo& frame : frames.m_vecHeadFrames) {
    EXPECT_FALSE(frame.bFrameOwned);
    EXPECT_FALSE(frame.bFrameValid);
  }
  EXPECT_FALSE(frames.isHeadFrameUsable(32010002));
  EXPECT_EQ(LMHeadFrameData::getInstance(), LMHeadFrameData::getInstance());
}

}  // namespace scene_ui_data_test
