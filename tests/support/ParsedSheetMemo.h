// Parsed sprite sheets kept for the whole test program, as DecodedPictureMemo.h keeps pictures:
// while an object of this class lives it is the sprite-frame cache's sheet source
// (CCSpriteFrameCache::setSheetSource): a sheet under its folder is read and parsed once
// (ShippedFiles.h), and every later addition makes its own frames from that tree, which is
// never written. Files elsewhere and failed reads go the cache's own way each time, with its
// logs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/PropertyList.h"
#include "support/ShippedFiles.h"

namespace lmtest {

class ParsedSheetMemo {
public:
  using Cache = cocos2d::CCSpriteFrameCache;
  using Sheet = std::shared_ptr<const cocos2d::plist::Value>;

  // Serves the sheets under `folder` (the shipped resource root) until destroyed.
  explicit ParsedSheetMemo(const std::string& folder) {
    store().serve(folder);
    Cache::setSheetSource(&read);
  }
  ~ParsedSheetMemo() {
    Cache::setSheetSource(nullptr);
    store().stop();
  }
  ParsedSheetMemo(const ParsedSheetMemo&) = delete;
  ParsedSheetMemo& operator=(const ParsedSheetMemo&) = delete;

  // How many parsed sheets are kept, over the whole program.
  static size_t kept() { return store().size(); }

private:
  static ShippedFileStore<Sheet>& store() {
    static ShippedFileStore<Sheet> s;
    return s;
  }

  static Sheet read(const std::string& path) {
    std::optional<ShippedFileKey> key;
    if (const Sheet* kept = store().find(path.c_str(), &key)) return *kept;
    Sheet sheet = Cache::readSheet(path);
    if (sheet && key) store().keep(std::move(*key), sheet);
    return sheet;
  }
};

}  // namespace lmtest
