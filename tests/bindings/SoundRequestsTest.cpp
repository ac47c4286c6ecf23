// The sound requests that panels make of the music controller (reward sounds and volumes): each
// reaches the controller at once, from the UI event centre, with its operation, path and value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Source/Audio/MusicController.h"
#include "Source/Audio/MusicVolume.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// Stands where the music controller is registered and notes every request it is given.
class ControllerEar : public LMFramework::LMEventHandler {
public:
  struct Heard {
    int type;
    int id;
    int operation;
    std::string path;
    bool enable;
    float value;
    LMFramework::LMEventHandle sender;
  };
  ControllerEar() {
    setName(LM_ID_MUSIC_CONTROLLER);
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    auto* music = dynamic_cast<LMMusicParam*>(pParam);
    if (!music) return false;
    heard.push_back(
        {nType, nEventID, music->m_enmOperation, music->m_strResPath, music->m_bEnable, music->m_fParam, sender});
    return true;
  }
  std::vector<Heard> heard;
};

class SoundRequestsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_centre = std::make_unique<LMFramework::LMUIEventCenter>(nullptr);
    m_ear = std::make_unique<ControllerEar>();
  }
  void TearDown() override {
    m_ear.reset();
    m_centre.reset();
    m_events.reset();
  }
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_centre;
  std::unique_ptr<ControllerEar> m_ear;
};

// Every request is handled before the call returns (nothing waits for the next frame) and
// carries only what its operation needs.
TEST_F(SoundRequestsTest, EachRequestReachesTheControllerAtOnce) {
  const LMMusicParam fresh{};
  const struct {
    const char* name;
    void (*request)();
    int operation;
    const char* path;
    float value;
  } cases[] = {
      {"exclusive effect", [] { playSoundEffect("Effect/reward.mp3", true); }, LM_EFFECT_PLAY_MUTEX,
       "Effect/reward.mp3", fresh.m_fParam},
      {"effect", [] { playSoundEffect("Effect/coin.mp3", false); }, LM_EFFECT_PLAY, "Effect/coin.mp3", fresh.m_fParam},
      {"music volume", [] { setBackgroundMusicVolume(0.25f); }, LM_BG_MUSIC_VOLUME, "", 0.25f},
      {"effect volume", [] { setEffectVolume(0.75f); }, LM_EFFECT_VOLUME, "", 0.75f},
  };
  for (const auto& c : cases) {
    m_ear->heard.clear();
    c.request();
    EXPECT_EQ(m_events->GetQueuedCount(), 0u) << c.name;
    ASSERT_EQ(m_ear->heard.size(), 1u) << c.name;
    const ControllerEar::Heard& heard = m_ear->heard[0];
    EXPECT_EQ(heard.type, LM_EV_TP_CLIENT_INNER) << c.name;
    EXPECT_EQ(heard.id, LM_EV_UI_MUSIC_CONTROL) << c.name;
    EXPECT_EQ(heard.operation, c.operation) << c.name;
    EXPECT_EQ(heard.path, c.path) << c.name;
    EXPECT_EQ(heard.enable, fresh.m_bEnable) << c.name;
    EXPECT_FLOAT_EQ(heard.value, c.value) << c.name;
    EXPECT_EQ(heard.sender, m_centre->getHandle()) << c.name;
  }
}

}  // namespace
