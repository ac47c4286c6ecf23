// The SDL sound device and its mixer.
#include "engine/core/window/SdlAudio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/base/CCLog.h"

namespace cocos2d {

namespace {

// Longer sounds are cut here: a broken or hostile file must not fill the memory.
const double kMaxSeconds = 600.0;

// Converts `bytes` of audio in `format` / `channels` / `rate` to 16-bit stereo at `toRate`.
bool convert(std::vector<Uint8>* bytes, SDL_AudioFormat format, int channels, int rate, int toRate,
             std::vector<int16_t>* out) {
  if (channels < 1 || channels > 8 || rate <= 0) return false;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, toRate) < 0) return false;
  const size_t length = bytes->size();
  if (length > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) return false;
  cvt.len = static_cast<int>(length);
  bytes->resize(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  cvt.buf = bytes->data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  out->resize(converted / sizeof(int16_t));
  // A sound too short to leave a sample at the device's rate converts to nothing (and is refused).
  if (!out->empty()) std::memcpy(out->data(), bytes->data(), out->size() * sizeof(int16_t));
  return true;
}

bool decodeOgg(const std::string& path, int rate, std::vector<int16_t>* out) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = info != nullptr;
  std::vector<Uint8> bytes;
  if (ok) {
    const size_t limit = static_cast<size_t>(kMaxSeconds * info->rate) * static_cast<size_t>(info->channels) * 2;
    char buffer[8192];
    int section = 0;
    for (;;) {
      const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
      if (n == 0) break;
      if (n < 0) {
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), buffer, buffer + n);
      if (bytes.size() >= limit) break;
    }
  }
  const int channels = info ? info->channels : 0;
  const int fileRate = info ? static_cast<int>(info->rate) : 0;
  ov_clear(&file);
  return ok && convert(&bytes, AUDIO_S16LSB, channels, fileRate, rate, out);
}

// A WAV file is read whole, up to this size (ten minutes of 48 kHz stereo 32-bit float).
const size_t kMaxWavBytes = 240u << 20;

// The WAV file at `path` with every chunk's stated size cut to the bytes that follow it. SDL
// takes room for the size a chunk states before it reads it, so a file of a few bytes that
// states gigabytes would cost that much memory; what the file holds still plays.
bool readWav(const std::string& path, std::vector<Uint8>* bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes->clear();
  Uint8 buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes->size() + n <= kMaxWavBytes)
    bytes->insert(bytes->end(), buffer, buffer + n);
  const bool whole = n == 0 && !std::ferror(file);
  std::fclose(file);
  if (!whole) return false;  // unreadable, or longer than any sound is kept
  // Reads the little-endian size at `at`, cuts it to `room` and returns the size kept.
  const auto cut = [bytes](size_t at, size_t room) {
    Uint8* p = bytes->data() + at;
    const size_t stated = Uint32{p[0]} | Uint32{p[1]} << 8 | Uint32{p[2]} << 16 | Uint32{p[3]} << 24;
    const size_t kept = std::min(stated, room);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<Uint8>(kept >> (8 * i));
    return kept;
  };
  const size_t size = bytes->size();
  if (size < 12) return true;  // SDL refuses it
  cut(4, size - 8);
  for (size_t at = 12; at + 8 <= size;) {
    const size_t length = cut(at + 4, size - at - 8);
    at += 8 + length + (length & 1);
  }
  return true;
}

bool decodeWav(const std::string& path, int rate, std::vector<int16_t>* out) {
  std::vector<Uint8> file;
  if (!readWav(path, &file)) return false;
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &data, &length))
    return false;
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  const size_t limit = static_cast<size_t>(kMaxSeconds * spec.freq) * std::max<size_t>(frameBytes, 1);
  std::vector<Uint8> bytes(data, data + std::min<size_t>(length, limit));
  SDL_FreeWAV(data);
  return convert(&bytes, spec.format, spec.channels, spec.freq, rate, out);
}

// WAV or Ogg by the file's first bytes: sounds ship under names whose extension says neither
// (music is stored as Ogg under its .m4a names).
bool isWav(const std::string& path) {
  char head[4] = {0, 0, 0, 0};
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const size_t read = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return read == sizeof head && std::memcmp(head, "RIFF", 4) == 0;
}

}  // namespace

CAudioMixer::~CAudioMixer() {
  {
    std::lock_guard<std::mutex> lock(m_jobMutex);
    m_stopping = true;
  }
  m_jobReady.notify_all();
  if (m_decoder.joinable()) m_decoder.join();
}

