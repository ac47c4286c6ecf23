// Data of the second kind of skeletal animation, as read from "skeleton.xml" and "texture.xml":
// armatures of bones and slots (a slot shows a picture of the atlas or a child armature), and
// animations counted in frames at the document's frame rate, with frame events; the atlas's
// pictures are rectangles of one image. Shared read-only once parsed.
#pragma once

#include <string>
#include <vector>

namespace dragonBones {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  float x = 0, y = 0;
  bool visible = true;  // how a built armature starts: a part hidden until its owner shows it
};

struct SlotData {
  std::string name;
  int parent = 0;             // bone index
  std::string childArmature;  // armature shown in the slot, empty for none
  std::string display;        // SubTexture of the atlas of the same name shown, empty for none
  float x = 0, y = 0;         // the picture's centre in the bone's space, in points, y up
};

struct FrameEventData {
  int frame = 0;  // frame at which it fires
  std::string name;
};

struct AnimationData {
  std::string name;
  int frames = 0;                      // length in frames
  int playTimes = 1;                   // 0: forever
  std::vector<FrameEventData> events;  // by frame
};

struct ArmatureData {
  std::string name;
  std::string defaultAnimation;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AnimationData> animations;

  int findBone(const std::string& boneName) const;
  int findSlot(const std::string& slotName) const;
  const AnimationData* findAnimation(const std::string& animationName) const;
};

struct DragonBonesData {
  std::string name;
  float frameRate = 24;
  std::vector<ArmatureData> armatures;

  const ArmatureData* findArmature(const std::string& armatureName) const;
};

struct TextureData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels of the image, from its top-left corner
};

struct TextureAtlasData {
  std::string name;
  std::string imagePath;  // as written: a plain path relative to the folder of texture.xml
  std::string imageFile;  // imagePath beside the texture.xml it came from; empty when none
  std::vector<TextureData> textures;
};

}  // namespace dragonBones
