// The sound device: generated Ogg and WAV files decoded and mixed with their channel's volume,
// pause and loop, and the stand-in's channels heard through SDL's disk audio driver (into a pipe).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/window/SdlAudio.h"
#include "platform/Sound/AudioOutput.h"
#include "platform/Sound/FmodSystem.h"
#include "support/OggFile.h"
#include "support/TempDir.h"

using cocos2d::CAudioMixer;

namespace {

int peak(const std::vector<int16_t>& samples) {
  int most = 0;
  for (int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
  return most;
}

// A mono 16-bit WAV of a 440 Hz sine at 22.05 kHz.
bool writeToneWav(const std::string& path, int ms) {
  const int rate = 22050, count = rate * ms / 1000;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + count * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(count * 2);
  for (int i = 0; i < count; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 0.1254))));
  return static_cast<bool>(out);
}

class SoundDeviceTest : public ::testing::Test {
protected:
  std::vector<int16_t> mix(CAudioMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1);
    mixer.mix(out.data(), frames);
    return out;
  }
  lmtest::TempDir m_dir;
};

TEST_F(SoundDeviceTest, MixerPlaysWithVolumePauseStopAndLoop) {
  const std::string ogg = m_dir.path() + "/tone.ogg";
  const std::string wav = m_dir.path() + "/tone.wav";
  ASSERT_TRUE(lmtest::WriteToneOgg(ogg, 200, 0.5f));
  ASSERT_TRUE(writeToneWav(wav, 200));
  for (const std::string& file : {ogg, wav}) {
    CAudioMixer mixer(44100);
    ASSERT_TRUE(mixer.start(3, file, false)) << file;
    EXPECT_GT(peak(mix(mixer, 1024)), 2000) << file;
    mixer.setVolume(3, 0.f);
    EXPECT_EQ(peak(mix(mixer, 1024)), 0) << file << ": volume 0";
    mixer.setVolume(3, 1.f);
    mixer.setPaused(3, true);
    EXPECT_EQ(peak(mix(mixer, 1024)), 0) << file << ": paused";
    mixer.setPaused(3, false);
    EXPECT_GT(peak(mix(mixer, 1024)), 2000) << file << ": resumed";
    // 200 ms is 8,820 frames: after them a sound without loop is over, a looping one is not.
    mix(mixer, 8820);
    EXPECT_EQ(peak(mix(mixer, 1024)), 0) << file << ": ended";
    ASSERT_TRUE(mixer.start(4, file, true));
    mix(mixer, 20000);
    EXPECT_GT(peak(mix(mixer, 1024)), 2000) << file << ": looping";
    mixer.stop(4);
    EXPECT_EQ(peak(mix(mixer, 1024)), 0) << file << ": stopped";
    // Started paused: silent from the first sample until resumed.
    ASSERT_TRUE(mixer.start(5, file, false, true));
    EXPECT_EQ(peak(mix(mixer, 1024)), 0) << file << ": started paused";
    mixer.setPaused(5, false);
    EXPECT_GT(peak(mix(mixer, 1024)), 2000) << file << ": resumed after a paused start";
  }
}

