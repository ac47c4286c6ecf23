// The shader cache.
#include "engine/core/shaders/CCShaderCache.h"

#include "engine/core/base/ccMacros.h"
#include "engine/core/shaders/CCGLProgram.h"

namespace cocos2d {

namespace {
CCShaderCache* g_shaderCache = nullptr;
}  // namespace

// Created on first use with the built-in programs loaded. After a purge the next call builds a new
// cache, so programs added by other code have to be added again.
CCShaderCache* CCShaderCache::sharedShaderCache() {
  if (!g_shaderCache) {
    g_shaderCache = new CCShaderCache();
    g_shaderCache->loadDefaultShaders();
  }
  return g_shaderCache;
}

void CCShaderCache::purgeSharedShaderCache() { CC_SAFE_RELEASE_NULL(g_shaderCache); }

// Gives back the one reference that addProgram took for each entry.
CCShaderCache::~CCShaderCache() {
  for (auto& entry : m_programs) entry.second->release();
}

namespace {
// The masked sprite's program: the sprite's colour times its texture, the mask's alpha and the
// overall alpha.
const char* const kMaskedVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_Position = CC_MVPMatrix * a_position;\n"
    "  v_fragmentColor = a_color;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";
// The mask is sampled at the sprite's own texture coordinates and affects only alpha: 0.8 from the
// sprite, 0.5 from the mask and a u_alpha of 0.5 give 0.2. Each uniform sits on its own line with
// the semicolon right after its name, the form declaresUniform recognises.
const char* const kMaskedFragment =
    "precision mediump float;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "uniform sampler2D u_mask;\n"
    "uniform float u_alpha;\n"
    "void main() {\n"
    "  vec4 colour = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);\n"
    "  gl_FragColor = vec4(colour.rgb, colour.a * texture2D(u_mask, v_texCoord).a * u_alpha);\n"
    "}\n";

// The order matters: setting the sources resets the program, which would wipe attributes added
// earlier, and linking needs the sources. The caller owns the returned reference.
CCGLProgram* makeProgram(const char* vertex, const char* fragment) {
  CCGLProgram* program = new CCGLProgram();
  program->initWithVertexShaderByteArray(vertex, fragment);
  program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
  program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
  program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
  program->link();
  return program;
}
}  // namespace

// Calling this again replaces each built-in program with a new object that has no uniform values.
// Code holding an old program without retaining it may be left with a dead pointer.
void CCShaderCache::loadDefaultShaders() {
  static const char* const kKeys[] = {kCCShader_PositionTextureColor,   kCCShader_PositionTextureColorAlphaTest,
                                      kCCShader_PositionColor,          kCCShader_PositionTexture,
                                      kCCShader_PositionTexture_uColor, kCCShader_PositionTextureA8Color,
                                      kCCShader_Position_uColor,        kCCShader_PositionLengthTexureColor};
  for (const char* key : kKeys) {
    // Headless: the key stands in for the source.
    CCGLProgram* program = makeProgram(key, key);
    // The cache takes its own reference, so the one from makeProgram is released right after and
    // the cache alone keeps the program alive.
    addProgram(program, key);
    program->release();
  }
  CCGLProgram* masked = makeProgram(kMaskedVertex, kMaskedFragment);
  addProgram(masked, kCCShader_PositionColorMasked);
  masked->release();
}

// The pointer is borrowed: retain it if it must outlive a replacement under the same key or a
// purge of the cache.
CCGLProgram* CCShaderCache::programForKey(const char* key) {
  if (!key) return nullptr;
  auto it = m_programs.find(key);
  return it == m_programs.end() ? nullptr : it->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
  if (!program || !key) return;
  // Retained before the old entry is released, so adding the same program again under its key
  // cannot destroy it in between.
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
