// Stand-in for the sound library's interface: a system object with 32 channels, sounds created
// from files and channels that play them. Sounds last for the length read from their file
// (Ogg Vorbis) and end as System::update counts time on the program clock; what is heard goes
// through one IAudioOutput, silent unless another one is installed.
#pragma once

#include <memory>
#include <string>

// An int underneath: a result of the sound library may be any code, also one not named here.
enum FMOD_RESULT : int {
  FMOD_OK = 0,
  FMOD_ERR_CHANNEL_ALLOC,
  FMOD_ERR_FILE_BAD,
  FMOD_ERR_FILE_NOTFOUND,
  FMOD_ERR_FORMAT,
  FMOD_ERR_INITIALIZED,
  FMOD_ERR_INVALID_HANDLE,
  FMOD_ERR_INVALID_PARAM,
  FMOD_ERR_UNINITIALIZED,
  FMOD_RESULT_COUNT
};

typedef unsigned int FMOD_MODE;
typedef unsigned int FMOD_INITFLAGS;
typedef int FMOD_CHANNELINDEX;

constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
constexpr FMOD_MODE FMOD_HARDWARE = 0x20;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0;
constexpr FMOD_CHANNELINDEX FMOD_CHANNEL_FREE = -1;

enum FMOD_CHANNEL_CALLBACKTYPE { FMOD_CHANNEL_CALLBACKTYPE_END = 0 };

// Extra creation information; the stand-in reads none of it.
struct FMOD_CREATESOUNDEXINFO;

namespace FMOD {
class Channel;
class Sound;
class System;
}  // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** system);

typedef FMOD_RESULT (*FMOD_CHANNEL_CALLBACK)(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* commanddata1,
                                             void* commanddata2);

namespace lm {
class IAudioOutput;
}

namespace FMOD {

class Sound {
public:
  FMOD_RESULT setMode(FMOD_MODE mode);
  FMOD_RESULT getMode(FMOD_MODE* mode) const;
  // Length in milliseconds.
  FMOD_RESULT getLength(unsigned int* lengthMs) const;
  // For sounds whose file carries no readable length (and for tests).
  FMOD_RESULT setLength(unsigned int lengthMs);
  FMOD_RESULT release();
  const std::string& path() const { return m_path; }

private:
  friend class System;
  Sound(System* system, std::string path, unsigned int lengthMs, FMOD_MODE mode)
      : m_system(system), m_path(std::move(path)), m_lengthMs(lengthMs), m_mode(mode) {}
  ~Sound() = default;

  System* m_system;
  std::string m_path;
  unsigned int m_lengthMs;
  FMOD_MODE m_mode;
};

class Channel {
public:
  FMOD_RESULT setVolume(float volume);
  FMOD_RESULT getVolume(float* volume) const;
  FMOD_RESULT setPaused(bool paused);
  FMOD_RESULT getPaused(bool* paused) const;
  // True while a sound is on the channel, paused or not.
  FMOD_RESULT isPlaying(bool* playing) const;
  FMOD_RESULT setCallback(FMOD_CHANNEL_CALLBACK callback);
  // Ends the sound; the end callback runs before this returns.
  FMOD_RESULT stop();
  FMOD_RESULT getIndex(int* index) const;
  FMOD_RESULT getPosition(unsigned int* positionMs) const;

private:
  friend class System;
  friend class Sound;
  Channel() = default;

  System* m_system = nullptr;
  int m_index = 0;
  Sound* m_sound = nullptr;
  bool m_looping = false;
  bool m_paused = false;
  float m_volume = 1.0f;
  unsigned int m_positionMs = 0;
  FMOD_CHANNEL_CALLBACK m_callback = nullptr;
};

class System {
public:
  FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
  // Counts the time since the last update on every playing, unpaused channel; channels whose
  // non-looping sound ran out end here, calling their end callbacks.
  FMOD_RESULT update();
  FMOD_RESULT createSound(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
  FMOD_RESULT playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel);
  FMOD_RESULT close();
  FMOD_RESULT release();

  // Replaces the output (nullptr restores the silent one).
  void setOutput(std::unique_ptr<lm::IAudioOutput> output);

  static constexpr int kMaxChannels = 32;

private:
  friend FMOD_RESULT(::FMOD_System_Create)(System** system);
  friend class Channel;
  friend class Sound;
  System();
  ~System();
  void endChannel(Channel& channel);
  bool owns(const Sound* sound) const;

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace FMOD

// The published text of a result code ("Unknown error." for a code outside the table).
const char* FMOD_ErrorString(FMOD_RESULT result);
