// Where the sound stand-in sends what should be heard. The silent output is the only one here
// (no audio device); a device output can replace it without touching the channel logic.
#pragma once

#include <string>

namespace lm {

class IAudioOutput {
public:
  virtual ~IAudioOutput() = default;
  virtual void start(int channel, const std::string& path, bool loop) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  virtual void setPaused(int channel, bool paused) = 0;
  virtual void stop(int channel) = 0;
};

class SilentAudioOutput : public IAudioOutput {
public:
  void start(int, const std::string&, bool) override {}
  void setVolume(int, float) override {}
  void setPaused(int, bool) override {}
  void stop(int) override {}
};

}  // namespace lm
