// The table's voice player over real configuration tables written to a temporary program folder
// and the real data store; every sound request it raises on the local bus is recorded.
#include "Display/CommonRecipient/LMAvatarSound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "Source/Audio/FMODEngine.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "engine/core/platform/CCFileUtils.h"
#include "platform/ProgramDir.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/OggFile.h"
#include "support/TempDir.h"

namespace {

using Requests = std::vector<std::string>;

// Records what the player asks for and plays nothing itself. Each music event becomes one line of
// the form "operation path", so "1 Man/Man_Rob1.ogg" is operation 1 on that file, and a request
// that names no file ends right after the space.
class SoundRecorder : public IEventHandler {
public:
  SoundRecorder() { subscribeEvent(LM_EV_UI_MUSIC_CONTROL, this, &SoundRecorder::onMusic); }
  int onMusic(int, LMFramework::LMEventParam* pParam) {
    // The cast yields null for an event carrying another kind of parameter, and such an event is
    // skipped.
    auto* music = dynamic_cast<LMMusicParam*>(pParam);
    if (music) heard.push_back(std::to_string(music->m_enmOperation) + " " + music->m_strResPath);
    return 0;
  }
  // Swapping with an empty list hands over the requests and clears the record in one step, so the
  // next reading holds only what came after this one.
  Requests take() {
    Requests out;
    out.swap(heard);
    return out;
  }
  Requests heard;
};

// Avatars of the table: 100 male, 101 female, 200 with its own folder and three own phrases,
// 300 whose own folder climbs out of the sound folder, 500 with two own phrases of one id.
constexpr int kMan = 100, kWoman = 101, kOwn = 200, kClimbing = 300, kDuplicates = 500;

class AvatarSoundTest : public ::testing::Test {
protected:
  // Both tables are on disk and the program folder is set before the configuration manager is
  // created. The seats, counters, random source and search paths are process-wide, so whatever is
  // changed here has to be undone in TearDown.
  void SetUp() override {
    lm::SetProgramDir(dir.path());
    // The second argument equals the number of records added below, six avatars. Adding an avatar
    // means raising it too; the chat table takes its count from the array instead.
    lmtest::KelpTableWriter avatars(32, 6);
    const int lily = avatars.addString("Lily");
    const int climbing = avatars.addString("../x");
    const int dup = avatars.addString("Dup");
    const int empty = avatars.addString("");
    // sex is 0 for male and 1 for female. own is the avatar's count of own phrases, and folder is
    // the string added to the table above.
    struct Avatar {
      int id, sex, own, folder;
    };
    // Avatar 600 names the Lily folder but has an own count of 0, which shows that the count
    // decides whether the folder is used. The climbing avatar has a count of 1 but no phrase in
    // the chat table, so the count alone does not give it an own voice.
    for (const Avatar& a : {Avatar{kMan, 0, 0, empty}, Avatar{kWoman, 1, 0, empty}, Avatar{kOwn, 1, 2, lily},
                            Avatar{kClimbing, 0, 1, climbing}, Avatar{kDuplicates, 0, 2, dup}, Avatar{600, 1, 0, lily}})
      avatars.addRecord(lmtest::RecordBytes().i32(0).i32(a.id).i32(a.sex).i32(0).i32(a.own).i32(empty).i32(a.folder));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());

