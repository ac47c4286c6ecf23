// A container widget: an optional background (colour, gradient, picture, nine-slice),
// clipping of what lies outside it, and the placement of its child widgets: absolute,
// in a vertical or horizontal line, or relative to the layout and to named siblings, done
// before the next walk after any change.
#pragma once

#include "engine/ui/Widget.h"

namespace cocos2d {

class CCLayerColor;
class CCNode;

namespace ui {

enum LayoutType {
  LAYOUT_ABSOLUTE = 0,
  LAYOUT_LINEAR_VERTICAL = 1,
  LAYOUT_LINEAR_HORIZONTAL = 2,
  LAYOUT_RELATIVE = 3,
};

enum LayoutBackGroundColorType {
  LAYOUT_COLOR_NONE = 0,
  LAYOUT_COLOR_SOLID,
  LAYOUT_COLOR_GRADIENT,
};

// Where a picture comes from: a file, a frame of the sprite-frame cache, or (image views
// only) the file when there is one, else the frame.
enum TextureResType {
  UI_TEX_TYPE_LOCAL = 0,
  UI_TEX_TYPE_PLIST = 1,
  UI_TEX_TYPE_FRAME_OR_FILE = 2,
};

class Layout : public Widget {
public:
  static Layout* create();
  Layout();
  ~Layout() override;

  bool init() override;
  bool placesNodesFromAnchor() const override { return false; }

  // A scroll view's type is its inner container's: the call is forwarded there.
  virtual void setLayoutType(LayoutType type);
  virtual LayoutType getLayoutType() const { return m_eLayoutType; }
  // Lays the children out before the next walk.
  void requestDoLayout() { m_bDoLayoutDirty = true; }
  bool isLayoutDirty() const { return m_bDoLayoutDirty; }
  // Lays the children out now.
  void doLayout();

  void setClippingEnabled(bool enabled) { m_bClippingEnabled = enabled; }
  bool isClippingEnabled() const override { return m_bClippingEnabled; }

  void setBackGroundColorType(LayoutBackGroundColorType type) { m_eColorType = type; }
  LayoutBackGroundColorType getBackGroundColorType() const { return m_eColorType; }
  void setBackGroundColor(const ccColor3B& color) { m_cColor = color; }
  void setBackGroundColor(const ccColor3B& start, const ccColor3B& end);
  const ccColor3B& getBackGroundColor() const { return m_cColor; }
  const ccColor3B& getBackGroundStartColor() const { return m_gStartColor; }
  const ccColor3B& getBackGroundEndColor() const { return m_gEndColor; }
  void setBackGroundColorOpacity(GLubyte opacity) { m_cColorOpacity = opacity; }
  GLubyte getBackGroundColorOpacity() const { return m_cColorOpacity; }
  void setBackGroundColorVector(const CCPoint& vector) { m_alongVector = vector; }
  const CCPoint& getBackGroundColorVector() const { return m_alongVector; }

  // The background picture fills the layout (stretched by nine-slice when enabled).
  void setBackGroundImage(const char* fileName, TextureResType type = UI_TEX_TYPE_LOCAL);
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return m_bBackGroundScale9Enabled; }
  void setBackGroundImageCapInsets(const CCRect& capInsets);
  const CCRect& getBackGroundImageCapInsets() const { return m_backGroundImageCapInsets; }
  void removeBackGroundImage();
  // The renderer of the picture (a sprite or a nine-slice sprite), or null.
  CCNode* getBackGroundImage() const { return m_pBackGroundImage; }
  const std::string& getBackGroundImageFile() const { return m_strBackGroundImageFile; }

  void addChild(CCNode* child) override { Layout::addChild(child, child ? child->getZOrder() : 0); }
  void addChild(CCNode* child, int zOrder) override { Layout::addChild(child, zOrder, child ? child->getTag() : 0); }
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using Widget::removeChild;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit() override;
  std::string getDescription() const override { return "Layout"; }

protected:
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  void doLinearVertical();
  void doLinearHorizontal();
  void doRelative();
  void fitBackGroundImage();

  LayoutType m_eLayoutType = LAYOUT_ABSOLUTE;
  bool m_bDoLayoutDirty = true;
  bool m_bClippingEnabled = false;
  LayoutBackGroundColorType m_eColorType = LAYOUT_COLOR_NONE;
  ccColor3B m_cColor = ccWHITE;
  ccColor3B m_gStartColor = ccWHITE;
  ccColor3B m_gEndColor = ccWHITE;
  GLubyte m_cColorOpacity = 255;
  CCPoint m_alongVector = CCPoint(0.f, -1.f);
  CCNode* m_pBackGroundImage = nullptr;  // a child
  std::string m_strBackGroundImageFile;
  TextureResType m_eBackGroundImageTexType = UI_TEX_TYPE_LOCAL;
  bool m_bBackGroundScale9Enabled = false;
  CCRect m_backGroundImageCapInsets;
};

}  // namespace ui
}  // namespace cocos2d
