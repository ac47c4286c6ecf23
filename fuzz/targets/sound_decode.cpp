// Fuzz target: sounds from any bytes. A dynamic resource package may replace any shipped sound,
// so the sound device decodes what was downloaded: WAV through SDL, Ogg Vorbis whole or (when
// its headers claim a long sound) streamed on the mixer's own thread, and the sound stand-in
// reads an Ogg file's length from its headers alone. A sound that decodes is mixed for a while
// and then dropped with its mixer; one that does not is refused. The device rate is low, so a
// sound that claims to be long costs little room.
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "engine/core/window/SdlAudio.h"
#include "platform/Sound/OggLength.h"

LM_FUZZ_TARGET(sound_decode) {
  if (size > (1u << 20)) return 0;
  static const std::string path = lmfuzz::ScratchDir() + "/sound";
  lmfuzz::WriteInput(path, data, size);
  unsigned int lengthMs = 0;
  lm::ReadOggLengthMs(path, lengthMs);
  cocos2d::CAudioMixer mixer(8000);
  if (!mixer.start(0, path, false)) return 0;
  size_t samples = 0;
  bool complete = false;
  if (!mixer.decodeState(path, &samples, &complete, nullptr)) __builtin_trap();  // a started sound is known
  int16_t frames[2 * 512];
  for (int i = 0; i < 8; ++i) mixer.mix(frames, 512);
  return 0;
}
