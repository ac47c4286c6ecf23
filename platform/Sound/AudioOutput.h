// Where the sound stand-in sends what should be heard. The silent output is the default (no
// audio device); a device output replaces it without touching the channel logic.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lm {

class IAudioOutput {
public:
  virtual ~IAudioOutput() = default;
  // A channel started paused is silent from its first sample (a sound is often started paused
  // to set its volume first).
  virtual void start(int channel, const std::string& path, bool loop, bool paused) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  virtual void setPaused(int channel, bool paused) = 0;
  virtual void stop(int channel) = 0;
};

class SilentAudioOutput : public IAudioOutput {
public:
  void start(int, const std::string&, bool, bool) override {}
  void setVolume(int, float) override {}
  void setPaused(int, bool) override {}
  void stop(int) override {}
};

// What every new sound system sends to: the factory's output once one is installed (the
// program installs the audio device's at start-up), the silent one otherwise. An empty
// factory puts the silent one back. Set from the main thread before sound systems exist.
void SetAudioOutputFactory(std::function<std::unique_ptr<IAudioOutput>()> factory);
std::unique_ptr<IAudioOutput> MakeAudioOutput();

}  // namespace lm
