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

  // The game's server list (as tests/App/loopback_servers.sh writes it): every SDK server at the
  // loopback's port 1, where nothing listens, so a client started here connects nowhere else.
  void writeLoopbackServerList() {
    write(
        "260.xml",
        "<?xml version=\"1.0\"?>\n<RKY>\n"
        "  <Heron timeout=\"1000\" retrytimes=\"1\">\n    <HeronURL ip=\"127.0.0.1\" port=\"1\"/>\n"
        "    <SvrGroup svrtype=\"0\"><SvrInfo ip=\"127.0.0.1\" port=\"1\" isDomian=\"true\"/></SvrGroup>\n"
        "  </Heron>\n"
        "  <PinGoConfig><SafeLoginSvrInfo host=\"https://127.0.0.1:1\"/></PinGoConfig>\n"
        "  <NatterConfig><SafeLoginSvrInfo host=\"https://127.0.0.1:1\"/></NatterConfig>\n"
        "  <LookoutEyeSvr><SvrInfo host=\"127.0.0.1\" port=\"1\" timeout=\"1000\" retrytimes=\"1\"/></LookoutEyeSvr>\n"
        "</RKY>\n");
  }
};

}  // namespace lmtest
