// Filters.
#include "engine/extension/filters/CCFilter.h"

#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"

namespace cocos2d {
namespace extension {

namespace {
// A blur without a parameter spreads over one pixel.
const float kDefaultBlur = 1.f;
}  // namespace

CCFilter::~CCFilter() { CC_SAFE_RELEASE(m_pProgram); }

// Filters with equal keys share one program through the shader cache, so the blur parameter plays
// no part in it. The first call finds or makes the program, and later calls return the filter's
// own reference without asking the cache.
CCGLProgram* CCFilter::getProgram() {
  if (m_pProgram) return m_pProgram;
  CCShaderCache* cache = CCShaderCache::sharedShaderCache();
  CCGLProgram* program = cache->programForKey(m_key.c_str());
  if (!program) {
    program = new CCGLProgram();
    program->initWithVertexShaderByteArray(m_key.c_str(), m_key.c_str());
    program->link();
    cache->addProgram(program, m_key.c_str());
    // From here to the retain below only the cache's reference keeps the new program alive.
    program->release();
  }
  program->retain();
  m_pProgram = program;
  return program;
}

CCGaussianHBlurFilter* CCGaussianHBlurFilter::create() { return create(kDefaultBlur); }

CCGaussianHBlurFilter* CCGaussianHBlurFilter::create(float param) {
  // The reference from new goes to the autorelease pool, so a caller keeps the filter by retaining
  // it or by putting it in an array.
  CCGaussianHBlurFilter* filter = new CCGaussianHBlurFilter(param);
  filter->autorelease();
  return filter;
}

CCGaussianVBlurFilter* CCGaussianVBlurFilter::create() { return create(kDefaultBlur); }

CCGaussianVBlurFilter* CCGaussianVBlurFilter::create(float param) {
  CCGaussianVBlurFilter* filter = new CCGaussianVBlurFilter(param);
  filter->autorelease();
  return filter;
}

}  // namespace extension
}  // namespace cocos2d
