// Reader of the ".atlas" text beside a skeleton: pages (an image name, then "key: value"
// lines) and their regions (a name, then indented "key: value" lines). Only the names, sizes,
// bounds and quarter turns are kept; nothing is drawn here.
#pragma once

#include <string>
#include <vector>

#include "platform/Spine/SkeletonData.h"

namespace spine {

// Refuses (false, logged with `sourceName`) text that is not an atlas or exceeds the bounds,
// and pages whose picture would lie outside the atlas's folder.
bool ReadAtlas(const std::string& text, const std::string& sourceName, std::vector<AtlasPage>& pages);

constexpr size_t kMaxAtlasPages = 64;
constexpr size_t kMaxAtlasRegions = 8192;

}  // namespace spine