    // avatar 0 marks a phrase common to all avatars; own 1 marks one recorded for that avatar.
    struct Phrase {
      int id, avatar, own;
    };
    // Phrase 9 belongs to avatar 200 without being its own, so it appears in the chat list but not
    // in the own list. Phrases 50 and 51 are the common ones.
    const Phrase phrases[] = {{1, kOwn, 1}, {2, kOwn, 1}, {3, kOwn, 1},        {9, kOwn, 0},
                              {50, 0, 0},   {51, 0, 0},   {7, kDuplicates, 1}, {7, kDuplicates, 1}};
    lmtest::KelpTableWriter chat(24, static_cast<int>(std::size(phrases)));
    for (const Phrase& p : phrases) chat.addRecord(lmtest::RecordBytes().i32(0).i32(p.id).i32(p.avatar).i32(p.own));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_CHAT_VOICE_DOUBLE_KEY].fileName, chat.build());
    configs = std::make_unique<LMConfigMgr>(100);

    LMDataManager* store = LMDataManager::GetInstancePtr();
    // A request with avatar id 0 takes the avatar of its chair: male on chair 0, the one with its
    // own folder on chair 1, none on chair 2.
    store->GetPlayerDataByViewChair(0)->SetAvatarID(kMan);
    store->GetPlayerDataByViewChair(1)->SetAvatarID(kOwn);
    store->GetPlayerDataByViewChair(2)->SetAvatarID(0);
    // The player is a singleton whose rob and pass counters outlive a test; without the reset a
    // cycle would start wherever the last test left it.
    LMAvatarSound::resetCounters();
    // The draws return nextRandom, so a test picks the phrase by setting it. The lambda holds this
    // fixture's address, which is why TearDown must remove it.
    NDisplay::SetTableRandomSource([this] { return nextRandom; });
    // The own phrases' sound files, where the music controller finds them.
    saved_search_paths = cocos2d::CCFileUtils::sharedFileUtils()->getSearchPaths();
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath((sounds_dir.path() + "/").c_str(), true);
    for (const char* file :
         {"Lily/Lily_Chat_1.ogg", "Lily/Lily_Chat_2.ogg", "Lily/Lily_Chat_3.ogg", "Dup/Dup_Chat_7.ogg"})
      addSoundFile(file);
  }
  // "OggS" is the marker that opens an Ogg page. It makes the file exist but is no playable sound,
  // so tests with a real engine overwrite it.
  void addSoundFile(const std::string& file) { sounds_dir.write("Sound/" + file, "OggS"); }
  // Runs after a failed assertion as well, so a test that switched effects off or moved the search
  // paths does not affect the next one.
  void TearDown() override {
    NDisplay::SetTableRandomSource(nullptr);
    getGameSound().setEffectsEnabled(true);
    LMAvatarSound::resetCounters();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    for (int8_t chair = 0; chair < 3; ++chair) store->GetPlayerDataByViewChair(chair)->SetAvatarID(0);
    configs.reset();
    lm::SetProgramDir("");
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(saved_search_paths);
  }

  // avatar 0 means the avatar sitting on the chair; any other id overrides the seat. kind comes
  // back as the operation number at the front of the recorded line.
  static LMAvatarSoundParam param(int type, int chair, int value = 0, int cardType = 0, int avatar = 0, int kind = 1) {
    LMAvatarSoundParam p;
    p.enmResType = type;
    p.cViewChair = static_cast<int8_t>(chair);
    p.nValue = value;
    p.nCardType = cardType;
    p.nAvatarID = avatar;
    p.nMusicKind = kind;
    return p;
  }
  // Takes the record as soon as playEffect returns, so it relies on the bus delivering requests
  // within the call.
  Requests play(const LMAvatarSoundParam& p) {
    LMAvatarSound::getInstance()->playEffect(p);
    return sounds.take();
  }
  // Plays the part of the audio side reporting a finished sound. The path carries the "Sound/"
  // prefix that the recorded requests lack. The parameter lives on the stack and is valid only
  // while SendEvent runs.
  void endOfSound(const std::string& file) {
    LMFramework::LMEventParamBase ended;
    ended.strParam1 = file;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_SOUND_PLAY_CALL_BACK, &ended);
  }

  lmtest::TempDir dir;
  lmtest::TempDir sounds_dir;
  std::vector<std::string> saved_search_paths;
  std::unique_ptr<LMConfigMgr> configs;
  SoundRecorder sounds;
  int nextRandom = 0;
};

// The extra effect requested ahead of the voice for a call, a rob, a double and showing cards.
const char* const kMultiply = "1 Special/Special_Multiply.ogg";

