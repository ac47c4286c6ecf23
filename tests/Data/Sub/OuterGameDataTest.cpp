// The lobby configuration: look-ups, online counts, ids, and the newbie-mission window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"

namespace {

// Sets the three fields that the scene lookups compare: the id on its own, or play mode and room
// type as a pair.
LMOneSceneData Scene(uint32_t id, int32_t mode, int32_t room) {
  LMOneSceneData s;
  s.unSceneID = id;
  s.nPlayMode = mode;
  s.nRoomType = room;
  return s;
}

TEST(OuterGameData, StartValues) {
  LMOuterGameData data;
  EXPECT_EQ(data.m_nGameID, 260);
  EXPECT_EQ(data.getStrGameID(), "260");
  EXPECT_EQ(data.m_strLatchkeyAppid.size(), 7u);
  EXPECT_EQ(data.m_nCurSelectPlayType, -1);
  EXPECT_EQ(data.m_nCurSelectGameType, 1);
  EXPECT_TRUE(data.m_bIsFirstInGame);
  EXPECT_TRUE(data.m_bIsFristEnterOuterMain);
  EXPECT_EQ(data.m_un64NewBieStartTime, 0u);
  LMOneSceneData scene;
  EXPECT_EQ(scene.nTimeoutTrust, 2);
  LMPlayModeNameData mode;
  // An unset mode has the id -1 seen as unsigned. Mode or type 0 is therefore a real value that an
  // unfilled record does not match by accident.
  EXPECT_EQ(mode.unPlayModeID, 0xFFFFFFFFu);
}

// There are two kinds of miss: the text lookups give an empty string, the record lookups give a
// null pointer that callers must test. Texts and sounds have separate ids, so 5 is a text but not
// a sound.
TEST(OuterGameData, AbsentIdsGiveEmptyTextsAndNull) {
  LMOuterGameData data;
  data.m_mapStringInfo[5] = "five";
  data.m_mapSoundInfo[6] = "six.ogg";
  EXPECT_EQ(data.getStringByID(5), "five");
  EXPECT_EQ(data.getStringByID(4), "");
  EXPECT_EQ(data.getSoundByID(6), "six.ogg");
  EXPECT_EQ(data.getSoundByID(5), "");
  EXPECT_EQ(data.getGlobalLevelExpDataByLevel(3), nullptr);
  EXPECT_EQ(data.getSysVoiceByStrId(3), nullptr);
  EXPECT_EQ(data.getSceneDataBySceneID(3), nullptr);
  EXPECT_EQ(data.getSceneDataByModeType(0, 0), nullptr);
  EXPECT_EQ(data.getPlayModeDataByMode(0), nullptr);
  EXPECT_EQ(data.getRoomTypeDataByType(0), nullptr);
  // operator[] creates the entry for level 3, so the lookup that gave null a few lines earlier now
  // finds it.
  data.m_mapLevelExpData[3].unExp = 99;
  ASSERT_NE(data.getGlobalLevelExpDataByLevel(3), nullptr);
  EXPECT_EQ(data.getGlobalLevelExpDataByLevel(3)->unExp, 99u);
  data.m_mapSysVoiceData[8].strVoice = "v";
  ASSERT_NE(data.getSysVoiceByStrId(8), nullptr);
  EXPECT_EQ(data.getSysVoiceByStrId(8)->strVoice, "v");
}

TEST(OuterGameData, FirstMatchWins) {
  LMOuterGameData data;
  // Scene id 10 occurs twice and both mode and room pairs occur twice, so each lookup has to
  // choose. The expected addresses also show that the pointers lead into m_vecSceneData itself;
  // refilling that list invalidates them.
  data.m_vecSceneData = {Scene(10, 1, 2), Scene(11, 1, 2), Scene(10, 3, 4), Scene(12, 3, 4)};
  EXPECT_EQ(data.getSceneDataBySceneID(10), &data.m_vecSceneData[0]);
  EXPECT_EQ(data.getSceneDataByModeType(1, 2), &data.m_vecSceneData[0]);
  EXPECT_EQ(data.getSceneDataByModeType(3, 4), &data.m_vecSceneData[2]);
  // Mode 1 and room type 4 are both present, but on different scenes. One scene must match both.
  EXPECT_EQ(data.getSceneDataByModeType(1, 4), nullptr);

  LMPlayModeNameData a;
  a.unPlayModeID = 7;
  a.strPlayModeName = "first";
  LMPlayModeNameData b = a;
  b.strPlayModeName = "second";
  data.m_vecPlayModeData = {a, b};
  EXPECT_EQ(data.getPlayModeDataByMode(7)->strPlayModeName, "first");
  LMRoomTypeNameData r;
  r.unRoomTypeID = 2;
  r.strRoomTypeName = "normal";
  data.m_vecRoomTypeData = {LMRoomTypeNameData(), r};
  EXPECT_EQ(data.getRoomTypeDataByType(2)->strRoomTypeName, "normal");
  // The unset name record stands for id -1.
  EXPECT_EQ(data.getRoomTypeDataByType(-1), &data.m_vecRoomTypeData[0]);
}

TEST(OuterGameData, ScenesOfAPlayModeReplaceTheOutputList) {
  LMOuterGameData data;
  data.m_vecSceneData = {Scene(10, 1, 2), Scene(11, 2, 2), Scene(12, 1, 5)};
  // Starts with a foreign scene in the list to show that the call discards old content instead of
  // appending. The matches, 10 and 12, keep their order from the scene data.
  std::vector<LMOneSceneData> out = {Scene(99, 9, 9)};
  data.getSceneDatasByPlayMode(1, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].unSceneID, 10u);
  EXPECT_EQ(out[1].unSceneID, 12u);
  data.getSceneDatasByPlayMode(30, out);
  EXPECT_TRUE(out.empty());
}