// Music is not decoded on the caller's thread: a long sound starts at once and is decoded on
// the mixer's own thread while it plays; a short one is whole when its start returns.
TEST_F(SoundDeviceTest, LongSoundsAreDecodedOnTheMixersThreadWhilePlaying) {
  const std::string music = m_dir.path() + "/music.ogg";
  const std::string click = m_dir.path() + "/click.ogg";
  ASSERT_TRUE(lmtest::WriteToneOgg(music, 12000, 0.5f));
  ASSERT_TRUE(lmtest::WriteToneOgg(click, 200, 0.5f));
  CAudioMixer mixer(44100);
  ASSERT_TRUE(mixer.start(1, click, false));
  size_t samples = 0;
  bool complete = false, onThread = true;
  ASSERT_TRUE(mixer.decodeState(click, &samples, &complete, &onThread));
  EXPECT_TRUE(complete);
  EXPECT_FALSE(onThread);
  mixer.stop(1);

  ASSERT_TRUE(mixer.start(2, music, true));
  ASSERT_TRUE(mixer.start(3, music, false)) << "a second voice shares the stream";
  // Mixing goes on while the rest decodes; sound comes as soon as the first pieces are ready.
  complete = false;
  int loudest = 0;
  for (int i = 0; i < 2000 && !complete; ++i) {
    loudest = std::max(loudest, peak(mix(mixer, 1024)));
    ASSERT_TRUE(mixer.decodeState(music, &samples, &complete, &onThread));
    if (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(complete);
  EXPECT_TRUE(onThread);
  EXPECT_NEAR(static_cast<double>(samples), 12.0 * 44100 * 2, 44100 * 2 * 0.05);
  EXPECT_GT(std::max(loudest, peak(mix(mixer, 1024))), 2000);
  // The one-shot voice ends after the whole sound; the looping one goes on.
  for (int i = 0; i < 14 * 44100 / 4096; ++i) mix(mixer, 4096);
  mixer.stop(2);
  EXPECT_EQ(peak(mix(mixer, 1024)), 0) << "the one-shot voice ended with the sound";
  ASSERT_TRUE(mixer.start(2, music, true));
  EXPECT_GT(peak(mix(mixer, 1024)), 2000) << "a later start plays the decoded sound at once";
  // A mixer that goes while a stream decodes ends its thread.
  const std::string other = m_dir.path() + "/other.ogg";
  ASSERT_TRUE(lmtest::WriteToneOgg(other, 11000, 0.5f));
  {
    CAudioMixer leaving(44100);
    ASSERT_TRUE(leaving.start(0, other, false));
  }
}

TEST_F(SoundDeviceTest, UndecodableFilesStaySilent) {
  const std::string junk = m_dir.write("junk.ogg", "not a sound at all");
  const std::string wav = m_dir.write("junk.wav", "RIFF....WAVE");
  // Sixteen 16-bit frames at 335,680 Hz: nothing is left of them at 8 kHz.
  std::string brief("RIFF\x44\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\x05\0\x80\x3e\0\0\x02\0\x10\0data\x20\0\0\0",
                    44);
  brief += std::string(32, '\x11');
  const std::string tooBrief = m_dir.write("brief.wav", brief);
  CAudioMixer mixer(8000);
  for (const std::string& file : {junk, wav, tooBrief, m_dir.path() + "/missing.ogg"}) {
    EXPECT_FALSE(mixer.start(0, file, false)) << file;
    EXPECT_EQ(peak(mix(mixer, 256)), 0) << file;
  }
}

// The largest block SDL is asked for while a sound device test runs.
size_t g_soundLargestSdlBlock = 0;
SDL_malloc_func g_soundMalloc = nullptr;
SDL_calloc_func g_soundCalloc = nullptr;
SDL_realloc_func g_soundRealloc = nullptr;
SDL_free_func g_soundFree = nullptr;

// A WAV whose chunks state gigabytes (downloaded sounds are outside input) plays the frames it
// holds, and SDL is never asked for the room the sizes state.
TEST_F(SoundDeviceTest, AWavThatStatesMoreThanItHoldsPlaysWhatItHolds) {
  const std::string wav = m_dir.path() + "/tone.wav";
  ASSERT_TRUE(writeToneWav(wav, 200));
  std::string bytes = lmtest::ReadFile(wav);
  for (size_t at : {size_t{4}, size_t{40}}) {  // the RIFF chunk's and the data chunk's size
    const uint32_t stated = 0x7fff0000u;
    std::memcpy(&bytes[at], &stated, 4);
  }
  m_dir.write("tone.wav", bytes);
  SDL_GetMemoryFunctions(&g_soundMalloc, &g_soundCalloc, &g_soundRealloc, &g_soundFree);
  g_soundLargestSdlBlock = 0;
  SDL_SetMemoryFunctions(
      [](size_t n) {
        g_soundLargestSdlBlock = std::max(g_soundLargestSdlBlock, n);
        return g_soundMalloc(n);
      },
      [](size_t count, size_t n) {
        g_soundLargestSdlBlock = std::max(g_soundLargestSdlBlock, count * n);
        return g_soundCalloc(count, n);
      },
      [](void* p, size_t n) {
        g_soundLargestSdlBlock = std::max(g_soundLargestSdlBlock, n);
        return g_soundRealloc(p, n);
      },
      g_soundFree);
  CAudioMixer mixer(22050);
  const bool started = mixer.start(0, wav, false);
  SDL_SetMemoryFunctions(g_soundMalloc, g_soundCalloc, g_soundRealloc, g_soundFree);
  ASSERT_TRUE(started);
  EXPECT_LT(g_soundLargestSdlBlock, size_t{1} << 20);
  size_t samples = 0;
  bool complete = false;
  ASSERT_TRUE(mixer.decodeState(wav, &samples, &complete, nullptr));
  EXPECT_TRUE(complete);
  EXPECT_EQ(samples, size_t{4410} * 2) << "200 ms at 22.05 kHz, stereo";
  EXPECT_GT(peak(mix(mixer, 1024)), 2000);
}

// Every sound the program plays is decoded, whatever its name's extension says.
TEST_F(SoundDeviceTest, ShippedSoundsDecode) {
  std::ifstream list(LM_SOUND_LIST);
  ASSERT_TRUE(list) << LM_SOUND_LIST;
  CAudioMixer mixer(44100);
  int count = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find(' '));
    EXPECT_TRUE(mixer.start(count, std::string(LM_RESOURCE_DIR) + "/" + name, false)) << name;
    ++count;
  }
  EXPECT_GE(count, 28);  // the sounds of resources/sounds.desc
  EXPECT_GT(peak(mix(mixer, 4096)), 0);
}

