// The web host factory: the program's back end once installed, the recording stand-in otherwise.
#include "platform/Web/WebHost.h"

#include "platform/Web/RecordingWebHost.h"

namespace lm {

namespace {
WebHostFactory& Factory() {
  static WebHostFactory factory;
  return factory;
}
}  // namespace

void SetWebHostFactory(WebHostFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IWebHost> MakeWebHost(void* parent, bool popup) {
  if (Factory()) return Factory()(parent, popup);
  return std::unique_ptr<IWebHost>(new RecordingWebHost(true, popup));
}

}  // namespace lm
