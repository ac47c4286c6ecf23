#include "platform/Sound/OggLength.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <sys/stat.h>

namespace lm {

OggLengthResult ReadOggLengthMs(const std::string& path, unsigned int& lengthMs) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return OggLengthResult::kNotFound;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return OggLengthResult::kNotVorbis;
  const double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  // A stream without a readable total (or an absurd one) is refused rather than played forever.
  if (!(seconds >= 0.0) || seconds > 24.0 * 3600.0) return OggLengthResult::kNotVorbis;
  lengthMs = static_cast<unsigned int>(std::lround(seconds * 1000.0));
  return OggLengthResult::kOk;
}

}  // namespace lm
