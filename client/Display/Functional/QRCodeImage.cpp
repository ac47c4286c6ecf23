// QR code pictures through libqrencode.
#include "Display/Functional/QRCodeImage.h"

#include <qrencode.h>

#include <memory>
#include <vector>

#include "engine/core/textures/CCImage.h"

namespace {

// The largest picture side painted (64 MB of pixels); a symbol of version 40 at the match
// view's 6 pixels a module is 1,074 wide.
constexpr long long kMaxSide = 4096;

// Lets the unique_ptr free the symbol through the library on every return path.
struct SymbolFree {
  void operator()(QRcode* symbol) const { QRcode_free(symbol); }
};

}  // namespace

cocos2d::CCImage* createQRCodeImage(const std::string& text, int nModuleSize, int nMargin) {
  if (nModuleSize <= 0 || nMargin < 0) return nullptr;
  // Version 0 lets the library choose the smallest symbol that fits; 8-bit mode takes the text as
  // plain bytes, up to the first NUL.
  std::unique_ptr<QRcode, SymbolFree> symbol(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
  if (!symbol) return nullptr;
  // Computed in 64 bits so that large arguments reach the size check without overflowing an int. A
  // 21-module symbol with margin 2 at 6 pixels gives (21 + 4) * 6 = 150.
  const long long modules = static_cast<long long>(symbol->width) + 2LL * nMargin;
  const long long side = modules * nModuleSize;
  if (side <= 0 || side > kMaxSide) return nullptr;
  const int n = static_cast<int>(side);
  const int quiet = nMargin * nModuleSize;
  const int w = symbol->width;
  // Starts as opaque white, so only dark modules need painting and alpha stays 255.
  std::vector<unsigned char> pixels(static_cast<size_t>(n) * n * 4, 255);
  // Skipping the quiet zone keeps row and column within the symbol: in that example y runs from 12
  // to 137, rows 0 to 20.
  for (int y = quiet; y < n - quiet; ++y) {
    const int row = y / nModuleSize - nMargin;
    unsigned char* line = pixels.data() + static_cast<size_t>(y) * n * 4;
    for (int x = quiet; x < n - quiet; ++x) {
      const int column = x / nModuleSize - nMargin;
      // Only the lowest bit of a module's byte is its colour.
      if (symbol->data[static_cast<size_t>(row) * w + column] & 1) {
        unsigned char* pixel = line + static_cast<size_t>(x) * 4;
        pixel[0] = pixel[1] = pixel[2] = 0;
      }
    }
  }
  auto* image = new cocos2d::CCImage();
  if (!image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), cocos2d::CCImage::kFmtRawData, n, n,
                                8)) {
    image->release();
    return nullptr;
  }
  return image;
}