TEST_F(AvatarSoundTest, ResourceTypesGiveTheirVoicesInOrder) {
  nextRandom = 4;  // the beat voice takes 4 % 3 + 1
  struct Case {
    const char* what;
    LMAvatarSoundParam p;
    Requests requests;
  };
  // Requests are compared in order, so the special effect must come before the voice. For singles,
  // pairs and triples the card value ends the file name: card type 3 with value 5 on chair 1 gives
  // Lily_dui5. The female case sits on the empty chair 2, so its voice can only come from the
  // avatar id.
  const Case kCases[] = {
      {"call, male without own voice", param(LM_EFFECT_ORDER, 0), {kMultiply, "1 Man/Man_Order.ogg"}},
      {"no call, female by id", param(LM_EFFECT_NOT_ORDER, 2, 0, 0, kWoman), {"1 Woman/Woman_NoOrder.ogg"}},
      {"own folder for a pair", param(LM_EFFECT_CARD_TYPE, 1, 5, 3), {"1 Lily/Lily_dui5.ogg"}},
      {"own folder for a triple", param(LM_EFFECT_CARD_TYPE, 1, 12, 5), {"1 Lily/Lily_tuple12.ogg"}},
      {"own folder for a double", param(LM_EFFECT_MUTIPLY, 1), {kMultiply, "1 Lily/Lily_jiabei.ogg"}},
      {"own count 0 keeps the sex folder", param(LM_EFFECT_NOT_ROB, 0, 0, 0, 600), {"1 Woman/Woman_NoRob.ogg"}},
      {"give plays nothing", param(LM_EFFECT_GIVE, 0), {}},
      {"unknown card type", param(LM_EFFECT_CARD_TYPE, 0, 3, 11), {}},
      {"warning 3", param(LM_EFFECT_WARNING, 0, 3), {}},
      {"warning 2", param(LM_EFFECT_WARNING, 0, 2), {"1 Man/Man_baojing2.ogg"}},
      {"no avatar record", param(LM_EFFECT_ORDER, 0, 0, 0, 999), {}},
      {"no avatar on the chair", param(LM_EFFECT_ORDER, 2), {}},
      {"own folder \"../x\"", param(LM_EFFECT_ORDER, 0, 0, 0, kClimbing), {}},
      {"super double", param(LM_EFFECT_MUTIPLY_SUPER, 0), {"1 Man/Man_chaojijiabei.ogg"}},
      {"super double effect", param(LM_EFFECT_MUTIPLY_SUPER_SPECIAL, 0), {"1 Special/Special_Chaojijiabei.ogg"}},
      {"no double", param(LM_EFFECT_NOT_MUTIPLY, 0), {"1 Man/Man_bujiabei.ogg"}},
      {"show cards", param(LM_EFFECT_SHARE, 0), {kMultiply, "1 Man/Man_Share.ogg"}},
      {"single 7", param(LM_EFFECT_CARD_TYPE, 0, 7, 1), {"1 Man/Man_7.ogg"}},
      {"rocket", param(LM_EFFECT_CARD_TYPE, 0, 0, 25), {"1 Man/Man_wangzha.ogg"}},
      {"straight", param(LM_EFFECT_CARD_TYPE, 0, 0, 2), {"1 Man/Man_shunzi.ogg"}},
      {"plane with wings", param(LM_EFFECT_CARD_TYPE, 0, 0, 10), {"1 Man/Man_feiji.ogg"}},
      {"two points", param(LM_EFFECT_SCORE_ORDER, 0, 2), {"1 Man/Man_ScoreOrder2.ogg"}},
      {"no points", param(LM_EFFECT_SCORE_NOT_ORDER, 0), {"1 Man/Man_ScoreNoOrder.ogg"}},
      {"chat phrase", param(LM_EFFECT_CHAT, 0, 12), {"1 Man/Man_Chat_12.ogg"}},
      {"beat", param(LM_EFFECT_BEAT, 0), {"1 Man/Man_dani2.ogg"}},
      {"dealing", param(LM_EFFECT_DEAL, 0), {"1 Special/Special_Dispatch.ogg"}},
      {"the caller's music command", param(LM_EFFECT_NOT_ORDER, 0, 0, 0, 0, 2), {"2 Man/Man_NoOrder.ogg"}},
      {"type outside the table", param(19, 0), {}},
  };
  for (const Case& c : kCases) EXPECT_EQ(play(c.p), c.requests) << c.what;
  // All six of these card types share the one bomb voice.
  for (int bomb : {15, 20, 21, 22, 23, 24})
    EXPECT_EQ(play(param(LM_EFFECT_CARD_TYPE, 0, 0, bomb)), Requests{"1 Man/Man_zhadan.ogg"}) << bomb;
}

TEST_F(AvatarSoundTest, AClimbingFolderIsRefusedAndLoggedOnce) {
  // The capture has to exist before the first request, since only the first one writes the line.
  lmtest::LogCapture log;
  EXPECT_TRUE(play(param(LM_EFFECT_CHAT, 0, 1, 0, kClimbing)).empty());
  EXPECT_TRUE(play(param(LM_EFFECT_SHARE, 0, 0, 0, kClimbing)).empty());
  EXPECT_EQ(log.count("voice folder \"../x\" is not a plain name"), 1u);
}

