// Feeds every record the program's logger accepts to the innermost live LogCapture. Linked into
// the test programs of the areas that use the SDK; installed at program start.
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogListener.h"
#include "support/LogCapture.h"

namespace lmtest {
namespace {

class CaptureListener : public NOVA::ILogListener {
public:
  void OnLogLine(const std::string&, const NOVA::LogLineParts& parts) override {
    if (!LogCapture::current()) return;
    CapturedRecord record;
    record.level = parts.nLevel;
    record.file = parts.pszFile;
    record.line = parts.nLine;
    record.tag = parts.pszTag;
    record.text = parts.pszText;
    LogCapture::deliver(std::move(record));
  }
};

// Never destroyed: a logger may still log during static destruction. It serves whichever
// logger is the program's, also one a fresh SDK context makes.
const bool kInstalled = [] {
  NOVA::LMLoggerService::SetProgramLogListener(new CaptureListener);
  return true;
}();

}  // namespace
}  // namespace lmtest
