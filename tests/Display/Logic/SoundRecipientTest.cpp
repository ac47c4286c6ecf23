// Sound paths by id and speaker, and the sound requests the recipients send.
#include <gtest/gtest.h>

#include "Data/DataContext.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/SoundRecipient.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LogCapture.h"
#include "support/SoundRequests.h"

namespace {

using MusicRequests = lmtest::SoundRequests;

// The seats, avatars and sound names live in stores reached through global instances, so SetUp
// starts m_data before filling them and TearDown stops it after each test.
class SoundRecipientTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A failed start ends SetUp here and gtest skips the test body, so none of the store pointers
    // below is used.
    ASSERT_TRUE(m_data.Start());
    // Avatar 7 is female, 8 male; the seat at view chair 1 plays 7, at 2 plays 8, at 0 an
    // avatar nobody configured.
    LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
    avatars->m_mapAvatarConfig[7].nAvatarID = 7;
    avatars->m_mapAvatarConfig[7].cAvatarSex = 'F';
    avatars->m_mapAvatarConfig[8].nAvatarID = 8;
    avatars->m_mapAvatarConfig[8].cAvatarSex = 'M';
    LMDataManager* data = LMDataManager::GetInstancePtr();
    data->GetPlayerDataByViewChair(0)->SetAvatarID(99);
    data->GetPlayerDataByViewChair(1)->SetAvatarID(7);
    data->GetPlayerDataByViewChair(2)->SetAvatarID(8);
    LMOuterGameData* outer = data->getOuterGameData();
    // 999 and 1000 sit on the two sides of the border between music and effects; 2500 is a spoken
    // sound whose folder depends on the seat. 3000 gets no entry on purpose.
    outer->m_mapSoundInfo[999] = "MusicEx_Normal.m4a";
    outer->m_mapSoundInfo[1000] = "SpecClick.ogg";
    outer->m_mapSoundInfo[2500] = "Bomb.ogg";
  }
  void TearDown() override { m_data.Stop(); }
  CDataContext m_data;
};

TEST_F(SoundRecipientTest, PathsFollowTheIdGroupAndTheSpeakersAvatar) {
  struct Case {
    int id;
    int8_t chair;
    const char* path;
  };
  // Traced for 2500 at chair 1: the seat plays avatar 7, whose sex is 'F', so the folder is
  // "Woman/" while the file prefix stays "Man_". Chair -1 means no speaker and falls back to
  // "Man/". 2999 has no sound entry and still gets a path, so the path comes from the id and the
  // seat alone.
  const Case kCases[] = {
      {999, -1, "MusicEx/"}, {1000, -1, "Special/"}, {2500, -1, "Man/Man_"}, {2500, 1, "Woman/Man_"},
      {2500, 2, "Man/Man_"}, {2500, 0, "Man/Man_"},  {-5, 1, "MusicEx/"},    {2999, 1, "Woman/Man_"},
      {2500, 5, "Man/Man_"},  // a chair outside the table is the empty seat, whose avatar is nobody's
  };
  for (const Case& c : kCases)
    EXPECT_EQ(NDisplay::CSoundRecipient::getSoundPath(c.id, c.chair), c.path) << c.id << " at " << int(c.chair);
}

TEST_F(SoundRecipientTest, AnIdOutsideTheGroupsHasNoPathAndIsLogged) {
  lmtest::LogCapture capture;
  // 3000 is the first id above the spoken group. Below zero, -5 still had the music path in the
  // previous test while -1000 has none.
  EXPECT_EQ(NDisplay::CSoundRecipient::getSoundPath(3000, 2), "");
  EXPECT_EQ(NDisplay::CSoundRecipient::getSoundPath(-1000, -1), "");
  ASSERT_EQ(capture.count("[getSoundPath]: no such path!"), 2u);
  EXPECT_TRUE(capture.contains("[getSoundPath]: no such path! id=3000, chair=2"));
  for (const lmtest::CapturedRecord& r : capture.records()) {
    // The capture can hold other records too, so level and tag are checked only on the ones this
    // lookup wrote.
    if (r.text.find("no such path") == std::string::npos) continue;
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.tag, "NOVA");
  }
}

TEST_F(SoundRecipientTest, PlaySoundSendsMusicForLowIdsAndEffectsAboveAtOnce) {
  MusicRequests requests;
  NDisplay::CSoundRecipient::playSound(999, -1);
  NDisplay::CSoundRecipient::playSound(1000, -1);
  NDisplay::CSoundRecipient::playSound(2500, 1);
  NDisplay::CSoundRecipient::playSound(3000, 1);
  // Each text is the request's number, a space, then path and file name joined: 3 for the music
  // id, 1 for the rest. Id 3000 has neither path nor name, yet a request still goes out as "1 ".
  // No engine time passes before the check, so the requests must be sent within playSound.
  EXPECT_EQ(requests.heard, (std::vector<std::string>{"3 MusicEx/MusicEx_Normal.m4a", "1 Special/SpecClick.ogg",
                                                      "1 Woman/Man_Bomb.ogg", "1 "}));
}

}  // namespace
