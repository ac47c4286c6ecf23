// Shader programs and their cache.
#include "engine/core/shaders/CCGLProgram.h"

#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {

// Resets first, so attributes, uniform locations and values set earlier are lost. Attributes have
// to be added and link called after this.
bool CCGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
  if (!vertexSource || !fragmentSource) return false;
  reset();
  m_vertexSource = vertexSource;
  m_fragmentSource = fragmentSource;
  return true;
}

bool CCGLProgram::initWithVertexShaderFilename(const char* vertexFile, const char* fragmentFile) {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  if (!vertexFile || !fragmentFile || !files->isFileExist(vertexFile) || !files->isFileExist(fragmentFile))
    return false;
  const std::string vertex = files->getStringFromFile(vertexFile);
  const std::string fragment = files->getStringFromFile(fragmentFile);
  return initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str());
}

void CCGLProgram::addAttribute(const char* name, unsigned int index) {
  if (name) m_attributes[name] = index;
}

int CCGLProgram::getAttribLocation(const char* name) const {
  if (!name) return -1;
  auto it = m_attributes.find(name);
  return it == m_attributes.end() ? -1 : static_cast<int>(it->second);
}

// Nothing is compiled: linking succeeds as soon as both sources are non-empty, whatever text they
// hold.
bool CCGLProgram::link() {
  m_bLinked = !m_vertexSource.empty() && !m_fragmentSource.empty();
  return m_bLinked;
}

void CCGLProgram::reset() {
  m_vertexSource.clear();
  m_fragmentSource.clear();
  m_attributes.clear();
  m_uniformLocations.clear();
  m_uniformValues.clear();
  m_bLinked = false;
}

// Locations are numbered by first request: the first name gets 0, the second 1, and asking again
// returns the same number. A name need not be declared in the sources to get one. The map's size
// works as the next number because single entries are never erased; reset restarts at 0, so
// locations kept from before it no longer apply.
int CCGLProgram::getUniformLocationForName(const char* name) {
  if (!name || !*name) return -1;
  auto it = m_uniformLocations.find(name);
  if (it != m_uniformLocations.end()) return it->second;
  const int location = static_cast<int>(m_uniformLocations.size());
  m_uniformLocations[name] = location;
  return location;
}

// A negative location is ignored, so the -1 given for an empty name can be passed on to the
// setters. A new set replaces the whole vector, including its length.
void CCGLProgram::store(int location, std::vector<float> values) {
  if (location >= 0) m_uniformValues[location] = std::move(values);
}

void CCGLProgram::setUniformLocationWith1i(int location, int i1) { store(location, {static_cast<float>(i1)}); }
void CCGLProgram::setUniformLocationWith1f(int location, float f1) { store(location, {f1}); }
void CCGLProgram::setUniformLocationWith2f(int location, float f1, float f2) { store(location, {f1, f2}); }
void CCGLProgram::setUniformLocationWith3f(int location, float f1, float f2, float f3) {
  store(location, {f1, f2, f3});
}
void CCGLProgram::setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4) {
  store(location, {f1, f2, f3, f4});
}

// A text search, not a parser: from each "uniform " to the end of its line it looks for a space,
// the name and a semicolon. In "uniform float u_alpha;" the name "u_alpha" matches and "alpha"
// does not, as no space precedes it.
bool CCGLProgram::declaresUniform(const char* name) const {
  if (!name || !*name) return false;
  const std::string declared = std::string(" ") + name + ";";
  for (const std::string* source : {&m_vertexSource, &m_fragmentSource}) {
    for (size_t at = source->find("uniform "); at != std::string::npos; at = source->find("uniform ", at + 1)) {
      const size_t end = source->find('\n', at);
      if (source->substr(at, end == std::string::npos ? std::string::npos : end - at).find(declared) !=
          std::string::npos)
        return true;
    }
  }
  return false;
}

// The pointer leads into the program's own map: a later set at that location changes what it
// shows, and reset invalidates it.
const std::vector<float>* CCGLProgram::getUniformValues(int location) const {
  auto it = m_uniformValues.find(location);
  return it == m_uniformValues.end() ? nullptr : &it->second;
}

}  // namespace cocos2d
