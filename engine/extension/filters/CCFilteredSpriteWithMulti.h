// A sprite drawn through several filters in turn (for example a horizontal, then a vertical
// blur). The filters are retained in order.
#pragma once

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {

class CCArray;

namespace extension {

class CCFilter;

class CCFilteredSpriteWithMulti : public CCSprite {
public:
  static CCFilteredSpriteWithMulti* create();
  // Null without a texture / a missing file.
  static CCFilteredSpriteWithMulti* createWithTexture(CCTexture2D* texture);
  static CCFilteredSpriteWithMulti* create(const char* fileName);
  static CCFilteredSpriteWithMulti* createWithSpriteFrame(CCSpriteFrame* frame);
  ~CCFilteredSpriteWithMulti() override;

  // Keeps the filters of the array (other objects are ignored); null clears them.
  void setFilters(CCArray* filters);
  CCArray* getFilters() const { return m_pFilters; }
  void setFilter(CCFilter* filter);
  CCFilter* getFilter(unsigned int index) const;

private:
  CCArray* m_pFilters = nullptr;  // retained
};

}  // namespace extension
}  // namespace cocos2d
