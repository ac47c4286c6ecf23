// The fixture of the directory-side transaction tests: the SDK fixture (fake connections,
// recording transactions, settable clock) over a temporary resource folder, and the reading
// back of what a fake connection packed.
#pragma once

#include <string>

#include "SdkFakes.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace sdktest {

class DirectoryFixture : public SdkFixture {
protected:
  static constexpr uint16_t kGameId = 1001;

  DirectoryFixture() {
    lm::SetProgramDir(dir.path());
    Data()->m_userInfo.wGameId = kGameId;
    Data()->m_userInfo.nLoginStage = 3;
  }
  ~DirectoryFixture() override { lm::SetProgramDir(std::string()); }

  // Unpacks the para of a message the fake directory connection packed (its 14-byte head
  // skipped); the para's result.
  template <class Para>
  static int ParaOf(const SentMsg& sent, Para& para) {
    if (sent.bytes.size() < 14) return -2;
    return para.Unpack(sent.bytes.data() + 14, static_cast<int16_t>(sent.bytes.size() - 14));
  }
  std::vector<SentMsg>& Sent() { return conn[0]->sent; }

  lmtest::TempDir dir;
};

}  // namespace sdktest
