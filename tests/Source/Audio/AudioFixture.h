// The sound tests' bench: real Ogg files under a temporary "Sound/" folder that is the engine's
// resource root, a settable clock the sound library counts time on, frames of 1/60 s, and the
// ends of sounds as the engine reports them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Source/Audio/FMODEngine.h"
#include "support/EngineFixture.h"
#include "support/OggFile.h"
#include "support/SettableClock.h"

namespace audiotest {

// One reported end: the path and whether the engine stopped it.
struct End {
  std::string path;
  bool stopped;
  bool operator==(const End& o) const { return path == o.path && stopped == o.stopped; }
};

inline std::ostream& operator<<(std::ostream& out, const End& e) {
  return out << "{" << e.path << ", " << (e.stopped ? "stopped" : "ran out") << "}";
}

class EndRecorder : public LMGameMediaEngine::IAudioPlayEventCallback {
public:
  void onPlayEvent(const std::string& strPath, bool bStopped) override { ends.push_back({strPath, bStopped}); }
  std::vector<End> ends;
};

class AudioFixture : public enginetest::ResourceFixture {
protected:
  // Writes a tone of that length under Sound/ (once per name) and returns its full path.
  std::string sound(const std::string& name, int ms) {
    const std::string relative = "Sound/" + name;
    auto known = m_written.find(relative);
    if (known != m_written.end()) return known->second;
    m_dir.write(relative, "");
    const std::string path = m_dir.file(relative);
    EXPECT_TRUE(lmtest::WriteToneOgg(path, ms, 0.5f)) << path;
    return m_written[relative] = path;
  }
  // Steps the sound library through `frames` frames of 1/60 s.
  void frames(LMGameMediaEngine::IGameAudioEngine& engine, int count) {
    for (int i = 0; i < count; ++i) {
      ++m_frame;
      // Whole milliseconds that add up to 1/60 s per frame.
      const uint64_t due = m_frame * 1000 / 60;
      m_clock.advance(due - m_elapsedMs);
      m_elapsedMs = due;
      engine.update();
    }
  }
  static bool playing(FMOD::Channel* channel) {
    bool on = false;
    return channel && channel->isPlaying(&on) == FMOD_OK && on;
  }
  static bool paused(FMOD::Channel* channel) {
    bool on = false;
    return channel && channel->getPaused(&on) == FMOD_OK && on;
  }
  static float volume(FMOD::Channel* channel) {
    float v = -1;
    if (channel) channel->getVolume(&v);
    return v;
  }

  // Installed before any engine, whose sound system reads it when it starts.
  lmtest::ScopedClock m_clock;

private:
  std::map<std::string, std::string> m_written;
  uint64_t m_frame = 0;
  uint64_t m_elapsedMs = 0;
};

}  // namespace audiotest
