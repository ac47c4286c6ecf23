// A decoded image: 8-bit RGBA (or RGB) pixels, top row first, that can be saved as PNG or JPEG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCImage : public CCObject {
public:
  // Encodings of image data; the numbers are part of the API.
  enum EImageFormat {
    kFmtJpg = 0,
    kFmtPng,
    kFmtTiff,
    kFmtWebp,
    kFmtRawData,
    kFmtUnKnown,
  };

  CCImage() = default;

  // Reads and decodes a file found through the file utilities. The format is a hint: PNG
  // and JPEG are recognised by their signatures. False (logged, nothing kept) for a missing,
  // truncated or undecodable file. Goes through the installed file reader, if any.
  bool initWithImageFile(const char* path, EImageFormat imageType = kFmtPng);
  // What initWithImageFile does without a file reader: the file read and decoded now.
  bool readImageFile(const char* path, EImageFormat imageType = kFmtPng);
  // A reader in place of readImageFile for every initWithImageFile, for a process that opens
  // the same unchanging files over and over (a test program building a fresh screen per case)
  // and keeps their decoded pixels; it must leave the image as readImageFile would. Null
  // restores the default.
  typedef bool (*FileReader)(CCImage* image, const char* path, EImageFormat imageType);
  static void setFileReader(FileReader reader);
  // Decodes PNG or JPEG bytes; with kFmtRawData the bytes are `width` x `height` RGBA pixels
  // of `bitsPerComponent` 8.
  bool initWithImageData(void* data, int dataLen, EImageFormat imageType = kFmtUnKnown, int width = 0, int height = 0,
                         int bitsPerComponent = 8);

  // Copies `width` x `height` pixels of 8 bits per component: 4 components with alpha,
  // 3 without. False (and nothing kept) when the sizes are not positive, above 16384, or
  // the data is shorter than they need.
  bool initWithRawData(const unsigned char* data, size_t dataLen, int width, int height, bool hasAlpha);

  // Pixels that stay unchanged for as long as anyone holds them, shared between images and
  // textures rather than copied: a file reader that keeps decoded files hands each image of a
  // file the same pixels. Every writer of an image or a texture gets its own copy first.
  using SharedPixels = std::shared_ptr<const std::vector<unsigned char>>;
  // initWithRawData over shared pixels: these pixels themselves when they are exactly as many
  // as the sizes need, else a copy of as many as they need. The same checks, the same false.
  bool initWithSharedData(SharedPixels pixels, int width, int height, bool hasAlpha);
  // The pixels, shared from now on (the image keeps reading them); null when empty.
  SharedPixels shareData();
  // The same, handed over: the image is empty after, as after takeData().
  SharedPixels takeSharedData();
  // Whether the image reads shared pixels rather than its own.
  bool isDataShared() const { return m_shared != nullptr; }

  // The pixels for writing (shared ones are copied first).
  unsigned char* getData();
  // Hands the pixels over without a copy (a texture made from an image about to go); the
  // image is empty after.
  std::vector<unsigned char> takeData();
  const unsigned char* getData() const;
  size_t getDataLen() const { return m_shared ? m_shared->size() : m_data.size(); }
  unsigned short getWidth() const { return m_nWidth; }
  unsigned short getHeight() const { return m_nHeight; }
  bool hasAlpha() const { return m_bHasAlpha; }
  int getBitsPerComponent() const { return 8; }

  // Writes a PNG file for a path ending in ".png", a JPEG file (quality 90, no alpha) for
  // ".jpg" or ".jpeg", any letter case; any other name is refused with a log. With `isToRGB`
  // a PNG drops the alpha channel. False when the image is empty or the file cannot be
  // written; a failed write leaves no file.
  bool saveToFile(const char* filePath, bool isToRGB = true);

private:
  bool initWithPngData(const unsigned char* data, size_t len);
  bool initWithJpgData(const unsigned char* data, size_t len);

  // The pixels: the image's own, or the shared ones while m_shared is set (m_data empty).
  std::vector<unsigned char> m_data;
  SharedPixels m_shared;
  unsigned short m_nWidth = 0;
  unsigned short m_nHeight = 0;
  bool m_bHasAlpha = false;
};

}  // namespace cocos2d
