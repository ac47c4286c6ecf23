// Filtered sprites.
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/extension/filters/CCFilter.h"

namespace cocos2d {
namespace extension {

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::create() {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>([](CCFilteredSpriteWithMulti* s) { return s->init(); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::createWithTexture(CCTexture2D* texture) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [texture](CCFilteredSpriteWithMulti* s) { return s->initWithTexture(texture); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::create(const char* fileName) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [fileName](CCFilteredSpriteWithMulti* s) { return s->initWithFile(fileName); });
}

CCFilteredSpriteWithMulti* CCFilteredSpriteWithMulti::createWithSpriteFrame(CCSpriteFrame* frame) {
  return ccCreateAutoreleased<CCFilteredSpriteWithMulti>(
      [frame](CCFilteredSpriteWithMulti* s) { return s->initWithSpriteFrame(frame); });
}

CCFilteredSpriteWithMulti::~CCFilteredSpriteWithMulti() { CC_SAFE_RELEASE(m_pFilters); }

void CCFilteredSpriteWithMulti::setFilters(CCArray* filters) {
  CCArray* kept = nullptr;
  if (filters) {
    kept = CCArray::create();
    for (CCObject* object : filters->data())
      if (dynamic_cast<CCFilter*>(object)) kept->addObject(object);
    kept->retain();
  }
  CC_SAFE_RELEASE(m_pFilters);
  m_pFilters = kept;
}

void CCFilteredSpriteWithMulti::setFilter(CCFilter* filter) {
  CCArray* one = CCArray::create();
  if (filter) one->addObject(filter);
  setFilters(one);
}

CCFilter* CCFilteredSpriteWithMulti::getFilter(unsigned int index) const {
  return m_pFilters ? static_cast<CCFilter*>(m_pFilters->objectAtIndex(index)) : nullptr;
}

}  // namespace extension
}  // namespace cocos2d