TEST(OuterGameData, OnlineCountsZeroedForScenesWithoutAnEntry) {
  LMOuterGameData data;
  data.m_vecSceneData = {Scene(10, 1, 2), Scene(11, 2, 2), Scene(0x10005, 1, 2)};
  // A count of 777 in the scenes beforehand proves that scene 11, which has no online entry, is
  // set to 0 and not just left alone.
  for (auto& s : data.m_vecSceneData) s.unOnlineNumber = 777;
  data.m_mapSceneOnlineData[10] = {10, 150};
  // Scene 0x10005 is 65541; its low 16 bits are 5, so it takes the count 42 stored under key 5.
  // Scene ids that differ by a multiple of 65536 share one entry.
  data.m_mapSceneOnlineData[5] = {5, 42};  // reached by the 16-bit key of scene 0x10005
  data.updateAllSceneOnlineNum();
  EXPECT_EQ(data.m_vecSceneData[0].unOnlineNumber, 150u);
  EXPECT_EQ(data.m_vecSceneData[1].unOnlineNumber, 0u);
  EXPECT_EQ(data.m_vecSceneData[2].unOnlineNumber, 42u);
}

TEST(OuterGameData, SessionButtonEntries) {
  LMOuterGameData data;
  data.m_SessionCfg.vecSessionBtnCfg.resize(2);
  data.m_SessionCfg.vecSessionBtnCfg[0].nRoomPanelIndex = 4;
  data.m_SessionCfg.vecSessionBtnCfg[1].nRoomPanelIndex = 9;
  struct Case {
    int32_t index;
    int32_t value;
  };
  // With two buttons the valid indexes are 0 and 1. Index 2, just past the end, and negative
  // indexes give -1 instead of reading outside the list.
  const Case kCases[] = {{0, 4}, {1, 9}, {2, -1}, {-1, -1}, {1000, -1}};
  for (const auto& c : kCases) EXPECT_EQ(data.getEntryValueByIndex(c.index), c.value) << c.index;
}

