#include "platform/BoundedFile.h"

#include <cstdint>
#include <fstream>

namespace lm {

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  in.read(&out[0], size);
  return static_cast<bool>(in);
}

}  // namespace lm
