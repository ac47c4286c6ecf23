// The sound mix-in of recipients: a sound id (and, for voices, the speaker's view chair) becomes
// a path under the sound folders and a request to the music controller.
#pragma once

#include <cstdint>
#include <string>

namespace NDisplay {

class CSoundRecipient {
public:
  // The folder prefix of a sound: id / 1000 is 0 "MusicEx/", 1 "Special/", 2 the voice set of
  // the speaker's avatar gender ("Man/Man_", "Woman/Man_"; chair -1 counts as male); any other
  // group gives "" and an error line.
  static std::string getSoundPath(int nSoundID, int8_t cViewChair);
  // Sends LM_EV_UI_MUSIC_CONTROL at once: background music (3) for ids under 1000, an effect
  // (1) otherwise, with the prefix followed by the sound's file name.
  static void playSound(int nSoundID, int8_t cViewChair);
};

}  // namespace NDisplay