std::shared_ptr<CAudioMixer::Decoded> CAudioMixer::decode(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_decoded.find(path);
    if (found != m_decoded.end()) return found->second;
  }
  auto sound = std::make_shared<Decoded>();
  bool ok = false;
  if (isWav(path)) {
    ok = decodeWav(path, m_rate, &sound->samples);
  } else {
    // The headers tell the length: a long sound is streamed, a short one decoded here.
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) == 0) {
      const vorbis_info* info = ov_info(&file, -1);
      const int channels = info ? info->channels : 0;
      const int fileRate = info ? static_cast<int>(info->rate) : 0;
      const ogg_int64_t frames = ov_pcm_total(&file, -1);
      ov_clear(&file);
      if (fileRate > 0 && frames > static_cast<ogg_int64_t>(kStreamAfterSeconds * fileRate))
        return stream(path, channels, fileRate, frames);
      ok = decodeOgg(path, m_rate, &sound->samples);
    }
  }
  if (!ok || sound->samples.empty()) {
    CCLog("Sound: %s cannot be decoded; it stays silent", path.c_str());
    return nullptr;
  }
  sound->available = sound->samples.size();
  sound->complete = true;
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_decoded.emplace(path, std::move(sound)).first->second;
}

std::shared_ptr<CAudioMixer::Decoded> CAudioMixer::stream(const std::string& path, int channels, int fileRate,
                                                          int64_t frames) {
  if (channels < 1 || channels > 8) {
    CCLog("Sound: %s cannot be decoded; it stays silent", path.c_str());
    return nullptr;
  }
  // Room for the whole sound at the device's rate (up to the cap), sized once: the mixer
  // reads it while the decoding thread writes further on.
  const double seconds = std::min(static_cast<double>(frames) / fileRate, kMaxSeconds);
  auto sound = std::make_shared<Decoded>();
  sound->samples.resize((static_cast<size_t>(seconds * m_rate) + 4096) * 2);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_decoded.find(path);
    if (found != m_decoded.end()) return found->second;
    m_decoded.emplace(path, sound);
  }
  {
    std::lock_guard<std::mutex> lock(m_jobMutex);
    m_jobs.push_back(Job{path, sound});
    if (!m_decoder.joinable()) m_decoder = std::thread(&CAudioMixer::decodeLoop, this);
  }
  m_jobReady.notify_one();
  return sound;
}

void CAudioMixer::decodeLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_jobMutex);
      m_jobReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    decodeJob(job);
  }
}

void CAudioMixer::decodeJob(const Job& job) {
  Decoded& sound = *job.sound;
  sound.onDecoderThread = true;
  OggVorbis_File file;
  SDL_AudioStream* converter = nullptr;
  if (ov_fopen(job.path.c_str(), &file) == 0) {
    const vorbis_info* info = ov_info(&file, -1);
    if (info && info->channels >= 1 && info->channels <= 8)
      converter = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                     AUDIO_S16SYS, 2, m_rate);
    size_t ready = 0;
    const size_t room = sound.samples.size();
    // Takes what the converter has into the buffer and tells the mixer.
    const auto drain = [&] {
      while (ready < room) {
        const int got = SDL_AudioStreamGet(converter, sound.samples.data() + ready,
                                           static_cast<int>(std::min<size_t>(room - ready, 16384) * sizeof(int16_t)));
        if (got <= 0) break;
        ready += static_cast<size_t>(got) / sizeof(int16_t);
        sound.available.store(ready, std::memory_order_release);
      }
    };
    char buffer[16384];
    int section = 0;
    bool stopping = false;
    while (converter && ready < room && !stopping) {
      const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
      if (n <= 0) break;  // the end, or a damaged stream: what is decoded plays
      if (SDL_AudioStreamPut(converter, buffer, static_cast<int>(n)) != 0) break;
      drain();
      std::lock_guard<std::mutex> lock(m_jobMutex);
      stopping = m_stopping;
    }
    if (converter) {
      SDL_AudioStreamFlush(converter);
      drain();
      SDL_FreeAudioStream(converter);
    }
    ov_clear(&file);
  }
  if (sound.available.load() == 0) CCLog("Sound: %s cannot be decoded; it stays silent", job.path.c_str());
  sound.complete.store(true, std::memory_order_release);
}

