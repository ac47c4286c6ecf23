// Data of the first kind of skeletal animation, as read from "<name>_PC.json" and its ".atlas":
// bones (parents first), slots on bones, the pictures the slots show (region attachments of the
// default skin, cut from the atlas pages), named events and animations made of key-frame
// tracks. Shared read-only between every skeleton built from it.
#pragma once

#include <string>
#include <vector>

namespace spine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;
  float alpha = 1;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// One key of a bone track: translate keys use a and b as x and y, rotate keys a as degrees.
struct BoneKey {
  float time = 0;
  float a = 0, b = 0;
};

struct BoneTimeline {
  enum Kind { kTranslate, kRotate };
  int bone = 0;
  Kind kind = kTranslate;
  std::vector<BoneKey> keys;  // by time
};

struct AlphaKey {
  float time = 0;
  float alpha = 1;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AlphaKey> keys;  // by time
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Animation {
  std::string name;
  float duration = 0;  // the last key or event time
  std::vector<BoneTimeline> boneTimelines;
  std::vector<SlotTimeline> slotTimelines;
  std::vector<EventKey> events;  // by time
};

// A picture of an atlas page: its top-left pixel and its size as stored; a rotated region is
// stored turned a quarter clockwise (its stored width is the picture's height).
struct AtlasRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool rotated = false;
};

struct AtlasPage {
  std::string name;  // the page picture's file name, beside the atlas
  std::string file;  // that picture's path, once the atlas is read from a file
  int width = 0, height = 0;
  std::vector<AtlasRegion> regions;
};

// A picture a slot shows: the rectangle width x height centred at (x, y) in the slot's bone
// space, turned by `rotation` degrees and scaled; `path` names its atlas region.
struct RegionAttachment {
  int slot = 0;
  std::string name;
  std::string path;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  int page = -1, region = -1;  // where `path` was found in the atlas, -1 when it was not
};

struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  std::vector<RegionAttachment> attachments;
  std::vector<AtlasPage> atlasPages;

  int findBone(const std::string& boneName) const;
  int findSlot(const std::string& slotName) const;
  // Index into `attachments` of the slot's attachment of that name, -1 when there is none.
  int findAttachment(int slot, const std::string& attachmentName) const;
  const Animation* findAnimation(const std::string& animationName) const;
};

}  // namespace spine
