// A label drawn from a picture of equal cells, one per character code from the start
// character on: the label is (characters x cell width) by the cell height.
#pragma once

#include <string>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

class CCLabelAtlas : public CCSprite {
public:
  // Null when the picture cannot be loaded or the cell size is not positive.
  static CCLabelAtlas* create(const char* text, const char* charMapFile, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startCharMap);

  bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                      unsigned int startCharMap);
  void setString(const char* text);
  const char* getString() const { return m_string.c_str(); }
  // The cell of one character in the picture; false for a character outside it.
  bool cellFor(unsigned char c, CCRect* cell) const;
  void draw() override;

private:
  std::string m_string;
  unsigned int m_itemWidth = 0;
  unsigned int m_itemHeight = 0;
  unsigned int m_startChar = 0;
};

}  // namespace cocos2d
