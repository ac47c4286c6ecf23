// Reading zero-terminated strings from the SDK's data streams (saved configuration and
// upload-strategy state files).
#pragma once

#include <string>

namespace NOVA {

class LMDataStream;

// Appends bytes read one at a time to `out`, the terminating zero byte included, until a
// zero byte, the end of the stream or a read of no byte. Returns the bytes appended.
size_t ReadStreamString(LMDataStream& stream, std::string& out);

}  // namespace NOVA