// Works on the process-wide store, because the app id depends on the login record held there. The
// login kind is saved first and put back at the end, so later tests see it unchanged.
TEST(OuterGameData, AppIdFollowsTheLoginKind) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMLoginInfoData* login = store->getLoginInfoData();
  const int saved = login->getLoginType();
  LMOuterGameData* data = store->getOuterGameData();
  login->setLoginType(E_LOGIN_TYPE_PC);
  const std::string numeric = data->getAppid();
  login->setLoginType(E_LOGIN_TYPE_CHIRP);
  const std::string messenger = data->getAppid();
  EXPECT_NE(numeric, messenger);
  EXPECT_EQ(numeric.size(), 3u);
  EXPECT_EQ(messenger.size(), 18u);
  // Two kinds, E_LOGIN_TYPE_CHIRP and E_LOGIN_TYPE_GUEST, get the 18-character id. The other
  // values from 0 to 7 share the 3-character one.
  for (int kind = 0; kind <= 7; ++kind) {
    login->setLoginType(kind);
    const bool isMessenger = kind == E_LOGIN_TYPE_CHIRP || kind == E_LOGIN_TYPE_GUEST;
    EXPECT_EQ(data->getAppid(), isMessenger ? messenger : numeric) << kind;
  }
  login->setLoginType(saved);
}

TEST(OuterGameData, SelectionSetters) {
  LMOuterGameData data;
  // The capture has to exist before the setter runs. The logged line contains the old value, here
  // the start value 1, so the setter must log before it assigns or keep a copy.
  lmtest::LogCapture capture;
  data.setCurSelectGameType(3);
  EXPECT_EQ(data.m_nCurSelectGameType, 3);
  EXPECT_TRUE(capture.contains("[setCurSelectGameType]: change value 1 to 3"));
  data.setMatchViewState(6);
  EXPECT_EQ(data.m_nMatchViewState, 6);
}

class NewbieWindowTest : public ::testing::Test {
protected:
  void SetUp() override { mission->nNewBieValidDays = 30; }
  // The mission data is a singleton that outlives the test, so the number of days goes back to its
  // default for the tests that follow.
  void TearDown() override { mission->nNewBieValidDays = DataMission::kDefaultNewBieValidDays; }

  lmtest::ScopedClock clock;
  DataMission* mission = DataMission::GetInstancePtr();
  LMOuterGameData data;

  void setNow(int64_t seconds) { clock.setWallMs(seconds * 1000); }
};

TEST_F(NewbieWindowTest, RunsFromTheStartSecondToTheLastDay) {
  const int64_t start = 1767225600;  // 2026-01-01
  data.m_un64NewBieStartTime = start;
  // The window ends days - 1 full days after the start, with that second included. For 30 days
  // this is 29 * 86400 = 2505600 seconds; one second later the answer is false.
  const int64_t last = start + 29 * 86400;
  struct Case {
    int64_t now;
    bool valid;
  };
  const Case kCases[] = {
      {start - 1, false}, {start, true}, {start + 86400, true}, {last, true}, {last + 1, false},
  };
  for (const auto& c : kCases) {
    setNow(c.now);
    EXPECT_EQ(data.isNewBieMissionValid(), c.valid) << c.now - start;
  }
  // The window follows the mission data's number of days.
  mission->nNewBieValidDays = 1;
  // With one day the window is (1 - 1) * 86400 = 0 seconds long, so it holds the start second and
  // nothing else.
  setNow(start);
  EXPECT_TRUE(data.isNewBieMissionValid());
  setNow(start + 1);
  EXPECT_FALSE(data.isNewBieMissionValid());
}

// The start time is still 0. Even taken as a real time, a 30-day window from 0 would have closed
// at second 2505600, long before the time set here.
TEST_F(NewbieWindowTest, NeverStartedAnswersFalse) {
  setNow(1767225600);
  EXPECT_FALSE(data.isNewBieMissionValid());
}

}  // namespace
