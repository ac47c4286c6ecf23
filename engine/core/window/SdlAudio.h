// The sound device: the sound stand-in's channels mixed into SDL's audio device. Sounds are
// decoded once (Ogg Vorbis through libvorbisfile, WAV through SDL) into the device's format,
// 16-bit stereo, and mixed with each channel's volume, pause and loop on SDL's audio thread.
// Long sounds (music) are decoded on a thread of the mixer's own while they already play.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sound/AudioOutput.h"

namespace cocos2d {

class CAudioMixer {
public:
  explicit CAudioMixer(int sampleRate) : m_rate(sampleRate) {}
  // Ends the decoding of long sounds (joins its thread).
  ~CAudioMixer();
  CAudioMixer(const CAudioMixer&) = delete;
  CAudioMixer& operator=(const CAudioMixer&) = delete;

  // Starts a voice on the sound at `path`; false (logged) when it cannot be decoded. A sound
  // longer than kStreamAfterSeconds (music) is checked and then decoded on the mixer's own
  // thread, a piece at a time: the voice plays what is ready and waits for the rest, so the
  // caller's frame never decodes minutes of sound.
  bool start(int voice, const std::string& path, bool loop, bool paused = false);
  void setVolume(int voice, float volume);
  void setPaused(int voice, bool paused);
  void stop(int voice);
  // Adds the voices into `frames` stereo frames (interleaved), clipped to 16 bits.
  void mix(int16_t* out, int frames);
  int sampleRate() const { return m_rate; }

  static constexpr double kStreamAfterSeconds = 10.0;

  // For tests: how far the sound at `path` is decoded (samples), whether it is whole, and
  // whether that happened on the mixer's decoding thread. False when it is not known.
  bool decodeState(const std::string& path, size_t* samples, bool* complete, bool* onDecoderThread);

private:
  // A decoded sound: stereo, interleaved. A long sound's buffer is sized once, then filled by
  // the decoding thread, which publishes how much is ready; the mixer reads only that much.
  struct Decoded {
    std::vector<int16_t> samples;
    std::atomic<size_t> available{0};
    std::atomic<bool> complete{false};
    bool onDecoderThread = false;
  };
  struct Voice {
    std::shared_ptr<Decoded> sound;
    size_t position = 0;  // in samples
    float volume = 1.f;
    bool paused = false;
    bool loop = false;
  };
  struct Job {
    std::string path;
    std::shared_ptr<Decoded> sound;
  };
  std::shared_ptr<Decoded> decode(const std::string& path);
  // Opens a long Ogg sound and queues it for the decoding thread; null when it does not open.
  std::shared_ptr<Decoded> stream(const std::string& path, int channels, int fileRate, int64_t frames);
  void decodeLoop();
  void decodeJob(const Job& job);

  const int m_rate;
  std::mutex m_mutex;
  std::map<std::string, std::shared_ptr<Decoded>> m_decoded;
  std::map<int, Voice> m_voices;
  std::vector<int32_t> m_sum;  // the mix before clipping, used under the lock

  // The decoding thread of long sounds and its queue.
  std::mutex m_jobMutex;
  std::condition_variable m_jobReady;
  std::deque<Job> m_jobs;
  bool m_stopping = false;
  std::thread m_decoder;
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
