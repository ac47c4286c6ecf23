// Decoded pictures kept for the whole test program: the shipped resources do not change during
// a run, yet every case builds its screens afresh and would decode the same files again. While
// an object of this class lives it is the engine's image file reader (CCImage::setFileReader):
// a file under its folder is decoded once (ShippedFiles.h), and every image of it reads those
// same pixels, shared (CCImage::SharedPixels), as do the textures made of them: nothing writes
// shared pixels, a writer gets its own copy. Files elsewhere and failed reads go the engine's
// own way each time, so a case sees the same images and the same logs whether or not an
// earlier case read the file.
#pragma once

#include <optional>
#include <string>

#include "engine/core/textures/CCImage.h"
#include "support/ShippedFiles.h"

namespace lmtest {

class DecodedPictureMemo {
public:
  // Serves the files under `folder` (the shipped resource root) until destroyed.
  explicit DecodedPictureMemo(const std::string& folder) {
    store().serve(folder);
    cocos2d::CCImage::setFileReader(&read);
  }
  ~DecodedPictureMemo() {
    cocos2d::CCImage::setFileReader(nullptr);
    store().stop();
  }
  DecodedPictureMemo(const DecodedPictureMemo&) = delete;
  DecodedPictureMemo& operator=(const DecodedPictureMemo&) = delete;

  // How many decoded files are kept, over the whole program.
  static size_t kept() { return store().size(); }

private:
  struct Picture {
    cocos2d::CCImage::SharedPixels pixels;
    int width = 0;
    int height = 0;
    bool alpha = false;
  };
  static ShippedFileStore<Picture>& store() {
    static ShippedFileStore<Picture> s;
    return s;
  }

  static bool read(cocos2d::CCImage* image, const char* path, cocos2d::CCImage::EImageFormat type) {
    std::optional<ShippedFileKey> key;
    if (const Picture* p = store().find(path, &key))
      return image->initWithSharedData(p->pixels, p->width, p->height, p->alpha);
    if (!image->readImageFile(path, type)) return false;
    if (key) {
      Picture p;
      p.pixels = image->shareData();
      p.width = image->getWidth();
      p.height = image->getHeight();
      p.alpha = image->hasAlpha();
      store().keep(std::move(*key), std::move(p));
    }
    return true;
  }
};

}  // namespace lmtest
