// Readers of the two XML files of the second skeletal kind:
//   skeleton.xml: <dragonBones name frameRate>
//                   <armature name defaultAnimation?>
//                     <bone name parent? x? y? visible?/>  (a parent before its children;
//                                                        visible "0": hidden until shown)
//                     <slot name parent childArmature? display? x? y?/>
//                                                       (parent: a bone; display: a SubTexture of the
//                                                        atlas of the same name, its centre at x, y
//                                                        in the bone's space; not with childArmature)
//                     <animation name duration playTimes?>  (duration in frames; playTimes 0: forever)
//                       <frame duration event?/>         (frames in order; the event fires at the frame's start)
//                     </animation>
//                   </armature>
//                 </dragonBones>
//   texture.xml:  <TextureAtlas name imagePath?><SubTexture name x y width height/></TextureAtlas>
//                 (imagePath: a plain relative path below the folder of texture.xml; x, y: the
//                  picture's top-left pixel in the image)
// A slot's child armature names an armature of the same document; chains are bounded.
#pragma once

#include <memory>
#include <string>

#include "platform/DragonBones/DragonBonesData.h"

namespace dragonBones {

constexpr size_t kMaxArmatures = 256;
constexpr size_t kMaxBones = 1024;
constexpr size_t kMaxSlots = 1024;
constexpr size_t kMaxAnimations = 256;
constexpr size_t kMaxFrames = 100000;  // frames of one document together
constexpr int kMaxAnimationFrames = 1 << 20;
constexpr int kMaxChildArmatureDepth = 8;
constexpr size_t kMaxTextures = 8192;
constexpr size_t kMaxXmlBytes = 16u << 20;

// Refused documents log why with `sourceName` and yield null.
std::shared_ptr<DragonBonesData> ParseDragonBonesXml(const std::string& xml, const std::string& sourceName);
std::shared_ptr<TextureAtlasData> ParseTextureAtlasXml(const std::string& xml, const std::string& sourceName);

// Reads a whole file of at most kMaxXmlBytes; false when missing or larger.
bool ReadXmlFile(const std::string& path, std::string& out);

}  // namespace dragonBones
