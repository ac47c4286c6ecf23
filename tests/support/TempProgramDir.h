// A temporary folder that is the program folder while it lives: the files a test writes there
// are the ones the code under test finds. The program folder is unset again at the end.
#pragma once

#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace lmtest {

class TempProgramDir : public TempDir {
public:
  TempProgramDir() { lm::SetProgramDir(path()); }
  ~TempProgramDir() { lm::SetProgramDir(""); }
};

}  // namespace lmtest
