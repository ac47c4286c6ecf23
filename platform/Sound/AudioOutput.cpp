// The process's choice of sound output.
#include "platform/Sound/AudioOutput.h"

namespace lm {

namespace {
std::function<std::unique_ptr<IAudioOutput>()>& factory() {
  static std::function<std::unique_ptr<IAudioOutput>()> s_factory;
  return s_factory;
}
}  // namespace

void SetAudioOutputFactory(std::function<std::unique_ptr<IAudioOutput>()> made) { factory() = std::move(made); }

std::unique_ptr<IAudioOutput> MakeAudioOutput() {
  std::unique_ptr<IAudioOutput> output = factory() ? factory()() : nullptr;
  return output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

}  // namespace lm
