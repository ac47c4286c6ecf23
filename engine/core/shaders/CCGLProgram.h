// A shader program: its sources, attributes and uniforms. Headless, nothing is compiled;
// uniform locations are handed out per name and the values set are kept for reading back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

// Keys of the built-in programs in the shader cache.
#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"
#define kCCShader_PositionLengthTexureColor "ShaderPositionLengthTextureColor"
// A textured sprite drawn through a mask texture: uniforms "u_mask" (the mask's sampler, unit
// 1) and "u_alpha" (the overall opacity).
#define kCCShader_PositionColorMasked "ShaderPositionColorMasked"
#define kCCUniformMaskName "u_mask"
#define kCCUniformAlphaName "u_alpha"

// Attribute names and slots the engine's programs share.
#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"
enum {
  kCCVertexAttrib_Position,
  kCCVertexAttrib_Color,
  kCCVertexAttrib_TexCoords,
};

class CCGLProgram : public CCObject {
public:
  bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
  // Reads both sources through the file utilities; false when either is missing.
  bool initWithVertexShaderFilename(const char* vertexFile, const char* fragmentFile);

  void addAttribute(const char* name, unsigned int index);
  int getAttribLocation(const char* name) const;
  // False before the sources are set.
  bool link();
  bool isLinked() const { return m_bLinked; }
  void use() {}
  void updateUniforms() {}
  void reset();

  // The same location for the same name; -1 for an empty name.
  int getUniformLocationForName(const char* name);
  void setUniformLocationWith1i(int location, int i1);
  void setUniformLocationWith1f(int location, float f1);
  void setUniformLocationWith2f(int location, float f1, float f2);
  void setUniformLocationWith3f(int location, float f1, float f2, float f3);
  void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
  // The values last set at the location; null when none were.
  const std::vector<float>* getUniformValues(int location) const;

  // Whether the sources declare a uniform of that name.
  bool declaresUniform(const char* name) const;
  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }

private:
  void store(int location, std::vector<float> values);

  std::string m_vertexSource;
  std::string m_fragmentSource;
  std::map<std::string, unsigned int> m_attributes;
  std::map<std::string, int> m_uniformLocations;
  std::map<int, std::vector<float>> m_uniformValues;
  bool m_bLinked = false;
};

}  // namespace cocos2d
