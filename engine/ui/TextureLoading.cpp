// Widget pictures.
#include "engine/ui/TextureLoading.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/base/CCCreate.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"

namespace cocos2d {
namespace ui {

namespace {
// Built on first use, so a handler can be set at any point of startup. While it is empty,
// requestTexture returns false.
TextureRequestHandler& handlerSlot() {
  static TextureRequestHandler handler;
  return handler;
}

// What a widget shows for a picture that cannot be loaded.
class PlaceholderSprite : public CCSprite {};
// Placeholders are boxes up to this size; a larger widget stretches them.
const int kMaxPlaceholderSide = 1024;

// Names already reported: each missing file is logged once per process (main thread only).
bool firstReport(const std::string& name) {
  static std::set<std::string> reported;
  // insert reports true only for a name not yet in the set. Pictures and fonts share this set.
  return reported.insert(name).second;
}

CCTexture2D* placeholderTexture(int width, int height) {
  // Four bytes per pixel. The caller keeps both sides within 1 to 1024, so the buffer is never
  // empty and takes at most 4 MB.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows follow one another without padding: in a box 10 wide, x = 3, y = 2 starts at byte (2
      // * 10 + 3) * 4 = 92.
      unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      // A quiet grey box with a lighter rim: it holds the picture's place without looking like
      // a marked fault.
      const bool edge = x < 1 || y < 1 || x >= width - 1 || y >= height - 1;
      p[0] = p[1] = p[2] = edge ? 176 : 136;
      p[3] = edge ? 200 : 140;
    }
  }
  CCImage image;
  if (!image.initWithRawData(pixels.data(), pixels.size(), width, height, true)) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImage(&image)) {
    // Not yet in the autorelease pool, so the failed texture has to be released by hand.
    texture->release();
    return nullptr;
  }
  // The pool holds this reference, so a caller that keeps the texture has to retain it.
  return static_cast<CCTexture2D*>(texture->autorelease());
}

bool endsWith(const std::string& text, const char* end) {
  const std::string e(end);
  if (text.size() < e.size()) return false;
  // Compares from the last character backwards; the length check above keeps it inside the text.
  // Only the text is lowered, so "Font.TTF" matches ".ttf", but the ending itself has to be given
  // in lower case.
  return std::equal(e.rbegin(), e.rend(), text.rbegin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

CCSpriteFrame* frameFor(const std::string& name, TextureResType type) {
  CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
  // Plist frames are looked up by the name as given; the other type is resolved to a full path
  // first.
  if (type == UI_TEX_TYPE_PLIST) return frames->spriteFrameByName(name.c_str());
  const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
  return frames->getSpriteFrameByPath(full.c_str());
}
}  // namespace

void setTextureRequestHandler(TextureRequestHandler handler) { handlerSlot() = std::move(handler); }

bool isSafeTextureRequest(const std::string& name, const std::string& root, const std::string& savePath) {
  // Two dots are refused anywhere, so a plain name such as "a..b.png" is turned down as well.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  // A letter and a colon at the start, as in "C:", mark a drive path, which would not be relative
  // to the root.
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  const std::string base = CCFileUtils::normalizePath(root);
  // The path has to start with the normalized root and be longer, so the root itself is refused.
  // An empty root refuses everything.
  return !base.empty() && savePath.size() > base.size() && savePath.compare(0, base.size(), base) == 0;
}

bool requestTexture(Widget* requester, const std::string& name) {
  if (!handlerSlot() || name.empty()) return false;
  const std::string root = CCFileUtils::sharedFileUtils()->getDefaultResRootPath();
  const std::string savePath = CCFileUtils::normalizePath(root + name);
  // Layouts may come from downloaded packages: their names never steer a download out of the
  // resource root.
  if (!isSafeTextureRequest(name, root, savePath)) {
    CCLog("texture request refused: %s", name.c_str());
    return false;
  }
  // The handler gets the name as asked for and the normalized path to save to. The true returned
  // below means the request was handed over, not that the picture has arrived.
  handlerSlot()(requester, name, savePath);
  return true;
}

bool isTextureAvailable(const std::string& name, TextureResType type) {
  if (name.empty()) return false;
  if (type == UI_TEX_TYPE_LOCAL) {
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    // The test really loads the picture through the texture cache, so it costs a load the first
    // time.
    if (CCTextureCache::sharedTextureCache()->addImage(full.c_str(), false)) return true;
  }
  return frameFor(name, type) != nullptr;
}

CCNode* createTextureRenderer(const std::string& name, TextureResType type, bool scale9, const CCRect& capInsets) {
  if (name.empty()) return nullptr;
  CCTexture2D* texture = nullptr;
  if (type == UI_TEX_TYPE_LOCAL) {
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    texture = CCTextureCache::sharedTextureCache()->addImage(full.c_str(), false);
  }
  if (texture) {
    if (!scale9) return CCSprite::createWithTexture(texture);
    // The nine-part sprite is built from a frame, so the whole texture is wrapped in one that
    // covers it.
    const CCSize size = texture->getContentSize();
    return CCScale9Sprite::createWithSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)), capInsets);
  }
  // Reached by plist names, and by local names with no loadable file of their own that may still
  // be known as a frame by path.
  CCSpriteFrame* frame = frameFor(name, type);
  if (!frame) return nullptr;
  if (scale9) return CCScale9Sprite::createWithSpriteFrame(frame, capInsets);
  return CCSprite::createWithSpriteFrame(frame);
}

