// Length of an Ogg Vorbis file read from its headers, without decoding it.
#pragma once

#include <string>

namespace lm {

enum class OggLengthResult { kOk, kNotFound, kNotVorbis };

// On kOk, lengthMs holds the playing time in milliseconds.
OggLengthResult ReadOggLengthMs(const std::string& path, unsigned int& lengthMs);

}  // namespace lm
