// A nine-slice sprite: the picture is cut by its cap insets into corners that keep their
// size, edges that stretch along one axis and a centre that stretches along both, so it can
// take any preferred size. Headless, the nine rectangles are state that tests read.
#pragma once

#include "engine/core/tree/CCNodeRGBA.h"

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;

namespace extension {

class CCScale9Sprite : public CCNodeRGBA {
public:
  // One of the nine pieces: where it comes from in the texture (texture space, y down) and
  // where it goes in the node (node space, y up). Index 0 is the top-left corner, then
  // row by row: 0 1 2 top, 3 4 5 middle, 6 7 8 bottom.
  struct Patch {
    CCRect source;
    CCRect destination;
  };

  static CCScale9Sprite* create();
  // Zero insets: the middle third of each side stretches. Null when the picture is missing.
  static CCScale9Sprite* create(const char* file);
  static CCScale9Sprite* create(const char* file, const CCRect& rect, const CCRect& capInsets);
  static CCScale9Sprite* create(const CCRect& capInsets, const char* file);
  static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets = CCRect());
  static CCScale9Sprite* createWithSpriteFrameName(const char* frameName, const CCRect& capInsets = CCRect());

  CCScale9Sprite();
  ~CCScale9Sprite() override;

  bool init() override;
  virtual bool initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets);
  virtual bool initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets);
  virtual bool initWithSpriteFrameName(const char* frameName, const CCRect& capInsets);
  // Replaces the picture, keeping the preferred size and insets.
  bool updateWithFrame(CCSpriteFrame* frame);

  // In the picture's own pixels, from its top-left corner.
  void setCapInsets(const CCRect& capInsets);
  const CCRect& getCapInsets() const { return m_capInsets; }
  // The size the sprite is drawn at; the content size follows it.
  void setPreferredSize(const CCSize& size);
  const CCSize& getPreferredSize() const { return m_preferredSize; }
  void setContentSize(const CCSize& size) override;
  // The picture's own size.
  const CCSize& getOriginalSize() const { return m_originalSize; }
  CCTexture2D* getTexture() const { return m_pTexture; }

  void draw() override;

  const Patch& getPatch(int index) const { return m_patches[index < 0 ? 0 : index > 8 ? 8 : index]; }

private:
  void layoutPatches();

  CCTexture2D* m_pTexture = nullptr;  // retained
  CCRect m_spriteRect;                // the picture in its texture
  CCSize m_originalSize;
  CCRect m_capInsets;
  CCSize m_preferredSize;
  Patch m_patches[9];
};

}  // namespace extension

// Program code names it in both namespaces.
using extension::CCScale9Sprite;

}  // namespace cocos2d
