// Reader of the skeleton JSON of the first kind:
//   {"bones": [{"name", "parent"?, "x"?, "y"?, "rotation"?, "scaleX"?, "scaleY"?}, ...],
//    "slots": [{"name", "bone", "attachment"?, "alpha"?}, ...],
//    "skins": {"default": {"<slot>": {"<attachment>": {"type"?: "region", "path"?, "x"?, "y"?,
//        "rotation"?, "scaleX"?, "scaleY"?, "width", "height"}}}} (or a list of named skins),
//    "events": {"<name>": {"int"?, "float"?, "string"?}, ...},
//    "animations": {"<name>": {
//        "bones": {"<bone>": {"translate": [{"time", "x", "y"}], "rotate": [{"time", "angle"}]}},
//        "slots": {"<slot>": {"alpha": [{"time", "alpha"}]}},
//        "events": [{"time", "name", "int"?, "float"?, "string"?}]}}}
// A parent bone comes before its children. Times are seconds; an animation lasts until its
// last key or event.
#pragma once

#include <memory>
#include <string>

#include "platform/Spine/SkeletonData.h"

namespace spine {

constexpr size_t kMaxBones = 1024;
constexpr size_t kMaxSlots = 1024;
constexpr size_t kMaxEvents = 1024;
constexpr size_t kMaxAnimations = 1024;
constexpr size_t kMaxAttachments = 8192;
constexpr size_t kMaxKeys = 100000;  // keys and events of one skeleton together
constexpr size_t kMaxDocumentBytes = 16u << 20;

// Parses the JSON text (`sourceName` names it in the log); refused documents log why and
// yield null.
std::shared_ptr<SkeletonData> ReadSkeletonJson(const std::string& json, const std::string& sourceName);

// Reads both files (at `scale`, applied to bone positions, translations and attachments); null
// when either is missing or refused. Each attachment finds its region in the atlas; a page's
// picture is looked for beside the atlas.
std::shared_ptr<SkeletonData> ReadSkeletonFiles(const std::string& jsonPath, const std::string& atlasPath, float scale);

}  // namespace spine