// What the device plays, taken from SDL's disk driver through a named pipe while it plays: the
// loudest sample so far. Nothing is kept on disk, however long the device runs; the pipe's buffer
// holds the driver back when nobody reads. The window tests' other programs use the silent driver.
class DeviceTap {
public:
  explicit DeviceTap(const std::string& dir) : m_path(dir + "/device.pipe") {
    if (mkfifo(m_path.c_str(), 0600) != 0) return;
    // Opened before the driver opens it for writing, which would wait for a reader otherwise.
    m_fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    if (m_fd < 0) return;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", m_path.c_str(), 1);
    m_reader = std::thread([this] { drain(); });
  }
  // Call after the device closed: the reader ends at the writer's end of the stream.
  ~DeviceTap() {
    m_stop = true;
    if (m_reader.joinable()) m_reader.join();
    if (m_fd >= 0) close(m_fd);
    unlink(m_path.c_str());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }
  bool ready() const { return m_fd >= 0; }
  int loudest() const { return m_loudest; }
  long long bytes() const { return m_bytes; }

private:
  void drain() {
    std::vector<char> buffer(16384);
    size_t carried = 0;  // the first byte of a sample the last read split
    while (!m_stop) {
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(m_fd, buffer.data() + carried, buffer.size() - carried);
      if (n <= 0) {
        if (n == 0 && (p.revents & POLLHUP)) return;  // the device closed its end
        continue;
      }
      m_bytes += n;
      const size_t total = carried + static_cast<size_t>(n);
      for (size_t i = 0; i + 1 < total; i += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, &buffer[i], 2);
        m_loudest = std::max<int>(m_loudest, std::abs(static_cast<int>(sample)));
      }
      carried = total % 2;
      if (carried) buffer[0] = buffer[total - 1];
    }
  }

  std::string m_path;
  int m_fd = -1;
  std::thread m_reader;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_loudest{0};
  std::atomic<long long> m_bytes{0};
};

TEST_F(SoundDeviceTest, StandInChannelsAreHeardThroughTheDevice) {
  const std::string ogg = m_dir.path() + "/tone.ogg";
  ASSERT_TRUE(lmtest::WriteToneOgg(ogg, 300, 0.5f));
  DeviceTap tap(m_dir.path());
  ASSERT_TRUE(tap.ready()) << std::strerror(errno);
  std::unique_ptr<cocos2d::CSdlAudioDevice> device = cocos2d::CSdlAudioDevice::open();
  ASSERT_TRUE(device);
  lm::SetAudioOutputFactory([&device] { return device->makeOutput(); });
  FMOD::System* system = nullptr;
  ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
  lm::SetAudioOutputFactory(nullptr);
  // The stand-in's channel count holds with a device too.
  EXPECT_EQ(system->init(33, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INVALID_PARAM);
  ASSERT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
  FMOD::Sound* sound = nullptr;
  ASSERT_EQ(system->createSound(ogg.c_str(), FMOD_LOOP_NORMAL, nullptr, &sound), FMOD_OK);
  std::vector<FMOD::Channel*> channels;
  for (int i = 0; i < 32; ++i) {
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, i != 0, &channel), FMOD_OK);
    channels.push_back(channel);
  }
  FMOD::Channel* extra = nullptr;
  EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &extra), FMOD_ERR_CHANNEL_ALLOC);
  // The device's thread writes the mix as it plays; wait (bounded) for a loud stretch.
  for (int tries = 0; tries < 100 && tap.loudest() < 2000; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GE(tap.loudest(), 2000);
  system->release();
  device.reset();
  // The device played at its own pace: about 176 kB a second of 16-bit stereo at 44.1 kHz.
  EXPECT_GT(tap.bytes(), 0);
}

}  // namespace
