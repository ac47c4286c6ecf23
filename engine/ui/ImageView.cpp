// Image views.
#include "engine/ui/ImageView.h"

#include "engine/core/base/CCCreate.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/ui/TextureLoading.h"

namespace cocos2d {
namespace ui {

namespace {
// Shows a single picture and swaps its renderer once a new one can be made. loadTexture records
// the name and type, then either shows the picture or asks for a download and leaves the old one
// up; onTextureDownloaded finishes that second path with the saved file. The swap itself happens
// in show, which also updates the size, colour, opacity and layout.
const int kImageZ = -1;
}  // namespace

ImageView* ImageView::create() {
  return ccCreateAutoreleased<ImageView>([](ImageView* v) { return v->init(); });
}

void ImageView::loadTexture(const char* fileName, TextureResType texType) {
  if (!fileName || !*fileName) return;
  // Copied because fileName may point into m_textureFile itself, as it does when setScale9Enabled
  // calls, and the assignment below may overwrite that buffer.
  const std::string name = fileName;
  m_textureFile = name;
  m_eTexType = texType;
  if (texType == UI_TEX_TYPE_FRAME_OR_FILE) {
    // The file is tried without a placeholder, because a placeholder would count as success and
    // the frame would never get its turn.
    if (!show(name, UI_TEX_TYPE_LOCAL, false)) show(name, UI_TEX_TYPE_PLIST);
    return;
  }
  // A picture the program fetches arrives later; without a fetcher a placeholder stands in.
  if (texType == UI_TEX_TYPE_LOCAL && !isTextureAvailable(name, texType) && requestTextureDownload(name)) return;
  show(name, texType);
}

bool ImageView::show(const std::string& name, TextureResType type, bool placeholder) {
  CCNode* renderer = placeholder
                         ? createTextureRendererOrPlaceholder(name, type, m_bScale9Enabled, m_capInsets, getSize())
                         : createTextureRenderer(name, type, m_bScale9Enabled, m_capInsets);
  // Returning before any member changes keeps the earlier picture and size.
  if (!renderer) return false;
  m_pImageRenderer = replaceRenderer(m_pImageRenderer, renderer, kImageZ);
  m_textureSize = textureRendererSize(renderer);
  if (m_bIgnoreSize) setSize(m_textureSize);
  updateTextureColor();
  updateTextureOpacity();
  // With a size of its own the widget skips setSize above, yet the new renderer still has to be
  // centred and fitted.
  onSizeChanged();
  return true;
}

bool ImageView::requestTextureDownload(const std::string& name) {
  if (name.empty()) return false;
  if (name == m_pendingName) return true;  // registered already
  if (!requestTexture(this, name)) return false;
  // Remembered only once the request is accepted, so a refused name can be asked for again.
  m_pendingName = name;
  return true;
}

void ImageView::onTextureDownloaded(const std::string& savePath) {
  if (savePath.empty()) return;
  // Lets the same name be requested anew after this arrival.
  m_pendingName.clear();
  show(savePath, UI_TEX_TYPE_LOCAL);
}

void ImageView::setTextureRect(const CCRect& rect) {
  // Does nothing when no picture is loaded or the renderer is not a CCSprite.
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pImageRenderer)) sprite->setTextureRect(rect);
}

void ImageView::setScale9Enabled(bool enabled) {
  if (enabled == m_bScale9Enabled) return;
  // Changed before the reload, because show reads it when it builds the renderer.
  m_bScale9Enabled = enabled;
  if (!m_textureFile.empty()) loadTexture(m_textureFile.c_str(), m_eTexType);
  ignoreContentAdaptWithSize(!enabled);
}

void ImageView::setCapInsets(const CCRect& capInsets) {
  m_capInsets = capInsets;
  if (CCScale9Sprite* s9 = dynamic_cast<CCScale9Sprite*>(m_pImageRenderer)) s9->setCapInsets(capInsets);
}

void ImageView::onSizeChanged() {
  Widget::onSizeChanged();
  if (!m_pImageRenderer) return;
  m_pImageRenderer->setPosition(CCPoint(m_size.width / 2, m_size.height / 2));
  // Nine-slice pictures are fitted in both size modes; a plain one only when the widget keeps its
  // own size.
  if (!m_bIgnoreSize || m_bScale9Enabled) fitTextureRenderer(m_pImageRenderer, m_size);
}

void ImageView::updateTextureColor() {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pImageRenderer)) rgba->setColor(getColor());
}

void ImageView::updateTextureOpacity() {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pImageRenderer)) rgba->setOpacity(getOpacity());
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
  ImageView* view = dynamic_cast<ImageView*>(model);
  if (!view) return;
  // Insets and kind come before the load, which reads both to build the renderer.
  m_capInsets = view->m_capInsets;
  m_bScale9Enabled = view->m_bScale9Enabled;
  if (!view->m_textureFile.empty()) loadTexture(view->m_textureFile.c_str(), view->m_eTexType);
}

}  // namespace ui
}  // namespace cocos2d
