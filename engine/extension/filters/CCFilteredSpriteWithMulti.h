// A sprite drawn through several filters in turn (for example a horizontal, then a vertical
// blur). The filters are retained in order. The filtered picture is made once, when the filters
// or the sprite's picture or frame change (checked as the sprite is visited), and drawn in place
// of the picture; headless it is made too, so what the sprite shows can be read. Only the
// sprite's frame is filtered: a frame of a sheet takes nothing in from its neighbours.
#pragma once

#include <cstdint>
#include <vector>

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

  // The sprite's frame as the filters leave it (the frame's size, as its region lies in the
  // texture: a rotated frame stays turned), brought up to date; null without filters that change
  // a picture or without a picture.
  CCTexture2D* getFilteredTexture();
  // Pictures filtered so far (each change of filters or picture makes one).
  unsigned int getFilterRuns() const { return m_uFilterRuns; }

  void visit() override;
  void draw() override;

private:
  void refreshFiltered();

  CCArray* m_pFilters = nullptr;       // retained
  CCTexture2D* m_pFiltered = nullptr;  // retained
  // What the filtered picture was made from: the picture's id and version, the frame's region and
  // each filter's kind and parameter.
  uint64_t m_uSourceId = 0;
  unsigned int m_uSourceVersion = 0;
  std::vector<float> m_filterKey;
  unsigned int m_uFilterRuns = 0;
};

}  // namespace extension
}  // namespace cocos2d