CCNode* createTextureRendererOrPlaceholder(const std::string& name, TextureResType type, bool scale9,
                                           const CCRect& capInsets, const CCSize& expected) {
  // An empty name means no picture was asked for, so there is neither a placeholder nor a log
  // line.
  if (name.empty()) return nullptr;
  if (CCNode* renderer = createTextureRenderer(name, type, scale9, capInsets)) return renderer;
  // Normalized so that two spellings of one path are logged once.
  const std::string shown = CCFileUtils::normalizePath(name);
  if (firstReport(shown))
    CCLog("Missing picture %s: a placeholder of %.0f x %.0f is shown", shown.c_str(), expected.width, expected.height);
  // An expected 2000 x 0 gives a box of 1024 x 1. The width is then scaled by 2000 / 1024, and the
  // height keeps its one pixel. The cast drops fractions, which the same scaling restores.
  const int width = std::max(1, std::min(kMaxPlaceholderSide, static_cast<int>(expected.width)));
  const int height = std::max(1, std::min(kMaxPlaceholderSide, static_cast<int>(expected.height)));
  CCTexture2D* texture = placeholderTexture(width, height);
  if (!texture) return nullptr;
  CCSprite* sprite =
      ccCreateAutoreleased<PlaceholderSprite>([texture](PlaceholderSprite* s) { return s->initWithTexture(texture); });
  if (!sprite) return nullptr;
  // Shown at the expected size even when that is larger than the box drawn.
  if (expected.width > width) sprite->setScaleX(expected.width / width);
  if (expected.height > height) sprite->setScaleY(expected.height / height);
  return sprite;
}

// A null renderer gives false, because the cast of null is null.
bool isPlaceholderRenderer(CCNode* renderer) { return dynamic_cast<PlaceholderSprite*>(renderer) != nullptr; }

void checkFontFile(const std::string& fontName) {
  // A name without one of these endings is not treated as a file and is not checked.
  if (!endsWith(fontName, ".ttf") && !endsWith(fontName, ".ttc") && !endsWith(fontName, ".otf")) return;
  // The file test comes first because firstReport records the name: a font found now can still be
  // reported if it is missing later.
  if (CCFileUtils::sharedFileUtils()->isFileExist(fontName) || !firstReport(fontName)) return;
  CCLog("Missing font %s: the default font is used", fontName.c_str());
}

CCSize textureRendererSize(CCNode* renderer) {
  // A placeholder's box stops at 1024 a side and its scale carries the rest, so the two are
  // multiplied to get the expected size back.
  if (isPlaceholderRenderer(renderer)) {
    return CCSize(renderer->getContentSize().width * renderer->getScaleX(),
                  renderer->getContentSize().height * renderer->getScaleY());
  }
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(renderer)) return s9->getOriginalSize();
  return renderer ? renderer->getContentSize() : CCSizeZero;
}

void fitTextureRenderer(CCNode* renderer, const CCSize& size) {
  if (!renderer) return;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(renderer)) {
    // A nine-part sprite is resized rather than scaled, so its corners are not stretched. The
    // scale goes back to 1 so that an earlier one does not multiply the new size.
    s9->setPreferredSize(size);
    renderer->setScale(1.f);
    return;
  }
  // The content size leaves out the node's scale, so repeated fits do not add up: a picture 50
  // wide fitted to 200 gets scale 4 each time. An empty side keeps scale 1 instead of dividing by
  // zero.
  const CCSize own = renderer->getContentSize();
  renderer->setScaleX(own.width > 0 ? size.width / own.width : 1.f);
  renderer->setScaleY(own.height > 0 ? size.height / own.height : 1.f);
}

}  // namespace ui
}  // namespace cocos2d
