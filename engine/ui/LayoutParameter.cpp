// Layout parameters.
#include "engine/ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

LayoutParameter* LayoutParameter::create() {
  return static_cast<LayoutParameter*>((new LayoutParameter())->autorelease());
}

LayoutParameter* LayoutParameter::clone() const {
  LayoutParameter* copy = make();
  copy->copyFrom(*this);
  copy->autorelease();
  return copy;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
  return static_cast<LinearLayoutParameter*>((new LinearLayoutParameter())->autorelease());
}

void LinearLayoutParameter::copyFrom(const LayoutParameter& other) {
  LayoutParameter::copyFrom(other);
  if (const LinearLayoutParameter* linear = dynamic_cast<const LinearLayoutParameter*>(&other))
    m_eGravity = linear->m_eGravity;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
  return static_cast<RelativeLayoutParameter*>((new RelativeLayoutParameter())->autorelease());
}

void RelativeLayoutParameter::copyFrom(const LayoutParameter& other) {
  LayoutParameter::copyFrom(other);
  if (const RelativeLayoutParameter* relative = dynamic_cast<const RelativeLayoutParameter*>(&other)) {
    m_eAlign = relative->m_eAlign;
    m_relativeWidgetName = relative->m_relativeWidgetName;
    m_relativeLayoutName = relative->m_relativeLayoutName;
  }
}

}  // namespace ui
}  // namespace cocos2d
