// QR code pictures for the screen: square black modules on white with a white quiet zone.
#pragma once

#include <string>

namespace cocos2d {
class CCImage;
}

// The text's bytes as a QR code (smallest version, error correction L), each module
// `nModuleSize` pixels square, inside a quiet zone of `nMargin` modules. A new image with one
// reference, not autoreleased (the caller releases it); null when the text cannot be encoded
// (too long for version 40) or the picture would be empty or over 4096 pixels a side.
cocos2d::CCImage* createQRCodeImage(const std::string& text, int nModuleSize, int nMargin);
