// The shader programs by key: the built-in ones (keys in CCGLProgram.h), and those the program
// adds.
#pragma once

#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCGLProgram;

class CCShaderCache : public CCObject {
public:
  static CCShaderCache* sharedShaderCache();
  static void purgeSharedShaderCache();

  void loadDefaultShaders();
  void reloadDefaultShaders() { loadDefaultShaders(); }
  // Null for an unknown key.
  CCGLProgram* programForKey(const char* key);
  // Retained; replaces a program under the same key.
  void addProgram(CCGLProgram* program, const char* key);

private:
  CCShaderCache() = default;
  ~CCShaderCache() override;

  std::map<std::string, CCGLProgram*> m_programs;
};

}  // namespace cocos2d
