// The first skeletal kind's readers take any bytes: the skeleton JSON (before the first NUL)
// and the atlas (after it) are refused cleanly when malformed; what is accepted poses and
// plays without reading out of bounds.
#include <string>

#include "FuzzTarget.h"
#include "platform/Spine/AnimationState.h"
#include "platform/Spine/Atlas.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonJson.h"
#include "platform/StandInLog.h"

LM_FUZZ_TARGET(skeleton_json) {
  lm::SetStandInLogSink([](const std::string&) {});
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::vector<spine::AtlasPage> pages;
  if (split != std::string::npos) spine::ReadAtlas(input.substr(split + 1), "fuzz.atlas", pages);
  std::shared_ptr<spine::SkeletonData> skeletonData = spine::ReadSkeletonJson(input.substr(0, split), "fuzz.json");
  if (skeletonData) {
    spine::Skeleton skeleton(skeletonData);
    auto stateData = std::make_shared<spine::AnimationStateData>(skeletonData);
    spine::AnimationState state(stateData);
    int events = 0;
    state.setListener([&](int, spine::EventType, const spine::Event*, int) { ++events; });
    for (const spine::Animation& a : skeletonData->animations) {
      stateData->setMix(skeletonData->animations.front().name, a.name, 0.1f);
      state.setAnimationByName(0, a.name, true);
      for (float dt : {0.0f, 0.05f, 0.5f, 3.0f}) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
      }
    }
  }
  lm::SetStandInLogSink(nullptr);
  return 0;
}
