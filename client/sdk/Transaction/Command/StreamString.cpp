// Zero-terminated string reader over LMDataStream.
#include "sdk/Transaction/Command/StreamString.h"

#include "sdk/Log/LMFileDataStream.h"

namespace NOVA {

size_t ReadStreamString(LMDataStream& stream, std::string& out) {
  size_t appended = 0;
  char c = 0;
  while (stream.Read(&c, 1) == 1) {
    out.push_back(c);
    ++appended;
    if (c == '\0') break;
  }
  return appended;
}

}  // namespace NOVA
