// How widgets load their pictures: a sprite or nine-slice sprite from a file or a frame,
// and the hook through which a widget asks the program for a picture found neither as a
// file nor as a frame (the program downloads it and calls the widget back with
// onTextureDownloaded(savePath)).
#pragma once

#include <functional>
#include <string>

#include "engine/core/base/CCGeometry.h"
#include "engine/ui/Layout.h"

namespace cocos2d {

class CCNode;

namespace ui {

class Widget;

// `name` as the widget was asked for it; `savePath`: where the file belongs (the default
// resource root and the name, normalised).
typedef std::function<void(Widget* requester, const std::string& name, const std::string& savePath)>
    TextureRequestHandler;
void setTextureRequestHandler(TextureRequestHandler handler);
// Asks the program for the picture; false when no handler is installed or the request is
// refused (isSafeTextureRequest).
bool requestTexture(Widget* requester, const std::string& name);
// Whether a download of `name` to `savePath` stays inside the resource root `root`: no "..",
// no absolute path, no drive letter, and the save path under the root.
bool isSafeTextureRequest(const std::string& name, const std::string& root, const std::string& savePath);

// Whether the picture can be loaded now: a file the texture cache loads (without reporting
// a miss) or, for local names, a frame found by path; frame names look in the frame cache.
bool isTextureAvailable(const std::string& name, TextureResType type);

// A renderer for the picture (autoreleased), or null when it cannot be loaded.
CCNode* createTextureRenderer(const std::string& name, TextureResType type, bool scale9, const CCRect& capInsets);
// The same, but a picture that cannot be loaded is logged (once per name) and replaced by a
// visible placeholder of `expected` size (a grey box with a red outline; at least 1 x 1), so
// that a screen with a missing file still opens and shows where the picture belongs. Null only
// for an empty name.
CCNode* createTextureRendererOrPlaceholder(const std::string& name, TextureResType type, bool scale9,
                                           const CCRect& capInsets, const CCSize& expected);
// Whether the renderer is a placeholder made above.
bool isPlaceholderRenderer(CCNode* renderer);

// Logs once per name that a font file named by a widget is missing; the label keeps the
// default font. Names that are not font files (family names) are left alone.
void checkFontFile(const std::string& fontName);
// The picture's own size in a renderer made above.
CCSize textureRendererSize(CCNode* renderer);
// Stretches the renderer over `size` (nine-slice: preferred size; else scale).
void fitTextureRenderer(CCNode* renderer, const CCSize& size);

}  // namespace ui
}  // namespace cocos2d
