// Receiver of every record line the logger accepts (tests capture records through it).
#pragma once

#include <string>

namespace NOVA {

// The parts a record line was built from, for listeners that need them apart.
struct LogLineParts {
  int nLevel;
  const char* pszFile;  // last component of the source path
  int nLine;
  const char* pszTag;   // "" when the call gave none
  const char* pszText;  // the formatted message, cut and without its trailing line feed
};

class ILogListener {
public:
  virtual ~ILogListener() = default;
  // Called on the logging thread, outside the logger's locks.
  virtual void OnLogLine(const std::string& recordLine, const LogLineParts& parts) = 0;
};

}  // namespace NOVA