TEST_F(AvatarSoundTest, RobAndPassVoicesCycleAcrossSeats) {
  Requests robs;
  for (int chair : {0, 0, 0, 0}) {
    Requests heard = play(param(LM_EFFECT_ROB, chair));
    // Stops here if a request is missing, because both entries are indexed below.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], kMultiply);
    robs.push_back(heard[1]);
  }
  EXPECT_EQ(robs, (Requests{"1 Man/Man_Rob1.ogg", "1 Man/Man_Rob2.ogg", "1 Man/Man_Rob3.ogg", "1 Man/Man_Rob1.ogg"}));
  Requests passes;
  // The chairs alternate while the numbers run on 1, 2, 3, 4 and back to 1, so the seats share one
  // counter; only the folder follows the chair.
  for (int chair : {0, 1, 0, 1, 0}) {
    Requests heard = play(param(LM_EFFECT_NOT_GIVE, chair));
    passes.insert(passes.end(), heard.begin(), heard.end());
  }
  EXPECT_EQ(passes, (Requests{"1 Man/Man_buyao1.ogg", "1 Lily/Lily_buyao2.ogg", "1 Man/Man_buyao3.ogg",
                              "1 Lily/Lily_buyao4.ogg", "1 Man/Man_buyao1.ogg"}));
}

// The phrase just played is not drawn again. Random value 0 gives phrase 1 and then, unchanged,
// phrase 2. Value 1, which as an index into 1, 2, 3 would name phrase 2 again, gives phrase 3.
TEST_F(AvatarSoundTest, TryVoiceWaitsForItsEndAndThenChangesPhrase) {
  LMAvatarSound* sound = LMAvatarSound::getInstance();
  nextRandom = 0;
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)), Requests{"1 Lily/Lily_Chat_1.ogg"});
  EXPECT_TRUE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
  EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_CHAT));
  EXPECT_TRUE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << "not restarted while it plays";
  // The end is matched by file name, so a sound from the same folder does not release the try
  // voice.
  endOfSound("Sound/Lily/Lily_Chat_9.ogg");  // another sound's end changes nothing
  EXPECT_TRUE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
  endOfSound("Sound/Lily/Lily_Chat_1.ogg");
  EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)), Requests{"1 Lily/Lily_Chat_2.ogg"}) << "a new phrase";
  endOfSound("Sound/Lily/Lily_Chat_2.ogg");
  nextRandom = 1;
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)), Requests{"1 Lily/Lily_Chat_3.ogg"});
  endOfSound("Sound/Lily/Lily_Chat_3.ogg");

  // Two entries of one id: the draw ends with that id instead of looking for another one.
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kDuplicates)), Requests{"1 Dup/Dup_Chat_7.ogg"});
  endOfSound("Sound/Dup/Dup_Chat_7.ogg");
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kDuplicates)), Requests{"1 Dup/Dup_Chat_7.ogg"});
  endOfSound("Sound/Dup/Dup_Chat_7.ogg");

  EXPECT_TRUE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kMan)).empty()) << "no own phrases";
  // With effects off no request is raised, so no end would ever arrive; the try must therefore not
  // be marked as playing.
  getGameSound().setEffectsEnabled(false);
  EXPECT_TRUE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << "effects off";
  EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
}

// A try phrase whose sound file is not there (not downloaded yet) plays nothing, so nothing will
// report its end: it does not count as playing, and the next request tries again.
TEST_F(AvatarSoundTest, TryPhraseWithoutItsFileLeavesTheNextTryFree) {
  LMAvatarSound* sound = LMAvatarSound::getInstance();
  // Phrases 1 and 2 both lose their files, so with the random value at 0 neither of the first two
  // requests can find one. Phrase 3 keeps its file.
  for (const char* file : {"Lily/Lily_Chat_1.ogg", "Lily/Lily_Chat_2.ogg"})
    ASSERT_EQ(std::remove((sounds_dir.path() + "/Sound/" + file).c_str()), 0) << file;
  nextRandom = 0;
  EXPECT_TRUE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << "phrase 1 has no file";
  EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
  EXPECT_TRUE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << "phrase 2 has no file";
  EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
  addSoundFile("Lily/Lily_Chat_1.ogg");  // downloaded meanwhile
  EXPECT_EQ(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)), Requests{"1 Lily/Lily_Chat_1.ogg"});
  EXPECT_TRUE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE));
}

