// Filters for filtered sprites: each is a named effect with its parameters, and the shader
// program it draws with. Headless drawing applies none of them; the parameters are kept.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCGLProgram;

namespace extension {

class CCFilter : public CCObject {
public:
  ~CCFilter() override;
  // The program under the filter's key, made and put in the shader cache on first use.
  CCGLProgram* getProgram();
  const std::string& getKey() const { return m_key; }

protected:
  explicit CCFilter(const char* key) : m_key(key) {}

private:
  std::string m_key;
  CCGLProgram* m_pProgram = nullptr;  // retained
};

// A one-direction Gaussian blur; the parameter is its spread (blur size).
class CCGaussianBlurFilter : public CCFilter {
public:
  void setParameter(float param) { m_param = param; }
  float getParameter() const { return m_param; }

protected:
  CCGaussianBlurFilter(const char* key, float param) : CCFilter(key), m_param(param) {}

private:
  float m_param;
};

class CCGaussianHBlurFilter : public CCGaussianBlurFilter {
public:
  static CCGaussianHBlurFilter* create();
  static CCGaussianHBlurFilter* create(float param);

private:
  explicit CCGaussianHBlurFilter(float param) : CCGaussianBlurFilter("CCGaussianHBlurFilter", param) {}
};

class CCGaussianVBlurFilter : public CCGaussianBlurFilter {
public:
  static CCGaussianVBlurFilter* create();
  static CCGaussianVBlurFilter* create(float param);

private:
  explicit CCGaussianVBlurFilter(float param) : CCGaussianBlurFilter("CCGaussianVBlurFilter", param) {}
};

}  // namespace extension
}  // namespace cocos2d
