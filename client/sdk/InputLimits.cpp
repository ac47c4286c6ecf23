// The capped whole-file read used before the SDK's parsers run: the platform's bounded read,
// with the refusal of an oversized file logged under the caller's tag.
#include "sdk/InputLimits.h"

#include "platform/BoundedFile.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {

bool ReadCappedFile(const char* path, size_t maxBytes, std::string& text, const char* tag) {
  const lm::BoundedRead result = lm::ReadBoundedFileChecked(path, maxBytes, text);
  if (result == lm::BoundedRead::kTooLarge)
    NOVA_LOG(LOG_ERROR, tag, "%s refused: larger than %zu bytes.", path, maxBytes);
  return result == lm::BoundedRead::kRead;
}

}  // namespace NOVA