// Through the real music controller and audio engine: a try phrase that cannot start (every
// effect slot busy, no audio engine) reports no end of its own, yet it must not count as
// playing, or the avatar's try button stays dead for the rest of the run.
TEST_F(AvatarSoundTest, TryPhraseThatCannotStartLeavesTheNextTryFree) {
  // Replaces the marker-only files with real tones, which the engine can open and play.
  for (const char* file : {"Lily/Lily_Chat_1.ogg", "Lily/Lily_Chat_2.ogg", "Lily/Lily_Chat_3.ogg", "Busy.ogg"})
    ASSERT_TRUE(lmtest::WriteToneOgg(sounds_dir.path() + "/Sound/" + file, 5000, 0.5f)) << file;
  // Created only when the process has none yet. Declared ahead of the engine and controllers, it
  // is destroyed after them.
  std::unique_ptr<LMFramework::LMEventManager> events;
  if (!LMFramework::LMEventManager::GetInstancePtr()) events = std::make_unique<LMFramework::LMEventManager>();
  LMAvatarSound* sound = LMAvatarSound::getInstance();
  nextRandom = 0;
  {
    // Each object is built on the one before it, so they go away in reverse order. The block ends
    // before the second controller is made, leaving one controller at a time to answer the bus.
    LMGameMediaEngine::LMFMODEngine engine;
    LMGameMediaEngine::LMGameSound gameSound(&engine);
    LMMusicController controller(gameSound);
    controller.init();
    const std::string busy = sounds_dir.path() + "/Sound/Busy.ogg";
    // Fills every slot directly through the engine, so the try phrase is the first sound to find
    // none free.
    for (int i = 0; i < LMGameMediaEngine::LMFMODEngine::kEffectSlots; ++i)
      ASSERT_EQ(LMGameMediaEngine::IGameAudioEngine::kPlayStarted, engine.playEffect(busy.c_str()));
    // The request still reaches the recorder, since it is raised before anyone knows whether the
    // sound can start.
    EXPECT_FALSE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << "asked for";
    EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE)) << "every slot busy: it never started";
    engine.stopAllEffects();
    EXPECT_FALSE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty());
    EXPECT_TRUE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE)) << "a free slot: it plays";
    // Stopping the effects makes the engine side report the phrase's end, and that clears the
    // playing mark without endOfSound.
    engine.stopAllEffects();
    EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE)) << "its end was reported";
  }
  LMGameMediaEngine::LMGameSound silent(nullptr);
  LMMusicController controller(silent);
  controller.init();
  // The second round shows that the first failure did not block the next request.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(play(param(LM_EFFECT_TRY_VOICE, 0, 0, 0, kOwn)).empty()) << i;
    EXPECT_FALSE(sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE)) << "no audio engine: " << i;
  }
}

TEST_F(AvatarSoundTest, PhraseListsAndOwnVoices) {
  LMAvatarSound* sound = LMAvatarSound::getInstance();
  // Starts with a foreign entry to show that the call replaces the list's contents instead of
  // appending to them.
  std::vector<LMChatVoiceEntry> list = {{99, 99, 99, "", ""}};
  auto ids = [&list] {
    std::vector<int> out;
    for (const LMChatVoiceEntry& e : list) out.push_back(e.nPhraseID);
    return out;
  };
  EXPECT_TRUE(sound->getChatVoiceList(kOwn, list));
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 9}));
  // An avatar without phrases of its own gets false, yet the list is still filled.
  EXPECT_FALSE(sound->getChatVoiceList(kMan, list));
  EXPECT_EQ(ids(), (std::vector<int>{50, 51})) << "the common phrases";
  sound->getOwnVoiceList(kOwn, list);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(sound->hasOwnVoice(kOwn));
  EXPECT_FALSE(sound->hasOwnVoice(kMan));
  EXPECT_FALSE(sound->hasOwnVoice(kClimbing)) << "an own count without own phrases";
  EXPECT_FALSE(sound->hasOwnVoice(999));
}

TEST_F(AvatarSoundTest, StopRequestsNameOnlyTheDealingSound) {
  LMAvatarSound::getInstance()->stopEffect(LM_EFFECT_DEAL);
  LMAvatarSound::getInstance()->stopEffect(LM_EFFECT_ROB);
  // 11 is the stop operation. Only the dealing sound is stopped by its file; the rob voice, whose
  // number varies, yields a request with an empty path.
  EXPECT_EQ(sounds.take(), (Requests{"11 Special/Special_Dispatch.ogg", "11 "}));
}

}  // namespace
