// The sound device: the sound stand-in's channels mixed into SDL's audio device. Sounds are
// decoded once (Ogg Vorbis through libvorbisfile, WAV through SDL) into the device's format,
// 16-bit stereo, and mixed with each channel's volume, pause and loop on SDL's audio thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Sound/AudioOutput.h"

namespace cocos2d {

class CAudioMixer {
public:
  explicit CAudioMixer(int sampleRate) : m_rate(sampleRate) {}

  // Starts a voice on the sound at `path`; false (logged) when it cannot be decoded.
  bool start(int voice, const std::string& path, bool loop, bool paused = false);
  void setVolume(int voice, float volume);
  void setPaused(int voice, bool paused);
  void stop(int voice);
  // Adds the voices into `frames` stereo frames (interleaved), clipped to 16 bits.
  void mix(int16_t* out, int frames);
  int sampleRate() const { return m_rate; }

private:
  using Samples = std::vector<int16_t>;  // stereo, interleaved
  struct Voice {
    std::shared_ptr<const Samples> samples;
    size_t position = 0;  // in samples
    float volume = 1.f;
    bool paused = false;
    bool loop = false;
  };
  std::shared_ptr<const Samples> decode(const std::string& path);

  const int m_rate;
  std::mutex m_mutex;
  std::map<std::string, std::shared_ptr<const Samples>> m_decoded;
  std::map<int, Voice> m_voices;
  std::vector<int32_t> m_sum;  // the mix before clipping, used under the lock
};

class CSdlAudioDevice {
public:
  // Opens the default device; null (with one log line) when there is none: sound stays silent.
  static std::unique_ptr<CSdlAudioDevice> open();
  ~CSdlAudioDevice();
  CSdlAudioDevice(const CSdlAudioDevice&) = delete;
  CSdlAudioDevice& operator=(const CSdlAudioDevice&) = delete;

  // An output for one sound system; its channels are its own voices in the mixer. It stays
  // usable (and silent) after the device is closed.
  std::unique_ptr<lm::IAudioOutput> makeOutput();
  CAudioMixer& mixer() { return *m_mixer; }

private:
  CSdlAudioDevice() = default;

  unsigned int m_device = 0;             // SDL_AudioDeviceID
  std::shared_ptr<CAudioMixer> m_mixer;  // shared with the outputs, which may outlive the device
  int m_nextOutput = 0;
};

}  // namespace cocos2d