bool CAudioMixer::decodeState(const std::string& path, size_t* samples, bool* complete, bool* onDecoderThread) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_decoded.find(path);
  if (found == m_decoded.end()) return false;
  const Decoded& sound = *found->second;
  // Complete first: once it is set, the count read after it is final.
  const bool whole = sound.complete.load(std::memory_order_acquire);
  if (complete) *complete = whole;
  if (samples) *samples = sound.available.load(std::memory_order_acquire);
  if (onDecoderThread) *onDecoderThread = whole && sound.onDecoderThread;
  return true;
}

bool CAudioMixer::start(int voice, const std::string& path, bool loop, bool paused) {
  std::shared_ptr<Decoded> sound = decode(path);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!sound) {
    m_voices.erase(voice);
    return false;
  }
  Voice& v = m_voices[voice];
  v = Voice{};
  v.sound = std::move(sound);
  v.loop = loop;
  v.paused = paused;
  return true;
}

void CAudioMixer::setVolume(int voice, float volume) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_voices.find(voice);
  if (found != m_voices.end()) found->second.volume = std::clamp(volume, 0.f, 1.f);
}

void CAudioMixer::setPaused(int voice, bool paused) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_voices.find(voice);
  if (found != m_voices.end()) found->second.paused = paused;
}

void CAudioMixer::stop(int voice) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_voices.erase(voice);
}

void CAudioMixer::mix(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  const size_t count = static_cast<size_t>(frames) * 2;
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<int32_t>& sum = m_sum;  // kept between calls: no allocation per buffer once sized
  sum.assign(count, 0);
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    Voice& v = it->second;
    const Decoded& d = *v.sound;
    // Whole first: once it is, the count read after it is final.
    const bool whole = d.complete.load(std::memory_order_acquire);
    const size_t ready = d.available.load(std::memory_order_acquire);
    if (!v.paused) {
      const int32_t gain = static_cast<int32_t>(v.volume * 256.f);
      for (size_t i = 0; i < count; ++i) {
        if (v.position >= ready) {
          // A streamed sound that is not decoded this far yet waits; a whole one ends or loops.
          if (!whole || !v.loop || ready == 0) break;
          v.position = 0;
        }
        sum[i] += d.samples[v.position++] * gain / 256;
      }
    }
    // A finished sound leaves its voice; the stand-in ends the channel by its own clock.
    if (whole && v.position >= ready && !v.loop)
      it = m_voices.erase(it);
    else
      ++it;
  }
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], -32768, 32767));
}

namespace {

// One sound system's channels, as voices `base + channel` of the device's mixer.
class DeviceOutput : public lm::IAudioOutput {
public:
  DeviceOutput(std::shared_ptr<CAudioMixer> mixer, int base) : m_mixer(std::move(mixer)), m_base(base) {}
  void start(int channel, const std::string& path, bool loop, bool paused) override {
    m_mixer->start(m_base + channel, path, loop, paused);
  }
  void setVolume(int channel, float volume) override { m_mixer->setVolume(m_base + channel, volume); }
  void setPaused(int channel, bool paused) override { m_mixer->setPaused(m_base + channel, paused); }
  void stop(int channel) override { m_mixer->stop(m_base + channel); }

private:
  std::shared_ptr<CAudioMixer> m_mixer;
  int m_base;
};

void SDLCALL fill(void* mixer, Uint8* stream, int length) {
  static_cast<CAudioMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace

std::unique_ptr<CSdlAudioDevice> CSdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    CCLog("Sound: no audio device (%s); sound stays silent", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<CSdlAudioDevice> device(new CSdlAudioDevice());
  const int rate = 44100;
  device->m_mixer = std::make_shared<CAudioMixer>(rate);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &fill;
  want.userdata = device->m_mixer.get();
  SDL_AudioSpec have{};
  device->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->m_device == 0) {
    CCLog("Sound: the audio device does not open (%s); sound stays silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device->m_device, 0);
  return device;
}

CSdlAudioDevice::~CSdlAudioDevice() {
  if (m_device == 0) return;
  // Closing waits for the audio thread, so the mixer is no longer in use afterwards.
  SDL_CloseAudioDevice(m_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<lm::IAudioOutput> CSdlAudioDevice::makeOutput() {
  // Room for every channel a sound system can have.
  const int base = 64 * m_nextOutput++;
  return std::unique_ptr<lm::IAudioOutput>(new DeviceOutput(m_mixer, base));
}

}  // namespace cocos2d
