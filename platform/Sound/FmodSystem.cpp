#include "platform/Sound/FmodSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/Sound/AudioOutput.h"
#include "platform/Sound/OggLength.h"

namespace FMOD {

struct System::Impl {
  bool initialised = false;
  int channelCount = 0;
  uint64_t lastUpdateMs = 0;
  Channel channels[kMaxChannels];
  std::vector<Sound*> sounds;
  std::unique_ptr<lm::IAudioOutput> output = lm::MakeAudioOutput();
};

System::System() : m_impl(std::make_unique<Impl>()) {
  for (int i = 0; i < kMaxChannels; ++i) {
    m_impl->channels[i].m_system = this;
    m_impl->channels[i].m_index = i;
  }
}

System::~System() {
  for (Sound* s : m_impl->sounds) delete s;
}

FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS, void*) {
  if (m_impl->initialised) return FMOD_ERR_INITIALIZED;
  if (maxChannels < 1 || maxChannels > kMaxChannels) return FMOD_ERR_INVALID_PARAM;
  m_impl->channelCount = maxChannels;
  m_impl->initialised = true;
  m_impl->lastUpdateMs = lm::MonotonicMs();
  return FMOD_OK;
}

FMOD_RESULT System::update() {
  if (!m_impl->initialised) return FMOD_ERR_UNINITIALIZED;
  const uint64_t now = lm::MonotonicMs();
  const uint64_t elapsed = now - m_impl->lastUpdateMs;
  m_impl->lastUpdateMs = now;
  for (int i = 0; i < m_impl->channelCount; ++i) {
    Channel& c = m_impl->channels[i];
    if (!c.m_sound || c.m_paused) continue;
    const uint64_t length = c.m_sound->m_lengthMs;
    const uint64_t position = c.m_positionMs + elapsed;
    if (position < length) {
      c.m_positionMs = static_cast<unsigned int>(position);
    } else if (c.m_looping && length > 0) {
      c.m_positionMs = static_cast<unsigned int>(position % length);
    } else {
      endChannel(c);
    }
  }
  return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO*, Sound** sound) {
  if (!sound) return FMOD_ERR_INVALID_PARAM;
  *sound = nullptr;
  if (!path) return FMOD_ERR_INVALID_PARAM;
  if (!m_impl->initialised) return FMOD_ERR_UNINITIALIZED;
  unsigned int lengthMs = 0;
  switch (lm::ReadOggLengthMs(path, lengthMs)) {
    case lm::OggLengthResult::kNotFound: return FMOD_ERR_FILE_NOTFOUND;
    case lm::OggLengthResult::kNotVorbis: return FMOD_ERR_FORMAT;
    case lm::OggLengthResult::kOk: break;
  }
  Sound* created = new Sound(this, path, lengthMs, mode);
  m_impl->sounds.push_back(created);
  *sound = created;
  return FMOD_OK;
}

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel) {
  if (channel) *channel = nullptr;
  if (!m_impl->initialised) return FMOD_ERR_UNINITIALIZED;
  if (!sound || !owns(sound)) return FMOD_ERR_INVALID_HANDLE;
  Channel* target = nullptr;
  if (channelId == FMOD_CHANNEL_FREE) {
    // No stealing: a sound that finds every channel busy is refused.
    for (int i = 0; i < m_impl->channelCount && !target; ++i)
      if (!m_impl->channels[i].m_sound) target = &m_impl->channels[i];
    if (!target) return FMOD_ERR_CHANNEL_ALLOC;
  } else {
    if (channelId < 0 || channelId >= m_impl->channelCount) return FMOD_ERR_INVALID_PARAM;
    target = &m_impl->channels[channelId];
    if (target->m_sound) endChannel(*target);
  }
  target->m_sound = sound;
  target->m_looping = (sound->m_mode & FMOD_LOOP_NORMAL) != 0;
  target->m_paused = paused;
  target->m_volume = 1.0f;
  target->m_positionMs = 0;
  target->m_callback = nullptr;
  m_impl->output->start(target->m_index, sound->m_path, target->m_looping, paused);
  if (channel) *channel = target;
  return FMOD_OK;
}

FMOD_RESULT System::close() {
  if (!m_impl->initialised) return FMOD_ERR_UNINITIALIZED;
  for (int i = 0; i < m_impl->channelCount; ++i)
    if (m_impl->channels[i].m_sound) endChannel(m_impl->channels[i]);
  m_impl->initialised = false;
  return FMOD_OK;
}

