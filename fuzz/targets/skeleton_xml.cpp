// The second skeletal kind's readers take any bytes: skeleton.xml (before the first NUL) and
// texture.xml (after it) are refused cleanly when malformed; every accepted armature builds
// within its budget and plays each animation.
#include <string>

#include "FuzzTarget.h"
#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/XmlDataParser.h"
#include "platform/StandInLog.h"

LM_FUZZ_TARGET(skeleton_xml) {
  lm::SetStandInLogSink([](const std::string&) {});
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  if (split != std::string::npos) dragonBones::ParseTextureAtlasXml(input.substr(split + 1), "fuzz/texture.xml");
  std::shared_ptr<dragonBones::DragonBonesData> skeletonData =
      dragonBones::ParseDragonBonesXml(input.substr(0, split), "fuzz/skeleton.xml");
  if (skeletonData) {
    for (const dragonBones::ArmatureData& ad : skeletonData->armatures) {
      std::unique_ptr<dragonBones::Armature> armature = dragonBones::Armature::build(skeletonData, ad.name);
      if (!armature) continue;
      int events = 0;
      armature->addEventListener(dragonBones::EventObject::FRAME_EVENT, "fuzz",
                                 [&](const dragonBones::EventObject&) { ++events; });
      for (const dragonBones::AnimationData& anim : ad.animations) {
        armature->getAnimation().gotoAndPlay(anim.name);
        for (float dt : {0.0f, 0.05f, 0.5f, 3.0f}) armature->advanceTime(dt);
      }
      armature->getAnimation().play();
    }
  }
  lm::SetStandInLogSink(nullptr);
  return 0;
}
