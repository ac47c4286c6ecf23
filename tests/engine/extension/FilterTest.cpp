// Blur filters and the filtered sprite that keeps them.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class FilterTest : public enginetest::EngineFixture {};

TEST_F(FilterTest, FilteredSpriteKeepsTheBlurFiltersInOrder) {
  unsigned char pixels[4 * 4 * 4] = {};
  CCImage image;
  ASSERT_TRUE(image.initWithRawData(pixels, sizeof pixels, 4, 4, true));
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(&image));
  CCFilteredSpriteWithMulti* sprite = CCFilteredSpriteWithMulti::createWithTexture(texture);
  texture->release();
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->getContentSize().equals(CCSize(4, 4)));
  EXPECT_EQ(CCFilteredSpriteWithMulti::createWithTexture(nullptr), nullptr);

  CCArray* filters = CCArray::create();
  filters->addObject(CCGaussianHBlurFilter::create(2));
  filters->addObject(CCNode::create());  // not a filter: left out
  filters->addObject(CCGaussianVBlurFilter::create(3));
  sprite->setFilters(filters);
  ASSERT_EQ(sprite->getFilters()->count(), 2u);
  CCGaussianHBlurFilter* h = dynamic_cast<CCGaussianHBlurFilter*>(sprite->getFilter(0));
  CCGaussianVBlurFilter* v = dynamic_cast<CCGaussianVBlurFilter*>(sprite->getFilter(1));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(h->getParameter(), 2);
  EXPECT_FLOAT_EQ(v->getParameter(), 3);
  EXPECT_FLOAT_EQ(CCGaussianHBlurFilter::create()->getParameter(), 1);
  // Each kind draws with its own program, made once and kept in the shader cache.
  CCGLProgram* program = h->getProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(h->getKey().c_str()), program);
  EXPECT_NE(v->getProgram(), program);
  EXPECT_EQ(CCGaussianHBlurFilter::create(5)->getProgram(), program);
  sprite->setFilters(nullptr);
  EXPECT_EQ(sprite->getFilters(), nullptr);
  EXPECT_EQ(sprite->getFilter(0), nullptr);
}

}  // namespace