FMOD_RESULT System::release() {
  if (m_impl->initialised) close();
  delete this;
  return FMOD_OK;
}

void System::setOutput(std::unique_ptr<lm::IAudioOutput> output) {
  m_impl->output = output ? std::move(output) : std::make_unique<lm::SilentAudioOutput>();
}

void System::endChannel(Channel& channel) {
  channel.m_sound = nullptr;
  channel.m_paused = false;
  channel.m_positionMs = 0;
  m_impl->output->stop(channel.m_index);
  // Cleared before the call: a callback may start a new sound on this very channel.
  FMOD_CHANNEL_CALLBACK callback = channel.m_callback;
  channel.m_callback = nullptr;
  if (callback) callback(&channel, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
}

bool System::owns(const Sound* sound) const {
  return std::find(m_impl->sounds.begin(), m_impl->sounds.end(), sound) != m_impl->sounds.end();
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode) {
  m_mode = mode;
  return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode) const {
  if (!mode) return FMOD_ERR_INVALID_PARAM;
  *mode = m_mode;
  return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* lengthMs) const {
  if (!lengthMs) return FMOD_ERR_INVALID_PARAM;
  *lengthMs = m_lengthMs;
  return FMOD_OK;
}

FMOD_RESULT Sound::setLength(unsigned int lengthMs) {
  m_lengthMs = lengthMs;
  return FMOD_OK;
}

FMOD_RESULT Sound::release() {
  System::Impl& impl = *m_system->m_impl;
  // Channels still playing this sound end first, as the sound's data goes away.
  for (int i = 0; i < impl.channelCount; ++i)
    if (impl.channels[i].m_sound == this) m_system->endChannel(impl.channels[i]);
  impl.sounds.erase(std::remove(impl.sounds.begin(), impl.sounds.end(), this), impl.sounds.end());
  delete this;
  return FMOD_OK;
}

FMOD_RESULT Channel::setVolume(float volume) {
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  m_system->m_impl->output->setVolume(m_index, m_volume);
  return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume) const {
  if (!volume) return FMOD_ERR_INVALID_PARAM;
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  *volume = m_volume;
  return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused) {
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  m_paused = paused;
  m_system->m_impl->output->setPaused(m_index, paused);
  return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused) const {
  if (!paused) return FMOD_ERR_INVALID_PARAM;
  *paused = false;
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  *paused = m_paused;
  return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* playing) const {
  if (!playing) return FMOD_ERR_INVALID_PARAM;
  *playing = m_sound != nullptr;
  return FMOD_OK;
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback) {
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  m_callback = callback;
  return FMOD_OK;
}

FMOD_RESULT Channel::stop() {
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  m_system->endChannel(*this);
  return FMOD_OK;
}

FMOD_RESULT Channel::getIndex(int* index) const {
  if (!index) return FMOD_ERR_INVALID_PARAM;
  *index = m_index;
  return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* positionMs) const {
  if (!positionMs) return FMOD_ERR_INVALID_PARAM;
  if (!m_sound) return FMOD_ERR_INVALID_HANDLE;
  *positionMs = m_positionMs;
  return FMOD_OK;
}

}  // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** system) {
  if (!system) return FMOD_ERR_INVALID_PARAM;
  *system = new FMOD::System();
  return FMOD_OK;
}

const char* FMOD_ErrorString(FMOD_RESULT result) {
  switch (result) {
    case FMOD_OK: return "No errors.";
    case FMOD_ERR_CHANNEL_ALLOC: return "Error trying to allocate a channel.";
    case FMOD_ERR_FILE_BAD: return "Error loading file.";
    case FMOD_ERR_FILE_NOTFOUND: return "File not found.";
    case FMOD_ERR_FORMAT: return "Unsupported file or audio format.";
    case FMOD_ERR_INITIALIZED: return "Cannot call this command after System::init.";
    case FMOD_ERR_INVALID_HANDLE: return "An invalid object handle was used.";
    case FMOD_ERR_INVALID_PARAM: return "An invalid parameter was passed to this function.";
    case FMOD_ERR_UNINITIALIZED: return "This command failed because System::init was not called.";
    case FMOD_RESULT_COUNT: break;
  }
  return "Unknown error.";
}
