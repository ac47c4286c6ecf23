// The shader cache.
#include "engine/core/shaders/CCShaderCache.h"

#include "engine/core/base/ccMacros.h"
#include "engine/core/shaders/CCGLProgram.h"

namespace cocos2d {

namespace {
CCShaderCache* g_shaderCache = nullptr;
}  // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() {
  if (!g_shaderCache) {
    g_shaderCache = new CCShaderCache();
    g_shaderCache->loadDefaultShaders();
  }
  return g_shaderCache;
}

void CCShaderCache::purgeSharedShaderCache() { CC_SAFE_RELEASE_NULL(g_shaderCache); }

CCShaderCache::~CCShaderCache() {
  for (auto& entry : m_programs) entry.second->release();
}

void CCShaderCache::loadDefaultShaders() {
  static const char* const kKeys[] = {kCCShader_PositionTextureColor,   kCCShader_PositionTextureColorAlphaTest,
                                      kCCShader_PositionColor,          kCCShader_PositionTexture,
                                      kCCShader_PositionTexture_uColor, kCCShader_PositionTextureA8Color,
                                      kCCShader_Position_uColor,        kCCShader_PositionLengthTexureColor};
  for (const char* key : kKeys) {
    CCGLProgram* program = new CCGLProgram();
    // Headless: the key stands in for the source.
    program->initWithVertexShaderByteArray(key, key);
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    addProgram(program, key);
    program->release();
  }
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
  if (!key) return nullptr;
  auto it = m_programs.find(key);
  return it == m_programs.end() ? nullptr : it->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
  if (!program || !key) return;
  program->retain();
  auto it = m_programs.find(key);
  if (it != m_programs.end()) {
    it->second->release();
    it->second = program;
  } else {
    m_programs[key] = program;
  }
}

}  // namespace cocos2d
