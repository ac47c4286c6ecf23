// A picture widget: a file, a sprite frame, or either (kind 2: the file when it exists,
// else the frame); plain or nine-slice. Its size is the picture's unless it was told to keep
// a size of its own. A local picture found neither as a file nor as a frame is asked for
// through the texture request hook; the widget shows what it showed until it arrives.
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {

class ImageView : public Widget {
public:
  static ImageView* create();

  void loadTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  const std::string& getTextureFile() const { return m_textureFile; }
  // Shows only part of the picture (plain pictures).
  void setTextureRect(const CCRect& rect);
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_bScale9Enabled; }
  void setCapInsets(const CCRect& capInsets);
  const CCRect& getCapInsets() const { return m_capInsets; }
  CCNode* getVirtualRenderer() const { return m_pImageRenderer; }

  // Asks for the picture once per name; false when nobody can fetch it.
  bool requestTextureDownload(const std::string& name);
  const std::string& getPendingTexture() const { return m_pendingName; }
  virtual void onTextureDownloaded(const std::string& savePath);
  std::string getDescription() const override { return "ImageView"; }

protected:
  void onSizeChanged() override;
  const CCSize& getContentSizeForAdapt() const override { return m_textureSize; }
  void updateTextureColor() override;
  void updateTextureOpacity() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  // `placeholder`: a picture that cannot be loaded is shown as a placeholder (TextureLoading.h).
  bool show(const std::string& name, TextureResType type, bool placeholder = true);

  CCNode* m_pImageRenderer = nullptr;  // child, z -1
  std::string m_textureFile;
  TextureResType m_eTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_textureSize;
  bool m_bScale9Enabled = false;
  CCRect m_capInsets;
  std::string m_pendingName;
};

}  // namespace ui
}  // namespace cocos2d
